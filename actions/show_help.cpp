/*
 * Passes the caller's window description straight to the toolkit's modal display.
 */
#include "actions/show_help.h"

#include "toolkit/toolkit.h"

namespace varnolt {

void showHelp(const WindowDescription& helpWindow) { showModal(helpWindow); }

}  // namespace varnolt
