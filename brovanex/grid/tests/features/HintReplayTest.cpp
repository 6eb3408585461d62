// Each update hint sent from one view of a document with two views, and the other view
// after its replay: the grid's values, the cells it drew, what it was told.
#include "HintTestViews.h"
#include "core/GXLibraryState.h"
#include "core/GXTabWnd.h"
#include "features/GXGridUpdateHintImp.h"
#include "features/GXGridUserSelectRangeImp.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {
// A tab window's naming seam that knows one pane's tab by name and keeps what it was told.
class CNamingTabs : public CGXTabWndInterface
{
public:
    // Records each call instead of naming a tab, so a test can check which pane was told which
    // name and whether it was a set; str is left unchanged.
    void PaneTabName(CWnd* pPane, CString& str, BOOL bSet) override
    {
        m_told.push_back({pPane, str, bSet});
    }
    // Only tab 0 has a name; every other index answers an empty string.
    CString TabNameAt(CWnd*, int nTab) override { return nTab == 0 ? "Sheet A" : ""; }
    struct Told
    {
        CWnd* pPane;
        CString strName;
        BOOL bSet;
    };
    std::vector<Told> m_told;
};

// One hint: what the first view does to send it, and what the second view is after the
// replay. The grids have 20 rows and 4 columns; prepare runs before the second view's
// records are cleared.
struct HintCase
{
    const char* pszName;
    int nId;
    // prepare may be null and is only called when set; act and check are always called, so every
    // case must give both.
    std::function<void(class HintReplay&)> prepare, act, check;
};

// Lets googletest print a parameter by its case name instead of its raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.pszName; }

class HintReplay : public GridHints, public ::testing::WithParamInterface<HintCase>
{
public:
    CHintTestView& First() { return *m_pFirst; }
    CHintTestView& Second() { return *m_pSecond; }
    // Relies on SetUp having installed a CGXGridUserSelectRangeImp; with another type the
    // dynamic_cast would give null.
    CGXGridUserSelectRangeImp& Select()
    {
        return *dynamic_cast<CGXGridUserSelectRangeImp*>(m_pFirst->UserSelectRangeImp());
    }
    // Moves the current cell with GX_NOHINT so the other view hears nothing, then leaves the
    // control active and modified with pszText, as if typed but not yet stored.
    static CGXControl& ActiveEdit(CGXGridCore& grid, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText)
    {
        EXPECT_TRUE(grid.SetCurrentCell(nRow, nCol, GX_UPDATENOW | GX_NOHINT));
        CGXControl* pControl = grid.GetCurrentCellControl();
        pControl->SetActive(TRUE);
        pControl->SetEditText(pszText);
        pControl->SetModify(TRUE);
        return *pControl;
    }
    // Gives the current cell as (row, column); the zeros stay if the grid reports none.
    static std::pair<ROWCOL, ROWCOL> Current(CGXGridCore& grid)
    {
        ROWCOL nRow = 0, nCol = 0;
        grid.GetCurrentCell(nRow, nCol);
        return {nRow, nCol};
    }
    // Receives the error text from RefreshAll in the refresh case.
    CString m_strText;
    CNamingTabs m_tabs;
    // The tab interface lives in the library state shared by all grids, so the case that swaps it
    // keeps the old pointer here and sets the flag; TearDown restores it only when the flag is
    // set.
    CGXTabWndInterface* m_pOldTabs = nullptr;
    BOOL m_bTabsSwapped = FALSE;

protected:
    void SetUp() override
    {
        GridHints::SetUp();
        // A fatal failure in the base SetUp may leave the views unusable, so nothing more is set
        // up on them.
        if (HasFatalFailure())
            return;
        // Both views get range selection and covered cells, so that a replayed hint finds in the
        // receiver the same features the sender used.
        GXImplementUserSelectRange(m_pFirst);
        GXImplementUserSelectRange(m_pSecond);
        GXImplementCoveredCells(m_pFirst);
        GXImplementCoveredCells(m_pSecond);
        ASSERT_NE(m_pFirst->UserSelectRangeImp(), nullptr);
    }
    void TearDown() override
    {
        if (m_bTabsSwapped)
            GXGetLibraryState().m_pTabWndInterface = m_pOldTabs;
        GridHints::TearDown();
    }
};
using Pair = std::pair<ROWCOL, ROWCOL>;
using Cells = std::set<Pair>;

