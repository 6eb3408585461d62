// RTF in: what our writer writes (text-control fields, bookmarks) and the everyday RTF of
// word processors (fonts, sizes, colours, highlighting, bold, italic, underline, strike,
// Unicode characters, field results, hyperlink fields) with paragraph formats (alignment, direction, indents,
// spacing, line spacing, page breaks: \page ends its paragraph and breaks the page before the next,
// as \pagebb does for its own paragraph), pictures (bitmaps, PNG, JPEG; other kinds are
// skipped) and the objects our writer writes, each as an embedded field. Tables' structure,
// styles and document information are skipped. The reader keeps its own group stack, so deep nesting
// costs memory, not stack; input that ends inside a group is refused as cut short.
// This file holds groups, destinations and the text; RtfReader.h says where the rest is.
#include "RtfReader.h"

#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"

#include <algorithm>
#include <cstring>

namespace richtext {
namespace rtf {

namespace {

// Cap on the group stack, counting its bottom entry; an opening brace that would pass it makes
// Read refuse the input instead of growing the stack.
const size_t kMaxDepth = 10000;

} // namespace

// Reads m_in in one pass, byte by byte: braces push and pop GroupState copies, backslashes go to
// ControlWord, and other bytes become text through Emit. The stack's bottom entry stands for what
// lies outside the document's group, and reading stops once that group closes, so bytes after it
// are ignored.
bool RtfReader::Read(CRichDocument& out, std::string& error)
{
    if (m_in.compare(0, 5, "{\\rtf") != 0) {
        error = "the file is not RTF: it does not start with {\\rtf";
        return false;
    }
    m_stack.emplace_back();
    m_stack.back().dest = kSkip; // outside the document's group
    size_t pos = 0;
    bool closed = false;
    while (pos < m_in.size() && !closed) {
        char c = m_in[pos];
        if (c == '{') {
            if (m_stack.size() >= kMaxDepth) {
                error = "the RTF text nests its groups too deeply";
                return false;
            }
            // A new group inherits the enclosing group's formats and destination, and only its
            // collected text starts empty. Children of the font table become entries and children
            // of an object become parts. Groups inside a picture, or inside an object's class,
            // name, data or position, are skipped, since those destinations come at or after
            // kObjectClass. A group inside kFieldInst stays kFieldInst, which EndGroup relies on.
            GroupState inner = m_stack.back();
            inner.collected.clear();
            if (inner.dest == kFontTable)
                inner.dest = kFontEntry;
            else if (inner.dest == kObject)
                inner.dest = kObjectPart;
            else if (inner.dest == kPicture || inner.dest >= kObjectClass)
                inner.dest = kSkip; // \*\blipuid and the like
            m_stack.push_back(inner);
            // The second entry is the document's own group, so it reads text whatever the bottom
            // entry's destination is.
            if (m_stack.size() == 2)
                m_stack.back().dest = kText;
            m_skipNext = false;
            ++pos;
        } else if (c == '}') {
            EndGroup();
            ++pos;
            if (m_stack.size() == 1)
                closed = true;
        } else if (c == '\\') {
            pos = ControlWord(pos + 1);
            if (pos == std::string::npos) {
                error = "the RTF text is cut short";
                return false;
            }
        } else if (c == '\r' || c == '\n' || c == '\0') {
            ++pos;
        } else {
            Character(static_cast<unsigned char>(c));
            ++pos;
        }
    }
    if (!closed) {
        error = "the RTF text is cut short: its groups are not closed";
        return false;
    }
    // Pending text goes into the document first, so a hyperlink or field still open at the end
    // covers all the text read.
    Flush();
    if (m_link.depth != 0)
        CloseLink();
    if (m_field.open)
        CloseField();
    AssignEndedLines(m_finalPara);
    // When the text ended right after a \row, the line feed that row wrote is removed and the
    // count is lowered. m_assigned then exceeds m_lineCount by one, so the step below is skipped.
    // Example: counts 3 and 3 become 2 and 3.
    if (m_rowEndsText && m_lineCount > 0 && m_doc.Length() > 0 && m_doc.Text().back() == '\n') {
        // The last row's end is the end of the text, not a paragraph after it.
        m_doc.Replace(m_doc.Length() - 1, m_doc.Length(), std::u16string(), CRichCharFormat());
        --m_lineCount;
    }
    // The paragraph after the last mark (none when the last row's end was the text's).
    if (m_lineCount == m_assigned)
        m_doc.AssignParaFormat(m_lineCount, WithPageBreak(m_finalPara, m_lineCount));
    out = std::move(m_doc);
    return true;
}

void RtfReader::FlushBytes()
{
    if (!m_bytes.empty()) {
        m_pending += CodePageToUtf16(m_bytesCodePage, m_bytes);
        m_bytes.clear();
    }
}

// Moves the pending text into the document as one run in m_pendingFmt. It counts line feeds only
// from the old length, so feeds added by earlier calls are not counted twice.
void RtfReader::Flush()
{
    FlushBytes();
    if (!m_pending.empty()) {
        const size_t before = m_doc.Length();
        m_doc.Append(m_pending, m_pendingFmt);
        m_lineCount += static_cast<size_t>(
            std::count(m_doc.Text().begin() + before, m_doc.Text().end(), u'\n'));
        m_pending.clear();
    }
}

CRichParaFormat RtfReader::WithPageBreak(CRichParaFormat p, size_t line) const
{
    if (m_pageLines.count(line))
        p.pageBreakBefore = true;
    return p;
}

// Flushes first so m_lineCount counts every feed read, then formats paragraphs m_assigned through
// m_lineCount minus one. Example: m_assigned 2 and m_lineCount 4 give paragraphs 2 and 3 the
// format p, and the paragraph still open waits for a later call.
void RtfReader::AssignEndedLines(const CRichParaFormat& p)
{
    Flush();
    for (; m_assigned < m_lineCount; ++m_assigned)
        m_doc.AssignParaFormat(m_assigned, WithPageBreak(p, m_assigned));
}

unsigned RtfReader::CodePageOf(const CRichCharFormat& f) const
{
    unsigned cp = CharsetCodePage(f.charset);
    return cp ? cp : m_ansiCodePage;
}

void RtfReader::Emit(char16_t c, bool isByte)
{
    GroupState& g = Top();
    if (g.ucPending > 0) {
        --g.ucPending;
        return;
    }
    switch (g.dest) {
    case kText: {
        m_rowEndsText = false;
        m_rowPar = false;
        // A new run starts when nothing is waiting or the group's format differs; the old run is
        // flushed first, in its own format.
        if ((m_pending.empty() && m_bytes.empty()) || !(g.fmt == m_pendingFmt)) {
            Flush();
            m_pendingFmt = g.fmt;
        }
        if (!isByte) {
            // Waiting bytes go first so this UTF-16 unit keeps its place in reading order. A line
            // feed ends a paragraph, which takes this group's paragraph words.
            FlushBytes();
            m_pending += c;
            if (c == '\n')
                AssignEndedLines(g.para);
            break;
        }
        const unsigned cp = CodePageOf(g.fmt);
        if (!m_bytes.empty() && cp != m_bytesCodePage)
            FlushBytes();
        m_bytesCodePage = cp;
        m_bytes += static_cast<char>(c);
        break;
    }
    case kFontEntry:
    case kFontTable:
        if (c == ';')
            StoreFont(g);
        else
            g.collected += c;
        break;
    case kPicture:
    case kObjectData:
        // The data is capped at two hex characters per allowed byte plus two, and characters past
        // that are dropped.
        if (m_hex.size() < 2 * CRichObject::kMaxData + 2)
            m_hex += static_cast<char>(c);
        break;
    case kColorTable:
        // An entry with no colour set before its ';' is stored as 0 and marked automatic, so the
        // indexes still follow the table's order.
        if (c == ';') {
            m_colors.push_back(m_colorSet ? m_color : 0);
            m_colorAuto.push_back(!m_colorSet);
            m_color = 0;
            m_colorSet = false;
        }
        break;
    case kBookmarkStart:
    case kBookmarkEnd:
    case kFieldStart:
    case kFieldName:
    case kFieldInst:
    case kObjectClass:
    case kObjectName:
        // Names and instructions stop at 4096 units. A byte of 0x80 or more is decoded on its own
        // in its group's code page.
        if (g.collected.size() < 4096) {
            if (isByte && c >= 0x80)
                g.collected +=
                    CodePageToUtf16(CodePageOf(g.fmt), std::string(1, static_cast<char>(c)));
            else
                g.collected += c;
        }
        break;
    default:
        break;
    }
}

// Stores only when an entry number was read, with the face converted to ANSI and trimmed at both
// ends. Resetting fontNumber means an entry already ended by ';' is not stored again when its
// brace closes.
void RtfReader::StoreFont(GroupState& g)
{
    if (g.fontNumber >= 0) {
        FontEntry& f = m_fonts[g.fontNumber];
        const std::string face = Utf16ToAnsi(g.collected);
        size_t b = face.find_first_not_of(' ');
        f.face = b == std::string::npos ? std::string() : face.substr(b);
        while (!f.face.empty() && f.face.back() == ' ')
            f.face.pop_back();
        f.family = g.fontFamily;
        f.charset = g.fontCharset;
    }
    g.collected.clear();
    g.fontNumber = -1;
}

void RtfReader::EndGroup()
{
    if (m_stack.size() <= 1)
        return;
    if (m_stack.size() == 2)
        m_finalPara = m_stack.back().para; // the document's last paragraph
    GroupState g = std::move(m_stack.back());
    m_stack.pop_back();
    // m_link.depth is the stack size at which the field's group stood, so a smaller stack means
    // that group has closed. Example: with depth 3, popping to size 2 closes the link.
    if (m_link.depth > m_stack.size())
        CloseLink();
    switch (g.dest) {
    case kPicture:
        EndPicture();
        break;
    case kObjectClass:
        m_object.className = Utf16ToAnsi(g.collected);
        break;
    case kObjectName:
        m_object.name = g.collected;
        break;
    case kObjectData:
        m_object.data = HexDecode(m_hex) + m_binary;
        m_objectHasData = true;
        m_hex.clear();
        m_binary.clear();
        break;
    case kObject:
        // An object becomes a field only when its data part was read. Its state resets either way,
        // ready for the next \object.
        if (m_objectHasData) {
            m_object.kind = CRichObject::kObject;
            m_object.format = CRichObject::kFileData;
            PlaceObject(m_object, TXFIELD_OBJECT);
        }
        m_object = CRichObject();
        m_objectHasData = false;
        break;
    case kFieldInst:
        // A nested instruction group hands its text up to the enclosing instruction. Only the
        // outermost one feeds an open hyperlink's instruction, which is capped at 4096 units.
        if (Top().dest == kFieldInst)
            Top().collected += g.collected; // {\fldinst {HYPERLINK ...}}
        else if (m_link.depth != 0 && m_link.instruction.size() < 4096)
            m_link.instruction += g.collected;
        break;
    case kFontEntry:
        if (g.fontNumber >= 0)
            StoreFont(g);
        break;
    case kBookmarkStart:
        // Adds a zero-length target at the current end of the text, but only for a non-empty name
        // for which FindTarget gives 0. Pending text is flushed first so the position counts all
        // the text read.
        Flush();
        if (!g.collected.empty() && m_doc.FindTarget(g.collected) == 0) {
            CRichField f;
            f.kind = TXFIELD_TARGET;
            f.type = TXFIELDTYPE_TARGET;
            f.typeText = g.collected;
            f.start = m_doc.Length();
            m_doc.AddField(f);
        }
        break;
    case kFieldName:
        m_info.name = g.collected;
        break;
    case kFieldInfo:
        m_info.present = true;
        break;
    case kFieldStart:
        Flush();
        // Only one of our fields is open at a time, so a start closes the previous one; the
        // collected hex becomes the new field's data.
        if (m_field.open)
            CloseField();
        StartField(ParseHex(g.collected));
        break;
    case kFieldEnd:
        Flush();
        if (m_field.open)
            CloseField();
        break;
    default:
        break;
    }
    m_skipNext = false;
}

size_t RtfReader::ControlWord(size_t pos)
{
    if (pos >= m_in.size())
        return std::string::npos;
    char c = m_in[pos];
    if (!IsLetter(c)) {
        ++pos;
        switch (c) {
        case '\'': {
            if (pos + 2 > m_in.size())
                return std::string::npos;
            int hi = HexDigit(m_in[pos]), lo = HexDigit(m_in[pos + 1]);
            if (hi >= 0 && lo >= 0)
                Emit(static_cast<char16_t>(hi * 16 + lo), true);
            return pos + 2;
        }
        case '\\':
        case '{':
        case '}':
            Emit(static_cast<char16_t>(c), false);
            return pos;
        case '~':
            Emit(0xA0, false);
            return pos;
        case '_':
            Emit(u'-', false);
            return pos;
        case '*':
            m_skipNext = true;
            return pos;
        case '\r':
        case '\n':
            Word("par", false, 0);
            return pos;
        case '\t':
            Emit(u'\t', false);
            return pos;
        default:
            return pos; // \- \| \: and unknown symbols
        }
    }
    size_t begin = pos;
    // Only the first 32 letters are kept in word, and the loop below still consumes any further
    // ones.
    while (pos < m_in.size() && IsLetter(m_in[pos]) && pos - begin < 32)
        ++pos;
    std::string word = m_in.substr(begin, pos - begin);
    while (pos < m_in.size() && IsLetter(m_in[pos]))
        ++pos; // an overlong word is read whole and not recognised
    bool hasParam = false, negative = false;
    long long param = 0;
    if (pos < m_in.size() && m_in[pos] == '-') {
        negative = true;
        ++pos;
    }
    while (pos < m_in.size() && m_in[pos] >= '0' && m_in[pos] <= '9') {
        // Digits past 100000000000 stop changing param but are still consumed, so param cannot
        // overflow. Example: thirteen nines stop at 999999999999, which the clamp below lowers to
        // 2147483647.
        if (param < 100000000000LL)
            param = param * 10 + (m_in[pos] - '0');
        hasParam = true;
        ++pos;
    }
    if (negative)
        param = -param;
    if (pos < m_in.size() && m_in[pos] == ' ')
        ++pos;
    if (word == "bin" && hasParam) {
        // \bin N is followed by N raw bytes, which are stepped over in every destination. A
        // negative N, or more bytes than remain, counts as input cut short.
        if (param < 0 || static_cast<unsigned long long>(param) > m_in.size() - pos)
            return std::string::npos;
        const Destination d = Top().dest;
        // The bytes are kept only for picture or object data, and only while the total stays
        // within kMaxData.
        if ((d == kPicture || d == kObjectData) &&
            m_binary.size() + static_cast<size_t>(param) <= CRichObject::kMaxData)
            m_binary.append(m_in, pos, static_cast<size_t>(param));
        return pos + static_cast<size_t>(param);
    }
    Word(word, hasParam,
         static_cast<long>(param > 2147483647LL        ? 2147483647LL
                               : param < -2147483647LL ? -2147483647LL
                                                       : param));
    return pos;
}

int RtfReader::HexDigit(char c)
{
    return (c >= '0' && c <= '9') ? c - '0'
        : (c >= 'a' && c <= 'f')  ? c - 'a' + 10
        : (c >= 'A' && c <= 'F')  ? c - 'A' + 10
                                  : -1;
}

void RtfReader::Enter(Destination d)
{
    Top().dest = d;
    Top().collected.clear();
}

} // namespace rtf

bool ReadRtf(const std::string& bytes, CRichDocument& doc, std::string& error)
{
    return rtf::RtfReader(bytes).Read(doc, error);
}

} // namespace richtext
