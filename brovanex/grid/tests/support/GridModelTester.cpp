#include "GridModelTester.h"

#include "ArchiveBytes.h"
#include "ControlTestSupport.h"
#include "GridTestWindow.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXUpdateLock.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridMergeCellsImp.h"
#include "features/GXGridMoveRowsColsImp.h"
#include "features/GXSortInfo.h"
#include "res/GXResource.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <tuple>

namespace {

// Bounds that keep a long run on a grid of about the starting size.
const ROWCOL kMinRows = 20, kMaxRows = 2400, kMinCols = 4, kMaxCols = 30;

std::string RangeText(const CGXRange& r)
{
    std::ostringstream s;
    s << "(" << r.top << "," << r.left << ")-(" << r.bottom << "," << r.right << ")";
    return s.str();
}

bool Inside(const CGXRange& r, ROWCOL rows, ROWCOL cols)
{
    return r.top >= 1 && r.left >= 1 && r.top <= r.bottom && r.left <= r.right &&
        r.bottom <= rows && r.right <= cols;
}

// Where two archives first differ, for the failure's text.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    std::ostringstream s;
    s << " (" << a.size() << " and " << b.size() << " bytes, first difference at byte " << at
      << ":";
    for (size_t i = at; i < at + 12; ++i)
        s << " " << (i < a.size() ? (int)a[i] : -1) << "/" << (i < b.size() ? (int)b[i] : -1);
    s << ")";
    return s.str();
}

// An array's null entries at its end go: the count it archives then ends at its last style.
void TrimNulls(CPtrArray& array)
{
    INT_PTR n = array.GetSize();
    while (n > 0 && array.GetAt(n - 1) == nullptr)
        --n;
    array.SetSize(n);
}

// A copy of the data object whose storage holds only its styles: cell rows without a style
// and null entries at the ends of the arrays dropped. A style stored and removed again
// leaves the arrays it grew (null rows and null entries are as good as none), and an undo
// removes the style, not the room made for it.
std::unique_ptr<CGXData> CompactCopy(const CGXData& data)
{
    std::unique_ptr<CGXData> pCopy(new CGXData);
    *pCopy = data;
    CGXStylePtrArrayPtrArray& rows = pCopy->m_apapCellStyle;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (CGXStylePtrArray* pRow = rows.GetRow(i)) {
            TrimNulls(*pRow);
            if (pRow->GetSize() == 0) {
                delete pRow;
                rows.SetAt(i, nullptr);
            }
        }
    TrimNulls(rows);
    TrimNulls(pCopy->m_apRowBaseStyles);
    TrimNulls(pCopy->m_apColBaseStyles);
    return pCopy;
}

bool Overlap(const CGXRange& a, const CGXRange& b)
{
    return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

} // namespace

CGridModelTester::CGridModelTester(uint32_t seed, int steps, Checks checks, ROWCOL rows,
                                   ROWCOL cols)
    : m_seed(seed), m_steps(steps), m_checks(checks), m_rows(rows), m_cols(cols), m_random(seed)
{
    GXTestStartLibrary();
    GXImplementGridDocSerialize();
    GXImplementStyleSerialize();
    m_window.reset(new CGridTestWindow(rows, cols));
    m_grid = &m_window->Grid();
    CGXGridWnd& g = *m_grid;
    g.SetBaseUnits(10, 10); // sizes read back exactly
    GXImplementMoveRowsCols(&g);
    GXImplementHideCells(&g);
    GXImplementCoveredCells(&g);
    GXImplementMergeCells(&g);
    GXImplementSort(&g);
    GXImplementCutPaste(&g);
    GXImplementDirectCopyMoveCells(&g);
    GXImplementClearCells(&g);
    GXImplementExcelLikeFill(&g);
    g.SetMergeCellsMode(gxMergeDelayed, FALSE);
    // Every step stays undoable; a paste never changes the counts behind the model's back.
    g.GetParam()->m_nMaxUndoOp = (DWORD)steps + 16;
    g.m_nClipboardFlags = GX_CLIP_TEXT | GX_CLIP_NOADDROWS | GX_CLIP_NOADDCOLS;
}

CGridModelTester::~CGridModelTester() = default;

