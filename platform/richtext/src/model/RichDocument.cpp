// The document model: text, per-character formats and fields that stay whole.
#include "richtext/RichDocument.h"
#include "RichDocumentOrder.h"
#include "richtext/RichObject.h"

#include <algorithm>

// Back colours are compared only when both formats have one, so a stale back value left in a
// format without a back colour does not make two formats differ.
bool CRichCharFormat::operator==(const CRichCharFormat& o) const
{
    return face == o.face && charset == o.charset && family == o.family &&
        halfPoints == o.halfPoints && color == o.color && hasBack == o.hasBack &&
        (!hasBack || back == o.back) && bold == o.bold && italic == o.italic &&
        underline == o.underline && strike == o.strike;
}

// Borders count only when the paragraph has cells, matching Clamp, which clears borders for a
// paragraph without cells.
bool CRichParaFormat::operator==(const CRichParaFormat& o) const
{
    return align == o.align && leftIndent == o.leftIndent && rightIndent == o.rightIndent &&
        firstIndent == o.firstIndent && spaceBefore == o.spaceBefore &&
        spaceAfter == o.spaceAfter && lineSpacing == o.lineSpacing &&
        lineMultiple == o.lineMultiple && pageBreakBefore == o.pageBreakBefore &&
        rightToLeft == o.rightToLeft && cells == o.cells && (cells.empty() || borders == o.borders);
}

// Forces every member into range so the document only ever holds clamped paragraph formats.
// IsConsistent checks this by clamping each paragraph format again and comparing the result with
// the original.
void CRichParaFormat::Clamp()
{
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    // An unknown alignment falls back to left rather than being kept.
    if (align > TXALIGN_JUSTIFY)
        align = TXALIGN_LEFT;
    leftIndent = clamp(leftIndent, -kMaxIndent, kMaxIndent);
    rightIndent = clamp(rightIndent, -kMaxIndent, kMaxIndent);
    firstIndent = clamp(firstIndent, -kMaxIndent, kMaxIndent);
    spaceBefore = clamp(spaceBefore, 0, kMaxSpace);
    spaceAfter = clamp(spaceAfter, 0, kMaxSpace);
    // A multiple line spacing may run from 0 to 2400; an exact one is signed and bounded by
    // kMaxSpace.
    lineSpacing =
        lineMultiple ? clamp(lineSpacing, 0, 240 * 10) : clamp(lineSpacing, -kMaxSpace, kMaxSpace);
    // A spacing of zero has nothing to multiply, so it is kept as plain zero spacing.
    if (lineSpacing == 0)
        lineMultiple = false;
    // Cells rise from the text's left and stay on a page; anything else is no table.
    bool rising = cells.size() <= kMaxCells;
    // The first cell must end after 0 and each later one after the one before, e.g. {100, 300} is
    // kept while {100, 100} or {0, 50} drop every cell.
    for (size_t i = 0; i < cells.size() && rising; ++i)
        rising = cells[i] > (i ? cells[i - 1] : 0) && cells[i] <= kMaxIndent;
    if (!rising)
        cells.clear();
    if (cells.empty())
        borders = false;
}

namespace richtext {
namespace model {

bool FieldBefore(const CRichField& a, const CRichField& b)
{
    // Orders fields by start; at one start an empty field comes before one with text, and ties
    // fall back to id. Every change of m_fields ends with a stable_sort by this order.
    if (a.start != b.start)
        return a.start < b.start;
    bool ae = a.length == 0, be = b.length == 0;
    if (ae != be)
        return ae;
    return a.id < b.id;
}

// A CR LF pair becomes one line feed, a lone CR becomes a line feed, and NULs are dropped, e.g.
// "a\r\nb\rc\0" gives "a\nb\nc".
std::u16string NormaliseText(const std::u16string& in)
{
    std::u16string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char16_t c = in[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
        } else if (c != '\0') {
            out += c;
        }
    }
    return out;
}

} // namespace model
} // namespace richtext

using richtext::model::FieldBefore;
using richtext::model::NormaliseText;

// Format 0 always exists: CompactFormats keeps it at index 0 and InternFormat falls back to it.
// The one paragraph format matches the single line that empty text has.
CRichDocument::CRichDocument()
{
    m_formats.emplace_back();
    m_paras.emplace_back();
}

const CRichParaFormat& CRichDocument::ParaFormat(size_t line) const
{
    // A line past the end gets the last line's format, so callers may pass any line number.
    return m_paras[line < m_paras.size() ? line : m_paras.size() - 1];
}

