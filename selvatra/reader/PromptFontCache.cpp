// The prompter's fonts, made once for each face, character set and style.
#include "PromptFontCache.h"

#include "PromptLayout.h"

PromptFontCache::Font::Font(const LOGFONTA& lf) : m_font(CreateFontIndirectA(&lf)) { }

PromptFontCache::Font::~Font()
{
    if (m_script)
        ScriptFreeCache(&m_script);
}

HFONT PromptFontCache::Font::Get() const
{
    return m_font.Get() ? m_font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

const TEXTMETRICA& PromptFontCache::Font::Metrics(HDC hdc)
{
    if (!m_measured) {
        CGdiSelection selected(hdc, Get());
        m_measured = GetTextMetricsA(hdc, &m_metrics) != FALSE;
    }
    return m_metrics;
}

PromptFontCache::Font& PromptFontCache::Of(const LOGFONTA& lf)
{
    // The rest of the font is the prompter's, the same for every run.
    const std::string key = std::string(lf.lfFaceName) + "|" + std::to_string(lf.lfCharSet) + "|" +
        std::to_string(lf.lfWeight) + "|" + std::to_string(lf.lfItalic) + "|" +
        std::to_string(lf.lfStrikeOut) + "|" + std::to_string(lf.lfUnderline);
    std::unique_ptr<Font>& font = m_fonts[key];
    if (!font)
        font = std::make_unique<Font>(lf);
    return *font;
}

PromptFontCache::Font& PromptFontCache::Of(const prmptFormatedText* run)
{
    return Of(RunLogFont(m_settings, run));
}
