// CGXGridCore: construction, initialisation, destruction and the document link.
#include "core/GXGridCore.h"
#include "core/GXGridCoreControls.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXPluginComponent.h"
#include "core/GXProperties.h"
#include "core/GXStylesMap.h"
#include "fw/dc.h"
#include "fw/exceptions.h"
#include "fw/document.h"
#include "fw/gdi.h"
#include <algorithm>
#include <new>
#include <utility>

namespace {
// How the library state reads a grid's print feature (it knows grids only by pointer).
CGXAbstractGridPrintImp* PrintImpOfGrid(CGXGridCore* pGrid) { return pGrid->PrintImp(); }
} // namespace

// The default store type comes from the library state. After the member setup, the system border
// metrics and the arrow cursor are cached and the grid's features are installed.
CGXGridCore::CGXGridCore(CWnd* pGridWnd, CDocument* pGridDoc, BOOL bViewContext)
    : m_pWindow(pGridWnd), m_pOwnerDoc(pGridDoc), m_bInView(bViewContext), m_bDocumentLinked(FALSE),
      m_pLibState(&GXGetLibraryState()), m_pGridParam(nullptr),
      m_pDataClass(RUNTIME_CLASS(CGXData)), m_pStyleClass(RUNTIME_CLASS(CGXStyle)),
      m_bCurrentStyleValid(FALSE), m_pStyleInValidation(nullptr), m_pStandardStyle(nullptr),
      m_pRowHeaderStyle(nullptr), m_pColHeaderStyle(nullptr),
      m_nDefaultStoreType(m_pLibState->m_nDefaultGridMode), m_bInitialized(FALSE), m_nTopRow(1),
      m_nLeftCol(1), m_nPrintTopRow(1), m_nPrintLeftCol(1), m_nZoom(100), m_bPrinting(FALSE),
      m_bPrintBlackWhite(FALSE), m_bPrintOwnFrozen(FALSE), m_rectPrint(0, 0, 0, 0),
      m_bExplicitRect(FALSE), m_rectExplicit(0, 0, 0, 0), m_nCurrentRow(0), m_nCurrentCol(0),
      m_bCurrentCellValid(FALSE), m_pCurrentCellControl(nullptr), m_nLastMovedRow(GX_INVALID),
      m_nLastMovedCol(GX_INVALID), m_bShowingMessage(FALSE), m_bMoveInProgress(FALSE),
      m_nHorzUnit(10), m_nVertUnit(15), m_nPrintHorzUnit(10), m_nPrintVertUnit(15), m_nHitMargin(8),
      m_bClampRowHeight(TRUE), m_bClampColWidth(TRUE), m_nLastVisibleRow(GX_INVALID),
      m_nLastVisibleCol(GX_INVALID), m_bUserResizing(FALSE), m_hCursorLast(nullptr),
      m_hCursorDefault(nullptr), m_hCursorLoaded(nullptr), m_nCursorIdLoaded(0),
      m_nOverrideCursorId(0), m_nPaintMode(0), m_pPaintPass(nullptr), m_nPaintNesting(0),
      m_nGridLinePenStyle(PS_DASH), m_bForceInvert(FALSE), m_bRefreshing(FALSE),
      m_bEvaluationPaint(FALSE), m_bStyleOperation(FALSE), m_bDrawSelectionFrame(FALSE),
      m_bShowSelection(TRUE), m_bDelayedSizes(FALSE), m_nVScrollMode(0), m_nHScrollMode(0),
      m_nVScrollFactor(1), m_nHScrollFactor(1), m_bScrollBarsChanged(FALSE),
      m_bInRefreshScrollBars(FALSE), m_nLastScrollRows(GX_INVALID), m_nLastScrollCols(GX_INVALID),
      m_bAutoScroll(FALSE), m_bAutoScrollStop(FALSE), m_nAutoScrollDirection(0),
      m_nAutoScrollSpeed(0), m_bDeferUndoPosition(FALSE), m_pDefaultControl(nullptr),
      m_nLastControlId(0), m_pLastControl(nullptr), m_hGridDCOldFont(nullptr)
{
    m_nCyBorder = ::GetSystemMetrics(SM_CYBORDER);
    m_nCxBorder = ::GetSystemMetrics(SM_CXBORDER);
    m_nCyFrame = ::GetSystemMetrics(SM_CYFRAME);
    m_nCxFrame = ::GetSystemMetrics(SM_CXFRAME);
    m_hCursorDefault = ::LoadCursor(nullptr, IDC_ARROW);
    // Only the first grid installs the print-feature reader; later grids find it already set.
    if (m_pLibState->m_pfnGridPrintImp == nullptr)
        m_pLibState->m_pfnGridPrintImp = &PrintImpOfGrid;
    GXInstallGridFeaturesOf(this);
}

