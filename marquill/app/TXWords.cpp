// Start-up, exit and the application-wide commands of Marquill.
#include "TXWords.h"

#include <algorithm>

#include "AppConcern.h"
#include "BrovanexModule.h"
#include "CaptionLine.h"
#include "CommandSwitches.h"
#include "MarquillCmdWnd.h"
#include "PromptDefs.h"
#include "controls/GXControlFactory.h"
#include "core/GXStartup.h"
#include "MarquillResource.h"

const char kMarquillWindowClass[] = "MarquillClass";
const char kMarquillClosingProperty[] = "MarquillClosing";

namespace {
// Whether this instance registered the main window class (and so unregisters it).
bool g_bRegisteredWindowClass = false;
// At most one caption line at a slow encoder's pace.
const DWORD kCaptionLineCloseWaitMs = 10000;
} // namespace

BEGIN_MESSAGE_MAP(CTXWordsApp, CWinApp)
    ON_COMMAND(IDM_RESET_PROMPTER_SPEEDS, &CTXWordsApp::OnResetPrompterSpeeds)
    ON_COMMAND(IDM_LOOP, &CTXWordsApp::OnLoop)
    ON_UPDATE_COMMAND_UI(IDM_LOOP, &CTXWordsApp::OnUpdateLoop)
    ON_COMMAND(IDM_CC_SETUP, &CTXWordsApp::OnCloseCaptionSetup)
    ON_COMMAND(ID_HELP_INDEX, &CTXWordsApp::OnHelpTopics)
    ON_COMMAND(ID_HELP, &CTXWordsApp::OnHelpTopics)
    ON_COMMAND(ID_DEFAULT_HELP, &CTXWordsApp::OnHelpTopics)
    ON_COMMAND(ID_APP_ABOUT, &CTXWordsApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()

CTXWordsApp::CTXWordsApp()
    : CWinApp("Marquill"), m_bMultipleMonitors(FALSE), m_rcVirtualDesktop {0, 0, 0, 0},
      m_nMonitorCount(0), m_nSpeedProgramming(0), m_bPowerPointAvailable(0),
      m_pScriptTemplate(nullptr), m_pShowTemplate(nullptr), m_pRundownTabWnd(nullptr),
      m_bDirectPrompt(false), m_nAutoStartMode(-1), m_nStartSpeed(-1), m_nLoopMode(-1),
      m_nExitCode(0), m_bPrompting(0), m_pButtonBarWnd(nullptr), m_pStatusBarWnd(nullptr),
      m_nFilterIndex(1), m_bMetric(0), m_bShellOpen(0), m_bSettingsLoaded(false),
      m_bOleInitialized(false)
{
    for (int i = 0; i < kSpeedKeyCount; ++i)
        m_SpeedKeyIndex[i] = i;
    // Every setting starts at its profile default, so nothing is ever written uninitialised.
    SetDefaultSettings();
    char measure[4] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure))
        m_bMetric = measure[0] == '0';
}

CTXWordsApp::~CTXWordsApp()
{
    // The show template is the application's own (File New does not offer it).
    delete m_pShowTemplate;
}

void CTXWordsApp::AddConcern(std::unique_ptr<CAppConcern> concern)
{
    concern->m_pApp = this;
    m_concerns.push_back(std::move(concern));
}

BOOL CTXWordsApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    for (const auto& concern : m_concerns)
        if (concern->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return FALSE;
}

HWND CTXWordsApp::FindRunningInstance()
{
    HWND hWnd = nullptr;
    while ((hWnd = ::FindWindowExA(nullptr, hWnd, kMarquillWindowClass, nullptr)) != nullptr)
        if (::GetPropA(hWnd, kMarquillClosingProperty) == nullptr)
            return hWnd;
    return nullptr;
}

BOOL CTXWordsApp::FirstInstance()
{
    // An instance that is closing is on its way out: a user who starts the program meanwhile
    // gets a window of this one, not the closing one brought forward.
    HWND hWnd = FindRunningInstance();
    if (hWnd != nullptr) {
        HWND hPopup = ::GetLastActivePopup(hWnd);
        if (::IsIconic(hWnd))
            ::ShowWindow(hWnd, SW_RESTORE);
        ::SetForegroundWindow(hPopup);
        g_bRegisteredWindowClass = false;
        return FALSE;
    }
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIconA(wc.hInstance, MAKEINTRESOURCEA(IDI_MARQUILL));
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kMarquillWindowClass;
    if (!::RegisterClassA(&wc))
        return FALSE;
    g_bRegisteredWindowClass = true;
    return TRUE;
}

