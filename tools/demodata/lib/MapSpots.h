#pragma once

#include "tools/demodata/lib/Image.h"
#include "tools/demodata/lib/ScreenLayout.h"

namespace nv::demodata {

// Every map person's tap rectangle is the box of its figure's ink (read from the painted map
// sheet) where the person stands, and on a screen with a pen no two tap rectangles overlap;
// throws naming the spot's line otherwise. The buildings of the other places are painted over
// their rectangles.
void checkMapSpots(const ScreenLayout& layout, const Image& mapSheet, bool touchScreen);

}  // namespace nv::demodata
