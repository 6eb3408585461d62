// The paragraph format dialog and its template in memory.
#include "richtext/TXParagraphDialog.h"
#include "DialogTemplate.h"

using richtext::kButton;
using richtext::kCombo;
using richtext::kEdit;
using richtext::kStatic;

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The message map holds one handler: changing the line-spacing choice turns the At box on or off.
BEGIN_MESSAGE_MAP(CTXParagraphDialog, CDialog)
    ON_CBN_SELCHANGE(IDC_TXP_LINE, &CTXParagraphDialog::OnLineChanged)
END_MESSAGE_MAP()

CTXParagraphDialog::CTXParagraphDialog(const CRichParaFormat& format, CWnd* pParent)
    : CDialog(), m_format(format)
{
    // The default CDialog constructor is used, so the owner is stored here; DoModal hands it to
    // InitModalIndirect.
    m_pParentWnd = pParent;
}

// The whole template is built into m_template on each call, in dialog units, before the dialog is
// shown.
INT_PTR CTXParagraphDialog::DoModal()
{
    // The template's items must start on DWORD boundaries: the vector's storage is aligned.
    richtext::TemplateBuilder t(m_template, "Paragraph", 230, 150);
    const DWORD edit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    // Labels take the id 0xFFFF because no code reads them; each & letter moves the focus to the
    // box that follows the label in tab order.
    t.Item(kStatic, SS_LEFT, 7, 9, 50, 8, 0xFFFF, "&Alignment:");
    // The height of 80 is the height of the dropped list, not of the closed box.
    t.Item(kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 62, 7, 80, 80, IDC_TXP_ALIGN, "");
    t.Item(kButton, BS_GROUPBOX, 7, 24, 216, 44, 0xFFFF, "Indentation (points)");
    t.Item(kStatic, SS_LEFT, 14, 37, 38, 8, 0xFFFF, "&Left:");
    t.Item(kEdit, edit, 54, 35, 36, 12, IDC_TXP_LEFT, "");
    t.Item(kStatic, SS_LEFT, 96, 37, 30, 8, 0xFFFF, "&Right:");
    t.Item(kEdit, edit, 128, 35, 36, 12, IDC_TXP_RIGHT, "");
    t.Item(kStatic, SS_LEFT, 14, 53, 38, 8, 0xFFFF, "&First line:");
    t.Item(kEdit, edit, 54, 51, 36, 12, IDC_TXP_FIRST, "");
    t.Item(kButton, BS_GROUPBOX, 7, 72, 216, 44, 0xFFFF, "Spacing (points)");
    t.Item(kStatic, SS_LEFT, 14, 85, 38, 8, 0xFFFF, "&Before:");
    t.Item(kEdit, edit, 54, 83, 36, 12, IDC_TXP_BEFORE, "");
    t.Item(kStatic, SS_LEFT, 14, 101, 38, 8, 0xFFFF, "Aft&er:");
    t.Item(kEdit, edit, 54, 99, 36, 12, IDC_TXP_AFTER, "");
    t.Item(kStatic, SS_LEFT, 96, 85, 54, 8, 0xFFFF, "Li&ne spacing:");
    // No CBS_SORT style is set, so the strings keep the order they are added in, and that order
    // must match kSingle through kMultiple.
    t.Item(kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 152, 83, 66, 80, IDC_TXP_LINE, "");
    t.Item(kStatic, SS_LEFT, 96, 101, 54, 8, 0xFFFF, "A&t:");
    t.Item(kEdit, edit, 152, 99, 36, 12, IDC_TXP_LINEAT, "");
    t.Item(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 122, 100, 10, IDC_TXP_PAGEBREAK,
           "&Page break before");
    t.Item(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 116, 131, 50, 14, IDOK, "OK");
    t.Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, 173, 131, 50, 14, IDCANCEL, "Cancel");
    // If the template cannot be loaded, the dialog is never shown and -1 is returned.
    if (!InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), m_pParentWnd))
        return -1;
    return CDialog::DoModal();
}

// Twips become points with %g, which drops trailing zeros: 250 twips gives "12.5", 240 gives "12"
// and -360 gives "-18".
CString CTXParagraphDialog::PointsText(int twips)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", twips / 20.0);
    return CString(text);
}

