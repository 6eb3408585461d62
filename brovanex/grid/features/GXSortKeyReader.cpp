// CGXSortKeyReader: a sort's key texts, read from the stored values where nothing of a
// derived grid, data object, control or style could make them differ.
#include "features/GXSortKeyReader.h"
#include "controls/GXControl.h"
#include "core/GXData.h"
#include "core/GXGridView.h"
#include "core/GXGridWnd.h"

#include <typeinfo>

namespace {
// The library's own grid classes: they keep the core's members that make a cell's key text
// (reading, composing and storing styles, the control registry, the key texts). A class
// derived from them may change any of those, and its texts are made through them.
bool IsLibraryGrid(CGXGridCore* pGrid)
{
    const std::type_info& type = typeid(*pGrid);
    return type == typeid(CGXGridWnd) || type == typeid(CGXGridView);
}

// A control that is nothing but the base: what its members resolve to are the base's own.
class CBaseControl final : public CGXControl
{
public:
    using CGXControl::CGXControl;
};

// Whether the control's text of a cell is the cell's value: the text member it calls is
// the base's. Only GCC tells which function a virtual member resolves to; elsewhere the
// answer is no, and the control makes every text.
bool ControlShowsValue(CGXGridCore* pGrid, CGXControl* pControl)
{
    if (pControl == nullptr)
        return true;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Member = BOOL (CGXControl::*)(ROWCOL, ROWCOL, const CGXStyle&, CString&);
    using Function = BOOL (*)(CGXControl*, ROWCOL, ROWCOL, const CGXStyle&, CString&);
    const Member pmf = &CGXControl::GetStyleText;
    CBaseControl base(pGrid);
    return (Function)(pControl->*pmf) == (Function)(base.*pmf);
#pragma GCC diagnostic pop
#else
    return false;
#endif
}
} // namespace

CGXSortKeyReader::CGXSortKeyReader(CGXGridCore* pGrid, BOOL bRows, const CGXSortInfoArray& keys)
    : m_pGrid(pGrid), m_bRows(bRows), m_keys(keys),
      m_valueText((size_t)keys.GetSize(), ValueText::Unknown)
{
    CGXData* pData = pGrid->GetData();
    if (pData == nullptr || typeid(*pData) != typeid(CGXData) || !IsLibraryGrid(pGrid))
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
    if (pCell == nullptr || pCell->GetInclude() != gxValue || typeid(*pCell) != typeid(CGXStyle))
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
            const BOOL bPlain =
                typeid(*pStyle) == typeid(CGXStyle) && ControlShowsValue(m_pGrid, pControl);
            valueText = bPlain ? ValueText::Value : ValueText::Composed;
        }
    }
    if (pStyle != nullptr)
        m_pGrid->ReturnStyleObject(pStyle);
}