// Each case gives its name, the hint id the second view must receive, and then the prepare, act
// and check steps.
const HintCase kHintCases[] = {
    {"WholeGridRedrawn", gxHintRedraw, [](HintReplay& t) { t.Second().UpdateWindow(); },
     [](HintReplay& t) { t.First().RedrawAll(GX_INVALIDATE, TRUE); },
     [](HintReplay& t) { EXPECT_TRUE(t.Second().GetUpdateRect(nullptr)); }},
    {"RowsInserted", gxHintInsertRows,
     [](HintReplay& t) { t.Second().SetCurrentCell(5, 2, GX_UPDATENOW | GX_NOHINT); },
     [](HintReplay& t) { t.First().InsertRows(2, 2); },
     [](HintReplay& t) { EXPECT_EQ(Pair(7, 2), t.Current(t.Second())); }},
    {"RowsRemovedWithTheirOldHeights", gxHintRemoveRows,
     [](HintReplay& t) {
         // Rows 3 and 4 get heights 31 and 17; removing both must hand these to the other view in
         // order, and its current cell at row 8 moves up two rows to 6.
         t.First().SetRowHeight(3, 3, 31);
         t.First().SetRowHeight(4, 4, 17);
         t.Second().SetCurrentCell(8, 1, GX_UPDATENOW | GX_NOHINT);
     },
     [](HintReplay& t) { t.First().RemoveRows(3, 4, GX_UPDATENOW | GX_SMART); },
     [](HintReplay& t) {
         EXPECT_EQ(std::vector<int>({31, 17}), t.Second().m_oldSizes);
         EXPECT_EQ(Pair(6, 1), t.Current(t.Second()));
     }},
    {"RowsRemovedForTheirUndoWithTheirOldHeights", gxHintRemoveRows,
     [](HintReplay& t) {
         t.First().SetRowHeight(3, 3, 29);
         // With an undo recorder present the removal is also recorded for undo, and the other view
         // must still get the old height 29.
         ASSERT_NE(t.First().UndoRecorder(gxDo), nullptr);
     },
     [](HintReplay& t) { t.First().RemoveRows(3, 3, GX_UPDATENOW); },
     [](HintReplay& t) { EXPECT_EQ(std::vector<int>({29}), t.Second().m_oldSizes); }},
    {"ColumnsRemovedWithTheirOldWidths", gxHintRemoveCols,
     [](HintReplay& t) { t.First().SetColWidth(2, 2, 44); },
     [](HintReplay& t) { t.First().RemoveCols(2, 2, GX_UPDATENOW | GX_SMART); },
     [](HintReplay& t) { EXPECT_EQ(std::vector<int>({44}), t.Second().m_oldSizes); }},
    {"RowsMoved", gxHintMoveRows,
     [](HintReplay& t) { t.Second().SetCurrentCell(2, 1, GX_UPDATENOW | GX_NOHINT); },
     [](HintReplay& t) { t.First().MoveRows(2, 2, 5); },
     [](HintReplay& t) { EXPECT_EQ(Pair(5, 1), t.Current(t.Second())); }},
    {"OneSelectedRangeGrew", gxHintSelection,
     [](HintReplay& t) { t.Select().SelectRange(&t.First(), CGXRange(2, 1, 2, 1), TRUE); },
     [](HintReplay& t) {
         // The first selected range becomes 2,1 to 3,2; since 2,1 was already selected, the other
         // view inverts only the three cells that were added.
         const CGXRangeList& sel = t.First().GetParam()->m_selRects;
         t.First().SetSelection(sel.GetHeadPosition(), 2, 1, 3, 2);
     },
     [](HintReplay& t) {
         EXPECT_EQ(Cells({{2, 2}, {3, 1}, {3, 2}}), t.Second().m_inverted);
     }},
    {"EverySelectedCellDrawnAgain", gxHintAllSelections,
     [](HintReplay& t) { t.Select().SelectRange(&t.First(), CGXRange(2, 1, 3, 1), TRUE); },
     [](HintReplay& t) { CGXGridUserSelectRangeImp::RepaintSelection(&t.First()); },
     [](HintReplay& t) {
         EXPECT_EQ(Cells({{2, 1}, {3, 1}}), t.Second().m_inverted);
     }},
    {"CellsCovered", gxHintCoveredCells,
     [](HintReplay& t) {
         // The sender's current cell lies outside the block 2,2 to 4,4; the receiver's cell 3,3
         // lies inside it and must move to the block's first cell, 2,2.
         t.First().SetCurrentCell(10, 1, GX_UPDATENOW | GX_NOHINT);
         t.Second().SetCurrentCell(3, 3, GX_UPDATENOW | GX_NOHINT);
     },
     [](HintReplay& t) { t.First().SetCoveredCells(2, 2, 4, 4); },
     [](HintReplay& t) {
         EXPECT_EQ(Pair(2, 2), t.Current(t.Second())) << "a covered cell is not current";
         EXPECT_EQ(Pair(10, 1), t.Current(t.First())) << "the replay moved the sender's cell";
     }},
    {"ReadOnlyResetsTheCurrentCellsControl", gxHintResetControl, nullptr,
     [](HintReplay& t) { t.First().SetReadOnly(TRUE); },
     [](HintReplay& t) { EXPECT_EQ(1, t.Second().m_nControlResets); }},
    {"SheetRenamed", gxHintTabName,
     [](HintReplay& t) {
         // Puts in the recording tab interface; TearDown puts the old one back.
         t.m_pOldTabs = GXGetLibraryState().m_pTabWndInterface;
         GXGetLibraryState().m_pTabWndInterface = &t.m_tabs;
         t.m_bTabsSwapped = TRUE;
     },
     [](HintReplay& t) { t.First().CGXGridCore::OnTabNameChanged(0); },
     [](HintReplay& t) {
         // The sender takes its name from tab 0 of the recording interface, and the other view is
         // told that name as a set.
         EXPECT_STREQ("Sheet A", t.First().GetParam()->m_strName);
         ASSERT_EQ(1u, t.m_tabs.m_told.size()) << "only the other view renames its tab";
         EXPECT_EQ(&t.Second(), t.m_tabs.m_told[0].pPane);
         EXPECT_STREQ("Sheet A", t.m_tabs.m_told[0].strName);
         EXPECT_TRUE(t.m_tabs.m_told[0].bSet);
     }},
    {"RangeSelected", gxHintSelectRange, nullptr,
     [](HintReplay& t) { t.Select().SelectRange(&t.First(), CGXRange(2, 1, 3, 2), TRUE); },
     [](HintReplay& t) {
         EXPECT_EQ(Cells({{2, 1}, {2, 2}, {3, 1}, {3, 2}}), t.Second().m_inverted);
     }},
    {"DiscardedEditIsDiscardedInTheOtherView", gxHintTransferCurrentCell,
     [](HintReplay& t) {
         // The store holds "kept" while the second view has "typed" active in the same cell, so
         // the outcome shows whether the replay discarded or stored that edit.
         t.First().SetValueRange(CGXRange(2, 1, 2, 1), "kept");
         t.First().SetCurrentCell(1, 1, GX_UPDATENOW | GX_NOHINT);
         t.ActiveEdit(t.Second(), 2, 1, "typed");
     },
     [](HintReplay& t) { EXPECT_TRUE(t.First().TransferCurrentCell(FALSE)); },
     [](HintReplay& t) {
         EXPECT_STREQ("kept", t.Second().GetValueRowCol(2, 1));
         EXPECT_FALSE(t.Second().IsActiveCurrentCell());
         // Storing after the replay must change nothing, since the discarded edit left no text
         // behind.
         EXPECT_TRUE(t.Second().TransferCurrentCell(TRUE, GX_UPDATENOW, FALSE));
         EXPECT_STREQ("kept", t.Second().GetValueRowCol(2, 1)) << "nothing left to store";
     }},
    {"StoredEditIsStoredInTheOtherView", gxHintTransferCurrentCell,
     [](HintReplay& t) {
         t.First().SetValueRange(CGXRange(2, 1, 2, 1), "kept");
         t.First().SetCurrentCell(1, 1, GX_UPDATENOW | GX_NOHINT);
         t.ActiveEdit(t.Second(), 2, 1, "typed");
     },
     [](HintReplay& t) { EXPECT_TRUE(t.First().TransferCurrentCell(TRUE)); },
     [](HintReplay& t) { EXPECT_STREQ("typed", t.Second().GetValueRowCol(2, 1)); }},
    {"CurrentCellMoved", gxHintCurrentCell, nullptr,
     [](HintReplay& t) { t.First().SetCurrentCell(4, 2); },
     [](HintReplay& t) {
         EXPECT_EQ(Pair(4, 2), t.Current(t.Second()));
         // Replaying the move in the other view must not take the focus away from the sender.
         EXPECT_EQ(t.First().GetSafeHwnd(), ::GetFocus()) << "the sender keeps the focus";
     }},
    {"SelectionFrameLocked", gxHintLockSelectionFrame,
     [](HintReplay& t) { t.First().GetParam()->m_bSelectionFrame = TRUE; },
     [](HintReplay& t) { t.First().LockSelectionFrame(TRUE); },
     [](HintReplay& t) { EXPECT_TRUE(t.Second().m_bSelFrameLocked); }},
    {"RefreshedWithTheOtherViewsErrorText", gxHintRefresh,
     [](HintReplay& t) { t.Second().m_strEvaluationError = "Circular reference"; },
     [](HintReplay& t) { t.First().RefreshAll(TRUE, &t.m_strText, TRUE); },
     [](HintReplay& t) { EXPECT_STREQ("Circular reference", t.m_strText); }},
};
} // namespace

