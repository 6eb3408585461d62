// A grid's whole state in an archive: the parameter object with the styles map, the data,
// the properties and the print device it owns, and their own layouts. Reading trusts no
// count or index beyond what the archive holds, and an object that fails half-read leaves
// its owner with a null pointer and a cleared own-flag, never a flag over nothing.
#include "core/GXArchiveHelpers.h"
#include "core/GXCollections.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXProperties.h"
#include "core/GXResourceString.h"
#include "core/GXStylesMap.h"
#include "features/GXDelayedRangePool.h"
#include <memory>

namespace {
// The highest parameter layout this code writes; reading accepts any layout up to it, and fields a
// lower layout lacks are left as they were.
const WORD kParamSchema = 9;
// Properties are written in layout 3 and read in layouts up to 3; layout 2 carries one more print
// flag at its end, and only layout 3 restores the page breaks.
const WORD kPropertiesSchema = 3;
// Styles map layout; user attributes are present only from layout 2 on.
const WORD kStylesMapSchema = 2;
// Ends a sparse list of (index, object) pairs; a real index is always below kMaxArraySlots, so it
// never reads as this marker.
const DWORD kEndOfEntries = 0xFFFFFFFF;
// Style arrays are dense: an index is a slot to allocate. One array holds at most this many
// slots, and the rows of a data object together at most kMaxCellSlots, so a few stored
// bytes can never ask for gigabytes.
const DWORD kMaxArraySlots = 0x100000;
// That is 8,388,608 slots across all rows, eight times the 1,048,576 one array may hold.
const ULONGLONG kMaxCellSlots = 0x800000;

// Raises a CArchiveException carrying the archive's file name; being noreturn, callers need no
// code after it.
[[noreturn]] void Throw(CArchive& ar, int nCause)
{
    AfxThrowArchiveException(nCause, ar.m_strFileName);
}

// Reads a WORD schema and throws badSchema if it is newer than nWritten, or, with bExactly, if it
// differs at all. With nWritten 9 a stored 10 throws, while a stored 7 comes back as 7 and callers
// skip the fields added later.
WORD ReadSchema(CArchive& ar, WORD nWritten, bool bExactly)
{
    WORD nSchema;
    ar >> nSchema;
    if (nSchema > nWritten || (bExactly && nSchema != nWritten))
        Throw(ar, CArchiveException::badSchema);
    return nSchema;
}

// A value stored as the archive type Stored, read back into its own type.
template<class Stored, class T>
void ArchiveAs(CArchive& ar, T& value)
{
    // Storing converts to Stored, so a value wider than that type keeps only its low bits: 0x12345
    // sent through a WORD comes back as 0x2345.
    if (ar.IsStoring()) {
        ar << (Stored)value;
    } else {
        Stored stored;
        ar >> stored;
        value = (T)stored;
    }
}

// BOOLs travel as their low byte.
void ArchiveFlag(CArchive& ar, BOOL& b) { ArchiveAs<BYTE>(ar, b); }
template<class T>
void ArchiveWord(CArchive& ar, T& value)
{
    ArchiveAs<WORD>(ar, value);
}
template<class T>
void ArchiveDWord(CArchive& ar, T& value)
{
    ArchiveAs<DWORD>(ar, value);
}

// A pool is stored when its class can be; a pool read back must be of the class the
// process-wide factory makes, since the core takes it for one.
void StorePool(CArchive& ar, CObject* pPool)
{
    // An MFC class declared without serial support has schema 0xFFFF and cannot be written, so
    // such a pool goes out as a null object and reads back as null.
    if (pPool != nullptr && pPool->GetRuntimeClass()->m_wSchema == 0xFFFF)
        pPool = nullptr;
    ar << static_cast<const CObject*>(pPool);
}

CObject* LoadPool(CArchive& ar, CObject* (*pfnCreate)())
{
    // Holding the object in a unique_ptr deletes it if the class check below throws.
    std::unique_ptr<CObject> pOb(GXReadOwnedObjectOrNull(ar, RUNTIME_CLASS(CObject)));
    if (pOb == nullptr)
        return nullptr;
    // The factory's instance is only a probe for its runtime class and is deleted on return; with
    // no factory installed, any stored pool other than null is refused with badClass. The match
    // must be exact, so a derived class is refused too.
    std::unique_ptr<CObject> pProbe(pfnCreate != nullptr ? pfnCreate() : nullptr);
    if (pProbe == nullptr || pProbe->GetRuntimeClass() != pOb->GetRuntimeClass())
        Throw(ar, CArchiveException::badClass);
    return pOb.release();
}

// Null when the span pool feature is not installed in the library state; the delayed pool factory
// below works the same way.
CObject* CreateSpanPool()
{
    CGXAbstractSpanCellPoolImp* pImp = GXGetLibraryState().m_pSpanCellPoolImp;
    return pImp != nullptr ? pImp->CreateSpanCellPool() : nullptr;
}

CObject* CreateDelayedPool()
{
    CGXAbstractDelayedRangePoolImp* pImp = GXGetLibraryState().m_pDelayedRangePoolImp;
    return pImp != nullptr ? pImp->CreateDelayedRangePool() : nullptr;
}

void ArchivePool(CArchive& ar, CObject*& pPool, CObject* (*pfnCreate)())
{
    if (ar.IsStoring()) {
        StorePool(ar, pPool);
        return;
    }
    // The new pool is read whole before the old one is deleted, so a throw inside LoadPool leaves
    // pPool on the old pool.
    CObject* pRead = LoadPool(ar, pfnCreate);
    delete pPool;
    pPool = pRead;
}

// The print device's class lives with the window code: it is found by name.
CObject* LoadPrintDevice(CArchive& ar)
{
    std::unique_ptr<CObject> pOb(GXReadOwnedObjectOrNull(ar, RUNTIME_CLASS(CObject)));
    if (pOb == nullptr)
        return nullptr;
    // FromName searches the classes registered with MFC; if none is registered under that name the
    // object is refused. Unlike LoadPool, IsKindOf also admits classes derived from the print
    // device.
    CRuntimeClass* pClass = CRuntimeClass::FromName("CGXPrintDevice");
    if (pClass == nullptr || !pOb->IsKindOf(pClass))
        Throw(ar, CArchiveException::badClass);
    return pOb.release();
}
} // namespace

