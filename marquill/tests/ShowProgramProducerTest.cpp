// A show run through the program as a producer runs it, with real clicks and keys: reading
// times that survive closing a script window, cells that change only through the show's
// rows, double clicks that open any row, special rows coloured whole, the count of a script
// with paragraphs, Exit with modified scripts, keys that come back after a dialog, and
// arrow keys that move on from a read-only cell.
#include "ShowProgramFixture.h"

namespace {

const std::vector<RowSpec> kLeadAndWeather = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:00:20"},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:30"},
    {1, "", "", "", ""},
    {2, "", "", "00:00:00", "00:00:00"},
};

class ShowProgramProducer : public ShowProgram
{
protected:
    void StartOn(const std::vector<RowSpec>& rows)
    {
        WriteScript("Lead.rtf", HundredWords());
        WriteScript("Weather.rtf", "Sun.");
        m_show = WriteShow("producer.shw", rows);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(OpenShow(m_show));
    }
    // Row 1's script opened from the rundown (Open Show Script), its text taking the keys.
    void OpenLead() { ASSERT_NO_FATAL_FAILURE(OpenRowsScript(1, "Lead")); }
    std::string m_show;
};

// ---- 1. closing a script window keeps its rows' reading time ----------------------------

class ShowProgramCloseBox : public ShowProgramProducer, public ::testing::WithParamInterface<bool>
{ };

TEST_P(ShowProgramCloseBox, AScriptWindowClosedWithItsCloseBoxLeavesItsRowsReadingTime)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadAndWeather));
    ASSERT_NO_FATAL_FAILURE(OpenLead());
    if (GetParam())
        PressKeys({VK_CONTROL, 'S'}); // saved as it is first
    Settle();
    // The script window's close box, clicked.
    HWND script = FindScriptWindow("Lead");
    RECT frame;
    ::GetWindowRect(script, &frame);
    const int edge = ::GetSystemMetrics(SM_CXFRAME), button = ::GetSystemMetrics(SM_CYSIZE);
    ClickScreen({frame.right - edge - button / 2 - 1, frame.top + edge + button / 2});
    ASSERT_TRUE(WaitUntil([&] { return FindScriptWindow("Lead") == nullptr; }))
        << ScriptWindowTitles();
    EXPECT_EQ(SaveShowAndRead(m_show)[0], "|Lead|00:00:37|00:00:20|00:00:57");
}

INSTANTIATE_TEST_SUITE_P(Untouched, ShowProgramCloseBox, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(AfterSave, ShowProgramCloseBox, ::testing::Values(true));

// ---- 2. cells change only through the show's rows ----------------------------------------

struct CellCommandCase
{
    const char* name;
    int copiedRow; // its header clicked and Ctrl+C (0: none)
    int targetRow; // its header clicked, then the keys
    bool control; // the key with Ctrl held
    WORD key;
    std::vector<std::string> rows; // the show as saved afterwards
};

class ShowProgramCellCommands : public ShowProgramProducer,
                                public ::testing::WithParamInterface<CellCommandCase>
{ };

TEST_P(ShowProgramCellCommands, ReachTheShowThroughItsRowsOrNotAtAll)
{
    const CellCommandCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadAndWeather));
    if (c.copiedRow != 0) {
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(c.copiedRow, 0));
        PressKeys({VK_CONTROL, 'C'});
        Settle();
    }
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(c.targetRow, 0));
    if (c.control)
        PressKeys({VK_CONTROL, c.key});
    else
        PressKeys({c.key});
    Settle();
    std::vector<std::string> rows;
    EXPECT_TRUE(WaitUntil([&] { return (rows = SaveShowAndRead(m_show)) == c.rows; }))
        << ::testing::PrintToString(rows);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ShowProgramCellCommands,
    ::testing::Values(
        CellCommandCase {"PasteOnAScript",
                         1,
                         2,
                         true,
                         'V',
                         {"|Lead|00:00:10|00:00:20|00:00:30", "|Lead|00:00:20|00:00:20|00:00:40",
                          "|{Break}|||00:01:00", "|{EndOfShow}|00:00:00|00:00:00|"}},
        CellCommandCase {"PasteOnABreak",
                         1,
                         3,
                         true,
                         'V',
                         {"|Lead|00:00:10|00:00:20|00:00:30", "|Weather|00:00:20|00:00:30|00:00:50",
                          "|{Break}|||00:01:00", "|{EndOfShow}|00:00:00|00:00:00|"}},
        CellCommandCase {"Cut",
                         0,
                         2,
                         true,
                         'X',
                         {"|Lead|00:00:10|00:00:20|00:00:30", "||00:00:20|00:00:30|00:00:50",
                          "|{Break}|||00:01:00", "|{EndOfShow}|00:00:00|00:00:00|"}},
        CellCommandCase {"DeleteKey",
                         0,
                         2,
                         false,
                         VK_DELETE,
                         {"|Lead|00:00:10|00:00:20|00:00:30", "|Weather|00:00:20|00:00:30|00:00:50",
                          "|{Break}|||00:01:00", "|{EndOfShow}|00:00:00|00:00:00|"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 3. a double click on any cell opens its row -----------------------------------------

TEST_F(ShowProgramProducer, ADoubleClickOnAnyCellOfAScriptRowOpensTheScript)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadAndWeather));
    for (int col : {(int)ColSlug, (int)ColERT, (int)ColTalent, (int)ColSOT}) {
        // The cell is current first, as after a click to look at it.
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, col));
        ClickCell(1, col, 2);
        // File > Close goes to the active document: wait until the new window is the active
        // one, not only there (it is made before it is activated).
        ASSERT_TRUE(WaitUntil([&] {
            const HWND window = FindScriptWindow("Lead");
            const HWND client = FindChildByClass(m_main, "MDIClient");
            return window != nullptr &&
                reinterpret_cast<HWND>(::SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) == window;
        })) << "column "
            << col << m_program->Trace();
        Command(ID_FILE_CLOSE);
        ASSERT_TRUE(WaitUntil([&] { return FindScriptWindow("Lead") == nullptr; }))
            << ScriptWindowTitles();
    }
    // Nothing was edited on the way.
    EXPECT_EQ(SaveShowAndRead(m_show)[0], "|Lead|00:00:37|00:00:20|00:00:57");
}

