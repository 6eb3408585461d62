// Marquill.exe started as a person starts it: one instance per desktop, the profile written
// on exit, the main frame with its bars as the screen shows it, and prompting a file
// straight from the command line.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ProgramWindows.h"

namespace {

int CountWindowsOfClass(const char* className)
{
    int count = 0;
    HWND h = nullptr;
    while ((h = ::FindWindowExA(nullptr, h, className, nullptr)) != nullptr)
        ++count;
    return count;
}

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { DeleteMarquillProfile(); }
    void TearDown() override { DeleteMarquillProfile(); }
};

TEST_F(ProgramTest, SecondInstanceBringsTheFirstForwardAndEnds)
{
    Program first("");
    ASSERT_TRUE(first.Started()) << first.StartFailure();
    HWND main = first.WaitWindow("MarquillClass", 30000);
    ASSERT_NE(main, nullptr) << first.WhyNoWindow();
    ::ShowWindow(main, SW_MINIMIZE);

    Program second("");
    ASSERT_TRUE(second.Started()) << second.StartFailure();
    DWORD code = 0;
    ASSERT_TRUE(second.WaitEnd(30000, code));
    EXPECT_EQ(CountWindowsOfClass("MarquillClass"), 1);
    EXPECT_FALSE(::IsIconic(main)); // restored
    // The second copy read no settings and wrote none.
    EXPECT_EQ(MarquillProfileValueCount(), 0);

    // Closing the first writes its settings: the defaults and where the window was.
    RECT rect;
    ::SetWindowPos(main, nullptr, 100, 50, 640, 480, SWP_NOZORDER);
    ::GetWindowRect(main, &rect);
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitEnd(30000, code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ReadProfileValue("Application", "appLocation_left").Dword(), (DWORD)rect.left);
    EXPECT_EQ(ReadProfileValue("Application", "appLocation_top").Dword(), (DWORD)rect.top);
    EXPECT_EQ(ReadProfileValue("Application", "appLocation_right").Dword(),
              (DWORD)(rect.right - rect.left));
    EXPECT_EQ(ReadProfileValue("Application", "appLocation_bottom").Dword(),
              (DWORD)(rect.bottom - rect.top));
    EXPECT_EQ(ReadProfileValue("Application", "WindowState").Dword(), 1u);
    EXPECT_EQ(ReadProfileValue("Prompter", "LineSpacing").Dword(), 10u);
    EXPECT_EQ(ReadProfileValue("User", "ReadingSpeed").Dword(), 180u);
    EXPECT_EQ(ReadProfileValue("SpeedKeys", "ps_max").Dword(), 3276812u);
    EXPECT_EQ(ReadProfileValue("Captioner", "Baud").String(), "1200");
}

