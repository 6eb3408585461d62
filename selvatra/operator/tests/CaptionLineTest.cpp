// A prompter closed while a caption goes out to the encoder at its pace (the serial line of
// ccport.sh, with an encoder profile's character pacing on the real clock): the window goes at
// once, only the caption line under way is finished, then the reset, and the next prompter
// opens the port after it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "PrompterOperator.h"
#include "operator_test_support.h"
#include "standins/SerialLineReader.h"
#include "test_host.h"

namespace {

TestPrompter* NewCaptioningPrompter(TestHost& host)
{
    TestPrompter* p = host.NewPrompter(false);
    p->m_bCaptionOn = 1;
    p->m_strCCPort = SerialLineReader::Port();
    p->m_strCCInit = "<init>";
    p->m_strCCReset = "<reset>";
    p->m_strCCEOL = "\r";
    p->m_nCCLineLength = 20;
    p->m_nCCPacing = 40; // a character every 40 ms: almost a second a line
    p->m_nCCWPMPacing = 60;
    p->m_nDefaultSpeed = ps_fast4;
    host.CreateFullScreen(p, 800, 600);
    return p;
}

// Scrolls until the first caption is going out, with later paragraphs queued behind it.
void StartCaptionUnderWay(TestHost& host, SerialLineReader& reader, TestPrompter* p)
{
    p->OnPromptNow(1, 0);
    p->StartStop(false);
    CCaptionWriter* writer = OperatorCaptionWriter(p);
    ASSERT_TRUE(writer);
    const size_t before = reader.Size();
    ASSERT_TRUE(TickUntil(host, [&] {
        return reader.Size() >= before + std::string("<init>alp").size() && writer->Pending() > 0;
    }));
}

} // namespace

TEST(CaptionLineClose, EscClosesAtOnceAndOnlyTheLineUnderWayGoesOut)
{
    SerialLineReader reader;
    ASSERT_TRUE(reader.Available()) << "no serial line (ccport.sh)";
    TestHost host;
    // Paragraphs of three caption lines each: "alpha bravo charlie", "delta echo foxtrot",
    // "golf hotel <n>".
    host.scripts[1] = NumberedLines(8, "alpha bravo charlie delta echo foxtrot golf hotel");
    StartCaptionUnderWay(host, reader, NewCaptioningPrompter(host));

    Key(host.prompter, VK_ESCAPE);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
    // The window went before the caption's later lines could have gone out at their pace.
    const std::string atClose = reader.Bytes();
    EXPECT_EQ(atClose.find("delta"), std::string::npos) << atClose;
    // The line under way ends, then the reset; nothing later.
    const std::string expected = "<init>alpha bravo charlie\r<reset>";
    (void)reader.WaitFor(expected.size(), 10000);
    EXPECT_EQ(reader.WaitQuiet(300), expected);
}

TEST(CaptionLineClose, ANewPrompterOpensThePortOnceTheLastOneHasLetItGo)
{
    SerialLineReader reader;
    ASSERT_TRUE(reader.Available()) << "no serial line (ccport.sh)";
    TestHost host;
    host.scripts[1] = NumberedLines(8, "alpha bravo charlie delta echo foxtrot golf hotel");
    StartCaptionUnderWay(host, reader, NewCaptioningPrompter(host));
    Key(host.prompter, VK_ESCAPE);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));

    // Started at once, while the last line may still be going out: it opens the port after
    // that line has closed it, and captions.
    TestPrompter* next = NewCaptioningPrompter(host);
    EXPECT_TRUE(WaitForCaptionLinesClosed(0)) << "the port opened while the last line held it";
    EXPECT_TRUE(next->m_bCaptionOn);
    host.scripts[1] = "next";
    next->OnPromptNow(1, 0);
    next->StartStop(false);
    ASSERT_TRUE(TickUntil(host, [&] { return !next->m_bRunning; }));
    ASSERT_TRUE(TestHost::PumpUntil(
        [&] { return reader.Bytes().find("<init>next\r") != std::string::npos; }, 10000))
        << reader.Bytes();
    CloseAndWait(host, next);
    // (A port opened again clears what the far end has not read yet: the last reset may be
    // gone from a line as quick as this one.)
    const std::string tail = "<init>next\r<reset>";
    ASSERT_TRUE(TestHost::PumpUntil(
        [&] {
            const std::string bytes = reader.Bytes();
            return bytes.size() >= tail.size() && bytes.substr(bytes.size() - tail.size()) == tail;
        },
        10000))
        << reader.Bytes();
}
