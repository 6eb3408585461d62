// Letters of every script typed into the edit window of this narrow program: the keyboard's
// characters reach the control in UTF-16 through the framework's pump, and are kept and
// saved as pasted ones are; narrow windows still get the ANSI code page.
#include "TextHelpers.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"

#include <gtest/gtest.h>

#include <string>

#include "input/real_input.h"
#include "waits/framework_pump.h"

namespace {

class TypedLetters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "typed letters", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      0, 0, 420, 300, nullptr, nullptr));
        ASSERT_TRUE(m_ctl.Create(&m_parent, 0xBEEF, CRect(0, 0, 400, 200), nullptr));
        m_ctl.SetFocus();
    }
    void TearDown() override
    {
        m_ctl.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Brings the test's window to the front with a click on its caption, as a person does.
    [[nodiscard]] bool BringToFront()
    {
        RECT rect;
        m_parent.GetWindowRect(&rect);
        ClickScreen(
            {(rect.left + rect.right) / 2,
             rect.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2});
        return PumpFrameworkUntil([&] { return ::GetForegroundWindow() == m_parent.m_hWnd; });
    }

    CWnd m_parent;
    CTXTextControl m_ctl;
};

TEST_F(TypedLetters, EveryScriptsLettersAreKeptAndSaved)
{
    struct Case
    {
        const char* name;
        std::u16string typed;
    } cases[] = {
        {"Hebrew", u"\u05E9\u05DC\u05D5\u05DD"},
        {"Arabic", u"\u0645\u0631\u062D\u0628\u0627"},
        {"Greek and Cyrillic", u"\u03A9 \u0416"},
        {"beyond the basic plane", u"\U0001F600"},
        {"the code page's own", u"Caf\u00E9 \u20AC5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(BringToFront());
        m_ctl.SetFocus();
        m_ctl.SetSel(0, -1);
        m_ctl.Core().ClearSel();
        TypeLetters(k.typed);
        ASSERT_TRUE(PumpFrameworkUntil([&] {
            return m_ctl.Core().Document().Length() >= k.typed.size();
        })) << A(m_ctl.Core().Document().Text());
        EXPECT_EQ(k.typed, m_ctl.Core().Document().Text());
        // Saved and read back as RTF, the letters stay.
        CByteArray bytes;
        ASSERT_TRUE(m_ctl.SaveToMemory(bytes, TXFORMAT_RTF));
        CRichDocument back;
        std::string error;
        ASSERT_TRUE(richtext::ReadRtf(
            std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()), back,
            error))
            << error;
        EXPECT_EQ(k.typed, back.Text());
    }
}

TEST_F(TypedLetters, CtrlWithTheRightShiftMakesTheParagraphRightToLeftAndWithTheLeftBack)
{
    // The keys as a person presses them: Ctrl, then one Shift, both let go. Ctrl with Shift
    // and another key selects and changes no direction.
    m_ctl.SetFocus();
    m_ctl.Core().ReplaceSel(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
    m_ctl.SyncWithCore(false);
    auto rightToLeft = [&] { return m_ctl.Core().Document().ParaFormat(0).rightToLeft; };
    ASSERT_TRUE(BringToFront());
    m_ctl.SetFocus();
    PressKeysWithScanCodes({VK_CONTROL, VK_RSHIFT});
    ASSERT_TRUE(PumpFrameworkUntil(rightToLeft));
    EXPECT_TRUE(m_ctl.Layout().Lines()[0].rightToLeft);
    EXPECT_EQ(TXALIGN_RIGHT, m_ctl.Core().Document().ParaFormat(0).align);
    PressKeysWithScanCodes({VK_CONTROL, VK_LSHIFT, VK_HOME});
    ASSERT_TRUE(PumpFrameworkUntil([&] { return m_ctl.Core().SelMin() == 0; }));
    EXPECT_TRUE(rightToLeft()) << "Ctrl+Shift+Home selects only";
    PressKeysWithScanCodes({VK_LSHIFT, VK_CONTROL});
    ASSERT_TRUE(PumpFrameworkUntil([&] { return !rightToLeft(); }));
    EXPECT_EQ(TXALIGN_LEFT, m_ctl.Core().Document().ParaFormat(0).align);
}

TEST_F(TypedLetters, NarrowWindowsStillTakeTheCodePage)
{
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 210, 200, 24,
                                  m_parent.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    ASSERT_FALSE(::IsWindowUnicode(edit));
    ASSERT_TRUE(BringToFront());
    ::SetFocus(edit);
    TypeLetters(u"\u00E9\u20AC\u05E9");
    char text[16] = {};
    ASSERT_TRUE(PumpFrameworkUntil([&] { return ::GetWindowTextA(edit, text, sizeof text) >= 3; }));
    EXPECT_STREQ("\xE9\x80?", text) << "as the narrow calls give them";
    ::DestroyWindow(edit);
}

} // namespace
