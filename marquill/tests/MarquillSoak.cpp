/*
 * Runs Marquill as a separate process for a timed soak. Run writes a show of generated scripts and
 * a fresh profile, starts the program with unattended dialog answers, and waits for its main
 * window. It then repeats rounds of StartPrompting, StopPrompting and EditAndSave until the
 * configured time is up or a step fails, and at the end closes or terminates the process. Every
 * wait goes through WaitSampling, which calls TakeSampleIfDue on each poll, so samples are taken
 * only while waiting. StartPrompting sets m_running, m_refTick and m_refTicks, and TakeSampleIfDue
 * reads and advances them. SoakSlopePerHour turns the collected samples into a trend per hour.
 */
#include "MarquillSoak.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h> // AppTestSupport.h builds on it

#include "AppTestSupport.h"
#include "MarquillResource.h"
#include "ProgramWindows.h"
#include "PromptDefs.h"
#include "shows/ShowFile.h"
#include "fw/stdids.h"

namespace {

// Window class used to find the prompter windows; ProcessWindows may return several of them, and
// every caller handles them all.
const char kPrompterClass[] = "_QEL_PROMPTER";
// The fastest entry of the speed table the soak writes: 50 pixels every 12 ms.
const int kFastestStep = 50;
const int kFastestPeriodMs = 12;
// Written as the default speed. ticksDue in TakeSampleIfDue assumes one tick per kFastestPeriodMs,
// so these constants must agree with the speed entry written in WriteProfile.
const int kFastestEntry = 9;

// Visible top-level windows of the process with the class.
std::vector<HWND> ProcessWindows(DWORD processId, const char* className)
{
    // Passed through the LPARAM because EnumWindows needs a plain function pointer, which a
    // capturing lambda cannot convert to.
    struct Search
    {
        DWORD processId;
        const char* className;
        std::vector<HWND> found;
    } search = {processId, className, {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            Search* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            char cls[64] = {};
            ::GetClassNameA(window, cls, sizeof cls);
            // Hidden windows are skipped, so a prompter that is only hidden already counts as
            // gone.
            if (owner == s->processId && ::IsWindowVisible(window) &&
                strcmp(cls, s->className) == 0)
                s->found.push_back(window);
            // TRUE keeps the enumeration going, so every matching window is collected, not only
            // the first.
            return TRUE;
        },
        (LPARAM)&search);
    return search.found;
}

// Creates the key under HKEY_CURRENT_USER if needed; any registry failure is silently ignored.
void SetProfileDword(const char* section, const char* name, DWORD value)
{
    HKEY key;
    const std::string path = std::string(kMarquillProfileKey) + "\\" + section;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(key, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    ::RegCloseKey(key);
}

void SetProfileString(const char* section, const char* name, const char* value)
{
    HKEY key;
    const std::string path = std::string(kMarquillProfileKey) + "\\" + section;
    // The size passed includes the terminating NUL, as REG_SZ data expects.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)value, (DWORD)strlen(value) + 1);
    ::RegCloseKey(key);
}

// Returns -1 for an empty path or a missing file, so callers test >= 0 for existence; only the low
// 32 bits of the size are read.
long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (long)data.nFileSizeLow;
}

// The caption stand-in's sink (tests/support/standins/ccport.sh), when a session runs one.
std::string CaptionSinkPath()
{
    // Empty when WINEPREFIX is unset, which turns captioning and the caption byte count off.
    const char* prefix = getenv("WINEPREFIX");
    return prefix != nullptr ? std::string("Z:") + prefix + "/mq-ccport.bytes" : std::string();
}

// The script's text control: the largest window without children inside the script's
// frame (the MDI client's child), leaving out its scroll and status bars.
HWND FindScriptTextControl(HWND main)
{
    // GW_CHILD gives the MDI client's topmost child frame; the search stops at nullptr if the
    // client or frame is missing.
    HWND client = ::FindWindowExA(main, nullptr, "MDIClient", nullptr);
    HWND frame = client != nullptr ? ::GetWindow(client, GW_CHILD) : nullptr;
    if (frame == nullptr)
        return nullptr;
    struct Search
    {
        HWND found;
        long area;
    } search = {nullptr, 0};
    ::EnumChildWindows(
        frame,
        [](HWND window, LPARAM param) -> BOOL {
            Search* s = reinterpret_cast<Search*>(param);
            char cls[64] = {};
            ::GetClassNameA(window, cls, sizeof cls);
            RECT r;
            ::GetWindowRect(window, &r);
            // Area comes from the screen rectangle. The strict > keeps the first window found when
            // two have equal area.
            const long area = long(r.right - r.left) * long(r.bottom - r.top);
            if (::IsWindowVisible(window) && ::GetWindow(window, GW_CHILD) == nullptr &&
                strcmp(cls, "ScrollBar") != 0 && strstr(cls, "statusbar") == nullptr &&
                area > s->area) {
                s->found = window;
                s->area = area;
            }
            return TRUE;
        },
        (LPARAM)&search);
    return search.found;
}

} // namespace

