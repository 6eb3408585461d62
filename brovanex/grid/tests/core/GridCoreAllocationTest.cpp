// A grid whose new parameter object cannot be allocated reports it as every grid failure is
// reported, with the framework's memory exception, and keeps the parameter object it had.
// The program's allocations go through the replacements below, which fail the one asked to.
#include "GridTestWindow.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "features/GXFeatureSwitches.h"
#include "fw/exceptions.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace {
std::atomic<bool> g_bFailNextAllocation {false};

void* AllocateOrFailAsAsked(std::size_t nSize)
{
    if (g_bFailNextAllocation.exchange(false))
        throw std::bad_alloc();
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
        std::function<void()> install;
        std::function<bool()> isOn;
    };
    const Case cases[] = {
        {"clearing cells (per grid)", [&] { GXImplementClearCells(&grid); },
         [&] { return grid.ClearCellsImp() != nullptr; }},
        {"style comparison (process)", [] { GXImplementStyleCompareSubset(); },
         [&] { return state.m_pStyleCompareSubsetImp != nullptr; }},
    };
    state.m_pStyleCompareSubsetImp = nullptr;
    for (const Case& c : cases) {
        ASSERT_FALSE(c.isOn()) << c.pszName;
        const INT_PTR nProcessOwned = state.m_deleteList.GetCount();
        BOOL bMemory = FALSE;
        g_bFailNextAllocation = true;
        try {
            c.install();
        } catch (CMemoryException* e) {
            bMemory = TRUE;
            e->Delete();
        } catch (...) {
        }
        g_bFailNextAllocation = false;
        EXPECT_TRUE(bMemory) << c.pszName;
        EXPECT_FALSE(c.isOn()) << c.pszName;
        EXPECT_EQ(nProcessOwned, state.m_deleteList.GetCount()) << c.pszName;
        c.install();
        EXPECT_TRUE(c.isOn()) << c.pszName;
    }
    state.m_pStyleCompareSubsetImp = pCompareBefore;
}
