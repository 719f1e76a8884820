#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
