// Steps a test can make fail, to show that a prompter whose creation fails says so and
// cleans up, and that its workers and slide-show calls end cleanly. Nothing but the tests
// sets a fault.
#pragma once
#include "SelvatraApi.h"

enum class PromptFault {
    None,
    Bitmap, // the off-screen frame cannot be made
    Events, // the worker events cannot be made
    Threads, // the worker threads do not start
    Timer, // the scroll timer does not start
    Strings, // a string for the presentation program cannot be allocated
    Ole, // a worker thread cannot enter its COM apartment
    LayoutDC // the line breaker's device context cannot be made
};

// The fault from now on; with a count, only for the next count times the step is tried
// (PrompterFaultHits), then none again.
SELVATRA_API void SetPrompterFault(PromptFault fault, int count = -1);
bool PrompterFaultIs(PromptFault fault);
// Whether this try of the step fails: takes one of the fault's count.
SELVATRA_API bool PrompterFaultHits(PromptFault fault);
