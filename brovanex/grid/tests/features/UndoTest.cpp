// Undo and redo: every undoable change of a grid, undone and redone, gives back exactly the
// cells, styles, sizes and structure it had; transactions make one step; the lists keep
// their limit; the Undo and Redo menu items follow the lists.
#include "UndoGrid.h"
#include "GridTestWindow.h"
#include "core/GXLibraryState.h"
#include "core/GXResourceString.h"
#include "features/GXCommandFactory.h"
#include "features/GXCommands.h"
#include "features/GXFeatureSwitches.h"
#include "fw/menu.h"
#include <functional>
#include <memory>
#include <set>
#include <gtest/gtest.h>
#include <string>

namespace {
struct UndoCase
{
    const char* pszName;
    std::function<BOOL(CGXGridCore&)> fnChange;
};

const UndoCase kUndoCases[] = {
    {"cell styles",
     [](CGXGridCore& g) {
         return g.SetStyleRange(CGXRange(2, 1, 4, 3), ValueStyle("x", RGB(200, 0, 0)));
     }},
    {"a row style",
     [](CGXGridCore& g) {
         return g.SetStyleRange(CGXRange().SetRows(5), ValueStyle("row", RGB(0, 200, 0)));
     }},
    {"cell styles removed",
     [](CGXGridCore& g) {
         return g.ApplyStyleToRange(CGXRange(1, 1, 3, 2), nullptr, gxCopy, 0, nullptr,
                                    GX_INVALIDATE, gxDo);
     }},
    {"rows inserted", [](CGXGridCore& g) { return g.InsertRows(3, 2); }},
    {"columns inserted", [](CGXGridCore& g) { return g.InsertCols(2, 1); }},
    {"rows removed", [](CGXGridCore& g) { return g.RemoveRows(2, 4); }},
    {"columns removed", [](CGXGridCore& g) { return g.RemoveCols(2, 3); }},
    {"rows moved down", [](CGXGridCore& g) { return g.MoveRows(2, 3, 5); }},
    {"rows moved up", [](CGXGridCore& g) { return g.MoveRows(5, 7, 1); }},
    {"columns moved", [](CGXGridCore& g) { return g.MoveCols(1, 1, 3); }},
    {"row heights", [](CGXGridCore& g) { return g.SetRowHeight(1, 3, 44); }},
    {"column widths", [](CGXGridCore& g) { return g.SetColWidth(2, 4, 55); }},
    {"default row height", [](CGXGridCore& g) { return g.SetDefaultRowHeight(27); }},
    {"default column width", [](CGXGridCore& g) { return g.SetDefaultColWidth(83); }},
    {"frozen rows", [](CGXGridCore& g) { return g.SetFrozenRows(2, 1); }},
    {"frozen columns", [](CGXGridCore& g) { return g.SetFrozenCols(1, 0); }},
    {"a block of changes",
     [](CGXGridCore& g) {
         g.BeginUndoBlock("several");
         BOOL b = g.SetStyleRange(CGXRange(1, 1, 1, 4), ValueStyle("b", RGB(9, 9, 9)));
         b &= g.InsertRows(2, 1);
         b &= g.SetRowHeight(2, 2, 40);
         b &= g.MoveRows(1, 1, 4);
         g.CommitUndoBlock();
         return b;
     }},
};
} // namespace

TEST(GridUndo, EveryChangeUndoneAndRedoneGivesBackTheGridExactly)
{
    for (const UndoCase& c : kUndoCases) {
        SCOPED_TRACE(c.pszName);
        UndoGrid fixture;
        CGXGridWnd& grid = fixture.Grid();
        const std::string before = fixture.Snapshot();
        ASSERT_TRUE(c.fnChange(grid));
        const std::string after = fixture.Snapshot();
        ASSERT_NE(before, after);
        // One step, whatever the change did inside.
        EXPECT_EQ(1, fixture.Param().m_undoList.GetCount());

        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(before, fixture.Snapshot());
        EXPECT_TRUE(fixture.Param().m_undoList.IsEmpty());
        EXPECT_EQ(1, fixture.Param().m_redoList.GetCount());

        ASSERT_TRUE(grid.Redo());
        EXPECT_EQ(after, fixture.Snapshot());
        EXPECT_EQ(1, fixture.Param().m_undoList.GetCount());
        EXPECT_TRUE(fixture.Param().m_redoList.IsEmpty());

        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(before, fixture.Snapshot());
        EXPECT_FALSE(grid.Undo()); // nothing left
    }
}

