// Slide-show instruction fields and bookmarks, in the shapes the rich-text control writes.
#include <gtest/gtest.h>

#include <map>

#include "fixtures/script_rtf_shapes.h"
#include "reader_test_support.h"

namespace srs = script_rtf_shapes;

namespace {

// Flags, field number and instruction text of each paragraph (all its runs must agree).
struct FieldParagraph
{
    // The text of all the paragraph's runs, joined.
    std::string text;
    int flags = 0;
    int field = 0;
    std::string instruction;
};

// Keys are paragraph numbers divided by 100, so runs numbered 300 and 350 both land in paragraph
// 3. Flags and fields are OR'd together, and the last run's instruction wins.
std::map<int, FieldParagraph> Paragraphs(const std::vector<RunView>& runs)
{
    std::map<int, FieldParagraph> out;
    for (const RunView& run : runs) {
        FieldParagraph& p = out[run.paragraph / 100];
        p.text += run.text;
        p.flags |= run.flags;
        p.field |= run.field;
        p.instruction = run.instruction;
    }
    return out;
}

TEST(RtfFields, TheScriptShapeGivesInstructionAndBookmarkParagraphs)
{
    // The paragraph count, flags, fields and instructions must not change with the setting; only
    // the instruction's own text does.
    for (int show : {0, 1}) {
        SCOPED_TRACE(show ? "instructions shown" : "instructions hidden");
        PromptReaderSettings settings;
        settings.m_bShowPPInst = show;
        // srs::kScript holds one bookmark, a start instruction and a next instruction among plain
        // paragraphs.
        auto runs = ReadRuns(srs::kScript, settings);
        auto paragraphs = Paragraphs(runs);
        ASSERT_EQ(static_cast<size_t>(srs::kScriptParagraphs), paragraphs.size());

        const FieldParagraph& bookmark = paragraphs[srs::kScriptBookmarkParagraph];
        EXPECT_EQ("Good evening.", bookmark.text);
        EXPECT_EQ(PT_SCRIPT | PT_BOOKMARK, bookmark.flags);
        EXPECT_EQ(0, bookmark.field);

        const FieldParagraph& start = paragraphs[srs::kScriptStartParagraph];
        EXPECT_EQ(PT_SCRIPT | PT_INSTRUCTION, start.flags);
        EXPECT_EQ(srs::kInstructionStart, start.field);
        EXPECT_EQ(srs::kScriptStartFieldText, start.instruction);
        // When shown, the paragraph's text is the field's text in UTF-8. When hidden it is empty,
        // while flags, field and instruction stay.
        EXPECT_EQ(show ? "\xC2\xAB"
                         "Start\xC2\xBB"
                       : "",
                  start.text);

        const FieldParagraph& next = paragraphs[srs::kScriptNextParagraph];
        EXPECT_EQ(PT_SCRIPT | PT_INSTRUCTION, next.flags);
        EXPECT_EQ(srs::kInstructionNext, next.field);
        EXPECT_EQ(srs::kNextSlideFieldText, next.instruction);

        // The marks belong to their paragraphs only.
        for (int n : {3, 5}) {
            SCOPED_TRACE(n);
            EXPECT_EQ(PT_SCRIPT, paragraphs[n].flags);
            EXPECT_EQ(0, paragraphs[n].field);
            EXPECT_EQ("", paragraphs[n].instruction);
        }
        EXPECT_EQ("Tonight's headlines.", paragraphs[3].text);
        EXPECT_EQ("Back to the studio.", paragraphs[5].text);
    }
}

TEST(RtfFields, EachInstructionShapeGivesItsCodeAndText)
{
    const struct
    {
        const char* paragraph;
        int code;
        const char* text;
    } cases[] = {
        {srs::kNextSlideParagraph, srs::kInstructionNext, srs::kNextSlideFieldText},
        {srs::kLoadParagraph, srs::kInstructionLoad, srs::kLoadFieldText},
        {srs::kPreviousSlideParagraph, srs::kInstructionPrevious, "\xABPrevious\xBB"},
        {"{\\*\\txfieldstart\\txfieldtype0 8}\\'abClose\\'bb{\\*\\txfieldend}\\par\n",
         srs::kInstructionClose,
         "\xAB"
         "Close\xBB"},
        {"{\\*\\txfieldstart\\txfieldtype0 10}\\par \\'abPrevious\\'bb{\\*\\txfieldend}\\par\n",
         srs::kInstructionPrevious, "\xABPrevious\xBB"}, // a line break inside the field
        {"{\\*\\txfieldstart\\txfieldtype0 2}\\uc1\\u171?Start\\u187?{\\*\\txfieldend}\\par\n",
         srs::kInstructionStart,
         "\xAB"
         "Start\xBB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paragraph);
        // Default settings hide instructions, so the field paragraph gives one run with empty
        // text, as "Before||After" checks.
        auto runs = ReadRuns(Rtf(std::string("Before\\par\n") + c.paragraph + "After\\par"));
        ASSERT_EQ(3u, runs.size());
        EXPECT_EQ("Before||After", Texts(runs));
        // The paragraph numbers only need to rise; the step between them is not fixed here.
        EXPECT_LT(runs[0].paragraph, runs[1].paragraph); // a paragraph of its own
        EXPECT_LT(runs[1].paragraph, runs[2].paragraph);
        EXPECT_EQ(PT_SCRIPT | PT_INSTRUCTION, runs[1].flags);
        EXPECT_EQ(c.code, runs[1].field);
        EXPECT_EQ(c.text, runs[1].instruction);
        // The instruction must not spill into the paragraph that follows.
        EXPECT_EQ(PT_SCRIPT, runs[2].flags);
        EXPECT_EQ(0, runs[2].field);
    }
}

TEST(RtfFields, TheDepthStaysRightWhicheverBraceFollowsTheCode)
{
    // The code is followed either by the group's closing brace or by a nested \txfielddata group;
    // both must leave the depth where it was.
    const char* fields[] = {
        "{\\*\\txfieldstart\\txfieldtype0 4}\\'abNext\\'bb{\\*\\txfieldend}\\par\n",
        "{\\*\\txfieldstart\\txfieldtype0 4{\\*\\txfielddata "
        "1}}\\'abNext\\'bb{\\*\\txfieldend}\\par\n",
    };
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        auto runs = ReadRuns(Rtf(std::string(field) + "A {\\b B} C\\par D\\par"));
        ASSERT_EQ(5u, runs.size());
        // The first run is the instruction's, empty because instructions are hidden. The plain,
        // bold, plain styles show that the braces after the field still pair up.
        EXPECT_EQ("|A |B| C|D", Texts(runs));
        EXPECT_EQ(4, runs[0].field);
        EXPECT_EQ(srs::kNextSlideFieldText, runs[0].instruction);
        EXPECT_EQ(FT_NONE, runs[1].style);
        EXPECT_EQ(FT_BOLD, runs[2].style);
        EXPECT_EQ(FT_NONE, runs[3].style);
        EXPECT_EQ(100, runs[2].order); // B's group opened at the document's level
        // The field's \par ends paragraph 100 and C's ends 200, so D sits in 300.
        EXPECT_EQ(300, runs[4].paragraph);
        EXPECT_EQ(PT_SCRIPT, runs[4].flags);
    }
}

TEST(RtfFields, AWholeBookmarkMarksTheNextParagraphWithTextAndHidesItsName)
{
    // The name is not shown; the paragraph is marked.
    auto runs = ReadRuns(Rtf(std::string("One ") + srs::kBookmarkIntro + "two\\par three\\par"));
    auto paragraphs = Paragraphs(runs);
    ASSERT_EQ(2u, paragraphs.size());
    EXPECT_EQ("One two", paragraphs[1].text);
    EXPECT_EQ(PT_SCRIPT | PT_BOOKMARK, paragraphs[1].flags);
    EXPECT_EQ("three", paragraphs[2].text);
    EXPECT_EQ(PT_SCRIPT, paragraphs[2].flags);

    // A start without an end marks nothing.
    runs = ReadRuns(Rtf("{\\*\\bkmkstart Name}x\\par"));
    // The name inside the start group is not shown either.
    EXPECT_EQ("x", Texts(runs));
    EXPECT_EQ(PT_SCRIPT, runs[0].flags);

    // A target on an empty line marks the next paragraph that has text, and only that one.
    runs = ReadRuns(Rtf(std::string(srs::kBookmarkIntro) + "\\par\\par Text\\par More\\par"));
    // The two empty paragraphs give no runs, so only Text (at 300) and More remain.
    ASSERT_EQ(2u, runs.size());
    EXPECT_EQ(PT_SCRIPT | PT_BOOKMARK, runs[0].flags);
    EXPECT_EQ(300, runs[0].paragraph);
    EXPECT_EQ(PT_SCRIPT, runs[1].flags);
}

TEST(RtfFields, AFieldLeftOpenEndsWithItsGroup)
{
    // No \txfieldend: the field's text stays hidden only as long as its group.
    auto runs = ReadRuns(Rtf("{{\\*\\txfieldstart\\txfieldtype0 4}\\'abNext\\'bb}Shown\\par"));
    EXPECT_EQ("Shown", Texts(runs));
    EXPECT_EQ(PT_SCRIPT, runs.back().flags);
    // The field's code and instruction do not leak into the run after the group.
    EXPECT_EQ(0, runs.back().field);
    EXPECT_EQ("", runs.back().instruction);
}

} // namespace