bool CMarquillSoak::WriteShow(std::string& error)
{
    // CreateDirectoryA simply fails when the folder already exists, and the files are then
    // overwritten.
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    m_folder = std::string(temp) + "mq_soak\\";
    ::CreateDirectoryA(m_folder.c_str(), nullptr);
    CColInfo header;
    CObList rows;
    for (int script = 1; script <= m_settings.scripts; ++script) {
        char name[32];
        // Script 7 gives "script007.rtf".
        snprintf(name, sizeof name, "script%03d.rtf", script);
        std::string text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs48 ";
        for (int paragraph = 1; paragraph <= m_settings.paragraphsPerScript; ++paragraph)
            text += "Script " + std::to_string(script) + ", paragraph " +
                std::to_string(paragraph) +
                ": the presenter reads these words while the captions follow them.\\par ";
        text += "}";
        const std::string path = m_folder + name;
        // Rows already added are freed before returning.
        if (!AfxSafeSaveFile(path.c_str(), text.data(), text.size(), nullptr)) {
            error = "could not write " + path;
            CShowFile::DeleteRows(rows);
            return false;
        }
        CFileInfo* row = new CFileInfo;
        row->RowType = ROW_SCRIPT;
        row->Slug.Format("Story %d", script);
        row->Talent = "Anna";
        row->ERT = "00:00:40";
        row->SOT = "00:00:00";
        row->TTL = "00:00:40";
        row->ScriptPath = path.c_str();
        // Scripts take positions 1 to scripts, and the end-of-show row takes scripts + 1.
        row->Position = script;
        rows.AddTail(row);
    }
    CFileInfo* end = new CFileInfo;
    end->RowType = ROW_END_OF_SHOW;
    end->Slug = "{EndOfShow}";
    end->Position = m_settings.scripts + 1;
    rows.AddTail(end);
    m_showPath = m_folder + "soak.shw";
    // The rows are freed whether or not the write succeeded.
    const BOOL written = CShowFile::Write(m_showPath.c_str(), header, rows);
    CShowFile::DeleteRows(rows);
    if (!written) {
        error = "could not write " + m_showPath;
        return false;
    }
    // This file is opened on the command line and is the one EditAndSave types into and saves.
    m_editedPath = m_folder + "edited.rtf";
    const std::string edited = "{\\rtf1\\ansi The script a writer edits during the show.\\par}";
    if (!AfxSafeSaveFile(m_editedPath.c_str(), edited.data(), edited.size(), nullptr)) {
        error = "could not write " + m_editedPath;
        return false;
    }
    return true;
}

void CMarquillSoak::WriteProfile()
{
    // Cleared first so no setting from an earlier run carries over; Run clears it again at the
    // end.
    DeleteMarquillProfile();
    SetProfileDword("Prompter", "DefaultSpeed", kFastestEntry);
    // MAKELONG puts the period (12) in the low word and the step (50) in the high word.
    SetProfileDword("SpeedKeys", "ps_max", MAKELONG(kFastestPeriodMs, kFastestStep));
    SetProfileDword("Prompter", "PromptContinous", 1); // the show loops
    SetProfileDword("Prompter", "ForegroundScreenActive", 1); // the second (mini) screen
    SetProfileDword("Prompter", "FGScreenSize", 1);
    SetProfileDword("Prompter", "FontSize", 48);
    // Captioning is enabled only when the sink file already exists.
    if (!CaptionSinkPath().empty() && FileSize(CaptionSinkPath()) >= 0) {
        SetProfileDword("Prompter", "DoCaption", 1);
        SetProfileString("Captioner", "Port", "7");
    }
}

long CMarquillSoak::QueryTicksMoved() const
{
    // Registered once per process; the same name gives the same message id in every process.
    static const UINT message = ::RegisterWindowMessageA(PROMPTER_TICKS_MOVED_MESSAGE);
    // Stays -1 when no prompter exists or none answers in time; otherwise it is the highest count
    // among the windows.
    long most = -1;
    for (HWND prompter : ProcessWindows(m_process.dwProcessId, kPrompterClass)) {
        DWORD_PTR answer = 0;
        // SMTO_ABORTIFHUNG and the 10 s limit keep a hung prompter from stalling the soak.
        if (::SendMessageTimeoutA(prompter, message, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer))
            most = std::max(most, (long)answer);
    }
    return most;
}

