// CGXTabbedCellT: what the two tabbed combo cells do alike, written once over their different
// combo bases (CGXComboBox for CGXTabbedComboBox, CGXComboBoxWnd for CGXTabbedComboBoxWnd):
// the table attributes they declare, the display text of a value, typed text becoming a key,
// validation and the measured size. bListCache: the cell converts through the tables it
// shares with the cells of its list-cache id (else always through its own choice list).
#pragma once
#include "controls/GXTabbedSharedTable.h"

template<class TBase, BOOL bListCache>
class CGXTabbedCellT : public TBase
{
public:
    using TBase::TBase;

    static void AddUserAttributes(CGXStylesMap* pStylesMap)
    {
        GXTabbedCell::DeclareAttributes(pStylesMap, bListCache);
    }

    BOOL FormatDisplayText(CString& strText, ROWCOL, ROWCOL, LPCTSTR pszValue,
                           const CGXStyle& style) override
    {
        return GXTabbedCell::FormatDisplayText(Table(style), pszValue, strText);
    }
    BOOL AcceptsTypedText(CString& strText, ROWCOL, ROWCOL, const CGXStyle& style) override
    {
        return GXTabbedCell::AcceptsTypedText(Table(style), strText);
    }
    BOOL ValidateText(const CString& strText) override
    {
        return GXTabbedCell::ValidateText(this->Grid(),
                                          this->IsInit() ? this->LoadStyle() : nullptr, strText,
                                          this->m_bFillWithChoiceList, bListCache);
    }
    BOOL ValidateCellValue() override
    {
        return GXTabbedCell::TextConverts(*this) && TBase::ValidateCellValue();
    }
    CSize MeasureCellSize(CDC* pDC, ROWCOL, ROWCOL, const CGXStyle& style, const CGXStyle*,
                          BOOL) override
    {
        return this->AddBorders(GXTabbedCell::MeasureShownFields(this->Grid(), pDC, style), style);
    }

protected:
    // The look-up the cell of this style converts through.
    CGXTabbedSharedTable Table(const CGXStyle& style) const
    {
        return CGXTabbedSharedTable(this->Grid(), style, bListCache);
    }
};
