// The rich-text view's find and replace: the find dialog, finding down or up, whole words,
// and replacing one or all.
#include "richtext/TXView.h"

#include <algorithm>
#include <cctype>

#include "richtext/Codepage.h"
#include "richtext/TXBars.h"
#include "richtext/TXDoc.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichObject.h"
#include "richtext/TXHyperlinkDialog.h"
#include "richtext/TXTableDialog.h"
#include "richtext/TXParagraphDialog.h"
#include "richtext/TXRulerBar.h"
#include "richtext/TXViewIds.h"

namespace {

// Underscore, ASCII letters and digits, and every code unit above 0xBF count as word characters;
// other ASCII and 0x80 to 0xBF do not. Only the whole-word boundary test uses this.
bool IsWordChar(char16_t c) { return c == '_' || (c < 128 ? std::isalnum(c) != 0 : c > 0xBF); }

// Folding happens only when case is ignored: A to Z and the code units 0xC0 to 0xDE, except 0xD7,
// move up by 32. Every other character must match exactly, so case differences outside these
// ranges still count as different text.
char16_t Fold(char16_t c, bool matchCase)
{
    if (matchCase)
        return c;
    if (c >= 'A' && c <= 'Z')
        return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 32);
    return c;
}

// The position of the next (or previous) match of what in text, or npos.
size_t FindIn(const std::u16string& text, const std::u16string& what, size_t from, bool down,
              bool matchCase, bool wholeWord)
{
    // An empty needle, or one longer than the text, never matches; this also keeps the subtraction
    // for last from wrapping below zero.
    if (what.empty() || what.size() > text.size())
        return std::u16string::npos;
    // Code units are compared one by one after folding. With wholeWord, the units just before and
    // just after the match must not be word characters; the start and end of the text count as
    // boundaries.
    auto matchesAt = [&](size_t p) {
        for (size_t i = 0; i < what.size(); ++i)
            if (Fold(text[p + i], matchCase) != Fold(what[i], matchCase))
                return false;
        if (wholeWord) {
            if (p > 0 && IsWordChar(text[p - 1]))
                return false;
            if (p + what.size() < text.size() && IsWordChar(text[p + what.size()]))
                return false;
        }
        return true;
    };
    // last is the greatest start at which the needle still fits: a text of 10 and a needle of 3
    // give 7.
    const size_t last = text.size() - what.size();
    if (down) {
        // Searching down starts at from itself, so a match beginning exactly at from is found; a
        // from past last runs no passes.
        for (size_t p = from; p <= last; ++p)
            if (matchesAt(p))
                return p;
    } else {
        // Searching up tries only starts before from, capped at last + 1: from 5 tries 4, 3, 2, 1,
        // 0. The post-decrement stops after 0 without wrapping, and such a match may run on past
        // from.
        for (size_t p = std::min(from, last + 1); p-- > 0;)
            if (matchesAt(p))
                return p;
    }
    return std::u16string::npos;
}

} // namespace

BOOL CTXView::FindText(LPCSTR what, BOOL matchCase, BOOL wholeWord, BOOL searchDown)
{
    // A null pointer becomes an empty needle, which the UTF-16 overload turns down.
    return FindText(richtext::AnsiToUtf16(what ? what : ""), matchCase, wholeWord, searchDown);
}

BOOL CTXView::FindText(const std::u16string& needle, BOOL matchCase, BOOL wholeWord,
                       BOOL searchDown)
{
    if (!m_pTextControl || needle.empty())
        return FALSE;
    CTextControlCore& core = m_pTextControl->Core();
    size_t found;
    {
        // The lock spans reading the selection and the text so both come from one state; it is
        // released before SetSel.
        std::lock_guard<std::recursive_mutex> g(core.Lock());
        // Down starts at the selection's end and up ends before its start, so a match that is
        // already selected is passed over. There is no wrap-around, and on failure the selection
        // stays as it was.
        const size_t from = static_cast<size_t>(searchDown ? core.SelMax() : core.SelMin());
        found = FindIn(core.Document().Text(), needle, from, searchDown != FALSE,
                       matchCase != FALSE, wholeWord != FALSE);
    }
    if (found == std::u16string::npos)
        return FALSE;
    m_pTextControl->SetSel(static_cast<long>(found), static_cast<long>(found + needle.size()));
    return TRUE;
}

int CTXView::ReplaceAll(LPCSTR what, LPCSTR with, BOOL matchCase, BOOL wholeWord)
{
    return ReplaceAll(richtext::AnsiToUtf16(what ? what : ""),
                      richtext::AnsiToUtf16(with ? with : ""), matchCase, wholeWord);
}

