// The rundown view on a live grid window: rows written into grid rows with their colours,
// scripts and breaks added through the New Script dialog (answered through the modal
// seam), edits copied back into the rows (a column the show hides is no cell to edit),
// dragged rows moved in the row list, the end-of-show row kept out of deletions
// whichever columns are shown, the current cell's frame and cells drawn as they are written.
#include "RundownViewFixture.h"

#include "core/GXProperties.h"

TEST_F(RundownView, RowsAreWrittenIntoTheGridWithTheirColours)
{
    AddRow(ROW_SCRIPT, "Lead", "00:00:20", "00:00:40");
    AddRow(ROW_BREAK, "{Break}");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();

    CGXGridWnd& grid = m_pView->m_Grid;
    ASSERT_EQ(grid.GetRowCount(), 3u);
    EXPECT_STREQ(Cell(1, COLIDX_SLUG), "Lead");
    EXPECT_STREQ(Cell(1, COLIDX_TTL), "00:01:00");
    EXPECT_STREQ(Cell(1, COLIDX_CUME), "00:01:00");
    EXPECT_STREQ(Cell(2, COLIDX_SLUG), "Break");
    EXPECT_STREQ(Cell(2, COLIDX_TTL), "00:01:30");
    EXPECT_STREQ(Cell(2, COLIDX_CUME), "00:02:30");
    EXPECT_STREQ(Cell(3, COLIDX_SLUG), "End of Show");
    EXPECT_STREQ(Cell(3, COLIDX_CUME), "");

    CGXStyle style;
    grid.ComposeStyleRowCol(2, (ROWCOL)m_pView->m_Columns.col[COLIDX_SLUG], &style);
    EXPECT_EQ(style.GetInterior().GetColor() & 0xFFFFFF, RUNDOWN_BREAK_COLOR);
    EXPECT_EQ(style.GetTextColor() & 0xFFFFFF, 0xFFFFFFu);
    grid.ComposeStyleRowCol(3, 1, &style);
    EXPECT_EQ(style.GetInterior().GetColor() & 0xFFFFFF, RUNDOWN_EOS_COLOR);
    // The record number is in its hidden column.
    EXPECT_EQ(atol(Cell(3, COLIDX_RECNO)),
              static_cast<CFileInfo*>(m_pView->m_ScriptList.GetTail())->RecNo);
    EXPECT_EQ(grid.GetColWidth((ROWCOL)m_pView->m_Columns.col[COLIDX_RECNO]), 0);
}

TEST_F(RundownView, AddedScriptsAndBreaksGoWhereTheyShould)
{
    m_pView->m_ScriptList.AddEOS();
    m_pView->m_ColInfo.RowCount = 1;

    // A new script on a show of the end-of-show row alone goes behind it.
    CModalReplies modal;
    m_pView->m_strNextFile = "C:\\Shows\\Lead story.mqd";
    modal.Script([](CWnd* dlg) {
        EXPECT_STREQ(DlgItemText(dlg, IDC_NEW_SCRIPT_TITLE), "Lead story.mqd");
        dlg->SetDlgItemText(IDC_NEW_SCRIPT_TITLE, "Lead");
        dlg->SetDlgItemText(IDC_NEW_SCRIPT_TALENT, "Anna");
        PressButton(dlg, IDOK);
    });
    m_pView->FileAdd();
    EXPECT_EQ(Slugs(), "{EndOfShow},Lead");
    EXPECT_EQ(m_pView->m_ColInfo.RowCount, 2);
    CFileInfo* lead = static_cast<CFileInfo*>(m_pView->m_ScriptList.GetTail());
    EXPECT_STREQ(lead->Talent, "Anna");
    EXPECT_STREQ(lead->ScriptPath, "C:\\Shows\\Lead story.mqd");
    EXPECT_EQ(lead->Position, 2);
    EXPECT_EQ(lead->RowType, ROW_SCRIPT);
    // Its times start at nothing: ERT and SOT 00:00:00, TTL left empty (the grid shows the
    // total of the two).
    EXPECT_STREQ(lead->ERT, "00:00:00");
    EXPECT_STREQ(lead->SOT, "00:00:00");
    EXPECT_STREQ(lead->TTL, "");
    EXPECT_STREQ(Cell(2, COLIDX_TTL), "00:00:00");
    EXPECT_EQ(m_pView->m_Grid.GetRowCount(), 2u);

    // Inserted after row 1, an existing script; Open In Editor opens it.
    m_pView->m_strNextFile = "C:\\Shows\\Weather.mqd";
    AnswerNewScript(modal, "Weather", "Ben", IDC_NEW_SCRIPT_OPEN);
    ASSERT_EQ(m_pView->FileAddInsert(1, 0, 0, 0), 1);
    EXPECT_EQ(Slugs(), "{EndOfShow},Weather,Lead");
    ASSERT_EQ(m_pView->m_opened.size(), 1u);
    EXPECT_EQ(m_pView->m_opened[0], "C:\\Shows\\Weather.mqd");

    // A break of 90 seconds behind grid row 2: third.
    ASSERT_EQ(m_pView->FileAddInsert(2, 0, 1, 90), 1);
    EXPECT_EQ(Slugs(), "{EndOfShow},Weather,{Break},Lead");
    CFileInfo* brk =
        static_cast<CFileInfo*>(m_pView->m_ScriptList.GetAt(m_pView->m_ScriptList.FindIndex(2)));
    EXPECT_EQ(brk->RowType, ROW_BREAK);
    EXPECT_STREQ(brk->TTL, "00:01:30");
    EXPECT_EQ(m_pView->m_ColInfo.RowCount, 4);

    // Cancelled: the file choice, then the dialog. Nothing changes.
    m_pView->m_strNextFile.Empty();
    EXPECT_EQ(m_pView->FileAddInsert(RUNDOWN_APPEND_ROW, 1, 0, 0), 0);
    m_pView->m_strNextFile = "C:\\Shows\\Sport.mqd";
    AnswerNewScript(modal, "Sport", "Cy", IDCANCEL);
    EXPECT_EQ(m_pView->FileAddInsert(RUNDOWN_APPEND_ROW, 1, 0, 0), 0);
    EXPECT_EQ(Slugs(), "{EndOfShow},Weather,{Break},Lead");
    EXPECT_EQ(m_pView->m_ColInfo.RowCount, 4);
}