bool CRichDocument::SetParaFormat(size_t line, const CRichParaFormat& f)
{
    // Returns false only for a line that does not exist. Returns true, with nothing noted, when
    // the clamped format already matches.
    if (line >= m_paras.size())
        return false;
    CRichParaFormat clamped = f;
    clamped.Clamp();
    if (m_paras[line] == clamped)
        return true;
    m_paras[line] = clamped;
    // The noted range runs from the line's start to the next line's start, so it includes the line
    // feed. For the last line LineStart gives Length()+1, so the end is capped at the text's
    // length.
    const size_t from = LineStart(line);
    const size_t to = std::min(LineStart(line + 1), m_text.size());
    NoteChange(from, to, to);
    return true;
}

// Unlike SetParaFormat, it does not skip an unchanged format and marks the whole document changed.
void CRichDocument::AssignParaFormat(size_t line, const CRichParaFormat& f)
{
    if (line >= m_paras.size())
        return;
    m_paras[line] = f;
    m_paras[line].Clamp();
    MarkAllChanged();
}

// Must run before the text is erased, because it counts the line feeds in the old text and finds
// lo's line there. Each line feed erased joins a line to lo's, and the joined lines' formats go
// while lo's line keeps its own. For example, erasing [1,4) from "ab\ncd\nef" drops format 1 and
// turns the starts {0,3,6} into {0,3}.
void CRichDocument::ErasedText(size_t lo, size_t hi)
{
    const size_t joined =
        static_cast<size_t>(std::count(m_text.begin() + lo, m_text.begin() + hi, u'\n'));
    const size_t line = LineOf(lo);
    if (joined != 0)
        m_paras.erase(m_paras.begin() + line + 1, m_paras.begin() + line + 1 + joined);
    // The lines that started inside [lo, hi] go; those after it move up.
    std::vector<size_t>& starts = m_lineStarts;
    if (!starts.empty()) {
        starts.erase(starts.begin() + line + 1, starts.begin() + line + 1 + joined);
        for (size_t l = line + 1; l < starts.size(); ++l)
            starts[l] -= hi - lo;
    }
}

void CRichDocument::InsertedText(size_t pos, const std::u16string& text)
{
    // Must run before the text is inserted. Each line feed in the inserted text adds a line.
    const size_t added = static_cast<size_t>(std::count(text.begin(), text.end(), u'\n'));
    const size_t line = LineOf(pos);
    if (added != 0) {
        // New lines copy the split line's format, but only the first line keeps a page break
        // before it.
        CRichParaFormat copy = m_paras[line];
        copy.pageBreakBefore = false;
        m_paras.insert(m_paras.begin() + line + 1, added, copy);
    }
    std::vector<size_t>& starts = m_lineStarts;
    // Starts after pos move by the inserted length and the new lines' starts go in after pos's
    // line. For example, inserting "x\ny" at 2 into a text with starts {0,5} gives {0,4,8}.
    if (!starts.empty()) {
        for (size_t l = line + 1; l < starts.size(); ++l)
            starts[l] += text.size();
        std::vector<size_t> fresh;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == u'\n')
                fresh.push_back(pos + i + 1);
        starts.insert(starts.begin() + line + 1, fresh.begin(), fresh.end());
    }
}

// The line-start cache is built lazily. Empty means stale, and the cache always holds at least 0
// once built, one entry per line.
const std::vector<size_t>& CRichDocument::LineStarts() const
{
    if (m_lineStarts.empty()) {
        m_lineStarts.reserve(m_paras.size());
        m_lineStarts.push_back(0);
        for (size_t i = 0; i < m_text.size(); ++i)
            if (m_text[i] == u'\n')
                m_lineStarts.push_back(i + 1);
    }
    return m_lineStarts;
}

const CRichCharFormat& CRichDocument::FormatAt(size_t pos) const
{
    // No bounds check: pos must be below Length().
    return m_formats[m_fmtIndex[pos]];
}

size_t CRichDocument::FormatRunEnd(size_t pos, size_t hi) const
{
    // Needs pos < hi. It returns the end of the run of characters that share pos's format index,
    // which is at least pos + 1 and at most hi.
    const uint16_t fi = m_fmtIndex[pos];
    size_t end = pos + 1;
    while (end < hi && m_fmtIndex[end] == fi)
        ++end;
    return end;
}

uint16_t CRichDocument::InternFormat(const CRichCharFormat& f)
{
    // Searches newest first, since a new run most often repeats a recent format. Indices stay
    // below 0xFFFF, which InsertDocument uses as its "not yet mapped" mark.
    for (size_t i = m_formats.size(); i-- > 0;)
        if (m_formats[i] == f)
            return static_cast<uint16_t>(i);
    // Once the table is full, formats no character uses any more are dropped before giving up.
    if (m_formats.size() >= 0xFFFF)
        CompactFormats();
    if (m_formats.size() >= 0xFFFF)
        return 0; // cannot happen with fewer than 65535 distinct formats in use
    m_formats.push_back(f);
    return static_cast<uint16_t>(m_formats.size() - 1);
}

