// Fonts: the packed word, shared font data, the face table and the text description;
// brushes and pens with their descriptions.
#include "core/GXBrush.h"
#include "core/GXFont.h"
#include "core/GXPen.h"
#include "core/GXSysColorCache.h"
#include "core/GXFontTable.h"
#include "core/GXLibraryState.h"
#include "ArchiveBytes.h"
#include <gtest/gtest.h>
#include <vector>

TEST(GridFont, PackedWord)
{
    CGXFont font;
    EXPECT_TRUE(font.IsEmpty());
    font.SetSize(8.25);
    EXPECT_EQ(33u, (DWORD)((font.GetWord() >> 8) & 0x3FF));
    font.SetSize(-2000); // absolute value, at most 1023 quarter points
    EXPECT_EQ(1023.0 / 4, font.GetSize());
    font.SetBold(TRUE).SetItalic(TRUE).SetOrientation(900);
    EXPECT_EQ(700, font.GetWeight());
    EXPECT_TRUE(font.GetIncludeItalic() && font.GetItalic());
    EXPECT_FALSE(font.GetIncludeUnderline());
    EXPECT_EQ(900, font.GetOrientation());
}

TEST(GridFont, HeightFromLogFont)
{
    LOGFONT lf = {};
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    strcpy(lf.lfFaceName, "Arial");
    CGXFont font;
    font.SetLogFont(lf);
    // At 96 pixels per inch, an lfHeight of -11 pixels is 11 * 72 / 96 = 8.25 points, so the exact
    // size is checked only at that resolution.
    if (GXGetLogPixelsY() == 96) {
        EXPECT_EQ(8.25, font.GetSize());
    }
    // SetLogFont marks every attribute as included, italic as well, even though lfItalic is 0.
    EXPECT_TRUE(font.GetIncludeItalic());
    EXPECT_STREQ("Arial", font.GetFaceName());
    LOGFONT back = font.GetLogFont();
    // The height goes back through quarter points: 33 * 96 / 288 = 11 at 96 pixels per inch, where
    // 288 is 72 points times 4. It is negative to ask for the character height.
    EXPECT_EQ(-(33 * GXGetLogPixelsY() / 288), back.lfHeight);
    EXPECT_STREQ("Arial", back.lfFaceName);
}

TEST(GridFont, SharedDataFollowsReferences)
{
    // The count is taken as a baseline because earlier tests may have left shared entries behind.
    int nBefore = GXGetSharedFontCount();
    CGXFont* pA = new CGXFont;
    pA->SetFaceName("Courier New").SetSize(12).SetBold(TRUE);
    CGXFont b(*pA);
    b.SetSize(12); // same attributes: same entry
    // GetLogFontRef returns a reference into the shared entry. Two fonts with equal attributes get
    // the same entry, so the two addresses compare equal.
    const LOGFONT& lfA = pA->GetLogFontRef();
    EXPECT_EQ(700, lfA.lfWeight);
    const LOGFONT& lfB = b.GetLogFontRef();
    EXPECT_EQ(&lfA, &lfB);
    EXPECT_EQ(nBefore + 1, GXGetSharedFontCount());
    // Deleting pA releases one reference only. b still holds the entry, so its weight and face
    // name stay readable.
    delete pA;
    EXPECT_EQ(700, b.GetLogFontRef().lfWeight);
    EXPECT_STREQ("Courier New", b.GetLogFontRef().lfFaceName);
    b.SetSize(13); // drops its reference: the entry goes
    EXPECT_EQ(nBefore, GXGetSharedFontCount());
}

