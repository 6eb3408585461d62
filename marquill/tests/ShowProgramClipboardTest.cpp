// Cut, Copy and Paste in the rundown, through the program with real clicks and keys: with a
// script window active and a rundown row selected, the main toolbar's and the Edit menu's Cut,
// Copy and Paste act on the rundown's rows (the show holding and saving what they did), are
// enabled by what the rundown holds, and never take or change the script's text.
#include "ShowProgramFixture.h"

#include "rundown/BaseGrid.h"

namespace {

const std::vector<RowSpec> kClipboardShow = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:00:20"},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:30"},
    {0, "Sport", "Sport.rtf", "00:00:30", "00:00:40"},
    {2, "", "", "00:00:00", "00:00:00"},
};

// A field of a saved row ("#|slug|ERT|SOT|TTL"), and the row with that field changed.
enum RowField { FieldPage, FieldSlug, FieldERT, FieldSOT, FieldTTL };

std::vector<std::string> Fields(const std::string& row)
{
    std::vector<std::string> fields(1);
    for (char c : row) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::string WithField(const std::string& row, RowField field, const std::string& value)
{
    std::vector<std::string> fields = Fields(row);
    fields.at(field) = value;
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i)
        joined += (i == 0 ? "" : "|") + fields[i];
    return joined;
}

// A control's whole text, asked across the process.
std::string ControlText(HWND window)
{
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length) ||
        length > 1000000)
        return "(no answer)";
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutA(window, WM_GETTEXT, length + 1, (LPARAM)&text[0], SMTO_ABORTIFHUNG,
                               2000, &copied))
        return "(no answer)";
    text.resize(copied);
    return text;
}

// A saved row once a row was pasted over it: the source's slug and SOT, its own ERT, and the
// TTL of both; once cut: no slug (an SOT left empty is no time, and stays).
std::string Pasted(const std::string& target, const std::string& source)
{
    const std::string sot = Fields(source)[FieldSOT];
    const CString ttl = CBaseGrid::ReCalcTTL(Fields(target)[FieldERT].c_str(), sot.c_str());
    return WithField(
        WithField(WithField(target, FieldSlug, Fields(source)[FieldSlug]), FieldSOT, sot), FieldTTL,
        (LPCSTR)ttl);
}

std::string Cut(const std::string& row) { return WithField(row, FieldSlug, ""); }

class ShowProgramClipboard : public ShowProgram
{
protected:
    // Saves until the show holds the rows (the clicks sent before may still be on their way).
    [[nodiscard]] ::testing::AssertionResult Holds(const std::vector<std::string>& expected)
    {
        std::vector<std::string> rows;
        if (WaitUntil([&] { return (rows = SaveShowAndRead(m_show)) == expected; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << ::testing::PrintToString(rows);
    }
    // A command of the Edit menu, by the menu's keys (Alt, E, then the item's key), given
    // while the rundown has the keys.
    void EditMenu(char key)
    {
        ASSERT_TRUE(WaitUntil([&] {
            const HWND focus = m_program->Gui().hwndFocus;
            return focus == m_grid || ::IsChild(m_grid, focus);
        })) << Describe(m_program->Gui().hwndFocus);
        PressKeys({VK_MENU, 'E'});
        ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32768") != nullptr; }));
        PressKeys({(WORD)key});
        ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32768") == nullptr; }));
        Settle();
    }
    std::string m_show;
};

TEST_F(ShowProgramClipboard, TheToolbarAndTheEditMenuCutCopyAndPasteRowsWhileTheRundownHasTheKeys)
{
    WriteScript("Lead.rtf", "Good evening.");
    WriteScript("Weather.rtf", "Sun.");
    WriteScript("Sport.rtf", "A win.");
    m_show = WriteShow("clipboard.shw", kClipboardShow);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(m_show));
    ASSERT_NO_FATAL_FAILURE(OpenRowsScript(1, "Lead"));
    const HWND scriptText = m_program->Gui().hwndFocus;
    // The script's whole text selected: the script's own Cut would take it.
    PressKeys({VK_CONTROL, 'A'});
    ASSERT_TRUE(WaitUntil([&] { return ButtonEnabled(ID_EDIT_CUT); })) << "the script's Cut";
    const std::string text = ControlText(scriptText);
    ASSERT_NE(text.find("Good evening."), std::string::npos) << text;
    const std::vector<std::string> before = SaveShowAndRead(m_show);
    ASSERT_EQ(before.size(), 4u);
    std::vector<std::string> rows = before;

    // Each step: a row's header clicked (the row selected, the script window staying the
    // active one), then the command from the toolbar or the Edit menu (by its keys).
    struct Step
    {
        const char* name;
        int row;
        UINT command;
        bool toolbar;
    } steps[] = {
        {"the toolbar's Cut", 2, ID_EDIT_CUT, true},
        {"Edit > Paste", 3, ID_EDIT_PASTE, false},
        {"the toolbar's Copy", 1, ID_EDIT_COPY, true},
        {"the toolbar's Paste", 2, ID_EDIT_PASTE, true},
        {"Edit > Cut", 3, ID_EDIT_CUT, false},
        {"Edit > Copy", 1, ID_EDIT_COPY, false},
        {"the toolbar's Paste of what Edit > Copy took", 3, ID_EDIT_PASTE, true},
    };
    std::string clipboard;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(step.row, 0));
        EXPECT_TRUE(WaitUntil([&] { return ButtonEnabled(step.command); }));
        if (step.toolbar) {
            ASSERT_NO_FATAL_FAILURE(ClickButton(step.command));
        } else {
            const char key = step.command == ID_EDIT_CUT ? 'T'
                : step.command == ID_EDIT_COPY           ? 'C'
                                                         : 'P';
            ASSERT_NO_FATAL_FAILURE(EditMenu(key));
        }
        std::string& row = rows[step.row - 1];
        if (step.command != ID_EDIT_PASTE)
            clipboard = row;
        if (step.command == ID_EDIT_CUT)
            row = Cut(row);
        if (step.command == ID_EDIT_PASTE)
            row = Pasted(row, clipboard);
        EXPECT_TRUE(Holds(rows));
    }
    EXPECT_NE(rows, before);

