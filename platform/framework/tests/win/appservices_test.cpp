// The application's services: the standard command line, the recent-file list (which
// lives in the profile and so outlasts the program) and the shell's file types.
#include <gtest/gtest.h>

#include "docview_fixture.h"
#include "fw/codepage.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kCompany[] = "MarquillFrameworkTests";
const char kRecentSection[] =
    "Software\\MarquillFrameworkTests\\Rundown Test\\Recent File List"; // the program's name

TEST(CommandLine, TheStandardParseOfATableOfCommandLines)
{
    typedef CCommandLineInfo Info;
    struct Case
    {
        std::vector<const char*> args; // after the program
        int nShellCommand;
        const char* file;
        const char* printer; // with /pt: printer, driver, port
        const char* driver;
        const char* port;
        BOOL bShowSplash;
        BOOL bEmbedded;
        BOOL bAutomated;
    } cases[] = {
        {{}, Info::FileNew, "", "", "", "", TRUE, FALSE, FALSE},
        {{"news.mqnote"}, Info::FileOpen, "news.mqnote", "", "", "", TRUE, FALSE, FALSE},
        // The first plain argument is the file; later ones are not.
        {{"first.mqnote", "second.mqnote"},
         Info::FileOpen,
         "first.mqnote",
         "",
         "",
         "",
         TRUE,
         FALSE,
         FALSE},
        // Switches lose one '/' or '-' and are matched without regard to case.
        {{"/p", "news.mqnote"}, Info::FilePrint, "news.mqnote", "", "", "", TRUE, FALSE, FALSE},
        {{"-P", "news.mqnote"}, Info::FilePrint, "news.mqnote", "", "", "", TRUE, FALSE, FALSE},
        {{"/pt", "news.mqnote", "Studio", "winspool", "LPT1:"},
         Info::FilePrintTo,
         "news.mqnote",
         "Studio",
         "winspool",
         "LPT1:",
         TRUE,
         FALSE,
         FALSE},
        {{"/dde"}, Info::FileDDE, "", "", "", "", TRUE, FALSE, FALSE},
        {{"/Unregister"}, Info::AppUnregister, "", "", "", "", TRUE, FALSE, FALSE},
        {{"-unregserver"}, Info::AppUnregister, "", "", "", "", TRUE, FALSE, FALSE},
        {{"/Embedding"}, Info::FileNew, "", "", "", "", FALSE, TRUE, FALSE},
        {{"/automation"}, Info::FileNew, "", "", "", "", FALSE, FALSE, TRUE},
        {{"/nologo", "news.mqnote"},
         Info::FileOpen,
         "news.mqnote",
         "",
         "",
         "",
         FALSE,
         FALSE,
         FALSE},
        // An unknown switch is passed over; it is not taken as the file.
        {{"/x", "news.mqnote"}, Info::FileOpen, "news.mqnote", "", "", "", TRUE, FALSE, FALSE},
        {{"/x"}, Info::FileNew, "", "", "", "", TRUE, FALSE, FALSE},
    };
    CWinApp app("Command Line Probe");
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"C:\\Program\\Marquill.exe"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* a : c.args)
            line += std::string(a) + " ";
        SCOPED_TRACE(line);
        CCommandLineInfo info;
        app.ParseCommandLine(info, (int)argv.size(), argv.data());
        EXPECT_EQ((int)info.m_nShellCommand, c.nShellCommand);
        EXPECT_STREQ(info.m_strFileName, c.file);
        EXPECT_STREQ(info.m_strPrinterName, c.printer);
        EXPECT_STREQ(info.m_strDriverName, c.driver);
        EXPECT_STREQ(info.m_strPortName, c.port);
        EXPECT_EQ(info.m_bShowSplash, c.bShowSplash);
        EXPECT_EQ(info.m_bRunEmbedded, c.bEmbedded);
        EXPECT_EQ(info.m_bRunAutomated, c.bAutomated);
    }
}

