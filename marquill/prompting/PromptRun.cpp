// The hidden window a run stands behind: it hears the prompter close, deletes it and ends
// the run.
#include "PromptRun.h"

#include "MarquillCmdWnd.h"
#include "SelvatraMessages.h"
#include "app/TXWords.h"

BEGIN_MESSAGE_MAP(CPromptRun, CWnd)
    ON_MESSAGE(WM_PROMPTER_CLOSED, &CPromptRun::OnPrompterClosed)
END_MESSAGE_MAP()

bool CPromptRun::MakeWindow()
{
    if (GetSafeHwnd() != nullptr)
        return true;
    // A message-only window: never shown, never in front.
    return CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr) != FALSE;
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
