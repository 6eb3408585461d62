// An encoder unplugged while the prompter captions: the operator is told once, over the
// prompter and without a message box, the presenter's keys and clicks stay with the
// prompter, Esc closes it at once, and the next prompt after the line is back sends the
// opening string and the captions as before.
#include <gtest/gtest.h>

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "PrompterOperator.h"
#include "answers/message_box_answerer.h"
#include "input/real_input.h"
#include "standins/SerialLineReader.h"
#include "test_host.h"

namespace {

// Every message box of the process, answered OK at once and recorded.
class RecordedBoxes
{
public:
    RecordedBoxes()
        : m_answerer([this](const AFX_MESSAGEBOX_REQUEST& request) {
              std::lock_guard<std::mutex> guard(m_lock);
              m_texts.push_back((LPCSTR)request.strText);
              return IDOK;
          })
    { }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_texts;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_texts; // guarded by m_lock (boxes may come from any thread)
    CMessageBoxAnswerer m_answerer; // after what it records, so it ends first
};

TestPrompter* StartCaptioning(TestHost& host, const std::string& script)
{
    host.scripts[1] = script;
    TestPrompter* p = host.NewPrompter(false);
    p->m_bCaptionOn = 1;
    p->m_strCCPort = SerialLineReader::Port();
    p->m_strCCInit = "<init>";
    p->m_strCCReset = "<reset>";
    p->m_strCCEOL = "\r";
    p->m_nCCLineLength = 32;
    p->m_nCCPacing = 20; // the encoder's pace: about a second a paragraph
    p->m_nDefaultSpeed = ps_fast1;
    host.CreateFullScreen(p, 800, 600);
    p->OnPromptNow(1, 0);
    p->SetForegroundWindow();
    return p;
}

// Puts the line back whatever the test's outcome: the other caption tests need it.
struct LineBackAtEnd
{
    SerialLineReader& reader;
    ~LineBackAtEnd() { EXPECT_TRUE(reader.Replug()); }
};

// True when window lies above other in the z-order.
bool Above(HWND window, HWND other)
{
    for (HWND below = ::GetWindow(window, GW_HWNDNEXT); below;
         below = ::GetWindow(below, GW_HWNDNEXT))
        if (below == other)
            return true;
    return false;
}

} // namespace

TEST(CaptionLineNotice, AnUnpluggedEncoderIsToldOnceAndThePrompterKeepsItsKeys)
{
    SerialLineReader reader;
    ASSERT_TRUE(reader.Available()) << "no serial line (ccport.sh)";
    RecordedBoxes boxes;
    LineBackAtEnd lineBack {reader};
    {
        TestHost host;
        TestPrompter* p = StartCaptioning(host, NumberedLines(30, "A caption that takes a while"));
        ASSERT_EQ(::GetForegroundWindow(), p->m_hWnd);
        p->StartStop(false);
        // Pulled out in the middle of the first caption.
        ASSERT_TRUE(TickUntil(host, [&] { return reader.Size() >= 12; }));
        ASSERT_TRUE(reader.Unplug());
        CCaptionNotice* notice = OperatorCaptionNotice(p);
        ASSERT_TRUE(notice);
        ASSERT_TRUE(TestHost::PumpUntil([&] { return notice->IsShown(); }, 10000));
        EXPECT_EQ(notice->Text().rfind("Comm I/O error -> ", 0), 0u) << notice->Text();

        // Over the prompter, which keeps the activation and the keys.
        EXPECT_EQ(::GetWindow(notice->GetSafeHwnd(), GW_OWNER), p->m_hWnd);
        EXPECT_TRUE(Above(notice->GetSafeHwnd(), p->m_hWnd));
        EXPECT_EQ(::GetForegroundWindow(), p->m_hWnd);
        PressKeys({'1'}); // slow 1
        ASSERT_TRUE(TestHost::PumpUntil([&] { return p->m_nStep == 1; }, 5000))
            << "the key did not reach the prompter";
        // A click on the prompter (it stops the display) leaves the notice in front of it.
        ClickClient(p->m_hWnd, POINT {400, 100});
        ASSERT_TRUE(TestHost::PumpUntil([&] { return !p->m_bRunning; }, 5000))
            << "the click did not reach the prompter";
        EXPECT_TRUE(notice->IsShown());
        EXPECT_TRUE(Above(notice->GetSafeHwnd(), p->m_hWnd));

        // Every caption left goes into the dead line, with no box and no second notice.
        p->StartStop(false);
        p->ChangeSpeed(std::pair<int, int>(p->m_nLineHeight, 18));
        ASSERT_TRUE(TickUntil(host, [&] { return p->m_bAtBottom != 0; }));
        CCaptionWriter* writer = OperatorCaptionWriter(p);
        ASSERT_TRUE(TestHost::PumpUntil([&] { return writer->Pending() == 0; }, 10000));
        EXPECT_EQ(notice->Shown(), 1);

        // Esc closes at once: the close waits for no box and no caption's pace.
        PressKeys({VK_ESCAPE});
        ASSERT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
    }
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();

    // Prompting again with the encoder still unplugged: the same one notice, no box.
    {
        TestHost host;
        TestPrompter* p = StartCaptioning(host, NumberedLines(4, "Still unplugged"));
        CCaptionNotice* notice = OperatorCaptionNotice(p);
        ASSERT_TRUE(notice);
        p->StartStop(false);
        ASSERT_TRUE(TickUntil(host, [&] { return p->m_bAtBottom != 0 || !p->m_bRunning; }));
        CCaptionWriter* writer = OperatorCaptionWriter(p);
        ASSERT_TRUE(TestHost::PumpUntil(
            [&] { return writer->Pending() == 0 && notice->Shown() > 0; }, 10000));
        EXPECT_EQ(notice->Shown(), 1);
        EXPECT_EQ(::GetForegroundWindow(), p->m_hWnd);
        PressKeys({VK_ESCAPE});
        ASSERT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
    }
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();

    // The line back, the next prompt opens the encoder and captions as before.
    ASSERT_TRUE(reader.Replug());
    const size_t before = reader.Size();
    {
        TestHost host;
        TestPrompter* p = StartCaptioning(host, NumberedLines(3, "back"));
        p->m_nCCPacing = 0;
        p->StartStop(false);
        ASSERT_TRUE(TickUntil(host, [&] { return p->m_bAtBottom != 0 || !p->m_bRunning; }));
        // Every caption out before the close: a close sends only the line under way.
        CCaptionWriter* writer = OperatorCaptionWriter(p);
        ASSERT_TRUE(TestHost::PumpUntil([&] { return writer->Outstanding() == 0; }, 10000));
        CloseAndWait(host, p);
    }
    const std::string expected = "<init>back 1\rback 2\rback 3\r<reset>";
    ASSERT_GE(reader.WaitFor(before + expected.size()).size(), before + expected.size());
    EXPECT_EQ(reader.WaitQuiet(300).substr(before), expected);
    EXPECT_TRUE(boxes.Texts().empty());
}