ROWCOL CGridModelTester::Pick(ROWCOL from, ROWCOL to)
{
    if (to <= from)
        return from;
    return from + (ROWCOL)(m_random() % (to - from + 1));
}

CGXRange CGridModelTester::PickCells(ROWCOL maxRows, ROWCOL maxCols)
{
    const ROWCOL top = Pick(1, m_rows), left = Pick(1, m_cols);
    const ROWCOL bottom = std::min(m_rows, top + Pick(0, maxRows - 1));
    const ROWCOL right = std::min(m_cols, left + Pick(0, maxCols - 1));
    return CGXRange(top, left, bottom, right);
}

CGXStyle CGridModelTester::PickStyle()
{
    CGXStyle style;
    switch (m_random() % 6) {
    case 0:
        style.SetInterior(RGB(m_random() % 256, m_random() % 256, m_random() % 256));
        break;
    case 1:
        style.SetFont(CGXFont().SetBold(m_random() % 2 != 0));
        break;
    case 2:
        style.SetHorizontalAlignment(m_random() % 2 ? DT_RIGHT : DT_CENTER);
        break;
    case 3:
        style.SetControl(m_random() % 2 ? GX_IDS_CTRL_CHECKBOX : GX_IDS_CTRL_EDIT);
        break;
    case 4:
        style.SetMergeCell(gxMergeHorizontal | gxMergeVertical);
        break;
    default:
        style.SetValue((LPCTSTR)CString((char)('a' + m_random() % 3)));
        break;
    }
    return style;
}

void CGridModelTester::Fill()
{
    CGXGridWnd& g = *m_grid;
    CGXUpdateLock lock(g.GetParam());
    for (ROWCOL r = 1; r <= m_rows; ++r) {
        for (ROWCOL c = 1; c <= m_cols; ++c) {
            CString text;
            switch ((r * 7 + c) % 5) {
            case 0:
                text.Format("%lu", (r * 31 + c * 17) % 1000); // numbers
                break;
            case 1:
                text.Format("Story %lu", r % 40); // repeated texts: sorting and merging
                break;
            case 2:
                text = (r + c) % 2 ? "1" : "0"; // check boxes below
                break;
            case 3:
                text.Format("%02lu:%02lu:%02lu", r % 24, c % 60, (r + c) % 60); // times
                break;
            default:
                break; // empty
            }
            if (!text.IsEmpty())
                g.SetValueRange(CGXRange(r, c, r, c), text, 0);
        }
    }
    CGXStyle check;
    check.SetControl(GX_IDS_CTRL_CHECKBOX);
    for (ROWCOL c = 3; c <= m_cols; c += 5)
        g.SetStyleRange(CGXRange().SetCols(c), check, gxOverride, 0, 0);
    CGXStyle bold;
    bold.SetFont(CGXFont().SetBold(TRUE)).SetInterior(RGB(240, 240, 200));
    g.SetStyleRange(CGXRange(1, 1, 1, m_cols), bold, gxOverride, 0, 0);
    g.SetRowHeight(2, 2, 30, nullptr, 0);
    g.SetColWidth(2, 2, 90, nullptr, 0);
}

