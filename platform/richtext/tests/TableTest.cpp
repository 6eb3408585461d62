// Tables: rows inserted and deleted as one undo step each, their cells kept by our own
// format, RTF and HTML, and word processors' table rows read.
#include "ScriptBuilder.h"
#include "TextHelpers.h"
#include "richtext/DocumentFormats.h"

#include <gtest/gtest.h>

using namespace richtext;

namespace {

// Right edges of each cell in a three-cell row 8640 wide: 8640 / 3 = 2880 per cell, so the edges
// are 2880, 5760 and 8640. The insertion below is expected to split the width evenly like this.
const std::vector<int> kThirds = {2880, 5760, 8640};

TEST(Table, InsertedOnItsOwnParagraphsAndDeletedRowByRow)
{
    CTextControlCore c;
    Type(c, "Intro\nduction");
    // Offset 8 falls in "duction" ("Intro" takes 0 to 4, its line end 5, and "duction" starts at
    // 6), so only the second paragraph is centred.
    c.SetSel(8, 8);
    c.ChangeSelParaFormat([](CRichParaFormat& p) { p.align = TXALIGN_CENTER; });
    // The snapshot is taken after the centring, so the later undos and the delete at the start
    // must bring back exactly this document, format included.
    const CRichDocument before = c.Document();
    c.SetSel(3, 3); // "Int|ro"
    // Inserting at offset 3 splits "Intro". Each row is its own paragraph, its three cells split
    // by two cell marks and the last ended by the row's line end, so the lines become "Int", two
    // rows, "ro" and "duction".
    ASSERT_TRUE(c.InsertTable(2, 3, 8640));
    const CRichDocument& d = c.Document();
    EXPECT_EQ(u"Int\n\a\a\n\a\a\nro\nduction", d.Text());
    // Offset 4 is just past "Int\n", the first cell of the first row.
    EXPECT_EQ(4, c.Caret()); // the first cell
    for (size_t line : {1u, 2u}) {
        EXPECT_EQ(kThirds, d.ParaFormat(line).cells);
        EXPECT_TRUE(d.ParaFormat(line).borders);
    }
    EXPECT_FALSE(d.ParaFormat(0).IsTableRow());
    EXPECT_FALSE(d.ParaFormat(3).IsTableRow());
    EXPECT_EQ(TXALIGN_CENTER, d.ParaFormat(4).align);
    Type(c, "Name");
    EXPECT_EQ(u"Int\nName\a\a\n\a\a\nro\nduction", d.Text());

    // Deleting rows: the caret's row, then the rest; the paragraphs around keep theirs.
    c.SetSel(12, 12);
    // The second row starts at offset 11 ("Int\n" is 4 characters and "Name\a\a\n" 7 more), so
    // offset 12 lies in it and only that row is removed.
    ASSERT_TRUE(c.DeleteTableRows());
    EXPECT_EQ(u"Int\nName\a\a\nro\nduction", d.Text());
    // The whole text is selected, covering the one row left and the plain paragraphs around it;
    // only the row is removed.
    c.SetSel(0, static_cast<long>(d.Length()));
    ASSERT_TRUE(c.DeleteTableRows());
    EXPECT_EQ(u"Int\nro\nduction", d.Text());
    EXPECT_EQ(TXALIGN_CENTER, d.ParaFormat(2).align);
    // With no row in the selection, the call reports false.
    EXPECT_FALSE(c.DeleteTableRows()) << "no rows left";
    EXPECT_TRUE(d.IsConsistent());
    // Four steps back: the two row deletions, the typed "Name" and the inserted table. Here the
    // typing counts as one step.
    for (int step = 0; step < 4; ++step)
        ASSERT_TRUE(c.Undo());
    EXPECT_TRUE(c.Document() == before);

    // A table at the very start, deleted: the text after it keeps its format.
    c.SetSel(0, 0);
    // At offset 0 no paragraph is split: the one row "\a\n" goes before "Intro".
    ASSERT_TRUE(c.InsertTable(1, 2, 4000));
    EXPECT_EQ(u"\a\nIntro\nduction", c.Document().Text());
    c.SetSel(0, 0);
    // Deleting that row must give back the snapshot exactly, so "duction" is still centred.
    ASSERT_TRUE(c.DeleteTableRows());
    EXPECT_TRUE(c.Document() == before);
    // Sizes a table cannot have.
    EXPECT_FALSE(c.InsertTable(0, 2, 4000));
    EXPECT_FALSE(c.InsertTable(1, 64, 64000));
    EXPECT_FALSE(c.InsertTable(1, 3, 2));
}

TEST(Table, EveryFormatKeepsItsRows)
{
    CTextControlCore c;
    Type(c, "Rundown");
    ASSERT_TRUE(c.InsertTable(2, 3, 8640));
    Type(c, "Slug\aTime\aCam\n");
    c.SetSel(static_cast<long>(c.Document().Length()), -1);
    // The paragraph at the end of the text gets cells at 1000 and 9000 and no borders, so each
    // format must keep a paragraph whose definition differs from the first row's.
    c.ChangeSelParaFormat([](CRichParaFormat& p) {
        p.cells = {1000, 9000};
        p.borders = false;
    });
    Type(c, "last\a2:00");
    // Each format is written and read back; a failed text check prints the written bytes.
    for (int format : {TXFORMAT_NATIVE, TXFORMAT_RTF, TXFORMAT_HTML}) {
        SCOPED_TRACE(format);
        std::string bytes, error;
        ASSERT_TRUE(SaveDocument(c.Document(), format, bytes, error)) << error;
        CRichDocument back;
        ASSERT_TRUE(LoadDocument(bytes, format, back, error)) << error;
        EXPECT_EQ(c.Document().Text(), back.Text()) << bytes;
        ASSERT_EQ(c.Document().LastLine(), back.LastLine());
        for (size_t l = 0; l <= back.LastLine(); ++l) {
            EXPECT_EQ(c.Document().ParaFormat(l).cells, back.ParaFormat(l).cells) << l;
            EXPECT_EQ(c.Document().ParaFormat(l).borders, back.ParaFormat(l).borders) << l;
        }
        // Only the native format must give back an equal document in every respect. RTF and HTML
        // are held to the text and each line's cells and borders.
        if (format == TXFORMAT_NATIVE) {
            EXPECT_EQ(5u, static_cast<unsigned char>(bytes[2]));
            EXPECT_TRUE(c.Document() == back);
        }
    }
}

TEST(Table, WordProcessorRowsAreRead)
{
    // Each case holds an RTF source, the text it must read to, and the first paragraph's expected
    // cells and borders.
    struct Case
    {
        const char* name;
        const char* rtf;
        const char16_t* text;
        std::vector<int> firstCells;
        bool borders;
    } cases[] = {
        {"row then text",
         "{\\rtf1\\trowd\\trgaph108\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row\\pard "
         "After}",
         u"A\aB\nAfter",
         {1000, 2000},
         false},
        {"bordered row ends the text",
         "{\\rtf1\\trowd\\clbrdrt\\brdrs\\cellx1500\\pard\\intbl Only\\cell\\row}",
         u"Only",
         {1500},
         true},
        {"cells that do not rise are no table",
         "{\\rtf1\\trowd\\cellx2000\\cellx1000\\pard\\intbl A\\cell B\\cell\\row\\pard x}",
         u"A\aB\nx",
         {},
         false},
    };
    // First case: \cellx1000\cellx2000 give two rising edges, read as the first paragraph's cells.
    // Second: \clbrdrt\brdrs gives borders, and a row that ends the source leaves "Only" with no
    // line end. Third: the edges 2000 then 1000 do not rise, so no cells are kept, yet the cell
    // marks stay in the text.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CRichDocument d;
        std::string error;
        ASSERT_TRUE(ReadRtf(k.rtf, d, error)) << error;
        EXPECT_EQ(std::u16string(k.text), d.Text());
        EXPECT_EQ(k.firstCells, d.ParaFormat(0).cells);
        EXPECT_EQ(k.borders, d.ParaFormat(0).borders);
        if (d.LastLine() > 0) {
            EXPECT_FALSE(d.ParaFormat(1).IsTableRow());
        }
    }
}

} // namespace