// What the screen shows in a rectangle, as 32-bit pixels, top row first.
struct Screenshot
{
    RECT rect = {};
    std::vector<DWORD> pixels;
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    // The colour at a screen point (as a COLORREF).
    COLORREF At(int x, int y) const
    {
        const DWORD p = pixels[(size_t)(y - rect.top) * Width() + (x - rect.left)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The number of different colours inside r.
    size_t Colours(const RECT& r) const
    {
        std::set<COLORREF> colours;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                colours.insert(At(x, y));
        return colours.size();
    }
    bool Take(const RECT& screen)
    {
        rect = screen;
        pixels.assign((size_t)Width() * Height(), 0);
        HDC screenDC = ::GetDC(nullptr);
        HDC memDC = ::CreateCompatibleDC(screenDC);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = Width();
        info.bmiHeader.biHeight = -Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(screenDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bool ok = false;
        if (bitmap) {
            HGDIOBJ old = ::SelectObject(memDC, bitmap);
            ok = ::BitBlt(memDC, 0, 0, Width(), Height(), screenDC, rect.left, rect.top, SRCCOPY) !=
                FALSE;
            ::GdiFlush();
            memcpy(pixels.data(), bits, pixels.size() * sizeof(DWORD));
            ::SelectObject(memDC, old);
            ::DeleteObject(bitmap);
        }
        ::DeleteDC(memDC);
        ::ReleaseDC(nullptr, screenDC);
        return ok;
    }
    // Kept beside the test as a bitmap file for a person to look at.
    bool Save(const std::string& path) const
    {
        BITMAPFILEHEADER file = {};
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof header;
        header.biWidth = Width();
        header.biHeight = -Height();
        header.biPlanes = 1;
        header.biBitCount = 32;
        const size_t size = pixels.size() * sizeof(DWORD);
        file.bfType = 0x4D42; // "BM"
        file.bfOffBits = sizeof file + sizeof header;
        file.bfSize = (DWORD)(file.bfOffBits + size);
        std::string bytes((const char*)&file, sizeof file);
        bytes.append((const char*)&header, sizeof header);
        bytes.append((const char*)pixels.data(), size);
        return AfxSafeSaveFile(path.c_str(), bytes.data(), bytes.size(), nullptr) != FALSE;
    }
};

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
        inner.bottom <= outer.bottom;
}

TEST_F(ProgramTest, TheMainFrameShowsItsToolbarStatusBarAndScriptArea)
{
    Program program("");
    ASSERT_TRUE(program.Started()) << program.StartFailure();
    HWND main = program.WaitWindow("MarquillClass", 30000);
    ASSERT_NE(main, nullptr) << program.WhyNoWindow();
    EXPECT_NE(::GetMenu(main), nullptr); // its items are the main frame test's
    ::SetWindowPos(main, HWND_TOPMOST, 20, 20, 800, 600, SWP_SHOWWINDOW);

    HWND toolbar = nullptr, status = nullptr, client = nullptr;
    Screenshot shot;
    RECT frame = {}, rcToolbar = {}, rcStatus = {}, rcClient = {};
    // The bars are built with the frame; wait until the screen shows them painted (another
    // test's window may sit over ours for a moment).
    const bool painted = WaitUntil([&] {
        toolbar = FindChildById(main, 0xE800);
        status = FindChildById(main, 0xE805);
        client = FindChildById(main, 0xE900);
        if (!toolbar || !status || !client)
            return false;
        ::RedrawWindow(main, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ::GetWindowRect(main, &frame);
        ::GetWindowRect(toolbar, &rcToolbar);
        ::GetWindowRect(status, &rcStatus);
        ::GetWindowRect(client, &rcClient);
        const POINT centre = {(rcClient.left + rcClient.right) / 2,
                              (rcClient.top + rcClient.bottom) / 2};
        return shot.Take(frame) && ::WindowFromPoint(centre) == client &&
            shot.At(centre.x, centre.y) == ::GetSysColor(COLOR_APPWORKSPACE) &&
            shot.Colours(rcToolbar) >= 4 && shot.Colours(rcStatus) >= 2;
    });
    ASSERT_TRUE(painted) << "toolbar " << toolbar << ", status bar " << status << ", client "
                         << client;
    EXPECT_TRUE(shot.Save(ProgramFolder() + "marquill-frame-test.bmp"));

    // The toolbar across the top of the frame's client area, the status bar across its
    // bottom, the script area between them.
    RECT inside;
    ::GetClientRect(main, &inside);
    ::MapWindowPoints(main, nullptr, (POINT*)&inside, 2);
    EXPECT_TRUE(Inside(rcToolbar, inside));
    EXPECT_TRUE(Inside(rcStatus, inside));
    EXPECT_EQ(rcToolbar.top, inside.top);
    EXPECT_EQ(rcStatus.bottom, inside.bottom);
    EXPECT_EQ(rcStatus.left, inside.left);
    EXPECT_EQ(rcStatus.right, inside.right);
    EXPECT_GE(rcClient.top, rcToolbar.bottom);
    EXPECT_LE(rcClient.bottom, rcStatus.top);
    EXPECT_GT(rcClient.bottom - rcClient.top, 300);

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitEnd(30000, code));
    EXPECT_EQ(code, 0u);
}

// The click that brings the frame to the front starts no move that could outlast it: where
// a window manager moves the windows it lands on the frame's status bar (a press on the
// caption would hand the manager a move, whose loop in the program makes a release of its
// own later and takes the keys meanwhile), elsewhere on the caption, whose move loop in the
// program ends at the click's release.
TEST_F(ProgramTest, IsBroughtToTheFrontByAClickThatHandsNoMoveToTheWindowManager)
{
    Program program("");
    ASSERT_TRUE(program.Started()) << program.StartFailure();
    HWND main = program.WaitWindow("MarquillClass", 30000);
    ASSERT_NE(main, nullptr) << program.WhyNoWindow();
    const UniqueHandle process(
        ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, program.Id()));
    ASSERT_EQ(::WaitForInputIdle(process.get(), 30000), 0u);
    POINT point = {};
    ASSERT_TRUE(FrontClickPoint(main, point));
    DWORD_PTR hit = HTNOWHERE;
    ASSERT_TRUE(::SendMessageTimeoutA(main, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y),
                                      SMTO_ABORTIFHUNG, 20000, &hit));
    EXPECT_EQ(hit, (DWORD_PTR)(WindowManagerMovesWindows() ? HTCLIENT : HTCAPTION))
        << "at " << point.x << "," << point.y;
    ASSERT_TRUE(BringToFront(main));
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitEnd(30000, code));
    EXPECT_EQ(code, 0u);
}