BOOL CGridModelTester::Step(std::string& command)
{
    CGXGridWnd& g = *m_grid;
    std::ostringstream d;
    BOOL done = FALSE;
    const unsigned kind = m_random() % 20;
    switch (kind) {
    case 0: { // insert rows
        const ROWCOL at = Pick(1, m_rows + 1), n = Pick(1, 3);
        d << "InsertRows(" << at << ", " << n << ")";
        if (m_rows + n <= kMaxRows && (done = g.InsertRows(at, n)))
            m_rows += n;
        break;
    }
    case 1: { // remove rows
        const ROWCOL from = Pick(1, m_rows), to = std::min(m_rows, from + Pick(0, 2));
        d << "RemoveRows(" << from << ", " << to << ")";
        if (m_rows - (to - from + 1) >= kMinRows && (done = g.RemoveRows(from, to)))
            m_rows -= to - from + 1;
        break;
    }
    case 2: { // insert or remove columns
        if (m_random() % 2) {
            const ROWCOL at = Pick(1, m_cols + 1);
            d << "InsertCols(" << at << ", 1)";
            if (m_cols < kMaxCols && (done = g.InsertCols(at, 1)))
                ++m_cols;
        } else {
            const ROWCOL at = Pick(1, m_cols);
            d << "RemoveCols(" << at << ", " << at << ")";
            if (m_cols > kMinCols && (done = g.RemoveCols(at, at)))
                --m_cols;
        }
        break;
    }
    case 3: { // move rows
        const ROWCOL from = Pick(1, m_rows), to = std::min(m_rows, from + Pick(0, 4));
        const ROWCOL dest = Pick(1, m_rows - (to - from));
        d << "MoveRows(" << from << ", " << to << ", " << dest << ")";
        done = g.MoveRows(from, to, dest);
        break;
    }
    case 4: { // move columns
        const ROWCOL from = Pick(1, m_cols), to = std::min(m_cols, from + Pick(0, 1));
        const ROWCOL dest = Pick(1, m_cols - (to - from));
        d << "MoveCols(" << from << ", " << to << ", " << dest << ")";
        done = g.MoveCols(from, to, dest);
        break;
    }
    case 5: { // hide or show rows
        const ROWCOL from = Pick(1, m_rows), to = std::min(m_rows, from + Pick(0, 3));
        const BOOL hide = m_random() % 3 != 0;
        d << "HideRows(" << from << ", " << to << ", " << hide << ")";
        done = g.HideRows(from, to, hide);
        break;
    }
    case 6: { // hide or show columns
        const ROWCOL from = Pick(1, m_cols), to = std::min(m_cols, from + Pick(0, 1));
        const BOOL hide = m_random() % 3 != 0;
        d << "HideCols(" << from << ", " << to << ", " << hide << ")";
        done = g.HideCols(from, to, hide);
        break;
    }
    case 7:
    case 8: { // cover cells, or uncover a range by its top-left cell
        CGXRange r = PickCells(4, 3);
        if (m_random() % 3 == 0)
            r.bottom = r.top, r.right = r.left;
        d << "SetCoveredCells" << RangeText(r);
        done = g.SetCoveredCells(r.top, r.left, r.bottom, r.right);
        break;
    }
    case 9: { // sort a block of rows by one column
        const ROWCOL from = Pick(1, m_rows), to = std::min(m_rows, from + Pick(1, 30));
        CGXSortKeyInfo key = {};
        key.nRC = Pick(1, m_cols);
        key.sortType = gxSortAutodetect;
        key.sortOrder = m_random() % 2 ? gxSortAscending : gxSortDescending;
        CGXSortInfoArray keys;
        keys.Add(key);
        d << "SortRows(" << from << ".." << to << " by column " << key.nRC << ")";
        const size_t undo = (size_t)g.GetParam()->m_undoList.GetCount();
        g.SortRows(CGXRange().SetRows(from, to), keys);
        done = (size_t)g.GetParam()->m_undoList.GetCount() != undo;
        break;
    }
    case 10: { // copy a block and paste it elsewhere
        const CGXRange source = PickCells(4, 3);
        const CGXRange target = PickCells(4, 3);
        d << "Copy" << RangeText(source) << " Paste at (" << target.top << "," << target.left
          << ")";
        g.SetSelection(nullptr);
        g.GetParam()->m_selRects.AddRange(source);
        if (g.Copy()) {
            g.SetSelection(nullptr);
            g.SetCurrentCell(target.top, target.left);
            const size_t undo = (size_t)g.GetParam()->m_undoList.GetCount();
            g.Paste();
            done = (size_t)g.GetParam()->m_undoList.GetCount() != undo;
        }
        g.SetSelection(nullptr);
        break;
    }
    case 11: { // move a block of cells directly
        const CGXRange source = PickCells(3, 3);
        const ROWCOL row = Pick(1, m_rows - source.GetHeight() + 1);
        const ROWCOL col = Pick(1, m_cols - source.GetWidth() + 1);
        d << "MoveCells" << RangeText(source) << " to (" << row << "," << col << ")";
        done = g.MoveCells(source, row, col);
        break;
    }
    case 12: { // clear values or styles
        CGXRangeList ranges;
        const CGXRange r = PickCells(5, 4);
        ranges.AddRange(r);
        const BOOL styles = m_random() % 2;
        d << "ClearRanges" << RangeText(r) << " styles " << styles;
        done = g.ClearRanges(ranges, styles);
        break;
    }
    case 13: { // fill a block down
        const CGXRange source = PickCells(2, 3);
        const CGXRange target(source.top, source.left, std::min(m_rows, source.bottom + Pick(1, 6)),
                              source.right);
        d << "FillRange" << RangeText(source) << " to " << RangeText(target);
        if (g.CanApplyFill(source, target))
            done = g.FillRange(source, target);
        break;
    }
    case 14: { // freeze rows or columns
        if (m_random() % 2) {
            const ROWCOL n = Pick(0, 3);
            d << "SetFrozenRows(" << n << ")";
            done = g.SetFrozenRows(n, 0);
        } else {
            const ROWCOL n = Pick(0, 2);
            d << "SetFrozenCols(" << n << ")";
            done = g.SetFrozenCols(n, 0);
        }
        break;
    }
    case 15: { // row heights or column widths
        if (m_random() % 2) {
            const ROWCOL from = Pick(1, m_rows), to = std::min(m_rows, from + Pick(0, 3));
            const int height = 10 * (int)Pick(1, 6);
            d << "SetRowHeight(" << from << ", " << to << ", " << height << ")";
            done = g.SetRowHeight(from, to, height);
        } else {
            const ROWCOL from = Pick(1, m_cols);
            const int width = 10 * (int)Pick(3, 12);
            d << "SetColWidth(" << from << ", " << from << ", " << width << ")";
            done = g.SetColWidth(from, from, width);
        }
        break;
    }
    case 16:
    case 17: { // a style over a block
        const CGXRange r = PickCells(6, 4);
        d << "SetStyleRange" << RangeText(r);
        done = g.SetStyleRange(r, PickStyle());
        break;
    }
    default: { // values
        const CGXRange r = PickCells(3, 2);
        CString value;
        value.Format("%u", (unsigned)(m_random() % 500));
        d << "SetValueRange" << RangeText(r) << " " << (LPCTSTR)value;
        done = g.SetValueRange(r, value);
        break;
    }
    }
    command = d.str();
    return done;
}

