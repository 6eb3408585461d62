// The keys the menus name, pressed in Marquill.exe as a writer and a producer press them: in a
// script, Ctrl+V is the program's own Paste (the caret back at the start of what came in, a
// copied bookmark left out); in the rundown, Find, Replace and Find Next have their keys with no
// script behind it as with one. After a dialog, the keys are where they were before it: in the
// dialog that follows it, in the script, in the rundown (with a window manager too).
#include "ShowProgramFixture.h"

#include <fstream>

#include "BrovanexResource.h"

namespace {

class ProgramKeys : public ShowProgram
{
protected:
    // Presses the keys and waits until the program has taken them.
    void Press(std::initializer_list<WORD> keys)
    {
        PressKeys(keys);
        Settle();
    }
    // How many times the words stand in the text.
    static int Count(const std::string& text, const std::string& words)
    {
        int count = 0;
        for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1))
            ++count;
        return count;
    }
};

TEST_F(ProgramKeys, CtrlVIsTheScriptsOwnPaste)
{
    const std::string path = Path("Sport.rtf");
    std::ofstream(path, std::ios::binary) << "{\\rtf1\\ansi First line\\par {\\*\\bkmkstart "
                                             "Sport}{\\*\\bkmkend Sport}Sport line\\par "
                                             "Last line\\par}";
    ASSERT_NO_FATAL_FAILURE(Start());
    m_answers.Then(IDOK, path);
    PressKeys({VK_CONTROL, 'O'});
    HWND text = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        text = gui.hwndFocus;
        return text != nullptr && gui.hwndCaret == text && FocusTextHolds(text, "Last line");
    })) << m_program->Trace();
    const std::string before = FocusText(text).value_or("");
    ASSERT_EQ(Count(before, "Sport line"), 1) << before;

    // The bookmark's line copied, and pasted at the end.
    Press({VK_CONTROL, VK_HOME});
    Press({VK_DOWN});
    Press({VK_SHIFT, VK_DOWN});
    Press({VK_CONTROL, 'C'});
    Press({VK_CONTROL, VK_END});
    Press({VK_CONTROL, 'V'});
    ASSERT_TRUE(WaitUntil([&] { return Count(FocusText(text).value_or(""), "Sport line") == 2; }))
        << FocusText(text).value_or("");
    // The caret at the start of the pasted line: what is typed next stands before it.
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("X"));
    const std::string after = FocusText(text).value_or("");
    EXPECT_NE(after.find("Last line\nXSport line"), std::string::npos) << after;

    // The file keeps one bookmark of that name.
    PressKeys({VK_CONTROL, 'S'});
    std::string saved;
    ASSERT_TRUE(WaitUntil([&] {
        saved = ReadWholeFile(path);
        return saved.find("XSport") != std::string::npos;
    })) << m_program->Trace();
    EXPECT_EQ(Count(saved, "bkmkstart Sport"), 1) << saved;
}

// A paste of text that holds a bookmark (here the whole script, copied and pasted at its end):
// the pasted copy keeps its lines, the file keeps one bookmark of the name, and one Ctrl+Z takes
// the whole paste back.
TEST_F(ProgramKeys, APasteWithABookmarkKeepsItsLinesAndIsOneUndoStep)
{
    const std::string path = Path("Bravo.rtf");
    std::ofstream(path, std::ios::binary)
        << "{\\rtf1\\ansi Alpha line one.\\par {\\*\\bkmkstart Bravo}{\\*\\bkmkend Bravo}Bravo "
           "line two.\\par Charlie line three.\\par}";
    ASSERT_NO_FATAL_FAILURE(Start());
    m_answers.Then(IDOK, path);
    PressKeys({VK_CONTROL, 'O'});
    HWND text = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        text = gui.hwndFocus;
        return text != nullptr && gui.hwndCaret == text &&
            FocusTextHolds(text, "Charlie line three.");
    })) << m_program->Trace();
    const std::string before = FocusText(text).value_or("");
    ASSERT_EQ(before, "Alpha line one.\nBravo line two.\nCharlie line three.\n");

    Press({VK_CONTROL, 'A'});
    Press({VK_CONTROL, 'C'});
    Press({VK_CONTROL, VK_END});
    Press({VK_CONTROL, 'V'});
    ASSERT_TRUE(WaitUntil([&] { return Count(FocusText(text).value_or(""), "Charlie") == 2; }))
        << FocusText(text).value_or("");
    EXPECT_EQ(FocusText(text).value_or(""), before + before);
    PressKeys({VK_CONTROL, 'S'});
    std::string saved;
    ASSERT_TRUE(WaitUntil([&] {
        saved = ReadWholeFile(path);
        return Count(saved, "Charlie line three.") == 2;
    })) << m_program->Trace();
    EXPECT_EQ(Count(saved, "bkmkstart Bravo"), 1) << saved;

    // One Ctrl+Z: the script as it was, its one bookmark with it.
    Press({VK_CONTROL, 'Z'});
    ASSERT_TRUE(WaitUntil([&] { return FocusText(text).value_or("") == before; }))
        << FocusText(text).value_or("");
    PressKeys({VK_CONTROL, 'S'});
    ASSERT_TRUE(WaitUntil([&] {
        saved = ReadWholeFile(path);
        return Count(saved, "Charlie line three.") == 1;
    })) << m_program->Trace();
    EXPECT_EQ(Count(saved, "bkmkstart Bravo"), 1) << saved;
}

