// The prompter's fonts for laying out and drawing lines: one for each face, character set and
// style, made on first use and freed with the cache, each with the script engine's cache of
// it. A cache serves one thread at a time: the line breaker keeps one for a paragraph, the
// renderer one for a paragraph's image, so a paragraph's pieces share their fonts.
#pragma once
#include <windows.h>

#include <usp10.h>

#include <map>
#include <memory>
#include <string>

#include "fw/gdi_guard.h"

class prmptFormatedText;
struct PromptLayoutSettings;

class PromptFontCache
{
public:
    class Font
    {
    public:
        explicit Font(const LOGFONTA& lf);
        ~Font();
        Font(const Font&) = delete;
        Font& operator=(const Font&) = delete;

        // The font, or the system's when it could not be made.
        HFONT Get() const;
        // The script engine's cache of the font (fw/script_shaping.h).
        SCRIPT_CACHE* Script() { return &m_script; }
        // The font's metrics, measured on hdc the first time.
        const TEXTMETRICA& Metrics(HDC hdc);
        // Its ascent (the height above its baseline) and descent (below it).
        int Ascent(HDC hdc) { return int(Metrics(hdc).tmAscent); }
        int Descent(HDC hdc) { return int(Metrics(hdc).tmDescent); }

    private:
        CGdiHandle<HFONT> m_font;
        SCRIPT_CACHE m_script = nullptr;
        TEXTMETRICA m_metrics = {};
        bool m_measured = false;
    };

    explicit PromptFontCache(const PromptLayoutSettings& settings) : m_settings(settings) { }
    PromptFontCache(const PromptFontCache&) = delete;
    PromptFontCache& operator=(const PromptFontCache&) = delete;

    // The font of lf (the prompter's height and quality, a run's face, set and style).
    Font& Of(const LOGFONTA& lf);
    // The font a run or piece is drawn in: the prompter's with its face, set and style
    // (RunLogFont).
    Font& Of(const prmptFormatedText* run);

private:
    const PromptLayoutSettings& m_settings;
    // By face, character set, weight, italic, strike-out and underline.
    std::map<std::string, std::unique_ptr<Font>> m_fonts;
};
