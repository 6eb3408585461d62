// The main frame's bars: the main toolbar and the rundown's toolbar from their resources with
// their buttons in order, the status bar at the bottom as the message bar, and the PowerPoint instructions docked just
// right of the main toolbar only where slide shows can be run; the shell's file types, the
// recent scripts and Exit on the File menu, the bars on the View menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "AppTestSupport.h"
#include "MarquillResource.h"
#include "editor/ScriptConcern.h"
#include "program/MainFrame.h"
#include "program/Program.h"

namespace {

class MainFrameBars : public AppFixture
{
protected:
    void TearDown() override
    {
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd && ::IsWindow(m_app.m_pMainWnd->m_hWnd))
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT)
                ::DispatchMessageA(&msg);
        ::UnregisterClassA(kMarquillWindowClass, AfxGetInstanceHandle());
        AppFixture::TearDown();
    }
    CMainFrame* Build(int bPowerPoint)
    {
        EXPECT_TRUE(m_app.FirstInstance());
        m_app.m_bPowerPointAvailable = bPowerPoint;
        CScriptConcern::AddScriptTemplate(m_app);
        m_app.EnumMonitors();
        EXPECT_TRUE(CreateMainFrame(m_app));
        return static_cast<CMainFrame*>(m_app.m_pMainWnd);
    }
    static CRect ScreenRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect;
    }
};

TEST_F(MainFrameBars, TheMainToolbarAndTheStatusBar)
{
    CMainFrame* pFrame = Build(0);
    ASSERT_NE(pFrame, nullptr);
    CToolBar& toolbar = pFrame->m_wndToolBar;
    ASSERT_TRUE(::IsWindowVisible(toolbar.m_hWnd));
    CString text;
    toolbar.GetWindowText(text);
    EXPECT_STREQ(text, "ToolBar");
    const UINT expected[] = {57600, 57601, 57603, 0,     57607, 57609, 0, 57635, 57634, 57637,
                             0,     57643, 57644, 57636, 0,     32841, 0, 32973, 57666, 32998};
    ASSERT_EQ(toolbar.GetButtonCount(), (int)std::size(expected));
    for (int i = 0; i < (int)std::size(expected); ++i)
        EXPECT_EQ(toolbar.GetItemID(i), expected[i]) << i;

    CStatusBar& status = pFrame->m_wndStatusBar;
    ASSERT_TRUE(::IsWindowVisible(status.m_hWnd));
    EXPECT_EQ(pFrame->GetMessageBar(), &status);
    EXPECT_EQ(m_app.m_pStatusBarWnd, &status);
    CRect client;
    pFrame->GetClientRect(&client);
    pFrame->ClientToScreen(&client);
    EXPECT_EQ(ScreenRect(status).bottom, client.bottom);
    EXPECT_EQ(ScreenRect(toolbar).top, client.top);
    EXPECT_EQ(pFrame->m_wndPowerPointBar.GetSafeHwnd(), nullptr);

    // The rundown's toolbar, a plain toolbar of its own hidden until a show is open: the
    // show's scripts, their numbers, then prompting the show or the selected script.
    CToolBar& rundown = pFrame->m_wndRundownToolBar;
    ASSERT_NE(rundown.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(rundown.IsWindowVisible());
    const UINT rundownButtons[] = {IDM_NEW_SHOW_SCRIPT,    IDM_OPEN_SHOW_SCRIPT,
                                   IDM_REMOVE_SHOW_SCRIPT, 0,
                                   IDM_NUMBER_SCRIPTS,     0,
                                   IDM_PROMPT_SHOW,        IDM_PROMPT_SELECTED_SCRIPT};
    ASSERT_EQ(rundown.GetButtonCount(), (int)std::size(rundownButtons));
    for (int i = 0; i < (int)std::size(rundownButtons); ++i)
        EXPECT_EQ(rundown.GetItemID(i), rundownButtons[i]) << i;
    EXPECT_EQ(rundown.GetStyle() & TBSTYLE_FLAT, 0u);
    EXPECT_NE(rundown.GetBarStyle() & CBRS_SIZE_DYNAMIC, 0u);
    EXPECT_EQ(rundown.m_dwDockStyle & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_ANY);

    // The headers bar exists for its images only: hidden, off the screen.
    CToolBar& headers = pFrame->m_wndHeadersBar;
    ASSERT_NE(headers.GetSafeHwnd(), nullptr);
    EXPECT_EQ(headers.GetButtonCount(), 4);
    EXPECT_EQ(headers.GetItemID(0), 32959u);
    EXPECT_FALSE(::IsWindowVisible(headers.m_hWnd));
    EXPECT_LT(ScreenRect(headers).bottom, 0);

    // The toolbar's first button (and File New) reaches the application: a new script.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
    EXPECT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 1);
}

