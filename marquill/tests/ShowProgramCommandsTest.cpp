// A show's commands and the frame around the script windows, through the program with real
// clicks and keys: with a script window in front and a rundown row selected, New Show Script
// and Remove Show Script work from their keys, the Show menu and the rundown toolbar; after
// File > Close of the last script the status bar shows no page, line or column; the Window
// menu names every script window as its title bar does, at once.
#include "ShowProgramFixture.h"

namespace {

// How the command is given.
enum class Route { Keys, ShowMenu, RundownToolbar };

struct RouteCase
{
    const char* name;
    Route route;
};

// The slugs of a show file's rows.
std::vector<std::string> Slugs(const std::vector<std::string>& rows)
{
    std::vector<std::string> slugs;
    for (const std::string& row : rows) {
        const size_t first = row.find('|');
        slugs.push_back(row.substr(first + 1, row.find('|', first + 1) - first - 1));
    }
    return slugs;
}

// Where the command is in the script windows' Show menu, counted as the arrow keys count
// (separators are passed over).
int ShowMenuSteps(UINT command)
{
    HMODULE program = ::LoadLibraryExA((ProgramFolder() + "Marquill.exe").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE);
    HMENU menu =
        program != nullptr ? ::LoadMenuA(program, MAKEINTRESOURCEA(IDR_SCRIPTTYPE)) : nullptr;
    int steps = -1;
    for (int i = 0; menu != nullptr && steps < 0 && i < ::GetMenuItemCount(menu); ++i) {
        char text[64] = "";
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        HMENU popup = ::GetSubMenu(menu, i);
        if (popup == nullptr || std::string(text) != "&Show")
            continue;
        int items = 0;
        for (int k = 0; k < ::GetMenuItemCount(popup); ++k) {
            const UINT id = ::GetMenuItemID(popup, k);
            if (id == command) {
                steps = items;
                break;
            }
            if (id != 0)
                ++items;
        }
    }
    if (menu != nullptr)
        ::DestroyMenu(menu);
    if (program != nullptr)
        ::FreeLibrary(program);
    return steps;
}

class ShowProgramCommands : public ShowProgram
{
protected:
    void StartOnTwoScripts()
    {
        WriteScript("Lead.rtf", "Lead story.");
        WriteScript("Weather.rtf", "Sun.");
        m_show = WriteShow("commands.shw", kTwoScripts);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(OpenShow(m_show));
    }
    // A command of the Show menu given by the route.
    void Give(UINT command, Route route)
    {
        switch (route) {
        case Route::Keys:
            if (command == IDM_NEW_SHOW_SCRIPT)
                PressKeys({VK_CONTROL, VK_SHIFT, 'N'});
            else
                PressKeys({VK_CONTROL, VK_SHIFT, VK_DELETE});
            break;
        case Route::ShowMenu: {
            const int steps = ShowMenuSteps(command);
            ASSERT_GE(steps, 0);
            PressKeys({VK_MENU, 'S'});
            ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32768") != nullptr; }));
            for (int i = 0; i < steps; ++i)
                PressKeys({VK_DOWN});
            PressKeys({VK_RETURN});
            break;
        }
        case Route::RundownToolbar: {
            HWND toolbar = FindChildById(m_main, kRundownToolbarId);
            ASSERT_NE(toolbar, nullptr);
            // Grey while the script window's view took the command.
            ASSERT_TRUE(WaitUntil(
                [&] { return ::SendMessageA(toolbar, TB_ISBUTTONENABLED, command, 0) != 0; }, 5000))
                << command << " stays grey";
            const RECT button = ToolbarButtonRect(m_program->Id(), toolbar, command);
            ASSERT_LT(button.left, button.right);
            ClickClient(toolbar,
                        {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
            break;
        }
        }
    }
    // The script windows' Window menu, opened with its keys.
    HWND OpenWindowMenu()
    {
        PressKeys({VK_MENU, 'W'});
        HWND popup = nullptr;
        EXPECT_TRUE(
            WaitUntil([&] { return (popup = m_program->FindTopWindow("#32768")) != nullptr; }));
        return popup;
    }
    void CloseMenu()
    {
        PressKeys({VK_ESCAPE});
        PressKeys({VK_ESCAPE});
        EXPECT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32768") == nullptr; }));
        Settle();
    }
    static std::string Caption(HWND window)
    {
        char text[MAX_PATH] = "";
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }

    // The main frame's bars (their ids).
    static constexpr int kRundownToolbarId = 0xE808, kStatusBarId = 0xE805;
    std::string m_show;
};

// ---- 1. New and Remove Show Script with a script window in front --------------------------

class ShowProgramCommandRoutes : public ShowProgramCommands,
                                 public ::testing::WithParamInterface<RouteCase>
{ };

TEST_P(ShowProgramCommandRoutes, NewAndRemoveShowScriptReachTheShowWithAScriptInFront)
{
    const Route route = GetParam().route;
    ASSERT_NO_FATAL_FAILURE(StartOnTwoScripts());
    ASSERT_NO_FATAL_FAILURE(OpenRowsScript(1, "Lead"));
    // The Weather row selected: the script window stays the one in front of the others.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, 0));

    // New Show Script asks for the new script's file (cancelled).
    m_answers.Then(IDCANCEL);
    ASSERT_NO_FATAL_FAILURE(Give(IDM_NEW_SHOW_SCRIPT, route));
    EXPECT_TRUE(WaitUntil([&] { return Asked("[file dialog answered 2]") == 1; }, 10000))
        << "focus in " << Describe(m_program->Gui().hwndFocus) << m_program->Trace();

    // Remove Show Script takes the selected row away (the keys are back in the rundown; a
    // second click on the row now would be a double click, opening its script).
    ASSERT_TRUE(WaitUntil([&] {
        const HWND focus = m_program->Gui().hwndFocus;
        return focus == m_grid || ::IsChild(m_grid, focus);
    })) << Describe(m_program->Gui().hwndFocus);
    Settle();
    ASSERT_NO_FATAL_FAILURE(Give(IDM_REMOVE_SHOW_SCRIPT, route));
    std::vector<std::string> slugs;
    EXPECT_TRUE(WaitUntil([&] {
        slugs = Slugs(SaveShowAndRead(m_show));
        return slugs == std::vector<std::string> {"Lead", "{EndOfShow}"};
    })) << ::testing::PrintToString(slugs);
    EXPECT_NE(FindScriptWindow("Lead"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Routes, ShowProgramCommandRoutes,
                         ::testing::Values(RouteCase {"Keys", Route::Keys},
                                           RouteCase {"ShowMenu", Route::ShowMenu},
                                           RouteCase {"RundownToolbar", Route::RundownToolbar}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 4. the status bar after File > Close of the last script -------------------------------

TEST_F(ShowProgramCommands, AfterFileCloseOfTheLastScriptTheStatusBarShowsNoPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTwoScripts());
    ASSERT_NO_FATAL_FAILURE(OpenRowsScript(1, "Lead"));
    HWND status = FindChildById(m_main, kStatusBarId);
    ASSERT_NE(status, nullptr);
    auto paneLengths = [&] {
        return std::vector<int> {StatusPaneTextLength(status, 1), StatusPaneTextLength(status, 2),
                                 StatusPaneTextLength(status, 3)};
    };
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<int> lengths = paneLengths();
        return lengths[0] > 0 && lengths[1] > 0 && lengths[2] > 0;
    })) << ::testing::PrintToString(paneLengths());
    // The rundown clicked (its view becomes the frame's), then the script's text again.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, ColSlug));
    HWND script = FindScriptWindow("Lead");
    RECT client;
    ::GetClientRect(script, &client);
    ClickClient(script, {client.right / 2, client.bottom / 2});
    ASSERT_TRUE(WaitUntil([&] { return ::IsChild(script, m_program->Gui().hwndFocus); }));

    // File > Close, by its keys.
    PressKeys({VK_MENU, 'F'});
    ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32768") != nullptr; }));
    PressKeys({'C'});
    ASSERT_TRUE(WaitUntil([&] { return FindScriptWindow("Lead") == nullptr; }))
        << ScriptWindowTitles();
    EXPECT_TRUE(WaitUntil(
        [&] {
            return paneLengths() == std::vector<int> {0, 0, 0};
        },
        5000))
        << ::testing::PrintToString(paneLengths());
}

// ---- 5. the Window menu's names ------------------------------------------------------------

TEST_F(ShowProgramCommands, TheWindowMenuNamesEveryScriptAsItsTitleBarDoesAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTwoScripts());
    // A show's script.
    ASSERT_NO_FATAL_FAILURE(OpenRowsScript(1, "Lead"));
    const std::string lead = Caption(FindScriptWindow("Lead"));
    ASSERT_EQ(lead, "Lead.rtf");
    HWND menu = OpenWindowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return MenuShowsText(menu, lead); }, 5000));
    ASSERT_NO_FATAL_FAILURE(CloseMenu());

    // A file opened with Ctrl+O beside it.
    const std::string sport = WriteScript("Sport.rtf", "A win at home.");
    m_answers.Then(IDOK, sport);
    PressKeys({VK_CONTROL, 'O'});
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        HWND window = FindScriptWindow("Sport");
        return window != nullptr && ::IsChild(window, gui.hwndFocus);
    })) << ScriptWindowTitles();
    menu = OpenWindowMenu();
    ASSERT_NE(menu, nullptr);
    for (const std::string& caption : {lead, Caption(FindScriptWindow("Sport"))})
        EXPECT_TRUE(WaitUntil([&] { return MenuShowsText(menu, caption); }, 5000)) << caption;
    ASSERT_NO_FATAL_FAILURE(CloseMenu());
}

} // namespace