// The process-wide serializer behind the core's grid objects: it writes and reads the styles map,
// the data, the properties and the parameter object, each in its own layout, and reading consumes
// fields in the order storing wrote them.
class CGXGridDocSerializeImp : public CGXAbstractGridDocSerializeImp
{
public:
    void SerializeStylesMap(CGXStylesMap& map, CArchive& ar) override;
    void SerializeData(CGXData& data, CArchive& ar) override;
    void SerializeStylePtrArrayPtrArray(CGXStylePtrArrayPtrArray& arr, CArchive& ar) override;
    void SerializeStylePtrArray(CGXStylePtrArray& arr, CArchive& ar) override;
    void SerializeProperties(CGXProperties& prop, CArchive& ar) override;
    void SerializeParam(CGXGridParam& param, CArchive& ar) override;

private:
    void LoadStylesMap(CGXStylesMap& map, CArchive& ar);
    void LoadProperties(CGXProperties& prop, CArchive& ar);
    void ArchiveParamObjects(CGXGridParam& param, CArchive& ar);
};

// ---------------------------------------------------------------------------------------
// Style arrays and the data object

void CGXGridDocSerializeImp::SerializeStylePtrArray(CGXStylePtrArray& arr, CArchive& ar)
{
    // Stores schema 1, the size, each non-null slot as its index followed by its style, then
    // kEndOfEntries; null slots are not written at all.
    if (ar.IsStoring()) {
        ar << (WORD)1 << (DWORD)arr.GetSize();
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            if (CGXStyle* pStyle = arr.GetStyle(i))
                ar << (DWORD)i << static_cast<const CObject*>(pStyle);
        ar << kEndOfEntries;
        return;
    }
    ReadSchema(ar, 1, true);
    DWORD nCount;
    ar >> nCount;
    // The array is emptied first, so slots not named in the archive end up null rather than
    // keeping old styles.
    arr.DeleteAll();
    // The array grows to the entries actually read: a count alone allocates nothing, so a
    // few bytes cannot ask for gigabytes. Entries beyond the size read as null anyway.
    for (;;) {
        DWORD nIndex;
        ar >> nIndex;
        if (nIndex == kEndOfEntries)
            break;
        // An index must lie below the stored count and below the cap; with a stored count of 10
        // and entries 2 and 7, the array grows to 3 and then 8 slots, and slots 0, 1 and 3 to 6
        // stay null.
        if (nIndex >= nCount || nIndex >= kMaxArraySlots)
            Throw(ar, CArchiveException::badIndex);
        // The style is read before the array grows, so a failing read leaves the array as it
        // stood.
        CObject* pOb = GXReadOwnedObject(ar, RUNTIME_CLASS(CGXStyle));
        if ((INT_PTR)nIndex >= arr.GetSize())
            arr.SetSize((INT_PTR)nIndex + 1);
        // A repeated index deletes the style read earlier for it, so the last entry wins.
        delete arr.GetStyle(nIndex);
        arr.SetAt(nIndex, pOb);
    }
}

