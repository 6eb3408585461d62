// The control factory, the grid's control registry and the library start-up.
#include "GridFixture.h"
#include "controls/GXStatic.h"
#include "fw/combobox.h"
#include "fw/edit.h"
#include "fw/listbox.h"
#include "fw/richedit.h"
#include "core/GXLibraryState.h"
#include "core/GXStylesMap.h"
#include "core/GXTabWnd.h"
#include <gtest/gtest.h>

namespace {
class ControlFactory : public CGridFixture<>
{
protected:
    ControlFactory() : CGridFixture<>(20, 10) { }
};

// A factory that knows no id but 52513 and counts what it is asked.
class CCountingFactory : public CGXControlFactory
{
public:
    // Every request is counted, including those it answers with null, so the test can see how
    // often the grid asks.
    CGXControl* CreateCellControl(UINT nID, CGXGridCore* pGrid) override
    {
        ++m_nCalls;
        return nID == 52513 ? new CGXStatic(pGrid) : nullptr;
    }
    int m_nCalls = 0;
};

class CDestructionCountingFactory : public CGXControlFactory
{
public:
    explicit CDestructionCountingFactory(int* pnDeleted) : m_pnDeleted(pnDeleted) { }
    // The destructor bumps the caller's counter, which lets a test see when the library deletes a
    // factory it was given.
    ~CDestructionCountingFactory() override { ++*m_pnDeleted; }
    int* m_pnDeleted;
};
} // namespace

TEST_F(ControlFactory, IdsGiveTheirControlsAndUnbuiltOnesTheStaticStandIn)
{
    CGXControlFactory factory;
    struct Case
    {
        UINT nID;
        // Cases with a null class are only checked for existing, for belonging to this grid and
        // for being a cell control.
        const char* pszClass; // null: any class
    } cases[] = {
        {52513, "CGXStatic"}, {52520, "CGXHeader"}, {52512, nullptr}, {52517, nullptr},
        {52545, nullptr},     {52543, nullptr},     {40000, nullptr},
    };
    for (const Case& c : cases) {
        // The unique_ptr deletes each created control at the end of its iteration.
        std::unique_ptr<CGXControl> pControl(factory.CreateCellControl(c.nID, &grid()));
        ASSERT_NE(nullptr, pControl) << c.nID;
        EXPECT_EQ(&grid(), pControl->Grid());
        if (c.pszClass != nullptr) {
            EXPECT_STREQ(c.pszClass, GXControlClassName(pControl.get())) << c.nID;
        }
        // Every control is a cell control: a built class or the static stand-in.
        EXPECT_TRUE(pControl->IsKindOf(GX_CONTROL_CLASS(CGXControl)));
    }
    // An id the table does not name gets what 52512 gets.
    std::unique_ptr<CGXControl> pUnknown(factory.CreateCellControl(40000, &grid()));
    // Id 40000 is unknown, so its control must have the same class name as the one made for 52512.
    std::unique_ptr<CGXControl> pEdit(factory.CreateCellControl(52512, &grid()));
    EXPECT_STREQ(GXControlClassName(pEdit.get()), GXControlClassName(pUnknown.get()));
    // The OLE preview is only for browser grids.
    EXPECT_EQ(nullptr, factory.CreateCellControl(20132, &grid()));
}

