// CAppConcern: one concern of the program (the scripts, the shows, prompting, the main frame)
// as the application object meets it. The application object stands below the concerns and
// knows them through this face alone: the program joins each to it before start-up
// (CTXWordsApp::AddConcern); start-up and exit call their steps in the order they were
// joined, and a command that no window and not the application's own map takes goes to their
// message maps.
#pragma once
#include "framework.h"

class CTXWordsApp;

class CAppConcern : public CCmdTarget
{
public:
    // Start-up step 9, a direct-prompting run (switch D): true when this concern started the
    // run's prompter. EndDirectRun ends it at exit.
    virtual bool StartDirectRun() { return false; }
    virtual void EndDirectRun() { }
    // Step 10: the concern's document templates.
    virtual void AddTemplates() { }
    // Step 14: the windows the concern brings; false when they could not be made (start-up
    // ends).
    virtual bool CreateWindows() { return true; }
    // Step 17, once the shell command has run and the documents folder is there.
    virtual void FinishStartup() { }

protected:
    // The application object the concern joined.
    CTXWordsApp& App() const { return *m_pApp; }

private:
    friend class CTXWordsApp; // joins it (AddConcern)
    CTXWordsApp* m_pApp = nullptr;
};