namespace {

TEST(Table, ARowBeforeAnEmptyLastParagraphKeepsItsLineEnd)
{
    CTextControlCore c;
    // On an empty script the text becomes "\a\n": one row of two cells and the empty last
    // paragraph after it.
    ASSERT_TRUE(c.InsertTable(1, 2, 4000)); // the row, then the empty paragraph after it
    Type(c, "a");
    ASSERT_EQ(u"a\a\n", c.Document().Text());
    CRichDocument back;
    std::string error;
    // Written as RTF and read back, the row's line end and the empty paragraph after it must both
    // survive.
    ASSERT_TRUE(ReadRtf(WriteRtf(c.Document()), back, error)) << error;
    EXPECT_EQ(c.Document().Text(), back.Text());
    EXPECT_TRUE(back.ParaFormat(0).IsTableRow());
    EXPECT_FALSE(back.ParaFormat(1).IsTableRow());
}

} // namespace

namespace {

// Plain text for other programs: a tab between cells, the row's line end after its last.
TEST(Table, PlainTextExportsPutATabBetweenCells)
{
    CTextControlCore c;
    Type(c, "Rundown\n");
    ASSERT_TRUE(c.InsertTable(1, 3, 8640));
    Type(c, "Slug");
    // Each call is expected to move one cell on, as the text checked after the third cell shows.
    ASSERT_TRUE(c.MoveToCell(false));
    Type(c, "Time");
    ASSERT_TRUE(c.MoveToCell(false));
    Type(c, "Cam");
    ASSERT_EQ(u"Rundown\nSlug\aTime\aCam\n", c.Document().Text());
    // In-memory plain text swaps each cell mark for a tab and keeps the row's line end.
    EXPECT_EQ(u"Rundown\nSlug\tTime\tCam\n", PlainTextOf(c.Document()));
    // The byte export also writes each line end as "\r\n".
    EXPECT_EQ("Rundown\r\nSlug\tTime\tCam\r\n", WritePlainText(c.Document()));
    const std::string unicode = WriteUnicodeText(c.Document());
    // The nine code units of "Rundown\r\n" take 18 bytes, so offset 20 implies two bytes ahead of
    // them. The next 12 bytes are "Slug\tT", low byte first.
    EXPECT_EQ(std::string("S\0l\0u\0g\0\t\0T\0", 12),
              unicode.substr(20, 12)); // after "Rundown\r\n"
    // No byte of value 7, the cell mark, reaches the output.
    EXPECT_EQ(std::string::npos, unicode.find('\a'));
}

} // namespace