// ---- 4. special rows are coloured whole ---------------------------------------------------

TEST_F(ShowProgramProducer, BreakAndEndOfShowRowsAreColouredInEveryCell)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadAndWeather));
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, ColSlug)); // the selection stays on row 1
    struct Case
    {
        int row;
        COLORREF colour;
    } cases[] = {{3, RGB(0xFF, 0x40, 0x40)}, {4, RGB(0x40, 0x40, 0xFF)}};
    HDC screen = ::GetDC(nullptr);
    for (const Case& c : cases)
        for (int col = ColPageNo; col <= ColCume; ++col) {
            int x = 0;
            for (int k = 0; k < col; ++k)
                x += kColumnWidths[k];
            // The cell's top right corner: no text is drawn there.
            const POINT corner =
                ScreenPoint(m_grid, {x + kColumnWidths[col] - 4, c.row * kRowHeight + 3});
            EXPECT_TRUE(WaitUntil(
                [&] { return (::GetPixel(screen, corner.x, corner.y) & 0xFFFFFF) == c.colour; },
                5000))
                << "row " << c.row << " column " << col << " shows " << std::hex
                << ::GetPixel(screen, corner.x, corner.y);
        }
    ::ReleaseDC(nullptr, screen);
}

// ---- 5. the reading time of a script with paragraphs -------------------------------------

TEST_F(ShowProgramProducer, AScriptsParagraphBreaksAreNotCountedAsCharacters)
{
    // Eleven paragraphs of five words: 319 characters by the count, 00:00:20 at 180 words a
    // minute (ten breaks counted as characters would make it 00:00:21).
    std::string text;
    for (int i = 0; i < 11; ++i)
        text += i == 0 ? "abcde abcde abcde abcde abcde" : "\\par abcde abcde abcde abcde abcde";
    WriteScript("Lead.rtf", text);
    WriteScript("Weather.rtf", "Sun.");
    m_show = WriteShow("producer.shw", kLeadAndWeather);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(m_show));
    // Opened from the rundown: the row takes the time of the file.
    ASSERT_NO_FATAL_FAILURE(OpenLead());
    EXPECT_EQ(SaveShowAndRead(m_show)[0], "|Lead|00:00:20|00:00:20|00:00:40");
    // Saved from the editor: the row takes the time of the editor's text.
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("x"));
    PressKeys({VK_BACK});
    PressKeys({VK_CONTROL, 'S'});
    Settle();
    EXPECT_EQ(SaveShowAndRead(m_show)[0], "|Lead|00:00:20|00:00:20|00:00:40");
}

// ---- 6. Exit with a show and modified scripts ---------------------------------------------

