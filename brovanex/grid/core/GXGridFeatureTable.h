// CGXGridFeatureTable: the per-grid table of feature objects, one pointer of the feature's own
// interface type per slot of GXFeatureSlots.h, null while the feature is off. The table only
// points: a switch puts the object it creates on the grid's delete list (the auto-scroll
// plug-in on its plug-in list), which frees it with the grid.
//
// GX_GRID_FEATURES is the one list of the slots: it makes the table's members, the typed
// slot access (CGXGridFeatureTable::Slot<slot>()), the index access behind
// CGXGridCore::GetFeature and SetFeature, and the core's accessors (PrintImp(), SortImp() ...).
#pragma once
#include "features/GXAbstractGridFeatures.h"
#include "features/GXFeatureSlots.h"

class CGXAutoScrollPlugin;

// X(slot, interface, accessor name)
#define GX_GRID_FEATURES(X)                                                                        \
    X(gxSlotPrint, CGXAbstractGridPrintImp, PrintImp)                                              \
    X(gxSlotSort, CGXAbstractGridSortImp, SortImp)                                                 \
    X(gxSlotOldDrawing, CGXAbstractGridOldDrawingImp, OldDrawingImp)                               \
    X(gxSlotCoveredCells, CGXAbstractGridCoveredCellsImp, CoveredCellsImp)                         \
    X(gxSlotDrawSpannedCells, CGXAbstractDrawSpannedCellsImp, DrawSpannedCellsImp)                 \
    X(gxSlotFloatCells, CGXAbstractGridFloatCellsImp, FloatCellsImp)                               \
    X(gxSlotMergeCells, CGXAbstractGridMergeCellsImp, MergeCellsImp)                               \
    X(gxSlotCommandFactory, CGXAbstractCommandFactory, CommandFactory)                             \
    X(gxSlotCalcSize, CGXAbstractCalcSizeImp, CalcSizeImp)                                         \
    X(gxSlotUpdateHint, CGXAbstractGridUpdateHintImp, UpdateHintImp)                               \
    X(gxSlotResizeToFit, CGXAbstractGridResizeToFitImp, ResizeToFitImp)                            \
    X(gxSlotHideCells, CGXAbstractGridHideCellsImp, HideCellsImp)                                  \
    X(gxSlotFindReplace, CGXAbstractGridFindReplaceImp, FindReplaceImp)                            \
    X(gxSlotUserSelectRange, CGXAbstractGridUserSelectRangeImp, UserSelectRangeImp)                \
    X(gxSlotExcelLikeFrame, CGXAbstractGridExcelLikeFrameImp, ExcelLikeFrameImp)                   \
    X(gxSlotExcelLikeFill, CGXAbstractGridExcelLikeFillImp, ExcelLikeFillImp)                      \
    X(gxSlotUserDragSelectRange, CGXAbstractGridUserDragSelectRangeImp, UserDragSelectRangeImp)    \
    X(gxSlotMoveRowsCols, CGXAbstractGridMoveRowsColsImp, MoveRowsColsImp)                         \
    X(gxSlotUserResizeCells, CGXAbstractGridUserResizeCellsImp, UserResizeCellsImp)                \
    X(gxSlotOptimizedUpdate, CGXAbstractGridOptimizedUpdateImp, OptimizedUpdateImp)                \
    X(gxSlotMarkEditHeader, CGXAbstractGridMarkEditHeaderImp, MarkEditHeaderImp)                   \
    X(gxSlotFreezeMenuHelper, CGXAbstractGridFreezeMenuHelperImp, FreezeMenuHelperImp)             \
    X(gxSlotDirectCopyMoveCells, CGXAbstractGridDirectCopyMoveCellsImp, DirectCopyMoveCellsImp)    \
    X(gxSlotTextDataExchange, CGXAbstractGridTextDataExchangeImp, TextDataExchangeImp)             \
    X(gxSlotStyleDataExchange, CGXAbstractGridStyleDataExchangeImp, StyleDataExchangeImp)          \
    X(gxSlotCutPaste, CGXAbstractGridCutPasteImp, CutPasteImp)                                     \
    X(gxSlotClearCells, CGXAbstractGridClearCellsImp, ClearCellsImp)                               \
    X(gxSlotRangeName, CGXAbstractGridRangeNameImp, RangeNameImp)                                  \
    X(gxSlotReserved30, CGXAbstractGridReserved30Imp, Reserved30Imp)                               \
    X(gxSlotReserved31, CGXAbstractGridReserved31Imp, Reserved31Imp)                               \
    X(gxSlotAutoScroll, CGXAutoScrollPlugin, AutoScrollPlugin)

// The interface type a slot holds (defined for the listed slots only).
template<int nSlot>
struct GXFeatureSlotTraits;
#define GX_FEATURE_TRAITS(nSlot, TInterface, Name)                                                 \
    template<>                                                                                     \
    struct GXFeatureSlotTraits<nSlot>                                                              \
    {                                                                                              \
        using Interface = TInterface;                                                              \
    };
GX_GRID_FEATURES(GX_FEATURE_TRAITS)
#undef GX_FEATURE_TRAITS

class CGXGridFeatureTable
{
public:
    // The slot of a feature by its index, typed.
    template<int nSlot>
    typename GXFeatureSlotTraits<nSlot>::Interface*& Slot();

    // The same by a run-time index, for callers that know the slot's type themselves: null
    // for an index outside the list; Set ignores such an index.
    void* Get(int nSlot) const
    {
        switch (nSlot) {
#define GX_FEATURE_GET(nIndex, TInterface, Name)                                                   \
    case nIndex:                                                                                   \
        return m_p##Name;
            GX_GRID_FEATURES(GX_FEATURE_GET)
#undef GX_FEATURE_GET
        default:
            return nullptr;
        }
    }
    void Set(int nSlot, void* p)
    {
        switch (nSlot) {
#define GX_FEATURE_SET(nIndex, TInterface, Name)                                                   \
    case nIndex:                                                                                   \
        m_p##Name = static_cast<TInterface*>(p);                                                   \
        break;
            GX_GRID_FEATURES(GX_FEATURE_SET)
#undef GX_FEATURE_SET
        default:
            break;
        }
    }

#define GX_FEATURE_MEMBER(nSlot, TInterface, Name) TInterface* m_p##Name = nullptr;
    GX_GRID_FEATURES(GX_FEATURE_MEMBER)
#undef GX_FEATURE_MEMBER
};

#define GX_FEATURE_SLOT(nSlot, TInterface, Name)                                                   \
    template<>                                                                                     \
    inline TInterface*& CGXGridFeatureTable::Slot<nSlot>()                                         \
    {                                                                                              \
        return m_p##Name;                                                                          \
    }
GX_GRID_FEATURES(GX_FEATURE_SLOT)
#undef GX_FEATURE_SLOT
