// The program whole: every concern of Marquill joined to the application object, and the main
// frame they live in.
#include "Program.h"

#include <memory>

#include "MainFrame.h"
#include "MarquillResource.h"
#include "app/AppConcern.h"
#include "app/TXWords.h"
#include "editor/ScriptConcern.h"
#include "prompting/DirectPrompt.h"
#include "prompting/PromptCommands.h"
#include "prompting/PrompterOptions.h"
#include "shows/ShowConcern.h"

namespace {
// The main frame, made at start-up step 14.
class CMainFrameConcern : public CAppConcern
{
public:
    bool CreateWindows() override { return CreateMainFrame(App()) != FALSE; }
};
} // namespace

void AddMarquillConcerns(CTXWordsApp& app)
{
    app.AddConcern(std::make_unique<CDirectPrompt>());
    app.AddConcern(std::make_unique<CScriptConcern>());
    app.AddConcern(std::make_unique<CMainFrameConcern>());
    app.AddConcern(std::make_unique<CShowConcern>());
    app.AddConcern(std::make_unique<CPrompterOptions>());
    app.AddConcern(std::make_unique<CPromptCommands>());
}

BOOL CreateMainFrame(CTXWordsApp& app)
{
    CMainFrame* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME_MENU, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return FALSE;
    }
    app.m_pMainWnd = frame;
    frame->RestorePlacement();
    return TRUE;
}
