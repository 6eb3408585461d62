// The script as the prompter takes it: its RTF, the paragraph the caret stands in, and the
// caret put at the start of a paragraph the presenter reached.
#include "ScriptView.h"

#include <algorithm>

CString CMyTXWordsView::GetEditorRtf()
{
    CByteArray bytes;
    if (!m_pTextControl || !m_pTextControl->SaveToMemory(bytes, TXFORMAT_RTF, 0))
        return CString();
    bytes.Add(0);
    CString text(reinterpret_cast<const char*>(bytes.GetData()));
    text.Replace("'ffffff", "'");
    text.Replace("'FFFFFF", "'");
    return text;
}

int CMyTXWordsView::CaretParagraph()
{
    if (!m_pTextControl)
        return 0;
    const TXPAIR sel = GetSelPair();
    const std::u16string text = m_pTextControl->Core().SnapshotText().text;
    size_t p = static_cast<size_t>(std::max(sel.second, 0L));
    while (p < text.size() && text[p] == u'\n')
        ++p;
    int count = 0;
    for (size_t i = 0; i < p && i < text.size(); ++i)
        if (text[i] == u'\n')
            ++count;
    return count;
}

namespace {

// Where a header line ("[", a word, "]" and nothing above a blank up to the first line feed)
// ends: the offset of its line feed; npos when the text starts with none.
size_t HeaderLineEnd(const std::u16string& text)
{
    const size_t close = text.find(u']'), feed = text.find(u'\n');
    if (text.empty() || text[0] != u'[' || close == std::u16string::npos ||
        feed == std::u16string::npos || close > feed)
        return std::u16string::npos;
    for (size_t i = close + 1; i < feed; ++i) {
        // Bytes are compared as signed: characters from 128 on count as blank.
        const char16_t c = text[i];
        if (c > 32 && c < 128)
            return std::u16string::npos;
    }
    return feed;
}

} // namespace

bool CMyTXWordsView::StartsWithHeaderLine()
{
    return m_pTextControl &&
        HeaderLineEnd(m_pTextControl->Core().SnapshotText().text) != std::u16string::npos;
}

long CMyTXWordsView::GoToParagraph(int paragraph)
{
    if (!m_pTextControl)
        return 0;
    const std::u16string text = m_pTextControl->Core().SnapshotText().text;
    const size_t headerEnd = HeaderLineEnd(text);
    const bool header = headerEnd != std::u16string::npos;
    const long e = header ? static_cast<long>(headerEnd) : 0;
    long caret;
    if (paragraph <= 0) {
        caret = header ? e + 1 : 0;
    } else {
        caret = e;
        bool past = false;
        for (int k = 0; k < paragraph; ++k) {
            const size_t next =
                text.find(u'\n', static_cast<size_t>(caret) + (k || header ? 1 : 0));
            if (next == std::u16string::npos) {
                past = true;
                break;
            }
            caret = static_cast<long>(next);
        }
        // A paragraph past the last line feed: the end of the text.
        caret = past ? static_cast<long>(text.size()) : caret + 1;
    }
    SetSelPair(caret, caret);
    return caret;
}
