// The face that stands in for the prompter's font where a run holds letters the font lacks
// (Hebrew or Arabic in a Latin face, say): the face the system's font mapper gives for the
// letters' character set when it has them, else the first installed face of that set that
// has them. Found once per face and script and kept for the process.
#pragma once
#include <windows.h>

#include <string>

#include "SelvatraApi.h"

struct PromptFontStandIn
{
    std::string face; // empty: the run's own font has every letter (or no face has them)
    BYTE charSet = DEFAULT_CHARSET; // the character set the stand-in is made with
};

// Safe from any thread (the layout runs on the script thread, the drawing on the bitmap
// thread). hdc is any DC of the screen's kind; its selected font is put back.
SELVATRA_API PromptFontStandIn PromptStandInFor(HDC hdc, const LOGFONTA& font, const wchar_t* text,
                                                int length);
