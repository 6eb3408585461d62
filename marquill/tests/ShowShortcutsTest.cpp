// Every shortcut the program's menus show is in its windows' keys (the editing keys too: they run
// the program's commands, its own Paste among them), and the Show menu's shortcuts pressed
// through the program do their commands, in the rundown and in a script.
#include "ShowProgramFixture.h"

namespace {

// ---- every shortcut a menu shows does what the menu does -----------------------------------

struct Shortcut
{
    BYTE flags; // FVIRTKEY with FCONTROL, FALT, FSHIFT
    WORD key;
    WORD command;
    std::string text;
};

// The shortcut a menu item's text shows after its tab ("Ctrl+Alt+N", "Ctrl+Shift+Insert",
// "F2"); flags 0 when it shows none.
Shortcut ParseShortcut(const std::string& text, WORD command)
{
    Shortcut shortcut = {0, 0, command, text};
    const size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return shortcut;
    std::string keys = text.substr(tab + 1);
    shortcut.flags = FVIRTKEY;
    for (;;) {
        const size_t plus = keys.find('+');
        if (plus == std::string::npos)
            break;
        const std::string modifier = keys.substr(0, plus);
        shortcut.flags |= modifier == "Ctrl" ? FCONTROL : modifier == "Alt" ? FALT : FSHIFT;
        keys = keys.substr(plus + 1);
    }
    static const std::pair<const char*, WORD> named[] = {
        {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"F2", VK_F2}, {"F3", VK_F3}};
    shortcut.key = keys.size() == 1 ? (WORD)keys[0] : 0;
    for (const auto& name : named)
        if (keys == name.first)
            shortcut.key = name.second;
    return shortcut;
}

void CollectShortcuts(HMENU menu, std::vector<Shortcut>& shortcuts)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            CollectShortcuts(sub, shortcuts);
            continue;
        }
        char text[128] = "";
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        const Shortcut shortcut = ParseShortcut(text, (WORD)::GetMenuItemID(menu, i));
        if (shortcut.flags != 0)
            shortcuts.push_back(shortcut);
    }
}

