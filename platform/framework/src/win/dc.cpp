// Device contexts: output operations go to m_hDC, queries read m_hAttribDC, settings
// are made on both. Drawing (dc_drawing.cpp) and text and printing (dc_text.cpp) have files
// of their own.
#include "fw/win.h"
#include "handle_map.h"

// Wraps a GDI device context in two handles: output calls go to m_hDC, queries read m_hAttribDC,
// and settings go to both, skipping m_hDC when the two are the same handle so nothing is applied
// twice. Attach registers the object in the shared handle map and points both handles at the one
// DC; Detach unregisters it and clears both, and the destructor deletes only a DC still attached.
// Most setters return what the attribute DC reported. CPaintDC, CClientDC and CWindowDC obtain
// their DC in the constructor and give it back to the window in the destructor.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace fw {

namespace {
// Passed to the wrapper map as the way to bind a handle to a CDC: one HDC serves as both output
// and attribute DC.
void BindDcHandle(CDC& obj, HANDLE h) { obj.m_hDC = obj.m_hAttribDC = (HDC)h; }
} // namespace

// The map that FromHandle, DeleteTempMap, Attach and Detach all reach through this function.
HandleMap& DcMap() { return WrapperMap<CDC, BindDcHandle>(); }

} // namespace fw

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr), m_bPrinting(FALSE) { }

// Deletes only a DC still attached. CPaintDC, CClientDC and CWindowDC detach in their own
// destructors, which run first, so their borrowed DCs are released, not deleted.
CDC::~CDC()
{
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC) { return static_cast<CDC*>(fw::DcMap().FromHandle(hDC)); }

void PASCAL CDC::DeleteTempMap() { fw::DcMap().DeleteTemp(); }

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// Fails on a null handle, which also covers a failed CreateDC, CreateIC or CreateCompatibleDC, and
// when a DC is already attached. On success the object becomes the permanent wrapper for hDC and
// uses it for attributes too.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hDC;
    fw::DcMap().SetPermanent(hDC, this);
    SetAttribDC(m_hDC);
    return TRUE;
}

// Returns the former output handle, or null when none was attached, and leaves the object empty so
// its destructor will not delete the DC.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != nullptr)
        fw::DcMap().Detach(hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }
void CDC::ReleaseOutputDC() { m_hDC = nullptr; }

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput,
                   const void* lpInitData)
{
    return Attach(
        ::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput,
                   const void* lpInitData)
{
    return Attach(
        ::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC->GetSafeHdc())); }

// FALSE when nothing is attached; otherwise the handle leaves the map before ::DeleteDC destroys
// it.
BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

// Returns the attribute DC's save level. When a separate output DC is also saved, the result is -1
// instead, because RestoreDC(-1) pops the latest state of each DC even when their levels differ;
// example: attribute at level 3 and output at level 1 are both restored by RestoreDC(-1).
int CDC::SaveDC()
{
    int nRetVal = 0;
    if (m_hAttribDC != nullptr)
        nRetVal = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1; // the two may not be restored to a level apart
    return nRetVal;
}

// Restores the output DC first, then the attribute DC, and returns TRUE only if every call made
// succeeds; with no handle at all nothing is called and TRUE comes back.
BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != nullptr)
        bRetVal = (bRetVal && ::RestoreDC(m_hAttribDC, nSavedDC));
    return bRetVal;
}

// Capabilities come from the attribute DC, which may be a different device from the output DC.
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// --- selection ------------------------------------------------------------------------

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    // Selects into the output DC only when it is a separate handle, then into the attribute DC.
    // The returned previous object is the attribute DC's, or the output DC's when there is no
    // attribute DC, and null when neither exists.
    HGDIOBJ hOldObj = nullptr;
    if (m_hDC != m_hAttribDC)
        hOldObj = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != nullptr)
        hOldObj = ::SelectObject(m_hAttribDC, hObject);
    return hOldObj;
}

