// Each file format's round trip, what it keeps, and bad input.
#include "ScriptBuilder.h"
#include "TextHelpers.h"
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace richtext;

namespace {

// Uses EXPECT rather than ASSERT, so a failed save is reported with the writer's error and the
// test goes on with whatever bytes came out, possibly none.
std::string Save(const CTextControlCore& c, int format)
{
    std::string bytes, error;
    EXPECT_TRUE(c.Save(format, bytes, error)) << error;
    return bytes;
}

// Reads n bytes from offset at as a little-endian unsigned value, lowest byte first. For example,
// the bytes 0x59 then 0x02 give 0x0259, which is 601. The caller keeps at + n within b.
uint32_t Le(const std::string& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// A document read back has the text and, character by character, the formats written.
void ExpectSameTextAndFormats(const CRichDocument& a, const CRichDocument& b)
{
    EXPECT_EQ(A(a.Text()), A(b.Text()));
    // Walks only the length of a, so a longer b is caught only by the text comparison above.
    // ASSERT stops at the first differing position instead of reporting every character after it.
    for (size_t i = 0; i < a.Length(); ++i)
        ASSERT_TRUE(a.FormatAt(i) == b.FormatAt(i)) << "format at " << i;
}

// The script-format detection's test for the control's own format.
bool PassesOwnFormatDetection(const std::string& b)
{
    // Rejects data before any offset is read if it is shorter than 15 bytes, if the 16-bit value
    // at offset 0 is below 430, or if the 16-bit value at offset 2 is zero.
    if (b.size() < 15 || Le(b, 0, 2) < 430 || Le(b, 2, 2) < 1)
        return false;
    // The 32-bit value at offset 4 must point past the first 14 bytes and inside the data.
    uint32_t a = Le(b, 4, 4);
    if (a < 14 || a >= b.size())
        return false;
    // The pair at offsets 8 and 10 passes if it is wholly zero. Otherwise both must be set, with
    // the offset at 10 after the one at 4 and still inside the data. A half-set pair fails.
    if (Le(b, 8, 2) == 0 && Le(b, 10, 4) == 0)
        return true;
    return Le(b, 8, 2) != 0 && Le(b, 10, 4) > a && Le(b, 10, 4) < b.size();
}

TEST(Formats, OwnFormatKeepsEverythingAndPassesDetection)
{
    CTextControlCore c;
    BuildSampleScript(c);
    std::string bytes = Save(c, TXFORMAT_NATIVE);
    // Both a filled script and an empty control must give bytes that the detection accepts.
    EXPECT_TRUE(PassesOwnFormatDetection(bytes));
    CTextControlCore empty;
    EXPECT_TRUE(PassesOwnFormatDetection(Save(empty, TXFORMAT_NATIVE)));

    CTextControlCore back;
    std::string error;
    ASSERT_TRUE(back.Load(bytes, TXFORMAT_NATIVE, error)) << error;
    EXPECT_TRUE(back.Document() == c.Document());
    EXPECT_TRUE(back.Document().IsConsistent());
    // Ids continue after the loaded ones, so neighbouring ids stay meaningful.
    EXPECT_EQ(c.Document().NextFieldId(), back.Document().NextFieldId());
    Select(back, 0, 0);
    // Inserting a field at the start of the loaded copy returns its new id. That id must equal the
    // next id the original would have handed out.
    DWORD fresh = static_cast<DWORD>(Send(back, TXM_FIELDINSERT, TXFIELD_BREAKPART, "x"));
    EXPECT_EQ(c.Document().NextFieldId(), fresh);
}

TEST(Formats, RtfRoundTripKeepsTextFormattingFieldsAndTargets)
{
    CTextControlCore c;
    BuildSampleScript(c);
    // Characters 5 up to 12 get colour, italic and underline. The same colour pair is passed to
    // both the text-colour call and the back-colour call.
    Select(c, 5, 12);
    TXPAIR colours = {0x336699, 0x00FFFF};
    Send(c, TXM_SETSELCOLOR, TXCOLOR_TEXT, &colours);
    Send(c, TXM_SETSELCOLOR, TXCOLOR_BACK, &colours);
    Send(c, TXM_SETSTYLE, TXSTYLE_ITALIC, LPARAM(0));
    Send(c, TXM_SETSTYLE, TXSTYLE_UNDERLINE, LPARAM(0));

    std::string rtf = Save(c, TXFORMAT_RTF);
    ASSERT_EQ(0u, rtf.find("{\\rtf"));
    for (unsigned char ch : rtf)
        EXPECT_LT(ch, 0x80); // bytes above 127 go out as \'hh
    // é from the sample must appear as an escaped hex byte, not a raw one.
    EXPECT_NE(std::string::npos, rtf.find("\\'e9"));
    // Font and colour tables must be written, because RTF formats in the body refer to entries in
    // them by index.
    EXPECT_NE(std::string::npos, rtf.find("{\\fonttbl"));
    EXPECT_NE(std::string::npos, rtf.find("{\\colortbl"));

    CTextControlCore back;
    std::string error;
    ASSERT_TRUE(back.Load(rtf, TXFORMAT_RTF, error)) << error;
    // RTF keeps everything our own format does; only ids are renumbered in document order.
    const CRichDocument &a = c.Document(), &b = back.Document();
    // ASSERT_NO_FATAL_FAILURE stops here if the helper hit its ASSERT, so fields are not compared
    // on a document already known to differ.
    ASSERT_NO_FATAL_FAILURE(ExpectSameTextAndFormats(a, b));
    ASSERT_EQ(a.Fields().size(), b.Fields().size());
    // Fields are compared by their position in the list, so both lists must hold them in the same
    // order. The id is left out.
    for (size_t i = 0; i < a.Fields().size(); ++i) {
        const CRichField &fa = a.Fields()[i], &fb = b.Fields()[i];
        EXPECT_EQ(fa.start, fb.start);
        EXPECT_EQ(fa.length, fb.length);
        EXPECT_EQ(fa.kind, fb.kind);
        EXPECT_EQ(fa.data, fb.data);
        EXPECT_EQ(fa.type, fb.type);
        EXPECT_EQ(fa.typeText, fb.typeText);
    }
    // Word documents are written as RTF content.
    EXPECT_EQ(rtf, Save(c, TXFORMAT_WORD));
    // Loading the Word bytes as Word must give back the same text.
    CTextControlCore word;
    ASSERT_TRUE(word.Load(Save(c, TXFORMAT_WORD), TXFORMAT_WORD, error)) << error;
    EXPECT_EQ(A(a.Text()), A(word.Document().Text()));
}

TEST(Formats, RtfReaderTakesEverydayWordProcessorRtf)
{
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\froman\\fcharset0 Times New Roman{\\*\\falt Times};}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}{\\info{\\title Secret}{\\author Someone}}"
        "\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Plain "
        "\\b bold\\b0  \\i italic\\i0  {\\cf1 red} \\ul under\\ulnone  \\strike "
        "gone\\strike0\\par\r\n"
        "{\\f1\\fs32 Times 16} caf\\'e9 \\u8364? euro \\u1046? zhe\\tab tab\\line next\\par\r\n"
        "{\\field{\\*\\fldinst{HYPERLINK \"http://example.com\"}}{\\fldrslt{\\ul\\cf2 link}}}"
        "{\\*\\bkmkstart here}{\\*\\bkmkend here} after{\\pict\\wmetafile8 "
        "0102030405}\\par\r\n}\r\n";
    CRichDocument d;
    std::string error;
    ASSERT_TRUE(ReadRtf(rtf, d, error)) << error;
    EXPECT_EQ("Plain bold italic red under gone\nTimes 16 caf\xE9 \x80 euro ? zhe\ttab\nnext\n"
              "link after\n",
              A(d.Text()));
    auto at = [&](const char* word) { return d.FormatAt(A(d.Text()).find(word)); };
    EXPECT_TRUE(at("bold").bold);
    EXPECT_FALSE(at("italic").bold);
    EXPECT_TRUE(at("italic").italic);
    // Colours are stored with red in the low byte. \red255\green0\blue0 gives 0x0000FF, and
    // further down \red0\green77\blue187 gives 0xBB4D00, since 77 is 0x4D and 187 is 0xBB.
    EXPECT_EQ(0x0000FFu, at("red").color);
    EXPECT_TRUE(at("under").underline);
    EXPECT_TRUE(at("gone").strike);
    // The \falt group inside the font entry is skipped, so the face is the name before it. \fs32
    // is kept as 32 half-points.
    EXPECT_EQ("Times New Roman", at("Times 16").face);
    EXPECT_EQ(32, at("Times 16").halfPoints);
    EXPECT_EQ("Calibri", at("Plain").face);
    EXPECT_EQ(0xBB4D00u, at("link").color);
    // The bookmark becomes a target named here. Its start and end sit together just before "
    // after", so its field starts there.
    DWORD t = d.FindTarget(W("here"));
    ASSERT_NE(0u, t);
    EXPECT_EQ(A(d.Text()).find(" after"), d.FindField(t)->start);
}

