// What the grid's handling of double-byte text reads of the system: whether a byte leads a
// pair in the ANSI code page, and whether the thread's locale is Korean (whose input the edit
// window assembles itself). A test on a single-byte code page puts its own in place.
#pragma once
#include "fw/win.h"

struct GXDoubleByteSystem
{
    BOOL (*pfnIsLeadByte)(BYTE byte);
    BOOL (*pfnIsKoreanLocale)();
};
const GXDoubleByteSystem& GXGetDoubleByteSystem();
// Puts a stand-in in the system's place (this copy of the library); returns the one replaced.
GXDoubleByteSystem GXSetDoubleByteSystem(const GXDoubleByteSystem& system);
// Bytes of the character at p: 2 for a lead byte with a byte after it before pEnd, else 1.
int GXCharBytes(const char* p, const char* pEnd);