    // The script's text was never the rundown's to take or to paste into.
    EXPECT_EQ(ControlText(scriptText), text);
}

// The clipboard holds the text alone (put there by the test, as another program would).
void PutTextOnClipboard(const std::string& text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    ASSERT_NE(memory, nullptr);
    memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
    ::GlobalUnlock(memory);
    EXPECT_NE(::SetClipboardData(CF_TEXT, memory), nullptr);
    ::CloseClipboard();
}

// The talent of each row of a saved show.
std::vector<std::string> Talents(const std::string& path)
{
    CColInfo header;
    CObList rows;
    CString why;
    std::vector<std::string> talents;
    if (!CShowFile::Read(path.c_str(), header, rows, why))
        return {"unreadable: " + std::string((LPCSTR)why)};
    for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
        talents.push_back((LPCSTR) static_cast<CFileInfo*>(rows.GetNext(pos))->Talent);
    CShowFile::DeleteRows(rows);
    return talents;
}

TEST_F(ShowProgramClipboard, PasteIntoAClickedCellReplacesItsValueAndIntoAnEditedOneInsertsIt)
{
    WriteScript("Lead.rtf", "Good evening.");
    WriteScript("Weather.rtf", "Sun.");
    m_show = WriteShow("talent.shw", kTwoScripts);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(m_show));
    ASSERT_EQ(Talents(m_show), std::vector<std::string>({"Anna", "Anna", ""}));
    PutTextOnClipboard("Page two story.");
    // Ctrl+V, then Return once the cell's editor shows the text: the edit ends (the grid
    // has the focus again). The show is saved only then: the command is posted to the
    // program, and a posted command is taken before keys still waiting in its queue.
    auto pasteAndStore = [&](const std::string& shown) {
        PressKeys({VK_CONTROL, 'V'});
        std::optional<std::string> text;
        EXPECT_TRUE(WaitUntil([&] {
            const HWND focus = m_program->Gui().hwndFocus;
            return ::IsChild(m_grid, focus) && (text = FocusText(focus)) == shown;
        })) << "the cell's editor shows \""
            << text.value_or("(nothing)") << "\"";
        PressKeys({VK_RETURN});
        EXPECT_TRUE(WaitUntil([&] { return m_program->Gui().hwndFocus == m_grid; }))
            << "the focus in " << Describe(m_program->Gui().hwndFocus);
    };

    // The Talent cell clicked on its text (its editor started, its text not touched): the
    // paste replaces it.
    ASSERT_NO_FATAL_FAILURE(ClickAfterTextAndWait(2, ColTalent));
    pasteAndStore("Page two story.");
    // Typed into first, the clicked cell takes the paste where its caret is.
    ASSERT_NO_FATAL_FAILURE(ClickAfterTextAndWait(1, ColTalent));
    ASSERT_NO_FATAL_FAILURE(TypeAndWait(" B"));
    pasteAndStore("Anna BPage two story.");
    std::vector<std::string> talents;
    EXPECT_TRUE(WaitUntil([&] {
        SaveShowAndRead(m_show);
        return (talents = Talents(m_show))[0] != "Anna";
    }));
    EXPECT_EQ(talents, std::vector<std::string>({"Anna BPage two story.", "Page two story.", ""}));
}

} // namespace
