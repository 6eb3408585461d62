// Two views of one document stay in step through update hints: a change in one view is
// replayed in the other, never in the sender, and a hint for another grid id passes by.
#include "HintTestViews.h"
#include "core/GXData.h"
#include "features/GXGridMergeCellsImp.h"
#include "features/GXGridUserSelectRangeImp.h"
#include "features/GXSortInfo.h"
#include <algorithm>
#include <gtest/gtest.h>

TEST_F(GridHints, TheOtherViewFollowsInsertedMovedAndRemovedRowsOnce)
{
    ASSERT_TRUE(m_pFirst->SetCurrentCell(3, 1));
    // The second view's own cell, which the first view does not follow.
    ASSERT_TRUE(m_pSecond->SetCurrentCell(5, 2, GX_UPDATENOW | GX_NOHINT));

    ASSERT_TRUE(m_pFirst->InsertRows(2, 2));
    EXPECT_EQ(22u, m_pSecond->GetRowCount());
    EXPECT_EQ(7u, CurrentRow(m_pSecond)); // the second view's cell moved with its row
    EXPECT_EQ(5u, CurrentRow(m_pFirst)); // the sender moved once: it hears no hint of its own

    ASSERT_TRUE(m_pFirst->MoveRows(7, 7, 1));
    EXPECT_EQ(1u, CurrentRow(m_pSecond));
    EXPECT_EQ(6u, CurrentRow(m_pFirst));

    ASSERT_TRUE(m_pSecond->RemoveRows(2, 4));
    EXPECT_EQ(1u, CurrentRow(m_pSecond));
    EXPECT_EQ(3u, CurrentRow(m_pFirst));
}

TEST_F(GridHints, FrozenRowsReachTheOtherViewAndAnotherGridsHintPassesBy)
{
    m_pSecond->SetTopRow(1, 0, FALSE);
    ASSERT_TRUE(m_pFirst->SetFrozenRows(3, 0));
    EXPECT_EQ(4u, m_pSecond->GetTopRow()); // the first row scrolled is below the frozen ones

    // A hint for another grid id leaves the second view as it is.
    m_pSecond->m_nHintId = 5;
    ASSERT_TRUE(m_pSecond->SetCurrentCell(10, 1));
    ASSERT_TRUE(m_pFirst->InsertRows(1, 1));
    EXPECT_EQ(10u, CurrentRow(m_pSecond));

    // Hints of every grid (-1) reach it; foreign objects are ignored.
    CGXGridHint hint(gxHintInsertRows, -1);
    hint.m_nRow1 = 2;
    hint.m_lValue = 3;
    m_pDoc->UpdateAllViews(m_pFirst, 0, &hint);
    EXPECT_EQ(13u, CurrentRow(m_pSecond));
    CStringList other; // any other object a document may hint with
    m_pDoc->UpdateAllViews(nullptr, 0, &other);
    m_pDoc->UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_EQ(13u, CurrentRow(m_pSecond));
}

TEST_F(GridHints, ASelectionChangeRedrawsItsCellsInTheOtherView)
{
    GXImplementUserSelectRange(m_pFirst);
    auto* pSelect = dynamic_cast<CGXGridUserSelectRangeImp*>(m_pFirst->UserSelectRangeImp());
    ASSERT_NE(pSelect, nullptr);
    m_pSecond->UpdateWindow();
    pSelect->SelectRange(m_pFirst, CGXRange(2, 1, 3, 2), TRUE);
    EXPECT_TRUE(m_pSecond->GetParam()->m_selRects.IsCellInList(3, 2)); // one list for both
    // The second view draws the cells that changed, and only those.
    EXPECT_EQ(1u, m_pSecond->m_inverted.count({3, 2}));
    EXPECT_EQ(0u, m_pSecond->m_inverted.count({5, 1}));
    EXPECT_EQ(4u, m_pSecond->m_inverted.size());
}

