// A show run as a producer runs it, through the program: unsaved scripts asked about
// whichever way it is closed, rows that keep their own text through every rundown command,
// double clicks that open what a row names in front, and SOT times typed into the rundown.
#include "ShowProgramFixture.h"

namespace {

// ---- unsaved scripts are always asked about ----------------------------------------------

struct CloseCase
{
    const char* name;
    bool clickRundown; // a click in the rundown before the script is made
    bool closeShowFirst; // Show > Close Show before the program is closed
    bool closeBox; // the frame's close box rather than File > Exit
    bool rundownPreviewOpen; // the rundown's print preview is up when the program is closed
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
    // File > New (Ctrl+N) and some typing into the new script, the frame in front.
    if (!c.clickRundown) {
        ASSERT_TRUE(BringToFront(m_main));
    }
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
    if (c.rundownPreviewOpen) {
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, ColSlug));
        Command(ID_FILE_PRINT_PREVIEW);
        // The preview whole, not only its bar: the bar shows before the rundown's print view
        // asks for the printer's defaults (a common dialog, answered from the same queue), and
        // an answer queued meanwhile would go to that question instead of the script's.
        ASSERT_NE(WaitForPreviewClose(m_main, *m_program), nullptr);
    }
    if (c.rundownPreviewOpen && !c.closeBox) {
        // File > Exit in the preview ends the preview first (the print frame stands in as
        // the main window meanwhile); the program and its scripts stay as they were.
        Command(ID_APP_EXIT);
        ASSERT_TRUE(
            WaitUntil([&] { return FindChildById(m_main, AFX_ID_PREVIEW_CLOSE) == nullptr; }));
        ASSERT_EQ(::WaitForSingleObject(ProcessHandle(), 0), (DWORD)WAIT_TIMEOUT);
        EXPECT_EQ(Asked("Save changes to"), 0) << m_program->Trace();
    }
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

INSTANTIATE_TEST_SUITE_P(
    Paths, ShowProgramClose,
    ::testing::Values(CloseCase {"Plain", false, false, false, false},
                      CloseCase {"AfterRundownClick", true, false, false, false},
                      CloseCase {"AfterRundownClickCloseBox", true, false, true, false},
                      CloseCase {"ShowClosedFirst", true, true, false, false},
                      CloseCase {"RundownPreviewOpen", true, false, false, true},
                      CloseCase {"RundownPreviewOpenCloseBox", true, false, true, true}),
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
    bool beside = false; // typed after a click beside the text, else just after it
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
    // A cell to type into is clicked just after its text, where the typing goes on (or
    // beside it, where the typing replaces the text).
    if (*c.typed != '\0' && !c.beside) {
        ASSERT_NO_FATAL_FAILURE(ClickAfterTextAndWait(c.row, c.col));
    } else {
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(c.row, c.col));
    }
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
        RowCommandCase {"AddBreakWhileReplacing",
                        2,
                        ColSlug,
                        "Rain",
                        IDM_ADD_BREAK,
                        {"Lead", "Rain", "{Break}", "Sports", "{EndOfShow}"},
                        true},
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
        Settle(); // both clicks reach a program that has taken everything before them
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
    const int breakTimesAsked = Asked("[dialog answered 1]");
    m_answers.Then(IDOK);
    Command(IDM_ADD_BREAK);
    ASSERT_TRUE(WaitUntil([&] { return Asked("[dialog answered 1]") == breakTimesAsked + 1; }))
        << m_program->Trace();
    rows = SaveShowAndRead(show);
    ASSERT_EQ(rows.size(), 4u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[1], "1|Lead|00:00:10|00:02:45|00:02:55");
    // And the file opened again, once it is closed: the save below starts by deleting the
    // file, which an open still on its way would then not find.
    Command(IDM_SHOW_CLOSE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(m_grid); })) << m_program->Trace();
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    rows = SaveShowAndRead(show);
    ASSERT_EQ(rows.size(), 4u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[1], "1|Lead|00:00:10|00:02:45|00:02:55");
}

INSTANTIATE_TEST_SUITE_P(Entry, ShowProgramSot,
                         ::testing::Values(SotCase {"Enter", false, VK_RETURN},
                                           SotCase {"Tab", false, VK_TAB},
                                           SotCase {"WithAScriptOpen", true, VK_RETURN}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a show whose file cannot be written is let go, and no change is lost ------------------

struct ReadOnlyCase
{
    const char* name;
    bool change; // Number Scripts before the close
    int answer; // to the question about a show with changes (0: none asked)
    bool exits; // the program ends
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ShowProgramReadOnly : public ShowProgram, public ::testing::WithParamInterface<ReadOnlyCase>
{ };

TEST_P(ShowProgramReadOnly, AltF4)
{
    const ReadOnlyCase& c = GetParam();
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    const std::string show = WriteShow("locked.shw", kTwoScripts);
    const std::string bytes = ReadWholeFile(show);
    ASSERT_TRUE(::SetFileAttributesA(show.c_str(), FILE_ATTRIBUTE_READONLY));
    struct Writable // again at the end, so the folder can be emptied
    {
        std::string path;
        ~Writable() { ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
    } writable {show};
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    if (c.change)
        Command(IDM_NUMBER_SCRIPTS);
    const std::string elsewhere = Path("elsewhere.shw");
    if (c.answer != 0)
        m_answers.Then(c.answer);
    if (c.answer == IDYES)
        m_answers.Then(IDOK, elsewhere);
    ASSERT_TRUE(BringToFront(m_main));
    Settle();
    PressKeys({VK_MENU, VK_F4});
    if (c.exits) {
        EXPECT_EQ(WaitExit(), 0u) << m_program->Trace();
    } else {
        ASSERT_TRUE(WaitUntil([&] { return Asked("Save the show under another name") == 1; }))
            << m_program->Trace();
        Settle();
        EXPECT_EQ(::WaitForSingleObject(ProcessHandle(), 0), (DWORD)WAIT_TIMEOUT);
        EXPECT_TRUE(::IsWindowVisible(m_grid)) << "the show stays open";
    }
    EXPECT_EQ(Asked("Save the show under another name"), c.answer != 0 ? 1 : 0)
        << m_program->Trace();
    EXPECT_EQ(Asked("Unable to write file"), c.answer != 0 ? 1 : 0) << m_program->Trace();
    EXPECT_EQ(ReadWholeFile(show), bytes) << "the read-only file is left alone";
    if (c.answer == IDYES) {
        const std::vector<std::string> rows = ShowRows(elsewhere);
        ASSERT_EQ(rows.size(), 3u) << ::testing::PrintToString(rows);
        EXPECT_EQ(rows[0].substr(0, 7), "1|Lead|");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Show, ShowProgramReadOnly,
    ::testing::Values(ReadOnlyCase {"Unchanged", false, 0, true},
                      ReadOnlyCase {"ChangedClosedWithoutSaving", true, IDNO, true},
                      ReadOnlyCase {"ChangedSavedElsewhere", true, IDYES, true},
                      ReadOnlyCase {"ChangedKept", true, IDCANCEL, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
