// Undo and redo in the rundown: a cut, a paste, cells copied and a typed cell edit are each
// one step, taken back and done again with Ctrl+Z and Ctrl+Y and with the Edit commands,
// through the show's rows (TTL and Cume following, the grid showing the rows); the Edit
// items are enabled exactly when there is something to undo or redo; steps follow rows that
// were moved, and forget rows that were removed and a show that was closed.
#include "RundownViewFixture.h"

#include <functional>

namespace {
// What the Edit menu's items are told.
class CEnabledCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
    int m_nEnabled = -1;
};

class RundownUndo : public RundownView
{
protected:
    void SetUp() override
    {
        RundownView::SetUp();
        m_pView->m_bRetimeOnChange = true;
        m_frame.SetActiveWindow();
        AddThreeScripts();
        m_pView->m_Grid.SetFocus();
    }
    // Ctrl and a letter as typed in the grid: the key and its control character.
    void CtrlKey(char letter)
    {
        CGridKeyboard keys;
        keys.Hold(TRUE, FALSE);
        keys.Press((UINT)letter, (UINT)(letter - 'A' + 1));
        keys.Hold(FALSE, FALSE);
    }
    // An Edit command as the menu or the toolbar sends it.
    void Command(UINT id) { m_pView->SendMessage(WM_COMMAND, id); }
    // Whether the Edit item is enabled: 1 or 0 (-1: no handler answered).
    int Enabled(UINT id)
    {
        CEnabledCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_pView, FALSE);
        return ui.m_nEnabled;
    }
    // A cell typed into with F2 and left with Tab.
    void TypeIntoCell(ROWCOL row, int column, const char* text)
    {
        Click(row, (ROWCOL)m_pView->m_Columns.col[column]);
        CGridKeyboard keys;
        keys.Press(VK_F2);
        keys.Type(text);
        keys.Press(VK_TAB, '\t');
    }
    INT_PTR UndoSteps() { return m_pView->m_Grid.GetParam()->m_undoList.GetCount(); }
    INT_PTR RedoSteps() { return m_pView->m_Grid.GetParam()->m_redoList.GetCount(); }
};

const std::string kThreeScripts =
    "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
    "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10";
} // namespace