int CTXView::ReplaceAll(const std::u16string& needle, const std::u16string& replacement,
                        BOOL matchCase, BOOL wholeWord)
{
    if (!m_pTextControl || needle.empty())
        return 0;
    CTextControlCore& core = m_pTextControl->Core();
    int count = 0;
    size_t from = 0;
    {
        // The undo group covers all replacements and ends at the closing brace, before
        // SyncWithCore.
        CTextControlCore::UndoGroup oneStep(core); // one Replace All, one undo step
        for (;;) {
            // The text is read again on each pass because the replacement before it changed it.
            size_t found = FindIn(core.Document().Text(), needle, from, true, matchCase != FALSE,
                                  wholeWord != FALSE);
            if (found == std::u16string::npos)
                break;
            // Each match is selected and replaced. The next search starts at the caret or one past
            // the match's start, whichever is later, so the loop always moves forward. count rises
            // on every pass, including matches that stay inside fields.
            core.SetSel(static_cast<long>(found), static_cast<long>(found + needle.size()));
            core.ReplaceSel(replacement);
            // A match inside a field stays (fields keep their text): go past it.
            from = std::max(static_cast<size_t>(core.Caret()), found + 1);
            ++count;
        }
    }
    // The argument tells the control whether anything was replaced.
    m_pTextControl->SyncWithCore(count > 0);
    return count;
}

void CTXView::ShowFindDialog(BOOL findOnly)
{
    // Only one modeless dialog exists at a time; asking again focuses the open one.
    if (m_pFindDialog && m_pFindDialog->GetSafeHwnd()) {
        m_pFindDialog->SetFocus();
        return;
    }
    if (m_pTextControl && m_pTextControl->Core().SelMin() != m_pTextControl->Core().SelMax())
        m_strFind = m_pTextControl->Core().SelectedText();
    m_pFindDialog = new CFindReplaceDialog;
    DWORD flags = m_bSearchDown ? FR_DOWN : 0;
    if (m_bMatchCase)
        flags |= FR_MATCHCASE;
    if (m_bWholeWord)
        flags |= FR_WHOLEWORD;
    if (!m_pFindDialog->Create(findOnly, m_strFind, m_strReplace, flags, this))
        m_pFindDialog = nullptr; // the dialog deletes itself
}

void CTXView::OnEditFind() { ShowFindDialog(TRUE); }
void CTXView::OnEditReplace() { ShowFindDialog(FALSE); }

// This repeats the last search in its last direction, or beeps if nothing was sought.
void CTXView::OnEditRepeat()
{
    if (m_strFind.empty())
        ::MessageBeep(MB_OK); // nothing was sought yet
    else
        FindAgain(m_bSearchDown);
}

void CTXView::FindAgain(BOOL searchDown)
{
    // The search uses the options remembered from the dialog.
    if (!FindText(m_strFind, m_bMatchCase, m_bWholeWord, searchDown))
        AfxMessageBox("The text sought was not found.", MB_OK | MB_ICONINFORMATION);
}

LRESULT CTXView::OnFindReplace(WPARAM, LPARAM lParam)
{
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetNotifier(lParam);
    if (!dialog)
        return 0;
    // On closing, the pointer is cleared so the next ShowFindDialog creates a new dialog.
    if (dialog->IsTerminating()) {
        m_pFindDialog = nullptr;
        return 0;
    }
    // Every option is saved before acting, so Repeat and later dialogs reuse them.
    m_strFind = dialog->GetFindStringUnicode();
    m_strReplace = dialog->GetReplaceStringUnicode();
    m_bMatchCase = dialog->MatchCase();
    m_bWholeWord = dialog->MatchWholeWord();
    m_bSearchDown = dialog->SearchDown();
    if (dialog->ReplaceAll()) {
        if (ReplaceAll(m_strFind, m_strReplace, m_bMatchCase, m_bWholeWord) == 0)
            AfxMessageBox("The text sought was not found.", MB_OK | MB_ICONINFORMATION);
    } else if (dialog->ReplaceCurrent()) {
        // The selection is replaced when it is the text sought; then the next one is found.
        if (m_pTextControl) {
            CTextControlCore& core = m_pTextControl->Core();
            const std::u16string selected = core.SelectedText();
            // Equal length together with a match at 0 means the whole selection is the sought text
            // under the case rule. Word boundaries are not tested here because the selection has
            // no neighbours.
            if (selected.size() == m_strFind.size() &&
                FindIn(selected, m_strFind, 0, true, m_bMatchCase != FALSE, false) == 0) {
                core.ReplaceSel(m_strReplace);
                m_pTextControl->SyncWithCore(true);
            }
        }
        // After Replace, the search always goes down, whatever direction was chosen.
        FindAgain(TRUE);
    } else if (dialog->FindNext()) {
        FindAgain(m_bSearchDown);
    }
    return 0;
}
