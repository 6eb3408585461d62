// A double-byte code page (bytes 0x81 to 0xFE lead a pair) in the system's place while it
// lives, with a Korean thread locale or another: the grid's double-byte paths run on a machine
// whose code page has no lead bytes.
#pragma once
#include "core/GXDoubleByteSystem.h"

class CDoubleByteCodePage
{
public:
    explicit CDoubleByteCodePage(BOOL bKorean)
    {
        s_bKorean = bKorean;
        m_old = GXSetDoubleByteSystem({[](BYTE b) -> BOOL { return b >= 0x81 && b <= 0xFE; },
                                       []() -> BOOL { return s_bKorean; }});
    }
    ~CDoubleByteCodePage() { GXSetDoubleByteSystem(m_old); }
    CDoubleByteCodePage(const CDoubleByteCodePage&) = delete;
    CDoubleByteCodePage& operator=(const CDoubleByteCodePage&) = delete;

private:
    static inline BOOL s_bKorean = FALSE;
    GXDoubleByteSystem m_old;
};
