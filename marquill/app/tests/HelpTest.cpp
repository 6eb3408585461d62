// The help file beside the program and the help command that opens it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "AppTestSupport.h"
#include "PrompterWaits.h"

namespace {

// The whole file is read as raw bytes and must start with "ITSF", the signature of a compiled HTML
// Help file; each topic, contents and index name is then searched for as a plain byte string
// anywhere in the file.
TEST_F(AppFixture, HelpFileHoldsTheTopicsContentsAndIndex)
{
    const CString path = m_app.GetHelpFilePath();
    std::ifstream file((LPCSTR)path, std::ios::binary);
    ASSERT_TRUE(file.good()) << (LPCSTR)path;
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // More than four bytes are required so that the signature comparison below looks at real bytes
    // and not a short or empty file.
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "ITSF");
    for (const char* topic :
         {"/index.htm", "/Marquill.hhc", "/Marquill.hhk", "/writing.htm", "/shows.htm",
          "/prompting.htm", "/operating.htm", "/options.htm", "/commandline.htm", "/menus.htm"})
        EXPECT_NE(bytes.find(topic), std::string::npos) << topic;
}

// Walks the top-level windows and returns the first window owned by this process whose class is
// "HH Parent", the HTML Help viewer's frame; returns nullptr when there is none.
HWND FindHelpWindow()
{
    struct Search
    {
        HWND found;
    } search = {nullptr};
    ::EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(h, &pid);
            char cls[64] = {};
            ::GetClassNameA(h, cls, sizeof cls);
            if (pid == ::GetCurrentProcessId() && strcmp(cls, "HH Parent") == 0) {
                ((Search*)p)->found = h;
                // FALSE ends EnumWindows at the first match, so search.found holds that window.
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&search);
    return search.found;
}

TEST_F(AppFixture, HelpCommandOpensTheHelpWindow)
{
    // No help window may be open beforehand, or a window left by earlier code would let this test
    // pass without the command doing anything.
    ASSERT_EQ(FindHelpWindow(), nullptr);
    m_app.OnHelpTopics();
    HWND help = nullptr;
    // The viewer window can appear later than the call returns, so the search is repeated through
    // PumpUntil with a limit of 5000.
    ASSERT_TRUE(PumpUntil([&] { return (help = FindHelpWindow()) != nullptr; }, 5000));
    char title[128] = {};
    ::GetWindowTextA(help, title, sizeof title);
    EXPECT_STREQ(title, "Marquill Help");
    ::SendMessageA(help, WM_CLOSE, 0, 0);
}

} // namespace
