// The rich-text view: a text control over the whole client, the editing commands, view modes
// and zoom (find, insert and format commands have files of their own beside this one).
#include "richtext/TXView.h"

#include <algorithm>
#include <cctype>

#include "richtext/Codepage.h"
#include "richtext/TXBars.h"
#include "richtext/TXDoc.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichObject.h"
#include "richtext/TXHyperlinkDialog.h"
#include "richtext/TXTableDialog.h"
#include "richtext/TXParagraphDialog.h"
#include "richtext/TXPasteSpecialDialog.h"
#include "richtext/TXRulerBar.h"
#include "richtext/TXViewIds.h"
#include "richtext/TxTypes.h" // EM_REDO, TXM_REFRESH

namespace {
// Find and Replace dialogs send this registered message, which goes to OnFindReplace.
const UINT kFindMessage = ::RegisterWindowMessageA(FINDMSGSTRINGA);
// The child-window id of the text control inside the view.
constexpr UINT kTextControlId = 1;
// The zoom ranges of the message map hold nothing but zoom ids.
static_assert(ID_TX_ZOOM_150 - ID_TX_ZOOM_50 == 3 && ID_TX_ZOOM_PAGE - ID_TX_ZOOM_200 == 3,
              "a zoom range holds an id that is not a zoom command");

} // namespace

IMPLEMENT_DYNCREATE(CTXView, CView)

