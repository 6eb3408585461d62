// Stands for the main frame in the tests of long grid work: keeps the status messages the
// long operation sends it.
#pragma once
#include "fw/stdids.h"
#include "fw/wnd.h"
#include <vector>

class CStatusLineWnd : public CWnd
{
public:
    UINT m_nId = 0;
    CString m_strText;
    std::vector<CString> m_shown;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_SETMESSAGESTRING)
            return CWnd::WindowProc(message, wParam, lParam);
        m_nId = (UINT)wParam;
        m_strText = lParam != 0 ? (LPCSTR)lParam : "";
        if (!m_strText.IsEmpty())
            m_shown.push_back(m_strText);
        return 0;
    }
};
