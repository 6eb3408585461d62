// OLE drag and drop: the data object reader, the data source with its IDataObject, the
// drop source and the drop target with their system interfaces.
#include "fw/oledragdrop.h"
#include "fw/com_object.h"

namespace {

// A copy of a global memory block (the data offered stays the source's).
HGLOBAL CopyGlobal(HGLOBAL hSource)
{
    // The copy has the same size as the source block and is freed again if either block cannot be
    // locked, so nullptr means nothing was allocated.
    SIZE_T cb = ::GlobalSize(hSource);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, cb);
    if (hCopy == nullptr)
        return nullptr;
    void* pSource = ::GlobalLock(hSource);
    void* pCopy = ::GlobalLock(hCopy);
    if (pSource != nullptr && pCopy != nullptr)
        memcpy(pCopy, pSource, cb);
    if (pCopy != nullptr)
        ::GlobalUnlock(hCopy);
    if (pSource != nullptr)
        ::GlobalUnlock(hSource);
    // Both locks are undone before the copy is freed.
    if (pSource == nullptr || pCopy == nullptr) {
        ::GlobalFree(hCopy);
        return nullptr;
    }
    return hCopy;
}

// A given FORMATETC is used whole and cfFormat is ignored; otherwise content aspect, every index
// (-1) and global memory.
FORMATETC MakeFormatEtc(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (lpFormatEtc != nullptr)
        return *lpFormatEtc;
    FORMATETC formatEtc = {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return formatEtc;
}

// The formats a data source offers, one by one.
class CFormatEnumerator : public CComCounted<IEnumFORMATETC>
{
public:
    // Holds its own vector of formats; m_nNext is the position of the next one to hand out.
    explicit CFormatEnumerator(std::vector<FORMATETC> formats, ULONG nNext = 0)
        : m_formats(std::move(formats)), m_nNext(nNext)
    { }

    // With 3 formats and m_nNext at 2, Next(2) copies one format, sets *pceltFetched to 1 and
    // returns S_FALSE.
    STDMETHODIMP Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override
    {
        ULONG nFetched = 0;
        while (nFetched < celt && m_nNext < m_formats.size())
            rgelt[nFetched++] = m_formats[m_nNext++];
        if (pceltFetched != nullptr)
            *pceltFetched = nFetched;
        return nFetched == celt ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG celt) override
    {
        // Clamped to the end: with 3 formats at position 1, Skip(5) leaves m_nNext at 3.
        m_nNext = std::min<ULONG>((ULONG)m_formats.size(), m_nNext + celt);
        return m_nNext < m_formats.size() ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_nNext = 0;
        return S_OK;
    }
    // The clone gets its own copy of the formats and starts at the same position, so the two move
    // independently.
    STDMETHODIMP Clone(IEnumFORMATETC** ppEnum) override
    {
        *ppEnum = new CFormatEnumerator(m_formats, m_nNext);
        return S_OK;
    }

private:
    std::vector<FORMATETC> m_formats;
    ULONG m_nNext;
};

} // namespace

// --- COleDataObject ---------------------------------------------------------------------------

COleDataObject::COleDataObject()
    : m_lpDataObject(nullptr), m_lpEnumerator(nullptr), m_bAutoRelease(TRUE)
{ }

COleDataObject::~COleDataObject() { Release(); }

// Whatever was attached is released first; the caller's reference passes to this object, and
// bAutoRelease decides whether Release will give it back.
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// Hands the pointer back without releasing it, so the reference becomes the caller's; only the
// enumerator is let go.
LPDATAOBJECT COleDataObject::Detach()
{
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = nullptr;
    return lpDataObject;
}

