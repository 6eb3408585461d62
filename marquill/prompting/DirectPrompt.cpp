// Prompting a file straight from the command line (switch D): no editor; the prompter is
// the main window and the run ends when it closes.
#include "DirectPrompt.h"

#include "ScriptPromptRun.h"

#include <mutex>

#include "MarquillCmdWnd.h"
#include "PromptModel.h"
#include "app/ScreenChoice.h"
#include "app/TXWords.h"
#include "editor/ScriptFormat.h"
#include "qelstring.h"
#include "richtext/DocumentFormats.h"

namespace {

const DWORD kDirectEndPauseMs = 500;

// The script of the run, prepared as RTF on the user-interface thread before the prompter
// starts; the text callback (also run on the engine's worker thread) only copies it.
std::mutex g_directTextLock;
std::string g_directText; // guarded by g_directTextLock

bool DirectPromptScriptText(void*, long, qelstring& text)
{
    std::lock_guard<std::mutex> lock(g_directTextLock);
    text = g_directText;
    return true;
}

void DirectPromptDone(void*, int) { }

} // namespace

std::string CDirectPrompt::LoadScriptAsRtf(const char* path)
{
    std::string text;
    const int format = DetectScriptFormat(path, 0);
    if (format == TXFORMAT_RTF)
        ReadRtfFile(path, text);
    else
        text = LoadScriptAsEditorRtf(path);
    return text;
}

std::string CDirectPrompt::LoadScriptAsEditorRtf(const char* path)
{
    CRichDocument doc;
    std::string error;
    return LoadScriptDocument(path, doc, error) ? richtext::WriteRtf(doc) : std::string();
}

BOOL CDirectPrompt::PromptDirect(CTXWordsApp& app)
{
    if (app.m_bPrompting)
        return FALSE;
    if (!app.CheckCaptionPortBeforePrompting())
        return FALSE;
    app.m_bPrompting = 1;
    app.EnumMonitors();
    // With no saved window the run falls back to full screen.
    if ((app.m_bWindowPrompter || app.m_bDualScreen || app.m_bForegroundScreenActive) &&
        (app.m_nAppWidth == 0 || app.m_nAppHeight == 0))
        app.m_bWindowPrompter = app.m_bDualScreen = app.m_bForegroundScreenActive = 0;
    if (!app.m_bWindowPrompter && !app.m_bDualScreen && !app.m_bForegroundScreenActive)
        return PromptDirectFullScreen(app);
    if (!app.m_bDualScreen && !app.m_bForegroundScreenActive)
        return PromptDirectInWindow(app, 0);
    return PromptDirectInWindow(app, app.m_bForegroundScreenActive ? 2 : 1);
}

namespace {

// Creates (when needed) and configures the one prompter for the command line's file.
CMarquillCmdWnd* PrepareDirectPrompter(CTXWordsApp* app)
{
    if (g_pPrompter == nullptr)
        g_pPrompter = new CMarquillCmdWnd;
    app->ApplyPrompterSettings();
    {
        std::string text = CDirectPrompt::LoadScriptAsRtf(app->m_strCmdLineFile);
        std::lock_guard<std::mutex> lock(g_directTextLock);
        g_directText.swap(text);
    }
    g_pPrompter->m_pfnGetScriptText = DirectPromptScriptText;
    g_pPrompter->m_pfnGetRecord = &CScriptPromptRun::MakeScriptRecord; // one record, the script
    g_pPrompter->m_pfnPromptDone = DirectPromptDone;
    return g_pPrompter;
}

BOOL StartDirectPrompter(CTXWordsApp* app, CRect rect, WINTYPE type, int screens, CRect rect2)
{
    CMarquillCmdWnd* prompter = PrepareDirectPrompter(app);
    prompter->Create(nullptr, rect, type, screens, rect2);
    if (prompter->GetSafeHwnd() == nullptr)
        return FALSE;
    app->m_pMainWnd = prompter;
    prompter->OnPromptNow(1, 0);
    return TRUE;
}

} // namespace

BOOL CDirectPrompt::PromptDirectFullScreen(CTXWordsApp& app)
{
    const std::vector<ScreenMonitor> list = [&app] {
        std::vector<ScreenMonitor> l;
        for (const auto& entry : app.m_Monitors)
            l.push_back(ScreenMonitor {(uintptr_t)entry.first, entry.second.rcMonitor});
        return l;
    }();
    const ScreenMonitor* monitor = MonitorOfFrame(list, app.GetSavedFrameRect());
    if (monitor == nullptr)
        return FALSE;
    return StartDirectPrompter(&app, CRect(FullScreenCreateRect(monitor->rect)), WINTYPE_FULLSCREEN,
                               0, CRect(0, 0, 0, 0));
}

BOOL CDirectPrompt::PromptDirectInWindow(CTXWordsApp& app, int mode)
{
    const bool sameMonitor =
        app.m_bForegroundScreenActive || (app.m_bWindowPrompter && app.m_nMonitorCount < 2);
    RECT screen;
    if (!app.GetPrompterScreenRect(screen, sameMonitor))
        return FALSE;
    const RECT window = app.m_bForegroundScreenActive
        ? MiniScreenRect(screen, app.m_nFGScreenSize, app.m_bFGRightJustified != 0)
        : app.GetSavedFrameRect();
    return StartDirectPrompter(&app, CRect(window), WINTYPE_WINDOW, mode, CRect(screen));
}

void CDirectPrompt::EndDirectPrompt(CTXWordsApp& app)
{
    if (g_pPrompter == nullptr)
        return;
    // The engine's last posted work settles before the object goes (on its clock, which a
    // test drives).
    g_pPrompter->Clock().Pause(kDirectEndPauseMs);
    if (app.m_pMainWnd == g_pPrompter)
        app.m_pMainWnd = nullptr;
    if (g_pPrompter->GetSafeHwnd())
        g_pPrompter->DestroyWindow();
    delete g_pPrompter;
    g_pPrompter = nullptr;
    app.m_bPrompting = 0;
}