namespace {

// HTML export writes a table other programs show as one; the reader takes it back whole.
TEST(Table, HtmlExportWritesATableAndReadsItBack)
{
    CTextControlCore c;
    Type(c, "Rundown\n");
    ASSERT_TRUE(c.InsertTable(2, 2, 5760));
    // Two rows of two cells, then "After" in the paragraph after the table.
    Type(c, "Slug\aTime\nWeather\a1:30\nAfter");
    const std::string html = WriteHtml(c.Document());
    EXPECT_NE(std::string::npos, html.find("<table")) << html;
    EXPECT_NE(std::string::npos, html.find("<tr")) << html;
    // The first cell's run closes its span right where the next cell opens.
    EXPECT_NE(std::string::npos, html.find(">Slug</span></td><td")) << html;
    // "&#7;" would be the cell mark itself, written as a character reference.
    EXPECT_EQ(std::string::npos, html.find("&#7;")) << html;
    // Every "<table" is counted; both rows must share a single table.
    EXPECT_EQ(1u, [&] {
        size_t n = 0;
        for (size_t at = html.find("<table"); at != std::string::npos;
             at = html.find("<table", at + 1))
            ++n;
        return n;
    }()) << "rows in a row share one table";
    CRichDocument back;
    std::string error;
    ASSERT_TRUE(ReadHtml(html, back, error)) << error;
    EXPECT_EQ(c.Document().Text(), back.Text());
    for (size_t l = 0; l <= back.LastLine(); ++l)
        EXPECT_EQ(c.Document().ParaFormat(l).cells, back.ParaFormat(l).cells) << l;
}

// Our own page read again is the same page: rows that open the script, empty cells and
// formatted runs in cells come back as they were written.
TEST(Table, HtmlExportReadsBackAsWrittenWhateverTheCellsHold)
{
    // Each case types into a 1 x 2 table inserted on an empty script, so the row opens the script.
    struct Case
    {
        const char* name;
        const char* typed; // after a 1 x 2 table at the start of the script
    } cases[] = {
        {"an empty first cell", "\aHigh\nAfter"},
        {"both cells empty", "\a\nAfter"},
        {"an empty last cell", "Low\a\nAfter"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CTextControlCore c;
        ASSERT_TRUE(c.InsertTable(1, 2, 5760));
        Type(c, k.typed);
        const std::string html = WriteHtml(c.Document());
        CRichDocument back;
        std::string error;
        ASSERT_TRUE(ReadHtml(html, back, error)) << error;
        EXPECT_EQ(c.Document().Text(), back.Text()) << html;
        // Writing the read-back document again gives the same HTML byte for byte.
        EXPECT_EQ(html, WriteHtml(back));
    }
}

// Other programs' tables: each row a paragraph of cells, whatever the cells hold.
TEST(Table, OtherProgramsHtmlTablesAreRead)
{
    struct Case
    {
        const char* name;
        const char* html;
        const char16_t* text;
        // These are the right edges of the first row's cells. In the first case the widths 96 and
        // 48 are scaled by 15: 96 × 15 = 1440, then 1440 + 48 × 15 = 2160. Cells without widths
        // come out at 2160 and 4320.
        std::vector<int> firstRowCells;
        bool borders;
    } cases[] = {
        {"plain table between paragraphs",
         "<p>Before</p><table border=\"1\"><tr><td width=\"96\">A</td><td width=\"48\">B</td></tr>"
         "<tr><td>C</td><td>D</td></tr></table><p>After</p>",
         u"Before\nA\aB\nC\aD\nAfter",
         {1440, 2160},
         true},
        {"header cells, blocks and line breaks inside cells, unclosed tags",
         "<table>\n <tr>\n  <th>Slug</th>\n  <th><p>Time</p></th>\n <tr><td>One<br>two<td>1:00"
         "</table>",
         u"Slug\aTime\nOne two\a1:00",
         {2160, 4320},
         false},
        {"a table inside a cell flows on in it",
         "<table><tr><td>Out</td><td><table><tr><td>in1</td><td>in2</td></tr></table></td></tr>"
         "</table>",
         u"Out\ain1 in2",
         {2160, 4320},
         false},
        {"inline elements in a cell end without a blank (as our own export writes runs)",
         "<table><tr><td>A<b>bold</b>C</td><td><span>x</span><font color=red>y</font> "
         "<i>z</i></td></tr></table>",
         u"AboldC\axy z",
         {2160, 4320},
         false},
    };
    // In these cases th is read as a cell, a p inside a cell adds no paragraph, and br becomes a
    // space. Unclosed tr and td end at the next row or cell, and a nested table's cells flow into
    // the outer cell, separated by blanks.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CRichDocument d;
        std::string error;
        ASSERT_TRUE(ReadHtml(k.html, d, error)) << error;
        EXPECT_EQ(std::u16string(k.text), d.Text());
        const size_t first =
            d.Text().find(u'\a') == std::u16string::npos ? 0 : d.LineOf(d.Text().find(u'\a'));
        EXPECT_EQ(k.firstRowCells, d.ParaFormat(first).cells);
        EXPECT_EQ(k.borders, d.ParaFormat(first).borders);
        for (size_t l = 0; l <= d.LastLine(); ++l) {
            const size_t start = d.LineStart(l);
            // Taking the minimum with Length keeps the slice inside the text on the last line.
            const size_t end = std::min(d.LineStart(l + 1) - 1, d.Length());
            const bool hasCells =
                d.Text().substr(start, end - start).find(u'\a') != std::u16string::npos;
            // A line must be a table row exactly when its own text holds a cell mark.
            EXPECT_EQ(hasCells, d.ParaFormat(l).IsTableRow()) << "line " << l;
        }
        EXPECT_TRUE(d.IsConsistent());
    }
}

} // namespace

