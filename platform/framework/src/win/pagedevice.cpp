// The page device: each page is an enhanced metafile recorded against a reference device
// (the display, or a printer whose pages it copies). Against the display the device
// answers its own page size and resolution, so a view lays its pages out as it would for
// a printer of that size.
#include "fw/win.h"
#include "fw/codepage.h"
#include "fw/print.h"
#include "fw/safe_save.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

IMPLEMENT_DYNAMIC(CPageDevice, CDC)

namespace {

// The metafile DCs of the live page devices, for GetCapsOf.
std::mutex s_mapLock;
std::map<HDC, const CPageDevice*> s_devices; // guarded by s_mapLock

CPageDevice* s_pInstalled = nullptr; // user-interface thread only

// The metric mapping modes in logical units per inch.
int UnitsPerInch(int nMapMode)
{
    switch (nMapMode) {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        return 0;
    }
}

} // namespace

CPageDevice::CPageDevice(CSize sizePage, int nDpi)
    : m_hdcReference(::CreateDCA("DISPLAY", nullptr, nullptr, nullptr)), m_bOwnReference(TRUE),
      m_bFixedCaps(TRUE),
      m_sizePage(MulDiv(sizePage.cx, nDpi, 1000), MulDiv(sizePage.cy, nDpi, 1000)), m_nDpiX(nDpi),
      m_nDpiY(nDpi), m_bDocOpen(FALSE), m_bAborted(FALSE), m_nDocs(0)
{
    m_bPrinting = TRUE;
    OpenPage();
}

CPageDevice::CPageDevice(HDC hdcReference)
    : m_hdcReference(hdcReference), m_bOwnReference(FALSE), m_bFixedCaps(FALSE),
      m_sizePage(::GetDeviceCaps(hdcReference, HORZRES), ::GetDeviceCaps(hdcReference, VERTRES)),
      m_nDpiX(::GetDeviceCaps(hdcReference, LOGPIXELSX)),
      m_nDpiY(::GetDeviceCaps(hdcReference, LOGPIXELSY)), m_bDocOpen(FALSE), m_bAborted(FALSE),
      m_nDocs(0)
{
    m_bPrinting = TRUE;
    OpenPage();
}

CPageDevice::~CPageDevice()
{
    HENHMETAFILE hLast = ClosePage();
    if (hLast != nullptr)
        ::DeleteEnhMetaFile(hLast);
    DiscardPages();
    if (m_bOwnReference && m_hdcReference != nullptr)
        ::DeleteDC(m_hdcReference);
}

void CPageDevice::OpenPage()
{
    // The frame makes the metafile's device units the page's: the reference's millimetres
    // per unit times the page's units.
    int nRefWidth = ::GetDeviceCaps(m_hdcReference, HORZRES);
    int nRefHeight = ::GetDeviceCaps(m_hdcReference, VERTRES);
    int nRefWidthMM = ::GetDeviceCaps(m_hdcReference, HORZSIZE);
    int nRefHeightMM = ::GetDeviceCaps(m_hdcReference, VERTSIZE);
    m_rectFrame.SetRect(0, 0, MulDiv(m_sizePage.cx, nRefWidthMM * 100, nRefWidth),
                        MulDiv(m_sizePage.cy, nRefHeightMM * 100, nRefHeight));
    HDC hDC = ::CreateEnhMetaFileA(m_hdcReference, nullptr, &m_rectFrame, nullptr);
    if (hDC == nullptr)
        AfxThrowResourceException();
    Attach(hDC);
    std::lock_guard<std::mutex> lock(s_mapLock);
    s_devices[hDC] = this;
}

HENHMETAFILE CPageDevice::ClosePage()
{
    if (m_hDC == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(s_mapLock);
        s_devices.erase(m_hDC);
    }
    HDC hDC = Detach();
    return ::CloseEnhMetaFile(hDC);
}

int PASCAL CPageDevice::GetCapsOf(HDC hDC, int nIndex)
{
    {
        std::lock_guard<std::mutex> lock(s_mapLock);
        auto it = s_devices.find(hDC);
        if (it != s_devices.end())
            return it->second->GetDeviceCaps(nIndex);
    }
    return ::GetDeviceCaps(hDC, nIndex);
}

int CPageDevice::GetDeviceCaps(int nIndex) const
{
    if (m_bFixedCaps) {
        switch (nIndex) {
        case HORZRES:
        case PHYSICALWIDTH:
            return m_sizePage.cx;
        case VERTRES:
        case PHYSICALHEIGHT:
            return m_sizePage.cy;
        case LOGPIXELSX:
            return m_nDpiX;
        case LOGPIXELSY:
            return m_nDpiY;
        case HORZSIZE:
            return MulDiv(m_sizePage.cx, 254, m_nDpiX * 10);
        case VERTSIZE:
            return MulDiv(m_sizePage.cy, 254, m_nDpiY * 10);
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY:
            return 0;
        case TECHNOLOGY:
            return DT_RASPRINTER;
        case ASPECTX:
        case ASPECTY:
            return 300;
        case ASPECTXY:
            return 424;
        }
    }
    return ::GetDeviceCaps(m_hdcReference, nIndex);
}

