// Slide-show control through late-bound automation of the presentation program.
#include "PowerPointCtl.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "EngineMessages.h"
#include "WorkerQueue.h"

namespace {

// Dispatch ids of the presentation program's automation interface.
enum : DISPID {
    // Dispatch ids belong to the object they are invoked on, so equal numbers such as BAR_CONTROLS
    // and CONTROL_CAPTION, or APP_COMMANDBARS, SETTINGS_TOP and VIEW_ZOOM, name different members.
    APP_PRESENTATIONS = 2001,
    APP_COMMANDBARS = 2007,
    APP_WINDOWSTATE = 2029,
    APP_VISIBLE = 2030,
    APP_QUIT = 2021,
    BARS_COUNT = 0x60030003,
    CONTROLS_COUNT = 0x60030001,
    BAR_NAME = 0x6004000E,
    BAR_CONTROLS = 0x60040003,
    CONTROL_CAPTION = 0x60040003,
    CONTROL_ENABLED = 0x6004000A,
    PRESENTATIONS_OPEN = 2004,
    PRES_SHOWOBJECT = 2015,
    PRES_SETTINGS = 2047,
    PRES_CLOSE = 2039,
    SHOWOBJECT_PREPARE = 2008,
    SETTINGS_LEFT = 2006,
    SETTINGS_TOP = 2007,
    SETTINGS_WIDTH = 2008,
    SETTINGS_HEIGHT = 2009,
    SETTINGS_RANGE = 2011,
    SETTINGS_RUN = 2003,
    VIEW_ZOOM = 2007,
    VIEW_STATE = 2006,
    VIEW_POSITION = 2027,
    VIEW_FIRST = 2017,
    VIEW_LAST = 2018,
    VIEW_NEXT = 2019,
    VIEW_PREVIOUS = 2020
};

// The view state at which Next goes back to the first slide and Previous to the last instead of
// stepping.
const int kShowEnded = 5;

// Reads an integer at p; false when there is none.
bool ReadInt(const char*& p, int& value)
{
    // strtol skips leading white space and takes a sign; end equal to p means no digits were read,
    // and p is left where it was. The long is narrowed to int.
    char* end = nullptr;
    long v = strtol(p, &end, 10);
    if (end == p)
        return false;
    value = (int)v;
    p = end;
    return true;
}

} // namespace

std::string FormatPlacement(bool on, int left, int top, int width, int height)
{
    char text[96];
    // Example: (true, 10, 20, 800, 600) gives "1::10::20::800::600", the form SetPlacement reads
    // back; 96 bytes hold five ints of at most 11 characters each with their separators.
    snprintf(text, sizeof text, "%d::%d::%d::%d::%d", on ? 1 : 0, left, top, width, height);
    return text;
}

CPowerPointCtl::CPowerPointCtl() = default;

CPowerPointCtl::~CPowerPointCtl()
{
    try {
        // Quits the program; an automation error is swallowed because no exception may leave a
        // destructor.
        Close(true);
    } catch (const CAutomationError&) {
    }
}

void CPowerPointCtl::Apply(const PPCommand& command)
{
    const int flags = command.m_nFlags;
    // Flags run in the fixed order below whatever order the caller set them in: PP_LOAD with
    // PP_START opens and then starts, and an automation error in the open skips the start.
    try {
        if (flags & PP_CLOSE)
            Close(false);
        if (flags & PP_PLACEMENT)
            SetPlacement(command.m_strText);
        if (flags & PP_LOAD)
            Open(command.m_strText);
        if (flags & PP_START)
            Start();
        if (flags & PP_NEXT)
            Next();
        if (flags & PP_PREVIOUS)
            Previous();
    } catch (const CAutomationError&) {
        // The command ends here; the next one is taken.
    }
}

bool CPowerPointCtl::Connect()
{
    // Nothing here leaves StateUnavailable once it is set, so a missing program is reported once
    // and later commands do nothing.
    if (m_nState == StateUnavailable)
        return false;
    if (!m_app.CreateDispatch(L"Powerpoint.Application")) {
        ShowEngineMessage("Registry Entry missing. Unable to  create Powerpoint object.\n"
                          " Application Shutting Down");
        m_nState = StateUnavailable;
        return false;
    }
    m_app.PutLong(APP_VISIBLE, 1);
    m_app.PutLong(APP_WINDOWSTATE, 2);
    // The program's own "Go" control would let the presenter's screen jump: switch it off
    // while we drive the show, and on again when we quit.
    m_commandBars.Attach(m_app.GetObject(APP_COMMANDBARS));
    long bars = m_commandBars.GetLong(BARS_COUNT);
    // Bars are indexed from 1; the search stops at the first Go control found, and each Attach
    // releases the bar held before.
    for (long i = 1; i <= bars && !m_goControl.IsValid(); ++i) {
        m_commandBar.Attach(m_commandBars.GetItem(i));
        if (m_commandBar.GetString(BAR_NAME) != "Slide Show")
            continue;
        m_controls.Attach(m_commandBar.GetObject(BAR_CONTROLS));
        long controls = m_controls.GetLong(CONTROLS_COUNT);
        for (long j = 1; j <= controls; ++j) {
            m_control.Attach(m_controls.GetItem(j));
            if (m_control.GetString(CONTROL_CAPTION) == "&Go") {
                m_control.PutBool(CONTROL_ENABLED, false);
                // m_control and m_goControl will each Release this pointer, so one extra reference
                // keeps the count even.
                m_control.Get()->AddRef();
                m_goControl.Attach(m_control.Get());
                break;
            }
        }
    }
    // Connected even when no Go control was found; m_goControl then stays empty and Close skips
    // re-enabling it.
    m_nState = StateConnected;
    return true;
}