// Hidden rows or columns that a removal takes away come back hidden with its undo, so the
// undo of the hiding before it finds them as that left them (and is not refused).
TEST(GridUndo, RemovedHiddenLinesComeBackHiddenAndTheHidingBeforeStaysUndoable)
{
    const struct
    {
        const char* pszName;
        std::function<BOOL(CGXGridCore&)> fnHide, fnRemove;
    } cases[] = {
        {"rows", [](CGXGridCore& g) { return g.HideRows(3, 4, TRUE); },
         [](CGXGridCore& g) { return g.RemoveRows(2, 4); }},
        {"columns", [](CGXGridCore& g) { return g.HideCols(2, 2, TRUE); },
         [](CGXGridCore& g) { return g.RemoveCols(2, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        UndoGrid fixture;
        CGXGridWnd& grid = fixture.Grid();
        GXImplementHideCells(&grid);
        const std::string shown = fixture.Snapshot();
        ASSERT_TRUE(c.fnHide(grid));
        const std::string hidden = fixture.Snapshot();
        ASSERT_TRUE(c.fnRemove(grid));
        const std::string removed = fixture.Snapshot();
        EXPECT_EQ(2, fixture.Param().m_undoList.GetCount());

        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(hidden, fixture.Snapshot());
        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(shown, fixture.Snapshot());
        ASSERT_TRUE(grid.Redo());
        EXPECT_EQ(hidden, fixture.Snapshot());
        ASSERT_TRUE(grid.Redo());
        EXPECT_EQ(removed, fixture.Snapshot());
        EXPECT_EQ(2, fixture.Param().m_undoList.GetCount());
        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(hidden, fixture.Snapshot());
    }
}

// The undo of a removal stores back the very styles it saved: a number that a cell holds as
// text (its value type 0, as a cell's control stores it) is not read as a number then.
TEST(GridUndo, RemovedCellsComeBackWithTheValueTypesTheyHad)
{
    GXImplementNumberFormatting(); // what would read the text as a number
    const struct
    {
        const char* pszName;
        std::function<BOOL(CGXGridCore&)> fnRemove;
    } cases[] = {
        {"rows", [](CGXGridCore& g) { return g.RemoveRows(2, 3); }},
        {"columns", [](CGXGridCore& g) { return g.RemoveCols(1, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        UndoGrid fixture;
        CGXGridWnd& grid = fixture.Grid();
        CGXStyle text;
        text.SetValue("354");
        ASSERT_TRUE(grid.StoreCellStyle(3, 2, &text, gxOverride, 0));
        CGXStyle number;
        number.SetValue("12");
        ASSERT_TRUE(grid.StoreCellStyle(2, 1, &number, gxOverride, 1));
        auto valueTypes = [&grid] {
            CGXStyle a, b;
            grid.GetStyleRowCol(3, 2, a, gxCopy, 0);
            grid.GetStyleRowCol(2, 1, b, gxCopy, 0);
            return std::to_string(a.GetValueType()) + "/" + std::to_string(b.GetValueType());
        };
        ASSERT_EQ("0/1", valueTypes());
        const std::string before = fixture.Snapshot();
        ASSERT_TRUE(c.fnRemove(grid));
        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ("0/1", valueTypes());
        EXPECT_EQ(before, fixture.Snapshot());
    }
}

TEST(GridUndo, StepsAreUndoneNewestFirstAndANewChangeEmptiesTheRedoList)
{
    UndoGrid fixture;
    CGXGridWnd& grid = fixture.Grid();
    const std::string s0 = fixture.Snapshot();
    ASSERT_TRUE(grid.InsertRows(2, 1));
    const std::string s1 = fixture.Snapshot();
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(2, 1, 2, 1), ValueStyle("n", RGB(1, 1, 1))));
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(s1, fixture.Snapshot());
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(s0, fixture.Snapshot());
    EXPECT_EQ(2, fixture.Param().m_redoList.GetCount());

    // A redo keeps the rest of the redo list; a new change empties it.
    ASSERT_TRUE(grid.Redo());
    EXPECT_EQ(s1, fixture.Snapshot());
    EXPECT_EQ(1, fixture.Param().m_redoList.GetCount());
    ASSERT_TRUE(grid.SetColWidth(1, 1, 90));
    EXPECT_TRUE(fixture.Param().m_redoList.IsEmpty());
    EXPECT_FALSE(grid.Redo());
}

TEST(GridUndo, TransactionsCommitAsOneStepAndRollBackToNothing)
{
    UndoGrid fixture;
    CGXGridWnd& grid = fixture.Grid();
    CGXGridParam& param = fixture.Param();
    const std::string s0 = fixture.Snapshot();

    // A transaction inside an open one belongs to it; the outermost commit closes it.
    grid.BeginUndoBlock("outer");
    grid.BeginUndoBlock("inner");
    ASSERT_TRUE(grid.SetRowHeight(4, 4, 60));
    grid.CommitUndoBlock();
    EXPECT_EQ(1u, param.m_nTransactionLevel);
    ASSERT_TRUE(grid.MoveRows(6, 6, 7)); // opens and commits a step of its own
    ASSERT_TRUE(grid.MoveRows(7, 7, 6));
    grid.CommitUndoBlock();
    EXPECT_EQ(0u, param.m_nTransactionLevel);
    ASSERT_TRUE(grid.SetColWidth(4, 4, 60)); // a step of its own
    grid.CommitUndoBlock(); // nothing open: no effect
    ASSERT_EQ(2, param.m_undoList.GetCount());
    auto* pBlock = dynamic_cast<CGXBlockCmd*>(param.m_undoList.GetTail());
    ASSERT_NE(pBlock, nullptr);
    EXPECT_STREQ("outer", pBlock->GetName());
    EXPECT_EQ(3, pBlock->m_CmdList.GetCount());

    // A transaction that recorded nothing leaves the list as it was.
    grid.BeginUndoBlock(nullptr);
    grid.CommitUndoBlock();
    EXPECT_EQ(2, param.m_undoList.GetCount());

    // Rollback undoes the transaction's changes and records nothing of them.
    const std::string s2 = fixture.Snapshot();
    grid.BeginUndoBlock("rolled back");
    ASSERT_TRUE(grid.RemoveRows(1, 2));
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(1, 1, 2, 2), ValueStyle("r", RGB(3, 3, 3))));
    grid.RollbackUndoBlock();
    EXPECT_EQ(s2, fixture.Snapshot());
    EXPECT_EQ(2, param.m_undoList.GetCount());
    EXPECT_TRUE(param.m_redoList.IsEmpty());

    ASSERT_TRUE(grid.Undo());
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(s0, fixture.Snapshot());
}

TEST(GridUndo, AStepRolledBackInsideATransactionUndoesItsOwnChangesOnly)
{
    // An operation that opens its own step inside a caller's transaction and rolls it back
    // (a failure, or a cancel the user asked to roll back) takes back what it changed; what
    // the caller changed before stays, and the caller's commit makes one step of it.
    UndoGrid fixture;
    CGXGridWnd& grid = fixture.Grid();
    CGXGridParam& param = fixture.Param();
    const std::string s0 = fixture.Snapshot();

    grid.BeginUndoBlock("outer");
    ASSERT_TRUE(grid.SetRowHeight(4, 4, 60));
    const std::string sOuter = fixture.Snapshot();
    grid.BeginUndoBlock("inner");
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(1, 1, 2, 2), ValueStyle("i", RGB(5, 5, 5))));
    ASSERT_TRUE(grid.InsertRows(2, 1));
    grid.RollbackUndoBlock();
    EXPECT_EQ(sOuter, fixture.Snapshot());
    EXPECT_EQ(1u, param.m_nTransactionLevel);

    ASSERT_TRUE(grid.SetColWidth(2, 2, 70));
    grid.CommitUndoBlock();
    EXPECT_EQ(0u, param.m_nTransactionLevel);
    ASSERT_EQ(1, param.m_undoList.GetCount());
    auto* pBlock = dynamic_cast<CGXBlockCmd*>(param.m_undoList.GetHead());
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(2, pBlock->m_CmdList.GetCount());
    EXPECT_TRUE(param.m_redoList.IsEmpty());

    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(s0, fixture.Snapshot());
}

