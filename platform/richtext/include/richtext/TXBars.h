// The rich-text control's bars: the button bar (font face and size boxes, bold, italic and
// underline, the paragraphs' alignment) and the status bar (page, line and column of the caret). A text control
// connected to them (CTXTextControl::ConnectToolBar) shows its caret's format and position
// there, and the button bar's choices format the control's selection. A face or size typed
// into a box is taken with Return as a choice from its list is (an unknown face or a size
// out of range is refused with a message); Esc goes back to the text unchanged.
#pragma once
#include "framework.h"
#include "fw/statusbar.h"
#include "fw/toolbar.h"
#include "richtext/RichDocument.h"
#include "richtext/TXViewIds.h"

class CTXTextControl;

class CTXButtonBar : public CToolBar
{
    DECLARE_DYNAMIC(CTXButtonBar)
public:
    CTXButtonBar();
    ~CTXButtonBar() override;

    // The bar with a font box fontBoxWidth pixels wide, a size box and the style buttons.
    BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID, int fontBoxWidth = 160);

    // The control whose selection the bar formats, and the format its caret has.
    void SetControl(CTXTextControl* control) { m_pControl = control; }
    // The control's window goes: the bar no longer formats it.
    void ControlGone(const CTXTextControl* control)
    {
        if (m_pControl == control)
            m_pControl = nullptr;
    }
    CTXTextControl* GetControl() const { return m_pControl; }
    void ShowFormat(const CRichCharFormat& format);

    // What the boxes show, and choosing in them as the user does.
    CString GetFaceText() const;
    CString GetSizeText() const;
    void ChooseFace(LPCSTR face);
    void ChooseSize(int points);
    // Takes what was typed into the box (Return); false, after saying why, when the face is
    // not one of the list's or the size is not a number of points in range.
    bool TakeTypedFace();
    bool TakeTypedSize();

    // Return and Esc typed into a box.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CComboBox m_wndFace;
    CComboBox m_wndSize;

protected:
    void Apply(bool face);
    void Refuse(CComboBox& box, const CString& message);
    void BackToText();
    afx_msg void OnFaceChosen();
    afx_msg void OnSizeChosen();
    afx_msg void OnFaceFocus();
    afx_msg void OnSizeFocus();
    DECLARE_MESSAGE_MAP()

    CTXTextControl* m_pControl;
    CRichCharFormat m_shown;
    CFont m_font;
};

class CTXStatusBar : public CStatusBar
{
    DECLARE_DYNAMIC(CTXStatusBar)
public:
    // The message pane (the frame's prompts), then one pane per part of format (newline-
    // separated, each with one number: "Page: %4u"), then keyboard indicators up to panes.
    // The position panes start empty, as wide as a first position needs.
    BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID, int panes, LPCSTR format,
                CFont* font = nullptr);
    // The caret's place in the control's text, shown until another control shows its own.
    void ShowPosition(const CTXTextControl* control, unsigned page, unsigned long line,
                      unsigned column);
    // The control's window goes: its place, when shown, leaves the panes empty.
    void ControlGone(const CTXTextControl* control);

protected:
    void SetPositionTexts(const CString* texts);

    std::vector<CString> m_formats;
    const CTXTextControl* m_pShown = nullptr; // whose caret the panes show, if any
};
