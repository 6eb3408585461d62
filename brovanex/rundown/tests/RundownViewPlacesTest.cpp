// Where the rundown puts what the producer adds and what its cells show while they are
// edited, with clicks and keys as the system delivers them: new rows after the row clicked,
// whatever its kind, though a dialog took the keys meanwhile; a start time edited as four
// digits however often it is edited, and typed into a cell reached by keys, shown as a time
// again with its totals; what a break and the end of show keep of what is typed on them.
#include "RundownViewFixture.h"
#include "controls/GXControl.h"

namespace {

class RundownPlaces : public RundownView
{
protected:
    void SetUp() override
    {
        RundownView::SetUp();
        AddThreeScripts(); // Lead, Sport, Weather, a break, the end of show
        // As the program's show view: a changed field retimes the show, which rewrites the grid.
        m_pView->m_bRetimeOnChange = true;
        m_frame.SetActiveWindow();
        m_pView->m_Grid.SetFocus();
    }
    // The text of the window that has the keys (a cell's editor while one edits).
    static std::string FocusText()
    {
        char text[64] = "";
        ::GetWindowTextA(::GetFocus(), text, sizeof text);
        return text;
    }
    ROWCOL Column(int index) const { return (ROWCOL)m_pView->m_Columns.col[index]; }
};

// ---- a new row goes after the row clicked --------------------------------------------------

TEST_F(RundownPlaces, ABreakGoesAfterTheRowClickedThoughADialogTookTheKeys)
{
    struct Case
    {
        ROWCOL row;
        int column; // an entry of sColumns, or -1 for the row's header
        const char* slugs; // afterwards
    } cases[] = {
        {4, COLIDX_SLUG, "Lead,Sport,Weather,{Break},{Break},{EndOfShow}"},
        {4, -1, "Lead,Sport,Weather,{Break},{Break},{EndOfShow}"},
        {5, COLIDX_SLUG, "Lead,Sport,Weather,{Break},{EndOfShow},{Break}"},
        {5, COLIDX_SOT, "Lead,Sport,Weather,{Break},{EndOfShow},{Break}"},
        {2, COLIDX_SLUG, "Lead,Sport,{Break},Weather,{Break},{EndOfShow}"},
    };
    for (const Case& c : cases) {
        AddThreeScripts();
        CFileInfo* end = static_cast<CFileInfo*>(m_pView->m_ScriptList.GetTail());
        end->SOT = "00:00:00";
        m_pView->m_Grid.SetFocus();
        Click(c.row, c.column < 0 ? 0 : Column(c.column));
        // The Break Time dialog takes the keys; the rundown's current row stays.
        CEdit dialogBox;
        ASSERT_TRUE(dialogBox.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_frame, 77));
        dialogBox.SetFocus();
        PumpAsProgram();
        m_pView->AddBreak(60);
        EXPECT_EQ(Slugs(), c.slugs) << "row " << c.row << " column " << c.column;
        // Leaving the end of show's cells changed nothing of it.
        EXPECT_STREQ(end->SOT, "00:00:00") << "row " << c.row << " column " << c.column;
        dialogBox.DestroyWindow();
    }
}

// ---- the row numbers are whole ------------------------------------------------------------