bool CPowerPointCtl::Open(const std::string& quotedPath)
{
    // The text is the path in quotes; anything shorter has no path at all.
    if (quotedPath.size() < 2 || m_nState == StateUnavailable)
        return false;
    // The text "talk.ppt" with its quotes gives talk.ppt; exactly two characters give an empty
    // path, which OpenPresentation stores, closes any open show for, and refuses.
    return OpenPresentation(quotedPath.substr(1, quotedPath.size() - 2));
}

bool CPowerPointCtl::OpenPresentation(const std::string& path)
{
    if (m_nState == StateUnavailable)
        return false;
    // Stored before any check so Start, Next and Previous can reopen it after a close; an empty
    // path clears it.
    m_strFile = path;
    if (m_nState >= StateOpen)
        Close(false);
    if (path.empty())
        return false;
    if (m_nState == StateNotConnected && !Connect())
        return false;
    // Each Attach releases the object its driver held before, so reopening drops the previous
    // presentation's objects.
    m_presentations.Attach(m_app.GetObject(APP_PRESENTATIONS));
    m_presentation.Attach(m_presentations.CallOpen(PRESENTATIONS_OPEN, path, 0, -1, -1));
    m_presentationShow.Attach(m_presentation.GetObject(PRES_SHOWOBJECT));
    m_settings.Attach(m_presentation.GetObject(PRES_SETTINGS));
    m_nState = StateOpen;
    return true;
}

void CPowerPointCtl::StartShow()
{
    // Needs an open presentation: the show object and m_presentation come from OpenPresentation.
    m_presentationShow.Call(SHOWOBJECT_PREPARE);
    m_settings.Attach(m_presentation.GetObject(PRES_SETTINGS));
    // Placement is written only when switched on; the settings take floats, so the stored ints are
    // converted.
    if (m_bPlace) {
        m_settings.PutFloat(SETTINGS_LEFT, (float)m_nPlaceLeft);
        m_settings.PutFloat(SETTINGS_TOP, (float)m_nPlaceTop);
        m_settings.PutFloat(SETTINGS_WIDTH, (float)m_nPlaceWidth);
        m_settings.PutFloat(SETTINGS_HEIGHT, (float)m_nPlaceHeight);
    }
    m_settings.GetLong(SETTINGS_RANGE);
    // The object this returns is the view that Next and Previous drive.
    m_view.Attach(m_settings.GetObject(SETTINGS_RUN));
    m_view.PutLong(VIEW_ZOOM, 0);
    ReadShowState();
    m_nState = StateRunning;
}

void CPowerPointCtl::ReadShowState()
{
    m_nShowState = (int)m_view.GetLong(VIEW_STATE);
    m_nPosition = (int)m_view.GetLong(VIEW_POSITION);
}

void CPowerPointCtl::Start()
{
    // Start never connects by itself; only OpenPresentation does. Connected with a stored path
    // reopens it and then starts the show.
    if (m_nState == StateUnavailable || m_nState == StateNotConnected)
        return;
    if (m_nState == StateConnected && !m_strFile.empty())
        OpenPresentation(m_strFile);
    if (m_nState == StateOpen) {
        StartShow();
    } else if (m_nState == StateRunning) {
        // A running show jumps to its first slide; only the show state is read again, so
        // m_nPosition keeps its older value.
        m_view.Call(VIEW_FIRST);
        m_nShowState = (int)m_view.GetLong(VIEW_STATE);
    }
}

void CPowerPointCtl::Next()
{
    if (m_nState == StateRunning) {
        // An ended show wraps to the first slide instead of stepping past the end.
        m_view.Call(m_nShowState != kShowEnded ? VIEW_NEXT : VIEW_FIRST);
        ReadShowState();
    } else if (m_nState == StateOpen && !m_strFile.empty()) {
        // Open but not running: the file is reopened, which closes the current copy first, then
        // shown from its first slide.
        if (OpenPresentation(m_strFile)) {
            StartShow();
            m_view.Call(VIEW_FIRST);
        }
    }
}

