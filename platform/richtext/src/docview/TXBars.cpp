// The rich-text button bar and status bar.
#include "richtext/TXBars.h"

#include "richtext/TXTextControl.h"
#include "richtext/TXViewIds.h"

IMPLEMENT_DYNAMIC(CTXButtonBar, CToolBar)
IMPLEMENT_DYNAMIC(CTXStatusBar, CStatusBar)

namespace {
const UINT kButtons[] = {ID_TX_FONTFACE,     ID_SEPARATOR,      ID_TX_FONTSIZE,
                         ID_SEPARATOR,       ID_TX_BOLD,        ID_TX_ITALIC,
                         ID_TX_UNDERLINE,    ID_SEPARATOR,      ID_TX_ALIGN_LEFT,
                         ID_TX_ALIGN_CENTER, ID_TX_ALIGN_RIGHT, ID_TX_ALIGN_JUSTIFY};
constexpr int kButtonCount = sizeof kButtons / sizeof kButtons[0];
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};
constexpr int kSizeBoxWidth = 50;
constexpr double kMinPoints = 1;
constexpr double kMaxPoints = 1638;

// The points a size box's text gives ("12", "10.5"); false for anything that is not a
// number of points in range.
bool ParsePoints(const CString& text, double& points)
{
    CString trimmed = text;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (trimmed.IsEmpty())
        return false;
    char* end = nullptr;
    points = strtod(trimmed, &end);
    return end != nullptr && *end == '\0' && points >= kMinPoints && points <= kMaxPoints;
}

// True when hWnd is the box or the edit inside it.
bool IsInBox(const CComboBox& box, HWND hWnd)
{
    return box.GetSafeHwnd() != nullptr && hWnd != nullptr &&
        (hWnd == box.GetSafeHwnd() || ::GetParent(hWnd) == box.GetSafeHwnd());
}

int CALLBACK AddFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM data)
{
    CComboBox* box = reinterpret_cast<CComboBox*>(data);
    if (lf->lfFaceName[0] != '@' && box->FindStringExact(-1, lf->lfFaceName) == CB_ERR)
        box->AddString(lf->lfFaceName);
    return 1;
}
} // namespace

BEGIN_MESSAGE_MAP(CTXButtonBar, CToolBar)
    ON_CBN_SELENDOK(ID_TX_FONTFACE, &CTXButtonBar::OnFaceChosen)
    ON_CBN_SELENDOK(ID_TX_FONTSIZE, &CTXButtonBar::OnSizeChosen)
    ON_CBN_SETFOCUS(ID_TX_FONTFACE, &CTXButtonBar::OnFaceFocus)
    ON_CBN_SETFOCUS(ID_TX_FONTSIZE, &CTXButtonBar::OnSizeFocus)
END_MESSAGE_MAP()

CTXButtonBar::CTXButtonBar() : m_pControl(nullptr) { }

CTXButtonBar::~CTXButtonBar() = default;

BOOL CTXButtonBar::Create(CWnd* pParent, DWORD dwStyle, UINT nID, int fontBoxWidth)
{
    if (!CToolBar::Create(pParent, dwStyle, nID) || !SetButtons(kButtons, kButtonCount))
        return FALSE;
    // The style and alignment buttons show the bar's pictures in order (the boxes have
    // none); the view's update handlers check them.  A program without the pictures in its
    // resources still gets a working bar.
    LoadBitmap(IDB_TX_BUTTONBAR);
    int image = 0;
    for (int i = 0; i < kButtonCount; ++i) {
        const UINT id = kButtons[i];
        if (id != ID_SEPARATOR && id != ID_TX_FONTFACE && id != ID_TX_FONTSIZE)
            SetButtonInfo(i, id, TBBS_CHECKBOX, image++);
    }
    // The boxes stand over wide separators.
    SetButtonInfo(0, ID_TX_FONTFACE, TBBS_SEPARATOR, fontBoxWidth);
    SetButtonInfo(2, ID_TX_FONTSIZE, TBBS_SEPARATOR, kSizeBoxWidth);
    m_font.CreateStockObject(DEFAULT_GUI_FONT);
    CRect rect;
    GetItemRect(0, &rect);
    rect.bottom = rect.top + 250;
    // The boxes scroll their text: a name or size longer than the box is wide is typed whole.
    if (!m_wndFace.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL |
                              CBS_SORT,
                          rect, this, ID_TX_FONTFACE))
        return FALSE;
    GetItemRect(2, &rect);
    rect.bottom = rect.top + 250;
    if (!m_wndSize.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, rect,
                          this, ID_TX_FONTSIZE))
        return FALSE;
    m_wndFace.SetFont(&m_font);
    m_wndSize.SetFont(&m_font);
    CClientDC dc(this);
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(dc.GetSafeHdc(), &lf, AddFace, reinterpret_cast<LPARAM>(&m_wndFace), 0);
    for (int size : kSizes) {
        char text[8];
        wsprintfA(text, "%d", size);
        m_wndSize.AddString(text);
    }
    ShowFormat(CRichCharFormat());
    return TRUE;
}

