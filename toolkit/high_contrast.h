// The system's high-contrast mode: while it is on, the windows draw their texts and boxes in the
// system's colours rather than their own.
#pragma once

namespace varnolt {

bool highContrastOn();

// The test build's seam: from now on the toolkit sees the mode as `on`, whatever the system says
// (Wine cannot switch it on). Other builds ignore it.
void seeHighContrastAs(bool on);

}  // namespace varnolt
