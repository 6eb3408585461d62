// The control's message table: the messages of its narrow and wide interfaces, answered
// over the document model.
#include "richtext/TextControlCore.h"

#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"

#include <cstring>

namespace {

TXPAIR* Pair(LPARAM lParam) { return reinterpret_cast<TXPAIR*>(lParam); }
// Text of the narrow interface, in the ANSI code page.
std::u16string Text(LPARAM lParam)
{
    // A null lParam reads as empty text.
    return richtext::AnsiToUtf16(lParam ? reinterpret_cast<const char*>(lParam) : "");
}

// Copies text in the ANSI code page into a caller's buffer of size bytes (0: unbounded),
// cut to fit with its terminator; returns the bytes written.
size_t CopyAnsi(const std::u16string& text, char* buffer, size_t size)
{
    const std::string ansi = richtext::Utf16ToAnsi(text);
    size_t n = ansi.size();
    // With size 4 and "hello", n becomes 3, the buffer holds "hel" and its terminator, and 3 is
    // returned. The buffer must not be null.
    if (size != 0 && n >= size)
        n = size - 1;
    std::memcpy(buffer, ansi.data(), n);
    buffer[n] = '\0';
    return n;
}

} // namespace

LRESULT CTextControlCore::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // handled stays true for every case of the switch and is reset to false only when msg matches
    // none of them; such messages return 0.
    handled = true;
    switch (msg) {
    case TXM_GETSEL:
        if (!lParam)
            return 0;
        // The pair is given as anchor then caret, not as lower then upper bound, so the direction
        // of the selection is kept.
        Pair(lParam)->first = m_anchor;
        Pair(lParam)->second = m_caret;
        return 1;
    case TXM_SETSEL:
        if (!lParam)
            return 0;
        SetSel(Pair(lParam)->first, Pair(lParam)->second);
        return 1;
    case TXM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_doc.Length());
    case TXM_GETTEXT:
        // wParam, when given, is the buffer's size; the text is cut to fit with its zero.
        if (!lParam)
            return 0;
        return static_cast<LRESULT>(
            CopyAnsi(m_doc.Text(), reinterpret_cast<char*>(lParam), wParam));
    case TXM_REPLACESEL:
        ReplaceSel(Text(lParam));
        return 1;
    case TXM_GETCARETLINECOL: {
        if (!lParam)
            return 0;
        size_t line = m_doc.LineOf(static_cast<size_t>(m_caret));
        Pair(lParam)->first = static_cast<LONG>(line);
        // The column is the caret's offset from the start of its line.
        Pair(lParam)->second =
            static_cast<LONG>(m_caret - static_cast<long>(m_doc.LineStart(line)));
        return 1;
    }
    case TXM_LINEINDEX: {
        size_t start = m_doc.LineStart(static_cast<size_t>(wParam));
        // A line start beyond the document's length gives -1.
        return start > m_doc.Length() ? -1 : static_cast<LRESULT>(start);
    }
    case TXM_GETLASTLINE:
        return static_cast<LRESULT>(m_doc.LastLine());
    case TXM_FIELDATCARET:
    case TXM_FIELDATINPUTPOS:
        return static_cast<LRESULT>(m_doc.FieldAt(static_cast<size_t>(m_caret)));
    case TXM_FIELDINSERT:
        return static_cast<LRESULT>(InsertField(static_cast<WORD>(wParam), Text(lParam)));
    case TXM_FIELDGETPOS: {
        const CRichField* f = m_doc.FindField(static_cast<DWORD>(wParam));
        if (!f || !lParam)
            return 0;
        // The pair holds the field's start plus one and its end. A field at 4 with length 3 gives
        // (5, 7).
        Pair(lParam)->first = static_cast<LONG>(f->start + 1);
        Pair(lParam)->second = static_cast<LONG>(f->end());
        return 1;
    }
    case TXM_FIELDGETTEXT: {
        const CRichField* f = m_doc.FindField(static_cast<DWORD>(wParam));
        if (!f || !lParam)
            return 0;
        // A size of 0 makes the copy unbounded, so the caller's buffer must fit the whole field
        // text and its terminator.
        CopyAnsi(m_doc.Text().substr(f->start, f->length), reinterpret_cast<char*>(lParam), 0);
        return 1;
    }
    case TXM_FIELDSETTEXT: {
        if (!m_doc.FindField(static_cast<DWORD>(wParam)))
            return 0;
        PushUndo(false);
        m_doc.SetFieldText(static_cast<DWORD>(wParam), Text(lParam));
        // Changing the field's text can shorten the document, so the anchor and caret are brought
        // back into range.
        m_anchor = Clamp(m_anchor);
        m_caret = Clamp(m_caret);
        m_modified = true;
        Changed();
        return 1;
    }
    case TXM_FIELDDELETE: {
        const CRichField* f = m_doc.FindField(static_cast<DWORD>(wParam));
        if (!f)
            return 0;
        PushUndo(false);
        // An lParam of 0 removes only the field and keeps its text, leaving every position where
        // it was.
        bool keepText = lParam == 0;
        long start = static_cast<long>(f->start), length = static_cast<long>(f->length);
        m_doc.DeleteField(static_cast<DWORD>(wParam), keepText);
        if (!keepText) {
            auto adjust = [&](long p) {
                // Positions after the field move back by its length, and positions inside it go to
                // its start. With start 5 and length 3, p=9 becomes 6, p=8 becomes 5, p=6 becomes
                // 5, and p=3 stays 3.
                return p >= start + length ? p - length : p > start ? start : p;
            };
            m_anchor = adjust(m_anchor);
            m_caret = adjust(m_caret);
        }
        m_modified = true;
        m_lastWasTyping = false;
        Changed();
        return 1;
    }
    case TXM_FIELDNEXT: {
        // Hyperlinks, images and objects are passed over: a caller that lists or deletes
        // the fields it walks must never reach them.
        DWORD id = m_doc.NextField(static_cast<DWORD>(wParam));
        while (id != 0 && m_doc.FindField(id)->IsContent())
            id = m_doc.NextField(id);
        return static_cast<LRESULT>(id);
    }
    case TXM_GOTOTARGET: {
        // The field id is read from lParam here, not wParam, and the caret collapses onto the
        // field's start.
        const CRichField* f = m_doc.FindField(static_cast<DWORD>(lParam));
        if (!f)
            return 0;
        SetSel(static_cast<long>(f->start), static_cast<long>(f->start));
        return 1;
    }
    case TXM_FIELDGETTYPE: {
        const CRichField* f = m_doc.FindField(static_cast<DWORD>(wParam));
        TXFIELDSETTYPE* t = reinterpret_cast<TXFIELDSETTYPE*>(lParam);
        if (!f || !t)
            return 0;
        t->nType = f->type;
        const std::string name = richtext::Utf16ToAnsi(f->typeText);
        if (t->lpszTypeText && t->nTypeTextLen > 0)
            CopyAnsi(f->typeText, t->lpszTypeText, static_cast<size_t>(t->nTypeTextLen));
        // The needed size, terminator included, is always reported back, so "abc" gives 4 whether
        // or not a buffer was filled.
        t->nTypeTextLen = static_cast<int>(name.size() + 1);
        return 1;
    }
    case TXM_FIELDSETTYPE: {
        const TXFIELDSETTYPE* t = reinterpret_cast<const TXFIELDSETTYPE*>(lParam);
        if (!t || !m_doc.FindField(static_cast<DWORD>(wParam)))
            return 0;
        std::string narrow;
        if (t->lpszTypeText) {
            // At most nTypeTextLen−1 bytes are read, stopping early at a zero. A length of zero or
            // less gives an empty name.
            size_t limit = t->nTypeTextLen > 0 ? static_cast<size_t>(t->nTypeTextLen - 1) : 0;
            narrow.assign(t->lpszTypeText, strnlen(t->lpszTypeText, limit));
        }
        return SetFieldType(static_cast<DWORD>(wParam), t->nType, richtext::AnsiToUtf16(narrow))
            ? 1
            : 0;
    }
    case TXM_SETSELCOLOR:
        if (!lParam || (wParam != TXCOLOR_TEXT && wParam != TXCOLOR_BACK))
            return 0;
        // The pair's first member is the text colour and its second the background; wParam chooses
        // which one is applied.
        SetSelColor(wParam == TXCOLOR_BACK,
                    static_cast<COLORREF>(wParam == TXCOLOR_BACK ? Pair(lParam)->second
                                                                 : Pair(lParam)->first));
        return 1;
    case TXM_GETSELCOLORS: {
        if (!lParam)
            return 0;
        CRichCharFormat f =
            SelMin() != SelMax() ? m_doc.FormatAt(static_cast<size_t>(SelMin())) : m_typing;
        Pair(lParam)->first = static_cast<LONG>(f.color);
        Pair(lParam)->second = static_cast<LONG>(f.hasBack ? f.back : 0xFFFFFF);
        return 1;
    }
    case TXM_SETSTYLE:
        if (wParam != TXSTYLE_BOLD && wParam != TXSTYLE_ITALIC && wParam != TXSTYLE_UNDERLINE)
            return 0;
        ToggleSelStyle(static_cast<UINT>(wParam));
        return 1;
    case WM_CLEAR:
        ClearSel();
        // The selection is cleared, yet the message returns 0 while still counting as handled.
        return 0;
    }
    handled = false;
    return 0;
}
