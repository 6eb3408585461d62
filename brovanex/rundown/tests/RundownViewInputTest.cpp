// The rundown view under the user's mouse and keys: the view asked for its menu once for each
// right click, a double click on any cell opening its row, arrow keys leaving a read-only cell
// and F2 editing the cell reached, and the cell commands reaching the show only through its
// rows.
#include "RundownViewFixture.h"

namespace {
// The context menus the view was asked for.
WNDPROC g_viewProc = nullptr;
int g_contextMenus = 0;
LRESULT CALLBACK CountContextMenus(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU)
        ++g_contextMenus;
    return ::CallWindowProcA(g_viewProc, hWnd, message, wParam, lParam);
}
} // namespace

TEST_F(RundownView, TheViewIsAskedForItsMenuOnceForEachRightClick)
{
    AddRow(ROW_SCRIPT, "Lead");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    CGXGridWnd& grid = m_pView->m_Grid;
    g_viewProc =
        (WNDPROC)::SetWindowLongPtrA(m_pView->m_hWnd, GWLP_WNDPROC, (LONG_PTR)&CountContextMenus);
    const CPoint at = CellPoint(1, (ROWCOL)m_pView->m_Columns.col[COLIDX_SLUG]);
    const LPARAM lParam = MAKELPARAM(at.x, at.y);
    // By the grid when it took the release (its button was pressed in it), else by the
    // window's default handling; never twice.
    struct Case
    {
        const char* name;
        bool pressedInGrid;
    } cases[] = {
        {"pressed elsewhere, released over the rundown", false},
        {"pressed and released in the rundown", true},
    };
    for (const Case& c : cases) {
        g_contextMenus = 0;
        if (c.pressedInGrid)
            grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, lParam);
        grid.SendMessage(WM_RBUTTONUP, 0, lParam);
        EXPECT_EQ(g_contextMenus, 1) << c.name;
    }
    ::SetWindowLongPtrA(m_pView->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_viewProc);
}

TEST_F(RundownView, ADoubleClickOnAnyCellOpensItsRow)
{
    CFileInfo* script = AddRow(ROW_SCRIPT, "Lead");
    script->ScriptPath = "C:\\Shows\\Lead.mqd";
    AddRow(ROW_BREAK, "{Break}");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    m_frame.SetActiveWindow();
    m_pView->m_Grid.SetFocus();

    struct Case
    {
        ROWCOL row;
        int column; // a column index, or -1 for the row's header
        bool bBreak; // the break's time is asked; else the script is opened
    } cases[] = {
        {1, -1, false},         {1, COLIDX_SLUG, false}, {1, COLIDX_ERT, false},
        {1, COLIDX_SOT, false}, {1, COLIDX_TTL, false},  {1, COLIDX_TALENT, false},
        {2, COLIDX_SLUG, true}, {2, COLIDX_CUME, true},
    };
    for (const Case& c : cases) {
        m_pView->m_opened.clear();
        m_pView->m_breakRows.clear();
        const ROWCOL col = c.column < 0 ? 0 : (ROWCOL)m_pView->m_Columns.col[c.column];
        Click(c.row, col);
        Click(c.row, col, true);
        const std::string where = std::to_string(c.row) + "," + std::to_string(col);
        if (c.bBreak) {
            EXPECT_EQ(m_pView->m_breakRows, std::vector<long> {2}) << where;
            EXPECT_TRUE(m_pView->m_opened.empty()) << where;
        } else {
            EXPECT_EQ(m_pView->m_opened, std::vector<std::string> {"C:\\Shows\\Lead.mqd"}) << where;
            EXPECT_TRUE(m_pView->m_breakRows.empty()) << where;
        }
        // The cell is left as it was: nothing was typed into it.
        EXPECT_STREQ(script->Slug, "Lead") << where;
    }
}

