// Scripts opened and saved in Marquill.exe as a writer does, with real keys: a refused open
// leaves the frame (title, menu bar, windows) true, a file that cannot be opened is told by
// name with the reason, Save As writes the type chosen under a name of its extension, and the
// script's own menu pastes the clipboard through Paste Special.
#include "ShowProgramFixture.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "richtext/TxTypes.h"

namespace {

constexpr UINT kFileSaveAs = 0xE104;

class ScriptProgram : public ShowProgram
{
protected:
    std::string WriteBytes(const std::string& name, const std::string& bytes)
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    // File > Open with Ctrl+O, the dialog answered with the path; a refusal the open gives
    // is answered OK. Both answers are written before the keys go: the program takes the
    // next answer the moment it asks, and a box asked before its answer is there would take
    // the answer the next open was meant to have.
    void PressOpen(const std::string& path, bool refused = false)
    {
        m_answers.Then(IDOK, path);
        if (refused)
            m_answers.Then(IDOK);
        PressKeys({VK_CONTROL, 'O'});
    }
    HWND OpenScript(const std::string& name)
    {
        PressOpen(Path(name));
        HWND window = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (window = FindScriptWindow(name)) != nullptr; }))
            << name;
        return window;
    }
    std::string Title() const
    {
        char title[512] = "";
        ::GetWindowTextA(m_main, title, sizeof title);
        return title;
    }
    // Asked, with the trace's line ends as the program wrote them (CR LF) read as LF.
    int AskedInLines(const std::string& words) const
    {
        std::string trace = m_program->Trace();
        trace.erase(std::remove(trace.begin(), trace.end(), '\r'), trace.end());
        int count = 0;
        for (size_t at = trace.find(words); at != std::string::npos; at = trace.find(words, at + 1))
            ++count;
        return count;
    }
    // What the frame's menu bar shows across its middle (the menu is the other process's:
    // read from the screen). A maximised window's icon and buttons change it.
    std::vector<COLORREF> MenuBar() const
    {
        RECT frame;
        ::GetWindowRect(m_main, &frame);
        POINT client = {0, 0};
        ::ClientToScreen(m_main, &client);
        const int middle = client.y - ::GetSystemMetrics(SM_CYMENU) / 2;
        std::vector<COLORREF> pixels;
        HDC screen = ::GetDC(nullptr);
        for (int y = middle - 2; y <= middle + 2; ++y)
            for (int x = client.x; x < frame.right - ::GetSystemMetrics(SM_CXFRAME); ++x)
                pixels.push_back(::GetPixel(screen, x, y));
        ::ReleaseDC(nullptr, screen);
        return pixels;
    }
    // The text of the script's text control, asked across the process.
    static std::string ScriptText(HWND text) { return FocusText(text).value_or(""); }
    // True when the window's text area shows ink near its top left (its first line drawn).
    static bool ShowsText(HWND window)
    {
        POINT origin = {0, 0};
        ::ClientToScreen(window, &origin);
        HDC screen = ::GetDC(nullptr);
        int ink = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; x += 2) {
                const COLORREF c = ::GetPixel(screen, origin.x + x, origin.y + y);
                if (GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96)
                    ++ink;
            }
        ::ReleaseDC(nullptr, screen);
        return ink > 10;
    }
};

TEST_F(ScriptProgram, ARefusedOpenLeavesTheTitleMenuBarAndWindowsTrue)
{
    WriteScript("first.rtf", "First script.");
    WriteScript("second.rtf", "Second script.");
    WriteBytes("cut.rtf", "{\\rtf1\\ansi Cut {\\b short");
    Start();
    HWND first = OpenScript("first.rtf");
    ASSERT_NE(first, nullptr);
    const std::vector<COLORREF> plainBar = MenuBar();

    // Maximised with a double click on its caption.
    RECT rect;
    ::GetWindowRect(first, &rect);
    ClickScreen({(rect.left + rect.right) / 2,
                 rect.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2},
                2);
    std::vector<COLORREF> maximisedBar;
    ASSERT_TRUE(WaitUntil([&] {
        maximisedBar = MenuBar();
        return ::IsZoomed(first) && maximisedBar != plainBar;
    }));
    const std::string maximisedTitle = Title();

    // Refused: the message answered. The frame stays true to its script window: maximised,
    // it names it and shows its buttons; restored, neither.
    PressOpen(Path("cut.rtf"), true);
    ASSERT_TRUE(WaitUntil([&] { return Asked("Cannot open \"cut.rtf\".") == 1; }));
    Settle();
    EXPECT_TRUE(WaitUntil([&] {
        return ::IsZoomed(first) ? Title() == maximisedTitle && MenuBar() == maximisedBar
                                 : Title() == "Marquill" && MenuBar() == plainBar;
    })) << Title()
        << (::IsZoomed(first) ? ", maximised" : ", restored");

    // The next script opens and the windows tile: the title names no script, the menu bar
    // has no maximised window's buttons, and every window shows its text.
    HWND second = OpenScript("second.rtf");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        return !::IsZoomed(first) && !::IsZoomed(second) && Title() == "Marquill" &&
            MenuBar() == plainBar;
    })) << Title();
    for (HWND window : {first, second})
        EXPECT_TRUE(WaitUntil([&] { return ShowsText(window); }, 5000));
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

