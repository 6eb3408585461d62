// Lines the script engine lays out on the prompter as the editor shows them: a script typed in
// the editor, handed over as the editor writes it, shows each line with its words in the
// editor's order, its Arabic letters joined, its Devanagari signs in their places and its
// words as far apart as there, mirrored when the prompter mirrors; every line of a
// right-to-left paragraph with right-to-left letters stands in the engine's order, while an
// English paragraph set right to left keeps its own; long Arabic paragraphs break by the
// widths of their joined letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <usp10.h>

#include "GlyphPixels.h"
#include "PromptLayout.h"
#include "fw/script_shaping.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"
#include "test_host.h"

namespace {

const int kWidth = 1000; // wide enough for every line of the cases on one line

// The ink of each column of the rows [top, bottom), from the first column with ink to the
// last: what shows the order of the words, their letters' shapes and the gaps between them,
// whatever their height on the line.
std::vector<int> ColumnInk(const Pixels& px, int top, int bottom, DWORD back)
{
    std::vector<int> ink;
    int first = -1, last = -1;
    for (int x = 0; x < px.width; ++x) {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, px.height); ++y)
            count += px.at(x, y) != back;
        ink.push_back(count);
        if (count) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first < 0)
        return {};
    return std::vector<int>(ink.begin() + first, ink.begin() + last + 1);
}

std::string Shown(const std::vector<int>& ink)
{
    std::string out = std::to_string(ink.size()) + " columns, ink stretches:";
    for (size_t x = 0; x < ink.size();) {
        size_t end = x;
        while (end < ink.size() && (ink[end] != 0) == (ink[x] != 0))
            ++end;
        out += (ink[x] ? " " : " gap ") + std::to_string(end - x);
        x = end;
    }
    return out;
}

// The editor's window with one paragraph typed in the prompter's font at its size.
class EditorScript
{
public:
    EditorScript()
    {
        m_parent.CreateEx(0, nullptr, "editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kWidth + 40,
                          200, nullptr, nullptr);
        m_ctl.Create(&m_parent, 0xBEEF, CRect(0, 0, kWidth + 20, 160), nullptr);
    }
    ~EditorScript()
    {
        m_ctl.DestroyWindow();
        m_parent.DestroyWindow();
    }
    bool Ready() { return m_ctl.GetSafeHwnd() != nullptr; }

    // Types the text (as one paragraph, after one of a blank) in face at pixels high.
    void SetText(const std::u16string& text, const char* face, int pixels)
    {
        CRichCharFormat format = m_ctl.Core().TypingFormat();
        format.face = face;
        format.halfPoints = pixels * 144 / 96; // at the screen's 96 pixels an inch
        CRichDocument doc;
        // The blank paragraph above leaves room for the marks above the letters, which
        // stand higher than the line's top where a stand-in face shows them.
        doc.Append(u" \n" + text, format);
        m_ctl.Core().SetDocument(std::move(doc));
        m_ctl.SyncWithCore(false);
    }
    // The script as the program hands it to the prompter.
    std::string Rtf() { return richtext::WriteRtf(m_ctl.Core().Document()); }
    // The ink of the line as the editor draws it.
    std::vector<int> FirstLineInk()
    {
        RECT client;
        m_ctl.GetClientRect(&client);
        CGdiWindowDC screen;
        screen.Reset(GetDesktopWindow());
        const Pixels px = DrawnPixels(screen.Get(), client.right, client.bottom,
                                      [&](HDC dc) { m_ctl.PaintTo(dc, client); });
        // The whole window: a mark above a letter may stand above its line's top.
        return ColumnInk(px, 0, px.height, 0xFFFFFF);
    }

private:
    CWnd m_parent;
    CTXTextControl m_ctl;
};

