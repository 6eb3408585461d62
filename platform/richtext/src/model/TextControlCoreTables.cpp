// The control's tables: rows inserted, the caret moved from cell to cell, rows deleted.
#include "richtext/TextControlCore.h"

#include <algorithm>

bool CTextControlCore::InsertTable(int rows, int columns, int width)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // width must be at least columns, so each column gets at least one unit. Because of that, the
    // cell boundaries below always increase.
    if (rows < 1 || rows > 1000 || columns < 1 ||
        columns > static_cast<int>(CRichParaFormat::kMaxCells) || width < columns ||
        width > CRichParaFormat::kMaxIndent)
        return false;
    CRichDocument before = m_doc;
    const size_t at = m_doc.Replace(SelMin(), SelMax(), std::u16string(), m_typing);
    std::u16string text;
    // A line end is prepended when the insertion point is not at the start of a line, so the table
    // begins on its own paragraph.
    if (at > 0 && m_doc.Text()[at - 1] != '\n')
        text += u'\n';
    const size_t first = at + text.size();
    for (int r = 0; r < rows; ++r) {
        // Each row is columns−1 cell separators and a line end. A 2×3 table adds two lines, each
        // with two separators.
        text.append(static_cast<size_t>(columns - 1), kCellChar);
        text += u'\n';
    }
    const size_t end = m_doc.Replace(at, at, text, m_typing);
    // A shorter result means the insertion was not made in full. The snapshot is then restored and
    // no undo step is pushed.
    if (end != at + text.size()) {
        m_doc = std::move(before);
        m_doc.MarkAllChanged();
        return false;
    }
    CRichParaFormat row = m_doc.ParaFormat(m_doc.LineOf(first));
    row.pageBreakBefore = false;
    row.cells.clear();
    for (int c = 1; c <= columns; ++c)
        row.cells.push_back(static_cast<int>(static_cast<long long>(width) * c / columns));
    row.borders = true;
    const size_t line = m_doc.LineOf(first);
    for (int r = 0; r < rows; ++r)
        m_doc.SetParaFormat(line + static_cast<size_t>(r), row);
    PushUndoOf(std::move(before));
    // The caret goes to the start of the first cell, past any line end added before the table.
    m_anchor = m_caret = static_cast<long>(first);
    m_modified = true;
    Changed();
    return true;
}

bool CTextControlCore::CellAt(size_t pos, size_t& lo, size_t& hi) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const size_t line = m_doc.LineOf(pos);
    if (!m_doc.ParaFormat(line).IsTableRow())
        return false;
    const std::u16string& text = m_doc.Text();
    const size_t rowStart = m_doc.LineStart(line);
    // rowEnd is the position of the row's line end, or the text's end on the last line.
    const size_t rowEnd = std::min(m_doc.LineStart(line + 1) - 1, text.size());
    lo = std::min(pos, rowEnd);
    // lo moves back to just after the previous separator, hi forward to the next one, and each
    // stops at the row's bounds. For a row "ab|cd" starting at 0, with | as the separator, pos 4
    // gives lo 3 and hi 5.
    while (lo > rowStart && text[lo - 1] != kCellChar)
        --lo;
    hi = std::max(pos, rowStart);
    while (hi < rowEnd && text[hi] != kCellChar)
        ++hi;
    return true;
}

