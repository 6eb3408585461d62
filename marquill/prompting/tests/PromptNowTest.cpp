// Prompt Now from a script window: the prompter opens on the test display with the script's
// text, its instruction fields reach the presentation program's stand-in, and closing it
// with Esc puts the caret at the paragraph reached.
#include "ScriptTestSupport.h"

#include "MarquillCmdWnd.h"
#include "MarquillResource.h"
#include "PromptDefs.h"
#include "PromptFaults.h"
#include "PrompterWaits.h"
#include "prompting/DirectPrompt.h"
#include "prompting/ScriptPromptRun.h"
#include "standins/AutomationStandIn.h"

#include <algorithm>
#include <thread>

#include <windows.h>
#include <mmsystem.h> // timeKillEvent

#include "qelstring.h"

namespace {

bool Logged(const AutomationStandIn& server, const std::string& call)
{
    std::vector<std::string> log = server.Log();
    return std::find(log.begin(), log.end(), call) != log.end();
}

class PromptNow : public ScriptFixture
{
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        CTXWordsDoc* doc = NewScript();
        ASSERT_NE(doc, nullptr);
        view = doc->GetScriptView();
        m_app.m_bWindowPrompter = m_app.m_bDualScreen = m_app.m_bForegroundScreenActive = 0;
        m_app.m_bDoCaption = 0;
        m_app.m_nAutoStartMode = -1;
    }
    void TearDown() override
    {
        if (g_pPrompter && g_pPrompter->GetSafeHwnd())
            g_pPrompter->SendMessage(WM_CLOSE);
        EXPECT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
        if (CTXWordsDoc* doc = ActiveScript())
            doc->SetModifiedFlag(FALSE);
        ScriptFixture::TearDown();
    }
    void SetText(const std::string& text)
    {
        view->GetTextControl()->SetSel(0, -1);
        view->GetTextControl()->ReplaceSel(text.c_str());
    }
    // F2 as the user presses it: through the application's accelerators.
    void PressF2()
    {
        MSG msg = {view->GetTextControl()->m_hWnd, WM_KEYDOWN, VK_F2, 1};
        if (!m_app.PreTranslateMessage(&msg))
            view->GetTextControl()->SendMessage(msg.message, msg.wParam, msg.lParam);
    }
    // The text of the paragraph at the prompter's reading line.
    static std::string ReadingText()
    {
        CPromptParagraph* p = g_pPrompter->ParagraphAt(g_pPrompter->m_posPrompter);
        std::string text;
        for (POSITION pos = p ? p->m_lstText.GetHeadPosition() : nullptr; pos;)
            for (const wchar_t* c = p->m_lstText.GetNext(pos)->GetText(); c && *c; ++c)
                text += static_cast<char>(*c);
        return text;
    }
    CMyTXWordsView* view = nullptr;
};

// The rest of the text's line from offset at.
std::string LineAt(const std::string& text, long at)
{
    const size_t from = static_cast<size_t>(at);
    return text.substr(from, text.find('\n', from) - from);
}

std::string Lines(int from, int to)
{
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "Line " + std::to_string(i) + "\n";
    return text;
}

} // namespace

TEST_F(PromptNow, F2PromptsFromTheCaretsParagraphAndEscReturnsToTheOneAtTheReadingLine)
{
    struct Case
    {
        const char* header; // a first line GoToParagraph counts the paragraphs after
        const char* caretAt;
    } cases[] = {{"", "Line 3\n"}, {"[SLUG]\n", "Line 3\n"}, {"[SLUG]\n", "[SLUG]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + "caret at " + c.caretAt);
        SetText(c.header + Lines(1, 80));
        const long caret = static_cast<long>(ViewText(view).find(c.caretAt));
        view->SetSelPair(caret, caret);
        PressF2();
        ASSERT_NE(g_pPrompter, nullptr);
        EXPECT_TRUE(m_app.m_bPrompting);
        ASSERT_TRUE(g_pPrompter->GetSafeHwnd());
        // Full screen on the monitor that holds the editor.
        CRect rect;
        g_pPrompter->GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), ::GetSystemMetrics(SM_CXSCREEN));
        // The prompter starts at the caret's paragraph.
        EXPECT_EQ(ReadingText(), LineAt(ViewText(view), caret));
        // A second Prompt Now while this one runs does nothing.
        CMarquillCmdWnd* running = g_pPrompter;
        Command(IDM_PROMPT_NOW);
        EXPECT_EQ(g_pPrompter, running);

        g_pPrompter->StartStop(false);
        ASSERT_TRUE(TickUntil([] { return g_pPrompter->m_nTopParagraph >= 20; }));
        g_pPrompter->StartStop(true);
        const std::string reading = ReadingText();
        g_pPrompter->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
        EXPECT_FALSE(m_app.m_bPrompting);
        EXPECT_EQ(::GetFocus(), view->GetTextControl()->GetSafeHwnd()) << "the keys went elsewhere";
        // The caret stands at the start of the paragraph the reading line showed.
        const std::string text = ViewText(view);
        const long at = Caret(view);
        EXPECT_TRUE(at == 0 || text[static_cast<size_t>(at) - 1] == '\n');
        EXPECT_EQ(LineAt(text, at), reading);
    }
}

