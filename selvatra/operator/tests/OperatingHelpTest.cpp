// The help's page on operating the prompter against the prompter itself: every key and mouse
// action the page names does what the page says, and every other key does nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ClockWindows.h"
#include "PrompterOperator.h"
#include "operator_test_support.h"
#include "test_host.h"

namespace {

// What the page says a key does, as the test recognises it.
enum class Does {
    Close,
    StartStop,
    SpeedKey,
    Faster,
    Slower,
    BackwardsWhileHeld,
    // TopOfScript through NextBookmark stay next to each other in this order: ExpectDoes takes
    // that range as the jumps, which stop the text and must land somewhere other than the start.
    TopOfScript,
    BottomOfScript,
    NextScript,
    PreviousScript,
    PreviousBookmark,
    NextBookmark,
    // ClockUp through ClockZ stay next to each other in this order: the test takes the range as
    // the clock keys, and ExpectDoes indexes its clockMessages array by the distance from ClockUp.
    ClockUp,
    ClockDown,
    ClockLeft,
    ClockRight,
    ClockC,
    ClockZ,
    MouseMotion,
    BackwardsUntilPressedAgain,
    StoreSpeed,
    StoreSpeedWithPeriod,
    Unknown,
};

// Maps a row's second cell to an effect by exact text, so any rewording on the page gives Unknown
// and stops the test at its ASSERT; keys matters only for the clock rows that do nothing.
Does Meaning(const std::string& what, const std::string& keys)
{
    // Several texts share one effect: backwards while a key or a button is held both give
    // BackwardsWhileHeld, and the wheel's forward-faster text gives Faster.
    static const std::map<std::string, Does> meanings = {
        {"close the prompter", Does::Close},
        {"start or stop scrolling", Does::StartStop},
        {"scroll at the speed of that number key (from the speed table; starts a stopped "
         "prompter)",
         Does::SpeedKey},
        {"one step faster", Does::Faster},
        {"one step slower", Does::Slower},
        {"scroll backwards while the key is held", Does::BackwardsWhileHeld},
        {"scroll backwards while the button is held", Does::BackwardsWhileHeld},
        {"top of the script", Does::TopOfScript},
        {"bottom of the script", Does::BottomOfScript},
        {"next script", Does::NextScript},
        {"previous script", Does::PreviousScript},
        {"previous bookmark (when the prompter shows bookmarks)", Does::PreviousBookmark},
        {"next bookmark (when the prompter shows bookmarks)", Does::NextBookmark},
        {"countdown clock: recount the times of its up-next list", Does::ClockUp},
        {"countdown clock: mark or unmark the first entry of its up-next list", Does::ClockDown},
        {"countdown clock: drop the first entry of its up-next list", Does::ClockLeft},
        {"while scrolling: forward one step faster, back one step slower", Does::Faster},
        {"while scrolling, with mouse motion on: up faster, down slower (the other way round "
         "while scrolling backwards)",
         Does::MouseMotion},
        {"while scrolling: scroll backwards until pressed again", Does::BackwardsUntilPressedAgain},
        {"speed programming: the next number key stores the current speed", Does::StoreSpeed},
        {"speed programming: numeric pad + and - change the speed's timer period, and the next "
         "number key stores the speed",
         Does::StoreSpeedWithPeriod},
    };
    auto it = meanings.find(what);
    if (it != meanings.end())
        return it->second;
    // The clock keys without an effect of their own differ only by the keys that send them.
    if (what == "countdown clock: nothing") {
        // find == 0 means the cell begins with that name, so a cell "Right, ..." also gives
        // ClockRight; a cell that begins with none of the three falls through to Unknown.
        if (keys.find("Right") == 0)
            return Does::ClockRight;
        if (keys.find("C") == 0)
            return Does::ClockC;
        if (keys.find("Z") == 0)
            return Does::ClockZ;
    }
    return Does::Unknown;
}

// The virtual keys of one name on the page; empty for a name the test does not know.
std::vector<UINT> KeysOf(const std::string& name)
{
    // Inclusive at both ends: '1' to '9' gives nine keys.
    auto range = [](UINT first, UINT last) {
        std::vector<UINT> keys;
        for (UINT k = first; k <= last; ++k)
            keys.push_back(k);
        return keys;
    };
    static const std::map<std::string, std::vector<UINT>> named = {
        {"Esc", {VK_ESCAPE}},
        {"numeric pad 0", {VK_NUMPAD0}},
        {"numeric pad +", {VK_ADD}},
        {"numeric pad -", {VK_SUBTRACT}},
        {"numeric pad .", {VK_DECIMAL}},
        {"Home", {VK_HOME}},
        {"End", {VK_END}},
        {"F7", {VK_F7}},
        {"F8", {VK_F8}},
        {"F11", {VK_F11}},
        {"F12", {VK_F12}},
        {"Up", {VK_UP}},
        {"Down", {VK_DOWN}},
        {"Left", {VK_LEFT}},
        {"Right", {VK_RIGHT}},
        {"period", {VK_OEM_PERIOD}},
        {"comma", {VK_OEM_COMMA}},
        // Names a page might use for keys the prompter leaves alone.
        {"Space", {VK_SPACE}},
        {"Page Up", {VK_PRIOR}},
        {"Page Down", {VK_NEXT}},
        {"Up and Down arrows", {VK_UP, VK_DOWN}},
    };
    if (name == "1 to 9")
        return range('1', '9');
    if (name == "numeric pad 1 to 9")
        return range(VK_NUMPAD1, VK_NUMPAD9);
    // A single capital letter or digit is its own virtual-key code, as Windows gives 'A' to 'Z'
    // and '0' to '9' the codes of those characters; any other single character goes on to the
    // table.
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return {UINT(name[0])};
    auto it = named.find(name);
    // An empty result makes the caller's EXPECT_FALSE(keys.empty()) report the name.
    return it != named.end() ? it->second : std::vector<UINT> {};
}

struct Row
{
    std::string first, what;
};

// The rows of the page's tables: the first cell and what it does.
std::vector<Row> HelpRows()
{
    std::ifstream in(std::string("Z:") + MQ_HELP_DIR + "/operating.htm", std::ios::binary);
    // Only EXPECT: a missing page reads as empty text, gives no rows, and the test's ASSERT on
    // rows.empty() then stops it.
    EXPECT_TRUE(in.good()) << "no help page at " << MQ_HELP_DIR;
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Matches only two-cell rows with no whitespace between the tags and no markup inside a cell;
    // any other row is passed over without a word.
    static const std::regex row("<tr><td>([^<]*)</td><td>([^<]*)</td></tr>");
    std::vector<Row> rows;
    for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it)
        rows.push_back({(*it)[1].str(), (*it)[2].str()});
    return rows;
}