bool CTextControlCore::MoveToCell(bool back)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const size_t caret = static_cast<size_t>(m_caret);
    const size_t line = m_doc.LineOf(caret);
    const CRichParaFormat& row = m_doc.ParaFormat(line);
    if (!row.IsTableRow())
        return false;
    const std::u16string& text = m_doc.Text();
    const size_t rowStart = m_doc.LineStart(line);
    const size_t rowEnd = std::min(m_doc.LineStart(line + 1) - 1, text.size());
    // The start of the cell that holds pos (a row's cells follow one another).
    auto cellStart = [&](size_t pos, size_t from) {
        while (pos > from && text[pos - 1] != kCellChar)
            --pos;
        return pos;
    };
    if (back) {
        const size_t current = cellStart(caret, rowStart);
        // From a later cell the caret moves to the previous cell's start. From the first cell it
        // moves to the start of the last cell of the table row above. In the table's first cell it
        // does not move, yet true is still returned.
        if (current > rowStart) {
            const long to = static_cast<long>(cellStart(current - 1, rowStart));
            SetSel(to, to);
        } else if (line > 0 && m_doc.ParaFormat(line - 1).IsTableRow()) {
            // rowStart−1 is the previous line's line end, so the walk back finds the start of that
            // row's last cell.
            const long to = static_cast<long>(cellStart(rowStart - 1, m_doc.LineStart(line - 1)));
            SetSel(to, to);
        }
        return true;
    }
    // A separator at or after the caret but before rowEnd still lies in this row, so the caret
    // lands just after it.
    const size_t next = text.find(kCellChar, caret);
    if (next < rowEnd) {
        SetSel(static_cast<long>(next + 1), static_cast<long>(next + 1));
        return true;
    }
    // When the next line is also a table row, the caret goes to that line's start, one past this
    // row's line end.
    if (line < m_doc.LastLine() && m_doc.ParaFormat(line + 1).IsTableRow()) {
        const long to = static_cast<long>(rowEnd + 1);
        SetSel(to, to);
        return true;
    }
    // The last cell of the table: a new row like this one below it.
    const size_t cells = row.cells.size();
    std::u16string added(1, u'\n');
    added.append(cells - 1, kCellChar);
    CRichDocument before = m_doc;
    CRichParaFormat format = row;
    format.pageBreakBefore = false;
    // The new line end goes before this row's own line end. The new line therefore holds cells−1
    // separators and the old line end, and is given this row's format without its page break.
    if (m_doc.Replace(rowEnd, rowEnd, added, m_typing) != rowEnd + added.size()) {
        m_doc = std::move(before);
        m_doc.MarkAllChanged();
        return true; // a field stands there: the caret stays
    }
    m_doc.SetParaFormat(line + 1, format);
    PushUndoOf(std::move(before));
    m_anchor = m_caret = static_cast<long>(rowEnd + 1);
    m_modified = true;
    Changed();
    return true;
}

bool CTextControlCore::DeleteTableRows()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const size_t firstLine = m_doc.LineOf(static_cast<size_t>(SelMin()));
    const size_t lastLine = m_doc.LineOf(static_cast<size_t>(SelMax()));
    bool any = false;
    // Fails, with no undo step, when no line touched by the selection is a table row.
    for (size_t l = firstLine; l <= lastLine; ++l)
        any = any || m_doc.ParaFormat(l).IsTableRow();
    if (!any)
        return false;
    PushUndo(false);
    // From the last up, each row with the line end before it, so the paragraph before keeps
    // its format; the first paragraph of all takes that of the one after it.
    for (size_t l = lastLine + 1; l-- > firstLine;) {
        if (!m_doc.ParaFormat(l).IsTableRow())
            continue;
        const size_t start = m_doc.LineStart(l);
        const size_t next = m_doc.LineStart(l + 1);
        // For the last line, whose next start lies past the length, the row ends at the document's
        // end.
        const size_t end = next > m_doc.Length() ? m_doc.Length() : next - 1;
        if (l > 0) {
            m_doc.Replace(start - 1, end, std::u16string(), m_typing);
        } else {
            const CRichParaFormat after = m_doc.ParaFormat(next > m_doc.Length() ? 0 : 1);
            m_doc.Replace(0, next > m_doc.Length() ? end : next, std::u16string(), m_typing);
            m_doc.SetParaFormat(0, next > m_doc.Length() ? CRichParaFormat() : after);
        }
    }
    // Lines may have disappeared, so the start of firstLine is clamped into the document before
    // the caret lands there.
    const long pos = Clamp(static_cast<long>(m_doc.LineStart(firstLine)));
    m_anchor = m_caret = pos;
    m_modified = true;
    Changed();
    return true;
}
