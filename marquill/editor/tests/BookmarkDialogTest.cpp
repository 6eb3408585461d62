// The bookmarks dialog, driven on its live window through the modal seam: it lists the
// script's targets, adds one by name, goes to one and deletes one.
#include "ScriptTestSupport.h"

#include "MarquillResource.h"
#include "editor/SetBookmark.h"
#include "fw/codepage.h"
#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

#include <algorithm>

namespace {

class BookmarkDialog : public ScriptFixture
{
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        CTXWordsDoc* doc = NewScript();
        ASSERT_NE(doc, nullptr);
        view = doc->GetScriptView();
        view->GetTextControl()->SetSel(0, -1);
        view->GetTextControl()->ReplaceSel("Headlines\nWeather\nSport\n");
    }
    void TearDown() override
    {
        if (CTXWordsDoc* doc = ActiveScript())
            doc->SetModifiedFlag(FALSE);
        ScriptFixture::TearDown();
    }
    // Runs the dialog with a script acting on its live window.
    void Run(std::function<void(CSetBookmark*)> script)
    {
        ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
            if (r.nKind != afxModalDialog)
                return AFX_MODAL_REPLY::Answer(IDCANCEL);
            return AFX_MODAL_REPLY::Script(
                [&](CWnd* dialog) { script(static_cast<CSetBookmark*>(dialog)); });
        });
        Command(IDM_BOOKMARK);
    }
    static void Type(CSetBookmark* d, const char* name)
    {
        d->SetDlgItemText(IDC_BOOKMARK_COMBO, name);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BOOKMARK_COMBO, CBN_EDITUPDATE),
                       (LPARAM)d->GetDlgItem(IDC_BOOKMARK_COMBO)->m_hWnd);
    }
    // A name typed in any script, as the edit box of the combo box holds it.
    static void TypeUnicode(CSetBookmark* d, const std::u16string& name)
    {
        ASSERT_TRUE(AfxSetWindowTextUnicode(
            ::GetDlgItem(d->m_combo.m_hWnd, CSetBookmark::kComboEditId), name));
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BOOKMARK_COMBO, CBN_EDITUPDATE),
                       (LPARAM)d->m_combo.m_hWnd);
    }
    static void Choose(CSetBookmark* d, int index)
    {
        d->m_combo.SetCurSel(index);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BOOKMARK_COMBO, CBN_SELCHANGE),
                       (LPARAM)d->m_combo.m_hWnd);
    }
    static void Press(CSetBookmark* d, int id)
    {
        d->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(d->m_hWnd, id));
    }
    static bool ButtonEnabled(CSetBookmark* d, int id)
    {
        return ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, id)) != FALSE;
    }
    // Adds a bookmark by name at the caret through the dialog.
    void Add(long at, const char* name)
    {
        view->SetSelPair(at, at);
        Run([&](CSetBookmark* d) {
            Type(d, name);
            Press(d, IDC_BOOKMARK_ADD);
        });
    }
    void AddUnicode(long at, const std::u16string& name)
    {
        view->SetSelPair(at, at);
        Run([&](CSetBookmark* d) {
            TypeUnicode(d, name);
            Press(d, IDC_BOOKMARK_ADD);
        });
    }
    std::vector<std::string> Targets()
    {
        std::vector<std::string> names;
        const CRichDocument doc = ScriptDocument(view);
        for (const CRichField& f : doc.Fields())
            if (f.type == TXFIELDTYPE_TARGET)
                names.push_back(richtext::Utf16ToAnsi(f.typeText));
        return names;
    }
    CMyTXWordsView* view = nullptr;
};

// The pixels of a window's client area as it paints itself into a bitmap (what it shows,
// whatever covers it on the screen), as 0xRRGGBB rows.
struct ClientPixels
{
    int cx = 0, cy = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[(size_t)y * cx + x]; }
};

