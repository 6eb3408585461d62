// The HTML reader's elements: tags read, blocks and inline elements opened and closed,
// fields (links, targets) and embedded images and objects.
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

// A block ends the text before it, starts a line of its own and gets a paragraph format of its own
// in Open.
bool HtmlReader::IsBlock(const std::string& n)
{
    static const char* const blocks[] = {
        "p",   "div",   "h1", "h2", "h3", "h4", "h5", "h6", "li",     "tr",     "blockquote",
        "pre", "table", "ul", "ol", "dl", "dt", "dd", "hr", "center", "address"};
    for (const char* b : blocks)
        if (n == b)
            return true;
    return false;
}

// Void elements are never pushed, since no closing tag would pop them. "hr" is also a block, so it
// still breaks the line.
bool HtmlReader::IsVoid(const std::string& n)
{
    static const char* const voids[] = {"br",   "img",  "meta", "link",   "hr",    "input", "col",
                                        "area", "base", "wbr",  "source", "embed", "param"};
    for (const char* v : voids)
        if (n == v)
            return true;
    return false;
}

// While one of these is open, m_skipDepth is above zero and text, line breaks, anchors, fields and
// embedded objects are all ignored; nested ones count up.
bool HtmlReader::IsSkipped(const std::string& n)
{
    // An object's content is what shows where it cannot: never text of the document.
    return n == "head" || n == "script" || n == "style" || n == "title" || n == "noscript" ||
        n == "object";
}

// Reads one tag at pos and returns the position after it. A comment runs to its "-->" and a tag to
// the next '>'; either one without its end takes the rest of the input. The name ends at a blank
// or '/' and is lowercased, and a trailing '/' makes the element self-closing, as in "<br/>".
size_t HtmlReader::Tag(size_t pos)
{
    if (m_in.compare(pos, 4, "<!--") == 0) {
        size_t end = m_in.find("-->", pos + 4);
        return end == std::string::npos ? m_in.size() : end + 3;
    }
    size_t end = m_in.find('>', pos);
    if (end == std::string::npos)
        return m_in.size();
    std::string body = m_in.substr(pos + 1, end - pos - 1);
    if (body.empty() || body[0] == '!' || body[0] == '?')
        return end + 1;
    bool closing = body[0] == '/';
    size_t nameStart = closing ? 1 : 0;
    size_t nameEnd = body.find_first_of(" \t\r\n/", nameStart);
    if (nameEnd == std::string::npos)
        nameEnd = body.size();
    std::string name = Lower(body.substr(nameStart, nameEnd - nameStart));
    std::string attrs = body.substr(nameEnd);
    if (name.empty())
        return end + 1;
    if (closing)
        Close(name);
    else
        Open(name, attrs, !attrs.empty() && attrs.back() == '/');
    return end + 1;
}

// Reads only a base64 data address, taken from src for img and from data for object. An image that
// fails to load, an object without data-mq-class or an invalid result is dropped without trace.
// Otherwise one object character is written and an embedded field covers exactly that character.
void HtmlReader::ReadEmbedded(const std::string& name, const std::string& attrs)
{
    const std::string src = Attribute(attrs, name == "img" ? "src" : "data");
    const size_t comma = src.find(',');
    // The comma must lie at index 12 or later so that ";base64" cannot overlap "data:"; in
    // "data:;base64," the comma is at 12.
    if (src.compare(0, 5, "data:") != 0 || comma == std::string::npos || comma < 12 ||
        src.compare(comma - 7, 7, ";base64") != 0)
        return;
    const std::string bytes = Base64Decode(src.substr(comma + 1));
    CRichObject o;
    std::string error;
    bool isObject = false;
    const std::string cls = Attribute(attrs, "data-mq-class", &isObject);
    if (name == "img") {
        if (!ImageFromFile(bytes, o, error))
            return;
    } else if (isObject) {
        o = ObjectFromFile(std::string(), bytes);
        o.className = cls;
        o.name = Utf8ToUtf16(Attribute(attrs, "data-mq-name"));
    } else {
        return;
    }
    const int w = std::atoi(Attribute(attrs, "data-mq-width").c_str());
    const int h = std::atoi(Attribute(attrs, "data-mq-height").c_str());
    // The stated size is used only when both sides are positive; otherwise the object keeps its
    // own.
    if (w > 0 && h > 0) {
        o.width = w;
        o.height = h;
    }
    bool fixed = false;
    const std::string at = Attribute(attrs, "data-mq-fixed", &fixed);
    if (fixed) {
        o.fixed = true;
        o.x = std::atoi(at.c_str());
        const size_t sep = at.find(',');
        // data-mq-fixed holds x, then a comma and y; without a comma, y is 0.
        o.y = sep == std::string::npos ? 0 : std::atoi(at.c_str() + sep + 1);
    }
    if (!o.IsValid())
        return;
    PutOwedSeparators();
    PutRaw(kObjectChar);
    // Flushed so that the document length includes the object character and the field's start
    // points at it.
    Flush();
    CRichField f;
    f.kind = o.kind == CRichObject::kImage ? TXFIELD_IMAGE : TXFIELD_OBJECT;
    f.type = TXFIELDTYPE_EMBEDDED;
    f.start = m_doc.Length() - 1;
    f.length = 1;
    f.object = std::make_shared<const CRichObject>(std::move(o));
    m_doc.AddField(f);
}

