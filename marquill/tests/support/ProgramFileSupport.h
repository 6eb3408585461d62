// Marquill.exe read for its resources, as the shell and the system read them: the tests of the
// program's icons, menus, toolbar texts and help share it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "MarquillResource.h"
#include "ProgramWindows.h"
#include "fw/stdids.h"

// A file of the program (Marquill.exe, or a library beside it) loaded for its resources only.
class ProgramFile
{
public:
    explicit ProgramFile(const char* name = "Marquill.exe")
        : m_module(
              ::LoadLibraryExA((ProgramFolder() + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    { }
    ~ProgramFile()
    {
        if (m_module != nullptr)
            ::FreeLibrary(m_module);
    }
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;
    HMODULE Get() const { return m_module; }

    std::string Bytes(LPCSTR type, LPCSTR name) const
    {
        HRSRC found = ::FindResourceA(m_module, name, type);
        HGLOBAL loaded = found ? ::LoadResource(m_module, found) : nullptr;
        const char* data = loaded ? (const char*)::LockResource(loaded) : nullptr;
        return data ? std::string(data, ::SizeofResource(m_module, found)) : std::string();
    }
    std::string String(UINT id) const
    {
        char text[512] = {};
        ::LoadStringA(m_module, id, text, sizeof text);
        return text;
    }

private:
    HMODULE m_module;
};

// One item of a menu (separators left out).
struct MenuItem
{
    std::string text; // as the menu holds it, shortcut after a tab
    UINT id; // 0 for a submenu
    HMENU sub;
};

inline std::vector<MenuItem> Items(HMENU menu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[256] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        ::GetMenuItemInfoA(menu, (UINT)i, TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            continue;
        items.push_back({text, info.hSubMenu ? 0 : info.wID, info.hSubMenu});
    }
    return items;
}

// The text as a person reads it: no access-key marks, no shortcut, no "..." (a help page
// names "File > Open" for "&Open...\tCtrl+O").
inline std::string MenuLabel(const std::string& text)
{
    std::string label;
    for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        label += text[i];
    }
    while (!label.empty() && (label.back() == '.' || label.back() == ' '))
        label.pop_back();
    return label;
}

// The menu bars of the program's windows: the main window's alone, and a script window's with
// and without the slide-show commands.
inline const UINT kMenuBars[] = {IDR_MAINFRAME_MENU, IDR_SCRIPTTYPE_PP, IDR_SCRIPTTYPE};

inline HMENU LoadMenuOf(const ProgramFile& file, UINT id)
{
    const std::string bytes = file.Bytes(RT_MENU, MAKEINTRESOURCEA(id));
    return bytes.empty() ? nullptr : ::LoadMenuIndirectA(bytes.data());
}
