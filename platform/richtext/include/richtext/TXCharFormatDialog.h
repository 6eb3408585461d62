// CTXCharFormatDialog: the character dialog of rich-text views (the system's font dialog) on a
// selection. It opens on the selection's format: its face (typed into the face box when no such
// font is installed), style, size, effects and colour, each blank where the selection's
// characters differ in it; and it tells which parts the user changed, so that only those change
// (OK untouched changes nothing).
#pragma once
#include "framework.h"
#include "richtext/RichDocument.h"

class CTXCharFormatDialog : public CFontDialog
{
public:
    // The selection's format (its first character's) and the parts in which its characters
    // differ (CTextControlCore::CharPart).
    CTXCharFormatDialog(const CRichCharFormat& format, unsigned mixedParts, CWnd* pParent);

    // After OK: the parts the user changed (CTextControlCore::CharPart), and the format that
    // holds them.
    unsigned ChangedParts() const;
    CRichCharFormat ChosenFormat() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // What the dialog's boxes show.
    struct Shown
    {
        CString face, style, size;
        int underline = 0, strike = 0;
        int colour = -1; // the colour box's entry
    };
    Shown ReadShown() const;
    void ShowFormat();

    CRichCharFormat m_format; // the selection's
    unsigned m_mixed;
    bool m_shown = false; // the system's dialog was up (not a test's answer)
    Shown m_atOpen, m_atOk;
    LONG m_atOkStyle = -1; // the style box's entry's data at OK: weight and slant
    COLORREF m_atOkColour = 0;
};
