// Driving the real program from another process, as a user would: start it, find its windows
// and controls, send real mouse and keyboard input, read what it shows, the clipboard and the
// browser it started. Everything here works across processes under Wine and on Windows. Each
// idea has a header of its own; this one brings them all.
#pragma once

#include "harness/clipboard.h"
#include "harness/com_apartment.h"
#include "harness/dpi_awareness.h"
#include "harness/environment.h"
#include "harness/files.h"
#include "harness/gbk.h"
#include "harness/image.h"
#include "harness/input.h"
#include "harness/other_program.h"
#include "harness/painting.h"
#include "harness/png.h"
#include "harness/printers.h"
#include "harness/program_run.h"
#include "harness/screen_pixels.h"
#include "harness/waiting.h"
#include "harness/window_queries.h"
