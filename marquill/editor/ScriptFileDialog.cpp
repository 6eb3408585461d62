// The script file dialog: a save dialog's name follows the file type chosen.
#include "ScriptFileDialog.h"

#include "fw/codepage.h"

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
    // The dialog is a Unicode one: the name typed so far in whatever letters, the extension's
    // letters as UTF-16.
    const std::u16string wideExtension = fw::AnsiToUtf16(extension);
    ::SendMessageW(hWndDialog, CDM_SETDEFEXT, 0, (LPARAM)wideExtension.c_str());
    wchar_t typed[MAX_PATH] = L"";
    ::SendMessageW(hWndDialog, CDM_GETSPEC, MAX_PATH, (LPARAM)typed);
    std::u16string name(reinterpret_cast<const char16_t*>(typed));
    if (name.empty() || name.find_first_of(u"*?") != std::u16string::npos)
        return; // nothing typed yet, or a pattern the user is browsing with
    const size_t slash = name.find_last_of(u"\\/");
    const size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
        name.erase(dot);
    name += u"." + wideExtension;
    for (int id : {kFileNameEdit, kFileNameCombo})
        if (::GetDlgItem(hWndDialog, id) != nullptr)
            ::SendMessageW(hWndDialog, CDM_SETCONTROLTEXT, (WPARAM)id, (LPARAM)name.c_str());
}
