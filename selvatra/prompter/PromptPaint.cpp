// Copying the frame to the window on every tick, and painting for exposure: the frame as it
// is, or scaled into the operator's window, with the pointer in its margin.
#include <algorithm>
#include <cstring>
#include <vector>

#include "PromptBaseWnd.h"
#include "PromptDib.h"
#include "SelvatraResource.h"
#include "fw/gdi_guard.h"

// ---- copying the frame to the window -----------------------------------------------------------

// Copies `height` frame rows from frame row srcTop to the window at (x, y), unscaled: one
// piece, or two where the ring wraps.
void CPromptBaseWnd::CopyFrame(HDC dc, int x, int y, int srcTop, int height)
{
    // Unscaled copy: the window row y shows frame row srcTop, and the rows above and below the
    // frame are clipped off. For example, srcTop -3 with height 10 starts drawing 3 rows lower and
    // copies rows 0 to 6.
    DDTagOffBmpInfo* frame = m_pFrame.get();
    if (srcTop < 0) {
        y -= srcTop;
        height += srcTop;
        srcTop = 0;
    }
    // The copy is cut at the frame's last row. When nothing is left, the copy is skipped.
    if (srcTop + height > frame->m_nHeight)
        height = frame->m_nHeight - srcTop;
    if (height <= 0)
        return;
    // The first piece runs from the row RingRow gives down to the bitmap's bottom, and the rest
    // comes from row 0. With 600 rows, ringTop 550 and height 100, that is 50 rows and then 50.
    const int ringTop = frame->RingRow(srcTop);
    const int first = std::min(height, frame->m_nHeight - ringTop);
    BitBlt(dc, x, y, frame->m_nWidth, first, MemDC(), 0, ringTop, SRCCOPY);
    if (first < height)
        BitBlt(dc, x, y + first, frame->m_nWidth, height - first, MemDC(), 0, 0, SRCCOPY);
}

// The same for a window showing the layout screen scaled to its client area.
void CPromptBaseWnd::StretchFrame(HDC dc, int x, int width, int clientHeight)
{
    DDTagOffBmpInfo* frame = m_pFrame.get();
    // This guards the MulDiv divisors against a zero layout height.
    const int layoutH = m_nLayoutHeight > 0 ? m_nLayoutHeight : 1;
    // The frame row at the top of the layout screen is the current position less the reading
    // offset, never below 0.
    int srcTop = std::max(m_nCurrentCy - m_nReadingOffset, 0);
    int srcH = m_nLayoutHeight;
    if (srcTop + srcH > frame->m_nHeight)
        srcH = frame->m_nHeight - srcTop;
    if (srcH <= 0 || width <= 0)
        return;
    const int mode = StretchMode();
    // Monochrome output is shrunk row by row from pointers into the frame's bits. The colour path,
    // and a frame without bits, use StretchBlt below.
    if (mode != COLORONCOLOR && frame->m_pBits) {
        // Black and white: every covered pixel combined, as the stretch mode does, without a
        // whole-frame conversion on every tick.
        std::vector<const uint32_t*>& rows = m_frameShrinker.Rows();
        rows.resize(size_t(srcH));
        for (int r = 0; r < srcH; ++r)
            rows[size_t(r)] = reinterpret_cast<const uint32_t*>(frame->Row(srcTop + r));
        // The output height scales the source rows by client over layout height. For example, 300
        // rows with a 400 client and a 600 layout gives 200.
        const int height = MulDiv(srcH, clientHeight, layoutH);
        const uint32_t* image = m_frameShrinker.Shrink(
            rows, std::min(m_nUsableWidth, frame->m_nWidth), layoutH, clientHeight, width, height,
            mode == WHITEONBLACK ? selvatra::ShrinkCombine::Or : selvatra::ShrinkCombine::And);
        // A negative DIB height makes the buffer top-down, so its first row lands at y 0.
        const BITMAPINFO bi = Dib32Info(width, -height);
        SetDIBitsToDevice(dc, x, 0, width, height, 0, 0, 0, height, image, &bi, DIB_RGB_COLORS);
        return;
    }
    const int ringTop = frame->RingRow(srcTop);
    const int first = std::min(srcH, frame->m_nHeight - ringTop);
    // The split point is scaled from the rows before the wrap, and the second piece takes the
    // scaled total less that. With 150 of 300 rows, a 400 client and a 600 layout, the pieces are
    // 100 and 100, so rounding leaves no gap.
    const int split = MulDiv(first, clientHeight, layoutH);
    StretchBlt(dc, x, 0, width, split, MemDC(), 0, ringTop, m_nUsableWidth, first, SRCCOPY);
    if (first < srcH)
        StretchBlt(dc, x, split, width, MulDiv(srcH, clientHeight, layoutH) - split, MemDC(), 0, 0,
                   m_nUsableWidth, srcH - first, SRCCOPY);
}