// Through Detach, so the enumerator is dropped too; the data object itself is released only when
// it was attached with auto-release.
void COleDataObject::Release()
{
    LPDATAOBJECT lpDataObject = Detach();
    if (lpDataObject != nullptr && m_bAutoRelease)
        lpDataObject->Release();
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = nullptr;
    if (FAILED(::OleGetClipboard(&lpDataObject)) || lpDataObject == nullptr)
        return FALSE;
    // The reference OleGetClipboard returned becomes this object's.
    Attach(lpDataObject, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    // With bAddRef the caller receives its own reference and must release it.
    if (m_lpDataObject != nullptr && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc);
    // Without a FORMATETC, global memory, a stream or a file all count; a given one is asked
    // exactly as given.
    if (lpFormatEtc == nullptr)
        formatEtc.tymed = TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_FILE;
    // Only S_OK counts, so S_FALSE or any error means the format is not available.
    return m_lpDataObject->QueryGetData(&formatEtc) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc);
    // On success the caller owns lpStgMedium and must release it.
    return SUCCEEDED(m_lpDataObject->GetData(&formatEtc, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM medium = {};
    if (!GetData(cfFormat, &medium, lpFormatEtc))
        return nullptr;
    HGLOBAL hResult = nullptr;
    // Other media, such as a stream or a file, yield nullptr but are still released below.
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        // The caller frees what it gets: a block the source keeps is copied.
        if (medium.pUnkForRelease == nullptr) {
            // No pUnkForRelease means the medium is ours, so the handle is taken as it is.
            hResult = medium.hGlobal;
            // Cleared so the release below does not free the block handed to the caller.
            medium.hGlobal = nullptr;
        } else {
            // The source still owns this block and releasing the medium gives it back, so the
            // caller gets a copy.
            hResult = CopyGlobal(medium.hGlobal);
        }
    }
    // hGlobal shares a union with the other medium handles, so this test also catches a stream or
    // a file name.
    if (medium.hGlobal != nullptr || medium.pUnkForRelease != nullptr)
        ::ReleaseStgMedium(&medium);
    return hResult;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    HGLOBAL hGlobal = GetGlobalData(cfFormat, lpFormatEtc);
    if (hGlobal == nullptr)
        return nullptr;
    // The returned file belongs to the caller, which deletes it.
    CSharedFile* pFile = new CSharedFile(GMEM_MOVEABLE);
    pFile->SetHandle(hGlobal, FALSE);
    return pFile;
}

// Each call starts over: an earlier enumerator is let go before a new one is asked for.
void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject != nullptr)
        m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator);
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == nullptr)
        return FALSE;
    ULONG nFetched = 0;
    // One format per call; anything other than exactly one fetched ends the enumeration.
    if (m_lpEnumerator->Next(1, lpFormatEtc, &nFetched) != S_OK || nFetched != 1)
        return FALSE;
    // The target device is freed here, so the caller never has to free it.
    if (lpFormatEtc->ptd != nullptr) {
        ::CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = nullptr;
    }
    return TRUE;
}

// --- COleDropSource ----------------------------------------------------------------------------

// Lives as long as its owner, which deletes it.
struct COleDropSource::XDropSource : public CComOwned<IDropSource>
{
    // Both interface methods forward to the owner's virtual functions.
    explicit XDropSource(COleDropSource* pOwner) : m_pOwner(pOwner) { }
    STDMETHODIMP QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override
    {
        return m_pOwner->QueryContinueDrag(fEscapePressed, grfKeyState);
    }
    STDMETHODIMP GiveFeedback(DWORD dwEffect) override { return m_pOwner->GiveFeedback(dwEffect); }
    COleDropSource* m_pOwner;
};

COleDropSource::COleDropSource()
    : m_dwButtonCancel(0), m_dwButtonDrop(0), m_pInterface(new XDropSource(this))
{ }

// Deleted directly, with no reference count, so no drag may still be using it.
COleDropSource::~COleDropSource() { delete m_pInterface; }

IDropSource* COleDropSource::GetInterface() { return m_pInterface; }

BOOL COleDropSource::OnBeginDrag(CWnd*) { return TRUE; }

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // The button that started the drag is the one whose release drops.
    if (m_dwButtonDrop == 0)
        m_dwButtonDrop = dwKeyState & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON);
    // A first call with no button down assumes the left one; started with MK_LBUTTON, pressing the
    // right button cancels and releasing the left drops.
    if (m_dwButtonDrop == 0)
        m_dwButtonDrop = MK_LBUTTON;
    // Each button except the dropping one cancels.
    m_dwButtonCancel = (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON) & ~m_dwButtonDrop;
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel))
        return DRAGDROP_S_CANCEL;
    if (!(dwKeyState & m_dwButtonDrop))
        return DRAGDROP_S_DROP;
    return S_OK;
}

// Lets the system pick the cursor for each effect.
SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

// --- COleDataSource ----------------------------------------------------------------------------

// Counted so the clipboard may keep it; the owner lets its own reference go when it goes.
struct COleDataSource::XDataObject : public CComCounted<IDataObject>
{
    explicit XDataObject(COleDataSource* pOwner) : m_pOwner(pOwner) { }
    // The last reference went: an owner still there makes a new one when asked.
    ~XDataObject() override
    {
        // The owner is null here when the source went first.
        if (m_pOwner != nullptr)
            m_pOwner->m_pInterface = nullptr;
    }

