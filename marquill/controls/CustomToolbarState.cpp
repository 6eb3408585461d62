/*
 * Parses and writes the toolbar state as one CArchive stream: header, image records, button
 * records, then the bar's objects, each read back by a caller-supplied reader. Read rebuilds the
 * three vectors from a byte buffer and turns any archive exception into FALSE with them emptied;
 * Write emits the same order, so what it writes is what Read accepts.
 */
#include "CustomToolbarState.h"

namespace {
// The saved state's header: a mark and a version, so another layout is never misread.
const DWORD kStateMark = 0x42544344; // "DCTB"
const DWORD kStateVersion = 1;
// The stored sizes of an image and a button record.
const UINT kImageBytes = 8;
// A button record is two ints, two bytes and a DWORD, 14 bytes; an image is a DWORD and an int, 8
// bytes.
const UINT kButtonBytes = 14;
} // namespace

BOOL CCustomToolbarState::Read(const BYTE* pData, UINT nBytes, DWORD dwResource,
                               const ObjectReader& readObject)
{
    images.clear();
    buttons.clear();
    objects.clear();
    try {
        // The archive reads the caller's bytes in place; a load never writes to them, and the cast
        // only satisfies the constructor.
        CMemFile file(const_cast<BYTE*>(pData), nBytes);
        CArchive ar(&file, CArchive::load);
        DWORD dwMark, dwVersion, dwStoredResource, nImages, nButtons, nObjects;
        ar >> dwMark >> dwVersion >> dwStoredResource;
        if (dwMark != kStateMark || dwVersion != kStateVersion || dwStoredResource != dwResource)
            AfxThrowArchiveException(CArchiveException::badSchema);
        // Counts are trusted only as far as the bytes could hold them.
        ar >> nImages;
        // A bound, not an exact check: with 100 bytes at most 12 images or 7 buttons pass, so a
        // corrupt count fails before the vectors grow.
        if (nImages > nBytes / kImageBytes)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (DWORD i = 0; i < nImages; i++) {
            Image image;
            ar >> image.nSourceResource >> image.iImage;
            images.push_back(image);
        }
        ar >> nButtons;
        if (nButtons > nBytes / kButtonBytes)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (DWORD i = 0; i < nButtons; i++) {
            Button button;
            ar >> button.iBitmap >> button.idCommand >> button.fsState >> button.fsStyle >>
                button.dwData;
            buttons.push_back(button);
        }
        ar >> nObjects;
        if (nObjects > nButtons)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (DWORD i = 0; i < nObjects; i++) {
            // unique_ptr owns each object at once, so on a later throw the clear below frees every
            // object already read.
            std::unique_ptr<CObject> object(readObject(ar));
            if (object == nullptr)
                AfxThrowArchiveException(CArchiveException::badClass);
            objects.push_back(std::move(object));
        }
        ar.Close();
        return TRUE;
    } catch (CException* e) {
        // MFC exceptions are heap objects and must be deleted by whoever catches them.
        e->Delete();
    }
    images.clear();
    buttons.clear();
    objects.clear();
    return FALSE;
}

void CCustomToolbarState::Write(CArchive& ar, DWORD dwResource, DWORD nObjects,
                                const std::function<void(CArchive&)>& writeObjects) const
{
    ar << kStateMark << kStateVersion << dwResource;
    ar << (DWORD)images.size();
    for (const Image& image : images)
        ar << image.nSourceResource << image.iImage;
    ar << (DWORD)buttons.size();
    for (const Button& button : buttons)
        ar << button.iBitmap << button.idCommand << button.fsState << button.fsStyle
           << button.dwData;
    // nObjects must match what writeObjects stores and be no more than buttons.size(), or Read
    // rejects the state.
    ar << nObjects;
    writeObjects(ar);
}
