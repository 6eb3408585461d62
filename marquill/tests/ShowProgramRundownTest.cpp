// The rundown as a producer works in it, with real clicks and keys: rows added after the row
// clicked, whatever its kind; a start time edited as four digits and shown as a time, the
// totals following at once, also typed into the cell reached by Tab (from a cell just changed
// too); what is typed on a break kept where the break keeps it, as the file and the rundown
// opened again show; the frame drawn whole after a script's print preview; and the commands
// the rundown has no use for never reaching a script nobody sees.
#include "ShowProgramFixture.h"

#include <dlgs.h>

namespace {

const std::vector<RowSpec> kLeadBreakWeather = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:00:20"},
    {1, "", "", "", ""},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:30"},
    {2, "", "", "00:00:00", "00:00:00"},
};

class ShowProgramRundown : public ShowProgram
{
protected:
    void StartOn(const std::vector<RowSpec>& rows)
    {
        WriteScript("Lead.rtf", "Lead story.");
        WriteScript("Weather.rtf", "Sun.");
        WriteScript("Sport.rtf", "Goals.");
        m_show = WriteShow("rundown.shw", rows);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(OpenShow(m_show));
    }
    // The slugs of the show as saved.
    std::vector<std::string> SavedSlugs()
    {
        std::vector<std::string> slugs;
        for (const std::string& row : SaveShowAndRead(m_show)) {
            const size_t first = row.find('|');
            slugs.push_back(row.substr(first + 1, row.find('|', first + 1) - first - 1));
        }
        return slugs;
    }
    // A click on a cell's text (just after it) that starts its editor, as a producer sees it
    // start: the editor takes the focus once the grid has laid its window over the cell.
    void ClickCellAndWaitForItsEditor(int row, int col)
    {
        ASSERT_NO_FATAL_FAILURE(ClickAfterTextAndWait(row, col));
        ASSERT_TRUE(WaitUntil([&] { return ::IsChild(m_grid, m_program->Gui().hwndFocus); }))
            << "the focus in " << Describe(m_program->Gui().hwndFocus);
        Settle();
    }

    std::string m_show;
};

// ---- 1. Add Break and Add Show Script go after the row clicked -----------------------------

struct AddCase
{
    const char* name;
    int row, col; // the cell clicked
    UINT command;
    std::vector<std::string> slugs; // as saved afterwards
};

class ShowProgramAdd : public ShowProgramRundown, public ::testing::WithParamInterface<AddCase>
{ };

TEST_P(ShowProgramAdd, PutsTheNewRowAfterTheRowClicked)
{
    const AddCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadBreakWeather));
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(c.row, c.col));
    const int asked = Asked("[dialog answered 1");
    if (c.command == IDM_ADD_SHOW_SCRIPT)
        m_answers.Then(IDOK, Path("Sport.rtf")).Then(IDOK);
    else
        m_answers.Then(IDOK);
    // The Show menu's item (neither is on the rundown's toolbar).
    Command(c.command);
    ASSERT_TRUE(WaitUntil([&] { return Asked("[dialog answered 1") == asked + 1; }))
        << m_program->Trace();
    // (The box may still be closing: the show is read until it holds the new row.)
    std::vector<std::string> slugs;
    EXPECT_TRUE(WaitUntil([&] { return (slugs = SavedSlugs()).size() == c.slugs.size(); }, 5000));
    EXPECT_EQ(slugs, c.slugs);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShowProgramAdd,
    ::testing::Values(AddCase {"BreakAfterABreak",
                               2,
                               ColSlug,
                               IDM_ADD_BREAK,
                               {"Lead", "{Break}", "{Break}", "Weather", "{EndOfShow}"}},
                      AddCase {"BreakAfterTheEndOfShow",
                               4,
                               ColTTL,
                               IDM_ADD_BREAK,
                               {"Lead", "{Break}", "Weather", "{EndOfShow}", "{Break}"}},
                      AddCase {"ScriptAfterABreak",
                               2,
                               0,
                               IDM_ADD_SHOW_SCRIPT,
                               {"Lead", "{Break}", "Sport.rtf", "Weather", "{EndOfShow}"}},
                      AddCase {"ScriptAfterTheEndOfShow",
                               4,
                               ColSlug,
                               IDM_ADD_SHOW_SCRIPT,
                               {"Lead", "{Break}", "Weather", "{EndOfShow}", "Sport.rtf"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 2. a start time is edited as four digits and shown as a time -------------------------

TEST_F(ShowProgramRundown, AStartTimeIsEditedAsFourDigitsEveryTimeAndItsTotalsFollow)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadBreakWeather)); // Lead: ERT 0:10, SOT 0:20
    struct Edit
    {
        const char* digits; // typed into the SOT cell clicked
        const char* lead; // the Lead row as saved afterwards
    } edits[] = {
        {"0025", "|Lead|00:00:10|00:00:25|00:00:35"},
        // Edited again: four digits in a mask of four, not in the time's eight places.
        {"0031", "|Lead|00:00:10|00:00:31|00:00:41"},
        {"0105", "|Lead|00:00:10|00:01:05|00:01:15"},
    };
    int round = 0;
    for (const Edit& e : edits) {
        // Each click a little further right in the cell, another cell clicked in between:
        // two clicks on one spot in a row would be a double click, which opens the script.
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(3, ColTalent));
        POINT at = CellPoint(1, ColSOT);
        at.x += 8 * (round++) - 8;
        ClickClient(m_grid, at);
        Settle();
        ASSERT_NO_FATAL_FAILURE(TypeAndWait(e.digits));
        // The editor shows the four digits typed, and nothing more.
        std::string shown;
        EXPECT_TRUE(WaitUntil(
            [&] {
                char text[64] = "";
                const HWND focus = m_program->Gui().hwndFocus;
                if (focus == nullptr || !::IsChild(m_grid, focus))
                    return false;
                ::SendMessageTimeoutA(focus, WM_GETTEXT, sizeof text, (LPARAM)text,
                                      SMTO_ABORTIFHUNG, 2000, nullptr);
                return (shown = text) == e.digits;
            },
            5000))
            << "the editor shows \"" << shown << "\", focus in "
            << Describe(m_program->Gui().hwndFocus);
        PressKeys({VK_RETURN});
        Settle();
        // The row takes the time; its total and the totals below follow.
        std::vector<std::string> rows;
        EXPECT_TRUE(WaitUntil([&] {
            rows = SaveShowAndRead(m_show);
            return !rows.empty() && rows[0] == e.lead;
        })) << ::testing::PrintToString(rows);
    }
}

