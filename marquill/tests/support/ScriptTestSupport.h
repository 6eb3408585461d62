// What the script tests share: the program's application object with its script template,
// document manager and main frame, a new or opened script, keys through the view's filter,
// and the modal windows answered through the framework's seam.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "AppTestSupport.h"
#include "BrovanexModule.h"
#include "editor/ScriptConcern.h"
#include "editor/ScriptDoc.h"
#include "editor/ScriptView.h"
#include "program/MainFrame.h"
#include "program/Program.h"
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "waits/framework_pump.h"

// Answers the modal windows of one test with the given answerer.
class ModalAnswers
{
public:
    explicit ModalAnswers(AFX_MODAL_ANSWERER answerer)
    {
        m_previous = AfxSetModalAnswerer(std::move(answerer));
    }
    ~ModalAnswers() { AfxSetModalAnswerer(m_previous); }

private:
    AFX_MODAL_ANSWERER m_previous;
};

class ScriptFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_app.FirstInstance());
        m_app.m_bPowerPointAvailable = 1;
        CScriptConcern::AddScriptTemplate(m_app);
        m_app.EnumMonitors();
        StartGridLibrary();
        RegisterGridWindowClass();
        ASSERT_TRUE(CreateMainFrame(m_app));
        CScriptConcern::RegisterScriptFormats(m_app);
    }
    void TearDown() override
    {
        m_app.m_bPrompting = 0;
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd && ::IsWindow(m_app.m_pMainWnd->m_hWnd))
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        Pump();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        ::UnregisterClassA(kMarquillWindowClass, AfxGetInstanceHandle());
        AppFixture::TearDown();
    }
    // Brovanex's grid library started once, as the program starts it before any window: a
    // grid takes its features (the rundown's row dragging among them) from the started
    // library when it is made, so a grid made before the start would lack them.
    static void StartGridLibrary()
    {
        static bool started = false;
        if (!started) {
            GridInit();
            started = true;
        }
    }
    // The grid window class, as the program's start of the grid library registers it (the
    // rundown bar's tab window needs it).
    static void RegisterGridWindowClass()
    {
        WNDCLASSA wc = {};
        if (::GetClassInfoA(AfxGetInstanceHandle(), "GXWND", &wc))
            return;
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "GXWND";
        AfxRegisterClass(&wc);
    }
    static void Pump()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // The program's wait (PumpProgramUntil) with this fixture's application: each message is
    // offered to its PreTranslateMessage first, which relays the mouse to the tool tips.
    [[nodiscard]] bool PumpAsTheProgramUntil(const std::function<bool()>& condition,
                                             DWORD ms = 5000)
    {
        return PumpProgramUntil(m_app, condition, ms);
    }
    CMainFrame* Frame() { return static_cast<CMainFrame*>(m_app.m_pMainWnd); }
    // A new, empty script in its window.
    CTXWordsDoc* NewScript()
    {
        m_app.m_pDocManager->OnFileNew();
        return ActiveScript();
    }
    CTXWordsDoc* Open(const std::string& path)
    {
        return static_cast<CTXWordsDoc*>(m_app.OpenDocumentFile(path.c_str()));
    }
    CTXWordsDoc* ActiveScript()
    {
        CFrameWnd* child = Frame()->GetActiveFrame();
        CDocument* doc = child ? child->GetActiveDocument() : nullptr;
        return doc && doc->IsKindOf(RUNTIME_CLASS(CTXWordsDoc)) ? static_cast<CTXWordsDoc*>(doc)
                                                                : nullptr;
    }
    // A menu command as the frame sends it (routed to the active view).
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    // Whether the view itself enables a command.
    bool Enabled(CMyTXWordsView* view, UINT id)
    {
        struct Probe : CCmdUI
        {
            bool enabled = false;
            void Enable(BOOL on) override { enabled = on != FALSE; }
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(view, FALSE);
        return probe.enabled;
    }
    // Whether a menu item of the frame is enabled (asked as the frame routes a command: the
    // active script's view first, the application and its concerns after).
    bool Enabled(UINT id)
    {
        struct Probe : CCmdUI
        {
            bool enabled = false;
            void Enable(BOOL on) override
            {
                enabled = on != FALSE;
                CCmdUI::Enable(on); // an item its handler set is not looked at again
            }
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(Frame(), TRUE);
        return probe.enabled;
    }
};

// Keys and characters through the view's filter, then to the control as the pump sends them.
inline void PressKey(CMyTXWordsView* view, UINT key)
{
    MSG msg = {view->GetTextControl()->m_hWnd, WM_KEYDOWN, key, 1};
    if (!view->PreTranslateMessage(&msg))
        view->GetTextControl()->SendMessage(msg.message, msg.wParam, msg.lParam);
}

inline void TypeText(CMyTXWordsView* view, const std::string& text)
{
    for (char c : text) {
        MSG msg = {view->GetTextControl()->m_hWnd, WM_CHAR, (WPARAM)(unsigned char)c, 1};
        if (!view->PreTranslateMessage(&msg))
            view->GetTextControl()->SendMessage(msg.message, msg.wParam, msg.lParam);
    }
}

// The script's text and its whole document (formats, fields with their ids and data) as code
// outside the text control reads them: through the control's locked readers, the text as a
// snapshot, the document as a copy that the control saves in its own format (the copy is the
// test's own).
inline std::string ViewText(CMyTXWordsView* view)
{
    return richtext::Utf16ToAnsi(view->GetTextControl()->Core().SnapshotText().text);
}

inline CRichDocument ScriptDocument(CMyTXWordsView* view)
{
    std::string bytes, error;
    CRichDocument copy;
    if (!view->GetTextControl()->Core().Save(TXFORMAT_NATIVE, bytes, error) ||
        !richtext::ReadNative(bytes, copy, error))
        ADD_FAILURE() << "the script's document could not be read: " << error;
    return copy;
}

inline long Caret(CMyTXWordsView* view) { return view->GetSelPair().second; }

inline std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    ::GetTempPathA(sizeof dir, dir);
    return std::string(dir) + "mqscript_" + name;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
