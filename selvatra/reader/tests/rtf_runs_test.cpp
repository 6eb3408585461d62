// RTF scripts to runs: paragraphs, styles, colours, character sets, Unicode, directions,
// skipped destinations and standard fields.
#include <gtest/gtest.h>

#include "reader_test_support.h"

namespace {

// Paragraph numbers advance by one step for every paragraph mark, empty paragraphs included. With
// 10 passed in, "One" is 10 and the empty paragraph between the two \par takes 20 and is dropped.
// "Two" is 30, and \line ends it as \par would, so "Three" is 40. The trailing \page closes the
// last paragraph.
TEST(RtfRuns, ParagraphsAreNumberedByTheStepAndEmptyOnesVanish)
{
    auto runs = ReadRuns(Rtf("One\\par\\par Two\\line Three\\page\n}"), PromptReaderSettings(), 10,
                         PT_SCRIPT | PT_START_MARKER);
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ("One|Two|Three", Texts(runs));
    EXPECT_EQ(10, runs[0].paragraph);
    EXPECT_EQ(30, runs[1].paragraph);
    EXPECT_EQ(40, runs[2].paragraph);
    // Without \cf or any style words, each run carries exactly the flags passed in, the code-page
    // type and the plain text colour.
    for (const RunView& run : runs) {
        EXPECT_EQ(PT_SCRIPT | PT_START_MARKER, run.flags);
        EXPECT_EQ(ST_CODEPAGE, run.type);
        EXPECT_EQ(kTextColor, run.color);
    }

    // With m_bPromptBlankPar set, an empty paragraph becomes a run with empty text instead of
    // vanishing.
    PromptReaderSettings blank;
    blank.m_bPromptBlankPar = 1;
    runs = ReadRuns(Rtf("One\\par\\par Two\\par"), blank);
    EXPECT_EQ("One||Two", Texts(runs));
    ASSERT_EQ(3u, runs.size());
    // This call passes no numbering arguments, so the numbers go in steps of 100: "One" is 100,
    // the kept blank is 200 and "Two" is 300.
    EXPECT_EQ(200, runs[1].paragraph);
}

// A table row's end ends its paragraph: word processors write the next row, or the next
// paragraph, right after it.
TEST(RtfRuns, TableRowsEndTheirParagraphs)
{
    // Each \cell adds a space after its cell's text, which gives "A B ". Each \row ends its
    // paragraph, so the two rows and "E" are numbered 10, 20 and 30.
    auto runs = ReadRuns(Rtf("\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row"
                             "\\trowd\\cellx1000\\cellx2000\\pard\\intbl C\\cell D\\cell\\row"
                             "\\pard E\\par"),
                         PromptReaderSettings(), 10, PT_SCRIPT);
    EXPECT_EQ("A B |C D |E", Texts(runs));
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ(10, runs[0].paragraph);
    EXPECT_EQ(20, runs[1].paragraph);
    EXPECT_EQ(30, runs[2].paragraph);
}

TEST(RtfRuns, StyleControlsSetAndClearTheStyleBitsByGroup)
{
    const struct
    {
        const char* body;
        int style;
    } cases[] = {
        {"\\b x", FT_BOLD},
        {"\\b\\b0 x", FT_NONE},
        {"\\i\\strike x", FT_ITALIC | FT_STRIKE},
        {"\\ul\\ulnone x", FT_NONE},
        {"\\ul x", FT_UNDERLINE},
        {"\\b\\i\\ul\\strike\\plain x", FT_NONE},
        {"\\b{\\i x", FT_BOLD | FT_ITALIC}, // a group inherits the formatting around it
        {"{\\b y}x", FT_NONE}, // and its own ends with it
    };
    // Only the last run is checked, because a case such as {\b y}x makes a run for "y" before the
    // one for "x".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto runs = ReadRuns(Rtf(std::string(c.body) + "\\par"));
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ("x", runs.back().text);
        EXPECT_EQ(c.style, runs.back().style);
    }
}

