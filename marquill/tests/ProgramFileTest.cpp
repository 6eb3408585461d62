// Marquill.exe as the shell and a new user meet it, read from the program file itself: its
// first icon group (the one Explorer and shortcuts show) is the program's own; every menu bar's
// titles have access keys of their own, and inside a menu every item the program names itself
// has an access key no other item of that menu uses and "..." when it opens a dialog, while the
// texts the program is known by stay as they are; every button of every toolbar has a status
// prompt and a tool tip. No dialog template of the program's modules gives an access key twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MarquillResource.h"
#include "ProgramFileSupport.h"
#include "fixtures/dialog_access_keys.h"
#include "richtext/TXViewIds.h"

namespace {

// ---- icons ------------------------------------------------------------------------------------

#pragma pack(push, 2)
struct GroupIconEntry
{
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The images of an icon group, each as the bytes of its icon resource.
std::vector<std::string> GroupImages(const ProgramFile& file, LPCSTR group)
{
    const std::string dir = file.Bytes(RT_GROUP_ICON, group);
    std::vector<std::string> images;
    if (dir.size() < 6)
        return images;
    const WORD count = *(const WORD*)(dir.data() + 4);
    for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(GroupIconEntry) <= dir.size(); ++i) {
        const GroupIconEntry* entry =
            (const GroupIconEntry*)(dir.data() + 6 + i * sizeof(GroupIconEntry));
        images.push_back(file.Bytes(RT_ICON, MAKEINTRESOURCEA(entry->id)));
    }
    return images;
}

TEST(ProgramFile, ItsFirstIconGroupIsTheProgramsOwnIcon)
{
    ProgramFile file;
    ASSERT_NE(file.Get(), nullptr);
    // The groups in the order the system lists them (named ones first, then by number), as a
    // shell takes the first for the file.
    std::vector<std::string> groups;
    ::EnumResourceNamesA(
        file.Get(), RT_GROUP_ICON,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
            auto* list = (std::vector<std::string>*)param;
            list->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string((UINT_PTR)name) : name);
            return TRUE;
        },
        (LONG_PTR)&groups);
    ASSERT_FALSE(groups.empty());
    // The numbered groups are all there: the program's, and the two script windows'.
    for (int id : {IDR_SCRIPTTYPE_PP, IDR_SCRIPTTYPE, IDI_MARQUILL})
        EXPECT_NE(std::find(groups.begin(), groups.end(), "#" + std::to_string(id)), groups.end())
            << id;

    const std::string first = groups.front();
    const std::vector<std::string> firstImages = GroupImages(
        file, first[0] == '#' ? MAKEINTRESOURCEA(std::stoi(first.substr(1))) : first.c_str());
    const std::vector<std::string> programImages =
        GroupImages(file, MAKEINTRESOURCEA(IDI_MARQUILL));
    ASSERT_FALSE(programImages.empty());
    EXPECT_EQ(firstImages, programImages) << "the first icon group is " << first;
    EXPECT_NE(GroupImages(file, MAKEINTRESOURCEA(IDR_SCRIPTTYPE)), programImages);
}

// ---- menus ------------------------------------------------------------------------------------

