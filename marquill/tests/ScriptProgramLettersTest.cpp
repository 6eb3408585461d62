// Letters of Hebrew and Arabic typed with real keys into the boxes of Marquill.exe's dialogs
// over a script with Hebrew, Arabic and mixed lines: the boxes keep them, Find Next selects
// the word, Replace All replaces it, a search that finds nothing says so, and a bookmark
// takes its name as typed, which the dialog's list then shows. The file dialogs show a name
// typed in Hebrew or Arabic as typed: an existing file of that name opens (and saves back
// into itself), and Save As makes a new one.
#include "ShowProgramFixture.h"

#include <dlgs.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "input/real_input.h"
#include "richtext/DocumentFormats.h"

namespace {

const std::u16string kOlam = u"\u05E2\u05D5\u05DC\u05DD"; // Hebrew: world
const std::u16string kNetanyahu = u"\u05E0\u05EA\u05E0\u05D9\u05D4\u05D5";
const std::u16string kYerushalayim = u"\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD"; // not there
// The edit box of a combo box (its child of this id).
constexpr int kComboEditId = 1001;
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

class ScriptProgramLetters : public ShowProgram
{
protected:
    // The script of three lines (a mixed one, Hebrew, Arabic), as UTF-8 text with a
    // byte-order mark or as RTF by the name's extension (its Hebrew line a right-to-left
    // paragraph, as word processors write it, when rightToLeft says so), opened with Ctrl+O;
    // the focus in its window.
    void OpenScript(const std::string& name = "find.txt", bool rightToLeft = false)
    {
        const std::u16string lines[] = {u"Tonight Benjamin " + kNetanyahu + u" met 12 ministers.",
                                        u"\u05E9\u05DC\u05D5\u05DD " + kOlam,
                                        u"\u0645\u0631\u062D\u0628\u0627 " + kBilAlam};
        std::ofstream file(Path(name), std::ios::binary);
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rtf") == 0) {
            file << "{\\rtf1\\ansi ";
            for (const std::u16string& line : lines) {
                const bool hebrew = rightToLeft && &line == &lines[1];
                if (hebrew)
                    file << "\\pard\\rtlpar\\qr ";
                for (char16_t c : line)
                    if (c < 0x80)
                        file << static_cast<char>(c);
                    else
                        file << "\\u" << static_cast<int>(c) << "?";
                file << (hebrew ? "\\par\\pard " : "\\par ");
            }
            file << "}";
        } else {
            file << "\xEF\xBB\xBF";
            for (const std::u16string& line : lines)
                file << FindTestUtf8(line) << "\r\n";
        }
        file.close();
        ASSERT_NO_FATAL_FAILURE(Start());
        m_answers.Then(IDOK, Path(name));
        PressKeys({VK_CONTROL, 'O'});
        ASSERT_TRUE(WaitUntil([&] {
            m_script = FindScriptWindow(name);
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
                ::GetForegroundWindow() == dialog &&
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
        return TypeInto(::GetDlgItem(dialog, box), letters);
    }
    [[nodiscard]] bool TypeInto(HWND edit, const std::u16string& letters)
    {
        RECT rect;
        ::GetClientRect(edit, &rect);
        ClickClient(edit, {rect.right / 2, rect.bottom / 2});
        if (!WaitUntil([&] {
                return m_program->Gui().hwndFocus == edit &&
                    ::GetForegroundWindow() == ::GetAncestor(edit, GA_ROOT);
            })) {
            m_why = "the box never had the keys (they are in " +
                Describe(m_program->Gui().hwndFocus) + ")";
            return false;
        }
        Settle(); // the click taken whole (the dialog's activation selects its box's text)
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
    // The modal dialog the command opened, once it is up with the keys.
    HWND WaitModal(UINT command)
    {
        Command(command);
        HWND dialog = nullptr;
        // Up, in front and with the keys: only then are clicks and keys its own.
        EXPECT_TRUE(WaitUntil([&] {
            dialog = m_program->FindTopWindow("#32770");
            return dialog != nullptr && ::GetForegroundWindow() == dialog &&
                ::IsChild(dialog, m_program->Gui().hwndFocus);
        })) << "the keys are in "
            << Describe(m_program->Gui().hwndFocus) << ", in front is "
            << Describe(::GetForegroundWindow());
        return dialog;
    }
    // The dialog closed with its Cancel button, the keys back in the script.
    void Close(HWND dialog)
    {
        ASSERT_NO_FATAL_FAILURE(Click(dialog, IDCANCEL));
        ASSERT_TRUE(WaitUntil([&] {
            return !::IsWindow(dialog) && ::IsChild(m_script, m_program->Gui().hwndFocus);
        })) << (::IsWindow(dialog) ? "the dialog is still there" : "the dialog is gone")
            << ", the keys are in " << Describe(m_program->Gui().hwndFocus) << ", in front is "
            << Describe(::GetForegroundWindow());
        // The frame's activation from the window system may still be on its way; keys pressed
        // before it arrives can lose a held Shift or Ctrl.
        Settle();
    }

    HWND m_script = nullptr;
    std::string m_why; // why TypeInto failed
};

TEST_F(ScriptProgramLetters, FindAndReplaceTakeHebrewAndArabicTypedInTheirBoxes)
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

// The names of the bookmarks an RTF file holds, their \uN letters read back.
std::vector<std::u16string> BookmarkNames(const std::string& rtf)
{
    std::vector<std::u16string> names;
    const std::string start = "{\\*\\bkmkstart ";
    for (size_t at = rtf.find(start); at != std::string::npos; at = rtf.find(start, at + 1)) {
        std::u16string name;
        size_t i = at + start.size();
        while (i < rtf.size() && rtf[i] != '}') {
            if (rtf.compare(i, 2, "\\u") == 0) {
                size_t end = i + 2;
                const long code = std::strtol(rtf.c_str() + end, nullptr, 10);
                while (end < rtf.size() &&
                       (isdigit(static_cast<unsigned char>(rtf[end])) || rtf[end] == '-'))
                    ++end;
                name += static_cast<char16_t>(code < 0 ? code + 65536 : code);
                i = end + (end < rtf.size() && rtf[end] == '?' ? 1 : 0);
            } else {
                name += static_cast<char16_t>(static_cast<unsigned char>(rtf[i++]));
            }
        }
        names.push_back(name);
    }
    return names;
}

TEST_F(ScriptProgramLetters, AParagraphsDirectionComesFromTheFileAndTheKeysAndIsSaved)
{
    // The Hebrew line runs right to left as the file says; the writer makes the Arabic line
    // right to left with Ctrl and the right Shift; Save writes both back so.
    ASSERT_NO_FATAL_FAILURE(OpenScript("direction.rtf", true));
    Settle(); // the Open dialog's close taken whole
    PressKeys({VK_CONTROL, VK_END});
    PressKeys({VK_UP}); // the Arabic line, above the empty last one
    PressKeysWithScanCodes({VK_CONTROL, VK_RSHIFT});
    PressKeys({VK_CONTROL, 'S'});
    std::string directions; // of the saved file's paragraphs: R right to left, L left to right
    ASSERT_TRUE(WaitUntil([&] {
        CRichDocument saved;
        std::string error;
        if (!richtext::ReadRtf(ReadWholeFile(Path("direction.rtf")), saved, error))
            return false;
        directions.clear();
        for (const CRichParaFormat& p : saved.ParaFormats())
            directions += p.rightToLeft ? 'R' : 'L';
        return directions == "LRRL";
    })) << directions;
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

TEST_F(ScriptProgramLetters, ABookmarkTakesItsNameAsTyped)
{
    // The Bookmarks dialog is shown to be typed into: the test runner's answer for every
    // box left unanswered would take it away unseen.
    WithoutVariable shown("FW_MESSAGEBOX_ANSWER");
    ASSERT_NO_FATAL_FAILURE(OpenScript("marks.rtf"));
    const std::u16string kAkhbar = u"\u0623\u062E\u0628\u0627\u0631"; // Arabic: news
    // A Hebrew name, an Arabic one on the next line, and the Hebrew one again, which is
    // refused: the dialog stays until cancelled.
    struct Step
    {
        std::u16string name;
        bool taken;
    } steps[] = {{kOlam, true}, {kAkhbar, true}, {kOlam, false}};
    for (const Step& step : steps) {
        HWND dialog = WaitModal(IDM_BOOKMARK);
        ASSERT_NE(dialog, nullptr);
        HWND combo = ::GetDlgItem(dialog, IDC_BOOKMARK_COMBO);
        ASSERT_TRUE(TypeInto(::GetDlgItem(combo, kComboEditId), step.name)) << m_why;
        ASSERT_NO_FATAL_FAILURE(Click(dialog, IDC_BOOKMARK_ADD));
        if (step.taken) {
            ASSERT_TRUE(WaitUntil([&] {
                return !::IsWindow(dialog) && ::IsChild(m_script, m_program->Gui().hwndFocus);
            }));
            // The next bookmark a line down (none is added where one stands); the key taken
            // before the command comes (a posted command would overtake it).
            PressKeys({VK_DOWN});
            Settle();
        } else {
            Settle();
            ASSERT_TRUE(::IsWindow(dialog)) << "a name taken already is refused";
            ASSERT_NO_FATAL_FAILURE(Close(dialog));
        }
    }
    // The dialog again: its list shows the names as typed, and the first one chosen stands
    // in the box.
    HWND dialog = WaitModal(IDM_BOOKMARK);
    ASSERT_NE(dialog, nullptr);
    HWND combo = ::GetDlgItem(dialog, IDC_BOOKMARK_COMBO);
    HWND list = ::FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
    ASSERT_NE(list, nullptr);
    std::vector<std::u16string> listed;
    const int count = (int)::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = L"";
        ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        listed.push_back(reinterpret_cast<const char16_t*>(text));
    }
    EXPECT_EQ((std::vector<std::u16string> {kOlam, kAkhbar}), listed);
    EXPECT_EQ(BoxText(::GetDlgItem(combo, kComboEditId)), kOlam);
    ASSERT_NO_FATAL_FAILURE(Close(dialog));

    m_answers.Then(IDOK, Path("marked.rtf"));
    Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(Path("marked.rtf")).size() > 3; }));
    const std::vector<std::u16string> names = BookmarkNames(ReadWholeFile(Path("marked.rtf")));
    EXPECT_EQ((std::vector<std::u16string> {kOlam, kAkhbar}), names);
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

std::u16string WideOf(const std::string& narrow)
{
    return std::u16string(narrow.begin(), narrow.end()); // the test's folder: ASCII
}

LPCWSTR AsWide(const std::u16string& text) { return reinterpret_cast<LPCWSTR>(text.c_str()); }

std::string ReadWideFile(const std::u16string& path)
{
    HANDLE file = ::CreateFileW(AsWide(path), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    const UniqueHandle closer(file);
    char bytes[4096];
    DWORD read = 0;
    ::ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    return std::string(bytes, read);
}

// The names in the test's folder, in UTF-8.
std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(AsWide(WideOf(folder + "*")), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::u16string name(reinterpret_cast<const char16_t*>(data.cFileName));
        if (name != u"." && name != u"..")
            names.push_back(FindTestUtf8(name));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

// The title of a window as the window system keeps it.
std::u16string WindowTitle(HWND window)
{
    wchar_t text[MAX_PATH] = L"";
    ::GetWindowTextW(window, text, MAX_PATH);
    return reinterpret_cast<const char16_t*>(text);
}

// The script windows (MDI children) of the program's frame.
std::vector<HWND> ScriptWindows(HWND main)
{
    std::vector<HWND> windows;
    HWND client = ::FindWindowExA(main, nullptr, "MDIClient", nullptr);
    for (HWND child = client ? ::GetWindow(client, GW_CHILD) : nullptr; child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    return windows;
}

// The first entry of the program's recent-file list as its profile keeps it.
std::u16string FirstRecentFile()
{
    const std::string key = std::string(kMarquillProfileKey) + "\\Recent File List";
    wchar_t value[MAX_PATH] = L"";
    DWORD size = sizeof value;
    ::RegGetValueW(HKEY_CURRENT_USER, AsWide(WideOf(key)), L"File1", RRF_RT_REG_SZ, nullptr, value,
                   &size);
    return reinterpret_cast<const char16_t*>(value);
}

TEST_F(ScriptProgramLetters, AScriptOfHebrewNameOpensFromTheOpenDialogAndSavesBackIntoItself)
{
    WithoutVariable shown("FW_MESSAGEBOX_ANSWER"); // the Open dialog shown, to be typed into
    const std::u16string name = kOlam + u" " + kBilAlam + u".rtf";
    const std::u16string path = WideOf(m_folder) + name;
    {
        HANDLE file =
            ::CreateFileW(AsWide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const UniqueHandle closer(file);
        const std::string rtf = "{\\rtf1\\ansi Evening news\\par}";
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(file, rtf.data(), (DWORD)rtf.size(), &written, nullptr));
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    PressKeys({VK_CONTROL, 'O'});
    HWND nameBox = nullptr;
    HWND dialog = WaitFileDialog(*m_program, nameBox);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TypeInto(nameBox, path)) << m_why << ": " << FindTestUtf8(BoxText(nameBox));
    PressKeys({VK_RETURN});
    // The script opens in a window titled with the file's own name, its text taking the keys;
    // a word typed and Ctrl+S go into the file of Hebrew and Arabic name, and no other file
    // appears.
    HWND script = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        const std::vector<HWND> scripts = ScriptWindows(m_main);
        script = scripts.size() == 1 ? scripts[0] : nullptr;
        return !::IsWindow(dialog) && script != nullptr && gui.hwndCaret != nullptr &&
            gui.hwndCaret == gui.hwndFocus && ::IsChild(script, gui.hwndFocus) &&
            WindowTitle(script) == name;
    })) << FindTestUtf8(script ? WindowTitle(script) : u"(no script window)")
        << "\n"
        << m_program->Trace();
    TypeText("Late ");
    Settle();
    PressKeys({VK_CONTROL, 'S'});
    ASSERT_TRUE(WaitUntil([&] {
        return ReadWideFile(path).find("Late Evening news") != std::string::npos;
    })) << ReadWideFile(path);
    EXPECT_EQ(FolderNames(m_folder), std::vector<std::string> {FindTestUtf8(name)});
    EXPECT_EQ(FindTestUtf8(WindowTitle(script)), FindTestUtf8(name));
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitExit(), 0u);

