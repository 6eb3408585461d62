// Cut, copy and paste of cell text through the clipboard, between grids, into grids too
// small, with more than one range selected, and the text bounded by its block.
#include "ExchangeTestSupport.h"
#include "core/GXResourceString.h"
#include "core/GXStylesMap.h"
#include "features/GXCommand.h"
#include "fw_test_support.h"

TEST(GridClipboard, CopyABlockAndPasteItIntoAnotherGrid)
{
    CExchangeGrid a(6, 4), b(8, 6);
    a.Fill(1, 1, "a,b,c|d,e,f|g,h,i");
    a.Select(CGXRange(1, 1, 2, 3));
    ASSERT_TRUE(a.Grid().CanCopy());
    ASSERT_TRUE(a.Grid().Copy());
    EXPECT_STREQ("a\tb\tc\r\nd\te\tf\r\n", ClipboardText());

    b.Grid().SetCurrentCell(4, 2);
    ASSERT_TRUE(b.Grid().CanPaste());
    ASSERT_TRUE(b.Grid().Paste());
    EXPECT_STREQ(".,.,.,.|.,a,b,c|.,d,e,f|.,.,.,.", b.Values(CGXRange(3, 1, 6, 4)));
}

TEST(GridClipboard, CopyWritesRangesWithoutGapsAndCellsOnOneLine)
{
    CExchangeGrid g(6, 3);
    g.Fill(1, 1, "a,b,c|d,e,f|g,h,i|j,k,l|m,n,o");
    // Rows 1-2 and 4-5 export as four rows with no gap.
    g.Select(CGXRange(1, 1, 2, 2));
    g.Select(CGXRange(4, 1, 5, 2));
    ASSERT_TRUE(g.Grid().Copy());
    EXPECT_STREQ("a\tb\r\nd\te\r\nj\tk\r\nm\tn\r\n", ClipboardText());
    EXPECT_EQ(4u, g.Grid().m_nLastExportRows);
    EXPECT_EQ(2u, g.Grid().m_nLastExportCols);

    // One cell alone: its text without a line break; its line breaks as one blank, or as
    // escapes when asked for.
    g.Unselect();
    g.Grid().SetValueRange(CGXRange(6, 1, 6, 1), "two\r\nlines");
    g.Grid().SetCurrentCell(6, 1);
    ASSERT_TRUE(g.Grid().Copy());
    EXPECT_STREQ("two lines", ClipboardText());
    g.Grid().m_nClipboardFlags |= GX_CLIP_ESCAPES;
    ASSERT_TRUE(g.Grid().Copy());
    EXPECT_STREQ("two\\r\\nlines", ClipboardText());
}

TEST(GridClipboard, PastedTextAddsRowsUnlessTheGridForbidsIt)
{
    for (BOOL bNoAdd : {FALSE, TRUE}) {
        CExchangeGrid g(4, 3);
        if (bNoAdd)
            g.Grid().m_nClipboardFlags |= GX_CLIP_NOADDROWS | GX_CLIP_NOADDCOLS;
        const char text[] = "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\t11\t12\r\n";
        PutClipboardBytes(text, sizeof(text));
        g.Grid().SetCurrentCell(3, 2);
        ASSERT_TRUE(g.Grid().Paste() || bNoAdd);
        if (bNoAdd) {
            EXPECT_EQ(4u, g.Grid().GetRowCount());
            EXPECT_EQ(3u, g.Grid().GetColCount());
            EXPECT_STREQ("1,2|5,6", g.Values(CGXRange(3, 2, 4, 3)));
        } else {
            // No empty row for the closing line break.
            EXPECT_EQ(5u, g.Grid().GetRowCount());
            EXPECT_EQ(5u, g.Grid().GetColCount());
            EXPECT_STREQ("1,2,3,4|5,6,7,8|9,10,11,12", g.Values(CGXRange(3, 2, 5, 5)));
        }
    }
}

