// What the line breaker measures with: a memory device context compatible with the
// prompter's, in text mapping mode, and the fonts made in it. One serves the paragraphs of a
// script as they are laid out one after another on one thread, so they share their fonts.
#pragma once
#include <windows.h>

#include <optional>

#include "PromptFontCache.h"
#include "fw/gdi_guard.h"

class prmptCBitmap;
class prmptFormatedPtrList;
struct PromptLayoutSettings;

class PromptLayoutContext
{
public:
    // Makes the device context, again and again until it is made: a paragraph laid out
    // without one would lose its text.
    explicit PromptLayoutContext(const PromptLayoutSettings& settings);
    PromptLayoutContext(const PromptLayoutContext&) = delete;
    PromptLayoutContext& operator=(const PromptLayoutContext&) = delete;

    HDC Dc() const { return m_dc->Get(); }
    PromptFontCache& Fonts() { return m_fonts; }

private:
    std::optional<CGdiMemoryDC> m_dc;
    PromptFontCache m_fonts;
};

// The line breaker (PromptLayout.h) in a context of the caller's.
int FormatLines(const PromptLayoutSettings& settings, PromptLayoutContext& context,
                prmptFormatedPtrList& runs, prmptCBitmap& bitmap);
