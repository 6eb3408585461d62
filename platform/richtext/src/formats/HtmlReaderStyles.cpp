// The HTML reader's attributes and styles: attribute values, colours, CSS lengths and the
// inline styles of elements and blocks.
#include "HtmlReader.h"

#include "fw/codepage.h"
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichObject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace richtext {
namespace html {

namespace {

// A colour name and its COLORREF, whose low byte is red and high byte is blue, so red is 0x0000FF.
struct NamedColor
{
    const char* name;
    COLORREF c;
};
const NamedColor kColors[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF},   {"red", 0x0000FF},     {"lime", 0x00FF00},
    {"green", 0x008000}, {"blue", 0xFF0000},    {"yellow", 0x00FFFF},  {"cyan", 0xFFFF00},
    {"aqua", 0xFFFF00},  {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF}, {"gray", 0x808080},
    {"grey", 0x808080},  {"silver", 0xC0C0C0},  {"maroon", 0x000080},  {"navy", 0x800000},
    {"olive", 0x008080}, {"purple", 0x800080},  {"teal", 0x808000},    {"orange", 0x00A5FF}};

} // namespace

// Only ASCII letters change, so the length and every position stay the same; Attribute relies on
// this to cut values from the original text.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Quotes are trimmed along with white space, so a quoted style value or font name comes out bare.
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n\"'");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t\r\n\"'");
    return s.substr(b, e - b + 1);
}

// For "'Times New Roman', serif" the part before the comma loses its quotes and blanks and gives
// Times New Roman; a name of 64 characters or more gives empty.
std::string FaceName(const std::string& list)
{
    std::string first = list.substr(0, list.find(','));
    first.erase(std::remove_if(first.begin(), first.end(),
                               [](char c) { return c == '\'' || c == ';' || c == '"'; }),
                first.end());
    first = Trim(first);
    return first.size() < 64 ? first : std::string();
}