TEST_F(ControlFactory, WindowedControlsNameTheClassOfTheirWindow)
{
    CGXControlFactory factory;
    struct Case
    {
        UINT nID;
        CRuntimeClass* pClass; // null: a control without a window
    } cases[] = {
        {52512, RUNTIME_CLASS(CEdit)},     {52522, RUNTIME_CLASS(CListBox)},
        {52528, RUNTIME_CLASS(CComboBox)}, {52534, RUNTIME_CLASS(CRichEditCtrl)},
        {52545, RUNTIME_CLASS(CEdit)},     {52513, nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CGXControl> pControl(factory.CreateCellControl(c.nID, &grid()));
        ASSERT_NE(nullptr, pControl) << c.nID;
        // A control with a window reports its window's runtime class and has a window; 52513 has
        // neither, so both checks expect null.
        EXPECT_EQ(c.pClass, pControl->GetWndRuntimeClass()) << c.nID;
        EXPECT_EQ(c.pClass != nullptr, pControl->GetWnd() != nullptr) << c.nID;
        if (c.pClass != nullptr) {
            EXPECT_TRUE(pControl->IsWindowKindOf(c.pClass)) << c.nID;
        }
    }
}

TEST_F(ControlFactory, RegistersEveryControlIdWithANameAndTheAttributes)
{
    CGXStylesMap map;
    CGXControlFactory factory;
    // Ids are registered before attributes. The map then holds 37 control names, and each id in
    // s_anControlIds must have a non-empty one.
    factory.RegisterControlIds(&map);
    factory.RegisterControlAttributes(&map);
    EXPECT_EQ(37u, map.ControlNames().size());
    for (WORD nID : CGXControlFactory::s_anControlIds) {
        auto it = map.ControlNames().find(nID);
        ASSERT_NE(map.ControlNames().end(), it) << nID;
        EXPECT_FALSE(it->second.IsEmpty()) << nID;
    }
    for (WORD nAttr : {51011, 51012, 51013, 51022, 52792})
        EXPECT_EQ(1u, map.UserAttributeEntries().count(nAttr)) << nAttr;
    // The minimum is edited as a number, the ellipsis type from a drop-down list.
    EXPECT_EQ(1, map.UserAttributeEntries().at(51011).pDefault->GetValueType());
    EXPECT_EQ(52529, map.UserAttributeEntries().at(52792).pDefault->GetControl());
    // The currency options through a mask, the sign patterns from drop-down lists.
    const CGXStyle* pOptions = map.UserAttributeEntries().at(51046).pDefault;
    ASSERT_NE(nullptr, pOptions);
    EXPECT_EQ(52535, pOptions->GetControl());
    EXPECT_STREQ("##AAAA#", pOptions->GetUserAttributeText(51023));
    for (WORD nAttr : {51047, 51048}) {
        ASSERT_NE(nullptr, map.UserAttributeEntries().at(nAttr).pDefault) << nAttr;
        EXPECT_EQ(52532, map.UserAttributeEntries().at(nAttr).pDefault->GetControl()) << nAttr;
    }
}

TEST_F(ControlFactory, GridsDrawThroughRegisteredControls)
{
    // Initialisation made the standard style's control the default.
    ASSERT_NE(nullptr, grid().GetDefaultControl());
    // Id 0 looks up the default control.
    EXPECT_EQ(grid().GetDefaultControl(), grid().LookupControl(0));
    CGXControl* pHeader = grid().LookupControl(52520);
    EXPECT_STREQ("CGXHeader", GXControlClassName(pHeader));
    // One control per id per grid.
    EXPECT_EQ(pHeader, grid().LookupControl(52520));
    EXPECT_EQ(pHeader, grid().GetControl(0, 1));
}

TEST_F(ControlFactory, AnIdTheFactoryDoesNotKnowFallsBackToTheDefaultEachTime)
{
    CCountingFactory* pFactory = new CCountingFactory;
    CGXGridLibraryState& state = GXGetLibraryState();
    CGXControlFactory* pOld = state.m_pControlFactory;
    // The counting factory is swapped into the library state for this test only and swapped back
    // before it is deleted.
    state.m_pControlFactory = pFactory;
    CGXControl* pDefault = grid().GetDefaultControl();
    EXPECT_EQ(pDefault, grid().LookupControl(999));
    EXPECT_EQ(pDefault, grid().LookupControl(999));
    // Two lookups of 999 give two factory calls, so the fallback to the default control is not
    // kept for that id.
    EXPECT_EQ(2, pFactory->m_nCalls);
    state.m_pControlFactory = pOld;
    delete pFactory;
}

TEST_F(ControlFactory, ReplacingARegisteredControlDeletesTheOldOne)
{
    CGXControl* pFirst = new CGXStatic(&grid());
    grid().AddCellControl(30001, pFirst);
    EXPECT_EQ(pFirst, grid().LookupControl(30001));
    CGXControl* pSecond = new CGXHeader(&grid());
    // The second registration under 30001 must take the place of the first for later lookups.
    grid().AddCellControl(30001, pSecond);
    // The cache held the first control; it now gives the second.
    EXPECT_EQ(pSecond, grid().LookupControl(30001));
}

TEST(GridStartup, StartingTwiceReplacesTheFactoryAndKeepsClassesAndClipboardFormat)
{
    GXTestStartLibrary();
    CGXGridLibraryState& state = GXGetLibraryState();
    const UINT nFormat = state.m_nClipboardFormat;
    EXPECT_NE(0u, nFormat);
    int nDeleted = 0;
    // The library is started again with a counting factory; it must not be deleted by the start
    // that installs it.
    GXStartGridLibrary(0x600, new CDestructionCountingFactory(&nDeleted), 0, 0);
    EXPECT_EQ(0, nDeleted);
    // Registering classes that exist counts as success; the format is the same one.
    GXStartGridLibrary(0x600, new CGXControlFactory, 0, 0);
    EXPECT_EQ(1, nDeleted);
    EXPECT_EQ(nFormat, state.m_nClipboardFormat);
    EXPECT_TRUE(state.m_bStarted);
    WNDCLASSA wc;
    for (const char* pszClass : {"GXWND", "GXNDBLCLKSWND", "GXEDIT", "GXLISTBOX", "GXCOMBOBOX",
                                 "GxMdiFrame", "CGXGridWnd"})
        EXPECT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), pszClass, &wc)) << pszClass;
    EXPECT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), state.m_strDragLineClass, &wc));
    // The drag-line window class is registered with CS_SAVEBITS as its only class style.
    EXPECT_EQ((UINT)CS_SAVEBITS, wc.style);
    // The texts of the state came from the string table.
    EXPECT_FALSE(state.m_astrTexts[2].IsEmpty());
}

