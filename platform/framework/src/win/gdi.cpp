// GDI object wrappers.
#include "fw/win.h"
#include "handle_map.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace fw {

namespace {
// Sets the handle without touching any map. WrapperMap uses it to give a temporary its handle, and
// to clear it before deletion so the destructor finds nothing to delete.
void BindGdiHandle(CGdiObject& obj, HANDLE h) { obj.m_hObject = (HGDIOBJ)h; }
} // namespace

// Temporaries in this map are plain CGdiObject wrappers, whatever kind of GDI object the handle
// is.
HandleMap& GdiMap() { return WrapperMap<CGdiObject, BindGdiHandle>(); }

} // namespace fw

CGdiObject::CGdiObject() : m_hObject(nullptr) { }

// Frees the handle this object owns. A temporary has its handle cleared beforehand, so its
// destructor deletes nothing.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    // Returns the owning object if one attached the handle; otherwise returns this thread's
    // temporary, which is freed when the thread's temp maps are deleted, so the pointer should not
    // be kept.
    return static_cast<CGdiObject*>(fw::GdiMap().FromHandle(hObject));
}

void PASCAL CGdiObject::DeleteTempMap() { fw::GdiMap().DeleteTemp(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle, such as a failed creation call, leaves the current handle and map entry as
    // they were and reports FALSE.
    if (hObject == nullptr)
        return FALSE;
    // An object owns one handle at a time: attaching a new one deletes the previous handle first.
    if (m_hObject != nullptr)
        DeleteObject();
    m_hObject = hObject;
    // Registering as permanent makes FromHandle return this object on every thread.
    fw::GdiMap().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    // Removes the map entry but leaves the GDI object alive. The caller now owns the returned
    // handle.
    if (hObject != nullptr)
        fw::GdiMap().Detach(hObject, this);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach runs first, so the map entry is gone before the handle is freed. A later object given
    // the same handle value will not find this wrapper.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    // Uses the ANSI form, so a font's LOGFONT comes back with an ANSI face name.
    return ::GetObjectA(m_hObject, nCount, lpObject);
}
UINT CGdiObject::GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
// Attaching a stock object makes this wrapper delete it later, like any other handle it holds.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

// --- pens, brushes, fonts ---------------------------------------------------------

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // The constructors throw instead of returning FALSE, so a constructed pen always holds a
    // handle.
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
           const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle)
{
    // The extended pen takes its brush from pLogBrush. nStyleCount and lpStyle give the dash
    // pattern for user styles.
    return Attach(
        ::ExtCreatePen((DWORD)nPenStyle, (DWORD)nWidth, pLogBrush, (DWORD)nStyleCount, lpStyle));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    // Returns the number of bytes written, or 0 if the handle is not a pen or there is no handle.
    return ::GetObjectA(m_hObject, sizeof(LOGPEN), pLogPen);
}

CBrush::CBrush(COLORREF crColor)
{
    // As with CPen, a failed creation throws a resource exception.
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // The brush copies the bitmap's pattern from its handle; pBitmap must not be null, since it is
    // dereferenced.
    return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle()));
}
BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage)
{
    // lpPackedDIB is a packed DIB, with the header and colour table followed by the bits. nUsage
    // says how the colour table is read.
    return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
}
// Attaches the system's colour brush for nIndex, so DeleteObject and the destructor apply to it
// like any other handle.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    // The ANSI call, so the face name in lpLogFont is in the code page.
    return Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                       LPCSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    // Every field except the character set, height and face stays zero, which leaves weight, width
    // and the rest to the font mapper.
    LOGFONTA logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Holds tenths of a point for now; CreatePointFontIndirect converts it. For example, 120 means
    // 12 point.
    logFont.lfHeight = nPointSize;
    // Copies at most LF_FACESIZE - 1 characters plus the terminator. A null face name becomes an
    // empty one.
    lstrcpynA(logFont.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    // Measures in the attribute DC of pDC, or in the screen DC when none is given; the screen DC
    // is released again below.
    HDC hDC = pDC != nullptr ? pDC->m_hAttribDC : ::GetDC(nullptr);
    // lfHeight is in tenths of a point: convert to logical units of the DC.
    LOGFONTA logFont = *lpLogFont;
    POINT pt;
    // Device pixels for the height. At 96 pixels per inch, 120 tenths gives MulDiv(96, 120, 720) =
    // 16.
    pt.y = ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720);
    pt.x = 0;
    ::DPtoLP(hDC, &pt, 1);
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // abs covers mapping modes whose y axis points up. The negative height asks for character
    // height rather than cell height.
    logFont.lfHeight = -abs(pt.y - ptOrg.y);
    if (pDC == nullptr)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    // Copies at most a LOGFONTA, matching the ANSI font calls in this class.
    return ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont);
}

