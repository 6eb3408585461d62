// Grids as the panes of a tab window: a tab and its grid's parameter object share one name
// (from the start, and after the tab is renamed), and a pane whose current cell holds a value
// that may not be left keeps its tab.
#include "GridFixture.h"
#include "GridKeyboard.h"
#include "answers/message_box_answerer.h"
#include "controls/GXEditControl.h"
#include "core/GXTabWnd.h"
#include <gtest/gtest.h>

namespace {
// A grid pane that can refuse the value being edited, with a message or without.
class CPaneGrid : public CGXGridWnd
{
public:
    BOOL m_bRefuse = FALSE;
    const char* m_pszRefusal = nullptr; // the message a refused value gives, if any
    BOOL OnValidateCell(ROWCOL, ROWCOL) override
    {
        if (m_bRefuse && m_pszRefusal != nullptr)
            SetPendingMessage(m_pszRefusal);
        return !m_bRefuse;
    }
};

// A tab window with two grid panes, "Sheet 1" and "Sheet 2", each initialised after it was
// attached, the first with a parameter object that already has a name.
class GridPanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "panes", WS_POPUP | WS_VISIBLE, 0, 0, 460, 340,
                          nullptr, nullptr);
        ASSERT_TRUE(m_tabWnd.Create(&m_parent, WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 1));
        m_tabWnd.MoveWindow(0, 0, 440, 320);
        m_grids[0].AttachParam(nullptr, TRUE);
        m_grids[0].GetParam()->m_strName = "Budget";
        const char* apszTabs[2] = {"Sheet 1", "Sheet 2"};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(m_grids[i].Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabWnd,
                                          GX_IDW_PANE + i));
            m_tabWnd.AttachWnd(&m_grids[i], apszTabs[i]);
            m_grids[i].Initialize();
            m_grids[i].SetRowCount(20);
            m_grids[i].SetColCount(5);
        }
        GXTestPump();
    }
    void TearDown() override
    {
        for (CPaneGrid& grid : m_grids)
            grid.DestroyWindow();
        m_tabWnd.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CGXTabBeam& Beam() { return m_tabWnd.GetBeam(); }
    void ClickTab(int nTab, UINT nMsg = WM_LBUTTONDOWN)
    {
        const int x =
            Beam().GetTabLeft(nTab) + Beam().m_nSlant + Beam().GetTabInfo(nTab).nWidth / 2;
        const LPARAM lPoint = MAKELPARAM(x, Beam().GetStripHeight() / 2);
        Beam().SendMessage(nMsg, MK_LBUTTON, lPoint);
        Beam().SendMessage(WM_LBUTTONUP, 0, lPoint);
        GXTestPump();
    }

    CGXTestLibraryStarted m_started;
    CWnd m_parent;
    CGXTabWnd m_tabWnd;
    CPaneGrid m_grids[2];
};
} // namespace

TEST_F(GridPanes, ATabAndItsGridsParameterObjectShareOneName)
{
    // A name the parameter object keeps names the tab; a parameter object without one takes
    // the tab's.
    EXPECT_EQ(m_tabWnd.GetTabName(&m_grids[0]), "Budget");
    EXPECT_STREQ(m_grids[0].GetParam()->m_strName, "Budget");
    EXPECT_EQ(m_tabWnd.GetTabName(&m_grids[1]), "Sheet 2");
    EXPECT_STREQ(m_grids[1].GetParam()->m_strName, "Sheet 2");

    // The user renames the second tab: its grid's parameter object keeps the new name.
    ClickTab(1);
    ASSERT_EQ(m_tabWnd.GetActivePane(), &m_grids[1]);
    ClickTab(1, WM_LBUTTONDBLCLK);
    CGXEditLabelPopup* pPopup = m_tabWnd.GetRenamePopup();
    ASSERT_NE(pPopup, nullptr);
    pPopup->SetWindowText("Costs");
    pPopup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    GXTestPump();
    EXPECT_EQ(m_tabWnd.GetTabName(&m_grids[1]), "Costs");
    EXPECT_STREQ(m_grids[1].GetParam()->m_strName, "Costs");
    EXPECT_STREQ(m_grids[0].GetParam()->m_strName, "Budget");
}

TEST_F(GridPanes, APaneEditingAValueThatMayNotBeLeftKeepsItsTab)
{
    CPaneGrid& grid = m_grids[0];
    grid.SetFocus();
    ASSERT_TRUE(grid.SetCurrentCell(2, 2));
    CGridKeyboard::Type("7");
    auto* pEdit = dynamic_cast<CGXEditControl*>(grid.GetCurrentCellControl());
    ASSERT_NE(pEdit, nullptr);
    ASSERT_TRUE(pEdit->IsActive());

    // Refused: the tab stays, and so does the edit with its text and the focus.
    grid.m_bRefuse = TRUE;
    ClickTab(1);
    EXPECT_EQ(m_tabWnd.GetActivePane(), &grid);
    EXPECT_EQ(Beam().GetActiveTab(), 0);
    EXPECT_TRUE(pEdit->IsActive());
    CString strText;
    pEdit->GetEditText(strText);
    EXPECT_STREQ(strText, "7");
    EXPECT_EQ(::GetFocus(), pEdit->m_hWnd);

    // Accepted: the other tab shows.
    grid.m_bRefuse = FALSE;
    ClickTab(1);
    EXPECT_EQ(m_tabWnd.GetActivePane(), &m_grids[1]);
    EXPECT_EQ(Beam().GetActiveTab(), 1);
}