void CTXWordsApp::ParseSwitches() { ParseSwitches(__argc, __argv); }

void CTXWordsApp::ParseSwitches(int argc, const char* const* argv)
{
    CommandSwitches switches;
    ::ParseSwitches(switches, argc, argv);
    m_bDirectPrompt = switches.direct;
    m_strCmdLineFile = switches.file.c_str();
    m_nAutoStartMode = switches.autoStart;
    m_nStartSpeed = switches.speedDigit;
    m_nLoopMode = switches.loopMode;
}

void CTXWordsApp::CheckPowerPoint()
{
    CLSID clsid;
    m_bPowerPointAvailable =
        SUCCEEDED(::CLSIDFromProgID(L"Powerpoint.Application", &clsid)) ? 1 : 0;
}

void CTXWordsApp::RegisterShellTypes()
{
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    // The document manager's own registration, once more with the same types.
    if (m_pDocManager)
        m_pDocManager->RegisterShellFileTypes(TRUE);
}

void CTXWordsApp::SetupDocumentsFolder()
{
    char profile[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableA("userprofile", profile, sizeof profile);
    if (length > 0 && length < sizeof profile)
        m_strDocumentsFolder = CString(profile) + "\\personal\\Marquill";
    else
        m_strDocumentsFolder = "c:\\My Documents\\Marquill";
    if (::GetFileAttributesA(m_strDocumentsFolder) == INVALID_FILE_ATTRIBUTES)
        ::CreateDirectoryA(m_strDocumentsFolder, nullptr);
}

BOOL CTXWordsApp::InitInstance()
{
    // 1. One instance per desktop.
    if (!FirstInstance())
        return FALSE;
    // 2. Our own switches, then the standard parse (its shell command runs at step 15).
    ParseSwitches();
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // 3. The splash, up while the editor starts (gone when start-up returns).
    CSplashWnd startSplash;
    if (!m_bDirectPrompt)
        startSplash.Show();
    // 4. OLE, control containment and the 3D look.
    if (FAILED(::OleInitialize(nullptr))) {
        AfxMessageBox("OLE INIT FAILED");
        return FALSE;
    }
    m_bOleInitialized = true;
    AfxEnableControlContainer();
    Enable3dControls();
    // 5. Slide-show instructions only where the presentation program is installed.
    CheckPowerPoint();
    // 6. Brovanex's grid library (with its resources), then this program's own copy (a
    // setting for both goes through GridChangeBothLibraryStates).
    GridInit();
    GXStartGridLibrary(0x600, new CGXControlFactory, 0, 0);
    // 7. The profile, the help file and a recent-file list of four.
    SetRegistryKey("QEL\\Television\\Apps");
    m_strHelpPath = GetHelpFilePath();
    LoadStdProfileSettings(4);
    // 8. Settings.
    LoadSettings();

    // 9. Direct prompting: no editor; the prompter is the main window.
    if (m_bDirectPrompt) {
        if (m_nStartSpeed >= 0)
            m_nDefaultSpeed = std::min(std::max(m_nStartSpeed, 0), kSpeedKeyCount - 1);
        if (m_nAutoStartMode == 2)
            m_nLoopMode = 2;
        if (m_nLoopMode == 0 || m_nLoopMode == 1)
            m_bPromptContinous = m_nLoopMode;
        else if (m_nLoopMode == 2)
            m_bPromptContinous = 0;
        m_splash.Show(); // stays behind the prompter for the whole run
        // The run's prompter comes from the concern that prompts a file (prompting).
        const bool started =
            std::any_of(m_concerns.begin(), m_concerns.end(),
                        [](const auto& concern) { return concern->StartDirectRun(); });
        if (!started) {
            // Nothing to prompt on: end the run instead of waiting with no window.
            m_nExitCode = 2;
            return FALSE;
        }
        return TRUE;
    }

    // 10. The concerns' templates: the script template (its document manager first).
    for (const auto& concern : m_concerns)
        concern->AddTemplates();
    // 12. The shell opens our documents in this program.
    RegisterShellTypes();
    // 13. Monitors, 14. the concerns' windows: the main frame.
    EnumMonitors();
    for (const auto& concern : m_concerns)
        if (!concern->CreateWindows())
            return FALSE;
    // 15. The shell command.
    if (!RunShellCommand(cmdInfo))
        return FALSE;
    // 16. The documents folder.
    SetupDocumentsFolder();
    // 17. The concerns' last steps: the script formats of the file dialogs.
    for (const auto& concern : m_concerns)
        concern->FinishStartup();
    return TRUE;
}

int CTXWordsApp::ExitInstance()
{
    if (m_bDirectPrompt)
        for (const auto& concern : m_concerns)
            concern->EndDirectRun();
    m_splash.Hide();
    // The last prompter's caption line may still be finishing its line: the encoder gets
    // its reset before the program goes.
    WaitForCaptionLinesClosed(kCaptionLineCloseWaitMs);
    if (g_bRegisteredWindowClass) {
        ::UnregisterClassA(kMarquillWindowClass, AfxGetInstanceHandle());
        g_bRegisteredWindowClass = false;
    }
    // A direct run writes nothing; neither does a run that never read the profile (a second
    // instance must not overwrite the first one's settings with defaults).
    if (!m_bDirectPrompt && m_bSettingsLoaded)
        SaveSettings();
    else {
        // Nor the recent files, which the framework's exit would write.
        delete m_pRecentFileList;
        m_pRecentFileList = nullptr;
    }
    if (m_bOleInitialized) {
        ::OleUninitialize();
        m_bOleInitialized = false;
    }
    const int code = CWinApp::ExitInstance();
    return m_nExitCode ? m_nExitCode : code;
}

namespace {
// A key the Edit menu names (Ctrl+Z, Y, X, C, V, A) pressed in a box that edits a line of text of
// its own (an edit box answers that it selects its text: a toolbar's font box, a rundown cell
// being edited): the box's, not a command for the window behind it.
bool IsEditBoxKey(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd == nullptr || ::GetKeyState(VK_CONTROL) >= 0 ||
        ::GetKeyState(VK_MENU) < 0)
        return false;
    switch (pMsg->wParam) {
    case 'Z':
    case 'Y':
    case 'X':
    case 'C':
    case 'V':
    case 'A':
        break;
    default:
        return false;
    }
    return (::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, (LPARAM)pMsg) &
            DLGC_HASSETSEL) != 0;
}
} // namespace