// A description has seven comma-separated fields, the first being the face name. An attribute that
// is not included leaves its field empty, so an empty input comes back as six commas.
TEST(GridFont, DescriptionRoundTrip)
{
    struct Case
    {
        const char* pszIn;
        const char* pszOut;
    } cases[] = {
        {"Arial,10,700,1,0,0,0", "Arial,10,700,1,0,0,0"},
        {"Arial,,,,,,", "Arial,,,,,,"},
        {",12,,,1,,", ",12,,,1,,"},
        {"Times New Roman,8,400,0,0,1,900", "Times New Roman,8,400,0,0,1,900"},
        {"", ",,,,,,"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszOut, CGXFont(c.pszIn).GetDescription()) << c.pszIn;
}

// gxOverride takes other's included values. gxApplyNew only fills attributes the target lacks, so
// the size stays 10 and weight 700 is added. gxExclude drops the attributes other includes. gxCopy
// replaces the target outright.
TEST(GridFont, MergeModes)
{
    CGXFont font;
    font.SetSize(10).SetItalic(FALSE);
    CGXFont other;
    other.SetSize(20).SetBold(TRUE);
    EXPECT_EQ(20.0, CGXFont(font).ChangeFont(other, gxOverride).GetSize());
    CGXFont applied = CGXFont(font).ChangeFont(other, gxApplyNew);
    EXPECT_EQ(10.0, applied.GetSize());
    EXPECT_EQ(700, applied.GetWeight());
    CGXFont excluded = CGXFont(font).ChangeFont(other, gxExclude);
    EXPECT_FALSE(excluded.GetIncludeSize());
    EXPECT_TRUE(excluded.GetIncludeItalic());
    EXPECT_TRUE(CGXFont(font).ChangeFont(other, gxCopy) == other);
    // applied shares other's weight but keeps size 10 against other's 20, so other's attributes
    // are not all matched.
    EXPECT_TRUE(applied.IsSubSet(other) == FALSE);
    EXPECT_TRUE(CGXFont(other).ChangeFont(font, gxApplyNew).IsSubSet(other));
}

// ArchiveWord writes the 64-bit word as 8 bytes, low byte first, and they match GetWord byte for
// byte. Reading the bytes back gives an equal font.
TEST(GridFont, ArchiveBytesLowFirst)
{
    CGXFont font;
    font.SetSize(10).SetBold(TRUE);
    font.GetLogFontRef(); // holds a reference: bit 0 must not be stored
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { font.ArchiveWord(ar); });
    ULONGLONG q = font.GetWord();
    ASSERT_EQ(8u, bytes.size());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ((BYTE)(q >> (8 * i)), bytes[i]);
    CGXFont read;
    LoadBytes(bytes, [&](CArchive& ar) { read.ArchiveWord(ar); });
    EXPECT_TRUE(read == font);

    // A stored reference bit claims nothing: destroying the font leaves the table alone.
    bytes[0] |= 1;
    // The loaded font did not acquire the entry its stored bit 0 points at. Destroying it must
    // therefore release nothing, and the shared count stays the same.
    int nBefore = GXGetSharedFontCount();
    {
        CGXFont stray;
        LoadBytes(bytes, [&](CArchive& ar) { stray.ArchiveWord(ar); });
    }
    EXPECT_EQ(nBefore, GXGetSharedFontCount());
}

#if defined(_WIN32)
namespace {
// Each face the system lists is appended with its character set, in the order the system gives
// them. Returning 1 keeps the enumeration going.
int CALLBACK CollectCharSets(const LOGFONTA* plf, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    reinterpret_cast<std::vector<BYTE>*>(lParam)->push_back(plf->lfCharSet);
    return 1;
}
} // namespace

// A face the system lists under several character sets keeps, under its plain name, the
// first one listed (the system's own first choice), whatever the order of sorting.
TEST(GridFont, PlainFaceNamesKeepTheFirstCharacterSetListed)
{
    // A display information context is enough to enumerate fonts, with no window needed.
    HDC hIC = ::CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hIC);
    int nChecked = 0;
    for (const char* pszFace : {"Arial", "Tahoma", "Courier New", "Times New Roman", "Symbol"}) {
        std::vector<BYTE> charSets;
        LOGFONTA lf = {};
        lf.lfCharSet = DEFAULT_CHARSET;
        strcpy(lf.lfFaceName, pszFace);
        ::EnumFontFamiliesExA(hIC, &lf, (FONTENUMPROCA)CollectCharSets, (LPARAM)&charSets, 0);
        // Faces that are not installed are skipped. The later check that nChecked is above zero
        // makes sure at least one face was compared.
        if (charSets.empty())
            continue;
        const GXFaceEntry* pEntry = GXGetFaceEntry(GXGetFaceIndex(pszFace));
        ASSERT_NE(nullptr, pEntry) << pszFace; // (before the face table is filled below)
        EXPECT_EQ(charSets.front(), pEntry->nCharSet) << pszFace;
        ++nChecked;
    }
    ::DeleteDC(hIC);
    EXPECT_GT(nChecked, 0);
}
#endif

