// Scripts written by other programs read with all their text: files that LibreOffice,
// AbiWord and pandoc wrote (as Debian packages them), with lines of Hebrew and Arabic and a
// bullet list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "richtext/DocumentFormats.h"
#include "richtext/TxTypes.h"

namespace {

std::string SamplePath(const char* name)
{
#ifdef _WIN32
    return std::string("Z:") + MQ_RICHTEXT_SAMPLES + "/" + name; // the build tree's drive
#else
    return std::string(MQ_RICHTEXT_SAMPLES) + "/" + name;
#endif
}

std::string ReadSample(const char* name)
{
    std::ifstream in(SamplePath(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ScriptsFromOtherPrograms, ReadWithTheirRightToLeftLinesAndTheirBullets)
{
    for (const char* name : {"libreoffice.rtf", "abiword.rtf", "pandoc.rtf"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadSample(name);
        ASSERT_FALSE(bytes.empty());
        CRichDocument doc;
        std::string error;
        ASSERT_TRUE(richtext::LoadDocument(bytes, TXFORMAT_RTF, doc, error)) << error;
        const std::u16string& text = doc.Text();
        EXPECT_NE(
            text.find(u"Greetings in Hebrew: \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"),
            std::u16string::npos);
        EXPECT_NE(text.find(u"Greetings in Arabic: \u0645\u0631\u062D\u0628\u0627 "
                            u"\u0628\u0627\u0644\u0639\u0627\u0644\u0645"),
                  std::u16string::npos);
        // Each item of the list starts with its bullet and a tab.
        EXPECT_NE(text.find(u"\u2022\tBridge reopens"), std::u16string::npos);
        EXPECT_NE(text.find(u"\u2022\tNew mayor sworn in"), std::u16string::npos);
    }
}

} // namespace
