/*
 * Opens the usage window modally, with its description chosen here.
 */
#include "app/help_window.h"
#include "app/toolkit.h"

namespace varnolt {

void showHelp() { showModal(helpWindow); }

}  // namespace varnolt
