// The grid core's life cycle: a grid window created in code and from a dialog template by
// class name, initialisation, what the destructor frees, painting before initialisation,
// and the feature forwarders with every slot empty.
#include "GridTestWindow.h"
#include "controls/GXStatic.h"
#include "core/GXData.h"
#include "core/GXLongOperation.h"
#include "core/GXPluginComponent.h"
#include "core/GXProperties.h"
#include "core/GXStylesMap.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
struct CCounted
{
    explicit CCounted(int& n) : m_n(n) { }
    virtual ~CCounted() { ++m_n; }
    int& m_n;
};

struct CCountedPlugin : CGXPluginComponent
{
    explicit CCountedPlugin(int& n) : m_n(n) { }
    ~CCountedPlugin() override { ++m_n; }
    int& m_n;
};

struct CCountedFramePress : CGXAbstractGridReserved31Imp
{
    explicit CCountedFramePress(int& n) : m_n(n) { }
    ~CCountedFramePress() override { ++m_n; }
    BOOL TakeFramePress(CGXGridCore*, CPoint, UINT, int, ROWCOL, ROWCOL) override { return FALSE; }
    BOOL ReleaseFramePress(CGXGridCore*, CPoint, UINT) override { return FALSE; }
    int& m_n;
};

// A cell control that records the changes of settings and colours it hears of.
struct CListeningControl : CGXStatic
{
    explicit CListeningControl(CGXGridCore* pGrid) : CGXStatic(pGrid) { }
    void OnSettingsChange(LPCTSTR pszSection) override
    {
        m_heard.push_back(CString("settings ") + (pszSection != nullptr ? pszSection : ""));
    }
    void OnSystemColorsChange() override { m_heard.push_back("colours"); }
    std::vector<CString> m_heard;
};

// A dialog template in memory with one custom control of class "CGXGridWnd".
std::vector<WORD> GridDialogTemplate(WORD nId)
{
    std::vector<WORD> t;
    auto dword = [&](DWORD d) {
        t.push_back(LOWORD(d));
        t.push_back(HIWORD(d));
    };
    auto text = [&](const char* s) {
        for (; *s; ++s)
            t.push_back((WORD)(BYTE)*s);
        t.push_back(0);
    };
    dword(WS_POPUP | WS_VISIBLE | DS_SETFONT); // style
    dword(0); // extended style
    t.push_back(1); // one item
    t.push_back(0);
    t.push_back(0);
    t.push_back(200);
    t.push_back(150);
    t.push_back(0); // no menu
    t.push_back(0); // standard class
    text("grid dialog");
    t.push_back(8);
    text("MS Shell Dlg");
    if (t.size() % 2)
        t.push_back(0); // items start on a DWORD boundary
    dword(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
    dword(0);
    t.push_back(5);
    t.push_back(5);
    t.push_back(180);
    t.push_back(120);
    t.push_back(nId);
    text(GX_GRIDWND_CLASS);
    t.push_back(0); // no title
    t.push_back(0); // no creation data
    return t;
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }
} // namespace

TEST(GridCore, WindowInCodeHasCountsAndModelObjects)
{
    CGridTestWindow w(20, 10);
    CGXGridWnd& grid = w.Grid();
    EXPECT_TRUE(grid.IsInitialized());
    EXPECT_EQ(20u, grid.GetRowCount());
    EXPECT_EQ(10u, grid.GetColCount());
    ASSERT_NE(nullptr, grid.GetParam());
    EXPECT_NE(nullptr, grid.GetProperties());
    EXPECT_NE(nullptr, grid.GetStylesMap());
    EXPECT_NE(nullptr, grid.GetData());
    EXPECT_EQ(&grid, static_cast<CGXGridCore&>(grid).GetGridWnd());
    // Its new properties hold no user property that no one asked for (the current cell's
    // frame is the grid's that sets one).
    EXPECT_TRUE(grid.GetProperties()->UserProperties().empty());
    // The grid is registered under each of its four model objects.
    CGXGridLibraryState& state = GXGetLibraryState();
    for (void* p : {(void*)grid.GetParam(), (void*)grid.GetProperties(), (void*)grid.GetStylesMap(),
                    (void*)grid.GetData()}) {
        const CPtrList* pList = state.GridsOfObject(p);
        ASSERT_NE(nullptr, pList);
        EXPECT_NE(nullptr, const_cast<CPtrList*>(pList)->Find(static_cast<CGXGridCore*>(&grid)));
    }
}

