// The control's character formats: colours, styles and fonts of the selection or of what is
// typed next.
#include "richtext/TextControlCore.h"

template<typename F>
void CTextControlCore::ApplyCharChange(F apply)
{
    // The typing format changes even with an empty selection, so the change applies to what is
    // typed next. The document and the undo stack are touched only when there is a selected range.
    apply(m_typing);
    if (SelMin() != SelMax()) {
        PushUndo(false);
        m_doc.ChangeFormat(static_cast<size_t>(SelMin()), static_cast<size_t>(SelMax()), apply);
        m_modified = true;
    }
    m_lastWasTyping = false;
    Changed();
}

void CTextControlCore::SetSelColor(bool background, COLORREF color)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto apply = [&](CRichCharFormat& f) {
        if (background) {
            f.hasBack = true;
            f.back = color;
        } else {
            f.color = color;
        }
    };
    ApplyCharChange(apply);
}

void CTextControlCore::ToggleSelStyle(UINT style)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // Returns a reference to the flag chosen by style. Any value other than bold or italic selects
    // underline.
    auto flag = [style](CRichCharFormat& f) -> bool& {
        return style == TXSTYLE_BOLD ? f.bold : style == TXSTYLE_ITALIC ? f.italic : f.underline;
    };
    // With no selection only the typing format flips; nothing is pushed to undo and the document
    // is not marked modified.
    if (SelMin() == SelMax()) {
        flag(m_typing) = !flag(m_typing);
    } else {
        bool all = true;
        // all stays true only while every selected character has the flag, and the loop stops at
        // the first one that lacks it.
        for (long i = SelMin(); i < SelMax() && all; ++i) {
            CRichCharFormat f = m_doc.FormatAt(static_cast<size_t>(i));
            all = flag(f);
        }
        PushUndo(false);
        // Everything is cleared when all characters had the flag; otherwise everything is set. For
        // "ab" with only 'a' bold, all is false and both become bold. The typing format follows
        // the same choice.
        m_doc.ChangeFormat(static_cast<size_t>(SelMin()), static_cast<size_t>(SelMax()),
                           [&](CRichCharFormat& f) { flag(f) = !all; });
        flag(m_typing) = !all;
        m_modified = true;
    }
    m_lastWasTyping = false;
    Changed();
}

void CTextControlCore::SetTypingFont(const std::string& face, int halfPoints)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // Only the format of what is typed next changes; no undo step, no modified mark and no change
    // notification.
    m_typing.face = face;
    m_typing.halfPoints = halfPoints;
}

void CTextControlCore::SetSelCharFormat(const CRichCharFormat& format, unsigned parts)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto apply = [&format, parts](CRichCharFormat& f) {
        // Face, charset and family travel together under kCharFace.
        if (parts & kCharFace) {
            f.face = format.face;
            f.charset = format.charset;
            f.family = format.family;
        }
        if (parts & kCharSize)
            f.halfPoints = format.halfPoints;
        if (parts & kCharBold)
            f.bold = format.bold;
        if (parts & kCharItalic)
            f.italic = format.italic;
        if (parts & kCharUnderline)
            f.underline = format.underline;
        if (parts & kCharStrike)
            f.strike = format.strike;
        if (parts & kCharColor)
            f.color = format.color;
    };
    ApplyCharChange(apply);
}

unsigned CTextControlCore::SelCharMixedParts() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const size_t lo = static_cast<size_t>(SelMin()), hi = static_cast<size_t>(SelMax());
    const std::u16string& text = m_doc.Text();
    // The characters that count: the line ends too only when there is nothing else.
    bool textOnly = false;
    // textOnly becomes true as soon as one selected character is not a line end; the scan then
    // stops.
    for (size_t i = lo; i < hi && !textOnly; ++i)
        textOnly = text[i] != u'\n';
    const CRichCharFormat* first = nullptr;
    unsigned mixed = 0;
    uint16_t last = 0;
    // Each format is compared against the first counted one. Neighbouring characters with the same
    // format index are skipped, so a run is checked once. An empty selection returns 0.
    for (size_t i = lo; i < hi; ++i) {
        if (textOnly && text[i] == u'\n')
            continue;
        const uint16_t index = m_doc.FormatIndexAt(i);
        if (first != nullptr && index == last)
            continue;
        last = index;
        const CRichCharFormat& f = m_doc.FormatByIndex(index);
        if (first == nullptr) {
            first = &f;
            continue;
        }
        // Face counts as mixed when either the face name or the charset differs; family is not
        // compared.
        if (f.face != first->face || f.charset != first->charset)
            mixed |= kCharFace;
        if (f.halfPoints != first->halfPoints)
            mixed |= kCharSize;
        if (f.bold != first->bold)
            mixed |= kCharBold;
        if (f.italic != first->italic)
            mixed |= kCharItalic;
        if (f.underline != first->underline)
            mixed |= kCharUnderline;
        if (f.strike != first->strike)
            mixed |= kCharStrike;
        if (f.color != first->color)
            mixed |= kCharColor;
    }
    return mixed;
}

CRichCharFormat CTextControlCore::SelCharFormat() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (SelMin() >= SelMax())
        return m_typing;
    // The first character that is not a line end (the first line end when all are).
    const std::u16string& text = m_doc.Text();
    size_t at = static_cast<size_t>(SelMin());
    // For "\n\nx" this stops at the 'x' at offset 2. For "\n\n" it stops at the last line end, and
    // the next test sends it back to SelMin.
    while (at + 1 < static_cast<size_t>(SelMax()) && text[at] == u'\n')
        ++at;
    if (text[at] == u'\n')
        at = static_cast<size_t>(SelMin());
    return m_doc.FormatAt(at);
}