// A group at the document level ends the run before it and starts a new one after it. The grouped
// run is the only one whose order is 100; the text on either side stays at 0.
TEST(RtfRuns, GroupsAtTheDocumentLevelSplitRunsAndOrderThem)
{
    auto runs = ReadRuns(Rtf("A {\\b B} C\\par"));
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ("A |B| C", Texts(runs));
    EXPECT_EQ(FT_NONE, runs[0].style);
    EXPECT_EQ(FT_BOLD, runs[1].style);
    EXPECT_EQ(FT_NONE, runs[2].style);
    EXPECT_EQ(0, runs[0].order);
    EXPECT_EQ(100, runs[1].order);
    EXPECT_EQ(0, runs[2].order);
}

// The table has four entries: the leading ";" is the automatic entry with no components, then
// black, red and blue. Counted from zero, \cf2 is red.
const char kTable[] =
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

TEST(RtfRuns, ColoursComeFromTheTableAsTheSettingsCountAndShowThem)
{
    // COLORREF holds red in its low byte (0x00BBGGRR), so pure red is 0x0000FF and pure blue is
    // 0xFF0000.
    const COLORREF red = 0x0000FF, blue = 0xFF0000, white = 0xFFFFFF;
    const struct
    {
        const char* body;
        BYTE fromZero, keepFirst;
        int mono;
        COLORREF back;
        COLORREF color;
    } cases[] = {
        {"\\cf2 x", 1, 0, 0, 0xFFFFFF, red},
        {"\\cf3 x", 1, 0, 0, 0xFFFFFF, blue},
        {"\\cf1 x", 1, 0, 0, 0xFFFFFF, kTextColor}, // the first full entry is the text colour
        {"\\cf1 x", 1, 1, 0, 0xFFFFFF, 0x000000}, // unless the table keeps it
        {"\\cf3 x", 0, 0, 0, 0xFFFFFF, red}, // counted from 1
        {"\\cf0 x", 1, 0, 0, 0x000000, white}, // the automatic entry has no components
        {"\\cf0 x", 1, 0, 0, 0xFFFFFF, kTextColor}, // ... and white on white is the text colour
        {"\\cf99 x", 1, 0, 0, 0x000000, white}, // beyond the table: the first entry
        {"\\cf2 x", 1, 0, 0, red, kTextColor}, // the background colour
        {"\\cf2 x", 1, 0, 1, 0xFFFFFF, kTextColor}, // black and white
        {"\\cf2\\plain x", 1, 0, 0, 0xFFFFFF, kTextColor},
        {"\\cf2{\\cf3 y}x", 1, 0, 0, 0xFFFFFF, red},
    };
    // Each case sets its own settings, so no case depends on the one before it. Take \cf3 counted
    // from 1: automatic is 1, black is 2, so 3 is red. \cf99 falls back to the automatic entry,
    // which is white on the black background.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        PromptReaderSettings settings;
        settings.m_bColorIndexFromZero = c.fromZero;
        settings.m_bKeepFirstColor = c.keepFirst;
        settings.m_bMonoBitmap = c.mono;
        settings.m_crBack = c.back;
        auto runs = ReadRuns(Rtf(std::string(kTable) + c.body + "\\par"), settings);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ("x", runs.back().text);
        EXPECT_EQ(c.color, runs.back().color);
    }
}

TEST(RtfRuns, ColourWithoutAColourTableIsTheTextColour)
{
    PromptReaderSettings settings;
    // Even on a black background, where the automatic entry would read as white in the case above,
    // a script with no colour table gives the text colour for every index in both counting modes.
    settings.m_crBack = 0;
    for (BYTE fromZero : {0, 1}) {
        settings.m_bColorIndexFromZero = fromZero;
        for (const char* body : {"\\cf0 x\\par", "\\cf1 x\\par", "\\cf7 x\\par"}) {
            auto runs = ReadRuns(Rtf(body), settings);
            ASSERT_EQ(1u, runs.size()) << body;
            EXPECT_EQ(kTextColor, runs[0].color) << body;
        }
    }
}

