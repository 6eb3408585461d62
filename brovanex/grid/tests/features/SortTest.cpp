// Sorting rows and columns: numbers, texts and dates, autodetected or given, ascending and
// descending, equal keys keeping their order; one undo step puts the rows back; a double
// click on a header sorts by it and reverses on the second click.
#include "SortGrid.h"
#include "GridTestClock.h"
#include "StatusLineWnd.h"
#include "GridTestWindow.h"
#include "controls/GXControlFactory.h"
#include "controls/GXStatic.h"
#include "core/GXData.h"
#include "res/GXResource.h"
#include "features/GXCommandFactory.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXLongOperationImp.h"
#include "features/GXSortInfo.h"
#include "fw/stdids.h"
#include "fw_test_support.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

// Each case fills column 1 with its texts, sorts the whole table by that column alone, and checks
// both columns. Column 2 holds each row's starting number, so ties show whether they kept their
// order: descending sorts do not reverse equal keys either.
TEST(GridSort, RowsSortByNumbersTextsAndDatesWithTheOriginalOrderBreakingTies)
{
    struct Case
    {
        const char* pszName;
        std::vector<const char*> texts;
        DWORD type, order;
        const char* pszKeys; // column 1 after the sort
        const char* pszRows; // column 2: where each row came from
        // The sort writes the type it settled on back into the caller's key array, so an
        // autodetect key ends up numeric, textual or date.
        DWORD settled; // the key's type afterwards
    };
    // First case, worked through: the values are 10, 9, 1000, 100 and -2000. Ascending, that is
    // row 5, then 2, 1, 4 and 3, which gives "5|2|1|4|3".
    const Case cases[] = {
        {"numbers, thousands separators and exponents",
         {"10", "9", "1,000", "100", "-2e3"},
         gxSortAutodetect,
         gxSortAscending,
         "-2e3|9|10|100|1,000",
         "5|2|1|4|3",
         gxSortNumeric},
        {"the same descending",
         {"10", "9", "1,000", "100", "-2e3"},
         gxSortAutodetect,
         gxSortDescending,
         "1,000|100|10|9|-2e3",
         "3|4|1|2|5",
         gxSortNumeric},
        {"numbers given as numeric",
         {"2,500", "1,000", "300"},
         gxSortNumeric,
         gxSortAscending,
         "300|1,000|2,500",
         "3|2|1",
         gxSortNumeric},
        {"numbers sorted as text",
         {"10", "9", "100"},
         gxSortAlphanumeric,
         gxSortAscending,
         "10|100|9",
         "1|3|2",
         gxSortAlphanumeric},
        {"one letter makes the key textual",
         {"10", "9", "x", "100"},
         gxSortAutodetect,
         gxSortAscending,
         "10|100|9|x",
         "1|4|2|3",
         gxSortAlphanumeric},
        {"texts ignore case",
         {"banana", "Apple", "cherry", "apple"},
         gxSortAutodetect,
         gxSortAscending,
         "Apple|apple|banana|cherry",
         "2|4|1|3",
         gxSortAlphanumeric},
        // These would pass as numbers too (2024 each): the dates decide.
        {"dates",
         {"2024-03-01", "2023-12-31", "2024-01-05"},
         gxSortAutodetect,
         gxSortAscending,
         "2023-12-31|2024-01-05|2024-03-01",
         "2|3|1",
         gxSortDateTime},
        {"dates descending",
         {"1/5/2024", "12/31/2023", "3/1/2024"},
         gxSortAutodetect,
         gxSortDescending,
         "3/1/2024|1/5/2024|12/31/2023",
         "3|1|2",
         gxSortDateTime},
        {"long texts alike in their first words",
         {"Headline of the day: second", "Headline of the day: first", "headline of the day: first",
          "Headline"},
         gxSortAlphanumeric,
         gxSortAscending,
         "Headline|Headline of the day: first|headline of the day: first|Headline of the day: "
         "second",
         "4|2|3|1",
         gxSortAlphanumeric},
        {"the same descending",
         {"Headline of the day: second", "Headline of the day: first", "headline of the day: first",
          "Headline"},
         gxSortAlphanumeric,
         gxSortDescending,
         "Headline of the day: second|Headline of the day: first|headline of the day: "
         "first|Headline",
         "1|2|3|4",
         gxSortAlphanumeric},
        {"long texts alike far into their keys, some equal",
         {"Rundown item 10 of the late news", "Rundown item 9 of the late news",
          "rundown item 10 of the late news", "Rundown item 10 of the late new",
          "Rundown item 10 of the late news"},
         gxSortAlphanumeric,
         gxSortAscending,
         "Rundown item 10 of the late new|Rundown item 10 of the late news|rundown item 10 of "
         "the late news|Rundown item 10 of the late news|Rundown item 9 of the late news",
         "4|1|3|5|2",
         gxSortAlphanumeric},
        {"the same descending",
         {"Rundown item 10 of the late news", "Rundown item 9 of the late news",
          "rundown item 10 of the late news", "Rundown item 10 of the late new",
          "Rundown item 10 of the late news"},
         gxSortAlphanumeric,
         gxSortDescending,
         "Rundown item 9 of the late news|Rundown item 10 of the late news|rundown item 10 of "
         "the late news|Rundown item 10 of the late news|Rundown item 10 of the late new",
         "2|1|3|5|4",
         gxSortAlphanumeric},
        {"equal keys keep their order ascending",
         {"b", "a", "b", "a"},
         gxSortAutodetect,
         gxSortAscending,
         "a|a|b|b",
         "2|4|1|3",
         gxSortAlphanumeric},
        {"and descending",
         {"1", "2", "1", "2"},
         gxSortAutodetect,
         gxSortDescending,
         "2|2|1|1",
         "2|4|1|3",
         gxSortNumeric},
    };
    // Each case gets its own grid, so no sort, undo step or key left over from a previous case can
    // affect it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CSortGrid w(1, 2);
        CGXGridWnd& grid = w.Grid();
        FillKeys(grid, c.texts);
        CGXSortInfoArray keys;
        // A single key is used, so rows with equal texts in column 1 are ordered only by where
        // they started.
        keys.Add(Key(1, c.type, c.order));
        grid.SortRows(CGXRange().SetTable(), keys);
        EXPECT_STREQ(c.pszKeys, Column(grid, 1));
        EXPECT_STREQ(c.pszRows, Column(grid, 2));
        // keys[0] is read after SortRows, because the settled type is only known once the key
        // texts have been looked at.
        EXPECT_EQ(c.settled, keys[0].sortType);
    }
}