BEGIN_MESSAGE_MAP(CTXView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_COMMAND(ID_EDIT_UNDO, &CTXView::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CTXView::OnEditRedo)
    ON_COMMAND(ID_EDIT_CUT, &CTXView::OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CTXView::OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CTXView::OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, &CTXView::OnEditClear)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CTXView::OnEditSelectAll)
    ON_COMMAND(ID_EDIT_FIND, &CTXView::OnEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, &CTXView::OnEditReplace)
    ON_COMMAND(ID_EDIT_REPEAT, &CTXView::OnEditRepeat)
    ON_REGISTERED_MESSAGE(kFindMessage, &CTXView::OnFindReplace)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CTXView::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CTXView::OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CTXView::OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CTXView::OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CTXView::OnUpdateNeedSel)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CTXView::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_PASTE_SPECIAL, &CTXView::OnEditPasteSpecial)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL, &CTXView::OnUpdateEditPaste)
    ON_COMMAND(ID_TX_FORMAT_CHAR, &CTXView::OnFormatChar)
    ON_COMMAND(ID_FORMAT_FONT, &CTXView::OnFormatChar)
    ON_COMMAND(ID_TX_INSERT_TARGET, &CTXView::OnInsertTarget)
    ON_COMMAND(ID_TX_INSERT_HYPERLINK, &CTXView::OnInsertHyperlink)
    ON_COMMAND(ID_TX_INSERT_IMAGE_FIXED, &CTXView::OnInsertImageFixed)
    ON_COMMAND(ID_TX_INSERT_IMAGE_CHAR, &CTXView::OnInsertImageChar)
    ON_COMMAND(ID_TX_INSERT_OBJECT_FIXED, &CTXView::OnInsertObjectFixed)
    ON_COMMAND(ID_TX_INSERT_OBJECT_CHAR, &CTXView::OnInsertObjectChar)
    ON_COMMAND(ID_TX_TABLE_INSERT, &CTXView::OnTableInsert)
    ON_COMMAND(ID_TX_TABLE_ATTR, &CTXView::OnTableAttr)
    ON_COMMAND(ID_TX_TABLE_DELROWS, &CTXView::OnTableDelRows)
    ON_COMMAND(ID_TX_TABLE_GRIDLINES, &CTXView::OnTableGridlines)
    ON_UPDATE_COMMAND_UI(ID_TX_TABLE_GRIDLINES, &CTXView::OnUpdateTableGridlines)
    ON_COMMAND(ID_TX_FORMAT_PARAGRAPH, &CTXView::OnFormatParagraph)
    ON_COMMAND(ID_TX_INSERT_PAGEBREAK, &CTXView::OnInsertPagebreak)
    // The style and alignment ids are every other number: each is an entry of its own, so
    // no id between them (a program's own command) is taken.
    ON_COMMAND_RANGE(ID_TX_ALIGN_LEFT, ID_TX_ALIGN_LEFT, &CTXView::OnAlign)
    ON_COMMAND_RANGE(ID_TX_ALIGN_CENTER, ID_TX_ALIGN_CENTER, &CTXView::OnAlign)
    ON_COMMAND_RANGE(ID_TX_ALIGN_RIGHT, ID_TX_ALIGN_RIGHT, &CTXView::OnAlign)
    ON_COMMAND_RANGE(ID_TX_ALIGN_JUSTIFY, ID_TX_ALIGN_JUSTIFY, &CTXView::OnAlign)
    ON_UPDATE_COMMAND_UI(ID_TX_ALIGN_LEFT, &CTXView::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(ID_TX_ALIGN_CENTER, &CTXView::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(ID_TX_ALIGN_RIGHT, &CTXView::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(ID_TX_ALIGN_JUSTIFY, &CTXView::OnUpdateAlign)
    ON_COMMAND(ID_TX_VIEW_NORMAL, &CTXView::OnViewNormal)
    ON_COMMAND(ID_TX_VIEW_PAGELAYOUT, &CTXView::OnViewPageLayout)
    ON_COMMAND(ID_TX_VIEW_CENTEREDLAYOUT, &CTXView::OnViewCenteredLayout)
    ON_UPDATE_COMMAND_UI(ID_TX_VIEW_NORMAL, &CTXView::OnUpdateViewMode)
    ON_UPDATE_COMMAND_UI(ID_TX_VIEW_PAGELAYOUT, &CTXView::OnUpdateViewMode)
    ON_UPDATE_COMMAND_UI(ID_TX_VIEW_CENTEREDLAYOUT, &CTXView::OnUpdateViewMode)
    // The zoom ids leave gaps that programs give their own commands (a show's New and
    // Remove among them): three ranges, each of zoom ids only (see the check above).
    ON_COMMAND_RANGE(ID_TX_ZOOM_25, ID_TX_ZOOM_25, &CTXView::OnViewZoom)
    ON_COMMAND_RANGE(ID_TX_ZOOM_50, ID_TX_ZOOM_150, &CTXView::OnViewZoom)
    ON_COMMAND_RANGE(ID_TX_ZOOM_200, ID_TX_ZOOM_PAGE, &CTXView::OnViewZoom)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TX_ZOOM_25, ID_TX_ZOOM_25, &CTXView::OnUpdateViewZoom)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TX_ZOOM_50, ID_TX_ZOOM_150, &CTXView::OnUpdateViewZoom)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TX_ZOOM_200, ID_TX_ZOOM_PAGE, &CTXView::OnUpdateViewZoom)
    ON_COMMAND_RANGE(ID_TX_BOLD, ID_TX_BOLD, &CTXView::OnStyle)
    ON_COMMAND_RANGE(ID_TX_ITALIC, ID_TX_ITALIC, &CTXView::OnStyle)
    ON_COMMAND_RANGE(ID_TX_UNDERLINE, ID_TX_UNDERLINE, &CTXView::OnStyle)
    ON_UPDATE_COMMAND_UI(ID_TX_BOLD, &CTXView::OnUpdateStyle)
    ON_UPDATE_COMMAND_UI(ID_TX_ITALIC, &CTXView::OnUpdateStyle)
    ON_UPDATE_COMMAND_UI(ID_TX_UNDERLINE, &CTXView::OnUpdateStyle)
END_MESSAGE_MAP()

CTXView::CTXView()
    : m_pTextControl(nullptr), m_pRulerBar(nullptr), m_bChanged(0), m_pFindDialog(nullptr),
      m_bMatchCase(FALSE), m_bWholeWord(FALSE), m_bSearchDown(TRUE)
{ }

// The modeless find dialog is destroyed only if its window still exists. The view owns the text
// control and the ruler, so it deletes them here.
CTXView::~CTXView()
{
    if (m_pFindDialog && m_pFindDialog->GetSafeHwnd())
        m_pFindDialog->DestroyWindow();
    delete m_pTextControl;
    delete m_pRulerBar;
}

// The cast is unchecked; OnInitialUpdate confirms the document is a CTXDoc with IsKindOf before
// calling TakePending.
CTXDoc* CTXView::GetDocument() const { return static_cast<CTXDoc*>(m_pDocument); }

// Returns 0 and sends nothing when the control was never made or has no window.
LRESULT CTXView::SendTx(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!m_pTextControl || !m_pTextControl->GetSafeHwnd())
        return 0;
    return m_pTextControl->SendMessage(msg, wParam, lParam);
}