TEST(RtfRuns, TheColourTableIsLookedUpByIndexWithTheFirstEntryOutsideIt)
{
    CPromptTextReader reader;
    std::string text = Rtf(kTable);
    // The list has one entry per table entry. The automatic entry heads it and reads as white.
    ClrRefList* list = reader.BuildColorList(text, 0x00ABCDEF);
    ASSERT_EQ(4, list->GetCount());
    EXPECT_EQ(0xFFFFFFu, list->GetHead()->GetColor());
    // Index 1, the first full entry (black in the table), answers with the colour passed to
    // BuildColorList. Index 2 is the table's red.
    EXPECT_EQ(0x00ABCDEFu, reader.GetRTFColor(list, 1));
    EXPECT_EQ(0x0000FFu, reader.GetRTFColor(list, 2));
    // A negative index answers with the head entry's colour.
    EXPECT_EQ(0xFFFFFFu, reader.GetRTFColor(list, -5));
    // CleanUpcpList empties the list but leaves the list object itself, so the test still deletes
    // it.
    CPromptTextReader::CleanUpcpList(list);
    EXPECT_TRUE(list->IsEmpty());
    delete list;
}

TEST(RtfRuns, CharacterSetsComeFromTheFontTable)
{
    // \deff1 makes the Greek font (character set 161) the default. Font 2's nested \panose group
    // must not stop its \fcharset from being read.
    const std::string fonts =
        "\\deff1{\\fonttbl{\\f0\\froman\\fcharset0 Times;}{\\f1\\fswiss\\fcharset161 Greek;}"
        "{\\f2\\fnil\\fcharset204{\\*\\panose 0}Cyr;}}";
    const struct
    {
        const char* body;
        int charSet;
    } cases[] = {
        {"x", 161}, // the default font's
        {"\\f0 x", 0},
        {"\\f2 x", 204},
        {"\\f9 x", 0}, // not in the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto runs = ReadRuns(Rtf(fonts + c.body + "\\par"));
        ASSERT_EQ(1u, runs.size());
        EXPECT_EQ(c.charSet, runs[0].charSet);
    }

    CPromptTextReader reader;
    // The map records the \deff number and has one entry per font. Lookup fills in the family
    // (\fswiss reads as 2, \fmodern as 3) and the character set.
    FontPtrMap* map = reader.BuildFontMap(Rtf(fonts));
    int family = -1, charSet = -1;
    EXPECT_EQ(1, map->m_nDefaultFont);
    EXPECT_EQ(3, map->GetCount());
    ASSERT_TRUE(map->Lookup(1, family, charSet));
    EXPECT_EQ(2, family); // \fswiss
    EXPECT_EQ(161, charSet);
    delete map;

    // A table written without a group per font.
    map = reader.BuildFontMap("{\\rtf1{\\fonttbl\\f3\\fmodern\\fcharset128 Mono;}}");
    ASSERT_TRUE(map->Lookup(3, family, charSet));
    EXPECT_EQ(3, family);
    EXPECT_EQ(128, charSet);
    delete map;
}