namespace {

// What other readers need of a table: each row's own definition before it, and nothing
// (no paragraph mark) between one row's end and the next row.
TEST(Table, EachRowIsWrittenWithItsOwnDefinitionAndNothingBetweenRows)
{
    CTextControlCore c;
    Type(c, "Rundown\n");
    ASSERT_TRUE(c.InsertTable(3, 2, 5760));
    for (const char* cell : {"Slug", "Time", "Fire", "1:30", "Flood", "0:45"}) {
        Type(c, cell);
        // Stepping one past the caret passes the cell's end mark, either a cell mark or the row's
        // line end, into the next cell.
        c.SetSel(c.Caret() + 1, c.Caret() + 1); // over the cell's end
    }
    Type(c, "After");
    ASSERT_EQ(u"Rundown\nSlug\aTime\nFire\a1:30\nFlood\a0:45\nAfter", c.Document().Text());
    const std::string rtf = WriteRtf(c.Document());
    size_t definitions = 0;
    // Three rows give three definitions, one before each row.
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1))
        ++definitions;
    EXPECT_EQ(3u, definitions) << rtf;
    size_t rows = 0;
    for (size_t at = rtf.find("\\row"); at != std::string::npos; at = rtf.find("\\row", at + 1)) {
        // A "\row" followed by "d" is a longer control word, not a row end, and is not counted.
        if (rtf.compare(at, 5, "\\rowd") == 0)
            continue;
        ++rows;
        // What follows a row's end (past group ends and line breaks) starts another row or
        // sets the next paragraph's words.
        size_t next = rtf.find_first_not_of("}\n ", at + 4);
        ASSERT_NE(std::string::npos, next);
        const bool fine =
            rtf.compare(next, 6, "\\trowd") == 0 || rtf.compare(next, 5, "\\pard") == 0;
        EXPECT_TRUE(fine) << rtf.substr(at, 40);
    }
    EXPECT_EQ(3u, rows);
    CRichDocument back;
    std::string error;
    ASSERT_TRUE(ReadRtf(rtf, back, error)) << error;
    EXPECT_EQ(c.Document().Text(), back.Text());
    for (size_t l = 0; l <= back.LastLine(); ++l)
        EXPECT_EQ(c.Document().ParaFormat(l).cells, back.ParaFormat(l).cells) << l;
}