TEST_F(RundownPlaces, TheRowHeadingsAreWideEnoughForTheLargestNumber)
{
    CGXGridWnd& grid = m_pView->m_Grid;
    for (int rows : {5, 99, 300, 1200, 5}) {
        m_pView->CleanUpShowList();
        for (int i = 1; i < rows; ++i)
            AddRow(ROW_SCRIPT, "Story");
        AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
        Refresh();
        ASSERT_EQ(grid.GetRowCount(), (ROWCOL)rows);
        // The last number's text, measured in the font its heading is drawn in, fits the
        // heading's text area; and the column is the design's 20 pixels where that holds.
        CGXStyle style;
        grid.ComposeStyleRowCol((ROWCOL)rows, 0, &style);
        CGXControl* heading = grid.LookupControl(style.GetControl());
        ASSERT_NE(heading, nullptr);
        CString number;
        heading->FormatDisplayText(number, (ROWCOL)rows, 0, nullptr, style);
        EXPECT_EQ(number, std::to_string(rows).c_str());
        CClientDC dc(&grid);
        CFont* old = heading->LoadFont(&dc, style, &grid.GetStandardStyle());
        const int needed = dc.GetTextExtent(number).cx;
        if (old != nullptr)
            dc.SelectObject(old);
        const int width = grid.GetColWidth(0);
        const CRect cell(0, 0, width, grid.GetRowHeight(0));
        const CRect text = heading->GetCellRect((ROWCOL)rows, 0, &cell, &style);
        EXPECT_GE(text.Width(), needed) << rows << " rows, the column " << width << " wide";
        const CRect design(0, 0, RUNDOWN_ROW_HEADING_WIDTH, grid.GetRowHeight(0));
        if (heading->GetCellRect((ROWCOL)rows, 0, &design, &style).Width() >= needed) {
            EXPECT_EQ(width, RUNDOWN_ROW_HEADING_WIDTH) << rows << " rows";
        }
    }
}

// ---- a start time is edited as four digits -------------------------------------------------

TEST_F(RundownPlaces, AStartTimeIsEditedAsFourDigitsEveryTimeAndShownAsATimeAgain)
{
    // Sport: ERT 1:00, SOT 0:20; Cume before it 0:40.
    const ROWCOL sot = Column(COLIDX_SOT);
    struct Edit
    {
        const char* keys; // typed after End ('\b': Backspace)
        const char* editor; // the cell's editor shows
        const char *sotShown, *ttl, *weatherCume; // afterwards
    } edits[] = {
        {"5", "0020", "00:00:20", "00:01:20", "00:02:40"}, // the four digits are there
        {"5", "0020", "00:00:20", "00:01:20", "00:02:40"}, // the same once more
        {"\b5", "0025", "00:00:25", "00:01:25", "00:02:45"},
        {"\b\b30", "0030", "00:00:30", "00:01:30", "00:02:50"},
        {"", "0030", "00:00:30", "00:01:30", "00:02:50"},
    };
    CGridKeyboard keys;
    for (const Edit& e : edits) {
        Click(2, sot);
        keys.Press(VK_END);
        for (const char* p = e.keys; *p != 0; ++p) {
            if (*p == '\b')
                keys.Press(VK_BACK, '\b');
            else
                keys.Type(std::string(1, *p).c_str());
        }
        EXPECT_EQ(FocusText(), e.editor) << "after End and " << e.keys;
        keys.Press(VK_RETURN, '\r');
        EXPECT_STREQ(Cell(2, COLIDX_SOT), e.sotShown) << e.keys;
        EXPECT_STREQ(Cell(2, COLIDX_TTL), e.ttl) << e.keys;
        EXPECT_STREQ(Cell(3, COLIDX_CUME), e.weatherCume) << e.keys;
        CFileInfo* sport = static_cast<CFileInfo*>(
            m_pView->m_ScriptList.GetAt(m_pView->m_ScriptList.FindIndex(1)));
        EXPECT_STREQ(sport->SOT, e.sotShown) << e.keys;
    }
}