// Colour frames stretch with COLORONCOLOR. Monochrome frames use BLACKONWHITE in a mirrored
// operator window and WHITEONBLACK otherwise, and StretchFrame maps the latter to Or-combining.
int CPromptBaseWnd::StretchMode() const
{
    if (!m_bMonoBitmap)
        return COLORONCOLOR;
    if (m_nWinType == WINTYPE_WINDOW && m_bMirrorImage)
        return BLACKONWHITE;
    return WHITEONBLACK;
}

// Window row top shows frame row m_nCurrentCy - m_nReadingOffset + top, so the reading offset row
// always shows the current position. The operator window instead redraws the whole scaled layout
// screen.
void CPromptBaseWnd::DrawFrame(HDC dc, int top, int bottom)
{
    if (!m_pFrame || !m_pFrame->m_bValid)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    SetStretchBltMode(dc, StretchMode());
    if (m_nWinType == WINTYPE_WINDOW) {
        const int margin = ScaledMargin(client.right);
        StretchFrame(dc, m_bMirrorImage ? 0 : margin, client.right - margin, client.bottom);
        return;
    }
    const int textLeft = m_bMirrorImage ? 0 : m_nPointerMargin;
    CopyFrame(dc, textLeft, top, m_nCurrentCy - m_nReadingOffset + top, bottom - top);
}

// ---- painting (exposure) ------------------------------------------------------------------------

void CPromptBaseWnd::OnFullWindowPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const RECT& upd = ps.rcPaint;
    const int margin = m_nPointerMargin;
    // The pointer margin sits on the right when mirrored. It is redrawn only when the update
    // rectangle overlaps it horizontally.
    if (m_nPointerPosition && margin > 0) {
        const int mLeft = m_bMirrorImage ? client.right - margin : 0;
        if (upd.left < mLeft + margin && upd.right > mLeft)
            DrawPointer(dc, client);
    }
    // Without a valid frame, the update rows are filled by PatBltScreenBitMap instead.
    if (m_pFrame && m_pFrame->m_bValid)
        DrawFrame(dc, upd.top, upd.bottom);
    else if (upd.bottom > upd.top)
        PatBltScreenBitMap(dc, upd.top, upd.bottom - upd.top, client.right);
    ::EndPaint(m_hWnd, &ps);
}

void CPromptBaseWnd::OnFramePaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // The scaled view always repaints the whole client area, pointer strip first.
    const int margin = ScaledMargin(client.right);
    if (m_nPointerPosition && margin > 0)
        DrawPointer(dc, client);
    if (m_pFrame && m_pFrame->m_bValid && client.right - margin > 0 && client.bottom > 0)
        DrawFrame(dc, 0, client.bottom);
    else
        PatBltScreenBitMap(dc, 0, client.bottom, client.right);
    ::EndPaint(m_hWnd, &ps);
}

// For example, with a usable width of 1000, a margin of 100 and a client 500 wide, the text takes
// 500*900/1000 = 450, so the margin is 51. The 64-bit product avoids overflow, and the result is
// held to 0..clientWidth.
int CPromptBaseWnd::ScaledMargin(int clientWidth) const
{
    if (m_nPointerMargin <= 0)
        return 0;
    // The client's width less the usable width's share of it, plus one.
    const long long usable = m_nUsableWidth > 0 ? m_nUsableWidth : 1;
    const long long text = (long long)clientWidth * (usable - m_nPointerMargin) / usable;
    return int(std::max(0LL, std::min<long long>(clientWidth, clientWidth + 1 - text)));
}

// In the operator window the row is scaled like the frame. For example, offset 150 with a 400
// client and a 600 layout gives row 100.
void CPromptBaseWnd::PointerPlace(const RECT& client, int& margin, int& row) const
{
    margin = m_nPointerMargin;
    row = m_nReadingOffset;
    if (m_nWinType == WINTYPE_WINDOW) {
        margin = ScaledMargin(client.right);
        row = int((long long)client.bottom * m_nReadingOffset /
                  (m_nLayoutHeight > 0 ? m_nLayoutHeight : 1));
    }
}

