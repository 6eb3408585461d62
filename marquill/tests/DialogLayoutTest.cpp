// Every dialog and property page of the program at its dialog font: each label, check box,
// button and edit shows its whole text, and the controls a dialog hides leave no room the
// layout could close (the General Options in each of the ways it hides groups and rows).
// Every dialog as the program shows it gives each access key once, with a property sheet's
// buttons, the rich-text control's dialogs and the print preview's bar among them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shows/BreakTime.h"
#include "ShowTestSupport.h"
#include "fixtures/dialog_access_keys.h"
#include "fixtures/dialog_holes.h"
#include "fixtures/dialog_text_fit.h"

namespace {

struct Findings
{
    bool shown = false;
    std::string clipped, holes, keys;
};

// What a live dialog (or property page) shows: its clipped texts, its holes and the access
// keys given twice in the window (the dialog, or a property sheet with the page).
void Inspect(HWND dialog, HWND window, Findings& found)
{
    found.shown = true;
    found.clipped += Describe(ClippedTexts(dialog));
    found.holes += Describe(HolesIn(dialog));
    found.keys += AccessKeyClashes(window);
}

class DialogLayout : public ShowFixture
{
protected:
    // Runs what opens the dialog, the dialog (or each page of a sheet) inspected and closed.
    Findings Open(const std::function<void()>& opener)
    {
        Findings found;
        ModalQueue modal;
        modal.Then(AFX_MODAL_REPLY::Script([&](CWnd* window) {
            HWND page = (HWND)window->SendMessage(PSM_GETCURRENTPAGEHWND);
            if (page == nullptr) {
                Inspect(window->m_hWnd, window->m_hWnd, found);
            } else {
                // A property sheet: each of its pages in turn.
                for (int i = 0; window->SendMessage(PSM_SETCURSEL, (WPARAM)i) &&
                     (page = (HWND)window->SendMessage(PSM_GETCURRENTPAGEHWND)) != nullptr;
                     ++i) {
                    Inspect(page, window->m_hWnd, found);
                }
            }
            window->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }));
        opener();
        return found;
    }
};

struct OptionsCase
{
    const char* name;
    int monitors;
    int markerPosition; // 0: none, which hides the marker's and the stopwatch's groups
    int powerPoint;
};

TEST_F(DialogLayout, EveryDialogShowsItsTextsWholeAndNoHoles)
{
    const std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
        {"About", [&] { m_app.OnAppAbout(); }},
        {"Break Time", [&] { CBreakTime(Frame()).DoModal(); }},
        {"Close Caption Setup", [&] { m_app.OnCloseCaptionSetup(); }},
        {"BookMark",
         [&] {
             ASSERT_NE(NewScript(), nullptr);
             Command(IDM_BOOKMARK);
         }},
    };
    for (const auto& [name, opener] : dialogs) {
        SCOPED_TRACE(name);
        const Findings found = Open(opener);
        EXPECT_TRUE(found.shown);
        EXPECT_EQ(found.clipped, "");
        EXPECT_EQ(found.holes, "");
    }

    const OptionsCase options[] = {
        {"one monitor, no marker", 1, 0, 1},
        {"one monitor, marker on the top line", 1, 1, 0},
        {"two monitors, marker in the centre", 2, 4, 1},
        {"three monitors, no marker", 3, 0, 0},
    };
    for (const OptionsCase& c : options) {
        SCOPED_TRACE(c.name);
        m_app.m_rcVirtualDesktop = {0, 0, 1024 * c.monitors, 768};
        m_app.m_bMultipleMonitors = c.monitors > 1;
        m_app.m_nMonitorCount = c.monitors;
        m_app.m_nPointerPosition = c.markerPosition;
        m_app.m_bPowerPointAvailable = c.powerPoint;
        const Findings found =
            Open([&] { m_app.OnCmdMsg(IDM_GENERAL_OPTIONS, CN_COMMAND, nullptr, nullptr); });
        EXPECT_TRUE(found.shown);
        EXPECT_EQ(found.clipped, "");
        EXPECT_EQ(found.holes, "");
    }
}

} // namespace

TEST_F(DialogLayout, EveryDialogGivesEachAccessKeyOnce)
{
    CTXWordsDoc* script = NewScript();
    ASSERT_NE(script, nullptr);
    CMyTXWordsView* scriptView = script->GetScriptView();
    ASSERT_NE(scriptView, nullptr);
    // A word the spelling check questions, in pages enough for the preview to show two.
    std::string text;
    for (int line = 0; line < 150; ++line)
        text += "Tonite the bridge reopens\r\n";
    scriptView->GetTextControl()->SetSel(0, -1);
    scriptView->GetTextControl()->ReplaceSel(text.c_str());
    scriptView->GetTextControl()->SetSel(0, 0);
    view->OnNewShow();
    m_app.m_bPowerPointAvailable = 1;

    const std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
        {"About", [&] { m_app.OnAppAbout(); }},
        {"Break Time", [&] { CBreakTime(Frame()).DoModal(); }},
        {"Close Caption Setup", [&] { m_app.OnCloseCaptionSetup(); }},
        {"General Options",
         [&] { m_app.OnCmdMsg(IDM_GENERAL_OPTIONS, CN_COMMAND, nullptr, nullptr); }},
        {"BookMark", [&] { scriptView->SendMessage(WM_COMMAND, IDM_BOOKMARK); }},
        {"Spelling", [&] { scriptView->SendMessage(WM_COMMAND, IDM_SPELL_CHECK); }},
        {"Paragraph", [&] { scriptView->SendMessage(WM_COMMAND, ID_TX_FORMAT_PARAGRAPH); }},
        {"Insert Table", [&] { scriptView->SendMessage(WM_COMMAND, ID_TX_TABLE_INSERT); }},
        {"Hyperlink", [&] { scriptView->SendMessage(WM_COMMAND, ID_TX_INSERT_HYPERLINK); }},
        {"Paste Special",
         [&] {
             scriptView->GetTextControl()->SetSel(0, 5);
             scriptView->GetTextControl()->SendMessage(WM_COPY);
             scriptView->SendMessage(WM_COMMAND, ID_EDIT_PASTE_SPECIAL);
         }},
        {"Column Select", [&] { view->SendMessage(WM_COMMAND, IDM_COLUMN_INFORMATION); }},
    };
    for (const auto& [name, opener] : dialogs) {
        SCOPED_TRACE(name);
        const Findings found = Open(opener);
        EXPECT_TRUE(found.shown);
        EXPECT_EQ(found.keys, "");
    }

    // The print preview's bar, its page button offering two pages and then one.
    Frame()->MDIActivate(scriptView->GetParentFrame());
    Command(ID_FILE_PRINT_PREVIEW);
    CWnd* bar = Frame()->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(bar, nullptr);
    for (UINT pages : {1u, 2u}) {
        SCOPED_TRACE(pages);
        CWnd* pane = Frame()->GetDlgItem(AFX_IDW_PANE_FIRST);
        ASSERT_TRUE(pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CPreviewView)));
        if (static_cast<CPreviewView*>(pane)->GetPagesShown() != pages)
            Command(AFX_ID_PREVIEW_NUMPAGE);
        ASSERT_EQ(static_cast<CPreviewView*>(pane)->GetPagesShown(), pages);
        bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        CString numPage;
        bar->GetDlgItemText(AFX_ID_PREVIEW_NUMPAGE, numPage);
        EXPECT_FALSE(numPage.IsEmpty());
        EXPECT_EQ(AccessKeyClashes(bar->m_hWnd), "");
    }
    Command(AFX_ID_PREVIEW_CLOSE);
}
