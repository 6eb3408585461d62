// HTML in. Import reads back the block that export writes (one pre-wrapped block marked
// data-mq-paragraphs: every <p> after the first starts a paragraph, a <br> that ends a <p>
// adds nothing), the single pre-wrapped block with <br> line breaks that earlier versions
// wrote, and the formatting of everyday HTML (b/i/u/s/font elements, inline styles,
// headings, paragraphs with their alignment, direction and margins, line breaks, entities); scripts,
// styles and the head are skipped.
// This file holds the text and its characters; HtmlReader.h says where the rest is.
#include "HtmlReader.h"

#include "fw/codepage.h"
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace richtext {
namespace html {

bool HtmlReader::Read(CRichDocument& out, std::string& error)
{
    if (m_in.find('\0') != std::string::npos) {
        error = "the file holds binary data, not HTML";
        return false;
    }
    m_utf8 = LooksLikeUtf8();
    Element root;
    root.name = "#root";
    m_stack.push_back(root);
    // Three leading bytes matching this marker are stepped over, so they never become text.
    size_t pos = m_in.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (pos < m_in.size()) {
        if (m_in[pos] == '<')
            pos = Tag(pos);
        else
            pos = Text(pos);
    }
    // The last run stays in m_pending until flushed. Line formats are applied only after all text
    // is in, so that every line they name exists.
    Flush();
    // Every line gets a format, including an empty last line after a final line feed; lines that
    // no block assigned keep a default format.
    m_linePara.resize(m_line + 1);
    for (size_t l = 0; l < m_linePara.size(); ++l)
        m_doc.SetParaFormat(l, m_linePara[l]);
    out = std::move(m_doc);
    return true;
}

// True only when at least one byte of 0x80 or above occurs and each such byte starts a complete
// sequence with the right count of continuation bytes, so pure ASCII gives false. C3 A9 passes,
// while a lone E9 followed by a plain letter, or a lead byte cut off by the end, makes it false.
bool HtmlReader::LooksLikeUtf8() const
{
    bool multi = false;
    for (size_t i = 0; i < m_in.size(); ++i) {
        unsigned char c = m_in[i];
        if (c < 0x80)
            continue;
        // Lead bytes 110xxxxx, 1110xxxx and 11110xxx take one, two and three continuation bytes; a
        // stray continuation byte or any other form gives -1.
        int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + extra >= m_in.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(m_in[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra;
        multi = true;
    }
    return multi;
}

// Drops text inside skipped elements. Outside pre text, a run of white space becomes one pending
// blank, written only when a visible character follows. It is never written at a line start, after
// a cell mark or where a block break is due, so in "a  <p>b" the blanks give way to the line feed.
void HtmlReader::Put(char16_t c)
{
    if (m_skipDepth > 0)
        return;
    RealizeOwedBreak();
    bool white = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!Top().pre && white) {
        if (LastChar() != '\n' && LastChar() != 0 && LastChar() != kCellChar && !m_needBreak)
            m_pendingSpace = true;
        return;
    }
    // A due block break becomes one line feed, unless the text already stands at a line start; a
    // blank pending before it is dropped.
    if (m_needBreak) {
        if (LastChar() != '\n' && LastChar() != 0)
            PutRaw('\n');
        m_needBreak = false;
        m_pendingSpace = false;
    }
    if (m_pendingSpace) {
        PutRaw(' ');
        m_pendingSpace = false;
    }
    PutRaw(c);
}

// Outside our own paragraph block and table rows, it writes a line feed at once. A block end still
// due is written first, so "<p>a</p><br>b" leaves an empty line between a and b.
void HtmlReader::LineBreak()
{
    if (m_skipDepth > 0)
        return;
    if (InRow()) {
        SpaceInCell(); // a row is one paragraph: its cells do not break
        return;
    }
    if (m_paragraphs) {
        // Owed until something follows in the same paragraph.
        RealizeOwedBreak();
        // The format is taken now, so the line feed carries the format in effect at the <br>, not
        // that of what follows.
        m_owedBreak = true;
        m_owedFmt = Top().fmt;
        return;
    }
    if (m_needBreak && LastChar() != '\n' && LastChar() != 0)
        PutRaw('\n'); // the block before ends first
    m_pendingSpace = false;
    m_needBreak = false;
    PutRaw('\n');
}

// Places the line feed of a <br> read in our own paragraph block once anything follows; a
// paragraph end clears it before that, so a <br> closing a paragraph adds nothing.
void HtmlReader::RealizeOwedBreak()
{
    if (!m_owedBreak)
        return;
    m_owedBreak = false;
    PutRaw('\n', &m_owedFmt);
}

void HtmlReader::PutOwedSeparators()
{
    RealizeOwedBreak();
    if (m_needBreak && LastChar() != '\n' && LastChar() != 0)
        PutRaw('\n');
    if (m_pendingSpace && !m_needBreak)
        PutRaw(' ');
    m_needBreak = false;
    m_pendingSpace = false;
}

void HtmlReader::AssignLine(const CRichParaFormat& p, bool force)
{
    if (m_linePara.size() <= m_line)
        m_linePara.resize(m_line + 1);
    if (!m_lineAssigned || force)
        m_linePara[m_line] = p;
    m_lineAssigned = true;
}

void HtmlReader::BlockBoundary()
{
    m_needBreak = true;
    m_pendingSpace = false;
}

// Every character goes through here. Carriage returns vanish, and characters of equal format
// gather in m_pending, where a change of format flushes the run. Each character marks its line
// with the innermost block's format, and a line feed starts the next line unassigned.
void HtmlReader::PutRaw(char16_t c, const CRichCharFormat* fmt)
{
    if (c == '\r')
        return;
    const CRichCharFormat& f = fmt ? *fmt : Top().fmt;
    if (m_pending.empty() || !(f == m_pendingFmt)) {
        Flush();
        m_pendingFmt = f;
    }
    m_pending += c;
    AssignLine(Top().para, false);
    if (c == '\n') {
        ++m_line;
        m_lineAssigned = false;
    }
}

// Checks the pending run first, since it is not yet in the document; 0 means nothing has been
// written.
char16_t HtmlReader::LastChar() const
{
    if (!m_pending.empty())
        return m_pending.back();
    return m_doc.Length() ? m_doc.Text().back() : 0;
}

void HtmlReader::Flush()
{
    if (!m_pending.empty()) {
        m_doc.Append(m_pending, m_pendingFmt);
        m_pending.clear();
    }
}

size_t HtmlReader::Text(size_t pos)
{
    size_t end = m_in.find('<', pos);
    if (end == std::string::npos)
        end = m_in.size();
    const std::u16string run = Decode(m_in.substr(pos, end - pos));
    for (char16_t c : run)
        Put(c);
    return end;
}

// Converts bytes with the code page chosen in Read, then replaces entities. An '&' stays literal
// when no ';' follows within ten characters, when the name is unknown or when the number is 0; the
// rest then reads as plain text. "&#x41;" yields 'A', and a number above 0x10FFFF or a surrogate
// becomes U+FFFD.
std::u16string HtmlReader::Decode(const std::string& bytes) const
{
    const std::u16string raw = m_utf8 ? Utf8ToUtf16(bytes) : AnsiToUtf16(bytes);
    std::u16string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            text += raw[i];
            continue;
        }
        size_t semi = raw.find(u';', i);
        if (semi == std::u16string::npos || semi - i > 10) {
            text += '&';
            continue;
        }
        const std::u16string wideName = raw.substr(i + 1, semi - i - 1);
        const std::string name(wideName.begin(), wideName.end()); // entity names are ASCII
        char32_t u = 0;
        if (!name.empty() && name[0] == '#') {
            bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            u = static_cast<char32_t>(
                std::strtoul(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10));
            if (u > 0x10FFFF || fw::IsSurrogate(u))
                u = 0xFFFD;
        } else {
            // Names are compared case-sensitively, so "Eacute" and "eacute" differ, and any
            // unlisted form stays literal.
            static const struct
            {
                const char* n;
                char32_t u;
            } ents[] = {{"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},
                        {"apos", '\''},    {"nbsp", 0xA0},    {"laquo", 0xAB},   {"raquo", 0xBB},
                        {"copy", 0xA9},    {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026},
                        {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
                        {"euro", 0x20AC},  {"eacute", 0xE9},  {"egrave", 0xE8},  {"ecirc", 0xEA},
                        {"aacute", 0xE1},  {"agrave", 0xE0},  {"acirc", 0xE2},   {"auml", 0xE4},
                        {"ccedil", 0xE7},  {"iacute", 0xED},  {"oacute", 0xF3},  {"ouml", 0xF6},
                        {"uacute", 0xFA},  {"uuml", 0xFC},    {"ntilde", 0xF1},  {"szlig", 0xDF},
                        {"Eacute", 0xC9},  {"Auml", 0xC4},    {"Ouml", 0xD6},    {"Uuml", 0xDC}};
            for (const auto& e : ents)
                if (name == e.n)
                    u = e.u;
        }
        if (u == 0) {
            text += '&';
            continue;
        }
        fw::AppendUtf16(u, text);
        // Steps past the ';' so the entity's name is not read again as text.
        i = semi;
    }
    return text;
}

} // namespace html

// Uses a fresh reader per call; the reader keeps a reference to bytes for the whole read.
bool ReadHtml(const std::string& bytes, CRichDocument& doc, std::string& error)
{
    return html::HtmlReader(bytes).Read(doc, error);
}

} // namespace richtext
