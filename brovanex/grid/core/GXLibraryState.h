// The process-wide state of one copy of the grid library. Brovanex.dll and Marquill.exe
// each link the library and so each has its own state, started by its own
// GXStartGridLibrary call.
#pragma once
#include "core/GXDefs.h"
#include "features/GXAbstractProcessFeatures.h"

#include <new>

class CGXControlFactory;
class CGXDrawingAndFormatting;
class CGXGridCore;
class CGXProperties;
class CGXAbstractGridPrintImp;
class CGXTabWndInterface;
class CWnd;
namespace fw {
class Clock;
}

// Told when a grid becomes the active one (the library makes none; an application
// installs its own in the library state, which then owns it).
class CGXGridActivationListener
{
public:
    virtual ~CGXGridActivationListener() = default;
    virtual void OnGridActivated(CGXGridCore* pGrid) = 0;
};

// Told when a grid's current cell is set or moves (owned by the library state like the
// activation listener).
class CGXCurrentCellListener
{
public:
    virtual ~CGXCurrentCellListener() = default;
    virtual void OnCurrentCellChanged(CGXGridCore* pGrid) = 0;
    // Also told, after the activation listener, when a grid is activated.
    virtual void OnGridActivated(CGXGridCore*) { }
};

// The library's texts that the grid state loads at start (CGXGridLibraryState::m_astrTexts),
// each the one a user reads for its operation.
enum GXStateText {
    gxTextRedoing = 0, // "Redoing %s..."
    gxTextUndoing = 1, // "Undoing %s..."
    gxTextWorking = 2,
    gxTextCancelHint = 3,
    gxTextPercentDone = 4,
    gxTextSorting = 5,
    gxTextCopying = 6,
    gxTextPasting = 7,
    gxTextInsertRows = 8,
    gxTextInsertCols = 9,
    gxTextRemoveRows = 10,
    gxTextRemoveCols = 11,
    gxTextClearing = 12,
    gxTextInserting = 13,
    gxTextRemoving = 14,
    gxTextSort = 15,
    gxTextMoving = 16,
    gxTextSearching = 17,
    gxTextReplacing = 18,
    gxTextResizeToFit = 19,
    gxTextHiding = 20,
    gxTextFormatting = 21,
    gxTextFreezeRows = 22,
    gxTextFreezeCols = 23,
    gxTextMoveCols = 24,
    gxTextMoveRows = 25,
    gxTextEditCell = 26,
    gxTextPaste = 27,
    gxTextCut = 28,
    gxTextClear = 29,
};

class CGXGridLibraryState
{
public:
    CGXGridLibraryState();
    ~CGXGridLibraryState();
    CGXGridLibraryState(const CGXGridLibraryState&) = delete;
    CGXGridLibraryState& operator=(const CGXGridLibraryState&) = delete;

    // Adds a process-wide feature object at the head of the list freed at shut-down.
    void AddToDeleteList(void* p);
    // Frees the factory, the owned objects and everything on the delete list (library
    // unload; also callable by tests to start over).
    void Shutdown();
    // Set by the window code: frees the control factory, the tab-window interface and the
    // drawing object, whose classes the model does not know.
    void (*m_pfnReleaseWindowObjects)(CGXGridLibraryState& state);
    // Deletes the two listeners (installing a factory and shut-down do).
    void ReleaseListeners();

    // The grids that use a model object (parameter, properties, styles map, data).
    void RegisterGridOfObject(void* pObject, CGXGridCore* pGrid);
    void UnregisterGrid(CGXGridCore* pGrid);
    // The grids registered under an object, in registration order (null when none).
    const CPtrList* GridsOfObject(void* pObject) const;
    // The print feature of the first grid registered under these properties, null when
    // none. The grid core supplies how a grid's print feature is read
    // (m_pfnGridPrintImp), since the state knows grids only by pointer.
    CGXAbstractGridPrintImp* GetPrintImpOfProperties(CGXProperties* pProperties) const;
    CGXAbstractGridPrintImp* (*m_pfnGridPrintImp)(CGXGridCore* pGrid);

    // Window-bound members, defined by the start-up code of the grid core.
    void SetControlFactory(CGXControlFactory* pFactory);
    void LoadResourceTexts();
    void AddGridParentClass(CRuntimeClass* pClass);
    CWnd* FindGridParent(CWnd* pWnd);

    BOOL m_bStarted;
    UINT m_nClipboardFormat;
    enum { nResourceTexts = 30 };
    CString m_astrTexts[nResourceTexts]; // the library's texts, by GXStateText
    CString m_strDragLineClass;
    WORD m_wWinVersion;
    BOOL m_bWin32s, m_bWin4, m_bWin3, m_bWin32sOld;
    BOOL m_bLockFocusChange;
    // Five further words: the first and third are the three-dimensional-look flags that
    // the built-in styles read; the fourth is the default store type of new grids.
    WORD m_b3dLook1, m_wReserved1, m_b3dLook2, m_nDefaultGridMode, m_wReserved2;

