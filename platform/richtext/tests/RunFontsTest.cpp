// The fonts the edit window shows text in: letters a run's own font lacks (Hebrew and
// Arabic in a Latin face, as other programs' files have them) come from a font that has them.
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"
#include "richtext/TextLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class RunFonts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "fonts host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                      0, 720, 300, nullptr, nullptr));
        ASSERT_TRUE(m_ctl.Create(&m_parent, 0xBEEF, CRect(0, 0, 700, 260)));
        m_dc = ::GetDC(m_ctl.m_hWnd);
    }
    void TearDown() override
    {
        ::ReleaseDC(m_ctl.m_hWnd, m_dc);
        m_ctl.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CWnd m_parent;
    CTXTextControl m_ctl;
    HDC m_dc = nullptr;
};

TEST_F(RunFonts, LettersTheRunsFontLacksComeFromAFontThatHasThem)
{
    std::ifstream in(std::string("Z:") + MQ_RICHTEXT_SAMPLES + "/libreoffice.rtf",
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    CRichDocument doc;
    std::string error;
    ASSERT_TRUE(richtext::LoadDocument(bytes.str(), TXFORMAT_RTF, doc, error)) << error;
    const std::u16string& text = doc.Text();
    CTXFontCache fonts;
    int lacking = 0;
    for (const std::u16string& line :
         {std::u16string(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"),
          std::u16string(
              u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645")}) {
        const size_t at = text.find(line);
        ASSERT_NE(at, std::u16string::npos);
        for (size_t k = at; k < at + line.size(); ++k) {
            SCOPED_TRACE(static_cast<int>(text[k]));
            const CRichCharFormat& format = doc.FormatAt(k);
            CTXFontCache::Entry& own = fonts.Get(m_dc, format);
            lacking += own.Has(m_dc, text[k]) ? 0 : 1;
            EXPECT_TRUE(fonts.Shown(m_dc, format, own, text[k]).Has(m_dc, text[k]));
        }
    }
    // The file's own font lacks some of them (else there would be nothing to show).
    EXPECT_GT(lacking, 0);
}

} // namespace