// Each typed overload wraps the previously selected handle; GDI returns the previous object of the
// same kind as the one selected, which keeps the casts to CPen, CBrush, CFont and CBitmap
// matching.
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(SelectObject(pObject->GetSafeHandle()));
}
CPen* CDC::SelectObject(CPen* pPen)
{
    return (CPen*)CGdiObject::FromHandle(SelectObject(pPen->GetSafeHandle()));
}
CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return (CBrush*)CGdiObject::FromHandle(SelectObject(pBrush->GetSafeHandle()));
}
CFont* CDC::SelectObject(CFont* pFont)
{
    return (CFont*)CGdiObject::FromHandle(SelectObject(pFont->GetSafeHandle()));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return (CBitmap*)CGdiObject::FromHandle(SelectObject(pBitmap->GetSafeHandle()));
}

// Selecting a region returns a region type code rather than a handle, hence the int result;
// GDI_ERROR also comes back when neither DC exists.
int CDC::SelectObject(CRgn* pRgn)
{
    int nRetVal = GDI_ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = (int)(INT_PTR)::SelectObject(m_hDC, pRgn->GetSafeHandle());
    if (m_hAttribDC != nullptr)
        nRetVal = (int)(INT_PTR)::SelectObject(m_hAttribDC, pRgn->GetSafeHandle());
    return nRetVal;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

// The current pen, brush, font and bitmap are read from the output DC, the DC that draws.
CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN));
}
CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH));
}
CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT));
}
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP));
}

// Palettes are selected and realized on the output DC only.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

// --- colours and modes ----------------------------------------------------------------

// Applies a setter to both DCs and returns the attribute DC's previous value.
#define FW_SET_BOTH(call_on)                                                                       \
    do {                                                                                           \
        if (m_hDC != m_hAttribDC) {                                                                \
            HDC hdc = m_hDC;                                                                       \
            (void)(call_on);                                                                       \
        }                                                                                          \
        if (m_hAttribDC != nullptr) {                                                              \
            HDC hdc = m_hAttribDC;                                                                 \
            result = (call_on);                                                                    \
        }                                                                                          \
    } while (0)

// FW_SET_BOTH ignores the output DC's result, so the initial value is what comes back without an
// attribute DC. Example: with only m_hDC set, the colour is applied but CLR_INVALID is returned.
COLORREF CDC::SetBkColor(COLORREF crColor)
{
    COLORREF result = CLR_INVALID;
    FW_SET_BOTH(::SetBkColor(hdc, crColor));
    return result;
}
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int nBkMode)
{
    int result = 0;
    FW_SET_BOTH(::SetBkMode(hdc, nBkMode));
    return result;
}
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
COLORREF CDC::SetTextColor(COLORREF crColor)
{
    COLORREF result = CLR_INVALID;
    FW_SET_BOTH(::SetTextColor(hdc, crColor));
    return result;
}
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
int CDC::SetROP2(int nDrawMode)
{
    int result = 0;
    FW_SET_BOTH(::SetROP2(hdc, nDrawMode));
    return result;
}
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetStretchBltMode(int nStretchMode)
{
    int result = 0;
    FW_SET_BOTH(::SetStretchBltMode(hdc, nStretchMode));
    return result;
}
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
int CDC::SetPolyFillMode(int nPolyFillMode)
{
    int result = 0;
    FW_SET_BOTH(::SetPolyFillMode(hdc, nPolyFillMode));
    return result;
}
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
UINT CDC::SetTextAlign(UINT nFlags)
{
    UINT result = GDI_ERROR;
    FW_SET_BOTH(::SetTextAlign(hdc, nFlags));
    return result;
}
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
int CDC::SetTextCharacterExtra(int nCharExtra)
{
    int result = 0;
    FW_SET_BOTH(::SetTextCharacterExtra(hdc, nCharExtra));
    return result;
}
int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
COLORREF CDC::GetNearestColor(COLORREF crColor) const
{
    return ::GetNearestColor(m_hAttribDC, crColor);
}

