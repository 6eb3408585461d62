// The edit window's caret keys across what lies between lines (page breaks, tables,
// pictures, fields), Tab in table cells, and fixed pictures that text never runs under.
#include "TextHelpers.h"
#include "richtext/RichObject.h"
#include "richtext/TXTextControl.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TextControlKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "richtext keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      0, 0, 520, 400, nullptr, nullptr));
        CRect rc(0, 0, 500, 360);
        ASSERT_TRUE(m_ctl.Create(&m_parent, 0xBEEF, rc, nullptr));
        m_ctl.SetFocus();
    }
    void TearDown() override
    {
        SetShift(false);
        SetKey(VK_CONTROL, false);
        m_ctl.DestroyWindow();
        m_parent.DestroyWindow();
    }
    LRESULT Msg(UINT m, WPARAM w = 0, LPARAM l = 0)
    {
        return ::SendMessageA(m_ctl.m_hWnd, m, w, l);
    }
    void Type(const char* s)
    {
        for (; *s; ++s)
            Msg(WM_CHAR, static_cast<unsigned char>(*s == '\n' ? '\r' : *s));
    }
    long Caret()
    {
        long a = 0, c = 0;
        m_ctl.GetSel(a, c);
        return c;
    }
    static void SetShift(bool down) { SetKey(VK_SHIFT, down); }
    static void SetKey(int vk, bool down)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[vk] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    std::string Text() const { return A(m_ctl.Core().Document().Text()); }
    static CRichObject Picture(bool fixed)
    {
        // 20 x 60 pixels at 96 dpi: taller than two lines of text.
        std::string dib(40, '\0');
        BITMAPINFOHEADER* head = reinterpret_cast<BITMAPINFOHEADER*>(&dib[0]);
        head->biSize = 40;
        head->biWidth = 20;
        head->biHeight = 60;
        head->biPlanes = 1;
        head->biBitCount = 24;
        head->biXPelsPerMeter = head->biYPelsPerMeter = 3780;
        dib.append(static_cast<size_t>(60 * 60), '\x40');
        CRichObject image;
        std::string error;
        EXPECT_TRUE(richtext::ImageFromFile(richtext::DibToBitmapFile(dib), image, error)) << error;
        image.fixed = fixed;
        return image;
    }

    CWnd m_parent;
    CTXTextControl m_ctl;
};