BOOL CTXWordsApp::PreTranslateMessage(MSG* pMsg)
{
    // The prompter window cannot be moved or sized while it is up.
    if (g_pPrompter && g_pPrompter->GetSafeHwnd() && pMsg->hwnd == g_pPrompter->GetSafeHwnd()) {
        switch (pMsg->message) {
        case WM_MOVE:
        case WM_SIZE:
        case WM_NCLBUTTONDOWN:
        case WM_SIZING:
        case WM_MOVING:
            return TRUE;
        }
    }
    // The keys of the Edit menu's commands (the script's keys) stay an edit box's own.
    if (IsEditBoxKey(pMsg))
        return FALSE;
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CTXWordsApp::IsIdleMessage(MSG* pMsg)
{
    // The prompter's scroll ticks (up to 83 a second) change nothing the bars and menus show;
    // updating every toolbar button and pane after each one took the time the ticks need.
    if (pMsg->message == WM_PROMPTER_TICK && g_pPrompter && pMsg->hwnd != nullptr &&
        pMsg->hwnd == g_pPrompter->GetSafeHwnd())
        return FALSE;
    return CWinApp::IsIdleMessage(pMsg);
}

void CTXWordsApp::OnResetPrompterSpeeds()
{
    m_SpeedKeys = DefaultSpeedKeys();
    SaveSpeedKeys();
}

void CTXWordsApp::OnLoop() { m_bPromptContinous = m_bPromptContinous ? 0 : 1; }

void CTXWordsApp::OnUpdateLoop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bPromptContinous ? 1 : 0);
}

CDocument* CTXWordsApp::OpenDocumentFile(LPCSTR lpszFileName)
{
    CDocument* pDocument = CWinApp::OpenDocumentFile(lpszFileName);
    if (m_pMainWnd && m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        ::SendMessageA(static_cast<CMDIFrameWnd*>(m_pMainWnd)->m_hWndMDIClient, WM_MDITILE, 0, 0);
    return pDocument;
}