// --- bitmaps ------------------------------------------------------------------------

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    // Picks the module that holds the bitmap resource before loading from it.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_BITMAP);
    return Attach(::LoadBitmapA(hInst, lpszResourceName));
}

// Turns a numeric ID into the resource-name form that the string overload takes.
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // A null instance loads one of the system's predefined OEM bitmaps.
    return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nIDBitmap)));
}

BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT nFlags, LPCOLORMAP lpColorMap, int nMapSize)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDBitmap), (LPCSTR)RT_BITMAP);
    // Unlike LoadBitmapA, CreateMappedBitmap takes the numeric ID itself. Its colours are swapped
    // by the nMapSize pairs in lpColorMap.
    return Attach(::CreateMappedBitmap(hInst, nIDBitmap, nFlags, lpColorMap, nMapSize));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return Attach(::CreateBitmapIndirect(lpBitmap));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // Compatible with the output DC (m_hDC), not the attribute DC that CreatePointFontIndirect
    // measures in.
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateDiscardableBitmap(pDC->m_hDC, nWidth, nHeight));
}
int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    // Fills in the size, planes and bit count; bmBits is only set for DIB sections.
    return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap);
}
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    // Copies at most dwCount bytes into the bitmap and returns the number of bytes set, or 0 on
    // failure.
    return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits);
}
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)dwCount, lpBits);
}
// Returns the dimension set before this call, since SetBitmapDimensionEx writes the previous value
// into size.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    SIZE size;
    ::SetBitmapDimensionEx((HBITMAP)m_hObject, nWidth, nHeight, &size);
    return size;
}
CSize CBitmap::GetBitmapDimension() const
{
    // Returns the dimension last set with SetBitmapDimension, not the pixel size, in tenths of a
    // millimetre.
    SIZE size;
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return size;
}

// --- palettes ---------------------------------------------------------------------------

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}
BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC->GetSafeHdc()));
}
int CPalette::GetEntryCount() const
{
    // Asking a palette for a WORD returns its number of entries. nEntries stays 0 when the call
    // fails.
    WORD nEntries = 0;
    ::GetObjectA(m_hObject, sizeof(WORD), &nEntries);
    return nEntries;
}
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 LPPALETTEENTRY lpPaletteColors) const
{
    // Returns the number of entries copied, or 0 when the range starts past the end.
    return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    // Returns the index of the entry closest to crColor.
    return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor);
}

// --- regions ------------------------------------------------------------------------------

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateEllipticRgnIndirect(lpRect));
}
BOOL CRgn::CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
BOOL CRgn::CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode)
{
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}
// Turns the DC's closed path into a region, and the path is gone from the DC afterwards.
BOOL CRgn::CreateFromPath(CDC* pDC) { return Attach(::PathToRegion(pDC->m_hDC)); }
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2);
}
void CRgn::SetRectRgn(LPCRECT lpRect)
{
    ::SetRectRgn((HRGN)m_hObject, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // Writes the result into this object's region, which must already exist, and returns the
    // region type or ERROR.
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->GetSafeHandle(), (HRGN)pRgn2->GetSafeHandle(),
                        nCombineMode);
}
int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    // RGN_COPY reads only the first source, so no second region is needed.
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgnSrc->GetSafeHandle(), nullptr, RGN_COPY);
}
BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    return ::EqualRgn((HRGN)m_hObject, (HRGN)pRgn->GetSafeHandle());
}
// Moves the region by x, y and returns its type afterwards.
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
int CRgn::OffsetRgn(POINT point) { return ::OffsetRgn((HRGN)m_hObject, point.x, point.y); }
// Fills lpRect with the bounding rectangle and returns the region type.
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion((HRGN)m_hObject, point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
