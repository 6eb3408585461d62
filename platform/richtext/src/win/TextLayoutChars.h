// The characters the layout and the font cache treat specially (TextLayout.cpp and
// TXFontCache.cpp).
#pragma once

#include "richtext/TextLayout.h"

namespace richtext {
namespace layout {

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Where a stretch of text drawn in one call ends: tabs, images, objects and cells take
// their own room.
inline bool IsStretchStop(char16_t c) { return c == '\t' || c == kObjectChar || c == kCellChar; }

} // namespace layout
} // namespace richtext
