// Every menu item explains itself in the main window's status bar while a menu shows it: the
// menu bars as they stand with no script open and with a script and a show open (their recent
// files and windows listed), the windows' system menus, the context menus as the program
// opens them and every menu of the program's resources. Each item has a prompt, a prompt of
// its own command (no other command's), and the texts the program's commands are known by.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShowTestSupport.h"

namespace {

struct ShownItem
{
    std::string where; // the menu's path and the item's text
    UINT id;
    std::string label; // the text without access key, shortcut and "..."
    std::string prompt; // what the status bar showed while the item was selected
};

// The command an item's prompt belongs to: the recent files are one command (open this
// file), and so are the windows the Window menu lists.
UINT CommandOf(UINT id)
{
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE1 + 15)
        return ID_FILE_MRU_FILE1;
    if (id >= AFX_IDM_FIRST_MDICHILD)
        return AFX_IDM_FIRST_MDICHILD;
    return id;
}

// An item's text as read: no access-key mark, no shortcut (after a tab, or after the blanks
// a context menu puts before "Ctrl+"), no "...".
std::string Label(const std::string& text)
{
    std::string label;
    for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        label += text[i];
    }
    for (const char* shortcut : {" Ctrl+", " F"}) {
        const size_t at = label.rfind(shortcut);
        if (at != std::string::npos && at > 0 && label.find(' ', at + 1) == std::string::npos)
            label.erase(at);
    }
    while (!label.empty() && (label.back() == '.' || label.back() == ' '))
        label.pop_back();
    return label;
}

std::set<std::string> Words(const std::string& text)
{
    std::set<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalnum((unsigned char)c) || c == '%') {
            word += (char)std::tolower((unsigned char)c);
        } else {
            if (word.size() > 1)
                words.insert(word);
            word.clear();
        }
    }
    return words;
}

// The texts the program's commands are given, where they are given.
const std::map<UINT, std::string>& KnownPrompts()
{
    static const std::map<UINT, std::string> prompts = {
        {IDM_PP_LOAD, "Add PowerPoint Load Instruction"}, {IDM_PP_START, "Start Slideshow"},
        {IDM_PP_NEXT, "Fire Next Power Point Slide"},     {IDM_PP_CLOSE, "Close SlideShow"},
        {IDM_PP_PREVIOUS, "Fire Previous Slide"},
    };
    return prompts;
}

class MenuPrompts : public ShowFixture
{
protected:
    // What the status bar shows while the menu's owner hears the item selected, as the system
    // tells it when the mouse or the arrows reach the item.
    std::string PromptOf(HWND owner, HMENU menu, UINT id, UINT flags)
    {
        static const char kUntouched[] = "(the status bar was not told)";
        Frame()->SetMessageText(kUntouched);
        ::SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(id, flags), (LPARAM)menu);
        const CString shown = Frame()->m_wndStatusBar.GetPaneText(0);
        return shown == kUntouched ? std::string() : std::string(shown);
    }
    // Each item of the menu and its submenus, each menu brought up to date as it opens (the
    // recent files, the checks).
    void Walk(HWND owner, HMENU menu, const std::string& path, bool system)
    {
        ::SendMessageA(owner, WM_INITMENUPOPUP, (WPARAM)menu, MAKELPARAM(0, system));
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            char text[256] = {};
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = sizeof text;
            ASSERT_TRUE(::GetMenuItemInfoA(menu, (UINT)i, TRUE, &info));
            if (info.fType & MFT_SEPARATOR)
                continue;
            // The system's own command in a Wine window's system menu ("About Wine") is
            // none of the program's: the standard system commands are multiples of 16.
            if (system && (info.wID & 0xF) != 0)
                continue;
            const std::string where = path + " > " + text;
            if (info.hSubMenu != nullptr) {
                Walk(owner, info.hSubMenu, where, system);
                continue;
            }
            const UINT flags = MF_HILITE | (system ? MF_SYSMENU : 0);
            m_items.push_back(
                {where, info.wID, Label(text), PromptOf(owner, menu, info.wID, flags)});
        }
    }
    void WalkMenuBar(const std::string& state)
    {
        HMENU bar = ::GetMenu(Frame()->m_hWnd);
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            char title[64] = {};
            ::GetMenuStringA(bar, (UINT)i, title, sizeof title, MF_BYPOSITION);
            if (HMENU sub = ::GetSubMenu(bar, i))
                Walk(Frame()->m_hWnd, sub, state + ": " + title, false);
        }
    }
    void WalkSystemMenu(CWnd* window, const std::string& name)
    {
        CMenu* menu = window->GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        Walk(window->m_hWnd, menu->m_hMenu, name + "'s system menu", true);
    }
    // The popup menu the action opens, walked with the owner the program gives it while the
    // seam holds it open.
    void WalkContextMenu(const std::string& name, const std::function<void()>& open)
    {
        bool opened = false;
        AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST& request) {
            if (request.nKind == afxModalPopupMenu) {
                opened = true;
                Walk(request.hWndOwner, request.hMenu, name, false);
            }
            return AFX_MODAL_REPLY::Answer(0);
        });
        open();
        AfxSetModalAnswerer(previous);
        EXPECT_TRUE(opened) << name;
    }

    std::vector<ShownItem> m_items;
};

