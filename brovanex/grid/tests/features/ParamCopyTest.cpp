// Copies of parameter objects, styles maps and properties share nothing with their source.
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXProperties.h"
#include "core/GXStylesMap.h"
#include "features/GXDelayedRangePool.h"
#include "features/GXSpanCellPool.h"
#include <gtest/gtest.h>
#include <memory>

namespace {
class ParamCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOld = GXGetLibraryState().m_pParamCopyOperatorImp;
        GXImplementGridParamCopyOperator();
    }
    void TearDown() override { GXGetLibraryState().m_pParamCopyOperatorImp = m_pOld; }

private:
    CGXAbstractGridParamCopyOperatorImp* m_pOld = nullptr;
};

CString ValueAt(CGXData& data, ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    data.GetStyleRowCol(nRow, nCol, style, gxCopy, 0);
    return style.GetValue();
}
} // namespace

TEST_F(ParamCopy, TheCopySharesNothing)
{
    CGXGridParam src;
    CGXStylesMap* pMap = new CGXStylesMap;
    pMap->AddBuiltInStyles();
    src.AttachStylesMap(pMap, TRUE);
    CGXData* pData = new CGXData;
    CGXStyle style;
    pData->PutCellStyle(2, 3, &style.SetValue("x"), gxOverride, 0);
    src.AttachData(pData, TRUE);
    CGXProperties borrowed;
    borrowed.m_nTopMargin = 5;
    src.AttachProperties(&borrowed, FALSE);
    src.m_nFrozenCols = 3;
    src.m_strName = "n";
    src.m_selRects.AddRange(CGXRange(1, 1, 2, 2));
    // Settings of the keys and of the columns frozen from the selection.
    src.m_nEnterKeyAction = 2;
    src.m_bRangeMarking = TRUE;
    src.m_bKeepSelection = TRUE;
    src.m_bSmartResize = FALSE;
    src.m_nFreezeColStart = 1;
    src.m_nFreezeColLength = 3;
    src.m_nFreezeColFirst = 5;

    CGXGridParam dest;
    dest = src;
    ASSERT_NE(nullptr, dest.GetStylesMap());
    EXPECT_NE(pMap, dest.GetStylesMap());
    EXPECT_EQ(pMap->GetStandardStyleId(), dest.GetStylesMap()->GetStandardStyleId());
    EXPECT_EQ(pMap->GetBaseStyleCount(), dest.GetStylesMap()->GetBaseStyleCount());
    ASSERT_NE(nullptr, dest.GetData());
    EXPECT_NE(pData, dest.GetData());
    EXPECT_STREQ("x", ValueAt(*dest.GetData(), 2, 3));
    // A borrowed object is copied too, and the copy belongs to the destination.
    ASSERT_NE(nullptr, dest.GetProperties());
    EXPECT_NE(&borrowed, dest.GetProperties());
    EXPECT_EQ(5, dest.GetProperties()->m_nTopMargin);
    EXPECT_TRUE(dest.m_bOwnProperties);
    EXPECT_EQ(3u, dest.m_nFrozenCols);
    EXPECT_STREQ("n", dest.m_strName);
    EXPECT_EQ(1, dest.m_selRects.GetCount());
    EXPECT_EQ(2, dest.m_nEnterKeyAction);
    EXPECT_TRUE(dest.m_bRangeMarking);
    EXPECT_TRUE(dest.m_bKeepSelection);
    EXPECT_FALSE(dest.m_bSmartResize);
    EXPECT_EQ(1u, dest.m_nFreezeColStart);
    EXPECT_EQ(3u, dest.m_nFreezeColLength);
    EXPECT_EQ(5u, dest.m_nFreezeColFirst);

    // Changing the source leaves the copy alone.
    pData->PutCellStyle(2, 3, &style.SetValue("changed"), gxOverride, 0);
    borrowed.m_nTopMargin = 9;
    src.m_selRects.AddRange(CGXRange(4, 4, 5, 5));
    EXPECT_STREQ("x", ValueAt(*dest.GetData(), 2, 3));
    EXPECT_EQ(5, dest.GetProperties()->m_nTopMargin);
    EXPECT_EQ(1, dest.m_selRects.GetCount());

    // Copying again replaces what the destination owns (ASan reports a leak otherwise).
    dest = src;
    EXPECT_STREQ("changed", ValueAt(*dest.GetData(), 2, 3));
}