namespace {
// A grid whose cells refuse one text, as a cell's control refuses a value it cannot take.
class CRefusingGrid : public CGXGridWnd
{
public:
    BOOL PutCellText(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText, UINT flags) override
    {
        if (CString(pszText) == "bad")
            return FALSE;
        return CGXGridWnd::PutCellText(nRow, nCol, pszText, flags);
    }
};
} // namespace

// A text import stopped by a refused cell keeps the cells it stored before and the rows and
// columns they need, and gives back those it added for cells it never stored.
TEST(GridClipboard, AnImportStoppedByARefusalKeepsNoRowsOrColumnsItLeftEmpty)
{
    struct Case
    {
        const char* pszWhat;
        const char* pszText;
        ROWCOL nRow, nCol; // where it goes into a grid of 4 rows and 2 columns
        ROWCOL nRows, nCols; // the grid's size after it
        const char* pszValues; // rows 3 to the last, columns 1 to 2
    } cases[] = {
        {"refused in its second row", "1\t2\r\n3\tbad\r\n5\t6\r\n", 3, 1, 4, 2, "1,2|3,."},
        {"refused in the row it added", "1\t2\r\n3\t4\r\nbad\t6\r\n", 3, 1, 4, 2, "1,2|3,4"},
        {"refused after a cell of the row it added", "1\t2\r\n3\t4\r\n5\tbad\r\n", 3, 1, 5, 2,
         "1,2|3,4|5,."},
        {"refused at its first cell", "bad\tx\r\ny\tz\r\n", 4, 2, 4, 2, ".,.|.,."},
        {"refused in the column it added", "a\tb\tbad\r\n", 3, 1, 4, 2, "a,b|.,."},
    };
    for (const Case& c : cases) {
        CExchangeGrid g(4, 2, new CRefusingGrid);
        EXPECT_FALSE(g.Grid().ImportText(c.pszText, (DWORD)strlen(c.pszText) + 1, c.nRow, c.nCol,
                                         GX_INVALIDATE))
            << c.pszWhat;
        EXPECT_EQ(c.nRows, g.Grid().GetRowCount()) << c.pszWhat;
        EXPECT_EQ(c.nCols, g.Grid().GetColCount()) << c.pszWhat;
        EXPECT_STREQ(c.pszValues, g.Values(CGXRange(3, 1, c.nRows, 2))) << c.pszWhat;
    }
}

TEST(GridClipboard, PastedTextEndsWithItsBlock)
{
    CExchangeGrid g(4, 4);
    // The text of a block ends at the block's size even without a closing zero.
    EXPECT_TRUE(g.Grid().ImportText("p\tq\r\nr", 3, 3, 1, GX_INVALIDATE));
    EXPECT_STREQ("p,q|.,.", g.Values(CGXRange(3, 1, 4, 2)));
    EXPECT_TRUE(g.Grid().ImportText("s\tt\r\nu", 6, 1, 1, GX_INVALIDATE));
    EXPECT_STREQ("s,t|u,.", g.Values(CGXRange(1, 1, 2, 2)));
}

TEST(GridClipboard, PasteIntoTwoRangesSaysItCannotAndPastesNothing)
{
    CExchangeGrid g(6, 3);
    PutClipboardBytes("v", 2);
    g.Select(CGXRange(1, 1, 1, 1));
    g.Select(CGXRange(3, 1, 3, 1));
    CMessageBoxRecorder boxes(IDOK);
    EXPECT_FALSE(g.Grid().Paste());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("This command cannot be used on multiple selections.", boxes.Text(0));
    EXPECT_STREQ(".|.|.", g.Values(CGXRange(1, 1, 3, 1)));
}