// Same pattern one level up: each non-null row goes out as its index followed by a whole nested
// style array with its own schema and terminator.
void CGXGridDocSerializeImp::SerializeStylePtrArrayPtrArray(CGXStylePtrArrayPtrArray& arr,
                                                            CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (WORD)1 << (DWORD)arr.GetSize();
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            if (CGXStylePtrArray* pRow = arr.GetRow(i)) {
                ar << (DWORD)i;
                SerializeStylePtrArray(*pRow, ar);
            }
        ar << kEndOfEntries;
        return;
    }
    ReadSchema(ar, 1, true);
    DWORD nCount;
    ar >> nCount;
    arr.DeleteAll();
    ULONGLONG nSlots = 0;
    for (;;) {
        DWORD nIndex;
        ar >> nIndex;
        if (nIndex == kEndOfEntries)
            break;
        if (nIndex >= nCount || nIndex >= kMaxArraySlots)
            Throw(ar, CArchiveException::badIndex);
        // The row is held by unique_ptr until it is placed, so a throw while reading it frees it.
        std::unique_ptr<CGXStylePtrArray> pRow(new CGXStylePtrArray);
        SerializeStylePtrArray(*pRow, ar);
        // Row sizes add up across rows: nine rows each grown to 0x100000 slots give 0x900000, and
        // the ninth one throws.
        nSlots += (ULONGLONG)pRow->GetSize();
        if (nSlots > kMaxCellSlots)
            Throw(ar, CArchiveException::badIndex);
        if ((INT_PTR)nIndex >= arr.GetSize())
            arr.SetSize((INT_PTR)nIndex + 1);
        // As with styles, a repeated row index replaces and deletes the row read earlier.
        delete arr.GetRow(nIndex);
        arr.SetAt(nIndex, pRow.release());
    }
}

// Row and column counts come first, then the cell styles, the row base styles and the column base
// styles, in that order both ways.
void CGXGridDocSerializeImp::SerializeData(CGXData& data, CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (WORD)1 << (DWORD)data.m_nRows << (DWORD)data.m_nCols;
    } else {
        ReadSchema(ar, 1, true);
        DWORD nRows, nCols;
        ar >> nRows >> nCols;
        // Old contents go before the counts are set, so nothing of the previous data survives a
        // load.
        data.DeleteContents();
        data.m_nRows = nRows;
        data.m_nCols = nCols;
    }
    SerializeStylePtrArrayPtrArray(data.m_apapCellStyle, ar);
    SerializeStylePtrArray(data.m_apRowBaseStyles, ar);
    SerializeStylePtrArray(data.m_apColBaseStyles, ar);
}

// ---------------------------------------------------------------------------------------
// The styles map