// The left mouse button held down where the pointer is, and let go at the latest when the
// object goes (a failed step leaves no button held for the next test).
class LeftButton
{
public:
    LeftButton() = default;
    LeftButton(const LeftButton&) = delete;
    LeftButton& operator=(const LeftButton&) = delete;
    ~LeftButton() { Release(); }
    void Press() { m_held = Send(MOUSEEVENTF_LEFTDOWN); }
    void Release()
    {
        if (m_held)
            m_held = !Send(MOUSEEVENTF_LEFTUP);
    }

private:
    static bool Send(DWORD flag)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flag;
        return ::SendInput(1, &input, sizeof input) == 1;
    }
    bool m_held = false;
};

// The program ends once its main window has closed, even where the window closed inside a
// loop of the system's that takes the quit message for itself: the move loop of a caption
// held down (where no window manager moves the windows), or the menu loop of a menu bar opened
// from the keyboard.
TEST_F(ProgramTest, EndsWhenItsMainWindowClosesInsideALoopOfTheSystems)
{
    struct Case
    {
        const char* what;
        DWORD mode; // the program's thread in this mode while the loop runs
    } cases[] = {
        {"caption held", GUI_INMOVESIZE},
        {"menu bar opened", GUI_INMENUMODE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A caption held is the window manager's to move where it manages the windows: the
        // program runs no loop of the system's for it then.
        if (c.mode == GUI_INMOVESIZE && WindowManagerMovesWindows())
            continue;
        Program program("");
        ASSERT_TRUE(program.Started()) << program.StartFailure();
        HWND main = program.WaitWindow("MarquillClass", 30000);
        ASSERT_NE(main, nullptr) << program.WhyNoWindow();
        LeftButton button;
        if (c.mode == GUI_INMOVESIZE) {
            // The frame made active without a click: a press just after a click on the
            // caption would be that click's second, which maximises the frame instead. The
            // press waits for the start-up whole (the frame placed where its settings say)
            // and for the caption under the pointer.
            const UniqueHandle process(
                ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, program.Id()));
            ASSERT_EQ(::WaitForInputIdle(process.get(), 30000), 0u);
            ::SetWindowPos(main, nullptr, 0, 0, 800, 600, SWP_NOZORDER);
            ::SetForegroundWindow(main);
            RECT rect;
            ::GetWindowRect(main, &rect);
            const POINT caption = {(rect.left + rect.right) / 2,
                                   rect.top + ::GetSystemMetrics(SM_CYFRAME) +
                                       ::GetSystemMetrics(SM_CYCAPTION) / 2};
            ::SetCursorPos(caption.x, caption.y);
            ASSERT_TRUE(WaitUntil([&] {
                DWORD_PTR hit = 0;
                return ::GetForegroundWindow() == main && program.Gui().hwndActive == main &&
                    ::WindowFromPoint(caption) == main &&
                    ::SendMessageTimeoutA(main, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y),
                                          SMTO_ABORTIFHUNG, 2000, &hit) &&
                    hit == HTCAPTION;
            }));
            button.Press();
        } else {
            // The key waits for the start-up whole (the splash gone, the frame placed) and
            // for the click that brought the frame to the front.
            const UniqueHandle process(
                ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, program.Id()));
            ASSERT_EQ(::WaitForInputIdle(process.get(), 30000), 0u);
            ASSERT_TRUE(BringToFront(main));
            ASSERT_EQ(::WaitForInputIdle(process.get(), 30000), 0u);
            ASSERT_TRUE(program.TakeWindowSystemEvents(main));
            PressKeys({VK_F10});
        }
        ASSERT_TRUE(WaitUntil([&] { return (program.Gui().flags & c.mode) != 0; }))
            << "the loop never began: flags " << program.Gui().flags << ", capture "
            << program.Gui().hwndCapture << ", active " << program.Gui().hwndActive << ", in front "
            << ::GetForegroundWindow() << ", the frame " << main
            << (::IsZoomed(main) ? " maximised" : "");
        // The loop takes whatever the window system had on its way for the program (a stray
        // release or a loss of the focus would end it) before the window closes inside it.
        ASSERT_TRUE(program.TakeWindowSystemEvents(main));
        ASSERT_NE(program.Gui().flags & c.mode, 0u)
            << "the loop ended by itself: active " << program.Gui().hwndActive << ", in front "
            << ::GetForegroundWindow() << ", the frame " << main;
        ::PostMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(main); }));
        button.Release();
        DWORD code = 99;
        EXPECT_TRUE(program.WaitEnd(30000, code)) << "the process stayed after its windows";
        EXPECT_EQ(code, 0u);
    }
}

