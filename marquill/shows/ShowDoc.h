// CShowDoc: the show's document. The show's state and its file live in the show view.
#pragma once
#include "framework.h"
#include "rundown/RundownDoc.h"

class CShowDoc : public CRundownDoc
{
    DECLARE_DYNCREATE(CShowDoc)
public:
    CShowDoc();
    ~CShowDoc() override;

    // The framework's File Close, Save and Save As are not the show's (its file life is the
    // Show menu's): closing this document would take the main frame, the frame of its view,
    // with it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};
