// The Close Caption Setup sheet and its three pages, run through the modal seam on maps of
// the test's own: the port list and flow checks, profiles shown, edited in hex, added,
// refused and deleted, keys typed into the pacing landing in order, replacement rows checked
// and cleared, and what Apply, OK and Cancel hand to the maps the sheet was given.
#include "CaptionSheetSupport.h"

#include "CaptionSetupResource.h"
#include "MemoryRegistry.h"
#include "caption/CaptionData.h"
#include "caption/EncoderSettings.h"

namespace {

struct SetupMaps
{
    CCaptionCharMap chars = {{'&', '+'}, {'a', 'b'}};
    bool active = true;
    CEncoderProfileMap profiles = {
        {"Studio A",
         CEncoderProfile(20, 48, "", EncoderBytes({13}), EncoderBytes({3, 1, 51}),
                         EncoderBytes({3, 1, 55}), 28, 0)},
        {"Studio B",
         CEncoderProfile(5, 43, EncoderBytes({20, 38}), "", EncoderBytes({200, 26}), "", 32, 1)},
    };
    std::string selected = "Studio B";
};

// --- the sheet -----------------------------------------------------------------------

TEST(CaptionSetupSheet, ThreePagesInOrderUnderItsOwnTitle)
{
    ASSERT_TRUE(kSelvatraLoaded);
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    // The script runs while the sheet is modal. The kinds it records show that exactly one modal
    // run took place, and that it was a property sheet.
    SheetScript script([&](CWnd* pSheet) {
        EXPECT_EQ(pSheet, &sheet);
        CString title;
        pSheet->GetWindowText(title);
        EXPECT_EQ(title, CString("Closed Caption Setup"));
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(0), &sheet.m_PortPage);
        EXPECT_EQ(sheet.GetPage(1), &sheet.m_EncoderPage);
        EXPECT_EQ(sheet.GetPage(2), &sheet.m_CharacterPage);
        // With no SetActivePage before DoModal, the port page opens first. The later tests call
        // SetActivePage beforehand to open on another page.
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_PortPage);
        Press(pSheet, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ASSERT_EQ(script.m_kinds.size(), 1u);
    EXPECT_EQ(script.m_kinds[0], afxModalPropertySheet);
}

// Apply hands the pages' values to the maps at once, and a later Cancel does not take them back.
// The pacing "9" typed after Apply is lost, so Studio B keeps pacing 7 and line length 16.
TEST(CaptionSetupSheet, CancelAfterApplyKeepsWhatWasAppliedAndCancelAloneNothing)
{
    SetupMaps maps;
    {
        CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
        SheetScript script([&](CWnd* pSheet) {
            ASSERT_TRUE(sheet.SetActivePage(2));
            // Checking a row with no replacement maps the character to itself, so "-" ends up in
            // the map.
            Click(&sheet.m_CharacterPage, 1113); // "-"
            ASSERT_TRUE(sheet.SetActivePage(1));
            sheet.m_EncoderPage.SetDlgItemText(IDC_CC_LINE_LENGTH, "16");
            sheet.m_EncoderPage.SetDlgItemText(IDC_CC_CHAR_PACING, "7");
            Press(pSheet, kApplyButton);
            // Apply leaves the sheet open, so the script can go on editing after it.
            EXPECT_TRUE(::IsWindow(pSheet->m_hWnd));
            sheet.m_EncoderPage.SetDlgItemText(IDC_CC_CHAR_PACING, "9");
            Press(pSheet, IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(maps.chars.count('-'), 1u);
    EXPECT_EQ(maps.profiles.at("Studio B").Pacing, 7);
    EXPECT_EQ(maps.profiles.at("Studio B").Wrap, 16);

    // Without Apply, Cancel leaves all three maps equal to the copy taken before the sheet opened,
    // even after a pacing edit and a checked "!" row.
    SetupMaps untouched;
    const SetupMaps before = untouched;
    CEncoderSettings sheet(untouched.chars, untouched.active, untouched.profiles,
                           untouched.selected);
    SheetScript script([&](CWnd* pSheet) {
        ASSERT_TRUE(sheet.SetActivePage(1));
        sheet.m_EncoderPage.SetDlgItemText(IDC_CC_CHAR_PACING, "9");
        ASSERT_TRUE(sheet.SetActivePage(2));
        Click(&sheet.m_CharacterPage, 1101);
        Press(pSheet, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(untouched.chars, before.chars);
    EXPECT_EQ(untouched.profiles, before.profiles);
    EXPECT_EQ(untouched.selected, before.selected);
}

// --- the port page -------------------------------------------------------------------

TEST(CaptionPortPage, ThePortListComesFromTheDetectedPorts)
{
    // Each case gives the detected ports, the configured port, the entries expected, and the entry
    // expected to be selected.
    struct Case
    {
        std::vector<int> ports;
        const char* port;
        std::vector<std::string> entries;
        const char* selected; // null: nothing selected
    } cases[] = {
        {{1, 10}, "COM 1", {"COM 1", "COM 10"}, "COM 1"},
        {{10, 1}, "COM 10", {"COM 1", "COM 10"}, "COM 10"},
        {{3, 7}, "COM 2", {"COM 3", "COM 7"}, "COM 3"}, // the configured port has gone
        {{}, "COM 1", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        SetupMaps maps;
        CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
        // These are set before DoModal because the page reads them when it fills its lists.
        sheet.m_PortPage.m_Ports = c.ports;
        sheet.m_PortPage.m_strPort = c.port;
        SheetScript script([&](CWnd* pSheet) {
            CPortPage& page = sheet.m_PortPage;
            EXPECT_EQ(Entries(&page, IDC_CC_PORT), c.entries);
            if (c.selected)
                EXPECT_EQ(ItemText(&page, IDC_CC_PORT), c.selected);
            else
                EXPECT_EQ(Selection(&page, IDC_CC_PORT), CB_ERR);
            Press(pSheet, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // OK writes the selected entry back into m_strPort, or an empty string when nothing could
        // be selected.
        EXPECT_EQ(std::string(sheet.m_PortPage.m_strPort), c.selected ? c.selected : "");
    }
}

// The baud list is sorted as text, not as numbers, so "1200" comes before "128000" and "300" comes
// after "2400".
TEST(CaptionPortPage, TheTemplatesListsAreSortedByText)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    CPortPage& page = sheet.m_PortPage;
    page.m_strBaudRate = "9600";
    page.m_strDataBits = "7";
    page.m_strParity = "even";
    page.m_strStopBits = "1.5";
    SheetScript script([&](CWnd* pSheet) {
        EXPECT_EQ(Entries(&page, IDC_CC_BAUD),
                  (std::vector<std::string> {"110", "1200", "128000", "14400", "19200", "2400",
                                             "300", "38400", "4800", "56000", "9600"}));
        EXPECT_EQ(Entries(&page, IDC_CC_DATA_BITS),
                  (std::vector<std::string> {"5", "6", "7", "8"}));
        EXPECT_EQ(Entries(&page, IDC_CC_PARITY),
                  (std::vector<std::string> {"Even", "None", "Odd"}));
        EXPECT_EQ(Entries(&page, IDC_CC_STOP_BITS), (std::vector<std::string> {"1", "1.5", "2"}));
        EXPECT_EQ(ItemText(&page, IDC_CC_BAUD), "9600");
        // The stored "even" selects "Even", and OK then stores the list's spelling, as the check
        // at the end shows.
        EXPECT_EQ(ItemText(&page, IDC_CC_PARITY), "Even"); // begins with, without regard to case
        EXPECT_EQ(ItemText(&page, IDC_CC_STOP_BITS), "1.5");
        // Choosing a different entry marks the page as changed, which enables Apply.
        ASSERT_TRUE(Choose(&page, IDC_CC_BAUD, "19200"));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(pSheet->m_hWnd, kApplyButton)));
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(page.m_strBaudRate, CString("19200"));
    EXPECT_EQ(page.m_strParity, CString("Even"));
    // The data bits were never touched, so they keep their stored "7".
    EXPECT_EQ(page.m_strDataBits, CString("7"));
}

// When the page opens, only the exact upper-case texts check a box, as FlowChecksFromText does, so
// "rts" and "" check nothing.
TEST(CaptionPortPage, OneFlowControlAtATime)
{
    struct Case
    {
        const char* flow;
        int xon, dtr, rts;
    } opening[] = {{"XON", 1, 0, 0},  {"DTR", 0, 1, 0}, {"RTS", 0, 0, 1},
                   {"None", 0, 0, 0}, {"rts", 0, 0, 0}, {"", 0, 0, 0}};
    for (const Case& c : opening) {
        SCOPED_TRACE(c.flow);
        SetupMaps maps;
        CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
        sheet.m_PortPage.m_strFlow = c.flow;
        SheetScript script([&](CWnd* pSheet) {
            CPortPage& page = sheet.m_PortPage;
            EXPECT_EQ((int)page.IsDlgButtonChecked(IDC_CC_XON_XOFF), c.xon);
            EXPECT_EQ((int)page.IsDlgButtonChecked(IDC_CC_DTR_DSR), c.dtr);
            EXPECT_EQ((int)page.IsDlgButtonChecked(IDC_CC_RTS_CTS), c.rts);
            Press(pSheet, IDCANCEL);
        });
        sheet.DoModal();
    }

    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    CPortPage& page = sheet.m_PortPage;
    page.m_strFlow = "XON";
    SheetScript script([&](CWnd* pSheet) {
        // Clicking a box clears the other two and updates m_strFlow at once, before any OK.
        Click(&page, IDC_CC_RTS_CTS);
        EXPECT_EQ(page.m_strFlow, CString("RTS"));
        EXPECT_FALSE(page.IsDlgButtonChecked(IDC_CC_XON_XOFF));
        EXPECT_TRUE(page.IsDlgButtonChecked(IDC_CC_RTS_CTS));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(pSheet->m_hWnd, kApplyButton)));
        // Clicking the checked box again unchecks it. The flow then becomes "NONE" in capitals,
        // not the "None" the page would also accept when opening.
        Click(&page, IDC_CC_RTS_CTS);
        EXPECT_EQ(page.m_strFlow, CString("NONE"));
        Click(&page, IDC_CC_DTR_DSR);
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // OK stores the flow text along with each box's state as 0 or 1.
    EXPECT_EQ(page.m_strFlow, CString("DTR"));
    EXPECT_EQ(page.m_bDtrDsr, 1);
    EXPECT_EQ(page.m_bXonXoff, 0);
}

// --- the encoder page ----------------------------------------------------------------

TEST(CaptionEncoderPage, ShowsTheSelectedProfileAndEditsItInHex)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    // Calling SetActivePage before DoModal makes the sheet open on the encoder page.
    sheet.SetActivePage(1);
    CEncoderPage& page = sheet.m_EncoderPage;
    SheetScript script([&](CWnd* pSheet) {
        EXPECT_EQ(Entries(&page, IDC_CC_TITLE),
                  (std::vector<std::string> {"Studio A", "Studio B"}));
        EXPECT_EQ(ItemText(&page, IDC_CC_TITLE), "Studio B");
        // By default, bytes are shown in decimal, each followed by ";".
        EXPECT_EQ(ItemText(&page, IDC_CC_INIT), "200;26;");
        EXPECT_EQ(ItemText(&page, IDC_CC_BOL), "20;38;");
        EXPECT_EQ(ItemText(&page, IDC_CC_LINE_LENGTH), "32");
        EXPECT_EQ(ItemText(&page, IDC_CC_CHAR_PACING), "5");
        EXPECT_EQ(ItemText(&page, IDC_CC_WORDS_PER_MINUTE), "200");
        EXPECT_EQ(
            Entries(&page, IDC_CC_WORDS_PER_MINUTE),
            (std::vector<std::string> {"NONE", "210", "200", "190", "180", "170", "160", "150"}));
        EXPECT_EQ(Entries(&page, IDC_CC_LINE_LENGTH),
                  (std::vector<std::string> {"0", "4", "8", "12", "16", "20", "24", "28", "32"}));

        // Hex shows 200 as "c8" and 26 as "1a": lower case, with no prefix.
        Click(&page, IDC_CC_DISPLAY_HEX);
        EXPECT_EQ(ItemText(&page, IDC_CC_INIT), "c8;1a;");
        // Typed in hex, the empty field between ";;" is skipped, so Studio B's init becomes 3, 1,
        // 26, 255.
        page.SetDlgItemText(IDC_CC_INIT, "3;1;1a;;ff;");
        ASSERT_TRUE(Choose(&page, IDC_CC_WORDS_PER_MINUTE, "NONE"));
        ASSERT_TRUE(Choose(&page, IDC_CC_LINE_LENGTH, "12"));

        // Another profile, and back: the edits stayed with Studio B.
        ASSERT_TRUE(Choose(&page, IDC_CC_TITLE, "Studio A"));
        EXPECT_EQ(ItemText(&page, IDC_CC_INIT), "3;1;33;");
        Click(&page, IDC_CC_DISPLAY_HEX);
        EXPECT_EQ(ItemText(&page, IDC_CC_INIT), "3;1;51;");
        ASSERT_TRUE(Choose(&page, IDC_CC_TITLE, "Studio B"));
        EXPECT_EQ(ItemText(&page, IDC_CC_INIT), "3;1;26;255;");
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const CEncoderProfile& b = maps.profiles.at("Studio B");
    EXPECT_EQ(b.INIT, EncoderBytes({3, 1, 26, 255}));
    EXPECT_EQ(b.WPMPacing, 0);
    EXPECT_EQ(b.Wrap, 12);
    // OK replaces only what the page shows, so PopOn keeps its earlier value.
    EXPECT_EQ(b.PopOn, 1); // no page offers it: kept
    EXPECT_EQ(maps.selected, "Studio B");
}

// A profile's bytes are stored as a string that ends at its first zero byte. "0;5;" therefore
// stores an empty reset, and a field that does not parse as a number gives 0 in the same way.
TEST(CaptionEncoderPage, AZeroByteFirstEndsTheStoredString)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(1);
    CEncoderPage& page = sheet.m_EncoderPage;
    SheetScript script([&](CWnd* pSheet) {
        page.SetDlgItemText(IDC_CC_RESET, "0;5;");
        page.SetDlgItemText(IDC_CC_BOL, "x;300;");
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(maps.profiles.at("Studio B").Reset, "");
    EXPECT_EQ(maps.profiles.at("Studio B").BOL, ""); // "x" gives the byte 0
}

TEST(CaptionEncoderPage, ANewProfileNeedsAnUnusedTitle)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(1);
    CEncoderPage& page = sheet.m_EncoderPage;
    MessageBoxes boxes;
    SheetScript script([&](CWnd* pSheet) {
        Press(&page, IDC_CC_NEW_PROFILE);
        EXPECT_TRUE(page.m_bNewProfile);
        EXPECT_EQ(ItemText(&page, IDC_CC_EOL), "13;");
        EXPECT_EQ(ItemText(&page, IDC_CC_INIT), "3;1;51;32;51;13;3;1;54;1;78;51;13;");
        EXPECT_EQ(ItemText(&page, IDC_CC_LINE_LENGTH), "28");
        EXPECT_EQ(ItemText(&page, IDC_CC_WORDS_PER_MINUTE), "180");

        // A field changed before a title was typed.
        page.SetDlgItemText(IDC_CC_BOL, "20;");
        ASSERT_EQ(boxes.m_texts.size(), 1u);
        EXPECT_EQ(boxes.m_texts[0], "The name cannot be blank.");
        EXPECT_EQ(boxes.m_types[0] & MB_ICONMASK, (UINT)MB_ICONSTOP);
        EXPECT_TRUE(page.m_bNewProfile);

        const struct
        {
            const char* title;
            const char* message;
        } refused[] = {{"studio a", "studio a is already used."},
                       {"Studio\\C", "The name cannot contain a backslash (\\)."}};
        // Titles are compared without regard to case, and a backslash is refused. After every
        // refusal the maps still hold only the two profiles.
        for (const auto& r : refused) {
            page.SetDlgItemText(IDC_CC_TITLE, r.title);
            page.SetDlgItemText(IDC_CC_BOL, "20;");
            EXPECT_EQ(boxes.m_texts.back(), r.message);
            EXPECT_TRUE(page.m_bNewProfile);
        }
        EXPECT_EQ(maps.profiles.size(), 2u);

        // OK with the title still refused keeps the sheet open on the page.
        page.SetDlgItemText(IDC_CC_TITLE, "");
        const size_t before = boxes.m_texts.size();
        Press(pSheet, IDOK);
        EXPECT_TRUE(::IsWindow(pSheet->m_hWnd));
        EXPECT_EQ(boxes.m_texts.size(), before + 1);
        EXPECT_EQ(sheet.GetActivePage(), &page);

        page.SetDlgItemText(IDC_CC_TITLE, "Studio C");
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    ASSERT_EQ(maps.profiles.count("Studio C"), 1u);
    const CEncoderProfile& c = maps.profiles.at("Studio C");
    // The defaults, with the begin-of-line typed while the title was refused.
    EXPECT_EQ(c,
              CEncoderProfile(20, 48, EncoderBytes({20}), EncoderBytes({13}),
                              EncoderBytes({3, 1, 51, 32, 51, 13, 3, 1, 54, 1, 78, 51, 13}),
                              EncoderBytes({3, 1, 51, 32, 51, 13, 20, 44, 3, 1, 55}), 28, 0));
    EXPECT_EQ(maps.selected, "Studio C");
}

// A pacing of 200 is out of range, so the attempt to add "Zed" fails. While New is pending, the
// title list shows an empty entry in front of the existing titles.
TEST(CaptionEncoderPage, ANewProfileRefusedForItsPacingIsAddedOnceThePacingIsMended)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(1);
    CEncoderPage& page = sheet.m_EncoderPage;
    MessageBoxes boxes;
    SheetScript script([&](CWnd* pSheet) {
        Press(&page, IDC_CC_NEW_PROFILE);
        page.SetDlgItemText(IDC_CC_TITLE, "Zed");
        page.SetDlgItemText(IDC_CC_CHAR_PACING, "200");
        // The title is taken when a field changes; the pacing is refused.
        ASSERT_TRUE(Choose(&page, IDC_CC_LINE_LENGTH, "32"));
        ASSERT_FALSE(boxes.m_texts.empty());
        EXPECT_TRUE(page.m_bNewProfile);
        EXPECT_EQ(Entries(&page, IDC_CC_TITLE),
                  (std::vector<std::string> {"", "Studio A", "Studio B"}));
        Press(pSheet, IDOK);
        // OK is refused as well, so the sheet stays open.
        EXPECT_TRUE(::IsWindow(pSheet->m_hWnd));
        page.SetDlgItemText(IDC_CC_TITLE, "Zed");
        page.SetDlgItemText(IDC_CC_CHAR_PACING, "25");
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // No "already used" message shows that the failed attempt did not add "Zed". Only the attempt
    // after the pacing was mended added it, keeping the line length of 32 chosen earlier.
    for (const std::string& text : boxes.m_texts)
        EXPECT_EQ(text.find("already used"), std::string::npos) << text;
    ASSERT_EQ(maps.profiles.count("Zed"), 1u);
    EXPECT_EQ(maps.profiles.at("Zed").Pacing, 25);
    EXPECT_EQ(maps.profiles.at("Zed").Wrap, 32);
    EXPECT_EQ(maps.selected, "Zed");
}

// With hex on before New, the defaults are shown in hex ("d;"). Switching back shows "13;", and 13
// is what is stored, so the defaults were not reread as decimal text.
TEST(CaptionEncoderPage, NewWithHexShownKeepsTheDefaultBytes)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(1);
    CEncoderPage& page = sheet.m_EncoderPage;
    SheetScript script([&](CWnd* pSheet) {
        Click(&page, IDC_CC_DISPLAY_HEX);
        Press(&page, IDC_CC_NEW_PROFILE);
        EXPECT_EQ(ItemText(&page, IDC_CC_EOL), "d;");
        Click(&page, IDC_CC_DISPLAY_HEX);
        EXPECT_EQ(ItemText(&page, IDC_CC_EOL), "13;");
        page.SetDlgItemText(IDC_CC_TITLE, "Hex");
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    ASSERT_EQ(maps.profiles.count("Hex"), 1u);
    EXPECT_EQ(maps.profiles.at("Hex").EOL, EncoderBytes({13}));
}

TEST(CaptionEncoderPage, DeletingEveryProfileLeavesNoneAndNoSelection)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(1);
    CEncoderPage& page = sheet.m_EncoderPage;
    SheetScript script([&](CWnd* pSheet) {
        // Delete removes the selected profile, Studio B first, and then the one left.
        Press(&page, IDC_CC_DELETE_PROFILE);
        EXPECT_EQ(Entries(&page, IDC_CC_TITLE), (std::vector<std::string> {"Studio A"}));
        Press(&page, IDC_CC_DELETE_PROFILE);
        EXPECT_TRUE(Entries(&page, IDC_CC_TITLE).empty());
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(maps.profiles.empty());
    // With no profiles left, OK stores an empty map and an empty selection.
    EXPECT_EQ(maps.selected, "");
}

TEST(CaptionEncoderPage, ASelectedTitleWithoutAProfileSelectsNone)
{
    SetupMaps maps;
    // The selection names a profile the map does not hold.
    maps.selected = "Gone";
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(1);
    CEncoderPage& page = sheet.m_EncoderPage;
    SheetScript script([&](CWnd* pSheet) {
        // The title list selects nothing, yet the fields show the first profile's values. OK then
        // stores an empty selection and changes no profile.
        EXPECT_EQ(Selection(&page, IDC_CC_TITLE), CB_ERR);
        EXPECT_EQ(ItemText(&page, IDC_CC_INIT), "3;1;51;"); // the first profile's
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(maps.selected, "");
    EXPECT_EQ(maps.profiles.size(), 2u);
}

// --- the replacement-character page ----------------------------------------------------

TEST(CaptionCharacterPage, RowsShowTheMapAndFollowTheMasterSwitch)
{
    SetupMaps maps;
    // The master switch starts off, which disables every row's check box and replacement box.
    maps.active = false;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(2);
    CCharacterPage& page = sheet.m_CharacterPage;
    SheetScript script([&](CWnd* pSheet) {
        EXPECT_FALSE(page.IsDlgButtonChecked(IDC_CC_USE_REPLACEMENTS));
        // A mapped row shows its check box checked and its replacement in the box. An unmapped row
        // shows its own character.
        EXPECT_TRUE(page.IsDlgButtonChecked(1106)); // "&" -> "+"
        EXPECT_EQ(ItemText(&page, 1138), "+");
        EXPECT_FALSE(page.IsDlgButtonChecked(1164)); // "`" unmapped shows itself
        EXPECT_EQ(ItemText(&page, 1165), "`");
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1106)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1138)));

        // Turning the switch on enables every check box, but only the checked rows' replacement
        // boxes.
        Click(&page, IDC_CC_USE_REPLACEMENTS);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1106)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1138)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1164)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1165)));
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // OK stores the switch's new state.
    EXPECT_TRUE(maps.active);
}

TEST(CaptionCharacterPage, CheckingClearingAndUncheckingRows)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(2);
    CCharacterPage& page = sheet.m_CharacterPage;
    SheetScript script([&](CWnd* pSheet) {
        // Checking a row with no replacement yet fills in the character itself and enables its
        // box.
        Click(&page, 1164); // "`": no replacement yet, so itself
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1165)));
        Click(&page, 1124); // backslash
        page.SetDlgItemText(1156, "/");
        Click(&page, 1101); // "!"
        // A cleared replacement is stored as a space.
        page.SetDlgItemText(1133, ""); // cleared: a space
        // Unchecking a row removes its pair and disables its box.
        Click(&page, 1106); // "&" unchecked: no pair
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1138)));
        // Turning the switch off stores it as inactive but keeps every pair, as the expected map
        // below shows.
        Click(&page, IDC_CC_USE_REPLACEMENTS); // off: the pairs stay
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const CCaptionCharMap expected = {{'`', '`'}, {'\\', '/'}, {'!', ' '}, {'a', 'b'}};
    EXPECT_EQ(maps.chars, expected);
    EXPECT_FALSE(maps.active);
}

// A row checked again with its replacement left empty sends a space, as a cleared one does,
// and the machine's store gives back what the prompter was handed.
TEST(CaptionCharacterPage, ARowCheckedWithAnEmptyReplacementSendsASpaceNowAndAfterASave)
{
    SetupMaps maps;
    CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
    sheet.SetActivePage(2);
    CCharacterPage& page = sheet.m_CharacterPage;
    SheetScript script([&](CWnd* pSheet) {
        // The row is checked, cleared, unchecked and checked again. The empty box still gives a
        // space, the same as a row cleared while checked.
        Click(&page, 1101); // "!" checked
        page.SetDlgItemText(1133, "");
        Click(&page, 1101); // unchecked, its box left empty
        Click(&page, 1101); // checked again
        Press(pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const CCaptionCharMap expected = {{'!', ' '}, {'&', '+'}, {'a', 'b'}};
    EXPECT_EQ(maps.chars, expected);

    // Saving to the machine's store and loading again gives back the space unchanged.
    CMemoryRegistry registry;
    CCaptionData saved(&registry);
    saved.m_CharMap = maps.chars;
    saved.m_bCharMapActive = maps.active;
    ASSERT_TRUE(saved.SaveCaptionCharMap());
    CCaptionData loaded(&registry);
    loaded.LoadCaptionCharMap();
    EXPECT_EQ(loaded.m_CharMap, maps.chars);
}

} // namespace

// Keys typed into the window with the focus as a keyboard sends them: each key's press and
// release, which the sheet's dialog navigation turns into the character, dispatched in turn.
void TypeKeys(CWnd* pSheet, const char* keys)
{
    // Each character is sent as a key press and a key release to the window with the focus.
    // Backspace goes as VK_BACK, and every other character goes by its byte value, which for
    // digits is their virtual-key code.
    for (const char* p = keys; *p != 0; ++p) {
        const HWND focus = ::GetFocus();
        const WPARAM key = *p == '\b' ? VK_BACK : (WPARAM)(BYTE)*p;
        ::PostMessageA(focus, WM_KEYDOWN, key, 1);
        ::PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
        // The queue is emptied after each key, so each key's effects, including any message box,
        // finish before the next key is posted. WalkPreTranslateTree gives the sheet's dialog
        // navigation first claim on each message, which turns the key press into the character.
        // Messages it does not take are dispatched.
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!CWnd::WalkPreTranslateTree(pSheet->m_hWnd, &msg))
                ::DispatchMessageA(&msg);
    }
}

// Pacing must lie between 0 and 99. Typing "150" passes through "1" and "15" and gives one
// message, at the third key. Two Backspaces then leave "1", and "2" makes "12" with no further
// message, so 12 is stored.
TEST(CaptionEncoderPage, KeysTypedIntoThePacingLandInOrderAndTheRangeMessageLeavesTheCaret)
{
    struct Case
    {
        const char* name;
        // When true, the test presses New and types a title first; otherwise it types over Studio
        // B's pacing.
        bool newProfile; // New and a title first, else Studio B's pacing
        const char* keys; // typed over the pacing, all of it selected ('\b' Backspace)
        size_t messages; // the range message, once for each value out of range
        const char* shown; // the pacing shown afterwards
        int caret; // where the caret stands in it
        const char* then; // typed on ('\b' Backspace)
        const char* shownThen;
        int stored; // the pacing stored
    } cases[] = {
        // The new profile is added at the first key: the keys after it go on behind it.
        {"new profile", true, "15", 0, "15", 2, "", "15", 15},
        // The message leaves the text as typed and the caret where it was.
        {"out of range", false, "150", 1, "150", 3, "\b\b2", "12", 12},
        {"new profile out of range", true, "150", 1, "150", 3, "\b\b2", "12", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupMaps maps;
        CEncoderSettings sheet(maps.chars, maps.active, maps.profiles, maps.selected);
        sheet.SetActivePage(1);
        CEncoderPage& page = sheet.m_EncoderPage;
        MessageBoxes boxes;
        SheetScript script([&](CWnd* pSheet) {
            if (c.newProfile) {
                Press(&page, IDC_CC_NEW_PROFILE);
                page.SetDlgItemText(IDC_CC_TITLE, "Zed");
            }
            const HWND pacing = ::GetDlgItem(page.m_hWnd, IDC_CC_CHAR_PACING);
            ::SetFocus(pacing);
            ::SendMessageA(pacing, EM_SETSEL, 0, -1);
            TypeKeys(pSheet, c.keys);
            EXPECT_EQ(boxes.m_texts.size(), c.messages);
            EXPECT_EQ(ItemText(&page, IDC_CC_CHAR_PACING), c.shown);
            // After the range message closes, the focus returns to the pacing box, with the caret
            // after the typed text.
            EXPECT_EQ(::GetFocus(), pacing);
            DWORD start = 0, end = 0;
            ::SendMessageA(pacing, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
            EXPECT_EQ((int)start, c.caret);
            EXPECT_EQ((int)end, c.caret);
            TypeKeys(pSheet, c.then);
            EXPECT_EQ(ItemText(&page, IDC_CC_CHAR_PACING), c.shownThen);
            // Keys typed after the message bring no new message once the value is back in range.
            EXPECT_EQ(boxes.m_texts.size(), c.messages);
            Press(pSheet, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // Every message shown in these cases is the range message, so none of them is the "already
        // used" refusal.
        for (const std::string& text : boxes.m_texts)
            EXPECT_NE(text.find("between 0 and 99"), std::string::npos) << text;
        const char* title = c.newProfile ? "Zed" : "Studio B";
        ASSERT_EQ(maps.profiles.count(title), 1u);
        EXPECT_EQ(maps.profiles.at(title).Pacing, c.stored);
    }
}