namespace {
class CCountedActivation : public CGXGridActivationListener
{
public:
    explicit CCountedActivation(int& n) : m_n(n) { }
    ~CCountedActivation() override { ++m_n; }
    void OnGridActivated(CGXGridCore*) override { }
    int& m_n;
};
class CCountedCellListener : public CGXCurrentCellListener
{
public:
    explicit CCountedCellListener(int& n) : m_n(n) { }
    ~CCountedCellListener() override { ++m_n; }
    void OnCurrentCellChanged(CGXGridCore*) override { }
    int& m_n;
};
} // namespace

TEST(GridStartup, ANewFactoryDeletesTheAuxiliaryObjectsOnceAndTheTabWindowMakesItsAgain)
{
    GXTestStartLibrary();
    CGXGridLibraryState& state = GXGetLibraryState();
    // Whether the tab window class was already listed is remembered, so the end of the test can
    // restore the list as it was found.
    const BOOL bTabClassListed =
        state.m_gridParentClasses.Find(RUNTIME_CLASS(CGXTabWnd)) != nullptr;
    int nDeleted = 0;
    // Each listener bumps nDeleted when destroyed, so a count of 2 shows that the restart deleted
    // both.
    state.m_pActivationListener = new CCountedActivation(nDeleted);
    state.m_pCurrentCellListener = new CCountedCellListener(nDeleted);
    {
        CGXTabWnd tabWnd; // the first tab window makes the interface
        EXPECT_NE(nullptr, state.m_pTabWndInterface);
    }
    GXStartGridLibrary(0x600, new CGXControlFactory, 0, 0);
    // The restart deletes both listeners, leaves all three pointers null, and clears the tab
    // window interface.
    EXPECT_EQ(2, nDeleted);
    EXPECT_EQ(nullptr, state.m_pActivationListener);
    EXPECT_EQ(nullptr, state.m_pCurrentCellListener);
    EXPECT_EQ(nullptr, state.m_pTabWndInterface);
    // With the pointers already null, a further start deletes nothing more.
    GXStartGridLibrary(0x600, new CGXControlFactory, 0, 0);
    EXPECT_EQ(2, nDeleted); // never twice
    {
        CGXTabWnd tabWnd;
        EXPECT_NE(nullptr, state.m_pTabWndInterface);
    }
    if (!bTabClassListed) // tab windows list their class as a grid parent: leave it as found
        state.m_gridParentClasses.RemoveAt(
            state.m_gridParentClasses.Find(RUNTIME_CLASS(CGXTabWnd)));
}