// Handles an opening tag in this order: embedded objects, skipped elements, line breaks, rows and
// cells, the block or paragraph boundary and anchors. It then pushes a stack entry that inherits
// the current formats and adds the tag's own formatting, its style and any field.
void HtmlReader::Open(const std::string& name, const std::string& attrs, bool selfClosing)
{
    // The object's own content is skipped just below, so only its data is read.
    if ((name == "img" || name == "object") && m_skipDepth == 0)
        ReadEmbedded(name, attrs);
    if (IsSkipped(name)) {
        if (!selfClosing) {
            ++m_skipDepth;
            // Pushed under its own name so that its closing tag finds it and lowers m_skipDepth.
            Element e = Top();
            e.name = name;
            e.field = false;
            m_stack.push_back(e);
        }
        return;
    }
    if (name == "br") {
        LineBreak();
        return;
    }
    // A new <tr> while a row is open closes that row first.
    if (name == "tr" && m_tableDepth == 1 && InRow())
        Close("tr"); // the row before was not closed
    // Only the outermost table counts: a border attribute that is present and not "0" gives every
    // row its borders.
    if (name == "table" && ++m_tableDepth == 1) {
        bool has = false;
        const std::string border = Trim(Attribute(attrs, "border", &has));
        m_tableBorders = has && border != "0";
    }
    // Rows of inner tables are not rows here; their content flows on in the outer cell.
    const bool row = name == "tr" && m_tableDepth == 1 && !InRow();
    if (name == "td" || name == "th") {
        if (InRow() && m_tableDepth == 1)
            OpenCell(attrs);
        else if (InRow())
            SpaceInCell();
    }
    const bool ownParagraph = m_paragraphs && (name == "p" || row);
    if (row && !m_paragraphs) {
        OpenRow();
    } else if (row) {
        // In our own block a row is one of its paragraphs, so the paragraph logic below writes its
        // line feed instead of OpenRow.
        m_inRow = true;
        m_rowCells = 0;
    }
    if (InRow() && !row && IsBlock(name)) {
        SpaceInCell();
    } else if (ownParagraph) {
        // Every paragraph of our own block after the first starts a line; its line
        // feed has the format of the paragraph it ends.
        m_owedBreak = false;
        if (!m_firstParagraph && m_skipDepth == 0)
            PutRaw('\n', &m_closedFmt);
        m_firstParagraph = false;
    } else if (IsBlock(name) && !row && !(m_paragraphs && name == "table")) {
        BlockBoundary();
    }
    if (name == "a") {
        RealizeOwedBreak();
        bool hasName = false;
        std::u16string target = Utf8ToUtf16(Attribute(attrs, "name", &hasName));
        if (!hasName)
            target = Utf8ToUtf16(Attribute(attrs, "id", &hasName));
        // A named anchor becomes a zero-length target field at the current position, but only when
        // FindTarget gives 0 for that name; a name taken from id works the same way.
        if (hasName && !target.empty() && m_skipDepth == 0 && m_doc.FindTarget(target) == 0) {
            Flush();
            CRichField f;
            f.kind = TXFIELD_TARGET;
            f.type = TXFIELDTYPE_TARGET;
            f.typeText = target;
            f.start = m_doc.Length();
            m_doc.AddField(f);
        }
    }
    // Once more than 2000 elements are open, nothing more is pushed, so the formatting of any
    // deeper element is ignored.
    if (IsVoid(name) || selfClosing || m_stack.size() > 2000)
        return;
    Element e = Top();
    e.name = name;
    e.field = false;
    e.fieldId = 0;
    const bool block = IsBlock(name);
    // The parent block's format is kept before this block changes it, because margins add to its
    // indents.
    const CRichParaFormat parent = e.para;
    if (block) {
        // What a block does not take from the block around it.
        e.para.spaceBefore = e.para.spaceAfter = 0;
        e.para.pageBreakBefore = false;
        const std::string dir = Lower(Trim(Attribute(attrs, "dir")));
        if (!dir.empty())
            ApplyParagraphStyle("direction", dir, parent, e.para);
        const std::string align = Lower(Trim(Attribute(attrs, "align")));
        if (!align.empty())
            ApplyParagraphStyle("text-align", align, parent, e.para);
        if (name == "center")
            e.para.align = TXALIGN_CENTER;
    }
    // Our own paragraph mode starts only when this div opens before any text has been written.
    if (name == "div" && Attribute(attrs, "data-mq-paragraphs") == "1" && m_skipDepth == 0 &&
        m_doc.Length() == 0 && m_pending.empty()) {
        m_paragraphs = true;
        m_firstParagraph = true;
    }
    if (name == "b" || name == "strong")
        e.fmt.bold = true;
    else if (name == "i" || name == "em")
        e.fmt.italic = true;
    else if (name == "u" || name == "ins")
        e.fmt.underline = true;
    else if (name == "s" || name == "strike" || name == "del")
        e.fmt.strike = true;
    else if (name == "pre")
        e.pre = true;
    else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
        // In half points, h1 is 24pt and h6 is 8pt.
        static const int sizes[] = {48, 36, 28, 24, 20, 16};
        e.fmt.bold = true;
        e.fmt.halfPoints = sizes[name[1] - '1'];
    } else if (name == "font") {
        COLORREF c;
        if (ParseColor(Attribute(attrs, "color"), c))
            e.fmt.color = c;
        // The first name of the list; an empty one leaves the face as it was.
        const std::string face = FaceName(fw::Utf8ToAnsi(Attribute(attrs, "face")));
        if (!face.empty())
            e.fmt.face = face;
        int size = std::atoi(Attribute(attrs, "size").c_str());
        // HTML sizes 1 to 7 in half points, from 8pt to 36pt; other sizes leave the size
        // unchanged.
        static const int sizes[] = {16, 20, 24, 28, 36, 48, 72};
        if (size >= 1 && size <= 7)
            e.fmt.halfPoints = sizes[size - 1];
    }
    // The style comes after the tag's own formatting and so overrides it: <b
    // style="font-weight:normal"> is not bold.
    ApplyStyle(Attribute(attrs, "style"), e, block ? &parent : nullptr);
    bool isField = false;
    std::string kind = Attribute(attrs, "data-mq-field", &isField);
    bool hasHref = false;
    const std::string href = name == "a" ? Attribute(attrs, "href", &hasHref) : std::string();
    // When data-mq-field is present, it wins over href, and the link is read below with its stored
    // kind.
    if (!isField && hasHref && !href.empty() && m_skipDepth == 0) {
        // Everyday HTML's link: a hyperlink over its text. A blank or line end owed
        // before it goes before it.
        PutOwedSeparators();
        Flush();
        e.field = true;
        e.fieldStart = m_doc.Length();
        e.fieldKind = TXFIELD_HYPERLINK;
        e.fieldData = 0;
        e.fieldType = TXFIELDTYPE_LINK;
        e.fieldName = Utf8ToUtf16(href);
    }
    if (isField && m_skipDepth == 0) {
        RealizeOwedBreak();
        Flush();
        e.field = true;
        e.fieldStart = m_doc.Length();
        // The line feeds that lead the field's text were written as paragraph ends.
        const std::string leadText = Attribute(attrs, "data-mq-lead");
        // Moves the start back over at most this many line feeds, stopping at one inside another
        // field. With a count of 2 and text "x\n\n", the field starts right after x.
        size_t lead = std::strtoul(leadText.c_str(), nullptr, 10);
        const std::u16string& text = m_doc.Text();
        while (lead > 0 && e.fieldStart > 0 && text[e.fieldStart - 1] == '\n' &&
               !InField(e.fieldStart - 1)) {
            --e.fieldStart;
            --lead;
        }
        e.fieldKind = static_cast<WORD>(std::strtoul(kind.c_str(), nullptr, 10));
        e.fieldData =
            static_cast<DWORD>(std::strtoul(Attribute(attrs, "data-mq-data").c_str(), nullptr, 10));
        e.fieldType =
            static_cast<BYTE>(std::strtoul(Attribute(attrs, "data-mq-type").c_str(), nullptr, 10));
        e.fieldName = Utf8ToUtf16(Attribute(attrs, "data-mq-name"));
        bool continues = false;
        // Only the presence of data-mq-cont matters.
        Attribute(attrs, "data-mq-cont", &continues);
        if (continues)
            ContinueField(e);
    }
    if (ownParagraph) {
        const std::string edges = Attribute(attrs, "data-mq-cells");
        // Right edges separated by commas, as in "1440,2880"; Clamp then keeps them in range.
        for (size_t at = 0; at < edges.size();) {
            e.para.cells.push_back(std::atoi(edges.c_str() + at));
            const size_t comma = edges.find(',', at);
            at = comma == std::string::npos ? edges.size() : comma + 1;
        }
        bool borders = false;
        Attribute(attrs, "data-mq-borders", &borders);
        e.para.borders = borders;
        e.para.Clamp();
    }
    e.isRow = row;
    m_stack.push_back(e);
    // A paragraph of our own block sets its line's format even when other text already gave one.
    if (ownParagraph && m_skipDepth == 0)
        AssignLine(e.para, true);
    if (ownParagraph) {
        // The element's format with data-mq-mark's style on top, kept for the line feed that ends
        // this paragraph when the next one opens.
        Element mark = Top();
        ApplyStyle(Attribute(attrs, "data-mq-mark"), mark);
        m_stack.back().mark = mark.fmt;
    }
}

