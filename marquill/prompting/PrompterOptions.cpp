// The prompter option commands: General Options (every prompter setting, written to the
// profile at once on OK) and the prompter font (written at exit). The next prompter
// created takes them.
#include "PrompterOptions.h"

#include "GenPromptOpt.h"
#include "MarquillResource.h"
#include "PFontDialog.h"
#include "app/TXWords.h"

// Only the two option commands are mapped. Neither has an update handler, so both stay enabled
// whenever the concern receives them.
BEGIN_MESSAGE_MAP(CPrompterOptions, CAppConcern)
    ON_COMMAND(IDM_PROMPTER_FONT, &CPrompterOptions::OnPrompterFont)
    ON_COMMAND(IDM_GENERAL_OPTIONS, &CPrompterOptions::OnGeneralOptions)
END_MESSAGE_MAP()

void CPrompterOptions::OnGeneralOptions()
{
    CTXWordsApp& app = App();
    // The dialog uses the PowerPoint flag both to build its controls and to enable the slide-show
    // window settings.
    CGenPromptOpt dialog(app.m_bPowerPointAvailable);
    dialog.m_bMouseMotion = app.m_bMouseMotion;
    dialog.m_bReverseImage = app.m_bReverseImage;
    dialog.m_bMonoBitmap = app.m_bMonoBitmap;
    dialog.m_bMirrorImage = app.m_bMirrorImage;
    dialog.m_bCenterText = app.m_bCenterText;
    dialog.m_bPromptBlankPar = app.m_bPromptBlankPar;
    dialog.m_bShowPRMPTCAP = app.m_bShowPRMPTCAP;
    dialog.m_bShowBullets = app.m_bShowBullets;
    dialog.m_bDoBreaks = app.m_bDoBreaks;
    dialog.m_bAutoContinue = app.m_bAutoContinue;
    dialog.m_bShowBreakTime = app.m_bShowBreakTime;
    dialog.m_nDefaultSpeed = app.m_nDefaultSpeed;
    dialog.m_nLineSpacing = app.m_nLineSpacing;
    dialog.m_crFore = app.m_crFontColor;
    dialog.m_crBack = app.m_crBackColor;
    dialog.m_crPointer = app.m_crPointerColor;
    dialog.m_bPromptROTL = app.m_bPromptROTL;
    dialog.m_bPromptRightJust = app.m_bPromptRightJust;
    dialog.m_bShowPPInst = app.m_bShowPPInst;
    dialog.m_nDefaultScreen = app.m_nDefaultScreen;
    dialog.m_nPPX = app.m_nPPX;
    dialog.m_nPPY = app.m_nPPY;
    dialog.m_nPPCx = app.m_nPPCx;
    dialog.m_nPPCy = app.m_nPPCy;
    dialog.m_nPointerPosition = app.m_nPointerPosition;
    dialog.m_nMarkerType = app.m_nMarkerType;
    dialog.m_bStopWatch = app.m_bStopWatch;
    dialog.m_bStopWatchContinuous = app.m_bStopWatchContinuous;
    dialog.m_nStopWatchPosition = app.m_nStopWatchPosition;
    dialog.m_bForegroundScreenActive = app.m_bForegroundScreenActive;
    dialog.m_nFGScreenSize = app.m_nFGScreenSize;
    dialog.m_bFGRightJustified = app.m_bFGRightJustified;
    dialog.m_bDoCaption = app.m_bDoCaption;
    dialog.m_bShowCCAP = app.m_bShowCCAP;
    dialog.m_nMonitorCount = app.m_nMonitorCount;
    dialog.m_nPrompterScreen = app.m_nPrompterScreen;
    // The dialog keeps a pointer to the application's monitor map, not a copy. The map must stay
    // unchanged while the modal dialog runs.
    dialog.m_pMonitors = &app.m_Monitors;
    dialog.m_rcVirtual = app.m_rcVirtualDesktop;

    // The single dialog value m_bDualScreen stands for one of two settings. With one monitor it is
    // m_bWindowPrompter, and with several it is m_bDualScreen. The same split is used when writing
    // the value back.
    if (!app.m_bMultipleMonitors) {
        dialog.m_bOneMonitor = dialog.m_bOneMonitorTitles = TRUE;
        // One monitor: the box is "Prompt In Window", and with the presentation program the
        // prompter goes into a window (kept even when the dialog is cancelled).
        if (app.m_bPowerPointAvailable) {
            // Example: one monitor, PowerPoint available, m_bWindowPrompter 0. The setting becomes
            // 1 here and the box opens checked. Cancel keeps 1. OK with the box cleared writes 0
            // back below.
            app.m_bWindowPrompter = 1;
            dialog.m_bDualScreen = 1;
        } else {
            dialog.m_bDualScreen = app.m_bWindowPrompter;
        }
    } else {
        dialog.m_bDualScreen = app.m_bDualScreen;
    }
    // The dialog is always told to hide the letter-hyphen option.
    dialog.m_bHideLtHy = TRUE;

    // On cancel nothing below runs, so every setting keeps its value except the windowed-prompter
    // change made above.
    if (dialog.DoModal() != IDOK)
        return;

    app.m_bMouseMotion = dialog.m_bMouseMotion;
    app.m_bReverseImage = dialog.m_bReverseImage;
    app.m_bMonoBitmap = dialog.m_bMonoBitmap;
    app.m_bMirrorImage = dialog.m_bMirrorImage;
    app.m_bCenterText = dialog.m_bCenterText;
    app.m_bPromptBlankPar = dialog.m_bPromptBlankPar;
    app.m_bShowPRMPTCAP = dialog.m_bShowPRMPTCAP;
    app.m_bShowBullets = dialog.m_bShowBullets;
    app.m_bDoBreaks = dialog.m_bDoBreaks;
    app.m_bAutoContinue = dialog.m_bAutoContinue;
    app.m_bShowBreakTime = dialog.m_bShowBreakTime;
    app.m_nDefaultSpeed = dialog.m_nDefaultSpeed;
    app.m_nLineSpacing = dialog.m_nLineSpacing;
    app.m_crFontColor = dialog.m_crFore;
    app.m_crBackColor = dialog.m_crBack;
    app.m_crPointerColor = dialog.m_crPointer;
    app.m_bPromptROTL = dialog.m_bPromptROTL;
    app.m_bPromptRightJust = dialog.m_bPromptRightJust;
    app.m_bShowPPInst = dialog.m_bShowPPInst;
    app.m_nDefaultScreen = dialog.m_nDefaultScreen;
    app.m_nPPX = dialog.m_nPPX;
    app.m_nPPY = dialog.m_nPPY;
    app.m_nPPCx = dialog.m_nPPCx;
    app.m_nPPCy = dialog.m_nPPCy;
    app.m_nPointerPosition = dialog.m_nPointerPosition;
    app.m_nMarkerType = dialog.m_nMarkerType;
    app.m_bStopWatch = dialog.m_bStopWatch;
    app.m_bStopWatchContinuous = dialog.m_bStopWatchContinuous;
    app.m_nStopWatchPosition = dialog.m_nStopWatchPosition;
    app.m_bForegroundScreenActive = dialog.m_bForegroundScreenActive;
    app.m_nFGScreenSize = dialog.m_nFGScreenSize;
    app.m_bFGRightJustified = dialog.m_bFGRightJustified;
    app.m_bDoCaption = dialog.m_bDoCaption;
    app.m_bShowCCAP = dialog.m_bShowCCAP;
    // Same split as before the dialog: only the setting the box stood for is written.
    if (app.m_bMultipleMonitors)
        app.m_bDualScreen = dialog.m_bDualScreen;
    else
        app.m_bWindowPrompter = dialog.m_bDualScreen;
    // The dialog's INT_PTR holding a monitor handle's value is narrowed to the application's int.
    app.m_nPrompterScreen = (int)dialog.m_nPrompterScreen;

    // The profile at once: the same set the program writes at exit.
    app.SaveSettings();
}

// The chosen face, size, style and colour go to the application right away. The font is not saved
// here.
void CPrompterOptions::OnPrompterFont()
{
    CTXWordsApp& app = App();
    // The sample box shows "Marquill". When the stored face is not installed, the dialog opens on
    // the face the system draws it with. If the user keeps that face, the stored face comes back
    // in m_lf.
    CPFontDialog dialog(&app.m_lfPrompter, "Marquill", nullptr);
    // The colour shown in the effects group is the same prompter text colour that General Options
    // edits, so changing it here changes that setting too.
    dialog.m_cf.rgbColors = app.m_crFontColor;
    if (dialog.DoModal() != IDOK)
        return;
    // m_lf already holds any face restored by CPFontDialog::DoModal, together with the size and
    // style the user chose.
    app.m_lfPrompter = dialog.m_lf;
    app.m_crFontColor = dialog.GetColor();
}
