// The RTF reader's control words: destinations entered, character formats, paragraph
// formats, colours and fonts, and the special characters.
#include "RtfReader.h"

#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"

#include <algorithm>
#include <cstring>

namespace richtext {
namespace rtf {

namespace {

// Destinations whose content is never text of the document. (A list item's \listtext or
// \pntext is: its bullet or number and the tab after it, which the document has no other
// way of keeping.)
const char* const kSkipped[] = {"stylesheet",
                                "info",
                                "pict",
                                "header",
                                "headerl",
                                "headerr",
                                "headerf",
                                "footer",
                                "footerl",
                                "footerr",
                                "footerf",
                                "footnote",
                                "annotation",
                                "atnid",
                                "listtable",
                                "listoverridetable",
                                "rsidtbl",
                                "generator",
                                "xmlnstbl",
                                "fldinst",
                                "object",
                                "shp",
                                "shpinst",
                                "nonshppict",
                                "pnseclvl",
                                "themedata",
                                "colorschememapping",
                                "latentstyles",
                                "datastore",
                                "ftnsep",
                                "ftnsepc",
                                "aftnsep",
                                "aftnsepc",
                                "template",
                                "txfieldtext",
                                "txfielddatadef",
                                "revtbl",
                                "filetbl",
                                "bkmkend",
                                "xe",
                                "tc",
                                "txe",
                                "rxe",
                                "comment",
                                "title",
                                "subject",
                                "author",
                                "operator",
                                "keywords",
                                "doccomm",
                                "userprops",
                                "mmathPr",
                                "wgrffmtfilter",
                                "pgdsctbl"};

} // namespace

// Handles one control word in the innermost group. The order of the checks matters: destination
// words first, then the words of picture and object groups, then fields, then the destinations to
// skip, then words that only mean something in one destination, then document, character,
// paragraph and table words, and the special characters last. A word that none of these take is
// dropped, and if it came after \* its group is skipped.
void RtfReader::Word(const std::string& w, bool hasParam, long p)
{
    GroupState& g = Top();
    // The \* marker applies only to the word right after it, so it is read and cleared before any
    // early return.
    bool skipUnknown = m_skipNext;
    m_skipNext = false;
    // Inside a skipped destination every word is ignored, even words that would enter a
    // destination of their own.
    if (g.dest == kSkip)
        return;

    // Destinations.
    if (w == "fonttbl")
        return Enter(kFontTable);
    // A second colour table replaces the first rather than adding to it.
    if (w == "colortbl") {
        m_colors.clear();
        m_colorAuto.clear();
        return Enter(kColorTable);
    }
    if (w == "bkmkstart")
        return Enter(kBookmarkStart);
    if (w == "txfieldstart")
        return Enter(kFieldStart);
    if (w == "txfieldend")
        return Enter(kFieldEnd);
    // Kind, type and lead from an earlier field must not carry over to this one.
    if (w == "mqfieldinfo") {
        m_info = FieldInfo();
        return Enter(kFieldInfo);
    }
    if (w == "mqfieldname")
        return Enter(kFieldName);
    if (w == "shppict")
        return; // the picture inside is the one to show
    // The picture's words and both of its data buffers start empty, so nothing from a previous
    // picture mixes into this one.
    if (w == "pict") {
        m_picture = PictureWords();
        m_hex.clear();
        m_binary.clear();
        return Enter(kPicture);
    }
    if (w == "object") {
        m_object = CRichObject();
        m_objectHasData = false;
        return Enter(kObject);
    }
    if (w == "mqobjpos") {
        m_position = Position();
        return Enter(kObjectPos);
    }
    // Inside picture and object groups, every word that reaches this point goes to ObjectWord,
    // ahead of the field words and the skip list.
    if (g.dest == kPicture || g.dest == kObject || g.dest == kObjectPart || g.dest == kObjectPos)
        return ObjectWord(g, w, hasParam, p);
    if (w == "field") {
        // A field's result is ordinary text; a hyperlink's becomes a hyperlink field.
        Flush();
        // A nonzero depth means a field is still open.
        if (m_link.depth != 0)
            CloseLink(); // fields in fields: the inner one ends the outer one's link
        m_link = LinkField();
        // The depth is the stack size at \field. Its own {\*\fldinst is one group deeper, so for a
        // \field at size 3, \fldinst arrives at size 4 and 4 - 1 == 3 matches. Any other \fldinst
        // is skipped.
        m_link.depth = m_stack.size();
        return;
    }
    if (w == "fldinst")
        return Enter(m_link.depth == m_stack.size() - 1 ? kFieldInst : kSkip);
    if (w == "fldrslt") {
        // Pending text is flushed first so that m_doc.Length() counts it. Only the first \fldrslt
        // of the open field marks where its result starts.
        Flush();
        if (m_link.depth == m_stack.size() - 1 && !m_link.inResult) {
            m_link.inResult = true;
            m_link.resultStart = m_doc.Length();
        }
        return;
    }
    if (g.dest == kFieldInst) {
        // In the instruction, \l is the only word kept. Every other word is ignored and never
        // reaches the skip list below.
        if (w == "l")
            m_link.local = true; // HYPERLINK \l "bookmark"
        return;
    }
    for (const char* s : kSkipped)
        if (w == s)
            return Enter(kSkip);

    // What a field's info group and its start group say.
    if (g.dest == kFieldInfo) {
        // The lead is clamped to 0..16, so \mqfieldlead20 gives 16 and \mqfieldlead-1 gives 0.
        if (w == "mqfieldkind" && hasParam)
            m_info.kind = static_cast<WORD>(p);
        else if (w == "mqfieldtype" && hasParam)
            m_info.type = static_cast<BYTE>(p);
        else if (w == "mqfieldlead" && hasParam)
            m_info.lead = p < 0 ? 0 : p > 16 ? 16 : static_cast<size_t>(p);
        return;
    }
    if (g.dest == kFieldStart) {
        // Text gathered in the start group before \txfieldtype is dropped.
        if (w == "txfieldtype")
            g.collected.clear();
        return;
    }

    // Font table entries.
    if (g.dest == kFontTable || g.dest == kFontEntry) {
        if (w == "f" && hasParam) {
            // When fonts follow one another directly in the table group, a new \f first stores the
            // font read so far.
            if (g.dest == kFontTable && g.fontNumber >= 0)
                StoreFont(g);
            g.fontNumber = static_cast<int>(p);
            g.collected.clear();
        } else if (w == "fcharset" && hasParam) {
            g.fontCharset = static_cast<int>(p);
        } else {
            static const char* const fam[] = {"fnil",    "froman", "fswiss", "fmodern",
                                              "fscript", "fdecor", "ftech"};
            // The family's index follows the order of fam, so \fswiss gives 2.
            for (int i = 0; i < 7; ++i)
                if (w == fam[i])
                    g.fontFamily = i;
            if (skipUnknown)
                Enter(kSkip); // \*\panose, \*\falt ...
        }
        return;
    }
    if (g.dest == kColorTable) {
        // Each component is clamped to 0..255. Red sits in the low byte, green in the next byte
        // up, blue in the third: \green300 sets bits 8..15 to 0xFF.
        long v = p < 0 ? 0 : p > 255 ? 255 : p;
        if (w == "red")
            m_color = (m_color & 0xFFFF00) | v, m_colorSet = true;
        else if (w == "green")
            m_color = (m_color & 0xFF00FF) | (v << 8), m_colorSet = true;
        else if (w == "blue")
            m_color = (m_color & 0x00FFFF) | (v << 16), m_colorSet = true;
        return;
    }

    if (w == "ansicpg" && hasParam) {
        // Code pages are accepted only in the range 1..65535. Any other value keeps the current
        // one.
        if (p > 0 && p < 65536)
            m_ansiCodePage = static_cast<unsigned>(p);
        return;
    }
    if (w == "deff" && hasParam) {
        m_defaultFont = static_cast<int>(p);
        return;
    }
    if (w == "uc" && hasParam) {
        // The fallback count is clamped to 0..8.
        g.ucSkip = p < 0 ? 0 : p > 8 ? 8 : static_cast<int>(p);
        return;
    }
    if (w == "u" && hasParam) {
        long u = p < -32768 || p > 65535 ? 0xFFFD : p < 0 ? p + 65536 : p;
        if (u != 0)
            Emit(static_cast<char16_t>(u), false);
        g.ucPending = g.ucSkip;
        return;
    }
    // Character words are tried before paragraph words. \plain and \pard are each taken by only
    // one of the two.
    if (CharacterWord(g, w, hasParam, p))
        return;
    if (ParagraphWord(g.para, w, hasParam, p))
        return;
    if (w == "mqrowend") {
        m_rowPar = true; // the \par after it is the row's end again, for the prompter
        m_rowEndsText = false; // and the row's end is a line end of the text
        return Enter(kSkip);
    }
    // The \par right after {\*\mqrowend} is dropped once, because \row has already emitted the
    // row's line end.
    if (w == "par" && m_rowPar) {
        m_rowPar = false;
        return;
    }
    if (w == "trowd") {
        // \trowd starts a new row definition: the cell edges and the border flag are cleared.
        m_row.clear();
        m_rowBorders = false;
        return;
    }
    if (w == "cellx" && hasParam) {
        // Cell edges past kMaxCells are dropped.
        if (m_row.size() < CRichParaFormat::kMaxCells)
            m_row.push_back(static_cast<int>(p));
        return;
    }
    // Any word beginning with clbrdr marks the whole row as bordered.
    if (w.compare(0, 6, "clbrdr") == 0) {
        m_rowBorders = true;
        return;
    }
    // Outside kText, \cell falls through to SpecialCharacter and becomes a tab.
    if (w == "cell" && g.dest == kText) {
        Emit(kCellChar, false);
        return;
    }
    if (w == "row" && g.dest == kText) {
        // The last cell's \cell ends the row, not another cell; the row's paragraph
        // takes its cells.
        FlushBytes();
        if (!m_pending.empty() && m_pending.back() == kCellChar)
            m_pending.pop_back();
        // The row's cells and borders are set on g.para only while its line end is emitted.
        // Restoring g.para afterwards keeps later paragraphs from inheriting them.
        const CRichParaFormat saved = g.para;
        g.para.cells = m_row;
        g.para.borders = m_rowBorders;
        g.para.Clamp();
        Emit(u'\n', false);
        g.para = saved;
        m_rowEndsText = true;
        return;
    }
    if (SpecialCharacter(w)) {
        // A page break emitted in body text records the current line count in m_pageLines.
        if (w == "page" && Top().dest == kText) {
            AssignEndedLines(Top().para);
            m_pageLines.insert(m_lineCount);
        }
        return;
    }
    if (skipUnknown)
        Enter(kSkip);
}

bool RtfReader::CharacterWord(GroupState& g, const std::string& w, bool hasParam, long p)
{
    CRichCharFormat& f = g.fmt;
    // With no parameter, or with a nonzero one, the word turns its attribute on; \b0 turns bold
    // off.
    bool on = !hasParam || p != 0;
    if (w == "plain") {
        // \plain resets every attribute, then applies the default font when the font table has it.
        f = CRichCharFormat();
        ApplyFont(f, m_defaultFont);
    } else if (w == "f" && hasParam) {
        ApplyFont(f, static_cast<int>(p));
    } else if (w == "fs" && hasParam) {
        // Sizes outside 1..3276 half-points are ignored and the current size stays.
        if (p >= 1 && p <= 3276)
            f.halfPoints = static_cast<int>(p);
    } else if (w == "cf" && hasParam) {
        // An index outside the table, or an auto entry, gives colour 0.
        f.color = ColorAt(p, 0);
    } else if ((w == "cb" || w == "highlight" || w == "chcbpat") && hasParam) {
        // Index 0, an index outside the table or an auto entry means no background, so \highlight0
        // clears it.
        f.hasBack = p > 0 && p < static_cast<long>(m_colors.size()) && !m_colorAuto[p];
        f.back = f.hasBack ? m_colors[p] : 0xFFFFFF;
    } else if (w == "b") {
        f.bold = on;
    } else if (w == "i") {
        f.italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" ||
               w == "ulth" || w == "ulwave") {
        // Every underline style is read as plain underline.
        f.underline = on;
    } else if (w == "ulnone") {
        f.underline = false;
    } else if (w == "strike" || w == "striked") {
        f.strike = on;
    } else {
        return false;
    }
    return true;
}

bool RtfReader::ParagraphWord(CRichParaFormat& f, const std::string& w, bool hasParam, long p)
{
    // A word without a parameter sets 0, so a bare \li clears the left indent.
    const int v = static_cast<int>(hasParam ? p : 0);
    if (w == "pard")
        f = CRichParaFormat();
    else if (w == "ql")
        f.align = TXALIGN_LEFT;
    else if (w == "qc")
        f.align = TXALIGN_CENTER;
    else if (w == "qr")
        f.align = TXALIGN_RIGHT;
    else if (w == "qj" || w == "qd")
        f.align = TXALIGN_JUSTIFY;
    else if (w == "rtlpar")
        f.rightToLeft = true;
    else if (w == "ltrpar")
        f.rightToLeft = false;
    else if (w == "li")
        f.leftIndent = v;
    else if (w == "ri")
        f.rightIndent = v;
    // \lin and \rin name the paragraph's start and end: in a right-to-left paragraph the
    // right and the left.
    else if (w == "lin")
        (f.rightToLeft ? f.rightIndent : f.leftIndent) = v;
    else if (w == "rin")
        (f.rightToLeft ? f.leftIndent : f.rightIndent) = v;
    else if (w == "fi")
        f.firstIndent = v;
    else if (w == "sb")
        f.spaceBefore = v;
    else if (w == "sa")
        f.spaceAfter = v;
    else if (w == "sl") {
        // \sl sets the spacing and clears the multiple flag. A following \slmult1 makes it a
        // multiple, so \sl must come before \slmult.
        f.lineSpacing = v;
        f.lineMultiple = false;
    } else if (w == "slmult")
        f.lineMultiple = v != 0;
    else if (w == "pagebb")
        f.pageBreakBefore = !hasParam || p != 0;
    else
        return false;
    // Clamp runs after each paragraph word this function takes.
    f.Clamp();
    return true;
}

void RtfReader::ApplyFont(CRichCharFormat& f, int n)
{
    auto it = m_fonts.find(n);
    // An unknown font number, or a font with no face, leaves the format unchanged.
    if (it == m_fonts.end() || it->second.face.empty())
        return;
    f.face = it->second.face;
    // A family outside 0..6 becomes 0.
    f.family =
        static_cast<BYTE>(it->second.family >= 0 && it->second.family <= 6 ? it->second.family : 0);
    f.charset = static_cast<BYTE>(it->second.charset);
}

COLORREF RtfReader::ColorAt(long index, COLORREF fallback) const
{
    // An index out of range, or an auto entry, gives the caller's fallback.
    if (index < 0 || index >= static_cast<long>(m_colors.size()) || m_colorAuto[index])
        return fallback;
    return m_colors[index];
}

bool RtfReader::SpecialCharacter(const std::string& w)
{
    struct Special
    {
        const char* word;
        char16_t c;
    };
    // \row and \cell reach this table only outside kText, or \par when no row end is waiting,
    // since Word takes them first otherwise.
    static const Special table[] = {
        {"par", u'\n'},        {"line", u'\n'},       {"sect", u'\n'},     {"page", u'\n'},
        {"row", u'\n'},        {"tab", u'\t'},        {"cell", u'\t'},     {"emdash", 0x2014},
        {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005}};
    for (const Special& s : table)
        if (w == s.word) {
            GroupState& g = Top();
            int saved = g.ucPending;
            g.ucPending = 0;
            Emit(s.c, false);
            g.ucPending = saved;
            return true;
        }
    return false;
}

} // namespace rtf
} // namespace richtext