// The texts the program is known by, kept as they stand (the shortcut after a tab): a test
// that finds one changed says which.
const std::map<UINT, std::string>& KnownTexts()
{
    static const std::map<UINT, std::string> texts = {
        {ID_APP_ABOUT, "&About Marquill"},
        {ID_HELP_INDEX, "&Help Topics"},
        {IDM_GENERAL_OPTIONS, "General"},
        {IDM_PROMPTER_FONT, "Font"},
        {IDM_RESET_PROMPTER_SPEEDS, "Reset Prompter Speeds"},
        {IDM_PROGRAM_SPEEDS, "Program Prompter Speeds"},
        {IDM_LOOP, "Loop"},
        {IDM_SHOW_NEW, "New Show\tCtrl+Alt+N"},
        {IDM_SHOW_OPEN, "Open Show\tCtrl+Alt+O"},
        {IDM_SHOW_SAVE, "Save Show\tCtrl+Alt+S"},
        {IDM_SHOW_SAVE_AS, "Save Show As"},
        {IDM_SHOW_CLOSE, "Close Show\tCtrl+Alt+C"},
        {IDM_NEW_SHOW_SCRIPT, "N&ew Show Script\tCtrl+Shift+N"},
        {IDM_ADD_SHOW_SCRIPT, "&Add Show Script\tCtrl+Shift+Insert"},
        {IDM_OPEN_SHOW_SCRIPT, "Open Show Sc&ript\tCtrl+Shift+O"},
        {IDM_REMOVE_SHOW_SCRIPT, "&Remove Show Script\tCtrl+Shift+Delete"},
        {IDM_ADD_BREAK, "Add &Break"},
        {IDM_NUMBER_SCRIPTS, "Number Scripts"},
        {IDM_COLUMN_INFORMATION, "Column Information"},
        {IDM_CHANGE_FILE, "Change File"},
        {ID_FILE_PRINT, "&Print...\tCtrl+P"},
        {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
        {59396, "&Buttonbar"},
        {59397, "&Statusbar"},
        {IDM_TOGGLE_RULER, "&Ruler"},
        {IDM_BOOKMARK, "BookMark"},
        {IDM_PROMPT_NOW, "Prompt &Now\tF2"},
        {ID_TX_VIEW_NORMAL, "&Normal"},
        {ID_TX_VIEW_PAGELAYOUT, "&Page Layout"},
        {ID_TX_VIEW_CENTEREDLAYOUT, "&Centered Page Layout"},
        {ID_TX_ZOOM_25, "25%"},
        {ID_TX_ZOOM_50, "50%"},
        {ID_TX_ZOOM_75, "75%"},
        {ID_TX_ZOOM_100, "100%"},
        {ID_TX_ZOOM_150, "150%"},
        {ID_TX_ZOOM_200, "200%"},
        {ID_TX_ZOOM_300, "300%"},
        {ID_TX_ZOOM_WIDTH, "Page &width"},
        {ID_TX_ZOOM_PAGE, "Whole &Page"},
        {ID_TX_INSERT_PAGEBREAK, "&Page Break"},
        {ID_TX_FORMAT_CHAR, "&Character..."},
        {ID_TX_FORMAT_PARAGRAPH, "&Paragraph..."},
        {IDM_TEXT_COLOR, "&Text color..."},
        {IDM_BACK_COLOR, "&Background color..."},
        {IDM_DEFAULT_BLACK, "Default - Black"},
    };
    return texts;
}

// The commands that open a dialog (their items end in "..." unless their text is known).
const std::set<UINT>& DialogCommands()
{
    static const std::set<UINT> ids = {ID_FILE_OPEN,
                                       ID_FILE_SAVE_AS,
                                       ID_FILE_PRINT,
                                       ID_FILE_PRINT_SETUP,
                                       ID_EDIT_FIND,
                                       ID_EDIT_REPLACE,
                                       ID_TX_INSERT_IMAGE_FIXED,
                                       ID_TX_INSERT_IMAGE_CHAR,
                                       ID_TX_INSERT_OBJECT_FIXED,
                                       ID_TX_INSERT_OBJECT_CHAR,
                                       ID_TX_INSERT_HYPERLINK,
                                       ID_TX_TABLE_INSERT,
                                       ID_TX_TABLE_ATTR,
                                       ID_TX_FORMAT_CHAR,
                                       ID_TX_FORMAT_PARAGRAPH,
                                       IDM_TEXT_COLOR,
                                       IDM_BACK_COLOR,
                                       IDM_CC_SETUP,
                                       IDM_PP_LOAD,
                                       IDM_GENERAL_OPTIONS,
                                       IDM_PROMPTER_FONT,
                                       IDM_BOOKMARK,
                                       IDM_ADD_BREAK,
                                       IDM_COLUMN_INFORMATION,
                                       IDM_CHANGE_FILE,
                                       IDM_SHOW_OPEN,
                                       IDM_SHOW_SAVE_AS,
                                       IDM_ADD_SHOW_SCRIPT,
                                       ID_APP_ABOUT};
    return ids;
}

// Where the framework puts items of its own (the recent files), not a command of the menu.
bool IsPlaceholder(const MenuItem& item) { return item.id == ID_FILE_MRU_FILE1; }

void CheckMenu(HMENU menu, const std::string& path)
{
    const std::vector<MenuItem> items = Items(menu);
    std::map<char, int> uses;
    for (const MenuItem& item : items)
        if (char key = AccessKeyOf(item.text))
            ++uses[key];
    for (const MenuItem& item : items) {
        const std::string where = path + " > " + item.text;
        if (item.sub != nullptr) {
            const char key = AccessKeyOf(item.text);
            EXPECT_NE(key, 0) << where << " has no access key";
            EXPECT_EQ(uses[key], 1) << where << ": its key is another item's too";
            CheckMenu(item.sub, path + " > " + item.text);
            continue;
        }
        if (IsPlaceholder(item))
            continue;
        auto known = KnownTexts().find(item.id);
        if (known != KnownTexts().end()) {
            // A blank before the tab only keeps the text apart from its shortcut.
            std::string text = item.text;
            const size_t tab = text.find('\t');
            if (tab != std::string::npos) {
                const size_t end = text.find_last_not_of(' ', tab - 1) + 1;
                text.erase(end, tab - end);
            }
            EXPECT_EQ(text, known->second) << where << ": the program's known text";
            continue;
        }
        const char key = AccessKeyOf(item.text);
        EXPECT_NE(key, 0) << where << " has no access key";
        EXPECT_EQ(uses[key], 1) << where << ": its key is another item's too";
        std::string label = item.text.substr(0, item.text.find('\t'));
        label.erase(label.find_last_not_of(' ') + 1);
        const bool dots = label.size() > 3 && label.compare(label.size() - 3, 3, "...") == 0;
        EXPECT_EQ(dots, DialogCommands().count(item.id) != 0)
            << where << (dots ? " opens no dialog" : " opens a dialog: it ends in \"...\"");
    }
}

TEST(ProgramFile, EveryMenuBarAndMenuCanBeReachedFromTheKeyboard)
{
    ProgramFile file;
    ASSERT_NE(file.Get(), nullptr);
    for (UINT id : kMenuBars) {
        SCOPED_TRACE(id);
        HMENU bar = LoadMenuOf(file, id);
        ASSERT_NE(bar, nullptr);
        // The titles: each with a key of its own, so Alt and that key open it.
        std::map<char, std::string> titles;
        for (const MenuItem& title : Items(bar)) {
            const char key = AccessKeyOf(title.text);
            ASSERT_NE(key, 0) << title.text;
            EXPECT_TRUE(titles.emplace(key, title.text).second)
                << title.text << " and " << titles[key] << " share Alt+" << key;
        }
        CheckMenu(bar, "menu bar");
        ::DestroyMenu(bar);
    }
}

// A menu's shortcuts stand in a column that starts where its widest item text ends (as the
// window system under Wine lays a menu out, trailing blanks counted): every item's text keeps
// at least a blank's width before that column, so no text runs into its key.
TEST(ProgramFile, EveryMenuItemsTextStandsApartFromTheShortcuts)
{
    ProgramFile file;
    ASSERT_NE(file.Get(), nullptr);
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const HFONT font = ::CreateFontIndirectA(&metrics.lfMenuFont);
    ASSERT_NE(font, nullptr);
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    auto width = [&](const std::string& text) {
        RECT rect = {0, 0, 0, 0};
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                    DT_SINGLELINE | DT_CALCRECT);
        return static_cast<int>(rect.right - rect.left);
    };
    const int blank = width("a b") - width("ab");
    ASSERT_GT(blank, 0);
    std::function<void(HMENU, const std::string&)> check = [&](HMENU menu,
                                                               const std::string& where) {
        const std::vector<MenuItem> items = Items(menu);
        int column = 0;
        for (const MenuItem& item : items)
            column = std::max(column, width(item.text.substr(0, item.text.find('\t'))));
        for (const MenuItem& item : items) {
            if (item.sub != nullptr)
                check(item.sub, where + " > " + MenuLabel(item.text));
            const size_t tab = item.text.find('\t');
            if (tab == std::string::npos)
                continue;
            std::string shown = item.text.substr(0, tab);
            shown.erase(shown.find_last_not_of(' ') + 1);
            EXPECT_LE(width(shown) + blank, column)
                << where << ": \"" << MenuLabel(item.text) << "\" runs into its key";
        }
    };
    std::vector<UINT> menus(std::begin(kMenuBars), std::end(kMenuBars));
    menus.insert(menus.end(), {IDR_SCRIPT_CONTEXT, IDR_RUNDOWN_CONTEXT, IDR_COLOR_MENU});
    for (UINT id : menus) {
        HMENU bar = LoadMenuOf(file, id);
        ASSERT_NE(bar, nullptr) << id;
        for (const MenuItem& title : Items(bar))
            if (title.sub != nullptr)
                check(title.sub, std::to_string(id) + " " + MenuLabel(title.text));
        ::DestroyMenu(bar);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
}

// ---- dialogs --------------------------------------------------------------------------------

TEST(ProgramFile, EveryDialogTemplateOfEveryModuleGivesEachAccessKeyOnce)
{
    int dialogs = 0, keys = 0;
    for (const char* name :
         {"Marquill.exe", "Brovanex.dll", "Selvatra.dll", "Framework.dll", "SSCE5532.dll"}) {
        SCOPED_TRACE(name);
        ProgramFile file(name);
        ASSERT_NE(file.Get(), nullptr);
        std::vector<LPSTR> templates;
        ::EnumResourceNamesA(
            file.Get(), RT_DIALOG,
            [](HMODULE, LPCSTR, LPSTR id, LONG_PTR param) -> BOOL {
                ((std::vector<LPSTR>*)param)->push_back(id); // numbered: no string to keep
                return TRUE;
            },
            (LONG_PTR)&templates);
        for (LPSTR id : templates) {
            ASSERT_TRUE(IS_INTRESOURCE(id));
            SCOPED_TRACE((UINT_PTR)id);
            const std::string bytes = file.Bytes(RT_DIALOG, id);
            ASSERT_GE(bytes.size(), 18u);
            EXPECT_EQ(TemplateAccessKeyClashes(bytes.data()), "");
            ++dialogs;
            for (const std::string& text : TemplateKeyTexts(bytes.data()))
                keys += AccessKeyOf(text) != 0;
        }
    }
    // The program's, the grid's, the caption setup's, the framework's and the spelling's.
    EXPECT_GE(dialogs, 14);
    EXPECT_GE(keys, 12) << "the templates' labels and buttons were read";
}

// ---- toolbar buttons --------------------------------------------------------------------------

// The commands of the program's toolbars: each TOOLBAR resource, and the rich-text button bar.
std::vector<UINT> ToolbarCommands(const ProgramFile& file)
{
    std::vector<UINT> ids = {ID_TX_BOLD,         ID_TX_ITALIC,       ID_TX_UNDERLINE,
                             ID_TX_ALIGN_LEFT,   ID_TX_ALIGN_CENTER, ID_TX_ALIGN_RIGHT,
                             ID_TX_ALIGN_JUSTIFY};
    std::vector<LPSTR> bars;
    ::EnumResourceNamesA(
        file.Get(), MAKEINTRESOURCEA(241),
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
            ((std::vector<LPSTR>*)param)->push_back(name);
            return TRUE;
        },
        (LONG_PTR)&bars);
    for (LPSTR bar : bars) {
        // The resource compiler's layout: width, height and count, then the commands, each
        // a DWORD (0: a separator).
        const std::string bytes = file.Bytes(MAKEINTRESOURCEA(241), bar);
        const DWORD* fields = (const DWORD*)bytes.data();
        for (size_t i = 0; bytes.size() >= 12 && i < fields[2] && 12 + 4 * (i + 1) <= bytes.size();
             ++i)
            if (fields[3 + i] != 0)
                ids.push_back(fields[3 + i]);
    }
    return ids;
}

TEST(ProgramFile, EveryToolbarButtonHasAStatusPromptAndAToolTip)
{
    ProgramFile file;
    ASSERT_NE(file.Get(), nullptr);
    // The framework's own commands take their texts from the framework's library.
    ProgramFile framework("Framework.dll");
    ASSERT_NE(framework.Get(), nullptr);
    const std::vector<UINT> ids = ToolbarCommands(file);
    EXPECT_GE(ids.size(), 30u) << "the main, rundown, slide-show, headers and formatting bars";
    for (UINT id : ids) {
        std::string text = file.String(id);
        if (text.empty())
            text = framework.String(id);
        const size_t newline = text.find('\n');
        EXPECT_TRUE(newline != std::string::npos && newline > 0 && newline + 1 < text.size())
            << id << ": \"" << text << "\"";
    }
}

} // namespace