TEST(GridCore, WindowFromDialogTemplateByClassNameWorksAndIsFreedWithTheDialog)
{
    GXTestEnsureGridClasses();
    const int nBefore = CGXGridWnd::GetSelfCreatedCount();
    std::vector<WORD> t = GridDialogTemplate(1234);
    HWND hDlg = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(),
                                             reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), nullptr,
                                             PlainDialogProc, 0);
    ASSERT_NE(nullptr, hDlg) << ::GetLastError();
    HWND hGrid = ::GetDlgItem(hDlg, 1234);
    ASSERT_NE(nullptr, hGrid);
    CGXGridWnd* pGrid = dynamic_cast<CGXGridWnd*>(CWnd::FromHandlePermanent(hGrid));
    ASSERT_NE(nullptr, pGrid);
    EXPECT_TRUE(CGXGridWnd::IsSelfCreated(pGrid));
    EXPECT_EQ(nBefore + 1, CGXGridWnd::GetSelfCreatedCount());

    pGrid->Initialize();
    pGrid->SetRowCount(20);
    pGrid->SetColCount(10);
    EXPECT_EQ(20u, pGrid->GetRowCount());
    EXPECT_EQ(GX_SBMODE_LASTUSEFUL | GX_SBMODE_AUTO, pGrid->GetScrollBarMode(SB_VERT));
    pGrid->UpdateWindow();
    // The dialog's keys: Tab moves the grid's current cell instead of leaving the grid.
    pGrid->SetFocus();
    ASSERT_TRUE(pGrid->SetCurrentCell(1, 1));
    MSG msg = {hGrid, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
    EXPECT_TRUE(::IsDialogMessageA(hDlg, &msg));
    ROWCOL nRow = 0, nCol = 0;
    ASSERT_TRUE(pGrid->GetCurrentCell(nRow, nCol));
    EXPECT_EQ(nRow, 1u);
    EXPECT_EQ(nCol, 2u);
    EXPECT_EQ(::GetFocus(), hGrid);

    ::DestroyWindow(hDlg);
    EXPECT_EQ(nBefore, CGXGridWnd::GetSelfCreatedCount());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hGrid));
}

TEST(GridCore, PaintBeforeInitialisationValidatesAndReturns)
{
    GXTestEnsureGridClasses();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                    nullptr);
    CGXGridWnd grid;
    ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 1));
    grid.Invalidate();
    grid.UpdateWindow(); // no exception leaves the window procedure
    CRect rectUpdate;
    EXPECT_FALSE(grid.GetUpdateRect(&rectUpdate)); // validated: no paint storm follows
    EXPECT_FALSE(grid.IsInitialized());
    grid.DestroyWindow();
    parent.DestroyWindow();
}

TEST(GridCore, InitialisationMovesTopRowBelowFrozenRowsAndKeepsCallersParam)
{
    GXTestEnsureGridClasses();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                    nullptr);
    CGXGridParam param;
    param.m_nFrozenRows = 3;
    {
        CGXGridWnd grid;
        grid.AttachParam(&param, FALSE);
        grid.Create(WS_VISIBLE, CRect(0, 0, 250, 250), &parent, 1);
        grid.Initialize();
        EXPECT_EQ(&param, grid.GetParam());
        EXPECT_EQ(4u, grid.GetTopRow());
    }
    // The caller's parameter object outlives the grid; its owned parts are intact.
    EXPECT_NE(nullptr, param.GetStylesMap());
    EXPECT_EQ(nullptr, GXGetLibraryState().GridsOfObject(&param));
    parent.DestroyWindow();
}

TEST(GridCore, DestructorFreesEachOwnedObjectOnce)
{
    int nDeleted = 0, nPlugins = 0;
    {
        CGridTestWindow w(5, 5);
        CGXGridWnd& grid = w.Grid();
        CCounted* p = new CCounted(nDeleted);
        grid.AddToDeleteList(p);
        grid.AddToDeleteList(p); // listed twice: still freed once
        grid.AddToDeleteList(new CCounted(nDeleted));
        // A plug-in on the delete list as well as on the plug-in list is freed once.
        CCountedPlugin* pPlugin = new CCountedPlugin(nPlugins);
        grid.AddToDeleteList(pPlugin);
        grid.AddPlugin(pPlugin);
        grid.AddToDeleteList(pPlugin);
        EXPECT_FALSE(grid.IsOnDeleteList(pPlugin));
    }
    EXPECT_EQ(2, nDeleted);
    EXPECT_EQ(1, nPlugins);
}