TEST(Formats, PlainAndUnicodeTextKeepTheTextOnly)
{
    CTextControlCore c;
    BuildSampleScript(c);
    const std::string text = A(c.Document().Text());

    std::string plain = Save(c, TXFORMAT_TEXT);
    // Plain text writes each line end as CR LF. Reading it back turns them into single line ends
    // again and drops all fields.
    EXPECT_NE(std::string::npos, plain.find("evening.\r\nTonight"));
    CTextControlCore p;
    std::string error;
    ASSERT_TRUE(p.Load(plain, TXFORMAT_TEXT, error)) << error;
    EXPECT_EQ(text, A(p.Document().Text()));
    EXPECT_TRUE(p.Document().Fields().empty());

    std::string uni = Save(c, TXFORMAT_UNICODE);
    ASSERT_GE(uni.size(), 2u);
    EXPECT_EQ("\xFF\xFE", uni.substr(0, 2));
    // Expected size is the two-byte order mark plus two bytes per character, with one extra unit
    // for each of the LastLine line ends. Those line ends are written as CR LF, as in plain text.
    EXPECT_EQ(2 + 2 * (text.size() + c.Document().LastLine()), uni.size());
    // The guillemets and é are written as their Unicode code points.
    EXPECT_NE(std::string::npos, uni.find(std::string("\xAB\x00N\x00", 4)));
    CTextControlCore u;
    ASSERT_TRUE(u.Load(uni, TXFORMAT_UNICODE, error)) << error;
    EXPECT_EQ(text, A(u.Document().Text()));

    // Big-endian Unicode text and UTF-8 plain text are read too.
    CRichDocument d;
    // An FE FF mark selects big-endian order. The units 0x0068 and 0x20AC read as h and the euro
    // sign, which comes back as 0x80.
    ASSERT_TRUE(ReadUnicodeText(std::string("\xFE\xFF\x00h\x20\xAC", 6), d, error));
    EXPECT_EQ("h\x80", A(d.Text()));
    // A UTF-8 byte order mark makes the plain reader decode UTF-8, so C3 A9 becomes the single
    // character 0xE9.
    ASSERT_TRUE(ReadPlainText("\xEF\xBB\xBF"
                              "caf\xC3\xA9",
                              d, error));
    EXPECT_EQ("caf\xE9", A(d.Text()));
}

