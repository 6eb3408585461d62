// Window types and host callback types of the prompter windows; their window messages are
// Selvatra's, in SelvatraMessages.h.
#pragma once
#include "SelvatraMessages.h" // the prompter's window messages
#include "fw/fwdefs.h"

class prmptRecord;
class qelstring;

// How a prompter window is shown.
enum WINTYPE {
    WINTYPE_WINDOW = 1, // a captioned, sizable window
    WINTYPE_SECOND = 2, // the second prompter, created by the first one
    WINTYPE_FULLSCREEN = 3 // a topmost pop-up covering a monitor
};

// Host callbacks: plain functions whose first argument is the owner given to Create.
typedef prmptRecord* (*PFN_NEXTRECORD)(void* owner);
typedef void (*PFN_RESETRECORDS)(void* owner);
typedef void (*PFN_PROMPTDONE)(void* owner, int paragraph);
typedef prmptRecord* (*PFN_GETRECORD)(void* owner, int number);
typedef bool (*PFN_GETSCRIPTTEXT)(void* owner, long recordId, qelstring& text);

// The engine's fixed pauses, taken on its clock: from the start of a script to the
// auto-start, and from the stop marker to the close.
const unsigned long kAutoStartPauseMs = 2500;
const unsigned long kClosePauseMs = 2500;