int CPageDevice::SetMapMode(int nMapMode)
{
    int nUnits = m_bFixedCaps ? UnitsPerInch(nMapMode) : 0;
    if (nUnits == 0)
        return CDC::SetMapMode(nMapMode);
    // The metafile would scale by the display's resolution: the page's own instead.
    int nOld = CDC::SetMapMode(MM_ANISOTROPIC);
    SetWindowExt(nUnits, nUnits);
    SetViewportExt(m_nDpiX, -m_nDpiY);
    return nOld;
}

int CPageDevice::StartDoc(LPDOCINFO lpDocInfo)
{
    if (m_bDocOpen)
        return SP_ERROR;
    DiscardPages();
    m_strDocName =
        lpDocInfo != nullptr && lpDocInfo->lpszDocName != nullptr ? lpDocInfo->lpszDocName : "";
    m_bDocOpen = TRUE;
    m_bAborted = FALSE;
    return ++m_nDocs;
}

int CPageDevice::StartPage()
{
    // A fresh page, as a printer's StartPage resets its DC: what was drawn before goes.
    HENHMETAFILE hOld = ClosePage();
    if (hOld != nullptr)
        ::DeleteEnhMetaFile(hOld);
    OpenPage();
    return 1;
}

int CPageDevice::EndPage()
{
    HENHMETAFILE hPage = ClosePage();
    OpenPage();
    if (hPage == nullptr)
        return SP_ERROR;
    m_pages.push_back(hPage);
    return 1;
}

int CPageDevice::EndDoc()
{
    if (!m_bDocOpen)
        return SP_ERROR;
    m_bDocOpen = FALSE;
    return 1;
}

int CPageDevice::AbortDoc()
{
    // Nothing of an aborted document is kept, as a printer drops the job.
    DiscardPages();
    m_bDocOpen = FALSE;
    m_bAborted = TRUE;
    return 1;
}

HENHMETAFILE CPageDevice::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_pages.size() ? m_pages[nIndex] : nullptr;
}

HENHMETAFILE CPageDevice::DetachLastPage()
{
    if (m_pages.empty())
        return nullptr;
    HENHMETAFILE hPage = m_pages.back();
    m_pages.pop_back();
    return hPage;
}

void CPageDevice::DiscardPages()
{
    for (HENHMETAFILE hPage : m_pages)
        ::DeleteEnhMetaFile(hPage);
    m_pages.clear();
}

namespace {

// The texts of a page, and the faces of the fonts it made (by their object numbers) and
// selected, so that each text is known with its face.
struct TextCollection
{
    std::vector<CPageText>* pTexts;
    std::map<DWORD, std::u16string> faces;
    std::u16string selectedFace;
};

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
{
    auto* pCollection = reinterpret_cast<TextCollection*>(lParam);
    if (pRecord->iType == EMR_EXTCREATEFONTINDIRECTW) {
        const auto* pFont = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(pRecord);
        pCollection->faces[pFont->ihFont] =
            reinterpret_cast<const char16_t*>(pFont->elfw.elfLogFont.lfFaceName);
    } else if (pRecord->iType == EMR_SELECTOBJECT) {
        const auto found =
            pCollection->faces.find(reinterpret_cast<const EMRSELECTOBJECT*>(pRecord)->ihObject);
        if (found != pCollection->faces.end())
            pCollection->selectedFace = found->second;
    } else if (pRecord->iType == EMR_EXTTEXTOUTW || pRecord->iType == EMR_EXTTEXTOUTA) {
        const EMREXTTEXTOUTW* pText = reinterpret_cast<const EMREXTTEXTOUTW*>(pRecord);
        const BYTE* pChars = reinterpret_cast<const BYTE*>(pRecord) + pText->emrtext.offString;
        CPageText text;
        if (pRecord->iType == EMR_EXTTEXTOUTW) {
            text.strTextUnicode.assign(reinterpret_cast<const char16_t*>(pChars),
                                       pText->emrtext.nChars);
            text.strText = fw::Utf16ToAnsi(text.strTextUnicode).c_str();
        } else {
            text.strText = CString(reinterpret_cast<LPCSTR>(pChars), (int)pText->emrtext.nChars);
            text.strTextUnicode = fw::AnsiToUtf16((LPCSTR)text.strText);
        }
        text.strFace = pCollection->selectedFace;
        text.rectBounds = CRect(pText->rclBounds.left, pText->rclBounds.top, pText->rclBounds.right,
                                pText->rclBounds.bottom);
        pCollection->pTexts->push_back(text);
    }
    return 1;
}

} // namespace

