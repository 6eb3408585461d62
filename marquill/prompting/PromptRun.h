// CPromptRun: what a run (a script window's, the show's, the command line's) stands behind while
// the prompter shows. Every run starts the program's one prompter by the same path
// (OpenPrompter): the screen the settings choose, the settings, the run's callbacks, the
// prompter's window, and the start; a run whose prompter cannot start leaves nothing behind
// (no prompter, prompting off, the editor as it was). The script's and the show's runs are a
// hidden window of their own, handed to the prompter as the one it answers to: the prompter's
// callbacks get the run as their owner, and its closing message comes here.
#pragma once
#include "framework.h"

class CMarquillCmdWnd;

class CPromptRun : public CWnd
{
protected:
    // Where the run's prompter goes. A full-screen prompter takes the monitor that holds the
    // host (the view, or for the command line's run the saved frame), and with
    // firstMonitorWhenNone the first monitor when none holds it; a windowed one prompts on the
    // monitor chosen beside the host (the prompter screen) in the window rectangle (unless it
    // is the mini-screen, a corner of that monitor).
    struct Place
    {
        RECT host;
        RECT window;
        bool firstMonitorWhenNone;
    };
    // The place of a run from a view: the view's window, in the main frame's rectangle.
    static Place ViewPlace(HWND hView);

    // Starts the program's one prompter for this run: prompting on, the monitor list read
    // again, full screen or a window with the screens the settings give, the prompter made
    // (when there is none) and given the settings and the run's callbacks (PreparePrompter),
    // its window created with the run's parent (MakeParent), and started (StartPrompter). When no screen
    // can be found, or the prompter's window cannot be made (the prompter says why), the
    // prompter is deleted and prompting is off again: false.
    bool OpenPrompter(const Place& place);
    // The window the prompter answers to: the run's own hidden window, made here (false when
    // it cannot be made); the command line's run has none (null).
    virtual bool MakeParent(CWnd*& parent);
    // The run's callbacks and its header flag, once the settings are in.
    virtual void PreparePrompter(CMarquillCmdWnd& prompter) = 0;
    // The start: OnPromptNow or OnPromptShow.
    virtual void StartPrompter(CMarquillCmdWnd& prompter) = 0;

    // A window the run acts on once the prompter has gone, still the same window.
    static bool StillThere(CWnd* window, HWND handle)
    {
        return window != nullptr && ::IsWindow(handle) &&
            CWnd::FromHandlePermanent(handle) == window;
    }
    // The prompter closed and has been deleted: the run ends.
    virtual void Ended() { }

private:
    // No prompter for this run after all: the one made goes, and prompting is off.
    static void Abandon();
    afx_msg LRESULT OnPrompterClosed(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