// Tables as word processors write them (row definitions repeated at the row's end in a group
// of their own, row and cell words we do not use, paragraphs set again in every cell) and as
// our own files had them before: read with their rows, and written back they read the same.
TEST(Table, TablesOfOtherWordProcessorsAndOurOlderFilesReadAndWriteBackAlike)
{
    // Single-line borders on all four sides of a cell, put before each \cellx. Every case's rows
    // carry them, so every row reads with borders.
    const std::string border = "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 "
                               "\\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 ";
    // A row definition with two cells ending at 4320 and 8748, amid row and cell words the reader
    // passes over.
    const std::string wordRow = "\\trowd \\irow0\\irowband0\\ts11\\trgaph108\\trleft-108"
                                "\\trbrdrt\\brdrs\\brdrw10 \\trftsWidth1\\tblind0\\tblindtype3 "
                                "\\clvertalt" +
        border +
        "\\cltxlrtb\\clftsWidth3\\clwWidth4428"
        "\\clshdrawnil \\cellx4320\\clvertalt" +
        border + "\\cltxlrtb\\clftsWidth3\\clwWidth4428\\clshdrawnil \\cellx8748";
    const std::string wordPara = "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\widctlpar\\intbl"
                                 "\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0"
                                 "\\lin0 \\f0\\fs24 ";
    const std::string loRow = "\\trowd\\trql\\trleft-55\\ltrrow\\trpaddft3\\trpaddt55\\trpaddfl3"
                              "\\trpaddl55" +
        border + "\\cellx4818" + border +
        "\\cellx9637"
        "\\pgndec";
    const std::string loCell = "\\pard\\plain \\s20\\intbl\\widctlpar\\hyphpar0\\ltrpar\\cf0"
                               "\\loch\\f0\\fs24 ";
    const std::string abiRow =
        "\\trowd\\trgaph108\\trleft-108" + border + "\\cellx4320" + border + "\\cellx8640\n";
    // A header with a font table, shared by all four sources.
    const std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman"
                             "\\fcharset0 Times New Roman;}}\n";
    struct Case
    {
        const char* name;
        std::string rtf;
    } cases[] = {
        {"rows closed by a definition group",
         head + "\\pard\\plain\\f0\\fs24 Rundown\\par\n" + wordRow + "\n" + wordPara +
             "{Slug\\cell }{Time\\cell }" + wordPara + "{" + wordRow + "\\row }\n" + wordRow +
             "\n" + wordPara + "{Fire\\cell }{1:30\\cell }" + wordPara + "{" + wordRow +
             "\\row }\n\\pard\\plain \\ltrpar\\ql \\f0\\fs24 {After\\par }}"},
        {"a paragraph per cell",
         head + "\\pard\\plain \\s0\\widctlpar{\\rtlch \\ltrch\\loch Rundown}\n\\par " + loRow +
             loCell + "{\\rtlch \\ltrch\\loch Slug}\\cell" + loCell +
             "{\\rtlch \\ltrch\\loch Time}\\cell\\row\\pard" + loRow + loCell +
             "{\\rtlch \\ltrch\\loch Fire}\\cell" + loCell +
             "{\\rtlch \\ltrch\\loch 1:30}\\cell\\row\\pard\\pard\\plain \\s0\\widctlpar"
             "{\\rtlch \\ltrch\\loch After}\n\\par }"},
        {"plain rows",
         head + "{\\pard\\plain\\ltrpar\\f0\\fs24 Rundown\\par}\n" + abiRow +
             "\\pard\\intbl\\plain\\f0\\fs24 Slug\\cell \\pard\\intbl\\plain\\f0\\fs24 Time\\cell "
             "\\row\n" +
             abiRow +
             "\\pard\\intbl\\plain\\f0\\fs24 Fire\\cell \\pard\\intbl\\plain\\f0\\fs24 1:30\\cell "
             "\\row\n\\pard\\plain\\f0\\fs24 After\\par}"},
        {"our own files from before",
         head + "{\\f0\\fs24 Rundown\\par\n}\\trowd\\trgaph108" + border + "\\cellx4320" + border +
             "\\cellx8640\n\\pard\\intbl\n{\\f0\\fs24 Slug\\cell Time\\cell\\row"
             "{\\*\\mqrowend}\\par\nFire\\cell 1:30\\cell\\row{\\*\\mqrowend}\\par\n}\\pard\n"
             "{\\f0\\fs24 After\\par\n}}"},
    };
    // In the first case each row's definition is repeated in a group with \row. In the last, \row
    // is followed by an ignorable {\*\mqrowend} group and \par, which the expected text shows must
    // add no empty paragraph between rows.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CRichDocument read;
        std::string error;
        ASSERT_TRUE(ReadRtf(k.rtf, read, error)) << error;
        EXPECT_EQ(u"Rundown\nSlug\aTime\nFire\a1:30\nAfter\n", read.Text());
        ASSERT_EQ(4u, read.LastLine());
        for (size_t l = 0; l <= read.LastLine(); ++l) {
            const bool row = l == 1 || l == 2;
            EXPECT_EQ(row ? 2u : 0u, read.ParaFormat(l).cells.size()) << l;
            EXPECT_EQ(row, read.ParaFormat(l).borders) << l;
        }
        CRichDocument again;
        // Written with WriteRtf and read again, each line's whole paragraph format must compare
        // equal, not just its cells and borders.
        ASSERT_TRUE(ReadRtf(WriteRtf(read), again, error)) << error;
        EXPECT_EQ(read.Text(), again.Text());
        ASSERT_EQ(read.LastLine(), again.LastLine());
        for (size_t l = 0; l <= read.LastLine(); ++l)
            EXPECT_TRUE(read.ParaFormat(l) == again.ParaFormat(l)) << l;
    }
}

} // namespace