// The map is emptied after the owning vector, and the raw control pointers are nulled, so no id or
// pointer is left to a freed control.
CGXGridCore::~CGXGridCore()
{
    // Controls first: they may still ask the grid for its styles while going. A control
    // registered under several ids is owned once.
    m_ownedControls.clear();
    m_mapControls.RemoveAll();
    m_pDefaultControl = m_pLastControl = m_pCurrentCellControl = nullptr;
    // The grid DC goes before the drawing caches, so no cached GDI object is still selected into
    // it when the caches are freed.
    ReleaseGridDC();
    FlushDrawingCaches();
    m_pOwnedParam.reset();
    m_pGridParam = nullptr;

    // An object left in slot 31 goes with the grid, unless the grid's lists already own it.
    if (!IsOnDeleteList(Reserved31Imp()) && !IsPlugin(Reserved31Imp()))
        std::unique_ptr<CGXAbstractGridReserved31Imp>(Reserved31Imp()).reset();
    m_features.m_pReserved31Imp = nullptr;
    m_pStyleScratch.reset();
    m_pStyleValue.reset();
    m_pStyleCurrentCell.reset();
    FreeOwnedObjects();
    m_pGridListener.reset();
    m_pendingDelete.clear();
    m_freeStyles.clear();
    m_spareStyles.clear();
    // The timer's id is the grid's own address, as the pending scroll-bar drawing sets it.
    if (m_hScrollBarTimerWnd != nullptr)
        ::KillTimer(m_hScrollBarTimerWnd, reinterpret_cast<UINT_PTR>(this));
    // Unregistering comes last, after everything that might still reach the library state.
    m_pLibState->UnregisterGrid(this);
}

// The swap leaves m_deleteList empty before any object is freed, so IsOnDeleteList answers FALSE
// during those destructors; pop_back frees the newest first. Plug-ins go oldest first, each taken
// off the list before it is freed at the end of its loop turn. The feature table is reset last,
// since its slots may point at objects just freed.
void CGXGridCore::FreeOwnedObjects()
{
    // Newest first; each object goes exactly once (a plug-in is never on the delete list).
    // Each list is left before its objects go, so none is seen on it while it is freed.
    std::vector<std::unique_ptr<void, void (*)(void*)>> owned;
    owned.swap(m_deleteList);
    while (!owned.empty())
        owned.pop_back();
    while (!m_plugins.empty()) {
        std::unique_ptr<CGXPluginComponent> pPlugin = std::move(m_plugins.front());
        m_plugins.erase(m_plugins.begin());
    }
    m_features = CGXGridFeatureTable();
}

// Null, an object already listed and a plug-in are ignored, so nothing is freed twice.
void CGXGridCore::AddOwnedObject(void* p, void (*pfnDelete)(void*))
{
    if (p == nullptr || IsOnDeleteList(p) || IsPlugin(p))
        return;
    m_deleteList.emplace_back(p, pfnDelete);
}

BOOL CGXGridCore::IsOnDeleteList(const void* p) const
{
    return p != nullptr &&
        std::any_of(m_deleteList.begin(), m_deleteList.end(),
                    [p](const auto& o) { return o.get() == p; });
}

BOOL CGXGridCore::IsPlugin(const void* p) const
{
    return p != nullptr && std::any_of(m_plugins.begin(), m_plugins.end(), [p](const auto& o) {
               return o.get() == p;
           });
}

// The grid takes ownership. A plug-in added before initialisation is attached by InitializeGrid;
// one added after it is attached at once when there is a window.
void CGXGridCore::AddPlugin(CGXPluginComponent* pPlugin)
{
    if (pPlugin == nullptr || IsPlugin(pPlugin))
        return;
    // The plug-in list owns it now: the delete list gives it up without freeing it.
    for (auto it = m_deleteList.begin(); it != m_deleteList.end(); ++it)
        if (it->get() == pPlugin) {
            (void)it->release();
            m_deleteList.erase(it);
            break;
        }
    m_plugins.emplace_back(pPlugin);
    if (m_bInitialized && m_pWindow != nullptr)
        pPlugin->AttachToWindow(m_pWindow);
}

