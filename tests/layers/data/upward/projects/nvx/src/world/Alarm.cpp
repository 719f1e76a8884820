#include "nvx/src/game/MainCanvas.h"