    // The recent-file list keeps the file by its own name and opens it so the next time.
    EXPECT_EQ(FindTestUtf8(FirstRecentFile()), FindTestUtf8(path));
    ASSERT_NO_FATAL_FAILURE(Start());
    Command(ID_FILE_MRU_FILE1);
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        const std::vector<HWND> scripts = ScriptWindows(m_main);
        script = scripts.size() == 1 ? scripts[0] : nullptr;
        return script != nullptr && gui.hwndCaret != nullptr && ::IsChild(script, gui.hwndCaret) &&
            WindowTitle(script) == name;
    })) << FindTestUtf8(script ? WindowTitle(script) : u"(no script window)")
        << "\n"
        << m_program->Trace();
    TypeText("Very ");
    Settle();
    PressKeys({VK_CONTROL, 'S'});
    ASSERT_TRUE(WaitUntil([&] {
        return ReadWideFile(path).find("Very Late Evening news") != std::string::npos;
    })) << ReadWideFile(path);
    EXPECT_EQ(FolderNames(m_folder), std::vector<std::string> {FindTestUtf8(name)});
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
    EXPECT_EQ(FindTestUtf8(FirstRecentFile()), FindTestUtf8(path));
}

TEST_F(ScriptProgramLetters, SaveAsMakesANewNameInHebrewAndKeepsSavingIntoIt)
{
    WithoutVariable shown("FW_MESSAGEBOX_ANSWER"); // the Save As dialog shown
    ASSERT_NO_FATAL_FAILURE(OpenScript("letters.txt"));
    Command(ID_FILE_SAVE_AS);
    HWND nameBox = nullptr;
    HWND dialog = WaitFileDialog(*m_program, nameBox);
    ASSERT_NE(dialog, nullptr);
    // A new name in Hebrew, with a space, typed with the RTF extension while the dialog
    // keeps the script's type, text: the script is saved as text under that name with the
    // type's extension, nothing asked, and its window is titled so; no file is left of the
    // name as typed.
    const std::u16string typed = u"\u05D7\u05D3\u05E9\u05D5\u05EA \u05E2\u05E8\u05D1";
    const std::u16string name = typed + u".txt";
    const std::u16string path = WideOf(m_folder) + name;
    ASSERT_TRUE(TypeInto(nameBox, WideOf(m_folder) + typed + u".rtf")) << m_why;
    PressKeys({VK_RETURN});
    ASSERT_TRUE(WaitUntil([&] {
        return ReadWideFile(path).find("Tonight Benjamin") != std::string::npos;
    })) << m_program->Trace();
    ASSERT_TRUE(WaitUntil([&] {
        return !::IsWindow(dialog) && ::IsChild(m_script, m_program->Gui().hwndFocus) &&
            WindowTitle(m_script) == name;
    })) << FindTestUtf8(WindowTitle(m_script));
    EXPECT_EQ(FolderNames(m_folder),
              (std::vector<std::string> {"letters.txt", FindTestUtf8(name)}));
    EXPECT_EQ(Asked("cannot use a file name with letters"), 0) << m_program->Trace();
    // What is typed next and saved with Ctrl+S goes into the same file.
    Settle();
    TypeText("Later ");
    Settle();
    PressKeys({VK_CONTROL, 'S'});
    ASSERT_TRUE(WaitUntil([&] { return ReadWideFile(path).find("Later ") != std::string::npos; }))
        << ReadWideFile(path);
    EXPECT_EQ(FolderNames(m_folder),
              (std::vector<std::string> {"letters.txt", FindTestUtf8(name)}));
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
    // The recent-file list keeps it by its own name.
    EXPECT_EQ(FindTestUtf8(FirstRecentFile()), FindTestUtf8(path));
}