TEST_F(RundownView, DeletingNeverTakesTheEndOfShowRowEvenWithTheSlugHidden)
{
    for (int hideSlug = 0; hideSlug < 2; hideSlug++) {
        m_pView->CleanUpShowList();
        m_pView->m_ColInfo.ShowSlug = hideSlug ? 0 : 1;
        m_pView->UpdateDisplay(1);
        AddRow(ROW_SCRIPT, "A");
        AddRow(ROW_SCRIPT, "B");
        AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
        AddRow(ROW_SCRIPT, "C");
        Refresh();
        // Read from the Slug column, which may be hidden; by its type, whatever is shown.
        EXPECT_EQ(m_pView->GetEOSrow(), hideSlug ? -1 : 3) << hideSlug;
        EXPECT_EQ(m_pView->EndOfShowGridRow(), 3) << hideSlug;

        SelectRows(2, 4);
        m_pView->FileDelete();
        EXPECT_EQ(Slugs(), "A,{EndOfShow}") << hideSlug;
        EXPECT_EQ(m_pView->m_ColInfo.RowCount, 2) << hideSlug;
        EXPECT_EQ(m_pView->m_Grid.GetRowCount(), 2u) << hideSlug;
    }
    // Rows without an end of show (a file may hold them): the row count, one past the last.
    m_pView->CleanUpShowList();
    AddRow(ROW_SCRIPT, "A");
    AddRow(ROW_SCRIPT, "B");
    Refresh();
    EXPECT_EQ(m_pView->GetEOSrow(), -1);
    m_pView->m_ColInfo.ShowSlug = 1;
    m_pView->UpdateDisplay(1);
    Refresh();
    EXPECT_EQ(m_pView->GetEOSrow(), 2);
    EXPECT_EQ(m_pView->EndOfShowGridRow(), 3);
}

TEST_F(RundownView, ASelectedRowTakesTheSelectionColoursInEveryCellItsHeaderToo)
{
    AddRow(ROW_SCRIPT, "Lead");
    AddRow(ROW_SCRIPT, "Sport");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    SelectRows(2, 2);
    CMyGridWnd& grid = m_pView->m_Grid;
    const ROWCOL slug = (ROWCOL)m_pView->m_Columns.col[COLIDX_SLUG];
    struct
    {
        ROWCOL row, col;
        bool selected;
    } cells[] = {{2, 0, true}, {2, slug, true}, {1, 0, false}, {1, slug, false}, {0, slug, false}};
    for (const auto& c : cells) {
        CGXStyle style;
        grid.GetStyleRowCol(c.row, c.col, style, gxCopy, 0);
        const bool painted = style.GetInclude(gxInterior) &&
            (style.GetInterior().GetColor() & 0xFFFFFF) == grid.m_crSelBack &&
            style.GetInclude(gxTextColor) && (style.GetTextColor() & 0xFFFFFF) == grid.m_crSelText;
        EXPECT_EQ(painted, c.selected) << c.row << "," << c.col;
    }
}

