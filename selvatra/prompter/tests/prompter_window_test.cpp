// The prompter window and its host contract: creation, the callbacks
// and the host settings the prompter must make safe.
#include <gtest/gtest.h>

#include <atomic>
#include <type_traits>
#include <vector>

#include "PrompterOperator.h"
#include "test_host.h"

namespace {

// Counts through the display counter: ShowCursor(TRUE) returns the raised count, so one less is
// the count before, and ShowCursor(FALSE) puts it back. Below zero the cursor is hidden.
int CursorCount()
{
    const int count = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    return count;
}

// GetClassNameA cuts a longer class name to fit the 64-character buffer.
std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

// A record callback that returns null for every row.
prmptRecord* NoRecord(void*, int) { return nullptr; }

} // namespace

// The rectangle passed is 100,50,800,600, and the window is expected at 100,50 and 800 by 600, so
// right and bottom act as a size, not as edges.
TEST(PrompterWindow, FullScreenIsATopmostPopupSizedByTheRectanglesRightAndBottom)
{
    TestHost host;
    host.scripts[1] = "One line\n";
    TestPrompter* p = host.NewPrompter(false);
    // Taken before creation so that the cursor's shown or hidden state after closing can be
    // compared with it.
    const int cursorBefore = CursorCount();
    // The hosts pass a monitor's origin in left and top and its size in right and bottom.
    p->Create(host.Parent(), CRect(100, 50, 800, 600), WINTYPE_FULLSCREEN, 0, CRect(0, 0, 0, 0));
    ASSERT_TRUE(p->GetSafeHwnd());
    HWND hwnd = p->GetSafeHwnd();
    EXPECT_EQ(ClassOf(hwnd), "_QEL_PROMPTER");
    // Masking keeps only these two class-style bits, so other class styles do not affect the
    // check.
    EXPECT_EQ(GetClassLongPtr(hwnd, GCL_STYLE) & (CS_OWNDC | CS_BYTEALIGNCLIENT),
              ULONG_PTR(CS_OWNDC | CS_BYTEALIGNCLIENT));
    const LONG style = GetWindowLong(hwnd, GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE), WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT rc;
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 50);
    EXPECT_EQ(rc.right - rc.left, 800);
    EXPECT_EQ(rc.bottom - rc.top, 600);
    EXPECT_EQ(p->m_nLayoutWidth, 800);
    EXPECT_EQ(p->m_nLayoutHeight, 600);
    EXPECT_LT(CursorCount(), 0) << "a full-screen prompter hides the cursor";

    p->OnPromptNow(1, 0);
    p->SendMessage(WM_CLOSE);
    // The close is counted through the message loop, so messages are pumped until the host has
    // seen one close message, giving up after 5000.
    EXPECT_TRUE(TestHost::PumpUntil([&] { return host.closedMessages == 1; }, 5000));
    EXPECT_GE(CursorCount(), 0) << "closing restores the cursor";
    // The state is compared rather than the count: shown before means shown again after.
    EXPECT_EQ(CursorCount() >= 0, cursorBefore >= 0);
}

