// The program whole, above every other folder: the concerns of Marquill (the direct run of
// the command line, the scripts, the main frame, the shows and the prompter options) joined
// to an application object, as the program's own and each test's are.
#pragma once
#include "framework.h"

class CTXWordsApp;

// Joins every concern of the program to the application object, before its start-up.
void AddMarquillConcerns(CTXWordsApp& app);
// The main frame, loaded and placed where it was last; it becomes the main window. FALSE when
// it cannot be made.
BOOL CreateMainFrame(CTXWordsApp& app);