void CPowerPointCtl::Previous()
{
    if (m_nState == StateRunning) {
        // Mirrors Next: an ended show goes to the last slide, and an open one is reopened and
        // shown from its last.
        m_view.Call(m_nShowState != kShowEnded ? VIEW_PREVIOUS : VIEW_LAST);
        ReadShowState();
    } else if (m_nState == StateOpen && !m_strFile.empty()) {
        if (OpenPresentation(m_strFile)) {
            StartShow();
            m_view.Call(VIEW_LAST);
        }
    }
}

void CPowerPointCtl::ReleasePresentation()
{
    m_view.Release();
    m_settings.Release();
    m_presentationShow.Release();
    m_presentation.Release();
    m_presentations.Release();
}

void CPowerPointCtl::Close(bool quit)
{
    if (!m_app.IsValid())
        return;
    HRESULT closed = S_OK;
    if (m_nState >= StateOpen) {
        // The state drops before the close call, so a throwing close leaves no open state behind.
        m_nState = StateConnected;
        try {
            m_presentation.Call(PRES_CLOSE);
        } catch (const CAutomationError& error) {
            closed = error.m_hr;
        }
        // Released whether the close succeeded or not.
        ReleasePresentation();
    }
    // Without quitting, a failed close is thrown on after the release.
    if (FAILED(closed) && !quit)
        throw CAutomationError(closed);
    // Quitting goes on only after success or E_FAIL; any other failure keeps the program attached
    // with the state Connected.
    if (quit && (SUCCEEDED(closed) || closed == E_FAIL)) {
        try {
            // Errors here are ignored so the releases below still run; the Go control is switched
            // back on before the program quits.
            if (m_goControl.IsValid())
                m_goControl.PutBool(CONTROL_ENABLED, true);
            m_app.Call(APP_QUIT);
        } catch (const CAutomationError&) {
        }
        m_goControl.Release();
        m_control.Release();
        m_controls.Release();
        m_commandBar.Release();
        m_commandBars.Release();
        m_app.Release();
        // NotConnected, so the next open connects afresh.
        m_nState = StateNotConnected;
    }
}

bool CPowerPointCtl::SetPlacement(const std::string& text)
{
    // "on::left::top::width::height"; a malformed text leaves the placement as it was.
    int values[5];
    const char* p = text.c_str();
    // Example: "1::10::20::800::600" turns placement on at left 10, top 20, 800 wide, 600 high;
    // "1:10" fails at its separator. Text after the fifth number is not checked.
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            if (p[0] != ':' || p[1] != ':')
                return false;
            p += 2;
        }
        if (!ReadInt(p, values[i]))
            return false;
    }
    m_bPlace = values[0] != 0;
    m_nPlaceLeft = values[1];
    m_nPlaceTop = values[2];
    m_nPlaceWidth = values[3];
    m_nPlaceHeight = values[4];
    return true;
}

// ---- the process-wide thread ----------------------------------------------------------

namespace {

// The process's one slide-show worker. Started and stopped on the user-interface thread.
struct PowerPointWorker
{
    PowerPointWorker() : queue("OLE INIT FAILED") { }
    CWorkerQueue<PPCommand> queue;
    std::unique_ptr<CPowerPointCtl> control; // the worker's own, from its start to its end
    // Atomic because the user-interface thread writes it while the worker reads it after each
    // batch.
    std::atomic<HWND> foreground {nullptr};
};

PowerPointWorker& Worker()
{
    // Function-local static: built on first use and shared by every CPowerPointThread call.
    static PowerPointWorker worker;
    return worker;
}

} // namespace

bool CPowerPointThread::Start(HWND foreground)
{
    PowerPointWorker& w = Worker();
    // Already running: true, and the new foreground window is not taken.
    if (w.queue.IsRunning())
        return true;
    w.foreground = foreground;
    CWorkerHooks hooks;
    // The controller is made and closed inside the worker's apartment.
    hooks.enter = [&w] { w.control.reset(new CPowerPointCtl); };
    hooks.leave = [&w] { w.control.reset(); };
    // The presentation program takes the focus; the operator's keys belong here.
    hooks.afterBatch = [&w] {
        HWND front = w.foreground;
        if (front && IsWindow(front))
            SetForegroundWindow(front);
    };
    const bool started =
        w.queue.Start([&w](PPCommand& command) { w.control->Apply(command); }, std::move(hooks));
    // A failed start clears the window so no later batch refers to it.
    if (!started)
        w.foreground = nullptr;
    return started;
}

void CPowerPointThread::Queue(const PPCommand& command) { Worker().queue.Queue(command); }

void CPowerPointThread::Stop()
{
    PowerPointWorker& w = Worker();
    // The queue is stopped before the window is cleared, so a batch still finishing can restore
    // the focus.
    w.queue.Stop();
    w.foreground = nullptr;
}

bool CPowerPointThread::IsRunning() { return Worker().queue.IsRunning(); }

size_t CPowerPointThread::Pending() { return Worker().queue.Pending(); }