TEST(PrompterWindow, WindowIsCaptionedAndSizableAndLaysOutForThePrompterScreen)
{
    TestHost host;
    host.scripts[1] = "One line\n";
    // A zero width marks the case whose expected layout size is the window's own, 640 by 480.
    struct Case
    {
        RECT layout;
        int width, height; // expected layout size
    } cases[] = {
        {{0, 0, 1280, 720}, 1280, 720},
        {{0, 0, 0, 0}, 0, 0}, // no prompter screen given: the window's own size
    };
    for (const Case& c : cases) {
        TestPrompter* p = host.NewPrompter(false);
        // The window rectangle 100,100,740,580 is 640 by 480 from its outer edges, which the size
        // checks below compare with.
        host.CreateWindowed(p, RECT {100, 100, 740, 580}, c.layout);
        ASSERT_TRUE(p->GetSafeHwnd());
        HWND hwnd = p->GetSafeHwnd();
        EXPECT_EQ(ClassOf(hwnd), "_QEL_PROMPTER");
        const LONG style = GetWindowLong(hwnd, GWL_STYLE);
        EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_VISIBLE),
                  WS_CAPTION | WS_THICKFRAME | WS_VISIBLE);
        EXPECT_FALSE(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
        RECT rc;
        GetWindowRect(hwnd, &rc);
        EXPECT_EQ(rc.left, 100);
        EXPECT_EQ(rc.right - rc.left, 640);
        EXPECT_EQ(rc.bottom - rc.top, 480);
        if (c.width) {
            EXPECT_EQ(p->m_nLayoutWidth, c.width);
            EXPECT_EQ(p->m_nLayoutHeight, c.height);
        } else {
            EXPECT_EQ(p->m_nLayoutWidth, 640);
            EXPECT_EQ(p->m_nLayoutHeight, 480);
        }
        p->OnPromptNow(1, 0);
        p->SendMessage(WM_CLOSE);
        // The host's prompter becomes null once closed, and each case waits for that before the
        // next one makes a prompter from the same host.
        EXPECT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
    }
    // Each of the two cases closes once.
    EXPECT_EQ(host.closedMessages, 2);
}

TEST(PrompterWindow, AWindowsPointerMarginIsTheClientLessTheTextsShareOfTheUsableWidth)
{
    // The layout screen is 1920 wide; the window shows it scaled to its client area.
    TestHost host;
    host.scripts[1] = "One line\n";
    for (int width : {480, 640, 1000}) {
        TestPrompter* p = host.NewPrompter(false);
        p->m_nPointerPosition = 2;
        host.CreateWindowed(p, RECT {0, 0, width, 400}, RECT {0, 0, 1920, 1080});
        RECT client;
        ::GetClientRect(p->GetSafeHwnd(), &client);
        // For instance, with cw 600, m 120 and so usable 1800, 600 * 1680 / 1800 is 560 in integer
        // division, giving an expected margin of 41.
        const int m = p->m_nPointerMargin, usable = p->m_nUsableWidth, cw = client.right;
        // The usable width is the layout screen's 1920 less the pointer margin.
        ASSERT_EQ(usable, 1920 - m);
        int margin = 0, row = 0;
        p->PointerPlace(client, margin, row);
        EXPECT_EQ(margin, cw + 1 - cw * (usable - m) / usable) << "client " << cw;
        // The reading offset is given on the 1080-high layout screen and scaled to the client's
        // height.
        EXPECT_EQ(row, client.bottom * p->m_nReadingOffset / 1080);
        p->SendMessage(WM_CLOSE);
        EXPECT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
    }
}

