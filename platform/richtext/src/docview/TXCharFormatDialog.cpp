// The character dialog on a selection: opened on the selection's format, blank where its
// characters differ, and telling the parts the user changed.
#include "richtext/TXCharFormatDialog.h"

#include <dlgs.h>

#include <cstdlib>

#include "richtext/TextControlCore.h"

namespace {
// The boxes of the system's font dialog.
constexpr int kFaceBox = cmb1, kStyleBox = cmb2, kSizeBox = cmb3, kColourBox = cmb4;
constexpr int kStrikeBox = chx1, kUnderlineBox = chx2;

using Part = CTextControlCore::CharPart;

// Converts half points to the text a size box shows: 24 gives "12" and 21 gives "10.5".
// HalfPointsOf reverses it.
CString SizeText(int halfPoints)
{
    CString text;
    if (halfPoints % 2 == 0)
        text.Format("%d", halfPoints / 2);
    else
        text.Format("%d.5", halfPoints / 2);
    return text;
}

// A size box's text in half points; 0 when it is no size.
int HalfPointsOf(const CString& text)
{
    // strtod reads only the leading number, so text after it is ignored: "12 pt" gives 24. Text
    // that does not start with a number leaves end at the start and gives 0, and so does a zero or
    // negative number.
    char* end = nullptr;
    const double points = strtod(text, &end);
    if (end == (LPCSTR)text || points <= 0)
        return 0;
    // Rounds to the nearest half point: "10.3" gives 20.6 + 0.5 = 21.1, which becomes 21 (10.5
    // points).
    return static_cast<int>(points * 2 + 0.5);
}

// The entry of a box whose item data is the value; -1 when none is.
int EntryWithData(HWND box, DWORD_PTR data)
{
    // Checks every entry in order, so the first entry whose data matches wins.
    const int count = static_cast<int>(::SendMessageA(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (static_cast<DWORD_PTR>(::SendMessageA(box, CB_GETITEMDATA, i, 0)) == data)
            return i;
    return -1;
}

// The style box's item data: the weight and the slant.
DWORD_PTR StyleData(bool bold, bool italic)
{
    // Packs the weight into the low word and the slant into the high word. Bold italic gives
    // MAKELONG(700, 1). ChosenFormat unpacks it with LOWORD and HIWORD.
    return MAKELONG(bold ? FW_BOLD : FW_NORMAL, italic ? 1 : 0);
}

void ShowCheck(HWND box, bool mixed, bool on)
{
    // Clearing the low four style bits drops the button's type before BS_AUTO3STATE is set.
    // ReadShown can then read BST_INDETERMINATE, and ChangedParts ignores the box until the user
    // leaves that state.
    if (mixed) {
        // Neither on nor off: a third state until the user chooses.
        const LONG_PTR style = ::GetWindowLongPtrA(box, GWL_STYLE);
        ::SetWindowLongPtrA(box, GWL_STYLE, (style & ~0x0FL) | BS_AUTO3STATE);
        ::SendMessageA(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    } else {
        ::SendMessageA(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}
} // namespace

// Fills m_lf and m_cf so the system dialog opens on the selection's format. Parts that differ
// across the selection ask the dialog to preselect nothing in their boxes.
CTXCharFormatDialog::CTXCharFormatDialog(const CRichCharFormat& format, unsigned mixedParts,
                                         CWnd* pParent)
    : CFontDialog(nullptr, CF_SCREENFONTS | CF_EFFECTS, nullptr, pParent), m_format(format),
      m_mixed(mixedParts)
{
    lstrcpynA(m_lf.lfFaceName, format.face.c_str(), LF_FACESIZE);
    {
        CClientDC dc(pParent);
        // Converts half points to a negative character height in pixels. There are 72 points per
        // inch and 2 half points per point, hence 144: 24 half points at 96 dpi gives -16.
        m_lf.lfHeight = -::MulDiv(format.halfPoints, dc.GetDeviceCaps(LOGPIXELSY), 144);
    }
    m_lf.lfWeight = format.bold ? FW_BOLD : FW_NORMAL;
    m_lf.lfItalic = format.italic;
    m_lf.lfUnderline = format.underline;
    m_lf.lfStrikeOut = format.strike;
    m_lf.lfCharSet = format.charset;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    if (mixedParts & Part::kCharFace)
        m_cf.Flags |= CF_NOFACESEL;
    if (mixedParts & Part::kCharSize)
        m_cf.Flags |= CF_NOSIZESEL;
    if (mixedParts & (Part::kCharBold | Part::kCharItalic))
        m_cf.Flags |= CF_NOSTYLESEL;
    m_cf.rgbColors = format.color;
    // iPointSize counts tenths of a point: 24 half points gives 120 (12 points). ChosenFormat
    // divides by 5 to go back.
    m_cf.iPointSize = format.halfPoints * 5;
}

BOOL CTXCharFormatDialog::OnInitDialog()
{
    // The base fills the face, style and size lists first, and ShowFormat then overwrites what
    // they show.
    const BOOL result = CFontDialog::OnInitDialog();
    ShowFormat();
    // This snapshot is taken after ShowFormat. ChangedParts compares the boxes at OK against it,
    // so only boxes the user touched count as changed.
    m_atOpen = ReadShown();
    // Marks that the dialog really ran. Without it, ChangedParts and ChosenFormat fall back to
    // m_lf and m_cf.
    m_shown = true;
    return result;
}

void CTXCharFormatDialog::ShowFormat()
{
    // The system's dialog shows a font it has; the selection's is shown whatever it is.
    const HWND face = ::GetDlgItem(m_hWnd, kFaceBox);
    if (m_mixed & Part::kCharFace) {
        ::SendMessageA(face, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SetWindowTextA(face, "");
    } else {
        const int entry =
            static_cast<int>(::SendMessageA(face, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(m_format.face.c_str())));
        // CBN_SELCHANGE makes the dialog refill the style and size lists for the chosen face. That
        // is why style and size are selected after this step. It is sent only when the entry
        // differs from the current one.
        if (entry >= 0 && entry != static_cast<int>(::SendMessageA(face, CB_GETCURSEL, 0, 0))) {
            // The font is there: the dialog shows its styles and sizes.
            ::SendMessageA(face, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
            SendMessage(WM_COMMAND, MAKEWPARAM(kFaceBox, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(face));
        } else if (entry < 0) {
            ::SendMessageA(face, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            ::SetWindowTextA(face, m_format.face.c_str());
        }
    }

    const HWND style = ::GetDlgItem(m_hWnd, kStyleBox);
    // The style entry is found by its packed weight and slant. If bold or italic differs across
    // the selection, the box is left without a selection.
    const int styleEntry = m_mixed & (Part::kCharBold | Part::kCharItalic)
        ? -1
        : EntryWithData(style, StyleData(m_format.bold, m_format.italic));
    ::SendMessageA(style, CB_SETCURSEL, static_cast<WPARAM>(styleEntry), 0);
    if (styleEntry < 0)
        ::SetWindowTextA(style, "");

    const HWND size = ::GetDlgItem(m_hWnd, kSizeBox);
    // Size entries carry whole points as item data, so an odd count such as 21 (10.5 points) has
    // no entry and its text is written into the box instead.
    const int sizeEntry = (m_mixed & Part::kCharSize) || m_format.halfPoints % 2 != 0
        ? -1
        : EntryWithData(size, static_cast<DWORD_PTR>(m_format.halfPoints / 2));
    ::SendMessageA(size, CB_SETCURSEL, static_cast<WPARAM>(sizeEntry), 0);
    // With no entry selected, the box gets "" when sizes differ, otherwise text such as "10.5".
    if (sizeEntry < 0)
        ::SetWindowTextA(size,
                         m_mixed & Part::kCharSize ? "" : (LPCSTR)SizeText(m_format.halfPoints));

    ShowCheck(::GetDlgItem(m_hWnd, kUnderlineBox), (m_mixed & Part::kCharUnderline) != 0,
              m_format.underline);
    ShowCheck(::GetDlgItem(m_hWnd, kStrikeBox), (m_mixed & Part::kCharStrike) != 0,
              m_format.strike);

    // The colour box may be absent, in which case this step is skipped. A colour that is not in
    // the list leaves no selection.
    if (const HWND colour = ::GetDlgItem(m_hWnd, kColourBox)) {
        const int entry = m_mixed & Part::kCharColor ? -1 : EntryWithData(colour, m_format.color);
        ::SendMessageA(colour, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    }
}

// Reads the three box texts, both check states and the colour index, in the same shape for the
// open snapshot and the OK snapshot.
CTXCharFormatDialog::Shown CTXCharFormatDialog::ReadShown() const
{
    Shown shown;
    auto text = [this](int id) {
        CString value;
        if (const HWND box = ::GetDlgItem(m_hWnd, id)) {
            // Box text longer than the buffer is cut off.
            char buffer[LF_FACESIZE * 2] = "";
            ::GetWindowTextA(box, buffer, sizeof buffer);
            value = buffer;
        }
        return value;
    };
    shown.face = text(kFaceBox);
    shown.style = text(kStyleBox);
    shown.size = text(kSizeBox);
    // For a three-state box this yields BST_INDETERMINATE, not just checked or unchecked.
    shown.underline = static_cast<int>(::IsDlgButtonChecked(m_hWnd, kUnderlineBox));
    shown.strike = static_cast<int>(::IsDlgButtonChecked(m_hWnd, kStrikeBox));
    if (const HWND colour = ::GetDlgItem(m_hWnd, kColourBox))
        shown.colour = static_cast<int>(::SendMessageA(colour, CB_GETCURSEL, 0, 0));
    return shown;
}

void CTXCharFormatDialog::OnOK()
{
    // The boxes are read here, while they still hold the user's choices, before the base OnOK
    // closes the dialog.
    m_atOk = ReadShown();
    const HWND style = ::GetDlgItem(m_hWnd, kStyleBox);
    const int styleEntry = static_cast<int>(::SendMessageA(style, CB_GETCURSEL, 0, 0));
    // The packed weight and slant of the chosen style entry, or -1 when none is selected.
    m_atOkStyle = styleEntry >= 0
        ? static_cast<LONG>(::SendMessageA(style, CB_GETITEMDATA, styleEntry, 0))
        : -1;
    const HWND colour = ::GetDlgItem(m_hWnd, kColourBox);
    // Takes the chosen entry's colour. With no box or no entry it keeps m_cf.rgbColors.
    m_atOkColour = colour != nullptr && m_atOk.colour >= 0
        ? static_cast<COLORREF>(::SendMessageA(colour, CB_GETITEMDATA, m_atOk.colour, 0))
        : m_cf.rgbColors;
    CFontDialog::OnOK();
}

unsigned CTXCharFormatDialog::ChangedParts() const
{
    unsigned parts = 0;
    // Compares the snapshot at OK with the one at open, part by part.
    if (m_shown) {
        // What the user changed in the boxes since the dialog opened.
        if (m_atOk.face != m_atOpen.face && !m_atOk.face.IsEmpty())
            parts |= Part::kCharFace;
        // One style entry sets both weight and slant, so a changed style marks both parts.
        if (m_atOk.style != m_atOpen.style && m_atOkStyle >= 0)
            parts |= Part::kCharBold | Part::kCharItalic;
        if (m_atOk.size != m_atOpen.size && HalfPointsOf(m_atOk.size) > 0)
            parts |= Part::kCharSize;
        // A box opened indeterminate counts once the user sets it: from 2 to 1 marks underline. A
        // box left indeterminate never counts.
        if (m_atOk.underline != m_atOpen.underline && m_atOk.underline != BST_INDETERMINATE)
            parts |= Part::kCharUnderline;
        if (m_atOk.strike != m_atOpen.strike && m_atOk.strike != BST_INDETERMINATE)
            parts |= Part::kCharStrike;
        if (m_atOk.colour != m_atOpen.colour && m_atOk.colour >= 0)
            parts |= Part::kCharColor;
        return parts;
    }
    // Answered without the dialog: what the answer changed of the selection's format.
    const CRichCharFormat chosen = ChosenFormat();
    // Without the dialog having run, each field of the answer is compared with the selection's
    // format.
    if (chosen.face != m_format.face)
        parts |= Part::kCharFace;
    if (chosen.halfPoints != m_format.halfPoints)
        parts |= Part::kCharSize;
    if (chosen.bold != m_format.bold)
        parts |= Part::kCharBold;
    if (chosen.italic != m_format.italic)
        parts |= Part::kCharItalic;
    if (chosen.underline != m_format.underline)
        parts |= Part::kCharUnderline;
    if (chosen.strike != m_format.strike)
        parts |= Part::kCharStrike;
    if (chosen.color != m_format.color)
        parts |= Part::kCharColor;
    return parts;
}

CRichCharFormat CTXCharFormatDialog::ChosenFormat() const
{
    // Starts from the selection's format, so anything not read below keeps its value.
    CRichCharFormat chosen = m_format;
    chosen.charset = m_lf.lfCharSet;
    // The high four bits of lfPitchAndFamily hold the family. Zero keeps the selection's family.
    if (const BYTE family = static_cast<BYTE>(m_lf.lfPitchAndFamily >> 4))
        chosen.family = family;
    if (m_shown) {
        chosen.face = (LPCSTR)m_atOk.face;
        // A size that does not parse, giving 0, keeps the selection's size.
        if (const int halfPoints = HalfPointsOf(m_atOk.size))
            chosen.halfPoints = halfPoints;
        if (m_atOkStyle >= 0) {
            // Only weights of 700 or more count as bold, so 600 gives plain.
            chosen.bold = LOWORD(m_atOkStyle) >= FW_BOLD;
            chosen.italic = HIWORD(m_atOkStyle) != 0;
        }
        chosen.underline = m_atOk.underline == BST_CHECKED;
        chosen.strike = m_atOk.strike == BST_CHECKED;
        chosen.color = m_atOkColour;
        return chosen;
    }
    chosen.face = m_lf.lfFaceName;
    // Integer division: 105 tenths gives 21 half points, while 103 gives 20.
    if (GetSize() > 0)
        chosen.halfPoints = GetSize() / 5;
    chosen.bold = m_lf.lfWeight >= FW_BOLD;
    chosen.italic = m_lf.lfItalic != 0;
    chosen.underline = m_lf.lfUnderline != 0;
    chosen.strike = m_lf.lfStrikeOut != 0;
    chosen.color = m_cf.rgbColors;
    return chosen;
}
