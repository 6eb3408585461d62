// The control's character formats: colours, styles and fonts of the selection or of what is
// typed next.
#include "richtext/TextControlCore.h"

template<typename F>
void CTextControlCore::ApplyCharChange(F apply)
{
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
    auto flag = [style](CRichCharFormat& f) -> bool& {
        return style == TXSTYLE_BOLD ? f.bold : style == TXSTYLE_ITALIC ? f.italic : f.underline;
    };
    if (SelMin() == SelMax()) {
        flag(m_typing) = !flag(m_typing);
    } else {
        bool all = true;
        for (long i = SelMin(); i < SelMax() && all; ++i) {
            CRichCharFormat f = m_doc.FormatAt(static_cast<size_t>(i));
            all = flag(f);
        }
        PushUndo(false);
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
    m_typing.face = face;
    m_typing.halfPoints = halfPoints;
}

void CTextControlCore::SetSelCharFormat(const CRichCharFormat& format)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto apply = [&format](CRichCharFormat& f) {
        f.face = format.face;
        f.charset = format.charset;
        f.family = format.family;
        f.halfPoints = format.halfPoints;
        f.bold = format.bold;
        f.italic = format.italic;
        f.underline = format.underline;
        f.strike = format.strike;
        f.color = format.color;
    };
    ApplyCharChange(apply);
}

CRichCharFormat CTextControlCore::SelCharFormat() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return SelMin() < SelMax() ? m_doc.FormatAt(static_cast<size_t>(SelMin())) : m_typing;
}