std::string RecentFolder()
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    std::string folder = std::string(szTemp) + "fw_recent_test\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// UTF-16 text in UTF-8, to compare and print.
std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0, units = 1; i < text.size(); i += units)
        fw::AppendUtf8(fw::DecodeUtf16(text, i, units), out);
    return out;
}

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// An entry of the recent-file list as the profile keeps it, in UTF-8.
std::string ReadRecentEntry(const char* name)
{
    wchar_t value[MAX_PATH * 2] = L"";
    DWORD size = sizeof value;
    const std::u16string section = Wide(kRecentSection), entry = Wide(name);
    if (::RegGetValueW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(section.c_str()),
                       reinterpret_cast<LPCWSTR>(entry.c_str()), RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return "(none)";
    return Utf8(reinterpret_cast<const char16_t*>(value));
}

// The recent files as the File menu shows them after its update, in UTF-8.
std::vector<std::string> RecentMenuItems(DocViewProgram& program)
{
    CMenu* pFile = program.pMainFrame->GetMenu()->GetSubMenu(0);
    program.pMainFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, 0);
    std::vector<std::string> items;
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; id++) {
        wchar_t text[MAX_PATH * 2] = L"";
        if (::GetMenuStringW(pFile->m_hMenu, id, text, MAX_PATH * 2, MF_BYCOMMAND) > 0 &&
            (pFile->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0)
            items.push_back(Utf8(reinterpret_cast<const char16_t*>(text)));
    }
    return items;
}

// A window's title as the system keeps it (asking the window would narrow it), in UTF-8.
std::string SystemTitle(HWND hWnd)
{
    wchar_t text[MAX_PATH * 2] = L"";
    ::InternalGetWindowText(hWnd, text, MAX_PATH * 2);
    return Utf8(reinterpret_cast<const char16_t*>(text));
}

// A window's title as the system draws it on the title bar: asked of the window in UTF-16.
std::string DrawnTitle(HWND hWnd)
{
    wchar_t text[MAX_PATH * 2] = L"";
    ::GetWindowTextW(hWnd, text, MAX_PATH * 2);
    return Utf8(reinterpret_cast<const char16_t*>(text));
}

// The first letter of text that the face of logFont lacks, as "U+05E2" ("" when it has all):
// the system draws such a letter as a box.
std::string LetterTheFaceLacks(const LOGFONTW& logFont, const std::u16string& text)
{
    const HFONT hFont = ::CreateFontIndirectW(&logFont);
    const HDC hDC = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    std::vector<WORD> glyphs(text.size() + 1);
    ::GetGlyphIndicesW(hDC, reinterpret_cast<LPCWSTR>(text.c_str()), (int)text.size(),
                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hFont);
    for (size_t i = 0; i < text.size(); ++i) {
        if (glyphs[i] == 0xFFFF) {
            char letter[16];
            wsprintfA(letter, "U+%04X", (unsigned)text[i]);
            return letter;
        }
    }
    return "";
}

// A small script file made under a name the code page may not hold.
bool MakeScriptOfOwnName(const std::u16string& path)
{
    HANDLE hFile = ::CreateFileW(reinterpret_cast<LPCWSTR>(path.c_str()), GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const std::unique_ptr<void, decltype(&::CloseHandle)> closer(hFile, &::CloseHandle);
    DWORD nWritten = 0;
    return ::WriteFile(hFile, "Script", 6, &nWritten, nullptr) && nWritten == 6;
}

class RecentFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\MarquillFrameworkTests");
        m_folder = RecentFolder();
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            m_paths.push_back(m_folder + name + ".mqnote");
            std::ofstream(m_paths.back(), std::ios::binary) << "Script " << name;
        }
    }
    void TearDown() override
    {
        for (const std::string& path : m_paths)
            ::DeleteFileA(path.c_str());
        ::RemoveDirectoryA(m_folder.c_str());
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\MarquillFrameworkTests");
    }
    // One run of the program: the profile read at start and written at exit.
    struct Run
    {
        DocViewProgram program;
        Run()
        {
            program.app.SetRegistryKey(kCompany);
            program.app.LoadStdProfileSettings(4);
        }
        ~Run() { program.app.ExitInstance(); }
    };
    std::string m_folder;
    std::vector<std::string> m_paths;
};