    CGXControlFactory* m_pControlFactory;
    // Owned; each is deleted and set to null when a factory is installed and at shut-down.
    CGXTabWndInterface* m_pTabWndInterface; // made by the first tab window
    CGXGridActivationListener* m_pActivationListener;
    CGXCurrentCellListener* m_pCurrentCellListener;
    CPtrList m_gridParentClasses;
    CMapPtrToPtr m_mapGridsOfObject; // object -> CPtrList* of CGXGridCore*
    // The grid activated last (cleared when that grid goes).
    CGXGridCore* m_pActiveGrid = nullptr;
    CGXDrawingAndFormatting* m_pDrawingAndFormatting;
    CObject* m_apOwnedObjects[5];

    // The process-wide feature objects (null: off).
    CGXAbstractCoveredCellPoolImp* m_pCoveredCellPoolImp;
    CGXAbstractSpanCellPoolImp* m_pSpanCellPoolImp;
    CGXAbstractDelayedRangePoolImp* m_pDelayedRangePoolImp;
    CGXAbstractPrintDeviceImp* m_pPrintDeviceImp;
    CGXAbstractStyleCompareSubsetImp* m_pStyleCompareSubsetImp;
    CGXAbstractStyleSerializeImp* m_pStyleSerializeImp;
    CGXAbstractSerializeTQ5CompatibleImp* m_pSerializeTQ5CompatibleImp;
    CGXAbstractGridDocSerializeImp* m_pDocSerializeImp;
    CGXAbstractGridProfileImp* m_pProfileImp;
    CGXAbstractGridParamCopyOperatorImp* m_pParamCopyOperatorImp;
    CGXAbstractGridSortMoveDataImp* m_pSortMoveDataImp;
    CGXAbstractDrawRotatedTextImp* m_pDrawRotatedTextImp;
    CGXAbstractDateTimeImp* m_pDateTimeImp;
    CGXAbstractDataCopyMoveCellsImp* m_pDataCopyMoveCellsImp;
    CGXAbstractLongOperationImp* m_pLongOperationImp;
    CGXAbstractNumberFormattingImp* m_pNumberFormattingImp;

    // Objects freed (memory only) at shut-down; newest first.
    CPtrList m_deleteList;

    // The clock everything of this copy that depends on time reads, waits on and runs its
    // periodic timers on (user-interface thread): null for the system's; a test sets its own
    // (kept; the caller's).
    fw::Clock* m_pClock = nullptr;
};

// The state of this copy of the library: the copy linked into the module whose code calls
// (Brovanex.dll and the program each have one; what is set here reaches the other copy
// only through GridChangeBothLibraryStates, BrovanexModule.h).
CGXGridLibraryState& GXGetLibraryState();
// This copy's clock, or the system's when it has none (defined with the window code).
fw::Clock& GXGetClock();

// The process-wide switches: each creates its object once (the first switch wins),
// stores it in the state and adds it to the state's delete list. Their bodies live with
// the features (features/), one file per feature.
void GXImplementPrintDevice();
void GXImplementStyleCompareSubset();
void GXImplementStyleSerialize();
void GXImplementSerializeTQ5Compatible();
void GXImplementGridProfile();
void GXImplementGridDocSerialize();
void GXImplementGridParamCopyOperator();
void GXImplementDrawRotatedText();
void GXImplementNumberFormatting();
void GXImplementOleDateTime();
void GXImplementNoOleDateTime();
void GXImplementGridSortMoveData();
void GXImplementDataCopyMoveCells();
void GXImplementLongOperation();
void GXImplementCoveredCellPool();
void GXImplementSpanCellPool();
void GXImplementDelayedRangePool();

// The date order (0 day-month-year, 1 month-day-year, 2 year-month-day) and the time
// separator as the process-wide date-time feature gives them; without it 3 and ':'.
int GXGetDateOrder(BOOL bReload, BOOL& bFourDigitYear, TCHAR& cSeparator);
TCHAR GXGetTimeSeparator(BOOL bReload);

// The pattern of every switch: installs a new T into the slot when it is empty. A failed
// allocation is the framework's memory exception and leaves the slot empty.
template<class TImp, class TSlot>
void GXInstallProcessFeature(TSlot*& pSlot)
{
    if (pSlot != nullptr)
        return;
    TImp* pImp = nullptr;
    try {
        pImp = new TImp;
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    // Freed as the state frees what it owns when the list cannot take it.
    try {
        GXGetLibraryState().AddToDeleteList(pImp);
    } catch (const std::bad_alloc&) {
        ::operator delete(pImp);
        AfxThrowMemoryException();
    } catch (...) {
        ::operator delete(pImp);
        throw;
    }
    pSlot = pImp;
}
