// CPromptCommands: the prompt commands as the application object meets them. Prompt Now and
// the slide-show instruction commands act on the script window the main frame's commands
// reach (the active one, outside a print preview); Prompt Selected Script and Prompt Show act
// on the show, while its view is there. The concern takes a command only while its window is
// there, so without one the command finds no handler and is grey, as before.
#pragma once
#include "framework.h"

#include "ScriptPromptRun.h"
#include "ShowPromptRun.h"
#include "app/AppConcern.h"

class CMyTXWordsView;
class CShowView;

class CPromptCommands : public CAppConcern
{
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The script window's view the main frame's commands reach now; null when none.
    static CMyTXWordsView* FrontScriptView();
    // The show's view while its window is there; null otherwise.
    CShowView* LiveShowView() const;

    void OnPromptNow();
    void OnLoadPowerPoint();
    void OnStartSlideshow();
    void OnNextSlide();
    void OnCloseSlideshow();
    void OnPreviousSlide();
    void OnUpdateSlideshowCommand(CCmdUI* pCmdUI);
    void OnPromptSelectedScript();
    void OnPromptShow();
    void OnUpdateShowPrompt(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CScriptPromptRun m_scriptRun;
    CShowPromptRun m_showRun;
};
