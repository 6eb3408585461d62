// The text control's clipboard: copy, cut and paste, in our own format, RTF and text, and
// what the clipboard holds that the control pastes.
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"
#include "richtext/ObjectPainter.h"
#include "richtext/TXBars.h"

#include <algorithm>

namespace {

UINT OwnClipboardFormat()
{
    // The id is registered on the first call and reused. The same name returns the same id in
    // every process.
    static UINT format = ::RegisterClipboardFormatA("Marquill Rich Text");
    return format;
}

UINT RtfClipboardFormat()
{
    static UINT format = ::RegisterClipboardFormatA("Rich Text Format");
    return format;
}

bool HoldsFormatted()
{
    return ::IsClipboardFormatAvailable(OwnClipboardFormat()) ||
        ::IsClipboardFormatAvailable(RtfClipboardFormat());
}

bool HoldsText()
{
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}

} // namespace

// Lists what a paste could take: formatted when the own format or RTF is present, unformatted when
// either kind of text is present. Empty when neither is present.
std::vector<CTXTextControl::PasteKind> CTXTextControl::ClipboardKinds()
{
    std::vector<PasteKind> kinds;
    if (HoldsFormatted())
        kinds.push_back(PASTE_FORMATTED);
    if (HoldsText())
        kinds.push_back(PASTE_UNFORMATTED);
    return kinds;
}

void CTXTextControl::Copy()
{
    // An empty selection leaves the clipboard as it was.
    if (m_core.SelMin() == m_core.SelMax())
        return;
    CRichDocument part = m_core.SelectedDocument();
    // The selection is written out before the clipboard is opened.
    std::string rtf = richtext::WriteRtf(part), own = richtext::WriteNative(part);
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    // Copies bytes into moveable global memory, optionally followed by a null. A successful
    // SetClipboardData hands the memory to the clipboard; otherwise it is freed here.
    auto put = [](UINT format, const std::string& bytes, bool terminate) {
        HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + (terminate ? 1 : 0));
        if (!mem)
            return;
        char* p = static_cast<char*>(::GlobalLock(mem));
        memcpy(p, bytes.data(), bytes.size());
        if (terminate)
            p[bytes.size()] = '\0';
        ::GlobalUnlock(mem);
        if (!::SetClipboardData(format, mem))
            ::GlobalFree(mem);
    };
    const std::u16string wide = richtext::PlainTextOf(part);
    put(CF_TEXT, richtext::Utf16ToAnsi(wide), true);
    // The UTF-16 text goes with its terminating null: (size + 1) × 2 bytes.
    put(CF_UNICODETEXT,
        std::string(reinterpret_cast<const char*>(wide.c_str()),
                    (wide.size() + 1) * sizeof(char16_t)),
        false);
    put(RtfClipboardFormat(), rtf, true);
    put(OwnClipboardFormat(), own, false);
    ::CloseClipboard();
}

// Cut copies and then removes the selection; with nothing selected it does nothing.
void CTXTextControl::Cut()
{
    if (m_core.SelMin() == m_core.SelMax())
        return;
    Copy();
    m_core.ClearSel();
    Refresh(true);
}

void CTXTextControl::Paste() { PasteAs(PASTE_BEST); }

// Tries formats in order (own, RTF, UTF-16 text, ANSI text) and the first one read wins.
// PASTE_FORMATTED tries only the first two, PASTE_UNFORMATTED only the last two, and any other
// kind tries all four.
void CTXTextControl::PasteAs(PasteKind kind)
{
    if (!::OpenClipboard(m_hWnd))
        return;
    auto get = [](UINT format, std::string& out) {
        HANDLE h = ::GetClipboardData(format);
        if (!h)
            return false;
        const char* p = static_cast<const char*>(::GlobalLock(h));
        if (!p)
            return false;
        // The block can be larger than what was written, so the text formats below are cut at
        // their first null.
        size_t size = ::GlobalSize(h);
        out.assign(p, size);
        ::GlobalUnlock(h);
        return true;
    };
    std::string bytes, error;
    CRichDocument doc;
    bool ok = false;
    const bool formatted = kind != PASTE_UNFORMATTED, text = kind != PASTE_FORMATTED;
    if (formatted && get(OwnClipboardFormat(), bytes))
        ok = richtext::ReadNative(bytes, doc, error);
    if (formatted && !ok && get(RtfClipboardFormat(), bytes)) {
        bytes.resize(strnlen(bytes.c_str(), bytes.size()));
        ok = richtext::ReadRtf(bytes, doc, error);
    }
    if (text && !ok && get(CF_UNICODETEXT, bytes)) {
        // Takes size / 2 units, dropping any odd byte, then cuts at the first null. For example,
        // 11 bytes give 5 units.
        std::u16string wide(bytes.size() / 2, u'\0');
        memcpy(&wide[0], bytes.data(), wide.size() * 2);
        wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
        // The document is reset so nothing from a failed read above stays in it, and the text
        // takes the typing format.
        doc = CRichDocument();
        doc.Append(wide, m_core.TypingFormat());
        ok = true;
    }
    if (text && !ok && get(CF_TEXT, bytes)) {
        bytes.resize(strnlen(bytes.c_str(), bytes.size()));
        doc = CRichDocument();
        doc.Append(richtext::AnsiToUtf16(bytes), m_core.TypingFormat());
        ok = true;
    }
    ::CloseClipboard();
    // If nothing could be read, the selection stays as it was.
    if (!ok)
        return;
    m_core.ReplaceSelWith(doc);
    Refresh(true);
}
