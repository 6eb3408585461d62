// Every command of the program's menus, toolbars and keys, sent to the main frame with each
// kind of window in front (none, a script, the rundown beside a script, a script's preview,
// the rundown's preview), reaches the handler that owns it: no handler's range of ids takes
// another's command, and an item nobody carries out is grey. The show's commands are enabled
// whenever a show is open, and only then.
#include <gtest/gtest.h>

#include <dlgs.h>

#include <map>
#include <set>
#include <string>

#include "ShowTestSupport.h"
#include "app/AppConcern.h"
#include "features/GXGridFindReplaceImp.h"
#include "fw/preview.h"
#include "fw/print.h"
#include "prompting/PromptCommands.h"
#include "richtext/TXViewIds.h"

namespace {

// Who takes a command.
enum class Owner {
    None,
    App,
    Prompting,
    MainFrame,
    ShowView,
    ScriptView,
    ScriptDoc,
    ScriptFrame,
    Preview,
    Other
};

const char* OwnerName(Owner owner)
{
    static const char* const names[] = {"nobody",         "the application",    "prompting",
                                        "the main frame", "the show view",      "the script view",
                                        "the script",     "the script's frame", "the preview",
                                        "another object"};
    return names[(int)owner];
}

// The window in front when the command comes.
enum Window { NoWindow, Script, Rundown, ScriptPreview, RundownPreview, kWindowKinds };

const char* const kWindowNames[kWindowKinds] = {"no window", "a script", "the rundown",
                                                "a script's preview", "the rundown's preview"};

struct CommandGroup
{
    const char* what;
    std::vector<UINT> ids;
    Owner owners[kWindowKinds]; // by Window
};

constexpr Owner kShowView = Owner::ShowView, kApp = Owner::App, kScript = Owner::ScriptView,
                kNone = Owner::None, kPrompting = Owner::Prompting;

const std::vector<UINT> kShowRowCommands = {
    IDM_NEW_SHOW_SCRIPT, IDM_ADD_SHOW_SCRIPT, IDM_OPEN_SHOW_SCRIPT,   IDM_REMOVE_SHOW_SCRIPT,
    IDM_ADD_BREAK,       IDM_NUMBER_SCRIPTS,  IDM_COLUMN_INFORMATION, IDM_CHANGE_FILE};
// Prompting the show: enabled as the show's rows are.
const std::vector<UINT> kShowPromptCommands = {IDM_PROMPT_SELECTED_SCRIPT, IDM_PROMPT_SHOW};
// The show's file commands that need an open show.
const std::vector<UINT> kOpenShowCommands = {IDM_SHOW_SAVE, IDM_SHOW_SAVE_AS, IDM_SHOW_CLOSE};

const std::vector<CommandGroup> kGroups = {
    {"the show's rows", kShowRowCommands, {kShowView, kShowView, kShowView, kShowView, kShowView}},
    // Prompting's own concern, while the show's view is there (it always is here).
    {"prompting the show",
     kShowPromptCommands,
     {kPrompting, kPrompting, kPrompting, kPrompting, kPrompting}},
    {"the show's file",
     {IDM_SHOW_NEW, IDM_SHOW_OPEN, IDM_SHOW_SAVE, IDM_SHOW_SAVE_AS, IDM_SHOW_CLOSE},
     {kApp, kApp, kApp, kApp, kApp}},
    {"the program's",
     {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP, ID_FILE_MRU_FILE1, ID_APP_EXIT, ID_APP_ABOUT,
      ID_HELP_INDEX, IDM_LOOP, IDM_GENERAL_OPTIONS, IDM_PROMPTER_FONT, IDM_CC_SETUP},
     {kApp, kApp, kApp, kApp, kApp}},
    {"the frame's bars and windows",
     {CMainFrame::kButtonBarID, CMainFrame::kStatusBarID, ID_WINDOW_TILE_HORZ},
     {Owner::MainFrame, Owner::MainFrame, Owner::MainFrame, Owner::MainFrame, Owner::MainFrame}},
    // Never the show's document: closing it would close the main frame with its view.
    {"the script's file",
     {ID_FILE_CLOSE, ID_FILE_SAVE_AS},
     {kNone, Owner::ScriptDoc, Owner::ScriptDoc, kNone, kNone}},
    // Save is grey while the rundown has the keys (Save Show saves the show), never the
    // hidden script's.
    {"Save", {ID_FILE_SAVE}, {kNone, Owner::ScriptDoc, kNone, kNone, kNone}},
    // What the user works in is printed; a preview prints what it shows.
    {"Print", {ID_FILE_PRINT}, {kShowView, kScript, kShowView, Owner::Preview, Owner::Preview}},
    {"Print Preview", {ID_FILE_PRINT_PREVIEW}, {kShowView, kScript, kShowView, kNone, kNone}},
    // What was done where the keys are is taken back: a script's while it has them, else
    // the rundown's.
    {"Undo and Redo",
     {ID_EDIT_UNDO, ID_EDIT_REDO},
     {kShowView, kScript, kShowView, kShowView, kShowView}},
    // What is cut, copied or pasted is where the keys are, as for Undo: a script's text
    // while it has them, else the rundown's cells (through the show's rows).
    {"Cut, Copy and Paste",
     {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE},
     {kShowView, kScript, kShowView, kShowView, kShowView}},
    // The script's own list of speeds with a script, the program's otherwise.
    {"Reset Prompter Speeds", {IDM_RESET_PROMPTER_SPEEDS}, {kApp, kScript, kScript, kApp, kApp}},
    {"the script's",
     {ID_TX_VIEW_NORMAL,
      ID_TX_VIEW_PAGELAYOUT,
      ID_TX_VIEW_CENTEREDLAYOUT,
      ID_TX_ZOOM_25,
      ID_TX_ZOOM_50,
      ID_TX_ZOOM_75,
      ID_TX_ZOOM_100,
      ID_TX_ZOOM_150,
      ID_TX_ZOOM_200,
      ID_TX_ZOOM_300,
      ID_TX_ZOOM_WIDTH,
      ID_TX_ZOOM_PAGE,
      ID_TX_INSERT_IMAGE_FIXED,
      ID_TX_INSERT_IMAGE_CHAR,
      ID_TX_INSERT_OBJECT_FIXED,
      ID_TX_INSERT_OBJECT_CHAR,
      ID_TX_INSERT_PAGEBREAK,
      ID_TX_INSERT_HYPERLINK,
      ID_TX_TABLE_INSERT,
      ID_TX_TABLE_ATTR,
      ID_TX_TABLE_DELROWS,
      ID_TX_TABLE_GRIDLINES,
      ID_TX_FORMAT_CHAR,
      ID_TX_FORMAT_PARAGRAPH,
      ID_TX_BOLD,
      ID_TX_ITALIC,
      ID_TX_UNDERLINE,
      ID_TX_ALIGN_LEFT,
      ID_TX_ALIGN_CENTER,
      ID_TX_ALIGN_RIGHT,
      ID_TX_ALIGN_JUSTIFY,
      IDM_BOOKMARK,
      IDM_TEXT_COLOR,
      IDM_BACK_COLOR,
      IDM_DEFAULT_BLACK,
      IDM_COLOR_COMBO,
      IDM_BOLD,
      IDM_ITALIC,
      IDM_UNDERLINE,
      IDM_SPELL_CHECK,
      IDM_PROGRAM_SPEEDS},
     {kNone, kScript, kScript, kNone, kNone}},
    // The rundown has its own find and replace (in its grid), taken as Cut, Copy and Paste
    // are; it selects no text and pastes nothing special: while it has the keys those are
    // grey, never a hidden script's.
    {"Find, Find Next and Replace",
     {ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_REPLACE},
     {kShowView, kScript, kShowView, kShowView, kShowView}},
    // The ruler is the script window's own: its frame shows and hides it.
    {"the ruler",
     {IDM_TOGGLE_RULER},
     {kNone, Owner::ScriptFrame, Owner::ScriptFrame, kNone, kNone}},
    {"Select All and Paste Special",
     {ID_EDIT_SELECT_ALL, ID_EDIT_PASTE_SPECIAL},
     {kNone, kScript, kNone, kNone, kNone}},
    // Prompting's own concern, while a script window takes the frame's commands.
    {"prompting a script",
     {IDM_PROMPT_NOW, IDM_PP_LOAD, IDM_PP_START, IDM_PP_NEXT, IDM_PP_PREVIOUS, IDM_PP_CLOSE},
     {kNone, kPrompting, kPrompting, kNone, kNone}},
    {"the preview's bar",
     {AFX_ID_PREVIEW_CLOSE, AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_PREV,
      AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT},
     {kNone, kNone, kNone, Owner::Preview, Owner::Preview}},
    // The button bar's face and size boxes are not commands; the Headers bar is kept hidden
    // for its pictures.
    {"no command",
     {ID_TX_FONTFACE, ID_TX_FONTSIZE, 32959, 32960, 32961, 32962},
     {kNone, kNone, kNone, kNone, kNone}},
};

// Every command id of a menu and its submenus, with its text.
void CollectMenu(HMENU menu, std::map<UINT, std::string>& commands)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            CollectMenu(sub, commands);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == (UINT)-1)
            continue;
        char text[128] = "";
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        commands.emplace(id, text);
    }
}

