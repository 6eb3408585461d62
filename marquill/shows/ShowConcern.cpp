// The show template and the application's show commands: they act on the first view of the
// show document, the one show view that lives in the rundown bar.
#include "ShowConcern.h"

#include "MarquillResource.h"
#include "ShowDoc.h"
#include "ShowView.h"
#include "app/TXWords.h"
#include "editor/ChildFrame.h"

BEGIN_MESSAGE_MAP(CShowConcern, CAppConcern)
    ON_COMMAND(IDM_SHOW_NEW, &CShowConcern::OnShowNew)
    ON_COMMAND(IDM_SHOW_OPEN, &CShowConcern::OnShowOpen)
    ON_COMMAND(IDM_SHOW_SAVE, &CShowConcern::OnShowSave)
    ON_COMMAND(IDM_SHOW_SAVE_AS, &CShowConcern::OnShowSaveAs)
    ON_COMMAND(IDM_SHOW_CLOSE, &CShowConcern::OnShowClose)
    ON_UPDATE_COMMAND_UI(IDM_SHOW_SAVE, &CShowConcern::OnUpdateShowOpenOnly)
    ON_UPDATE_COMMAND_UI(IDM_SHOW_SAVE_AS, &CShowConcern::OnUpdateShowOpenOnly)
    ON_UPDATE_COMMAND_UI(IDM_SHOW_CLOSE, &CShowConcern::OnUpdateShowOpenOnly)
END_MESSAGE_MAP()

void CShowConcern::AddShowTemplate(CTXWordsApp& app)
{
    // Not offered by File New: shows are made by the show commands alone.
    if (app.m_pShowTemplate == nullptr)
        app.m_pShowTemplate =
            new CMultiDocTemplate(IDR_MAINFRAME_MENU, RUNTIME_CLASS(CShowDoc),
                                  RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CShowView));
}

CDocument* CShowConcern::NewShowDocument(CTXWordsApp& app)
{
    AddShowTemplate(app);
    CDocument* doc = app.m_pShowTemplate->CreateNewDocument();
    if (doc != nullptr)
        doc->OnNewDocument();
    return doc;
}

CShowView* CShowConcern::CreateShowView(CTXWordsApp& app, CWnd* pParent, UINT nID)
{
    CDocument* doc = NewShowDocument(app);
    if (doc == nullptr)
        return nullptr;
    CShowView* view = new CShowView;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CShowView);
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = app.m_pShowTemplate;
    CRect rect;
    pParent->GetClientRect(&rect);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, pParent, nID, &context)) {
        // A view whose window failed is not yet the document's: free both.
        delete view;
        app.m_pShowTemplate->RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    view->SendMessage(WM_INITIALUPDATE);
    app.m_pShowDoc = doc;
    return view;
}

CShowView* CShowConcern::GetShowView(const CTXWordsApp& app)
{
    // The document goes with its view (when the main frame closes): it must still be one of
    // the show template's.
    bool alive = false;
    if (app.m_pShowDoc != nullptr && app.m_pShowTemplate != nullptr)
        for (POSITION pos = app.m_pShowTemplate->GetFirstDocPosition(); pos != nullptr;)
            alive = alive || app.m_pShowTemplate->GetNextDoc(pos) == app.m_pShowDoc;
    if (!alive)
        return nullptr;
    POSITION pos = app.m_pShowDoc->GetFirstViewPosition();
    CView* view = pos != nullptr ? app.m_pShowDoc->GetNextView(pos) : nullptr;
    return view != nullptr && view->IsKindOf(RUNTIME_CLASS(CShowView))
        ? static_cast<CShowView*>(view)
        : nullptr;
}

void CShowConcern::OnShowNew()
{
    if (CShowView* view = GetShowView(App()))
        view->OnNewShow();
}

void CShowConcern::OnShowOpen()
{
    if (CShowView* view = GetShowView(App()))
        view->OnOpenShow();
}

void CShowConcern::OnShowSave()
{
    if (CShowView* view = GetShowView(App()))
        view->OnSaveShow();
}

void CShowConcern::OnShowSaveAs()
{
    if (CShowView* view = GetShowView(App()))
        view->OnSaveShowAs();
}

void CShowConcern::OnShowClose()
{
    if (CShowView* view = GetShowView(App()))
        view->CloseShow(MB_YESNOCANCEL);
}

void CShowConcern::OnUpdateShowOpenOnly(CCmdUI* pCmdUI)
{
    CShowView* view = GetShowView(App());
    pCmdUI->Enable(view != nullptr && view->m_bShowOpen);
}
