/*
 * Gives each editor child frame a three-pane status bar: a reading-time pane sized to its text, a
 * stretching gap, and an info pane with an icon and text that shows keyboard help when
 * double-clicked. The frame makes this bar in OnCreateClient, so the frame fails to create when
 * the bar cannot be made. It also toggles the active view's ruler bar. The command is checked
 * while the ruler shows, and updates are passed on when there is no text view with a ruler.
 */
#include "ChildFrame.h"

#include <algorithm>

#include "MarquillResource.h"
#include "ScriptDoc.h"
#include "ScriptView.h"
#include "richtext/TXRulerBar.h"
#include "app/TXWords.h"

namespace {
// Pane 0 is bound to ID_INDICATOR_ERT, so its text comes from the frame's OnUpdateERT. The zero
// entries are panes with no command, and CreateOn sets their widths.
const UINT kIndicators[] = {ID_INDICATOR_ERT, 0, 0};
const char kInfoText[] = "Doubleclick for Info";
const char kIndicatorHelp[] =
    "The indicators on the left of this\nbutton, (OVR, CAPS, NUM), tell you\nwhat state your "
    "keyboard is in.\n\n  If OVR is black that means that you\nare in over-write mode and any "
    "text\nyou type will over-write the existing\ntext.\n\n If OVR is grey then you are "
    "in\ninsert mode and any text you type will\npush the existing text to the right.\n\n";
} // namespace

// ---- COverwriteStatus -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COverwriteStatus, CStatusBar)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

COverwriteStatus::COverwriteStatus() : m_hIcon(nullptr), m_nInfoIcon(-1) { }

// Frees the icon most recently extracted by SetInfoIcon.
COverwriteStatus::~COverwriteStatus()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

BOOL COverwriteStatus::PreCreateWindow(CREATESTRUCT& cs)
{
    // Clearing the grip here covers creation through PreCreateWindow. CreateOn also removes the
    // style after CreateEx.
    cs.style &= ~SBARS_SIZEGRIP;
    EnableToolTips(TRUE);
    return CStatusBar::PreCreateWindow(cs);
}

BOOL COverwriteStatus::CreateOn(CFrameWnd* frame)
{
    if (!CreateEx(frame, SBT_TOOLTIPS, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, IDS_STATUS_LINE) ||
        !SetIndicators(kIndicators, 3))
        return FALSE;
    // The size grip would sit on the info pane; a child frame's border sizes the window.
    ModifyStyle(SBARS_SIZEGRIP, 0);
    SetPaneInfo(0, ID_INDICATOR_ERT, SBPS_POPOUT, 14);
    SetPaneInfo(1, 0, SBPS_STRETCH, 0);
    // The last pane holds its icon, drawn as a square as tall as the pane (at most the bar's
    // height) a little in from the pane's left, and its text a few pixels after the icon.
    const int iconRoom = 2 + std::max(16, static_cast<int>(CalcFixedLayout(FALSE, TRUE).cy)) + 3;
    SetPaneInfo(2, 0, SBPS_NOBORDERS, iconRoom + TextWidth(kInfoText));
    SetPaneText(2, kInfoText);
    // Images are 16 pixels wide, and magenta is treated as transparent.
    m_images.Create(IDB_INFO_ICONS, 16, 0, RGB(255, 0, 255));
    SetInfoIcon(0);
    return TRUE;
}

// The pane gets the new icon before the old one is destroyed, so it never holds a freed handle.
// ExtractIcon makes a new icon that this class must destroy. Without an image list the icon is
// null, and the pane shows none.
void COverwriteStatus::SetInfoIcon(int image)
{
    HICON icon = m_images.GetSafeHandle() ? m_images.ExtractIcon(image) : nullptr;
    SendMessage(SB_SETICON, 2, reinterpret_cast<LPARAM>(icon));
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = icon;
    m_nInfoIcon = image;
}