// Keeps format 0 at index 0 and then each format in the order the text first uses it. Every
// m_fmtIndex entry is renumbered, so any format index a caller held from before is stale
// afterwards.
void CRichDocument::CompactFormats()
{
    std::vector<int> map(m_formats.size(), -1);
    std::vector<CRichCharFormat> kept;
    kept.push_back(m_formats[0]);
    map[0] = 0;
    for (uint16_t& idx : m_fmtIndex) {
        if (map[idx] < 0) {
            map[idx] = static_cast<int>(kept.size());
            kept.push_back(m_formats[idx]);
        }
        idx = static_cast<uint16_t>(map[idx]);
    }
    m_formats.swap(kept);
}

void CRichDocument::ShiftFields(size_t from, long delta)
{
    // Moves every field starting at or after from by delta, which may be negative.
    for (CRichField& f : m_fields)
        if (f.start >= from)
            f.start = static_cast<size_t>(static_cast<long>(f.start) + delta);
}

// Keeps one range, [lo, oldHi) in the text before the first noted change and [lo, newHi) in the
// text now, that covers every change since ForgetChanges. After a whole-document change nothing is
// merged. It needs only positions, so it may be called before or after the text changes.
void CRichDocument::NoteChange(size_t lo, size_t oldHi, size_t newHi)
{
    Change& c = m_change;
    if (c.whole)
        return;
    if (!c.any) {
        c = Change {lo, oldHi, newHi, true, false};
        return;
    }
    // The earlier change's new stretch, seen through this change.
    const long delta = static_cast<long>(newHi) - static_cast<long>(oldHi);
    // through maps a position from before this change to after it. Positions past the replaced
    // stretch move by delta, and those inside it go to its new end.
    auto through = [&](size_t p) {
        return p >= oldHi ? static_cast<size_t>(static_cast<long>(p) + delta) : p > lo ? newHi : p;
    };
    const long before = static_cast<long>(c.newHi) - static_cast<long>(c.oldHi);
    const size_t mergedLo = std::min(c.lo, lo);
    const size_t mergedHi = std::max(through(c.newHi), newHi);
    c.lo = mergedLo;
    c.newHi = mergedHi;
    // oldHi is the merged end taken back through both length changes. For example, c = {2,4,7}
    // followed by an insert at 10 of 3 characters gives lo 2, newHi 13 and oldHi 13-3-3 = 7.
    c.oldHi = static_cast<size_t>(static_cast<long>(mergedHi) - before - delta);
}

size_t CRichDocument::Replace(size_t lo, size_t hi, const std::u16string& rawText,
                              const CRichCharFormat& fmt)
{
    // Positions are clamped rather than rejected, and a reversed range is swapped.
    const std::u16string text = NormaliseText(rawText);
    if (lo > hi)
        std::swap(lo, hi);
    lo = std::min(lo, m_text.size());
    hi = std::min(hi, m_text.size());
    // Shrink the range so that it cuts into no field.
    for (const CRichField& f : m_fields) {
        // A field that lo falls in pushes lo to that field's end, and one that hi falls in pulls
        // hi back to its start. A deletion therefore takes whole fields or none of their text.
        if (f.Contains(lo))
            lo = f.end();
        if (f.Contains(hi))
            hi = f.start;
    }
    if (lo > hi)
        hi = lo; // the range lay inside one field: insert after it
    if (lo < hi) {
        // Fields wholly covered go with their text; targets on the range's ends stay.
        m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                      [&](const CRichField& f) {
                                          // An empty field (a target) goes only when it lies
                                          // strictly inside the range, so a target at either end
                                          // survives.
                                          if (f.length == 0)
                                              return f.start > lo && f.start < hi;
                                          return f.start >= lo && f.end() <= hi;
                                      }),
                       m_fields.end());
        // ErasedText reads the old text, so it comes before the erase.
        ErasedText(lo, hi);
        m_text.erase(lo, hi - lo);
        m_fmtIndex.erase(m_fmtIndex.begin() + lo, m_fmtIndex.begin() + hi);
        for (CRichField& f : m_fields)
            if (f.start >= hi)
                f.start -= hi - lo;
            else if (f.start > lo)
                f.start = lo; // an empty field at hi
    }
    if (!text.empty()) {
        // Interned before InsertedText and the insert, so a compaction cannot renumber indices of
        // the new text.
        uint16_t fi = InternFormat(fmt);
        InsertedText(lo, text);
        m_text.insert(lo, text);
        m_fmtIndex.insert(m_fmtIndex.begin() + lo, text.size(), fi);
        // An empty field at lo stays in front of the new text. A field with text that starts at lo
        // moves behind it, so text inserted at a field's start goes before the field.
        for (CRichField& f : m_fields)
            if (f.start > lo || (f.start == lo && f.length > 0))
                f.start += text.size();
    }
    std::stable_sort(m_fields.begin(), m_fields.end(), FieldBefore);
    NoteChange(lo, hi, lo + text.size());
    // Returns the end of the inserted text, where callers place the caret.
    return lo + text.size();
}