void CTXButtonBar::ShowFormat(const CRichCharFormat& format)
{
    m_shown = format;
    if (!m_wndFace.GetSafeHwnd())
        return;
    if (GetFaceText() != format.face.c_str())
        m_wndFace.SetWindowText(format.face.c_str());
    char size[16];
    if (format.halfPoints % 2)
        wsprintfA(size, "%d.5", format.halfPoints / 2);
    else
        wsprintfA(size, "%d", format.halfPoints / 2);
    if (GetSizeText() != size)
        m_wndSize.SetWindowText(size);
}

CString CTXButtonBar::GetFaceText() const
{
    CString text;
    m_wndFace.GetWindowText(text);
    return text;
}

CString CTXButtonBar::GetSizeText() const
{
    CString text;
    m_wndSize.GetWindowText(text);
    return text;
}

void CTXButtonBar::ChooseFace(LPCSTR face)
{
    m_wndFace.SetWindowText(face);
    Apply(true);
}

void CTXButtonBar::ChooseSize(int points)
{
    char text[16];
    wsprintfA(text, "%d", points);
    m_wndSize.SetWindowText(text);
    Apply(false);
}

void CTXButtonBar::Apply(bool face)
{
    if (!m_pControl)
        return;
    CRichCharFormat format = m_pControl->Core().SelCharFormat();
    if (face) {
        const CString text = GetFaceText();
        if (text.IsEmpty())
            return;
        format.face = (LPCSTR)text;
    } else {
        double points = 0;
        if (!ParsePoints(GetSizeText(), points))
            return; // not a size: the box keeps what was typed, nothing changes
        format.halfPoints = static_cast<int>(points * 2 + 0.5);
    }
    // The face or the size alone: every other part of each character stays its own.
    m_pControl->Core().SetSelCharFormat(
        format, face ? CTextControlCore::kCharFace : CTextControlCore::kCharSize);
    m_pControl->SyncWithCore(true);
    if (m_pControl->GetSafeHwnd())
        m_pControl->SetFocus();
}

void CTXButtonBar::OnFaceChosen()
{
    const int sel = m_wndFace.GetCurSel();
    if (sel >= 0) {
        CString face;
        m_wndFace.GetLBText(sel, face);
        m_wndFace.SetWindowText(face);
    }
    Apply(true);
}

void CTXButtonBar::OnSizeChosen()
{
    const int sel = m_wndSize.GetCurSel();
    if (sel >= 0) {
        CString size;
        m_wndSize.GetLBText(sel, size);
        m_wndSize.SetWindowText(size);
    }
    Apply(false);
}

bool CTXButtonBar::TakeTypedFace()
{
    CString typed = GetFaceText();
    typed.TrimLeft();
    typed.TrimRight();
    const int index = typed.IsEmpty() ? CB_ERR : m_wndFace.FindStringExact(-1, typed);
    if (index == CB_ERR) {
        Refuse(m_wndFace,
               "The font \"" + typed +
                   "\" is not installed on this computer. Choose a font from the list.");
        return false;
    }
    CString face;
    m_wndFace.GetLBText(index, face); // the face as the system names it
    ChooseFace(face);
    return true;
}