TEST(GridUndo, TheListKeepsTheLimitPlusOneAndDisabledUndoRecordsNothing)
{
    UndoGrid fixture;
    CGXGridWnd& grid = fixture.Grid();
    CGXGridParam& param = fixture.Param();
    ASSERT_EQ(512u, param.m_nMaxUndoOp);
    for (int i = 0; i < 514; ++i)
        ASSERT_TRUE(grid.SetRowHeight(1, 1, 20 + i % 7));
    EXPECT_EQ(513, param.m_undoList.GetCount());

    while (!param.m_undoList.IsEmpty())
        delete param.m_undoList.RemoveHead();
    param.m_bUndoEnabled = FALSE;
    grid.BeginUndoBlock("off");
    EXPECT_EQ(0u, param.m_nTransactionLevel);
    ASSERT_TRUE(grid.InsertRows(1, 1));
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(1, 1, 1, 1), ValueStyle("o", RGB(4, 4, 4))));
    EXPECT_TRUE(param.m_undoList.IsEmpty());
    EXPECT_FALSE(grid.Undo());
}

TEST(GridUndo, AGridWithoutTheFeatureIgnoresUndoAndDisablesTheItems)
{
    CGridTestWindow w(3, 3);
    CGXGridWnd& grid = w.Grid();
    ASSERT_TRUE(grid.SetRowHeight(1, 1, 40));
    EXPECT_FALSE(grid.Undo());
    EXPECT_FALSE(grid.Redo());
    CTestCmdUI ui;
    ui.m_nID = ID_EDIT_UNDO;
    EXPECT_FALSE(grid.UpdateUndoMenu(&ui));
    EXPECT_FALSE(ui.m_bEnabled);
    EXPECT_FALSE(grid.MoveRows(1, 1, 2)); // no move feature either
}

