// Script formats: the extension table, detection from a file's first bytes, the RTF read
// and the filter lists of the script file dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/ScriptFormat.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichDocument.h"

namespace {

// Each test gets its own scratch folder under the system temp directory, so files written by one
// case cannot be seen by another.
class ScriptFormatFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture object's address goes into the folder name, so fixtures that exist at the
        // same time get different folders.
        m_dir = std::filesystem::temp_directory_path() /
            ("mq_formats_" + std::to_string((long long)this));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        // This is the error_code overload, so a folder that cannot be removed is left behind
        // instead of throwing out of TearDown.
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = (m_dir / name).string();
        // Binary mode writes the bytes exactly as given, with no CR LF translation, so the Windows
        // text-mode case below really starts from CR LF on disk.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path m_dir;
};

// Extensions match without regard to case. Only the last dot of the file-name part counts, so
// "a.rtf.bak" is unknown. ".tx" maps to the native format, while ".mqd" gives no format from this
// table.
TEST(ScriptFormat, ExtensionTable)
{
    struct Case
    {
        const char* path;
        int format;
    };
    const Case cases[] = {
        {"news.html", TXFORMAT_HTML},
        {"NEWS.HTM", TXFORMAT_HTML},
        {"a.rtf", TXFORMAT_RTF},
        {"a.Doc", TXFORMAT_WORD},
        {"a.txt", TXFORMAT_TEXT},
        {"a.tx", TXFORMAT_NATIVE},
        {"a.mqd", TXFORMAT_UNKNOWN},
        {"a", TXFORMAT_UNKNOWN},
        {"a.rtf.bak", TXFORMAT_UNKNOWN},
        // Only the file-name part has an extension.
        {"C:\\my.rtf\\News", TXFORMAT_UNKNOWN},
        {"/tmp/my.txt/News", TXFORMAT_UNKNOWN},
        {"C:\\dir\\x.TXT", TXFORMAT_TEXT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatByExtension(c.path), c.format) << c.path;
}

TEST(ScriptFormat, DetectionFromBytes)
{
    // The explicit lengths keep the embedded NUL bytes. For example, 14 is the two-byte byte-order
    // mark plus six two-byte units.
    const std::string utf16Html("\xFF\xFE<\0H\0T\0M\0L\0>\0", 14);
    const std::string utf16Text("\xFF\xFEh\0i\0\r\0\n\0", 10);
    const std::string utf16Control("\xFF\xFEh\0\x01\0", 6);
    struct Case
    {
        std::string bytes;
        int extension;
        int format;
        const char* what;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi hello}", TXFORMAT_UNKNOWN, TXFORMAT_RTF, "RTF by content"},
        {"{\\rtf1\\ansi hello}", TXFORMAT_TEXT, TXFORMAT_RTF, "RTF whatever the name says"},
        {"plain words", TXFORMAT_RTF, TXFORMAT_UNKNOWN,
         "an .rtf name without RTF content is not RTF"},
        {"plain words\r\n", TXFORMAT_UNKNOWN, TXFORMAT_TEXT, "text"},
        {"<!DOCTYPE   html><p>x", TXFORMAT_TEXT, TXFORMAT_HTML, "doctype"},
        {"<html><body>x", TXFORMAT_UNKNOWN, TXFORMAT_HTML, "html tag"},
        {"x<TITLE>y", TXFORMAT_HTML, TXFORMAT_HTML, "tags fold case"},
        {std::string("bin\x01ary", 7), TXFORMAT_UNKNOWN, TXFORMAT_UNKNOWN, "a control byte"},
        {"words", TXFORMAT_WORD, TXFORMAT_WORD, "other extensions keep their format"},
        {utf16Text, TXFORMAT_UNKNOWN, TXFORMAT_UNICODE, "UTF-16 text"},
        {utf16Html, TXFORMAT_UNKNOWN, TXFORMAT_HTML, "UTF-16 HTML"},
        {utf16Control, TXFORMAT_UNKNOWN, TXFORMAT_UNKNOWN, "UTF-16 control unit"},
    };
    // The buffer length is passed twice, once as the size read and once as the size available. The
    // version is 800, above the UTF-16 threshold checked after the loop.
    for (const Case& c : cases)
        EXPECT_EQ(DetectScriptFormatInBytes((const unsigned char*)c.bytes.data(), c.bytes.size(),
                                            c.bytes.size(), c.extension, false, 800),
                  c.format)
            << c.what;
    // UTF-16 is recognised only from version 600 of the control.
    EXPECT_EQ(DetectScriptFormatInBytes((const unsigned char*)utf16Text.data(), utf16Text.size(),
                                        utf16Text.size(), TXFORMAT_UNKNOWN, false, 500),
              TXFORMAT_UNKNOWN);
    // Empty files: our own format only when neither offset nor extension says otherwise.
    EXPECT_EQ(DetectScriptFormatInBytes(nullptr, 0, 0, TXFORMAT_UNKNOWN, false, 800),
              TXFORMAT_NATIVE);
    // An empty file keeps a format named by its extension instead of becoming native.
    EXPECT_EQ(DetectScriptFormatInBytes(nullptr, 0, 0, TXFORMAT_RTF, false, 800), TXFORMAT_RTF);
    // With the flag set, an empty buffer gives unknown even though the extension says nothing.
    EXPECT_EQ(DetectScriptFormatInBytes(nullptr, 0, 0, TXFORMAT_UNKNOWN, true, 800),
              TXFORMAT_UNKNOWN);
}