// Splits on ", " exactly: "Home, End" gives {"Home", "End"}, a cell without one gives itself, and
// an empty cell gives one empty name.
std::vector<std::string> SplitNames(const std::string& cell)
{
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t comma; (comma = cell.find(", ", start)) != std::string::npos; start = comma + 2)
        names.push_back(cell.substr(start, comma - start));
    names.push_back(cell.substr(start));
    return names;
}

// What a key or a click did to the prompter.
struct Outcome
{
    bool closePosted = false;
    UINT clockMessage = 0; // the message the countdown clock was sent, 0 for none
    bool clockShown = false;
    bool running = false;
    int step = 0;
    bool reversedWhileHeld = false, reversedAfter = false;
    PromptParagraphPlace place;
};

// Every action starts from this step, so one step faster reads 8 and one slower reads 6.
const int kStartStep = 7; // no speed key's step: a speed key shows by its own
const LPARAM kAltHeld = LPARAM(1) << 29; // bit 29 of a key message's data

// The prompter running in the middle of the second of three scripts, its countdown clock up.
class OperatingProbe
{
public:
    // The timer is stopped once the show is up, so only the test's messages move the text.
    OperatingProbe()
    {
        m_host.SetThreeScriptShow(15);
        m_p = m_host.NewPrompter(true);
        // Bookmarks shown, so the bookmark rows, which apply only then, have targets to reach.
        m_p->m_bBookmarks = 1;
        m_host.CreateFullScreen(m_p, 800, 600);
        m_p->OnPromptShow(1);
        StopTimer(m_p);
    }
    ~OperatingProbe() { CloseAndWait(m_host, m_p); }

