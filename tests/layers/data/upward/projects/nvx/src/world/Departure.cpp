#include "nvx/src/play/ViewScene.h"