TEST_F(RundownView, EditedCellsReachTheirRowsButReservedSlugsDoNot)
{
    CFileInfo* row = AddRow(ROW_SCRIPT, "Lead", "00:01:30", "00:00:40");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    CGXGridWnd& grid = m_pView->m_Grid;
    const ROWCOL sot = (ROWCOL)m_pView->m_Columns.col[COLIDX_SOT];
    const ROWCOL slug = (ROWCOL)m_pView->m_Columns.col[COLIDX_SLUG];

    // The SOT is edited as MMSS and shown again as a time.
    m_pView->BGStartEditing(1, sot);
    EXPECT_STREQ(grid.GetValueRowCol(1, sot), "0130");
    // ... in a masked cell of four digits.
    const CGXStyle& editing = grid.GetCachedCellStyle(1, sot);
    EXPECT_EQ(editing.GetControl(), GX_IDS_CTRL_MASKEDIT);
    ASSERT_TRUE(editing.HasUserAttribute(GX_IDS_UA_MASK));
    EXPECT_STREQ(editing.GetUserAttribute(GX_IDS_UA_MASK).GetValue(), "####");
    EXPECT_EQ(editing.GetMaxLength(), 4);
    m_pView->SetGridValue(&grid, 1, (long)sot, CString("0245"));
    m_pView->BGCellModified(); // the cell's control reports the typing
    m_pView->BGEndEditing(1, sot);
    EXPECT_STREQ(row->SOT, "00:02:45");
    EXPECT_STREQ(row->TTL, "00:03:25");
    // The cell keeps the masked control, its mask taking the time as it stands.
    const CGXStyle& shown = grid.GetCachedCellStyle(1, sot);
    EXPECT_EQ(shown.GetControl(), GX_IDS_CTRL_MASKEDIT);
    ASSERT_TRUE(shown.HasUserAttribute(GX_IDS_UA_MASK));
    EXPECT_STREQ(shown.GetUserAttribute(GX_IDS_UA_MASK).GetValue(), "&&&&&&&&");
    EXPECT_EQ(shown.GetMaxLength(), 8);

    m_pView->BGStartEditing(1, slug);
    m_pView->SetGridValue(&grid, 1, (long)slug, CString("bReAk"));
    m_pView->BGCellModified(); // the cell's control reports the typing
    m_pView->BGEndEditing(1, slug);
    EXPECT_STREQ(row->Slug, "Lead");
    m_pView->BGStartEditing(1, slug);
    m_pView->SetGridValue(&grid, 1, (long)slug, CString("Lead story"));
    m_pView->BGCellModified(); // the cell's control reports the typing
    m_pView->BGEndEditing(1, slug);
    EXPECT_STREQ(row->Slug, "Lead story");

    // A read-only cell (ERT) is not edited.
    m_pView->BGStartEditing(1, (ROWCOL)m_pView->m_Columns.col[COLIDX_ERT]);
    EXPECT_EQ(m_pView->m_bEditing, 0);
}

