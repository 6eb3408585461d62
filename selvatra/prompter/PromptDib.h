// The prompter's 32-bit pixels: a colour as a DIB pixel, and the header of a 32-bit DIB
// (a negative height is top-down).
#pragma once

#include <cstring>

#include "fw/win.h"

inline DWORD DibPixel(COLORREF c)
{
    return DWORD(GetBValue(c)) | (DWORD(GetGValue(c)) << 8) | (DWORD(GetRValue(c)) << 16);
}

inline BITMAPINFO Dib32Info(int width, int height)
{
    BITMAPINFO bi;
    memset(&bi, 0, sizeof(bi));
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}
