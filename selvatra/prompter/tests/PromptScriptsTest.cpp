// The record list and the script paragraph list: what the host's text callback gives, what a
// break counts for in the look-ahead, the paragraph a run starts at and hands back, and the
// show read again while prompting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/script_rtf_shapes.h"
#include "test_host.h"

namespace {

// The text of a paragraph's runs.
std::wstring TextOf(const CPromptParagraph* p)
{
    std::wstring text;
    for (POSITION r = p->m_lstText.GetHeadPosition(); r;)
        if (const wchar_t* run = p->m_lstText.GetNext(r)->GetText())
            text += run;
    return text;
}

// The reading line's paragraph is the one at m_posPrompter; "(none)" stands in when ParagraphAt
// gives null, so a failed comparison prints a value instead of dereferencing nothing.
std::wstring ReadingText(CPromptBaseWnd* p)
{
    CPromptParagraph* at = p->ParagraphAt(p->m_posPrompter);
    return at ? TextOf(at) : L"(none)";
}

// The pointers are copied head to tail, so two snapshots compare equal only when the very same
// paragraph objects stand in the same order, not merely the same text.
std::vector<CPromptParagraph*> Paragraphs(CPromptBaseWnd* p)
{
    std::vector<CPromptParagraph*> all;
    for (POSITION pos = p->m_lstParagraphs.GetHeadPosition(); pos;)
        all.push_back(p->m_lstParagraphs.GetNext(pos));
    return all;
}

// The record ids of the paragraphs, each run of one record once.
std::vector<long> RecordOrder(CPromptBaseWnd* p)
{
    // Only neighbouring repeats collapse: ids 7, 7, 9, 9, 7 give 7, 9, 7, so a record whose
    // paragraphs came apart would show twice.
    std::vector<long> ids;
    for (CPromptParagraph* para : Paragraphs(p))
        if (ids.empty() || ids.back() != para->m_lRecordId)
            ids.push_back(para->m_lRecordId);
    return ids;
}

// The m_nLines of every paragraph of the record are summed wherever they stand in the list.
int LinesOf(CPromptBaseWnd* p, long id)
{
    int lines = 0;
    for (CPromptParagraph* para : Paragraphs(p))
        if (para->m_lRecordId == id)
            lines += para->m_nLines;
    return lines;
}

} // namespace

TEST(PromptScripts, TheTextDecidesWhetherThereIsAScriptAndTheCallbacksResultIsPassedBack)
{
    struct Case
    {
        bool fail; // the host's callback reports failure
        const char* text;
        size_t paragraphs; // the script's and the end line
    } cases[] = {
        {true, "One\nTwo\nThree\n", 4}, // a result the host gives for its own reasons
        {false, "One\nTwo\nThree\n", 4},
        {false, "", 1},
        {true, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fail ? "fails, " : "succeeds, ") + c.text);
        TestHost host;
        host.scripts[1] = c.text;
        host.failText = c.fail;
        TestPrompter* p = host.NewPrompter(false);
        host.CreateFullScreen(p, 640, 480);
        qelstring text;
        // The callback's result is passed back only when it succeeds with text: a failure or an
        // empty script gives false.
        EXPECT_EQ(p->GetShowScript(p->m_pCallbackOwner, 1, text), !c.fail && *c.text);
        // The text comes back even when the callback reports failure.
        EXPECT_EQ(text, c.text);
        // Start paragraph 0 is the top of the script.
        p->OnPromptNow(1, 0);
        EXPECT_EQ(size_t(p->m_lstParagraphs.GetCount()), c.paragraphs);
        // The end line carries PT_STOP_MARKER whether or not the script had any text.
        EXPECT_TRUE(p->m_lstParagraphs.GetTail()->m_nFlags & PT_STOP_MARKER);
        CloseAndWait(host, p);
    }
}

TEST(PromptScripts, ABreakCountsAsItsBannersTwoLinesHoweverItsSlugWraps)
{
    TestHost host;
    host.show = {{51, 1, "A slug long enough to wrap in a narrow prompter", 90}, {52, 0, "S", 0}};
    host.scripts[52] = NumberedLines(4);
    TestPrompter* p = host.NewPrompter(true);
    host.CreateFullScreen(p, 320, 480);
    p->WaitForWorkersIdle();
    // The record list is built once the workers are idle, and the forward position is set to its
    // head so that SendPromptScript starts from the break.
    p->BuildPrmptRecordList(1, nullptr);
    p->m_posNextForward = p->m_pRecordList->GetHeadPosition();
    // The break brings the script after it.
    const int counted = p->SendPromptScript(true);
    // With a slug of one or two lines its own count could not be told from the banner's fixed two.
    ASSERT_GT(LinesOf(p, 51), 2) << "the slug did not wrap: the test shows nothing";
    // For example, a script of 4 lines gives 2 + 4 = 6, however many lines the slug took.
    EXPECT_EQ(counted, 2 + LinesOf(p, 52));
    p->ResumeLineWork();
    CloseAndWait(host, p);
}

