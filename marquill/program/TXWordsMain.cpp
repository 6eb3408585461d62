// Marquill's one application object, with the program's concerns joined, and its entry
// point.
#include "Program.h"
#include "app/TXWords.h"
#include "fw/winmain.h"

CTXWordsApp theApp;

namespace {
// Joins the concerns to theApp, which is made just before; the framework starts it later,
// from WinMain.
struct ConcernsJoined
{
    ConcernsJoined() { AddMarquillConcerns(theApp); }
} g_concernsJoined;
} // namespace
