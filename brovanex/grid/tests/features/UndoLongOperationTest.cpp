// Long undo work: saving the styles of removed rows and a style change of many cells show
// how far they are, a removal too large to save asks the user first, a long step of several
// changes shows how far its undo is, a style change the user stops is recorded as far as it
// went, the status line names the operation, and the undo of a removal the user stops leaves
// the grid as it was.
#include "UndoGrid.h"
#include "GridTestClock.h"
#include "StatusLineWnd.h"
#include "GridTestWindow.h"
#include "core/GXLibraryState.h"
#include "features/GXCommandFactory.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXLongOperationImp.h"
#include "answers/message_box_answerer.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Saving the styles of rows about to be removed, for their undo, shows how far it is.
TEST(GridUndo, SavingTheStylesOfRemovedRowsShowsHowFarItIs)
{
    GXImplementLongOperation();
    UndoGrid u;
    CGridSteppingClock clock(1000); // every look finds the next report due
    GXGetLongOperationSettings().nPercent = -1;
    ASSERT_TRUE(u.Grid().RemoveRows(2, 5));
    EXPECT_EQ(100, GXGetLongOperationSettings().nPercent);
}

// A style change of many cells shows how far its undo preparation and the change are.
TEST(GridUndo, AStyleChangeOfManyCellsShowsHowFarItIs)
{
    GXImplementLongOperation();
    UndoGrid u;
    CGridSteppingClock clock(1000); // every look finds the next report due
    GXGetLongOperationSettings().nPercent = -1;
    ASSERT_TRUE(
        u.Grid().SetStyleRange(CGXRange(1, 1, kRows, kCols), CGXStyle().SetInterior(RGB(5, 6, 7))));
    EXPECT_EQ(100, GXGetLongOperationSettings().nPercent);
}

TEST(GridUndo, RemovingMoreRowsThanCanBeSavedAsksTheUser)
{
    CGridTestWindow w(40000, 2);
    CGXGridWnd& grid = w.Grid();
    GXImplementUndoRedo(&grid);
    std::vector<CString> asked;
    int nAnswer = IDCANCEL;
    const CMessageBoxAnswerer answerer([&](const AFX_MESSAGEBOX_REQUEST& r) {
        asked.push_back(r.strText);
        return nAnswer;
    });
    // Cancel keeps the rows; OK removes them without their styles saved.
    EXPECT_FALSE(grid.RemoveRows(1, 35000));
    EXPECT_EQ(40000u, grid.GetRowCount());
    nAnswer = IDOK;
    EXPECT_TRUE(grid.RemoveRows(1, 35000));
    EXPECT_EQ(5000u, grid.GetRowCount());
    EXPECT_EQ(2u, asked.size());
}

namespace {
// A step that takes a second and notes the progress shown as it starts.
class CSlowStep : public CGXCommand
{
public:
    CSlowStep(CGridTestClock& clock, std::vector<int>& seen) : m_clock(clock), m_seen(seen) { }
    BOOL Execute(CGXGridCore*, GXCmdType) override
    {
        m_seen.push_back(GXGetLongOperationSettings().nPercent);
        m_clock.Advance(1000);
        return TRUE;
    }
    LPCTSTR GetName() override { return "slow"; }

private:
    CGridTestClock& m_clock;
    std::vector<int>& m_seen;
};
} // namespace

// A step of several changes that takes long shows how far its undo is.
TEST(GridUndo, ALongStepOfSeveralChangesShowsHowFarItsUndoIs)
{
    GXImplementLongOperation();
    UndoGrid u;
    CGridTestClock clock;
    std::vector<int> seen;
    auto* pBlock = new CGXBlockCmd("four");
    for (int i = 0; i < 4; ++i)
        pBlock->m_CmdList.AddTail(new CSlowStep(clock, seen));
    u.Param().m_undoList.AddHead(pBlock);
    ASSERT_TRUE(u.Grid().Undo());
    EXPECT_EQ(std::vector<int>({-1, 25, 50, 75}), seen);
}

namespace {
// A grid whose user presses Esc as soon as the style of a given cell (by default the row's
// header) has been stored.
class CStoppedStyleGrid : public CGXGridWnd
{
public:
    ROWCOL m_nStopAfterRow = 0, m_nStopAfterCol = 0;
    BOOL StoreCellStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                        int nType) override
    {
        const BOOL bStored = CGXGridWnd::StoreCellStyle(nRow, nCol, pStyle, mt, nType);
        if (nRow == m_nStopAfterRow && nCol == m_nStopAfterCol)
            ::PostMessageA(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        return bStored;
    }
};
} // namespace

