// CScriptConcern: the scripts as the application object meets them. At start-up it adds
// the script template with the rich-text control's document manager (step 10) and, last,
// offers the script formats in that manager's file dialogs (step 17). The script file
// dialog is here too, for the editor and the shows alike.
#pragma once
#include "framework.h"

#include "ScriptFormat.h"
#include "app/AppConcern.h"

class CTXWordsApp;

class CScriptConcern : public CAppConcern
{
public:
    void AddTemplates() override { AddScriptTemplate(App()); }
    void FinishStartup() override { RegisterScriptFormats(App()); }

    // The script template (with or without the slide-show commands), its document manager
    // first when the application has none.
    static void AddScriptTemplate(CTXWordsApp& app);
    // Offers the script formats in the document manager's file dialogs (from the format
    // strings) and installs the program's format detection.
    static void RegisterScriptFormats(CTXWordsApp& app);
    // The filter list of the script file dialogs from the format string table.
    static ScriptFormatFilter GetScriptFormatFilter(bool openDialog);
    // The script file dialog: the title from nIDSTitle, the formats as its filter (an open
    // dialog starts on the application's remembered format and remembers the one chosen).
    // pFilterIndex: in and out, the format's index in the full table. TRUE when a file was
    // chosen.
    static BOOL DoPromptFileName(CTXWordsApp& app, CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                 BOOL bOpenFileDialog, int* pFilterIndex = nullptr);
};