// An object left in slot 31 goes with the grid, once, whether or not the delete list also
// holds it.
TEST(GridCore, ObjectInSlot31IsFreedOnceWithTheGrid)
{
    for (const bool bAlsoOnDeleteList : {false, true}) {
        int nDeleted = 0;
        {
            CGridTestWindow w(2, 2);
            auto* p = new CCountedFramePress(nDeleted);
            w.Grid().SetFeature(gxSlotReserved31, static_cast<CGXAbstractGridReserved31Imp*>(p));
            if (bAlsoOnDeleteList)
                w.Grid().AddToDeleteList(p);
            EXPECT_EQ(p, w.Grid().Reserved31Imp());
        }
        EXPECT_EQ(1, nDeleted) << bAlsoOnDeleteList;
    }
}

// Every slot of the table keeps what SetFeature stores under its index and hands it back by
// index and through its typed accessor; an index that is no slot keeps nothing.
TEST(GridCore, FeatureTableKeepsEachSlotApart)
{
    CGXGridCore grid;
    std::vector<int> stand(gxFeatureSlotCount); // one distinct address per index
    for (int i = 0; i < gxFeatureSlotCount; ++i)
        grid.SetFeature(i, &stand[i]);
    const std::vector<std::pair<int, const void*>> typed = {
        {gxSlotPrint, grid.PrintImp()},
        {gxSlotSort, grid.SortImp()},
        {gxSlotCommandFactory, grid.CommandFactory()},
        {gxSlotExcelLikeFill, grid.ExcelLikeFillImp()},
        {gxSlotClearCells, grid.ClearCellsImp()},
        {gxSlotReserved31, grid.Reserved31Imp()},
        {gxSlotAutoScroll, grid.AutoScrollPlugin()},
    };
    for (const auto& [nSlot, p] : typed)
        EXPECT_EQ(&stand[nSlot], p) << nSlot;
    for (int i = 0; i < gxFeatureSlotCount; ++i) {
        const bool bSlot = (i >= gxSlotPrint && i <= gxSlotReserved31) || i == gxSlotAutoScroll;
        EXPECT_EQ(bSlot ? &stand[i] : nullptr, grid.GetFeature(i)) << i;
    }
    EXPECT_EQ(nullptr, grid.GetFeature(-1));
    EXPECT_EQ(nullptr, grid.GetFeature(gxFeatureSlotCount));
    // Nothing here is the grid's to free.
    for (int i = 0; i < gxFeatureSlotCount; ++i)
        grid.SetFeature(i, nullptr);
}

// While a long operation is open the grid keeps its DC borrowed; clearing the caches then must
// not delete the cached font that is selected into it (a selected font cannot be deleted).
TEST(GridCore, CachesClearedDuringALongOperationDeleteNoFontSelectedIntoTheGridDC)
{
    CGridTestWindow w(5, 5);
    CGXGridWnd& grid = w.Grid();
    CGXLongOperation op;
    CDC* pDC = grid.BorrowGridDC();
    ASSERT_NE(nullptr, pDC);
    const HGDIOBJ hCached = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    ASSERT_NE(nullptr, hCached);
    grid.FlushDrawingCaches();
    ASSERT_EQ(pDC, grid.BorrowGridDC()); // still borrowed
    EXPECT_EQ(0u, ::GetObjectType(hCached)) << "the cached font was not deleted";
    const HGDIOBJ hNow = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    EXPECT_EQ((DWORD)OBJ_FONT, ::GetObjectType(hNow)); // the standard font again, alive
    EXPECT_NE(hCached, hNow);
}

// A grid destroyed while a long operation is open still gives its client DC back.
TEST(GridCore, GridDestroyedDuringALongOperationReleasesItsDC)
{
    GXTestEnsureGridClasses();
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "grid DC", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                             100, nullptr, nullptr));
    HDC hDC = nullptr;
    {
        CGXLongOperation op;
        auto pCore = std::make_unique<CGXGridCore>(&wnd);
        CDC* pDC = pCore->BorrowGridDC();
        ASSERT_NE(nullptr, pDC);
        hDC = pDC->GetSafeHdc();
        ASSERT_NE(0, ::SetBkMode(hDC, OPAQUE)); // in use: takes drawing state
        pCore.reset();
        // The window lives on; a released client DC takes no drawing state any more.
        EXPECT_EQ(0, ::SetBkMode(hDC, TRANSPARENT));
    }
    wnd.DestroyWindow();
}

TEST(GridCore, GridRegisteredTwiceUnderOneObjectIsRemovedFromEveryEntry)
{
    CGXGridLibraryState& state = GXGetLibraryState();
    int nObject = 0;
    {
        CGridTestWindow w(2, 2);
        state.RegisterGridOfObject(&nObject, &w.Grid());
        state.RegisterGridOfObject(&nObject, &w.Grid());
        ASSERT_NE(nullptr, state.GridsOfObject(&nObject));
        EXPECT_EQ(2, state.GridsOfObject(&nObject)->GetCount());
    }
    EXPECT_EQ(nullptr, state.GridsOfObject(&nObject));
}