// Column 1 groups the rows into "a" (rows 2 and 4) and "b" (rows 1, 3 and 5). Column 3,
// descending, orders each group: 7 before 1, then 10, 2, 2. The two 2s keep rows 1 and 5 in their
// order.
TEST(GridSort, TheSecondKeyDecidesBetweenRowsEqualInTheFirst)
{
    CSortGrid w(5, 3);
    CGXGridWnd& grid = w.Grid();
    FillKeys(grid, {"b", "a", "b", "a", "b"});
    const char* apszSecond[] = {"2", "7", "10", "1", "2"};
    for (ROWCOL r = 1; r <= 5; ++r)
        grid.SetValueRange(CGXRange(r, 3, r, 3), apszSecond[r - 1]);
    // The second key is autodetected, so "10" compares as a number and comes before "2" in the
    // descending order.
    CGXSortInfoArray keys;
    keys.Add(Key(1, gxSortAlphanumeric, gxSortAscending));
    keys.Add(Key(3, gxSortAutodetect, gxSortDescending));
    // The range covers rows 1 to 5 rather than the table; the result matches a table sort because
    // rows 1 to 5 are all the rows holding keys.
    grid.SortRows(CGXRange().SetRows(1, 5), keys);
    EXPECT_STREQ("2|4|3|1|5", Column(grid, 2));

    // Only the rows of the range move.
    keys.RemoveAll();
    keys.Add(Key(3, gxSortNumeric, gxSortAscending));
    // After the first sort, rows 2 to 4 hold column 3 values 1, 10 and 2 (from rows 4, 3 and 1).
    // Ascending, that is 4, 1, 3, while rows 1 and 5 stay where they are.
    grid.SortRows(CGXRange(2, 1, 4, 3), keys);
    EXPECT_STREQ("2|4|1|3|5", Column(grid, 2));
}

