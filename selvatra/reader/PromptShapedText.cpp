// Prompter text with right-to-left letters, laid out and drawn by the system's script engine.
#include "PromptShapedText.h"

#include <algorithm>
#include <utility>

#include "PromptLayout.h"
#include "PromptModel.h"
#include "fw/codepage.h"
#include "fw/gdi_guard.h"

PromptShapedText::PromptShapedText(HDC hdc, std::vector<Stretch> stretches, bool rightToLeft)
    : m_stretches(std::move(stretches))
{
    std::wstring text;
    std::vector<size_t> starts; // each stretch's first character in text, then its end
    for (Stretch& s : m_stretches) {
        if (!s.font)
            s.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        starts.push_back(text.size());
        text += s.text;
    }
    starts.push_back(text.size());
    if (text.empty())
        return;
    std::vector<SCRIPT_ITEM> items = fw::ItemizeText(text.data(), int(text.size()), rightToLeft);
    if (items.empty()) { // the engine cannot cut it: one left-to-right item
        items.resize(2);
        items[0] = {};
        items[1].iCharPos = int(text.size());
    }
    size_t stretch = 0;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        size_t a = size_t(items[i].iCharPos);
        const size_t b = size_t(items[i + 1].iCharPos);
        while (a < b) {
            while (starts[stretch + 1] <= a)
                ++stretch; // past the stretches that end here (empty ones too)
            const size_t end = std::min(b, starts[stretch + 1]);
            const Stretch& s = m_stretches[stretch];
            Run run;
            run.analysis = items[i].a;
            run.stretch = stretch;
            run.from = a - starts[stretch];
            run.to = end - starts[stretch];
            const int n = int(run.to - run.from);
            if (!fw::ShapeGlyphs(hdc, s.font, CacheOf(s.font), s.text.data() + run.from, n, run)) {
                CGdiSelection selected(hdc, s.font);
                std::vector<int> ends(size_t(n), 0);
                SIZE size = {0, 0};
                GetTextExtentExPointW(hdc, s.text.data() + run.from, n, 0, nullptr, ends.data(),
                                      &size);
                run.plainWidths.resize(size_t(n));
                for (int k = 0; k < n; ++k)
                    run.plainWidths[size_t(k)] = ends[size_t(k)] - (k ? ends[size_t(k) - 1] : 0);
                run.width = size.cx;
            }
            m_width += run.width;
            m_runs.push_back(std::move(run));
            a = end;
        }
    }
}

PromptShapedText::~PromptShapedText()
{
    for (auto& cache : m_caches)
        ScriptFreeCache(&cache.second);
}

std::vector<int> PromptShapedText::Widths(size_t stretch) const
{
    std::vector<int> widths(stretch < m_stretches.size() ? m_stretches[stretch].text.size() : 0);
    for (const Run& run : m_runs) {
        if (run.stretch != stretch)
            continue;
        const std::vector<int> own =
            run.glyphs.empty() ? run.plainWidths : fw::ShapedWidths(run, int(run.to - run.from));
        std::copy(own.begin(), own.end(), widths.begin() + long(run.from));
    }
    return widths;
}

int PromptShapedText::Draw(HDC hdc, int x, int y)
{
    SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    std::vector<BYTE> levels;
    for (const Run& run : m_runs)
        levels.push_back(BYTE(run.analysis.s.uBidiLevel));
    for (int index : fw::VisualOrder(levels)) {
        const Run& run = m_runs[size_t(index)];
        const Stretch& s = m_stretches[run.stretch];
        SetTextColor(hdc, s.colour);
        if (!run.glyphs.empty()) {
            fw::DrawShapedGlyphs(hdc, s.font, CacheOf(s.font), x, y, run);
        } else {
            CGdiSelection selected(hdc, s.font);
            ExtTextOutW(hdc, x, y, ETO_IGNORELANGUAGE, nullptr, s.text.data() + run.from,
                        UINT(run.to - run.from), run.plainWidths.data());
        }
        x += run.width;
    }
    return x;
}

bool HoldsRightToLeft(const std::vector<const prmptFormatedText*>& runs)
{
    return std::any_of(runs.begin(), runs.end(), [](const prmptFormatedText* run) {
        return run->GetText() && fw::HasRightToLeft(run->GetText(), size_t(run->GetTextLength()));
    });
}

bool DrawnInCodePage(wchar_t c)
{
    return fw::AnsiToUnicode((unsigned char)fw::UnicodeToAnsi(char32_t(c))) == char32_t(c);
}

std::wstring ShownText(const prmptFormatedText* run)
{
    const wchar_t* text = run->GetText();
    if (!text)
        return std::wstring();
    const std::wstring all(text, size_t(run->GetTextLength()));
    if (run->m_eStringType != ST_CODEPAGE)
        return all;
    std::wstring shown;
    for (wchar_t c : all)
        if (DrawnInCodePage(c))
            shown += c;
    return shown;
}

bool DrawShapedLine(const PromptLayoutSettings& settings, HDC hdc, tagFormatedLine* line, int y,
                    int& end)
{
    std::vector<const prmptFormatedText*> pieces;
    for (POSITION pos = line->m_lstText.GetHeadPosition(); pos;)
        if (const prmptFormatedText* piece = line->m_lstText.GetNext(pos))
            pieces.push_back(piece);
    if (!HoldsRightToLeft(pieces))
        return false;
    // One font for the pieces of each face, character set and style; freed after the text.
    std::map<std::string, CGdiHandle<HFONT>> fonts;
    std::vector<PromptShapedText::Stretch> stretches;
    for (const prmptFormatedText* piece : pieces) {
        const LOGFONTA lf = RunLogFont(settings, piece);
        const std::string key = std::string(lf.lfFaceName) + "|" + std::to_string(lf.lfCharSet) +
            "|" + std::to_string(piece->m_nStyle & 0xF);
        CGdiHandle<HFONT>& font = fonts[key];
        if (!font.Get())
            font.Reset(CreateFontIndirectA(&lf));
        stretches.push_back({ShownText(piece), font.Get(), piece->m_crColor});
    }
    PromptShapedText shaped(hdc, std::move(stretches), pieces.front()->m_bRtlPara != 0);
    int x = 3;
    if (settings.bCenterText)
        x = std::max(3, (settings.nTextWidth - shaped.Width() - 6) / 2);
    else if (pieces.front()->m_bRtlPara)
        x = std::max(3, settings.nTextWidth - 3 - shaped.Width());
    end = shaped.Draw(hdc, x, y);
    return true;
}
