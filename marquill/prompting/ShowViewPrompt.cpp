// CShowView: prompting the show from a row, or one of its scripts. Every script row's text
// is read as RTF here, on the user-interface thread, before the prompter starts; the
// prompter's text callback, which its worker thread also calls, only copies it.
#include "shows/ShowView.h"

#include <vector>

#include "DirectPrompt.h"
#include "MarquillCmdWnd.h"
#include "PromptModel.h"
#include "app/ScreenChoice.h"
#include "app/TXWords.h"
#include "qelstring.h"

namespace {
// "HH:MM:SS" in seconds: characters 1-2 hours, 4-5 minutes, 7-8 seconds; empty is 0.
long TtlSeconds(const CString& ttl)
{
    if (ttl.IsEmpty())
        return 0;
    // The fields are cut out by place, not by the colons: "00:30:15" gives 0 + 30*60 + 15 = 1815
    // seconds. Any piece past the end of the string reads as 0.
    return atol(ttl.Mid(0, 2)) * 3600L + atol(ttl.Mid(3, 2)) * 60L + atol(ttl.Mid(6, 2));
}
} // namespace

// A break takes its length from BreakSeconds, and every other row takes it from its TTL. Making
// the end-of-show row's record sets m_bPromptEnd on the view, so that row is the last record
// GetNextPromptRecord gives out.
prmptRecord* CShowView::MakeRecord(CFileInfo* row)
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
        m_bPromptEnd = 1;
    return record;
}

// The view itself is the owner here. The row at m_posPrompt is handed out, and GetRow is the only
// call given m_posPrompt, so GetRow is what moves the sequence on. A null position or a finished
// show gives null.
prmptRecord* CShowView::GetNextPromptRecord(void* owner)
{
    CShowView* view = static_cast<CShowView*>(owner);
    if (view->m_bPromptEnd || view->m_posPrompt == nullptr)
        return nullptr;
    CFileInfo* row = view->m_ScriptList.GetRow(view->m_posPrompt);
    return view->MakeRecord(row);
}

// Starts the sequence over from the first row and clears the end flag, so the show can be handed
// out again.
void CShowView::ResetPromptRecords(void* owner)
{
    CShowView* view = static_cast<CShowView*>(owner);
    view->m_posPrompt = view->m_ScriptList.GetHeadPosition();
    view->m_bPromptEnd = 0;
}

// Walks from the head for the first row at that Position. Breaks and the end-of-show row never
// match, so this lookup leaves m_bPromptEnd alone. The result is null when nothing matches.
prmptRecord* CShowView::MakePromptRecord(void* owner, int nPosition)
{
    CShowView* view = static_cast<CShowView*>(owner);
    for (POSITION pos = view->m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = view->m_ScriptList.GetRow(pos);
        if (row->RowType != ROW_BREAK && row->RowType != ROW_END_OF_SHOW &&
            row->Position == nPosition)
            return view->MakeRecord(row);
    }
    return nullptr;
}

// Loads the file of the first row with that RecNo. A row with no path, or no such row at all,
// gives an empty string.
CString CShowView::LoadScriptRtf(long nRecNo)
{
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        if (row->RecNo == nRecNo)
            return row->ScriptPath.IsEmpty()
                ? CString()
                : CString(CDirectPrompt::LoadScriptAsEditorRtf(row->ScriptPath).c_str());
    }
    return CString();
}

// Each script row is found again by LoadScriptRtf, which reads the first row with that RecNo. The
// map is built without the lock and swapped in under m_promptTextLock, so GetScriptText on the
// worker thread sees either the old set or the complete new one.
void CShowView::LoadPromptTexts()
{
    std::map<long, std::string> texts;
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        if (row->RowType == ROW_SCRIPT)
            texts[row->RecNo] = (LPCSTR)LoadScriptRtf(row->RecNo);
    }
    std::lock_guard<std::mutex> lock(m_promptTextLock);
    m_promptTexts.swap(texts);
}

// Copies under the lock and nothing more. Any RecNo that was not prepared gives empty text and
// still returns true.
bool CShowView::GetScriptText(void* owner, long nRecNo, qelstring& text)
{
    CShowView* view = static_cast<CShowView*>(owner);
    std::lock_guard<std::mutex> lock(view->m_promptTextLock);
    auto found = view->m_promptTexts.find(nRecNo);
    text = found != view->m_promptTexts.end() ? found->second : std::string();
    // A script that could not be read is prompted empty.
    return true;
}