void CGXGridDocSerializeImp::SerializeStylesMap(CGXStylesMap& map, CArchive& ar)
{
    if (!ar.IsStoring()) {
        LoadStylesMap(map, ar);
        return;
    }
    // The schema and the section name lead; the control names follow as a WORD count of (DWORD id,
    // name) pairs.
    ar << kStylesMapSchema << map.m_strSection;
    ar << (WORD)map.ControlNames().size();
    for (const auto& kv : map.ControlNames())
        ar << (DWORD)kv.first << kv.second;
    const auto& entries = map.BaseStyleEntries();
    // The base style names are written as a list of their own, then again with each full entry;
    // the reader drops the first list.
    ar << (WORD)entries.size();
    for (const auto& kv : entries)
        ar << (WORD)kv.first << kv.second.strName;
    ar << (WORD)entries.size();
    for (const auto& kv : entries) {
        const GXBaseStyleEntry& entry = kv.second;
        ar << (WORD)entry.nId << (DWORD)entry.nResId << entry.strName << (BYTE)entry.nFlag;
        // Each style is serialized with the map passed in, as the reader does for its scratch
        // style.
        entry.pStyle->Serialize(ar, &map);
    }
    // The next id goes out plus one and comes back minus one: 41 is stored as 42 and read as 41,
    // while a stored 0 reads as 0.
    ar << (WORD)(map.GetNextId() + 1);
    const auto& attributes = map.UserAttributeEntries();
    ar << (WORD)attributes.size();
    for (const auto& kv : attributes) {
        ar << (DWORD)kv.first;
        // An attribute with no default is written as an empty style, so every entry has a style
        // for the reader to consume.
        CGXStyle empty;
        (kv.second.pDefault != nullptr ? *kv.second.pDefault : empty).Serialize(ar, &map);
    }
}

void CGXGridDocSerializeImp::LoadStylesMap(CGXStylesMap& map, CArchive& ar)
{
    // Schemas 0 to 2 are accepted; the base styles and control names are cleared before anything
    // is read.
    WORD nSchema = ReadSchema(ar, kStylesMapSchema, false);
    map.ClearBaseStyles();
    map.ClearControlNames();
    ar >> map.m_strSection;
    WORD nCount;
    ar >> nCount;
    // Each count is checked with GXEnsureRecords against the archive before its loop reads any
    // record.
    GXEnsureRecords(ar, nCount, 5);
    for (WORD n = 0; n < nCount; ++n) {
        DWORD nId;
        CString strName;
        ar >> nId >> strName;
        // Ids travel as DWORD but must fit a WORD.
        if (nId > 0xFFFF)
            Throw(ar, CArchiveException::badIndex);
        map.RestoreControlName((WORD)nId, strName);
    }
    // The names come again with the styles: these are read and dropped.
    ar >> nCount;
    GXEnsureRecords(ar, nCount, 3);
    for (WORD n = 0; n < nCount; ++n) {
        WORD nId;
        CString strName;
        ar >> nId >> strName;
    }
    ar >> nCount;
    GXEnsureRecords(ar, nCount, 18);
    // One style, made by the map, serves as scratch for every base style and user attribute and is
    // freed when the method leaves, also on a throw.
    std::unique_ptr<CGXStyle> pStyle(map.CreateStyle());
    for (WORD n = 0; n < nCount; ++n) {
        WORD nId;
        DWORD nResId;
        CString strName;
        BYTE nFlag;
        ar >> nId >> nResId >> strName >> nFlag;
        pStyle->Serialize(ar, &map);
        // A resource id other than 0 names the style from its string resource; when that string is
        // missing or empty the name is built from the id, so id 105 becomes STYLE105. Id 0 keeps
        // the stored name.
        if (nResId != 0 && (!GXLoadString(nResId, strName) || strName.IsEmpty()))
            strName.Format("STYLE%u", (unsigned)nResId);
        // A base style the map refuses to restore aborts the load with badIndex.
        if (!map.RestoreBaseStyle(nId, nResId, strName, *pStyle, nFlag))
            Throw(ar, CArchiveException::badIndex);
    }
    WORD nNext;
    ar >> nNext;
    map.SetNextId(nNext > 0 ? (WORD)(nNext - 1) : 0);
    // User attributes exist only from layout 2; their names always come from resources, falling
    // back to UA and the id, such as UA20.
    if (nSchema > 1) {
        ar >> nCount;
        GXEnsureRecords(ar, nCount, 14);
        for (WORD n = 0; n < nCount; ++n) {
            DWORD nId;
            ar >> nId;
            if (nId > 0xFFFF)
                Throw(ar, CArchiveException::badIndex);
            pStyle->Serialize(ar, &map);
            CString strName;
            if (!GXLoadString(nId, strName) || strName.IsEmpty())
                strName.Format("UA%u", (unsigned)nId);
            map.RestoreUserAttribute((WORD)nId, strName, *pStyle);
        }
    }
    // Runs once all base styles are back, after the last read of the map.
    map.LookUpStandardStyles();
}

