// CPrompterOptions: the prompter option commands of the application, General Options (every
// prompter setting, written to the profile at once on OK) and the prompter font (written at
// exit). The next prompter created takes them.
#pragma once
#include "framework.h"

#include "app/AppConcern.h"

class CPrompterOptions : public CAppConcern
{
public:
    void OnGeneralOptions();
    void OnPrompterFont();

protected:
    DECLARE_MESSAGE_MAP()
};
