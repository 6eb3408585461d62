// The rundown's dialogs on their live windows through the modal seam: both show every
// text whole at their dialog font; Column Select
// edits the column information (Cancel changes nothing but still refreshes the view's
// copies); New Script refuses the reserved row titles and letters its rows cannot keep, and
// comes from the library's own template even where the program holds one of the same number.
#include <gtest/gtest.h>

#include "BrovanexModule.h"
#include "BrovanexResource.h"
#include "fixtures/dialog_text_fit.h"
#include "modal_support.h"
#include "rundown/ColumnSelectDlg.h"
#include "rundown/LibraryResourceScope.h"
#include "rundown/NewScriptDlg.h"

namespace {
// The library started once, as the program starts it: its resources (Column Select's
// template among them) join the program's resource chain.
class LibraryStarted : public ::testing::Environment
{
    // GridInit runs once before any test, so every dialog below can find the library's resources.
    void SetUp() override { GridInit(); }
};
::testing::Environment* const kLibraryStarted =
    ::testing::AddGlobalTestEnvironment(new LibraryStarted);

// Sets the state of the live control with BM_SETCHECK, which sends no click notification to the
// dialog.
void SetCheck(CWnd* dlg, int id, bool on)
{
    ::SendMessageA(::GetDlgItem(dlg->m_hWnd, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(CWnd* dlg, int id)
{
    return ::SendMessageA(::GetDlgItem(dlg->m_hWnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The caption is read while the dialog is live, because its window is gone once DoModal returns.
CString WindowCaption(CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return text;
}
} // namespace

TEST(ColumnSelect, ShowsTheColumnInformationAndOkWritesItBack)
{
    CColInfo info;
    // RowCount has no control on the dialog; after OK it must still be 12.
    info.RowCount = 12;
    info.ShowERT = 1;
    info.WidthSlug = 200;
    // Starting both copies at -1 shows that Run writes them.
    long segmentCopy = -1, separatorCopy = -1;

    CModalReplies modal;
    // The script runs inside the modal loop against the live dialog. Its first checks confirm that
    // the preset and default values were loaded into the controls.
    modal.Script([](CWnd* dlg) {
        EXPECT_TRUE(IsChecked(dlg, IDC_COLSEL_PAGENO));
        EXPECT_TRUE(IsChecked(dlg, IDC_COLSEL_ERT));
        EXPECT_FALSE(IsChecked(dlg, IDC_COLSEL_MISC1));
        // Width fields follow the column order PageNo, Talent, Misc1, Misc2, Slug, ERT, SOT, TTL,
        // Cume from IDC_COLSEL_WIDTH_FIRST, so +2 is Misc1, +4 Slug and +8 Cume.
        EXPECT_STREQ(DlgItemText(dlg, IDC_COLSEL_WIDTH_FIRST + 4), "200"); // Slug
        EXPECT_STREQ(DlgItemText(dlg, IDC_COLSEL_MISC1_TITLE), "Misc1");
        EXPECT_TRUE(IsChecked(dlg, IDC_COLSEL_SEPARATOR));

        SetCheck(dlg, IDC_COLSEL_MISC1, true);
        SetCheck(dlg, IDC_COLSEL_TALENT, false);
        SetCheck(dlg, IDC_COLSEL_SEGMENTS, true);
        SetCheck(dlg, IDC_COLSEL_SEPARATOR, false);
        dlg->SetDlgItemText(IDC_COLSEL_WIDTH_FIRST + 2, "90"); // Misc 1
        dlg->SetDlgItemText(IDC_COLSEL_WIDTH_FIRST + 8, "70000"); // Cume: no range check
        dlg->SetDlgItemText(IDC_COLSEL_MISC1_TITLE, "Camera");
        dlg->SetDlgItemText(IDC_COLSEL_MISC2_TITLE, "Notes");
        PressButton(dlg, IDOK);
    });
    EXPECT_EQ(CColumnSelectDlg::Run(info, segmentCopy, separatorCopy), IDOK);
    ASSERT_EQ(modal.Count(), 1u);
    // Exactly one modal request was recorded, and it was a dialog.
    EXPECT_EQ(modal.Request(0).nKind, afxModalDialog);

    EXPECT_EQ(info.ShowMisc1, 1);
    EXPECT_EQ(info.ShowTalent, 0);
    EXPECT_EQ(info.WidthMisc1, 90);
    EXPECT_EQ(info.WidthCume, 70000);
    EXPECT_STREQ(info.Misc1Title, "Camera");
    EXPECT_STREQ(info.Misc2Title, "Notes");
    EXPECT_EQ(info.UseSegmentNumbering, 1);
    EXPECT_EQ(info.UseScriptSeparator, 0);
    EXPECT_EQ(info.RowCount, 12);
    // The caller's copies follow the flags that OK wrote.
    EXPECT_EQ(segmentCopy, 1);
    EXPECT_EQ(separatorCopy, 0);
}

TEST(ColumnSelect, CancelChangesNothingButRefreshesTheCopies)
{
    CColInfo info;
    info.UseSegmentNumbering = 1;
    // Kept so the fields can be compared after Cancel.
    const CColInfo before = info;
    long segmentCopy = 0, separatorCopy = 0;

    CModalReplies modal;
    modal.Script([](CWnd* dlg) {
        SetCheck(dlg, IDC_COLSEL_CUME, true);
        dlg->SetDlgItemText(IDC_COLSEL_MISC2_TITLE, "Changed");
        PressButton(dlg, IDCANCEL);
    });
    EXPECT_EQ(CColumnSelectDlg::Run(info, segmentCopy, separatorCopy), IDCANCEL);
    EXPECT_EQ(info.ShowCume, before.ShowCume);
    EXPECT_STREQ(info.Misc2Title, before.Misc2Title);
    // Both copies are set from the unchanged info even on Cancel: UseSegmentNumbering was set to 1
    // above, and UseScriptSeparator is 1 by default.
    EXPECT_EQ(segmentCopy, 1);
    EXPECT_EQ(separatorCopy, 1);
}

TEST(NewScript, ReservedTitlesAreRefusedAndTheDialogStaysOpen)
{
    // The title typed, and whether the dialog must refuse it.
    struct Case
    {
        const char* title;
        bool refused;
    } cases[] = {
        {"end of show", true}, {"END OF SHOW", true},    {"Break", true},          {"bReAk", true},
        {"segment", true},     {"End of Show 2", false}, {"Breaking news", false}, {"", false},
    };
    // Refusal compares the whole title and ignores case. "end of show", "break" and "segment" are
    // refused in any case; longer titles that begin with them, and the empty title, pass.
    for (const Case& c : cases) {
        CNewScriptDlg dialog;
        CMessageBoxRecorder boxes;
        bool stillOpen = false;
        CModalReplies modal;
        modal.Script([&](CWnd* dlg) {
            dlg->SetDlgItemText(IDC_NEW_SCRIPT_TITLE, c.title);
            dlg->SetDlgItemText(IDC_NEW_SCRIPT_TALENT, "Anna");
            PressButton(dlg, IDOK);
            // Read right after OK, still inside the script: a refused title leaves the window
            // shown and the modal-loop flag set.
            stillOpen = ::IsWindow(dlg->m_hWnd) && ::IsWindowVisible(dlg->m_hWnd) &&
                (dlg->m_nFlags & WF_CONTINUEMODAL);
        });
        const INT_PTR result = dialog.DoModal();
        if (c.refused) {
            EXPECT_TRUE(stillOpen) << c.title;
            ASSERT_EQ(boxes.Count(), 1u) << c.title;
            EXPECT_EQ(boxes.Text(0), "Invalid Script Title Entered.\nPlease Change.");
            EXPECT_EQ(result, IDCANCEL) << c.title; // the script left it open
            // A refused title is not copied into the dialog's member.
            EXPECT_TRUE(dialog.Title.IsEmpty()) << c.title;
        } else {
            EXPECT_EQ(boxes.Count(), 0u) << c.title;
            EXPECT_EQ(result, IDOK) << c.title;
            EXPECT_STREQ(dialog.Title, c.title);
            EXPECT_STREQ(dialog.Talent, "Anna");
        }
        // Pressing OK does not set m_bOpenInEditor.
        EXPECT_EQ(dialog.m_bOpenInEditor, 0) << c.title;
    }
}

TEST(NewScript, ATitleOrTalentWithLettersTheShowFileCannotKeepIsRefusedNotMangled)
{
    // The rundown's rows are narrow: Hebrew or Arabic typed as the title or the talent is
    // refused with a message and the dialog stays, where it became question marks before.
    struct Case
    {
        const wchar_t* title;
        const wchar_t* talent;
    } cases[] = {
        {L"\u05D7\u05D3\u05E9\u05D5\u05EA", L"Anna"},
        {L"Weather", L"\u0645\u0631\u062D\u0628\u0627"},
    };
    // Each case puts the unkeepable letters in only one field, so either field alone triggers the
    // refusal.
    for (const Case& c : cases) {
        CNewScriptDlg dialog;
        CMessageBoxRecorder boxes;
        bool stillOpen = false;
        CModalReplies modal;
        modal.Script([&](CWnd* dlg) {
            ::SetWindowTextW(::GetDlgItem(dlg->m_hWnd, IDC_NEW_SCRIPT_TITLE), c.title);
            ::SetWindowTextW(::GetDlgItem(dlg->m_hWnd, IDC_NEW_SCRIPT_TALENT), c.talent);
            PressButton(dlg, IDOK);
            stillOpen = ::IsWindow(dlg->m_hWnd) && ::IsWindowVisible(dlg->m_hWnd) &&
                (dlg->m_nFlags & WF_CONTINUEMODAL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL); // the script left it open
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(boxes.Count(), 1u);
        // Neither field is copied, not even the one with plain text.
        EXPECT_TRUE(dialog.Title.IsEmpty() && dialog.Talent.IsEmpty());
    }
}

TEST(NewScript, OpenInEditorIsRememberedEvenWhenTheTitleIsRefused)
{
    CNewScriptDlg dialog;
    // A preset title appears in the field when the dialog opens.
    dialog.Title = "Lead story.mqd";
    CMessageBoxRecorder boxes;
    CModalReplies modal;
    modal.Script([](CWnd* dlg) {
        EXPECT_STREQ(DlgItemText(dlg, IDC_NEW_SCRIPT_TITLE), "Lead story.mqd");
        dlg->SetDlgItemText(IDC_NEW_SCRIPT_TITLE, "Segment");
        PressButton(dlg, IDC_NEW_SCRIPT_OPEN); // refused, stays open
        dlg->SetDlgItemText(IDC_NEW_SCRIPT_TITLE, "Lead story");
        // OK with an accepted title closes the dialog, and the flag set by the refused Open press
        // stays set.
        PressButton(dlg, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(dialog.m_bOpenInEditor, 1);
    EXPECT_STREQ(dialog.Title, "Lead story");
}

// This test program holds a dialog 132 of its own, as Marquill does.
TEST(NewScript, ComesFromTheLibraryWhereTheProgramHoldsTheSameNumber)
{
    // The program's resource handle, kept to check that it is restored after the dialog.
    const HINSTANCE program = AfxGetResourceHandle();
    CString caption;
    CModalReplies modal;
    modal.Script([&](CWnd* dlg) {
        caption = WindowCaption(dlg);
        // While the dialog is up, the resource handle is the library's, so its template is the one
        // used.
        EXPECT_EQ(AfxGetResourceHandle(), CLibraryResourceScope::GetLibraryInstance());
        PressButton(dlg, IDCANCEL);
    });
    CNewScriptDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The caption of the library's template; the program's own dialog of the same number has a
    // different caption.
    EXPECT_STREQ(caption, "New Script");
    // Once DoModal returns, the resource handle is the program's again.
    EXPECT_EQ(AfxGetResourceHandle(), program);

    // Without the scope the program's own dialog 132 is found first.
    CDialog own(IDD_NEW_SCRIPT);
    modal.Script([&](CWnd* dlg) {
        caption = WindowCaption(dlg);
        PressButton(dlg, IDCANCEL);
    });
    // The return value is not needed; only the caption is checked.
    own.DoModal();
    EXPECT_STREQ(caption, "The program's dialog");
}

TEST(RundownDialogs, ShowEveryTextWhole)
{
    // Column Select runs on default column information; New Script gets a preset title so its
    // title field is not empty.
    CColInfo info;
    long segmentCopy = 0, separatorCopy = 0;
    CNewScriptDlg newScript;
    newScript.Title = "Lead story.mqd";
    const struct
    {
        const char* name;
        // Opens the dialog and returns DoModal's result; the script cancels the dialog after
        // measuring it.
        std::function<INT_PTR()> run;
    } dialogs[] = {
        {"Column Select", [&] { return CColumnSelectDlg::Run(info, segmentCopy, separatorCopy); }},
        {"New Script", [&] { return newScript.DoModal(); }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        std::vector<ClippedText> clipped;
        CModalReplies modal;
        modal.Script([&](CWnd* dlg) {
            // ClippedTexts lists each control text that does not fit whole at the dialog's font,
            // and Describe names them if the list is not empty.
            clipped = ClippedTexts(dlg->m_hWnd);
            PressButton(dlg, IDCANCEL);
        });
        EXPECT_EQ(dialog.run(), IDCANCEL);
        EXPECT_EQ(modal.Count(), 1u);
        EXPECT_TRUE(clipped.empty()) << Describe(clipped);
    }
}