TEST_F(MainFrameBars, TheHelpMenuIsOnTheMenuBarWithOrWithoutAScript)
{
    CMainFrame* pFrame = Build(1);
    ASSERT_NE(pFrame, nullptr);
    // The last popup of the menu bar, and whether it offers the help topics and the box.
    auto helpMenu = [pFrame] {
        CMenu* pBar = pFrame->GetMenu();
        CString text;
        if (pBar == nullptr || pBar->GetMenuItemCount() == 0)
            return std::string("(no menu)");
        const int last = pBar->GetMenuItemCount() - 1;
        pBar->GetMenuString(last, text, MF_BYPOSITION);
        CMenu* pHelp = pBar->GetSubMenu(last);
        if (pHelp == nullptr)
            return std::string((LPCSTR)text) + " (no popup)";
        CString topics, about;
        pHelp->GetMenuString(ID_HELP_INDEX, topics, MF_BYCOMMAND);
        pHelp->GetMenuString(ID_APP_ABOUT, about, MF_BYCOMMAND);
        return std::string((LPCSTR)text) + ": " + (LPCSTR)topics + ", " + (LPCSTR)about;
    };
    const std::string expected = "&Help: &Help Topics, &About Marquill";
    EXPECT_EQ(helpMenu(), expected);
    // The script windows' menus, with and without the slide-show instructions.
    for (UINT id : {IDR_SCRIPTTYPE_PP, IDR_SCRIPTTYPE}) {
        SCOPED_TRACE(id);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(id));
        const int last = menu.GetMenuItemCount() - 1;
        CString text;
        menu.GetMenuString(last, text, MF_BYPOSITION);
        EXPECT_STREQ(text, "&Help");
        CMenu* pHelp = menu.GetSubMenu(last);
        ASSERT_NE(pHelp, nullptr);
        EXPECT_NE(pHelp->GetMenuState(ID_HELP_INDEX, MF_BYCOMMAND), (UINT)-1);
        EXPECT_NE(pHelp->GetMenuState(ID_APP_ABOUT, MF_BYCOMMAND), (UINT)-1);
    }
    // A script window's menu on the menu bar.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
    ASSERT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 1);
    EXPECT_EQ(helpMenu(), expected);
}

TEST_F(MainFrameBars, ThePowerPointInstructionsSitBesideTheMainToolbar)
{
    CMainFrame* pFrame = Build(1);
    ASSERT_NE(pFrame, nullptr);
    CToolBar& slides = pFrame->m_wndPowerPointBar;
    ASSERT_NE(slides.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(slides.m_hWnd));
    CString text;
    slides.GetWindowText(text);
    EXPECT_STREQ(text, "Power Point Instructions");
    const UINT expected[] = {32986, 32988, 32987, 32991, 32989};
    ASSERT_EQ(slides.GetButtonCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slides.GetItemID(i), expected[i]) << i;
    const CRect main = ScreenRect(pFrame->m_wndToolBar), beside = ScreenRect(slides);
    EXPECT_EQ(beside.top, main.top);
    EXPECT_GE(beside.left, main.right);
}

