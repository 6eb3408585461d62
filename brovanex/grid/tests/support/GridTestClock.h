// A manual clock that this copy of the grid library reads while the object lives: its
// repeats, auto-scroll, scroll-bar drawing, long operations, undo pumping, tab-strip presses
// and date-time gadgets then move only when the test moves the clock.
#pragma once
#include "core/GXLibraryState.h"
#include "fw/clock.h"

#include <utility>

class CGridTestClock : public fw::ManualClock
{
public:
    explicit CGridTestClock(DWORD dwStart = 1000)
        : fw::ManualClock(dwStart), m_pPrevious(std::exchange(GXGetLibraryState().m_pClock, this))
    { }
    ~CGridTestClock() override { GXGetLibraryState().m_pClock = m_pPrevious; }
    CGridTestClock(const CGridTestClock&) = delete;
    CGridTestClock& operator=(const CGridTestClock&) = delete;

    // Moves the time on to dwTime (a time already passed moves it by a whole wrap).
    void AdvanceTo(DWORD dwTime) { Advance(dwTime - Now()); }

private:
    fw::Clock* m_pPrevious;
};

// The library's clock moves on by a step at every look: each due check of a long operation
// finds its time passed.
class CGridSteppingClock : public CGridTestClock
{
public:
    explicit CGridSteppingClock(DWORD dwStep) : m_dwStep(dwStep) { }
    DWORD Now() override
    {
        Advance(m_dwStep);
        return CGridTestClock::Now();
    }

private:
    const DWORD m_dwStep;
};
