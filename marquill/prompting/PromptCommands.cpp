// The prompt commands: Prompt Now and the slide-show instructions in a script window,
// prompting the show or one of its scripts.
#include "PromptCommands.h"

#include "MarquillResource.h"
#include "app/TXWords.h"
#include "editor/ScriptView.h"
#include "shows/ShowConcern.h"
#include "shows/ShowView.h"

// Each slide-show command has two entries: the command itself, and one shared update handler. Both
// kinds of message pass through OnCmdMsg below, so the same gate decides whether the command runs
// and whether it is shown enabled.
BEGIN_MESSAGE_MAP(CPromptCommands, CAppConcern)
    ON_COMMAND(IDM_PROMPT_NOW, &CPromptCommands::OnPromptNow)
    ON_COMMAND(IDM_PP_LOAD, &CPromptCommands::OnLoadPowerPoint)
    ON_COMMAND(IDM_PP_START, &CPromptCommands::OnStartSlideshow)
    ON_COMMAND(IDM_PP_NEXT, &CPromptCommands::OnNextSlide)
    ON_COMMAND(IDM_PP_CLOSE, &CPromptCommands::OnCloseSlideshow)
    ON_COMMAND(IDM_PP_PREVIOUS, &CPromptCommands::OnPreviousSlide)
    ON_UPDATE_COMMAND_UI(IDM_PP_LOAD, &CPromptCommands::OnUpdateSlideshowCommand)
    ON_UPDATE_COMMAND_UI(IDM_PP_START, &CPromptCommands::OnUpdateSlideshowCommand)
    ON_UPDATE_COMMAND_UI(IDM_PP_NEXT, &CPromptCommands::OnUpdateSlideshowCommand)
    ON_UPDATE_COMMAND_UI(IDM_PP_CLOSE, &CPromptCommands::OnUpdateSlideshowCommand)
    ON_UPDATE_COMMAND_UI(IDM_PP_PREVIOUS, &CPromptCommands::OnUpdateSlideshowCommand)
    ON_COMMAND(IDM_PROMPT_SELECTED_SCRIPT, &CPromptCommands::OnPromptSelectedScript)
    ON_COMMAND(IDM_PROMPT_SHOW, &CPromptCommands::OnPromptShow)
    ON_UPDATE_COMMAND_UI(IDM_PROMPT_SELECTED_SCRIPT, &CPromptCommands::OnUpdateShowPrompt)
    ON_UPDATE_COMMAND_UI(IDM_PROMPT_SHOW, &CPromptCommands::OnUpdateShowPrompt)
END_MESSAGE_MAP()

namespace {
// The instruction brackets of code page 1252.
const char kOpen[] = "\xAB";
const char kClose[] = "\xBB";
// The codes are distinct powers of two, 1 through 16, so each instruction has its own bit. The
// enumerator is kClose8 because kClose already names the closing bracket string in this namespace.
enum InstructionCode : DWORD { kLoad = 1, kStart = 2, kNext = 4, kClose8 = 8, kPrevious = 16 };

// For example, "Next" becomes kOpen, then "Next", then kClose: the text InsertInstruction
// receives.
CString Bracketed(LPCSTR what) { return CString(kOpen) + what + kClose; }

// These commands act on a script window. IsShowCommand covers the two that act on the show.
bool IsScriptCommand(UINT id)
{
    return id == IDM_PROMPT_NOW || id == IDM_PP_LOAD || id == IDM_PP_START || id == IDM_PP_NEXT ||
        id == IDM_PP_CLOSE || id == IDM_PP_PREVIOUS;
}

bool IsShowCommand(UINT id) { return id == IDM_PROMPT_SELECTED_SCRIPT || id == IDM_PROMPT_SHOW; }
} // namespace