TEST_F(RundownUndo, EachCellChangeIsOneStepTakenBackAndDoneAgainThroughTheRows)
{
    CGXGridWnd& grid = m_pView->m_Grid;
    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::string after;
    } cases[] = {
        {"cut a row",
         [&] {
             SelectRows(2, 2);
             grid.Cut();
         },
         "Lead/Anna/00:00:10/00:00:40/00:00:40 //00:00:20/00:01:20/00:02:00 "
         "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10"},
        {"paste a row onto a row",
         [&] {
             SelectRows(1, 1);
             ASSERT_TRUE(grid.Copy());
             SelectRows(3, 3);
             grid.Paste();
         },
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Lead/Anna/00:00:10/00:00:50/00:02:50 Break///00:01:30/00:04:20"},
        {"cells copied", [&] { grid.CopyCells(CGXRange(1, 1, 1, grid.GetColCount()), 3, 1); },
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Lead/Anna/00:00:10/00:00:50/00:02:50 Break///00:01:30/00:04:20"},
        {"a slug typed", [&] { TypeIntoCell(2, COLIDX_SLUG, "Sport news"); },
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport news/Ben/00:00:20/00:01:20/00:02:00 "
         "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10"},
        {"an SOT typed", [&] { TypeIntoCell(1, COLIDX_SOT, "0130"); },
         "Lead/Anna/00:01:30/00:02:00/00:02:00 Sport/Ben/00:00:20/00:01:20/00:03:20 "
         "Weather/Cy/00:00:00/00:00:40/00:04:00 Break///00:01:30/00:05:30"},
        // The break keeps its length through each step.
        {"a break's talent typed", [&] { TypeIntoCell(4, COLIDX_TALENT, "Cam2"); },
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Weather/Cy/00:00:00/00:00:40/00:02:40 Break/Cam2//00:01:30/00:04:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddThreeScripts();
        grid.SetFocus();
        ASSERT_EQ(RowsText(), kThreeScripts);
        c.change();
        ASSERT_EQ(RowsText(), c.after);
        EXPECT_EQ(UndoSteps(), 1);

        const struct
        {
            const char* how;
            std::function<void()> act;
            const std::string& rows;
        } steps[] = {
            {"Ctrl+Z", [&] { CtrlKey('Z'); }, kThreeScripts},
            {"Ctrl+Y", [&] { CtrlKey('Y'); }, c.after},
            {"Edit Undo", [&] { Command(ID_EDIT_UNDO); }, kThreeScripts},
            {"Edit Redo", [&] { Command(ID_EDIT_REDO); }, c.after},
            {"Ctrl+Z again", [&] { CtrlKey('Z'); }, kThreeScripts},
        };
        for (const auto& step : steps) {
            const int changes = m_pView->m_nFieldChanges;
            step.act();
            EXPECT_EQ(RowsText(), step.rows) << step.how;
            EXPECT_EQ(RowsText(true), step.rows) << step.how;
            // The view hears of it, as of any change of a cell.
            EXPECT_GT(m_pView->m_nFieldChanges, changes) << step.how;
        }
        EXPECT_EQ(UndoSteps(), 0);
        EXPECT_EQ(RedoSteps(), 1);
    }
}

TEST_F(RundownUndo, TheEditItemsAreEnabledExactlyWhenThereIsSomethingToUndoOrRedo)
{
    CGXGridWnd& grid = m_pView->m_Grid;
    EXPECT_EQ(Enabled(ID_EDIT_UNDO), 0);
    EXPECT_EQ(Enabled(ID_EDIT_REDO), 0);
    SelectRows(2, 2);
    grid.Cut();
    EXPECT_EQ(Enabled(ID_EDIT_UNDO), 1);
    EXPECT_EQ(Enabled(ID_EDIT_REDO), 0);
    CtrlKey('Z');
    EXPECT_EQ(Enabled(ID_EDIT_UNDO), 0);
    EXPECT_EQ(Enabled(ID_EDIT_REDO), 1);

    // Text typed into a cell and not yet stored is something to undo: Ctrl+Z drops it and
    // leaves the row and the redo step as they were.
    Click(1, (ROWCOL)m_pView->m_Columns.col[COLIDX_SLUG]);
    CGridKeyboard keys;
    keys.Press(VK_F2);
    keys.Type("x");
    EXPECT_EQ(Enabled(ID_EDIT_UNDO), 1);
    CtrlKey('Z');
    EXPECT_EQ(Enabled(ID_EDIT_UNDO), 0);
    EXPECT_EQ(Enabled(ID_EDIT_REDO), 1);
    keys.Press(VK_TAB, '\t');
    EXPECT_EQ(RowsText(), kThreeScripts);

    // A new change empties the redo list.
    SelectRows(3, 3);
    grid.Cut();
    EXPECT_EQ(Enabled(ID_EDIT_UNDO), 1);
    EXPECT_EQ(Enabled(ID_EDIT_REDO), 0);
}

TEST_F(RundownUndo, StepsFollowMovedRowsAndForgetRemovedRowsAndAClosedShow)
{
    CGXGridWnd& grid = m_pView->m_Grid;
    // Cut, then the row dragged to the top: the undo finds it there.
    SelectRows(2, 2);
    grid.Cut();
    SelectRows(2, 2);
    grid.MoveRows(2, 2, 1);
    ASSERT_EQ(RowsText(),
              "//00:00:20/00:01:20/00:01:20 Lead/Anna/00:00:10/00:00:40/00:02:00 "
              "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10");
    CtrlKey('Z');
    EXPECT_EQ(RowsText(),
              "Sport/Ben/00:00:20/00:01:20/00:01:20 Lead/Anna/00:00:10/00:00:40/00:02:00 "
              "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10");
    EXPECT_EQ(RowsText(true), RowsText());

    // A step of two rows, one of them removed: the other is still taken back.
    SelectRows(1, 2);
    grid.Cut();
    SelectRows(1, 1);
    m_pView->FileDelete();
    EXPECT_EQ(RowsText(),
              "//00:00:10/00:00:40/00:00:40 Weather/Cy/00:00:00/00:00:40/00:01:20 "
              "Break///00:01:30/00:02:50");
    EXPECT_EQ(Enabled(ID_EDIT_UNDO), 1);
    CtrlKey('Z');
    EXPECT_EQ(RowsText(),
              "Lead/Anna/00:00:10/00:00:40/00:00:40 Weather/Cy/00:00:00/00:00:40/00:01:20 "
              "Break///00:01:30/00:02:50");
    // A step of a removed row alone is gone: nothing is left to undo.
    SelectRows(1, 1);
    grid.Cut();
    SelectRows(1, 1);
    m_pView->FileDelete();
    EXPECT_EQ(Enabled(ID_EDIT_UNDO), 0);
    EXPECT_EQ(Enabled(ID_EDIT_REDO), 0);

    // The show closed: no step is left.
    AddThreeScripts();
    SelectRows(1, 1);
    grid.Cut();
    SelectRows(2, 2);
    grid.Cut();
    CtrlKey('Z');
    ASSERT_EQ(UndoSteps(), 1);
    ASSERT_EQ(RedoSteps(), 1);
    m_pView->CleanUpShowList();
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(RedoSteps(), 0);
}

TEST(RundownRowsStep, EachFieldAUserEditsIsKeptComparedAndPutBack)
{
    const struct
    {
        const char* name;
        CString CFileInfo::*field;
    } fields[] = {
        {"#", &CFileInfo::PageNo},     {"talent", &CFileInfo::Talent},
        {"misc 1", &CFileInfo::Misc1}, {"misc 2", &CFileInfo::Misc2},
        {"slug", &CFileInfo::Slug},    {"SOT", &CFileInfo::SOT},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        CFileInfo row;
        row.ERT = "00:00:10";
        for (const auto& each : fields)
            row.*each.field = "00:00:20";
        const CRundownRowsStep::Values kept = CRundownRowsStep::Take(row);
        EXPECT_TRUE(CRundownRowsStep::Holds(kept, row));
        row.*f.field = "00:00:30";
        EXPECT_FALSE(CRundownRowsStep::Holds(kept, row));
        CRundownRowsStep::Put(row, kept);
        EXPECT_STREQ((LPCSTR)(row.*f.field), "00:00:20");
        EXPECT_TRUE(CRundownRowsStep::Holds(kept, row));
        EXPECT_STREQ((LPCSTR)row.TTL, "00:00:30"); // the ERT and the SOT put back
    }
}
