// What the tests of the started program share: Marquill.exe started as a person starts it,
// its modal windows and message boxes answered in order through the framework's answer file
// (each answer traced on its error output, which the test reads), and real input: mouse
// clicks and keys sent to the screen, which reach whatever window the program has in front.
#pragma once
#include <gtest/gtest.h>

#include "MarquillResource.h"
#include "fw/gdi_guard.h"
#include "fw/stdids.h"
#include "input/real_input.h"
#include "process/start_process.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

inline std::string ProgramFolder()
{
    char path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\') + 1);
}

// A kernel handle closed when it goes.
struct HandleCloser
{
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The file's bytes, read as a watcher that never stands in the way of the program's save:
// shared for deleting too, so the save's rename over the file can go ahead meanwhile (a
// stream's handle would make it fail with a sharing violation).
inline std::string ReadWholeFile(const std::string& path)
{
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    const UniqueHandle closer(file);
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

// Waits until the condition (the started program's state, asked across the process) holds
// or ms milliseconds have passed; whether it held: assert it. Between two looks the thread
// waits for a message sent to it and takes it, so nothing that sends to the test waits on it.
[[nodiscard]] inline bool WaitUntil(const std::function<bool()>& condition, DWORD ms = 20000)
{
    const DWORD until = ::GetTickCount() + ms;
    for (;;) {
        // Once the time is up the condition has one more look, after the last wait.
        const bool last = (LONG)(::GetTickCount() - until) >= 0;
        if (condition())
            return true;
        if (last)
            return false;
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_SENDMESSAGE);
    }
}

// A started copy of Marquill; ended by force if a test leaves it running. With an answer
// file, its modal windows and message boxes take that file's lines in order (the test may
// add lines while it runs); each answer, with the box's text, goes to the trace.
class Program
{
public:
    explicit Program(const std::string& arguments, const std::string& answerFile = "")
    {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        static int s_count = 0;
        m_tracePath = std::string(temp) + "mq_program_" + std::to_string(::GetCurrentProcessId()) +
            "_" + std::to_string(++s_count) + ".err";
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE trace =
            ::CreateFileA(m_tracePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        std::string line = "\"" + ProgramFolder() + "Marquill.exe\" " + arguments;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = nullptr;
        si.hStdOutput = trace;
        si.hStdError = trace;
        if (!answerFile.empty())
            ::SetEnvironmentVariableA("FW_MODAL_ANSWERS", answerFile.c_str());
        m_started = StartProcess(line, TRUE, si, m_pi, m_startError,
                                 [this] { return ReadWholeFile(m_tracePath); });
        ::SetEnvironmentVariableA("FW_MODAL_ANSWERS", nullptr);
        if (trace != INVALID_HANDLE_VALUE)
            ::CloseHandle(trace);
    }
    ~Program()
    {
        if (m_started) {
            if (::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(m_pi.hProcess, 99);
            // Gone before the next start, whatever the time its end takes on a busy machine: a
            // copy still there would be the running instance the next one gives way to.
            if (::WaitForSingleObject(m_pi.hProcess, 120000) != WAIT_OBJECT_0)
                ADD_FAILURE() << "the program was still there two minutes after it was ended";
            ::CloseHandle(m_pi.hProcess);
            ::CloseHandle(m_pi.hThread);
        }
        ::DeleteFileA(m_tracePath.c_str());
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_started; }
    // For a failed start's message: the system's error code and whatever the process that was
    // being made wrote on its error output before it went.
    std::string StartFailure() const
    {
        return "CreateProcess failed twice, error " + std::to_string(m_startError) +
            "; its output: [" + Trace() + "]";
    }
    // For a window that did not come: whether the process is still there or how it ended, and
    // what it wrote (Wine's debugger writes a crash's report there).
    std::string WhyNoWindow() const
    {
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(m_pi.hProcess, &code);
        char ended[64];
        std::snprintf(ended, sizeof ended, "the process ended with code 0x%lx",
                      (unsigned long)code);
        return std::string(code == STILL_ACTIVE ? "the process is still running" : ended) +
            "; its output: [" + Trace() + "]";
    }
    DWORD Id() const { return m_pi.dwProcessId; }
    DWORD ThreadId() const { return m_pi.dwThreadId; }
    // True when the process ended within the time; its exit code in code.
    bool WaitEnd(DWORD ms, DWORD& code)
    {
        if (::WaitForSingleObject(m_pi.hProcess, ms) != WAIT_OBJECT_0)
            return false;
        ::GetExitCodeProcess(m_pi.hProcess, &code);
        return true;
    }
    // The first visible top-level window of the process with the class, waiting up to ms.
    HWND WaitWindow(const char* className, DWORD ms)
    {
        HWND found = nullptr;
        (void)WaitUntil([&] { return (found = FindTopWindow(className)) != nullptr; }, ms);
        return found;
    }
    HWND FindTopWindow(const char* className) const
    {
        struct Search
        {
            DWORD pid;
            const char* cls;
            HWND found;
        } search = {m_pi.dwProcessId, className, nullptr};
        ::EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                Search* s = (Search*)p;
                DWORD pid = 0;
                ::GetWindowThreadProcessId(h, &pid);
                char cls[64] = {};
                ::GetClassNameA(h, cls, sizeof cls);
                if (pid == s->pid && ::IsWindowVisible(h) && strcmp(cls, s->cls) == 0) {
                    s->found = h;
                    return FALSE;
                }
                return TRUE;
            },
            (LPARAM)&search);
        return search.found;
    }
    // What the program wrote on its error output: among it, one line per answered box.
    std::string Trace() const { return ReadWholeFile(m_tracePath); }
    // Waits until the program's window thread has taken the window system's events for what it
    // did so far (a dialog gone and the frame active again, its keyboard state made over): a
    // round trip to the display first, so what the program asked of it is done and the events
    // are on their way, then two to the thread through one of its windows. The thread takes
    // the window system's events each time it waits; the first round trip wakes it and the
    // second ends only after it has waited again. False when the thread did not answer.
    [[nodiscard]] bool TakeWindowSystemEvents(HWND window) const
    {
        HDC screen = ::GetDC(nullptr);
        ::GetPixel(screen, 0, 0); // read back from the display: a round trip
        ::ReleaseDC(nullptr, screen);
        for (int trip = 0; trip < 2; ++trip) {
            DWORD_PTR result = 0;
            if (!::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &result))
                return false;
        }
        return true;
    }
    // The focus and the active window of the program's window thread.
    GUITHREADINFO Gui() const
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        ::GetGUIThreadInfo(m_pi.dwThreadId, &info);
        return info;
    }