// The letters of text (blanks left out) that face, as the prompter makes it, has no glyph for.
int Lacking(const char* face, int charSet, const std::wstring& text)
{
    LOGFONTA lf = {};
    lf.lfHeight = -40;
    lf.lfCharSet = BYTE(charSet);
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    CGdiHandle<HFONT> font(CreateFontIndirectA(&lf));
    CGdiMemoryDC dc(nullptr);
    CGdiSelection selected(dc.Get(), font.Get());
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc.Get(), text.data(), int(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    int lacking = 0;
    for (size_t i = 0; i < text.size(); ++i)
        lacking += text[i] > 32 && glyphs[i] == 0xFFFF;
    return lacking;
}

// The line of the script's second paragraph on the prompter, full screen (mirrored or not),
// and its pieces in the order they stand in the paragraph.
struct PromptedLine
{
    std::vector<int> ink;
    std::wstring pieces;
    int lines = 0;
    int lacking = 0; // letters of the pieces that the face drawing them has no glyph for
    std::string standIn; // the face of the first piece not drawn in the prompter's own
};

PromptedLine PromptFirstLine(const std::string& rtf, bool mirrored, const char* face)
{
    PromptedLine out;
    TestHost host;
    host.scripts[1] = rtf;
    TestPrompter* p = host.NewPrompter(false);
    p->m_bMirrorImage = mirrored;
    strcpy(p->m_logFont.lfFaceName, face);
    // Lines one and a half times the font's height: room for the stand-in faces' marks
    // below the letters, which reach lower than the prompter font's own.
    p->m_nLineSpacing = 15;
    host.CreateFullScreen(p, kWidth, 300);
    p->OnPromptNow(1, 0);
    StopTimer(p);
    p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Pixels px = CaptureWindow(p->m_hWnd);
    const int top = p->m_nReadingOffset + p->m_nLineHeight;
    out.ink = ColumnInk(px, top, top + p->m_nLineHeight, Rgb(p->m_crBack));
    POSITION second = p->m_lstParagraphs.GetHeadPosition();
    p->m_lstParagraphs.GetNext(second);
    if (CPromptParagraph* paragraph = second ? p->m_lstParagraphs.GetAt(second) : nullptr) {
        out.lines = paragraph->m_layout.m_lstLines.GetCount();
        for (POSITION pos = paragraph->m_layout.m_lstLines.GetHeadPosition(); pos;) {
            tagFormatedLine* line = paragraph->m_layout.m_lstLines.GetNext(pos);
            for (POSITION q = line->m_lstText.GetHeadPosition(); q;) {
                const prmptFormatedText* piece = line->m_lstText.GetNext(q);
                out.pieces += piece->GetText();
                if (out.standIn.empty())
                    out.standIn = piece->m_strFont;
                out.lacking += piece->m_strFont.empty()
                    ? Lacking(face, piece->m_nCharSet, piece->GetText())
                    : Lacking(piece->m_strFont.c_str(), piece->m_nCharSet, piece->GetText());
            }
        }
    }
    CloseAndWait(host, p);
    return out;
}

const std::u16string kHebrewWords = u"\u05D0 \u05D1\u05D1\u05D1\u05D1\u05D1\u05D1\u05D1\u05D1";
const std::u16string kMixed =
    u"1 \u05E9\u05DC\u05D5\u05DD 22 \u05D1\u05D1\u05D1\u05D1\u05D1\u05D1\u05D1\u05D1";
const std::u16string kArabic = u"\u0645\u0631\u062D\u0628\u0627 "
                               u"\u0628\u0627\u0644\u0639\u0627\u0644\u0645\u060C "
                               u"\u0623\u062E\u0628\u0627\u0631 "
                               u"\u0627\u0644\u0645\u0633\u0627\u0621";
// "Kitab", "kshatriya" and "news" in Devanagari.
const std::u16string kDevanagari = u"\u0915\u093F\u0924\u093E\u092C "
                                   u"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F "
                                   u"\u0938\u092E\u093E\u091A\u093E\u0930";

} // namespace

TEST(PromptShapedText, ShapedLinesShowInTheEditorsOrderAndShapes)
{
    // Devanagari in the one face here that has it (fonts-lohit-deva): the vowel sign I stands
    // before its consonant, the conjunct KSSA is one glyph, the signs above take no room.
    const char* latin = "Liberation Sans";
    const char* devanagari = "Lohit Devanagari";
    struct Case
    {
        const char* name;
        std::u16string text;
        bool mirrored;
        const char* face;
    } cases[] = {
        {"Hebrew words", kHebrewWords, false, latin},
        {"numbers among Hebrew words", kMixed, false, latin},
        {"Arabic words and a comma", kArabic, false, latin},
        {"an English sentence with a Hebrew name",
         u"Tonight Benjamin \u05E0\u05EA\u05E0\u05D9\u05D4\u05D5 met 12 ministers.", false, latin},
        {"numbers among Hebrew words, mirrored", kMixed, true, latin},
        {"Arabic words, mirrored", kArabic, true, latin},
        {"Devanagari words", kDevanagari, false, devanagari},
        {"Devanagari among English and numbers", u"News at 9: " + kDevanagari + u" (12).", false,
         devanagari},
        {"Devanagari words, mirrored", kDevanagari, true, devanagari},
    };
    EditorScript editor;
    ASSERT_TRUE(editor.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.SetText(c.text, c.face, 40);
        std::vector<int> expected = editor.FirstLineInk();
        ASSERT_FALSE(expected.empty());
        if (c.mirrored)
            std::reverse(expected.begin(), expected.end());
        const PromptedLine shown = PromptFirstLine(editor.Rtf(), c.mirrored, c.face);
        EXPECT_EQ(shown.lines, 1);
        EXPECT_EQ(Shown(shown.ink), Shown(expected));
        EXPECT_EQ(shown.ink, expected);

        // The text itself stays in the order it was typed.
        EXPECT_EQ(shown.pieces, std::wstring(c.text.begin(), c.text.end()));
    }
}

