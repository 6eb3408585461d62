// File names in letters beyond the code page in this narrow program's file dialogs: the
// dialog shows them as typed, an existing file is handed on by a path that opens that same
// file, and a new name the program cannot keep is refused with a message, the dialog staying.
#include <gtest/gtest.h>

#include "modal_support.h"

#include "fw/codepage.h"
#include "fw/filedialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

const std::u16string kOlam = u"\u05E2\u05D5\u05DC\u05DD"; // Hebrew: world
const std::u16string kAkhbar = u"\u0623\u062E\u0628\u0627\u0631"; // Arabic: news

LPCWSTR Wide(const std::u16string& text) { return reinterpret_cast<LPCWSTR>(text.c_str()); }

// A folder of the test's own under the temporary folder, emptied and removed at the end.
class FileDialogFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        m_folder = fw::AnsiToUtf16(std::string(temp) + "fw_filedialog_" +
                                   std::to_string(::GetCurrentProcessId()));
        ASSERT_TRUE(::CreateDirectoryW(Wide(m_folder), nullptr));
        ::GetCurrentDirectoryW(MAX_PATH, m_startFolder);
    }
    void TearDown() override
    {
        // A dialog's choice makes its folder the current one, which could then not go.
        ::SetCurrentDirectoryW(m_startFolder);
        RemoveTree(m_folder);
    }

    std::u16string Path(const std::u16string& name) const { return m_folder + u"\\" + name; }
    void WriteFile(const std::u16string& path, const std::string& bytes)
    {
        HANDLE file =
            ::CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
        ::CloseHandle(file);
    }
    // The bytes of a file opened by its narrow path ("" when it does not open).
    static std::string ReadNarrow(LPCSTR path)
    {
        HANDLE file =
            ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return "";
        char bytes[256] = "";
        DWORD read = 0;
        ::ReadFile(file, bytes, sizeof bytes - 1, &read, nullptr);
        ::CloseHandle(file);
        return std::string(bytes, read);
    }
    static bool Exists(const std::u16string& path)
    {
        return ::GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES;
    }
    static void RemoveTree(const std::u16string& folder)
    {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW(Wide(folder + u"\\*"), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::u16string name(reinterpret_cast<const char16_t*>(data.cFileName));
                if (name == u"." || name == u"..")
                    continue;
                const std::u16string path = folder + u"\\" + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    ::DeleteFileW(Wide(path));
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(Wide(folder));
    }

    std::u16string m_folder;
    WCHAR m_startFolder[MAX_PATH] = L"";
};