TEST_F(PromptNow, InstructionFieldsReachThePresentationProgram)
{
    AutomationStandIn server;
    ASSERT_TRUE(server.Loaded());
    ASSERT_TRUE(server.Register());
    server.Clear();
    SetText("Opening\n" + Lines(1, 40));
    view->SetSelPair(8, 8);
    {
        ModalAnswers answers([](const AFX_MODAL_REQUEST&) {
            return AFX_MODAL_REPLY::Answer(IDOK, "C:\\Shows\\Evening News.ppt");
        });
        Command(IDM_PP_LOAD);
    }
    view->SetSelPair(8 + 29, 8 + 29); // the start of the line after the load field
    Command(IDM_PP_START);
    m_app.m_bShowPPInst = 1;
    m_app.m_nDefaultSpeed = 8;
    view->SetSelPair(0, 0);
    PressF2();
    ASSERT_NE(g_pPrompter, nullptr);
    g_pPrompter->StartStop(false);
    EXPECT_TRUE(TickUntil([&] { return Logged(server, "ShowObject.call 2008()"); }));
    EXPECT_TRUE(Logged(server, "Presentations.call 2004(\"C:\\Shows\\Evening News.ppt\",0,-1,-1)"));
    g_pPrompter->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
    EXPECT_TRUE(server.Unregister());
}

TEST_F(PromptNow, TheScriptTextIsPreparedBeforeThePrompterReadsIt)
{
    // The text callback only copies what the user-interface thread prepared; it reads no
    // window, so a worker thread may call it.
    SetText("Prepared text");
    CScriptPromptRun run;
    run.Prepare(*view);
    SetText("Changed later");
    qelstring text;
    bool given = false;
    std::thread worker([&] { given = CScriptPromptRun::GetScriptText(&run, 1, text); });
    worker.join();
    EXPECT_TRUE(given); // a script to prompt is a success (the engine drops a failure's text)
    EXPECT_NE(std::string(text).find("Prepared text"), std::string::npos);
    EXPECT_EQ(std::string(text).find("Changed later"), std::string::npos);
    EXPECT_EQ(std::string(text).compare(0, 5, "{\\rtf"), 0);
}

TEST_F(PromptNow, AWindowedPrompterTakesTheMainWindowsRectangle)
{
    SetText(Lines(1, 10));
    m_app.m_bWindowPrompter = 1;
    CRect main;
    Frame()->GetWindowRect(&main);
    Command(IDM_PROMPT_NOW);
    ASSERT_NE(g_pPrompter, nullptr);
    CRect rect;
    g_pPrompter->GetWindowRect(&rect);
    EXPECT_EQ(rect, main);
    EXPECT_EQ(g_pPrompter->m_nWinType, (int)WINTYPE_WINDOW);
    EXPECT_EQ(g_pPrompter->m_nScreens, 0);
}

TEST_F(PromptNow, AWindowedPrompterGoneWithTheMainWindowEndsTheRun)
{
    // The main window can be closed under a windowed prompter: the prompter's window goes
    // with it, unclosed. The run still ends: the prompter stops and is deleted, prompting is
    // off and the caret stands at the paragraph reached.
    SetText(Lines(1, 40));
    const long caret = static_cast<long>(ViewText(view).find("Line 5\n"));
    view->SetSelPair(caret, caret);
    m_app.m_bWindowPrompter = 1;
    Command(IDM_PROMPT_NOW);
    ASSERT_NE(g_pPrompter, nullptr);
    g_pPrompter->StartStop(false);
    ASSERT_TRUE(g_pPrompter->m_bRunning);
    g_pPrompter->DestroyWindow(); // as its owner's destruction does
    ASSERT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
    EXPECT_FALSE(m_app.m_bPrompting);
    EXPECT_EQ(LineAt(ViewText(view), Caret(view)), "Line 5");
}