void CMarquillSoak::TakeSampleIfDue(SoakResult& result)
{
    const ULONGLONG now = ::GetTickCount64();
    if (now < m_nextSample)
        return;
    // Advanced from the schedule rather than from now, so sampling does not drift. After a long
    // stall, the next few polls sample back to back until the schedule catches up.
    m_nextSample += (ULONGLONG)m_settings.sampleSeconds * 1000;
    SoakSample sample;
    sample.minutes = double(now - m_startTick) / 60000.0;
    CProcessMeasures measures(m_process.hProcess, m_process.dwProcessId);
    sample.measure = measures.Take();
    result.memorySource = measures.MemorySource();
    result.gdiSource = measures.GdiSource();
    result.userSource = measures.UserSource();
    result.handleSource = measures.HandleSource();
    // Delivery is measured only while prompting. Example: 30 s after the reference, 2500 ticks are
    // due at 12 ms; if 2400 were moved, delivered is 0.96. The reference is then reset, so each
    // sample covers only the stretch since the last one.
    if (m_running) {
        const long ticks = QueryTicksMoved();
        if (ticks >= 0) {
            sample.ticksMoved = ticks - m_refTicks;
            sample.ticksDue = double(now - m_refTick) / kFastestPeriodMs;
            sample.delivered = sample.ticksDue > 0 ? sample.ticksMoved / sample.ticksDue : -1;
            m_refTick = now;
            m_refTicks = ticks;
        }
    }
    result.samples.push_back(sample);
    if (m_onSample)
        m_onSample(sample);
}

bool CMarquillSoak::WaitSampling(const std::function<bool()>& pred, DWORD ms, SoakResult& result)
{
    // Polls about every 50 ms by waiting on the process handle. On timeout or process exit, the
    // result is pred's last value.
    const ULONGLONG until = ::GetTickCount64() + ms;
    for (;;) {
        TakeSampleIfDue(result);
        if (pred())
            return true;
        if (::GetTickCount64() >= until ||
            ::WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0)
            return pred();
    }
}

bool CMarquillSoak::StartPrompting(HWND main, SoakResult& result)
{
    ::PostMessageA(main, WM_COMMAND, IDM_PROMPT_SHOW, 0);
    // Reading 200 scripts and laying them out comes first; then the operator starts the
    // scrolling with the start key, at the default (fastest) speed.
    if (!WaitSampling([&] { return QueryTicksMoved() >= 0; }, 120000, result)) {
        result.error = "no prompter window came up";
        return false;
    }
    // The start key to every prompter window: the second screen takes no keys.
    for (HWND prompter : ProcessWindows(m_process.dwProcessId, kPrompterClass))
        ::PostMessageA(prompter, WM_KEYDOWN, '0', 1);
    long ticks = -1;
    if (!WaitSampling(
            [&] {
                ticks = QueryTicksMoved();
                // A count above zero means scrolling has begun; that count becomes the delivery
                // reference.
                return ticks > 0;
            },
            30000, result)) {
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(m_process.hProcess, &code);
        // Tells a program that quit apart from a prompter that never scrolled.
        result.error = code == STILL_ACTIVE
            ? "the prompter did not scroll"
            : "Marquill ended when the scrolling started (exit code " + std::to_string(code) + ")";
        return false;
    }
    m_running = true;
    m_refTick = ::GetTickCount64();
    m_refTicks = ticks;
    ++result.starts;
    return true;
}

bool CMarquillSoak::StopPrompting(SoakResult& result)
{
    // Cleared before closing, so samples taken during the close wait report no delivery figures.
    m_running = false;
    for (HWND prompter : ProcessWindows(m_process.dwProcessId, kPrompterClass))
        ::PostMessageA(prompter, WM_CLOSE, 0, 0);
    if (!WaitSampling([&] { return ProcessWindows(m_process.dwProcessId, kPrompterClass).empty(); },
                      60000, result)) {
        result.error = "the prompter did not close";
        return false;
    }
    return true;
}

bool CMarquillSoak::EditAndSave(HWND main, int round, SoakResult& result)
{
    HWND text = FindScriptTextControl(main);
    if (text == nullptr) {
        result.error = "no script window to edit";
        return false;
    }
    const std::string words = "Soak edit " + std::to_string(round) + ". ";
    // The unsigned char cast avoids sign extension for characters above 127.
    for (char c : words)
        ::PostMessageA(text, WM_CHAR, (WPARAM)(unsigned char)c, 1);
    ::PostMessageA(main, WM_COMMAND, ID_FILE_SAVE, 0);
    if (!WaitSampling(
            [&] {
                // Searched in the raw file without the trailing space; round 3 looks for "Soak
                // edit 3.".
                return ReadWholeFile(m_editedPath).find(words.substr(0, words.size() - 1)) !=
                    std::string::npos;
            },
            60000, result)) {
        result.error = "the edited script was not saved (round " + std::to_string(round) + ")";
        return false;
    }
    ++result.saves;
    return true;
}

