// Undo steps that fail: a step that throws stays at the head of its list and runs again
// later, and a step that cannot be recorded is freed with the lists left as they were.
#include "UndoGrid.h"
#include "core/GXData.h"
#include "features/GXCommandFactory.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// A step whose first run fails with an exception and whose later runs succeed; counts its
// runs and whether it was freed.
class CFailingOnceCommand : public CGXCommand
{
public:
    CFailingOnceCommand(int& nRuns, bool& bFreed) : m_nRuns(nRuns), m_bFreed(bFreed) { }
    ~CFailingOnceCommand() override { m_bFreed = true; }
    BOOL Execute(CGXGridCore*, GXCmdType) override
    {
        if (++m_nRuns == 1)
            throw std::runtime_error("the step failed");
        return TRUE;
    }
    LPCTSTR GetName() override { return "failing once"; }

private:
    int& m_nRuns;
    bool& m_bFreed;
};
} // namespace

TEST(GridUndo, AStepThatThrowsStaysAtTheHeadOfItsListAndRunsAgainLater)
{
    struct Case
    {
        const char* what;
        CObList CGXGridParam::*list;
        BOOL (CGXGridCore::*run)();
    };
    const Case cases[] = {
        {"undo", &CGXGridParam::m_undoList, &CGXGridCore::Undo},
        {"redo", &CGXGridParam::m_redoList, &CGXGridCore::Redo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UndoGrid u;
        u.Grid().SetValueRange(CGXRange(1, 1, 1, 1), "changed");
        u.Grid().SetValueRange(CGXRange(1, 2, 1, 2), "changed");
        ASSERT_TRUE(u.Grid().Undo()); // one step on each list
        CObList& list = u.Param().*c.list;
        int nRuns = 0;
        bool bFreed = false;
        auto* pStep = new CFailingOnceCommand(nRuns, bFreed);
        list.AddHead(pStep);
        const INT_PTR nCount = list.GetCount();

        EXPECT_THROW((u.Grid().*c.run)(), std::runtime_error);
        EXPECT_EQ(nRuns, 1);
        EXPECT_FALSE(bFreed);
        ASSERT_EQ(list.GetCount(), nCount);
        EXPECT_EQ(list.GetHead(), pStep);

        EXPECT_TRUE((u.Grid().*c.run)());
        EXPECT_EQ(nRuns, 2);
        EXPECT_TRUE(bFreed);
        EXPECT_EQ(list.GetCount(), nCount - 1);
    }
}

namespace {
// Data whose pending undo state cannot be taken: recording a step fails.
class CUndoStateFailingData : public CGXData
{
public:
    CObject* TakeUndoInfo() override { throw std::runtime_error("no undo state"); }
};
} // namespace

TEST(GridUndo, AStepThatCannotBeRecordedIsFreedAndTheListsStayAsTheyWere)
{
    UndoGrid u;
    u.Grid().SetValueRange(CGXRange(1, 1, 1, 1), "changed");
    const INT_PTR nUndo = u.Param().m_undoList.GetCount();
    u.Param().SetData(new CUndoStateFailingData);
    int nRuns = 0;
    bool bFreed = false;
    EXPECT_THROW(u.Grid().RecordCommand(new CFailingOnceCommand(nRuns, bFreed), gxDo),
                 std::runtime_error);
    EXPECT_TRUE(bFreed);
    EXPECT_EQ(nRuns, 0);
    EXPECT_EQ(u.Param().m_undoList.GetCount(), nUndo);
}