namespace {
// A program's document with two grids (sheets); each view shows the sheet it is opened on,
// links itself to the document when it shows one of its sheets, and leaves the hint id to
// the grid view.
class CSheetsDoc : public CDocument
{
    DECLARE_DYNCREATE(CSheetsDoc)
public:
    CGXGridParam m_sheets[2];
    static int s_nNextSheet;
};
IMPLEMENT_DYNCREATE(CSheetsDoc, CDocument)
int CSheetsDoc::s_nNextSheet = 0;

class CSheetView : public CGXGridView
{
    DECLARE_DYNCREATE(CSheetView)
public:
    void OnInitialUpdate() override
    {
        GXImplementUpdateHint(this);
        if (m_bOwnSheet) {
            m_nSheet = -1; // a grid of its own
        } else {
            AttachParam(&static_cast<CSheetsDoc*>(GetDocument())->m_sheets[m_nSheet], FALSE);
            m_bDocumentLinked = TRUE;
        }
        CGXGridView::OnInitialUpdate();
        if (GetRowCount() == 0) {
            SetRowCount(20, 0);
            SetColCount(4, 0);
        }
    }
    int m_nSheet = CSheetsDoc::s_nNextSheet;
    BOOL m_bOwnSheet = CSheetsDoc::s_nNextSheet < 0;
};
IMPLEMENT_DYNCREATE(CSheetView, CGXGridView)

class SheetViews : public CGridDocViewFixture
{
protected:
    SheetViews() : CGridDocViewFixture(RUNTIME_CLASS(CSheetsDoc), RUNTIME_CLASS(CSheetView)) { }
    void BeforeOpening() override { CSheetsDoc::s_nNextSheet = 0; }
    // Opens one more view of the document on a sheet (-1: a grid of the view's own).
    CSheetView* OpenView(int nSheet)
    {
        CSheetsDoc::s_nNextSheet = nSheet;
        return static_cast<CSheetView*>(CGridDocViewFixture::OpenView());
    }
    CSheetView* FirstView() { return static_cast<CSheetView*>(CGridDocViewFixture::FirstView()); }
    static ROWCOL CurrentRow(CGXGridCore* pGrid)
    {
        ROWCOL nRow = 0, nCol = 0;
        return pGrid->GetCurrentCell(nRow, nCol) ? nRow : 0;
    }
};
} // namespace

TEST_F(SheetViews, ViewsOfOneSheetStayInStepAndOtherSheetsAreLeftAlone)
{
    CSheetView* pFirst = FirstView();
    CSheetView* pSecond = OpenView(0);
    CSheetView* pOther = OpenView(1);
    CSheetView* pOwn = OpenView(-1);
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr && pOther != nullptr && pOwn != nullptr);
    EXPECT_TRUE(pFirst->m_bDocumentLinked);
    EXPECT_TRUE(pSecond->m_bDocumentLinked);
    EXPECT_EQ(pSecond->m_nHintId, pFirst->m_nHintId) << "one sheet, one hint id";
    EXPECT_TRUE(pOther->m_bDocumentLinked);
    EXPECT_NE(pOther->m_nHintId, pFirst->m_nHintId) << "another sheet, another id";
    EXPECT_FALSE(pOwn->m_bDocumentLinked) << "a view's own grid is not the document's";
    m_pDoc->SetModifiedFlag(FALSE);

    ASSERT_TRUE(pSecond->SetCurrentCell(5, 2));
    ASSERT_TRUE(pOther->SetCurrentCell(5, 2));
    ASSERT_TRUE(pOwn->SetCurrentCell(5, 2));
    ASSERT_TRUE(pFirst->InsertRows(2, 2));
    EXPECT_EQ(22u, pSecond->GetRowCount());
    EXPECT_EQ(7u, CurrentRow(pSecond)) << "the other view of the sheet followed the rows";
    EXPECT_EQ(5u, CurrentRow(pOther)) << "another sheet took no hint";
    EXPECT_EQ(20u, pOther->GetRowCount());
    EXPECT_EQ(5u, CurrentRow(pOwn));
    EXPECT_TRUE(m_pDoc->IsModified()) << "the document holds the changed sheet";

    ASSERT_TRUE(pOther->SetFrozenRows(2, 0));
    EXPECT_EQ(0u, pFirst->GetFrozenRowCount());
    ASSERT_TRUE(pFirst->RemoveRows(1, 1));
    EXPECT_EQ(21u, pSecond->GetRowCount());
    EXPECT_EQ(6u, CurrentRow(pSecond));
}

TEST_F(GridHints, ASortInOneViewUpdatesTheOtherOnce)
{
    m_pFirst->SetValueRange(CGXRange(1, 1, 1, 1), "b");
    m_pFirst->SetValueRange(CGXRange(2, 1, 2, 1), "a");
    ASSERT_TRUE(m_pSecond->SetCurrentCell(1, 1));
    CGXSortInfoArray keys;
    keys.SetSize(1);
    keys[0].nRC = 1;
    keys[0].sortType = gxSortAlphanumeric;
    m_pFirst->SortRows(CGXRange().SetRows(1, 2), keys);
    EXPECT_STREQ("a", m_pSecond->GetValueRowCol(1, 1));
    EXPECT_EQ(1, m_pFirst->m_nSortUpdates);
    EXPECT_EQ(1, m_pSecond->m_nSortUpdates); // and it sent nothing back
    // Not even the hand-over of its current cell: a replay sends no hint of its own.
    EXPECT_EQ(0,
              std::count(m_pFirst->m_received.begin(), m_pFirst->m_received.end(),
                         (int)gxHintTransferCurrentCell));
}

