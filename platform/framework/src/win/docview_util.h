// Helpers the document, template and application code share.
#pragma once
#include "fw/win.h"

#include <string>

namespace fw {

// The file part of a path (after the last '\' or '/').
CString FileTitleOf(LPCSTR lpszPathName);
// String nID with "%1" replaced by lpsz1.
CString FormatString1(UINT nID, LPCSTR lpsz1);
std::u16string FormatString1(UINT nID, const std::u16string& text1);
// Sets a frame's title (unchanged, it is left alone). One with letters the code page lacks is
// handed to the system's own handling in UTF-16, past the framework's narrow procedure.
void SetFrameTitle(CWnd* pFrame, const std::u16string& title);
// Makes a window answer a request for its text in UTF-16 with the text the system keeps, as
// the system asks when it draws the title bar (and a maximised MDI child's title in the
// frame's): through the framework's narrow procedure the letters the code page lacks read '?'.
// Every other message goes on to the window's procedure as before.
void AnswerTitleInUnicode(HWND hWnd);

} // namespace fw