TEST(GridUndo, AStyleChangeTheUserStopsIsRecordedAsFarAsItWent)
{
    GXImplementLongOperation();
    CGridTestWindow w(7, 2, 400, 300, new CStoppedStyleGrid);
    auto& grid = static_cast<CStoppedStyleGrid&>(w.Grid());
    GXImplementUndoRedo(&grid);
    auto rowsStyled = [&grid]() {
        std::string s;
        for (ROWCOL r = 1; r <= 6; ++r) {
            CGXStyle style;
            s += grid.GetStyleRowCol(r, 0, style, gxCopy, -1) ? '+' : '-';
        }
        return s;
    };
    {
        const CMessageBoxAnswerer yes([](const AFX_MESSAGEBOX_REQUEST&) { return IDYES; });
        CGridSteppingClock clock(2000); // every check for input is due
        grid.m_nStopAfterRow = 3;
        CGXStyle style;
        style.SetInterior(RGB(9, 9, 9));
        BOOL bStopped = FALSE;
        try {
            grid.SetStyleRange(CGXRange().SetRows(1, 6), style);
        } catch (CUserException* e) {
            e->Delete();
            bStopped = TRUE;
        }
        EXPECT_TRUE(bStopped) << "the caller hears of the stop";
    }
    EXPECT_EQ(rowsStyled(), "+++---");
    // The rows it changed are one step, which takes them back.
    ASSERT_EQ(grid.GetParam()->m_undoList.GetCount(), 1);
    EXPECT_TRUE(grid.Undo());
    EXPECT_EQ(rowsStyled(), "------");
    EXPECT_TRUE(grid.Redo());
    EXPECT_EQ(rowsStyled(), "+++---");
}

// The status line names the operation that runs: a removal of rows says it removes, a style
// change of many cells that it formats.
TEST(GridUndo, ALongOperationShowsTheTextOfWhatItDoes)
{
    GXImplementLongOperation();
    GXGetLibraryState().LoadResourceTexts(); // as the library's start loads them
    const struct
    {
        const char* pszWhat;
        std::function<BOOL(CGXGridCore&)> fnChange;
        std::vector<CString> allowed; // what each shown line may start with
    } cases[] = {
        {"rows removed", [](CGXGridCore& g) { return g.RemoveRows(2, 5); }, {"Removing..."}},
        {"columns removed", [](CGXGridCore& g) { return g.RemoveCols(1, 2); }, {"Removing..."}},
        {"styles of many cells",
         [](CGXGridCore& g) {
             return g.SetStyleRange(CGXRange(1, 1, kRows, kCols),
                                    CGXStyle().SetInterior(RGB(5, 6, 7)));
         },
         {"Working...", "Formatting..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        GXTestEnsureGridClasses();
        CStatusLineWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 10, 10,
                                   nullptr, nullptr));
        UndoGrid u;
        CGridSteppingClock clock(1000); // every look finds the next report due
        GXLongOperationSettings& settings = GXGetLongOperationSettings();
        const HWND hOldFrame = std::exchange(settings.hFrame, frame.GetSafeHwnd());
        const BOOL bDone = c.fnChange(u.Grid());
        settings.hFrame = hOldFrame;
        EXPECT_TRUE(bDone);
        EXPECT_FALSE(frame.m_shown.empty());
        for (const CString& strShown : frame.m_shown) {
            BOOL bAllowed = FALSE;
            for (const CString& strStart : c.allowed)
                bAllowed |= strShown.Find(strStart) == 0;
            EXPECT_TRUE(bAllowed) << strShown;
        }
        frame.DestroyWindow();
    }
}

// The undo of a large removal stores the rows' cells one step at a time: the user may stop it,
// which leaves the grid as it was and the undo there to run again.
TEST(GridUndo, AnUndoneRemovalTheUserStopsLeavesTheGridAsItWasAndCanRunAgain)
{
    GXImplementLongOperation();
    CGridTestWindow w(7, 2, 400, 300, new CStoppedStyleGrid);
    auto& grid = static_cast<CStoppedStyleGrid&>(w.Grid());
    GXImplementUndoRedo(&grid);
    auto rows = [&grid]() {
        std::string s;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            s += (LPCTSTR)grid.GetValueRowCol(r, 1);
        return s;
    };
    for (ROWCOL r = 1; r <= 7; ++r)
        grid.SetValueRange(CGXRange(r, 1, r, 1), CString((char)('a' + r - 1)));
    ASSERT_TRUE(grid.RemoveRows(2, 5));
    ASSERT_EQ(rows(), "afg");
    const INT_PTR nSteps = grid.GetParam()->m_undoList.GetCount();
    {
        const CMessageBoxAnswerer stop([](const AFX_MESSAGEBOX_REQUEST& r) {
            return (r.nType & MB_TYPEMASK) == MB_ABORTRETRYIGNORE ? IDABORT : IDYES;
        });
        CGridSteppingClock clock(2000); // every check for input is due
        grid.m_nStopAfterRow = 3;
        grid.m_nStopAfterCol = 1;
        EXPECT_FALSE(grid.Undo());
    }
    EXPECT_EQ(rows(), "afg") << "the rows go again";
    EXPECT_EQ(grid.GetParam()->m_undoList.GetCount(), nSteps) << "the undo is still there";
    grid.m_nStopAfterRow = 0;
    EXPECT_TRUE(grid.Undo());
    EXPECT_EQ(rows(), "abcdefg");
}