// Each case builds "AAA", something between, then two more lines, and walks Down and Up
// from the start: the caret visits every line in turn and no key changes the text.
TEST_F(TextControlKeys, UpAndDownCrossWhateverLiesBetweenLines)
{
    struct Case
    {
        const char* name;
        std::function<void(CTXTextControl&)> between; // caret at the end of "AAA\n"
    };
    const Case cases[] = {
        {"page break", [](CTXTextControl& c) { c.Core().InsertPageBreak(); }},
        {"table",
         [](CTXTextControl& c) {
             ASSERT_TRUE(c.Core().InsertTable(2, 2, 4000));
             c.Core().SetSel(-1, -1);
         }},
        {"fixed picture",
         [](CTXTextControl& c) {
             ASSERT_NE(0u, c.Core().InsertObject(Picture(true)));
             c.Core().TypeChar(u'\n');
         }},
        {"character picture",
         [](CTXTextControl& c) {
             ASSERT_NE(0u, c.Core().InsertObject(Picture(false)));
             c.Core().TypeChar(u'\n');
         }},
        {"field",
         [](CTXTextControl& c) {
             ASSERT_NE(0u, c.Core().InsertField(TXFIELD_INSTRUCTION, u"[Next]"));
             c.Core().TypeChar(u'\n');
         }},
        {"spacing",
         [](CTXTextControl& c) {
             c.Core().ChangeSelParaFormat([](CRichParaFormat& p) { p.spaceBefore = 720; });
         }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        m_ctl.SetSel(0, -1);
        m_ctl.Core().ClearSel();
        Type("AAA\n");
        tc.between(m_ctl);
        Type("BBB\nCCC");
        m_ctl.SyncWithCore(false);
        const std::string text = Text();
        const std::vector<CTXLine>& lines = m_ctl.Layout().Lines();
        m_ctl.SetSel(0, 0);
        // Down visits the start of every line, then the end; Up comes back the same way.
        std::vector<long> starts;
        for (const CTXLine& l : lines)
            starts.push_back(static_cast<long>(l.start));
        for (size_t i = 1; i < starts.size(); ++i) {
            Msg(WM_KEYDOWN, VK_DOWN);
            EXPECT_EQ(starts[i], Caret()) << "down to line " << i;
        }
        for (size_t i = starts.size() - 1; i-- > 0;) {
            Msg(WM_KEYDOWN, VK_UP);
            EXPECT_EQ(starts[i], Caret()) << "up to line " << i;
        }
        EXPECT_EQ(text, Text()) << "caret keys changed the text";
        // Down three times from the top and typing: the letter lands where the caret went.
        Msg(WM_KEYDOWN, VK_DOWN);
        Msg(WM_KEYDOWN, VK_DOWN);
        Msg(WM_KEYDOWN, VK_DOWN);
        const long at = Caret();
        EXPECT_GT(at, 4);
        Type("X");
        EXPECT_EQ(text.substr(0, static_cast<size_t>(at)) + "X" +
                      text.substr(static_cast<size_t>(at)),
                  Text());
    }
}

TEST_F(TextControlKeys, LeftAndRightFollowTheParagraphsDirection)
{
    // The caret walks the text in its order: in a right-to-left paragraph Left goes on (as
    // its reader reads) and Right goes back; in a left-to-right one the other way round.
    Type("one two\nthree");
    m_ctl.SetSel(0, 0);
    ASSERT_TRUE(m_ctl.Core().SetSelDirection(true));
    m_ctl.SyncWithCore(false);
    struct Case
    {
        const char* name;
        long anchor, caret;
        UINT key;
        bool ctrl, shift;
        long wantAnchor, wantCaret;
    } cases[] = {
        {"Left in a right-to-left paragraph", 0, 0, VK_LEFT, false, false, 1, 1},
        {"Right in a right-to-left paragraph", 2, 2, VK_RIGHT, false, false, 1, 1},
        {"Ctrl+Left: to the next word", 0, 0, VK_LEFT, true, false, 4, 4},
        {"Ctrl+Right: to the word's start", 6, 6, VK_RIGHT, true, false, 4, 4},
        {"Shift+Left selects on", 1, 1, VK_LEFT, false, true, 1, 2},
        {"Left leaves a selection at its end", 1, 3, VK_LEFT, false, false, 3, 3},
        {"Right leaves a selection at its start", 1, 3, VK_RIGHT, false, false, 1, 1},
        {"Left in a left-to-right paragraph", 10, 10, VK_LEFT, false, false, 9, 9},
        {"Right in a left-to-right paragraph", 10, 10, VK_RIGHT, false, false, 11, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ctl.SetSel(c.anchor, c.caret);
        SetKey(VK_CONTROL, c.ctrl);
        SetShift(c.shift);
        Msg(WM_KEYDOWN, c.key);
        SetKey(VK_CONTROL, false);
        SetShift(false);
        long anchor = 0, caret = 0;
        m_ctl.GetSel(anchor, caret);
        EXPECT_EQ(c.wantAnchor, anchor);
        EXPECT_EQ(c.wantCaret, caret);
    }
    EXPECT_EQ("one two\nthree", Text());
}

TEST_F(TextControlKeys, ACtrlAndShiftChordThatTookAnotherKeySetsNoDirection)
{
    // Ctrl with the right Shift, let go, sets right to left; but a key pressed meanwhile
    // ends the chord, also one the program's accelerators take before the control's window
    // sees it (its PreTranslateMessage does).
    Type("one");
    auto rightToLeft = [&] { return m_ctl.Core().Document().ParaFormat(0).rightToLeft; };
    auto shift = [&](bool down) {
        SetShift(down);
        Msg(down ? WM_KEYDOWN : WM_KEYUP, VK_SHIFT, 0x36 << 16 | 1 | (down ? 0 : 0xC0000000));
    };
    SetKey(VK_CONTROL, true);
    shift(true);
    MSG taken = {m_ctl.m_hWnd, WM_KEYDOWN, 'O', 0x180001, 0, {0, 0}};
    EXPECT_FALSE(m_ctl.PreTranslateMessage(&taken)); // an accelerator takes it from here
    shift(false);
    SetKey(VK_CONTROL, false);
    EXPECT_FALSE(rightToLeft());
    SetKey(VK_CONTROL, true);
    shift(true);
    shift(false);
    SetKey(VK_CONTROL, false);
    EXPECT_TRUE(rightToLeft());
}

TEST_F(TextControlKeys, ACtrlAndShiftChordThatTookAClickTheWheelOrLostTheFocusSetsNoDirection)
{
    // Ctrl with the right Shift held, then a click (Ctrl+Shift+click extends the selection),
    // the wheel or the focus going elsewhere, then let go: the paragraphs keep their
    // direction. Each case starts from left-to-right paragraphs.
    Type("one\ntwo");
    auto rightToLeft = [&] {
        const CRichDocument& doc = m_ctl.Core().Document();
        return doc.ParaFormat(0).rightToLeft || doc.ParaFormat(1).rightToLeft;
    };
    auto shift = [&](bool down) {
        SetShift(down);
        Msg(down ? WM_KEYDOWN : WM_KEYUP, VK_SHIFT, 0x36 << 16 | 1 | (down ? 0 : 0xC0000000));
    };
    const POINT second = m_ctl.Layout().PointOf(6);
    const LPARAM at = MAKELPARAM(second.x, second.y + 2);
    const WPARAM held = MK_CONTROL | MK_SHIFT;
    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"a click", WM_LBUTTONDOWN, held | MK_LBUTTON, at},
        {"a double click", WM_LBUTTONDBLCLK, held | MK_LBUTTON, at},
        {"a right click", WM_RBUTTONDOWN, held | MK_RBUTTON, at},
        {"a middle click", WM_MBUTTONDOWN, held | MK_MBUTTON, at},
        {"the wheel", WM_MOUSEWHEEL, MAKEWPARAM(held, static_cast<WORD>(-WHEEL_DELTA)), 0},
        {"the focus leaving", WM_KILLFOCUS, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ctl.SetFocus();
        m_ctl.SetSel(0, 0);
        SetKey(VK_CONTROL, true);
        shift(true);
        Msg(c.message, c.wParam, c.lParam);
        if (c.message == WM_LBUTTONDOWN || c.message == WM_LBUTTONDBLCLK)
            Msg(WM_LBUTTONUP, MK_CONTROL | MK_SHIFT, c.lParam);
        shift(false);
        SetKey(VK_CONTROL, false);
        EXPECT_FALSE(rightToLeft());
    }
    // The chord alone still sets the direction.
    m_ctl.SetFocus();
    m_ctl.SetSel(0, 0);
    SetKey(VK_CONTROL, true);
    shift(true);
    shift(false);
    SetKey(VK_CONTROL, false);
    EXPECT_TRUE(m_ctl.Core().Document().ParaFormat(0).rightToLeft);
    EXPECT_EQ("one\ntwo", Text());
}

TEST_F(TextControlKeys, TabMovesBetweenCellsAndAddsARowAtTheEnd)
{
    Type("Intro\n");
    ASSERT_TRUE(m_ctl.Core().InsertTable(2, 2, 4000));
    ASSERT_EQ("Intro\n\a\n\a\n", Text());
    Type("a");
    Type("\t");
    Type("b");
    Type("\t");
    Type("c");
    Type("\t");
    Type("d");
    EXPECT_EQ("Intro\na\ab\nc\ad\n", Text()) << "Tab goes to the next cell, across rows";
    // In the last cell, Tab adds a row like the others, the caret in its first cell.
    Type("\t");
    EXPECT_EQ("Intro\na\ab\nc\ad\n\a\n", Text());
    const CRichDocument& doc = m_ctl.Core().Document();
    EXPECT_EQ(doc.ParaFormat(1).cells, doc.ParaFormat(3).cells);
    EXPECT_TRUE(doc.ParaFormat(3).borders);
    EXPECT_FALSE(doc.ParaFormat(4).IsTableRow());
    EXPECT_EQ(14, Caret());
    Type("e");
    // Shift+Tab goes back a cell, across rows too.
    SetShift(true);
    Type("\t");
    EXPECT_EQ(12, Caret()); // the start of "d"
    Type("\t");
    Type("\t");
    Type("\t");
    EXPECT_EQ(6, Caret()); // the start of "a"
    Type("\t"); // the first cell: nowhere to go
    EXPECT_EQ(6, Caret());
    SetShift(false);
    EXPECT_EQ("Intro\na\ab\nc\ad\ne\a\n", Text());
    // The added row is one undo step; outside a table Tab is a tab.
    ASSERT_TRUE(m_ctl.Core().Undo()); // "e"
    ASSERT_TRUE(m_ctl.Core().Undo()); // the row
    EXPECT_EQ("Intro\na\ab\nc\ad\n", Text());
    m_ctl.SetSel(2, 2);
    Type("\t");
    EXPECT_EQ("In\ttro\na\ab\nc\ad\n", Text());
    // Copied, the table is plain text with a tab between cells.
    m_ctl.SetSel(7, 14); // "a\ab\nc\ad"
    Msg(WM_COPY);
    ASSERT_TRUE(::OpenClipboard(m_ctl.m_hWnd));
    HANDLE ansi = ::GetClipboardData(CF_TEXT);
    HANDLE wide = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_TRUE(ansi && wide);
    EXPECT_STREQ("a\tb\nc\td", static_cast<const char*>(::GlobalLock(ansi)));
    EXPECT_STREQ(L"a\tb\nc\td", static_cast<const wchar_t*>(::GlobalLock(wide)));
    ::GlobalUnlock(ansi);
    ::GlobalUnlock(wide);
    ::CloseClipboard();
}

// A table row is one line, but Home and End keep to the caret's cell; with Ctrl they go to
// the script's ends, and Shift selects within the cell.
TEST_F(TextControlKeys, HomeAndEndStayInTheCaretsCell)
{
    Type("Intro\n");
    ASSERT_TRUE(m_ctl.Core().InsertTable(2, 3, 6000));
    for (const char* typed : {"ab", "\t", "cd", "\t", "ef"})
        Type(typed);
    ASSERT_EQ("Intro\nab\acd\aef\n\a\a\n", Text());
    struct Case
    {
        long caret;
        int key;
        bool ctrl;
        long expect;
    } cases[] = {
        {10, VK_HOME, false, 9},  {10, VK_END, false, 11},  {6, VK_END, false, 8},
        {8, VK_HOME, false, 6},   {13, VK_HOME, false, 12}, {12, VK_END, false, 14},
        {16, VK_HOME, false, 16}, {16, VK_END, false, 16},  {15, VK_END, false, 15},
        {7, VK_HOME, true, 0},    {7, VK_END, true, 18},    {2, VK_HOME, false, 0},
        {2, VK_END, false, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "caret " << k.caret << " key " << k.key << " ctrl " << k.ctrl);
        m_ctl.SetSel(k.caret, k.caret);
        SetKey(VK_CONTROL, k.ctrl);
        Msg(WM_KEYDOWN, static_cast<WPARAM>(k.key));
        SetKey(VK_CONTROL, false);
        EXPECT_EQ(k.expect, Caret());
    }
    m_ctl.SetSel(9, 9);
    SetShift(true);
    Msg(WM_KEYDOWN, VK_END);
    SetShift(false);
    EXPECT_EQ("cd", std::string(m_ctl.GetSelText()));
}

// A fixed picture stands where it is placed; the lines after its own line, and a table
// after it, start below it.
TEST_F(TextControlKeys, AFixedPictureNeverCoversTheLinesBelowIt)
{
    struct Case
    {
        const char* name;
        const char* before; // text of the picture's line before it
        bool table; // a table follows
    };
    const Case cases[] = {
        {"on an empty line", "", false},
        {"after a word", "Pic ", false},
        {"before a table", "", true},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        m_ctl.SetSel(0, -1);
        m_ctl.Core().ClearSel();
        Type("Top\n");
        Type(tc.before);
        const DWORD id = m_ctl.Core().InsertObject(Picture(true));
        ASSERT_NE(0u, id);
        Type("\nOne\nTwo\n");
        if (tc.table) {
            ASSERT_TRUE(m_ctl.Core().InsertTable(1, 2, 4000));
        }
        m_ctl.SyncWithCore(false);
        const CTXLayout& layout = m_ctl.Layout();
        const CRichDocument& doc = m_ctl.Core().Document();
        ASSERT_NE(nullptr, doc.FindField(id));
        const RECT pic = layout.ObjectRect(doc, *doc.FindField(id));
        const std::vector<CTXLine>& lines = layout.Lines();
        const size_t own = layout.LineOf(doc.FindField(id)->start);
        EXPECT_LE(lines[own].y, pic.top);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i == own)
                continue;
            const CTXLine& l = lines[i];
            const bool under = l.y < pic.bottom && l.y + l.height > pic.top;
            EXPECT_FALSE(under) << "line " << i << " at " << l.y << " under the picture " << pic.top
                                << "-" << pic.bottom;
        }
        // Its own line's text is not under it either.
        if (*tc.before) {
            EXPECT_GE(pic.top, lines[own].y + lines[own].height);
        }
        EXPECT_GE(layout.Height(), pic.bottom);
        // Typing after it keeps the lines clear (the layout after an edit agrees).
        const long end = static_cast<long>(doc.Length());
        m_ctl.SetSel(end, end);
        Type("more");
        ASSERT_NE(nullptr, doc.FindField(id));
        const RECT moved = m_ctl.Layout().ObjectRect(doc, *doc.FindField(id));
        for (const CTXLine& l : m_ctl.Layout().Lines()) {
            if (&l != &m_ctl.Layout().Lines()[own]) {
                EXPECT_FALSE(l.y < moved.bottom && l.y + l.height > moved.top);
            }
        }
    }
}

} // namespace