// The find dialogs' boxes (edt1, edt2).
constexpr int kFindWhat = 0x480, kReplaceWith = 0x481;

const std::vector<RowSpec> kFindShow = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:00:20"},
    {1, "", "", "", ""},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:30"},
    {2, "", "", "00:00:00", "00:00:00"},
};

TEST_F(ProgramKeys, FindReplaceAndFindNextWorkInTheRundownWithNoScriptBehind)
{
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    const std::string show = WriteShow("keys.shw", kFindShow);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    // Ctrl+F on Weather's slug: the rundown's Find, on the current cell's text; a search.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(3, ColSlug));
    PressKeys({VK_CONTROL, 'F'});
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        dialog = m_program->FindTopWindow("#32770");
        return dialog != nullptr && ::IsChild(dialog, m_program->Gui().hwndFocus);
    })) << "no Find dialog";
    EXPECT_EQ(::GetDlgItem(dialog, kReplaceWith), nullptr); // Find alone
    EXPECT_EQ(FocusText(::GetDlgItem(dialog, kFindWhat)), "Weather");
    Settle();
    Press({VK_RETURN});
    Press({VK_ESCAPE});
    ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32770") == nullptr; }));
    Settle();

    // F3 from Lead finds Weather again; Ctrl+H then replaces the current cell's text, Weather.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, ColSlug));
    Press({VK_F3});
    // Found: the cell shows it selected in its edit window, painted before the next key (the
    // grid gives a key that comes before the paint to the cell's edit).
    ASSERT_TRUE(WaitUntil([&] {
        const HWND focus = m_program->Gui().hwndFocus;
        return ::IsChild(m_grid, focus) && FocusText(focus) == "Weather" &&
            !::GetUpdateRect(focus, nullptr, FALSE);
    })) << Describe(m_program->Gui().hwndFocus);
    PressKeys({VK_CONTROL, 'H'});
    HWND replaceWith = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        dialog = m_program->FindTopWindow("#32770");
        replaceWith = dialog != nullptr ? ::GetDlgItem(dialog, kReplaceWith) : nullptr;
        return replaceWith != nullptr && ::IsWindowVisible(replaceWith);
    })) << "no Replace dialog; the keys are in "
        << Describe(m_program->Gui().hwndFocus) << ", a dialog " << Describe(dialog) << "\n"
        << m_program->Trace();
    EXPECT_EQ(FocusText(::GetDlgItem(dialog, kFindWhat)), "Weather");
    Press({VK_ESCAPE});
    ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32770") == nullptr; }));
}

// A word typed at once into the rundown's Find replaces the cell's text it starts with.
TEST_F(ProgramKeys, AWordTypedIntoTheRundownsFindReplacesTheTextItStartsWith)
{
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    const std::string show = WriteShow("typed.shw", kFindShow);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(3, ColSlug));
    Press({VK_ESCAPE});
    PressKeys({VK_CONTROL, 'F'});
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        dialog = m_program->FindTopWindow("#32770");
        return dialog != nullptr && m_program->Gui().hwndFocus == ::GetDlgItem(dialog, kFindWhat);
    })) << "no Find dialog with the keys in its Find What";
    EXPECT_EQ(FocusText(::GetDlgItem(dialog, kFindWhat)), "Weather");
    Settle();
    TypeText("Sun");
    EXPECT_TRUE(WaitUntil([&] { return FocusText(::GetDlgItem(dialog, kFindWhat)) == "Sun"; }))
        << FocusText(::GetDlgItem(dialog, kFindWhat)).value_or("");
    Press({VK_ESCAPE});
    ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32770") == nullptr; }));
}

// The dialog of the caption, once it is in front with the keys in one of its controls.
HWND WaitDialogWithKeys(Program& program, const char* caption)
{
    HWND dialog = nullptr;
    const bool up = WaitUntil([&] {
        dialog = ::FindWindowA("#32770", caption);
        return dialog != nullptr && ::IsWindowVisible(dialog) &&
            ::GetForegroundWindow() == dialog && ::IsChild(dialog, program.Gui().hwndFocus);
    });
    return up ? dialog : nullptr;
}

