#include "nvx/src/world/Person.h"
#include "nvx/src/play/ViewScene.h"
