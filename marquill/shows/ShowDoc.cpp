/*
 * Keeps the framework's File Close, Save and Save As from the show document; other commands pass
 * to CRundownDoc.
 */
#include "ShowDoc.h"

IMPLEMENT_DYNCREATE(CShowDoc, CRundownDoc)

CShowDoc::CShowDoc() { }

CShowDoc::~CShowDoc() { }

BOOL CShowDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == ID_FILE_CLOSE || nID == ID_FILE_SAVE || nID == ID_FILE_SAVE_AS)
        return FALSE;
    return CRundownDoc::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
