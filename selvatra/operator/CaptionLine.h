// One prompter's caption line: the serial writer and the thread that sends the caption queue
// through it. When the prompter closes, the line finishes the caption line under way, sends
// the encoder's reset and closes the port by itself, so the window never waits for the
// encoder's pace.
#pragma once
#include <windows.h>

#include <memory>

#include "CaptionWriter.h"
#include "CloseCaption.h"
#include "SelvatraApi.h"

class SELVATRA_API CCaptionLine
{
public:
    CCloseCaption caption;
    CCaptionWriter writer; // sends through caption (declared after it: stopped before it goes)
};

// Takes the line over from a closing prompter and returns at once: no later line and nothing
// queued is sent; the line under way goes out to its end at its pace, then the reset, then the
// port closes, on a thread of the line's own. A line whose port is not open is closed here.
SELVATRA_API void CloseCaptionLineLater(std::unique_ptr<CCaptionLine> line);
// Waits until every line taken over has closed its port; false when timeoutMs passed first.
// The next prompter waits so before it opens the port again, and the program before it ends.
SELVATRA_API bool WaitForCaptionLinesClosed(DWORD timeoutMs);