void CRichDocument::Clear()
{
    // The format table and m_nextId are kept, so ids already given out are not reused after
    // clearing.
    m_paras.assign(1, CRichParaFormat());
    m_text.clear();
    m_lineStarts.clear();
    m_fmtIndex.clear();
    m_fields.clear();
    MarkAllChanged();
}

size_t CRichDocument::LineOf(size_t pos) const
{
    pos = std::min(pos, m_text.size());
    const std::vector<size_t>& starts = LineStarts();
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), pos) -
                               starts.begin()) -
        1;
}

size_t CRichDocument::LineStart(size_t line) const
{
    const std::vector<size_t>& starts = LineStarts();
    // Past the last line it returns Length()+1, one beyond every position.
    return line < starts.size() ? starts[line] : m_text.size() + 1;
}

size_t CRichDocument::LastLine() const { return LineStarts().size() - 1; }

void CRichDocument::Append(const std::u16string& rawText, const CRichCharFormat& fmt)
{
    const std::u16string text = NormaliseText(rawText);
    if (text.empty())
        return;
    uint16_t fi = InternFormat(fmt);
    // Noted before m_text grows, since the change is an insertion at the old end.
    NoteChange(m_text.size(), m_text.size(), m_text.size() + text.size());
    const size_t added = static_cast<size_t>(std::count(text.begin(), text.end(), u'\n'));
    // Fields need no shifting when text goes at the end. The line-start cache is dropped instead
    // of updated.
    m_paras.insert(m_paras.end(), added, CRichParaFormat()); // the readers set them
    m_text += text;
    m_lineStarts.clear();
    m_fmtIndex.insert(m_fmtIndex.end(), text.size(), fi);
}

bool CRichDocument::IsConsistent() const
{
    // Checks every invariant the model keeps: one format index per character, every index in the
    // table, one clamped paragraph format per line, and no CR or NUL. For fields it checks nonzero
    // unique ids below m_nextId, ranges inside the text, the sort order, no overlap between fields
    // with text, and no target inside another field.
    if (m_fmtIndex.size() != m_text.size() || m_formats.empty())
        return false;
    if (m_paras.size() != LastLine() + 1)
        return false;
    for (const CRichParaFormat& p : m_paras) {
        CRichParaFormat clamped = p;
        clamped.Clamp();
        if (!(clamped == p))
            return false;
    }
    if (m_text.find(u'\r') != std::u16string::npos || m_text.find(u'\0') != std::u16string::npos)
        return false;
    for (uint16_t i : m_fmtIndex)
        if (i >= m_formats.size())
            return false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const CRichField& f = m_fields[i];
        if (f.id == 0 || f.id >= m_nextId || f.end() > m_text.size() || !IsEmbeddedWell(f))
            return false;
        if (i > 0 && !FieldBefore(m_fields[i - 1], f))
            return false;
        for (size_t k = 0; k < m_fields.size(); ++k) {
            const CRichField& g = m_fields[k];
            if (k == i)
                continue;
            if (g.id == f.id)
                return false;
            if (f.length && g.length && f.start < g.end() && g.start < f.end())
                return false;
            if (g.length == 0 && f.Contains(g.start))
                return false;
        }
    }
    return true;
}

bool CRichDocument::operator==(const CRichDocument& o) const
{
    // Formats are compared by value for each character, so two documents with differently built
    // format tables can be equal. m_nextId and the noted change are ignored.
    if (m_text != o.m_text || m_fields.size() != o.m_fields.size() || m_paras != o.m_paras)
        return false;
    for (size_t i = 0; i < m_text.size(); ++i)
        if (FormatAt(i) != o.FormatAt(i))
            return false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const CRichField &a = m_fields[i], &b = o.m_fields[i];
        if (a.id != b.id || a.kind != b.kind || a.data != b.data || a.type != b.type ||
            a.typeText != b.typeText || a.start != b.start || a.length != b.length)
            return false;
        // Embedded objects must both be present or both absent, and present ones must compare
        // equal by value.
        if (!a.object != !b.object || (a.object && *a.object != *b.object))
            return false;
    }
    return true;
}

