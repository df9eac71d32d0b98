// Marks a function as one of the library's exports (the version script lists them).
#pragma once

#define FEATPLOT_EXPORT extern "C" __attribute__((visibility("default")))