std::vector<CPageText> CPageDevice::GetPageTexts(int nIndex) const
{
    return TextsOf(GetPage(nIndex));
}

std::vector<CPageText> PASCAL CPageDevice::TextsOf(HENHMETAFILE hPage)
{
    std::vector<CPageText> texts;
    TextCollection collection {&texts, {}, {}};
    if (hPage != nullptr)
        ::EnumEnhMetaFile(nullptr, hPage, CollectText, &collection, nullptr);
    return texts;
}

namespace {

// Below this scale a page's text is drawn in fonts of a few pixels, whose letters the font
// engine widens to whole pixels: a blank between two words closed up.
const double kSmallestTextScale = 0.45;

// The page's width in its own device units.
int PageWidthOf(HENHMETAFILE hPage)
{
    ENHMETAHEADER header = {};
    if (::GetEnhMetaFileHeader(hPage, sizeof header, &header) == 0 || header.szlMillimeters.cx <= 0)
        return 0;
    return MulDiv(header.rclFrame.right - header.rclFrame.left, header.szlDevice.cx,
                  header.szlMillimeters.cx * 100);
}

void PlayDirectly(HDC hDC, HENHMETAFILE hPage, const RECT& rect)
{
    int nSaved = ::SaveDC(hDC);
    ::SetStretchBltMode(hDC, HALFTONE);
    ::PlayEnhMetaFile(hDC, hPage, &rect);
    ::RestoreDC(hDC, nSaved);
}

// A 32-bit bitmap's description, cx by cy, its rows from the top.
BITMAPINFO TopDownInfo(int cx, int cy)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

// The pixels of a page drawn nFactor times larger (rows of nStride pixels) brought down to
// cx by cy, in place: each square of nFactor by nFactor pixels to one, half its average and
// half its darkest, so a hairline rule stays dark. The rows of cx pixels then stand at the
// start.
void BringDown(uint32_t* pBits, int nStride, int cx, int cy, int nFactor)
{
    const unsigned nArea = (unsigned)(nFactor * nFactor);
    for (int y = 0; y < cy; ++y) {
        const uint32_t* pTop = pBits + (size_t)y * nFactor * nStride;
        uint32_t* pOut = pBits + (size_t)y * cx; // never ahead of what is still to be read
        for (int x = 0; x < cx; ++x) {
            const uint32_t* pSquare = pTop + (size_t)x * nFactor;
            uint32_t all = 0xFFFFFF;
            for (int dy = 0; dy < nFactor; ++dy)
                for (int dx = 0; dx < nFactor; ++dx)
                    all &= pSquare[(size_t)dy * nStride + dx];
            if ((all & 0xFFFFFF) == 0xFFFFFF) { // paper only, as most of a page is
                pOut[x] = 0xFFFFFF;
                continue;
            }
            unsigned sum[3] = {0, 0, 0}, darkest[3] = {255, 255, 255};
            for (int dy = 0; dy < nFactor; ++dy)
                for (int dx = 0; dx < nFactor; ++dx) {
                    const uint32_t v = pSquare[(size_t)dy * nStride + dx];
                    for (int c = 0; c < 3; ++c) {
                        const unsigned part = (v >> (8 * c)) & 0xFF;
                        sum[c] += part;
                        darkest[c] = std::min(darkest[c], part);
                    }
                }
            uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c)
                pixel |= ((sum[c] / nArea + darkest[c]) / 2) << (8 * c);
            pOut[x] = pixel;
        }
    }
}

} // namespace

uint32_t* CPageCanvas::Reserve(int cx, int cy, int cxWhole, int cyWhole)
{
    cxWhole = std::max(cxWhole, cx);
    cyWhole = std::max(cyWhole, cy);
    const bool bOversized = (long long)m_cx * m_cy > 2LL * cxWhole * cyWhole;
    if (m_pBits != nullptr && cx <= m_cx && cy <= m_cy && !bOversized)
        return m_pBits;
    if (!bOversized) {
        cx = std::max(cx, m_cx);
        cy = std::max(cy, m_cy);
    }
    m_bitmap.Reset(); // the old one goes before another is taken
    m_pBits = nullptr;
    m_cx = m_cy = 0;
    const BITMAPINFO info = TopDownInfo(cx, cy);
    void* pBits = nullptr;
    m_bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0));
    if (m_bitmap.Get() == nullptr || pBits == nullptr) {
        m_bitmap.Reset();
        return nullptr;
    }
    m_pBits = static_cast<uint32_t*>(pBits);
    m_cx = cx;
    m_cy = cy;
    return m_pBits;
}