// The paragraph reached is ignored for a show. The speed keys are taken from the shared prompter
// only while speed programming is on, and that mode ends here. The caret is shown again only if
// the view's window still exists.
void CShowView::PrompterDone(void* owner, int)
{
    CShowView* view = static_cast<CShowView*>(owner);
    CTXWordsApp* app = GetTXWordsApp();
    app->m_bPrompting = 0;
    if (app->m_nSpeedProgramming && g_pPrompter) {
        app->m_nSpeedProgramming = 0;
        app->m_SpeedKeys.assign(g_pPrompter->m_speedKeys.begin(), g_pPrompter->m_speedKeys.end());
    }
    if (view->GetSafeHwnd() != nullptr)
        view->ShowCaret();
}

// The shared prompter is destroyed and deleted, and the global is set to null, so the next run's
// PrepareShowPrompter makes a new one. The prepared texts are then dropped under the lock the text
// callback uses.
LRESULT CShowView::OnPrompterClosed(WPARAM, LPARAM)
{
    GetTXWordsApp()->m_bPrompting = 0;
    if (g_pPrompter) {
        if (g_pPrompter->GetSafeHwnd())
            g_pPrompter->DestroyWindow();
        delete g_pPrompter;
        g_pPrompter = nullptr;
    }
    std::lock_guard<std::mutex> lock(m_promptTextLock);
    m_promptTexts.clear();
    return 0;
}

namespace {
// Reuses the prompter if one exists, or else creates it. ApplyPrompterSettings runs before the
// show's own values, so m_bPromptContinuous keeps 0 after this call. The callbacks cast their
// owner back to CShowView.
void PrepareShowPrompter(CShowView* view)
{
    if (g_pPrompter == nullptr)
        g_pPrompter = new CMarquillCmdWnd;
    GetTXWordsApp()->ApplyPrompterSettings();
    g_pPrompter->m_bScriptHeaders = (int)view->m_bUseScriptSeparator;
    // A show never loops.
    g_pPrompter->m_bPromptContinuous = 0;
    g_pPrompter->m_pfnNextRecord = &CShowView::GetNextPromptRecord;
    g_pPrompter->m_pfnResetRecords = &CShowView::ResetPromptRecords;
    g_pPrompter->m_pfnGetRecord = &CShowView::MakePromptRecord;
    g_pPrompter->m_pfnGetScriptText = &CShowView::GetScriptText;
    g_pPrompter->m_pfnPromptDone = &CShowView::PrompterDone;
}

void StartRun(int nStart, bool bWholeShow)
{
    // Does nothing when the prompter window was not created. nStart is a Position counted from 1,
    // and a single script starts at paragraph 0, the top of its text.
    if (g_pPrompter == nullptr || g_pPrompter->GetSafeHwnd() == nullptr)
        return;
    if (bWholeShow)
        g_pPrompter->OnPromptShow(nStart);
    else
        g_pPrompter->OnPromptNow(nStart, 0);
}
} // namespace

bool CShowView::PromptShowFullScreen(int nStart, bool bWholeShow)
{
    CTXWordsApp* app = GetTXWordsApp();
    // The view's nearest monitor must be in m_Monitors, which StartPrompter refreshes through
    // EnumMonitors just before. Otherwise nothing is created, and false lets the caller clear the
    // prompting flag.
    HMONITOR monitor = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    auto found = app->m_Monitors.find(monitor);
    if (found == app->m_Monitors.end())
        return false;
    PrepareShowPrompter(this);
    g_pPrompter->Create(this, CRect(FullScreenCreateRect(found->second.rcMonitor)),
                        WINTYPE_FULLSCREEN, 0, CRect(0, 0, 0, 0));
    StartRun(nStart, bWholeShow);
    return true;
}

void CShowView::PromptShowInWindow(int nStart, int nScreens, bool bWholeShow)
{
    CRect viewRect;
    // The screen and window rectangles come from the application's settings, measured from the
    // view's window. nScreens is 0, 1 or 2, as StartPrompter picks.
    GetWindowRect(&viewRect);
    RECT screen, window;
    GetTXWordsApp()->GetWindowPrompterRects(viewRect, screen, window);
    PrepareShowPrompter(this);
    g_pPrompter->Create(this, CRect(window), WINTYPE_WINDOW, nScreens, CRect(screen));
    StartRun(nStart, bWholeShow);
}