namespace {

// "Namaste, world" in Devanagari (a conjunct, vowel signs before and after their consonants)
// and "Hello, world" in Thai (a vowel above, a vowel before its consonant).
const std::u16string kNamaste =
    u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E";
const std::u16string kSawasdee =
    u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01";

} // namespace

TEST(PromptShapedText, LettersTheChosenFaceLacksAreDrawnInAFaceThatHasThemAsTheEditorDrawsThem)
{
    // The prompter engine's own face (a Latin one here) and the program's, which no font has
    // (the system gives another): Devanagari and Thai come out shaped in a face that has
    // them, on the prompter as in the editor, never as boxes; words of the chosen face
    // around them stay in it. A word of one script alone shows as the editor shows it typed
    // in the face standing in.
    struct Case
    {
        const char* name;
        std::u16string text;
        const char* face;
        bool oneWord; // all of it in the face standing in
    } cases[] = {
        {"a Devanagari word in the prompter's own face", kNamaste.substr(0, 6), "Arial", true},
        {"Devanagari words in the prompter's own face", kNamaste, "Arial", false},
        {"Thai in the prompter's own face", kSawasdee, "Arial", true},
        {"Devanagari and Thai among English in the program's face",
         u"News " + kNamaste + u" and " + kSawasdee + u" at 9.", "QEL Prompter", false},
    };
    EditorScript editor;
    ASSERT_TRUE(editor.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(Lacking(c.face, DEFAULT_CHARSET, std::wstring(c.text.begin(), c.text.end())), 0)
            << "the face has the letters: the case shows nothing";
        editor.SetText(c.text, c.face, 40);
        const std::vector<int> expected = editor.FirstLineInk();
        ASSERT_FALSE(expected.empty());
        const PromptedLine shown = PromptFirstLine(editor.Rtf(), false, c.face);
        EXPECT_EQ(shown.lines, 1);
        EXPECT_EQ(shown.pieces, std::wstring(c.text.begin(), c.text.end()));
        EXPECT_EQ(shown.lacking, 0) << "letters drawn as boxes";
        EXPECT_EQ(Shown(shown.ink), Shown(expected));
        EXPECT_EQ(shown.ink, expected);
        if (!c.oneWord)
            continue;
        ASSERT_FALSE(shown.standIn.empty()) << "drawn in the prompter's own face";
        editor.SetText(c.text, shown.standIn.c_str(), 40);
        const std::vector<int> inStandIn = editor.FirstLineInk();
        EXPECT_EQ(Shown(shown.ink), Shown(inStandIn)) << shown.standIn;
        EXPECT_EQ(shown.ink, inStandIn);
    }
}

namespace {

// The width of text shaped by the system's script engine on its own (its string calls).
int ShapedExtent(HDC dc, HFONT font, const std::wstring& text)
{
    CGdiSelection selected(dc, font);
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    if (FAILED(ScriptStringAnalyse(dc, text.data(), int(text.size()), int(text.size()) * 2 + 16, -1,
                                   SSA_GLYPHS, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   &analysis)))
        return -1;
    const SIZE* size = ScriptString_pSize(analysis);
    const int width = size ? int(size->cx) : -1;
    ScriptStringFree(&analysis);
    return width;
}

} // namespace

