// A recorded page (PageRecording.h) as an animated SVG that plays in a
// browser as the screen showed it: the page's colour, then every stroke in
// the ink it was drawn in (the pointed pen's outline filled, the even pen's
// line stroked), each revealed along its line at the pen's own pace by a
// mask whose dash grows with the pen (SMIL), ending on the finished page.
#pragma once

#include <string>

#include "host/PageRecording.h"

namespace veska {

std::string AnimatedSvgText(const PageRecord& page);

} // namespace veska