std::string CGridModelTester::CheckInvariants()
{
    CGXGridWnd& g = *m_grid;
    CGXGridParam& p = *g.GetParam();
    std::ostringstream why;
    if (g.GetRowCount() != m_rows || g.GetColCount() != m_cols) {
        why << "counts " << g.GetRowCount() << " x " << g.GetColCount() << ", expected " << m_rows
            << " x " << m_cols;
        return why.str();
    }
    // Covered ranges inside the grid, apart from each other, and found by their cells.
    std::vector<CGXRange> covered;
    for (POSITION pos = p.m_coveredCells.GetHeadPosition(); pos != nullptr;)
        covered.push_back(*p.m_coveredCells.GetNextRange(pos));
    for (size_t i = 0; i < covered.size(); ++i) {
        const CGXRange& r = covered[i];
        if (!Inside(r, m_rows, m_cols))
            return "covered range " + RangeText(r) + " outside the grid";
        for (size_t j = i + 1; j < covered.size(); ++j)
            if (Overlap(r, covered[j]))
                return "covered ranges " + RangeText(r) + " and " + RangeText(covered[j]) +
                    " overlap";
        CGXRange found;
        if (g.GetCoveredBlock(r.bottom, r.right, found) == nullptr || !(found == r))
            return "covered range " + RangeText(r) + " not found by its last cell";
    }
    // Hidden flags only for rows and columns that exist.
    for (ROWCOL n = m_rows + 1; n <= m_rows + 40; ++n)
        if (g.QueryRowHidden(n))
            return "row " + std::to_string(n) + " past the last row is hidden";
    for (ROWCOL n = m_cols + 1; n <= m_cols + 40; ++n)
        if (g.QueryColHidden(n))
            return "column " + std::to_string(n) + " past the last column is hidden";
    // The selection inside the grid.
    for (POSITION pos = p.m_selRects.GetHeadPosition(); pos != nullptr;) {
        const CGXRange* r = p.m_selRects.GetNextRange(pos);
        if (r->IsCells() && !Inside(*r, m_rows, m_cols))
            return "selected range " + RangeText(*r) + " outside the grid";
    }
    // The current cell valid.
    ROWCOL row = 0, col = 0;
    if (g.GetCurrentCell(row, col) && (row > m_rows || col > m_cols))
        return "current cell (" + std::to_string(row) + "," + std::to_string(col) +
            ") outside the grid";
    if (p.m_nFrozenRows > m_rows || p.m_nFrozenCols > m_cols)
        return "more rows or columns frozen than there are";
    return std::string();
}