TEST(Formats, HtmlRoundTripKeepsFormattingFieldsAndTargets)
{
    CTextControlCore c;
    BuildSampleScript(c);
    Select(c, 5, 12);
    TXPAIR colours = {0x336699, 0x00FFFF};
    // Only the back colour and underline are set here, on characters 5 up to 12.
    Send(c, TXM_SETSELCOLOR, TXCOLOR_BACK, &colours);
    Send(c, TXM_SETSTYLE, TXSTYLE_UNDERLINE, LPARAM(0));
    std::string html = Save(c, TXFORMAT_HTML);
    EXPECT_NE(std::string::npos, html.find("<html>"));
    // é is written as a numeric character reference.
    EXPECT_NE(std::string::npos, html.find("&#233;"));
    CTextControlCore back;
    std::string error;
    ASSERT_TRUE(back.Load(html, TXFORMAT_HTML, error)) << error;
    const CRichDocument &a = c.Document(), &b = back.Document();
    ASSERT_NO_FATAL_FAILURE(ExpectSameTextAndFormats(a, b));
    ASSERT_EQ(a.Fields().size(), b.Fields().size());
    // Unlike the RTF test, only position, length, data and typeText are compared for HTML fields,
    // not kind or type.
    for (size_t i = 0; i < a.Fields().size(); ++i) {
        EXPECT_EQ(a.Fields()[i].start, b.Fields()[i].start);
        EXPECT_EQ(a.Fields()[i].length, b.Fields()[i].length);
        EXPECT_EQ(a.Fields()[i].data, b.Fields()[i].data);
        EXPECT_EQ(a.Fields()[i].typeText, b.Fields()[i].typeText);
    }
}

