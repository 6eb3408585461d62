// The client site and advise sink of OLE object cells.
#include "controls/GXOleSites.h"
#include "controls/GXOleViewer.h"

HRESULT STDMETHODCALLTYPE CGXClientSite::SaveObject()
{
    // The object's save request goes to the viewer; once ForgetViewer has cleared the pointer, the
    // object gets E_UNEXPECTED instead.
    return m_pViewer != nullptr ? m_pViewer->SaveObject() : E_UNEXPECTED;
}

HRESULT STDMETHODCALLTYPE CGXClientSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    // The out pointer is cleared even though the call fails, so a caller never reads an unset
    // moniker.
    if (ppmk != nullptr)
        *ppmk = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CGXClientSite::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer != nullptr)
        *ppContainer = nullptr;
    return E_NOTIMPL;
}

void STDMETHODCALLTYPE CGXAdviseSink::OnClose()
{
    if (m_pViewer != nullptr)
        m_pViewer->OnObjectClosed();
}