namespace {
// A menu item's command state: the text and enabled state the grid gave it.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetText(LPCSTR psz) override { m_strText = psz; }
    BOOL m_bEnabled = -1;
    CString m_strText;
};
} // namespace

TEST(GridUndo, TheMenuItemsTextAndStateFollowTheLists)
{
    UndoGrid fixture;
    CGXGridWnd& grid = fixture.Grid();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_EDIT_UNDO, "&Undo %1\tCtrl+Z");
    menu.AppendMenu(MF_STRING, ID_EDIT_REDO, "");
    CRecordingCmdUI undo, redo;
    undo.m_nID = ID_EDIT_UNDO;
    redo.m_nID = ID_EDIT_REDO;
    undo.m_pMenu = redo.m_pMenu = &menu;

    EXPECT_FALSE(grid.UpdateUndoMenu(&undo));
    EXPECT_FALSE(undo.m_bEnabled);
    EXPECT_STREQ("&Undo \tCtrl+Z", undo.m_strText);
    EXPECT_FALSE(grid.UpdateRedoMenu(&redo));
    EXPECT_STREQ("Redo ", redo.m_strText); // the item has no text: the fallback

    ASSERT_TRUE(grid.SetColWidth(1, 2, 50));
    EXPECT_TRUE(grid.UpdateUndoMenu(&undo));
    EXPECT_TRUE(undo.m_bEnabled);
    EXPECT_STREQ("&Undo Column Width\tCtrl+Z", undo.m_strText);

    ASSERT_TRUE(grid.Undo());
    EXPECT_FALSE(grid.UpdateUndoMenu(&undo));
    EXPECT_TRUE(grid.UpdateRedoMenu(&redo));
    EXPECT_TRUE(redo.m_bEnabled);
    EXPECT_STREQ("Redo Column Width", redo.m_strText);
    menu.DestroyMenu();
}

