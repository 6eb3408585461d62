// The notice that tells the operator the caption encoder's line has failed. It stands over
// the bottom of the prompter window it belongs to (an owned, topmost pop-up, so never
// behind it) and never takes the activation or the keys: the presenter's keys stay with the
// prompter while the notice shows. A click on it puts it away.
//
// Threading: made, shown and destroyed on the prompter's user-interface thread.
#pragma once
#include <windows.h>

#include <string>

#include "SelvatraApi.h"

class SELVATRA_API CCaptionNotice
{
public:
    CCaptionNotice() = default;
    ~CCaptionNotice();
    CCaptionNotice(const CCaptionNotice&) = delete;
    CCaptionNotice& operator=(const CCaptionNotice&) = delete;

    // Shows text over the bottom of owner's client area (a notice already up takes the new
    // text), without activating it.
    void Show(HWND owner, const std::string& text);
    void Destroy();

    HWND GetSafeHwnd() const { return m_hWnd; }
    bool IsShown() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }
    const std::string& Text() const { return m_text; }
    // How many times a notice was put up (a new failure of the line after a recovery adds
    // one; a line that keeps failing does not).
    int Shown() const { return m_nShown; }

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    void Paint();

    HWND m_hWnd = nullptr;
    std::string m_text;
    int m_nShown = 0;
};
