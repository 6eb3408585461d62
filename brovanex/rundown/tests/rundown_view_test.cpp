// The rundown view on a live grid window: rows written into grid rows with their colours,
// scripts and breaks added through the New Script dialog (answered through the modal
// seam), edits copied back into the rows, dragged rows moved in the row list, and the
// end-of-show row kept out of deletions whichever columns are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrovanexModule.h"
#include "BrovanexResource.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXStyle.h"
#include "modal_support.h"
#include "rundown/RundownView.h"
#include "rundown/ViewPrintPreview.h"
#include "fw/resource_chain.h"
#include "res/GXResource.h"
#include "tests/support/GridKeyboard.h"

namespace {
// The derived view of the tests: the callbacks the program fills in, recorded.
class CTestRundownView : public CRundownView
{
public:
    int MakeNewFile(CString* pPath) override
    {
        if (m_strNextFile.IsEmpty())
            return 0;
        *pPath = m_strNextFile;
        return 1;
    }
    int GetFileName(CString& strPath) override { return MakeNewFile(&strPath); }
    void OpenScript(CString& strPath) override { m_opened.push_back((LPCSTR)strPath); }
    void ChangeBreakTime(long nRow) override { m_breakRows.push_back(nRow); }

    CString m_strNextFile;
    std::vector<std::string> m_opened;
    std::vector<long> m_breakRows;
};

class RundownView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library started as the program starts it: every grid gets all its features
        // (the clipboard commands among them).
        static const bool started = (GridInit(), true);
        (void)started;
        m_frame.CreateEx(0, AfxRegisterWndClass(0), "rundown", WS_POPUP | WS_VISIBLE, 0, 0, 700,
                         400, nullptr, nullptr);
        m_pDoc = new CRundownDoc;
        m_pDoc->m_bAutoDelete = FALSE; // the fixture deletes it, after the view
        m_pView = new CTestRundownView;
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 380),
                                    &m_frame, 0xE900, &context));
        m_pView->SendMessage(WM_INITIALUPDATE);
        // Every column, so that each kind of data has its cell.
        CColInfo& info = m_pView->m_ColInfo;
        info.ShowERT = info.ShowSOT = info.ShowTTL = info.ShowCume = 1;
        m_pView->UpdateDisplay(1);
    }
    void TearDown() override
    {
        if (::IsWindow(m_pView->m_hWnd))
            m_pView->DestroyWindow();
        delete m_pDoc;
        m_frame.DestroyWindow();
    }

    CFileInfo* AddRow(int type, const char* slug, const char* sot = "00:00:00",
                      const char* ert = "00:00:30")
    {
        CFileInfo* row = new CFileInfo;
        row->RowType = type;
        row->Slug = slug;
        row->SOT = sot;
        row->ERT = ert;
        if (type == ROW_SCRIPT)
            row->TTL = CBaseGrid::ReCalcTTL(row->ERT, row->SOT);
        if (type == ROW_BREAK) {
            row->BreakSeconds = 90;
            row->TTL = "00:01:30";
        }
        row->SetRecNo();
        m_pView->m_ScriptList.AddTail(row);
        m_pView->m_ScriptList.UpdatePosition();
        m_pView->m_ColInfo.RowCount = (long)m_pView->m_ScriptList.GetCount();
        return row;
    }
    void Refresh() { m_pView->m_ScriptList.CalcCummTime(); }
    CString Cell(ROWCOL row, int index)
    {
        const long col = m_pView->m_Columns.col[index];
        return col < 0 ? CString("<hidden>") : m_pView->m_Grid.GetValueRowCol(row, (ROWCOL)col);
    }
    std::string Slugs()
    {
        std::string slugs;
        for (POSITION pos = m_pView->m_ScriptList.GetHeadPosition(); pos != nullptr;) {
            CFileInfo* row = m_pView->m_ScriptList.GetRow(pos);
            slugs += std::string(slugs.empty() ? "" : ",") + (LPCSTR)row->Slug;
        }
        return slugs;
    }
    void SelectRows(ROWCOL first, ROWCOL last)
    {
        m_pView->m_Grid.GetParam()->m_selRects.DeleteAreas();
        m_pView->m_Grid.GetParam()->m_selRects.AddRange(CGXRange().SetRows(first, last));
    }
    // New Script answered with a title and talent.
    void AnswerNewScript(CModalReplies& modal, const char* title, const char* talent,
                         int button = IDOK)
    {
        modal.Script([=](CWnd* dlg) {
            if (title != nullptr)
                dlg->SetDlgItemText(IDC_NEW_SCRIPT_TITLE, title);
            dlg->SetDlgItemText(IDC_NEW_SCRIPT_TALENT, talent);
            PressButton(dlg, button);
        });
    }

    // Runs what is queued as the program's pump does: each message is offered to the windows
    // it passes through on its way up before it is dispatched.
    static void PumpAsProgram()
    {
        MSG msg;
        for (int i = 0; i < 10000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
    }
    // The middle of a cell (column 0: the row's header), in the grid's client coordinates.
    CPoint CellPoint(ROWCOL row, ROWCOL col)
    {
        const CRect cell = m_pView->m_Grid.CalcRectFromRowCol(row, col);
        return cell.CenterPoint();
    }
    // A click as the system delivers it: to the window under the point (the grid, or the
    // window of the cell's control when it shows one there), in that window's coordinates.
    // The second click of a double click is a double click only for the window that took
    // the first; a window that came up in between gets a plain press.
    void Click(ROWCOL row, ROWCOL col, bool bDouble = false)
    {
        CGXGridWnd& grid = m_pView->m_Grid;
        const CPoint inGrid = CellPoint(row, col);
        HWND target = ::ChildWindowFromPointEx(grid.m_hWnd, inGrid, CWP_SKIPINVISIBLE);
        if (target == nullptr)
            target = grid.m_hWnd;
        CPoint point = inGrid;
        ::MapWindowPoints(grid.m_hWnd, target, &point, 1);
        const LPARAM at = MAKELPARAM(point.x, point.y);
        // The message carries the mouse's place on the screen too.
        CPoint onScreen = inGrid;
        grid.ClientToScreen(&onScreen);
        ::SetCursorPos(onScreen.x, onScreen.y);
        const UINT press = bDouble && target == grid.m_hWnd ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        ::PostMessageA(target, press, MK_LBUTTON, at);
        ::PostMessageA(target, WM_LBUTTONUP, 0, at);
        PumpAsProgram();
    }

    CWnd m_frame;
    CRundownDoc* m_pDoc = nullptr;
    CTestRundownView* m_pView = nullptr;
};
} // namespace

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
        EXPECT_EQ(m_pView->GetEOSrow(), 3) << hideSlug;

        SelectRows(2, 4);
        m_pView->FileDelete();
        EXPECT_EQ(Slugs(), "A,{EndOfShow}") << hideSlug;
        EXPECT_EQ(m_pView->m_ColInfo.RowCount, 2) << hideSlug;
        EXPECT_EQ(m_pView->m_Grid.GetRowCount(), 2u) << hideSlug;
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
    m_pView->BGEndEditing(1, slug);
    EXPECT_STREQ(row->Slug, "Lead");
    m_pView->BGStartEditing(1, slug);
    m_pView->SetGridValue(&grid, 1, (long)slug, CString("Lead story"));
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
        {"paste onto a break", Command::PasteOnBreak,
         "Lead/Anna/00:00:10/00:00:40/00:00:40 Sport/Ben/00:00:20/00:01:20/00:02:00 "
         "Weather/Cy/00:00:00/00:00:40/00:02:40 Break///00:01:30/00:04:10"},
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
        m_pView->CleanUpShowList();
        CFileInfo* lead = AddRow(ROW_SCRIPT, "Lead", "00:00:10", "00:00:30");
        lead->Talent = "Anna";
        AddRow(ROW_SCRIPT, "Sport", "00:00:20", "00:01:00")->Talent = "Ben";
        AddRow(ROW_SCRIPT, "Weather", "00:00:00", "00:00:40")->Talent = "Cy";
        AddRow(ROW_BREAK, "{Break}");
        AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
        Refresh();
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
        std::string rows, shown;
        ROWCOL gridRow = 1;
        for (POSITION pos = m_pView->m_ScriptList.GetHeadPosition(); pos != nullptr; gridRow++) {
            CFileInfo* row = m_pView->m_ScriptList.GetRow(pos);
            if (row->RowType == ROW_END_OF_SHOW)
                break;
            rows += std::string(rows.empty() ? "" : " ") +
                (row->RowType == ROW_BREAK ? "Break" : (LPCSTR)row->Slug) + "/" +
                (LPCSTR)row->Talent + "/" + (row->RowType == ROW_BREAK ? "" : (LPCSTR)row->SOT) +
                "/" + (LPCSTR)row->TTL + "/" + (LPCSTR)row->Cume;
            // The grid shows the rows as they are, record numbers included.
            shown += std::string(shown.empty() ? "" : " ") + (LPCSTR)Cell(gridRow, COLIDX_SLUG) +
                "/" + (LPCSTR)Cell(gridRow, COLIDX_TALENT) + "/" +
                (LPCSTR)Cell(gridRow, COLIDX_SOT) + "/" + (LPCSTR)Cell(gridRow, COLIDX_TTL) + "/" +
                (LPCSTR)Cell(gridRow, COLIDX_CUME);
            EXPECT_EQ(atol(Cell(gridRow, COLIDX_RECNO)), row->RecNo) << c.name << " " << gridRow;
        }
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(shown, c.rows) << c.name;
    }
}