TEST_F(RecentFiles, TheListOutlivesARestartNewestFirstAndFourLong)
{
    {
        Run run;
        ASSERT_NE(run.program.pMainFrame, nullptr);
        // Nothing opened yet: the item keeps its text, greyed.
        EXPECT_TRUE(RecentMenuItems(run.program).empty());
        for (const std::string& path : m_paths) {
            CDocument* pDoc = run.program.app.OpenDocumentFile(path.c_str());
            ASSERT_NE(pDoc, nullptr) << path;
            pDoc->OnCloseDocument();
        }
        // Opened again, b moves to the front and is not listed twice.
        CDocument* pDoc = run.program.app.OpenDocumentFile(m_paths[1].c_str());
        ASSERT_NE(pDoc, nullptr);
        pDoc->OnCloseDocument();
    }
    // The profile holds four entries, newest first; the oldest files fell off.
    EXPECT_EQ(ReadRecentEntry("File1"), m_paths[1]);
    EXPECT_EQ(ReadRecentEntry("File2"), m_paths[4]);
    EXPECT_EQ(ReadRecentEntry("File3"), m_paths[3]);
    EXPECT_EQ(ReadRecentEntry("File4"), m_paths[2]);
    EXPECT_EQ(ReadRecentEntry("File5"), "(none)");

    {
        Run run;
        ASSERT_NE(run.program.pMainFrame, nullptr);
        // The next run shows them on the File menu, numbered.
        const std::vector<std::string> items = RecentMenuItems(run.program);
        const char* names[] = {"b.mqnote", "e.mqnote", "d.mqnote", "c.mqnote"};
        ASSERT_EQ(items.size(), 4u);
        for (size_t i = 0; i < 4; i++) {
            const std::string prefix = "&" + std::to_string(i + 1) + " ";
            EXPECT_EQ(items[i].substr(0, prefix.size()), prefix) << items[i];
            EXPECT_GE(items[i].size(), strlen(names[i]));
            EXPECT_EQ(items[i].substr(items[i].size() - strlen(names[i])), names[i]) << items[i];
        }
        // Choosing the second opens it, and it moves to the front.
        run.program.pMainFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE2);
        ASSERT_EQ(run.program.app.GetOpenDocumentCount(), 1);
        CDocument* pDoc = run.program.pMainFrame->GetActiveFrame()->GetActiveDocument();
        ASSERT_NE(pDoc, nullptr);
        EXPECT_STREQ(pDoc->GetPathName(), m_paths[4].c_str());
        EXPECT_STREQ((*run.program.app.m_pRecentFileList)[0], m_paths[4].c_str());
        pDoc->OnCloseDocument();

        // A file that is gone is reported and leaves the list.
        ::DeleteFileA(m_paths[2].c_str());
        CMessageBoxRecorder boxes(IDOK);
        run.program.pMainFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE4);
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(run.program.app.GetOpenDocumentCount(), 0);
        EXPECT_EQ(RecentMenuItems(run.program).size(), 3u);
    }
    EXPECT_EQ(ReadRecentEntry("File1"), m_paths[4]);
    EXPECT_EQ(ReadRecentEntry("File3"), m_paths[3]);
    EXPECT_EQ(ReadRecentEntry("File4"), "(none)");
}