// The brush origin is set on the output DC only; the returned previous origin stays {0, 0} if the
// call fails.
CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT point = {0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &point);
    return point;
}
CPoint CDC::SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
CPoint CDC::GetBrushOrg() const
{
    POINT point = {0, 0};
    ::GetBrushOrgEx(m_hDC, &point);
    return point;
}

// --- mapping ------------------------------------------------------------------------------

int CDC::SetMapMode(int nMapMode)
{
    // Both DCs take the mapping mode, so conversions done on the attribute DC match drawing on the
    // output DC.
    int result = 0;
    FW_SET_BOTH(::SetMapMode(hdc, nMapMode));
    return result;
}
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

#define FW_POINT_BOTH(fn, a, b)                                                                    \
    POINT point = {0, 0};                                                                          \
    if (m_hDC != m_hAttribDC)                                                                      \
        ::fn(m_hDC, a, b, &point);                                                                 \
    if (m_hAttribDC != nullptr)                                                                    \
        ::fn(m_hAttribDC, a, b, &point);                                                           \
    return point;

#define FW_SIZE_BOTH(fn, a, b)                                                                     \
    SIZE size = {0, 0};                                                                            \
    if (m_hDC != m_hAttribDC)                                                                      \
        ::fn(m_hDC, a, b, &size);                                                                  \
    if (m_hAttribDC != nullptr)                                                                    \
        ::fn(m_hAttribDC, a, b, &size);                                                            \
    return size;

// Each macro supplies a whole body ending in the return of the previous origin or extent; the
// attribute DC's call runs last and overwrites the value, so its previous value is the one
// returned.
CPoint CDC::SetViewportOrg(int x, int y) {
    FW_POINT_BOTH(SetViewportOrgEx, x, y)} CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    FW_POINT_BOTH(OffsetViewportOrgEx, nWidth, nHeight)} CPoint CDC::SetWindowOrg(int x, int y) {
    FW_POINT_BOTH(SetWindowOrgEx, x, y)} CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    FW_POINT_BOTH(OffsetWindowOrgEx, nWidth, nHeight)} CSize CDC::SetViewportExt(int cx, int cy) {
    FW_SIZE_BOTH(SetViewportExtEx, cx, cy)} CSize CDC::SetWindowExt(int cx, int cy) {
    FW_SIZE_BOTH(SetWindowExtEx, cx, cy)}

// Each new extent is the old one times Num over Denom; example: xNum 2 and xDenom 1 double the
// horizontal viewport extent. Returns the attribute DC's previous extent.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != nullptr)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != nullptr)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

// Origins and extents are read from the attribute DC.
CPoint CDC::GetViewportOrg() const
{
    POINT p;
    ::GetViewportOrgEx(m_hAttribDC, &p);
    return p;
}
CSize CDC::GetViewportExt() const
{
    SIZE s;
    ::GetViewportExtEx(m_hAttribDC, &s);
    return s;
}
CPoint CDC::GetWindowOrg() const
{
    POINT p;
    ::GetWindowOrgEx(m_hAttribDC, &p);
    return p;
}
CSize CDC::GetWindowExt() const
{
    SIZE s;
    ::GetWindowExtEx(m_hAttribDC, &s);
    return s;
}

// A RECT is laid out as two POINTs, top-left then bottom-right, so it converts as two points.
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, (LPPOINT)lpRect, 2); }
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, (LPPOINT)lpRect, 2); }

// Scales a size by the ratio of window to viewport extents; abs drops axis direction so a size
// stays positive in modes whose y axis points up. Example: window extent 1000, viewport extent
// 100, device 50 becomes logical 500. MulDiv rounds the 64-bit product and returns -1 when the
// viewport extent is 0.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    SIZE sizeWinExt = GetWindowExt();
    SIZE sizeVpExt = GetViewportExt();
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeWinExt.cx), abs(sizeVpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeWinExt.cy), abs(sizeVpExt.cy));
}

