// CScriptFileDialog: the file dialog of scripts. Choosing another file type in a save
// dialog gives the name typed so far that type's extension, so "news.rtf" saved as text
// becomes "news.txt".
#pragma once
#include "framework.h"

#include "ScriptFormat.h"

class CScriptFileDialog : public CFileDialog
{
public:
    CScriptFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, DWORD dwFlags,
                      const ScriptFormatFilter& filter, CWnd* pParentWnd);

    void OnTypeChange(HWND hWndDialog) override;

private:
    const ScriptFormatFilter& m_filter;
};