namespace {
// A profile service that keeps the fonts it is asked to write.
class CFontProfileRecorder : public CGXAbstractGridProfileImp
{
public:
    // Only WriteFont records anything. The other overrides do nothing or report failure, so no
    // other profile traffic can change the result.
    void WriteStylesMap(CGXStylesMap&) override { }
    void WriteFont(const CGXFont& font, LPCTSTR pszSection, LPCTSTR pszEntry) override
    {
        // The record has the form section/entry=description, so one string shows both the target
        // and the font written.
        m_strWritten.Format("%s/%s=%s", pszSection, pszEntry, (LPCTSTR)font.GetDescription());
    }
    void WriteStyle(const CGXStyle&, LPCTSTR, LPCTSTR) override { }
    void WriteProperties(CGXProperties&) override { }
    BOOL ReadStylesMap(CGXStylesMap&) override { return FALSE; }
    BOOL ReadStyle(CGXStyle&, LPCTSTR, LPCTSTR) override { return FALSE; }
    BOOL ReadProperties(CGXProperties&) override { return FALSE; }
    CString m_strWritten;
};
} // namespace

// A font writes itself to the profile through the profile service, and does nothing while
// that service is off.
TEST(GridFont, WritesThroughTheProfileService)
{
    CGXFont font;
    font.SetSize(10).SetBold(TRUE);
    // pImp is a reference to the library's slot, so assigning it changes what WriteProfile
    // reaches. The old value is put back before the checks, so a failing check cannot leave the
    // local recorder installed.
    CGXAbstractGridProfileImp*& pImp = GXGetLibraryState().m_pProfileImp;
    CGXAbstractGridProfileImp* pOld = pImp;
    CFontProfileRecorder recorder;
    pImp = nullptr;
    font.WriteProfile("Grid", "Font"); // nothing to reach
    pImp = &recorder;
    font.WriteProfile("Grid", "Font");
    pImp = pOld;
    EXPECT_STREQ("Grid/Font=,10,700,,,,", recorder.m_strWritten);
}

TEST(GridFont, FaceTableIsBounded)
{
    // Index 1023 stands for "no face", and the empty name maps to it.
    EXPECT_EQ(1023, GXGetFaceIndex(""));
    int nIndex = GXGetFaceIndex("Grid Test Face");
    EXPECT_EQ(nIndex, GXGetFaceIndex("Grid Test Face"));
    EXPECT_STREQ("Grid Test Face", GXGetFaceName(nIndex));
    int nLast = 0;
    // 1100 new names are more than the table can index. Once it is full, further names get 1023
    // instead of a new index.
    for (int i = 0; i < 1100; ++i) {
        CString name;
        name.Format("Face %d", i);
        nLast = GXGetFaceIndex(name);
    }
    EXPECT_EQ(1023, nLast); // no more indexes: "not set"
    // An index outside the table yields an empty name rather than failing.
    EXPECT_STREQ("", GXGetFaceName(5000));
}

TEST(GridPenBrush, PenDescriptions)
{
    CGXPen pen;
    EXPECT_FALSE(pen.IsSet());
    // Five numbers are accepted: style, width, red, green, blue. The description written back adds
    // a sixth number as 0.
    EXPECT_TRUE(pen.SetDescription("0 2 255 0 0"));
    EXPECT_EQ((UINT)PS_SOLID, pen.GetStyle());
    EXPECT_EQ(2, pen.GetWidth());
    EXPECT_EQ(RGB(255, 0, 0), pen.GetColor());
    EXPECT_STREQ("0 2 255 0 0 0", pen.GetDescription());
    EXPECT_FALSE(pen.SetDescription("0 2 255 0")); // four numbers: unset
    EXPECT_FALSE(pen.IsSet());
    // After the failed parse, MarkSet alone makes the pen set, and its style reads as PS_SOLID.
    pen.MarkSet(TRUE);
    EXPECT_EQ((UINT)PS_SOLID, pen.GetStyle());
    CGXPen sys;
    sys.SetDescription("2 1 0 0 0 246"); // 254 - 246 = COLOR_WINDOWTEXT
    // The sixth number goes into the colour's top byte: 246 is 0xF6.
    EXPECT_EQ(0xF6u, sys.GetColor() >> 24);
}