    TestPrompter* Prompter() const { return m_p; }

    // Puts the prompter back into one state before every action, so each key is judged from the
    // same start. The checks expect it to be running forward at kStartStep, at paragraph 7 of
    // record 2, with a 60-second clock up.
    void Arrange()
    {
        m_p->StartStop(true);
        m_p->NavigateToPlace(PromptParagraphPlace {2, 7});
        m_p->StartStop(false);
        StopTimer(m_p);
        m_p->m_nStep = kStartStep;
        m_p->m_bReversed = FALSE;
        m_p->StartClock(CTimeSpan(60), false);
        // The place every outcome's position is compared against.
        m_start = m_p->m_posPrompter;
    }
    POSITION Start() const { return m_start; }

    Outcome Press(UINT key)
    {
        return Act([&] { m_p->SendMessage(WM_KEYDOWN, key, 0); },
                   [&] { m_p->SendMessage(WM_KEYUP, key, 0); });
    }
    // A key pressed and released with Alt held.
    Outcome AltPress(UINT key)
    {
        return Act([&] { m_p->SendMessage(WM_SYSKEYDOWN, key, kAltHeld); },
                   [&] { m_p->SendMessage(WM_SYSKEYUP, key, kAltHeld); });
    }
    // The same again, without arranging the prompter first: whether it then runs backwards.
    bool AltPressAgain(UINT key)
    {
        // No Arrange here: the press acts on whatever the previous AltPress left, which is the
        // chord pressed a second time.
        m_p->SendMessage(WM_SYSKEYDOWN, key, kAltHeld);
        m_p->SendMessage(WM_SYSKEYUP, key, kAltHeld);
        return m_p->m_bReversed != 0;
    }
    // The chord, numeric pad + once, then the number key 3, in a speed-programming run or
    // not: the speed the key's entry then holds. The period the prompter ran at before is
    // kept in period; the table and the period are put back.
    SpeedPair Program(const std::string& chord, bool programming, int& period)
    {
        Arrange();
        m_p->m_bSpeedProgramming = programming;
        // A copy, so the entry the chord stored can be read and the table then put back.
        const SpeedTable table = m_p->m_speedKeys;
        // The period is a static of CMarquillCmdWnd, not of this prompter.
        period = CMarquillCmdWnd::m_sDelay;
        if (chord == "Ctrl twice") {
            for (int i = 0; i < 2; ++i) {
                m_p->SendMessage(WM_KEYDOWN, VK_CONTROL, 0);
                m_p->SendMessage(WM_KEYUP, VK_CONTROL, 0);
            }
        } else {
            EXPECT_TRUE(chord == "Alt+A" || chord == "Alt+S") << chord;
            // Alt+A and Alt+S arrive as WM_SYSCHAR with the lowercase letter.
            m_p->SendMessage(WM_SYSCHAR, chord == "Alt+A" ? 'a' : 's', kAltHeld);
        }
        // Only key-downs for + and 3; no key-up follows either.
        m_p->SendMessage(WM_KEYDOWN, VK_ADD, 0);
        m_p->SendMessage(WM_KEYDOWN, '3', 0);
        // m_speedDigit[2] is number key 3's entry, since digits count from key 1 at index 0.
        const SpeedPair stored = m_p->m_speedKeys[m_p->m_speedDigit[2]];
        m_p->m_speedKeys = table;
        m_p->m_bSpeedProgramming = 0;
        // Step and period go back to where Arrange expects them, so later actions start from the
        // same speed.
        m_p->ChangeSpeed(SpeedPair(kStartStep, period));
        return stored;
    }
    Outcome Click(UINT down, UINT up, WPARAM wParam = 0)
    {
        // The centre of the 800 by 600 window the probe creates.
        const LPARAM at = MAKELPARAM(400, 300);
        return Act([&] { m_p->SendMessage(down, wParam, at); },
                   [&] {
                       // A zero up message sends nothing on release, as for the wheel.
                       if (up)
                           m_p->SendMessage(up, 0, at);
                   });
    }

private:
    template<class Down, class Up>
    Outcome Act(Down down, Up up)
    {
        Arrange();
        // The clock window is taken before the action, since the action may close the clock.
        CCountDownClock* clock = OperatorCountDown(m_p);
        EXPECT_TRUE(clock);
        const HWND clockWnd = clock ? clock->GetSafeHwnd() : nullptr;
        down();
        Outcome o;
        MSG msg;
        // PM_REMOVE takes a posted WM_CLOSE off the queue, so it is never dispatched to close the
        // prompter; a sent WM_CLOSE would not be seen here.
        o.closePosted = ::PeekMessage(&msg, m_p->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
        // Takes the first message in the WM_CLOCK_UP to WM_CLOCK_Z range, relying on those ids
        // forming one range.
        if (clockWnd && ::PeekMessage(&msg, clockWnd, WM_CLOCK_UP, WM_CLOCK_Z, PM_REMOVE))
            o.clockMessage = msg.message;
        // Looked up again: null now means the action closed the clock.
        o.clockShown = OperatorCountDown(m_p) != nullptr;
        o.running = m_p->m_bRunning != 0;
        o.step = m_p->m_nStep;
        o.reversedWhileHeld = m_p->m_bReversed != 0;
        o.place = m_p->PlaceOf(m_p->m_posPrompter);
        // Everything above is read between press and release, so effects that last only while held
        // are caught.
        up();
        o.reversedAfter = m_p->m_bReversed != 0;
        return o;
    }

    TestHost m_host;
    TestPrompter* m_p;
    POSITION m_start = nullptr;
};

bool SamePlace(const PromptParagraphPlace& a, const PromptParagraphPlace& b)
{
    // Record and paragraph index only.
    return a.recordId == b.recordId && a.index == b.index;
}

// Checks an outcome against what the page says; key is the digit of a speed key. Every key
// but the clock's closes the clock, and of the mouse actions the left button.
void ExpectDoes(OperatingProbe& probe, Does does, UINT key, const Outcome& o, bool closesClock)
{
    TestPrompter* p = probe.Prompter();
    POSITION start = probe.Start();
    const PromptParagraphPlace here = p->PlaceOf(start);
    const bool clockKey = does >= Does::ClockUp && does <= Does::ClockZ;
    EXPECT_EQ(o.closePosted, does == Does::Close);
    // The caller says which actions close the clock: every key but the clock keys, and of the
    // mouse actions only the left button.
    EXPECT_EQ(o.clockShown, !closesClock);
    EXPECT_EQ(o.reversedWhileHeld, does == Does::BackwardsWhileHeld);
    // No key or click on this path leaves the text running backwards; the chords that do are
    // checked in ExpectChordDoes.
    EXPECT_FALSE(o.reversedAfter);

    const bool jumps = does >= Does::TopOfScript && does <= Does::NextBookmark;
    // Arrange leaves the text running, so start or stop finds it stopped afterwards.
    EXPECT_EQ(o.running, !jumps && does != Does::StartStop) << "a jump stops the text first";
    PromptParagraphPlace to = here;
    POSITION pos = start;
    switch (does) {
    case Does::TopOfScript:
        to = p->PlaceOf(p->FindTopOfScript(start));
        break;
    case Does::BottomOfScript:
        to = p->PlaceOf(p->FindBottomOfScript(start));
        break;
    case Does::NextScript:
        // GetNext returns the bottom paragraph and moves pos one past it, to the top of the next
        // script.
        pos = p->FindBottomOfScript(start);
        p->m_lstParagraphs.GetNext(pos);
        to = p->PlaceOf(pos);
        break;
    case Does::PreviousScript:
        // GetPrev moves pos from the top of this script to the last paragraph of the one before,
        // whose top is the target.
        pos = p->FindTopOfScript(start);
        p->m_lstParagraphs.GetPrev(pos);
        to = p->PlaceOf(p->FindTopOfScript(pos));
        break;
    case Does::PreviousBookmark:
        to = p->PlaceOf(p->FindPrevBkMk(start));
        break;
    case Does::NextBookmark:
        to = p->PlaceOf(p->FindNextBkMk(start));
        break;
    default:
        break;
    }
    EXPECT_TRUE(SamePlace(o.place, to))
        << "at paragraph " << o.place.index << " of record " << o.place.recordId << ", not "
        << to.index << " of " << to.recordId;
    if (jumps) {
        // A jump that landed back at the start could not be told from a key that did nothing, so
        // the start must differ from every target.
        EXPECT_FALSE(SamePlace(to, here)) << "the probe cannot tell this jump from none";
    }

    int step = kStartStep;
    if (does == Does::Faster)
        step = kStartStep + 1;
    else if (does == Does::Slower)
        step = kStartStep - 1;
    else if (does == Does::SpeedKey) {
        // VK_NUMPAD1 lies above '1' to '9', so it separates the two rows: '3' and VK_NUMPAD3 both
        // give digit 2.
        const int digit = key >= VK_NUMPAD1 ? int(key - VK_NUMPAD1) : int(key - '1');
        step = p->m_speedKeys[p->m_speedDigit[digit]].first;
    }
    EXPECT_EQ(o.step, step);

    const UINT clockMessages[] = {WM_CLOCK_UP,    WM_CLOCK_DOWN, WM_CLOCK_LEFT,
                                  WM_CLOCK_RIGHT, WM_CLOCK_C,    WM_CLOCK_Z};
    // The index is the distance from ClockUp: ClockLeft gives 2, so WM_CLOCK_LEFT is expected.
    EXPECT_EQ(o.clockMessage, clockKey ? clockMessages[int(does) - int(Does::ClockUp)] : 0u);
}

// A row of keys held with Alt or pressed twice.
bool ChordRow(const std::string& first)
{
    // A four-character prefix test; "Ctrl" covers the "Ctrl twice" row.
    return first.compare(0, 4, "Alt+") == 0 || first.compare(0, 4, "Ctrl") == 0;
}

void ExpectChordDoes(OperatingProbe& probe, Does does, const std::string& chord)
{
    TestPrompter* p = probe.Prompter();
    if (does == Does::BackwardsUntilPressedAgain) {
        const UINT key = chord == "Alt+Delete" ? VK_DELETE
            : chord == "Alt+numeric pad ."     ? VK_DECIMAL
                                               : 0;
        // Only the two chords above are known; any other gives 0 and stops this row.
        ASSERT_NE(key, 0u) << "the test does not know the chord \"" << chord << "\"";
        const Outcome o = probe.AltPress(key);
        EXPECT_TRUE(o.reversedWhileHeld);
        // Unlike a held key, the reversal outlasts the release.
        EXPECT_TRUE(o.reversedAfter) << "backwards after the keys are released";
        EXPECT_FALSE(o.clockShown);
        EXPECT_TRUE(o.running);
        EXPECT_EQ(o.step, kStartStep);
        EXPECT_FALSE(o.closePosted);
        // The second press acts on the state the first one left, and must turn the text forwards
        // again.
        EXPECT_FALSE(probe.AltPressAgain(key)) << "forwards once pressed again";
        return;
    }
    ASSERT_TRUE(does == Does::StoreSpeed || does == Does::StoreSpeedWithPeriod);
    int period = 0;
    const SpeedPair stored = probe.Program(chord, true, period);
    // Numeric pad + raises the step, or after Alt+S shortens the period instead.
    EXPECT_EQ(stored,
              does == Does::StoreSpeed ? SpeedPair(kStartStep + 1, period)
                                       : SpeedPair(kStartStep, period - 1));
    // Read after Program has put the table back, so it is the entry before any programming.
    const SpeedPair before = p->m_speedKeys[p->m_speedDigit[2]];
    // Outside a speed-programming run the same keys must leave the entry as it was.
    EXPECT_EQ(probe.Program(chord, false, period), before) << "only in a speed-programming run";
}

} // namespace