// A null object switches the feature off; AddOwnedObject ignores the null, so nothing is listed.
void CGXGridCore::SetExcelLikeFillImp(CGXAbstractGridExcelLikeFillImp* pImp, BOOL bAutoDelete)
{
    m_features.m_pExcelLikeFillImp = pImp;
    if (bAutoDelete)
        AddToDeleteList(pImp);
}

// With a null pointer a new parameter object is made and owned; with bMustDelete the one given is
// owned. Handing the owned object again with FALSE leaves it unowned (released, then replaced by
// nothing); with TRUE it stays owned once. A different object frees the one owned before. The
// base-style pointers are cleared because they pointed into the old object's styles map.
void CGXGridCore::AttachParam(CGXGridParam* pParam, BOOL bMustDelete)
{
    std::unique_ptr<CGXGridParam> pOwned;
    if (pParam == nullptr) {
        // A failed allocation is the framework's memory exception, as the grid's callers
        // expect of every grid failure; the grid keeps the parameter object it had.
        try {
            pOwned = std::make_unique<CGXGridParam>();
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        pParam = pOwned.get();
    } else if (bMustDelete) {
        pOwned.reset(pParam);
    }
    // The object owned now, handed again, is owned as asked this time.
    if (m_pOwnedParam.get() == pParam)
        (void)m_pOwnedParam.release();
    m_pOwnedParam = std::move(pOwned); // frees the one owned before
    m_pGridParam = pParam;
    m_pStandardStyle = m_pRowHeaderStyle = m_pColHeaderStyle = nullptr;
    if (m_bInitialized)
        FlushDrawingCaches();
}

// Null until a parameter object is attached, as InitializeGrid does when none is.
CGXProperties* CGXGridCore::GetProperties() const
{
    return m_pGridParam != nullptr ? m_pGridParam->GetProperties() : nullptr;
}

CGXStylesMap* CGXGridCore::GetStylesMap() const
{
    return m_pGridParam != nullptr ? m_pGridParam->GetStylesMap() : nullptr;
}

CGXData* CGXGridCore::GetData() const
{
    return m_pGridParam != nullptr ? m_pGridParam->GetData() : nullptr;
}

BOOL CGXGridCore::IsInGridParentWindow() const { return GetGridParentWindow() != nullptr; }

CWnd* CGXGridCore::GetGridParentWindow() const { return m_pLibState->FindGridParent(m_pWindow); }

// Entering print mode stores the active cell's edit first (saved, no update flags, no hint), so
// the printout shows it. The client rectangle is kept only while printing with bClientRect.
void CGXGridCore::SetPrintMode(BOOL bPrint, BOOL bClientRect)
{
    if (bPrint && !m_bPrinting && IsActiveCurrentCell())
        SyncCurrentCell(TRUE, 0, FALSE);
    m_bPrinting = bPrint;
    if (!bPrint || !bClientRect)
        m_rectPrint.SetRectEmpty();
    if (CGXProperties* pProp = GetProperties())
        pProp->m_bPrintingFlag = bPrint;
}

// Does nothing unless the grid is linked to a document.
void CGXGridCore::MarkDocumentModified(BOOL bModified)
{
    if (m_bDocumentLinked && m_pOwnerDoc != nullptr)
        m_pOwnerDoc->SetModifiedFlag(bModified);
}

void CGXGridCore::NotifyAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (m_bDocumentLinked && m_pOwnerDoc != nullptr)
        m_pOwnerDoc->UpdateAllViews(pSender, lHint, pHint);
}

BOOL CGXGridCore::HintsEnabled() const { return m_bDocumentLinked && UpdateHintImp() != nullptr; }

