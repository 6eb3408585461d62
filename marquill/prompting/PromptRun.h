// CPromptRun: what a run from a script window or the show stands behind while the prompter
// shows. It is a hidden window of its own, handed to the prompter as the one it answers to:
// the prompter's callbacks get the run as their owner, and its closing message comes here.
#pragma once
#include "framework.h"

class CPromptRun : public CWnd
{
protected:
    // Makes the hidden window once; false when it could not be made.
    bool MakeWindow();
    // A window the run acts on once the prompter has gone, still the same window.
    static bool StillThere(CWnd* window, HWND handle)
    {
        return window != nullptr && ::IsWindow(handle) &&
            CWnd::FromHandlePermanent(handle) == window;
    }
    // The prompter closed and has been deleted: the run ends.
    virtual void Ended() = 0;

private:
    afx_msg LRESULT OnPrompterClosed(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
