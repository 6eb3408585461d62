// The order a sort finds comes from the texts the grid makes of its keys: a derived grid's own
// key texts, the text a cell's control makes of its value, and what each class answers for
// itself about reading a stored value straight.
#include "SortGrid.h"
#include "GridTestClock.h"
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

namespace {
CString Reversed(const CString& s)
{
    CString r;
    for (int i = s.GetLength() - 1; i >= 0; --i)
        r += s[i];
    return r;
}

// Reverses a value of column 1 (below the headers) while bReverse is set.
void ReverseKeyValue(BOOL bReverse, ROWCOL nRow, ROWCOL nCol, CGXStyle& style)
{
    if (bReverse && nRow > 0 && nCol == 1 && style.GetInclude(gxValue))
        style.SetValue(Reversed(style.GetValue()));
}

// Derived grids that sort column 1 by its texts reversed, each through another member.
struct CKeyGrid : CGXGridWnd
{
    void GetSortKey(CGXControl* pControl, ROWCOL nRow, ROWCOL nCol, const CGXSortKeyInfo& key,
                    const CGXStyle& style, CString& strKey) override
    {
        CGXGridWnd::GetSortKey(pControl, nRow, nCol, key, style, strKey);
        strKey = Reversed(strKey);
    }
};
struct CComposingGrid : CGXGridWnd
{
    void ComposeCellStyle(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApply) override
    {
        CGXGridWnd::ComposeCellStyle(nRow, nCol, pStyle, bApply);
        ReverseKeyValue(m_bReverse, nRow, nCol, *pStyle);
    }
    BOOL m_bReverse = FALSE; // only while sorting: the stored values stay as they are
};
// A grid (data object) whose stored styles read column 1's values reversed.
template<class TBase>
struct CReversingReader : TBase
{
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt,
                        int nType) override
    {
        const BOOL bFound = TBase::GetStyleRowCol(nRow, nCol, style, mt, nType);
        ReverseKeyValue(m_bReverse && bFound, nRow, nCol, style);
        return bFound;
    }
    BOOL m_bReverse = FALSE;
};
using CReadingGrid = CReversingReader<CGXGridWnd>;
using CReversingData = CReversingReader<CGXData>;

// A static cell that shows its value reversed.
class CReversingStatic : public CGXStatic
{
public:
    using CGXStatic::CGXStatic;
    BOOL GetStyleText(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, CString& strText) override
    {
        CGXStatic::GetStyleText(nRow, nCol, style, strText);
        strText = Reversed(strText);
        return TRUE;
    }
};

const std::vector<const char*> kKeyTexts = {"ab", "ca", "bc", "dd"};
// Column 2 after an ascending sort by column 1: by the texts, and by the texts reversed
// ("ba", "ac", "cb", "dd").
const char* const kByTexts = "1|3|2|4";
const char* const kByReversedTexts = "2|1|3|4";
} // namespace

