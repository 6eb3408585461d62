// CGXEditControl: the default cell control. While the current cell is inactive every cell is
// drawn as static text; when the current cell becomes active the control's one edit window
// is laid over it with the cell's font, colours, alignment and limits and takes the focus.
// The password, scroll, hot-spot, spin and combo edits derive from it.
#pragma once
#include "controls/GXStatic.h"
#include "fw/edit.h"
#include "fw/gdi.h"

class CGXEditControl : public CEdit, public CGXStatic
{
    GX_DECLARE_CONTROL(CGXEditControl)
public:
    CGXEditControl(CGXGridCore* pGrid, UINT nID);
    ~CGXEditControl() override;

    // TRUE between the input method's start and end of a composition (any edit control).
    static BOOL s_bComposing;

    CRuntimeClass* GetWndRuntimeClass() override;
    CWnd* GetWnd() override { return this; }
    void SetActive(BOOL bActive) override;
    BOOL IsActive() override;
    void SetModify(BOOL bModified) override;
    BOOL GetModify() override;
    void Init(ROWCOL nRow, ROWCOL nCol) override;
    BOOL Store() override;
    BOOL OnEndEditing() override;
    BOOL AllowsTextFloat(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                         BOOL bFloatOrFlood) override;
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    BOOL DrawsInsideCell() override;
    BOOL KeepsDCObjects() override;
    BOOL StyleTextIsValue() override;
    BOOL GetEditText(CString& strText) override;
    void SetEditText(const CString& strText) override;
    BOOL GetValue(CString& strValue) override;
    void SetValue(LPCTSTR pszValue) override;
    void Hide() override;
    BOOL LButtonUp(UINT nFlags, CPoint point, UINT nHitState = 0) override;
    BOOL LButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL KeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL Char(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL InsertTypedText(LPCTSTR pszText, UINT nRepCnt, UINT nFlags) override;
    BOOL Copy() override { return CGXStatic::Copy(); }
    // Paste and Cut take the whole text while the editor holds no edit of the user's (as
    // the click that made the cell current shows it): the cell's value is replaced or cut,
    // as in a selected range. Once the text was changed or a part selected, they work on
    // the selection.
    BOOL Paste() override;
    BOOL Cut() override;
    void ReplaceSel(LPCTSTR pszText) override;
    BOOL GetSelectedEditText(CString& strText) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL CanPasteText(const CString& strText) override;
    // Find and replace in the edited text (GXEditControlFind.cpp).
    BOOL FindText(GXFindReplaceInfo& info, ROWCOL nRow, ROWCOL nCol, BOOL bCurrentPos,
                  BOOL bSelect) override;
    BOOL ReplaceAll(GXFindReplaceInfo& info, ROWCOL nRow, ROWCOL nCol) override;

    // The window style for a cell rectangle and line height.
    virtual DWORD CalcWindowStyle(const CRect& rect, int nLineHeight);
    // Rebuilds the window when its style must change, then scrolls the caret into view.
    virtual void RecalcLayout();
    // The character index under a point of the grid window, or -1.
    int CharFromPoint(CPoint point);
    BOOL IsWrapping() const { return m_bWrapText; }
    DWORD GetWindowStyleBits() const { return GetStyle(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual BOOL CreateControl(DWORD dwStyle, const CRect& rect);
    // Lays the window over the bound cell with the style's font, colours and limits.
    void LayoutWindow(const CGXStyle& style);
    // What of a style LayoutWindow lays the window out by; the window shows the style as
    // LayoutWindow laid it out (else it is laid out again).
    struct LayoutKey
    {
        LOGFONT lf;
        COLORREF crBack;
        UINT nHorz, nVert;
        BOOL bAllowEnter, bWrapText, bVertScroll, bReadOnly;
        int nMaxLength;
    };
    LayoutKey LayoutKeyOf(const CGXStyle& style);
    BOOL IsLaidOutFor(const CGXStyle& style);
    // The window text with its selection replaced by a text.
    CString TextWithSelectionReplaced(LPCTSTR pszText);
    // Selects the whole text of an active editor the user has not edited (text unchanged,
    // nothing selected).
    void SelectAllUnedited();
    // Sets the window text without reporting it as the user's change.
    void SetWindowTextQuiet(LPCTSTR pszText);
    // Places the caret at an index and shows it.
    void PlaceCaret(int nIndex);
    // The keys and characters of the edit window (Shift+Insert pastes, Shift+Delete cuts,
    // the caret keys stay while the caret can move; the character filter).
    GXWindowKeyRoute OnWindowKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    GXWindowKeyRoute OnWindowChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void InsertKeptText();
    // The cell is the bound one and its window is up.
    BOOL IsEditingCell(ROWCOL nRow, ROWCOL nCol);

    UINT m_nID;
    BOOL m_bActive;
    CFont m_font;
    int m_nLineHeight;
    int m_nMaxCharWidth;
    COLORREF m_crBack;
    UINT m_nAlign; // 1 centred, 2 right, 4 vertically centred, 8 bottom
    BOOL m_bAllowEnter, m_bWrapText, m_bVertScroll, m_bAutoSize;
    int m_nMaxLength;
    CString m_strTyped; // the text of one keystroke between the filter and the insertion
    BOOL m_bTrailByteToWindow; // a Korean lead byte went to the window; its pair follows
    BOOL m_bReplacing; // the control itself replaces the selection or sets the text
    BOOL m_bRelayout; // the cell's drawing area changed while typing
    BOOL m_bInRecalc;
    COLORREF m_crHighlightText;
    LayoutKey m_layoutKey; // of the style the window was last laid out for
};