// The cell in row 2 gets a red interior, so the test can tell whether a cell's style travels with
// its value through sort, undo and redo.
TEST(GridSort, OneUndoStepPutsTheRowsBackAndRedoSortsAgain)
{
    CSortGrid w(1, 2);
    CGXGridWnd& grid = w.Grid();
    FillKeys(grid, {"30", "1,000", "200", "4", "50"});
    CGXStyle red;
    red.SetInterior(RGB(255, 0, 0));
    grid.SetStyleRange(CGXRange(2, 1, 2, 1), red);
    CGXGridParam& param = *grid.GetParam();
    // The undo count is taken before the sort, so the sort can be checked to add exactly one step
    // however many rows it moves.
    const INT_PTR nSteps = param.m_undoList.GetCount();

    CGXSortInfoArray keys;
    keys.Add(Key(1, gxSortAutodetect, gxSortDescending));
    grid.SortRows(CGXRange().SetTable(), keys);
    ASSERT_STREQ("1,000|200|50|30|4", Column(grid, 1));
    EXPECT_EQ(nSteps + 1, param.m_undoList.GetCount());
    // The whole cell moves: its style goes with its value.
    CGXStyle style;
    // "1,000" started in the red row 2 and now sits in row 1, so row 1 must be red.
    grid.ComposeStyleRowCol(1, 1, &style);
    EXPECT_EQ(RGB(255, 0, 0), style.GetInterior().GetColor());
    // After sorting rows by column 1, the row key records that column and the column key holds
    // (ROWCOL)-1. ColumnsSortByAKeyRow below expects the reverse after SortCols.
    EXPECT_EQ(1u, param.m_nLastSortRowKey);
    EXPECT_EQ((ROWCOL)-1, param.m_nLastSortColKey);
    EXPECT_FALSE(param.m_bLastSortAscending);

    ASSERT_TRUE(grid.Undo());
    EXPECT_STREQ("30|1,000|200|4|50", Column(grid, 1));
    EXPECT_STREQ("1|2|3|4|5", Column(grid, 2));
    // After the undo, row 2 holds "1,000" again and so must be red again.
    grid.ComposeStyleRowCol(2, 1, &style);
    EXPECT_EQ(RGB(255, 0, 0), style.GetInterior().GetColor());

    ASSERT_TRUE(grid.Redo());
    EXPECT_STREQ("1,000|200|50|30|4", Column(grid, 1));
    // A second undo after the redo must restore the rows as well, so the redone sort was recorded
    // as a step that can be undone again.
    ASSERT_TRUE(grid.Undo());
    EXPECT_STREQ("1|2|3|4|5", Column(grid, 2));
}