TEST(GridClipboard, CutCopiesThenClearsTheValues)
{
    CExchangeGrid g(3, 3);
    g.Fill(1, 1, "a,b|c,d");
    CGXStyle bold;
    bold.SetInterior(RGB(1, 2, 3));
    g.Grid().SetStyleRange(CGXRange(1, 1, 1, 1), bold);
    g.Select(CGXRange(1, 1, 2, 2));
    ASSERT_TRUE(g.Grid().CanCut());
    ASSERT_TRUE(g.Grid().Cut());
    EXPECT_STREQ("a\tb\r\nc\td\r\n", ClipboardText());
    EXPECT_STREQ(".,.|.,.", g.Values(CGXRange(1, 1, 2, 2)));
    // Without the style format a cut empties values only.
    CGXStyle style;
    g.Grid().ComposeStyleRowCol(1, 1, &style);
    EXPECT_EQ(RGB(1, 2, 3), style.GetInterior().GetColor());

    g.Grid().SetReadOnly(TRUE);
    EXPECT_FALSE(g.Grid().CanCut());
}

TEST(GridClipboard, StylesTravelToAnotherGridInTheGridsOwnFormat)
{
    GXImplementStyleSerialize(); // the library's start switches it on
    CExchangeGrid a(4, 4), b(6, 6);
    for (CExchangeGrid* p : {&a, &b})
        p->Grid().m_nClipboardFlags = GX_CLIP_TEXT | GX_CLIP_STYLES;
    a.Fill(1, 1, "a,b|c,d");
    CGXStyle red;
    red.SetInterior(RGB(200, 0, 0)).SetHorizontalAlignment(DT_RIGHT);
    a.Grid().SetStyleRange(CGXRange(1, 2, 1, 2), red);
    CGXStyle blueOnly; // a cell with a style and no value
    blueOnly.SetInterior(RGB(0, 0, 200));
    a.Grid().SetStyleRange(CGXRange(2, 1, 2, 1), blueOnly);
    a.Grid().SetValueRange(CGXRange(2, 1, 2, 1), "");
    a.Select(CGXRange(1, 1, 2, 2));
    ASSERT_TRUE(a.Grid().Copy());
    const UINT nFormat = GXGetLibraryState().m_nClipboardFormat;
    ASSERT_NE(0u, nFormat);
    EXPECT_TRUE(::IsClipboardFormatAvailable(nFormat));
    EXPECT_STREQ("a\tb\r\n\td\r\n", ClipboardText()); // the text goes along for other programs

    b.Grid().SetCurrentCell(3, 3);
    GXImplementUndoRedo(&b.Grid());
    ASSERT_TRUE(b.Grid().Paste());
    EXPECT_STREQ(".,.,.,.|.,a,b,.|.,.,d,.|.,.,.,.", b.Values(CGXRange(2, 2, 5, 5)));
    // One undo step, named as a paste of text is: the menu reads "Undo Paste".
    const CObList& undo = b.Grid().GetParam()->m_undoList;
    ASSERT_EQ(1, undo.GetCount());
    EXPECT_STREQ("Paste", static_cast<CGXCommand*>(undo.GetHead())->GetName());
    CString strStylePaste; // the library's own text for it, which a program may word anew
    GXLoadString(20154, strStylePaste);
    EXPECT_STREQ(strStylePaste, static_cast<CGXCommand*>(undo.GetHead())->GetName());
    CGXStyle style;
    b.Grid().ComposeStyleRowCol(3, 4, &style);
    EXPECT_EQ(RGB(200, 0, 0), style.GetInterior().GetColor());
    EXPECT_EQ((DWORD)DT_RIGHT, style.GetHorizontalAlignment());
    b.Grid().ComposeStyleRowCol(4, 3, &style);
    EXPECT_EQ(RGB(0, 0, 200), style.GetInterior().GetColor());
    b.Grid().ComposeStyleRowCol(3, 3, &style);
    EXPECT_NE(RGB(200, 0, 0), style.GetInterior().GetColor());
    EXPECT_NE(RGB(0, 0, 200), style.GetInterior().GetColor());

    // A grid that takes text only gets the values without the styles.
    CExchangeGrid c(4, 4);
    c.Grid().SetCurrentCell(1, 1);
    ASSERT_TRUE(c.Grid().Paste());
    EXPECT_STREQ("a,b|.,d", c.Values(CGXRange(1, 1, 2, 2)));
    c.Grid().ComposeStyleRowCol(1, 2, &style);
    EXPECT_NE(RGB(200, 0, 0), style.GetInterior().GetColor());
}

