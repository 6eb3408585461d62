// CShowPromptRun: prompting the show from a row, or one of its scripts. Every script row's
// text is read as RTF on the user-interface thread before the prompter starts; the
// prompter's text callback, which its worker thread also calls, only copies it. The records
// come from the show's rows.
#pragma once
#include "PromptRun.h"

#include <map>
#include <mutex>
#include <string>

class CFileInfo;
class CShowView;
class prmptRecord;
class qelstring;

class CShowPromptRun : public CPromptRun
{
public:
    // The selected row's script alone; nothing for a break, the end of the show or no
    // selection.
    void PromptSelectedScript(CShowView& view);
    // The show from the selected row (or its first) to the end-of-show row.
    void PromptShowFromSelection(CShowView& view);
    // The row a show starts from: the selected line's row (line 0 is row 1), or 1 with no
    // selection or one on or after the end-of-show row (nEOSRow, counted from 1).
    static int PromptShowStart(long nSelectedLine, long nEOSRow);
    // Tells the operator, before a run, of every script row from nFirstPosition (to the end
    // of the show, or that row alone) whose file cannot be found: those scripts are
    // prompted empty. FALSE when the operator cancels the run.
    static BOOL ConfirmMissingScripts(CShowView& view, int nFirstPosition, bool bToEndOfShow);
    // Takes the view's rows for a run: the RTF of every script row, read now on this thread
    // for the prompter's callbacks, and the records from the first row.
    void Prepare(CShowView& view);

    // The prompter's callbacks; owner is the run.
    static prmptRecord* GetNextPromptRecord(void* owner);
    static void ResetPromptRecords(void* owner);
    static prmptRecord* MakePromptRecord(void* owner, int nPosition);
    static bool GetScriptText(void* owner, long nRecNo, qelstring& text);
    static void PrompterDone(void* owner, int paragraph);

protected:
    void PreparePrompter(CMarquillCmdWnd& prompter) override;
    void StartPrompter(CMarquillCmdWnd& prompter) override;
    void Ended() override;

private:
    void Start(CShowView& view, int nStart, bool bWholeShow);
    prmptRecord* MakeRecord(CFileInfo* pRow);
    // The run's view while it is still that window; null once it has gone.
    CShowView* View() const;

    CShowView* m_pView = nullptr;
    HWND m_hView = nullptr;
    POSITION m_posPrompt = nullptr; // the prompt iterator
    bool m_bPromptEnd = false; // the end-of-show row was handed out
    int m_nStart = 1; // the row the run starts at
    bool m_bWholeShow = false; // the show from that row, or that row's script alone
    // The prepared script texts by record number; guarded by m_textLock (the prompter's
    // worker thread reads them).
    std::map<long, std::string> m_texts;
    std::mutex m_textLock;
};
