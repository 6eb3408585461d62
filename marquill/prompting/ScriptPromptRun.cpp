// Prompt Now: the script handed to the prompter, and the caret brought back to the
// paragraph the presenter reached.
#include "ScriptPromptRun.h"

#include "MarquillCmdWnd.h"
#include "PromptModel.h"
#include "app/TXWords.h"
#include "editor/ScriptView.h"
#include "qelstring.h"

void CScriptPromptRun::Start(CMyTXWordsView& view)
{
    CTXWordsApp* app = GetTXWordsApp();
    if (app->m_bPrompting)
        return;
    // The caption port is checked when captions go out; a machine without the port still
    // prompts with captions off (as direct prompting does).
    if (!app->CheckCaptionPortBeforePrompting())
        return;
    // The text is read here, on this thread; the prompter's threads only copy it.
    Prepare(view);
    OpenPrompter(ViewPlace(m_hView));
}

// The editor counts its paragraphs from 0; the prompter numbers a script's paragraphs from 1
// (the number it is given or gives back; 0 would mean the top whatever the caret).
int CScriptPromptRun::EngineParagraph(int paragraph) { return paragraph + 1; }

int CScriptPromptRun::EditorParagraph(int engineParagraph)
{
    return engineParagraph > 0 ? engineParagraph - 1 : 0;
}

void CScriptPromptRun::PlaceCaret(CMyTXWordsView& view, int paragraph)
{
    // GoToParagraph counts the paragraphs after a header line: the header itself is the one
    // paragraph it cannot reach (the caret goes to the line after it).
    const int header = view.StartsWithHeaderLine() ? 1 : 0;
    view.GoToParagraph(paragraph > header ? paragraph - header : 0);
}

void CScriptPromptRun::Prepare(CMyTXWordsView& view)
{
    m_pView = &view;
    m_hView = view.GetSafeHwnd();
    std::string rtf((LPCSTR)view.GetEditorRtf());
    m_paragraph = view.CaretParagraph();
    std::lock_guard<std::mutex> lock(m_textLock);
    m_text.swap(rtf);
}

CMyTXWordsView* CScriptPromptRun::View() const
{
    return StillThere(m_pView, m_hView) ? m_pView : nullptr;
}

void CScriptPromptRun::PreparePrompter(CMarquillCmdWnd& prompter)
{
    prompter.m_bScriptHeaders = 0;
    prompter.m_pfnGetRecord = &CScriptPromptRun::MakeScriptRecord;
    prompter.m_pfnGetScriptText = &CScriptPromptRun::GetScriptText;
    prompter.m_pfnPromptDone = &CScriptPromptRun::PrompterDone;
}

void CScriptPromptRun::StartPrompter(CMarquillCmdWnd& prompter)
{
    prompter.OnPromptNow(1, EngineParagraph(m_paragraph));
}

prmptRecord* CScriptPromptRun::MakeScriptRecord(void*, int)
{
    prmptRecord* record = new prmptRecord;
    record->m_lRecordId = 1;
    record->m_lRecordNo = 1;
    record->m_nType = 0;
    record->m_strName = "Script";
    record->m_strText = "";
    record->m_tmTime = CTime(1980, 1, 1, 0, 0, 0);
    record->m_tsLength = CTimeSpan(0);
    record->m_lReserved = 0;
    return record;
}

bool CScriptPromptRun::GetScriptText(void* owner, long, qelstring& text)
{
    // Called on the prompter's worker thread too: only the prepared copy is read.
    CScriptPromptRun* run = static_cast<CScriptPromptRun*>(owner);
    std::lock_guard<std::mutex> lock(run->m_textLock);
    text = run->m_text;
    // The engine reads the text, not the result: an empty one is no script.
    return !text.empty();
}

void CScriptPromptRun::PrompterDone(void* owner, int paragraph)
{
    CScriptPromptRun* run = static_cast<CScriptPromptRun*>(owner);
    CTXWordsApp* app = GetTXWordsApp();
    app->m_bPrompting = 0;
    if (app->m_nSpeedProgramming && g_pPrompter) {
        app->m_nSpeedProgramming = 0;
        app->m_SpeedKeys.assign(g_pPrompter->m_speedKeys.begin(), g_pPrompter->m_speedKeys.end());
    }
    run->m_paragraph = EditorParagraph(paragraph);
    CMyTXWordsView* view = run->View();
    if (view == nullptr)
        return;
    PlaceCaret(*view, run->m_paragraph);
    // The keys go back to the script once the prompter's window has gone (Ended): taken
    // here, while the prompter is still the active window, they made the main window active
    // and then the prompter again before its close went on.
}

void CScriptPromptRun::Ended()
{
    CMyTXWordsView* view = View();
    if (view == nullptr)
        return;
    PlaceCaret(*view, m_paragraph);
    CWnd* control = view->GetTextControl();
    if (control && control->GetSafeHwnd() && ::GetFocus() != control->GetSafeHwnd())
        control->SetFocus();
}
