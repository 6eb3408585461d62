// CDirectPrompt: prompting a file straight from the command line (switch D), the run of
// start-up step 9. No editor: the prompter is the main window and the run ends when it
// closes. Also the reading of a script file as the prompter takes it.
#pragma once
#include "framework.h"

#include <string>

#include "app/AppConcern.h"

class CTXWordsApp;

class CDirectPrompt : public CAppConcern
{
public:
    bool StartDirectRun() override { return PromptDirect(App()) != FALSE; }
    void EndDirectRun() override { EndDirectPrompt(App()); }

    // Prompts the command line's file on the screen the settings choose (as every run does,
    // PromptRun.h), with the saved frame in place of the editor's window. FALSE when no
    // prompter could be started (the run then ends).
    static BOOL PromptDirect(CTXWordsApp& app);
    // Once the prompter's window has closed: its last work settles, then it goes.
    static void EndDirectPrompt(CTXWordsApp& app);
    // A script file as RTF: RTF files as they are on disk, every other format converted by
    // the rich-text control's readers. Empty when the file cannot be read.
    static std::string LoadScriptAsRtf(const char* path);
    // A script file as the editor writes it: every format, RTF too, read and written again
    // by the rich-text control, so its colour table begins with the editor's default colour
    // (the one the prompter shows as its own text colour). Empty when it cannot be read.
    static std::string LoadScriptAsEditorRtf(const char* path);
};