TEST_F(RundownPlaces, AStartTimeTypedIntoTheCurrentCellKeepsEveryDigit)
{
    // The SOT cell is reached by keys and typed into at once, without a click into it.
    const ROWCOL slug = Column(COLIDX_SLUG), ert = Column(COLIDX_ERT);
    const ROWCOL talent = Column(COLIDX_TALENT);
    struct Route
    {
        ROWCOL clicked;
        const char* changed; // typed into the cell clicked first (null: nothing)
        UINT keys[3]; // pressed after the click to reach the SOT cell (0: none)
        const char* typed;
        const char *sot, *ttl; // Sport's, afterwards (ERT 1:00)
        const char *slug, *talent; // and its slug and talent
        bool middle = false; // the cell to change clicked in its middle, beside its text
    } routes[] = {
        {slug, nullptr, {VK_TAB, VK_TAB, 0}, "1145", "00:11:45", "00:12:45", "Sport", "Ben"},
        {ert, nullptr, {VK_RIGHT, 0, 0}, "1145", "00:11:45", "00:12:45", "Sport", "Ben"},
        {ert, nullptr, {VK_TAB, 0, 0}, "2005", "00:20:05", "00:21:05", "Sport", "Ben"},
        // A cell changed before the Tabs (typed on after its text, where the click just after
        // it left the caret): its row takes it as it is left, and the move goes on from it (the
        // rows written again keep it current).
        {slug, "x", {VK_TAB, VK_TAB, 0}, "0130", "00:01:30", "00:02:30", "Sportx", "Ben"},
        // A click beside the text starts no edit: the letter typed then replaces the slug.
        {slug, "x", {VK_TAB, VK_TAB, 0}, "0130", "00:01:30", "00:02:30", "x", "Ben", true},
        {talent,
         "Cam",
         {VK_TAB, VK_TAB, VK_TAB},
         "0130",
         "00:01:30",
         "00:02:30",
         "Sport",
         "BenCam"},
    };
    CGridKeyboard keys;
    for (const Route& r : routes) {
        AddThreeScripts();
        m_pView->m_Grid.SetFocus();
        // A cell to change is clicked just after its text, where the typing goes on (or
        // beside it).
        if (r.changed != nullptr) {
            if (r.middle)
                Click(2, r.clicked);
            else
                ClickAfterText(2, r.clicked);
            keys.Type(r.changed);
        } else {
            Click(2, r.clicked);
        }
        for (UINT key : r.keys)
            if (key != 0)
                keys.Press(key, key == VK_TAB ? '\t' : 0);
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(m_pView->m_Grid.GetCurrentCell(row, col));
        ASSERT_EQ(col, Column(COLIDX_SOT)) << r.typed;
        keys.Type(r.typed);
        EXPECT_EQ(FocusText(), r.typed) << "the cell's editor, after " << r.typed;
        keys.Press(VK_RETURN, '\r');
        CFileInfo* sport = static_cast<CFileInfo*>(
            m_pView->m_ScriptList.GetAt(m_pView->m_ScriptList.FindIndex(1)));
        EXPECT_STREQ(sport->SOT, r.sot) << r.typed;
        EXPECT_STREQ(sport->TTL, r.ttl) << r.typed;
        EXPECT_STREQ(Cell(2, COLIDX_SOT), r.sot) << r.typed;
        EXPECT_STREQ(sport->Slug, r.slug) << r.typed;
        EXPECT_STREQ(sport->Talent, r.talent) << r.typed;
    }
}

// ---- an edit reaches its row when the cell's control reports a change ------------------------