TEST(Formats, HtmlReaderTakesEverydayHtml)
{
    // Title, style and script text and the comment must not reach the text, even though the script
    // and the comment contain tags.
    const std::string html =
        "<!DOCTYPE html><html><head><title>Not text</title><style>p{color:red}</style>"
        "<script>var x = '<b>';</script></head><body>\n"
        "<h1>Headline</h1>\n<p>First   paragraph with <b>bold</b>, <i>italic</i> and "
        "<span style=\"color:#ff0000; background-color: rgb(0, 0, 255)\">colour</span>.</p>\n"
        "<p>Second<br>line &amp; caf&eacute; &#8364; <font color=\"green\" size=\"5\">big</font>"
        "<a name=\"mark\"></a></p><!-- comment <p> -->\n</body></html>";
    CRichDocument d;
    std::string error;
    ASSERT_TRUE(ReadHtml(html, d, error)) << error;
    // Runs of blanks collapse to one, and headings, paragraphs and <br> end lines. Entities
    // decode, so &eacute; gives 0xE9 and &#8364; gives 0x80. No line end follows the last
    // paragraph.
    EXPECT_EQ(
        "Headline\nFirst paragraph with bold, italic and colour.\nSecond\nline & caf\xE9 \x80 big",
        A(d.Text()));
    auto at = [&](const char* word) { return d.FormatAt(A(d.Text()).find(word)); };
    EXPECT_TRUE(at("Headline").bold);
    // An h1 heading reads as bold at 48 half-points, and font size 5 reads as 36 half-points.
    EXPECT_EQ(48, at("Headline").halfPoints);
    EXPECT_TRUE(at("bold").bold);
    EXPECT_TRUE(at("italic").italic);
    // Colours use the same low-byte-red layout as the RTF reader: #ff0000 gives 0x0000FF, rgb(0,
    // 0, 255) gives 0xFF0000, and green gives 0x008000.
    EXPECT_EQ(0x0000FFu, at("colour").color);
    EXPECT_TRUE(at("colour").hasBack);
    EXPECT_EQ(0xFF0000u, at("colour").back);
    EXPECT_EQ(0x008000u, at("big").color);
    EXPECT_EQ(36, at("big").halfPoints);
    EXPECT_NE(0u, d.FindTarget(W("mark")));
}

// Bad input of every reader fails with a reason and leaves the control's document as it was.
TEST(Formats, BadInputFailsClearlyAndKeepsTheCurrentDocument)
{
    CTextControlCore source;
    BuildSampleScript(source);
    std::string good = Save(source, TXFORMAT_NATIVE);
    std::string rtf = Save(source, TXFORMAT_RTF);

    std::vector<std::pair<std::string, std::string>> bad; // (what, bytes) for format 5
    std::string flipped = good;
    // Flips bit 0x20 of the middle byte, so exactly one byte differs from a valid file.
    flipped[good.size() / 2] ^= 0x20;
    bad.push_back({"one byte changed", flipped});
    bad.push_back({"cut short", good.substr(0, good.size() - 7)});
    bad.push_back({"header only", good.substr(0, 24)});
    std::string longer = good + "junk";
    bad.push_back({"trailing bytes", longer});
    std::string newer = good;
    // The version is read little-endian, so 0x59 then 0x02 make 601.
    newer[0] = static_cast<char>(0x59), newer[1] = static_cast<char>(0x02); // version 601
    bad.push_back({"newer version", newer});
    // The length is given explicitly so the embedded zero bytes stay in the string instead of
    // ending it.
    bad.push_back({"binary junk", std::string("\x00\x01\x02\xFF\xFE\x7F junk \x00", 13)});
    bad.push_back({"empty", std::string()});

    CTextControlCore c;
    BuildSampleScript(c);
    // A copy taken before the failed loads, compared with the document after each one.
    const CRichDocument before = c.Document();
    for (const auto& b : bad) {
        std::string error;
        // Each failure must come with a non-empty error and leave the document equal to the copy.
        EXPECT_FALSE(c.Load(b.second, TXFORMAT_NATIVE, error)) << b.first;
        EXPECT_FALSE(error.empty()) << b.first;
        EXPECT_TRUE(c.Document() == before) << b.first;
    }
    struct Other
    {
        const char* what;
        std::string bytes;
        int format;
    };
    // These inputs cover the other readers: truncation, an unclosed group, escapes cut off at the
    // end, a \bin count past the data and odd-length UTF-16. They also cover zero bytes in text
    // formats, non-RTF bytes given as Word, and a format number no reader handles.
    const Other others[] = {
        {"truncated RTF", rtf.substr(0, rtf.size() / 2), TXFORMAT_RTF},
        {"RTF without its last brace", rtf.substr(0, rtf.rfind('}')), TXFORMAT_RTF},
        {"RTF ending in a backslash", "{\\rtf1 abc\\", TXFORMAT_RTF},
        {"RTF ending in half a hex byte", "{\\rtf1 abc\\'e", TXFORMAT_RTF},
        {"RTF with a \\bin past the end", "{\\rtf1 \\bin999 ab}", TXFORMAT_RTF},
        {"not RTF", "hello", TXFORMAT_RTF},
        {"binary as plain text", std::string("ab\0cd", 5), TXFORMAT_TEXT},
        {"odd Unicode text",
         "\xFF\xFE"
         "a",
         TXFORMAT_UNICODE},
        {"binary as HTML", std::string("<p>\0</p>", 8), TXFORMAT_HTML},
        {"binary Word document", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), TXFORMAT_WORD},
        {"unknown format", "x", 42},
    };
    for (const Other& o : others) {
        std::string error;
        EXPECT_FALSE(c.Load(o.bytes, o.format, error)) << o.what;
        EXPECT_FALSE(error.empty()) << o.what;
        EXPECT_TRUE(c.Document() == before) << o.what;
    }
}