private:
    bool m_started = false;
    DWORD m_startError = 0; // the system's code when the start was refused
    PROCESS_INFORMATION m_pi = {};
    std::string m_tracePath;
};

// The answer file of a started program: one answer a line, as the framework reads it.
class AnswerFile
{
public:
    AnswerFile()
    {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        static int s_count = 0;
        m_path = std::string(temp) + "mq_answers_" + std::to_string(::GetCurrentProcessId()) + "_" +
            std::to_string(++s_count) + ".txt";
        std::ofstream(m_path, std::ios::binary | std::ios::trunc);
    }
    ~AnswerFile() { ::DeleteFileA(m_path.c_str()); }
    const std::string& Path() const { return m_path; }
    // Adds the answer for the next box or modal window (a file dialog's path after IDOK).
    // Every answer an action needs goes in before the action starts: the program takes the
    // next line the moment it asks, and one asked too early takes a later question's answer.
    AnswerFile& Then(int result, const std::string& file = "")
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::app);
        out << result;
        if (!file.empty())
            out << " " << file;
        out << "\n";
        return *this;
    }
    // Adds an answer that shows the next dialog as to a person and presses its button once
    // it is up (the dialog takes the activation and gives it back as it goes).
    AnswerFile& ThenShown(int button)
    {
        std::ofstream(m_path, std::ios::binary | std::ios::app) << "shown " << button << "\n";
        return *this;
    }

private:
    std::string m_path;
};

// An environment variable of this process (and so of the program it starts) taken away
// while the object lives.
class WithoutVariable
{
public:
    explicit WithoutVariable(const char* name) : m_name(name)
    {
        char value[64] = "";
        m_had = ::GetEnvironmentVariableA(name, value, sizeof value) > 0;
        m_value = value;
        ::SetEnvironmentVariableA(name, nullptr);
    }
    ~WithoutVariable() { ::SetEnvironmentVariableA(m_name, m_had ? m_value.c_str() : nullptr); }

private:
    const char* m_name;
    bool m_had;
    std::string m_value;
};