// Accepts #rrggbb, #rgb, rgb(r, g, b) and the listed names, trimmed and in any case; on failure
// out is left unchanged. Web order puts red first, so the bytes are swapped: "#ff8000" reads as
// 0xFF8000 and comes out as 0x0080FF.
bool ParseColor(std::string v, COLORREF& out)
{
    v = Lower(Trim(v));
    if (!v.empty() && v[0] == '#') {
        std::string h = v.substr(1);
        if (h.size() == 3)
            h = std::string {h[0], h[0], h[1], h[1], h[2], h[2]};
        if (h.size() != 6 || h.find_first_not_of("0123456789abcdef") != std::string::npos)
            return false;
        unsigned long rgb = std::strtoul(h.c_str(), nullptr, 16);
        out = static_cast<COLORREF>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        return true;
    }
    if (v.compare(0, 4, "rgb(") == 0) {
        int r = 0, g = 0, b = 0;
        // Spaces around the commas are allowed. Components are clamped to 0 to 255, so rgb(300,
        // -5, 10) gives 0x0A00FF.
        if (std::sscanf(v.c_str() + 4, "%d , %d , %d", &r, &g, &b) != 3)
            return false;
        auto clamp = [](int x) { return x < 0 ? 0 : x > 255 ? 255 : x; };
        out = static_cast<COLORREF>(clamp(r) | (clamp(g) << 8) | (clamp(b) << 16));
        return true;
    }
    for (const NamedColor& n : kColors)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

// Walks the attributes in order: a name, optional blanks and '='. A quoted value then runs to the
// matching quote, or to the end when unmatched; an unquoted value runs to a blank or '>'. Names
// are matched on a lowercased copy while values are cut from the original. Only an attribute with
// a value can match, and the first match wins.
std::string HtmlReader::Attribute(const std::string& attrs, const char* name, bool* found) const
{
    // Attribute by attribute, so that a name inside another's quoted value (a font called
    // "x align=center") is never taken for an attribute of the tag.
    const std::string low = Lower(attrs);
    const std::string key = name;
    auto blank = [&](size_t i) { return low[i] == ' ' || low[i] == '\t' || low[i] == '\n'; };
    size_t p = 0;
    while (p < low.size()) {
        while (p < low.size() && blank(p))
            ++p;
        const size_t nameStart = p;
        while (p < low.size() && !blank(p) && low[p] != '=')
            ++p;
        const std::string attrName = low.substr(nameStart, p - nameStart);
        while (p < low.size() && low[p] == ' ')
            ++p;
        std::string v;
        bool hasValue = false;
        if (p < low.size() && low[p] == '=') {
            hasValue = true;
            ++p;
            while (p < low.size() && low[p] == ' ')
                ++p;
            // Either quote may open the value and only the same one closes it, so in 'a "b" c' the
            // inner double quotes stay.
            if (p < attrs.size() && (attrs[p] == '"' || attrs[p] == '\'')) {
                const size_t q = attrs.find(attrs[p], p + 1);
                const size_t stop = q == std::string::npos ? attrs.size() : q;
                v = attrs.substr(p + 1, stop - p - 1);
                p = stop == attrs.size() ? stop : stop + 1;
            } else {
                size_t q = attrs.find_first_of(" \t\n>", p);
                if (q == std::string::npos)
                    q = attrs.size();
                v = attrs.substr(p, q - p);
                p = q;
            }
        }
        if (hasValue && attrName == key) {
            if (found)
                *found = true;
            return Utf16ToUtf8(Decode(v)); // UTF-8: names are made text again where used
        }
        // Without this step, a character that neither starts a name nor is a blank would stop the
        // walk from moving on.
        if (p == nameStart)
            ++p; // a stray '=' or '>': on past it
    }
    if (found)
        *found = false;
    return std::string();
}

// Reads a number and a unit into twips, rounding half away from zero. "12pt" gives 240, "16px"
// 240, "1in" 1440, "2.54cm" 1440, "1pc" 240 and "-0.3pt" gives -6. A bare number counts only when
// it is 0, and an unknown unit fails.
bool HtmlReader::ParseLength(const std::string& low, int& twips)
{
    char* end = nullptr;
    const double v = std::strtod(low.c_str(), &end);
    if (end == low.c_str())
        return false;
    const std::string unit = Trim(std::string(end));
    double scale = 0;
    if (unit == "pt")
        scale = 20;
    else if (unit == "px")
        scale = 15;
    else if (unit == "in")
        scale = 1440;
    else if (unit == "cm")
        scale = 1440 / 2.54;
    else if (unit == "mm")
        scale = 144 / 2.54;
    else if (unit == "pc")
        scale = 240;
    else if (unit.empty() && v == 0)
        scale = 1;
    else
        return false;
    const double t = v * scale;
    // Written this way round so that a NaN fails along with results of a million twips or more in
    // either direction.
    if (!(t > -1e6 && t < 1e6))
        return false;
    twips = static_cast<int>(t < 0 ? t - 0.5 : t + 0.5);
    return true;
}

// Sets one CSS paragraph property on p, and values that do not parse leave it as it was.
// Horizontal margins add to the parent block's indents, while vertical ones replace the spacing.
// Clamp runs after every property to keep p in range.
void HtmlReader::ApplyParagraphStyle(const std::string& prop, const std::string& low,
                                     const CRichParaFormat& parent, CRichParaFormat& p)
{
    int t = 0;
    if (prop == "text-align") {
        if (low == "center")
            p.align = TXALIGN_CENTER;
        else if (low == "right" || low == "end")
            p.align = TXALIGN_RIGHT;
        else if (low == "justify")
            p.align = TXALIGN_JUSTIFY;
        else if (low == "left" || low == "start")
            p.align = TXALIGN_LEFT;
    } else if (prop == "margin") {
        // One to four lengths: top, right, bottom, left.
        int v[4];
        int n = 0;
        size_t pos = 0;
        while (n < 4 && pos < low.size()) {
            size_t next = low.find(' ', pos);
            if (next == std::string::npos)
                next = low.size();
            std::string part = low.substr(pos, next - pos);
            pos = next + 1;
            if (part.empty())
                continue;
            // A part that is not a length still takes its place as 0. "auto 10pt" sets top and
            // bottom to 0 and right and left to 200.
            if (!ParseLength(part, v[n]))
                v[n] = 0;
            ++n;
        }
        if (n == 0)
            return;
        // CSS shorthand order: "10pt 20pt" gives top and bottom 200 and right and left 400; with
        // three values, left repeats right.
        const int top = v[0], right = n > 1 ? v[1] : v[0], bottom = n > 2 ? v[2] : v[0],
                  left = n > 3 ? v[3] : right;
        p.spaceBefore = top;
        p.spaceAfter = bottom;
        p.leftIndent = parent.leftIndent + left;
        p.rightIndent = parent.rightIndent + right;
    } else if (prop == "margin-left" && ParseLength(low, t)) {
        p.leftIndent = parent.leftIndent + t;
    } else if (prop == "margin-right" && ParseLength(low, t)) {
        p.rightIndent = parent.rightIndent + t;
    } else if (prop == "margin-top" && ParseLength(low, t)) {
        p.spaceBefore = t;
    } else if (prop == "margin-bottom" && ParseLength(low, t)) {
        p.spaceAfter = t;
    } else if (prop == "text-indent" && ParseLength(low, t)) {
        p.firstIndent = t;
    } else if (prop == "line-height") {
        const double v = std::atof(low.c_str());
        if (low == "normal") {
            p.lineSpacing = 0;
            p.lineMultiple = false;
        } else if (!low.empty() && low.back() == '%' && v > 0 && v < 1000) {
            // Multiples are stored in 240ths of a line, so 150% and a bare 1.5 both give 360.
            p.lineSpacing = static_cast<int>(v * 2.4 + 0.5);
            p.lineMultiple = true;
        } else if (ParseLength(low, t) && t > 0) {
            // A length means exact spacing and is stored negative, so "18pt" gives -360.
            p.lineSpacing = -t; // exactly
            p.lineMultiple = false;
        } else if (v > 0 && v < 10 && low.find_first_not_of("0123456789.") == std::string::npos) {
            p.lineSpacing = static_cast<int>(v * 240 + 0.5);
            p.lineMultiple = true;
        }
    } else if (prop == "--mq-line-rule") {
        // Makes an exact spacing already read positive, so this declaration only takes effect
        // after line-height in the style.
        if (low == "at-least" && p.lineSpacing < 0 && !p.lineMultiple)
            p.lineSpacing = -p.lineSpacing;
    } else if (prop == "direction") {
        if (low == "rtl" || low == "ltr")
            p.rightToLeft = low == "rtl";
    } else if (prop == "page-break-before" || prop == "break-before") {
        // Any other value turns the page break off.
        p.pageBreakBefore = low == "always" || low == "page";
    }
    p.Clamp();
}

// Splits style at ';' and each declaration at its first ':', skipping any declaration without one.
// Character properties go to e.fmt. Paragraph properties apply only when parent is given, which
// Open does for blocks, so inline elements ignore them. A later declaration overrides an earlier
// one.
void HtmlReader::ApplyStyle(const std::string& style, Element& e, const CRichParaFormat* parent)
{
    size_t pos = 0;
    while (pos < style.size()) {
        size_t semi = style.find(';', pos);
        if (semi == std::string::npos)
            semi = style.size();
        std::string decl = style.substr(pos, semi - pos);
        pos = semi + 1;
        size_t colon = decl.find(':');
        if (colon == std::string::npos)
            continue;
        std::string prop = Lower(Trim(decl.substr(0, colon)));
        std::string val = Trim(decl.substr(colon + 1));
        std::string low = Lower(val);
        COLORREF c;
        if (prop == "color" && ParseColor(val, c)) {
            e.fmt.color = c;
        } else if ((prop == "background-color" || prop == "background") && ParseColor(val, c)) {
            e.fmt.hasBack = true;
            e.fmt.back = c;
        } else if (prop == "font-family") {
            // Attribute values are UTF-8 here; a font name is held in the code page.
            const std::string face = FaceName(fw::Utf8ToAnsi(val));
            if (!face.empty())
                e.fmt.face = face;
        } else if (prop == "font-size") {
            double v = std::atof(low.c_str());
            // Pixels become points at three quarters, so "16px" is 12pt and gives 24 half points.
            // Sizes outside 1 to 1638 points are ignored.
            if (low.find("px") != std::string::npos)
                v = v * 0.75;
            if (v >= 1 && v <= 1638)
                e.fmt.halfPoints = static_cast<int>(v * 2 + 0.5);
        } else if (prop == "font-weight") {
            // Any other value, "normal" included, turns bold off, so an inner element can undo an
            // outer bold.
            e.fmt.bold = low == "bold" || low == "bolder" || std::atoi(low.c_str()) >= 600;
        } else if (prop == "font-style") {
            e.fmt.italic = low == "italic" || low == "oblique";
        } else if (prop == "text-decoration" || prop == "text-decoration-line") {
            // Both flags follow this one value, so "underline" alone also clears strike-through.
            e.fmt.underline = low.find("underline") != std::string::npos;
            e.fmt.strike = low.find("line-through") != std::string::npos;
        } else if (prop == "white-space") {
            // pre, pre-wrap and pre-line all keep white space; any other value collapses it.
            e.pre = low.compare(0, 3, "pre") == 0;
        } else if (parent) {
            ApplyParagraphStyle(prop, low, *parent, e.para);
        }
    }
}

} // namespace html
} // namespace richtext
