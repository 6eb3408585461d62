// CGXSortKeyReader: the key texts of a sort's rows (columns). Where the grid and its data
// object make a cell's key text as the library's own classes do (they say so:
// MakesKeyTextsAsTheLibrary, KeepsStylesAsTheLibrary), a cell that stores a value and nothing
// else gives that value straight away, without composing its style, when its style keeps the
// value as the library's does and its control's text of a cell is the value
// (StyleTextIsValue). Every other cell's text, and every text of a grid or data object that
// does not say so (a derived one), is made through the grid's members as before.
#pragma once
#include "core/GXGridCore.h"
#include "features/GXSortInfo.h"

#include <vector>

class CGXData;

class CGXSortKeyReader
{
public:
    CGXSortKeyReader(CGXGridCore* pGrid, BOOL bRows, const CGXSortInfoArray& keys);
    CGXSortKeyReader(const CGXSortKeyReader&) = delete;
    CGXSortKeyReader& operator=(const CGXSortKeyReader&) = delete;

    // The texts of row (column) nIndex under each key, as the grid's GetRowSortKeys
    // (GetColSortKeys) gives them.
    void Read(ROWCOL nIndex, CString* pTexts);

private:
    // What a key's cells that store only a value give: not known before the first of
    // them, then their value or the text their control makes of them.
    enum class ValueText { Unknown, Value, Composed };

    const CGXStyle* ValueOnlyCell(ROWCOL nRow, ROWCOL nCol) const;
    // Composes the cell's style as the grid's own key reading does; gives its control.
    CGXControl* Compose(ROWCOL nRow, ROWCOL nCol, const CGXSortKeyInfo& key, CGXStyle*& pStyle,
                        CString& strText);

    CGXGridCore* m_pGrid;
    BOOL m_bRows;
    const CGXSortInfoArray& m_keys;
    CGXData* m_pData = nullptr; // null: every text is made through the grid's members
    ROWCOL m_nHeaderRows = 0, m_nHeaderCols = 0;
    std::vector<ValueText> m_valueText;
};