void CPageDevice::PlayPage(HDC hDC, HENHMETAFILE hPage, const RECT& rect, CPageCanvas* pCanvas)
{
    if (hPage == nullptr)
        return;
    const int nWidth = rect.right - rect.left, nPageWidth = PageWidthOf(hPage);
    const int nFactor = nWidth > 0 && nPageWidth > 0
        ? std::min(4, (int)std::ceil(kSmallestTextScale * nPageWidth / nWidth))
        : 1;
    // Only the part of the page that shows is drawn.
    CRect shown;
    if (nFactor <= 1 || ::GetClipBox(hDC, &shown) == ERROR || !shown.IntersectRect(&shown, &rect)) {
        PlayDirectly(hDC, hPage, rect);
        return;
    }
    // A page shown small is drawn larger, where its letters keep their widths, and brought
    // down to its size square of pixels by square of pixels.
    const int cx = shown.Width(), cy = shown.Height(), bigX = cx * nFactor, bigY = cy * nFactor;
    CPageCanvas own;
    CPageCanvas& canvas = pCanvas != nullptr ? *pCanvas : own;
    uint32_t* pBits = canvas.Reserve(bigX, bigY, (rect.right - rect.left) * nFactor,
                                     (rect.bottom - rect.top) * nFactor);
    if (pBits == nullptr) {
        PlayDirectly(hDC, hPage, rect);
        return;
    }
    {
        CGdiMemoryDC dc(hDC);
        CGdiSelection select(dc.Get(), canvas.GetBitmap());
        RECT all = {0, 0, bigX, bigY};
        ::FillRect(dc.Get(), &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        ::IntersectClipRect(dc.Get(), 0, 0, bigX, bigY); // a larger canvas's rest is not read
        RECT bigRect = {(rect.left - shown.left) * nFactor, (rect.top - shown.top) * nFactor,
                        (rect.right - shown.left) * nFactor, (rect.bottom - shown.top) * nFactor};
        PlayDirectly(dc.Get(), hPage, bigRect);
        ::GdiFlush();
    }
    BringDown(pBits, canvas.GetWidth(), cx, cy, nFactor);
    const BITMAPINFO info = TopDownInfo(cx, cy);
    // Laid over what is there (the paper), as the page's own drawing would be.
    ::StretchDIBits(hDC, shown.left, shown.top, cx, cy, 0, 0, cx, cy, pBits, &info, DIB_RGB_COLORS,
                    SRCAND);
}

BOOL CPageDevice::SavePageImage(int nIndex, LPCSTR lpszPath, int nWidth) const
{
    HENHMETAFILE hPage = GetPage(nIndex);
    if (hPage == nullptr || nWidth <= 0)
        return FALSE;
    int nHeight = MulDiv(nWidth, m_sizePage.cy, m_sizePage.cx);
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = nWidth;
    bih.biHeight = nHeight; // bottom-up, as a bitmap file keeps its rows
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    void* pBits = nullptr;
    CGdiHandle<HBITMAP> bitmap(
        ::CreateDIBSection(nullptr, (BITMAPINFO*)&bih, DIB_RGB_COLORS, &pBits, nullptr, 0));
    if (bitmap.Get() == nullptr || pBits == nullptr)
        return FALSE;
    DWORD nStride = ((DWORD)nWidth * 3 + 3) & ~3u;
    DWORD nImage = nStride * (DWORD)nHeight;
    {
        CGdiMemoryDC dc(nullptr);
        CGdiSelection select(dc.Get(), bitmap.Get());
        RECT rect = {0, 0, nWidth, nHeight};
        ::FillRect(dc.Get(), &rect, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        PlayPage(dc.Get(), hPage, rect);
        ::GdiFlush();
    }
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42; // "BM"
    bfh.bfOffBits = sizeof bfh + sizeof bih;
    bfh.bfSize = bfh.bfOffBits + nImage;
    std::string bytes;
    bytes.append(reinterpret_cast<const char*>(&bfh), sizeof bfh);
    bytes.append(reinterpret_cast<const char*>(&bih), sizeof bih);
    bytes.append(static_cast<const char*>(pBits), nImage);
    return AfxSafeSaveFile(lpszPath, bytes.data(), bytes.size());
}

CPageDevice* AFXAPI AfxSetPageDevice(CPageDevice* pDevice)
{
    CPageDevice* pOld = s_pInstalled;
    s_pInstalled = pDevice;
    return pOld;
}

CPageDevice* AFXAPI AfxGetPageDevice() { return s_pInstalled; }