// ---------------------------------------------------------------------------------------
// The properties

void CGXGridDocSerializeImp::SerializeProperties(CGXProperties& prop, CArchive& ar)
{
    if (!ar.IsStoring()) {
        LoadProperties(prop, ar);
        return;
    }
    // The schema, the color values and an empty string array lead; the reader reads that array and
    // drops it.
    ar << kPropertiesSchema;
    prop.m_colorValues.Serialize(ar);
    CStringArray empty;
    empty.Serialize(ar);
    // Display flags travel in the order 3, 4, 2, 0, 1; the loader walks the same list.
    for (int i : {3, 4, 2, 0, 1})
        ar << (BYTE)prop.m_abDisplay[i];
    ar << prop.m_strSection << (DWORD)prop.m_nZoom;
    // User properties go out as id, name and style until a 0 id, so a property with id 0 would end
    // the list on reading.
    for (const auto& kv : prop.UserProperties()) {
        ar << (DWORD)kv.first << kv.second.strName;
        ar << static_cast<const CObject*>(kv.second.pStyle);
    }
    ar << (DWORD)0;
    const BOOL* p = prop.m_abPrint;
    // Print flags travel in the order 0, 1, 7, 2, 3, 5, 6, then the margins, then flag 8 with the
    // distances; flag 4 is not written in this layout.
    ar << (DWORD)p[0] << (DWORD)p[1] << (DWORD)p[7] << (DWORD)p[2] << (DWORD)p[3] << (DWORD)p[5]
       << (DWORD)p[6];
    ar << (DWORD)prop.m_nTopMargin << (DWORD)prop.m_nLeftMargin << (DWORD)prop.m_nRightMargin
       << (DWORD)prop.m_nBottomMargin;
    ar << (DWORD)p[8] << (DWORD)prop.m_nHeaderDistance << (DWORD)prop.m_nFooterDistance
       << (DWORD)prop.m_nFirstPage;
    // The printing flag goes as a WORD followed by a reserved zero WORD.
    ar << (WORD)prop.m_bPrintingFlag << (WORD)0;
    prop.m_awColBreaks.Serialize(ar);
    prop.m_awRowBreaks.Serialize(ar);
    // Header data and then footer data, through the same layout as any data object.
    SerializeData(*prop.m_pDataHeader, ar);
    SerializeData(*prop.m_pDataFooter, ar);
}

void CGXGridDocSerializeImp::LoadProperties(CGXProperties& prop, CArchive& ar)
{
    // Layouts 0 to 3 are accepted; which of the later fields are kept depends on it.
    WORD nSchema = ReadSchema(ar, kPropertiesSchema, false);
    prop.m_colorValues.Serialize(ar);
    {
        CStringArray dropped;
        dropped.Serialize(ar);
    }
    // The color values are resized to the number of color names, so a stored list of another
    // length is cut or extended to match.
    prop.m_colorValues.SetSize(prop.m_colorNames.GetSize());
    for (int i : {3, 4, 2, 0, 1})
        ArchiveFlag(ar, prop.m_abDisplay[i]);
    ar >> prop.m_strSection;
    ArchiveDWord(ar, prop.m_nZoom);
    for (;;) {
        DWORD nId;
        ar >> nId;
        if (nId == 0)
            break;
        if (nId > 0xFFFF)
            Throw(ar, CArchiveException::badIndex);
        CString strName;
        ar >> strName;
        CObject* pOb = GXReadOwnedObject(ar, RUNTIME_CLASS(CGXStyle));
        // A known id gets only its style replaced, the old one deleted, and keeps its name; an
        // unknown id is added with the stored name.
        auto it = prop.m_mapUserProperties.find((WORD)nId);
        if (it != prop.m_mapUserProperties.end()) {
            delete it->second.pStyle;
            it->second.pStyle = static_cast<CGXStyle*>(pOb);
        } else {
            GXUserPropertyEntry entry;
            entry.nId = (WORD)nId;
            entry.strName = strName;
            entry.pStyle = static_cast<CGXStyle*>(pOb);
            prop.m_mapUserProperties[(WORD)nId] = entry;
        }
    }
    BOOL* p = prop.m_abPrint;
    for (int i : {0, 1, 7, 2, 3, 5, 6})
        ArchiveDWord(ar, p[i]);
    ArchiveDWord(ar, prop.m_nTopMargin);
    ArchiveDWord(ar, prop.m_nLeftMargin);
    ArchiveDWord(ar, prop.m_nRightMargin);
    ArchiveDWord(ar, prop.m_nBottomMargin);
    ArchiveDWord(ar, p[8]);
    ArchiveDWord(ar, prop.m_nHeaderDistance);
    ArchiveDWord(ar, prop.m_nFooterDistance);
    // The first page is read as a signed LONG, so a negative stored value keeps its sign.
    LONG nFirstPage;
    ar >> nFirstPage;
    prop.m_nFirstPage = nFirstPage;
    WORD wFlag, wReserved;
    ar >> wFlag >> wReserved;
    prop.m_bPrintingFlag = wFlag;
    // The breaks are always read to keep the archive in step, but only layout 3 copies them in;
    // earlier layouts' breaks are dropped.
    CDWordArray colBreaks, rowBreaks;
    colBreaks.Serialize(ar);
    rowBreaks.Serialize(ar);
    if (nSchema == 3) {
        prop.m_awColBreaks.Copy(colBreaks);
        prop.m_awRowBreaks.Copy(rowBreaks);
    }
    SerializeData(*prop.m_pDataHeader, ar);
    SerializeData(*prop.m_pDataFooter, ar);
    // Layout 2 carries print flag 4 after the footer data; layout 3 does not.
    if (nSchema == 2)
        ArchiveDWord(ar, p[4]);
}