TEST_F(RecentFiles, AFileOfHebrewNameIsShownAndKeptByItsOwnName)
{
    // "World" in Hebrew: the code page has none of its letters, so the program opens the file
    // by its short name, as the file dialogs hand such a name on.
    const std::u16string name = u"\u05E2\u05D5\u05DC\u05DD.mqnote";
    const std::u16string own = Wide(m_folder) + name;
    ASSERT_TRUE(MakeScriptOfOwnName(own));
    CString opened;
    ASSERT_EQ(AfxNarrowChosenPath(own, opened), AfxChosenPath::byShortNames);
    EXPECT_EQ(Utf8(AfxFileOwnPath(opened)), Utf8(own));
    {
        Run run;
        ASSERT_NE(run.program.pMainFrame, nullptr);
        CDocument* pDoc = run.program.app.OpenDocumentFile(opened);
        ASSERT_NE(pDoc, nullptr);
        // Its window, and the program's while it is the active one, show the file's own name.
        EXPECT_EQ(Utf8(pDoc->GetTitleUnicode()), Utf8(name));
        CFrameWnd* pFrame = run.program.pMainFrame->GetActiveFrame();
        ASSERT_NE(pFrame, run.program.pMainFrame);
        EXPECT_EQ(SystemTitle(pFrame->m_hWnd), Utf8(name));
        EXPECT_NE(SystemTitle(run.program.pMainFrame->m_hWnd).find(Utf8(name)), std::string::npos)
            << SystemTitle(run.program.pMainFrame->m_hWnd);
        // So do their title bars, and the program's while the window is maximised (its title
        // then composed by the system).
        auto* pMainFrame = static_cast<CMDIFrameWnd*>(run.program.pMainFrame);
        EXPECT_EQ(DrawnTitle(pFrame->m_hWnd), Utf8(name));
        EXPECT_NE(DrawnTitle(pMainFrame->m_hWnd).find(Utf8(name)), std::string::npos)
            << DrawnTitle(pMainFrame->m_hWnd);
        pMainFrame->MDIMaximize(pFrame);
        EXPECT_NE(SystemTitle(pMainFrame->m_hWnd).find(Utf8(name)), std::string::npos)
            << SystemTitle(pMainFrame->m_hWnd);
        EXPECT_NE(DrawnTitle(pMainFrame->m_hWnd).find(Utf8(name)), std::string::npos)
            << DrawnTitle(pMainFrame->m_hWnd);
        pMainFrame->MDIRestore(pFrame);
        // The system draws the titles and the menu in faces that have its letters.
        NONCLIENTMETRICSW metrics = {};
        metrics.cbSize = sizeof metrics;
        ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
        EXPECT_EQ(LetterTheFaceLacks(metrics.lfCaptionFont, name), "");
        EXPECT_EQ(LetterTheFaceLacks(metrics.lfSmCaptionFont, name), "");
        EXPECT_EQ(LetterTheFaceLacks(metrics.lfMenuFont, name), "");
        // The File menu lists it by that name.
        const std::vector<std::string> items = RecentMenuItems(run.program);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].substr(0, 3), "&1 ");
        EXPECT_EQ(items[0].substr(items[0].size() - Utf8(name).size()), Utf8(name)) << items[0];
        // Asked whether to keep its changes, the prompt names it by its own name.
        pDoc->SetModifiedFlag(TRUE);
        {
            CMessageBoxRecorder boxes(IDCANCEL);
            EXPECT_FALSE(pDoc->SaveModified());
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_NE(Utf8(boxes.Request(0).strTextUnicode).find(Utf8(name)), std::string::npos)
                << boxes.Text(0);
        }
        pDoc->SetModifiedFlag(FALSE);
        pDoc->OnCloseDocument();
        EXPECT_EQ(SystemTitle(run.program.pMainFrame->m_hWnd).find(Utf8(name)), std::string::npos);
    }
    // The profile keeps the file's own path, and the next run opens the file from the list.
    EXPECT_EQ(ReadRecentEntry("File1"), Utf8(own));
    {
        Run run;
        ASSERT_NE(run.program.pMainFrame, nullptr);
        ASSERT_EQ(RecentMenuItems(run.program).size(), 1u);
        run.program.pMainFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        ASSERT_EQ(run.program.app.GetOpenDocumentCount(), 1);
        CDocument* pDoc = run.program.pMainFrame->GetActiveFrame()->GetActiveDocument();
        ASSERT_NE(pDoc, nullptr);
        EXPECT_STREQ(pDoc->GetPathName(), opened);
        EXPECT_EQ(Utf8(pDoc->GetTitleUnicode()), Utf8(name));
        EXPECT_EQ(RecentMenuItems(run.program).size(), 1u);
        pDoc->OnCloseDocument();
    }
    EXPECT_EQ(ReadRecentEntry("File1"), Utf8(own));
    ::DeleteFileW(reinterpret_cast<LPCWSTR>(own.c_str()));
}

