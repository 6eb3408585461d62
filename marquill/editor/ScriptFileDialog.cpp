// The script file dialog: a save dialog's name follows the file type chosen.
#include "ScriptFileDialog.h"

#include <algorithm>

namespace {
// The dialog's file-name box: an edit in some versions of the system's dialog, a combo box
// in others.
const int kFileNameEdit = 0x480; // edt1
const int kFileNameCombo = 0x47C; // cmb13
} // namespace

CScriptFileDialog::CScriptFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, DWORD dwFlags,
                                     const ScriptFormatFilter& filter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, nullptr, dwFlags, filter.filter.c_str(), pParentWnd),
      m_filter(filter)
{ }

void CScriptFileDialog::OnTypeChange(HWND hWndDialog)
{
    if (m_bOpenFileDialog)
        return;
    const std::string extension =
        m_filter.DefaultExtension(m_filter.TableIndex((int)m_ofn.nFilterIndex));
    if (extension.empty())
        return;
    ::SendMessageA(hWndDialog, CDM_SETDEFEXT, 0, (LPARAM)extension.c_str());
    char typed[MAX_PATH] = "";
    ::SendMessageA(hWndDialog, CDM_GETSPEC, sizeof typed, (LPARAM)typed);
    std::string name(typed);
    if (name.empty() || name.find_first_of("*?") != std::string::npos)
        return; // nothing typed yet, or a pattern the user is browsing with
    const size_t slash = name.find_last_of("\\/");
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.erase(dot);
    name += "." + extension;
    for (int id : {kFileNameEdit, kFileNameCombo})
        if (::GetDlgItem(hWndDialog, id) != nullptr)
            ::SendMessageA(hWndDialog, CDM_SETCONTROLTEXT, (WPARAM)id, (LPARAM)name.c_str());
}
