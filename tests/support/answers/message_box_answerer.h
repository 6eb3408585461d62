// The one guard for a test's answerer of the framework's message boxes: the answerer is
// installed while the guard lives, and the one before it is put back when the guard ends,
// however the test leaves the scope (a failed ASSERT returns at once). Made after the locals
// its answerer holds by reference, the guard ends before they do, so no box that comes up
// later calls into a frame that is gone.
#pragma once
#include "fw/msgbox.h"

#include <utility>

class CMessageBoxAnswerer
{
public:
    // An empty answerer installs none: the environment's answer (or the box) is used.
    explicit CMessageBoxAnswerer(AFX_MESSAGEBOX_ANSWERER answerer)
        : m_previous(AfxSetMessageBoxAnswerer(std::move(answerer)))
    { }
    ~CMessageBoxAnswerer() { AfxSetMessageBoxAnswerer(std::move(m_previous)); }
    CMessageBoxAnswerer(const CMessageBoxAnswerer&) = delete;
    CMessageBoxAnswerer& operator=(const CMessageBoxAnswerer&) = delete;

private:
    AFX_MESSAGEBOX_ANSWERER m_previous;
};
