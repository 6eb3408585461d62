// Prompter text laid out and drawn by the system's script engine.
#include "PromptShapedText.h"

#include <algorithm>
#include <utility>

#include "PromptLayout.h"
#include "PromptModel.h"
#include "fw/codepage.h"

// Joins the stretches' texts into one string and records where each stretch starts, plus a final
// entry equal to the total length. Stretch i therefore spans m_starts[i] up to m_starts[i + 1],
// which is what the font callback and Widths rely on.
PromptShapedText::PromptShapedText(HDC hdc, std::vector<Stretch> stretches, bool rightToLeft)
    : m_stretches(std::move(stretches))
{
    for (const Stretch& s : m_stretches) {
        m_starts.push_back(m_text.size());
        m_text += s.text;
    }
    m_starts.push_back(m_text.size());
    size_t stretch = 0; // the runs are asked for in logical order
    m_runs = fw::ShapeLine(hdc, m_text.data(), m_text.size(), rightToLeft, [&](size_t a, size_t b) {
        // The engine asks for ranges in logical order, so the stretch index only ever moves
        // forward. The closing entry in m_starts stops the scan for any start inside the text.
        while (m_starts[stretch + 1] <= a)
            ++stretch; // past the stretches that end here (empty ones too)
        Stretch& s = m_stretches[stretch];
        fw::RunFont font;
        font.font = s.font ? s.font->Get() : nullptr;
        font.cache = s.font ? s.font->Script() : nullptr;
        font.owner = &s;
        // Cutting the range at the stretch's end keeps each shaped run within one stretch, so a
        // run never spans a change of font.
        font.end = std::min(b, m_starts[stretch + 1]);
        return font;
    });
    for (const fw::ShapedRun& run : m_runs)
        m_width += run.width;
}

// Returns one width per UTF-16 unit of the stretch, or an empty vector for an index past the last
// stretch. Each run of that stretch copies its widths in at its offset from the stretch's start;
// units that no run covers stay 0.
std::vector<int> PromptShapedText::Widths(size_t stretch) const
{
    std::vector<int> widths(stretch < m_stretches.size() ? m_stretches[stretch].text.size() : 0);
    for (const fw::ShapedRun& run : m_runs) {
        if (StretchOf(run) != stretch)
            continue;
        const std::vector<int> own = fw::RunWidths(run);
        std::copy(own.begin(), own.end(), widths.begin() + long(run.start - m_starts[stretch]));
    }
    return widths;
}

int PromptShapedText::Draw(HDC hdc, int x, int y, int baseline)
{
    SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // Runs are drawn in visual order and each one moves x by its shaped width, so the returned x
    // is the right edge of the line.
    for (int index : fw::VisualOrderOf(m_runs)) {
        const fw::ShapedRun& run = m_runs[size_t(index)];
        const Stretch& stretch = m_stretches[StretchOf(run)];
        SetTextColor(hdc, stretch.colour);
        // A stand-in face stands on the same baseline as the others, whatever its own ascent.
        const int top =
            baseline >= 0 && stretch.font ? y + baseline - stretch.font->Ascent(hdc) : y;
        fw::DrawShapedRun(hdc, m_text.data(), x, top, run);
        x += run.width;
    }
    return x;
}

bool NeedsScriptEngine(const std::vector<const prmptFormatedText*>& runs)
{
    return std::any_of(runs.begin(), runs.end(), [](const prmptFormatedText* run) {
        return run->GetText() &&
            fw::NeedsScriptEngine(run->GetText(), size_t(run->GetTextLength()));
    });
}

bool DrawnInCodePage(wchar_t c) { return fw::CodePageHoldsChar(char32_t(c)); }

// A code-page run keeps only the characters the code page can draw. Any other string type is
// returned unchanged.
std::wstring ShownText(const std::wstring& text, int stringType)
{
    if (stringType != ST_CODEPAGE)
        return text;
    std::wstring shown;
    for (wchar_t c : text)
        if (DrawnInCodePage(c))
            shown += c;
    return shown;
}

std::wstring ShownText(const prmptFormatedText* run)
{
    const wchar_t* text = run->GetText();
    if (!text)
        return std::wstring();
    return ShownText(std::wstring(text, size_t(run->GetTextLength())), int(run->m_eStringType));
}

int DrawShapedLine(const PromptLayoutSettings& settings, PromptFontCache& fonts, HDC hdc,
                   tagFormatedLine* line, int y)
{
    std::vector<PromptShapedText::Stretch> stretches;
    // The line's direction comes from the first non-null piece. Its left edge comes from
    // LineStart, using the width of the whole shaped line.
    bool rightToLeft = false;
    for (POSITION pos = line->m_lstText.GetHeadPosition(); pos;)
        if (const prmptFormatedText* piece = line->m_lstText.GetNext(pos)) {
            if (stretches.empty())
                rightToLeft = piece->m_bRtlPara != 0;
            stretches.push_back({ShownText(piece), &fonts.Of(piece), piece->m_crColor});
        }
    PromptShapedText shaped(hdc, std::move(stretches), rightToLeft);
    const int x = LineStart(settings, shaped.Width(), rightToLeft);
    return shaped.Draw(hdc, x, y, LineBaseline(settings, fonts, hdc, line));
}