// Row 1 holds the key texts and row 2 each column's starting number. Ascending, the order is apple
// (3), the two figs (2, then 4) and pear (1), giving "3241".
TEST(GridSort, ColumnsSortByAKeyRow)
{
    CSortGrid w(2, 4);
    CGXGridWnd& grid = w.Grid();
    const char* apszKeys[] = {"pear", "fig", "apple", "fig"};
    for (ROWCOL c = 1; c <= 4; ++c) {
        grid.SetValueRange(CGXRange(1, c, 1, c), apszKeys[c - 1]);
        CString s;
        s.Format("%lu", c);
        grid.SetValueRange(CGXRange(2, c, 2, c), s);
    }
    CGXSortInfoArray keys;
    keys.Add(Key(1, gxSortAutodetect, gxSortAscending));
    grid.SortCols(CGXRange().SetTable(), keys);
    CString order;
    for (ROWCOL c = 1; c <= 4; ++c)
        order += grid.GetValueRowCol(2, c);
    EXPECT_STREQ("3241", order);
    EXPECT_EQ(1u, grid.GetParam()->m_nLastSortColKey);
    EXPECT_EQ((ROWCOL)-1, grid.GetParam()->m_nLastSortRowKey);

    ASSERT_TRUE(grid.Undo());
    order.Empty();
    for (ROWCOL c = 1; c <= 4; ++c)
        order += grid.GetValueRowCol(2, c);
    EXPECT_STREQ("1234", order);
}

// Column 1 starts as b, c, a and column 3 as 3, 1, 2 (the expression on the next loop line gives
// those values).
TEST(GridSort, AHeaderDoubleClickSortsAndTheSameHeaderAgainReverses)
{
    CSortGrid w(1, 3);
    CGXGridWnd& grid = w.Grid();
    FillKeys(grid, {"b", "c", "a"});
    for (ROWCOL r = 1; r <= 3; ++r)
        grid.SetValueRange(CGXRange(r, 3, r, 3), r == 2 ? "1" : (r == 1 ? "3" : "2"));

    // Off until the parameter allows it.
    EXPECT_FALSE(grid.OnLButtonDblClkRowCol(0, 1, 0, CPoint()));
    EXPECT_STREQ("b|c|a", Column(grid, 1));

    // Once m_bSortRowsOnDblClk is set, a double click on column header 1 sorts ascending. The same
    // header again sorts descending.
    grid.GetParam()->m_bSortRowsOnDblClk = TRUE;
    EXPECT_TRUE(grid.OnLButtonDblClkRowCol(0, 1, 0, CPoint()));
    EXPECT_STREQ("a|b|c", Column(grid, 1));
    EXPECT_TRUE(grid.OnLButtonDblClkRowCol(0, 1, 0, CPoint()));
    EXPECT_STREQ("c|b|a", Column(grid, 1));
    // Another column starts ascending again.
    EXPECT_TRUE(grid.OnLButtonDblClkRowCol(0, 3, 0, CPoint()));
    EXPECT_STREQ("1|2|3", Column(grid, 3));
    // A row header sorts columns only with its own setting.
    EXPECT_FALSE(grid.OnLButtonDblClkRowCol(1, 0, 0, CPoint()));
}

// The Esc key press is posted before the sort starts, so it is already waiting when the sort first
// checks for input. The recorder answers the one yes/no box it raises with nAnswer.
TEST(GridSort, EscAsksAndYesLeavesTheRowsAsTheyWereWhileNoSortsOn)
{
    GXImplementLongOperation();
    // The stepping clock makes the input check fall due on every row, so even three rows are
    // enough to reach the Esc.
    CGridSteppingClock clock(1000); // each row's check for input is due
    for (int nAnswer : {IDYES, IDNO}) {
        SCOPED_TRACE(nAnswer == IDYES ? "yes" : "no");
        CSortGrid w(1, 2);
        CGXGridWnd& grid = w.Grid();
        FillKeys(grid, {"3", "1", "2"});
        const INT_PTR nSteps = grid.GetParam()->m_undoList.GetCount();
        ASSERT_TRUE(::PostMessageA(grid.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0));
        CMessageBoxRecorder boxes(nAnswer);
        CGXSortInfoArray keys;
        keys.Add(Key(1, gxSortAutodetect, gxSortAscending));
        grid.SortRows(CGXRange().SetTable(), keys);
        ASSERT_EQ(1u, boxes.Count());
        EXPECT_EQ((UINT)MB_YESNO, boxes.Request(0).nType & MB_TYPEMASK);
        EXPECT_FALSE(boxes.Text(0).empty());
        // Yes leaves the rows in their starting order and adds no undo step. No lets the sort
        // finish and records its single step.
        if (nAnswer == IDYES) {
            EXPECT_STREQ("3|1|2", Column(grid, 1));
            EXPECT_EQ(nSteps, grid.GetParam()->m_undoList.GetCount());
        } else {
            EXPECT_STREQ("1|2|3", Column(grid, 1));
            EXPECT_EQ(nSteps + 1, grid.GetParam()->m_undoList.GetCount());
        }
    }
}

