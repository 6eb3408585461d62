// The customisable toolbar's saved state as it lies in the profile, read and written
// without a window: a mark and a version, the bar's resource, the images copied from other
// bars, the buttons in order and the button objects (edit, combo, progress and menu
// buttons). The bar (DorvaneCustomToolbarState.cpp) builds itself from what was read.
#pragma once
#include "fw/core.h"

#include <functional>
#include <memory>
#include <vector>

class CCustomToolbarState
{
public:
    struct Image
    {
        DWORD nSourceResource;
        int iImage;
    };
    struct Button
    {
        int iBitmap;
        int idCommand;
        BYTE fsState;
        BYTE fsStyle;
        DWORD dwData;
    };
    // Reads one button object (the bar's own classes); throws the archive's exceptions.
    typedef std::function<CObject*(CArchive&)> ObjectReader;

    std::vector<Image> images;
    std::vector<Button> buttons;
    std::vector<std::unique_ptr<CObject>> objects;

    // Reads a saved state that belongs to the bar of resource dwResource. FALSE, with the
    // state emptied, when the bytes are not such a state: another mark, version or bar,
    // counts beyond what the bytes can hold, more objects than buttons, a short or foreign
    // record.
    BOOL Read(const BYTE* pData, UINT nBytes, DWORD dwResource, const ObjectReader& readObject);
    // Writes the state with the objects that writeObjects stores after their count.
    void Write(CArchive& ar, DWORD dwResource, DWORD nObjects,
               const std::function<void(CArchive&)>& writeObjects) const;
};