TEST_F(MainFrameBars, TheShellCommandOpensAFileOrAnEmptyScript)
{
    ASSERT_NE(Build(1), nullptr);
    char folder[MAX_PATH] = {};
    ::GetTempPathA(sizeof folder, folder);
    const std::string present = std::string(folder) + "mq_shell_present.rtf";
    const std::string missing = std::string(folder) + "mq_shell_missing.rtf";
    {
        std::FILE* file = std::fopen(present.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("{\\rtf1 Tonight's headlines.\\par}", file);
        std::fclose(file);
    }
    ::DeleteFileA(missing.c_str());
    struct Case
    {
        int command;
        std::string file;
        int documents; // open afterwards
        CString title; // of the document, when one opened
    } cases[] = {
        {CCommandLineInfo::FileNew, "", 0, ""},
        {CCommandLineInfo::FileOpen, present, 1, "mq_shell_present.rtf"},
        {CCommandLineInfo::FileOpen, missing, 1, ""}, // an empty script instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageBoxRecorder boxes; // the missing file is reported by the document
        CCommandLineInfo info;
        info.m_nShellCommand = (decltype(info.m_nShellCommand))c.command;
        info.m_strFileName = c.file.c_str();
        EXPECT_TRUE(m_app.RunShellCommand(info));
        EXPECT_EQ(m_app.m_bShellOpen, 0);
        EXPECT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), c.documents);
        if (c.documents) {
            CFrameWnd* pChild = static_cast<CMainFrame*>(m_app.m_pMainWnd)->GetActiveFrame();
            ASSERT_NE(pChild, nullptr);
            CDocument* pDoc = pChild->GetActiveDocument();
            ASSERT_NE(pDoc, nullptr);
            if (!c.title.IsEmpty())
                EXPECT_STREQ(pDoc->GetTitle(), c.title);
            else
                EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
        }
        m_app.CloseAllDocuments(TRUE);
    }
    ::DeleteFileA(present.c_str());
}

// A value of the current user's classes ("(none)" when absent).
std::string ClassesValue(const std::string& key)
{
    char value[MAX_PATH * 2] = "";
    DWORD size = sizeof value;
    const std::string path = "Software\\Classes\\" + key;
    if (::RegGetValueA(HKEY_CURRENT_USER, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return "(none)";
    return value;
}

TEST_F(MainFrameBars, StartUpHandsOurDocumentsToTheShell)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\.mqd");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\Marquill.Document");
    ASSERT_NE(Build(1), nullptr);
    m_app.RegisterShellTypes();
    EXPECT_NE(m_app.m_atomApp, 0); // the shell may open documents here
    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    EXPECT_EQ(ClassesValue(".mqd"), "Marquill.Document");
    EXPECT_EQ(ClassesValue("Marquill.Document"), "Marquill Document");
    EXPECT_EQ(ClassesValue("Marquill.Document\\shell\\open\\command"),
              "\"" + std::string(exe) + "\" \"%1\"");
    m_app.UnregisterShellFileTypes();
    EXPECT_EQ(ClassesValue(".mqd"), "(none)");
}

TEST_F(MainFrameBars, AFrameClosedMinimisedKeepsItsStateAsSeven)
{
    CMainFrame* pFrame = Build(0);
    ASSERT_NE(pFrame, nullptr);
    pFrame->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(pFrame->IsIconic());
    const HWND hFrame = pFrame->m_hWnd;
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(m_app.m_nWindowState, 7);
}

// What a copy of the program started while the frame closes would find of it: looked up each
// time the frame or one of its windows is told it is going.
struct ClosingFrameLookups
{
    HWND frame;
    int looks;
    int found; // the times the closing frame was taken for a running instance
};
ClosingFrameLookups* g_pClosingFrameLookups = nullptr;