// Each command is named by its own text, so that a program that brings its own texts under
// the same ids names them alike.
TEST(GridUndo, EachCommandIsNamedByItsOwnText)
{
    UndoGrid fixture; // the library started, its texts loaded
    const CGXRange cells(1, 1, 2, 2);
    const struct
    {
        std::shared_ptr<CGXCommand> pCmd;
        UINT nId;
    } cases[] = {
        {std::make_shared<CGXSetRowHeightCmd>(1, 1, nullptr), 20158},
        {std::make_shared<CGXHideRowsCmd>(1, 1, nullptr), 20170},
        {std::make_shared<CGXSetDefaultRowHeightCmd>(20), 20160},
        {std::make_shared<CGXSetColWidthCmd>(1, 1, nullptr), 20159},
        {std::make_shared<CGXHideColsCmd>(1, 1, nullptr), 20171},
        {std::make_shared<CGXSetDefaultColWidthCmd>(20), 20161},
        {std::make_shared<CGXMoveRowsCmd>(1, 1, 2), 20162},
        {std::make_shared<CGXMoveColsCmd>(1, 1, 2), 20163},
        {std::make_shared<CGXRemoveRowsCmd>(1, 1), 20164},
        {std::make_shared<CGXRemoveColsCmd>(1, 1), 20165},
        {std::make_shared<CGXInsertRowsCmd>(1, 1, nullptr, nullptr, nullptr, 0), 20145},
        {std::make_shared<CGXInsertColsCmd>(1, 1, nullptr, nullptr, nullptr, 0), 20146},
        {std::make_shared<CGXSetCoveredCellsCmd>(1, 1, 2, 2), 20166},
        {std::make_shared<CGXSetStyleRangeCmd>(cells, 0, nullptr), 20167},
        {std::make_shared<CGXSetFrozenRowsCmd>(0, 0), 20169},
        {std::make_shared<CGXSetFrozenColsCmd>(0, 0), 20168},
        {std::make_shared<CGXMoveDataRowsCmd>(nullptr, cells), 20181},
        {std::make_shared<CGXMoveDataColsCmd>(nullptr, cells), 20182},
        {std::make_shared<CGXMoveCellsCmd>(cells, 3, 3, nullptr), 20179},
        {std::make_shared<CGXSetRangeNameCmd>("n", TRUE, cells), 20188},
        {std::make_shared<CGXDeleteRangeNameCmd>("n", cells, nullptr), 20189},
    };
    std::set<std::string> names;
    for (const auto& c : cases) {
        CString strText;
        GXLoadString(c.nId, strText);
        SCOPED_TRACE(testing::Message()
                     << c.pCmd->GetRuntimeClass()->m_lpszClassName << " " << c.nId);
        EXPECT_FALSE(strText.IsEmpty());
        EXPECT_STREQ(strText, c.pCmd->GetName());
        EXPECT_TRUE(names.insert((LPCTSTR)strText).second) << "named like another: " << strText;
    }
}

// The Undo item names what the user did: the steps the features open are named for their
// operation.
TEST(GridUndo, AStepTheFeaturesOpenIsNamedForItsOperation)
{
    GXGetLibraryState().LoadResourceTexts(); // as the library's start loads them
    const struct
    {
        const char* pszWhat;
        std::function<BOOL(CGXGridCore&)> fnChange;
        const char* pszMenu;
    } cases[] = {
        {"rows moved", [](CGXGridCore& g) { return g.MoveRows(2, 3, 5); }, "Undo Move Rows"},
        {"columns moved", [](CGXGridCore& g) { return g.MoveCols(1, 1, 3); }, "Undo Move Columns"},
        {"rows removed beside covered cells", [](CGXGridCore& g) { return g.RemoveRows(2, 3); },
         "Undo Remove Rows"},
        {"columns removed beside covered cells", [](CGXGridCore& g) { return g.RemoveCols(2, 2); },
         "Undo Remove Columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        UndoGrid fixture;
        CGXGridWnd& grid = fixture.Grid();
        GXImplementCoveredCells(&grid);
        ASSERT_TRUE(grid.SetCoveredCells(5, 3, 6, 4));
        ASSERT_TRUE(c.fnChange(grid));
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, ID_EDIT_UNDO, "Undo %1");
        CRecordingCmdUI undo;
        undo.m_nID = ID_EDIT_UNDO;
        undo.m_pMenu = &menu;
        EXPECT_TRUE(grid.UpdateUndoMenu(&undo));
        EXPECT_STREQ(c.pszMenu, undo.m_strText);
        menu.DestroyMenu();
    }
}
