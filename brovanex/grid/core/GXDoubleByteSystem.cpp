#include "core/GXDoubleByteSystem.h"

namespace {
BOOL SystemIsLeadByte(BYTE byte) { return ::IsDBCSLeadByte(byte); }
BOOL SystemIsKoreanLocale()
{
    return PRIMARYLANGID(LANGIDFROMLCID(::GetThreadLocale())) == LANG_KOREAN;
}
// Set by tests only, before any grid draws or types; read on the user-interface thread.
GXDoubleByteSystem g_doubleByteSystem = {&SystemIsLeadByte, &SystemIsKoreanLocale};
} // namespace

const GXDoubleByteSystem& GXGetDoubleByteSystem() { return g_doubleByteSystem; }

GXDoubleByteSystem GXSetDoubleByteSystem(const GXDoubleByteSystem& system)
{
    const GXDoubleByteSystem old = g_doubleByteSystem;
    g_doubleByteSystem = system;
    return old;
}

int GXCharBytes(const char* p, const char* pEnd)
{
    return p + 1 < pEnd && g_doubleByteSystem.pfnIsLeadByte((BYTE)*p) ? 2 : 1;
}