TEST(PromptScripts, ARunStartsAtTheParagraphItIsGivenAndHandsBackTheOneAtTheReadingLine)
{
    // The host numbers the script's paragraphs from 1 (0: the top), empty ones included.
    struct Case
    {
        const char* script;
        int start;
        const wchar_t* shown; // at the reading line after the start
        int key; // then jumped with
        int done; // the paragraph handed back at the close
    } cases[] = {
        {"Line 1\nLine 2\nLine 3\nLine 4\nLine 5\n", 3, L"Line 3", VK_END, 5},
        {"Line 1\nLine 2\nLine 3\nLine 4\nLine 5\n", 4, L"Line 4", VK_HOME, 1},
        {"Line 1\nLine 2\nLine 3\nLine 4\nLine 5\n", 0, L"Line 1", 0, 0},
        // In RTF an empty paragraph has its number: the next one shows.
        {"{\\rtf1\\ansi One\\par\\par Three\\par Four\\par}", 2, L"Three", VK_END, 4},
        {"{\\rtf1\\ansi One\\par\\par Three\\par Four\\par}", 4, L"Four", VK_HOME, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " from " + std::to_string(c.start));
        TestHost host;
        host.scripts[1] = c.script;
        TestPrompter* p = host.NewPrompter(false);
        // The paragraph handed back at the close is read from host.doneParagraph only after
        // CloseAndWait has returned.
        p->m_bTrackParagraph = 1;
        host.CreateFullScreen(p, 640, 480);
        p->OnPromptNow(1, c.start);
        EXPECT_EQ(ReadingText(p), c.shown);
        // Key 0 means no jump, and the run hands back paragraph 0, the top.
        if (c.key)
            p->SendMessage(WM_KEYDOWN, c.key, 0);
        CloseAndWait(host, p);
        EXPECT_EQ(host.doneParagraph, c.done);
    }
}

TEST(PromptScripts, ReadingTheShowAgainKeepsTheReadingPlace)
{
    for (bool reordered : {false, true}) {
        SCOPED_TRACE(reordered ? "reordered" : "same order");
        TestHost host;
        host.SetThreeScriptShow(12);
        host.scripts[1] = NumberedLines(12, "A");
        host.scripts[2] = NumberedLines(12, "B");
        host.scripts[3] = NumberedLines(12, "C");
        TestPrompter* p = host.NewPrompter(true);
        host.CreateFullScreen(p, 800, 600);
        p->OnPromptShow(2);
        // With the timer stopped the display moves only on the ticks TickUntil gives.
        StopTimer(p);
        ASSERT_EQ(ReadingText(p), L"B 1");
        // Into B's fourth paragraph, part of a line on.
        p->ChangeSpeed(p->m_nLineHeight / 3 + 1);
        ASSERT_TRUE(TickUntil(host, [&] {
            return ReadingText(p) == L"B 4" && p->m_nCurrentCy % p->m_nLineHeight != 0;
        }));
        p->StartStop(true);
        const long b = p->ParagraphAt(p->m_posPrompter)->m_lRecordId;
        const std::vector<CPromptParagraph*> before = Paragraphs(p);
        std::vector<CPromptParagraph*> ofB;
        for (CPromptParagraph* para : before)
            if (para->m_lRecordId == b)
                ofB.push_back(para);
        const POSITION reading = p->m_posPrompter;
        const int cy = p->m_nCurrentCy;
        const std::vector<long> order = RecordOrder(p);
        // The end line has a record of its own, which RecordOrder counts as the fourth.
        ASSERT_EQ(order.size(), 4u); // A, B, C and the end

        if (reordered)
            std::swap(host.show[0], host.show[2]);
        p->UpdatePromptRundown(true);

        EXPECT_EQ(p->m_posPrompter, reading);
        EXPECT_EQ(p->m_nCurrentCy, cy);
        EXPECT_EQ(ReadingText(p), L"B 4");
        if (!reordered) {
            // The same pointers mean no paragraph was built again.
            EXPECT_EQ(Paragraphs(p), before) << "the loaded scripts were read again";
        } else {
            std::vector<CPromptParagraph*> nowOfB;
            for (CPromptParagraph* para : Paragraphs(p))
                if (para->m_lRecordId == b)
                    nowOfB.push_back(para);
            EXPECT_EQ(nowOfB, ofB) << "the script being read was read again";
            // The end line's record stays last whatever order the scripts take.
            EXPECT_EQ(RecordOrder(p), (std::vector<long> {order[2], order[1], order[0], order[3]}));
            // The start marker belongs to whichever paragraph now heads the list.
            EXPECT_TRUE(p->m_lstParagraphs.GetHead()->m_nFlags & PT_START_MARKER);
            EXPECT_FALSE(ofB.front()->m_nFlags & PT_START_MARKER);
        }
        // The display goes on from there.
        p->ChangeSpeed(p->m_nLineHeight);
        // At a line a tick the display reaches B 6 from B 4, which shows it carries on from the
        // kept place.
        EXPECT_TRUE(TickUntil(host, [&] { return ReadingText(p) == L"B 6"; }));
        CloseAndWait(host, p);
    }
}