// A bitmap of cx x cy pixels, drawn by draw(hDC) and read back.
template<class Draw>
ClientPixels DrawnPixels(int cx, int cy, Draw draw)
{
    ClientPixels shot;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    CGdiMemoryDC dc(nullptr);
    void* bits = nullptr;
    CGdiHandle<HBITMAP> bitmap(
        ::CreateDIBSection(dc.Get(), &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.Get() || !bits)
        return shot;
    {
        CGdiSelection selected(dc.Get(), bitmap.Get());
        draw(dc.Get());
        ::GdiFlush();
    }
    const DWORD* p = static_cast<const DWORD*>(bits);
    shot.cx = cx;
    shot.cy = cy;
    shot.pixels.assign(p, p + (size_t)cx * cy);
    for (DWORD& pixel : shot.pixels)
        pixel &= 0xFFFFFF;
    return shot;
}

// The ink of a rectangle of pixels: the places that differ from its background (the colour
// of its top right corner), cut to their bounding box, one string a row ('#' ink, '.' not).
std::vector<std::string> Ink(const ClientPixels& shot, const RECT& r)
{
    const DWORD background = shot.At(r.right - 1, r.top);
    int left = r.right, right = r.left, top = r.bottom, bottom = r.top;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (shot.At(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    std::vector<std::string> rows;
    for (int y = top; y < bottom; ++y) {
        std::string row;
        for (int x = left; x < right; ++x)
            row += shot.At(x, y) != background ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// Bookmarks named in Hebrew and Arabic, beside an English one: the list draws each name as
// typed, in a face that has its letters (not as empty boxes), as the same text drawn in the
// list's font in the list's colours shows it.
TEST_F(BookmarkDialog, TheListDrawsNamesOfEveryScriptAsTyped)
{
    const std::vector<std::u16string> names = {
        u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", // Hebrew
        u"\u0623\u062E\u0628\u0627\u0631", // Arabic
        u"Weather",
    };
    AddUnicode(0, names[0]);
    AddUnicode(10, names[1]);
    AddUnicode(18, names[2]);
    bool ran = false;
    Run([&](CSetBookmark* d) {
        ran = true;
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(d->m_combo.m_hWnd, &info));
        const HWND list = info.hwndList;
        ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), (LRESULT)names.size());
        // The entries unselected, so that each stands in the list's own colours.
        ::SendMessageW(list, LB_SETCURSEL, (WPARAM)-1, 0);
        RECT client;
        ::GetClientRect(list, &client);
        const ClientPixels shown = DrawnPixels(client.right, client.bottom, [&](HDC dc) {
            ::SendMessageW(list, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT | PRF_ERASEBKGND);
        });
        ASSERT_FALSE(shown.pixels.empty());
        const HFONT font = (HFONT)::SendMessageW(list, WM_GETFONT, 0, 0);
        for (size_t i = 0; i < names.size(); ++i) {
            const std::u16string& name = names[i];
            SCOPED_TRACE("entry " + std::to_string(i));
            const auto* text = reinterpret_cast<const wchar_t*>(name.c_str());
            const int length = (int)name.size();
            RECT item;
            ASSERT_NE(::SendMessageW(list, LB_GETITEMRECT, i, (LPARAM)&item), LB_ERR);
            ASSERT_LE(item.bottom, client.bottom);
            // The face the list draws in has every letter of the name.
            {
                CGdiMemoryDC dc(nullptr);
                CGdiSelection selected(dc.Get(),
                                       font ? (HGDIOBJ)font : ::GetStockObject(SYSTEM_FONT));
                wchar_t face[LF_FACESIZE] = L"";
                ::GetTextFaceW(dc.Get(), LF_FACESIZE, face);
                EXPECT_EQ(AfxFirstMissingGlyph(dc.Get(), text, length), length)
                    << "the list's face "
                    << fw::Utf16ToAnsi(reinterpret_cast<const char16_t*>(face)) << " lacks letters";
            }
            // What the list drew is the name in that face.
            const DWORD background = shown.At(item.right - 1, item.top);
            const int cx = item.right - item.left, cy = item.bottom - item.top;
            const ClientPixels reference = DrawnPixels(cx, cy, [&](HDC dc) {
                CGdiHandle<HBRUSH> brush(::CreateSolidBrush(background));
                RECT all = {0, 0, cx, cy};
                ::FillRect(dc, &all, brush.Get());
                CGdiSelection selected(dc, font ? (HGDIOBJ)font : ::GetStockObject(SYSTEM_FONT));
                ::SetBkColor(dc, background);
                ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
                ::ExtTextOutW(dc, 1, 0, 0, nullptr, text, (UINT)length, nullptr);
            });
            const std::vector<std::string> drawn = Ink(shown, item);
            EXPECT_FALSE(drawn.empty());
            EXPECT_EQ(Ink(reference, RECT {0, 0, cx, cy}), drawn);
        }
        Press(d, IDCANCEL);
    });
    EXPECT_TRUE(ran);
}

TEST_F(BookmarkDialog, WithoutBookmarksTheListIsEmptyAndAddNeedsAName)
{
    bool ran = false;
    Run([&](CSetBookmark* d) {
        ran = true;
        EXPECT_EQ(d->m_combo.GetCount(), 0);
        EXPECT_FALSE(ButtonEnabled(d, IDC_BOOKMARK_GOTO));
        EXPECT_FALSE(ButtonEnabled(d, IDC_BOOKMARK_DELETE));
        // Add before anything was typed or chosen does nothing.
        Press(d, IDC_BOOKMARK_ADD);
        EXPECT_TRUE(::IsWindow(d->m_hWnd));
        Press(d, IDCANCEL);
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Targets().empty());
    EXPECT_FALSE(view->m_bChanged);
}

TEST_F(BookmarkDialog, AddsListsGoesToAndDeletes)
{
    Add(10, "Weather");
    Add(18, "Sport");
    EXPECT_EQ(Targets(), (std::vector<std::string> {"Weather", "Sport"}));
    EXPECT_TRUE(view->m_bChanged);

    view->SetSelPair(0, 0);
    Run([&](CSetBookmark* d) {
        ASSERT_EQ(d->m_combo.GetCount(), 2);
        CString first;
        d->m_combo.GetLBText(0, first);
        EXPECT_EQ(std::string(first), "Weather");
        EXPECT_TRUE(ButtonEnabled(d, IDC_BOOKMARK_GOTO));
        // Typing disables Go To and Delete until an entry is chosen again.
        Type(d, "Sp");
        EXPECT_FALSE(ButtonEnabled(d, IDC_BOOKMARK_GOTO));
        EXPECT_FALSE(ButtonEnabled(d, IDC_BOOKMARK_DELETE));
        // A name already in the list (in any case) adds nothing; the dialog stays.
        Type(d, "weather");
        Press(d, IDC_BOOKMARK_ADD);
        EXPECT_TRUE(::IsWindow(d->m_hWnd));
        EXPECT_EQ(d->m_combo.GetCount(), 2);
        Choose(d, 1);
        EXPECT_TRUE(ButtonEnabled(d, IDC_BOOKMARK_GOTO));
        Press(d, IDC_BOOKMARK_GOTO);
    });
    // After Go To the caret stands at the target and the editor has the focus.
    long start = 0, end = 0;
    const CRichField sport = ScriptDocument(view).Fields()[1];
    EXPECT_EQ(Caret(view), static_cast<long>(sport.start));
    EXPECT_EQ(::GetFocus(), view->GetTextControl()->m_hWnd);
    (void)start;
    (void)end;

    Run([&](CSetBookmark* d) {
        Choose(d, 0);
        Press(d, IDC_BOOKMARK_DELETE);
        EXPECT_TRUE(::IsWindow(d->m_hWnd)); // the dialog stays open
        EXPECT_EQ(d->m_combo.GetCount(), 1);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(Targets(), (std::vector<std::string> {"Sport"}));
    EXPECT_EQ(ViewText(view), "Headlines\nWeather\nSport\n");
}

TEST_F(BookmarkDialog, CancelPutsTheSelectionBackAndNamesAreCutToTheBuffer)
{
    view->SetSelPair(2, 7);
    Run([&](CSetBookmark* d) { Press(d, IDCANCEL); });
    // The same range, with the caret at the end it was at.
    const TXPAIR sel = view->GetSelPair();
    EXPECT_EQ(std::min(sel.first, sel.second), 2);
    EXPECT_EQ(std::max(sel.first, sel.second), 7);
    EXPECT_EQ(sel.first, 2);
    EXPECT_EQ(sel.second, 7);
    // The name field holds at most 99 characters: a longer name is cut there.
    Add(0, std::string(150, 'n').c_str());
    ASSERT_EQ(Targets().size(), 1u);
    EXPECT_EQ(Targets()[0], std::string(99, 'n'));
}

// The writer opens the dialog and types at once: the name field has the focus, and Return
// adds the typed name; an empty or listed name keeps the dialog open; the text is unchanged.
TEST_F(BookmarkDialog, TypedNameAndReturnAddTheBookmark)
{
    Add(10, "Weather");
    const std::string text = ViewText(view);
    view->SetSelPair(18, 18);
    bool closed = false;
    Run([&](CSetBookmark* d) {
        const HWND focus = ::GetFocus();
        const HWND combo = d->m_combo.m_hWnd;
        ASSERT_TRUE(focus == combo || ::IsChild(combo, focus)) << "the name field has no focus";
        auto typeKeys = [&](const char* keys) {
            for (; *keys; ++keys)
                ::SendMessageA(::GetFocus(), WM_CHAR, static_cast<unsigned char>(*keys), 0);
        };
        auto pressReturn = [&] {
            MSG m = {::GetFocus(), WM_KEYDOWN, VK_RETURN, 0};
            if (!d->PreTranslateMessage(&m))
                ::SendMessageA(m.hwnd, m.message, m.wParam, m.lParam);
        };
        pressReturn(); // nothing typed: nothing happens
        ASSERT_TRUE(::IsWindow(d->m_hWnd));
        typeKeys("weather"); // a listed name
        pressReturn();
        ASSERT_TRUE(::IsWindow(d->m_hWnd));
        EXPECT_EQ(d->m_combo.GetCount(), 1);
        d->m_combo.SetWindowText("");
        typeKeys("Sport");
        pressReturn();
        closed = d->m_nModalResult == IDCANCEL; // Add ends the dialog
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Targets(), (std::vector<std::string> {"Weather", "Sport"}));
    EXPECT_EQ(ViewText(view), text);
}
