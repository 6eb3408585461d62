// Undo and redo in the rundown, through the program with real clicks and keys: a cut, a paste
// and typed cells are taken back with Ctrl+Z and done again with Ctrl+Y, the show holding
// (and saving) the rows as they were; with a script window active and the rundown having the
// keys, the main toolbar's Undo is enabled exactly when the rundown has something to undo,
// and Edit > Undo and the toolbar's Undo and Redo act on the rundown, not on the script.
#include "ShowProgramFixture.h"

namespace {

const std::vector<RowSpec> kUndoShow = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:00:20"},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:30"},
    {1, "", "", "", ""},
    {2, "", "", "00:00:00", "00:00:00"},
};

// The two script rows as saved: slug|talent|SOT|TTL each.
const std::vector<std::string> kUndoShowRows = {"Lead|Anna|00:00:20|00:00:30",
                                                "Weather|Anna|00:00:30|00:00:50"};

class ShowProgramUndo : public ShowProgram
{
protected:
    void StartOn(const std::vector<RowSpec>& rows)
    {
        WriteScript("Lead.rtf", "Good evening.");
        WriteScript("Weather.rtf", "Sun.");
        m_show = WriteShow("undo.shw", rows);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(OpenShow(m_show));
    }
    // The script rows of the show as the program saves it, slug|talent|SOT|TTL each.
    std::vector<std::string> SavedScriptRows()
    {
        std::vector<std::string> texts;
        if (SaveShowAndRead(m_show).empty())
            return texts;
        CColInfo header;
        CObList rows;
        CString error;
        if (!CShowFile::Read(m_show.c_str(), header, rows, error))
            return {"unreadable: " + std::string((LPCSTR)error)};
        for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;) {
            CFileInfo* row = static_cast<CFileInfo*>(rows.GetNext(pos));
            if (row->RowType == ROW_SCRIPT)
                texts.push_back(std::string((LPCSTR)row->Slug) + "|" + (LPCSTR)row->Talent + "|" +
                                (LPCSTR)row->SOT + "|" + (LPCSTR)row->TTL);
        }
        CShowFile::DeleteRows(rows);
        return texts;
    }
    // Saves until the show holds the rows (the keys sent before may still be on their way).
    [[nodiscard]] ::testing::AssertionResult Holds(const std::vector<std::string>& expected)
    {
        std::vector<std::string> rows;
        if (WaitUntil([&] { return (rows = SavedScriptRows()) == expected; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << ::testing::PrintToString(rows);
    }
    // Keys for the rundown, once it has them (a save goes through the frame).
    void RundownKeys(std::initializer_list<WORD> keys)
    {
        ASSERT_TRUE(WaitUntil([&] {
            const HWND focus = m_program->Gui().hwndFocus;
            return focus == m_grid || ::IsChild(m_grid, focus);
        })) << Describe(m_program->Gui().hwndFocus);
        PressKeys(keys);
        Settle();
    }
    std::string m_show;
};

// ---- each change taken back with Ctrl+Z and done again with Ctrl+Y -----------------------

struct UndoCase
{
    const char* name;
    int copiedRow; // its header clicked and Ctrl+C first (0: none)
    int row, col; // the cell (column 0: the row's header) clicked, then
    WORD key; // Ctrl and this key, or
    const char* typed; // this text typed over the cell's (after F2 when f2) and Tab
    bool f2;
    std::vector<std::string> after; // the script rows once changed
};

class ShowProgramUndoKeys : public ShowProgramUndo, public ::testing::WithParamInterface<UndoCase>
{ };

TEST_P(ShowProgramUndoKeys, CtrlZTakesTheChangeBackAndCtrlYDoesItAgain)
{
    const UndoCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOn(kUndoShow));
    if (c.copiedRow != 0) {
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(c.copiedRow, 0));
        RundownKeys({VK_CONTROL, 'C'});
    }
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(c.row, c.col));
    if (c.typed != nullptr) {
        // (A click on a plain text cell edits it at once; a time cell waits for F2.)
        if (c.f2)
            RundownKeys({VK_F2});
        RundownKeys({VK_HOME});
        RundownKeys({VK_SHIFT, VK_END});
        ASSERT_NO_FATAL_FAILURE(TypeAndWait(c.typed));
        RundownKeys({VK_TAB});
    } else {
        RundownKeys({VK_CONTROL, c.key});
    }
    EXPECT_TRUE(Holds(c.after));
    for (int round = 0; round < 2; ++round) {
        RundownKeys({VK_CONTROL, 'Z'});
        EXPECT_TRUE(Holds(kUndoShowRows)) << "undone, round " << round;
        RundownKeys({VK_CONTROL, 'Y'});
        EXPECT_TRUE(Holds(c.after)) << "redone, round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShowProgramUndoKeys,
    ::testing::Values(UndoCase {"CutARow",
                                0,
                                2,
                                0,
                                'X',
                                nullptr,
                                false,
                                {"Lead|Anna|00:00:20|00:00:30", "||00:00:30|00:00:50"}},
                      UndoCase {"PasteARow",
                                1,
                                2,
                                0,
                                'V',
                                nullptr,
                                false,
                                {"Lead|Anna|00:00:20|00:00:30", "Lead|Anna|00:00:20|00:00:40"}},
                      UndoCase {
                          "TypeASlug",
                          0,
                          2,
                          ColSlug,
                          0,
                          "Storms ahead",
                          false,
                          {"Lead|Anna|00:00:20|00:00:30", "Storms ahead|Anna|00:00:30|00:00:50"}},
                      UndoCase {"TypeAnSot",
                                0,
                                1,
                                ColSOT,
                                0,
                                "0130",
                                true,
                                {"Lead|Anna|00:01:30|00:01:40", "Weather|Anna|00:00:30|00:00:50"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the Edit menu and the toolbar act on the rundown while it has the keys ---------------

TEST_F(ShowProgramUndo, EditUndoAndTheToolbarActOnTheRundownWhileItHasTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(kUndoShow));
    // Lead's script opened from the rundown and typed into: the script has typing to undo.
    ASSERT_NO_FATAL_FAILURE(OpenRowsScript(1, "Lead"));
    ASSERT_NO_FATAL_FAILURE(TypeAndWait("x"));
    const HWND scriptText = m_program->Gui().hwndFocus;
    // (Lead's row took its script's reading time when it opened.)
    const std::vector<std::string> before = SavedScriptRows();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[1], kUndoShowRows[1]);
    EXPECT_TRUE(WaitUntil([&] { return ButtonEnabled(ID_EDIT_UNDO); })) << "the script's undo";

    // The rundown takes the keys: nothing of its own to undo yet.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, 0));
    EXPECT_TRUE(WaitUntil([&] { return !ButtonEnabled(ID_EDIT_UNDO); }));
    RundownKeys({VK_CONTROL, 'X'});
    EXPECT_TRUE(WaitUntil([&] { return ButtonEnabled(ID_EDIT_UNDO); }));
    EXPECT_TRUE(WaitUntil([&] { return !ButtonEnabled(ID_EDIT_REDO); }));
    const std::vector<std::string> cut = {before[0], "||00:00:30|00:00:50"};
    EXPECT_TRUE(Holds(cut));

    // Edit > Undo from the keyboard's menu (Alt, E for Edit, U for Undo).
    RundownKeys({VK_MENU, 'E'});
    PressKeys({'U'});
    Settle();
    EXPECT_TRUE(Holds(before));
    EXPECT_TRUE(WaitUntil([&] { return !ButtonEnabled(ID_EDIT_UNDO); }));
    EXPECT_TRUE(WaitUntil([&] { return ButtonEnabled(ID_EDIT_REDO); }));

    // The toolbar's Redo, then its Undo.
    ASSERT_NO_FATAL_FAILURE(ClickButton(ID_EDIT_REDO));
    EXPECT_TRUE(Holds(cut));
    ASSERT_NO_FATAL_FAILURE(ClickButton(ID_EDIT_UNDO));
    EXPECT_TRUE(Holds(before));
    // The script's typing was never the rundown's to take ("Good evening." has no x).
    EXPECT_TRUE(FocusTextHolds(scriptText, "x"));
}

} // namespace