TEST(PromptScripts, ALoneScriptHasNoHeaderAndAScriptReadAgainKeepsItsOwn)
{
    // Header paragraphs are recognised by the text "--- [" anywhere in them.
    auto headers = [](CPromptBaseWnd* p) {
        std::vector<std::wstring> found;
        for (CPromptParagraph* para : Paragraphs(p))
            if (TextOf(para).find(L"--- [") != std::wstring::npos)
                found.push_back(TextOf(para));
        return found;
    };
    {
        SCOPED_TRACE("a lone script with headers on");
        TestHost host;
        host.scripts[1] = NumberedLines(3);
        TestPrompter* p = host.NewPrompter(false);
        p->m_bScriptHeaders = 1;
        host.CreateFullScreen(p, 640, 480);
        p->OnPromptNow(1, 0);
        EXPECT_TRUE(headers(p).empty());
        EXPECT_EQ(ReadingText(p), L"Line 1");
        // Without a header, the script's first paragraph itself carries the start marker.
        EXPECT_TRUE(p->ParagraphAt(p->m_posPrompter)->m_nFlags & PT_START_MARKER);
        CloseAndWait(host, p);
    }
    {
        SCOPED_TRACE("a show's script read again");
        TestHost host;
        host.SetThreeScriptShow(3);
        TestPrompter* p = host.NewPrompter(true);
        p->m_bScriptHeaders = 1;
        host.CreateFullScreen(p, 640, 480);
        p->OnPromptShow(1);
        const std::vector<std::wstring> before = headers(p);
        // One header per script of the show.
        ASSERT_EQ(before.size(), 3u);
        const long second = host.show[1].id;
        host.scripts[second] = NumberedLines(2, "New");
        // Only the second record is read again, here with two lines in place of three.
        p->UpdatePromptScript(second);
        EXPECT_EQ(headers(p), before);
        // Directly above the new text, the first script's header still the start marker.
        std::vector<std::wstring> ofSecond;
        for (CPromptParagraph* para : Paragraphs(p))
            if (para->m_lRecordId == second)
                ofSecond.push_back(TextOf(para));
        // The header is a paragraph of the record it heads, so the second record holds its header
        // and the two new lines.
        ASSERT_EQ(ofSecond.size(), 3u);
        EXPECT_EQ(ofSecond[0], before[1]);
        EXPECT_EQ(ofSecond[1], L"New 1");
        EXPECT_TRUE(p->m_lstParagraphs.GetHead()->m_nFlags & PT_START_MARKER);
        CloseAndWait(host, p);
    }
}

TEST(PromptScripts, BookmarkJumpsReturnTheNumberOfTheParagraphShown)
{
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain\\f0 ";
    for (int i = 1; i <= 15; ++i) {
        if (i == 5 || i == 11)
            rtf += script_rtf_shapes::kBookmarkIntro;
        rtf += "Line " + std::to_string(i) + "\\par\n";
    }
    rtf += "}";
    TestHost host;
    host.scripts[1] = rtf;
    TestPrompter* p = host.NewPrompter(false);
    p->m_bBookmarks = 1;
    host.CreateFullScreen(p, 640, 480);
    p->OnPromptNow(1, 0);
    StopTimer(p);
    const struct
    {
        bool next;
        int number; // returned
        const wchar_t* shown;
    } steps[] = {
        {true, 500, L"Line 5"},
        {true, 1100, L"Line 11"},
        // Past the last bookmark: the end line, the first paragraph of its own text.
        {true, 100, L"_______END_______"},
        {false, 1100, L"Line 11"},
        {false, 500, L"Line 5"},
        {false, 100, L"Line 1"},
    };
    // Each jump starts where the last one left the reading line, so the steps only hold in this
    // order.
    for (const auto& s : steps) {
        const long number = s.next ? p->GoToNextBkMk() : p->GoToPrevBkMk();
        EXPECT_EQ(number, s.number) << (s.next ? "next " : "previous ") << s.number;
        EXPECT_EQ(ReadingText(p), s.shown);
    }
    CloseAndWait(host, p);
}