// Whether a window manager manages the program's top-level windows, moving and sizing them
// itself: Wine hands them to it unless its X11 driver's "Managed" setting (read as Wine reads
// it) says otherwise, as the test session's own windows do.
inline bool WindowManagerMovesWindows()
{
    char value[16] = "";
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", "Managed", RRF_RT_REG_SZ,
                       nullptr, value, &size) != ERROR_SUCCESS)
        return true; // Wine's default
    return strchr("yYtT1", value[0]) != nullptr && value[0] != '\0';
}

// The X window the window manager names the active one (_NET_ACTIVE_WINDOW on the display's
// root, read with xprop, which Wine starts as a program of the system's); 0 where none is
// named or it could not be read.
inline unsigned long WindowManagersActiveWindow()
{
    static int s_count = 0;
    const std::string name =
        "mq_active_" + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(++s_count);
    const std::string path = "Z:\\tmp\\" + name;
    // Wine hands no handle to wait on for a program of the system's: the output is written
    // beside and named once it is whole.
    std::string line = "sh -c \"xprop -root -notype _NET_ACTIVE_WINDOW > /tmp/" + name +
        ".part; mv /tmp/" + name + ".part /tmp/" + name + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA("Z:\\bin\\sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &si, &pi))
        return 0;
    if (pi.hProcess != nullptr)
        ::CloseHandle(pi.hProcess);
    if (pi.hThread != nullptr)
        ::CloseHandle(pi.hThread);
    if (!WaitUntil([&] { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; },
                   10000))
        return 0;
    const std::string text = ReadWholeFile(path);
    ::DeleteFileA(path.c_str());
    const size_t at = text.find("# 0x");
    return at == std::string::npos ? 0 : std::strtoul(text.c_str() + at + 2, nullptr, 16);
}

// Waits until the window manager has come to the program's active window, where it manages
// it (a top-level window with a caption): names it the active one, so that it hands the
// keyboard's focus round no more for the windows before it (a dialog gone: the focus it gave
// the dialog reaches the program late, which Wine takes for the activation lost, until the
// window manager gives the frame the focus back). True at once where no window manager
// moves the windows, or where xprop is not there to ask (said once); false when it did not
// come.
[[nodiscard]] inline bool WindowManagerCameToActiveWindow(DWORD thread)
{
    if (!WindowManagerMovesWindows())
        return true;
    if (::GetFileAttributesA("Z:\\usr\\bin\\xprop") == INVALID_FILE_ATTRIBUTES) {
        static bool s_said = false;
        if (!s_said)
            std::printf("[no xprop: the window manager's active window is not waited for]\n");
        s_said = true;
        return true;
    }
    return WaitUntil([&] {
        GUITHREADINFO gui = {};
        gui.cbSize = sizeof gui;
        if (!::GetGUIThreadInfo(thread, &gui) || gui.hwndActive == nullptr)
            return false;
        if ((::GetWindowLongA(gui.hwndActive, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
            return true;
        const unsigned long shown =
            (unsigned long)(ULONG_PTR)::GetPropA(gui.hwndActive, "__wine_x11_whole_window");
        return shown != 0 && WindowManagersActiveWindow() == shown;
    });
}

// A child window of a window by its id (bars sit in dock bars, not on the frame itself).
inline HWND FindChildById(HWND parent, int id)
{
    struct Search
    {
        int id;
        HWND found;
    } search = {id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND h, LPARAM p) -> BOOL {
            Search* s = (Search*)p;
            if (::GetDlgCtrlID(h) == s->id && ::IsWindowVisible(h)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&search);
    return search.found;
}

// The print preview's Close button once the preview has taken its frame over and the
// button lies under its own middle: the bar is shown before the frame gives up its menu and
// its pane, so until then it still moves (a click aimed at it while the frame lays itself
// out again lands on the page, which zooms). Null when that does not come.
[[nodiscard]] inline HWND WaitForPreviewClose(HWND main, const Program& program)
{
    HWND close = nullptr;
    const bool ready = WaitUntil([&] {
        close = FindChildById(main, AFX_ID_PREVIEW_CLOSE);
        if (close == nullptr)
            return false;
        // The frame that previews holds the bar (in a dock bar or on the frame itself): its
        // own pane put away, its menu (a main window's) gone and the preview view, which
        // the frame makes last, holding the keys.
        HWND frame = ::GetParent(close);
        while (frame != nullptr && ::GetDlgItem(frame, AFX_IDW_PANE_SAVE) == nullptr)
            frame = ::GetParent(frame);
        if (frame == nullptr)
            return false;
        const bool topLevel = (::GetWindowLongA(frame, GWL_STYLE) & WS_CHILD) == 0;
        const HWND preview = ::GetDlgItem(frame, AFX_IDW_PANE_FIRST);
        if ((topLevel && ::GetMenu(frame) != nullptr) || preview == nullptr ||
            program.Gui().hwndFocus != preview)
            return false;
        RECT rect;
        ::GetClientRect(close, &rect);
        POINT middle = {rect.right / 2, rect.bottom / 2};
        ::ClientToScreen(close, &middle);
        return ::IsWindowVisible(close) && ::WindowFromPoint(middle) == close;
    });
    return ready ? close : nullptr;
}

// The first visible child window of the class.
inline HWND FindChildByClass(HWND parent, const char* className)
{
    struct Search
    {
        const char* cls;
        HWND found;
    } search = {className, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND h, LPARAM p) -> BOOL {
            Search* s = (Search*)p;
            char cls[64] = {};
            ::GetClassNameA(h, cls, sizeof cls);
            if (::IsWindowVisible(h) && strcmp(cls, s->cls) == 0) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&search);
    return search.found;
}

// ---- real input ------------------------------------------------------------------------------
// Clicks and keys (ClickScreen, ClickClient, PressKeys, TypeText) are the shared ones of
// input/real_input.h; what only the program's tests need follows.

// A right click at a point of a window's client area.
inline void RightClickClient(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    ::SetCursorPos(client.x, client.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// Where BringToFront clicks the program's top-level window: the middle of its caption, or,
// where a window manager moves the windows, a point of the frame's status bar, which a frame
// of the program has at its foot. False when the bar is not there or not under that point
// (a click elsewhere might land on the caption or on whatever covers the bar).
[[nodiscard]] inline bool FrontClickPoint(HWND top, POINT& point)
{
    RECT rect;
    ::GetWindowRect(top, &rect);
    if (!WindowManagerMovesWindows()) {
        point = {(rect.left + rect.right) / 2,
                 rect.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
        return true;
    }
    const HWND statusBar = FindChildById(top, IDW_STATUS_BAR);
    if (statusBar == nullptr)
        return false;
    RECT bar;
    ::GetWindowRect(statusBar, &bar);
    point = {bar.left + 10, (bar.top + bar.bottom) / 2};
    return ::WindowFromPoint(point) == statusBar;
}

// Brings the program's top-level window to the front as a person does, with a click on its
// caption; true once it is the foreground window and the click is over. The press on the
// caption starts the system's move loop, and the window is in front from the press on:
// until the loop has taken the release, a command posted to the program would run inside
// it, and a dialog that command opened would take the release for itself, leaving the loop
// running (it then eats the keys typed into the frame). Where a window manager moves the
// windows, the press on the caption hands it a move whose loop in the program, seeing no
// button held on the display, makes a release of its own and meanwhile takes the keys past
// the program's accelerators (a menu bar opened then closes at that release) while the
// manager's grab takes the keyboard's focus: the click goes to the frame's status bar
// instead (FrontClickPoint), and false where it has none to take it.
[[nodiscard]] inline bool BringToFront(HWND top)
{
    POINT point;
    if (!FrontClickPoint(top, point)) {
        std::printf("[no status bar under the point to click the frame %p at]\n", (void*)top);
        return false;
    }
    ClickScreen(point);
    const DWORD thread = ::GetWindowThreadProcessId(top, nullptr);
    return WaitUntil(
        [&] {
            GUITHREADINFO gui = {};
            gui.cbSize = sizeof gui;
            return ::GetForegroundWindow() == top && ::GetGUIThreadInfo(thread, &gui) &&
                (gui.flags & GUI_INMOVESIZE) == 0 && gui.hwndCapture == nullptr;
        },
        10000);
}

// ---- the program's windows read across the process --------------------------------------

// Where the toolbar's button for the command lies, in the toolbar's client coordinates (empty
// when it has none): the toolbar writes it into memory of its own process, read back here.
inline RECT ToolbarButtonRect(DWORD processId, HWND toolbar, UINT command)
{
    RECT rect = {};
    const LRESULT index = ::SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0);
    const UniqueHandle process(
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (index < 0 || process == nullptr)
        return rect;
    void* remote =
        ::VirtualAllocEx(process.get(), nullptr, sizeof rect, MEM_COMMIT, PAGE_READWRITE);
    if (remote == nullptr)
        return rect;
    if (::SendMessageA(toolbar, TB_GETITEMRECT, (WPARAM)index, (LPARAM)remote) &&
        !::ReadProcessMemory(process.get(), remote, &rect, sizeof rect, nullptr))
        rect = RECT {};
    ::VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    return rect;
}

// The length of the text of a status bar's pane; -1 when the bar does not answer.
inline int StatusPaneTextLength(HWND statusBar, int pane)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(statusBar, SB_GETTEXTLENGTHA, (WPARAM)pane, 0, SMTO_ABORTIFHUNG,
                               2000, &result))
        return -1;
    return LOWORD(result);
}

// A picture of a part of the screen (or of text drawn by the test): 0x00RRGGBB pixels, rows
// from the top.
struct ScreenPicture
{
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

// Runs draw on a memory device context over a picture of the size, and keeps the pixels.
inline ScreenPicture DrawPicture(int width, int height, const std::function<void(HDC)>& draw)
{
    ScreenPicture picture;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiMemoryDC dc(nullptr);
    CGdiHandle<HBITMAP> bitmap(
        ::CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (dc.Get() == nullptr || bitmap.Get() == nullptr)
        return picture;
    {
        CGdiSelection selection(dc.Get(), bitmap.Get());
        draw(dc.Get());
        ::GdiFlush();
    }
    picture.width = width;
    picture.height = height;
    const DWORD* first = static_cast<const DWORD*>(bits);
    picture.pixels.assign(first, first + (size_t)width * height);
    for (DWORD& pixel : picture.pixels)
        pixel &= 0xFFFFFF;
    return picture;
}

// What a window shows on the screen.
inline ScreenPicture PictureOfWindow(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    return DrawPicture(rect.right - rect.left, rect.bottom - rect.top, [&](HDC dc) {
        CGdiWindowDC screen;
        screen.Reset(::GetDesktopWindow());
        ::BitBlt(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen.Get(), rect.left,
                 rect.top, SRCCOPY);
    });
}

// Whether an open popup menu of the program shows the text as one of its items does: the
// text drawn here in the system's menu font and colours is found in the menu's picture pixel
// for pixel (as far as the text's ink reaches).
inline bool MenuShowsText(HWND popup, const std::string& text)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    CGdiHandle<HFONT> font(::CreateFontIndirectA(&metrics.lfMenuFont));
    const COLORREF back = ::GetSysColor(COLOR_MENU), ink = ::GetSysColor(COLOR_MENUTEXT);
    SIZE size = {};
    {
        CGdiWindowDC screen;
        screen.Reset(::GetDesktopWindow());
        CGdiSelection selection(screen.Get(), font.Get());
        ::GetTextExtentPoint32A(screen.Get(), text.c_str(), (int)text.size(), &size);
    }
    const ScreenPicture drawn = DrawPicture(size.cx + 8, size.cy + 8, [&](HDC dc) {
        CGdiHandle<HBRUSH> brush(::CreateSolidBrush(back));
        const RECT all = {0, 0, size.cx + 8, size.cy + 8};
        ::FillRect(dc, &all, brush.Get());
        CGdiSelection selection(dc, font.Get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ink);
        ::TextOutA(dc, 4, 4, text.c_str(), (int)text.size());
    });
    if (drawn.width == 0)
        return false;
    // The part of the drawing the text's ink covers.
    const DWORD backPixel = drawn.At(0, 0);
    int left = drawn.width, top = drawn.height, right = -1, bottom = -1;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if (drawn.At(x, y) != backPixel) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return false;
    const ScreenPicture shown = PictureOfWindow(popup);
    for (int y = 0; y + (bottom - top) < shown.height; ++y)
        for (int x = 0; x + (right - left) < shown.width; ++x) {
            bool same = true;
            for (int dy = 0; same && dy <= bottom - top; ++dy)
                for (int dx = 0; same && dx <= right - left; ++dx)
                    same = shown.At(x + dx, y + dy) == drawn.At(left + dx, top + dy);
            if (same)
                return true;
        }
    return false;
}