// A profile kept in an .INI file (the program's when it names no registry key) keeps the
// recent files' own names too: the file is written in UTF-16 where a name needs it.
TEST_F(RecentFiles, AnIniProfileKeepsAFileOfHebrewNameByItsOwnName)
{
    const std::u16string name = u"\u05E2\u05D5\u05DC\u05DD.mqnote";
    const std::u16string own = Wide(m_folder) + name;
    ASSERT_TRUE(MakeScriptOfOwnName(own));
    CString opened;
    ASSERT_EQ(AfxNarrowChosenPath(own, opened), AfxChosenPath::byShortNames);
    const std::string ini = m_folder + "recent.ini";
    // A profile in the code page, with a setting of its own that must survive.
    std::ofstream(ini, std::ios::binary) << "[Look]\r\nFace=Caf\xE9 Sans\r\n";
    struct IniRun
    {
        DocViewProgram program;
        explicit IniRun(const std::string& profile)
        {
            free((void*)program.app.m_pszProfileName);
            program.app.m_pszProfileName = _strdup(profile.c_str());
            program.app.LoadStdProfileSettings(4);
        }
        ~IniRun() { program.app.ExitInstance(); }
    };
    for (const std::string& path : {m_paths[0], std::string(opened)}) {
        IniRun run(ini);
        ASSERT_NE(run.program.pMainFrame, nullptr);
        CDocument* pDoc = run.program.app.OpenDocumentFile(path.c_str());
        ASSERT_NE(pDoc, nullptr) << path;
        pDoc->OnCloseDocument();
    }
    {
        IniRun run(ini);
        ASSERT_NE(run.program.pMainFrame, nullptr);
        const std::vector<std::string> items = RecentMenuItems(run.program);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].substr(items[0].size() - Utf8(name).size()), Utf8(name)) << items[0];
        EXPECT_EQ(items[1].substr(items[1].size() - 8), "a.mqnote") << items[1];
        run.program.pMainFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        ASSERT_EQ(run.program.app.GetOpenDocumentCount(), 1);
        CDocument* pDoc = run.program.pMainFrame->GetActiveFrame()->GetActiveDocument();
        ASSERT_NE(pDoc, nullptr);
        EXPECT_STREQ(pDoc->GetPathName(), opened);
        pDoc->OnCloseDocument();
        EXPECT_EQ(Utf8(run.program.app.GetProfileStringUnicode("Look", "Face")),
                  "Caf\xC3\xA9 Sans");
    }
    ::DeleteFileA(ini.c_str());
    ::DeleteFileW(reinterpret_cast<LPCWSTR>(own.c_str()));
}

// A value of the current user's classes ("(none)" when absent).
std::string ClassesValue(const std::string& key, const char* name = nullptr)
{
    char value[MAX_PATH * 2] = "";
    DWORD size = sizeof value;
    const std::string path = "Software\\Classes\\" + key;
    if (::RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return "(none)";
    return value;
}

void SetClassesValue(const std::string& key, const char* value)
{
    const std::string path = "Software\\Classes\\" + key;
    ::RegSetKeyValueA(HKEY_CURRENT_USER, path.c_str(), nullptr, REG_SZ, value,
                      (DWORD)strlen(value) + 1);
}

void DeleteClassesKey(const char* key)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\Classes\\") + key).c_str());
}

TEST(ShellRegistration, TemplatesRegisterTheirTypesInTheUsersClassesAndTakeThemAway)
{
    for (const char* key : {".mqnote", ".mqshow", "MarquillTest.Note", "MarquillTest.Show"})
        DeleteClassesKey(key);
    // Another program holds the show extension already.
    SetClassesValue(".mqshow", "OtherProgram.Show");

    DocViewProgram program;
    ASSERT_NE(program.pMainFrame, nullptr);
    program.app.EnableShellOpen();
    program.app.RegisterShellFileTypes(TRUE);

    char szExe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    const std::string exe = szExe;
    EXPECT_EQ(ClassesValue("MarquillTest.Note"), "Marquill Test Note");
    EXPECT_EQ(ClassesValue("MarquillTest.Note\\shell\\open\\command"), "\"" + exe + "\" \"%1\"");
    EXPECT_EQ(ClassesValue("MarquillTest.Note\\shell\\print\\command"),
              "\"" + exe + "\" /p \"%1\"");
    EXPECT_EQ(ClassesValue("MarquillTest.Note\\DefaultIcon"), exe + ",1");
    EXPECT_EQ(ClassesValue("MarquillTest.Show\\DefaultIcon"), exe + ",2");
    EXPECT_EQ(ClassesValue(".mqnote"), "MarquillTest.Note");
    EXPECT_EQ(ClassesValue(".mqnote\\ShellNew", "NullFile"), "");
    // The other program keeps its extension; our type is registered all the same.
    EXPECT_EQ(ClassesValue(".mqshow"), "OtherProgram.Show");
    EXPECT_EQ(ClassesValue("MarquillTest.Show"), "Marquill Test Show");

    // Registering again changes nothing.
    program.app.RegisterShellFileTypes(TRUE);
    EXPECT_EQ(ClassesValue(".mqnote"), "MarquillTest.Note");

    // Unregistering takes away what is ours only.
    program.app.UnregisterShellFileTypes();
    EXPECT_EQ(ClassesValue("MarquillTest.Note"), "(none)");
    EXPECT_EQ(ClassesValue(".mqnote"), "(none)");
    EXPECT_EQ(ClassesValue("MarquillTest.Show"), "(none)");
    EXPECT_EQ(ClassesValue(".mqshow"), "OtherProgram.Show");
    DeleteClassesKey(".mqshow");
}

} // namespace
