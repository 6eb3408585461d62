// A show run as a producer runs it: Marquill.exe started, a real show file opened, the
// rundown driven with real clicks and keys, and what the program then holds read back from
// the show file it saves and from the boxes it asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AppTestSupport.h"
#include "MarquillResource.h"
#include "ProgramTestSupport.h"
#include "ShowFile.h"
#include "fw/stdids.h"

namespace {

// The rundown's grid window inside the show view (its child id).
const int kRundownGridId = 0xE900 + 1;
// Grid geometry as the show's header gives it: the row-heading column, then the columns
// in their order, every row as high as the heading row.
const int kRowHeadingWidth = 20, kRowHeight = 13;
// The test's shows hide the two free columns.
enum ShownColumn { ColPageNo = 1, ColTalent, ColSlug, ColERT, ColSOT, ColTTL, ColCume };
const int kColumnWidths[] = {kRowHeadingWidth, 30, 75, 155, 55, 55, 55, 55};

struct RowSpec
{
    int type; // 0 script, 1 break, 2 end of show
    const char* slug;
    const char* script; // file name in the test folder, for a script row
    const char* ert;
    const char* sot;
};

class ShowProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeleteMarquillProfile();
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        m_folder = std::string(temp) + "mqprog_" + std::to_string(::GetCurrentProcessId()) + "\\";
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
    }
    void TearDown() override
    {
        m_program.reset();
        DeleteMarquillProfile();
        WIN32_FIND_DATAA data;
        HANDLE find = ::FindFirstFileA((m_folder + "*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do
                ::DeleteFileA((m_folder + data.cFileName).c_str());
            while (::FindNextFileA(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryA(m_folder.c_str());
    }

    std::string Path(const std::string& name) const { return m_folder + name; }
    std::string WriteScript(const std::string& name, const std::string& text)
    {
        std::ofstream(Path(name), std::ios::binary) << "{\\rtf1\\ansi " << text << "\\par}";
        return Path(name);
    }
    // A show with every column shown.
    std::string WriteShow(const std::string& name, const std::vector<RowSpec>& specs)
    {
        CColInfo header;
        header.ShowMisc1 = header.ShowMisc2 = 0;
        header.ShowERT = header.ShowSOT = header.ShowTTL = header.ShowCume = 1;
        CObList rows;
        for (const RowSpec& spec : specs) {
            CFileInfo* row = new CFileInfo;
            row->Position = (long)rows.GetCount() + 1; // as the program numbers its rows
            row->RowType = spec.type;
            row->Slug = spec.type == 1 ? "{Break}" : spec.type == 2 ? "{EndOfShow}" : spec.slug;
            if (spec.type == 0) {
                row->Talent = "Anna";
                row->ScriptPath = Path(spec.script).c_str();
            }
            row->ERT = spec.ert;
            row->SOT = spec.sot;
            row->TTL = spec.type == 1 ? "00:01:00" : "";
            row->BreakSeconds = spec.type == 1 ? 60 : 0;
            rows.AddTail(row);
        }
        const std::string path = Path(name);
        EXPECT_TRUE(CShowFile::Write(path.c_str(), header, rows));
        CShowFile::DeleteRows(rows);
        return path;
    }
    // The rows of a show file, as "#|slug|ERT|SOT|TTL" each.
    static std::vector<std::string> ShowRows(const std::string& path)
    {
        CColInfo header;
        CObList rows;
        CString error;
        std::vector<std::string> texts;
        if (!CShowFile::Read(path.c_str(), header, rows, error))
            return {"unreadable: " + std::string((LPCSTR)error)};
        for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;) {
            CFileInfo* row = static_cast<CFileInfo*>(rows.GetNext(pos));
            texts.push_back(std::string((LPCSTR)row->PageNo) + "|" + (LPCSTR)row->Slug + "|" +
                            (LPCSTR)row->ERT + "|" + (LPCSTR)row->SOT + "|" + (LPCSTR)row->TTL);
        }
        CShowFile::DeleteRows(rows);
        return texts;
    }

    // Starts the program with its frame at a known place, in front.
    void Start()
    {
        m_program = std::make_unique<Program>("", m_answers.Path());
        ASSERT_TRUE(m_program->Started());
        m_main = m_program->WaitWindow("MarquillClass", 30000);
        ASSERT_NE(m_main, nullptr);
        ::SetWindowPos(m_main, nullptr, 0, 0, 1000, 740, SWP_NOZORDER);
        ASSERT_TRUE(BringToFront(m_main));
    }
    void Command(UINT id) { ::PostMessageA(m_main, WM_COMMAND, id, 0); }
    // Show > Open Show, the file dialog answered with the path; waits for the rundown.
    void OpenShow(const std::string& path)
    {
        m_answers.Then(IDOK, path);
        Command(IDM_SHOW_OPEN);
        ASSERT_TRUE(
            WaitUntil([&] { return (m_grid = FindChildById(m_main, kRundownGridId)) != nullptr; }));
        m_view = ::GetParent(m_grid);
        // Open ends with the view's tab named after the file; the frame then lays out its
        // bars, so the rundown is clicked only once it stays where it is.
        ASSERT_TRUE(WaitUntil([&] {
            char text[MAX_PATH] = "";
            ::GetWindowTextA(m_view, text, sizeof text);
            return path == text;
        }));
        RECT last = {};
        int steady = 0;
        ASSERT_TRUE(WaitUntil([&] {
            RECT rect;
            ::GetWindowRect(m_grid, &rect);
            steady = ::EqualRect(&rect, &last) && rect.bottom - rect.top > 3 * kRowHeight
                ? steady + 1
                : 0;
            last = rect;
            return steady >= 5;
        }));
    }
    // The middle of a cell of the rundown, in the grid's client coordinates.
    static POINT CellPoint(int row, int col)
    {
        int x = 0;
        for (int c = 0; c < col; ++c)
            x += kColumnWidths[c];
        return {x + kColumnWidths[col] / 2, row * kRowHeight + kRowHeight / 2};
    }
    void ClickCell(int row, int col, int clicks = 1)
    {
        ClickClient(m_grid, CellPoint(row, col), clicks);
    }
    // Show > Save Show, then the file as it was written.
    std::vector<std::string> SaveShowAndRead(const std::string& path)
    {
        ::DeleteFileA(path.c_str());
        Command(IDM_SHOW_SAVE);
        EXPECT_TRUE(WaitUntil(
            [&] { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }));
        return ShowRows(path);
    }
    // Waits until the program has taken every input sent so far.
    void Settle() { ::WaitForInputIdle(ProcessHandle(), 5000); }
    HANDLE ProcessHandle()
    {
        if (m_process == nullptr)
            m_process.reset(
                ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, m_program->Id()));
        return m_process.get();
    }
    // Types into the window with the focus and waits until the caret has moved on (or
    // shown itself, in a cell that was not being edited) and stays: every key is taken.
    void TypeAndWait(const std::string& text)
    {
        const GUITHREADINFO before = m_program->Gui();
        TypeText(text);
        GUITHREADINFO last = before;
        int steady = 0;
        ASSERT_TRUE(WaitUntil([&] {
            const GUITHREADINFO now = m_program->Gui();
            const bool moved = now.hwndCaret != nullptr &&
                (now.hwndCaret != before.hwndCaret || now.rcCaret.left > before.rcCaret.left);
            steady =
                moved && now.hwndCaret == last.hwndCaret && now.rcCaret.left == last.rcCaret.left
                ? steady + 1
                : 0;
            last = now;
            return steady >= 10;
        }));
    }
    // Clicks a cell of the rundown and waits until the grid has the focus.
    void ClickCellAndWait(int row, int col, int clicks = 1)
    {
        ClickCell(row, col, clicks);
        ASSERT_TRUE(WaitUntil([&] {
            HWND focus = m_program->Gui().hwndFocus;
            return focus == m_grid || ::IsChild(m_grid, focus);
        })) << Describe(m_program->Gui().hwndFocus)
            << " under the mouse "
            << Describe(::WindowFromPoint(ScreenPoint(m_grid, CellPoint(row, col))));
        Settle();
    }
    // The script window (an MDI child) whose caption holds the words.
    HWND FindScriptWindow(const std::string& words) const
    {
        HWND client = FindChildByClass(m_main, "MDIClient");
        for (HWND child = ::GetWindow(client, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            char text[MAX_PATH] = "";
            ::GetWindowTextA(child, text, sizeof text);
            if (std::string(text).find(words) != std::string::npos)
                return child;
        }
        return nullptr;
    }
    std::string ScriptWindowTitles() const
    {
        std::string titles;
        HWND client = FindChildByClass(m_main, "MDIClient");
        for (HWND child = ::GetWindow(client, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            char text[MAX_PATH] = "";
            ::GetWindowTextA(child, text, sizeof text);
            titles += std::string(" [") + text + "]";
        }
        return titles;
    }
    static POINT ScreenPoint(HWND window, POINT client)
    {
        ::ClientToScreen(window, &client);
        return client;
    }
    static std::string Describe(HWND window)
    {
        char cls[64] = "", text[64] = "";
        ::GetClassNameA(window, cls, sizeof cls);
        ::GetWindowTextA(window, text, sizeof text);
        return std::string(cls) + " \"" + text + "\" id " + std::to_string(::GetDlgCtrlID(window));
    }
    // The program ends; its exit code.
    DWORD WaitExit()
    {
        DWORD code = 99;
        EXPECT_TRUE(m_program->WaitEnd(30000, code));
        return code;
    }
    // The number of traced boxes whose text holds the words.
    int Asked(const std::string& words) const
    {
        const std::string trace = m_program->Trace();
        int count = 0;
        for (size_t at = trace.find(words); at != std::string::npos; at = trace.find(words, at + 1))
            ++count;
        return count;
    }

    struct HandleCloser
    {
        void operator()(HANDLE h) const { ::CloseHandle(h); }
    };
    std::string m_folder;
    AnswerFile m_answers;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<void, HandleCloser> m_process;
    HWND m_main = nullptr;
    HWND m_view = nullptr;
    HWND m_grid = nullptr;
};

const std::vector<RowSpec> kTwoScripts = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:00:00"},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:00"},
    {2, "", "", "00:00:00", "00:00:00"},
};

// ---- unsaved scripts are always asked about ----------------------------------------------

struct CloseCase
{
    const char* name;
    bool clickRundown; // a click in the rundown before the script is made
    bool closeShowFirst; // Show > Close Show before the program is closed
    bool closeBox; // the frame's close box rather than File > Exit
};

class ShowProgramClose : public ShowProgram, public ::testing::WithParamInterface<CloseCase>
{ };

TEST_P(ShowProgramClose, AModifiedScriptIsAskedAboutBeforeTheProgramEnds)
{
    const CloseCase& c = GetParam();
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    const std::string show = WriteShow("news.shw", kTwoScripts);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    if (c.clickRundown)
        ClickCellAndWait(1, ColSlug);
    // File > New (Ctrl+N) and some typing into the new script.
    PressKeys({VK_CONTROL, 'N'});
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        char cls[64] = "";
        ::GetClassNameA(gui.hwndFocus, cls, sizeof cls);
        return gui.hwndFocus != nullptr && gui.hwndCaret == gui.hwndFocus &&
            !::IsChild(m_view, gui.hwndFocus) && strcmp(cls, "MDIClient") != 0;
    }));
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("good evening"));
    if (c.closeShowFirst)
        Command(IDM_SHOW_CLOSE);
    // The script's question is answered No; the show has a path and is saved unasked.
    m_answers.Then(IDNO);
    if (c.closeBox)
        ::PostMessageA(m_main, WM_SYSCOMMAND, SC_CLOSE, 0);
    else
        Command(ID_APP_EXIT);
    EXPECT_EQ(WaitExit(), 0u);
    EXPECT_EQ(Asked("Save changes to"), 1) << m_program->Trace();
    EXPECT_EQ(Asked("Save Changes to Current Show"), 0) << m_program->Trace();
    EXPECT_EQ(ShowRows(show).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Paths, ShowProgramClose,
                         ::testing::Values(CloseCase {"Plain", false, false, false},
                                           CloseCase {"AfterRundownClick", true, false, false},
                                           CloseCase {"AfterRundownClickCloseBox", true, false,
                                                      true},
                                           CloseCase {"ShowClosedFirst", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- rows never take another row's text --------------------------------------------------

const std::vector<RowSpec> kThreeScripts = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:00:00"},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:00"},
    {0, "Sports", "Sports.rtf", "00:00:30", "00:00:00"},
    {2, "", "", "00:00:00", "00:00:00"},
};

struct RowCommandCase
{
    const char* name;
    int row, col; // the cell clicked
    const char* typed; // typed into it before the command (empty: only current)
    UINT command;
    std::vector<std::string> slugs; // the show's slugs as saved afterwards
};

class ShowProgramRowCommand : public ShowProgram,
                              public ::testing::WithParamInterface<RowCommandCase>
{ };

TEST_P(ShowProgramRowCommand, LeavesEveryRowItsOwnText)
{
    const RowCommandCase& c = GetParam();
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    WriteScript("Sports.rtf", "Goals.");
    const std::string show = WriteShow("rows.shw", kThreeScripts);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(c.row, c.col));
    if (*c.typed != '\0') {
        ASSERT_NO_FATAL_FAILURE(TypeAndWait(c.typed));
    }
    // Add Show Script picks Lead.rtf again; New Script keeps its title; Add Break its time.
    if (c.command == IDM_ADD_SHOW_SCRIPT)
        m_answers.Then(IDOK, Path("Lead.rtf")).Then(IDOK);
    if (c.command == IDM_ADD_BREAK)
        m_answers.Then(IDOK);
    Command(c.command);
    const std::vector<std::string> rows = SaveShowAndRead(show);
    std::vector<std::string> slugs;
    for (const std::string& row : rows)
        slugs.push_back(
            row.substr(row.find('|') + 1, row.find('|', row.find('|') + 1) - row.find('|') - 1));
    EXPECT_EQ(slugs, c.slugs);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ShowProgramRowCommand,
    ::testing::Values(
        RowCommandCase {
            "Remove", 1, ColSlug, "", IDM_REMOVE_SHOW_SCRIPT, {"Weather", "Sports", "{EndOfShow}"}},
        RowCommandCase {"RemoveTalent",
                        2,
                        ColTalent,
                        "",
                        IDM_REMOVE_SHOW_SCRIPT,
                        {"Lead", "Sports", "{EndOfShow}"}},
        RowCommandCase {"RemoveWhileEditing",
                        1,
                        ColSlug,
                        "Late",
                        IDM_REMOVE_SHOW_SCRIPT,
                        {"Weather", "Sports", "{EndOfShow}"}},
        RowCommandCase {"AddBreak",
                        1,
                        ColSlug,
                        "",
                        IDM_ADD_BREAK,
                        {"Lead", "{Break}", "Weather", "Sports", "{EndOfShow}"}},
        RowCommandCase {"AddBreakWhileEditing",
                        2,
                        ColSlug,
                        "Rain",
                        IDM_ADD_BREAK,
                        {"Lead", "WeatherRain", "{Break}", "Sports", "{EndOfShow}"}},
        RowCommandCase {"AddScript",
                        1,
                        ColSlug,
                        "",
                        IDM_ADD_SHOW_SCRIPT,
                        {"Lead", "Lead.rtf", "Weather", "Sports", "{EndOfShow}"}},
        RowCommandCase {"NumberWhileEditing",
                        2,
                        ColSlug,
                        "Rain",
                        IDM_NUMBER_SCRIPTS,
                        {"Lead", "WeatherRain", "Sports", "{EndOfShow}"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
    // The editing keys of the script menus are the text control's own.
    const std::vector<WORD> controlKeys = {ID_EDIT_UNDO, ID_EDIT_REDO,  ID_EDIT_CUT,
                                           ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL};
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
            if (std::find(controlKeys.begin(), controlKeys.end(), shortcut.command) !=
                controlKeys.end())
                continue;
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
    const HWND focus = m_program->Gui().hwndFocus;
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
        // Open Show asks for a show (cancelled).
        m_answers.Then(IDCANCEL);
        PressKeys({VK_CONTROL, VK_MENU, 'O'});
        EXPECT_TRUE(WaitUntil([&] { return answered("[file dialog answered 2]") == 3; }))
            << "Ctrl+Alt+O"
            << ", focus in " << Describe(m_program->Gui().hwndFocus);
        EXPECT_TRUE(inEditor ? m_program->Gui().hwndFocus == focus
                             : ::IsChild(m_view, m_program->Gui().hwndFocus))
            << Describe(m_program->Gui().hwndFocus);
        // Remove Show Script takes the selected row away; the show saved (by its key, which
        // comes after) shows it.
        ::DeleteFileA(show.c_str());
        PressKeys({VK_CONTROL, VK_SHIFT, VK_DELETE});
        PressKeys({VK_CONTROL, VK_MENU, 'S'});
        EXPECT_TRUE(WaitUntil(
            [&] { return ::GetFileAttributesA(show.c_str()) != INVALID_FILE_ATTRIBUTES; }));
        EXPECT_EQ(ShowRows(show).size(), 2u)
            << "Ctrl+Shift+Delete"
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

// ---- a double click opens what the row names, in front ---------------------------------

TEST_F(ShowProgram, ADoubleClickedScriptComesToTheFrontAndTakesTheKeys)
{
    WriteScript("Lead.rtf", "Lead story.");
    const std::string weather = WriteScript("Weather.rtf", "Sun.");
    const std::string show = WriteShow("open.shw", kTwoScripts);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    // Lead is open already and in front; then Weather's slug cell is double-clicked.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, 0));
    PressKeys({VK_CONTROL, VK_SHIFT, 'O'});
    ASSERT_TRUE(WaitUntil([&] { return FindScriptWindow("Lead") != nullptr; }));
    ClickCell(2, ColSlug, 2);
    HWND script = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (script = FindScriptWindow("Weather")) != nullptr; }));
    // The keys go where the user sees them: into Weather's text, its window the active one.
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        return ::IsChild(script, gui.hwndFocus) && gui.hwndCaret == gui.hwndFocus;
    })) << "focus in "
        << Describe(m_program->Gui().hwndFocus);
    EXPECT_EQ((HWND)::SendMessageA(::GetParent(script), WM_MDIGETACTIVE, 0, 0), script);
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("Breaking "));
    // The rundown edits nothing meanwhile.
    EXPECT_EQ(FindChildByClass(m_grid, "GXEDIT"), nullptr);
    PressKeys({VK_CONTROL, 'S'});
    EXPECT_TRUE(
        WaitUntil([&] { return ReadWholeFile(weather).find("Breaking") != std::string::npos; }));
    const std::vector<std::string> rows = SaveShowAndRead(show);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[1].find("|Weather|"), std::string::npos) << rows[1];
}