int CTXView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    m_pTextControl = new CTXTextControl;
    CRect rect(0, 0, lpcs->cx, lpcs->cy);
    // The control is first made to fill the client area, and OnSize keeps it that way. If creation
    // fails, the pointer is cleared and -1 aborts creating the view.
    if (!m_pTextControl->Create(this, kTextControlId, rect, this, nullptr,
                                WS_VISIBLE | WS_TABSTOP | WS_VSCROLL)) {
        delete m_pTextControl;
        m_pTextControl = nullptr;
        return -1;
    }
    return 0;
}

void CTXView::OnInitialUpdate()
{
    // Content read before the view was made.
    CRichDocument pending;
    if (GetDocument() && GetDocument()->IsKindOf(RUNTIME_CLASS(CTXDoc)) &&
        GetDocument()->TakePending(pending) && m_pTextControl) {
        m_pTextControl->Core().SetDocument(std::move(pending));
        m_pTextControl->Core().SetSel(0, 0);
        // Loaded content starts unmodified, with the caret at the start.
        m_pTextControl->SetModify(FALSE);
        m_pTextControl->SyncWithCore(false);
    }
    // The ruler lives on the view's frame, hidden until the frame shows it.
    CFrameWnd* frame = GetParentFrame();
    if (!m_pRulerBar && frame) {
        m_pRulerBar = new CTXRulerBar;
        // The buffer is zero-filled, so if the locale query fails, measure[0] is not '0' and the
        // ruler uses inches; "0" means metric.
        char measure[4] = {};
        ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure);
        // If creation fails, the pointer is left null, so a later OnInitialUpdate tries again.
        if (!m_pRulerBar->Create(frame, AFX_IDW_CONTROLBAR_FIRST + 30, measure[0] == '0')) {
            delete m_pRulerBar;
            m_pRulerBar = nullptr;
        }
    }
    // The base class runs last, after the pending content is in the control.
    CView::OnInitialUpdate();
}

// The text control covers the whole client area and paints itself, so the view draws nothing.
void CTXView::OnDraw(CDC*) { }

// Not erasing avoids a flash under the child control, which repaints the whole area anyway.
BOOL CTXView::OnEraseBkgnd(CDC*) { return TRUE; }

void CTXView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_pTextControl && m_pTextControl->GetSafeHwnd())
        m_pTextControl->MoveWindow(0, 0, cx, cy);
}

// Focus is handed to the control so that keystrokes reach the text.
void CTXView::OnSetFocus(CWnd*)
{
    if (m_pTextControl && m_pTextControl->GetSafeHwnd())
        m_pTextControl->SetFocus();
}

void CTXView::OnTextChanged(CTXTextControl*)
{
    // The qualified call runs CDocument's SetModifiedFlag, not any override CTXDoc may have.
    if (GetDocument())
        GetDocument()->CDocument::SetModifiedFlag(TRUE);
}

void CTXView::OnEditUndo() { SendTx(EM_UNDO); }
void CTXView::OnEditRedo() { SendTx(EM_REDO); }
void CTXView::OnEditCut() { SendTx(WM_CUT); }
void CTXView::OnEditCopy() { SendTx(WM_COPY); }
void CTXView::OnEditPaste()
{
    // Pastes the kind held in m_pasteKind, which Paste Special sets for a single paste.
    if (m_pTextControl && m_pTextControl->GetSafeHwnd())
        m_pTextControl->PasteAs(m_pasteKind);
}

void CTXView::OnEditPasteSpecial()
{
    const std::vector<CTXTextControl::PasteKind> kinds = CTXTextControl::ClipboardKinds();
    // Does nothing when the clipboard holds no kind the control can paste.
    if (kinds.empty() || !m_pTextControl)
        return;
    CTXPasteSpecialDialog dialog(kinds, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The view's Paste pastes the kind chosen: a derived view's Paste, with what it does
    // around the control's paste, is Paste Special's too.
    struct KindScope
    {
        CTXTextControl::PasteKind& kind;
        // The destructor puts PASTE_BEST back on every exit, including an exception from the
        // routed command, so the next plain Paste is not affected.
        ~KindScope() { kind = CTXTextControl::PASTE_BEST; }
    } scope {m_pasteKind};
    m_pasteKind = dialog.m_kind;
    // The command is routed through the command map instead of calling OnEditPaste directly, so an
    // override in a derived view runs.
    OnCmdMsg(ID_EDIT_PASTE, CN_COMMAND, nullptr, nullptr);
}

void CTXView::OnEditClear()
{
    if (!m_pTextControl)
        return;
    m_pTextControl->Core().ClearSel();
    // The selection is deleted in the core, and then the window is synchronized with it.
    m_pTextControl->SyncWithCore(true);
}

void CTXView::OnEditSelectAll()
{
    // The range 0 to -1 selects the whole text.
    if (m_pTextControl)
        m_pTextControl->SetSel(0, -1);
}

void CTXView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTextControl && m_pTextControl->Core().CanUndo());
}