TEST_F(ParamCopy, SelfAssignmentChangesNothing)
{
    CGXGridParam param;
    CGXData* pData = new CGXData;
    param.AttachData(pData, TRUE);
    param.m_strName = "same";
    CGXGridParam& alias = param;
    param = alias;
    EXPECT_EQ(pData, param.GetData());
    EXPECT_STREQ("same", param.m_strName);

    CGXStylesMap map;
    map.AddBuiltInStyles();
    WORD nStandard = map.GetStandardStyleId();
    CGXStylesMap& mapAlias = map;
    map = mapAlias;
    EXPECT_EQ(nStandard, map.GetStandardStyleId());
    EXPECT_EQ(3, map.GetBaseStyleCount());
}

// Merged cells worked out lazily: the copy has pools of its own with the same blocks and the
// same areas still to work out, and what happens to one grid's pools leaves the other's.
TEST_F(ParamCopy, MergedCellPoolsAreCopiedAndThenGoTheirOwnWays)
{
    GXImplementSpanCellPool();
    GXImplementDelayedRangePool();
    CGXGridParam src;
    src.m_wMergeCellsMode = 1;
    auto* pSpans = new CGXSpanCellPool;
    ASSERT_TRUE(pSpans->SetSpan(2, 1, 2, 4, TRUE));
    src.m_apPools[gxPoolMergeSpansH] = pSpans;
    src.m_apPools[gxPoolMergeSpansV] = new CGXSpanCellPool;
    auto* pPending = new CGXDelayedRangePool;
    pPending->AddRange(CGXRange(1, 1, 10, 8));
    src.m_apPools[gxPoolMergeDelayed] = pPending;

    CGXGridParam dest;
    dest = src;
    EXPECT_EQ(1, dest.m_wMergeCellsMode);
    auto* pSpansCopy = dynamic_cast<CGXSpanCellPool*>(dest.m_apPools[gxPoolMergeSpansH]);
    auto* pPendingCopy = dynamic_cast<CGXDelayedRangePool*>(dest.m_apPools[gxPoolMergeDelayed]);
    ASSERT_NE(nullptr, pSpansCopy);
    ASSERT_NE(nullptr, pPendingCopy);
    ASSERT_NE(nullptr, dest.m_apPools[gxPoolMergeSpansV]);
    EXPECT_NE(pSpans, pSpansCopy);
    EXPECT_NE(pPending, pPendingCopy);
    EXPECT_EQ(nullptr, dest.m_apPools[gxPoolFloatSpans]); // the source has none
    CGXRange block(2, 3, 2, 3);
    ASSERT_TRUE(pSpansCopy->Lookup(2, 3, block));
    EXPECT_EQ(CGXRange(2, 1, 2, 4), block);

    // The source's block goes and its pending rows are worked out: the copy keeps both.
    ASSERT_TRUE(pSpans->SetSpan(2, 1, 2, 4, FALSE));
    CDWordArray awFrom, awTo;
    ASSERT_TRUE(pPending->GetPendingCells(CGXRange(1, 1, 10, 8), awFrom, awTo));
    block = CGXRange(2, 3, 2, 3);
    EXPECT_TRUE(pSpansCopy->Lookup(2, 3, block));
    ASSERT_TRUE(pPendingCopy->GetPendingCells(CGXRange(1, 1, 10, 8), awFrom, awTo));
    EXPECT_EQ(1u, awFrom[0]);
    EXPECT_EQ(8u, awTo[9]);
}