CRichDocument CRichDocument::Extract(size_t lo, size_t hi) const
{
    // Builds the copy one format run at a time through Append, then copies the paragraph formats
    // from lo's line onward over the defaults Append gave.
    CRichDocument out;
    hi = std::min(hi, m_text.size());
    lo = std::min(lo, hi);
    for (size_t i = lo; i < hi;) {
        size_t j = i;
        while (j < hi && m_fmtIndex[j] == m_fmtIndex[i])
            ++j;
        out.Append(m_text.substr(i, j - i), m_formats[m_fmtIndex[i]]);
        i = j;
    }
    const size_t firstLine = LineOf(lo);
    for (size_t l = 0; l < out.m_paras.size() && firstLine + l < m_paras.size(); ++l)
        out.m_paras[l] = m_paras[firstLine + l];
    // Only fields wholly inside the range are copied, and a target only when strictly inside it,
    // as Replace's deletion decides. Their ids are kept, and m_nextId is carried over so new ids
    // in the copy cannot clash with the source's.
    for (const CRichField& f : m_fields)
        if (f.start >= lo && f.end() <= hi && (f.length || (f.start > lo && f.start < hi))) {
            CRichField g = f;
            g.start -= lo;
            out.AddField(g);
        }
    out.m_nextId = m_nextId;
    return out;
}

size_t CRichDocument::InsertDocument(size_t pos, const CRichDocument& src)
{
    // Inserting a document into itself goes through a copy of it.
    if (&src == this) // the ranges below are read from src while this document grows
        return InsertDocument(pos, CRichDocument(src));
    pos = std::min(pos, m_text.size());
    // An insertion point inside a field moves to that field's end, as in Replace.
    if (DWORD inside = FieldAt(pos))
        pos = FindField(inside)->end();
    const size_t n = src.m_text.size();
    // Our index of each format the inserted text uses (interned before any goes in, so that
    // compacting the formats renumbers only text of ours).
    std::vector<uint16_t> map(src.m_formats.size(), 0xFFFF);
    // Only the formats the inserted text actually uses are interned.
    for (size_t i = 0; i < n; ++i) {
        uint16_t s = src.m_fmtIndex[i];
        if (map[s] == 0xFFFF)
            map[s] = InternFormat(src.m_formats[s]);
    }
    // The inserted whole lines bring their formats. The line the insertion splits keeps its
    // own for the part after the insertion (the last inserted line joins it), and for the part
    // before it unless the insertion starts that line, when the first inserted line's applies.
    const size_t line = LineOf(pos);
    // added is the number of line feeds the inserted text brings. With none, the text simply joins
    // pos's line and no paragraph format changes.
    const size_t added = src.m_paras.size() - 1;
    if (added > 0) {
        CRichParaFormat tail = m_paras[line];
        if (pos == 0 || m_text[pos - 1] == u'\n')
            m_paras[line] = src.m_paras[0];
        m_paras.insert(m_paras.begin() + line + 1, src.m_paras.begin() + 1, src.m_paras.end());
        tail.pageBreakBefore = false;
        // Overwrites the last copied source format, since that line continues into the split
        // line's tail. For example, inserting "X\nY" into "ab|cd" leaves "abX" with its own format
        // and gives "Ycd" the tail, without its page break.
        m_paras[line + added] = tail;
    }
    m_text.insert(pos, src.m_text);
    m_lineStarts.clear();
    m_fmtIndex.insert(m_fmtIndex.begin() + pos, src.m_fmtIndex.begin(), src.m_fmtIndex.end());
    for (size_t i = pos; i < pos + n; ++i)
        m_fmtIndex[i] = map[m_fmtIndex[i]];
    NoteChange(pos, pos, pos + n);
    for (CRichField& f : m_fields)
        if (f.start > pos || (f.start == pos && f.length > 0))
            f.start += n;
    for (const CRichField& f : src.m_fields) {
        // An id counter that wrapped to 0 stops the copying of fields, while the text stays
        // inserted.
        if (m_nextId == 0)
            break;
        CRichField g = f;
        // Source fields get fresh ids here and keep their kind, type, data and object.
        g.id = m_nextId++;
        g.start += pos;
        m_fields.push_back(g);
    }
    std::stable_sort(m_fields.begin(), m_fields.end(), FieldBefore);
    return pos + n;
}
