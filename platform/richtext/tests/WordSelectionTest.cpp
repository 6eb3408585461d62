// Double-clicking a word in the edit window selects the word and the blanks after it, not
// the punctuation that follows it, as the system's edit controls do.
#include "TextHelpers.h"
#include "richtext/TXTextControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WordSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "word selection",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 620, 300, nullptr,
                                      nullptr));
        ASSERT_TRUE(m_ctl.Create(&m_parent, 0xBEEF, CRect(0, 0, 600, 200), nullptr));
    }
    void TearDown() override
    {
        m_ctl.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // A double click in the middle of the character at pos.
    void DoubleClickOn(size_t pos)
    {
        const CTXLayout& layout = m_ctl.Layout();
        const CTXLine& line = layout.Lines()[layout.LineOf(pos)];
        const size_t k = pos - line.start;
        const int x = (line.x[k] + line.x[k + 1]) / 2;
        const int y = line.y + line.height / 2 - m_ctl.ScrollPos();
        ::SendMessageA(m_ctl.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    }

    CWnd m_parent;
    CTXTextControl m_ctl;
};

TEST_F(WordSelection, ADoubleClickTakesTheWordAndTheBlanksAfterIt)
{
    const std::string text = "Smith, Jones said: don't stop.  Next\nTo 42 desks";
    m_ctl.ReplaceSel(text.c_str());
    struct Case
    {
        const char* clicked; // the text from the clicked character on
        const char* selected;
    } cases[] = {
        {"mith,", "Smith"}, {", Jones", ", "}, {"Jones", "Jones "}, {"aid:", "said"},
        {": don't", ": "},  {"n't", "don't "}, {"'t", "don't "},    {".  Next", ".  "},
        {" Next", "  "},    {"ext", "Next"},   {"42", "42 "},       {"desks", "desks"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.clicked);
        const size_t at = text.find(k.clicked);
        ASSERT_NE(std::string::npos, at);
        DoubleClickOn(at);
        EXPECT_EQ(k.selected, std::string(m_ctl.GetSelText()));
    }
    // On the line's end nothing is selected: the caret stands there.
    const CTXLine& first = m_ctl.Layout().Lines()[0];
    ::SendMessageA(m_ctl.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON,
                   MAKELPARAM(first.x.back() + 40, first.y + 2));
    long a = -1, c = -1;
    m_ctl.GetSel(a, c);
    EXPECT_EQ(a, c);
    EXPECT_EQ(static_cast<long>(text.find('\n')), c);
}

} // namespace