std::vector<uint8_t> CGridModelTester::Archive()
{
    CGXGridParam& p = *m_grid->GetParam();
    // The selection, the ranges last copied to the clipboard and the memory of the last sort
    // are the user's, not the document's: undo does not bring them back, and they are left
    // out of the comparison.
    m_grid->SetSelection(nullptr);
    CGXRangeList clipboardRanges;
    clipboardRanges = p.m_rangeList1;
    p.m_rangeList1.DeleteAreas();
    // Nor are the merged and floating cells' pools: the areas still to be evaluated and the
    // spans worked out from the cells' styles (which are compared). An undo marks what it
    // changed for evaluation again; it does not put back the bookkeeping of what was
    // evaluated before.
    const int kWorkedOut[] = {gxPoolFloatDelayed, gxPoolFloatSpans, gxPoolMergeDelayed,
                              gxPoolMergeSpansH, gxPoolMergeSpansV};
    CObject* apPools[std::size(kWorkedOut)];
    for (size_t i = 0; i < std::size(kWorkedOut); ++i) {
        apPools[i] = p.m_apPools[kWorkedOut[i]];
        p.m_apPools[kWorkedOut[i]] = nullptr;
    }
    const BOOL bAscending = p.m_bLastSortAscending;
    const ROWCOL nRowKey = p.m_nLastSortRowKey, nColKey = p.m_nLastSortColKey;
    p.m_bLastSortAscending = FALSE;
    p.m_nLastSortRowKey = p.m_nLastSortColKey = 0;
    // The covered ranges as a set, in the order of their cells: an undo that covers a range
    // again adds it at the end of the list, wherever it stood before.
    std::vector<CGXRange> covered;
    for (POSITION pos = p.m_coveredCells.GetHeadPosition(); pos != nullptr;)
        covered.push_back(*p.m_coveredCells.GetNextRange(pos));
    std::vector<CGXRange> sorted = covered;
    std::sort(sorted.begin(), sorted.end(), [](const CGXRange& a, const CGXRange& b) {
        return std::tie(a.top, a.left, a.bottom, a.right) <
            std::tie(b.top, b.left, b.bottom, b.right);
    });
    auto setCovered = [&p](const std::vector<CGXRange>& ranges) {
        size_t i = 0;
        for (POSITION pos = p.m_coveredCells.GetHeadPosition(); pos != nullptr;)
            *p.m_coveredCells.GetNextRange(pos) = ranges[i++];
    };
    setCovered(sorted);
    std::unique_ptr<CGXData> pData = CompactCopy(*p.m_pData);
    CGXData* pLive = p.m_pData;
    p.m_pData = pData.get();
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { p.Serialize(ar); });
    p.m_pData = pLive;
    setCovered(covered);
    p.m_rangeList1 = clipboardRanges;
    p.m_bLastSortAscending = bAscending;
    p.m_nLastSortRowKey = nRowKey;
    p.m_nLastSortColKey = nColKey;
    for (size_t i = 0; i < std::size(kWorkedOut); ++i)
        p.m_apPools[kWorkedOut[i]] = apPools[i];
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string CGridModelTester::Fail(int step, const std::string& command,
                                   const std::string& why) const
{
    std::ostringstream s;
    s << "grid model tester: seed " << m_seed << ", step " << step << " of " << m_steps;
    if (!command.empty())
        s << ", " << command;
    s << ": " << why << " (repeat with seed " << m_seed << " and " << m_steps << " steps)";
    return s.str();
}

