// The look-up of tabbed combo cells: the shared tables of a list-cache id, else the cell's
// own choice list.
#include "controls/GXTabbedSharedTable.h"
#include "core/GXChoiceList.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"

// Answers tabbed-combo look-ups from the grid parameter's shared rows when a list-cache id is in
// use, and otherwise from GXTabbedSettings scanning the cell's own choice list. A cache id is read
// only when there is a grid and bListCache is set. Each method checks IsShared first, falling back
// to the settings.
CGXTabbedSharedTable::CGXTabbedSharedTable(CGXGridCore* pGrid, const CGXStyle& style,
                                           BOOL bListCache)
    : m_pParam(pGrid != nullptr && bListCache ? pGrid->GetParam() : nullptr), m_style(style),
      m_settings(GXTabbedSettings::FromStyle(style)),
      m_nCacheId(m_pParam != nullptr ? CGXGridParam::ListCacheId(style) : 0)
{
    if (m_nCacheId < 0)
        m_nCacheId = 0; // -1 only frees every table when stored: it shares none
}

BOOL CGXTabbedSharedTable::ValueToText(LPCTSTR pszValue, CString& strText) const
{
    if (!IsShared())
        return m_settings.ValueToText(m_style, pszValue, strText);
    strText.Empty();
    CString strRow;
    if (pszValue == nullptr || *pszValue == '\0' ||
        !m_pParam->FindListRowByKey(m_nCacheId, m_style.GetChoiceList(), m_settings.nValueCol,
                                    m_settings.bTitleLine, pszValue, strRow))
        return FALSE;
    strText = GXGetTabbedItem(strRow, m_settings.ShownCol());
    return TRUE;
}

BOOL CGXTabbedSharedTable::FindShownRow(LPCTSTR pszText, BOOL bPrefix, CString& strRow) const
{
    return IsShared() &&
        m_pParam->FindListRowByText(m_nCacheId, m_style.GetChoiceList(), m_settings.ShownCol(),
                                    m_settings.bTitleLine, pszText, bPrefix, strRow);
}

BOOL CGXTabbedSharedTable::TextToValue(LPCTSTR pszText, BOOL bPrefix, CString& strValue) const
{
    if (!IsShared())
        return m_settings.TextToValue(m_style, pszText, !bPrefix, strValue);
    CString strRow;
    if (!FindShownRow(pszText, bPrefix, strRow))
        return FALSE;
    strValue = GXGetTabbedItem(strRow, m_settings.nValueCol);
    return TRUE;
}

BOOL CGXTabbedSharedTable::CompleteText(LPCTSTR pszTyped, CString& strShown) const
{
    if (!IsShared())
        return m_settings.CompleteText(m_style, pszTyped, strShown);
    strShown.Empty();
    CString strRow;
    // Completion in a shared table takes the prefix match only.
    if (!FindShownRow(pszTyped, TRUE, strRow))
        return FALSE;
    strShown = GXGetTabbedItem(strRow, m_settings.ShownCol());
    return TRUE;
}