TEST_P(HintReplay, TheOtherViewReplaysTheChange)
{
    const HintCase& c = GetParam();
    if (c.prepare)
        c.prepare(*this);
    // The records are cleared only after prepare, so hints sent while preparing are not counted.
    m_pSecond->m_received.clear();
    m_pSecond->m_inverted.clear();
    m_pFirst->m_received.clear();
    c.act(*this);
    EXPECT_NE(std::find(m_pSecond->m_received.begin(), m_pSecond->m_received.end(), c.nId),
              m_pSecond->m_received.end())
        << "hint " << c.nId << " did not reach the other view";
    // The sender must not receive its own hint back; a replay that echoed it would fail here.
    EXPECT_EQ(std::find(m_pFirst->m_received.begin(), m_pFirst->m_received.end(), c.nId),
              m_pFirst->m_received.end())
        << "the change came back to the sender";
    c.check(*this);
}

// Each test instance is named after pszName, so every name must be unique and a valid test name.
INSTANTIATE_TEST_SUITE_P(EachHint, HintReplay, ::testing::ValuesIn(kHintCases),
                         [](const ::testing::TestParamInfo<HintCase>& info) {
                             return std::string(info.param.pszName);
                         });

TEST_F(GridHints, TheSplitterSynchronisationAnswersItsKindAndAnUnknownHintItsIdLessOne)
{
    CGXAbstractGridUpdateHintImp* pHints = m_pFirst->UpdateHintImp();
    ASSERT_NE(pHints, nullptr);
    // Without a splitter window the returned values come from the kind of scroll hint alone.
    EXPECT_EQ(0, pHints->SendScrollHint(m_pFirst, 3)) << "no splitter, no pane to follow";
    EXPECT_EQ(0, pHints->SendScrollHint(m_pFirst, 2));
    EXPECT_EQ(3, pHints->SendScrollHint(m_pFirst, 7));
    EXPECT_EQ(-4, pHints->SendScrollHint(m_pFirst, 0));

    // An id the implementation does not handle: HintUpdate answers that id less one, 40 giving 39.
    CGXGridHint unknown(40, -1);
    EXPECT_EQ(39, pHints->HintUpdate(m_pSecond, &unknown));
}