// Returning FALSE tells the router that no handler is here. The command then runs nowhere, and its
// menu item or button is shown disabled.
BOOL CPromptCommands::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (IsScriptCommand(nID) && FrontScriptView() == nullptr)
        return FALSE;
    if (IsShowCommand(nID) && LiveShowView() == nullptr)
        return FALSE;
    return CAppConcern::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CMyTXWordsView* CPromptCommands::FrontScriptView()
{
    // As the main frame routes a command: a preview in it takes them all, else the active
    // window's view does.
    CWnd* main = AfxGetMainWnd();
    // The routing below depends on MDI frame members, so any other kind of main window yields no
    // view.
    if (main == nullptr || !main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    CMDIFrameWnd* frame = static_cast<CMDIFrameWnd*>(main);
    // During print preview the preview receives the frame's commands, so no script view does.
    if (frame->m_pPreviewState != nullptr)
        return nullptr;
    CMDIChildWnd* child = frame->MDIGetActive();
    CView* view = child != nullptr ? child->GetActiveView() : nullptr;
    // The GetSafeHwnd check rejects a view object whose window no longer exists. The IsKindOf
    // check makes the static_cast below valid.
    if (view == nullptr || view->GetSafeHwnd() == nullptr ||
        !view->IsKindOf(RUNTIME_CLASS(CMyTXWordsView)))
        return nullptr;
    return static_cast<CMyTXWordsView*>(view);
}

CShowView* CPromptCommands::LiveShowView() const
{
    CShowView* view = CShowConcern::GetShowView(App());
    // A view pointer without a live window counts as no show.
    return view != nullptr && view->GetSafeHwnd() != nullptr ? view : nullptr;
}

void CPromptCommands::OnPromptNow()
{
    if (CMyTXWordsView* view = FrontScriptView())
        m_scriptRun.Start(*view);
}

void CPromptCommands::OnLoadPowerPoint()
{
    CMyTXWordsView* view = FrontScriptView();
    if (view == nullptr)
        return;
    // The filter holds label and pattern pairs separated by "|" and ends with "||". The dialog is
    // parented to the view.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "PowerPoint Files (*.ppt)|*.ppt|PowerPoint Show (*.pps)|*.pps|All Files "
                       "(*.*)|*.*||",
                       view);
    if (dialog.DoModal() != IDOK)
        return;
    // Cancelling inserts nothing. On OK the full path, for example C:\talk.ppt, goes between the
    // brackets with the load code.
    view->InsertInstruction(Bracketed(dialog.GetPathName()), kLoad);
}

namespace {
// The view is looked up again here rather than passed in, so each handler stays a one-liner.
void InsertInFront(LPCSTR what, DWORD code)
{
    if (CMyTXWordsView* view = CPromptCommands::FrontScriptView())
        view->InsertInstruction(Bracketed(what), code);
}
} // namespace

void CPromptCommands::OnStartSlideshow() { InsertInFront("Start", kStart); }
void CPromptCommands::OnNextSlide() { InsertInFront("Next", kNext); }
void CPromptCommands::OnCloseSlideshow() { InsertInFront("Close", kClose8); }
void CPromptCommands::OnPreviousSlide() { InsertInFront("Previous", kPrevious); }

void CPromptCommands::OnUpdateSlideshowCommand(CCmdUI* pCmdUI)
{
    // Not inside a field: an instruction never goes into another field.
    CMyTXWordsView* view = FrontScriptView();
    // Enabled only when all three hold: a script view is reachable, the presentation program is
    // available, and the caret is outside any field (FieldAtCaret gives 0).
    pCmdUI->Enable(view != nullptr && App().m_bPowerPointAvailable &&
                   view->FieldAtCaret(TXM_FIELDATCARET) == 0);
}

void CPromptCommands::OnPromptSelectedScript()
{
    if (CShowView* view = LiveShowView())
        m_showRun.PromptSelectedScript(*view);
}

void CPromptCommands::OnPromptShow()
{
    if (CShowView* view = LiveShowView())
        m_showRun.PromptShowFromSelection(*view);
}

// OnCmdMsg already filters out the no-show case. When no live view is found here, pCmdUI is left
// untouched.
void CPromptCommands::OnUpdateShowPrompt(CCmdUI* pCmdUI)
{
    // Whenever a show is open, as the show's other commands.
    if (CShowView* view = LiveShowView())
        view->OnUpdateShowOpen(pCmdUI);
}
