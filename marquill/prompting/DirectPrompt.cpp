// Prompting a file straight from the command line (switch D): no editor; the prompter is
// the main window and the run ends when it closes.
#include "DirectPrompt.h"

#include "ScriptPromptRun.h"

#include <mutex>

#include "MarquillCmdWnd.h"
#include "PromptModel.h"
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

namespace {

// The command line's run: the one script, no parent (the prompter becomes the main window).
class CDirectPromptRun : public CPromptRun
{
public:
    bool Open(CTXWordsApp& app)
    {
        m_pApp = &app;
        {
            std::string text = CDirectPrompt::LoadScriptAsRtf(app.m_strCmdLineFile);
            std::lock_guard<std::mutex> lock(g_directTextLock);
            g_directText.swap(text);
        }
        // The saved frame stands for the editor's window: the monitor it is on, and a
        // windowed prompter's place.
        const RECT frame = app.GetSavedFrameRect();
        return OpenPrompter(Place {frame, frame, true});
    }

protected:
    bool MakeParent(CWnd*& parent) override
    {
        parent = nullptr;
        return true;
    }
    void PreparePrompter(CMarquillCmdWnd& prompter) override
    {
        prompter.m_pfnGetScriptText = DirectPromptScriptText;
        prompter.m_pfnGetRecord = &CScriptPromptRun::MakeScriptRecord; // one record, the script
        prompter.m_pfnPromptDone = DirectPromptDone;
    }
    void StartPrompter(CMarquillCmdWnd& prompter) override
    {
        m_pApp->m_pMainWnd = &prompter;
        prompter.OnPromptNow(1, 0);
    }

private:
    CTXWordsApp* m_pApp = nullptr;
};

} // namespace

BOOL CDirectPrompt::PromptDirect(CTXWordsApp& app)
{
    if (app.m_bPrompting)
        return FALSE;
    if (!app.CheckCaptionPortBeforePrompting())
        return FALSE;
    // With no saved window the run falls back to full screen.
    if ((app.m_bWindowPrompter || app.m_bDualScreen || app.m_bForegroundScreenActive) &&
        (app.m_nAppWidth == 0 || app.m_nAppHeight == 0))
        app.m_bWindowPrompter = app.m_bDualScreen = app.m_bForegroundScreenActive = 0;
    CDirectPromptRun run;
    return run.Open(app) ? TRUE : FALSE;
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