TEST_F(FileDialogFolder, AChosenPathReachesTheProgramAsItsCodePageHoldsItOrIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(WriteFile(Path(kOlam + u".rtf"), "olam"));
    ASSERT_TRUE(::CreateDirectoryW(Wide(Path(kAkhbar)), nullptr));
    ASSERT_NO_FATAL_FAILURE(WriteFile(Path(kAkhbar + u"\\" + kOlam + u" late.rtf"), "late"));
    const std::string folder = fw::Utf16ToAnsi(m_folder);
    struct Case
    {
        std::u16string path;
        AfxChosenPath how;
        std::string contents; // of the file the narrow path opens, for an existing file
    } cases[] = {
        {Path(u"news.rtf"), AfxChosenPath::asChosen, ""},
        {Path(u"caf\u00E9.rtf"), AfxChosenPath::asChosen, ""}, // in the code page
        {Path(kOlam + u".rtf"), AfxChosenPath::byShortNames, "olam"},
        {Path(kAkhbar + u"\\" + kOlam + u" late.rtf"), AfxChosenPath::byShortNames, "late"},
        // A new name in a folder of Arabic name: the folder by its short name.
        {Path(kAkhbar + u"\\evening.rtf"), AfxChosenPath::byShortNames, ""},
        // New names with letters the code page lacks.
        {Path(kOlam + u" 2.rtf"), AfxChosenPath::refused, ""},
        {Path(kAkhbar + u"\\" + kAkhbar + u".rtf"), AfxChosenPath::refused, ""},
        {Path(kOlam + u"\\news.rtf"), AfxChosenPath::refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fw::Utf16ToAnsi(c.path.substr(m_folder.size())));
        CString narrow = "unchanged";
        EXPECT_EQ(AfxNarrowChosenPath(c.path, narrow), c.how);
        switch (c.how) {
        case AfxChosenPath::asChosen:
            EXPECT_EQ(fw::AnsiToUtf16((LPCSTR)narrow), c.path);
            break;
        case AfxChosenPath::byShortNames:
            EXPECT_EQ(narrow.Find('?'), -1) << (LPCSTR)narrow;
            if (!c.contents.empty()) {
                EXPECT_EQ(ReadNarrow(narrow), c.contents) << (LPCSTR)narrow;
            }
            break;
        case AfxChosenPath::refused:
            EXPECT_STREQ(narrow, "unchanged");
            break;
        }
    }
    // A file made by the narrow path of a new name goes into the folder of Arabic name.
    CString evening;
    ASSERT_EQ(AfxNarrowChosenPath(Path(kAkhbar + u"\\evening.rtf"), evening),
              AfxChosenPath::byShortNames);
    // Only the name the code page lacks is shortened.
    EXPECT_EQ(evening.Left((int)folder.size()), folder.c_str());
    EXPECT_EQ(evening.Right(12), "\\evening.rtf");
    HANDLE file = ::CreateFileA(evening, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << (LPCSTR)evening;
    ::CloseHandle(file);
    EXPECT_TRUE(Exists(Path(kAkhbar + u"\\evening.rtf")));
}

TEST_F(FileDialogFolder, ANewNameToSaveUnderIsMadeWhereOnlyItsShortNameCanReachTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(WriteFile(Path(kOlam + u".rtf"), "olam"));
    struct Case
    {
        std::u16string path;
        AfxChosenPath how;
        bool made; // an empty file made for the name
    } cases[] = {
        {Path(kAkhbar + u" " + kOlam + u".rtf"), AfxChosenPath::byShortNames, true},
        {Path(u"news.rtf"), AfxChosenPath::asChosen, false}, // made by the save itself
        {Path(kOlam + u".rtf"), AfxChosenPath::byShortNames, false}, // there already
        {Path(kOlam + u"\\" + kAkhbar + u".rtf"), AfxChosenPath::refused, false}, // no folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fw::Utf16ToAnsi(c.path.substr(m_folder.size())));
        CString narrow = "unchanged";
        EXPECT_EQ(AfxMakeFileOfOwnName(c.path, narrow), c.how);
        EXPECT_EQ(Exists(c.path), c.how == AfxChosenPath::byShortNames);
        EXPECT_EQ(AfxTakeFileMadeForName(narrow), c.made) << (LPCSTR)narrow;
        if (c.how == AfxChosenPath::refused)
            EXPECT_STREQ(narrow, "unchanged");
        else
            EXPECT_EQ(AfxFileOwnPath(narrow), c.path) << (LPCSTR)narrow;
    }
    // A file there already is left as it was.
    CString olam;
    ASSERT_EQ(AfxNarrowChosenPath(Path(kOlam + u".rtf"), olam), AfxChosenPath::byShortNames);
    EXPECT_EQ(ReadNarrow(olam), "olam");
}

// The file-name box of the live dialog given the text, then OK pressed, as a person does;
// the framework cancels the dialog after the script should it stay.
std::function<void(CWnd*)> TypeNameAndPressOK(const std::u16string& name)
{
    return [name](CWnd* pDialog) {
        HWND hDialog = pDialog->m_hWnd;
        ::SendMessageW(hDialog, CDM_SETCONTROLTEXT, 0x47C /* cmb13 */, (LPARAM)Wide(name));
        ::SendMessageW(hDialog, CDM_SETCONTROLTEXT, 0x480 /* edt1 */, (LPARAM)Wide(name));
        ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       (LPARAM)::GetDlgItem(hDialog, IDOK));
    };
}