TEST_F(RundownPlaces, AnEditReachesItsRowWhenTheCellsControlReportsAChange)
{
    const ROWCOL slug = Column(COLIDX_SLUG), sot = Column(COLIDX_SOT);
    struct Case
    {
        const char* name;
        ROWCOL clicked;
        const char* keys; // typed after the click and End ('\b' Backspace, '\x1b' Esc)
        int changes; // ChangeGridField calls: the show marked modified
        const char *slug, *sot; // Sport's afterwards (its start time stored as 0:01:30)
    } cases[] = {
        {"typed", slug, "x", 1, "Sportx", "0:01:30"},
        // Typed and taken back: a change all the same.
        {"typed and taken back", slug, "x\b", 1, "Sport", "0:01:30"},
        {"typed and dropped with Esc", slug, "x\x1b", 0, "Sport", "0:01:30"},
        {"start time typed", sot, "\b\b45", 1, "Sport", "00:01:45"},
        // Clicked into and left as it was: no change, though it reads back as 00:01:30.
        {"start time left", sot, "", 0, "Sport", "0:01:30"},
    };
    CGridKeyboard keys;
    for (const Case& c : cases) {
        AddThreeScripts();
        CFileInfo* sport = static_cast<CFileInfo*>(
            m_pView->m_ScriptList.GetAt(m_pView->m_ScriptList.FindIndex(1)));
        sport->SOT = "0:01:30";
        Refresh();
        m_pView->m_nFieldChanges = 0;
        m_pView->m_Grid.SetFocus();
        Click(2, c.clicked);
        keys.Press(VK_END);
        for (const char* p = c.keys; *p != 0; ++p) {
            if (*p == '\b')
                keys.Press(VK_BACK, '\b');
            else if (*p == '\x1b')
                keys.Press(VK_ESCAPE, 0x1b);
            else
                keys.Type(std::string(1, *p).c_str());
        }
        keys.Press(VK_RETURN, '\r');
        EXPECT_EQ(m_pView->m_nFieldChanges, c.changes) << c.name;
        EXPECT_STREQ(sport->Slug, c.slug) << c.name;
        EXPECT_STREQ(sport->SOT, c.sot) << c.name;
    }
}

// ---- what is typed on a break or the end of show ---------------------------------------------

TEST_F(RundownPlaces, ABreakAndTheEndOfShowKeepWhatTheirCellsTakeAndShowWhatTheyKeep)
{
    struct Case
    {
        ROWCOL row; // 4: the break, 5: the end of show
        int column;
        const char* typed;
        const char* kept; // the row's member afterwards
        const char* shown; // the cell, after the grid was written again from the rows
    } cases[] = {
        {4, COLIDX_TALENT, "Cam2", "Cam2", "Cam2"},
        {4, COLIDX_PAGENO, "B", "B", "B"},
        {5, COLIDX_TALENT, "Studio", "Studio", "Studio"},
        // The slug cell shows the row's kind, which no typing changes.
        {4, COLIDX_SLUG, "Promo", "{Break}", "Break"},
        {5, COLIDX_SLUG, "Promo", "{EndOfShow}", "End of Show"},
        // A break's length is its TTL: a start time typed on it changes nothing.
        {4, COLIDX_SOT, "0100", "00:00:00", ""},
        {5, COLIDX_SOT, "0100", "00:00:00", ""},
    };
    CGridKeyboard keys;
    for (const Case& c : cases) {
        AddThreeScripts();
        m_pView->m_Grid.SetFocus();
        CFileInfo* row = static_cast<CFileInfo*>(
            m_pView->m_ScriptList.GetAt(m_pView->m_ScriptList.FindIndex((INT_PTR)c.row - 1)));
        Click(c.row, Column(c.column));
        keys.Type(c.typed);
        keys.Press(VK_RETURN, '\r');
        const CString kept = c.column == COLIDX_TALENT ? row->Talent
            : c.column == COLIDX_PAGENO                ? row->PageNo
            : c.column == COLIDX_SLUG                  ? row->Slug
                                                       : row->SOT;
        const std::string what = std::string(c.typed) + " in row " + std::to_string(c.row);
        EXPECT_STREQ(kept, c.kept) << what;
        // What the cell shows now is what the show holds, before and after a rewrite.
        EXPECT_STREQ(Cell(c.row, c.column), c.shown) << what;
        Refresh();
        EXPECT_STREQ(Cell(c.row, c.column), c.shown) << what << ", written again";
        // The break keeps its length, and the times after it follow it.
        CFileInfo* brk = static_cast<CFileInfo*>(
            m_pView->m_ScriptList.GetAt(m_pView->m_ScriptList.FindIndex(3)));
        EXPECT_STREQ(brk->TTL, "00:01:30") << what;
        EXPECT_EQ(brk->BreakSeconds, 90) << what;
        EXPECT_STREQ(Cell(4, COLIDX_TTL), "00:01:30") << what;
        EXPECT_STREQ(Cell(4, COLIDX_CUME), "00:04:10") << what;
    }
}

} // namespace