// Rejoins a field split by paragraph ends. The last field added must not be an object and must
// match in kind, data, type and name. It must also end before this part, with only line feeds
// between. This part then starts at its start and takes its id, and Close adds the joined field
// again.
void HtmlReader::ContinueField(Element& e)
{
    // The same field read last, with only the paragraph ends between: it is taken up
    // again (under its own id) and ends where this part ends.
    if (m_doc.Fields().empty())
        return;
    const CRichField& last = m_doc.Fields().back();
    const std::u16string& text = m_doc.Text();
    if (last.object || last.kind != e.fieldKind || last.data != e.fieldData ||
        last.type != e.fieldType || last.typeText != e.fieldName || last.end() >= e.fieldStart ||
        text.find_first_not_of(u'\n', last.end()) < e.fieldStart)
        return;
    e.fieldStart = last.start;
    e.fieldId = last.id;
    m_doc.DeleteField(last.id, true);
}

bool HtmlReader::InField(size_t pos) const
{
    for (const CRichField& f : m_doc.Fields())
        if (pos >= f.start && pos < f.end())
            return true;
    return false;
}

// Closes the nearest open element of this name along with every element opened inside it. The root
// is never closed. Each popped element updates the table depth, the row and the skip count; a
// field element becomes a field over the text written since it opened.
void HtmlReader::Close(const std::string& name)
{
    size_t at = m_stack.size();
    while (at > 1 && m_stack[at - 1].name != name)
        --at;
    if (at <= 1)
        return; // a closing tag without its opening one
    while (m_stack.size() >= at) {
        Element e = m_stack.back();
        m_stack.pop_back();
        if (e.name == "table" && m_tableDepth > 0)
            --m_tableDepth;
        if (e.name == "tr" && m_inRow && m_tableDepth == 1)
            CloseRow(e);
        if (IsSkipped(e.name) && m_skipDepth > 0)
            --m_skipDepth;
        if (m_paragraphs && (e.name == "p" || e.isRow)) {
            m_owedBreak = false; // a <br> that ends a paragraph adds nothing
            // Kept for the line feed that the next paragraph writes.
            m_closedFmt = e.mark;
        }
        if (e.field) {
            RealizeOwedBreak();
            Flush();
            CRichField f;
            f.kind = e.fieldKind;
            f.data = e.fieldData;
            f.type = e.fieldType;
            f.typeText = e.fieldName;
            f.id = e.fieldId;
            f.start = e.fieldStart;
            // The length is what was written since the element opened; an empty link is dropped,
            // but other empty fields stay.
            f.length = m_doc.Length() - e.fieldStart;
            if (f.length > 0 || f.type != TXFIELDTYPE_LINK)
                m_doc.AddField(f); // a link that shows nothing is no link
        }
    }
    if (InRow()) {
        // A block ending in a cell flows on after a blank; an inline element (a span,
        // bold, a font) ends without one, or each reading would add blanks.
        if (IsBlock(name) || name == "td" || name == "th")
            SpaceInCell();
    } else if (IsBlock(name) && !(m_paragraphs && (name == "p" || name == "tr" || name == "table")))
        BlockBoundary();
}

} // namespace html
} // namespace richtext
