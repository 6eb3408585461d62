// CShowConcern: the shows as the application object meets them. It makes the show template
// (show document, child frame, show view) when the rundown first needs it, and carries the
// application's show commands (New, Open, Save, Save As and Close Show), which act on the
// first view of the show document: the one show view, which lives in the rundown bar.
#pragma once
#include "framework.h"

#include "app/AppConcern.h"

class CShowView;
class CTXWordsApp;

class CShowConcern : public CAppConcern
{
public:
    // The show template, once (not offered by File New: shows are made by the show
    // commands alone).
    static void AddShowTemplate(CTXWordsApp& app);
    // A new show document made by the show template (its new-document step run); null
    // when it could not be made.
    static CDocument* NewShowDocument(CTXWordsApp& app);
    // A new show document with its one show view, a child of pParent; kept as the show
    // document.
    static CShowView* CreateShowView(CTXWordsApp& app, CWnd* pParent, UINT nID);
    // The show document's first view; null before the rundown exists.
    static CShowView* GetShowView(const CTXWordsApp& app);

    void OnShowNew();
    void OnShowOpen();
    void OnShowSave();
    void OnShowSaveAs();
    void OnShowClose();
    void OnUpdateShowOpenOnly(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()
};
