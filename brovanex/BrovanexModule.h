// Brovanex's start-up, and the grid library's state in its two copies.
//
// Brovanex.dll carries a copy of the grid library, and so does every module that links the
// library besides (Marquill.exe, whose rundown bar's tab strip is the library's; a test
// program): each copy holds its own state (GXGetLibraryState: the clock, the control
// factory, the process-wide features and settings). The rundown's grids, made in
// Brovanex.dll, read Brovanex's copy; the grid windows a program makes read the program's.
// A clock or setting given to one copy never reaches the other: give it to both with
// GridChangeBothLibraryStates.
#pragma once
#include "BrovanexApi.h"
#include "core/GXLibraryState.h"

#include <functional>

// Starts Brovanex's copy of the grid library with the standard control factory and
// joins Brovanex's resources to the program's resource chain.
BROVANEX_API void GridInit();
// Runs change on the state of Brovanex's copy alone.
BROVANEX_API void GridChangeLibraryState(const std::function<void(CGXGridLibraryState&)>& change);

// Runs change on both copies' states: the caller's own (this function is compiled into the
// caller, so GXGetLibraryState is the caller's copy), then Brovanex's.
inline void GridChangeBothLibraryStates(const std::function<void(CGXGridLibraryState&)>& change)
{
    change(GXGetLibraryState());
    GridChangeLibraryState(change);
}
