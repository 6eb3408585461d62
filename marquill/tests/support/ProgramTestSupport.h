// What the tests of the started program share: Marquill.exe started as a person starts it,
// its modal windows and message boxes answered in order through the framework's answer file
// (each answer traced on its error output, which the test reads), its files and settings.
// Its windows on the desktop, and the real input that reaches them, are ProgramWindows.h's.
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
