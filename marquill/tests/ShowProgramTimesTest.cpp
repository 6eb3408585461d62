// Reading times of a show run through the program: a row that is given a script file shows
// the reading time of that file's text at once, and a script closed without saving leaves
// its rows with the time of the file as it is on disk, not that of the discarded text.
#include "ShowProgramFixture.h"

namespace {

// The stored times are not those of the files: Lead.rtf reads in 1 s, Sports.rtf in 37 s.
const std::vector<RowSpec> kStaleTimes = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:01:00"},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:30"},
    {2, "", "", "00:00:00", "00:00:00"},
};

enum class Step {
    AddScript, // Add Show Script behind row 1, Sports.rtf picked
    ChangeFile, // Change File on row 2, Sports.rtf picked
    OpenScript, // Open Show Script on row 1
    DiscardEdits, // Open Show Script on row 1, typing, the window closed without saving
};

struct TimeCase
{
    const char* name;
    Step step;
    std::vector<std::string> rows; // the show as saved afterwards
};

class ShowProgramTimes : public ShowProgram, public ::testing::WithParamInterface<TimeCase>
{ };

TEST_P(ShowProgramTimes, ARowShowsTheReadingTimeOfItsFile)
{
    const TimeCase& c = GetParam();
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    WriteScript("Sports.rtf", HundredWords());
    const std::string show = WriteShow("times.shw", kStaleTimes);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    switch (c.step) {
    case Step::AddScript:
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, ColSlug));
        m_answers.Then(IDOK, Path("Sports.rtf")).Then(IDOK);
        Command(IDM_ADD_SHOW_SCRIPT);
        break;
    case Step::ChangeFile:
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, 0));
        m_answers.Then(IDOK, Path("Sports.rtf"));
        Command(IDM_CHANGE_FILE);
        break;
    case Step::OpenScript:
    case Step::DiscardEdits:
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, 0));
        PressKeys({VK_CONTROL, VK_SHIFT, 'O'});
        ASSERT_TRUE(WaitUntil([&] {
            const GUITHREADINFO gui = m_program->Gui();
            HWND script = FindScriptWindow("Lead");
            return script != nullptr && ::IsChild(script, gui.hwndFocus) &&
                gui.hwndCaret == gui.hwndFocus;
        })) << "focus in "
            << Describe(m_program->Gui().hwndFocus) << ", scripts" << ScriptWindowTitles();
        if (c.step == Step::DiscardEdits) {
            // The typed text would read in 3 s; File > Close, and No to saving it.
            ASSERT_NO_FATAL_FAILURE(TypeAndWait("good evening from the newsroom "));
            m_answers.Then(IDNO);
            Command(ID_FILE_CLOSE);
            ASSERT_TRUE(WaitUntil([&] { return FindScriptWindow("Lead") == nullptr; }))
                << ScriptWindowTitles();
            EXPECT_EQ(Asked("Save changes to"), 1) << m_program->Trace();
        }
        break;
    }
    std::vector<std::string> rows;
    ASSERT_TRUE(WaitUntil([&] {
        rows = SaveShowAndRead(show);
        return rows == c.rows;
    })) << ::testing::PrintToString(rows);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShowProgramTimes,
    ::testing::Values(
        TimeCase {"AddShowScript",
                  Step::AddScript,
                  {"|Lead|00:00:10|00:01:00|00:01:10", "|Sports.rtf|00:00:37|00:00:00|00:00:37",
                   "|Weather|00:00:20|00:00:30|00:00:50", "|{EndOfShow}|00:00:00|00:00:00|"}},
        TimeCase {"ChangeFile",
                  Step::ChangeFile,
                  {"|Lead|00:00:10|00:01:00|00:01:10", "|Weather|00:00:37|00:00:30|00:01:07",
                   "|{EndOfShow}|00:00:00|00:00:00|"}},
        TimeCase {"OpenShowScript",
                  Step::OpenScript,
                  {"|Lead|00:00:01|00:01:00|00:01:01", "|Weather|00:00:20|00:00:30|00:00:50",
                   "|{EndOfShow}|00:00:00|00:00:00|"}},
        TimeCase {"ClosedWithoutSaving",
                  Step::DiscardEdits,
                  {"|Lead|00:00:01|00:01:00|00:01:01", "|Weather|00:00:20|00:00:30|00:00:50",
                   "|{EndOfShow}|00:00:00|00:00:00|"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