// A sort long enough for feedback shows its text in the main frame's status line and, at its
// end, gives the line back to the frame's own idle text.
TEST(GridSort, AfterALongSortTheFrameShowsItsIdleTextAgain)
{
    GXImplementLongOperation();
    GXTestEnsureGridClasses();
    CStatusLineWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr));
    // As in the Esc test, the clock makes the sort count as long enough for feedback on three
    // rows.
    CGridSteppingClock clock(1000); // each row's check for input is due
    GXLongOperationSettings& settings = GXGetLongOperationSettings();
    // The long-operation settings are pointed at this frame for the sort only. The previous frame
    // handle is put back right after SortRows, before any assertion can end the test.
    const HWND hOldFrame = std::exchange(settings.hFrame, frame.GetSafeHwnd());
    CSortGrid w(1, 2);
    CGXGridWnd& grid = w.Grid();
    FillKeys(grid, {"3", "1", "2"});
    // Texts shown while the grid was being created are dropped, so m_shown.front() is the first
    // text the sort itself shows.
    frame.m_shown.clear();
    CGXSortInfoArray keys;
    keys.Add(Key(1, gxSortAutodetect, gxSortAscending));
    grid.SortRows(CGXRange().SetTable(), keys);
    settings.hFrame = hOldFrame;
    EXPECT_STREQ("1|2|3", Column(grid, 1));
    ASSERT_FALSE(frame.m_shown.empty());
    EXPECT_EQ(0, frame.m_shown.front().Find("Sorting...")) << frame.m_shown.front();
    // At the end, the line is given back through AFX_IDS_IDLEMESSAGE with no text of its own,
    // which is the frame's idle text.
    EXPECT_EQ((UINT)AFX_IDS_IDLEMESSAGE, frame.m_nId);
    EXPECT_TRUE(frame.m_strText.IsEmpty());
    frame.DestroyWindow();
}

// The user's clicks and keys made while a long operation runs wait for its end, in their order:
// none is lost (a click on a close box meanwhile still closes the window).
TEST(GridSort, ClicksAndKeysMadeWhileTheRowsSortWaitForTheSortToEnd)
{
    GXImplementLongOperation();
    CGridSteppingClock clock(1000); // each row's check for input is due
    CSortGrid w(1, 2);
    CGXGridWnd& grid = w.Grid();
    FillKeys(grid, {"3", "1", "2"});
    // Mouse messages are posted with wParam 0 and key messages with 'A'. All of them are queued
    // before the sort begins.
    const UINT anSent[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP};
    for (UINT nMessage : anSent)
        ASSERT_TRUE(::PostMessageA(grid.m_hWnd, nMessage,
                                   nMessage >= WM_KEYFIRST && nMessage <= WM_KEYLAST ? 'A' : 0, 0));
    CGXSortInfoArray keys;
    keys.Add(Key(1, gxSortAutodetect, gxSortAscending));
    grid.SortRows(CGXRange().SetTable(), keys);
    EXPECT_STREQ("1|2|3", Column(grid, 1));
    // Each message is looked for by its own type with PM_REMOVE. Every one must still be in the
    // queue, so the sort's input checks consumed none of them.
    for (UINT nMessage : anSent) {
        MSG msg = {};
        EXPECT_TRUE(::PeekMessageA(&msg, grid.m_hWnd, nMessage, nMessage, PM_REMOVE))
            << "message " << std::hex << nMessage;
    }
}