TEST(ScriptFormat, OwnFormatHeader)
{
    // The native bytes come from a real document written by WriteNative, so the header under test
    // is the one the writer produces.
    CRichDocument doc;
    std::string error;
    ASSERT_TRUE(richtext::LoadDocument("A script.\r\nSecond paragraph.", TXFORMAT_TEXT, doc, error))
        << error;
    const std::string native = richtext::WriteNative(doc);
    EXPECT_EQ(DetectScriptFormatInBytes((const unsigned char*)native.data(), native.size(),
                                        native.size(), TXFORMAT_UNKNOWN, false, 800),
              TXFORMAT_NATIVE);
    // A header whose body offset lies past the end is not ours.
    std::string broken = native;
    // Only bytes 4 to 6 change, so the rest of the header is untouched. NE rather than a fixed
    // result is asserted, because the damaged bytes may still detect as some other format.
    broken[4] = broken[5] = broken[6] = '\x7F';
    EXPECT_NE(DetectScriptFormatInBytes((const unsigned char*)broken.data(), broken.size(),
                                        broken.size(), TXFORMAT_UNKNOWN, false, 800),
              TXFORMAT_NATIVE);
}

TEST_F(ScriptFormatFiles, FilesOffsetsAndTheRtfRead)
{
    // DetectScriptFormat reads the file itself. Its results match the byte-level cases: content
    // decides RTF and text, and an empty file with an unrecognised extension is native.
    EXPECT_EQ(DetectScriptFormat(Write("Script.rtf", "{\\rtf1 a}").c_str()), TXFORMAT_RTF);
    EXPECT_EQ(DetectScriptFormat(Write("Script.txt", "Good evening.").c_str()), TXFORMAT_TEXT);
    EXPECT_EQ(DetectScriptFormat(Write("empty.xyz", "").c_str()), TXFORMAT_NATIVE);
    // A missing file and an empty path both report an error rather than unknown.
    EXPECT_EQ(DetectScriptFormat((m_dir / "missing.rtf").string().c_str()), TXFORMAT_ERROR);
    EXPECT_EQ(DetectScriptFormat(""), TXFORMAT_ERROR);
    const std::string shifted = Write("shifted.dat", "XXXX{\\rtf1 a}");
    // The file is the 4-byte "XXXX" prefix plus 9 RTF bytes, 13 in all. Offset 4 starts exactly at
    // the brace.
    EXPECT_EQ(DetectScriptFormat(shifted.c_str(), 4), TXFORMAT_RTF);
    // Offset 13 equals the file length, so nothing is left to read. That is treated the same as
    // the offset 500 past the end.
    EXPECT_EQ(DetectScriptFormat(shifted.c_str(), 13), TXFORMAT_ERROR); // at the end
    EXPECT_EQ(DetectScriptFormat(shifted.c_str(), 500), TXFORMAT_ERROR);

    // The RTF read keeps every byte, across its 255-byte pieces.
    std::string big = "{\\rtf1 ";
    // A thousand numbered words make a text several kilobytes long. Many piece boundaries fall
    // inside words, and any byte lost or doubled there would break the equality.
    for (int i = 0; i < 1000; ++i)
        big += "word" + std::to_string(i) + " ";
    big += "}";
    std::string text;
    ASSERT_TRUE(ReadRtfFile(Write("big.rtf", big).c_str(), text));
    EXPECT_EQ(text, big);
#if defined(_WIN32)
    // Text mode: CR LF arrives as LF.
    ASSERT_TRUE(ReadRtfFile(Write("crlf.rtf", "{\\rtf1 a\r\nb}").c_str(), text));
    EXPECT_EQ(text, "{\\rtf1 a\nb}");
#endif
    // At this point text still holds the CR LF read above, so the empty check shows that a failed
    // read clears the output.
    EXPECT_FALSE(ReadRtfFile((m_dir / "missing.rtf").string().c_str(), text));
    EXPECT_TRUE(text.empty());
}