TEST_F(ProgramKeys, AfterEachDialogTheKeysGoWhereTheyWere)
{
    // Every dialog is shown to be typed into, as to a person.
    WithoutVariable shown("FW_MESSAGEBOX_ANSWER");
    const std::string lead = WriteScript("Lead.rtf", "Lead story.");
    ASSERT_NO_FATAL_FAILURE(Start());
    Command(IDM_SHOW_NEW);
    ASSERT_TRUE(WaitUntil([&] {
        return (m_grid = FindChildById(m_main, kRundownGridId)) != nullptr &&
            ::IsWindowVisible(m_grid);
    })) << m_program->Trace();

    // Add Show Script: the file typed into the Open dialog, then the New Script dialog takes
    // the talent typed into the box clicked.
    Command(IDM_ADD_SHOW_SCRIPT);
    HWND nameBox = nullptr;
    HWND open = WaitFileDialog(*m_program, nameBox);
    ASSERT_NE(open, nullptr);
    TypeText(lead);
    ASSERT_TRUE(WaitUntil([&] { return FocusText(nameBox) == lead; }))
        << FocusText(nameBox).value_or("(none)");
    PressKeys({VK_RETURN});
    HWND newScript = WaitDialogWithKeys(*m_program, "New Script");
    ASSERT_NE(newScript, nullptr) << "the keys are in " << Describe(m_program->Gui().hwndFocus)
                                  << ", in front is " << Describe(::GetForegroundWindow());
    EXPECT_FALSE(::IsWindow(open));
    const HWND talent = ::GetDlgItem(newScript, IDC_NEW_SCRIPT_TALENT);
    // Clicked where the window manager has put the dialog, once it is done with the Open
    // dialog before it.
    Settle();
    ClickClient(talent, {5, 5});
    ASSERT_TRUE(WaitUntil([&] { return m_program->Gui().hwndFocus == talent; }))
        << "the keys are in " << Describe(m_program->Gui().hwndFocus);
    Settle();
    TypeText("Anna");
    ASSERT_TRUE(WaitUntil([&] { return FocusText(talent) == "Anna"; }))
        << "the talent box shows \"" << FocusText(talent).value_or("(none)")
        << "\"; the keys are in " << Describe(m_program->Gui().hwndFocus) << ", in front is "
        << Describe(::GetForegroundWindow());
    PressKeys({VK_RETURN});
    ASSERT_TRUE(WaitUntil([&] {
        return !::IsWindow(newScript) && ::GetForegroundWindow() == m_main &&
            ::IsChild(m_main, m_program->Gui().hwndFocus);
    })) << "the keys are in "
        << Describe(m_program->Gui().hwndFocus) << ", in front is "
        << Describe(::GetForegroundWindow());

    // In a script: keys typed after the Open dialog and after the prompter's Font dialog,
    // each closed with Esc, go into the script.
    m_answers.Then(IDOK, lead);
    PressKeys({VK_CONTROL, 'O'});
    HWND text = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        text = gui.hwndFocus;
        return text != nullptr && gui.hwndCaret == text && FocusTextHolds(text, "Lead story.");
    })) << m_program->Trace();
    Settle();
    struct Step
    {
        const char* caption;
        std::function<void()> open;
        const char* typed;
    } steps[] = {
        {"Open",
         [] {
             PressKeys({VK_CONTROL, 'O'});
         },
         "One "},
        {"Font", [this] { Command(IDM_PROMPTER_FONT); }, "Two "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        step.open();
        HWND dialog = WaitDialogWithKeys(*m_program, step.caption);
        ASSERT_NE(dialog, nullptr) << "the keys are in " << Describe(m_program->Gui().hwndFocus)
                                   << ", in front is " << Describe(::GetForegroundWindow());
        Settle();
        PressKeys({VK_ESCAPE});
        ASSERT_TRUE(WaitUntil([&] {
            return !::IsWindow(dialog) && m_program->Gui().hwndFocus == text &&
                ::GetForegroundWindow() == m_main;
        })) << "the keys are in "
            << Describe(m_program->Gui().hwndFocus) << ", in front is "
            << Describe(::GetForegroundWindow());
        Settle();
        TypeText(step.typed);
        ASSERT_TRUE(WaitUntil([&] { return FocusTextHolds(text, step.typed); }))
            << FocusText(text).value_or("(none)") << "; the keys are in "
            << Describe(m_program->Gui().hwndFocus) << ", in front is "
            << Describe(::GetForegroundWindow());
    }
}

} // namespace