    // A format matches on clipboard format, aspect and at least one shared medium bit; lindex and
    // ptd are not compared, and the first match wins.
    const Entry* Find(const FORMATETC* pFormatEtc) const
    {
        // Once the source is gone, no format matches.
        if (m_pOwner == nullptr)
            return nullptr;
        for (const Entry& entry : m_pOwner->m_entries)
            if (entry.formatEtc.cfFormat == pFormatEtc->cfFormat &&
                (entry.formatEtc.tymed & pFormatEtc->tymed) &&
                entry.formatEtc.dwAspect == pFormatEtc->dwAspect)
                return &entry;
        return nullptr;
    }
    STDMETHODIMP GetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium) override
    {
        const Entry* pEntry = Find(pFormatEtc);
        if (pEntry == nullptr)
            return DV_E_FORMATETC;
        // Each request gets a fresh copy with no pUnkForRelease, so the receiver frees it and the
        // source keeps its block.
        HGLOBAL hCopy = CopyGlobal(pEntry->hGlobal);
        if (hCopy == nullptr)
            return E_OUTOFMEMORY;
        pMedium->tymed = TYMED_HGLOBAL;
        pMedium->hGlobal = hCopy;
        pMedium->pUnkForRelease = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pFormatEtc) override
    {
        return Find(pFormatEtc) != nullptr ? S_OK : DV_E_FORMATETC;
    }
    // Every format is its own canonical form; only the target device is cleared.
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        if (pOut != nullptr)
            pOut->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override
    {
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        // The formats are copied when the enumerator is made, so later caching does not change an
        // enumeration already under way.
        std::vector<FORMATETC> formats;
        if (m_pOwner != nullptr)
            for (const Entry& entry : m_pOwner->m_entries)
                formats.push_back(entry.formatEtc);
        *ppEnum = new CFormatEnumerator(std::move(formats));
        return S_OK;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    COleDataSource* m_pOwner;
};

COleDataSource::COleDataSource() : m_pInterface(nullptr) { }

COleDataSource::~COleDataSource()
{
    // A clipboard still holding the interface gets no data from now on.
    if (m_pInterface != nullptr) {
        // Cleared before Release, so an XDataObject destroyed by it does not write into this
        // object, and one still held elsewhere finds no data.
        m_pInterface->m_pOwner = nullptr;
        m_pInterface->Release();
        m_pInterface = nullptr;
    }
    Empty();
}

// The source takes ownership of hGlobal.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc);
    // Only global memory is ever offered, whatever lpFormatEtc asked for.
    formatEtc.tymed = TYMED_HGLOBAL;
    for (Entry& entry : m_entries) {
        // A format is matched on its clipboard format alone; the old block is freed and the first
        // FORMATETC stays.
        if (entry.formatEtc.cfFormat == cfFormat) {
            ::GlobalFree(entry.hGlobal);
            entry.hGlobal = hGlobal;
            return;
        }
    }
    // The given FORMATETC is kept only when the format is new.
    m_entries.push_back(Entry {formatEtc, hGlobal});
}

void COleDataSource::Empty()
{
    // Frees every cached block; the interface stays alive and finds no formats until new data is
    // cached.
    for (Entry& entry : m_entries)
        ::GlobalFree(entry.hGlobal);
    m_entries.clear();
}

LPDATAOBJECT COleDataSource::GetDataObject()
{
    if (m_pInterface == nullptr)
        m_pInterface = new XDataObject(this); // our own reference
    // The caller receives its own reference and must release it.
    m_pInterface->AddRef();
    return m_pInterface;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, COleDropSource* pDropSource)
{
    // A default drop source is used when none is given; it lives only for this call.
    COleDropSource dropSourceDefault;
    if (pDropSource == nullptr)
        pDropSource = &dropSourceDefault;
    LPDATAOBJECT lpDataObject = GetDataObject();
    DWORD dwResult = DROPEFFECT_NONE;
    // ::DoDragDrop runs the drag loop and returns only after a drop or a cancel.
    HRESULT hr = ::DoDragDrop(lpDataObject, pDropSource->GetInterface(), dwEffects, &dwResult);
    lpDataObject->Release();
    // An effect is reported only for an actual drop; a cancel or a failure gives DROPEFFECT_NONE.
    return hr == DRAGDROP_S_DROP ? dwResult : DROPEFFECT_NONE;
}

void COleDataSource::SetClipboard()
{
    // The clipboard takes its own reference, so ours is released right after.
    LPDATAOBJECT lpDataObject = GetDataObject();
    ::OleSetClipboard(lpDataObject);
    lpDataObject->Release();
}

// --- COleDropTarget ---------------------------------------------------------------------------

// Lives as long as its owner, which revokes the registration first.
struct COleDropTarget::XDropTarget : public CComOwned<IDropTarget>
{
    explicit XDropTarget(COleDropTarget* pOwner) : m_pOwner(pOwner) { }