TEST(GridPenBrush, BrushDescriptions)
{
    CGXBrush brush;
    EXPECT_EQ(0x3FFFFFFFu, brush.m_dw2);
    // Nine numbers give style, pattern, the colour's red, green and blue, the background's red,
    // green and blue, and a final number kept in the colour's top byte.
    brush.SetDescription("0 0 1 2 3 4 5 6 0");
    EXPECT_EQ(RGB(1, 2, 3), brush.GetColor());
    EXPECT_EQ(RGB(4, 5, 6), brush.GetBkColor());
    EXPECT_STREQ("0 0 1 2 3 4 5 6 0", brush.GetDescription());
    // With only five numbers the background colour reads as 0.
    brush.SetDescription("3 12 1 2 3");
    EXPECT_EQ((UINT)BS_PATTERN, brush.GetStyle());
    EXPECT_EQ(12, brush.GetPattern());
    EXPECT_EQ(0u, brush.GetBkColor());
    brush.SetDescription("0 0 5 0 0 0 0 0 249"); // system colour 5 in index bytes
    EXPECT_EQ(0xF9u, brush.GetColor() >> 24);
    EXPECT_STREQ("0 0 5 0 0 0 0 0 249", brush.GetDescription());
    brush.SetDescription("0 0 7 8 9 0 0 0 1"); // palette index keeps red and green
    // Traced: the top byte is 1, green is 8 and red is 7, giving 0x01000807; the blue value 9 is
    // dropped.
    EXPECT_EQ(0x01000807u, brush.GetColor());
    EXPECT_FALSE(brush.SetDescription("0 0 1 2"));
}

// MakeEdgeBrush maps each dashed pen style and direction to a pattern, with the pen's colour in
// front and the interior's colour behind.
TEST(GridPenBrush, EdgeBrushes)
{
    CGXBrush interior;
    interior.SetColor(RGB(10, 20, 30));
    CGXBrush brush;
    struct Case
    {
        UINT nStyle;
        BOOL bHorz;
        int nPattern;
    } cases[] = {{PS_DASH, TRUE, 33},
                 {PS_DASHDOTDOT, TRUE, 36},
                 {PS_DOT, FALSE, 38},
                 {PS_DASHDOT, FALSE, 39}};
    for (const Case& c : cases) {
        ASSERT_TRUE(
            CGXPen(c.nStyle, 1, RGB(1, 1, 1)).MakeEdgeBrush(brush, interior, c.bHorz, FALSE));
        EXPECT_EQ(c.nPattern, brush.GetPattern());
        EXPECT_EQ(RGB(1, 1, 1), brush.GetColor());
        EXPECT_EQ(RGB(10, 20, 30), brush.GetBkColor());
    }
    // With the last argument TRUE, the brush is black on white, whatever the pen's and interior's
    // colours.
    ASSERT_TRUE(CGXPen(PS_DOT, 1, RGB(1, 1, 1)).MakeEdgeBrush(brush, interior, TRUE, TRUE));
    EXPECT_EQ(0u, brush.GetColor());
    EXPECT_EQ(0xFFFFFFu, brush.GetBkColor());
    // A null pen returns the interior brush unchanged. A solid pen needs no edge brush, so
    // MakeEdgeBrush answers FALSE for it.
    ASSERT_TRUE(CGXPen(PS_NULL, 1, 0).MakeEdgeBrush(brush, interior, TRUE, FALSE));
    EXPECT_TRUE(brush == interior);
    EXPECT_FALSE(CGXPen(PS_SOLID, 1, 0).MakeEdgeBrush(brush, interior, TRUE, FALSE));
}