// The reverse ratio, viewport over window: with the same extents, logical 500 becomes device 50.
void CDC::LPtoDP(LPSIZE lpSize) const
{
    SIZE sizeWinExt = GetWindowExt();
    SIZE sizeVpExt = GetViewportExt();
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeVpExt.cx), abs(sizeWinExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeVpExt.cy), abs(sizeWinExt.cy));
}

// --- clipping -------------------------------------------------------------------------------

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

// Returns the attribute DC's region type, or ERROR when neither DC exists.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle());
    if (m_hAttribDC != nullptr)
        nRetVal = ::SelectClipRgn(m_hAttribDC, (HRGN)pRgn->GetSafeHandle());
    return nRetVal;
}

// nMode, such as RGN_AND or RGN_OR, says how pRgn combines with each DC's existing clip region.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExtSelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), nMode);
    if (m_hAttribDC != nullptr)
        nRetVal = ::ExtSelectClipRgn(m_hAttribDC, (HRGN)pRgn->GetSafeHandle(), nMode);
    return nRetVal;
}

// Coordinates are logical and pass through each DC's own mapping, which agree when both DCs share
// mapping settings.
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int result = ERROR;
    FW_SET_BOTH(::ExcludeClipRect(hdc, x1, y1, x2, y2));
    return result;
}
int CDC::ExcludeClipRect(LPCRECT r)
{
    return ExcludeClipRect(r->left, r->top, r->right, r->bottom);
}
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int result = ERROR;
    FW_SET_BOTH(::IntersectClipRect(hdc, x1, y1, x2, y2));
    return result;
}
int CDC::IntersectClipRect(LPCRECT r)
{
    return IntersectClipRect(r->left, r->top, r->right, r->bottom);
}
int CDC::OffsetClipRgn(int x, int y)
{
    int result = ERROR;
    FW_SET_BOTH(::OffsetClipRgn(hdc, x, y));
    return result;
}
// Visibility is tested against the output DC's clip region.
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::PtVisible(POINT point) const { return ::PtVisible(m_hDC, point.x, point.y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

// --- window DCs -------------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd)
{
    // m_hWnd is kept for EndPaint in the destructor; BeginPaint fills m_ps, and a null DC throws a
    // resource exception.
    m_hWnd = pWnd->m_hWnd;
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

// EndPaint must see the same m_ps; Detach afterwards empties the object so ~CDC does not delete
// the DC that BeginPaint handed out.
CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

// GetDC lends the client area's DC, which must go back through ReleaseDC rather than be deleted.
CClientDC::CClientDC(CWnd* pWnd)
{
    m_hWnd = pWnd->GetSafeHwnd();
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

// Detach runs inside the call, handing the handle to ReleaseDC and leaving nothing for ~CDC to
// delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

// GetWindowDC covers the whole window, the non-client area included.
CWindowDC::CWindowDC(CWnd* pWnd)
{
    m_hWnd = pWnd->GetSafeHwnd();
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

// Builds a DC from a DEVNAMES block and an optional DEVMODE block, both global memory handles; the
// DEVNAMES offsets count characters from the start of the block to each name. Returns null when
// the names are missing or cannot be locked; the returned DC is not attached to any CDC, so the
// caller deletes it with ::DeleteDC.
HDC AFXAPI AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (hDevNames == nullptr)
        return nullptr;
    LPDEVNAMES lpDevNames = (LPDEVNAMES)::GlobalLock(hDevNames);
    if (lpDevNames == nullptr)
        return nullptr;
    LPDEVMODEA lpDevMode = hDevMode != nullptr ? (LPDEVMODEA)::GlobalLock(hDevMode) : nullptr;
    HDC hDC = ::CreateDCA((LPCSTR)lpDevNames + lpDevNames->wDriverOffset,
                          (LPCSTR)lpDevNames + lpDevNames->wDeviceOffset,
                          (LPCSTR)lpDevNames + lpDevNames->wOutputOffset, lpDevMode);
    // Each lock taken above is undone once CreateDCA has read the blocks.
    if (lpDevMode != nullptr)
        ::GlobalUnlock(hDevMode);
    ::GlobalUnlock(hDevNames);
    return hDC;
}