TEST_F(RundownView, ArrowKeysLeaveAReadOnlyCellAndF2EditsTheCellReached)
{
    CFileInfo* row = AddRow(ROW_SCRIPT, "Lead", "00:00:00", "00:00:40");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    m_frame.SetActiveWindow();
    m_pView->m_Grid.SetFocus();
    CGXGridWnd& grid = m_pView->m_Grid;
    const ROWCOL ert = (ROWCOL)m_pView->m_Columns.col[COLIDX_ERT];
    const ROWCOL sot = (ROWCOL)m_pView->m_Columns.col[COLIDX_SOT];
    ASSERT_EQ(sot, ert + 1);

    Click(1, ert);
    ROWCOL nRow = 0, nCol = 0;
    ASSERT_TRUE(grid.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(nCol, ert);
    CGridKeyboard keys;
    keys.Press(VK_RIGHT);
    ASSERT_TRUE(grid.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(nRow, 1u);
    EXPECT_EQ(nCol, sot);
    keys.Press(VK_F2);
    keys.Type("0130");
    keys.Press(VK_TAB, '\t');
    EXPECT_STREQ(row->SOT, "00:01:30");
    EXPECT_STREQ(row->TTL, "00:02:10");
    // The read-only cell itself is not edited by F2 and typing.
    Click(1, ert);
    keys.Press(VK_F2);
    keys.Type("0999");
    keys.Press(VK_TAB, '\t');
    EXPECT_STREQ(row->ERT, "00:00:40");
    EXPECT_STREQ(Cell(1, COLIDX_ERT), "00:00:40");
}

TEST_F(RundownView, CellCommandsReachTheShowOnlyThroughItsRows)
{
    enum class Command { PasteRow, PasteOnBreak, PasteReservedSlug, CutRow, DeleteKey, DragCopy };
    struct Case
    {
        const char* name;
        Command command;
        std::string rows; // slug/talent/SOT/TTL/Cume of each row afterwards
    } cases[] = {
        {"paste a row onto a row", Command::PasteRow,
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Lead/Anna/00:00:10/00:00:50/00:02:50 Break///00:01:30/00:04:20"},
        // A break takes the talent as typing gives it, and keeps its kind and its length.
        {"paste onto a break", Command::PasteOnBreak,
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Weather/Cy/00:00:00/00:00:40/00:02:40 Break/Anna//00:01:30/00:04:10"},
        {"paste a reserved slug", Command::PasteReservedSlug,
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10"},
        {"cut a row", Command::CutRow,
         "Lead/Anna/00:00:10/00:00:40/00:00:40 //00:00:20/00:01:20/00:02:00 "
         "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10"},
        {"delete key", Command::DeleteKey,
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10"},
        {"drag-copy cells", Command::DragCopy,
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Lead/Anna/00:00:10/00:00:50/00:02:50 Break///00:01:30/00:04:20"},
    };
    m_frame.SetActiveWindow();
    for (const Case& c : cases) {
        AddThreeScripts();
        CGXGridWnd& grid = m_pView->m_Grid;
        grid.SetFocus();
        const ROWCOL slug = (ROWCOL)m_pView->m_Columns.col[COLIDX_SLUG];
        switch (c.command) {
        case Command::PasteRow:
        case Command::PasteOnBreak:
            SelectRows(1, 1);
            ASSERT_TRUE(grid.Copy()) << c.name;
            SelectRows(c.command == Command::PasteRow ? 3 : 4,
                       c.command == Command::PasteRow ? 3 : 4);
            grid.Paste();
            break;
        case Command::PasteReservedSlug:
            m_pView->SetGridValue(&grid, 4, (long)slug, CString("bReAk"));
            grid.GetParam()->m_selRects.DeleteAreas();
            grid.GetParam()->m_selRects.AddRange(CGXRange(4, slug, 4, slug));
            ASSERT_TRUE(grid.Copy()) << c.name;
            m_pView->RewriteGrid();
            grid.GetParam()->m_selRects.AddRange(CGXRange(3, slug, 3, slug));
            grid.Paste();
            break;
        case Command::CutRow:
            SelectRows(2, 2);
            grid.Cut();
            break;
        case Command::DeleteKey: {
            SelectRows(2, 3);
            CGridKeyboard keys;
            keys.Press(VK_DELETE, 0, grid.m_hWnd);
            break;
        }
        case Command::DragCopy:
            grid.CopyCells(CGXRange(1, 1, 1, grid.GetColCount()), 3, 1);
            break;
        }
        EXPECT_EQ(RowsText(), c.rows) << c.name;
        EXPECT_EQ(RowsText(true), c.rows) << c.name;
    }
}
