// Images and objects in the edit window and on printed pages.
#include "framework.h"
#include "richtext/ObjectPainter.h"
#include "richtext/Codepage.h"
#include "richtext/RichObject.h"
#include "fw/gdi_guard.h"

namespace richtext {

std::string ObjectLabel(const CRichObject& object)
{
    if (object.kind == CRichObject::kObject)
        return Utf16ToAnsi(object.name.empty() ? AnsiToUtf16(object.className) : object.name);
    return object.format == CRichObject::kPng ? "PNG image"
        : object.format == CRichObject::kJpeg ? "JPEG image"
                                              : "Image";
}

// Draws an object into rect. A DIB image whose size PictureSize can read is stretched to fill
// rect. Anything else (other image formats, objects, or a DIB it cannot size) becomes a white box
// with a grey frame and the label centred inside.
void DrawRichObject(HDC dc, const CRichObject& object, const RECT& rect)
{
    int w = 0, h = 0;
    if (object.kind == CRichObject::kImage && object.format == CRichObject::kDib &&
        PictureSize(object.format, object.data, w, h)) {
        // The DIB data begins with its BITMAPINFO header, and the pixel bits follow the header and
        // its colour table.
        const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(object.data.data());
        const size_t header = info->bmiHeader.biSize;
        size_t colours = info->bmiHeader.biClrUsed;
        // With 8 bits or fewer and biClrUsed 0, the table holds the full 2^bits entries. For
        // example, 8 bits gives 256 entries of 4 bytes, so the bits start 40 + 1024 bytes in.
        if (info->bmiHeader.biBitCount <= 8 && colours == 0)
            colours = size_t(1) << info->bmiHeader.biBitCount;
        // With BI_BITFIELDS and a plain 40-byte header, the three colour masks follow the header
        // and are skipped like three table entries. Larger headers hold the masks inside
        // themselves.
        if (info->bmiHeader.biCompression == BI_BITFIELDS && header == 40)
            colours += 3;
        const char* bits = object.data.data() + header + colours * 4;
        // COLORONCOLOR drops rows and columns when shrinking instead of blending them. The old
        // mode is put back afterwards, so the caller's DC keeps its setting.
        const int mode = ::SetStretchBltMode(dc, COLORONCOLOR);
        ::StretchDIBits(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0,
                        0, w, h, bits, info, DIB_RGB_COLORS, SRCCOPY);
        ::SetStretchBltMode(dc, mode);
        return;
    }
    // A box: a grey frame on white, the label inside.
    CGdiHandle<HBRUSH> white(::CreateSolidBrush(RGB(255, 255, 255)));
    CGdiHandle<HBRUSH> grey(::CreateSolidBrush(RGB(128, 128, 128)));
    ::FillRect(dc, &rect, white.Get());
    ::FrameRect(dc, &rect, grey.Get());
    // The label is made before any GDI state changes, so only the settings saved below need
    // restoring.
    const std::string label = ObjectLabel(object);
    // The text stays 2 pixels in from the sides and 1 pixel in from the top and bottom, off the
    // frame.
    RECT inner = rect;
    ::InflateRect(&inner, -2, -1);
    // A transparent background puts the text straight onto the white fill. Mode and colour are
    // restored after drawing.
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, RGB(64, 64, 64));
    // DT_END_ELLIPSIS shortens a label too long for the box. DT_NOPREFIX shows an '&' in a name as
    // it is rather than as an underline marker.
    CGdiSelection font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &inner,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
}

// Draws a row's rules from the first edge to the last, moved right by dx: one across the top, one
// across the bottom and one down each edge. With fewer than two edges nothing is drawn.
void DrawCellEdges(HDC dc, const std::vector<int>& edges, int dx, int top, int bottom, bool grid,
                   int ruleWidth)
{
    if (edges.size() < 2)
        return;
    // Grid lines are light grey (192) and real borders are black.
    const COLORREF colour = grid ? RGB(192, 192, 192) : RGB(0, 0, 0);
    // right is one past the last edge, so its pixel column is covered. For example, edges {10, 50,
    // 90} with dx 5 give left 15 and right 96.
    const int left = edges.front() + dx, right = edges.back() + dx + 1;
    // A positive ruleWidth uses a geometric pen with square ends and mitred joins, so rules
    // meeting at corners cover them. Zero or less draws 1-pixel filled rectangles.
    if (ruleWidth > 0) {
        LOGBRUSH solid = {BS_SOLID, colour, 0};
        CGdiHandle<HPEN> pen(
            ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                           static_cast<DWORD>(ruleWidth), &solid, 0, nullptr));
        CGdiSelection selected(dc, pen.Get());
        // A pen's thickness is centred on its line. Moving the horizontal rules half a width
        // inwards keeps them inside [top, bottom): with width 4 the top rule runs at top + 2.
        const int half = ruleWidth / 2;
        auto rule = [&](int x0, int y0, int x1, int y1) {
            ::MoveToEx(dc, x0, y0, nullptr);
            ::LineTo(dc, x1, y1);
        };
        rule(left, top + half, right - 1, top + half);
        rule(left, bottom - 1 - half, right - 1, bottom - 1 - half);
        // The vertical rules are centred on each edge and run the row's full height.
        for (int edge : edges)
            rule(edge + dx, top, edge + dx, bottom - 1);
        return;
    }
    // FillRect leaves out its right and bottom sides, so each rectangle below is exactly one pixel
    // thick, e.g. the top rule covers rows [top, top + 1).
    CGdiHandle<HBRUSH> brush(::CreateSolidBrush(colour));
    auto fill = [&](int l, int t, int r, int b) {
        RECT rc = {l, t, r, b};
        ::FillRect(dc, &rc, brush.Get());
    };
    fill(left, top, right, top + 1);
    fill(left, bottom - 1, right, bottom);
    for (int edge : edges)
        fill(edge + dx, top, edge + dx + 1, bottom);
}

} // namespace richtext