TEST(GridSort, ADerivedGridsOwnKeyTextsDecideTheOrder)
{
    struct Case
    {
        const char* pszName;
        std::function<CGXGridWnd*()> make;
        std::function<void(CGXGridWnd&, BOOL)> reverse; // switches the derived texts on or off
        BOOL bOwnData; // the grid takes a CReversingData
    };
    const Case cases[] = {
        {"the key member", [] { return new CKeyGrid; }, [](CGXGridWnd&, BOOL) {}, FALSE},
        {"the composed style", [] { return new CComposingGrid; },
         [](CGXGridWnd& g, BOOL b) { static_cast<CComposingGrid&>(g).m_bReverse = b; }, FALSE},
        {"the stored style read", [] { return new CReadingGrid; },
         [](CGXGridWnd& g, BOOL b) { static_cast<CReadingGrid&>(g).m_bReverse = b; }, FALSE},
        {"the data object", [] { return new CGXGridWnd; },
         [](CGXGridWnd& g, BOOL b) { static_cast<CReversingData*>(g.GetData())->m_bReverse = b; },
         TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CGridTestWindow w(1, 2, 640, 480, c.make());
        CGXGridWnd& grid = w.Grid();
        GXImplementSort(&grid);
        if (c.bOwnData) {
            grid.GetParam()->SetData(new CReversingData, TRUE);
            grid.SetColCount(2);
        }
        FillKeys(grid, kKeyTexts);
        c.reverse(grid, TRUE);
        CGXSortInfoArray keys;
        keys.Add(Key(1, gxSortAlphanumeric, gxSortAscending));
        grid.SortRows(CGXRange().SetTable(), keys);
        c.reverse(grid, FALSE);
        EXPECT_STREQ(kByReversedTexts, Column(grid, 2));
    }
}

TEST(GridSort, TheTextACellsControlMakesOfItsValueDecidesTheOrder)
{
    const WORD kReversing = 30101;
    struct Case
    {
        const char* pszName;
        CGXRange range; // where the reversing control is set
        const char* pszRows; // column 2 afterwards
    };
    const Case cases[] = {
        {"the column's style", CGXRange().SetCols(1), kByReversedTexts},
        // Only "ca" reverses: "ab", "ac", "bc", "dd".
        {"one row's style", CGXRange().SetRows(2), "1|2|3|4"},
        // Only "bc" reverses: "ab", "ca", "cb", "dd".
        {"one cell's own style", CGXRange(3, 1, 3, 1), "1|2|3|4"},
        {"no cell", CGXRange(1, 2, 4, 2), kByTexts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CSortGrid w(1, 2);
        CGXGridWnd& grid = w.Grid();
        // The cells of no control of their own are static cells.
        grid.RegisterControl(GX_IDS_CTRL_STATIC, new CGXStatic(&grid), TRUE, FALSE);
        grid.RegisterControl(kReversing, new CReversingStatic(&grid), FALSE, FALSE);
        FillKeys(grid, kKeyTexts);
        grid.SetStyleRange(c.range, CGXStyle().SetControl(kReversing));
        CGXSortInfoArray keys;
        keys.Add(Key(1, gxSortAlphanumeric, gxSortAscending));
        grid.SortRows(CGXRange().SetTable(), keys);
        EXPECT_STREQ(c.pszRows, Column(grid, 2));
    }
}

TEST(GridSort, WhatMayBeReadStraightFromAStoredValueIsAnsweredByEachClassForItselfAlone)
{
    CSortGrid w(1, 2);
    CGXGridWnd& grid = w.Grid();
    EXPECT_TRUE(grid.MakesKeyTextsAsTheLibrary());
    EXPECT_TRUE(grid.GetData()->KeepsStylesAsTheLibrary());
    EXPECT_TRUE(CGXStyle().KeepsValueAsTheLibrary());
    // Derived classes make their texts through their members.
    CKeyGrid keyGrid;
    EXPECT_FALSE(keyGrid.MakesKeyTextsAsTheLibrary());
    EXPECT_FALSE(CReversingData().KeepsStylesAsTheLibrary());

    // A cell's control: the library's controls whose text is the value; one that makes a
    // text of its own; derived ones, whether or not they change the text.
    class CPlainStatic : public CGXStatic
    {
    public:
        using CGXStatic::CGXStatic;
    };
    CGXControlFactory factory;
    const auto made = [&](UINT nID) {
        return std::unique_ptr<CGXControl>(factory.CreateCellControl(nID, &grid));
    };
    const struct
    {
        const char* pszName;
        std::unique_ptr<CGXControl> pControl;
        BOOL bValue;
    } controls[] = {
        {"edit", made(GX_IDS_CTRL_EDIT), TRUE},
        {"static", made(GX_IDS_CTRL_STATIC), TRUE},
        {"header", made(GX_IDS_CTRL_HEADER), TRUE},
        {"check box", made(GX_IDS_CTRL_CHECKBOX), TRUE},
        {"combo box", made(GX_IDS_CTRL_COMBOBOX), TRUE},
        {"date and time", made(GX_IDS_CTRL_DATETIME), FALSE},
        {"a static that reverses its text", std::make_unique<CReversingStatic>(&grid), FALSE},
        {"a static that changes nothing", std::make_unique<CPlainStatic>(&grid), FALSE},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.pszName);
        ASSERT_NE(c.pControl, nullptr);
        EXPECT_EQ(c.pControl->StyleTextIsValue(), c.bValue);
    }
}
