// Two grid views of one document that share its parameter object and send each other
// update hints, with what each view heard and what its replays did, for the hint tests.
#pragma once
#include "ControlTestSupport.h"
#include "GridDocViewFixture.h"
#include "core/GXGridParam.h"
#include "core/GXGridView.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridHint.h"
#include "features/GXGridMoveRowsColsImp.h"

#include <set>
#include <utility>
#include <vector>

// The document holds the one parameter object that both views attach in OnInitialUpdate, so rows,
// columns and cells are common to them.
class CHintTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CHintTestDoc)
public:
    CGXGridParam m_param;
};

// A view that shares the document's parameter object and sends and receives hints.
class CHintTestView : public CGXGridView
{
    DECLARE_DYNCREATE(CHintTestView)
public:
    void OnInitialUpdate() override
    {
        // Attaching comes before the base initial update, so the base update and the counts set
        // below work on the object both views share.
        AttachParam(&static_cast<CHintTestDoc*>(GetDocument())->m_param, FALSE);
        m_bDocumentLinked = TRUE;
        CGXGridView::OnInitialUpdate();
        GXImplementUpdateHint(this);
        GXImplementMoveRowsCols(this);
        GXImplementSort(this);
        // Because the parameter object is shared, only the view that initialises first finds zero
        // rows; the second sees the 20 x 4 already there, so the sizes are set once.
        if (GetRowCount() == 0) {
            SetRowCount(20);
            SetColCount(4);
        }
    }
    void UpdateMoveDataRows(const CGXRange& range, UINT flags, BOOL bCreateHint) override
    {
        // Counts each call for the sort tests, then lets the base do the move.
        ++m_nSortUpdates;
        CGXGridView::UpdateMoveDataRows(range, flags, bCreateHint);
    }
    // What the view heard and what its replays did, for the tests to look at.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        // Only grid hints are recorded, but every hint, of any kind, still reaches the base
        // handler.
        if (pHint != nullptr && pHint->IsKindOf(RUNTIME_CLASS(CGXGridHint))) {
            const CGXGridHint* pGridHint = static_cast<CGXGridHint*>(pHint);
            m_received.push_back(pGridHint->m_id);
            m_receivedFirst.push_back({pGridHint->m_nRow1, pGridHint->m_nCol1});
        }
        CGXGridView::OnUpdate(pSender, lHint, pHint);
    }
    void DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem) override
    {
        // A set, so a cell inverted more than once is kept once.
        m_inverted.insert({nRow, nCol});
        CGXGridView::DrawInvertCell(pDC, nRow, nCol, rectItem);
    }
    void RefreshRowRemoval(ROWCOL nFrom, ROWCOL nTo, int* anOld, UINT flags,
                           BOOL bCreateHint) override
    {
        // Copied before the base refresh runs, so a test can read the sizes the removed rows had.
        KeepOldSizes(nFrom, nTo, anOld);
        CGXGridView::RefreshRowRemoval(nFrom, nTo, anOld, flags, bCreateHint);
    }
    void RefreshColRemoval(ROWCOL nFrom, ROWCOL nTo, int* anOld, UINT flags,
                           BOOL bCreateHint) override
    {
        KeepOldSizes(nFrom, nTo, anOld);
        CGXGridView::RefreshColRemoval(nFrom, nTo, anOld, flags, bCreateHint);
    }
    void RefreshReadOnly(BOOL bCreateHint) override
    {
        // The BOOL adds 1 only when bCreateHint is FALSE; calls that create a hint are not
        // counted.
        m_nControlResets += !bCreateHint;
        CGXGridView::RefreshReadOnly(bCreateHint);
    }
    BOOL GetEvaluationError(CString& strError) override
    {
        // Reports whatever text a test put in m_strEvaluationError; an empty text means no error.
        strError = m_strEvaluationError;
        return !strError.IsEmpty();
    }
    void KeepOldSizes(ROWCOL nFrom, ROWCOL nTo, const int* anOld)
    {
        // Cleared first, so only the latest removal is kept, and a null anOld leaves it empty.
        // Example: nFrom 3 and nTo 5 copy anOld[0], anOld[1] and anOld[2].
        m_oldSizes.clear();
        for (ROWCOL n = nFrom; anOld != nullptr && n <= nTo; ++n)
            m_oldSizes.push_back(anOld[n - nFrom]);
    }
    int m_nSortUpdates = 0;
    std::vector<int> m_received;
    std::vector<std::pair<ROWCOL, ROWCOL>> m_receivedFirst; // each hint's first row and column
    std::set<std::pair<ROWCOL, ROWCOL>> m_inverted;
    std::vector<int> m_oldSizes;
    int m_nControlResets = 0;
    CString m_strEvaluationError;
};

class GridHints : public CGridDocViewFixture
{
protected:
    GridHints() : CGridDocViewFixture(RUNTIME_CLASS(CHintTestDoc), RUNTIME_CLASS(CHintTestView)) { }
    void SetUp() override
    {
        GXTestStartLibrary(); // the standard cell controls, which measure floating text
        CGridDocViewFixture::SetUp();
        // A failed base set-up leaves no views to look up.
        if (HasFatalFailure())
            return;
        m_pFirst = static_cast<CHintTestView*>(FirstView());
        // A second view on the same document, giving the pair that exchange hints.
        m_pSecond = static_cast<CHintTestView*>(OpenView());
        ASSERT_NE(m_pFirst, nullptr);
        ASSERT_NE(m_pSecond, nullptr);
        ASSERT_NE(m_pFirst, m_pSecond);
    }
    static ROWCOL CurrentRow(CGXGridCore* pGrid)
    {
        ROWCOL nRow = 0, nCol = 0;
        // 0 stands for "no current cell".
        return pGrid->GetCurrentCell(nRow, nCol) ? nRow : 0;
    }

    CHintTestView* m_pFirst = nullptr;
    CHintTestView* m_pSecond = nullptr;
};