// ---------------------------------------------------------------------------------------
// The parameter object

void CGXGridDocSerializeImp::SerializeParam(CGXGridParam& param, CArchive& ar)
{
    CGXGridParam& g = param;
    WORD nSchema = kParamSchema;
    if (ar.IsStoring()) {
        ar << nSchema;
    } else {
        nSchema = ReadSchema(ar, kParamSchema, false);
        // The owned objects go first: a failure below leaves null pointers that nobody
        // claims to own.
        if (g.m_bOwnStylesMap)
            g.AttachStylesMap(nullptr, FALSE);
        if (g.m_bOwnData)
            g.AttachData(nullptr, FALSE);
        if (g.m_bOwnProperties)
            g.AttachProperties(nullptr, FALSE);
        if (g.m_bOwnPD)
            g.AttachPrintDevice(nullptr, FALSE);
    }
    // The own-flags go through locals: on reading they take the archived values here and reach the
    // parameter object only after all settings are read.
    BOOL bOwnData = g.m_bOwnData, bOwnPD = g.m_bOwnPD, bOwnProperties = g.m_bOwnProperties,
         bOwnStylesMap = g.m_bOwnStylesMap;
    // Two settings are stored twice; the second copies are read and dropped.
    BOOL bAgainC = g.m_bNumberedColHeaders, bAgainB = g.m_bNumberedRowHeaders;
    ArchiveFlag(ar, g.m_bThumbTrack);
    ArchiveFlag(ar, g.m_bNumberedRowHeaders);
    ArchiveFlag(ar, g.m_bNumberedColHeaders);
    ArchiveFlag(ar, g.m_bUndoEnabled);
    ArchiveFlag(ar, g.m_bLastSortAscending);
    ArchiveFlag(ar, g.m_abKeptSettings[0]);
    // The second copies go columns first, then rows, the reverse of the first copies.
    ArchiveFlag(ar, bAgainC);
    ArchiveFlag(ar, bAgainB);
    ArchiveFlag(ar, g.m_bAllowMoveCols);
    ArchiveFlag(ar, g.m_bAllowMoveRows);
    ArchiveFlag(ar, bOwnData);
    ArchiveFlag(ar, bOwnPD);
    ArchiveFlag(ar, bOwnProperties);
    ArchiveFlag(ar, bOwnStylesMap);
    ArchiveFlag(ar, g.m_bLineFlag);
    ArchiveFlag(ar, g.m_bShowStoredValues);
    ArchiveFlag(ar, g.m_bStoreGuard);
    ArchiveFlag(ar, g.m_abKeptSettings[1]);
    ArchiveWord(ar, g.m_wAllowSelection);
    ArchiveWord(ar, g.m_wRowResizeFlags);
    ArchiveWord(ar, g.m_wColResizeFlags);
    ArchiveDWord(ar, g.m_nFrozenRows);
    ArchiveDWord(ar, g.m_nFrozenCols);
    ArchiveDWord(ar, g.m_nDefaultColWidth);
    ArchiveDWord(ar, g.m_nDefaultRowHeight);
    if (ar.IsStoring())
        ar << g.m_strName;
    else
        ar >> g.m_strName;
    ArchiveWord(ar, g.m_wWordFlag);
    ArchiveWord(ar, g.m_nTwo);
    ArchiveWord(ar, g.m_nMinTrackWidth);
    ArchiveWord(ar, g.m_nMinTrackHeight);
    ArchiveWord(ar, g.m_nHideCurrentCell);
    ArchiveDWord(ar, g.m_nHeaderRows);
    ArchiveDWord(ar, g.m_nHeaderCols);

    // The archived own-flags are set just before ArchiveParamObjects, which reads them to know
    // which objects follow and clears them until each object is attached.
    if (ar.IsStoring()) {
        ArchiveParamObjects(g, ar);
    } else {
        g.m_bOwnStylesMap = bOwnStylesMap;
        g.m_bOwnData = bOwnData;
        g.m_bOwnProperties = bOwnProperties;
        g.m_bOwnPD = bOwnPD;
        ArchiveParamObjects(g, ar);
    }

    g.m_selRects.Serialize(ar);
    g.m_coveredCells.Serialize(ar);
    // The covered cell pool is rebuilt from the covered cells just read.
    if (!ar.IsStoring())
        g.UpdateCoveredCellPool();
    g.m_rowHeights.Serialize(ar);
    g.m_colWidths.Serialize(ar);
    g.m_rangeList1.Serialize(ar);
    g.m_rangeList2.Serialize(ar);

    // Each later layout adds fields at the end; reading an older layout skips them and they keep
    // their current values. Layouts 6 and 7 read the same fields here.
    if (nSchema > 1)
        ArchiveFlag(ar, g.m_abKeptSettings[2]);
    if (nSchema > 2) {
        ArchiveFlag(ar, g.m_bSortRowsOnDblClk);
        ArchiveFlag(ar, g.m_bSortColsOnDblClk);
        ArchiveDWord(ar, g.m_nLastSortRowKey);
        ArchiveDWord(ar, g.m_nLastSortColKey);
        ArchiveDWord(ar, g.m_dwOptionWord);
    }
    if (nSchema > 3)
        ArchiveWord(ar, g.m_wWholeRowMode);
    if (nSchema > 4) {
        ArchiveFlag(ar, g.m_bSpannedCellBorders);
        ArchiveWord(ar, g.m_nFour);
        ArchiveDWord(ar, g.m_nMaxUndoOp);
    }
    if (nSchema > 5) {
        ArchiveFlag(ar, g.m_bEnableFill);
        ArchiveFlag(ar, g.m_bFrameInsideBorders);
        ArchiveFlag(ar, g.m_bSelectionFrame);
        ArchiveFlag(ar, g.m_bKeepSingleCell);
        ArchiveFlag(ar, g.m_bOldDrawing);
        ArchiveWord(ar, g.m_wFloatCellsMode);
        // Each pool goes out only when its class supports storing, else as null; on reading the
        // current pool is replaced by the one read, null included.
        ArchivePool(ar, g.m_apPools[gxPoolFloatDelayed], &CreateDelayedPool);
        ArchivePool(ar, g.m_apPools[gxPoolFloatSpans], &CreateSpanPool);
        ArchiveWord(ar, g.m_wMergeCellsMode);
        ArchivePool(ar, g.m_apPools[gxPoolMergeDelayed], &CreateDelayedPool);
        ArchivePool(ar, g.m_apPools[gxPoolMergeSpansH], &CreateSpanPool);
        ArchivePool(ar, g.m_apPools[gxPoolMergeSpansV], &CreateSpanPool);
        ArchiveWord(ar, g.m_wMarkHeaders);
    }
    if (nSchema > 7) {
        ArchiveFlag(ar, g.m_bDirectCopy);
        ArchiveFlag(ar, g.m_bDirectMove);
        ArchiveFlag(ar, g.m_bNoCurrentCellFrame);
    }
    if (nSchema > 8)
        ArchiveWord(ar, g.m_wFromState);
    if (!ar.IsStoring() && nSchema == 6) {
        // Spans stored by that layout are worked out again for the whole grid: the pools of
        // blocks read are emptied and the pending areas become the whole grid.
        for (int i : {gxPoolFloatSpans, gxPoolMergeSpansH, gxPoolMergeSpansV})
            if (g.m_apPools[i] != nullptr) {
                delete g.m_apPools[i];
                // A pool read as null stays null; any other is replaced by a fresh one from the
                // factory, which may be null when the feature is absent.
                g.m_apPools[i] = CreateSpanPool();
            }
        for (int i : {gxPoolFloatDelayed, gxPoolMergeDelayed})
            if (g.m_apPools[i] != nullptr) {
                delete g.m_apPools[i];
                g.m_apPools[i] = CreateDelayedPool();
                // Only a fresh pool of the delayed range class gets the whole-grid range.
                if (auto* pPending = dynamic_cast<CGXDelayedRangePool*>(g.m_apPools[i]))
                    pPending->AddRange(CGXRange(0, 0, GX_MAXROWCOL, GX_MAXROWCOL));
            }
    }
}

