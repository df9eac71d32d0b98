// Marks a function as one of the library's exports (the version script lists them). Each
// export's body runs as an ExportCall (export_call.h).
#pragma once

#include "export_call.h"

#define FEATPLOT_EXPORT extern "C" __attribute__((visibility("default")))