TEST_F(PromptNow, ARunThatProgramsSpeedsLeavesTheApplicationThePrompterTable)
{
    SetText(Lines(1, 10));
    Command(IDM_PROGRAM_SPEEDS);
    EXPECT_EQ(m_app.m_nSpeedProgramming, 1);
    Command(IDM_PROMPT_NOW);
    ASSERT_NE(g_pPrompter, nullptr);
    // The operator programs a key during the run.
    g_pPrompter->m_speedKeys[0] = std::make_pair(7, 21);
    g_pPrompter->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
    EXPECT_EQ(m_app.m_nSpeedProgramming, 0);
    EXPECT_EQ(m_app.m_SpeedKeys[0], std::make_pair(7, 21));
}

TEST_F(PromptNow, AnInvalidCaptionPortStopsTheCommandWhenCaptionsGoOut)
{
    SetText(Lines(1, 3));
    m_app.m_strCCPort = "99";
    m_app.m_bDoCaption = 1;
    MessageBoxRecorder boxes;
    Command(IDM_PROMPT_NOW);
    EXPECT_EQ(g_pPrompter, nullptr);
    EXPECT_FALSE(m_app.m_bPrompting);
    ASSERT_EQ(boxes.m_texts.size(), 1u);
    EXPECT_NE(boxes.m_texts[0].find("Port 99 is invalid"), std::string::npos);
    // With captions off the port is not needed: the script is prompted.
    m_app.m_bDoCaption = 0;
    Command(IDM_PROMPT_NOW);
    EXPECT_NE(g_pPrompter, nullptr);
}

TEST_F(PromptNow, APrompterThatCannotStartLeavesTheEditorAsItWas)
{
    // Each step of the prompter's start that can fail: the prompter says why, the run leaves
    // nothing behind, and the next F2 prompts.
    for (PromptFault fault : {PromptFault::Timer, PromptFault::Threads, PromptFault::Bitmap}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SetText(Lines(1, 20));
        view->SetSelPair(0, 0);
        {
            MessageBoxRecorder boxes;
            SetPrompterFault(fault);
            PressF2();
            SetPrompterFault(PromptFault::None);
            EXPECT_EQ(g_pPrompter, nullptr);
            EXPECT_FALSE(m_app.m_bPrompting);
            ASSERT_EQ(boxes.m_texts.size(), 1u);
            EXPECT_EQ(boxes.m_texts[0].rfind("The prompter could not start: ", 0), 0u)
                << boxes.m_texts[0];
        }
        // The editor takes keys and commands at once.
        view->SetSelPair(0, 0);
        TypeText(view, "Q");
        EXPECT_EQ(ViewText(view).substr(0, 7), "QLine 1");
        PressF2();
        ASSERT_NE(g_pPrompter, nullptr);
        ASSERT_TRUE(g_pPrompter->GetSafeHwnd());
        EXPECT_TRUE(m_app.m_bPrompting);
        g_pPrompter->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
        EXPECT_FALSE(m_app.m_bPrompting);
    }
}

TEST_F(PromptNow, ACommandLineRunWhosePrompterCannotStartEnds)
{
    const std::string path = TempPath("direct.rtf");
    {
        std::ofstream file(path, std::ios::binary);
        file << "{\\rtf1 Line one\\par}";
    }
    m_app.m_strCmdLineFile = path.c_str();
    CWnd* main = m_app.m_pMainWnd;
    MessageBoxRecorder boxes;
    SetPrompterFault(PromptFault::Timer);
    const BOOL started = CDirectPrompt::PromptDirect(m_app);
    SetPrompterFault(PromptFault::None);
    EXPECT_FALSE(started);
    EXPECT_EQ(g_pPrompter, nullptr);
    EXPECT_FALSE(m_app.m_bPrompting);
    EXPECT_EQ(m_app.m_pMainWnd, main);
    EXPECT_EQ(boxes.m_texts.size(), 1u);
    ::DeleteFileA(path.c_str());
}

TEST_F(PromptNow, TheEndOfADirectRunPausesOnThePrompterClockThenDeletesThePrompter)
{
    // The end of a command-line run: the half-second settle is taken on the prompter's clock.
    fw::ManualClock clock;
    ASSERT_EQ(g_pPrompter, nullptr);
    g_pPrompter = new CMarquillCmdWnd;
    g_pPrompter->m_pClock = &clock;
    m_app.m_bPrompting = 1;
    CDirectPrompt::EndDirectPrompt(m_app);
    EXPECT_EQ(g_pPrompter, nullptr);
    EXPECT_FALSE(m_app.m_bPrompting);
    EXPECT_EQ(clock.Pauses(), std::vector<DWORD> {500});
}
