// A grid whose new parameter object cannot be allocated reports it as every grid failure is
// reported, with the framework's memory exception, and keeps the parameter object it had.
// The program's allocations go through the replacements below, which fail the one asked to.
#include "GridTestWindow.h"
#include "answers/message_box_answerer.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "features/GXCommand.h"
#include "features/GXCommandFactory.h"
#include "features/GXFeatureSwitches.h"
#include "fw/exceptions.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace {
std::atomic<bool> g_bFailNextAllocation {false};
// When not negative: the number of allocations that still succeed before one fails.
std::atomic<int> g_nAllocationsBeforeFailure {-1};

void* AllocateOrFailAsAsked(std::size_t nSize)
{
    if (g_bFailNextAllocation.exchange(false))
        throw std::bad_alloc();
    for (int n = g_nAllocationsBeforeFailure.load(); n >= 0; n = g_nAllocationsBeforeFailure.load())
        if (g_nAllocationsBeforeFailure.compare_exchange_weak(n, n - 1)) {
            if (n == 0)
                throw std::bad_alloc();
            break;
        }
    if (void* p = std::malloc(nSize != 0 ? nSize : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t nSize) { return AllocateOrFailAsAsked(nSize); }
void* operator new[](std::size_t nSize) { return AllocateOrFailAsAsked(nSize); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

TEST(GridCoreAllocation, AParameterObjectThatCannotBeMadeIsTheFrameworksMemoryException)
{
    CGridTestWindow w(5, 3);
    CGXGridWnd& grid = w.Grid();
    CGXGridParam* pBefore = grid.GetParam();
    ASSERT_NE(pBefore, nullptr);
    BOOL bMemory = FALSE;
    g_bFailNextAllocation = true;
    try {
        grid.AttachParam(nullptr, TRUE);
    } catch (CMemoryException* e) {
        bMemory = TRUE;
        e->Delete();
    } catch (...) {
    }
    g_bFailNextAllocation = false;
    EXPECT_TRUE(bMemory);
    EXPECT_EQ(grid.GetParam(), pBefore);
    EXPECT_EQ(grid.GetRowCount(), 5u);
}

// A feature switched on while memory runs out reports it the same way and leaves the
// feature off, with nothing added to its owner's delete list: a later switch may still
// install it.
TEST(GridCoreAllocation, AFeatureThatCannotBeMadeIsTheMemoryExceptionAndStaysOff)
{
    CGridTestWindow w(5, 3);
    CGXGridWnd& grid = w.Grid();
    CGXGridLibraryState& state = GXGetLibraryState();
    CGXAbstractStyleCompareSubsetImp* pCompareBefore = state.m_pStyleCompareSubsetImp;
    struct Case
    {
        const char* pszName;
        int nAllocationsBeforeFailure; // 0: the object's own, 1: its delete-list entry
        std::function<void()> install;
        std::function<bool()> isOn;
    };
    const Case cases[] = {
        {"clearing cells (per grid)", 0, [&] { GXImplementClearCells(&grid); },
         [&] { return grid.ClearCellsImp() != nullptr; }},
        {"style comparison (process)", 0, [] { GXImplementStyleCompareSubset(); },
         [&] { return state.m_pStyleCompareSubsetImp != nullptr; }},
        {"style comparison's delete-list entry (process)", 1,
         [] { GXImplementStyleCompareSubset(); },
         [&] { return state.m_pStyleCompareSubsetImp != nullptr; }},
    };
    for (const Case& c : cases) {
        state.m_pStyleCompareSubsetImp = nullptr;
        ASSERT_FALSE(c.isOn()) << c.pszName;
        const INT_PTR nProcessOwned = state.m_deleteList.GetCount();
        BOOL bMemory = FALSE;
        g_nAllocationsBeforeFailure = c.nAllocationsBeforeFailure;
        try {
            c.install();
        } catch (CMemoryException* e) {
            bMemory = TRUE;
            e->Delete();
        } catch (...) {
        }
        g_nAllocationsBeforeFailure = -1;
        EXPECT_TRUE(bMemory) << c.pszName;
        EXPECT_FALSE(c.isOn()) << c.pszName;
        EXPECT_EQ(nProcessOwned, state.m_deleteList.GetCount()) << c.pszName;
        c.install();
        EXPECT_TRUE(c.isOn()) << c.pszName;
    }
    state.m_pStyleCompareSubsetImp = pCompareBefore;
}

namespace {
// An undo step that counts its deletion.
class CCountedStep : public CGXCommand
{
public:
    explicit CCountedStep(int& nDeleted) : m_nDeleted(nDeleted) { }
    ~CCountedStep() override { ++m_nDeleted; }
    BOOL Execute(CGXGridCore*, GXCmdType) override { return TRUE; }
    LPCTSTR GetName() override { return "counted"; }

private:
    int& m_nDeleted;
};
} // namespace

// A step whose place on the undo list cannot be allocated is dropped quietly: nothing is
// thrown into the operation that recorded it (its change stands), the step is freed and the
// steps before it stay.
TEST(GridCoreAllocation, AStepThatCannotBeFiledIsDroppedQuietly)
{
    CGridTestWindow w(5, 3);
    CGXGridWnd& grid = w.Grid();
    GXImplementUndoRedo(&grid);
    ASSERT_TRUE(grid.SetRowHeight(2, 2, 40));
    const INT_PTR nSteps = grid.GetParam()->m_undoList.GetCount();
    int nDeleted = 0;
    auto* pStep = new CCountedStep(nDeleted);
    BOOL bThrown = FALSE;
    g_nAllocationsBeforeFailure = 0; // the list's node for the step
    try {
        grid.RecordCommand(pStep, gxDo);
    } catch (...) {
        bThrown = TRUE;
    }
    g_nAllocationsBeforeFailure = -1;
    EXPECT_FALSE(bThrown);
    EXPECT_EQ(1, nDeleted);
    EXPECT_EQ(nSteps, grid.GetParam()->m_undoList.GetCount());
}

// Saving the styles of rows about to be removed runs out of memory: what was saved so far is
// freed, nothing is handed out and the user decides, as for a block too large to save (OK
// removes the rows without their styles, Cancel keeps them).
TEST(GridCoreAllocation, RowStylesThatCannotBeSavedAskTheUser)
{
    CGridTestWindow w(5, 3);
    CGXGridWnd& grid = w.Grid();
    GXImplementUndoRedo(&grid);
    ASSERT_TRUE(grid.SetStyleRange(CGXRange(2, 1, 3, 3), CGXStyle().SetValue("x")));
    auto* pFactory = dynamic_cast<CGXCommandFactory*>(grid.CommandFactory());
    ASSERT_NE(pFactory, nullptr);
    struct Case
    {
        int nAllocationsBeforeFailure; // 0: the cells' array, 2: the first saved style
        int nAnswer;
        BOOL bGoOn;
    };
    const Case cases[] = {{0, IDCANCEL, FALSE}, {2, IDOK, TRUE}};
    for (const Case& c : cases) {
        int nAsked = 0;
        const CMessageBoxAnswerer answerer([&](const AFX_MESSAGEBOX_REQUEST&) {
            ++nAsked;
            return c.nAnswer;
        });
        CObArray* pCells = nullptr;
        CObArray* pRows = nullptr;
        BOOL bGoOn = !c.bGoOn, bThrown = FALSE;
        g_nAllocationsBeforeFailure = c.nAllocationsBeforeFailure;
        try {
            bGoOn = pFactory->CopyRowStyleBlock(&grid, 2, 2, grid.GetColCount() + 1, pCells, pRows,
                                                nullptr);
        } catch (...) {
            bThrown = TRUE;
        }
        g_nAllocationsBeforeFailure = -1;
        EXPECT_FALSE(bThrown) << c.nAllocationsBeforeFailure;
        EXPECT_EQ(c.bGoOn, bGoOn) << c.nAllocationsBeforeFailure;
        EXPECT_EQ(1, nAsked) << c.nAllocationsBeforeFailure;
        EXPECT_EQ(nullptr, pCells) << c.nAllocationsBeforeFailure;
        EXPECT_EQ(nullptr, pRows) << c.nAllocationsBeforeFailure;
    }
}
