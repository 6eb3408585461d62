// Print preview's paint of a full page of script (English, Hebrew, Arabic and mixed lines, a
// table row) at the sizes a preview shows it: the whole page in a preview window of a laptop
// and of a large screen, and zoomed in. Each size painted again and again as the preview does
// (keeping its canvas), and once each time without one; beside them, the floor: the same page
// played straight into a bitmap of that size, as the system draws a metafile.
#include "PageImage.h"
#include "fw/gdi_guard.h"
#include "richtext/TXTextControl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The median of n timings of f, in milliseconds.
double MedianMs(int n, const std::function<void()>& f)
{
    std::vector<double> each;
    for (int i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        f();
        each.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(each.begin(), each.end());
    return each[each.size() / 2];
}

// A page of script: its lines as a newsroom writes them, repeated until the page is full.
std::u16string PageText()
{
    const std::u16string lines[] = {
        u"Good evening. Tonight the council voted to close the old bridge for repairs.",
        u"Tonight Benjamin \u05E0\u05EA\u05E0\u05D9\u05D4\u05D5 met 12 ministers in the capital.",
        u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D5\u05D7\u05D3\u05E9\u05D5\u05EA "
        u"\u05D4\u05E2\u05E8\u05D1 123",
        u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645\u060C "
        u"\u0623\u062E\u0628\u0627\u0631 \u0627\u0644\u0645\u0633\u0627\u0621",
        u"Weather: sun in the morning, showers later, and a cold night across the hills.",
    };
    std::u16string text;
    for (int i = 0; i < 42; ++i)
        text += lines[i % 5] + u"\n";
    return text;
}

// A white bitmap of a preview's page size, drawn into by draw.
class PageBitmap
{
public:
    PageBitmap(int w, int h) : m_rect {0, 0, w, h} { m_bitmap.Reserve(w, h); }
    double Paint(int n, const std::function<void(HDC, const RECT&)>& draw)
    {
        CGdiSelection select(m_dc.Get(), m_bitmap.GetBitmap());
        return MedianMs(n, [&] {
            ::FillRect(m_dc.Get(), &m_rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            draw(m_dc.Get(), m_rect);
            ::GdiFlush();
        });
    }

private:
    RECT m_rect;
    CGdiMemoryDC m_dc {nullptr};
    CPageCanvas m_bitmap; // a bitmap of the size, as a canvas is
};

} // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    CWnd parent;
    parent.CreateEx(0, nullptr, "bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr);
    CTXTextControl ctl;
    ctl.Create(&parent, 1, CRect(0, 0, 780, 560), nullptr);
    CRichDocument doc;
    doc.Append(PageText(), ctl.Core().TypingFormat());
    CTextControlCore& core = ctl.Core();
    core.SetDocument(std::move(doc));
    core.SetSel(static_cast<long>(core.Document().Length()), -1);
    core.InsertTable(1, 2, 6000);
    core.ReplaceSel(u"\u05E9\u05DC\u05D5\u05DD");
    core.SetSel(core.Caret() + 1, core.Caret() + 1); // the second cell
    core.ReplaceSel(u"\u0645\u0631\u062D\u0628\u0627");
    ctl.SyncWithCore(false);
    CPageDevice device;
    if (!PrintFirstPage(ctl, device)) {
        std::printf("the page device refused the page\n");
        return 1;
    }
    const HENHMETAFILE page = device.GetPage(0);

    std::printf("%-24s %6s %10s %10s %10s\n", "preview", "width", "repaint ms", "paint ms",
                "floor ms");
    const struct
    {
        const char* name;
        int width;
    } sizes[] = {
        {"whole page, 1000x740", 450},
        {"whole page, 1920x1080", 680},
        {"zoomed in", 1275},
    };
    for (const auto& size : sizes) {
        PageBitmap bitmap(size.width, size.width * 11 / 8.5);
        // The preview's paints keep their canvas; a page drawn once (saved as a picture, a
        // test's) draws on a canvas of its own.
        CPageCanvas canvas;
        const double repaint = bitmap.Paint(
            n, [&](HDC dc, const RECT& rect) { CPageDevice::PlayPage(dc, page, rect, &canvas); });
        const double paint = bitmap.Paint(
            n, [&](HDC dc, const RECT& rect) { CPageDevice::PlayPage(dc, page, rect); });
        const double floor =
            bitmap.Paint(n, [&](HDC dc, const RECT& rect) { ::PlayEnhMetaFile(dc, page, &rect); });
        std::printf("%-24s %6d %10.2f %10.2f %10.2f\n", size.name, size.width, repaint, paint,
                    floor);
    }
    ctl.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