TEST_F(ShowProgram, ADoubleClickOnABreakRowsCellOpensBreakTime)
{
    const std::string show = WriteShow("break.shw",
                                       {{0, "Lead", "Lead.rtf", "00:00:10", "00:00:00"},
                                        {1, "", "", "", ""},
                                        {2, "", "", "00:00:00", "00:00:00"}});
    WriteScript("Lead.rtf", "Lead story.");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    for (int col : {0, (int)ColSlug, (int)ColTTL}) {
        const int before = Asked("[dialog answered 2]");
        m_answers.Then(IDCANCEL);
        ClickCell(2, col, 2);
        EXPECT_TRUE(WaitUntil([&] { return Asked("[dialog answered 2]") == before + 1; }))
            << "column " << col << m_program->Trace();
    }
}

// ---- SOT times typed into the rundown are kept ----------------------------------------

struct SotCase
{
    const char* name;
    bool scriptOpen; // a script is open in the editor first
    WORD leaveKey; // the key that ends the edit
};

class ShowProgramSot : public ShowProgram, public ::testing::WithParamInterface<SotCase>
{ };

TEST_P(ShowProgramSot, ATypedSotIsKeptThroughEveryCommandAndTheFile)
{
    const SotCase& c = GetParam();
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    const std::string show = WriteShow("sot.shw", kTwoScripts);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    if (c.scriptOpen) {
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, 0));
        PressKeys({VK_CONTROL, VK_SHIFT, 'O'});
        ASSERT_TRUE(WaitUntil([&] { return FindScriptWindow("Weather") != nullptr; }));
    }
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, ColSOT));
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("0245"));
    PressKeys({c.leaveKey});
    // ERT 10 s and SOT 2:45: TTL 2:55; Weather's cume follows.
    std::vector<std::string> rows;
    ASSERT_TRUE(WaitUntil([&] {
        rows = SaveShowAndRead(show);
        return rows.size() == 3 && rows[0].find("|00:02:45|") != std::string::npos;
    })) << (rows.empty() ? std::string() : rows[0]);
    EXPECT_EQ(rows[0], "|Lead|00:00:10|00:02:45|00:02:55");
    // Number Scripts and Add Break (no row current after them: the break goes first) keep it.
    Command(IDM_NUMBER_SCRIPTS);
    m_answers.Then(IDOK);
    Command(IDM_ADD_BREAK);
    rows = SaveShowAndRead(show);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], "1|Lead|00:00:10|00:02:45|00:02:55");
    // And the file opened again.
    Command(IDM_SHOW_CLOSE);
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    rows = SaveShowAndRead(show);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], "1|Lead|00:00:10|00:02:45|00:02:55");
}

INSTANTIATE_TEST_SUITE_P(Entry, ShowProgramSot,
                         ::testing::Values(SotCase {"Enter", false, VK_RETURN},
                                           SotCase {"Tab", false, VK_TAB},
                                           SotCase {"WithAScriptOpen", true, VK_RETURN}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
