// The drag line's feedback window, a plug-in that goes before its grid window, and a plug-in
// that sees every message of its grid window.
#include "GridTestWindow.h"
#include "core/GXDragLineWnd.h"
#include "core/GXPluginComponent.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// Notes the painting and the end of the grid window it is plugged into, and leaves both to
// the grid.
class CWatchingPlugin : public CGXPluginComponent
{
public:
    explicit CWatchingPlugin(std::vector<UINT>& seen) : m_seen(seen) { }

protected:
    afx_msg void OnPaint() { m_seen.push_back(WM_PAINT); }
    afx_msg void OnNcDestroy() { m_seen.push_back(WM_NCDESTROY); }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<UINT>& m_seen;
};
BEGIN_MESSAGE_MAP(CWatchingPlugin, CGXPluginComponent)
    ON_WM_PAINT()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST(DragLineWnd, DrawsItsLineFromTheTopLeftCorner)
{
    CGridTestWindow w(10, 5);
    CGXDragLineWnd line(&w.Grid());
    ASSERT_TRUE(line.Create(&w.Grid()));
    EXPECT_FALSE(line.IsWindowVisible());
    EXPECT_EQ(line.GetDlgCtrlID(), 0);
    CRect rect;
    line.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(1, 1));
    line.m_pen.SetStyle(PS_SOLID).SetWidth(1).SetColor(RGB(255, 0, 0));
    line.SetWindowPos(&CWnd::wndTop, 10, 10, 20, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    line.Invalidate();
    line.UpdateWindow();
    CClientDC dc(&line);
    EXPECT_EQ(dc.GetPixel(0, 0) & 0xFFFFFF, RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(10, 10) & 0xFFFFFF, RGB(255, 0, 0));
    line.DestroyWindow();
}

TEST(PluginComponent, APluginDestroyedBeforeItsGridWindowLeavesTheWindowAttached)
{
    CGridTestWindow w(10, 5);
    HWND hGrid = w.Grid().m_hWnd;
    {
        CGXPluginComponent plugin;
        ASSERT_TRUE(plugin.AttachToWindow(&w.Grid()));
        EXPECT_EQ(plugin.m_hWnd, hGrid);
    }
    EXPECT_TRUE(::IsWindow(hGrid));
    EXPECT_EQ(CWnd::FromHandlePermanent(hGrid), &w.Grid());
    w.Grid().Invalidate();
    w.Grid().UpdateWindow(); // the grid still handles its messages
}
TEST(PluginComponent, APluginSeesTheGridWindowsPaintingAndItsEnd)
{
    std::vector<UINT> seen;
    {
        CGridTestWindow w(10, 5);
        CGXGridWnd& grid = w.Grid();
        grid.AddPlugin(new CWatchingPlugin(seen)); // the grid owns it
        grid.Invalidate();
        grid.UpdateWindow();
        EXPECT_NE(std::find(seen.begin(), seen.end(), (UINT)WM_PAINT), seen.end());
        // The grid painted all the same: nothing is left to draw.
        EXPECT_FALSE(grid.GetUpdateRect(nullptr));
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), (UINT)WM_NCDESTROY), seen.end());
}
} // namespace