// ---- 2b. keys typed into the cell reached by keys, and onto a break ---------------------------

TEST_F(ShowProgramRundown, AStartTimeTypedIntoTheCellReachedByTabKeepsEveryDigit)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadBreakWeather)); // Lead: ERT 0:10, SOT 0:20
    // Lead's slug clicked (the click edits it), then Tab to the ERT, Tab to the SOT and the
    // time, typed on as a producer types them: faster than the program takes them, so the
    // keys wait in its queue while the slug's edit ends.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWaitForItsEditor(1, ColSlug));
    PressInTurn({VK_TAB, VK_TAB, '1', '1', '4', '5'});
    std::optional<std::string> shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const HWND focus = m_program->Gui().hwndFocus;
            return ::IsChild(m_grid, focus) && (shown = FocusText(focus)) == "1145";
        },
        5000))
        << "the SOT cell's editor shows \"" << shown.value_or("(nothing)") << "\", the focus in "
        << Describe(m_program->Gui().hwndFocus);
    PressKeys({VK_RETURN});
    Settle();
    std::vector<std::string> rows;
    EXPECT_TRUE(WaitUntil([&] {
        rows = SaveShowAndRead(m_show);
        return !rows.empty() && rows[0] == "|Lead|00:00:10|00:11:45|00:11:55";
    })) << ::testing::PrintToString(rows);
}

// A cell changed before the Tabs: the cell is stored as it is left, the show's totals follow,
// and the keys typed on go to the SOT cell the Tabs reach.
struct ChangedCellCase
{
    const char* name;
    int col; // the cell clicked and typed into
    void (*typeOn)(); // types on at once: the change, the Tabs to the SOT, the time
    const char* lead; // the Lead row as saved afterwards
};

class ShowProgramChangedCell : public ShowProgramRundown,
                               public ::testing::WithParamInterface<ChangedCellCase>
{ };