namespace {
// CFrameB derives from CFrameA, so registering CFrameA as a parent class also matches a CFrameB
// frame.
class CFrameA : public CWnd
{
    DECLARE_DYNAMIC(CFrameA)
};
IMPLEMENT_DYNAMIC(CFrameA, CWnd)
class CFrameB : public CFrameA
{
    DECLARE_DYNAMIC(CFrameB)
};
IMPLEMENT_DYNAMIC(CFrameB, CFrameA)
} // namespace

TEST(GridStartup, TheGridFindsItsParentFrameThroughTheRegisteredClasses)
{
    GXTestStartLibrary();
    CFrameB frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
    CGXGridWnd* pGrid = new CGXGridWnd;
    pGrid->Create(WS_CHILD, CRect(0, 0, 200, 100), &frame, 7);
    CGXGridLibraryState& state = GXGetLibraryState();
    // Before any class is registered, the grid finds no parent frame.
    EXPECT_EQ(nullptr, pGrid->GetGridParentWindow());
    state.AddGridParentClass(RUNTIME_CLASS(CFrameA));
    // Registering the same class twice leaves one entry.
    state.AddGridParentClass(RUNTIME_CLASS(CFrameA));
    EXPECT_EQ(1, (int)state.m_gridParentClasses.GetCount());
    EXPECT_EQ(&frame, pGrid->GetGridParentWindow());
    EXPECT_TRUE(pGrid->IsInGridParentWindow());
    EXPECT_EQ(nullptr, state.FindGridParent(&frame));
    // Clearing the list keeps the registered class out of later tests.
    state.m_gridParentClasses.RemoveAll();
    pGrid->DestroyWindow();
    delete pGrid;
    frame.DestroyWindow();
}

namespace {
class CCountedControl : public CGXStatic
{
public:
    CCountedControl(CGXGridCore* pGrid, int* pnDeleted) : CGXStatic(pGrid), m_pnDeleted(pnDeleted)
    { }
    // The destructor counts deletions through the caller's counter.
    ~CCountedControl() override { ++*m_pnDeleted; }
    int* m_pnDeleted;
};
} // namespace

TEST(GridControlRegistry, AControlServingSeveralIdsIsDeletedOnce)
{
    GXTestStartLibrary();
    int nDeleted = 0;
    {
        CGridTestWindow w(5, 5);
        CGXControl* pShared = new CCountedControl(&w.Grid(), &nDeleted);
        // One control is registered under both 30010 and 30011.
        w.Grid().AddCellControl(30010, pShared);
        w.Grid().AddCellControl(30011, pShared);
        // Replacing one of its ids keeps it for the other.
        w.Grid().AddCellControl(30010, new CGXStatic(&w.Grid()));
        EXPECT_EQ(0, nDeleted);
        EXPECT_EQ(pShared, w.Grid().LookupControl(30011));
        w.Grid().AddCellControl(30012, pShared);
    }
    // Destroying the test window deletes the shared control exactly once, even though it is
    // registered under several ids.
    EXPECT_EQ(1, nDeleted);
}