TEST(PromptShapedText, ArabicParagraphsBreakWhereTheirJoinedWordsFill)
{
    PromptLayoutSettings settings;
    CGdiWindowDC screen;
    screen.Reset(GetDesktopWindow());
    settings.hdcRef = screen.Get();
    settings.nLineHeight = 60;
    settings.nTextWidth = 600;
    settings.lfBase.lfHeight = -40;
    settings.lfBase.lfWeight = FW_NORMAL;
    strcpy(settings.lfBase.lfFaceName, "Liberation Sans");
    std::wstring text;
    for (int i = 0; i < 5; ++i)
        text += (text.empty() ? L"" : L" ") + std::wstring(kArabic.begin(), kArabic.end());
    prmptFormatedText run(text.c_str(), ST_UNICODE, -1, 0, RGB(0, 0, 0), 100, 0, PT_SCRIPT,
                          CTimeSpan(0), 0, "", 0, 0);
    prmptFormatedPtrList runs;
    runs.AddTail(&run);
    prmptCBitmap out;
    ASSERT_GT(FormatLines(settings, runs, out), 2);

    std::vector<std::wstring> lines;
    for (POSITION pos = out.m_lstLines.GetHeadPosition(); pos;) {
        std::wstring line;
        tagFormatedLine* l = out.m_lstLines.GetNext(pos);
        for (POSITION p = l->m_lstText.GetHeadPosition(); p;)
            line += l->m_lstText.GetNext(p)->GetText();
        lines.push_back(line);
    }
    // The font the letters are drawn in (a face standing in for the prompter's).
    const prmptFormatedText* piece = out.m_lstLines.GetHead()->m_lstText.GetHead();
    LOGFONTA lf = settings.lfBase;
    lstrcpynA(lf.lfFaceName, piece->m_strFont.c_str(), LF_FACESIZE);
    lf.lfCharSet = BYTE(piece->m_nCharSet);
    CGdiHandle<HFONT> font(CreateFontIndirectA(&lf));
    CGdiMemoryDC dc(screen.Get());
    const int room = settings.nTextWidth - 6;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(ShapedExtent(dc.Get(), font.Get(), lines[i]), room + 2);
        if (i + 1 == lines.size())
            break;
        // The next line's first word does not fit beside this line's words.
        const std::wstring next = lines[i + 1].substr(0, lines[i + 1].find(L' '));
        EXPECT_GT(ShapedExtent(dc.Get(), font.Get(), lines[i] + L" " + next), room - 2)
            << "room left on a line for the next word";
    }
    runs.RemoveAll(); // the run is this test's
}

namespace {

const int kParagraphWidth = 700; // narrow enough for the paragraphs below to wrap

// A script of a blank paragraph and one of text in face, right to left or not, as RTF with
// every character not ASCII written as \uN.
std::string ParagraphRtf(const char* face, const std::u16string& text, bool rtlpar)
{
    std::string rtf = std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ") + face +
        ";}}\\pard\\f0\\fs60  \\par\\pard" + (rtlpar ? "\\rtlpar" : "") + "\\f0\\fs60 ";
    for (char16_t c : text) {
        if (c < 0x80 && c != '\\' && c != '{' && c != '}')
            rtf += char(c);
        else
            rtf += "\\u" + std::to_string(int(int16_t(c))) + "?";
    }
    return rtf + "\\par}";
}

// The lines of the script's second paragraph on the prompter, full screen in face: each
// line's text and ink.
struct PromptedParagraph
{
    std::vector<std::wstring> lines;
    std::vector<std::vector<int>> ink;
};

PromptedParagraph PromptParagraph(const std::string& rtf, const char* face, bool rightJustify,
                                  bool mirrored)
{
    PromptedParagraph out;
    TestHost host;
    host.scripts[1] = rtf;
    TestPrompter* p = host.NewPrompter(false);
    p->m_bMirrorImage = mirrored;
    p->m_bPromptRightJust = rightJustify;
    p->m_nLineSpacing = 15;
    strcpy(p->m_logFont.lfFaceName, face);
    host.CreateFullScreen(p, kParagraphWidth, 600);
    p->OnPromptNow(1, 0);
    StopTimer(p);
    p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Pixels px = CaptureWindow(p->m_hWnd);
    POSITION second = p->m_lstParagraphs.GetHeadPosition();
    p->m_lstParagraphs.GetNext(second);
    if (CPromptParagraph* paragraph = second ? p->m_lstParagraphs.GetAt(second) : nullptr) {
        int top = p->m_nReadingOffset + p->m_nLineHeight; // below the blank paragraph
        for (POSITION pos = paragraph->m_layout.m_lstLines.GetHeadPosition(); pos;
             top += p->m_nLineHeight) {
            tagFormatedLine* line = paragraph->m_layout.m_lstLines.GetNext(pos);
            std::wstring text;
            for (POSITION q = line->m_lstText.GetHeadPosition(); q;)
                if (const wchar_t* piece = line->m_lstText.GetNext(q)->GetText())
                    text += piece;
            out.lines.push_back(text);
            out.ink.push_back(ColumnInk(px, top, top + p->m_nLineHeight, Rgb(p->m_crBack)));
        }
    }
    CloseAndWait(host, p);
    return out;
}

// The ink of a line's text in face at the prompter's size: shaped in one font in a
// right-to-left paragraph and drawn in the order the engine shows it, or drawn as it is
// stored.
std::vector<int> ReferenceInk(const char* face, const std::wstring& text, bool byTheEngine)
{
    LOGFONTA lf = {};
    lf.lfHeight = -40;
    lf.lfWeight = FW_NORMAL;
    strcpy(lf.lfFaceName, face);
    CGdiHandle<HFONT> font(CreateFontIndirectA(&lf));
    CGdiWindowDC screen;
    screen.Reset(GetDesktopWindow());
    const Pixels px = DrawnPixels(screen.Get(), kParagraphWidth + 200, 100, [&](HDC dc) {
        if (!byTheEngine) {
            CGdiSelection selected(dc, font.Get());
            TextOutW(dc, 10, 10, text.data(), int(text.size()));
            return;
        }
        const std::vector<fw::ShapedRun> runs =
            fw::ShapeLine(dc, text.data(), text.size(), true, [&](size_t, size_t to) {
                return fw::RunFont {font.Get(), nullptr, nullptr, to};
            });
        int x = 10;
        for (int i : fw::VisualOrderOf(runs)) {
            fw::DrawShapedRun(dc, text.data(), x, 10, runs[size_t(i)]);
            x += runs[size_t(i)].width;
        }
    });
    return ColumnInk(px, 0, px.height, 0xFFFFFF);
}

bool HasHebrew(const std::wstring& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](wchar_t c) { return c >= 0x05D0 && c <= 0x05EA; });
}