    // Turns the screen point into client coordinates of the registered window and returns that
    // window.
    CWnd* Window(POINTL pt, CPoint& point) const
    {
        point = CPoint(pt.x, pt.y);
        ::ScreenToClient(m_pOwner->m_hWnd, &point);
        return CWnd::FromHandle(m_pOwner->m_hWnd);
    }
    STDMETHODIMP DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                           DWORD* pdwEffect) override
    {
        CPoint point;
        CWnd* pWnd = Window(pt, point);
        // Attach with auto-release takes over a reference, and the one the system passed in is not
        // ours to give away, so one is added first.
        pDataObj->AddRef();
        m_pOwner->m_dataObject.Attach(pDataObj, TRUE);
        // Masked by what the source allows: OnDragEnter returning copy and move, with only copy
        // allowed, yields copy.
        DROPEFFECT effect =
            m_pOwner->OnDragEnter(pWnd, &m_pOwner->m_dataObject, grfKeyState, point) & *pdwEffect;
        m_pOwner->m_dropEffectCurrent = effect;
        *pdwEffect = effect;
        return S_OK;
    }
    STDMETHODIMP DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        CPoint point;
        CWnd* pWnd = Window(pt, point);
        // Scrolling comes first; OnDragOver is asked only when OnDragScroll did not return the
        // scroll bit.
        DROPEFFECT effect = m_pOwner->OnDragScroll(pWnd, grfKeyState, point);
        if (!(effect & DROPEFFECT_SCROLL))
            effect = m_pOwner->OnDragOver(pWnd, &m_pOwner->m_dataObject, grfKeyState, point);
        // The scroll bit is kept even when the source did not offer it: copy allowed with scroll
        // and move answered yields scroll alone.
        effect &= *pdwEffect | DROPEFFECT_SCROLL;
        m_pOwner->m_dropEffectCurrent = effect;
        *pdwEffect = effect;
        return S_OK;
    }
    STDMETHODIMP DragLeave() override
    {
        m_pOwner->OnDragLeave(CWnd::FromHandle(m_pOwner->m_hWnd));
        // The data object is released only after OnDragLeave has seen it.
        m_pOwner->m_dataObject.Release();
        return S_OK;
    }
    STDMETHODIMP Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                      DWORD* pdwEffect) override
    {
        CPoint point;
        CWnd* pWnd = Window(pt, point);
        pDataObj->AddRef();
        // Attach releases the object held since DragEnter before taking this one.
        m_pOwner->m_dataObject.Attach(pDataObj, TRUE);
        // What the last move said, asked again at the drop point.
        DROPEFFECT dropDefault =
            m_pOwner->OnDragOver(pWnd, &m_pOwner->m_dataObject, grfKeyState, point) & *pdwEffect;
        DROPEFFECT effect =
            m_pOwner->OnDropEx(pWnd, &m_pOwner->m_dataObject, dropDefault, *pdwEffect, point);
        // -1 means OnDropEx left the drop alone, so OnDrop gets the default effect, and a FALSE
        // from it turns the effect into none.
        if (effect == (DROPEFFECT)-1) {
            effect = dropDefault;
            if (effect != DROPEFFECT_NONE &&
                !m_pOwner->OnDrop(pWnd, &m_pOwner->m_dataObject, effect, point))
                effect = DROPEFFECT_NONE;
        }
        // OnDragLeave follows every drop too, so per-drag state is cleared in one place.
        m_pOwner->OnDragLeave(pWnd);
        m_pOwner->m_dataObject.Release();
        *pdwEffect = effect;
        return S_OK;
    }

    COleDropTarget* m_pOwner;
};

COleDropTarget::COleDropTarget()
    : m_hWnd(nullptr), m_pInterface(new XDropTarget(this)), m_dropEffectCurrent(DROPEFFECT_NONE)
{ }

COleDropTarget::~COleDropTarget()
{
    // Revoked before the interface is deleted, so the system no longer holds it when it goes.
    Revoke();
    delete m_pInterface;
}

IDropTarget* COleDropTarget::GetInterface() { return m_pInterface; }

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // A target serves one window at a time; a second Register fails until Revoke.
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // m_hWnd is set only after the system accepted the registration.
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, m_pInterface)))
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == nullptr)
        return;
    // A window already destroyed is not revoked; only the handle is cleared.
    if (::IsWindow(m_hWnd))
        ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    // The defaults refuse every drop.
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    // -1 is the value Drop treats as "not handled", which sends the drop on to OnDrop.
    return (DROPEFFECT)-1;
}

void COleDropTarget::OnDragLeave(CWnd*) { }

// No scrolling by default, so DragOver always asks OnDragOver.
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }
