// CGXSortKeyReader: a sort's key texts, read from the stored values where the grid, its data
// object, the cell's style and its control each say that they make no other text of them.
#include "features/GXSortKeyReader.h"
#include "controls/GXControl.h"
#include "core/GXData.h"

CGXSortKeyReader::CGXSortKeyReader(CGXGridCore* pGrid, BOOL bRows, const CGXSortInfoArray& keys)
    : m_pGrid(pGrid), m_bRows(bRows), m_keys(keys),
      m_valueText((size_t)keys.GetSize(), ValueText::Unknown)
{
    CGXData* pData = pGrid->GetData();
    if (pData == nullptr || !pData->KeepsStylesAsTheLibrary() ||
        !pGrid->MakesKeyTextsAsTheLibrary())
        return;
    m_pData = pData;
    m_nHeaderRows = pGrid->GetHeaderRowCount();
    m_nHeaderCols = pGrid->GetHeaderColCount();
}

// The cell's stored style when it holds a value and nothing else, and no row style (column
// style, sorting columns) of its own adds to it: the rest of such a cell's composed style is
// the same for every sorted row (column) under one key.
const CGXStyle* CGXSortKeyReader::ValueOnlyCell(ROWCOL nRow, ROWCOL nCol) const
{
    if (m_pData == nullptr || nRow <= m_nHeaderRows || nCol <= m_nHeaderCols ||
        nRow > m_pData->m_nRows || nCol > m_pData->m_nCols)
        return nullptr;
    if ((m_bRows ? m_pData->m_apRowBaseStyles.GetStyle((INT_PTR)nRow)
                 : m_pData->m_apColBaseStyles.GetStyle((INT_PTR)nCol)) != nullptr)
        return nullptr;
    const CGXStylePtrArray* pRow = m_pData->m_apapCellStyle.GetRow((INT_PTR)nRow);
    const CGXStyle* pCell = pRow != nullptr ? pRow->GetStyle((INT_PTR)nCol) : nullptr;
    if (pCell == nullptr || pCell->GetInclude() != gxValue || !pCell->KeepsValueAsTheLibrary())
        return nullptr;
    return pCell;
}

CGXControl* CGXSortKeyReader::Compose(ROWCOL nRow, ROWCOL nCol, const CGXSortKeyInfo& key,
                                      CGXStyle*& pStyle, CString& strText)
{
    if (pStyle == nullptr)
        pStyle = m_pGrid->TakeStyleObject();
    m_pGrid->ComposeCellStyle(nRow, nCol, pStyle);
    CGXControl* pControl = m_pGrid->LookupControl(pStyle->GetControl());
    strText.Empty();
    m_pGrid->GetSortKey(pControl, nRow, nCol, key, *pStyle, strText);
    return pControl;
}

void CGXSortKeyReader::Read(ROWCOL nIndex, CString* pTexts)
{
    if (m_pData == nullptr) {
        if (m_bRows)
            m_pGrid->GetRowSortKeys(nIndex, m_keys, pTexts);
        else
            m_pGrid->GetColSortKeys(nIndex, m_keys, pTexts);
        return;
    }
    CGXStyle* pStyle = nullptr;
    for (INT_PTR k = 0; k < m_keys.GetSize(); ++k) {
        const CGXSortKeyInfo& key = m_keys[k];
        const ROWCOL nRow = m_bRows ? nIndex : key.nRC;
        const ROWCOL nCol = m_bRows ? key.nRC : nIndex;
        const CGXStyle* pCell = ValueOnlyCell(nRow, nCol);
        ValueText& valueText = m_valueText[(size_t)k];
        if (pCell != nullptr && valueText == ValueText::Value) {
            pTexts[k] = pCell->GetValue();
            continue;
        }
        CGXControl* pControl = Compose(nRow, nCol, key, pStyle, pTexts[k]);
        if (pCell != nullptr && valueText == ValueText::Unknown) {
            // The first such cell tells the control every other one has; a composed style
            // of the library's own class keeps the cell's value.
            const BOOL bPlain = pStyle->KeepsValueAsTheLibrary() &&
                (pControl == nullptr || pControl->StyleTextIsValue());
            valueText = bPlain ? ValueText::Value : ValueText::Composed;
        }
    }
    if (pStyle != nullptr)
        m_pGrid->ReturnStyleObject(pStyle);
}