const std::u16string kShalomOlam = u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD";

} // namespace

TEST(PromptShapedText, EveryLineOfARightToLeftParagraphStandsInTheEnginesOrder)
{
    // A paragraph with Hebrew letters wraps into lines of which some hold none (digits and
    // English): those stand in the engine's order too (the full stop at the left), not in
    // the order of their pieces, and the brackets at a line's ends are mirrored as the engine
    // mirrors them. An English paragraph set right to left keeps its own order.
    const char* face = "DejaVu Sans"; // Latin and Hebrew in one face
    const std::u16string news =
        kShalomOlam + u", at 22:00 the 12 ministers met again and 40 more came.";
    struct Case
    {
        const char* name;
        std::u16string text;
        bool rtlpar, rightJustify, mirrored;
        bool byTheEngine; // else each line as it is stored, from the left
    } cases[] = {
        {"digits and English in a Hebrew paragraph", news, true, false, false, true},
        {"digits and English in a Hebrew paragraph, mirrored", news, true, false, true, true},
        {"digits and English in a Hebrew paragraph, by Right Justify", news, false, true, false,
         true},
        {"brackets and punctuation at both ends", u"(" + kShalomOlam + u", 22:00!)", true, false,
         false, true},
        {"an English paragraph by Right Justify", u"The 12 ministers met. They spoke at 22:00.",
         false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PromptedParagraph shown =
            PromptParagraph(ParagraphRtf(face, c.text, c.rtlpar), face, c.rightJustify, c.mirrored);
        ASSERT_FALSE(shown.lines.empty());
        if (HasHebrew(std::wstring(c.text.begin(), c.text.end())) && c.text.size() > 40) {
            ASSERT_TRUE(std::any_of(shown.lines.begin(), shown.lines.end(),
                                    [](const std::wstring& line) { return !HasHebrew(line); }))
                << "a line without Hebrew letters";
        }
        for (size_t i = 0; i < shown.lines.size(); ++i) {
            SCOPED_TRACE(testing::PrintToString(shown.lines[i]));
            std::vector<int> expected = ReferenceInk(face, shown.lines[i], c.byTheEngine);
            ASSERT_FALSE(expected.empty());
            if (c.mirrored)
                std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(Shown(shown.ink[i]), Shown(expected));
            EXPECT_EQ(shown.ink[i], expected);
        }
    }
}
