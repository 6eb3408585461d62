// The edit window: the message table through real window messages, typing, keys, mouse,
// clipboard, undo, scrolling, painting, files, and saving from a worker thread.
#include "TextHelpers.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichObject.h"
#include "richtext/TXTextControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

// Counts the control's change notifications by kind, so a test can tell actions that change the
// text from ones that only move the selection.
struct CountingNotify : CTXNotifyHandler
{
    // Both counters start at zero with the fixture and only grow; tests compare running totals, so
    // each expected value includes every earlier event in that test.
    int text = 0, selection = 0;
    void OnTextChanged(CTXTextControl*) override { ++text; }
    void OnSelectionChanged(CTXTextControl*) override { ++selection; }
};

// Each test gets a fresh visible parent and a 400 by 200 control wired to the counting handler, so
// counts and text never carry over from one test to the next.
class TextControlWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "richtext host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      0, 0, 420, 300, nullptr, nullptr));
        CRect rc(0, 0, 400, 200);
        // The notify handler is passed at creation, so every event from the first keystroke on is
        // counted.
        ASSERT_TRUE(m_ctl.Create(&m_parent, 0xBEEF, rc, &m_notify));
        m_ctl.SetFocus();
    }
    void TearDown() override
    {
        // The child goes first while its parent still exists; destroying the parent first would
        // already have destroyed the window behind m_ctl.
        m_ctl.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // SendMessageA returns only after the control has handled the message, so its effect and
    // result are there on the next line; the A form makes text parameters narrow.
    LRESULT Msg(UINT m, WPARAM w = 0, LPARAM l = 0)
    {
        return ::SendMessageA(m_ctl.m_hWnd, m, w, l);
    }
    void Type(const char* s)
    {
        // Enter arrives as a carriage return in WM_CHAR, hence the mapping; the cast to unsigned
        // char keeps bytes above 0x7F from being sign-extended into a huge WPARAM.
        for (; *s; ++s)
            Msg(WM_CHAR, static_cast<unsigned char>(*s == '\n' ? '\r' : *s));
    }
    // A turns the document's UTF-16 text into a narrow string so it compares with plain literals.
    std::string Text() const { return A(m_ctl.Core().Document().Text()); }

    CWnd m_parent;
    CountingNotify m_notify;
    CTXTextControl m_ctl;
};

