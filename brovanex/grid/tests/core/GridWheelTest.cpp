// The mouse wheel over a grid, turned as a person turns it (real wheel input to the screen):
// the grid window and the grid view scroll by the system's lines a notch (three by default,
// a page a notch when the setting asks for pages, a finer wheel's parts of a notch adding
// up), also while a cell is being edited; Ctrl+wheel is passed on to the parent window as
// the platform passes what a window leaves.
#include "ControlTestSupport.h"
#include "core/GXGridView.h"
#include "input/real_input.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// The top-level window of the test: it holds the grid and notes the wheel turns that reach it.
class CWheelParent : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL) {
            ++m_nWheels;
            m_nLastKeys = GET_KEYSTATE_WPARAM(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nWheels = 0;
    UINT m_nLastKeys = 0;
};

// The system's wheel setting for the test's time, put back afterwards.
class CWheelLinesSetting
{
public:
    explicit CWheelLinesSetting(UINT nLines)
    {
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &m_nOld, 0);
        ::SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, nLines, nullptr, 0);
    }
    ~CWheelLinesSetting() { ::SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, m_nOld, nullptr, 0); }
    CWheelLinesSetting(const CWheelLinesSetting&) = delete;
    CWheelLinesSetting& operator=(const CWheelLinesSetting&) = delete;

private:
    UINT m_nOld = 3;
};

enum class GridKind { Window, View };

class GridWheel : public ::testing::TestWithParam<GridKind>
{
protected:
    void SetUp() override
    {
        GXTestStartLibrary();
        GXTestEnsureGridClasses();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "grid wheel",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 460, 360, nullptr,
                                      nullptr));
        const CRect rect(0, 0, 400, 300);
        if (GetParam() == GridKind::Window) {
            auto* pWnd = new CGXGridWnd;
            m_pGrid.reset(pWnd);
            ASSERT_TRUE(pWnd->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, rect,
                                     &m_parent, 100));
            pWnd->Initialize();
            m_pWnd = pWnd;
            m_pCore = pWnd;
        } else {
            // A view frees itself with its window.
            auto* pView = new CGXGridView;
            ASSERT_TRUE(pView->Create(nullptr, nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, rect,
                                      &m_parent, 100, nullptr));
            pView->SendMessage(WM_INITIALUPDATE);
            m_pView = pView;
            m_pWnd = pView;
            m_pCore = pView;
        }
        Grid().SetRowCount(200);
        Grid().SetColCount(4);
        GXTestPump();
        ASSERT_TRUE(BringToFront());
        m_pWnd->SetFocus();
        ASSERT_EQ(Grid().GetTopRow(), 1u);
    }
    void TearDown() override
    {
        if (m_pView != nullptr && ::IsWindow(m_pView->m_hWnd))
            m_pView->DestroyWindow();
        m_pGrid.reset();
        m_parent.DestroyWindow();
    }
    CGXGridCore& Grid() { return *m_pCore; }
    // Brings the test's window to the front with a click on its caption, as a person does.
    [[nodiscard]] bool BringToFront()
    {
        CRect rect;
        m_parent.GetWindowRect(&rect);
        ClickScreen(
            {rect.CenterPoint().x,
             rect.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2});
        return GXTestPumpUntil([&] { return ::GetForegroundWindow() == m_parent.m_hWnd; });
    }
    // The middle of the grid on the screen, where the mouse is when the wheel turns.
    POINT GridMiddle()
    {
        CRect rect;
        m_pWnd->GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    // Turns the wheel over the grid (its middle, or the point given) and waits until the
    // grid's top row is the one expected.
    [[nodiscard]] ::testing::AssertionResult WheelTo(int notches, ROWCOL nTop,
                                                     int step = WHEEL_DELTA, POINT at = {-1, -1})
    {
        TurnWheel(at.x < 0 ? GridMiddle() : at, notches, {}, step);
        if (GXTestPumpUntil([&] { return Grid().GetTopRow() == nTop; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << notches << " notches: top row " << Grid().GetTopRow() << ", not " << nTop;
    }

    CWheelParent m_parent;
    std::unique_ptr<CGXGridWnd> m_pGrid;
    CGXGridView* m_pView = nullptr;
    CWnd* m_pWnd = nullptr;
    CGXGridCore* m_pCore = nullptr;
};

TEST_P(GridWheel, ScrollsByTheSystemsLinesANotch)
{
    UINT nLines = 0;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    ASSERT_EQ(nLines, 3u) << "the system's default";
    // Towards the user scrolls down, away from the user back up; the first row stops it.
    EXPECT_TRUE(WheelTo(-1, 4));
    EXPECT_TRUE(WheelTo(-4, 16));
    EXPECT_TRUE(WheelTo(2, 10));
    EXPECT_TRUE(WheelTo(5, 1));
    // A finer wheel: each third of a notch scrolls one of the three lines.
    EXPECT_TRUE(WheelTo(-1, 4, WHEEL_DELTA / 3));
    {
        CWheelLinesSetting five(5);
        EXPECT_TRUE(WheelTo(-2, 14));
    }
    {
        // A page a notch: the row that was last in view comes to the top.
        CWheelLinesSetting pages(WHEEL_PAGESCROLL);
        const ROWCOL nLast = Grid().GetLastVisibleRow();
        ASSERT_GT(nLast, 14u + 5);
        EXPECT_TRUE(WheelTo(-1, nLast));
    }
    EXPECT_EQ(m_parent.m_nWheels, 0) << "the grid took every turn itself";
}

TEST_P(GridWheel, PassesCtrlWheelOnToItsParent)
{
    TurnWheel(GridMiddle(), -2, {VK_CONTROL});
    ASSERT_TRUE(GXTestPumpUntil([&] { return m_parent.m_nWheels == 2; })) << m_parent.m_nWheels;
    EXPECT_TRUE(m_parent.m_nLastKeys & MK_CONTROL);
    EXPECT_EQ(Grid().GetTopRow(), 1u);
    // Without Ctrl the grid scrolls again.
    EXPECT_TRUE(WheelTo(-1, 4));
}

TEST_P(GridWheel, ScrollsWhileACellIsEdited)
{
    // A click on a cell and a letter typed: the cell's edit window has the keys.
    const CRect cell = Grid().CalcRectFromRowCol(2, 1);
    CPoint point = cell.CenterPoint();
    m_pWnd->ClientToScreen(&point);
    ClickScreen(point);
    TypeText("x");
    ASSERT_TRUE(GXTestPumpUntil([&] {
        const HWND focus = ::GetFocus();
        return Grid().IsActiveCurrentCell() && focus != m_pWnd->m_hWnd &&
            ::IsChild(m_pWnd->m_hWnd, focus);
    }));
    // The mouse over the edited cell itself.
    EXPECT_TRUE(WheelTo(-1, 4, WHEEL_DELTA, point));
    EXPECT_TRUE(WheelTo(1, 1, WHEEL_DELTA, point));
}

INSTANTIATE_TEST_SUITE_P(Window, GridWheel, ::testing::Values(GridKind::Window));
INSTANTIATE_TEST_SUITE_P(View, GridWheel, ::testing::Values(GridKind::View));
} // namespace