// Keys typed ahead of a change of pane wait in the editor's queue. Whether or not the pane
// may be left, they stay for the user; only a message about the value drops them, so that
// none of them answers it.
TEST_F(GridPanes, KeysTypedAheadOfAPaneChangeAreDroppedOnlyForAMessage)
{
    int nBoxes = 0;
    const CMessageBoxAnswerer answerer(
        [&](const AFX_MESSAGEBOX_REQUEST&) { return ++nBoxes, IDOK; });
    CPaneGrid& grid = m_grids[0];
    grid.SetFocus();
    ASSERT_TRUE(grid.SetCurrentCell(2, 2));
    CGridKeyboard::Type("7");
    auto* pEdit = dynamic_cast<CGXEditControl*>(grid.GetCurrentCellControl());
    ASSERT_NE(pEdit, nullptr);
    ASSERT_TRUE(pEdit->IsActive());
    struct Case
    {
        const char* pszWhat;
        BOOL bRefuse;
        const char* pszRefusal;
        BOOL bKeysKept;
    } cases[] = {
        {"the value taken", FALSE, nullptr, TRUE},
        {"the value refused without a message", TRUE, nullptr, TRUE},
        {"the value refused with a message", TRUE, "Not a value.", FALSE},
    };
    for (const Case& c : cases) {
        grid.m_bRefuse = c.bRefuse;
        grid.m_pszRefusal = c.pszRefusal;
        nBoxes = 0;
        ASSERT_EQ(::GetFocus(), pEdit->m_hWnd) << c.pszWhat;
        ASSERT_TRUE(::PostMessageA(pEdit->m_hWnd, WM_CHAR, 'x', 1)) << c.pszWhat;
        EXPECT_EQ(grid.SendMessage(GX_WM_CANCHANGEPANE, 0) != 0, c.bRefuse) << c.pszWhat;
        MSG msg;
        EXPECT_EQ(::PeekMessageA(&msg, pEdit->m_hWnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) != FALSE,
                  c.bKeysKept)
            << c.pszWhat;
        EXPECT_EQ(nBoxes, c.pszRefusal != nullptr ? 1 : 0) << c.pszWhat;
        EXPECT_TRUE(pEdit->IsActive()) << c.pszWhat;
    }
    // Entering is never refused.
    grid.m_bRefuse = TRUE;
    EXPECT_EQ(grid.SendMessage(GX_WM_CANCHANGEPANE, 1), 0);
}

TEST_F(GridPanes, AGridEnteredFromANeighbouringPaneMovesItsCurrentCell)
{
    CPaneGrid& grid = m_grids[0];
    grid.SetFrozenRows(2);
    ROWCOL nRow = 0, nCol = 0;
    ASSERT_FALSE(grid.GetCurrentCell(nRow, nCol));
    // Entered as a whole: the first scrolling cell, past the frozen rows, takes the focus.
    grid.SendMessage(GX_WM_PANEENTERED, 4);
    ASSERT_TRUE(grid.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(nRow, 3u);
    EXPECT_EQ(nCol, 1u);
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);

    struct Case
    {
        int nHow;
        ROWCOL nRow; // the current row afterwards, from row 5
    } cases[] = {{0, 1}, {1, 4}, {2, 6}, {3, 20}};
    for (const Case& c : cases) {
        ASSERT_TRUE(grid.SetCurrentCell(5, 2));
        grid.SendMessage(GX_WM_PANEENTERED, (WPARAM)c.nHow);
        ASSERT_TRUE(grid.GetCurrentCell(nRow, nCol)) << c.nHow;
        EXPECT_EQ(nRow, c.nRow) << c.nHow;
        EXPECT_EQ(nCol, 2u) << c.nHow;
    }
}

TEST_F(GridPanes, TheTabWindowsBarsFollowThePaneShownAlone)
{
    auto* pBar = static_cast<CScrollBar*>(m_tabWnd.GetDlgItem(GX_IDW_VSCROLL));
    ASSERT_NE(pBar, nullptr);
    int nMin = 0, nMax = 0;
    pBar->GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(nMax, 20) << "the first pane's rows";
    // The hidden pane grows: the bar still scrolls the pane shown.
    m_grids[1].SetRowCount(300);
    GXTestPump();
    pBar->GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(nMax, 20);
    // Shown, the grown pane has the bar.
    ClickTab(1);
    ASSERT_EQ(m_tabWnd.GetActivePane(), &m_grids[1]);
    pBar->GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(nMax, 300);
}
