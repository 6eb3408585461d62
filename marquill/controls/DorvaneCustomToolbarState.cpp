// The customisable toolbar's buttons in the profile.
#include "DorvaneCustomToolbar.h"

#include "CustomToolbarState.h"

#include <memory>

// --- the saved state --------------------------------------------------------------------------------

BOOL CDorvaneCustomToolbar::SaveState(LPCSTR lpszSection, LPCSTR lpszEntry)
{
    // Without the application object or a created window there is nothing to save to or read from.
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || m_hWnd == nullptr)
        return FALSE;
    CCustomToolbarState state;
    // The copied images go first, so that restoring can rebuild the extra images before any button
    // refers to them.
    for (const CopiedImage& image : m_copiedImages)
        state.images.push_back({(DWORD)image.nSourceResource, image.iImage});
    const int nCount = GetButtonCount();
    for (int i = 0; i < nCount; i++) {
        TBBUTTON button = {};
        SendMessage(TB_GETBUTTON, (WPARAM)i, (LPARAM)&button);
        state.buttons.push_back({button.iBitmap, button.idCommand, button.fsState, button.fsStyle,
                                 (DWORD)button.dwData});
    }
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The button objects go out after the buttons, each with its current state taken from the
        // bar, and their count is written first so the reader knows how many follow.
        state.Write(ar, (DWORD)m_nResourceID, (DWORD)m_buttons.GetCount(), [this](CArchive& out) {
            for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
                CToolBarButton* pButton = (CToolBarButton*)m_buttons.GetNext(pos);
                pButton->SaveStateFromToolBar(this);
                out << (const CObject*)pButton;
            }
        });
        ar.Close();
    }
    UINT nBytes = (UINT)file.GetLength();
    std::unique_ptr<BYTE[]> bytes(file.Detach());
    return pApp->WriteProfileBinary(lpszSection, lpszEntry, bytes.get(), nBytes);
}

void CDorvaneCustomToolbar::LoadDefaults()
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CToolBarButton* pButton = (CToolBarButton*)m_buttons.GetNext(pos);
        CWnd* pControl = pButton->GetControl();
        if (pControl != nullptr)
            pControl->DestroyWindow();
        pButton->m_nIndex = -1;
    }
    // The controls are destroyed and the indices reset so that the start-up run by OnInitialUpdate
    // can attach each object again to the reloaded buttons.
    LoadToolBar((UINT)m_nResourceID);
    OnInitialUpdate(0, 0);
    Tidy();
}

BOOL CDorvaneCustomToolbar::RestoreState(LPCSTR lpszSection, LPCSTR lpszEntry)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || m_hWnd == nullptr)
        return FALSE;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(lpszSection, lpszEntry, &pData, &nBytes) || pData == nullptr)
        return FALSE; // nothing saved: the bar stays as it is
    // The buffer the profile read allocates is freed when this function returns, on every path.
    std::unique_ptr<BYTE[]> owned(pData);

    CCustomToolbarState state;
    BOOL bRead = state.Read(pData, nBytes, (DWORD)m_nResourceID, [](CArchive& ar) {
        return ar.ReadObject(RUNTIME_CLASS(CToolBarButton));
    });
    std::vector<TBBUTTON> buttons;
    for (const CCustomToolbarState::Button& saved : state.buttons) {
        TBBUTTON button = {};
        button.iBitmap = saved.iBitmap;
        button.idCommand = saved.idCommand;
        button.fsState = saved.fsState;
        button.fsStyle = saved.fsStyle;
        button.dwData = saved.dwData;
        buttons.push_back(button);
    }
    if (bRead) {
        // Every image must come back and every button have one.
        LoadToolBar((UINT)m_nResourceID);
        for (const CCustomToolbarState::Image& image : state.images) {
            if (CopyImageFrom(image.nSourceResource, image.iImage) < 0) {
                bRead = FALSE;
                break;
            }
        }
        // Valid image indices run from 0 to the own images plus the copied ones, less one; with 10
        // own images and 2 copies, 0 to 11 pass, 12 fails, and -1 (no image) is accepted.
        int nImages = m_nImagesLoaded + (int)m_copiedImages.size();
        for (const TBBUTTON& button : buttons)
            if (!(button.fsStyle & TBSTYLE_SEP) &&
                (button.iBitmap < -1 || button.iBitmap >= nImages))
                bRead = FALSE;
    }
    if (!bRead) {
        LoadDefaults();
        return FALSE;
    }

    // Deleting index 0 as many times as there were buttons empties the bar.
    for (int n = GetButtonCount(); n > 0; n--)
        SendMessage(TB_DELETEBUTTON, 0);
    for (size_t i = 0; i < buttons.size(); i++)
        SendMessage(TB_INSERTBUTTONA, (WPARAM)i, (LPARAM)&buttons[i]);
    m_nCount = GetButtonCount();
    // The old objects and their controls go before the restored ones are attached, so no two
    // objects remain for one command.
    while (!m_buttons.IsEmpty()) {
        CToolBarButton* pButton = (CToolBarButton*)m_buttons.RemoveHead();
        CWnd* pControl = pButton->GetControl();
        if (pControl != nullptr)
            pControl->DestroyWindow();
        delete pButton;
    }
    for (auto& pObject : state.objects) {
        CToolBarButton* pButton = static_cast<CToolBarButton*>(pObject.release());
        pButton->m_nIndex = -1;
        if (pButton->AttachToToolBar(this))
            m_buttons.AddTail(pButton);
        else
            delete pButton;
    }
    Tidy();
    return TRUE;
}