// Accepts a number, optional spaces, an optional "pt" and optional spaces, with nothing after
// them. For example, "12.5 pt" gives 250 twips. "abc" fails because strtod reads nothing, and "12
// px" fails because of what is left over.
bool CTXParagraphDialog::ParsePoints(const CString& text, int& twips)
{
    const char* s = text;
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    if (end == s)
        return false;
    while (*end == ' ')
        ++end;
    if (std::strncmp(end, "pt", 2) == 0)
        end += 2;
    while (*end == ' ')
        ++end;
    // The negated test also rejects NaN and infinity, and the 1e6 bound keeps v * 20 well inside
    // an int; twips is written only on success.
    if (*end != '\0' || !(std::fabs(v) < 1e6))
        return false;
    twips = static_cast<int>(std::lround(v * 20));
    return true;
}

BOOL CTXParagraphDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CComboBox* align = static_cast<CComboBox*>(GetDlgItem(IDC_TXP_ALIGN));
    for (const char* a : {"Left", "Centered", "Right", "Justified"})
        align->AddString(a);
    // The combo's index is used as the alignment value in both directions, so the strings follow
    // the TXALIGN order; an out-of-range value shows Left.
    align->SetCurSel(m_format.align <= TXALIGN_JUSTIFY ? m_format.align : 0);
    CComboBox* line = static_cast<CComboBox*>(GetDlgItem(IDC_TXP_LINE));
    for (const char* l : {"Single", "1.5 lines", "Double", "At least", "Exactly", "Multiple"})
        line->AddString(l);
    const CRichParaFormat& f = m_format;
    SetDlgItemText(IDC_TXP_LEFT, PointsText(f.leftIndent));
    SetDlgItemText(IDC_TXP_RIGHT, PointsText(f.rightIndent));
    SetDlgItemText(IDC_TXP_FIRST, PointsText(f.firstIndent));
    SetDlgItemText(IDC_TXP_BEFORE, PointsText(f.spaceBefore));
    SetDlgItemText(IDC_TXP_AFTER, PointsText(f.spaceAfter));
    // 0 means single spacing. With lineMultiple set, the value is in 240ths of a line: 360 is 1.5
    // lines, 480 is double, and 300 is Multiple with "1.25" in the box. Otherwise the value is in
    // twips: positive means At least and negative means Exactly, so -240 shows Exactly with "12".
    int choice = kSingle;
    CString at;
    if (f.lineSpacing == 0) {
        choice = kSingle;
    } else if (f.lineMultiple) {
        choice = f.lineSpacing == 360 ? kOneAndHalf : f.lineSpacing == 480 ? kDouble : kMultiple;
        char text[32];
        std::snprintf(text, sizeof text, "%g", f.lineSpacing / 240.0);
        at = text;
    } else {
        choice = f.lineSpacing > 0 ? kAtLeast : kExactly;
        at = PointsText(f.lineSpacing < 0 ? -f.lineSpacing : f.lineSpacing);
    }
    line->SetCurSel(choice);
    SetDlgItemText(IDC_TXP_LINEAT, at);
    // The At box is used only by At least, Exactly and Multiple, which are the choices from
    // kAtLeast up.
    GetDlgItem(IDC_TXP_LINEAT)->EnableWindow(choice >= kAtLeast);
    CheckDlgButton(IDC_TXP_PAGEBREAK, f.pageBreakBefore ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CTXParagraphDialog::OnLineChanged()
{
    const int choice = static_cast<CComboBox*>(GetDlgItem(IDC_TXP_LINE))->GetCurSel();
    GetDlgItem(IDC_TXP_LINEAT)->EnableWindow(choice >= kAtLeast);
    CString at;
    GetDlgItemText(IDC_TXP_LINEAT, at);
    // An empty box is filled with a default of 1 line or 12 points; text already in the box is
    // kept.
    if (choice >= kAtLeast && at.IsEmpty())
        SetDlgItemText(IDC_TXP_LINEAT, choice == kMultiple ? "1" : "12");
}

// A length of a box in [lo, hi] twips; otherwise the writer is told why it was refused, the
// box takes the focus and false.
bool CTXParagraphDialog::Read(int id, int& twips, int lo, int hi, const char* what)
{
    CString text;
    GetDlgItemText(id, text);
    const bool number = ParsePoints(text, twips);
    if (number && twips >= lo && twips <= hi)
        return true;
    CString why;
    // This wording is used only when a value is over the indent limit; the limit is shown in whole
    // points because of integer division.
    if (number && twips > hi && hi == CRichParaFormat::kMaxIndent)
        why.Format("%s of %s points lies beyond the page: it can be at most %d points.", what,
                   (LPCSTR)text, hi / 20);
    else
        why.Format("%s must be a number of points from %d to %d.", what, lo / 20, hi / 20);
    AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* box = GetDlgItem(id)) {
        GotoDlgCtrl(box);
        // Selecting all the text lets the user type over the refused value.
        box->SendMessage(EM_SETSEL, 0, -1);
    }
    return false;
}

