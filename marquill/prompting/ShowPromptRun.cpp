// Prompting the show from a row, or one of its scripts: the rows' texts read before the run,
// the records handed out from the rows, and the run started on the screen the settings choose.
#include "ShowPromptRun.h"

#include <vector>

#include "DirectPrompt.h"
#include "MarquillCmdWnd.h"
#include "PromptModel.h"
#include "app/TXWords.h"
#include "qelstring.h"
#include "shows/ShowView.h"

namespace {
// "HH:MM:SS" in seconds: characters 1-2 hours, 4-5 minutes, 7-8 seconds; empty is 0.
long TtlSeconds(const CString& ttl)
{
    if (ttl.IsEmpty())
        return 0;
    // Each field is cut out by its place, not by the colons: "01:02:03" gives 1*3600 + 2*60 + 3 =
    // 3723 seconds. A piece that lies past the end of a short string is empty, and atol reads it
    // as 0.
    return atol(ttl.Mid(0, 2)) * 3600L + atol(ttl.Mid(3, 2)) * 60L + atol(ttl.Mid(6, 2));
}

// The RTF of a row's script file; empty when the row has no file or it cannot be read.
std::string ScriptRtf(const CFileInfo& row)
{
    return row.ScriptPath.IsEmpty() ? std::string()
                                    : CDirectPrompt::LoadScriptAsEditorRtf(row.ScriptPath);
}
} // namespace

CShowView* CShowPromptRun::View() const { return StillThere(m_pView, m_hView) ? m_pView : nullptr; }

// A break takes its length from BreakSeconds, and every other row takes it from its TTL in
// seconds. Making the end-of-show row's record sets m_bPromptEnd, so that row is the last record
// GetNextPromptRecord gives out.
prmptRecord* CShowPromptRun::MakeRecord(CFileInfo* row)
{
    prmptRecord* record = new prmptRecord;
    record->m_lRecordId = row->RecNo;
    record->m_lRecordNo = row->Position;
    record->m_tmTime = CTime(1980, 1, 1, 0, 0, 0);
    record->m_strName = row->Slug;
    record->m_strText = row->PageNo;
    record->m_tsLength =
        CTimeSpan((LONGLONG)(row->RowType == ROW_BREAK ? row->BreakSeconds : TtlSeconds(row->TTL)));
    record->m_nType = (short)row->RowType;
    if (row->RowType == ROW_END_OF_SHOW)
        m_bPromptEnd = true;
    return record;
}

// Hands out the row at m_posPrompt and moves on. m_posPrompt is passed to GetRow, the only call
// that can move it between calls. The result is null once the view has gone, once the end-of-show
// record was made, or once the list has run out, and the sequence stays ended until
// ResetPromptRecords.
prmptRecord* CShowPromptRun::GetNextPromptRecord(void* owner)
{
    CShowPromptRun* run = static_cast<CShowPromptRun*>(owner);
    CShowView* view = run->View();
    if (view == nullptr || run->m_bPromptEnd || run->m_posPrompt == nullptr)
        return nullptr;
    CFileInfo* row = view->m_ScriptList.GetRow(run->m_posPrompt);
    return run->MakeRecord(row);
}

// Starts the sequence again at the first row. With the view gone the position is null, so
// GetNextPromptRecord then hands out nothing.
void CShowPromptRun::ResetPromptRecords(void* owner)
{
    CShowPromptRun* run = static_cast<CShowPromptRun*>(owner);
    CShowView* view = run->View();
    run->m_posPrompt = view != nullptr ? view->m_ScriptList.GetHeadPosition() : nullptr;
    run->m_bPromptEnd = false;
}

// Walks the whole list from the head for the row at that Position. Breaks and the end-of-show row
// never match, so this lookup never sets m_bPromptEnd. No match, or a view that has gone, gives
// null.
prmptRecord* CShowPromptRun::MakePromptRecord(void* owner, int nPosition)
{
    CShowPromptRun* run = static_cast<CShowPromptRun*>(owner);
    CShowView* view = run->View();
    if (view == nullptr)
        return nullptr;
    for (POSITION pos = view->m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = view->m_ScriptList.GetRow(pos);
        if (row->RowType != ROW_BREAK && row->RowType != ROW_END_OF_SHOW &&
            row->Position == nPosition)
            return run->MakeRecord(row);
    }
    return nullptr;
}

// The files are read into a local map outside the lock and only swapped in under it. The worker
// thread therefore sees either the old texts or all the new ones, and it never waits on a file
// read. Texts are keyed by RecNo, so of two script rows with the same RecNo the later row's text
// is kept.
void CShowPromptRun::Prepare(CShowView& view)
{
    m_pView = &view;
    m_hView = view.GetSafeHwnd();
    std::map<long, std::string> texts;
    for (POSITION pos = view.m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = view.m_ScriptList.GetRow(pos);
        if (row->RowType == ROW_SCRIPT)
            texts[row->RecNo] = ScriptRtf(*row);
    }
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_texts.swap(texts);
    }
    // The record sequence starts from the head on every run, whatever row m_nStart names.
    m_posPrompt = view.m_ScriptList.GetHeadPosition();
    m_bPromptEnd = false;
}

// The lock is held only for the lookup and the copy. A RecNo with no prepared text gives empty
// text, and true is still returned.
bool CShowPromptRun::GetScriptText(void* owner, long nRecNo, qelstring& text)
{
    CShowPromptRun* run = static_cast<CShowPromptRun*>(owner);
    std::lock_guard<std::mutex> lock(run->m_textLock);
    auto found = run->m_texts.find(nRecNo);
    text = found != run->m_texts.end() ? found->second : std::string();
    // A script that could not be read is prompted empty.
    return true;
}

