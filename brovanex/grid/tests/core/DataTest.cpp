// The data object: counts, storing and reading styles, insertion, removal and moves of
// rows and columns; the size maps that follow the same changes.
#include "core/GXCollections.h"
#include "core/GXData.h"
#include "core/GXRange.h"
#include "ArchiveBytes.h"
#include <gtest/gtest.h>

namespace {
// Builds a style that carries only a value, so each stored cell can be recognised by its text.
CGXStyle Value(LPCTSTR psz)
{
    CGXStyle style;
    style.SetValue(psz);
    return style;
}

// Copies whatever is stored at the row and column in the given mode and returns its value, or "-"
// when GetStyleRowCol reports nothing stored, so empty cells read as "-" in the expected strings.
CString ValueAt(CGXData& data, ROWCOL nRow, ROWCOL nCol, int nMode = 0)
{
    CGXStyle style;
    return data.GetStyleRowCol(nRow, nCol, style, gxCopy, nMode) ? style.GetValue() : CString("-");
}
} // namespace

// Storing at row 10, column 3 raises the counts to 10 and 3 even when the style is null or
// excluded; only an overriding style leaves a value to read back.
TEST(GridData, StoringGrowsCounts)
{
    struct Case
    {
        const CGXStyle* pStyle;
        GXModifyType mt;
        const char* pszStored;
    } cases[] = {
        {nullptr, gxOverride, "-"},
        {new CGXStyle(Value("x")), gxExclude, "-"},
        {new CGXStyle(Value("x")), gxOverride, "x"},
    };
    // Each case gets a fresh data object, so counts from one case cannot make the next one pass.
    for (const Case& c : cases) {
        CGXData data;
        EXPECT_TRUE(data.PutCellStyle(10, 3, c.pStyle, c.mt, 0));
        EXPECT_EQ(10u, data.GetRowCount());
        EXPECT_EQ(3u, data.GetColCount());
        EXPECT_STREQ(c.pszStored, ValueAt(data, 10, 3));
        // The cases own their heap styles; the null first case is harmless, as deleting a null
        // pointer does nothing.
        delete c.pStyle;
    }
}

// Mode -1 addresses base styles: row n with column 0 is the style of row n, and row 0 with column
// n is the style of column n.
TEST(GridData, RowAndColumnStyles)
{
    CGXData data;
    CGXStyle row = Value("row");
    CGXStyle col = Value("col");
    data.PutCellStyle(4, 0, &row, gxOverride, -1);
    data.PutCellStyle(0, 2, &col, gxOverride, -1);
    EXPECT_STREQ("row", ValueAt(data, 4, 0, -1));
    EXPECT_STREQ("col", ValueAt(data, 0, 2, -1)); // a column style is read with row 0
    // Mode 0 sees only cell styles, so cell 4,2 reads as empty although both its row and its
    // column have styles.
    EXPECT_STREQ("-", ValueAt(data, 4, 2)); // no cell style
    CGXStyle merged;
    merged.SetMaxLength(3);
    // gxApplyNew merges the stored attributes into the target and keeps those already set, so the
    // max length of 3 survives next to the value "row".
    EXPECT_TRUE(data.GetStyleRowCol(4, 0, merged, gxApplyNew, -1));
    EXPECT_EQ(3, merged.GetMaxLength());
    EXPECT_STREQ("row", merged.GetValue());
    // An override with no style clears the row style.
    data.PutCellStyle(4, 0, nullptr, gxOverride, -1);
    EXPECT_STREQ("-", ValueAt(data, 4, 0, -1));
}

TEST(GridData, InsertRemoveCounts)
{
    CGXData data;
    CGXStyle v = Value("v");
    data.PutCellStyle(3, 1, &v, gxOverride, 0);
    // Only rows 1 to 3 exist, so removing rows 5 to 9 succeeds and changes nothing.
    EXPECT_TRUE(data.PutRowRemoval(5, 9)); // beyond the count: nothing
    EXPECT_EQ(3u, data.GetRowCount());

    data.PutRowCount(10);
    EXPECT_EQ(10u, data.GetRowCount());
    // Removing rows 5 to 20 of 10 leaves 4: the count never drops below rows that hold data.
    data.PutRowRemoval(5, 20);
    EXPECT_EQ(4u, data.GetRowCount());
    EXPECT_STREQ("v", ValueAt(data, 3, 1));

    // Inserting two rows at row 2 pushes the value from row 3 to row 5 and the count from 4 to 6.
    data.PutRowInsertion(2, 2);
    EXPECT_EQ(6u, data.GetRowCount());
    EXPECT_STREQ("v", ValueAt(data, 5, 1));
    // Removing rows 1 and 2 brings the value back from row 5 to row 3.
    data.PutRowRemoval(1, 2);
    EXPECT_STREQ("v", ValueAt(data, 3, 1));

    // Three columns inserted at column 1 move the value from column 1 to column 4.
    data.PutColInsertion(1, 3);
    EXPECT_EQ(4u, data.GetColCount());
    EXPECT_STREQ("v", ValueAt(data, 3, 4));
    // Removing columns 2 and 3 brings it from column 4 to column 2, and the count falls from 4 to
    // 2.
    data.PutColRemoval(2, 3);
    EXPECT_STREQ("v", ValueAt(data, 3, 2));
    EXPECT_EQ(2u, data.GetColCount());
    // Setting the column count below a column that holds data makes that cell unreadable, unlike
    // the row removal above, which stopped at the rows with data.
    data.PutColCount(1);
    EXPECT_STREQ("-", ValueAt(data, 3, 2));
}