LRESULT CALLBACK LookUpWhileTheFrameCloses(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* sent = (const CWPSTRUCT*)lParam;
    if (code == HC_ACTION && g_pClosingFrameLookups != nullptr && sent->message == WM_DESTROY) {
        ++g_pClosingFrameLookups->looks;
        if (CTXWordsApp::FindRunningInstance() == g_pClosingFrameLookups->frame)
            ++g_pClosingFrameLookups->found;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

struct HookUnhooker
{
    void operator()(HHOOK hook) const { ::UnhookWindowsHookEx(hook); }
};

TEST_F(MainFrameBars, AClosingFrameIsNoRunningInstanceForACopyStartedMeanwhile)
{
    CMainFrame* pFrame = Build(0);
    ASSERT_NE(pFrame, nullptr);
    const HWND hFrame = pFrame->m_hWnd;
    // Open, the frame is the running instance a copy started now brings forward.
    EXPECT_EQ(CTXWordsApp::FindRunningInstance(), hFrame);

    ClosingFrameLookups lookups = {hFrame, 0, 0};
    g_pClosingFrameLookups = &lookups;
    {
        const std::unique_ptr<std::remove_pointer_t<HHOOK>, HookUnhooker> hook(::SetWindowsHookExA(
            WH_CALLWNDPROC, LookUpWhileTheFrameCloses, nullptr, ::GetCurrentThreadId()));
        EXPECT_NE(hook, nullptr);
        if (hook != nullptr)
            pFrame->SendMessage(WM_CLOSE);
    }
    g_pClosingFrameLookups = nullptr;
    ASSERT_FALSE(::IsWindow(hFrame));
    EXPECT_GT(lookups.looks, 0);
    EXPECT_EQ(lookups.found, 0) << "of " << lookups.looks << " looks";
    EXPECT_EQ(CTXWordsApp::FindRunningInstance(), nullptr);
}

TEST_F(MainFrameBars, TheMenusOpenRecentScriptsShowAndHideTheBarsAndExit)
{
    CMainFrame* pFrame = Build(1);
    ASSERT_NE(pFrame, nullptr);
    char folder[MAX_PATH] = {};
    ::GetTempPathA(sizeof folder, folder);
    const std::string script = std::string(folder) + "mq_recent_script.rtf";
    {
        std::FILE* file = std::fopen(script.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("{\\rtf1 Weather.\\par}", file);
        std::fclose(file);
    }
    m_app.LoadStdProfileSettings(4);
    m_app.AddToRecentFileList(script.c_str());
    CMenu* pFile = pFrame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, 0);
    CString item;
    pFile->GetMenuString(ID_FILE_MRU_FILE1, item, MF_BYCOMMAND);
    EXPECT_EQ(std::string(item).substr(0, 3), "&1 ");
    EXPECT_NE(std::string(item).find("mq_recent_script.rtf"), std::string::npos) << item;
    EXPECT_EQ(pFile->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    pFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    ASSERT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 1);
    m_app.CloseAllDocuments(TRUE);

    // The View menu shows and hides the rich-text bars, checked while they show.
    CMenu* pView = pFrame->GetMenu()->GetSubMenu(1);
    ASSERT_NE(pView, nullptr);
    for (UINT id : {CMainFrame::kButtonBarID, CMainFrame::kStatusBarID}) {
        SCOPED_TRACE(id);
        CControlBar* pBar = pFrame->GetControlBar(id);
        ASSERT_NE(pBar, nullptr);
        for (bool visible : {true, false, true}) {
            pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)pView->m_hMenu, 1);
            EXPECT_EQ((pView->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0, visible);
            EXPECT_EQ(::IsWindowVisible(pBar->m_hWnd) != FALSE, visible);
            pFrame->SendMessage(WM_COMMAND, id);
        }
    }

    // Exit closes the main window.
    pFile = pFrame->GetMenu()->GetSubMenu(0);
    pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, 0);
    EXPECT_EQ(pFile->GetMenuState(ID_APP_EXIT, MF_BYCOMMAND) & MF_GRAYED, 0u);
    const HWND hFrame = pFrame->m_hWnd;
    pFrame->SendMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_FALSE(::IsWindow(hFrame));
    ::DeleteFileA(script.c_str());
}

} // namespace