// Only a double-click inside the info pane reacts. Image 1 is shown while the help box is open,
// then image 0 again. The base handler still runs for every click.
void COverwriteStatus::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    for (int i = 0; i < 3; ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        if (!rect.PtInRect(point))
            continue;
        if (i == 2) {
            SetInfoIcon(1);
            AfxMessageBox(kIndicatorHelp, MB_ICONINFORMATION);
            SetInfoIcon(0);
        }
        break;
    }
    CStatusBar::OnLButtonDblClk(nFlags, point);
}

// ---- CChildFrame ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_ERT, &CChildFrame::OnUpdateERT)
    ON_COMMAND_EX(IDM_TOGGLE_RULER, &CChildFrame::OnToggleRuler)
    ON_UPDATE_COMMAND_UI(IDM_TOGGLE_RULER, &CChildFrame::OnUpdateToggleRuler)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() : m_bOverwrite(0) { }

CChildFrame::~CChildFrame() = default;

// Child windows open maximised and visible when the app's setting asks for it.
BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    CTXWordsApp* app = GetTXWordsApp();
    if (app && app->m_bMaximizeWindows)
        cs.style |= WS_MAXIMIZE | WS_VISIBLE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // A bar that cannot be made fails the frame (FALSE: a non-zero result would read as
    // success and leave a frame without its bar).
    if (!m_wndStatusBar.CreateOn(this))
        return FALSE;
    return CMDIChildWnd::OnCreateClient(lpcs, pContext);
}

// The count is 0 when the active document is missing or not a CTXWordsDoc, and the reading time is
// formatted from that count.
void CChildFrame::OnUpdateERT(CCmdUI* pCmdUI)
{
    CDocument* doc = GetActiveDocument();
    long characters = 0;
    if (doc && doc->IsKindOf(RUNTIME_CLASS(CTXWordsDoc)))
        characters = static_cast<CTXWordsDoc*>(doc)->GetReadingCharacters();
    CString text;
    text.Format("ERT %s", (LPCSTR)CTXWordsDoc::GetReadingTime(characters));
    // The pane grows and shrinks with its text: measured when the text (or the bar's font)
    // changes, not at every update (which comes after every key).
    const HFONT barFont = m_wndStatusBar.GetSafeHwnd()
        ? reinterpret_cast<HFONT>(m_wndStatusBar.SendMessage(WM_GETFONT))
        : nullptr;
    // Measured with the bar's own font selected into a screen DC. The width is set only when it
    // differs, which avoids a relayout when the same width comes back.
    if (m_wndStatusBar.GetSafeHwnd() && (text != m_strErtSized || barFont != m_hErtSizedFont)) {
        m_strErtSized = text;
        m_hErtSizedFont = barFont;
        CClientDC dc(nullptr);
        CFont* font = m_wndStatusBar.GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        const CSize size = dc.GetTextExtent(text);
        if (old)
            dc.SelectObject(old);
        UINT id, style;
        int width;
        m_wndStatusBar.GetPaneInfo(0, id, style, width);
        if (width != size.cx)
            m_wndStatusBar.SetPaneInfo(0, id, style, size.cx);
    }
    pCmdUI->SetText(text);
    pCmdUI->Enable(TRUE);
}

// Returning FALSE from this ON_COMMAND_EX handler lets the command keep routing when the first
// view of the active document is not a CTXView. TRUE ends routing even when that view has no ruler
// window.
BOOL CChildFrame::OnToggleRuler(UINT)
{
    CDocument* doc = GetActiveDocument();
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CTXView)))
        return FALSE;
    CControlBar* ruler = static_cast<CTXView*>(view)->m_pRulerBar;
    if (ruler && ruler->GetSafeHwnd())
        ShowControlBar(ruler, !ruler->IsVisible(), FALSE);
    return TRUE;
}

void CChildFrame::OnUpdateToggleRuler(CCmdUI* pCmdUI)
{
    CDocument* doc = GetActiveDocument();
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    CControlBar* ruler = view && view->IsKindOf(RUNTIME_CLASS(CTXView))
        ? static_cast<CTXView*>(view)->m_pRulerBar
        : nullptr;
    // With no ruler, ContinueRouting leaves the command's state to other targets instead of
    // disabling it here.
    if (!ruler || !ruler->GetSafeHwnd()) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(ruler->IsVisible() ? 1 : 0);
}
