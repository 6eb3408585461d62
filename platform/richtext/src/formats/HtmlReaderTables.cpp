// The HTML reader's tables. A row of the outermost table is one paragraph, its cells
// separated by the cell mark; what stands in a cell flows on in it.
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

void HtmlReader::SpaceInCell()
{
    if (LastChar() != kCellChar && LastChar() != '\n' && LastChar() != 0)
        m_pendingSpace = true;
}

void HtmlReader::OpenRow()
{
    RealizeOwedBreak();
    if (LastChar() != '\n' && LastChar() != 0)
        PutRaw('\n');
    m_needBreak = false;
    m_pendingSpace = false;
    m_inRow = true;
    m_rowLine = m_line;
    m_rowCells = 0;
    m_rowEdges.clear();
}

void HtmlReader::OpenCell(const std::string& attrs)
{
    if (m_rowCells > 0) {
        // A break still owed from before the row is taken first, as text would take it,
        // not left to fall between this cell mark and the cell's text.
        if (m_needBreak && LastChar() != '\n' && LastChar() != 0)
            PutRaw('\n');
        m_needBreak = false;
        m_pendingSpace = false;
        PutRaw(kCellChar);
    }
    ++m_rowCells;
    if (m_paragraphs)
        return;
    // Its width: the width attribute (pixels) or style; else an inch and a half.
    int twips = 0;
    const std::string width = Lower(Trim(Attribute(attrs, "width")));
    if (!width.empty() && width.find('%') == std::string::npos)
        twips = std::atoi(width.c_str()) * 15;
    const std::string style = Lower(Attribute(attrs, "style"));
    const size_t w = style.find("width:");
    if (w != std::string::npos && (w == 0 || style[w - 1] == ';' || style[w - 1] == ' ')) {
        int t = 0;
        if (ParseLength(Trim(style.substr(w + 6, style.find(';', w) - w - 6)), t) && t > 0)
            twips = t;
    }
    if (twips <= 0 || twips > CRichParaFormat::kMaxIndent)
        twips = 2160;
    const int left = m_rowEdges.empty() ? 0 : m_rowEdges.back();
    if (m_rowEdges.size() < CRichParaFormat::kMaxCells)
        m_rowEdges.push_back(std::min(left + twips, CRichParaFormat::kMaxIndent));
}

void HtmlReader::CloseRow(const Element& e)
{
    m_inRow = false;
    m_pendingSpace = false;
    if (m_paragraphs)
        return;
    // A row that shows nothing is no row.
    if (m_rowCells > 0 && m_line == m_rowLine && LastChar() != '\n' && LastChar() != 0) {
        CRichParaFormat p = e.para;
        p.cells = m_rowEdges;
        p.borders = m_tableBorders;
        if (p.cells.empty())
            p.cells.push_back(2160);
        p.Clamp();
        if (m_linePara.size() <= m_line)
            m_linePara.resize(m_line + 1);
        m_linePara[m_line] = p;
        m_lineAssigned = true;
    }
    BlockBoundary();
}

} // namespace html
} // namespace richtext