namespace {

// The status bar's page: in the normal view pages are counted as the page layout lays
// them out, whatever the window's width, also after edits; and page layout after edits is
// what a fresh page layout gives.
TEST_F(TextControlKeys, PagesAreCountedAsThePageLayoutDoesInEveryWindow)
{
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += "Paragraph " + std::to_string(i) +
            " of a script long enough to wrap in a narrow window and fill pages\n";
    CTXTextControl narrow;
    ASSERT_TRUE(narrow.Create(&m_parent, 0xBEF0, CRect(0, 0, 180, 300), nullptr));
    for (CTXTextControl* c : {&m_ctl, &narrow}) {
        ASSERT_TRUE(c->LoadFromMemory(text.data(), text.size(), TXFORMAT_TEXT));
        c->SetSel(1000, 1000);
        c->Core().InsertPageBreak();
        c->SyncWithCore(false);
    }
    const long probes[] = {0, 2000, 5000, static_cast<long>(text.size())};
    for (long at : probes) {
        m_ctl.SetSel(at, at);
        narrow.SetSel(at, at);
        EXPECT_EQ(m_ctl.CaretPage(), narrow.CaretPage()) << at;
    }
    // Edits: lines typed in and a break, in both; then each against a fresh page layout.
    for (CTXTextControl* c : {&m_ctl, &narrow}) {
        c->SetSel(300, 300);
        for (const char* p = "more\nlines\nhere\n"; *p; ++p)
            ::SendMessageA(c->m_hWnd, WM_CHAR, *p == '\n' ? '\r' : *p, 0);
    }
    for (long at : probes) {
        m_ctl.SetSel(at, at);
        narrow.SetSel(at, at);
        const unsigned counted = m_ctl.CaretPage();
        EXPECT_EQ(counted, narrow.CaretPage()) << at;
        narrow.SetViewMode(TXVIEW_PAGELAYOUT);
        EXPECT_EQ(counted, narrow.Layout().PageOf(static_cast<size_t>(at))) << at;
        narrow.SetViewMode(TXVIEW_NORMAL);
    }
    EXPECT_GT(m_ctl.CaretPage(), 2u);
    // Page layout kept up with typing equals page layout laid out afresh.
    m_ctl.SetViewMode(TXVIEW_PAGELAYOUT);
    m_ctl.SetSel(200, 200);
    for (int i = 0; i < 30; ++i)
        ::SendMessageA(m_ctl.m_hWnd, WM_CHAR, i % 10 == 9 ? '\r' : 'w', 0);
    std::vector<std::pair<int, int>> kept;
    for (const CTXLine& l : m_ctl.Layout().Lines())
        kept.emplace_back(l.y, l.page);
    const int keptHeight = m_ctl.Layout().Height();
    m_ctl.SetViewMode(TXVIEW_NORMAL);
    m_ctl.SetViewMode(TXVIEW_PAGELAYOUT);
    std::vector<std::pair<int, int>> fresh;
    for (const CTXLine& l : m_ctl.Layout().Lines())
        fresh.emplace_back(l.y, l.page);
    EXPECT_EQ(fresh, kept);
    EXPECT_EQ(m_ctl.Layout().Height(), keptHeight);
    narrow.DestroyWindow();
}

} // namespace