struct ExitCase
{
    const char* name;
    int answer; // to the script's question
    bool ends;
    std::string lead; // row 1 as saved
};

class ShowProgramExit : public ShowProgramProducer, public ::testing::WithParamInterface<ExitCase>
{ };

TEST_P(ShowProgramExit, AsksAboutTheScriptsBeforeTheShowIsSaved)
{
    const ExitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadAndWeather));
    ASSERT_NO_FATAL_FAILURE(OpenLead());
    // 31 characters more: 00:00:39 once saved.
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("good evening from the newsroom "));
    m_answers.Then(c.answer);
    Command(ID_APP_EXIT);
    ASSERT_TRUE(WaitUntil([&] { return Asked("Save changes to") == 1; })) << m_program->Trace();
    if (c.ends) {
        EXPECT_EQ(WaitExit(), 0u);
        EXPECT_EQ(ShowRows(m_show)[0], c.lead);
        return;
    }
    Settle();
    ASSERT_EQ(::WaitForSingleObject(ProcessHandle(), 0), (DWORD)WAIT_TIMEOUT);
    EXPECT_NE(FindScriptWindow("Lead"), nullptr);
    EXPECT_TRUE(::IsWindowVisible(m_grid)); // the show is still open
    EXPECT_EQ(SaveShowAndRead(m_show)[0], c.lead);
    EXPECT_EQ(Asked("Save Changes to Current Show"), 0) << m_program->Trace();
}

INSTANTIATE_TEST_SUITE_P(Answers, ShowProgramExit,
                         ::testing::Values(
                             // Saved at Exit: the show as saved holds the script's time as saved.
                             ExitCase {"Yes", IDYES, true, "|Lead|00:00:39|00:00:20|00:00:59"},
                             // Cancel: the program, the show and the script stay as they were.
                             ExitCase {"Cancel", IDCANCEL, false,
                                       "|Lead|00:00:37|00:00:20|00:00:57"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 7. keys come back to the window that had them after a dialog -------------------------

// Format > Paragraph (the script view's command).
constexpr UINT kFormatParagraph = 32800;

class ShowProgramDialogKeys : public ShowProgramProducer, public ::testing::WithParamInterface<bool>
{ };

TEST_P(ShowProgramDialogKeys, GoBackToTheScriptAfterADialogFromTheMenu)
{
    const bool closeShow = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadAndWeather));
    ASSERT_NO_FATAL_FAILURE(OpenLead());
    HWND script = FindScriptWindow("Lead");
    // The rundown clicked once (its view becomes the frame's), then the script's text.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, ColSlug));
    if (closeShow) {
        Command(IDM_SHOW_CLOSE);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(m_grid); }));
    }
    RECT client;
    ::GetClientRect(script, &client);
    ClickClient(script, {client.right / 2, client.bottom / 2});
    HWND text = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        text = gui.hwndFocus;
        return ::IsChild(script, gui.hwndFocus) && gui.hwndCaret == gui.hwndFocus;
    }));
    // Format > Paragraph, the dialog shown (it takes the activation) and cancelled with its
    // button.
    m_answers.ThenShown(IDCANCEL);
    Command(kFormatParagraph);
    ASSERT_TRUE(WaitUntil([&] { return Asked("[dialog closed 2]") == 1; })) << m_program->Trace();
    // The keys go back to the script's text, its caret with them, and what is typed on lands
    // there.
    EXPECT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        return gui.hwndFocus == text && gui.hwndCaret == text;
    })) << "focus in "
        << Describe(m_program->Gui().hwndFocus);
    Settle();
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("typed on"));
    EXPECT_TRUE(FocusTextHolds(text, "typed on"));
}

INSTANTIATE_TEST_SUITE_P(ShowOpen, ShowProgramDialogKeys, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(ShowClosed, ShowProgramDialogKeys, ::testing::Values(true));

// ---- 8. arrow keys move on from a read-only cell -----------------------------------------

TEST_F(ShowProgramProducer, ArrowKeysLeaveAnErtCellAndF2EditsTheSotReached)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadAndWeather));
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, ColERT));
    PressKeys({VK_RIGHT});
    PressKeys({VK_F2});
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("0130"));
    PressKeys({VK_TAB});
    Settle();
    std::vector<std::string> rows;
    EXPECT_TRUE(WaitUntil([&] {
        rows = SaveShowAndRead(m_show);
        return rows[0] == "|Lead|00:00:10|00:01:30|00:01:40";
    })) << ::testing::PrintToString(rows);
}

} // namespace
