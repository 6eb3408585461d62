// CToolBar: buttons from toolbar resources on the system's toolbar control, their sizes
// for the frame's layout, their idle updates, tool tips and fly-by prompts.
#include "fw/win.h"

#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Given to separators as their iBitmap, which the toolbar control takes as the separator's width
// in pixels.
const int kSeparatorWidth = 8;

// The toolbar resource: a header and the command ids (0 for a separator).
struct ToolBarData
{
    // 1 selects the standard layout; any other value is read as the DWORD layout in LoadToolBar.
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};

} // namespace

// The default button is the image plus 7 each way, as LoadToolBar also sizes it: 16x15 gives
// 23x22.
CToolBar::CToolBar()
    : m_sizeImage(16, 15), m_sizeButton(23, 22), m_hbmImageWell(nullptr), m_hRsrcImageWell(nullptr),
      m_hInstImageWell(nullptr), m_bVertical(FALSE)
{
    m_cxLeftBorder = m_cxRightBorder = 1;
    m_cyTopBorder = m_cyBottomBorder = 1;
}

// The window goes first, then the image well the bar owns.
CToolBar::~CToolBar()
{
    DestroyWindow();
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The four borders travel as the CRect's fields, not as a rectangle.
    return CreateEx(pParentWnd, 0, dwStyle,
                    CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                        UINT nID)
{
    // Runs once per process, before the first toolbar is created, so the toolbar window class is
    // registered.
    static const BOOL bInit = [] {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
        return ::InitCommonControlsEx(&icc);
    }();
    (void)bInit;

    SetBorders(rcBorders);
    // m_dwStyle keeps only the CBRS_ bits; the other bits become the window's style.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The control lays out nothing itself: the frame places it. Its tool tips answer
    // only while the bar has CBRS_TOOLTIPS.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN |
        CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd,
                        nID))
        return FALSE;
    // The control needs the TBBUTTON size before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Sizes stored before the window existed are handed to the control now.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // Sizes are always stored but sent only to a live control; CreateEx sends them later
    // otherwise.
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == nullptr)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
    Invalidate();
}

void CToolBar::SetHeight(int cyHeight)
{
    // The borders come off the height: 28 with top and bottom borders of 1 gives buttons 26 high.
    m_sizeButton.cy = cyHeight - m_cyTopBorder - m_cyBottomBorder;
    SetSizes(m_sizeButton, m_sizeImage);
}

BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, RT_TOOLBAR);
    if (hRsrc == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const BYTE* pBytes = hGlobal != nullptr ? (const BYTE*)::LockResource(hGlobal) : nullptr;
    DWORD cbSize = ::SizeofResource(hInst, hRsrc);
    if (pBytes == nullptr || cbSize < sizeof(ToolBarData))
        return FALSE;
    // Two layouts: the standard one (WORD version 1, width, height, count, WORD ids) and
    // the one the GNU resource compiler writes for a TOOLBAR statement (DWORD width,
    // height, count, DWORD ids). The count is trusted no further than the bytes.
    ToolBarData header;
    memcpy(&header, pBytes, sizeof header);
    std::vector<UINT> ids;
    UINT cx, cy;
    if (header.wVersion == 1) {
        // Every id must fit in the resource: 8 header bytes plus 2 per item.
        if (sizeof(ToolBarData) + header.wItemCount * sizeof(WORD) > cbSize)
            return FALSE;
        cx = header.wWidth;
        cy = header.wHeight;
        for (WORD i = 0; i < header.wItemCount; i++) {
            WORD id;
            memcpy(&id, pBytes + sizeof(ToolBarData) + i * sizeof(WORD), sizeof id);
            ids.push_back(id);
        }
    } else {
        DWORD fields[3];
        if (cbSize < sizeof fields)
            return FALSE;
        memcpy(fields, pBytes, sizeof fields);
        // Compared by division so a huge count cannot overflow the product; the DWORD layout needs
        // 12 + 4 × count bytes.
        if (fields[2] > (cbSize - sizeof fields) / sizeof(DWORD))
            return FALSE;
        cx = fields[0];
        cy = fields[1];
        for (DWORD i = 0; i < fields[2]; i++) {
            DWORD id;
            memcpy(&id, pBytes + sizeof fields + i * sizeof(DWORD), sizeof id);
            ids.push_back(id);
        }
    }
    // Images of 0 or more than 256 pixels either way are refused before any button is made.
    if (cx == 0 || cy == 0 || cx > 256 || cy > 256)
        return FALSE;
    if (!SetButtons(ids.data(), (int)ids.size()))
        return FALSE;
    SetSizes(CSize(cx + 7, cy + 7), CSize(cx, cy));
    // The image well is the bitmap with the toolbar's own resource name.
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_BITMAP);
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, (LPCSTR)RT_BITMAP);
    if (hRsrc == nullptr)
        return FALSE;
    // LR_LOADMAP3DCOLORS turns the bitmap's grays into the system's 3D colors.
    HBITMAP hbm =
        (HBITMAP)::LoadImageA(hInst, lpszResourceName, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    if (hbm == nullptr)
        return FALSE;
    m_hInstImageWell = hInst;
    m_hRsrcImageWell = hRsrc;
    return SetBitmap(hbm);
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (hbmImageWell == nullptr || m_hWnd == nullptr || m_sizeImage.cx <= 0)
        return FALSE;
    BITMAP bm;
    if (!::GetObjectA(hbmImageWell, sizeof bm, &bm))
        return FALSE;
    // Images are counted across the bitmap's width: 256 pixels of 16-wide images make 16; leftover
    // pixels are ignored.
    int nImages = bm.bmWidth / m_sizeImage.cx;
    BOOL bResult;
    // A bar that already has a bitmap has it replaced in place, so image indexes keep pointing at
    // the same slots.
    if (m_hbmImageWell != nullptr) {
        TBREPLACEBITMAP replace = {nullptr, (UINT_PTR)m_hbmImageWell, nullptr,
                                   (UINT_PTR)hbmImageWell, nImages};
        bResult = (BOOL)SendMessage(TB_REPLACEBITMAP, 0, (LPARAM)&replace);
    } else {
        TBADDBITMAP add = {nullptr, (UINT_PTR)hbmImageWell};
        bResult = SendMessage(TB_ADDBITMAP, (WPARAM)nImages, (LPARAM)&add) != -1;
    }
    // The bitmap passed in is the bar's from here on: on failure it is deleted unless it is the
    // current one.
    if (!bResult) {
        if (hbmImageWell != m_hbmImageWell)
            ::DeleteObject(hbmImageWell);
        return FALSE;
    }
    // The old bitmap is deleted only after the control has taken the new one.
    if (m_hbmImageWell != nullptr && m_hbmImageWell != hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr || nIDCount < 0)
        return FALSE;
    // Deleting index 0 as many times as there are buttons empties the bar.
    for (int n = GetButtonCount(); n > 0; n--)
        SendMessage(TB_DELETEBUTTON, 0);
    int iImage = 0;
    for (int i = 0; i < nIDCount; i++) {
        TBBUTTON button = {};
        button.fsState = TBSTATE_ENABLED;
        // A null array gives id 0 for each of the nIDCount slots.
        UINT nID = lpIDArray != nullptr ? lpIDArray[i] : 0;
        if (nID == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = kSeparatorWidth;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            // Images are numbered over the buttons alone: ids 10, separator, 11 use images 0 and
            // 1.
            button.iBitmap = iImage++;
            button.idCommand = (int)nID;
        }
        // A failure part way leaves the buttons already added, and m_nCount keeps its old value.
        if (!SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&button))
            return FALSE;
    }
    m_nCount = nIDCount;
    // New buttons carry no wrap flags, so CalcLayout treats the bar as horizontal again.
    m_bVertical = FALSE;
    return TRUE;
}

// --- buttons ------------------------------------------------------------------------------

int CToolBar::GetButtonCount() const
{
    return m_hWnd != nullptr ? (int)SendMessage(TB_BUTTONCOUNT) : 0;
}