TEST(Formats, DeepNestingAndHugeNumbersAreHandled)
{
    // 20000 nested groups must be refused with an error, while 500 must read and give just the
    // inner text.
    std::string deep = "{\\rtf1 " + std::string(20000, '{') + "x" + std::string(20000, '}') + "}";
    CRichDocument d;
    std::string error;
    EXPECT_FALSE(ReadRtf(deep, d, error));
    EXPECT_FALSE(error.empty());
    std::string nested = "{\\rtf1 " + std::string(500, '{') + "x" + std::string(500, '}') + "}";
    ASSERT_TRUE(ReadRtf(nested, d, error)) << error;
    EXPECT_EQ("x", A(d.Text()));
    ASSERT_TRUE(ReadRtf("{\\rtf1 \\fs99999999999999999999 a\\u-99999999999999 b\\cf4294967296 c}",
                        d, error));
    EXPECT_EQ("a?c", A(d.Text())); // the character after \u is its stand-in, skipped
    // 5000 unmatched '<' characters before a tag must still read.
    std::string html = std::string(5000, '<') + "b>" + "text";
    EXPECT_TRUE(ReadHtml(html, d, error));
}

TEST(Formats, HtmlFontNamesBeyondAsciiKeepTheirLettersThroughSaveAndOpen)
{
    // A font named with letters beyond ASCII, by either way a page names a font.
    for (const char* html : {"<p><font face=\"Caf&eacute; Sans\">menu</font></p>",
                             "<p><span style=\"font-family:'Caf\xC3\xA9 Sans'\">menu</span></p>"}) {
        SCOPED_TRACE(html);
        CRichDocument d;
        std::string error;
        ASSERT_TRUE(ReadHtml(html, d, error)) << error;
        // A character reference and UTF-8 bytes in a style both give the same single-byte face.
        // That face must survive being written as HTML and read again.
        EXPECT_EQ("Caf\xE9 Sans", d.FormatAt(0).face);
        CRichDocument again;
        ASSERT_TRUE(ReadHtml(WriteHtml(d), again, error)) << error;
        EXPECT_EQ("Caf\xE9 Sans", again.FormatAt(0).face);
    }
}