TEST_P(ShowProgramChangedCell, TheKeysAfterTheTabsReachTheStartTime)
{
    const ChangedCellCase& c = GetParam();
    // One script (ERT 0:10, SOT 0:20) and the end of show.
    ASSERT_NO_FATAL_FAILURE(StartOn(
        {{0, "Lead", "Lead.rtf", "00:00:10", "00:00:20"}, {2, "", "", "00:00:00", "00:00:00"}}));
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWaitForItsEditor(1, c.col));
    c.typeOn();
    std::optional<std::string> shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const HWND focus = m_program->Gui().hwndFocus;
            return ::IsChild(m_grid, focus) && (shown = FocusText(focus)) == "0130";
        },
        5000))
        << "the SOT cell's editor shows \"" << shown.value_or("(nothing)") << "\", the focus in "
        << Describe(m_program->Gui().hwndFocus);
    PressKeys({VK_RETURN});
    Settle();
    std::vector<std::string> rows;
    EXPECT_TRUE(WaitUntil([&] {
        rows = SaveShowAndRead(m_show);
        return !rows.empty() && rows[0] == c.lead;
    })) << ::testing::PrintToString(rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ShowProgramChangedCell,
    ::testing::Values(ChangedCellCase {"Slug", ColSlug,
                                       [] {
                                           PressInTurn({'X', VK_TAB, VK_TAB, '0', '1', '3', '0'});
                                       },
                                       "|Leadx|00:00:10|00:01:30|00:01:40"},
                      ChangedCellCase {
                          "Talent", ColTalent,
                          [] {
                              PressInTurn({'C', VK_TAB, VK_TAB, VK_TAB, '0', '1', '3', '0'});
                          },
                          "|Lead|00:00:10|00:01:30|00:01:40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowProgramRundown, WhatIsTypedOnABreakIsKeptWhereTheBreakKeepsItAndTheFileAgrees)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadBreakWeather)); // the break: 1 minute
    // The break's talent and, on its start time (a break has none), four digits.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWaitForItsEditor(2, ColTalent));
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("Cam2"));
    PressKeys({VK_RETURN});
    Settle();
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, ColSOT));
    TypeText("0100");
    Settle();
    PressKeys({VK_RETURN});
    Settle();
    // The break as saved: its talent, no start time, its length.
    auto savedBreak = [&] {
        EXPECT_FALSE(SaveShowAndRead(m_show).empty());
        CColInfo header;
        CObList saved;
        CString why;
        std::string text = "unreadable";
        if (CShowFile::Read(m_show.c_str(), header, saved, why) && saved.GetCount() > 1) {
            const CFileInfo* row = static_cast<CFileInfo*>(saved.GetAt(saved.FindIndex(1)));
            text = std::string((LPCSTR)row->Slug) + "|" + (LPCSTR)row->Talent + "|" +
                (LPCSTR)row->SOT + "|" + (LPCSTR)row->TTL + "|" + std::to_string(row->BreakSeconds);
        }
        CShowFile::DeleteRows(saved);
        return text;
    };
    const std::string kept = "{Break}|Cam2||00:01:00|60";
    EXPECT_EQ(savedBreak(), kept);
    // Closed and opened again, the rundown shows the talent it kept: the cell's editor holds it.
    Command(IDM_SHOW_CLOSE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(m_grid); }));
    ASSERT_NO_FATAL_FAILURE(OpenShow(m_show));
    // A click on the cell's text starts its editor.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWaitForItsEditor(2, ColTalent));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const HWND focus = m_program->Gui().hwndFocus;
            return ::IsChild(m_grid, focus) && FocusText(focus) == "Cam2";
        },
        5000))
        << "the cell's editor shows \""
        << FocusText(m_program->Gui().hwndFocus).value_or("(nothing)") << "\" in "
        << Describe(m_program->Gui().hwndFocus);
    PressKeys({VK_ESCAPE});
    Settle();
    EXPECT_EQ(savedBreak(), kept);
}

// ---- 3. the frame is drawn whole after a script's print preview ---------------------------

class ShowProgramPreviewClosed : public ShowProgramRundown,
                                 public ::testing::WithParamInterface<bool>
{
protected:
    // The rundown bar (in its dock bar on the frame): the strips were along its top edge.
    HWND RundownBar() const
    {
        HWND bar = m_view;
        while (bar != nullptr && ::GetParent(::GetParent(bar)) != m_main)
            bar = ::GetParent(bar);
        return bar;
    }
    // The window's picture once it stays the same.
    ScreenPicture SteadyPicture(HWND window)
    {
        ScreenPicture last = PictureOfWindow(window);
        ScreenPicture now;
        EXPECT_TRUE(WaitUntil([&] {
            now = PictureOfWindow(window);
            const bool same = now.pixels == last.pixels;
            last = now;
            return same;
        }));
        return now;
    }
};

