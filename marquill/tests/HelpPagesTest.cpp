// The help the program opens, read from the compiled help file beside it: every menu path its
// pages name (marked <b class="menu">File &gt; Open...</b>) is a command the program's menus
// really have there, and every command of every menu bar has its place in the help under the
// path it really has.
#include <gtest/gtest.h>

#include <objbase.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ProgramFileSupport.h"

// The compiled help's storage (the system's reader of compiled help files). Declared outside
// any unnamed namespace: the compiler must not take a class nothing here derives from as one
// whose calls can never happen.
const GUID kItStorageClass = {
    0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const GUID kItStorageInterface = {
    0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
struct IItStorage : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD,
                                                                   IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR*, IStorage*, DWORD, SNB, DWORD,
                                                     IStorage**) = 0;
};

namespace {

// The pages of Marquill.chm, each by its name.
class HelpFile
{
public:
    HelpFile()
    {
        ::CoInitialize(nullptr);
        IItStorage* reader = nullptr;
        if (FAILED(::CoCreateInstance(kItStorageClass, nullptr, CLSCTX_INPROC_SERVER,
                                      kItStorageInterface, (void**)&reader)))
            return;
        const std::string path = ProgramFolder() + "Marquill.chm";
        const std::wstring wide(path.begin(), path.end());
        reader->StgOpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                               &m_storage);
        reader->Release();
    }
    ~HelpFile()
    {
        if (m_storage != nullptr)
            m_storage->Release();
        ::CoUninitialize();
    }
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;
    bool IsOpen() const { return m_storage != nullptr; }

    std::string Page(const std::string& name) const
    {
        const std::wstring wide(name.begin(), name.end());
        IStream* stream = nullptr;
        if (FAILED(m_storage->OpenStream(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                         &stream)))
            return std::string();
        std::string bytes;
        char buffer[4096];
        for (;;) {
            ULONG read = 0;
            const HRESULT result = stream->Read(buffer, sizeof buffer, &read);
            bytes.append(buffer, read);
            if (result != S_OK || read == 0)
                break;
        }
        stream->Release();
        return bytes;
    }
    // The topics of the table of contents.
    std::vector<std::string> Topics() const
    {
        std::vector<std::string> topics;
        const std::string contents = Page("Marquill.hhc");
        const std::regex local("name=\"Local\" value=\"([^\"]+)\"");
        for (std::sregex_iterator it(contents.begin(), contents.end(), local), end; it != end; ++it)
            topics.push_back((*it)[1]);
        return topics;
    }

private:
    IStorage* m_storage = nullptr;
};

using MenuPath = std::vector<std::string>;

std::string Joined(const MenuPath& path)
{
    std::string text;
    for (const std::string& part : path)
        text += (text.empty() ? "" : " > ") + part;
    return text;
}

// The menu paths a page names, each part as a person reads it.
std::vector<MenuPath> NamedPaths(const std::string& page)
{
    std::vector<MenuPath> paths;
    const std::regex marked("class=\"menu\">([^<]*)<");
    for (std::sregex_iterator it(page.begin(), page.end(), marked), end; it != end; ++it) {
        const std::string text = (*it)[1];
        MenuPath path;
        size_t start = 0;
        for (;;) {
            const size_t at = text.find("&gt;", start);
            path.push_back(MenuLabel(text.substr(start, at - start)));
            if (at == std::string::npos)
                break;
            start = at + 4;
        }
        for (std::string& part : path) {
            part.erase(0, part.find_first_not_of(' '));
            part.erase(part.find_last_not_of(' ') + 1);
        }
        paths.push_back(path);
    }
    return paths;
}

// Every command of the program's menu bars by its path (the framework's recent-file place
// left out).
std::set<MenuPath> MenuCommands(const ProgramFile& file)
{
    std::set<MenuPath> commands;
    std::function<void(HMENU, MenuPath)> walk = [&](HMENU menu, MenuPath path) {
        for (const MenuItem& item : Items(menu)) {
            MenuPath here = path;
            here.push_back(MenuLabel(item.text));
            if (item.sub != nullptr)
                walk(item.sub, here);
            else if (item.id != ID_FILE_MRU_FILE1)
                commands.insert(here);
        }
    };
    for (UINT id : kMenuBars) {
        HMENU bar = LoadMenuOf(file, id);
        if (bar == nullptr)
            continue;
        walk(bar, MenuPath());
        ::DestroyMenu(bar);
    }
    return commands;
}