TEST(GridCore, ForwardersAnswerOffWithEveryFeatureSlotEmpty)
{
    CGridTestWindow w(10, 5);
    CGXGridWnd& grid = w.Grid();
    for (int i = 0; i < gxFeatureSlotCount; ++i)
        ASSERT_EQ(nullptr, grid.GetFeature(i)) << i;
    CGXRange range(1, 1, 2, 2), out;
    CString strText = "stale";
    EXPECT_FALSE(grid.GetRangeText(strText, range));
    EXPECT_TRUE(strText.IsEmpty()); // empty, never left as it was
    EXPECT_FALSE(grid.QueryRowHidden(3));
    EXPECT_FALSE(grid.QueryColHidden(3));
    EXPECT_EQ(nullptr, grid.GetCoveredBlock(1, 1, out));
    EXPECT_EQ(nullptr, grid.GetSpanningBlock(1, 1, out));
    EXPECT_FALSE(grid.MoveRows(1, 2, 5));
    EXPECT_FALSE(grid.Undo());
    EXPECT_FALSE(grid.CanCopy());
    EXPECT_FALSE(grid.CanUserResizeCols());
    EXPECT_FALSE(grid.FindInGrid(TRUE));
    EXPECT_FALSE(grid.SwitchRecording(TRUE));
    EXPECT_EQ(nullptr, grid.TakePendingState());
    // The grid still stores and draws.
    EXPECT_TRUE(grid.SetValueRange(CGXRange(2, 2, 2, 2), "x"));
    EXPECT_STREQ("x", grid.GetCellValueText(2, 2));
    grid.UpdateWindow();
}

namespace {
// A date-time feature with settings of its own.
class CFixedDateTime : public CGXAbstractDateTimeImp
{
public:
    void ReadLocaleSettings() override { }
    int GetDateOrder(BOOL, BOOL& bFourDigitYear, TCHAR& cSeparator) override
    {
        bFourDigitYear = TRUE;
        cSeparator = '/';
        return 1;
    }
    TCHAR GetTimeSeparator(BOOL) override { return '.'; }
    BOOL ParseDateTime(GXDateTimeRecord&, LPCTSTR, int) override { return FALSE; }
    BOOL ParseDateTimeTm(struct tm&, LPCTSTR, int) override { return FALSE; }
    void FormatDateTime(CString&, const GXDateTimeRecord&) override { }
    void FormatTime(CString&, const CTime&) override { }
};
} // namespace

// The library's date order and time separator come from the process-wide date-time
// feature; without it they are 3 (none) and ':'.
TEST(GridCore, DateOrderAndTimeSeparatorComeFromTheDateTimeFeature)
{
    CGXAbstractDateTimeImp*& pSlot = GXGetLibraryState().m_pDateTimeImp;
    CGXAbstractDateTimeImp* pOld = pSlot;
    CFixedDateTime fixed;
    struct
    {
        CGXAbstractDateTimeImp* pImp;
        int nOrder;
        TCHAR cTime;
    } const cases[] = {{nullptr, 3, ':'}, {&fixed, 1, '.'}};
    for (const auto& c : cases) {
        pSlot = c.pImp;
        BOOL bFour = FALSE;
        TCHAR cSeparator = 0;
        const int nOrder = GXGetDateOrder(FALSE, bFour, cSeparator);
        const TCHAR cTime = GXGetTimeSeparator(FALSE);
        pSlot = pOld;
        EXPECT_EQ(c.nOrder, nOrder);
        EXPECT_EQ(c.cTime, cTime);
        EXPECT_EQ(c.pImp != nullptr, bFour != FALSE);
    }
}

TEST(GridCore, EveryControlOfTheGridHearsOfChangedSettingsAndColours)
{
    CGridTestWindow w(5, 5);
    CGXGridWnd& grid = w.Grid();
    auto* pFirst = new CListeningControl(&grid);
    auto* pSecond = new CListeningControl(&grid);
    grid.AddCellControl(60001, pFirst);
    grid.AddCellControl(60002, pSecond);
    grid.AddCellControl(60003, pSecond); // one control under two ids hears once
    grid.SendMessage(WM_SYSCOLORCHANGE);
    grid.SendMessage(WM_WININICHANGE, 0, (LPARAM) "intl");
    for (CListeningControl* p : {pFirst, pSecond}) {
        ASSERT_EQ(p->m_heard.size(), 2u);
        EXPECT_STREQ(p->m_heard[0], "colours");
        EXPECT_STREQ(p->m_heard[1], "settings intl");
    }
}
