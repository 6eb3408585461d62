// The characters the layout and the font cache treat specially (TextLayout.cpp and
// TXFontCache.cpp).
#pragma once

#include "fw/codepage.h"
#include "richtext/TextLayout.h"

namespace richtext {
namespace layout {

using fw::IsHighSurrogate;
using fw::IsLowSurrogate;

// Where a stretch of text drawn in one call ends: tabs, images, objects and cells take
// their own room.
inline bool IsStretchStop(char16_t c) { return c == '\t' || c == kObjectChar || c == kCellChar; }

} // namespace layout
} // namespace richtext