GridModelTesterResult CGridModelTester::Run()
{
    GridModelTesterResult result;
    CGXGridParam& p = *m_grid->GetParam();
    // Recording starts with the filled grid: that is the state every undo leads back to.
    // The control factory installs undo with the grid, so the window's set-up has recorded
    // already: those commands go, and the filling records none. (Left there, they would
    // hold the undo list at its limit, and each step would drop the oldest command instead
    // of adding one.)
    GXImplementUndoRedo(m_grid);
    p.m_bUndoEnabled = FALSE;
    Fill();
    p.m_bUndoEnabled = TRUE;
    while (!p.m_undoList.IsEmpty())
        delete p.m_undoList.RemoveHead();
    p.ClearRedoCommands();
    if (std::string why = CheckInvariants(); !why.empty()) {
        result.failure = Fail(0, "the filled grid", why);
        return result;
    }
    // The undo steps in order: the command that made each and, for runs short enough to
    // keep them, the archive before it, so an undo that does not give it back is named.
    struct UndoStep
    {
        int step;
        std::string command;
        std::vector<uint8_t> before;
    };
    const bool compareArchives = m_checks == kArchives;
    const bool keepArchives = compareArchives && m_steps <= 1000;
    std::vector<UndoStep> undoSteps;
    const std::vector<uint8_t> start = compareArchives ? Archive() : std::vector<uint8_t>();
    std::vector<uint8_t> current = start;
    for (int step = 1; step <= m_steps; ++step) {
        std::string command;
        const int undoBefore = (int)p.m_undoList.GetCount();
        const BOOL changed = Step(command);
        ++result.steps;
        if (changed)
            ++result.changed;
        if (std::string why = CheckInvariants(); !why.empty()) {
            result.failure = Fail(step, command, why);
            return result;
        }
        const int undoAfter = (int)p.m_undoList.GetCount();
        if (undoAfter > undoBefore + 1) {
            result.failure = Fail(step, command, "one command made more than one undo step");
            return result;
        }
        if (undoAfter == undoBefore + 1) {
            undoSteps.push_back({step, command, keepArchives ? current : std::vector<uint8_t>()});
        }
        if (keepArchives)
            current = Archive();
    }
    if (m_checks == kStepsOnly)
        return result;
    const std::vector<uint8_t> end = compareArchives ? Archive() : std::vector<uint8_t>();
    const ROWCOL endRows = m_rows, endCols = m_cols;

    while (!undoSteps.empty()) {
        const UndoStep& undoing = undoSteps.back();
        const int undoBefore = (int)p.m_undoList.GetCount();
        const std::string what =
            "undoing step " + std::to_string(undoing.step) + " (" + undoing.command + ")";
        if (!m_grid->Undo()) {
            result.failure = Fail(undoing.step, what, "Undo refused");
            return result;
        }
        ++result.undone;
        m_rows = m_grid->GetRowCount();
        m_cols = m_grid->GetColCount();
        if ((int)p.m_undoList.GetCount() != undoBefore - 1) {
            result.failure = Fail(undoing.step, what, "the undo list did not lose one step");
            return result;
        }
        if (std::string why = CheckInvariants(); !why.empty()) {
            result.failure = Fail(undoing.step, what, why);
            return result;
        }
        if (keepArchives) {
            const std::vector<uint8_t> now = Archive();
            if (now != undoing.before) {
                result.failure = Fail(undoing.step, what,
                                      "the archive differs from the one before the step" +
                                          FirstDifference(undoing.before, now));
                return result;
            }
        }
        undoSteps.pop_back();
    }
    if (m_grid->Undo() || (compareArchives && Archive() != start)) {
        result.failure =
            Fail(result.steps, "after undoing " + std::to_string(result.undone) + " steps",
                 "the archive differs from the start");
        return result;
    }
    while (m_grid->Redo()) {
        ++result.redone;
        m_rows = m_grid->GetRowCount();
        m_cols = m_grid->GetColCount();
        if (std::string why = CheckInvariants(); !why.empty()) {
            result.failure = Fail(result.steps, "redo " + std::to_string(result.redone), why);
            return result;
        }
    }
    if (m_rows != endRows || m_cols != endCols || (compareArchives && Archive() != end))
        result.failure =
            Fail(result.steps, "after redoing " + std::to_string(result.redone) + " steps",
                 "the archive differs from the state before the undo");
    return result;
}
