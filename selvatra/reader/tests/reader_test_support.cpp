/*
 * Helpers for the reader tests. ReadRuns builds a run list with CPromptTextReader and copies each
 * run into a RunView with UTF-8 text. Texts, Rtf and QuietWarnings shape the input, the output and
 * the warnings.
 */
#include "reader_test_support.h"

#include <memory>

#include <gtest/gtest.h>

#include "RtfToken.h"
#include "fw/codepage.h"

std::string ToUtf8(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    std::u16string units; // the reader's wide text is UTF-16 on every build
    for (const wchar_t* p = text; *p; ++p)
        units += static_cast<char16_t>(static_cast<unsigned long>(*p) & 0xFFFF);
    // DecodeUtf16 sets n to the number of units it took: one, or two for a surrogate pair.
    for (size_t i = 0, n = 1; i < units.size(); i += n)
        fw::AppendUtf8(fw::DecodeUtf16(units, i, n), out);
    return out;
}

std::vector<RunView> ReadRuns(const std::string& text, const PromptReaderSettings& settings,
                              int step, PromptType flags)
{
    CPromptTextReader reader(settings);
    std::unique_ptr<prmptFormatedPtrList> list(
        reader.BuildList(text, kTextColor, step, flags, CTimeSpan(42)));
    std::vector<RunView> runs;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        prmptFormatedText* run = list->GetNext(pos);
        runs.push_back({ToUtf8(run->GetText()), run->GetStringType(), run->GetCharSet(),
                        run->GetStyle(), run->GetColor(), run->GetParagraph(), run->GetOrder(),
                        run->GetPromptType(), run->GetField(), run->GetInstruction(),
                        run->GetRtlChar(), run->GetRtlPara()});
        EXPECT_EQ(42, run->GetLength().GetTotalSeconds());
    }
    // The list by itself deletes no runs, so DeleteAll frees them before the unique_ptr frees the
    // list.
    list->DeleteAll();
    return runs;
}

std::string Rtf(const std::string& body) { return "{\\rtf1\\ansi " + body + "}"; }

std::string Texts(const std::vector<RunView>& runs)
{
    std::string out;
    // Runs "a", "", "b" give "a||b"; an empty run still takes its place.
    for (size_t i = 0; i < runs.size(); ++i)
        out += (i ? "|" : "") + runs[i].text;
    return out;
}

QuietWarnings::QuietWarnings() { SetRtfWarningStream(nullptr); }

// Restores standard error, not whatever stream was set before.
QuietWarnings::~QuietWarnings() { SetRtfWarningStream(stderr); }
