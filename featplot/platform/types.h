// Basic Windows-style type names used throughout featplot's interfaces.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = unsigned char;
using UINT = unsigned int;
using DWORD = uint32_t;
using LPCTSTR = const char*;
using LPTSTR = char*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque iterator of the list classes; null means no further element.
struct PositionTag;
using POSITION = PositionTag*;