bool CTXButtonBar::TakeTypedSize()
{
    double points = 0;
    if (!ParsePoints(GetSizeText(), points)) {
        Refuse(m_wndSize, "The size must be a number of points from 1 to 1638.");
        return false;
    }
    Apply(false);
    return true;
}

void CTXButtonBar::Refuse(CComboBox& box, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    // Back in the box with what was typed, ready to be typed over.
    if (box.GetSafeHwnd()) {
        box.SetFocus();
        box.SetEditSel(0, -1);
    }
}

void CTXButtonBar::BackToText()
{
    // The boxes show the format again and the writer goes on where the caret was.
    ShowFormat(m_shown);
    if (m_pControl && m_pControl->GetSafeHwnd())
        m_pControl->SetFocus();
}

BOOL CTXButtonBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        const bool face = IsInBox(m_wndFace, pMsg->hwnd);
        CComboBox* box = face ? &m_wndFace : IsInBox(m_wndSize, pMsg->hwnd) ? &m_wndSize : nullptr;
        // An open list takes its own keys (Return chooses the highlighted entry).
        if (box != nullptr && !box->GetDroppedState()) {
            if (pMsg->wParam == VK_ESCAPE)
                BackToText();
            else if (face)
                TakeTypedFace();
            else
                TakeTypedSize();
            return TRUE;
        }
    }
    return CToolBar::PreTranslateMessage(pMsg);
}

// A click into a box selects its text, so that typing replaces it: posted, to come after
// the click has placed the caret.
void CTXButtonBar::OnFaceFocus() { m_wndFace.PostMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }

void CTXButtonBar::OnSizeFocus() { m_wndSize.PostMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }

BOOL CTXStatusBar::Create(CWnd* pParent, DWORD dwStyle, UINT nID, int panes, LPCSTR format,
                          CFont* font)
{
    m_formats.clear();
    m_pShown = nullptr;
    CString all(format ? format : "");
    for (int i = 0;; ++i) {
        CString part;
        if (!AfxExtractSubString(part, all, i, '\n'))
            break;
        m_formats.push_back(part);
    }
    if (!CStatusBar::Create(pParent, dwStyle, nID))
        return FALSE;
    // The message pane, the position panes, then keyboard indicators up to the count.
    std::vector<UINT> ids(1 + m_formats.size(), ID_SEPARATOR);
    const UINT indicators[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_OVR};
    for (size_t i = 0; ids.size() < static_cast<size_t>(panes) && i < 3; ++i)
        ids.push_back(indicators[i]);
    SetIndicators(ids.data(), static_cast<int>(ids.size()));
    if (font && font->GetSafeHandle())
        SetFont(font);
    // Sized for the first place of a caret; empty until a control shows one.
    ShowPosition(nullptr, 1, 1, 1);
    SetPositionTexts(nullptr);
    return TRUE;
}

void CTXStatusBar::ShowPosition(const CTXTextControl* control, unsigned page, unsigned long line,
                                unsigned column)
{
    m_pShown = control;
    const unsigned long values[3] = {page, line, column};
    CString texts[3];
    for (size_t i = 0; i < m_formats.size() && i < 3; ++i)
        texts[i].Format(m_formats[i], values[i]);
    SetPositionTexts(texts);
}

void CTXStatusBar::ControlGone(const CTXTextControl* control)
{
    if (control == nullptr || control != m_pShown)
        return;
    m_pShown = nullptr;
    if (GetSafeHwnd() != nullptr)
        SetPositionTexts(nullptr);
}

void CTXStatusBar::SetPositionTexts(const CString* texts)
{
    for (size_t i = 0; i < m_formats.size() && i < 3; ++i) {
        const int pane = static_cast<int>(i) + 1; // after the message pane
        const CString text = texts != nullptr ? texts[i] : CString();
        if (GetPaneText(pane) == text)
            continue;
        UINT id, style;
        int width;
        GetPaneInfo(pane, id, style, width);
        const int needed = TextWidth(text);
        if (needed > width)
            SetPaneInfo(pane, id, style, needed);
        SetPaneText(pane, text);
    }
}