TEST_F(RundownView, DraggedRowsMoveInTheRowList)
{
    for (const char* slug : {"A", "B", "C", "D", "E"})
        AddRow(ROW_SCRIPT, slug);
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();

    struct Case
    {
        ROWCOL from, to, dest;
        long target;
    } cases[] = {{4, 5, 2, 1}, {2, 2, 4, 4}, {1, 2, 4, 5}, {3, 3, 3, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(CMyGridWnd::MoveTarget(c.from, c.to, c.dest), c.target);

    SelectRows(4, 5);
    m_pView->m_Grid.MoveRows(4, 5, 2);
    EXPECT_EQ(Slugs(), "A,D,E,B,C,{EndOfShow}");
    EXPECT_STREQ(Cell(2, COLIDX_SLUG), "D");
    EXPECT_EQ(
        static_cast<CFileInfo*>(m_pView->m_ScriptList.GetAt(m_pView->m_ScriptList.FindIndex(1)))
            ->Position,
        2);
}

TEST_F(RundownView, DoubleClickOpensWhatTheRowNames)
{
    CFileInfo* script = AddRow(ROW_SCRIPT, "Lead");
    script->ScriptPath = "C:\\Shows\\Lead.mqd";
    AddRow(ROW_BREAK, "{Break}");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    SelectRows(1, 2);
    m_pView->BGLButtonDblClk(1);
    ASSERT_EQ(m_pView->m_opened.size(), 1u);
    EXPECT_EQ(m_pView->m_opened[0], "C:\\Shows\\Lead.mqd");
    ASSERT_EQ(m_pView->m_breakRows.size(), 1u);
    EXPECT_EQ(m_pView->m_breakRows[0], 2);
}

TEST(RundownViewNames, FileNamesLoseWhatAPathCannotHoldAndBreakTimesReadAsHours)
{
    EXPECT_STREQ(CBaseRundownView::FileName("a:b*c"), "a_b_c");
    EXPECT_STREQ(CBaseRundownView::FileName("x.y/z\\?<>\"|'\x01\x10"), "x_y_z________\x10");
    EXPECT_STREQ(CBaseRundownView::CalcBreakTime(3900), "01:05:00");
}

TEST_F(RundownView, TheViewCarriesTheLibrarysCursorAndPrintsItsGrid)
{
    // The cursor comes from the library's resources, found through the resource chain.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(IDC_RUNDOWN_CURSOR), RT_GROUP_CURSOR);
    ASSERT_NE(hInst, nullptr);
    EXPECT_NE(m_pView->m_hCursor, nullptr);
    EXPECT_EQ(m_pView->m_hCursor, ::LoadCursorA(hInst, MAKEINTRESOURCE(IDC_RUNDOWN_CURSOR)));
    // Printing is switched on for the rundown's own grid.
    EXPECT_NE(m_pView->m_Grid.PrintImp(), nullptr);
}

TEST_F(RundownView, TheCurrentCellHasTheRundownsFrameAndAWrittenCellIsDrawnAtOnce)
{
    CGXGridWnd& grid = m_pView->m_Grid;
    // The current cell's frame is the kind the grid names by its string 51008.
    CGXProperties* prop = grid.GetProperties();
    ASSERT_NE(prop, nullptr);
    ASSERT_FALSE(prop->m_astrChoices[2].IsEmpty());
    EXPECT_STREQ(prop->GetUserProperty(GX_IDS_UP_CURRENTCELLFRAME).GetValue(),
                 prop->m_astrChoices[2]);

    // A cell the rundown writes shows its new text at once, before anything else paints.
    AddRow(ROW_SCRIPT, "");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    grid.UpdateWindow();
    const CRect cell = grid.CalcRectFromRowCol(1, (ROWCOL)m_pView->m_Columns.col[COLIDX_SLUG]);
    // Rundown cells are white text on black.
    auto lightPixels = [&] {
        CClientDC dc(&grid);
        int light = 0;
        for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
            for (int x = cell.left + 1; x < cell.right - 1; ++x)
                light += GetGValue(dc.GetPixel(x, y)) > 128 ? 1 : 0;
        return light;
    };
    ASSERT_EQ(lightPixels(), 0);
    m_pView->SetGridValue(&grid, 1, m_pView->m_Columns.col[COLIDX_SLUG], CString("WWWWWW"));
    EXPECT_GT(lightPixels(), 0);
}

TEST_F(RundownView, ASelectedCellIsPaintedAgainWithTheBlockThatCoversIt)
{
    AddRow(ROW_SCRIPT, "Lead");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    CGXGridWnd& grid = m_pView->m_Grid;
    ASSERT_TRUE(grid.SetCoveredCells(1, 1, 1, 3, 0));
    grid.UpdateWindow();
    const CRect block = grid.GetRangeWindowRect(1, 1, 1, 3);
    grid.DrawInvertCell(nullptr, 1, 1, grid.CalcRectFromRowCol(1, 1));
    CRect update;
    ASSERT_TRUE(grid.GetUpdateRect(&update, FALSE));
    EXPECT_EQ(update & block, block);
}

TEST(RundownPrintProperties, TwoMoreTokensGiveTheirTextsAndTheOthersTheBaseText)
{
    CMyProperties prop;
    ASSERT_GT(prop.m_astrTokens.GetSize(), prop.m_nTokenT);
    EXPECT_STREQ(prop.m_astrTokens[prop.m_nTokenW], "$W");
    EXPECT_STREQ(prop.m_astrTokens[prop.m_nTokenT], "$T");
    EXPECT_NE(prop.m_nTokenW, prop.m_nTokenT);
    struct Case
    {
        int nToken;
        const char* pszText;
    } cases[] = {
        {prop.m_nTokenW, RUNDOWN_TOKEN_W_TEXT},
        {prop.m_nTokenT, "Testing Tokens"},
        {5, ""}, // "$R": the base text, empty while no grid prints with these properties
    };
    for (const Case& c : cases) {
        CString rest = " behind";
        EXPECT_STREQ(prop.SubstTokenText(c.nToken, rest), c.pszText) << c.nToken;
        EXPECT_STREQ(rest, " behind");
    }
}

TEST_F(RundownView, SpecialRowsTakeTheirColourInEveryCell)
{
    AddRow(ROW_SCRIPT, "Lead", "00:00:20", "00:00:40");
    AddRow(ROW_BREAK, "{Break}");
    AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
    Refresh();
    // The columns built again over the rows, as Column Select does.
    m_pView->UpdateDisplay(1);
    Refresh();

    struct Case
    {
        ROWCOL row;
        COLORREF back;
    } cases[] = {{2, RUNDOWN_BREAK_COLOR}, {3, RUNDOWN_EOS_COLOR}};
    CGXGridWnd& grid = m_pView->m_Grid;
    for (const Case& c : cases)
        for (ROWCOL col = 1; col <= grid.GetColCount(); col++) {
            CGXStyle style;
            grid.ComposeStyleRowCol(c.row, col, &style);
            EXPECT_EQ(style.GetInterior().GetColor() & 0xFFFFFF, c.back) << c.row << "," << col;
            EXPECT_EQ(style.GetTextColor() & 0xFFFFFF, 0xFFFFFFu) << c.row << "," << col;
        }

    // As painted: a corner of every shown cell of the special rows has the row's colour.
    grid.GetParam()->m_selRects.DeleteAreas();
    grid.Invalidate();
    grid.UpdateWindow();
    CClientDC dc(&grid);
    for (const Case& c : cases)
        for (ROWCOL col = 1; col <= grid.GetColCount(); col++) {
            const CRect cell = grid.CalcRectFromRowCol(c.row, col);
            if (cell.Width() < 4)
                continue;
            EXPECT_EQ(dc.GetPixel(cell.left + 2, cell.top + 2) & 0xFFFFFF, c.back)
                << c.row << "," << col;
        }
}

TEST_F(RundownView, AHiddenColumnIsNoCellToEdit)
{
    // Each kind of data a show may hide, its entry -1: editing "its column" (or a cell beyond
    // the grid) edits nothing, and the grid keeps its size; the columns shown still edit
    // their own data.
    struct Case
    {
        const char* name;
        long CColInfo::*shown;
        int kind;
    } cases[] = {
        {"SOT", &CColInfo::ShowSOT, COLIDX_SOT},
        {"slug", &CColInfo::ShowSlug, COLIDX_SLUG},
        {"talent", &CColInfo::ShowTalent, COLIDX_TALENT},
        {"page", &CColInfo::ShowPageNo, COLIDX_PAGENO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->CleanUpShowList();
        m_pView->m_ColInfo.*c.shown = 0;
        m_pView->UpdateDisplay(1);
        CFileInfo* row = AddRow(ROW_SCRIPT, "Lead", "00:01:30", "00:00:40");
        row->Talent = "Anna";
        AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
        Refresh();
        CGXGridWnd& grid = m_pView->m_Grid;
        ASSERT_EQ(m_pView->m_Columns.col[c.kind], -1);
        const ROWCOL rows = grid.GetRowCount(), cols = grid.GetColCount();
        const std::string before = RowsText();
        for (const auto& [r, col] : std::vector<std::pair<ROWCOL, ROWCOL>> {
                 {1, (ROWCOL)m_pView->m_Columns.col[c.kind]}, {1, cols + 1}, {rows + 1, 1}}) {
            m_pView->BGStartEditing(r, col);
            EXPECT_EQ(m_pView->m_bEditing, 0) << r << "," << col;
            m_pView->BGEndEditing(r, col);
            EXPECT_EQ(grid.GetRowCount(), rows);
            EXPECT_EQ(grid.GetColCount(), cols);
        }
        EXPECT_EQ(RowsText(), before);

        // A column shown: typed text reaches its own member of the row, and no other.
        const int other = c.kind == COLIDX_SLUG ? COLIDX_TALENT : COLIDX_SLUG;
        const ROWCOL shown = (ROWCOL)m_pView->m_Columns.col[other];
        m_pView->BGStartEditing(1, shown);
        m_pView->SetGridValue(&grid, 1, (long)shown, CString("Typed"));
        m_pView->BGCellModified(); // the cell's control reports the typing
        m_pView->BGEndEditing(1, shown);
        EXPECT_STREQ(other == COLIDX_SLUG ? row->Slug : row->Talent, "Typed");
        EXPECT_STREQ(other == COLIDX_SLUG ? row->Talent : row->Slug,
                     other == COLIDX_SLUG ? "Anna" : "Lead");
        EXPECT_STREQ(row->SOT, "00:01:30");
        EXPECT_EQ(grid.GetColCount(), cols);
        m_pView->m_ColInfo.*c.shown = 1;
    }
}