TEST(GridData, MovesRowsAndColumns)
{
    // nDest is where the block's first row lands. In {2, 3, 6}, old rows 2 and 3 end at 6 and 7,
    // and rows 4 to 7 slide up to 2 to 5, giving "14567238".
    struct Case
    {
        ROWCOL nFrom, nTo, nDest;
        const char* pszOrder; // values of rows 1 to 8 afterwards
    } cases[] = {
        {2, 3, 6, "14567238"},
        {6, 7, 2, "16723458"},
        {1, 1, 8, "23456781"},
        {4, 4, 4, "12345678"},
    };
    for (const Case& c : cases) {
        CGXData data;
        // Row r of column 1 and column r of row 1 both hold the digit r, so one set of expected
        // strings serves both moves.
        for (ROWCOL r = 1; r <= 8; ++r) {
            char sz[2] = {(char)('0' + r), 0};
            CGXStyle v = Value(sz);
            data.PutCellStyle(r, 1, &v, gxOverride, 0);
            data.PutCellStyle(1, r, &v, gxOverride, 0);
        }
        // The copy by assignment starts the column move from the same contents as the row move.
        CGXData cols;
        cols = data;
        data.PutRowMove(c.nFrom, c.nTo, c.nDest);
        cols.PutColMove(c.nFrom, c.nTo, c.nDest);
        CString rowOrder, colOrder;
        for (ROWCOL r = 1; r <= 8; ++r) {
            rowOrder += ValueAt(data, r, 1);
            colOrder += ValueAt(cols, 1, r);
        }
        EXPECT_STREQ(c.pszOrder, rowOrder) << c.nFrom << "-" << c.nTo << " to " << c.nDest;
        EXPECT_STREQ(c.pszOrder, colOrder) << c.nFrom << "-" << c.nTo << " to " << c.nDest;
    }
}

TEST(GridSizeMap, RekeyedOnInsertRemoveMove)
{
    // Keys 1 to 6 hold k times 100; dump prints each value divided by 100 for keys 1 to 10, with 0
    // where a key is absent.
    auto fill = [](CGXMapDWordToLong& map) {
        for (DWORD k = 1; k <= 6; ++k)
            map[k] = (LONG)(k * 100);
    };
    auto dump = [](const CGXMapDWordToLong& map) {
        CString s;
        for (DWORD k = 1; k <= 10; ++k) {
            LONG v;
            CString part;
            part.Format("%ld ", map.Lookup(k, v) ? (long)v / 100 : 0L);
            s += part;
        }
        return s;
    };
    CGXMapDWordToLong inserted;
    fill(inserted);
    // Keys from 3 up shift by 2, leaving keys 3 and 4 empty.
    inserted.InsertKeys(3, 2);
    EXPECT_STREQ("1 2 0 0 3 4 5 6 0 0 ", dump(inserted));
    CGXMapDWordToLong removed;
    fill(removed);
    // Keys 2 and 3 are dropped, and keys 4 to 6 shift down by 2.
    removed.RemoveKeys(2, 3);
    EXPECT_STREQ("1 4 5 6 0 0 0 0 0 0 ", dump(removed));
    CGXMapDWordToLong moved;
    fill(moved);
    // The entries of keys 2 and 3 end at keys 5 and 6, while keys 4 to 6 slide down to 2 to 4.
    moved.MoveKeys(2, 3, 5);
    EXPECT_STREQ("1 4 5 6 2 3 0 0 0 0 ", dump(moved));
    CGXMapDWordToLong movedUp;
    fill(movedUp);
    // Moving keys 5 and 6 to key 1 shifts keys 1 to 4 up by 2.
    movedUp.MoveKeys(5, 6, 1);
    EXPECT_STREQ("5 6 1 2 3 4 0 0 0 0 ", dump(movedUp));

    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { removed.Serialize(ar); });
    // The four remaining entries archive as 2 leading bytes plus 8 bytes per entry: 2 + 32 = 34.
    EXPECT_EQ(2u + 4 * 8, bytes.size());
    CGXMapDWordToLong read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_STREQ(dump(removed), dump(read));
}

// Equal maps archive alike, whatever order their keys came in and however often they were
// re-keyed (a re-keying turns each bucket's chain around): the archive lists the keys in
// order.
TEST(GridSizeMap, EqualMapsArchiveAlikeInKeyOrder)
{
    CGXMapDWordToLong inOrder, mixed;
    for (DWORD k : {16u, 17u, 18u, 40u})
        inOrder[k] = (LONG)k * 10;
    for (DWORD k : {40u, 17u, 18u, 16u}) // 16 to 18 share a bucket
        mixed[k] = (LONG)k * 10;
    // Every key is below 100, so the insertion shifts none of them.
    mixed.InsertKeys(100, 1); // re-keys without changing a key
    const std::vector<BYTE> expected = StoreBytes([&](CArchive& ar) { inOrder.Serialize(ar); });
    EXPECT_EQ(expected, StoreBytes([&](CArchive& ar) { mixed.Serialize(ar); }));
    ASSERT_EQ(2u + 4 * 8, expected.size());
    const BYTE keys[] = {16, 17, 18, 40};
    // Each entry's key is read from its first byte, at offset 2 + 8i, and must come out ascending.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(keys[i], expected[2 + 8 * i]) << i;
}

TEST(GridData, ServicesOff)
{
    CGXData data;
    CDWordArray order;
    // A bare data object refuses a row reordering and a cell copy, and it has no undo information
    // to hand out.
    EXPECT_FALSE(data.PutRowOrder(CGXRange(1, 1, 1, 1), order, 0));
    EXPECT_FALSE(data.PutCellCopy(CGXRange(1, 1, 1, 1), 2, 2, 0));
    EXPECT_EQ(nullptr, data.TakeUndoInfo());
}