TEST(ShowProgramShortcuts, EveryShortcutAMenuShowsIsInItsWindowsKeys)
{
    HMODULE program = ::LoadLibraryExA((ProgramFolder() + "Marquill.exe").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    int checked = 0;
    for (int id : {IDR_MAINFRAME_MENU, IDR_SCRIPTTYPE, IDR_SCRIPTTYPE_PP}) {
        HMENU menu = ::LoadMenuA(program, MAKEINTRESOURCEA(id));
        HACCEL table = ::LoadAcceleratorsA(program, MAKEINTRESOURCEA(id));
        ASSERT_NE(menu, nullptr) << id;
        ASSERT_NE(table, nullptr) << id;
        std::vector<ACCEL> keys(::CopyAcceleratorTableA(table, nullptr, 0));
        ::CopyAcceleratorTableA(table, keys.data(), (int)keys.size());
        std::vector<Shortcut> shortcuts;
        CollectShortcuts(menu, shortcuts);
        for (const Shortcut& shortcut : shortcuts) {
            ++checked;
            const bool found = std::any_of(keys.begin(), keys.end(), [&](const ACCEL& key) {
                return (key.fVirt & ~FNOINVERT) == shortcut.flags && key.key == shortcut.key &&
                    key.cmd == shortcut.command;
            });
            EXPECT_TRUE(found) << "menu " << id << ": " << shortcut.text;
        }
        ::DestroyMenu(menu);
    }
    EXPECT_GE(checked, 3 * 8);
    ::FreeLibrary(program);
}

class ShowProgramShortcutKeys : public ShowProgram, public ::testing::WithParamInterface<bool>
{ };

// The Show menu's shortcuts pressed with the focus in the rundown or in a script.
TEST_P(ShowProgramShortcutKeys, EachShowShortcutDoesItsCommand)
{
    const bool inEditor = GetParam();
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    const std::string show = WriteShow("keys.shw", kTwoScripts);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, ColSlug));
    if (inEditor) {
        PressKeys({VK_CONTROL, 'N'});
        ASSERT_TRUE(WaitUntil([&] {
            const GUITHREADINFO gui = m_program->Gui();
            return gui.hwndFocus != nullptr && gui.hwndCaret == gui.hwndFocus &&
                !::IsChild(m_view, gui.hwndFocus);
        }));
    }
    auto answered = [&](const std::string& what) { return Asked(what); };

    // Save Show.
    ::DeleteFileA(show.c_str());
    PressKeys({VK_CONTROL, VK_MENU, 'S'});
    EXPECT_TRUE(WaitUntil([&] {
        return ::GetFileAttributesA(show.c_str()) != INVALID_FILE_ATTRIBUTES;
    })) << "Ctrl+Alt+S"
        << ", focus in " << Describe(m_program->Gui().hwndFocus);
    // With a script in front: Save, Close and New Show.
    if (!inEditor) {
        // Add Show Script and New Show Script ask for a file (cancelled).
        m_answers.Then(IDCANCEL);
        PressKeys({VK_CONTROL, VK_SHIFT, 'N'});
        EXPECT_TRUE(WaitUntil([&] { return answered("[file dialog answered 2]") == 1; }))
            << "Ctrl+Shift+N"
            << ", focus in " << Describe(m_program->Gui().hwndFocus) << " enabled "
            << ::IsWindowEnabled(m_main) << " capture " << Describe(m_program->Gui().hwndCapture)
            << " active " << Describe(m_program->Gui().hwndActive) << " fg "
            << Describe(::GetForegroundWindow()) << m_program->Trace();
        m_answers.Then(IDCANCEL);
        PressKeys({VK_CONTROL, VK_SHIFT, VK_INSERT});
        EXPECT_TRUE(WaitUntil([&] { return answered("[file dialog answered 2]") == 2; }))
            << "Ctrl+Shift+Insert"
            << ", focus in " << Describe(m_program->Gui().hwndFocus);
        // Open Show closes the show (saved to its file) and asks for a show (cancelled): no
        // show is open then, and the show is opened again, its first row selected by its
        // header.
        ::DeleteFileA(show.c_str());
        m_answers.Then(IDCANCEL);
        PressKeys({VK_CONTROL, VK_MENU, 'O'});
        EXPECT_TRUE(WaitUntil([&] { return answered("[file dialog answered 2]") == 3; }))
            << "Ctrl+Alt+O"
            << ", focus in " << Describe(m_program->Gui().hwndFocus);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(m_grid); }));
        EXPECT_EQ(ShowRows(show).size(), 3u);
        ASSERT_NO_FATAL_FAILURE(OpenShow(show));
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, 0));
        // Remove Show Script takes the selected row away; the show saved (by its key, which
        // comes after) shows it.
        ::DeleteFileA(show.c_str());
        PressKeys({VK_CONTROL, VK_SHIFT, VK_DELETE});
        PressKeys({VK_CONTROL, VK_MENU, 'S'});
        std::vector<std::string> rows;
        std::string error = "not saved";
        EXPECT_TRUE(WaitUntil([&] { return ReadShowRows(show, rows, error); }))
            << show << ": " << error;
        EXPECT_EQ(rows.size(), 2u) << "Ctrl+Shift+Delete"
                                   << ", focus in " << Describe(m_program->Gui().hwndFocus);
        // Open Show Script opens the selected row's script: Weather now (its row header clicked).
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, 0));
        PressKeys({VK_CONTROL, VK_SHIFT, 'O'});
        EXPECT_TRUE(WaitUntil([&] { return FindScriptWindow("Weather") != nullptr; }))
            << "Ctrl+Shift+O"
            << ", focus in " << Describe(m_program->Gui().hwndFocus);
    }
    // Close Show hides the rundown; New Show brings a new one.
    ::DeleteFileA(show.c_str());
    PressKeys({VK_CONTROL, VK_MENU, 'C'});
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(m_grid); }))
        << "Ctrl+Alt+C"
        << ", focus in " << Describe(m_program->Gui().hwndFocus);
    EXPECT_NE(::GetFileAttributesA(show.c_str()), INVALID_FILE_ATTRIBUTES);
    PressKeys({VK_CONTROL, VK_MENU, 'N'});
    EXPECT_TRUE(WaitUntil([&] {
        char text[64] = "";
        ::GetWindowTextA(m_view, text, sizeof text);
        return ::IsWindowVisible(m_grid) && strcmp(text, "Rundown") == 0;
    })) << "Ctrl+Alt+N"
        << ", focus in " << Describe(m_program->Gui().hwndFocus);
}

INSTANTIATE_TEST_SUITE_P(Focus, ShowProgramShortcutKeys, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "InAScript" : "InTheRundown";
                         });

} // namespace