TEST_F(ScriptProgramLetters, AShowOfArabicNameOpensFromTheShowsDialogAndSavesBackIntoItself)
{
    WithoutVariable shown("FW_MESSAGEBOX_ANSWER"); // the Open Show dialog shown
    const std::u16string path = WideOf(m_folder) + u"\u0623\u062E\u0628\u0627\u0631.shw";
    WriteScript("Lead.rtf", "Lead");
    WriteScript("Weather.rtf", "Weather");
    ASSERT_TRUE(::MoveFileW(AsWide(WideOf(WriteShow("written.shw", kTwoScripts))), AsWide(path)));
    // Written long ago, so that the save shows in its time.
    const FILETIME old = {0, 0x01C00000};
    {
        HANDLE file = ::CreateFileW(AsWide(path), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                    0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const UniqueHandle closer(file);
        ASSERT_TRUE(::SetFileTime(file, nullptr, nullptr, &old));
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    Command(IDM_SHOW_OPEN);
    HWND nameBox = nullptr;
    HWND dialog = WaitFileDialog(*m_program, nameBox);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TypeInto(nameBox, path)) << m_why;
    PressKeys({VK_RETURN});
    ASSERT_TRUE(WaitUntil([&] {
        m_grid = FindChildById(m_main, kRundownGridId);
        return !::IsWindow(dialog) && m_grid != nullptr;
    })) << m_program->Trace();
    Command(IDM_SHOW_SAVE);
    ASSERT_TRUE(WaitUntil([&] {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        return ::GetFileAttributesExW(AsWide(path), GetFileExInfoStandard, &data) &&
            ::CompareFileTime(&data.ftLastWriteTime, &old) > 0;
    }));
    EXPECT_EQ(FolderNames(m_folder),
              (std::vector<std::string> {"Lead.rtf", "Weather.rtf",
                                         FindTestUtf8(path.substr(m_folder.size()))}));
    EXPECT_EQ(Asked("Cannot find"), 0) << m_program->Trace();
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

} // namespace