// The paragraph the engine reached is not used for a show. The speed keys the prompter learned are
// copied to the application only while speed programming is on, and that mode ends here.
void CShowPromptRun::PrompterDone(void* owner, int)
{
    CShowPromptRun* run = static_cast<CShowPromptRun*>(owner);
    CTXWordsApp* app = GetTXWordsApp();
    app->m_bPrompting = 0;
    if (app->m_nSpeedProgramming && g_pPrompter) {
        app->m_nSpeedProgramming = 0;
        app->m_SpeedKeys.assign(g_pPrompter->m_speedKeys.begin(), g_pPrompter->m_speedKeys.end());
    }
    if (CShowView* view = run->View())
        view->ShowCaret();
}

// m_bPrompting is cleared here as well as in PrompterDone. The prepared texts are dropped under
// the same lock the text callback takes.
void CShowPromptRun::Ended()
{
    GetTXWordsApp()->m_bPrompting = 0;
    std::lock_guard<std::mutex> lock(m_textLock);
    m_texts.clear();
}

void CShowPromptRun::PreparePrompter(CMarquillCmdWnd& prompter)
{
    // m_pView is read directly, not through View(). This relies on Prepare having set it, as Start
    // does before OpenPrompter.
    prompter.m_bScriptHeaders = (int)m_pView->m_bUseScriptSeparator;
    // A show never loops.
    prompter.m_bPromptContinuous = 0;
    prompter.m_pfnNextRecord = &CShowPromptRun::GetNextPromptRecord;
    prompter.m_pfnResetRecords = &CShowPromptRun::ResetPromptRecords;
    prompter.m_pfnGetRecord = &CShowPromptRun::MakePromptRecord;
    prompter.m_pfnGetScriptText = &CShowPromptRun::GetScriptText;
    prompter.m_pfnPromptDone = &CShowPromptRun::PrompterDone;
}

void CShowPromptRun::StartPrompter(CMarquillCmdWnd& prompter)
{
    // m_nStart is a row Position counted from 1. A single script starts at paragraph 0, the top of
    // its text.
    if (m_bWholeShow)
        prompter.OnPromptShow(m_nStart);
    else
        prompter.OnPromptNow(m_nStart, 0);
}

void CShowPromptRun::Start(CShowView& view, int nStart, bool bWholeShow)
{
    // Prepare comes first, so the texts and the record position are ready before OpenPrompter.
    Prepare(view);
    m_nStart = nStart;
    m_bWholeShow = bWholeShow;
    OpenPrompter(ViewPlace(m_hView));
}

// Example: start 4, whole show, and the scripts at Positions 3 and 5 are both missing. Only the
// line for 5 is listed, because 3 is before the start. Every missing slug goes into one message
// that ends with OK or Cancel.
BOOL CShowPromptRun::ConfirmMissingScripts(CShowView& view, int nFirstPosition, bool bToEndOfShow)
{
    CString missing;
    for (POSITION pos = view.m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = view.m_ScriptList.GetRow(pos);
        // Only whole-show mode stops at the end-of-show row; for one script the walk goes on to
        // the end of the list.
        if (row->RowType == ROW_END_OF_SHOW && bToEndOfShow)
            break;
        if (row->Position < nFirstPosition || row->RowType != ROW_SCRIPT)
            continue;
        if (!bToEndOfShow && row->Position != nFirstPosition)
            continue;
        // A path counts as missing when it is empty, when its attributes cannot be read, or when
        // it names a folder.
        const DWORD attributes = row->ScriptPath.IsEmpty() ? INVALID_FILE_ATTRIBUTES
                                                           : ::GetFileAttributesA(row->ScriptPath);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            CString line;
            line.Format("The file for script slugged \"%s\" could not be found!\n",
                        (LPCSTR)row->Slug);
            missing += line;
        }
    }
    // With nothing missing, no box is shown and the run goes on.
    if (missing.IsEmpty())
        return TRUE;
    return AfxMessageBox(missing + "It is prompted empty.", MB_OKCANCEL | MB_ICONEXCLAMATION) ==
        IDOK;
}

void CShowPromptRun::PromptSelectedScript(CShowView& view)
{
    CTXWordsApp* app = GetTXWordsApp();
    if (app->m_bPrompting)
        return;
    if (!app->CheckCaptionPortBeforePrompting())
        return;
    const long line = view.GetNextSelectedLine(-1);
    if (line < 0)
        return;
    CFileInfo* row = view.FindRowByPosition(line + 1);
    if (row == nullptr || row->RowType == ROW_BREAK || row->RowType == ROW_END_OF_SHOW)
        return;
    if (!ConfirmMissingScripts(view, (int)line + 1, false))
        return;
    Start(view, (int)line + 1, false);
}

void CShowPromptRun::PromptShowFromSelection(CShowView& view)
{
    CTXWordsApp* app = GetTXWordsApp();
    if (app->m_bPrompting)
        return;
    if (!app->CheckCaptionPortBeforePrompting())
        return;
    // The end-of-show row by its type: the Slug column may be hidden.
    const int start = PromptShowStart(view.GetNextSelectedLine(-1), view.EndOfShowGridRow());
    if (!ConfirmMissingScripts(view, start, true))
        return;
    Start(view, start, true);
}

int CShowPromptRun::PromptShowStart(long nSelectedLine, long nEOSRow)
{
    // The selected line counts from 0, the end-of-show row from 1: a selection on or after
    // the end-of-show row starts the show at its first row.
    if (nSelectedLine < 0 || nSelectedLine + 1 >= nEOSRow)
        return 1;
    return (int)nSelectedLine + 1;
}