TEST_P(ShowProgramPreviewClosed, LeavesTheRundownBarDrawnAsItWas)
{
    const bool closeWithEsc = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadBreakWeather));
    ASSERT_NO_FATAL_FAILURE(OpenRowsScript(1, "Lead"));
    const HWND bar = RundownBar();
    ASSERT_NE(bar, nullptr);
    Settle();
    const ScreenPicture before = SteadyPicture(bar);

    Command(ID_FILE_PRINT_PREVIEW); // the script's: it has the keys
    const HWND close = WaitForPreviewClose(m_main, *m_program);
    ASSERT_NE(close, nullptr);
    if (closeWithEsc) {
        PressKeys({VK_ESCAPE});
    } else {
        RECT rect;
        ::GetClientRect(close, &rect);
        ClickClient(close, {rect.right / 2, rect.bottom / 2});
    }
    ASSERT_TRUE(WaitUntil([&] { return FindChildById(m_main, AFX_ID_PREVIEW_CLOSE) == nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(bar) != FALSE; }));
    Settle();
    // Every pixel of the bar around the rundown (its edges, its gripper, the margin about the
    // rundown's tab window) is drawn again as it was before the preview. (What the grid shows
    // is the show's.)
    const HWND tabs = ::GetWindow(bar, GW_CHILD);
    ASSERT_NE(tabs, nullptr);
    RECT barRect, inner;
    ::GetWindowRect(bar, &barRect);
    ::GetWindowRect(tabs, &inner);
    ::OffsetRect(&inner, -barRect.left, -barRect.top);
    ScreenPicture after;
    int differing = 0;
    RECT changed = {};
    EXPECT_TRUE(WaitUntil(
        [&] {
            after = PictureOfWindow(bar);
            if (after.width != before.width || after.height != before.height)
                return false;
            differing = 0;
            changed = {after.width, after.height, -1, -1};
            for (int y = 0; y < after.height; ++y)
                for (int x = 0; x < after.width; ++x)
                    if (!::PtInRect(&inner, {x, y}) && after.At(x, y) != before.At(x, y)) {
                        ++differing;
                        changed = {std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                                   std::max<LONG>(changed.right, x),
                                   std::max<LONG>(changed.bottom, y)};
                    }
            return differing == 0;
        },
        5000))
        << differing << " pixels differ, from (" << changed.left << ", " << changed.top << ") to ("
        << changed.right << ", " << changed.bottom << ") of the bar's " << before.width << "x"
        << before.height << " about the rundown at (" << inner.left << ", " << inner.top << ")";
}

INSTANTIATE_TEST_SUITE_P(Close, ShowProgramPreviewClosed, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Esc, ShowProgramPreviewClosed, ::testing::Values(true));

// ---- 4. the commands the rundown has no use for reach no script ---------------------------

TEST_F(ShowProgramRundown, FindAndReplaceWorkInTheRundownAndNoneOfItsKeysReachTheScriptBehind)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kLeadBreakWeather));
    ASSERT_NO_FATAL_FAILURE(OpenRowsScript(1, "Lead"));
    const HWND text = m_program->Gui().hwndFocus; // the script's text, behind the rundown
    auto scriptText = [&] {
        char words[256] = "";
        ::SendMessageTimeoutA(text, WM_GETTEXT, sizeof words, (LPARAM)words, SMTO_ABORTIFHUNG, 2000,
                              nullptr);
        return std::string(words);
    };
    const std::string words = scriptText();
    ASSERT_NE(words.find("Lead story."), std::string::npos) << words;
    // Weather's slug current: the rundown has the keys.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(3, ColSlug));

    // Select All, Find Next and Paste Special (from the Edit menu's keys) do nothing here.
    PressKeys({VK_CONTROL, 'A'});
    PressKeys({VK_F3});
    Settle();
    // Find opens the rundown's find dialog; Replace its replace dialog, which replaces in the
    // rundown's column.
    PressKeys({VK_CONTROL, 'F'});
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = m_program->FindTopWindow("#32770")) != nullptr; }))
        << "no Find dialog";
    EXPECT_EQ(::GetDlgItem(dialog, edt2), nullptr); // Find alone
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32770") == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(3, ColTalent)); // the keys back in the rundown
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(3, ColSlug));
    PressKeys({VK_CONTROL, 'H'});
    HWND replaceWith = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        dialog = m_program->FindTopWindow("#32770");
        replaceWith = dialog != nullptr ? ::GetDlgItem(dialog, edt2) : nullptr;
        return replaceWith != nullptr && ::IsWindowVisible(replaceWith);
    })) << "no Replace dialog";
    // The find text is the current cell's.
    char find[64] = "";
    ::SendMessageTimeoutA(::GetDlgItem(dialog, edt1), WM_GETTEXT, sizeof find, (LPARAM)find,
                          SMTO_ABORTIFHUNG, 2000, nullptr);
    EXPECT_STREQ(find, "Weather");
    RECT box;
    ::GetClientRect(replaceWith, &box);
    ClickClient(replaceWith, {box.right / 2, box.bottom / 2});
    ASSERT_TRUE(WaitUntil([&] { return m_program->Gui().hwndFocus == replaceWith; }));
    TypeText("Rain");
    ASSERT_TRUE(WaitUntil([&] { return FocusTextHolds(replaceWith, "Rain"); }));
    const HWND replaceAll = ::GetDlgItem(dialog, psh2);
    ASSERT_NE(replaceAll, nullptr);
    ::GetClientRect(replaceAll, &box);
    ClickClient(replaceAll, {box.right / 2, box.bottom / 2});
    Settle();
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitUntil([&] { return m_program->FindTopWindow("#32770") == nullptr; }));

    EXPECT_EQ(SavedSlugs(), (std::vector<std::string> {"Lead", "{Break}", "Rain", "{EndOfShow}"}));
    // The script behind is as it was.
    EXPECT_EQ(scriptText(), words);
}

} // namespace
