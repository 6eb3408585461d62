// Brovanex's start-up call: its copy of the grid library registers the window classes the
// grids need and Brovanex's resources are on the program's resource chain; a setting reaches
// both copies of the grid library's state through one call.
#include "BrovanexModule.h"
#include "fw/app.h"
#include "fw/clock.h"
#include "fw/resource_chain.h"
#include <gtest/gtest.h>

TEST(BrovanexStartup, GridInitRegistersTheGridClassesAndJoinsTheResources)
{
    WNDCLASSA wc;
    ASSERT_FALSE(::GetClassInfoA(AfxGetInstanceHandle(), "GXWND", &wc));
    HMODULE hBrovanex = ::GetModuleHandleA("Brovanex.dll");
    ASSERT_NE(nullptr, hBrovanex);
    // Loaded, the library has joined nothing to the chain: its resources are found only
    // once GridInit has run.
    EXPECT_NE(hBrovanex, AfxFindResourceHandle(MAKEINTRESOURCE(20026), RT_BITMAP));
    GridInit();
    for (const char* pszClass : {"GXWND", "GXNDBLCLKSWND", "GXEDIT", "GXLISTBOX", "GXCOMBOBOX",
                                 "GxMdiFrame", "CGXGridWnd"})
        EXPECT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), pszClass, &wc)) << pszClass;
    // A second start (as the program's own copy makes) registers nothing twice and fails
    // nothing.
    GridInit();
    EXPECT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), "GXWND", &wc));
    // The grid's check-box images and texts are found along the chain, in Brovanex.
    EXPECT_EQ(hBrovanex, AfxFindResourceHandle(MAKEINTRESOURCE(20026), RT_BITMAP));
    char sz[64] = {};
    EXPECT_GT(AfxLoadString(52513, sz, sizeof sz), 0);
}

// This program links the grid library besides Brovanex.dll, as Marquill does: two copies, two
// states. A clock given through the one call reaches both; given to one copy, it stays there.
TEST(BrovanexStartup, AClockGivenThroughTheOneCallReachesBothCopiesOfTheGridLibrary)
{
    CGXGridLibraryState* pBrovanexState = nullptr;
    fw::Clock* pBrovanexClock = nullptr;
    const auto readBrovanex = [&](CGXGridLibraryState& state) {
        pBrovanexState = &state;
        pBrovanexClock = state.m_pClock;
    };
    GridChangeLibraryState(readBrovanex);
    ASSERT_NE(nullptr, pBrovanexState);
    EXPECT_NE(&GXGetLibraryState(), pBrovanexState);

    fw::ManualClock clock;
    GXGetLibraryState().m_pClock = &clock;
    GridChangeLibraryState(readBrovanex);
    EXPECT_EQ(nullptr, pBrovanexClock);

    GridChangeBothLibraryStates([&](CGXGridLibraryState& state) { state.m_pClock = &clock; });
    GridChangeLibraryState(readBrovanex);
    EXPECT_EQ(&clock, pBrovanexClock);
    EXPECT_EQ(&clock, &GXGetClock());

    GridChangeBothLibraryStates([](CGXGridLibraryState& state) { state.m_pClock = nullptr; });
    GridChangeLibraryState(readBrovanex);
    EXPECT_EQ(nullptr, pBrovanexClock);
    EXPECT_EQ(&fw::Clock::System(), &GXGetClock());
}