SoakResult CMarquillSoak::Run(const std::function<void(const SoakSample&)>& onSample)
{
    SoakResult result;
    m_onSample = onSample;
    if (!WriteShow(result.error))
        return result;
    WriteProfile();
    const std::string sink = CaptionSinkPath();
    const long sinkAtStart = FileSize(sink);

    // Unattended: the show's open dialog answered with the show's path (the first modal
    // window of the run), every message box after it with No.
    const std::string answers = m_folder + "answers.txt";
    // The answers file's first line answers the first modal window, the show's open dialog.
    const std::string openShow = "1 " + m_showPath + "\n";
    AfxSafeSaveFile(answers.c_str(), openShow.data(), openShow.size(), nullptr);
    ::SetEnvironmentVariableA("FW_MESSAGEBOX_ANSWER", "7");
    ::SetEnvironmentVariableA("FW_MODAL_ANSWERS", answers.c_str());
    std::string line = "\"" + ProgramFolder() + "Marquill.exe\" \"" + m_editedPath + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    DWORD error = 0;
    if (!StartProcess(line, FALSE, startup, m_process, error)) {
        ::SetEnvironmentVariableA("FW_MODAL_ANSWERS", nullptr);
        result.error =
            "Marquill.exe did not start (CreateProcess error " + std::to_string(error) + ")";
        return result;
    }
    ::SetEnvironmentVariableA("FW_MODAL_ANSWERS", nullptr);
    m_startTick = ::GetTickCount64();
    m_nextSample = m_startTick + (ULONGLONG)m_settings.sampleSeconds * 1000;
    const ULONGLONG end = m_startTick + (ULONGLONG)m_settings.seconds * 1000;

    HWND main = nullptr;
    if (!WaitSampling(
            [&] {
                std::vector<HWND> found = ProcessWindows(m_process.dwProcessId, "MarquillClass");
                main = found.empty() ? nullptr : found.front();
                // Ready only once the main window exists and its script text control can be found,
                // within 180 s.
                return main != nullptr && FindScriptTextControl(main) != nullptr;
            },
            180000, result)) {
        result.error = "Marquill's main window with the script did not come up";
    } else {
        ::SendMessageA(main, WM_COMMAND, IDM_SHOW_OPEN, 0);
        // A round that starts before the end always runs to its edit and save, so the run can
        // outlast end by a round's stop-and-save time.
        for (int round = 1; result.error.empty() && ::GetTickCount64() < end; ++round) {
            if (!StartPrompting(main, result))
                break;
            // Prompting stops after restartSeconds, or at the run's end if that comes sooner.
            const ULONGLONG stopAt =
                std::min(end, ::GetTickCount64() + (ULONGLONG)m_settings.restartSeconds * 1000);
            // The wait ends only on time; the process is then checked for having exited during
            // prompting.
            if (WaitSampling([&] { return ::GetTickCount64() >= stopAt; }, INFINITE, result) &&
                ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0)
                result.error = "Marquill ended while prompting";
            if (!result.error.empty() || !StopPrompting(result))
                break;
            if (!EditAndSave(main, round, result))
                break;
        }
    }
    // If the program is still running, it is asked to close and given 60 s, then terminated with
    // exit code 99.
    if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        if (main != nullptr)
            ::PostMessageA(main, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(m_process.hProcess, 60000) != WAIT_OBJECT_0) {
            ::TerminateProcess(m_process.hProcess, 99);
            if (result.error.empty())
                result.error = "Marquill did not close";
        }
    } else if (result.error.empty()) {
        // A program that quit before being asked to close counts as a failure.
        result.error = "Marquill ended on its own";
    }
    ::CloseHandle(m_process.hProcess);
    ::CloseHandle(m_process.hThread);
    // Counts the bytes added to the sink during the run; this is skipped when the sink did not
    // exist at the start.
    if (sinkAtStart >= 0)
        result.captionBytes = FileSize(sink) - sinkAtStart;
    DeleteMarquillProfile();
    return result;
}

// Least-squares slope of figure against hours, using samples at or after fromMinutes. It returns 0
// for fewer than two samples or when every sample has the same time. Samples at 60 and 120 minutes
// with values 100 and 130 give x = 1 and 2, d = 1, and a slope of 30 per hour.
double SoakSlopePerHour(const std::vector<SoakSample>& samples, double fromMinutes,
                        const std::function<double(const SoakSample&)>& figure)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const SoakSample& s : samples) {
        if (s.minutes < fromMinutes)
            continue;
        const double x = s.minutes / 60.0, y = figure(s);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return n < 2 || d == 0 ? 0 : (n * sxy - sx * sy) / d;
}