TEST(RtfRuns, UnicodeCharactersSkipTheirFallbacksAndSplitTheRuns)
{
    const struct
    {
        const char* body;
        const char* texts;
        const char* types;
    } cases[] = {
        {"\\uc1\\u8364?", "\xE2\x82\xAC", "U"},
        {"\\u8364?", "\xE2\x82\xAC", "U"}, // no \uc: one fallback character, as RTF says
        {"\\u252?ber gew\\u246?hnlich", "\xC3\xBC|ber gew|\xC3\xB6|hnlich", "UCUC"},
        {"\\uc1 a\\u8364?b", "a|\xE2\x82\xAC|b", "CUC"},
        {"\\uc2\\u8364\\'80\\'80 end", "\xE2\x82\xAC| end", "UC"},
        {"\\uc1\\u-3913?", "\xEF\x82\xB7", "U"}, // negative: the unit plus 65536
        {"caf\\'e9", "caf\xC3\xA9", "C"},
        {"\\'80", "\xE2\x82\xAC", "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto runs = ReadRuns(Rtf(std::string(c.body) + "\\par"));
        EXPECT_EQ(c.texts, Texts(runs));
        std::string types;
        // One letter per run: U for Unicode, C for code page, P for anything else.
        for (const RunView& run : runs)
            types += run.type == ST_UNICODE ? 'U' : run.type == ST_CODEPAGE ? 'C' : 'P';
        EXPECT_EQ(c.types, types);
    }
}

TEST(RtfRuns, SpecialCharactersAndTypographicQuotesBecomeTheirText)
{
    // \tab becomes three spaces; \~ and \emspace become one space; \emdash, \endash and \- become
    // '-'; \_ becomes '_'.
    auto runs = ReadRuns(Rtf("a\\tab b\\~c\\emdash d\\endash e\\_f\\-g\\emspace h\\par"));
    EXPECT_EQ("a   b c-d-e_f-g h", Texts(runs));

    // The typographic quote words become the UTF-8 curly quotes. The first of the two spaces after
    // \rdblquote only ends the control word, so one space remains.
    runs =
        ReadRuns(Rtf("\\ldblquote Hi,\\rdblquote  he said. \\lquote Don\\rquote t.\\rquote\\par"));
    std::string all;
    for (const RunView& run : runs)
        all += run.text;
    EXPECT_EQ("\xE2\x80\x9CHi,\xE2\x80\x9D he said. \xE2\x80\x98"
              "Don\xE2\x80\x99t.\xE2\x80\x99",
              all);
}

TEST(RtfRuns, DestinationsThatAreNotShownAreSkipped)
{
    const struct
    {
        const char* body;
        const char* text;
    } cases[] = {
        {"{\\*\\unknownthing {nested} text}x", "x"},
        {"{\\info{\\title T}{\\author A}}x", "x"},
        {"{\\stylesheet{\\s0 Normal;}}x", "x"},
        {"{\\header H}{\\footer F}{\\headerf HF}x", "x"},
        {"{\\*\\generator Riched20 10.0;}x", "x"},
        {"{\\pict\\wmetafile8\\bin6 }}{{{ }x", "x"},
        {"{\\*\\shppict{\\pict 0102}}{\\nonshppict{\\pict 0304}}x", "x"},
        {"{\\footnote note}x", "x"},
        {"{\\*\\listtable{\\list{\\listlevel x}}}x", "x"},
        {"{\\pntext\\'b7\\tab}x", "x"},
        {"{\\listtext 1.\\tab}x", "x"},
        {"{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt Link}} x", "Link| x"},
    };
    // \bin6 takes the next six bytes as data, so the braces inside them do not open or close
    // groups. Of a field, only the \fldrslt text is shown, as a run of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(c.text, Texts(ReadRuns(Rtf(std::string(c.body) + "\\par"))));
    }

    // With m_bShowBullets, the \pntext destination is read instead of skipped. Its \'b7 becomes
    // U+00B7 and its \tab three spaces, in a run before the paragraph's text.
    PromptReaderSettings bullets;
    bullets.m_bShowBullets = 1;
    auto runs = ReadRuns(Rtf("{\\pntext\\'b7\\tab}x\\par"), bullets);
    EXPECT_EQ("\xC2\xB7   |x", Texts(runs));
}