namespace {
// Starts the run with the creator the settings choose.
void StartPrompter(CShowView* view, int nStart, bool bWholeShow)
{
    CTXWordsApp* app = GetTXWordsApp();
    app->m_bPrompting = 1;
    app->EnumMonitors();
    view->LoadPromptTexts();
    // The record sequence starts at the head on every run; nStart only tells the prompter where to
    // begin.
    view->m_posPrompt = view->m_ScriptList.GetHeadPosition();
    view->m_bPromptEnd = 0;
    // Full screen is used only when none of the window, dual-screen and foreground-screen settings
    // is on. Otherwise a foreground screen gives 2, dual screen gives 1, and a plain window gives
    // 0.
    if (!app->m_bWindowPrompter && !app->m_bDualScreen && !app->m_bForegroundScreenActive) {
        if (!view->PromptShowFullScreen(nStart, bWholeShow))
            app->m_bPrompting = 0; // no monitor holds the view: nothing was started
        return;
    }
    view->PromptShowInWindow(nStart,
                             app->m_bForegroundScreenActive ? 2
                                 : app->m_bDualScreen       ? 1
                                                            : 0,
                             bWholeShow);
}
} // namespace

// Lists the missing files for the script rows from nFirstPosition up to the end-of-show row, or
// for the row at nFirstPosition alone. An empty path, a failed attribute query or a folder all
// count as missing. The operator sees one message for all of them, and FALSE means Cancel.
BOOL CShowView::ConfirmMissingScripts(int nFirstPosition, bool bToEndOfShow)
{
    CString missing;
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        // Only whole-show mode stops at the end-of-show row; one script keeps walking, so its row
        // is found wherever it lies in the list.
        if (row->RowType == ROW_END_OF_SHOW && bToEndOfShow)
            break;
        if (row->Position < nFirstPosition || row->RowType != ROW_SCRIPT)
            continue;
        if (!bToEndOfShow && row->Position != nFirstPosition)
            continue;
        const DWORD attributes = row->ScriptPath.IsEmpty() ? INVALID_FILE_ATTRIBUTES
                                                           : ::GetFileAttributesA(row->ScriptPath);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            CString line;
            line.Format("The file for script slugged \"%s\" could not be found!\n",
                        (LPCSTR)row->Slug);
            missing += line;
        }
    }
    if (missing.IsEmpty())
        return TRUE;
    return AfxMessageBox(missing + "It is prompted empty.", MB_OKCANCEL | MB_ICONEXCLAMATION) ==
        IDOK;
}

void CShowView::OnPromptSelectedScript()
{
    CTXWordsApp* app = GetTXWordsApp();
    if (app->m_bPrompting)
        return;
    if (!app->CheckCaptionPortBeforePrompting())
        return;
    const long line = GetNextSelectedLine(-1);
    if (line < 0)
        return;
    CFileInfo* row = FindRowByPosition(line + 1);
    if (row == nullptr || row->RowType == ROW_BREAK || row->RowType == ROW_END_OF_SHOW)
        return;
    if (!ConfirmMissingScripts((int)line + 1, false))
        return;
    StartPrompter(this, (int)line + 1, false);
}

void CShowView::OnPromptShowFromSelection()
{
    CTXWordsApp* app = GetTXWordsApp();
    if (app->m_bPrompting)
        return;
    if (!app->CheckCaptionPortBeforePrompting())
        return;
    // A negative line from no selection, or a line on or past GetEOSrow, starts the show at row 1.
    const int start = PromptShowStart(GetNextSelectedLine(-1), GetEOSrow());
    if (!ConfirmMissingScripts(start, true))
        return;
    StartPrompter(this, start, true);
}

int CShowView::PromptShowStart(long nSelectedLine, long nEOSRow)
{
    // The selected line counts from 0, the end-of-show row from 1: a selection on or after
    // the end-of-show row starts the show at its first row.
    if (nSelectedLine < 0 || nSelectedLine + 1 >= nEOSRow)
        return 1;
    return (int)nSelectedLine + 1;
}