void CTXParagraphDialog::OnOK()
{
    // The boxes are read into a copy, so a refused box leaves m_format unchanged. Because the
    // reads short-circuit, only the first bad box is reported.
    CRichParaFormat f = m_format;
    const int maxIndent = CRichParaFormat::kMaxIndent, maxSpace = CRichParaFormat::kMaxSpace;
    if (!Read(IDC_TXP_LEFT, f.leftIndent, -maxIndent, maxIndent, "The left indent") ||
        !Read(IDC_TXP_RIGHT, f.rightIndent, -maxIndent, maxIndent, "The right indent") ||
        !Read(IDC_TXP_FIRST, f.firstIndent, -maxIndent, maxIndent, "The first line's indent") ||
        !Read(IDC_TXP_BEFORE, f.spaceBefore, 0, maxSpace, "The space before") ||
        !Read(IDC_TXP_AFTER, f.spaceAfter, 0, maxSpace, "The space after"))
        return;
    const int align = static_cast<CComboBox*>(GetDlgItem(IDC_TXP_ALIGN))->GetCurSel();
    // No selection (-1) or any index outside the alignment values falls back to 0.
    f.align = static_cast<BYTE>(align >= 0 && align <= TXALIGN_JUSTIFY ? align : 0);
    const int choice = static_cast<CComboBox*>(GetDlgItem(IDC_TXP_LINE))->GetCurSel();
    switch (choice) {
    case kOneAndHalf:
    case kDouble:
        // These values are in 240ths of a line: 480 is double and 360 is one and a half.
        f.lineSpacing = choice == kDouble ? 480 : 360;
        f.lineMultiple = true;
        break;
    case kAtLeast:
    case kExactly: {
        int at = 0;
        if (!Read(IDC_TXP_LINEAT, at, 1, maxSpace, "The line spacing"))
            return;
        // The lower bound of 1 keeps 0, which means single spacing, from being stored. At least is
        // stored as a positive value and Exactly as a negative one.
        f.lineSpacing = choice == kAtLeast ? at : -at;
        f.lineMultiple = false;
        break;
    }
    case kMultiple: {
        // The box holds lines here: read as points, a twentieth of a line is one step.
        int lines20 = 0;
        // The bounds of 1 to 200 twentieths allow 0.05 to 10 lines; for example, "1.25" reads as
        // 25.
        if (!Read(IDC_TXP_LINEAT, lines20, 1, 200, "The line spacing"))
            return;
        // Twelve 240ths per twentieth of a line: 25 × 12 = 300, which is 1.25 lines.
        f.lineSpacing = lines20 * 12; // 240ths of a line
        f.lineMultiple = true;
        break;
    }
    default:
        // Reached for Single and also when nothing is selected (-1).
        f.lineSpacing = 0;
        f.lineMultiple = false;
    }
    f.pageBreakBefore = IsDlgButtonChecked(IDC_TXP_PAGEBREAK) == BST_CHECKED;
    f.Clamp();
    m_format = f;
    // EndDialog is called directly, so CDialog::OnOK's UpdateData does not run after the fields
    // are set.
    EndDialog(IDOK);
}