TEST(RtfRuns, WordPadFormattingInsideTheDocumentGroupSplitsRuns)
{
    // A writer that formats without groups: the words end the run before they apply.
    auto runs =
        ReadRuns(Rtf("{\\*\\generator Msftedit 5.41.21.2510;}Hello \\b bold\\b0  world\\par"));
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ("Hello |bold| world", Texts(runs));
    EXPECT_EQ(FT_NONE, runs[0].style);
    EXPECT_EQ(FT_BOLD, runs[1].style);
    EXPECT_EQ(FT_NONE, runs[2].style);

    // Other writers alike, at any depth: a word that changes the style, colour or character
    // set ends the text before it; one that changes nothing the prompter shows does not.
    const struct
    {
        const char* body;
        const char* texts;
        std::vector<int> styles;
    } cases[] = {
        {"Hello \\b bold\\b0  world", "Hello |bold| world", {FT_NONE, FT_BOLD, FT_NONE}},
        {"{\\f0 Hello \\i\\ul it\\i0\\ulnone  world}",
         "Hello |it| world",
         {FT_NONE, FT_ITALIC | FT_UNDERLINE, FT_NONE}},
        {"a \\strike gone\\strike0  b", "a |gone| b", {FT_NONE, FT_STRIKE, FT_NONE}},
        {"a \\cf2 red\\cf1  b", "a |red| b", {FT_NONE, FT_NONE, FT_NONE}},
        {"a \\fs40 big\\b0\\fs20  b", "a big b", {FT_NONE}},
    };
    // Case with \fs40: a font size change does not split the run, so "a big b" stays one run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        runs = ReadRuns(Rtf(std::string(kTable) + c.body + "\\par"));
        EXPECT_EQ(c.texts, Texts(runs));
        std::vector<int> styles;
        for (const auto& r : runs)
            styles.push_back(r.style);
        EXPECT_EQ(c.styles, styles);
    }
    // A colour change splits the run like a style change does, and the middle run takes red from
    // the table.
    runs = ReadRuns(Rtf(std::string(kTable) + "a \\cf2 red\\cf1  b\\par"));
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ(COLORREF(0x0000FF), runs[1].color);

    // \plain always ends the run first.
    runs = ReadRuns(Rtf("\\b x\\plain y\\par"));
    ASSERT_EQ(2u, runs.size());
    EXPECT_EQ(FT_BOLD, runs[0].style);
    EXPECT_EQ(FT_NONE, runs[1].style);
}

// \rtlpar makes the paragraph right to left until \pard. \rtlch and \ltrch set the direction run
// by run.
TEST(RtfRuns, DirectionsFollowTheScriptUnlessTheSettingsForceRightToLeft)
{
    auto runs = ReadRuns(Rtf("\\rtlpar\\rtlch abc\\ltrch def\\par\\pard ghi\\par"));
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ(1, runs[0].rtlChar);
    EXPECT_EQ(1, runs[0].rtlPara);
    EXPECT_EQ(0, runs[1].rtlChar);
    EXPECT_EQ(1, runs[1].rtlPara);
    EXPECT_EQ(0, runs[2].rtlChar);
    EXPECT_EQ(0, runs[2].rtlPara);

    // With both settings on, every run is right to left whatever the script says. The direction
    // words then no longer split the text, so the paragraph is one run.
    PromptReaderSettings forced;
    forced.m_bPromptROTL = 1;
    forced.m_bPromptRightJust = 1;
    runs = ReadRuns(Rtf("\\rtlch abc\\ltrch def\\pard ghi\\par"), forced);
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(1, runs[0].rtlChar);
    EXPECT_EQ(1, runs[0].rtlPara);
}

TEST(RtfRuns, TextIsInCapitalsWhenTheSettingAsksForThem)
{
    PromptReaderSettings caps;
    caps.m_bShowPRMPTCAP = 1;
    // é (\'e9) is upper-cased to É (C3 89), and the euro sign, having no capital, stays as it is.
    EXPECT_EQ("CAF\xC3\x89 \xE2\x82\xAC", Texts(ReadRuns(Rtf("caf\\'e9 \\'80\\par"), caps)));
}

} // namespace

namespace {

// Raw line breaks in RTF are not text. The \r\n after \b only ends that control word, so "Line
// two" and "bold" are split by the style change and not joined by a space.
TEST(RtfRuns, LineBreaksAfterWordsEndTheWords)
{
    // WordPad's layout: one paragraph per line, the next line starting with its text.
    auto runs = ReadRuns("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                         "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 "
                         "Line one\\par\r\nLine two\\b\r\nbold\\b0\r\n\\par\r\n}\r\n");
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ("Line one|Line two|bold", Texts(runs));
    EXPECT_EQ(100, runs[0].paragraph);
    EXPECT_EQ(200, runs[1].paragraph);
    EXPECT_EQ(FT_BOLD, runs[2].style);
}

} // namespace
