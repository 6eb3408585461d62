// A 60-minute script in the program's script window: what typing 1,000 characters costs
// (each through the view's field filter, the edit, the layout and the repaint), the time
// from a key stroke to its pixels on the screen (real key strokes through the program's pump,
// at the top and at the end, beside the system's RichEdit window with the same text), and
// the time from Prompt Now (F2) to the prompter's first painted frame, and from Esc to its
// close after Prompt Now and after the same script prompted as a show, beside the floor: a
// plain full-screen window over the program closed the same way (five of each, in turn).
// "prompter" as the argument measures the prompter's start and close alone.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BrovanexModule.h"
#include "MarquillCmdWnd.h"
#include "MarquillResource.h"
#include "app/TXWords.h"
#include "editor/ScriptConcern.h"
#include "editor/ScriptDoc.h"
#include "editor/ScriptView.h"
#include "program/MainFrame.h"
#include "program/Program.h"
#include "shows/ShowConcern.h"
#include "shows/ShowFile.h"
#include "shows/ShowView.h"

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// The pixels of a strip of the screen.
std::vector<DWORD> ScreenStrip(const RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(dc, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), pixels.data(), &info, DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// Milliseconds from a real key stroke ('x') to a change of the screen's pixels just right
// of the caret (the caret itself, which blinks, left out), running the thread's messages
// through pump; each of keys strokes at the caret placed by place. Sorted; -1 for a key
// whose pixels did not change within two seconds.
std::vector<double> KeyToPixels(HWND wnd, const std::function<void()>& place,
                                const std::function<void()>& pump, int keys)
{
    std::vector<double> each;
    for (int i = 0; i < keys; ++i) {
        place();
        for (int settle = 0; settle < 5; ++settle) {
            pump();
            ::UpdateWindow(wnd);
        }
        POINT caret = {0, 0};
        ::GetCaretPos(&caret);
        ::ClientToScreen(wnd, &caret);
        const RECT strip = {caret.x + 3, caret.y + 2, caret.x + 40, caret.y + 14};
        const std::vector<DWORD> before = ScreenStrip(strip);
        INPUT key[2] = {};
        key[0].type = key[1].type = INPUT_KEYBOARD;
        key[0].ki.wVk = key[1].ki.wVk = 'X';
        key[1].ki.dwFlags = KEYEVENTF_KEYUP;
        const auto t0 = Clock::now();
        ::SendInput(2, key, sizeof(INPUT));
        double ms = -1;
        while (Ms(t0, Clock::now()) < 2000) {
            pump();
            if (ScreenStrip(strip) != before) {
                ms = Ms(t0, Clock::now());
                break;
            }
        }
        each.push_back(ms);
    }
    std::sort(each.begin(), each.end());
    return each;
}

void PrintKeyFigures(const char* who, const char* where, const std::vector<double>& ms)
{
    std::printf("key to pixels, %s, at the %s (%d keys): min %.1f, median %.1f, max %.1f ms\n", who,
                where, static_cast<int>(ms.size()), ms.front(), ms[ms.size() / 2], ms.back());
}

// The system's RichEdit window (the newest the system has) with the same text, in a window
// of the program's script window's size, brought to the front.
void SystemKeyFigures(const std::string& script, const RECT& frame)
{
    const char* cls = ::LoadLibraryA("msftedit.dll") ? "RICHEDIT50W"
        : ::LoadLibraryA("riched20.dll")             ? "RichEdit20A"
                                                     : nullptr;
    if (!cls) {
        std::printf("key to pixels, system RichEdit: no RichEdit control\n");
        return;
    }
    HWND top = ::CreateWindowExA(0, "STATIC", "RichEdit", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 frame.left, frame.top, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
    RECT client;
    ::GetClientRect(top, &client);
    HWND rich = ::CreateWindowExA(
        0, cls, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
        client.right, client.bottom, top, nullptr, nullptr, nullptr);
    const UINT limitText = WM_USER + 53; // EM_EXLIMITTEXT (richedit.h clashes with the engine)
    ::SendMessageA(rich, limitText, 0, 0x7FFFFFFF);
    ::SetWindowTextA(rich, script.c_str());
    ::SetForegroundWindow(top);
    ::SetFocus(rich);
    auto pump = [] {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    };
    for (const bool atEnd : {false, true}) {
        auto place = [&] {
            const LPARAM at = atEnd ? static_cast<LPARAM>(::GetWindowTextLengthA(rich)) : 0;
            ::SendMessageA(rich, EM_SETSEL, static_cast<WPARAM>(at), at);
            ::SendMessageA(rich, EM_SCROLLCARET, 0, 0);
        };
        PrintKeyFigures("system RichEdit", atEnd ? "end" : "top",
                        KeyToPixels(rich, place, pump, 15));
    }
    ::DestroyWindow(top);
}

// Milliseconds from Esc in the prompter until the prompter has gone and its run has ended
// (the caret back in the script or the rundown); -1 when it did not close.
double EscToClosed()
{
    // The key posted, as the system hands it over, and the queue taken before each wait, as
    // the program's loop takes it (a wait first would sleep past what the key posted).
    const auto t0 = Clock::now();
    g_pPrompter->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    for (;;) {
        Pump();
        if (!g_pPrompter || Ms(t0, Clock::now()) >= 10000)
            break;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return g_pPrompter ? -1 : Ms(t0, Clock::now());
}

// The floor: a plain full-screen window in front of the program, closed by the system's
// own WM_CLOSE handling (the program's window activated again), measured as the prompter's
// close is.
double FloorClose()
{
    HWND plain = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                   ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                                   nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(plain);
    ::UpdateWindow(plain);
    Pump();
    const auto t0 = Clock::now();
    ::PostMessageA(plain, WM_CLOSE, 0, 0);
    for (;;) {
        Pump();
        if (!::IsWindow(plain) || Ms(t0, Clock::now()) >= 10000)
            break;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return Ms(t0, Clock::now());
}

void PrintFigures(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s (%d times): min %.1f, median %.1f, max %.1f ms\n", what,
                static_cast<int>(ms.size()), ms.front(), ms[ms.size() / 2], ms.back());
}

// The script as a file of RTF paragraphs, and a show of that one script.
std::string WriteOneScriptShow(const std::string& folder, const std::string& script)
{
    std::string rtf = "{\\rtf1\\ansi ";
    for (char c : script)
        rtf += c == '\n' ? std::string("\\par ") : std::string(1, c);
    rtf += "}";
    const std::string scriptPath = folder + "script.rtf";
    if (!AfxSafeSaveFile(scriptPath.c_str(), rtf.data(), rtf.size(), nullptr))
        return std::string();
    CColInfo header;
    CObList rows;
    CFileInfo* row = new CFileInfo;
    row->Slug = "Council";
    row->ScriptPath = scriptPath.c_str();
    rows.AddTail(row);
    CFileInfo* eos = new CFileInfo;
    eos->RowType = ROW_END_OF_SHOW;
    eos->Slug = "{EndOfShow}";
    rows.AddTail(eos);
    const std::string showPath = folder + "council.shw";
    const BOOL written = CShowFile::Write(showPath.c_str(), header, rows);
    CShowFile::DeleteRows(rows);
    return written ? showPath : std::string();
}
} // namespace

int main(int argc, char** argv)
{
    const bool prompterOnly = argc > 1 && std::string(argv[1]) == "prompter";
    CTXWordsApp app;
    // The program's concerns: Prompt Now is prompting's.
    AddMarquillConcerns(app);
    if (!app.FirstInstance()) {
        std::printf("another instance runs\n");
        return 1;
    }
    app.m_bPowerPointAvailable = 1;
    CScriptConcern::AddScriptTemplate(app);
    app.EnumMonitors();
    // The grid library and its window class, as the program starts them: the rundown's grid.
    GridInit();
    WNDCLASSA gridClass = {};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), "GXWND", &gridClass)) {
        gridClass.style = CS_GLOBALCLASS | CS_DBLCLKS;
        gridClass.lpfnWndProc = ::DefWindowProcA;
        gridClass.hInstance = AfxGetInstanceHandle();
        gridClass.lpszClassName = "GXWND";
        AfxRegisterClass(&gridClass);
    }
    if (!CreateMainFrame(app))
        return 1;
    CScriptConcern::RegisterScriptFormats(app);
    app.m_pDocManager->OnFileNew();
    CFrameWnd* child = static_cast<CMainFrame*>(app.m_pMainWnd)->GetActiveFrame();
    CTXWordsDoc* doc = static_cast<CTXWordsDoc*>(child->GetActiveDocument());
    CMyTXWordsView* view = doc->GetScriptView();
    CTXTextControl* control = view->GetTextControl();

    // 10,800 words: an hour at 180 words a minute, in paragraphs of 40 words.
    std::string script;
    const char* words[] = {"the", "council", "voted", "tonight", "to", "close", "harbour", "road"};
    for (int w = 0; w < 10800; ++w)
        script += std::string(words[w % 8]) + (w % 40 == 39 ? "\n" : " ");
    control->LoadFromMemory(script.data(), script.size(), TXFORMAT_TEXT);
    Pump();
    std::printf("script: %ld characters, ERT %s\n", static_cast<long>(script.size()),
                (LPCSTR)CTXWordsDoc::GetReadingTime(view->GetReadingCharacters()));

    if (!prompterOnly) {
        // Typing in the middle, as the pump delivers keys: the view's filter, then the control.
        control->SetSel(static_cast<long>(script.size() / 2), static_cast<long>(script.size() / 2));
        const int n = 1000;
        auto t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            MSG msg = {control->m_hWnd, WM_CHAR, static_cast<WPARAM>(i % 7 == 6 ? ' ' : 'x'), 1};
            if (!view->PreTranslateMessage(&msg))
                control->SendMessage(msg.message, msg.wParam, msg.lParam);
            ::UpdateWindow(control->m_hWnd);
        }
        auto t1 = Clock::now();
        std::printf(
            "typing %d characters into the 60-minute script: %.1f ms (%.3f ms a character)\n", n,
            Ms(t0, t1), Ms(t0, t1) / n);

        // A character as the writer sees it: the key through the window, then the idle update of
        // the bars (the reading time, the caret's page and line), at the top and at the end,
        // beside the control's own cost (the key and the repaint alone).
        for (const bool atEnd : {false, true}) {
            double window = 0, own = 0;
            for (int i = 0; i < 200; ++i) {
                const long at =
                    atEnd ? static_cast<long>(control->Core().SnapshotText().text.size()) : 0;
                control->SetSel(at, at);
                app.OnIdle(0);
                auto a = Clock::now();
                MSG msg = {control->m_hWnd, WM_CHAR, static_cast<WPARAM>(i % 7 == 6 ? ' ' : 'x'),
                           1};
                if (!view->PreTranslateMessage(&msg))
                    control->SendMessage(msg.message, msg.wParam, msg.lParam);
                ::UpdateWindow(control->m_hWnd);
                app.OnIdle(0);
                auto b = Clock::now();
                control->SendMessage(WM_CHAR, 'y', 1);
                ::UpdateWindow(control->m_hWnd);
                auto c = Clock::now();
                window += Ms(a, b);
                own += Ms(b, c);
            }
            std::printf("a character at the %s: %.3f ms in the window with its bars, %.3f ms the "
                        "control's own (%.2f times)\n",
                        atEnd ? "end" : "top", window / 200, own / 200, window / own);
        }

        // A key stroke to its pixels on the screen, as the writer types: the program's window in
        // front, keys through the system's input and the program's pump.
        {
            CWnd* frame = app.m_pMainWnd;
            frame->ShowWindow(SW_SHOWNORMAL);
            frame->SetForegroundWindow();
            control->SetFocus();
            auto pump = [&] {
                MSG msg;
                while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
                    app.PumpMessage();
            };
            for (const bool atEnd : {false, true}) {
                auto place = [&] {
                    const long at =
                        atEnd ? static_cast<long>(control->Core().SnapshotText().text.size()) : 0;
                    control->SetSel(at, at);
                };
                PrintKeyFigures("Marquill", atEnd ? "end" : "top",
                                KeyToPixels(control->m_hWnd, place, pump, 15));
            }
            RECT rect;
            frame->GetWindowRect(&rect);
            SystemKeyFigures(script, rect);
            frame->SetForegroundWindow();
        }
    }

    // The same script as a show's one script, for the show's path.
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    const std::string folder =
        std::string(temp) + "mqbench_" + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string showPath = WriteOneScriptShow(folder, script);
    CShowView* show = CShowConcern::GetShowView(app);
    if (showPath.empty() || show == nullptr) {
        std::printf("no show to prompt\n");
        return 1;
    }
    {
        AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST&) {
            return AFX_MODAL_REPLY::Answer(IDOK, showPath.c_str());
        });
        show->OnOpenShow();
        AfxSetModalAnswerer(previous);
    }
    app.m_bWindowPrompter = app.m_bDualScreen = app.m_bForegroundScreenActive = 0;
    app.m_bDoCaption = 0;
    app.m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    Pump();

    // In turn, so that each sees the same load: F2 in the script and Esc, Prompt Show in the
    // rundown and Esc (the same script), and the floor.
    std::vector<double> startNow, startShow, escNow, escShow, floor;
    int paragraphs = 0;
    for (int round = 0; round < 5; ++round) {
        // F2 through the accelerators, the program's window in front and the caret in the
        // script: the script read as RTF, the prompter made and its first frame painted
        // (OnPromptNow paints it before returning).
        app.m_pMainWnd->SetForegroundWindow();
        child->ActivateFrame();
        control->SetFocus();
        control->SetSel(0, 0);
        Pump();
        MSG f2 = {control->m_hWnd, WM_KEYDOWN, VK_F2, 1};
        const auto t0 = Clock::now();
        if (!app.PreTranslateMessage(&f2))
            control->SendMessage(f2.message, f2.wParam, f2.lParam);
        if (g_pPrompter)
            ::UpdateWindow(g_pPrompter->m_hWnd);
        const auto t1 = Clock::now();
        if (!g_pPrompter) {
            std::printf("no prompter was started\n");
            return 1;
        }
        startNow.push_back(Ms(t0, t1));
        paragraphs = static_cast<int>(g_pPrompter->m_lstParagraphs.GetCount());
        // Esc to the prompter closed and the caret back in the script: the close itself (its
        // threads, the paragraph handed back, its images and paragraphs freed) and the run's
        // end.
        escNow.push_back(EscToClosed());
        if (escNow.back() < 0) {
            std::printf("the prompter did not close within 10 seconds\n");
            return 1;
        }

        // Prompt Show from the rundown, and Esc: the close and the run's end by the show's
        // path.
        show->SetFocus();
        Pump();
        const auto t2 = Clock::now();
        app.m_pMainWnd->SendMessage(WM_COMMAND, IDM_PROMPT_SHOW, 0);
        if (g_pPrompter)
            ::UpdateWindow(g_pPrompter->m_hWnd);
        const auto t3 = Clock::now();
        if (!g_pPrompter) {
            std::printf("no prompter was started for the show\n");
            return 1;
        }
        startShow.push_back(Ms(t2, t3));
        escShow.push_back(EscToClosed());
        if (escShow.back() < 0) {
            std::printf("the show's prompter did not close within 10 seconds\n");
            return 1;
        }

        floor.push_back(FloorClose());
    }
    std::printf("prompter: %d paragraphs\n", paragraphs);
    PrintFigures("F2 to the prompter's first frame", startNow);
    PrintFigures("Prompt Show to the prompter's first frame", startShow);
    PrintFigures("Esc to the prompter closed, after Prompt Now", escNow);
    PrintFigures("Esc to the prompter closed, after a show", escShow);
    PrintFigures("floor: Esc's close of a plain full-screen window", floor);

    show->m_bShowOpen = 0; // nothing is saved on the way out
    ::DeleteFileA(showPath.c_str());
    ::DeleteFileA((folder + "script.rtf").c_str());
    ::RemoveDirectoryA(folder.c_str());
    doc->SetModifiedFlag(FALSE);
    app.CloseAllDocuments(TRUE);
    if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd))
        app.m_pMainWnd->DestroyWindow();
    ::UnregisterClassA(kMarquillWindowClass, AfxGetInstanceHandle());
    return 0;
}