// A script file's reading characters are those of the text the editor shows once it opens
// the file, whatever the file's format; a file that does not read as a script has none.
TEST_F(ScriptFormatFiles, AFilesReadingCharactersAreThoseOfItsText)
{
    CRichDocument story;
    std::string error;
    ASSERT_TRUE(richtext::ReadPlainText("Lead story.", story, error));
    // The 24 bytes are the byte-order mark plus eleven two-byte units for "Lead story.".
    const std::string unicode("\xFF\xFEL\0e\0a\0d\0 \0s\0t\0o\0r\0y\0.\0", 24);
    struct Case
    {
        const char* name;
        std::string bytes;
        long characters; // 11 characters weigh 12
    };
    // Formatting, a missing extension, leading spaces and a trailing CR LF all give the same 12 as
    // the bare eleven characters. Only the visible text counts.
    const Case cases[] = {
        {"Lead.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Lead \\b story.\\b0\\par}",
         12},
        {"Lead.mqd", richtext::WriteNative(story), 12},
        {"Lead.txt", "  Lead story.\r\n", 12},
        {"Lead", "Lead story.", 12},
        {"Lead.htm", "<html><body><p>Lead story.</p></body></html>", 12},
        {"Unicode.txt", unicode, 12},
        {"Long.rtf", "{\\rtf1 " + std::string(600, 'a') + "}", 660},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptFileReadingCharacters(Write(c.name, c.bytes).c_str()), c.characters)
            << c.name;
    EXPECT_EQ(ScriptFileReadingCharacters((m_dir / "missing.rtf").string().c_str()), -1);
    EXPECT_EQ(ScriptFileReadingCharacters(m_dir.string().c_str()), -1); // a folder
}

TEST(ScriptFormat, ExtensionMatchOfTheOwnDocumentType)
{
    // Matching ignores case and dots in folder names. It needs a dot before the extension and
    // requires the extension to be the last one.
    EXPECT_TRUE(FileNameHasExtension("SCRIPT.MQD", "mqd"));
    EXPECT_TRUE(FileNameHasExtension("C:\\a.b\\news.mqd", "mqd"));
    EXPECT_FALSE(FileNameHasExtension("scriptmqd", "mqd"));
    EXPECT_FALSE(FileNameHasExtension("a.mqd.rtf", "mqd"));
    EXPECT_FALSE(FileNameHasExtension("mqd", "mqd"));
}

// Each table string is newline-separated. The open filter takes the second field as its name, and
// the save filter takes the first. The HTML string's fifth field ";*.html" is appended to the
// "*.htm" pattern.
TEST(ScriptFormat, DialogFilterLists)
{
    const std::vector<std::string> strings = {
        "Word Document\nWord Document (*.doc)\n*.doc\nWord Document",
        "Hypertext Markup Language Format (HTML)\nHTML Document (*.htm;*.html)\n*.htm\nHTML "
        "Document\n;*.html",
        "Rich Text Format (RTF)\nRTF Document (*.rtf)\n*.rtf\nRTF Document",
        "Marquill Document\nMarquill Document (*.mqd)\n*.mqd\nMarquill Document",
        "Text Document\nText Document (*.txt)\n*.txt\nText Document\n",
        "Unicode Text Document\nUnicode Text Document (*.txt)\n*.txt\nUnicode Text Document\n",
        "All\nAll Documents (*.*)\n*.*",
    };
    const ScriptFormatFilter open = BuildScriptFormatFilter(strings, true);
    EXPECT_EQ(open.filter,
              "Word Document (*.doc)|*.doc|HTML Document (*.htm;*.html)|*.htm;*.html|"
              "RTF Document (*.rtf)|*.rtf|Marquill Document (*.mqd)|*.mqd|"
              "Text Document (*.txt)|*.txt|All Documents (*.*)|*.*|");
    // "All" is table entry 7 and the open dialog's sixth; the remembered index stays 7.
    EXPECT_EQ(open.DialogIndex(7), 6);
    EXPECT_EQ(open.TableIndex(6), 7);
    EXPECT_EQ(open.DialogIndex(5), 5);
    const ScriptFormatFilter save = BuildScriptFormatFilter(strings, false);
    EXPECT_EQ(save.filter,
              "Word Document|*.doc|Hypertext Markup Language Format (HTML)|*.htm;*.html|"
              "Rich Text Format (RTF)|*.rtf|Marquill Document|*.mqd|Text Document|*.txt|"
              "Unicode Text Document|*.txt|");
    // The save list drops only "All", the last entry, so every remaining entry keeps its table
    // index.
    EXPECT_EQ(save.TableIndex(6), 6);
    // The default extension is the first pattern with its "*." removed, so "*.htm;*.html" gives
    // "htm" and "*.*" gives nothing.
    EXPECT_EQ(save.DefaultExtension(4), "mqd");
    EXPECT_EQ(save.DefaultExtension(2), "htm");
    EXPECT_EQ(open.DefaultExtension(7), "");
}

} // namespace