void CPromptBaseWnd::DrawPointer(HDC hdc, const RECT& client)
{
    int margin = 0, row = 0;
    PointerPlace(client, margin, row);
    const int cw = client.right, ch = client.bottom;
    if (margin <= 0)
        return;
    // The whole margin strip is cleared first. Monochrome uses BLACKNESS for a reversed image and
    // WHITENESS otherwise; colour fills with the background colour.
    const int left = m_bMirrorImage ? cw - margin : 0;
    if (m_bMonoBitmap) {
        PatBlt(hdc, left, 0, margin, ch, m_bReverseImage ? BLACKNESS : WHITENESS);
    } else {
        RECT strip = {left, 0, left + margin, ch};
        CGdiHandle<HGDIOBJ> brush(CreateSolidBrush(m_crBack));
        FillRect(hdc, &strip, (HBRUSH)brush.Get());
    }

    // Marker types 2, 3 and 4 pick their bitmaps; any other value gives the full pointer.
    const int id = m_nMarkerType == 2 ? IDB_POINTER_NARROW
        : m_nMarkerType == 3          ? IDB_POINTER_SMALL
        : m_nMarkerType == 4          ? IDB_POINTER_ARROW
                                      : IDB_POINTER_FULL;
    // The recoloured bitmap is kept and rebuilt only when it is missing or the marker type
    // changed. Colour or mirror changes alone do not rebuild it.
    if (!m_pointerBitmap.Get() || m_nPointerBitmapType != id) {
        m_pointerBitmap.Reset();
        m_nPointerBitmapType = id;
        HINSTANCE inst = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP);
        CGdiHandle<HGDIOBJ> loaded(
            LoadImage(inst, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (loaded.Get()) {
            // Black becomes the background and yellow the pointer colour.
            BITMAP bm;
            GetObject(loaded.Get(), sizeof(bm), &bm);
            // One header serves both GetDIBits and SetDIBits, so the rows return in the order they
            // were read.
            BITMAPINFO bi = Dib32Info(bm.bmWidth, bm.bmHeight);
            std::vector<DWORD> px(size_t(bm.bmWidth) * size_t(bm.bmHeight));
            HDC screen = ::GetDC(nullptr);
            GetDIBits(screen, (HBITMAP)loaded.Get(), 0, bm.bmHeight, px.data(), &bi,
                      DIB_RGB_COLORS);
            const DWORD back = DibPixel(m_crBack), pointer = DibPixel(m_crPointer);
            for (DWORD& p : px) {
                // The top byte is masked off so only the colour decides the match. Pixels other
                // than pure black and pure yellow keep their colour.
                const DWORD rgb = p & 0xFFFFFF;
                if (rgb == 0)
                    p = back;
                else if (rgb == 0xFFFF00)
                    p = pointer;
            }
            // Mirrored, the pointer sits on the right and points left.
            if (m_bMirrorImage)
                for (int y = 0; y < bm.bmHeight; ++y)
                    std::reverse(px.begin() + size_t(y) * bm.bmWidth,
                                 px.begin() + size_t(y + 1) * bm.bmWidth);
            // The bitmap is made compatible with the screen so it can be selected into a memory DC
            // made from the window's DC.
            m_pointerBitmap.Reset(CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight));
            SetDIBits(screen, m_pointerBitmap.Get(), 0, bm.bmHeight, px.data(), &bi,
                      DIB_RGB_COLORS);
            ::ReleaseDC(nullptr, screen);
        }
    }
    if (m_pointerBitmap.Get()) {
        BITMAP bm;
        GetObject(m_pointerBitmap.Get(), sizeof(bm), &bm);
        CGdiMemoryDC work(hdc);
        CGdiSelection sel(work.Get(), m_pointerBitmap.Get());
        // The pointer is stretched to a margin-by-margin square at the reading row, so it follows
        // the margin's width at any scale.
        SetStretchBltMode(hdc, COLORONCOLOR);
        StretchBlt(hdc, left, row, margin, margin, work.Get(), 0, 0, bm.bmWidth, bm.bmHeight,
                   SRCCOPY);
    }
    // The stopwatch shares the margin just cleared: shown (from the first frame), repainted.
    ShowStopWatch();
}