class DirectRunTest : public ProgramTest
{
protected:
    std::string WriteScript(const char* name, const std::string& text)
    {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        m_path = std::string(temp) + name;
        std::ofstream(m_path, std::ios::binary) << text;
        return m_path;
    }
    void TearDown() override
    {
        ::DeleteFileA(m_path.c_str());
        ProgramTest::TearDown();
    }
    std::string m_path;
};

TEST_F(DirectRunTest, PromptsAnRtfFileFullScreenAndLeavesTheProfileAlone)
{
    const std::string path =
        WriteScript("mq_direct.rtf", "{\\rtf1\\ansi Good evening.\\par And now the news.\\par}");
    Program run("/SA3 /D \"" + path + "\"");
    ASSERT_TRUE(run.Started()) << run.StartFailure();
    HWND prompter = run.WaitWindow("_QEL_PROMPTER", 30000);
    ASSERT_NE(prompter, nullptr) << run.WhyNoWindow();
    // Full screen on the monitor the (unsaved, empty) frame placement falls back to: the first.
    RECT rect;
    ::GetWindowRect(prompter, &rect);
    HMONITOR monitor = ::MonitorFromWindow(prompter, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetMonitorInfoA(monitor, &info));
    EXPECT_TRUE(::EqualRect(&rect, &info.rcMonitor));
    EXPECT_TRUE(::GetWindowLongA(prompter, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // No editor in a direct run.
    EXPECT_EQ(run.WaitWindow("MarquillClass", 0), nullptr);

    ::PostMessageA(prompter, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(run.WaitEnd(30000, code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(MarquillProfileValueCount(), 0);
}

TEST_F(DirectRunTest, AFileThatCannotBeReadPromptsAnEmptyScript)
{
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    Program run(std::string("/D \"") + temp + "no such script.rtf\"");
    ASSERT_TRUE(run.Started()) << run.StartFailure();
    HWND prompter = run.WaitWindow("_QEL_PROMPTER", 30000);
    ASSERT_NE(prompter, nullptr) << run.WhyNoWindow();
    ::PostMessageA(prompter, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(run.WaitEnd(30000, code));
    EXPECT_EQ(code, 0u);
}

TEST_F(DirectRunTest, AMissingCaptionPortEndsTheRunWithAnErrorCode)
{
    // Captions on, on a port the machine does not have: the message (answered unseen in
    // tests) and no prompter; the process ends instead of waiting without a window.
    HKEY key;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER,
                                (std::string(kMarquillProfileKey) + "\\Prompter").c_str(), 0,
                                nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD on = 1;
    ::RegSetValueExA(key, "DoCaption", 0, REG_DWORD, (const BYTE*)&on, sizeof on);
    ::RegCloseKey(key);
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER,
                                (std::string(kMarquillProfileKey) + "\\Captioner").c_str(), 0,
                                nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(key, "Port", 0, REG_SZ, (const BYTE*)"97", 3);
    ::RegCloseKey(key);

    const std::string path = WriteScript("mq_direct_cc.rtf", "{\\rtf1 Hello.\\par}");
    Program run("/D \"" + path + "\"");
    ASSERT_TRUE(run.Started()) << run.StartFailure();
    DWORD code = 0;
    ASSERT_TRUE(run.WaitEnd(30000, code));
    EXPECT_NE(code, 0u);
    EXPECT_EQ(run.WaitWindow("_QEL_PROMPTER", 0), nullptr);
}

} // namespace
