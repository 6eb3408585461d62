// The clock displays of the prompter: the countdown clock shown on breaks (with the list of
// coming entries), the stopwatch and the light/heavy break display. Each is a child window
// that draws its glyphs stretched into equal slots, mirrored when the display is.
//
// Threading: the windows are created, ticked and destroyed on the thread that owns them
// (the user-interface thread). Their one-second timers, periodic timers of their clock (the
// system's: the multimedia timer), only post WM_CLOCK_TICK.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClockGlyphs.h"
#include "SelvatraApi.h"
#include "SelvatraMessages.h" // WM_CLOCK_TICK, the keys, WM_PROMPTER_AUTOCONTINUE
#include "fw/clock.h"
#include "fw/gdi_guard.h"
#include "fw/time.h"

class SELVATRA_API CClockWnd
{
public:
    CClockWnd(int glyphCount, COLORREF color);
    virtual ~CClockWnd();

    bool Create(HWND parent, const RECT& rect, int id, bool mirror);
    void Destroy();
    // The clock the seconds are counted on (null: the system's); set before the ticks start.
    void SetClock(fw::Clock* clock) { m_pClock = clock; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    bool IsShown() const { return m_hWnd != nullptr; }

    // Returns the previous colour; the glyphs are rebuilt only when the colour changes.
    COLORREF SetColor(COLORREF c);
    int GlyphRebuilds() const { return m_glyphs.Rebuilds(); }

    // What the slots show, one character per slot: digits, ':', ' ', letters.
    std::string SlotText() const;

    // One tick (normally from the timer's posted message).
    virtual void Tick() = 0;

protected:
    void StartTicks();
    void StopTicks();
    void ShowSlots(const std::vector<int>& glyphs);
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    HWND m_hWnd = nullptr;
    bool m_bMirror = false;
    COLORREF m_color;
    COLORREF m_back = RGB(0, 0, 0);
    CClockGlyphs m_glyphs;
    std::vector<int> m_slots;
    UINT m_nTimer = 0; // the periodic timer's id on m_pTimerClock, 0 when none runs

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    static void PostTick(void* window);
    fw::Clock* m_pClock = nullptr;
    fw::Clock* m_pTimerClock = nullptr; // the clock m_nTimer was started on
};

// The countdown clock's list of what comes next: up to three lines of text drawn into a
// memory bitmap (mirrored when the display is) and stretched over the window.
class SELVATRA_API CCloseCaptionWnd
{
public:
    CCloseCaptionWnd() = default;
    ~CCloseCaptionWnd();
    bool Create(HWND parent, const RECT& rect, bool mirror, bool reverse);
    void Destroy();
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Replaces the lines (an empty list clears the window).
    void SetLines(const std::vector<std::string>& lines);
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    void DrawLine(int n, const std::string& text);
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    HDC MemDC() const { return m_memDC ? m_memDC->Get() : nullptr; }
    HWND m_hWnd = nullptr;
    // The lines' image, each object owned by its guard; the selection comes after what it
    // selects, so it is undone first.
    std::unique_ptr<CGdiMemoryDC> m_memDC;
    CGdiHandle<HBITMAP> m_bitmap;
    std::optional<CGdiSelection> m_bitmapSelection;
    CGdiHandle<HFONT> m_font;
    int m_nLineHeight = 0;
    SIZE m_size = {0, 0};
    bool m_bMirror = false;
    bool m_bReverse = false;
    std::vector<std::string> m_lines;
};

// One entry of the countdown clock's list of what comes next.
struct SELVATRA_API CUpNextEntry
{
    CTimeSpan m_time;
    std::string m_strName;
    bool m_bFixed = false; // a fixed time; the entries between fixed ones share the gap
};

class SELVATRA_API CCountDownClock : public CClockWnd
{
public:
    CCountDownClock();

    // Shows the clock over rect of parent and starts counting length down; at the end the
    // window closes itself and, with autoContinue, posts WM_PROMPTER_AUTOCONTINUE (0x606)
    // to notify.
    bool Start(HWND parent, const RECT& rect, int id, bool mirror, CTimeSpan length,
               bool autoContinue, HWND notify);
    void SetTime(CTimeSpan length);
    int SetMode(int mode);
    void SetOvertime(bool overtime) { m_bOvertime = overtime; }
    CTimeSpan Remaining() const { return m_remaining; }
    bool Finished() const { return m_bFinished; }

    // The up-next list, shown in a window under the clock.
    std::vector<CUpNextEntry> m_upNext;
    bool m_bListShown = false;
    bool m_bAlternate = false;
    void RecomputeTimes();
    std::vector<std::string> ListLines() const;
    void ShowList(bool show);
    void RedrawList();
    CCloseCaptionWnd m_listWnd;

    void Tick() override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CTimeSpan m_remaining, m_start;
    int m_nMode = 1;
    int m_nTicks = 0;
    bool m_bOvertime = false;
    bool m_bAutoContinue = false;
    bool m_bFinished = false;
    HWND m_hNotify = nullptr;
};

class SELVATRA_API CStopWatch : public CClockWnd
{
public:
    CStopWatch();
    void Start();
    void Stop();
    bool IsRunning() const { return m_nTimer != 0; }
    void SetColors(COLORREF fore, COLORREF back);
    CTimeSpan Elapsed() const { return m_elapsed; }
    void SetElapsed(CTimeSpan elapsed) { m_elapsed = elapsed; }
    // Shows the time elapsed so far ("0:00" before the first second).
    void ShowElapsed();
    void Tick() override;

private:
    CTimeSpan m_elapsed;
};

class SELVATRA_API CLtHYDisplay : public CClockWnd
{
public:
    CLtHYDisplay();
    // A text beginning with "H" is a heavy break (red), anything else light (green); the
    // time shown is read from the fourth character on.
    void SetBreak(const std::string& text, CTimeSpan length);
    bool Heavy() const { return m_bHeavy; }
    int SlotCount() const { return m_nSlots; }
    bool StartTicking()
    {
        StartTicks();
        return m_nTimer != 0;
    }
    void Tick() override;

private:
    int m_nSlots = 8;
    CTimeSpan m_shown, m_remaining;
    bool m_bHeavy = false;
};