TEST_F(FileDialogFolder, TheLiveDialogOpensAFileOfHebrewNameAndMakesANewOne)
{
    ASSERT_NO_FATAL_FAILURE(WriteFile(Path(kOlam + u".rtf"), "olam"));

    // Open: the existing file, by a path that opens it.
    {
        CModalReplies modal;
        CMessageBoxRecorder boxes;
        modal.Script(TypeNameAndPressOK(Path(kOlam + u".rtf")));
        CFileDialog dialog(TRUE, "rtf", nullptr, OFN_HIDEREADONLY, "Scripts (*.rtf)|*.rtf||");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(ReadNarrow(dialog.GetPathName()), "olam") << (LPCSTR)dialog.GetPathName();
        EXPECT_EQ(dialog.GetFileExt().CompareNoCase("rtf"), 0) << (LPCSTR)dialog.GetFileName();
        EXPECT_EQ(boxes.Count(), 0u);
    }
    // Save As: a new Arabic name is made, empty, and reaches the program by its short name,
    // nothing asked; the first save under it is told that the file is new.
    {
        CModalReplies modal;
        CMessageBoxRecorder boxes;
        modal.Script(TypeNameAndPressOK(Path(kAkhbar + u".rtf")));
        CFileDialog dialog(FALSE, "rtf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "Scripts (*.rtf)|*.rtf||");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_TRUE(Exists(Path(kAkhbar + u".rtf")));
        EXPECT_EQ(ReadNarrow(dialog.GetPathName()), "") << (LPCSTR)dialog.GetPathName();
        EXPECT_EQ(AfxFileOwnPath(dialog.GetPathName()), Path(kAkhbar + u".rtf"));
        EXPECT_TRUE(AfxTakeFileMadeForName(dialog.GetPathName()));
        EXPECT_FALSE(AfxTakeFileMadeForName(dialog.GetPathName()));
    }
    // Save As: a name in the code page in the same folder goes on as chosen.
    {
        CModalReplies modal;
        CMessageBoxRecorder boxes;
        modal.Script(TypeNameAndPressOK(Path(u"news.rtf")));
        CFileDialog dialog(FALSE, "rtf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "Scripts (*.rtf)|*.rtf||");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(fw::AnsiToUtf16((LPCSTR)dialog.GetPathName()), Path(u"news.rtf"));
        EXPECT_STREQ(dialog.GetFileName(), "news.rtf");
        EXPECT_EQ(boxes.Count(), 0u);
    }
}

// The live dialog's list of files: every letter of a Hebrew and an Arabic name is in the face
// the list draws with (a letter missing there is drawn as a box).
TEST_F(FileDialogFolder, TheLiveDialogListsHebrewAndArabicNamesInAFaceHoldingTheirLetters)
{
    const std::u16string names[] = {kOlam + u".rtf", kAkhbar + u".rtf", u"news.rtf"};
    for (const std::u16string& name : names)
        ASSERT_NO_FATAL_FAILURE(WriteFile(Path(name), "script"));

    std::vector<std::u16string> listed;
    std::vector<std::string> missing; // the first letter of each name the list's face lacks
    CModalReplies modal;
    modal.Script([&](CWnd* pDialog) {
        HWND hList = nullptr;
        ::EnumChildWindows(
            pDialog->m_hWnd,
            [](HWND hWnd, LPARAM found) {
                char cls[32] = "";
                ::GetClassNameA(hWnd, cls, sizeof cls);
                if (lstrcmpiA(cls, WC_LISTVIEWA) != 0)
                    return TRUE;
                *reinterpret_cast<HWND*>(found) = hWnd;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&hList));
        if (hList == nullptr)
            return;
        HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(hList, WM_GETFONT, 0, 0));
        HDC hDC = ::GetDC(hList);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
        const int count = (int)::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            WCHAR text[MAX_PATH] = L"";
            LVITEMW item = {};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = MAX_PATH;
            const int length = (int)::SendMessageW(hList, LVM_GETITEMTEXTW, i, (LPARAM)&item);
            listed.emplace_back(reinterpret_cast<const char16_t*>(text), length);
            std::vector<WORD> glyphs(length + 1);
            ::GetGlyphIndicesW(hDC, text, length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
            for (int g = 0; g < length; ++g) {
                if (glyphs[g] == 0xFFFF) {
                    char letter[16];
                    wsprintfA(letter, "U+%04X", (unsigned)text[g]);
                    missing.push_back(letter);
                    break;
                }
            }
        }
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(hList, hDC);
    });
    CFileDialog dialog(TRUE, "rtf", nullptr, OFN_HIDEREADONLY, "Scripts (*.rtf)|*.rtf||");
    const std::string folder = fw::Utf16ToAnsi(m_folder);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // The list holds the three names (shown with or without their extension).
    ASSERT_EQ(listed.size(), 3u);
    for (const std::u16string& name : {kOlam, kAkhbar}) {
        SCOPED_TRACE(fw::Utf16ToAnsi(name));
        bool found = false;
        for (const std::u16string& text : listed)
            found = found || text.compare(0, name.size(), name) == 0;
        EXPECT_TRUE(found);
    }
    for (const std::string& letter : missing)
        ADD_FAILURE() << "a name drawn with boxes: its face lacks " << letter;
}

} // namespace