// A cell whose style names a base style keeps it through the grids' own format: the base
// style travels by name, and the grid pasted into gives it its own id for that name.
TEST(GridClipboard, PastedStylesKeepTheirBaseStylesByName)
{
    GXImplementStyleSerialize();
    CExchangeGrid a(4, 4), b(4, 4);
    for (CExchangeGrid* p : {&a, &b})
        p->Grid().m_nClipboardFlags = GX_CLIP_TEXT | GX_CLIP_STYLES;
    CGXStyle headline, note;
    headline.SetInterior(RGB(0, 160, 0));
    note.SetInterior(RGB(160, 160, 0));
    // The same name under another id in the grid pasted into.
    CGXStylesMap* pTarget = b.Grid().GetParam()->GetStylesMap();
    ASSERT_NE(nullptr, pTarget);
    ASSERT_NE(0, pTarget->AddBaseStyle("Note", note));
    const WORD nTargetHeadline = pTarget->AddBaseStyle("Headline", headline);
    const WORD nHeadline = a.Grid().GetParam()->GetStylesMap()->AddBaseStyle("Headline", headline);
    ASSERT_NE(0, nHeadline);
    ASSERT_NE(nHeadline, nTargetHeadline);

    a.Grid().SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetBaseStyle(nHeadline));
    a.Grid().SetValueRange(CGXRange(1, 1, 1, 1), "lead");
    // The standard style, named by its string id.
    const WORD nStandard = a.Grid().GetParam()->GetStylesMap()->GetStandardStyleId();
    a.Grid().SetStyleRange(CGXRange(1, 2, 1, 2), CGXStyle().SetBaseStyle(nStandard));
    a.Grid().SetValueRange(CGXRange(1, 2, 1, 2), "plain");
    a.Select(CGXRange(1, 1, 1, 2));
    ASSERT_TRUE(a.Grid().Copy());
    b.Grid().SetCurrentCell(2, 2);
    ASSERT_TRUE(b.Grid().Paste());

    EXPECT_STREQ("lead,plain", b.Values(CGXRange(2, 2, 2, 3)));
    CGXStyle lead, plain, composed;
    ASSERT_TRUE(b.Grid().GetStyleRowCol(2, 2, lead, gxCopy, 0));
    EXPECT_EQ(nTargetHeadline, lead.GetBaseStyle());
    b.Grid().ComposeStyleRowCol(2, 2, &composed);
    EXPECT_EQ(RGB(0, 160, 0), composed.GetInterior().GetColor());
    ASSERT_TRUE(b.Grid().GetStyleRowCol(2, 3, plain, gxCopy, 0));
    EXPECT_EQ(pTarget->GetStandardStyleId(), plain.GetBaseStyle());

    // The archive's own document is back once the exchange is over.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CGXStylesMap own;
    ar.m_pDocument = reinterpret_cast<CDocument*>(static_cast<CObject*>(&own));
    CGXRangeList ranges;
    ranges.AddRange(CGXRange(1, 1, 1, 2));
    ASSERT_TRUE(a.Grid().ExportStyles(ar, ranges));
    EXPECT_EQ(static_cast<CObject*>(&own), reinterpret_cast<CObject*>(ar.m_pDocument));
    ar.Close();
}

// How far an import of text is goes by the bytes read: a text of one long row, as one of
// many rows, reaches its end.
TEST(GridClipboard, AnImportOfTextShowsHowFarItIsByTheBytesRead)
{
    for (const char* pszText : {"a\tb\tc\td", "a\r\nb\r\nc\r\nd"}) {
        SCOPED_TRACE(pszText);
        CExchangeGrid g(2, 2);
        GXGetLongOperationSettings().nPercent = -1;
        ASSERT_TRUE(g.Grid().ImportText(pszText, (DWORD)strlen(pszText), 1, 1, GX_INVALIDATE));
        EXPECT_EQ(100, GXGetLongOperationSettings().nPercent);
    }
}
