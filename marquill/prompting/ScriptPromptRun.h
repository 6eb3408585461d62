// CScriptPromptRun: Prompt Now from a script window. The script is read as RTF on the
// user-interface thread before the prompter starts (its text callback, which the engine's
// worker thread calls too, only copies it); the prompter starts at the caret's paragraph,
// and the caret comes back to the paragraph the presenter reached.
#pragma once
#include "PromptRun.h"

#include <mutex>
#include <string>

class CMyTXWordsView;
class prmptRecord;
class qelstring;

class CScriptPromptRun : public CPromptRun
{
public:
    // Prompts the view's script on the screen the settings choose. Does nothing while a run
    // is on, or when captions go out and their port is not there.
    void Start(CMyTXWordsView& view);
    // Reads the view's script for the prompter and notes the caret's paragraph.
    void Prepare(CMyTXWordsView& view);
    // The caret's paragraph (counted from 0) when the run started, then the one the
    // prompter reached.
    int Paragraph() const { return m_paragraph; }
    // The prompter's number of the editor's paragraph, and back.
    static int EngineParagraph(int paragraph);
    static int EditorParagraph(int engineParagraph);

    // The prompter's callbacks; owner is the run.
    static prmptRecord* MakeScriptRecord(void* owner, int number);
    static bool GetScriptText(void* owner, long id, qelstring& text);
    static void PrompterDone(void* owner, int paragraph);

protected:
    void PreparePrompter(CMarquillCmdWnd& prompter) override;
    void StartPrompter(CMarquillCmdWnd& prompter) override;
    void Ended() override;

private:
    // The run's view while it is still that window; null once it has gone.
    CMyTXWordsView* View() const;
    // The caret at the start of the editor's paragraph.
    static void PlaceCaret(CMyTXWordsView& view, int paragraph);

    CMyTXWordsView* m_pView = nullptr;
    HWND m_hView = nullptr;
    int m_paragraph = 0;
    std::mutex m_textLock;
    std::string m_text; // guarded by m_textLock: the RTF the prompter reads
};
