// The one way a run starts the prompter, and the hidden window a run stands behind: it hears
// the prompter close, deletes it and ends the run.
#include "PromptRun.h"

#include "MarquillCmdWnd.h"
#include "PromptDefs.h"
#include "SelvatraMessages.h"
#include "app/ScreenChoice.h"
#include "app/TXWords.h"

BEGIN_MESSAGE_MAP(CPromptRun, CWnd)
    ON_MESSAGE(WM_PROMPTER_CLOSED, &CPromptRun::OnPrompterClosed)
END_MESSAGE_MAP()

CPromptRun::Place CPromptRun::ViewPlace(HWND hView)
{
    Place place = {};
    ::GetWindowRect(hView, &place.host);
    if (CWnd* main = AfxGetMainWnd())
        main->GetWindowRect(&place.window);
    else
        place.window = place.host;
    place.firstMonitorWhenNone = false;
    return place;
}

bool CPromptRun::MakeParent(CWnd*& parent)
{
    // A message-only window: never shown, never in front.
    parent = this;
    return GetSafeHwnd() != nullptr ||
        CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
}

bool CPromptRun::OpenPrompter(const Place& place)
{
    CTXWordsApp* app = GetTXWordsApp();
    CWnd* parent = nullptr;
    if (!MakeParent(parent))
        return false;
    app->m_bPrompting = 1;
    app->EnumMonitors();
    const bool fullScreen =
        !app->m_bWindowPrompter && !app->m_bDualScreen && !app->m_bForegroundScreenActive;
    const int screens = app->m_bForegroundScreenActive ? 2 : app->m_bDualScreen ? 1 : 0;
    RECT rect = {}, second = {};
    const bool screenFound = fullScreen
        ? app->GetFullScreenRect(place.host, place.firstMonitorWhenNone, rect)
        : app->GetWindowPrompterRects(place.host, place.window, second, rect);
    if (!screenFound) {
        Abandon();
        AfxMessageBox("No screen was found for the prompter.", MB_ICONEXCLAMATION);
        return false;
    }
    if (fullScreen)
        rect = FullScreenCreateRect(rect);
    if (g_pPrompter == nullptr)
        g_pPrompter = new CMarquillCmdWnd;
    app->ApplyPrompterSettings();
    PreparePrompter(*g_pPrompter);
    if (!g_pPrompter->Create(parent, CRect(rect), fullScreen ? WINTYPE_FULLSCREEN : WINTYPE_WINDOW,
                             fullScreen ? 0 : screens, CRect(second))) {
        // The prompter has said why; nothing of the run stays (the editor takes its keys at
        // once, and the next Prompt Now starts afresh).
        Abandon();
        return false;
    }
    StartPrompter(*g_pPrompter);
    return true;
}

void CPromptRun::Abandon()
{
    if (g_pPrompter) {
        if (g_pPrompter->GetSafeHwnd())
            g_pPrompter->DestroyWindow();
        delete g_pPrompter;
        g_pPrompter = nullptr;
    }
    GetTXWordsApp()->m_bPrompting = 0;
}

LRESULT CPromptRun::OnPrompterClosed(WPARAM, LPARAM)
{
    if (g_pPrompter) {
        if (g_pPrompter->GetSafeHwnd())
            g_pPrompter->DestroyWindow();
        delete g_pPrompter;
        g_pPrompter = nullptr;
    }
    Ended();
    return 0;
}
