#include "nvx/src/text/BitmapText.h"