TEST_F(TextControlWindow, TableMessagesArriveThroughTheWindow)
{
    Type("abc\ndef");
    // Seven characters: the line break typed between "abc" and "def" is stored as one.
    EXPECT_EQ(7, Msg(TXM_GETTEXTLENGTH));
    TXPAIR sel = {1, 5};
    // Positions 1 to 5 cover "bc", the break and "d", which WM_CLEAR then removes, leaving "aef".
    EXPECT_EQ(1, Msg(TXM_SETSEL, 1, reinterpret_cast<LPARAM>(&sel)));
    TXPAIR got = {};
    EXPECT_EQ(1, Msg(TXM_GETSEL, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(1, got.first);
    EXPECT_EQ(5, got.second);
    EXPECT_EQ(1, Msg(TXM_GETLASTLINE));
    // The second line starts at 4: three letters plus the break.
    EXPECT_EQ(4, Msg(TXM_LINEINDEX, 1));
    Msg(WM_CLEAR);
    EXPECT_EQ("aef", Text());
    DWORD id = static_cast<DWORD>(
        Msg(TXM_FIELDINSERT, TXFIELD_INSTRUCTION, reinterpret_cast<LPARAM>("\n\xABNext\xBB")));
    ASSERT_NE(0u, id);
    EXPECT_TRUE(m_ctl.FieldSetDataHelper(id, 4));
    EXPECT_EQ(4u, m_ctl.FieldGetDataHelper(id));
    long start = 0, end = 0;
    ASSERT_TRUE(m_ctl.FieldGetPosition(id, start, end));
    // Inserted at the caret at 1, the field's leading break sits at 1 and outside it; the field
    // spans the six characters from 2 to 8.
    EXPECT_EQ(2, start);
    EXPECT_EQ(8, end);
    // With start and end 0 the search runs from the document's start, so it finds the only field.
    EXPECT_EQ(static_cast<LRESULT>(id), Msg(TXM_FIELDNEXT, 0, 0));
    char text[16];
    // Ten characters are 1 for "a", 7 inserted and 2 for "ef", so the window text includes the
    // field's text.
    EXPECT_EQ(10, m_ctl.GetWindowText(text, sizeof text));
    EXPECT_STREQ("a\n\xABNext\xBB"
                 "ef",
                 text);
}

TEST_F(TextControlWindow, TypingKeysAndUndoKeepFieldsWhole)
{
    Type("Intro");
    EXPECT_EQ(5, m_notify.text); // the user's typing is reported, key by key
    Msg(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(5, m_notify.text);
    // Six selection events: five from typing, whose caret moved each time, and one from the arrow,
    // which changes no text.
    EXPECT_EQ(6, m_notify.selection);
    Msg(WM_KEYDOWN, VK_END);
    DWORD id = static_cast<DWORD>(
        Msg(TXM_FIELDINSERT, TXFIELD_INSTRUCTION, reinterpret_cast<LPARAM>("[Start]")));
    m_ctl.FieldSetDataHelper(id, 2);
    Type("x");
    EXPECT_EQ("Intro[Start]x", Text());
    // Left into the field and type: the character goes after the field.
    Msg(WM_KEYDOWN, VK_LEFT);
    // From after "x" at 13, the first Left passes "x" and the next two go into the field at 5 to
    // 12.
    Msg(WM_KEYDOWN, VK_LEFT);
    Msg(WM_KEYDOWN, VK_LEFT);
    // A caret inside the field is put after it before typing, so the "!" lands at 12.
    Type("!");
    EXPECT_EQ("Intro[Start]!x", Text());
    // Backspace right after the field removes it whole; undo brings it back with its data.
    m_ctl.SetSel(12, 12);
    Msg(WM_CHAR, '\b');
    EXPECT_EQ("Intro!x", Text());
    EXPECT_TRUE(m_ctl.Core().Document().Fields().empty());
    EXPECT_TRUE(Msg(EM_CANUNDO));
    Msg(WM_UNDO);
    EXPECT_EQ("Intro[Start]!x", Text());
    // Undo restores the same id with its data, not a new field.
    EXPECT_EQ(2u, m_ctl.FieldGetDataHelper(id));
    // Delete at the field's start removes it too; Home and End move along the line.
    m_ctl.SetSel(5, 5);
    Msg(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ("Intro!x", Text());
    Msg(WM_KEYDOWN, VK_HOME);
    long a, c;
    m_ctl.GetSel(a, c);
    EXPECT_EQ(0, c);
    Msg(WM_KEYDOWN, VK_END);
    m_ctl.GetSel(a, c);
    // "Intro!x" has seven characters, so End on the only line reaches 7.
    EXPECT_EQ(7, c);
    Type("\nnext");
    Msg(WM_KEYDOWN, VK_UP);
    m_ctl.GetSel(a, c);
    // After "\nnext" the caret is on the second line; Up puts it on the first, which ends at 7, so
    // any place there is below 8.
    EXPECT_LT(c, 8);
}

TEST_F(TextControlWindow, ClipboardCarriesFieldsWithNewIds)
{
    Type("one ");
    DWORD id = static_cast<DWORD>(
        Msg(TXM_FIELDINSERT, TXFIELD_INSTRUCTION, reinterpret_cast<LPARAM>("[N]")));
    m_ctl.FieldSetDataHelper(id, 4);
    Type(" two");
    // Seven characters cover "one " and the whole three-character field.
    m_ctl.SetSel(0, 7);
    Msg(WM_COPY);
    m_ctl.SetSel(-1, -1);
    long a, c;
    m_ctl.GetSel(a, c);
    // The caret reported after SetSel(-1, -1) is collapsed so the paste inserts without replacing
    // text; the result shows it pasting at the end.
    m_ctl.SetSel(c, c);
    Msg(WM_PASTE);
    EXPECT_EQ("one [N] twoone [N]", Text());
    ASSERT_EQ(2u, m_ctl.Core().Document().Fields().size());
    const CRichField& copy = m_ctl.Core().Document().Fields()[1];
    // The pasted field gets an id of its own, one past the original's, while its data travels with
    // it.
    EXPECT_EQ(id + 1, copy.id);
    EXPECT_EQ(4u, copy.data);
    // Cut takes the text out; other programs get plain text and RTF.
    m_ctl.SetSel(0, 3);
    Msg(WM_CUT);
    EXPECT_EQ(" [N] twoone [N]", Text());
    ASSERT_TRUE(::OpenClipboard(m_ctl.m_hWnd));
    HANDLE h = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(nullptr, h);
    // The text format carries the field's characters like any others; only the three cut
    // characters are on the clipboard.
    EXPECT_STREQ("one", static_cast<const char*>(::GlobalLock(h)));
    ::GlobalUnlock(h);
    EXPECT_NE(nullptr, ::GetClipboardData(::RegisterClipboardFormatA("Rich Text Format")));
    ::CloseClipboard();
}

TEST_F(TextControlWindow, MouseScrollingAndPainting)
{
    std::string many;
    for (int i = 0; i < 80; ++i)
        many += "Line " + std::to_string(i) + " of a long script that needs a scroll bar\n";
    // Eighty lines of about 50 characters each are far taller than the 200-pixel-high control.
    ASSERT_TRUE(m_ctl.LoadFromMemory(many.data(), many.size(), TXFORMAT_TEXT));
    EXPECT_EQ(0, m_ctl.ScrollPos());
    m_ctl.SetSel(static_cast<long>(many.size()), static_cast<long>(many.size()));
    EXPECT_GT(m_ctl.ScrollPos(), 0); // the caret is kept in view
    SCROLLINFO si = {sizeof si, SIF_POS};
    ::GetScrollInfo(m_ctl.m_hWnd, SB_VERT, &si);
    // The window's own scroll bar and the control's scroll position agree.
    EXPECT_EQ(m_ctl.ScrollPos(), si.nPos);
    Msg(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(0, m_ctl.ScrollPos());

    // A click lands on the character under the mouse; a double click selects a word.
    const CTXLine& second = m_ctl.Layout().Lines()[1];
    // x holds each character's left edge in the line; aiming at x[3] and the line's middle hits
    // the caret place before the fourth character. The view is scrolled to the top, so layout and
    // client coordinates are the same.
    int x = second.x[3], y = second.y + second.height / 2;
    Msg(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Msg(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    long a, c;
    m_ctl.GetSel(a, c);
    EXPECT_EQ(static_cast<long>(second.start + 3), c);
    Msg(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_EQ(u"Line ", m_ctl.Core().SelectedText()); // with the blank after it

    // Red text and the selection show in the picture.
    m_ctl.SetSel(0, 4);
    // Painting "Line" red and then moving the selection to 6 to 10 keeps the red text out of the
    // highlight, so both can be counted.
    m_ctl.SetTextColor(RGB(255, 0, 0));
    m_ctl.SetSel(6, 10);
    RECT rc;
    m_ctl.GetClientRect(&rc);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap is compatible with the screen, so GetPixel returns colours as painted there.
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    m_ctl.PaintTo(dc, rc);
    int red = 0, highlight = 0;
    const COLORREF hl = ::GetSysColor(COLOR_HIGHLIGHT);
    // The 120 by 20 pixels at the top left hold the start of the first line, where both the red
    // word and the selection lie.
    for (int py = 0; py < 20; ++py)
        for (int px = 0; px < 120; ++px) {
            COLORREF p = ::GetPixel(dc, px, py);
            // Anti-aliased edges are not pure red, so a strong-red threshold counts the glyph
            // pixels.
            red += GetRValue(p) > 200 && GetGValue(p) < 80 && GetBValue(p) < 80;
            // Only exact matches with the system highlight colour count, so the text drawn on it
            // is left out.
            highlight += p == hl;
        }
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    EXPECT_GT(red, 5);
    EXPECT_GT(highlight, 20);
}

TEST_F(TextControlWindow, FilesLoadAndSaveAndBadFilesLeaveTheDocument)
{
    Type("Keep me");
    DWORD id = static_cast<DWORD>(
        Msg(TXM_FIELDINSERT, TXFIELD_INSTRUCTION, reinterpret_cast<LPARAM>("[I]")));
    m_ctl.FieldSetDataHelper(id, 16);
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "richtext_window_test.mqd";
    // The native format keeps field ids and data, which the load below checks.
    ASSERT_TRUE(m_ctl.SaveFile(path.c_str(), TXFORMAT_NATIVE));

    CTXTextControl other;
    ASSERT_TRUE(other.Create(&m_parent, 0xBEEF, CRect(0, 0, 100, 100), nullptr, nullptr, 0));
    int result = -1;
    ASSERT_TRUE(other.LoadFile(path.c_str(), TXFORMAT_NATIVE, 0, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(u"Keep me[I]", other.Core().Document().Text());
    // The same id is found in the other control, so loading keeps ids and doesn't renumber them.
    EXPECT_EQ(16u, other.FieldGetDataHelper(id));
    CByteArray rtf;
    ASSERT_TRUE(other.SaveToMemory(rtf, TXFORMAT_RTF));
    ASSERT_GT(rtf.GetSize(), 5);
    EXPECT_EQ(0, memcmp(rtf.GetData(), "{\\rtf", 5));

    // A damaged file and a missing one fail with a reason; the document stays.
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(nullptr, f);
    // Overwriting one byte at offset 30 damages the file; the load must detect it and not take the
    // file as good.
    std::fseek(f, 30, SEEK_SET);
    std::fputc('#', f);
    std::fclose(f);
    EXPECT_FALSE(other.LoadFile(path.c_str(), TXFORMAT_NATIVE, 0, &result));
    EXPECT_NE(0, result);
    EXPECT_FALSE(other.GetLastError().IsEmpty());
    EXPECT_FALSE(other.LoadFile((path + ".missing").c_str(), TXFORMAT_NATIVE, 0, &result));
    // Neither failed load changed the document loaded before.
    EXPECT_EQ(u"Keep me[I]", other.Core().Document().Text());
    other.DestroyWindow();
    ::DeleteFileA(path.c_str());
}

TEST_F(TextControlWindow, ASaveThatFailsKeepsThePreviousFileAndTheChanges)
{
    Type("First take");
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "richtext_failed_save_test.rtf";
    ASSERT_TRUE(m_ctl.SaveFile(path.c_str(), TXFORMAT_RTF));
    std::string before;
    std::string error;
    ASSERT_TRUE(richtext::ReadFileBytes(path.c_str(), before, error)) << error;
    // A successful save clears the modified flag; the failed save below must leave it set.
    EXPECT_FALSE(m_ctl.GetModify());

    // The file was made read-only since: the save fails, says why, and loses nothing.
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    Type(" and a second");
    EXPECT_FALSE(m_ctl.SaveFile(path.c_str(), TXFORMAT_RTF));
    // The message shown on failure is the text of GetLastError.
    EXPECT_NE(m_ctl.GetLastError().Find("denied"), -1) << (LPCSTR)m_ctl.GetLastError();
    EXPECT_TRUE(m_ctl.GetModify()) << "the changes are not saved";
    std::string after;
    ASSERT_TRUE(richtext::ReadFileBytes(path.c_str(), after, error)) << error;
    // Byte for byte the same: the failed save left the earlier file as it was.
    EXPECT_EQ(after, before);

    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    // Once the file can be written again the same control saves its changes.
    ASSERT_TRUE(m_ctl.SaveFile(path.c_str(), TXFORMAT_RTF));
    ASSERT_TRUE(richtext::ReadFileBytes(path.c_str(), after, error)) << error;
    EXPECT_NE(after.find("a second"), std::string::npos);
    ::DeleteFileA(path.c_str());
}

TEST_F(TextControlWindow, AWorkerThreadSavesWhileTheUserTypes)
{
    Type("Start ");
    bool allRtf = true;
    // Each of the 200 saves must parse as RTF while the main thread edits, so no save sees a
    // half-made change.
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            CByteArray bytes;
            std::string error;
            CRichDocument d;
            // allRtf is written only by the worker and read after join, which orders the two
            // accesses.
            if (!m_ctl.SaveToMemory(bytes, TXFORMAT_RTF) ||
                !richtext::ReadRtf(std::string(reinterpret_cast<const char*>(bytes.GetData()),
                                               static_cast<size_t>(bytes.GetSize())),
                                   d, error))
                allRtf = false;
        }
    });
    for (int i = 0; i < 100; ++i)
        Type("w ");
    worker.join();
    EXPECT_TRUE(allRtf);
    // Six characters of "Start " and one hundred "w " of two each: 206.
    EXPECT_EQ(6u + 200u, Text().size());
}

TEST_F(TextControlWindow, AHiddenControlLoadsOnAWorkerThreadWithoutItsOwnThread)
{
    // A hidden control with no scroll bar yet, as a host keeps for converting scripts; a text
    // long enough to need the bar. The window's own thread pumps no messages meanwhile.
    CTXTextControl hidden;
    ASSERT_TRUE(hidden.Create(&m_parent, 0xBEEF, CRect(0, 0, 100, 100), nullptr, nullptr, 0));
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += "Line " + std::to_string(i) + " of a script long enough for a scroll bar\n";
    HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    BOOL loaded = FALSE;
    std::thread worker([&] {
        loaded = hidden.LoadFromMemory(many.data(), many.size(), TXFORMAT_TEXT);
        CByteArray rtf;
        hidden.SaveToMemory(rtf, TXFORMAT_RTF);
        ::SetEvent(done);
    });
    // The main thread waits here without pumping messages; if the load needed the window's thread,
    // the worker would block and the wait would end after ten seconds.
    const DWORD waited = ::WaitForSingleObject(done, 10000);
    EXPECT_EQ(WAIT_OBJECT_0, waited) << "the worker waited for the window's thread";
    if (waited != WAIT_OBJECT_0) {
        // Let the worker finish so the test can end.
        MSG msg;
        // After a timeout, messages are pumped until the worker signals, so join below cannot
        // hang.
        while (::WaitForSingleObject(done, 0) != WAIT_OBJECT_0 &&
               ::GetMessageA(&msg, nullptr, 0, 0))
            ::DispatchMessageA(&msg);
    }
    worker.join();
    ::CloseHandle(done);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(many.size(), hidden.Core().Document().Length());

    // Once its thread runs again the window catches up: layout and scroll bar.
    MSG msg;
    // The pump delivers whatever the load left for the window's thread, after which layout and
    // scroll bar are current.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_GT(hidden.Layout().Height(), 100);
    SCROLLINFO si = {sizeof si, SIF_RANGE};
    ASSERT_TRUE(::GetScrollInfo(hidden.m_hWnd, SB_VERT, &si));
    // A range of 0 to height minus 1 spans the laid-out height in pixels.
    EXPECT_EQ(hidden.Layout().Height() - 1, si.nMax);
    hidden.DestroyWindow();
}

TEST_F(TextControlWindow, EveryCharacterIsKeptTypedPastedAndDrawn)
{
    // Typed as Unicode (WM_UNICHAR) and as the ANSI code page (WM_CHAR).
    for (UINT ch : {0x0416u, 0x05D0u, 0x1F600u})
        Msg(WM_UNICHAR, ch);
    // A byte above 0x7F in WM_CHAR is read in the ANSI code page, not as a code point.
    Msg(WM_CHAR, 0xFC); // u umlaut in code page 1252
    // The code point beyond 0xFFFF is stored as two UTF-16 units, as the literal shows.
    EXPECT_EQ(u"\u0416\u05d0\U0001F600\u00fc", m_ctl.Core().Document().Text());
    // Sent with UNICODE_NOCHAR, WM_UNICHAR asks only whether the window takes it; TRUE means yes.
    EXPECT_EQ(TRUE, Msg(WM_UNICHAR, UNICODE_NOCHAR)) << "the window says it takes WM_UNICHAR";

    // Copied and pasted through the clipboard, the characters stay.
    m_ctl.SetSel(0, -1);
    Msg(WM_COPY);
    const long end = static_cast<long>(m_ctl.Core().Document().Length());
    m_ctl.SetSel(end, end);
    Msg(WM_PASTE);
    EXPECT_EQ(u"\u0416\u05d0\U0001F600\u00fc\u0416\u05d0\U0001F600\u00fc",
              m_ctl.Core().Document().Text());

    // The narrow interfaces give the ANSI code page's view.
    char buffer[64] = {};
    Msg(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    const std::string narrow(buffer);
    EXPECT_EQ("??", narrow.substr(0, 2)) << narrow;
    // The last character has an ANSI form, so it comes through in both the original and the pasted
    // copy.
    EXPECT_EQ(2, std::count(narrow.begin(), narrow.end(), '\xFC')) << narrow;

    // Cyrillic is drawn with its own glyphs, not as question marks.
    auto ink = [&](const std::u16string& text) {
        CRichDocument d;
        // Replacing the whole document with the typing format paints each text in the same font
        // and size, so only the characters differ.
        d.Append(text, m_ctl.Core().TypingFormat());
        m_ctl.Core().SetDocument(d);
        RECT rc;
        m_ctl.GetClientRect(&rc);
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bmp = ::CreateCompatibleBitmap(screen, rc.right, rc.bottom);
        HGDIOBJ old = ::SelectObject(dc, bmp);
        m_ctl.PaintTo(dc, rc);
        std::vector<COLORREF> px;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x)
                px.push_back(::GetPixel(dc, x, y));
        ::SelectObject(dc, old);
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return px;
    };
    // The glyphs differ from the two question marks and from an empty line, so the characters are
    // neither turned into question marks nor left out.
    EXPECT_NE(ink(u"\u0416\u0416"), ink(u"??"));
    EXPECT_NE(ink(u"\u0416\u0416"), ink(u""));
}

// A device-independent bitmap of one colour, w x h pixels at 96 dots an inch.
std::string SolidDib(int w, int h, COLORREF colour)
{
    // A 40-byte header only: a 24-bit DIB has no colour table.
    std::string dib(40, '\0');
    BITMAPINFOHEADER* head = reinterpret_cast<BITMAPINFOHEADER*>(&dib[0]);
    head->biSize = 40;
    head->biWidth = w;
    // A positive height means rows go bottom up; with one colour the order makes no difference.
    head->biHeight = h;
    head->biPlanes = 1;
    head->biBitCount = 24;
    // 3780 pixels a metre is 96 dots an inch (96 / 0.0254 ≈ 3779.5).
    head->biXPelsPerMeter = head->biYPelsPerMeter = 3780;
    // Each row is rounded up to a multiple of four bytes: w = 20 gives 60 bytes and no padding, w
    // = 1 gives 3 bytes padded to 4.
    const int stride = ((w * 24 + 31) / 32) * 4;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            // A DIB stores each pixel blue first, then green, then red.
            row += static_cast<char>(GetBValue(colour));
            row += static_cast<char>(GetGValue(colour));
            row += static_cast<char>(GetRValue(colour));
        }
        row.resize(static_cast<size_t>(stride), '\0');
        dib += row;
    }
    return dib;
}

TEST_F(TextControlWindow, ImagesAndObjectsAreLaidOutAndDrawn)
{
    Type("ab\ncd");
    CRichObject image;
    std::string error;
    ASSERT_TRUE(richtext::ImageFromFile(richtext::DibToBitmapFile(SolidDib(20, 40, RGB(255, 0, 0))),
                                        image, error))
        << error;
    CTextControlCore& core = m_ctl.Core();
    core.SetSel(1, 1);
    // InsertObject returns the new field's id, and the check below takes 0 as failure.
    const DWORD character = core.InsertObject(image); // "a|b": a character image
    image.fixed = true;
    // The same image is reused, now fixed; 4320 at 1440 to the inch is the three inches checked
    // below.
    image.x = 4320;
    // After the image "a", image, "b", break, "c", "d" fill positions 0 to 5, so 6 is the end.
    core.SetSel(6, 6);
    const DWORD fixed = core.InsertObject(image); // at the end of "cd": fixed
    const DWORD object = core.InsertObject(richtext::ObjectFromFile("C:\\run.xls", "data"));
    ASSERT_TRUE(character && fixed && object);
    // Core edits bypass window messages, so the window is brought up to date before its layout and
    // picture are read.
    m_ctl.SyncWithCore(true);

    RECT rc;
    m_ctl.GetClientRect(&rc);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    m_ctl.PaintTo(dc, rc);

    const CTXLayout& layout = m_ctl.Layout();
    const CRichDocument& doc = core.Document();
    const std::vector<CTXLine>& lines = layout.Lines();
    ASSERT_GE(lines.size(), 2u);
    // The character image makes its line as tall as it is and takes its width.
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    // The image's 20 by 40 pixels are scaled from 96 dots an inch to the screen's; at 144 they
    // become 30 by 60.
    const int w = ::MulDiv(20, dpi, 96), h = ::MulDiv(40, dpi, 96);
    EXPECT_GE(lines[0].height, h);
    EXPECT_EQ(w, lines[0].x[2] - lines[0].x[1]);
    const RECT charRect = layout.ObjectRect(doc, *doc.FindField(character));
    EXPECT_EQ(lines[0].x[1], charRect.left);
    // The image stands on the baseline: its bottom is the line's top plus its ascent.
    EXPECT_EQ(lines[0].y + lines[0].ascent, charRect.bottom);
    // Layout coordinates are for the document; subtracting the scroll position gives the pixel in
    // the painted view.
    EXPECT_EQ(RGB(255, 0, 0),
              ::GetPixel(dc, (charRect.left + charRect.right) / 2,
                         (charRect.top + charRect.bottom) / 2 - m_ctl.ScrollPos()));
    // The fixed one takes no room and stands three inches into its paragraph's first line.
    const size_t at = doc.FindField(fixed)->start;
    const CTXLine& second = lines[layout.LineOf(at)];
    // Equal edges before and after the fixed image show it takes no width in its line.
    EXPECT_EQ(second.x[at - second.start], second.x[at - second.start + 1]);
    const RECT fixedRect = layout.ObjectRect(doc, *doc.FindField(fixed));
    EXPECT_EQ(second.y, fixedRect.top);
    EXPECT_EQ(RGB(255, 0, 0),
              ::GetPixel(dc, fixedRect.left + 2, fixedRect.top + 2 - m_ctl.ScrollPos()));
    // The object is a framed box.
    const RECT box = layout.ObjectRect(doc, *doc.FindField(object));
    // The box's left edge is the grey frame, and two pixels in is its white inside.
    EXPECT_EQ(RGB(128, 128, 128),
              ::GetPixel(dc, box.left, (box.top + box.bottom) / 2 - m_ctl.ScrollPos()));
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc, box.left + 2, box.top + 2 - m_ctl.ScrollPos()));

    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}

} // namespace