TEST(PrompterWindow, AWindowInFrontOfTwoScreensIsTopmost)
{
    // Its style holds WS_CHILD, which drops the extended style asked for at creation.
    TestHost host;
    host.scripts[1] = "One line\n";
    for (int screens : {0, 2}) {
        SCOPED_TRACE(screens);
        TestPrompter* p = host.NewPrompter(false);
        ASSERT_TRUE(p->Create(host.Parent(), CRect(100, 100, 740, 580), WINTYPE_WINDOW, screens,
                              CRect(0, 0, 1280, 720)));
        const bool topmost = (GetWindowLong(p->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        // Topmost exactly when more than one screen is given: 2 yes, 0 no.
        EXPECT_EQ(topmost, screens > 1);
        if (screens > 1) {
            ASSERT_TRUE(p->m_pSecond);
            // The second window made for two screens is not topmost itself.
            EXPECT_FALSE(GetWindowLong(p->m_pSecond->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        }
        CloseAndWait(host, p);
    }
}

// Five cases, each taking away a callback, giving a null record or using an empty show; in every
// case the prompter must run and close with at most one paragraph.
TEST(PrompterHost, MissingCallbacksNullRecordsAndEmptyShowsAreNoText)
{
    TestHost host;
    enum Kind { NoRecordCallback, NullRecord, NoTextCallback, EmptyShow, ShowWithoutCallbacks };
    for (Kind kind :
         {NoRecordCallback, NullRecord, NoTextCallback, EmptyShow, ShowWithoutCallbacks}) {
        SCOPED_TRACE(int(kind));
        // The show is emptied for every case, so the two show cases read no rows.
        host.show.clear();
        TestPrompter* p = host.NewPrompter(kind == EmptyShow);
        if (kind == NoRecordCallback)
            p->m_pfnGetRecord = nullptr;
        if (kind == NullRecord)
            p->m_pfnGetRecord = &NoRecord;
        if (kind == NoTextCallback)
            p->m_pfnGetScriptText = nullptr;
        if (kind == ShowWithoutCallbacks)
            p->m_pfnPromptDone = nullptr;
        // At the top speed the 30 ticks below reach the end line if there is one.
        p->m_nDefaultSpeed = ps_max;
        host.CreateFullScreen(p);
        if (kind == EmptyShow || kind == ShowWithoutCallbacks)
            p->OnPromptShow(3);
        else
            p->OnPromptNow(1, 0);
        // Only the end line (single script) or nothing (show) is there.
        int paragraphs = p->m_lstParagraphs.GetCount();
        EXPECT_LE(paragraphs, 1);
        p->StartStop(false);
        // The ticks of a third of a second at the top speed, or fewer if it stops at the end
        // line (a show with no rows has none and runs on).
        int ticks = 0;
        // The short-circuit counts ticks only while the prompter runs, so the wait ends at a stop
        // or after 31 running ticks.
        EXPECT_TRUE(TickUntil(host, [&] { return !p->m_bRunning || ++ticks > 30; }));
        // Read before closing, so each case expects exactly one more close message.
        const int closed = host.closedMessages;
        p->SendMessage(WM_CLOSE);
        EXPECT_TRUE(TestHost::PumpUntil([&] { return host.closedMessages == closed + 1; }, 5000));
    }
}

// Rows 1 and 2 start at their own records, 21 and 22; row 9 is past the three rows and starts at
// the last, 23.
TEST(PrompterHost, AShowStartsAtTheRowAskedOrTheLastRecord)
{
    TestHost host;
    host.show = {{21, 0, "A", 0}, {22, 0, "B", 0}, {23, 0, "C", 0}};
    for (long id : {21L, 22L, 23L})
        host.scripts[id] = NumberedLines(3, id == 21 ? "Alpha" : id == 22 ? "Bravo" : "Charlie");
    struct Case
    {
        int row;
        long id;
    } cases[] = {{1, 21}, {2, 22}, {9, 23}};
    for (const Case& c : cases) {
        TestPrompter* p = host.NewPrompter(true);
        host.CreateFullScreen(p);
        p->OnPromptShow(c.row);
        // The paragraph at the prompter's position must exist before its record id is read.
        ASSERT_TRUE(p->ParagraphAt(p->m_posPrompter));
        EXPECT_EQ(p->ParagraphAt(p->m_posPrompter)->m_lRecordId, c.id) << "row " << c.row;
        p->SendMessage(WM_CLOSE);
        EXPECT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
    }
}

TEST(PrompterHost, AShowLoadsItsOpeningScriptsBeforeItsFirstFrame)
{
    // Keeping all lines, the whole show is loaded at the start: forwards from the row, then
    // the rows above it, and only then is the first frame painted.
    TestHost host;
    // With 40 scripts and a start at row 5, the expected fetches are 5 to 40 (36 of them) and then
    // 4 down to 1, 40 in all.
    const int scripts = 40, startRow = 5;
    for (long id = 1; id <= scripts; ++id) {
        host.show.push_back({id, 0, "S", 0});
        host.scripts[id] = NumberedLines(10);
    }
    // Row 99 has no script in host.scripts, and the expected order holds only ids 1 to 40, so this
    // row must cause no text fetch.
    host.show.push_back({99, 2, "", 0});
    TestPrompter* p = host.NewPrompter(true);
    p->m_bKeepAllLines = 1;
    host.CreateFullScreen(p);
    std::vector<long> order;
    // Minus one marks that no frame has been painted yet; the first paint stores how many fetches
    // came before it.
    int fetchedAtFirstPaint = -1;
    host.onText = [&](long id) { order.push_back(id); };
    p->m_onPaint = [&] {
        if (fetchedAtFirstPaint < 0)
            fetchedAtFirstPaint = int(order.size());
    };
    p->OnPromptShow(startRow);
    // Cleared so that only the paints during OnPromptShow are observed.
    p->m_onPaint = nullptr;
    EXPECT_EQ(fetchedAtFirstPaint, scripts) << "the first frame came before the show was loaded";
    std::vector<long> expected;
    for (long id = startRow; id <= scripts; ++id)
        expected.push_back(id);
    for (long id = startRow - 1; id >= 1; --id)
        expected.push_back(id);
    EXPECT_EQ(order, expected);
    ASSERT_TRUE(p->ParagraphAt(p->m_posPrompter));
    EXPECT_EQ(p->ParagraphAt(p->m_posPrompter)->m_lRecordId, startRow);
    EXPECT_FALSE(p->m_bAtTop);
    CloseAndWait(host, p);
}

TEST(PrompterHost, SlugsOfHeadersAndBreakBannersAreAnsiText)
{
    TestHost host;
    // The fourth field of the break row, 45, is expected as 00:00:45 in its banner; the slugs'
    // bytes above 0x7F are expected as the matching wide characters.
    host.show = {{31, 0, "Caf\xE9", 0}, {32, 1, "Ni\xF1o", 45}, {33, 0, "X", 0}, {34, 2, "", 0}};
    host.scripts[31] = "Text\n";
    host.scripts[33] = "More\n";
    TestPrompter* p = host.NewPrompter(true);
    p->m_bScriptHeaders = 1;
    host.CreateFullScreen(p);
    p->OnPromptShow(1);
    std::wstring all;
    // Every run of every paragraph is joined with a bar after each, a run without text adding only
    // the bar, and the checks then look for substrings anywhere in it.
    for (POSITION pos = p->m_lstParagraphs.GetHeadPosition(); pos;) {
        CPromptParagraph* para = p->m_lstParagraphs.GetNext(pos);
        for (POSITION r = para->m_lstText.GetHeadPosition(); r;) {
            prmptFormatedText* run = para->m_lstText.GetNext(r);
            if (run->GetText())
                all += run->GetText();
            all += L"|";
        }
    }
    EXPECT_NE(all.find(L"[Caf\u00E9]"), std::wstring::npos);
    EXPECT_NE(all.find(L"[Ni\u00F1o] BREAK 00:00:45"), std::wstring::npos);
    EXPECT_NE(all.find(L"_______END_______"), std::wstring::npos);
    p->SendMessage(WM_CLOSE);
    EXPECT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
}

// Slow fetches move the clock 2100 a time, so the first fetch widens the look-ahead by 48 lines;
// three fast fetches keep it wide and the fourth brings it back to one screen.
TEST(PrompterHost, ASlowTextCallbackWidensTheLookAheadUntilFetchesAreFastAgain)
{
    TestHost host;
    host.scripts[1] = "x\n";
    TestPrompter* p = host.NewPrompter(false);
    host.CreateFullScreen(p);
    const int lines = p->m_nLinesPerScreen;
    // The look-ahead starts at one screen of lines.
    ASSERT_EQ(p->m_nLookAhead, lines);
    // The engine's clock moves only when the host is slow: 2.1 seconds per slow fetch.
    fw::ManualClock clock;
    p->m_pClock = &clock;
    bool slow = true;
    host.onText = [&](long) {
        if (slow)
            clock.Advance(2100);
    };
    qelstring text;
    // Called directly, so the clock readings around the host's text callback decide the cost of
    // this one fetch.
    p->GetShowScript(p->m_pCallbackOwner, 1, text);
    EXPECT_EQ(p->m_nLookAhead, lines + 48);
    slow = false;
    for (int fast = 0; fast < 3; ++fast) {
        p->GetShowScript(p->m_pCallbackOwner, 1, text);
        EXPECT_EQ(p->m_nLookAhead, lines + 48) << "after " << fast + 1 << " fast fetches";
    }
    p->GetShowScript(p->m_pCallbackOwner, 1, text);
    EXPECT_EQ(p->m_nLookAhead, lines);
    host.onText = nullptr;
    p->SendMessage(WM_CLOSE);
    EXPECT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
}

TEST(PrompterHost, AFetchCostsTheWholeSecondsItsClockPassedAndWidensTheLookAheadFromAScreen)
{
    // The clock's whole seconds before and after the fetch: a short fetch across a second's
    // boundary costs that second (24 lines), a longer one inside a second costs nothing.
    struct Case
    {
        DWORD start, took; // ms
        int keepAll; // m_bKeepAllLines
        // Traced from the cases: 900 for 200 passes second 0 to 1, one second; 0 for 999 stays in
        // second 0; 1000 for 2100 passes 1 to 3, two seconds, so 48 lines.
        int wider; // lines beyond a screen afterwards; -1: the look-ahead is unchanged
    } cases[] = {
        {900, 200, 0, 24}, {0, 999, 0, -1},   {1000, 2100, 0, 48},
        {1999, 1, 0, 24},  {900, 200, 1, 24}, {0, 999, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " ms for " << c.took
                                        << " ms, keep all " << c.keepAll);
        TestHost host;
        host.scripts[1] = "x\n";
        TestPrompter* p = host.NewPrompter(false);
        p->m_bKeepAllLines = c.keepAll;
        host.CreateFullScreen(p, 640, 480);
        const int before = p->m_nLookAhead;
        fw::ManualClock clock(c.start);
        p->m_pClock = &clock;
        host.onText = [&](long) { clock.Advance(c.took); };
        qelstring text;
        p->GetShowScript(p->m_pCallbackOwner, 1, text);
        host.onText = nullptr;
        // Put back to the prompter's own clock before closing, as the manual clock ends with this
        // loop pass.
        p->m_pClock = &p->m_timerClock;
        // The widened look-ahead is measured from one screen of lines, and keeping all lines gives
        // the same results.
        EXPECT_EQ(p->m_nLookAhead, c.wider < 0 ? before : p->m_nLinesPerScreen + c.wider);
        CloseAndWait(host, p);
    }
}

TEST(PrompterHost, ScriptsAndTheShowCanBeReadAgainWhilePrompting)
{
    TestHost host;
    host.show = {{41, 0, "A", 0}, {42, 0, "B", 0}, {43, 2, "", 0}};
    host.scripts[41] = NumberedLines(3, "Old");
    host.scripts[42] = NumberedLines(3, "Second");
    TestPrompter* p = host.NewPrompter(true);
    host.CreateFullScreen(p);
    p->OnPromptShow(1);
    // Joins the runs of every paragraph of one record, with a bar after each paragraph rather than
    // after each run.
    auto texts = [&](long id) {
        std::wstring all;
        for (POSITION pos = p->m_lstParagraphs.GetHeadPosition(); pos;) {
            CPromptParagraph* para = p->m_lstParagraphs.GetNext(pos);
            if (para->m_lRecordId != id)
                continue;
            for (POSITION r = para->m_lstText.GetHeadPosition(); r;)
                all += para->m_lstText.GetNext(r)->GetText();
            all += L"|";
        }
        return all;
    };
    EXPECT_EQ(texts(41), L"Old 1|Old 2|Old 3|");

    host.scripts[41] = NumberedLines(2, "New");
    // Only script 41 is read again: its three old lines give way to two new ones while script 42
    // stays as it was.
    p->UpdatePromptScript(41);
    EXPECT_EQ(texts(41), L"New 1|New 2|");
    // The first paragraph still carries the start marker after its script was replaced.
    EXPECT_TRUE(p->m_lstParagraphs.GetHead()->m_nFlags & PT_START_MARKER)
        << "still the first script";
    EXPECT_EQ(texts(42), L"Second 1|Second 2|Second 3|");

    // The show itself changes: a row goes, the rest is read again.
    host.show = {{42, 0, "B", 0}, {43, 2, "", 0}};
    p->UpdatePromptRundown(true);
    EXPECT_EQ(texts(41), L"");
    EXPECT_EQ(texts(42), L"Second 1|Second 2|Second 3|");
    p->SendMessage(WM_CLOSE);
    EXPECT_TRUE(TestHost::PumpUntil([&] { return !host.prompter; }, 5000));
}