TEST(HelpPages, NameOnlyMenuPathsTheProgramHasAndPlaceEveryMenuCommand)
{
    ProgramFile program;
    ASSERT_NE(program.Get(), nullptr);
    const std::set<MenuPath> commands = MenuCommands(program);
    ASSERT_GE(commands.size(), 60u);

    HelpFile help;
    ASSERT_TRUE(help.IsOpen());
    const std::vector<std::string> topics = help.Topics();
    ASSERT_GE(topics.size(), 7u);
    std::set<MenuPath> named;
    for (const std::string& topic : topics) {
        const std::string page = help.Page(topic);
        ASSERT_FALSE(page.empty()) << topic;
        for (const MenuPath& path : NamedPaths(page)) {
            EXPECT_EQ(commands.count(path), 1u)
                << topic << " names " << Joined(path) << ", which no menu has";
            named.insert(path);
        }
    }
    for (const MenuPath& command : commands)
        EXPECT_EQ(named.count(command), 1u) << Joined(command) << " has no place in the help";
}

// The keys a person edits a script with (those of the script window's Edit menu and those no
// menu shows), and the paragraph direction's keys beside them, are named on the writing page.
TEST(HelpPages, TheWritingPageNamesTheEditingKeys)
{
    ProgramFile program;
    ASSERT_NE(program.Get(), nullptr);
    HMENU bar = LoadMenuOf(program, IDR_SCRIPTTYPE);
    ASSERT_NE(bar, nullptr);
    std::set<UINT> onEdit, onAnyMenu;
    std::function<void(HMENU, bool)> walk = [&](HMENU menu, bool edit) {
        for (const MenuItem& item : Items(menu)) {
            if (item.sub != nullptr)
                walk(item.sub, edit || MenuLabel(item.text) == "Edit");
            else {
                onAnyMenu.insert(item.id);
                if (edit)
                    onEdit.insert(item.id);
            }
        }
    };
    walk(bar, false);
    ::DestroyMenu(bar);
    ASSERT_FALSE(onEdit.empty());

    // The script window's keys, as the resource keeps them: flags, key, command, padding.
    const std::string table = program.Bytes(RT_ACCELERATOR, MAKEINTRESOURCEA(IDR_SCRIPTTYPE));
    ASSERT_GE(table.size(), 8u);
    std::vector<std::string> keys;
    for (size_t at = 0; at + 8 <= table.size(); at += 8) {
        WORD entry[4];
        memcpy(entry, table.data() + at, sizeof entry);
        const BYTE flags = static_cast<BYTE>(entry[0]);
        const WORD key = entry[1], command = entry[2];
        if (onEdit.count(command) || !onAnyMenu.count(command)) {
            std::string name = (flags & FCONTROL) ? "Ctrl+" : "";
            name += (flags & FALT) ? "Alt+" : "";
            name += (flags & FSHIFT) ? "Shift+" : "";
            if (key >= 'A' && key <= 'Z')
                name += static_cast<char>(key);
            else if (key >= VK_F1 && key <= VK_F12)
                name += "F" + std::to_string(key - VK_F1 + 1);
            else
                name += "key " + std::to_string(key);
            keys.push_back(name);
        }
        if (flags & 0x80) // the table's last entry
            break;
    }
    ASSERT_GE(keys.size(), 9u);
    keys.push_back("Ctrl with the right Shift");
    keys.push_back("Ctrl with the left Shift");

    HelpFile help;
    ASSERT_TRUE(help.IsOpen());
    const std::string page = help.Page("writing.htm");
    ASSERT_FALSE(page.empty());
    for (const std::string& name : keys) {
        // The name whole: "Ctrl+A" is not a part of "Ctrl+Alt".
        bool named = false;
        for (size_t at = page.find(name); at != std::string::npos && !named;
             at = page.find(name, at + 1)) {
            const char next = at + name.size() < page.size() ? page[at + name.size()] : ' ';
            named = !isalnum(static_cast<unsigned char>(next)) && next != '+';
        }
        EXPECT_TRUE(named) << "the writing page does not name " << name;
    }
}

} // namespace
