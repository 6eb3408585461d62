// The HTML reader's private parts, shared by its files: HtmlReader.cpp (the text and its
// characters), HtmlReaderStyles.cpp (attributes, colours, lengths and inline styles),
// HtmlReaderTags.cpp (elements opened and closed) and HtmlReaderTables.cpp (table rows).
#pragma once

#include "richtext/RichDocument.h"

#include <string>
#include <vector>

namespace richtext {
namespace html {

struct Element
{
    std::string name;
    CRichCharFormat fmt;
    CRichParaFormat para; // of the block it is or stands in
    CRichCharFormat mark; // of our own paragraph's line feed
    bool pre = false;
    bool field = false;
    size_t fieldStart = 0;
    WORD fieldKind = 0;
    DWORD fieldData = 0;
    BYTE fieldType = 0;
    std::u16string fieldName;
    DWORD fieldId = 0; // a field taken up again keeps its id
    bool isRow = false; // a table row read as a paragraph
};

std::string Lower(std::string s);
std::string Trim(const std::string& s);
// The face a page's font list names: its first name, without the characters a style's
// quoting has no room for, trimmed; empty when there is none or it is too long for a face.
// The writer writes a face through it too, so a written face reads back as itself.
std::string FaceName(const std::string& list);
bool ParseColor(std::string v, COLORREF& out);

class HtmlReader
{
public:
    explicit HtmlReader(const std::string& in) : m_in(in) { }

    bool Read(CRichDocument& out, std::string& error);

private:
    bool LooksLikeUtf8() const;
    Element& Top() { return m_stack.back(); }

    // Text characters. Outside pre-formatted text, white space collapses to one blank,
    // which is dropped at the start of a line and before a line break.
    void Put(char16_t c);
    void LineBreak();
    void RealizeOwedBreak();
    // Before an object or a link: the owed line feed, a block's end, then a pending blank.
    void PutOwedSeparators();

    // The current line's paragraph format: the first block that gives it text decides,
    // unless a paragraph of our own block sets it (force).
    void AssignLine(const CRichParaFormat& p, bool force);
    void BlockBoundary();
    void PutRaw(char16_t c, const CRichCharFormat* fmt = nullptr);
    char16_t LastChar() const;
    void Flush();
    size_t Text(size_t pos);
    std::u16string Decode(const std::string& bytes) const;

    // Attribute value of name, decoded, or "" (found says whether it was there).
    std::string Attribute(const std::string& attrs, const char* name, bool* found = nullptr) const;

    // A CSS length in twips (pt, px, in, cm, mm, pc; a bare number only when 0).
    static bool ParseLength(const std::string& low, int& twips);

    // Paragraph properties of a block's style.
    static void ApplyParagraphStyle(const std::string& prop, const std::string& low,
                                    const CRichParaFormat& parent, CRichParaFormat& p);

    void ApplyStyle(const std::string& style, Element& e, const CRichParaFormat* parent = nullptr);
    static bool IsBlock(const std::string& n);
    static bool IsVoid(const std::string& n);
    static bool IsSkipped(const std::string& n);
    size_t Tag(size_t pos);

    // An image or object of a data: address, as an embedded field.
    void ReadEmbedded(const std::string& name, const std::string& attrs);
    void Open(const std::string& name, const std::string& attrs, bool selfClosing);
    bool InField(size_t pos) const;
    // Our own field's part after a paragraph end inside it (data-mq-cont).
    void ContinueField(Element& e);
    void Close(const std::string& name);

    // Tables. A row of the outermost table is one paragraph, its cells separated by the
    // cell mark; what stands in a cell (blocks, line breaks, inner tables) flows on in it.
    bool InRow() const { return m_inRow; }

    void SpaceInCell();

    // Another program's row: it starts a line of its own.
    void OpenRow();
    void OpenCell(const std::string& attrs);
    void CloseRow(const Element& e);

    const std::string& m_in;
    bool m_utf8 = false;
    std::vector<Element> m_stack;
    int m_skipDepth = 0;
    bool m_needBreak = false;
    bool m_pendingSpace = false;
    CRichDocument m_doc;
    std::u16string m_pending;
    CRichCharFormat m_pendingFmt;
    // Our own paragraph block (data-mq-paragraphs): its <p>s are the paragraphs.
    bool m_paragraphs = false;
    bool m_firstParagraph = true;
    bool m_owedBreak = false; // a <br> read, its line feed not yet placed
    CRichCharFormat m_owedFmt;
    CRichCharFormat m_closedFmt; // of the paragraph closed last
    // The paragraph format of every line so far.
    size_t m_line = 0;
    bool m_lineAssigned = false;
    std::vector<CRichParaFormat> m_linePara;
    // Tables: the depth of <table>s open, and the row being read.
    int m_tableDepth = 0;
    bool m_tableBorders = false; // another program's outermost table has a border
    bool m_inRow = false;
    size_t m_rowLine = 0;
    size_t m_rowCells = 0;
    std::vector<int> m_rowEdges; // another program's row: its cells' right edges so far
};

} // namespace html
} // namespace richtext