TEST_F(ScriptProgram, AFileThatCannotBeOpenedIsToldByNameWithTheReason)
{
    WriteBytes("held.rtf", "{\\rtf1\\ansi Held.\\par}");
    WriteBytes("cut.rtf", "{\\rtf1\\ansi Cut {\\b short");
    WriteBytes("noise.txt", std::string("\x01\x02\x03 not text \x04", 14));
    struct Case
    {
        const char* name;
        const char* reason; // the program's own text for the cause
    } cases[] = {
        {"missing.rtf", "The specified file could not be found."},
        {"held.rtf", "File access error because of sharing violation."},
        {"cut.rtf", "The RTF text is cut short"},
        {"noise.txt", "It is not a document in a format the editor reads."},
    };
    Start();
    // Held open by another program that shares it with nobody.
    UniqueHandle holder(::CreateFileA(Path("held.rtf").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressOpen(Path(c.name), true);
        const std::string message = std::string("Cannot open \"") + c.name + "\".\n\n" + c.reason;
        ASSERT_TRUE(WaitUntil([&] { return Asked("Cannot open \"" + std::string(c.name)) == 1; }));
        EXPECT_EQ(AskedInLines(message), 1) << m_program->Trace();
        EXPECT_EQ(FindScriptWindow(c.name), nullptr);
    }
    holder.reset();
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

TEST_F(ScriptProgram, SaveAsWritesTheTypeChosenUnderANameOfItsExtension)
{
    WriteBytes("notes.txt", "Notes for the anchor.");
    Start();
    ASSERT_NE(OpenScript("notes.txt"), nullptr);
    // Save As keeps the script's type (text); the name typed says RTF.
    m_answers.Then(IDOK, Path("copy.rtf"));
    Command(kFileSaveAs);
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(Path("copy.txt")).size() > 0; }));
    const std::string saved = ReadWholeFile(Path("copy.txt"));
    EXPECT_EQ(saved.compare(0, 21, "Notes for the anchor."), 0) << saved;
    EXPECT_EQ(saved.find("{\\rtf"), std::string::npos);
    EXPECT_EQ(::GetFileAttributesA(Path("copy.rtf").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(WaitUntil([&] { return FindScriptWindow("copy.txt") != nullptr; }));
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

TEST_F(ScriptProgram, PasteSpecialOfTheScriptsMenuPastesTheClipboardAsOneStep)
{
    WriteScript("Lead.rtf", "Good evening.");
    Start();
    ASSERT_NE(OpenScript("Lead.rtf"), nullptr);
    HWND text = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        text = gui.hwndFocus;
        return text != nullptr && gui.hwndCaret == text && FocusTextHolds(text, "Good evening.");
    }));
    // The script's words copied (Ctrl+A, Ctrl+C), the caret at their end.
    PressKeys({VK_CONTROL, 'A'});
    PressKeys({VK_CONTROL, 'C'});
    PressKeys({VK_CONTROL, VK_END});
    Settle();

    // The script's menu (its right mouse button): the seam chooses Paste Special, whose dialog
    // shows as to a person and is answered OK.
    m_answers.Then(ID_EDIT_PASTE_SPECIAL).ThenShown(IDOK);
    RECT client;
    ::GetClientRect(text, &client);
    RightClickClient(text, {client.right / 2, client.bottom / 2});
    EXPECT_TRUE(WaitUntil([&] { return Asked("[dialog answered 1 shown]") == 1; }))
        << m_program->Trace();
    auto copies = [&] {
        const std::string shown = ScriptText(text);
        int count = 0;
        for (size_t at = shown.find("Good evening."); at != std::string::npos;
             at = shown.find("Good evening.", at + 1))
            ++count;
        return count;
    };
    EXPECT_TRUE(WaitUntil([&] { return copies() == 2; })) << ScriptText(text);
    // Taken back in one step, once the frame has the keys again in the window system too: the
    // events of its activation make the program's keyboard state over, and a Ctrl pressed
    // before them would be lost on the way ("z" typed).
    Settle();
    PressKeys({VK_CONTROL, 'Z'});
    EXPECT_TRUE(WaitUntil([&] { return copies() == 1; })) << ScriptText(text);
    m_answers.Then(IDNO); // the script is not saved
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

} // namespace