TEST(OperatingHelp, TheKeysAndMouseActionsThePageNamesAreThePrompters)
{
    const std::vector<Row> rows = HelpRows();
    ASSERT_FALSE(rows.empty()) << "no table rows on the page";
    OperatingProbe probe;

    // Every key a row names, so duplicates are reported and the closing sweep skips them.
    std::set<UINT> named;
    std::set<std::string> mouse, chords;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first + ": " + row.what);
        const Does does = Meaning(row.what, row.first);
        ASSERT_NE(does, Does::Unknown) << "the test does not know what this row says";
        if (ChordRow(row.first)) {
            for (const std::string& chord : SplitNames(row.first)) {
                SCOPED_TRACE(chord);
                chords.insert(chord);
                ExpectChordDoes(probe, does, chord);
            }
            continue;
        }
        // Mouse movement is only recorded: no message is sent for it.
        static const std::set<std::string> mouseNames = {"left button", "right button", "wheel",
                                                         "mouse movement"};
        if (mouseNames.count(row.first)) {
            mouse.insert(row.first);
            if (row.first == "left button")
                ExpectDoes(probe, does, 0, probe.Click(WM_LBUTTONDOWN, WM_LBUTTONUP), true);
            else if (row.first == "right button")
                ExpectDoes(probe, does, 0, probe.Click(WM_RBUTTONDOWN, WM_RBUTTONUP), false);
            else if (row.first == "wheel")
                ExpectDoes(probe, does, 0,
                           probe.Click(WM_MOUSEWHEEL, 0, MAKEWPARAM(0, WHEEL_DELTA)), false);
            continue;
        }
        for (const std::string& name : SplitNames(row.first)) {
            const std::vector<UINT> keys = KeysOf(name);
            EXPECT_FALSE(keys.empty()) << "the test does not know the key \"" << name << "\"";
            for (UINT key : keys) {
                SCOPED_TRACE(name + " (key " + std::to_string(key) + ")");
                // insert returns false when the key is already in the set.
                EXPECT_TRUE(named.insert(key).second) << "named twice";
                const bool clockKey = does >= Does::ClockUp && does <= Does::ClockZ;
                // Clock keys keep the clock up; every other key is expected to close it.
                ExpectDoes(probe, does, key, probe.Press(key), !clockKey);
            }
        }
    }
    // Each of the four mouse actions must have a row of its own.
    EXPECT_EQ(mouse,
              (std::set<std::string> {"left button", "right button", "wheel", "mouse movement"}));
    // The keys the prompter takes with Alt or twice.
    EXPECT_EQ(chords,
              (std::set<std::string> {"Alt+Delete", "Alt+numeric pad .", "Alt+A", "Alt+S",
                                      "Ctrl twice"}));

    // Every key the page does not name does nothing at all.
    for (UINT key = 1; key < 255; ++key) {
        if (named.count(key))
            continue;
        SCOPED_TRACE("key " + std::to_string(key) + ", which the page does not name");
        // Each key is pressed after a fresh Arrange, so the comparisons below are against the same
        // start.
        const Outcome o = probe.Press(key);
        EXPECT_FALSE(o.closePosted);
        EXPECT_EQ(o.clockMessage, 0u);
        // Unlike the named keys, a key the page does not name must leave the clock up.
        EXPECT_TRUE(o.clockShown);
        EXPECT_TRUE(o.running);
        EXPECT_EQ(o.step, kStartStep);
        EXPECT_FALSE(o.reversedWhileHeld);
        EXPECT_TRUE(SamePlace(o.place, probe.Prompter()->PlaceOf(probe.Start())));
    }
}