TEST_F(MenuPrompts, EveryMenuItemShowsAPromptOfItsOwnCommand)
{
    const std::string script = WriteScript("Weather.rtf", "Rain by noon.");
    m_app.LoadStdProfileSettings(4);
    m_app.AddToRecentFileList(script.c_str());

    // No script open: the main window's menus, a recent script listed.
    WalkMenuBar("no script");
    WalkSystemMenu(Frame(), "the main window");

    // A script and a show open: the script window's menus, its window listed.
    ASSERT_NE(Open(script), nullptr);
    view->OnNewShow();
    CMyTXWordsView* scriptView = ActiveScript()->GetScriptView();
    WalkMenuBar("a script");
    WalkSystemMenu(scriptView->GetParentFrame(), "a script window");

    // The context menus: the script's, the rundown's and the text colour button's.
    WalkContextMenu("the script's context menu",
                    [&] { scriptView->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1)); });
    WalkContextMenu("the rundown's context menu",
                    [&] { view->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1)); });
    WalkContextMenu("the text colour button's menu", [&] {
        CToolBar& bar = Frame()->m_wndToolBar;
        NMTOOLBARA drop = {};
        drop.hdr.hwndFrom = bar.m_hWnd;
        drop.hdr.idFrom = (UINT_PTR)bar.GetDlgCtrlID();
        drop.hdr.code = TBN_DROPDOWN;
        drop.iItem = IDM_COLOR_COMBO;
        bar.GetParent()->SendMessage(WM_NOTIFY, drop.hdr.idFrom, (LPARAM)&drop);
    });

    // Every menu of the program's resources.
    std::vector<LPSTR> menus;
    ::EnumResourceNamesA(
        AfxGetResourceHandle(), RT_MENU,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
            ((std::vector<LPSTR>*)param)->push_back(name); // numbered: nothing to copy
            return TRUE;
        },
        (LONG_PTR)&menus);
    EXPECT_GE(menus.size(), 6u);
    for (LPSTR name : menus) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(name));
        const std::string path = "menu " + std::to_string((UINT_PTR)name);
        for (int i = 0; i < (int)menu.GetMenuItemCount(); ++i)
            if (CMenu* sub = menu.GetSubMenu(i))
                Walk(Frame()->m_hWnd, sub->m_hMenu, path, false);
    }
    ASSERT_GE(m_items.size(), 150u);

    std::string silent, strangers, unknown;
    std::map<std::string, std::set<UINT>> commandsOf; // by prompt
    std::map<std::string, std::string> firstWhere; // by prompt
    for (const ShownItem& item : m_items) {
        if (item.prompt.empty()) {
            silent += "\n  " + item.where;
            continue;
        }
        commandsOf[item.prompt].insert(CommandOf(item.id));
        firstWhere.emplace(item.prompt, item.where);
        // A command's string names it after the prompt: that name is the item's.
        CString full, name;
        if (full.LoadString(item.id) && AfxExtractSubString(name, full, 1, '\n') &&
            !name.IsEmpty()) {
            const std::set<std::string> a = Words(item.label), b = Words((LPCSTR)name);
            bool shared = false;
            for (const std::string& w : a)
                shared = shared || b.count(w) != 0;
            if (!shared)
                strangers += "\n  " + item.where + ": \"" + item.prompt + "\", the prompt of " +
                    (LPCSTR)name;
        }
        auto known = KnownPrompts().find(item.id);
        if (known != KnownPrompts().end() && item.prompt != known->second)
            unknown += "\n  " + item.where + ": \"" + item.prompt + "\"";
    }
    std::string shared;
    for (const auto& [prompt, commands] : commandsOf)
        if (commands.size() > 1)
            shared += "\n  \"" + prompt + "\": " + std::to_string(commands.size()) + " commands, " +
                firstWhere[prompt] + " among them";
    EXPECT_EQ(silent, "") << "items that leave the status bar blank";
    EXPECT_EQ(strangers, "") << "items that show another command's prompt";
    EXPECT_EQ(shared, "") << "prompts several commands show";
    EXPECT_EQ(unknown, "") << "prompts not as the program's commands give them";
}

} // namespace