void CTXView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTextControl && m_pTextControl->Core().CanRedo());
}

void CTXView::OnUpdateNeedSel(CCmdUI* pCmdUI)
{
    // Cut, Copy and Clear are enabled only when the selection is not empty.
    pCmdUI->Enable(m_pTextControl &&
                   m_pTextControl->Core().SelMin() != m_pTextControl->Core().SelMax());
}

void CTXView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // The clipboard is queried on each update, so Paste follows what is on the clipboard now.
    pCmdUI->Enable(!CTXTextControl::ClipboardKinds().empty());
}

namespace {

// The zoom commands: a percentage, or a fit (negative: -1 page width, -2 whole page).
int ZoomOf(UINT id)
{
    switch (id) {
    case ID_TX_ZOOM_25:
        return 25;
    case ID_TX_ZOOM_50:
        return 50;
    case ID_TX_ZOOM_75:
        return 75;
    case ID_TX_ZOOM_100:
        return 100;
    case ID_TX_ZOOM_150:
        return 150;
    case ID_TX_ZOOM_200:
        return 200;
    case ID_TX_ZOOM_300:
        return 300;
    case ID_TX_ZOOM_WIDTH:
        return -CTXTextControl::TXZOOM_PAGEWIDTH;
    case ID_TX_ZOOM_PAGE:
        return -CTXTextControl::TXZOOM_WHOLEPAGE;
    default:
        // A return of 0 makes OnViewZoom ignore the command and OnUpdateViewZoom disable it.
        return 0; // the ids between them that are no zoom
    }
}

} // namespace

void CTXView::OnViewNormal()
{
    if (m_pTextControl)
        m_pTextControl->SetViewMode(TXVIEW_NORMAL);
}

void CTXView::OnViewPageLayout()
{
    if (m_pTextControl)
        m_pTextControl->SetViewMode(TXVIEW_PAGELAYOUT);
}

void CTXView::OnViewCenteredLayout()
{
    if (m_pTextControl)
        m_pTextControl->SetViewMode(TXVIEW_CENTEREDLAYOUT);
}

void CTXView::OnUpdateViewMode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTextControl != nullptr);
    if (!m_pTextControl)
        return;
    // Any id other than page layout or centred layout is treated as Normal.
    const int mode = pCmdUI->m_nID == ID_TX_VIEW_PAGELAYOUT ? TXVIEW_PAGELAYOUT
        : pCmdUI->m_nID == ID_TX_VIEW_CENTEREDLAYOUT        ? TXVIEW_CENTEREDLAYOUT
                                                            : TXVIEW_NORMAL;
    pCmdUI->SetCheck(m_pTextControl->GetViewMode() == mode);
}

void CTXView::OnViewZoom(UINT nID)
{
    const int zoom = ZoomOf(nID);
    if (!m_pTextControl || zoom == 0)
        return;
    // A negative value is negated to get the fit code; for example, the width command passes
    // TXZOOM_PAGEWIDTH.
    if (zoom < 0)
        m_pTextControl->ZoomToFit(-zoom);
    else
        m_pTextControl->SetZoom(zoom);
}

void CTXView::OnUpdateViewZoom(CCmdUI* pCmdUI)
{
    const int zoom = ZoomOf(pCmdUI->m_nID);
    pCmdUI->Enable(m_pTextControl != nullptr && zoom != 0);
    if (!m_pTextControl || zoom == 0)
        return;
    const int fit = m_pTextControl->GetZoomFit();
    // A percentage is checked only while the control is on a fixed zoom, so 100% is not checked
    // while fitting the page width.
    pCmdUI->SetCheck(zoom < 0 ? fit == -zoom
                              : fit == CTXTextControl::TXZOOM_FIXED &&
                             m_pTextControl->GetZoom() == zoom);
}
