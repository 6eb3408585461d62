// Find and Replace in a script of Marquill.exe with Hebrew, Arabic and mixed lines, the
// words typed into the dialogs' boxes with real keys of those scripts: the boxes keep the
// letters, Find Next selects the word, Replace All replaces it, and a search that finds
// nothing says so.
#include "ShowProgramFixture.h"

#include <dlgs.h>

#include <string>

#include "input/real_input.h"

namespace {

const std::u16string kOlam = u"\u05E2\u05D5\u05DC\u05DD"; // Hebrew: world
const std::u16string kNetanyahu = u"\u05E0\u05EA\u05E0\u05D9\u05D4\u05D5";
const std::u16string kYerushalayim = u"\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD"; // not there
const std::u16string kBilAlam = u"\u0628\u0627\u0644\u0639\u0627\u0644\u0645"; // Arabic

std::string FindTestUtf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class ScriptProgramFind : public ShowProgram
{
protected:
    // The script of three lines, as UTF-8 text with a byte-order mark, opened with Ctrl+O;
    // the focus in its window.
    void OpenScript()
    {
        const std::string path = Path("find.txt");
        std::ofstream(path, std::ios::binary)
            << "\xEF\xBB\xBF"
            << FindTestUtf8(u"Tonight Benjamin " + kNetanyahu +
                            u" met 12 ministers.\r\n\u05E9\u05DC\u05D5"
                            u"\u05DD " +
                            kOlam + u"\r\n\u0645\u0631\u062D\u0628\u0627 " + kBilAlam + u"\r\n");
        ASSERT_NO_FATAL_FAILURE(Start());
        m_answers.Then(IDOK, path);
        PressKeys({VK_CONTROL, 'O'});
        ASSERT_TRUE(WaitUntil([&] {
            m_script = FindScriptWindow("find.txt");
            return m_script != nullptr && ::IsChild(m_script, m_program->Gui().hwndFocus);
        })) << ScriptWindowTitles();
    }
    // The find or replace dialog the keys opened, once its Find What box has the keys.
    HWND WaitDialog(bool replace)
    {
        HWND dialog = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            dialog = m_program->FindTopWindow("#32770");
            return dialog != nullptr && (::GetDlgItem(dialog, edt2) != nullptr) == replace &&
                m_program->Gui().hwndFocus == ::GetDlgItem(dialog, edt1);
        }));
        return dialog;
    }
    // What a box of the program's dialog holds (asked of the box itself: the text the
    // system keeps for another program's window is its caption, not the box's letters).
    static std::u16string BoxText(HWND box)
    {
        wchar_t text[256] = L"";
        ::SendMessageW(box, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
        return std::u16string(reinterpret_cast<const char16_t*>(text));
    }
    // Clicks into a box of the dialog, empties it with keys and types the letters; true once
    // the box shows them.
    [[nodiscard]] bool TypeInto(HWND dialog, int box, const std::u16string& letters)
    {
        HWND edit = ::GetDlgItem(dialog, box);
        RECT rect;
        ::GetClientRect(edit, &rect);
        ClickClient(edit, {rect.right / 2, rect.bottom / 2});
        if (!WaitUntil([&] { return m_program->Gui().hwndFocus == edit; })) {
            m_why = "the box never had the keys (they are in " +
                Describe(m_program->Gui().hwndFocus) + ")";
            return false;
        }
        PressKeys({VK_END});
        PressKeys({VK_SHIFT, VK_HOME});
        PressKeys({VK_DELETE});
        TypeLetters(letters);
        m_why = "the box shows other letters";
        return WaitUntil([&] { return BoxText(edit) == letters; });
    }
    void Click(HWND dialog, int button)
    {
        HWND control = ::GetDlgItem(dialog, button);
        ASSERT_NE(control, nullptr) << button;
        RECT rect;
        ::GetClientRect(control, &rect);
        ClickClient(control, {rect.right / 2, rect.bottom / 2});
    }
    // The dialog closed with its Cancel button, the keys back in the script.
    void Close(HWND dialog)
    {
        ASSERT_NO_FATAL_FAILURE(Click(dialog, IDCANCEL));
        ASSERT_TRUE(WaitUntil([&] {
            return !::IsWindow(dialog) && ::IsChild(m_script, m_program->Gui().hwndFocus);
        }));
    }

    HWND m_script = nullptr;
    std::string m_why; // why TypeInto failed
};

TEST_F(ScriptProgramFind, FindAndReplaceTakeHebrewAndArabicTypedInTheirBoxes)
{
    ASSERT_NO_FATAL_FAILURE(OpenScript());

    // Find: a word that is not there, and the program says so; then the Hebrew word, which
    // Find Next selects, and a letter typed takes its place.
    PressKeys({VK_CONTROL, 'F'});
    HWND find = WaitDialog(false);
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(TypeInto(find, edt1, kYerushalayim))
        << m_why << ": " << FindTestUtf8(BoxText(::GetDlgItem(find, edt1)));
    m_answers.Then(IDOK);
    ASSERT_NO_FATAL_FAILURE(Click(find, IDOK)); // Find Next
    ASSERT_TRUE(WaitUntil([&] { return Asked("The text sought was not found.") == 1; }))
        << m_program->Trace();
    ASSERT_TRUE(TypeInto(find, edt1, kOlam));
    ASSERT_NO_FATAL_FAILURE(Click(find, IDOK));
    Settle();
    ASSERT_NO_FATAL_FAILURE(Close(find));
    TypeText("X");

    // Replace All: Arabic by Hebrew, then Hebrew in the mixed line by Latin letters.
    PressKeys({VK_CONTROL, 'H'});
    HWND replace = WaitDialog(true);
    ASSERT_NE(replace, nullptr);
    struct Step
    {
        std::u16string what, with;
    } steps[] = {{kBilAlam, kOlam}, {kNetanyahu, u"Netanyahu"}};
    for (const Step& step : steps) {
        ASSERT_TRUE(TypeInto(replace, edt1, step.what));
        ASSERT_TRUE(TypeInto(replace, edt2, step.with));
        ASSERT_NO_FATAL_FAILURE(Click(replace, psh2)); // Replace All
        Settle();
    }
    ASSERT_NO_FATAL_FAILURE(Close(replace));

    // What the script holds, saved as text.
    m_answers.Then(IDOK, Path("found.txt"));
    Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(Path("found.txt")).size() > 3; }));
    const std::string saved = ReadWholeFile(Path("found.txt"));
    EXPECT_NE(saved.find("Tonight Benjamin Netanyahu met 12 ministers."), std::string::npos)
        << saved;
    EXPECT_NE(saved.find(FindTestUtf8(u"\u05E9\u05DC\u05D5\u05DD X")), std::string::npos) << saved;
    EXPECT_NE(saved.find(FindTestUtf8(u"\u0645\u0631\u062D\u0628\u0627 " + kOlam)),
              std::string::npos)
        << saved;
    EXPECT_EQ(Asked("The text sought was not found."), 1) << m_program->Trace();
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

} // namespace