// The owned objects, each only when owned; on reading, a pointer and its own-flag are set
// together once the object has been read whole.
void CGXGridDocSerializeImp::ArchiveParamObjects(CGXGridParam& g, CArchive& ar)
{
    // The styles map goes out first, then data and properties, each only when owned, while the
    // CGXStylesMapAsDocument object lives.
    if (ar.IsStoring()) {
        CGXStylesMapAsDocument doc(ar, g.m_pStylesMap);
        if (g.m_bOwnStylesMap)
            ar << static_cast<const CObject*>(g.m_pStylesMap);
        if (g.m_bOwnData)
            ar << static_cast<const CObject*>(g.m_pData);
        if (g.m_bOwnProperties)
            ar << static_cast<const CObject*>(g.m_pProperties);
    } else {
        // The archived flags are taken and all three cleared at once, so a throw while reading any
        // object leaves no own-flag over an unattached object.
        const BOOL bStylesMap = g.m_bOwnStylesMap, bData = g.m_bOwnData,
                   bProperties = g.m_bOwnProperties;
        g.m_bOwnStylesMap = g.m_bOwnData = g.m_bOwnProperties = FALSE;
        if (bStylesMap)
            g.AttachStylesMap(static_cast<CGXStylesMap*>(
                                  GXReadOwnedObjectOrNull(ar, RUNTIME_CLASS(CGXStylesMap))),
                              TRUE);
        // On reading, this object is made only after the styles map is attached, so it sees the
        // map just read.
        CGXStylesMapAsDocument doc(ar, g.m_pStylesMap);
        if (bData)
            g.AttachData(static_cast<CGXData*>(GXReadOwnedObjectOrNull(ar, RUNTIME_CLASS(CGXData))),
                         TRUE);
        if (bProperties)
            g.AttachProperties(static_cast<CGXProperties*>(
                                   GXReadOwnedObjectOrNull(ar, RUNTIME_CLASS(CGXProperties))),
                               TRUE);
    }
    if (ar.IsStoring()) {
        if (g.m_bOwnPD)
            ar << reinterpret_cast<const CObject*>(g.m_pPD);
    } else {
        // The print device comes last, its flag cleared before the read in the same way.
        const BOOL bPD = g.m_bOwnPD;
        g.m_bOwnPD = FALSE;
        if (bPD)
            g.AttachPrintDevice(reinterpret_cast<CGXPrintDevice*>(LoadPrintDevice(ar)), TRUE);
    }
}

void GXImplementGridDocSerialize()
{
    // A document's styles and its merged and floating cells' pools go into the archive too.
    CGXGridLibraryState& state = GXGetLibraryState();
    // Only the first call installs the serializer; later calls return here, before the style, span
    // pool and delayed pool features are installed again.
    if (state.m_pDocSerializeImp != nullptr)
        return;
    GXInstallProcessFeature<CGXGridDocSerializeImp>(state.m_pDocSerializeImp);
    GXImplementStyleSerialize();
    GXImplementSpanCellPool();
    GXImplementDelayedRangePool();
}