class CommandRouting : public ShowFixture
{
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        mainFrame = Frame();
        previousDevice = AfxSetPageDevice(&device);
    }
    void TearDown() override
    {
        AfxSetPageDevice(previousDevice);
        if (mainFrame != nullptr)
            m_app.m_pMainWnd = mainFrame; // the rundown's print frame may be the main window
        ShowFixture::TearDown();
    }

    // Every command of the program's menus, keys and toolbars (and the preview's bar).
    std::map<UINT, std::string> AllCommands()
    {
        std::map<UINT, std::string> commands;
        for (UINT id : {IDR_MAINFRAME_MENU, IDR_SCRIPTTYPE_PP, IDR_SCRIPTTYPE, IDR_SCRIPT_CONTEXT,
                        IDR_RUNDOWN_CONTEXT}) {
            CMenu menu;
            EXPECT_TRUE(menu.LoadMenu(id)) << id;
            CollectMenu(menu.GetSafeHmenu(), commands);
            HACCEL keys = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
            std::vector<ACCEL> accels(keys != nullptr ? ::CopyAcceleratorTableA(keys, nullptr, 0)
                                                      : 0);
            if (!accels.empty())
                ::CopyAcceleratorTableA(keys, accels.data(), (int)accels.size());
            for (const ACCEL& accel : accels)
                commands.emplace(accel.cmd, "(a key of menu " + std::to_string(id) + ")");
        }
        CToolBar* bars[] = {&mainFrame->m_wndToolBar, &mainFrame->m_wndRundownToolBar,
                            &mainFrame->m_wndPowerPointBar, &mainFrame->m_wndHeadersBar,
                            &mainFrame->m_wndButtonBar};
        for (CToolBar* bar : bars) {
            EXPECT_NE(bar->GetSafeHwnd(), nullptr);
            for (int i = 0; bar->GetSafeHwnd() != nullptr && i < bar->GetButtonCount(); ++i)
                if (bar->GetItemID(i) != 0)
                    commands.emplace(bar->GetItemID(i), "(a toolbar button)");
        }
        for (UINT id = AFX_ID_PREVIEW_CLOSE; id <= AFX_ID_PREVIEW_ZOOMOUT; ++id)
            commands.emplace(id, "(the preview's bar)");
        return commands;
    }

    // Who takes the command when the frame is sent it (asked without carrying it out).
    Owner Taker(UINT id, std::string& other)
    {
        AFX_CMDHANDLERINFO info = {};
        if (!mainFrame->OnCmdMsg(id, CN_COMMAND, nullptr, &info) || info.pTarget == nullptr)
            return Owner::None;
        CCmdTarget* target = info.pTarget;
        if (dynamic_cast<CPromptCommands*>(target) != nullptr)
            return Owner::Prompting;
        // The application, or one of the concerns joined to it (scripts, shows, options).
        if (target == &m_app || dynamic_cast<CAppConcern*>(target) != nullptr)
            return Owner::App;
        if (target == mainFrame)
            return Owner::MainFrame;
        if (target == view)
            return Owner::ShowView;
        if (script != nullptr && target == script->GetScriptView())
            return Owner::ScriptView;
        if (target == script)
            return Owner::ScriptDoc;
        if (script != nullptr && target == script->GetScriptView()->GetParentFrame())
            return Owner::ScriptFrame;
        if (target->IsKindOf(RUNTIME_CLASS(CPreviewView)))
            return Owner::Preview;
        other = target->GetRuntimeClass()->m_lpszClassName;
        return Owner::Other;
    }

    // Whether the frame's update of a menu item or button enables it.
    bool Enabled(UINT id)
    {
        struct Probe : CCmdUI
        {
            bool enabled = false;
            void Enable(BOOL on) override
            {
                enabled = on != FALSE;
                CCmdUI::Enable(on);
            }
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(mainFrame, TRUE);
        return probe.enabled;
    }

    // Puts the kind of window in front, as the user does.
    void Enter(Window window)
    {
        switch (window) {
        case NoWindow:
            mainFrame->SetFocus();
            break;
        case Script:
            script = NewScript();
            ASSERT_NE(script, nullptr);
            script->GetScriptView()->GetTextControl()->SetFocus();
            break;
        case Rundown:
            ClickRundown();
            break;
        case ScriptPreview:
            script->GetScriptView()->GetTextControl()->SetFocus();
            Command(ID_FILE_PRINT_PREVIEW);
            ASSERT_NE(mainFrame->m_pPreviewState, nullptr);
            break;
        case RundownPreview: {
            Command(AFX_ID_PREVIEW_CLOSE);
            ASSERT_EQ(mainFrame->m_pPreviewState, nullptr);
            ClickRundown();
            Command(ID_FILE_PRINT_PREVIEW);
            CMDIChildWnd* printFrame = mainFrame->MDIGetActive();
            ASSERT_NE(printFrame, nullptr);
            ASSERT_NE(printFrame->m_pPreviewState, nullptr);
            break;
        }
        default:
            break;
        }
        Pump();
    }
    // A click in the rundown's grid: its view becomes the frame's, its grid takes the keys.
    void ClickRundown()
    {
        view->m_Grid.SendMessage(WM_MOUSEACTIVATE, (WPARAM)mainFrame->m_hWnd,
                                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        view->m_Grid.SetFocus();
    }

    CMainFrame* mainFrame = nullptr;
    CTXWordsDoc* script = nullptr;
    CPageDevice device;
    CPageDevice* previousDevice = nullptr;
};

TEST_F(CommandRouting, EveryCommandReachesItsOwnerInEveryWindow)
{
    view->OnNewShow();
    const std::map<UINT, std::string> commands = AllCommands();
    // Every command the program offers is in the table, once.
    std::map<UINT, const CommandGroup*> groupOf;
    for (const CommandGroup& group : kGroups)
        for (UINT id : group.ids)
            EXPECT_TRUE(groupOf.emplace(id, &group).second) << id << " is in two groups";
    for (const auto& [id, text] : commands)
        EXPECT_EQ(groupOf.count(id), 1u) << id << " " << text << " is in no group";

    for (int window = NoWindow; window < kWindowKinds; ++window) {
        ASSERT_NO_FATAL_FAILURE(Enter((Window)window));
        for (const auto& [id, text] : commands) {
            const auto found = groupOf.find(id);
            if (found == groupOf.end())
                continue;
            std::string other;
            const Owner owner = Taker(id, other);
            EXPECT_EQ(owner, found->second->owners[window])
                << id << " " << text << " (" << found->second->what << ") with "
                << kWindowNames[window] << " in front: taken by " << OwnerName(owner) << " "
                << other << ", not by " << OwnerName(found->second->owners[window]);
            // An item nobody carries out is grey (no update range enables it either).
            if (owner == Owner::None) {
                EXPECT_FALSE(Enabled(id))
                    << id << " " << text << " with " << kWindowNames[window] << " is enabled";
            }
        }
        for (const auto* list : {&kShowRowCommands, &kShowPromptCommands, &kOpenShowCommands})
            for (UINT id : *list)
                EXPECT_TRUE(Enabled(id)) << commands.at(id) << " with " << kWindowNames[window];
    }
    Command(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(CommandRouting, CutCopyAndPasteActWhereTheKeysAre)
{
    view->OnNewShow();
    ModalQueue modal;
    modal.Then(FileAnswer(WriteScript("Lead.rtf", "Good evening.")))
        .Then(NewScriptAnswer("Lead", "Anna"));
    ASSERT_EQ(view->FileAddInsert(0, 0, 0, 0), 1);
    // A script with its caret and nothing selected: nothing of its own to cut or copy.
    ASSERT_NO_FATAL_FAILURE(Enter(Script));
    script->GetScriptView()->GetTextControl()->ReplaceSel("Tonight");
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    // The rundown takes the keys with the row selected: its cells are there to cut and copy,
    // and the row copied is there to paste.
    ASSERT_NO_FATAL_FAILURE(Enter(Rundown));
    SelectRows(1, 1);
    EXPECT_TRUE(Enabled(ID_EDIT_CUT));
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    Command(ID_EDIT_COPY);
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    // The script's text is all selected now; the Cut the frame is sent cuts the row.
    script->GetScriptView()->GetTextControl()->SetSel(0, -1);
    Command(ID_EDIT_CUT);
    EXPECT_STREQ(Row(0)->Slug, "");
    EXPECT_STREQ(Row(0)->Talent, "");
    SelectRows(1, 1); // (the grid was written again from the rows)
    Command(ID_EDIT_PASTE);
    EXPECT_STREQ(Row(0)->Slug, "Lead");
    EXPECT_STREQ(Row(0)->Talent, "Anna");
    CString text;
    script->GetScriptView()->GetTextControl()->GetWindowText(text);
    EXPECT_STREQ(text, "Tonight");
}

TEST_F(CommandRouting, TheShowsCommandsAreGreyWithoutAShow)
{
    for (int window : {NoWindow, Script, Rundown}) {
        ASSERT_NO_FATAL_FAILURE(Enter((Window)window));
        for (const auto* list : {&kShowRowCommands, &kShowPromptCommands, &kOpenShowCommands})
            for (UINT id : *list)
                EXPECT_FALSE(Enabled(id)) << id << " with " << kWindowNames[window];
        EXPECT_TRUE(Enabled(IDM_SHOW_NEW));
        EXPECT_TRUE(Enabled(IDM_SHOW_OPEN));
        // No rows to paste into, though the clipboard holds text, and no rundown to print.
        if (window != Script) {
            EXPECT_FALSE(Enabled(ID_EDIT_PASTE)) << kWindowNames[window];
            EXPECT_FALSE(Enabled(ID_FILE_PRINT)) << kWindowNames[window];
            EXPECT_FALSE(Enabled(ID_FILE_PRINT_PREVIEW)) << kWindowNames[window];
        }
    }
}

// The script carries out Find and Replace without an update of its own: the show behind it,
// open or not, does not grey them (Ctrl+F did nothing in a script without a show).
TEST_F(CommandRouting, TheScriptsFindAndReplaceStayEnabledWhateverTheShowBehind)
{
    for (bool showOpen : {false, true}) {
        if (showOpen)
            view->OnNewShow();
        ASSERT_NO_FATAL_FAILURE(Enter(Script));
        for (UINT id : {ID_EDIT_FIND, ID_EDIT_REPLACE}) {
            std::string other;
            EXPECT_EQ(Taker(id, other), Owner::ScriptView) << id << " " << other;
            EXPECT_TRUE(Enabled(id)) << id << (showOpen ? " with a show open" : " without a show");
        }
    }
}

} // namespace

TEST_F(CommandRouting, FindAndReplaceActOnTheRundownAndSelectAllLeavesTheScriptAlone)
{
    view->OnNewShow();
    ModalQueue modal;
    modal.Then(FileAnswer(WriteScript("Lead.rtf", "Good evening.")))
        .Then(NewScriptAnswer("Lead", "Anna"));
    ASSERT_EQ(view->FileAddInsert(0, 0, 0, 0), 1);
    ASSERT_NO_FATAL_FAILURE(Enter(Script));
    CTXTextControl* text = script->GetScriptView()->GetTextControl();
    text->ReplaceSel("Lead story tonight");
    text->SetSel(4, 4);
    ASSERT_NO_FATAL_FAILURE(Enter(Rundown));
    view->m_Grid.SetCurrentCell(1, (ROWCOL)view->m_Columns.col[COLIDX_SLUG]);
    for (UINT id : {ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_REPEAT})
        EXPECT_TRUE(Enabled(id)) << id;
    // Replace opens the grid's own dialog; its Replace All changes the row, not the script.
    bool replaced = false;
    modal.Then(AFX_MODAL_REPLY::Script([&](CWnd* dialog) {
        dialog->SetDlgItemText(edt1, "Lead");
        dialog->SetDlgItemText(edt2, "Opening");
        dialog->SendMessage(WM_COMMAND, psh2); // Replace All
        replaced = true;
        dialog->SendMessage(WM_COMMAND, IDCANCEL);
    }));
    Command(ID_EDIT_REPLACE);
    Pump();
    EXPECT_TRUE(replaced);
    EXPECT_STREQ(Row(0)->Slug, "Opening");
    EXPECT_EQ(GXGetFindReplaceDialogState().pDialog, nullptr);
    // Select All and Paste Special have nothing to do in the rundown.
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_PASTE_SPECIAL);
    long start = -1, end = -1;
    text->GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
    CString words;
    text->GetWindowText(words);
    EXPECT_STREQ(words, "Lead story tonight");
}