// A font list whose first name is empty or padded names the face after it, trimmed, or none:
// an empty face would read back as the default face, so a saved page would not read as written.
// Quotes and semicolons have no room in a written style, so a face is read without them too.
TEST(Formats, HtmlFontListsGiveTheirFirstNameOrNone)
{
    struct Case
    {
        const char* face;
        const char* expected;
    } cases[] = {{"Arial, Helvetica", "Arial"},
                 {" Courier New ,mono", "Courier New"},
                 {", Arial", "Times New Roman"},
                 {"", "Times New Roman"},
                 {";", "Times New Roman"},
                 {"Arial ;", "Arial"},
                 {"Ar;ial", "Arial"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.face);
        // The outer span sets Times New Roman, so a font list with no usable first name leaves
        // that face in place.
        const std::string html = std::string("<p><span style=\"font-family:'Times New Roman'\">") +
            "<font face=\"" + k.face + "\">menu</font></span></p>";
        CRichDocument d;
        std::string error;
        ASSERT_TRUE(ReadHtml(html, d, error)) << error;
        EXPECT_EQ(k.expected, d.FormatAt(0).face);
        const std::string written = WriteHtml(d);
        CRichDocument again;
        ASSERT_TRUE(ReadHtml(written, again, error)) << error;
        // Writing the reread page must give the same bytes, so reading and writing is a fixed
        // point for each face.
        EXPECT_EQ(written, WriteHtml(again));
    }
}

TEST(Codepage, ConversionsAgreeBothWays)
{
    // Every single byte must survive the trip from ANSI to UTF-16, to UTF-8, back to UTF-16 and
    // back to ANSI unchanged.
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        EXPECT_EQ(std::string(1, c),
                  Utf16ToAnsi(Utf8ToUtf16(Utf16ToUtf8(AnsiToUtf16(std::string(1, c))))))
            << b;
    }
    // A character outside the 16-bit range becomes a surrogate pair, and it converts back into the
    // same four UTF-8 bytes.
    EXPECT_EQ(u"\U0001F600", Utf8ToUtf16("\xF0\x9F\x98\x80"));
    EXPECT_EQ("\xF0\x9F\x98\x80", Utf16ToUtf8(u"\U0001F600"));
    // A broken lead byte gives one U+FFFD, and the byte after it is read on its own. An overlong
    // two-byte form gives one U+FFFD per byte.
    EXPECT_EQ(u"\xFFFD(", Utf8ToUtf16("\xC3\x28")) << "a broken sequence";
    EXPECT_EQ(u"\xFFFD\xFFFD", Utf8ToUtf16("\xC0\xAF")) << "an overlong form";
    // IsUtf8 rejects a lone 0xE9 byte and accepts the valid two-byte form.
    EXPECT_FALSE(IsUtf8("caf\xE9"));
    EXPECT_TRUE(IsUtf8("caf\xC3\xA9"));
    // Code pages of font character sets.
    EXPECT_EQ(u"\x0416", CodePageToUtf16(CharsetCodePage(204), "\xC6"));
    EXPECT_EQ(u"\x05D0", CodePageToUtf16(CharsetCodePage(177), "\xE0"));
    EXPECT_EQ(u"\x03A9", CodePageToUtf16(CharsetCodePage(161), "\xD9"));
    EXPECT_EQ(u"\x3042", CodePageToUtf16(CharsetCodePage(128), "\x82\xA0"));
    EXPECT_EQ(u"\xE9", CodePageToUtf16(CharsetCodePage(0), "\xE9"));
}

} // namespace

namespace {

TEST(Formats, FilesConvertToRtfWithoutAWindow)
{
    CTextControlCore c;
    BuildSampleScript(c);
    // The file goes in the test temp directory and is removed at the end.
    const std::string path = testing::TempDir() + "richtext_convert_test.mqd";
    std::string error;
    ASSERT_TRUE(WriteFileBytes(path.c_str(), WriteNative(c.Document()), error)) << error;
    std::string rtf;
    // The native file must convert to exactly the RTF the writer makes for the same document.
    ASSERT_TRUE(ConvertFileToRtf(path.c_str(), TXFORMAT_NATIVE, rtf, error)) << error;
    EXPECT_EQ(WriteRtf(c.Document()), rtf);
    // Reading the native file as RTF fails. A path that does not exist fails with an error saying
    // it cannot be opened.
    EXPECT_FALSE(ConvertFileToRtf(path.c_str(), TXFORMAT_RTF, rtf, error)); // not RTF inside
    EXPECT_FALSE(ConvertFileToRtf((path + ".missing").c_str(), TXFORMAT_NATIVE, rtf, error));
    EXPECT_NE(std::string::npos, error.find("cannot be opened"));
    std::remove(path.c_str());
}

} // namespace
