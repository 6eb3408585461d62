// The second screen stays in step with the operator's through every navigation key.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/script_rtf_shapes.h"
#include "test_host.h"

namespace {

// A script of numbered lines with a bookmark before each line in marked.
std::string BookmarkedScript(const char* word, int lines, std::initializer_list<int> marked)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                      "\\pard\\plain\\f0 ";
    for (int i = 1; i <= lines; ++i) {
        for (int m : marked)
            if (m == i)
                rtf += script_rtf_shapes::kBookmarkIntro;
        rtf += std::string(word) + " " + std::to_string(i) + "\\par\n";
    }
    return rtf + "}";
}

// The paragraph at a window's reading line, as the display shows it.
const tagScriptInfo* AtReadingLine(CPromptBaseWnd* wnd)
{
    DDTagOffBmpInfo* bmp = wnd->CurrentOffBmp();
    for (POSITION pos = bmp->m_lstScript.GetHeadPosition(); pos;) {
        const tagScriptInfo* info = bmp->m_lstScript.GetNext(pos);
        if (info->m_nTop <= wnd->m_nCurrentCy && wnd->m_nCurrentCy <= info->m_nBottom)
            return info;
    }
    return nullptr;
}

// What a paragraph is, whichever window holds it: its text and record.
std::wstring Describe(CPromptBaseWnd* wnd, const tagScriptInfo* info)
{
    if (!info)
        return L"(nothing)";
    CPromptParagraph* p = wnd->ParagraphAt(info->m_posParagraph);
    std::wstring text = std::to_wstring(info->m_lRecordId) + L":";
    if (p)
        for (POSITION pos = p->m_lstText.GetHeadPosition(); pos;)
            text += p->m_lstText.GetNext(pos)->GetText();
    return text;
}

} // namespace

TEST(SecondPrompter, BothScreensShowTheSameParagraphAfterEveryNavigationKey)
{
    TestHost host;
    host.scripts[1] = BookmarkedScript("Alpha", 12, {4, 9});
    host.scripts[3] = BookmarkedScript("Bravo", 12, {6});
    host.scripts[4] = BookmarkedScript("Charlie", 12, {});
    host.show = {{1, 0, "A", 0}, {2, 1, "Ads", 30}, {3, 0, "B", 0}, {4, 0, "C", 0}, {5, 2, "", 0}};
    TestPrompter* p = host.NewPrompter(true);
    p->m_bBookmarks = 1;
    p->m_bScriptHeaders = 1;
    p->Create(host.Parent(), CRect(0, 0, 800, 600), WINTYPE_FULLSCREEN, 1,
              CRect(800, 0, 1600, 600));
    CPromptBaseWnd* second = p->m_pSecond;
    ASSERT_TRUE(second);
    p->OnPromptShow(1);
    StopTimer(p);

    // Every key after every key: each pair of the navigation keys, so each key is pressed
    // from every place the others lead to (the end line included).
    const UINT keys[] = {VK_HOME, VK_END, 'N', 'P', VK_F7, VK_F8};
    const char* names[] = {"Home", "End", "N", "P", "F7", "F8"};
    std::string walk;
    for (size_t a = 0; a < 6; ++a) {
        for (size_t b = 0; b < 6; ++b) {
            for (size_t k : {a, b}) {
                p->SendMessage(WM_KEYDOWN, keys[k], 0);
                walk += std::string(" ") + names[k];
                const std::wstring first = Describe(p, AtReadingLine(p));
                ASSERT_EQ(Describe(second, AtReadingLine(second)), first) << "after" << walk;
                ASSERT_EQ(second->ParagraphAt(second->m_posPrompter)->m_lRecordId,
                          p->ParagraphAt(p->m_posPrompter)->m_lRecordId)
                    << "after" << walk;
            }
        }
    }
    CloseAndWait(host, p);
}

TEST(SecondPrompter, ShowsTheTextInCapitalsWhenThePrompterDoes)
{
    // The second screen is the one read through the glass: the host's capitals reach it.
    TestHost host;
    host.scripts[1] = NumberedLines(5);
    TestPrompter* p = host.NewPrompter(false);
    p->m_bShowPRMPTCAP = 1;
    p->Create(host.Parent(), CRect(0, 0, 800, 600), WINTYPE_FULLSCREEN, 1,
              CRect(800, 0, 1600, 600));
    CPromptBaseWnd* second = p->m_pSecond;
    ASSERT_TRUE(second);
    p->OnPromptNow(1, 0);
    EXPECT_EQ(Describe(p, AtReadingLine(p)), L"1:LINE 1");
    EXPECT_EQ(Describe(second, AtReadingLine(second)), L"1:LINE 1");
    CloseAndWait(host, p);
}