void CToolBar::GetButton(int nIndex, TBBUTTON* pButton) const
{
    memset(pButton, 0, sizeof *pButton);
    SendMessage(TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)pButton);
    // SetButton flips the bit back before the control sees it, so the two must stay paired.
    pButton->fsState ^= TBSTATE_ENABLED; // the word says "disabled"
}

void CToolBar::SetButton(int nIndex, TBBUTTON* pButton)
{
    TBBUTTON old;
    GetButton(nIndex, &old);
    // Compared in the flipped form GetButton returns, so an unchanged button costs nothing.
    if (old.idCommand == pButton->idCommand && old.iBitmap == pButton->iBitmap &&
        old.fsStyle == pButton->fsStyle && old.fsState == pButton->fsState)
        return; // nothing to repaint
    TBBUTTON button = *pButton;
    button.fsState ^= TBSTATE_ENABLED;
    // When only the state differs, it is set alone; a delete and insert would lose the button's
    // text.
    if (old.idCommand == button.idCommand && old.iBitmap == button.iBitmap &&
        old.fsStyle == button.fsStyle) {
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_BYINDEX | TBIF_STATE;
        info.fsState = button.fsState;
        SendMessage(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
    } else {
        // A new id, image or kind: the button is made again in its place.
        SendMessage(TB_DELETEBUTTON, (WPARAM)nIndex);
        SendMessage(TB_INSERTBUTTONA, (WPARAM)nIndex, (LPARAM)&button);
    }
    Invalidate();
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    // The first button with the id wins; -1 when none has it. Each step sends a message.
    int nCount = GetButtonCount();
    for (int i = 0; i < nCount; i++)
        if (GetItemID(i) == nIDFind)
            return i;
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    GetButton(nIndex, &button);
    return (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    SendMessage(TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    GetButton(nIndex, &button);
    // Style in the low word, the flipped state in the high word; SetButtonStyle reads it back the
    // same way.
    return MAKELONG(button.fsStyle, button.fsState);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    GetButton(nIndex, &button);
    button.fsStyle = (BYTE)LOWORD(nStyle);
    button.fsState = (BYTE)HIWORD(nStyle);
    SetButton(nIndex, &button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    GetButton(nIndex, &button);
    nID = (UINT)button.idCommand;
    nStyle = MAKELONG(button.fsStyle, button.fsState);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button;
    GetButton(nIndex, &button);
    button.idCommand = (int)nID;
    button.iBitmap = iImage;
    button.fsStyle = (BYTE)LOWORD(nStyle);
    button.fsState = (BYTE)HIWORD(nStyle);
    SetButton(nIndex, &button);
    // SetButtonInfo can turn a button into a separator or back, so the count is read again.
    m_nCount = GetButtonCount();
}

BOOL CToolBar::SetButtonText(int nIndex, LPCSTR lpszText)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = (LPSTR)lpszText;
    return (BOOL)SendMessage(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
}

CString CToolBar::GetButtonText(int nIndex) const
{
    // Text is cut at 255 characters; a failed query leaves it empty.
    char szText[256] = "";
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    info.pszText = szText;
    info.cchText = sizeof szText;
    SendMessage(TB_GETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
    return CString(szText);
}

// --- layout --------------------------------------------------------------------------------

CSize CToolBar::CalcLayout(BOOL bHorz)
{
    if (m_hWnd == nullptr)
        return CSize(0, 0);
    int nCount = GetButtonCount();
    // Equal values mean the orientation changes: a horizontal bar asked for a vertical layout
    // gives FALSE == FALSE.
    if (bHorz == m_bVertical) {
        // Docked at a side: one button a row.
        for (int i = 0; i < nCount; i++) {
            TBBUTTON button;
            SendMessage(TB_GETBUTTON, (WPARAM)i, (LPARAM)&button);
            BYTE fsState = bHorz ? (BYTE)(button.fsState & ~TBSTATE_WRAP)
                                 : (BYTE)(button.fsState | TBSTATE_WRAP);
            if (fsState != button.fsState) {
                TBBUTTONINFOA info = {};
                info.cbSize = sizeof info;
                info.dwMask = TBIF_BYINDEX | TBIF_STATE;
                info.fsState = fsState;
                SendMessage(TB_SETBUTTONINFOA, (WPARAM)i, (LPARAM)&info);
            }
        }
        m_bVertical = !bHorz;
        // TB_AUTOSIZE makes the control place its buttons again after the wrap flags change.
        SendMessage(TB_AUTOSIZE);
    }
    CRect rectAll(0, 0, 0, 0);
    for (int i = 0; i < nCount; i++) {
        CRect rect;
        if (SendMessage(TB_GETITEMRECT, (WPARAM)i, (LPARAM)&rect))
            rectAll.UnionRect(&rectAll, &rect);
    }
    // An empty bar still takes the size of one button.
    if (nCount == 0)
        rectAll = CRect(0, 0, m_sizeButton.cx, m_sizeButton.cy);
    CRect nc = CalcNcBorders();
    // The union's right and bottom already include the left and top offsets; only the far borders
    // are added.
    return CSize(rectAll.right + nc.left + nc.right + m_cxRightBorder,
                 rectAll.bottom + nc.top + nc.bottom + m_cyBottomBorder);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CalcLayout(bHorz);
    if (bStretch) {
        // Stretched, the bar claims 32767 along its length and lets the frame cut it.
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CToolBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // Horizontal only when no vertical dock is asked and some horizontal flag is set; a mode of 0
    // is vertical.
    BOOL bHorz = (dwMode & LM_VERTDOCK) == 0 && (dwMode & (LM_HORZ | LM_HORZDOCK)) != 0;
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, bHorz);
}

// --- updates, hit tests and tool tips ------------------------------------------------------------

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetButtonCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON button;
        GetButton((int)state.m_nIndex, &button);
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        state.m_nID = (UINT)button.idCommand;
        // The bar's own handlers first (reflected, then by id), then the frame's.
        if (CWnd::OnCmdMsg(0, MAKELONG(CN_UPDATE_COMMAND_UI & 0xFFFF, WM_COMMAND + WM_REFLECT_BASE),
                           &state, nullptr))
            continue;
        // The bar's handler for the button's own id comes next.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // With no handler on the bar, the frame target decides, disabling the button when
        // bDisableIfNoHndler asks for it.
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls placed on the bar update like a dialog's.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

int CToolBar::HitTestCommand(CPoint point) const
{
    int nCount = GetButtonCount();
    for (int i = 0; i < nCount; i++) {
        CRect rect;
        GetItemRect(i, &rect);
        if (!rect.PtInRect(point))
            continue;
        TBBUTTON button;
        GetButton(i, &button);
        // A hidden button also gives -1.
        if ((button.fsStyle & TBSTYLE_SEP) || (button.fsState & TBSTATE_HIDDEN))
            return -1; // a separator is the bar's own (it drags the bar)
        return button.idCommand;
    }
    return -1;
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    int nCount = GetButtonCount();
    for (int i = 0; i < nCount; i++) {
        CRect rect;
        GetItemRect(i, &rect);
        if (!rect.PtInRect(point))
            continue;
        TBBUTTON button;
        GetButton(i, &button);
        if (button.fsStyle & TBSTYLE_SEP)
            return -1;
        if (pTI != nullptr) {
            pTI->hwnd = m_hWnd;
            pTI->uId = (UINT_PTR)button.idCommand;
            pTI->rect = rect;
            // LPSTR_TEXTCALLBACKA makes the tip ask for its text through TTN_GETDISPINFO, which
            // WindowProc passes to the dock site.
            pTI->lpszText = LPSTR_TEXTCALLBACKA;
        }
        return button.idCommand;
    }
    // A point over no button is left to the base bar.
    return CControlBar::OnToolHitTest(point, pTI);
}

BOOL CToolBar::PreTranslateMessage(MSG* pMsg)
{
    // A control standing on the bar (a box over a separator) takes the mouse's messages,
    // which the bar itself never hears: they are relayed to the bar's own tool-tip control,
    // where each window of the control the mouse meets is a tool with the control's tip; its
    // prompt shows as the bar's items' do.
    const UINT nMsg = pMsg->message;
    HWND hWndControl =
        nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST ? GetControlHolding(pMsg->hwnd) : nullptr;
    HWND hWndTip = hWndControl != nullptr ? (HWND)SendMessage(TB_GETTOOLTIPS) : nullptr;
    if ((m_dwStyle & CBRS_TOOLTIPS) && hWndTip != nullptr) {
        char szKnown[1024] = {};
        TOOLINFOA ti = {};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = m_hWnd;
        ti.uId = (UINT_PTR)pMsg->hwnd;
        ti.lpszText = szKnown;
        // A window is added as a tool only on its first meeting: the query fails while no tool is
        // registered for it.
        if (!::SendMessageA(hWndTip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti)) {
            CString strFull, strTip;
            if (strFull.LoadString((UINT)::GetDlgCtrlID(hWndControl)))
                AfxExtractSubString(strTip, strFull, 1, '\n');
            if (!strTip.IsEmpty()) {
                ti.lpszText = (LPSTR)(LPCSTR)strTip; // the control copies it
                ::SendMessageA(hWndTip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
            }
        }
        ::SendMessageA(hWndTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg);
    }
    // The fly-by prompt is tried for every message, whether or not tips are on.
    FlyByOverControls(pMsg);
    return CControlBar::PreTranslateMessage(pMsg);
}

LRESULT CToolBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        if (pNMHDR->code == TTN_GETDISPINFOA || pNMHDR->code == TTN_GETDISPINFOW) {
            // The tip of a button: the frame finds it (the command's string), while the
            // bar shows tips at all.
            if (pNMHDR->code == TTN_GETDISPINFOA) {
                NMTTDISPINFOA* pInfo = (NMTTDISPINFOA*)lParam;
                // The text is cleared first, so a dock site that does not answer leaves an empty
                // tip.
                pInfo->szText[0] = '\0';
                pInfo->lpszText = pInfo->szText;
                pInfo->hinst = nullptr;
            } else {
                NMTTDISPINFOW* pInfo = (NMTTDISPINFOW*)lParam;
                pInfo->szText[0] = L'\0';
                pInfo->lpszText = pInfo->szText;
                pInfo->hinst = nullptr;
            }
            if ((m_dwStyle & CBRS_TOOLTIPS) && m_pDockSite != nullptr &&
                m_pDockSite->m_hWnd != nullptr)
                m_pDockSite->SendMessage(WM_NOTIFY, wParam, lParam);
            // The notification is answered here and never reaches the base bar.
            return 0;
        }
    }
    return CControlBar::WindowProc(nMsg, wParam, lParam);
}

// The toolbar control paints its own buttons.
void CToolBar::OnPaint() { Default(); }

BOOL CToolBar::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }

// --- the update object of a button ----------------------------------------------------------------

void CToolCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    CToolBar* pToolBar = (CToolBar*)m_pOther;
    UINT nOldStyle = pToolBar->GetButtonStyle((int)m_nIndex);
    UINT nNewStyle = nOldStyle & ~TBBS_DISABLED;
    if (!bOn) {
        nNewStyle |= TBBS_DISABLED;
        // Pressed is cleared only when disabling; enabling keeps the other bits.
        nNewStyle &= ~TBBS_PRESSED; // a disabled button is never shown pressed
    }
    if (nNewStyle != nOldStyle)
        pToolBar->SetButtonStyle((int)m_nIndex, nNewStyle);
}

void CToolCmdUI::SetCheck(int nCheck)
{
    CToolBar* pToolBar = (CToolBar*)m_pOther;
    UINT nOldStyle = pToolBar->GetButtonStyle((int)m_nIndex);
    UINT nNewStyle = nOldStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    // 1 is checked, 2 is indeterminate, any other value clears both.
    if (nCheck == 1)
        nNewStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nNewStyle |= TBBS_INDETERMINATE;
    // Even SetCheck(0) turns the button into a check box.
    nNewStyle |= TBBS_CHECKBOX; // a checked button is a check box
    if (nNewStyle != nOldStyle)
        pToolBar->SetButtonStyle((int)m_nIndex, nNewStyle);
}

void CToolCmdUI::SetText(LPCSTR)
{
    // Toolbar buttons show images, not text.
}