// A count changed in the data object and announced by one view reaches the other view with
// the count it had before.
TEST_F(GridHints, ACountHintCarriesTheOldCount)
{
    const struct
    {
        BOOL bRows;
        ROWCOL nNew, nOld;
    } cases[] = {{TRUE, 10, 20}, {TRUE, 25, 10}, {FALSE, 2, 4}, {FALSE, 6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bRows ? "rows " : "columns ") << c.nNew);
        m_pSecond->m_received.clear();
        m_pSecond->m_receivedFirst.clear();
        CGXData* pData = m_pFirst->GetData();
        ASSERT_NE(nullptr, pData);
        ASSERT_TRUE(c.bRows ? pData->StoreRowCount(c.nNew) : pData->StoreColCount(c.nNew));
        if (c.bRows)
            m_pFirst->RefreshRowCount(c.nOld, GX_INVALIDATE, TRUE);
        else
            m_pFirst->RefreshColCount(c.nOld, GX_INVALIDATE, TRUE);
        EXPECT_EQ(c.nNew, c.bRows ? m_pSecond->GetRowCount() : m_pSecond->GetColCount());
        const int nId = c.bRows ? gxHintRowCount : gxHintColCount;
        const auto it = std::find(m_pSecond->m_received.begin(), m_pSecond->m_received.end(), nId);
        ASSERT_NE(m_pSecond->m_received.end(), it);
        const auto& first = m_pSecond->m_receivedFirst[it - m_pSecond->m_received.begin()];
        EXPECT_EQ(c.nOld, c.bRows ? first.first : first.second);
    }
}

TEST_F(GridHints, BlocksWorkedOutInOneViewAreRedrawnInTheOther)
{
    for (CHintTestView* pView : {m_pFirst, m_pSecond}) {
        GXImplementFloatCells(pView);
        GXImplementMergeCells(pView);
    }
    // Delayed: the blocks are worked out when the first view draws, after the edits' own
    // hints have gone by. The second view hears of them then.
    m_pFirst->SetValueRange(CGXRange(3, 2, 3, 2), CString('W', 24));
    m_pFirst->SetStyleRange(CGXRange(6, 1, 6, 3),
                            CGXStyle().SetValue("same").SetMergeCell(gxMergeHorizontal));
    m_pFirst->SetFloatCellsMode(1, FALSE);
    m_pFirst->SetMergeCellsMode(1, FALSE);
    m_pSecond->ValidateRect(nullptr);
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);

    ASSERT_TRUE(m_pFirst->ResolveFloatRange(CGXRange(1, 1, 20, 4), FALSE));
    CGXRange block;
    ASSERT_NE(nullptr, m_pSecond->GetFloatBlock(3, 3, block)); // one pool for both views
    ASSERT_GE(block.right, 3u);
    m_pSecond->GetUpdateRgn(&rgn, FALSE);
    EXPECT_TRUE(rgn.PtInRegion(m_pSecond->CalcRectFromRowCol(3, block.right).CenterPoint()));
    EXPECT_FALSE(rgn.PtInRegion(m_pSecond->CalcRectFromRowCol(6, 2).CenterPoint()));
    EXPECT_FALSE(rgn.PtInRegion(m_pSecond->CalcRectFromRowCol(10, 1).CenterPoint()));

    m_pSecond->ValidateRect(nullptr);
    ASSERT_TRUE(m_pFirst->ResolveMergeRange(CGXRange(1, 1, 20, 4), FALSE));
    ASSERT_NE(nullptr, m_pSecond->GetMergeBlock(6, 2, block, 0));
    m_pSecond->GetUpdateRgn(&rgn, FALSE);
    EXPECT_TRUE(rgn.PtInRegion(m_pSecond->CalcRectFromRowCol(6, 3).CenterPoint()));
    EXPECT_FALSE(rgn.PtInRegion(m_pSecond->CalcRectFromRowCol(10, 1).CenterPoint()));
}

// A floated block redrawn in one view is redrawn in the other (hint 28), unless no hint is
// asked for; updates locked, only the drawing stops.
TEST_F(GridHints, AFloatedBlockRedrawnInOneViewIsRedrawnInTheOther)
{
    for (CHintTestView* pView : {m_pFirst, m_pSecond})
        GXImplementFloatCells(pView);
    m_pFirst->SetFloatCellsMode(2, FALSE);
    auto floatHints = [this] {
        return std::count(m_pSecond->m_received.begin(), m_pSecond->m_received.end(),
                          (int)gxHintRedrawFloated);
    };
    m_pSecond->m_received.clear();
    m_pSecond->m_receivedFirst.clear();
    m_pFirst->RedrawFloatedCells(4, 1, 4, 3, GX_INVALIDATE, TRUE);
    ASSERT_EQ(1, floatHints());
    EXPECT_EQ(std::make_pair((ROWCOL)4, (ROWCOL)1), m_pSecond->m_receivedFirst.back());
    m_pFirst->RedrawFloatedCells(4, 1, 4, 3, GX_INVALIDATE, FALSE);
    EXPECT_EQ(1, floatHints());
    m_pFirst->ValidateRect(nullptr);
    m_pFirst->GetParam()->m_bLockUpdate = TRUE;
    m_pFirst->RedrawFloatedCells(4, 1, 4, 3, GX_INVALIDATE, TRUE);
    m_pFirst->GetParam()->m_bLockUpdate = FALSE;
    EXPECT_EQ(2, floatHints());
    CRect rectPending;
    EXPECT_FALSE(m_pFirst->GetUpdateRect(&rectPending, FALSE));
}