// Throws unless the "GXWND" window class is registered. The order matters: scratch styles, then
// the parameter object and its properties, styles map and data (each made only when missing and
// each registered with the library state), then zoom and base units, and only then the initialised
// flag, the frozen-line checks, the tab name, the current cell and the scroll bars.
void CGXGridCore::InitializeGrid()
{
    WNDCLASS wc;
    if (!::GetClassInfo(AfxGetInstanceHandle(), "GXWND", &wc))
        AfxThrowNotSupportedException();
    m_pLibState->m_bLockFocusChange = FALSE;

    for (const auto& pPlugin : m_plugins)
        pPlugin->AttachToWindow(m_pWindow);

    if (m_pStyleScratch == nullptr)
        m_pStyleScratch.reset(TakeStyleObject());
    if (m_pStyleValue == nullptr)
        m_pStyleValue.reset(TakeStyleObject());
    if (m_pStyleCurrentCell == nullptr)
        m_pStyleCurrentCell.reset(TakeStyleObject());
    // Taken from the style object actually made, so a derived grid's TakeStyleObject decides the
    // class the new styles map at 517 uses.
    m_pStyleClass = m_pStyleScratch->GetRuntimeClass();

    if (m_pGridParam == nullptr)
        AttachParam(new CGXGridParam, TRUE);
    CGXGridParam* pParam = m_pGridParam;
    m_pLibState->RegisterGridOfObject(pParam, this);
    FlushDrawingCaches();

    if (pParam->GetProperties() == nullptr) {
        // Its user properties are the ones a grid asks for (the standard one through
        // AddStandardUserProperty) or the profile brings.
        CGXProperties* pProp = new CGXProperties;
        if (m_pLibState->m_pProfileImp != nullptr)
            pProp->ReadProfile();
        pParam->AttachProperties(pProp, TRUE);
    }
    m_pLibState->RegisterGridOfObject(pParam->GetProperties(), this);

    if (pParam->GetStylesMap() == nullptr) {
        CGXStylesMap* pMap = new CGXStylesMap(m_pStyleClass);
        pMap->AddBuiltInStyles();
        GXRegisterFactoryControls(pMap);
        if (m_pLibState->m_pProfileImp != nullptr)
            pMap->ReadProfile();
        pParam->AttachStylesMap(pMap, TRUE);
    }
    m_pLibState->RegisterGridOfObject(pParam->GetStylesMap(), this);
    // Needed after the styles map exists, since AttachParam cleared the pointers, and before the
    // default control, which reads the standard style.
    RefreshBaseStylePointers();

    if (m_pDefaultControl == nullptr) {
        WORD nId = GetStandardStyle().GetControl();
        if (CGXControl* pControl = GXCreateCellControl(nId, this))
            AddCellControl(nId, pControl, TRUE, FALSE);
    }

    if (pParam->GetData() == nullptr) {
        // A data class that is null, or that makes something other than a CGXData, gives a plain
        // CGXData; the wrong object is deleted.
        CObject* pOb = m_pDataClass != nullptr ? m_pDataClass->CreateObject() : nullptr;
        CGXData* pData = pOb != nullptr && pOb->IsKindOf(RUNTIME_CLASS(CGXData))
            ? static_cast<CGXData*>(pOb)
            : nullptr;
        if (pData == nullptr) {
            delete pOb;
            pData = new CGXData;
        }
        pParam->AttachData(pData, TRUE);
    }
    m_pLibState->RegisterGridOfObject(pParam->GetData(), this);

    // A zoom of 0 or below gives 100.
    m_nZoom = pParam->GetProperties()->GetZoom() > 0 ? pParam->GetProperties()->GetZoom() : 100;
    MeasureBaseUnits();

    m_bInitialized = TRUE;
    // The first scrolled row moves past the frozen rows: with 2 frozen rows a top row of 1 becomes
    // 3; columns likewise.
    if (m_nTopRow <= GetFrozenRowCount())
        m_nTopRow = GetFrozenRowCount() + 1;
    if (m_nLeftCol <= GetFrozenColCount())
        m_nLeftCol = GetFrozenColCount() + 1;
    ShareTabName();

    // -1 in either value means no cell to restore; a stored cell beyond the row or column count is
    // not restored (row 5 in a 3-row grid stays unset).
    if (pParam->m_nValue1 != -1 && pParam->m_nValue2 != -1 &&
        (ROWCOL)pParam->m_nValue1 <= GetRowCount() && (ROWCOL)pParam->m_nValue2 <= GetColCount()) {
        StoreCurrentCell(TRUE, (ROWCOL)pParam->m_nValue1, (ROWCOL)pParam->m_nValue2);
        NotifyGridListeners(gxListenCurrentCell);
    }
    RefreshScrollBars();
}

// Checks only that the update-hint feature is there, not the document link; HintsEnabled checks
// both.
void CGXGridCore::DispatchUpdateHint(CGXGridHint* pHint)
{
    if (CGXAbstractGridUpdateHintImp* pImp = UpdateHintImp())
        pImp->HintUpdate(this, pHint);
}
