// Cell styles: setters and colours, merging in the four modes, base styles and their
// chains, the archive form of the include mask.
#include "core/GXStyle.h"
#include "core/GXStylesMap.h"
#include "core/GXSysColorCache.h"
#include "res/GXResource.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

// With an empty target there is nothing for gxApplyNew to keep, so both gxOverride and gxApplyNew
// must leave the whole include mask, the value, the alignment and the font bold flag equal to the
// other style's.
TEST(GridStyle, EmptyStyleMergedBecomesCopy)
{
    CGXStyle other;
    other.SetValue("abc").SetHorizontalAlignment(DT_CENTER).SetFont(CGXFont().SetBold(TRUE));
    for (GXModifyType mt : {gxOverride, gxApplyNew}) {
        CGXStyle style;
        style.MergeStyle(other, mt);
        EXPECT_EQ(other.GetInclude(), style.GetInclude());
        EXPECT_STREQ("abc", style.GetValue());
        EXPECT_EQ((UINT)DT_CENTER, style.GetHorizontalAlignment());
        EXPECT_TRUE(style.GetFont().GetBold());
    }
}

TEST(GridStyle, AlignmentCodes)
{
    struct Case
    {
        // nIn is the code given to the setter and nOut what the getter must return. The last row
        // of each table passes a code that is not one of that axis's three, 0x40 horizontally and
        // DT_CENTER vertically, and expects the axis default: DT_LEFT or DT_TOP.
        UINT nIn, nOut;
    } horz[] = {{DT_LEFT, DT_LEFT}, {DT_CENTER, DT_CENTER}, {DT_RIGHT, DT_RIGHT}, {0x40, DT_LEFT}};
    for (const Case& c : horz)
        EXPECT_EQ(c.nOut, CGXStyle().SetHorizontalAlignment(c.nIn).GetHorizontalAlignment())
            << c.nIn;
    Case vert[] = {
        {DT_TOP, DT_TOP}, {DT_VCENTER, DT_VCENTER}, {DT_BOTTOM, DT_BOTTOM}, {DT_CENTER, DT_TOP}};
    for (const Case& c : vert)
        EXPECT_EQ(c.nOut, CGXStyle().SetVerticalAlignment(c.nIn).GetVerticalAlignment()) << c.nIn;
    // A centred style merged into one with another attribute keeps DT_CENTER.
    CGXStyle centred;
    centred.SetHorizontalAlignment(DT_CENTER);
    CGXStyle style;
    // SetReadOnly returns the style, so the merge runs on style. The target names only read-only,
    // so gxApplyNew takes the horizontal alignment from centred.
    style.SetReadOnly(TRUE).MergeStyle(centred, gxApplyNew);
    EXPECT_EQ((UINT)DT_CENTER, style.GetHorizontalAlignment());
}

TEST(GridStyle, TextColours)
{
    // Only the low 24 bits of the window system colour are kept, as the RGB part the getter is
    // expected to fill in.
    COLORREF crWindow = GXGetSysColorCache().GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
    CGXStyle style;
    // A text colour with top byte 0xF9 and a zero RGB reads back as that same top byte with the
    // window colour's RGB in the low 24 bits.
    style.SetTextColor(0xF9000000);
    EXPECT_EQ(0xF9000000 | crWindow, style.GetTextColor());
    // With top byte 0x40, only the RGB part survives and the top byte reads back as zero.
    style.SetTextColor(0x40FFFFFF);
    EXPECT_EQ(0x00FFFFFFu, style.GetTextColor());
    style.SetTextColor(0x02123456); // a palette-relative colour keeps its type
    EXPECT_EQ(0x02123456u, style.GetTextColor());
}

TEST(GridStyle, SystemColourOutOfRangeIsSafe)
{
    // Type 3 with an index no colour reference can name (stored through the value word
    // of an archive) resolves to black instead of indexing a table.
    // A value above 0xFEFFFFFF keeps bits 24-25 (3) as its type: system colour "index"
    // 0x123456, which no reference can name.
    CGXStyle style;
    style.SetTextColor(0xFF123456);
    EXPECT_EQ(0u, style.GetTextColor());
    CGXBrush brush;
    brush.SetColor(0xFF123456);
    EXPECT_EQ(0u, brush.GetColor());
    EXPECT_EQ(0u, brush.GetColorNA());
    // The cache answers out-of-range indices on both sides, 100000 and -5, with 0.
    EXPECT_EQ(0u, GXGetSysColorCache().GetSysColor(100000));
    EXPECT_EQ(0u, GXGetSysColorCache().GetSysColor(-5));
}

TEST(GridStyle, BordersMarkSet)
{
    CGXStyle onlyRight;
    onlyRight.SetBorders(gxBorderRight, CGXPen(PS_SOLID, 1, 0));
    // Unmarking the only pen set clears the gxBorders include bit.
    onlyRight.MarkBorderSet(gxBorderRight, FALSE);
    EXPECT_FALSE(onlyRight.GetInclude(gxBorders));

    CGXStyle two;
    two.SetBorders(gxBorderRight, CGXPen(PS_SOLID, 1, 0))
        .SetBorders(gxBorderTop, CGXPen(PS_DOT, 1, 0));
    // Here the top pen is still marked, so the bit stays. It clears only once gxBorderAll unmarks
    // every side.
    two.MarkBorderSet(gxBorderRight, FALSE);
    EXPECT_TRUE(two.GetInclude(gxBorders));
    two.MarkBorderSet(gxBorderAll, FALSE);
    EXPECT_FALSE(two.GetInclude(gxBorders));
}

TEST(GridStyle, MergeModes)
{
    CGXStyle base;
    base.SetValue("mine").SetReadOnly(TRUE).SetControl(1);
    CGXStyle other;
    other.SetValue("theirs").SetReadOnly(FALSE).SetMaxLength(7);

    // Each row gives, for one mode, the value string and include bits expected after merging other
    // into a copy of base. Base has value, read-only and control; other has value, read-only and
    // max length. gxOverride takes "theirs" and read-only FALSE, adds max length and keeps
    // control. gxApplyNew keeps "mine" and TRUE and only adds max length. gxCopy becomes other, so
    // control is lost. gxExclude drops every attribute other names, leaving only control and an
    // empty value.
    struct Case
    {
        GXModifyType mt;
        const char* pszValue;
        BOOL bValue, bReadOnly, bMaxLength, bControl;
    } cases[] = {
        {gxOverride, "theirs", TRUE, FALSE, TRUE, TRUE},
        {gxApplyNew, "mine", TRUE, TRUE, TRUE, TRUE},
        {gxCopy, "theirs", TRUE, FALSE, TRUE, FALSE},
        {gxExclude, "", FALSE, TRUE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        CGXStyle style(base);
        style.MergeStyle(other, c.mt);
        EXPECT_STREQ(c.pszValue, style.GetValue()) << c.mt;
        EXPECT_EQ(c.bValue, style.GetInclude(gxValue)) << c.mt;
        EXPECT_EQ(c.bMaxLength, style.GetInclude(gxMaxLength)) << c.mt;
        EXPECT_EQ(c.bControl, style.GetInclude(gxControl)) << c.mt;
        // Under gxExclude the read-only bit itself must be gone, so its value is not compared.
        if (c.mt != gxExclude) {
            EXPECT_EQ(c.bReadOnly, style.GetReadOnly()) << c.mt;
        } else {
            EXPECT_FALSE(style.GetInclude(gxReadOnly));
        }
    }
}

// Excluding from a style with nothing set removes nothing and adds nothing from other, so the
// include mask stays zero.
TEST(GridStyle, ExcludeFromEmptyStaysEmpty)
{
    CGXStyle style;
    CGXStyle other;
    other.SetValue("x");
    style.MergeStyle(other, gxExclude);
    EXPECT_EQ(0u, style.GetInclude());
}

// Borders merge per side, fonts per font attribute and user attributes per id, rather than as
// whole objects.
TEST(GridStyle, MergeBordersFontAndUserAttributes)
{
    CGXStyle style;
    style.SetBorders(gxBorderLeft, CGXPen(PS_SOLID, 2, 0)).SetFont(CGXFont().SetSize(10));
    style.SetUserAttribute(100, "a");
    CGXStyle other;
    other.SetBorders(gxBorderAll, CGXPen(PS_DOT, 1, 0xFF))
        .SetFont(CGXFont().SetBold(TRUE).SetSize(20));
    other.SetUserAttribute(100, "b").SetUserAttribute(200, "c");

    // gxApplyNew keeps what style already has: the left pen, size 10 and attribute 100 "a". It
    // fills in only what style lacks: the other sides' pens, bold and attribute 200.
    style.MergeStyle(other, gxApplyNew);
    EXPECT_EQ((UINT)PS_SOLID, style.GetBorders(gxBorderLeft).GetStyle()); // kept
    EXPECT_EQ((UINT)PS_DOT, style.GetBorders(gxBorderRight).GetStyle()); // taken
    EXPECT_EQ(10.0, style.GetFont().GetSize());
    EXPECT_TRUE(style.GetFont().GetBold());
    EXPECT_STREQ("a", style.GetUserAttribute(100).GetValue());
    EXPECT_STREQ("c", style.GetUserAttribute(200).GetValue());

    // Other names all four sides and ids 100 and 200, so excluding it clears the left pen and both
    // user attributes.
    style.MergeStyle(other, gxExclude);
    EXPECT_FALSE(style.HasUserAttribute(100));
    EXPECT_FALSE(style.HasUserAttribute(200));
    EXPECT_FALSE(style.GetBorders(gxBorderLeft).IsSet());
}

TEST(GridStyle, ExcludeBordersKeepsTheBitWhileAPenStaysSet)
{
    // bOtherHasBorders says whether other sets any pen and nOtherBorder which side or sides.
    // bIncluded is whether gxBorders and the right pen survive. Style has left and right pens.
    // Excluding left leaves right. Excluding top, which style lacks, leaves both. gxBorderAll
    // leaves none. No pens in other leaves both.
    struct Case
    {
        const char* pszName;
        BOOL bOtherHasBorders;
        int nOtherBorder;
        BOOL bIncluded;
    };
    const Case cases[] = {
        {"one of two pens", TRUE, gxBorderLeft, TRUE},
        {"a pen this style lacks", TRUE, gxBorderTop, TRUE},
        {"every pen", TRUE, gxBorderAll, FALSE},
        {"no borders in the other", FALSE, gxBorderAll, TRUE},
    };
    for (const Case& c : cases) {
        CGXStyle style;
        style.SetBorders(gxBorderLeft, CGXPen(PS_SOLID, 1, 0))
            .SetBorders(gxBorderRight, CGXPen(PS_SOLID, 1, 0))
            .SetValue("v");
        CGXStyle other;
        other.SetValue("x");
        if (c.bOtherHasBorders)
            other.SetBorders(c.nOtherBorder, CGXPen(PS_DOT, 1, 0));
        style.MergeStyle(other, gxExclude);
        EXPECT_EQ(c.bIncluded, style.GetInclude(gxBorders)) << c.pszName;
        EXPECT_EQ(c.bIncluded, style.GetBorders(gxBorderRight).IsSet()) << c.pszName;
        // Other sets a value in every row, so the value is excluded every time.
        EXPECT_FALSE(style.GetInclude(gxValue)) << c.pszName;
    }
}

// Excluding part of the font or some of the user attributes leaves the rest included, so
// that composing and saving still see it; excluding all of it drops the include bit.
TEST(GridStyle, ExcludeKeepsWhatIsLeftOfFontAndUserAttributes)
{
    struct Case
    {
        const char* pszName;
        BOOL bOtherBold, bOtherSize; // font attributes the other names
        BOOL bOtherAttr100, bOtherAttr200; // user attributes the other names
        // Expected gxFont and gxUserAttr include bits after the exclude.
        BOOL bFontLeft, bAttributesLeft;
    };
    const Case cases[] = {
        {"the weight and one attribute", TRUE, FALSE, TRUE, FALSE, TRUE, TRUE},
        {"the size and the other attribute", FALSE, TRUE, FALSE, TRUE, TRUE, TRUE},
        {"all of both", TRUE, TRUE, TRUE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CGXStyle style;
        style.SetFont(CGXFont().SetBold(TRUE).SetSize(12));
        style.SetUserAttribute(100, "a").SetUserAttribute(200, "b");
        CGXStyle other;
        // A fresh font includes only what is set on it. SetBold(FALSE) still names the weight, so
        // the exclude goes by which attributes are named, not by their values.
        CGXFont font;
        if (c.bOtherBold)
            font.SetBold(FALSE);
        if (c.bOtherSize)
            font.SetSize(8);
        other.SetFont(font);
        if (c.bOtherAttr100)
            other.SetUserAttribute(100, "x");
        if (c.bOtherAttr200)
            other.SetUserAttribute(200, "y");

        style.MergeStyle(other, gxExclude);
        EXPECT_EQ(c.bFontLeft, style.GetInclude(gxFont)) << c.pszName;
        EXPECT_EQ(c.bAttributesLeft, style.GetInclude(gxUserAttr)) << c.pszName;
        if (c.bFontLeft) {
            // The attributes still included are the complement of those the other named: weight
            // excluded means no weight left, and the same for size.
            EXPECT_EQ(!c.bOtherBold, style.GetFont().GetIncludeWeight()) << c.pszName;
            EXPECT_EQ(!c.bOtherSize, style.GetFont().GetIncludeSize()) << c.pszName;
        }
        EXPECT_EQ(!c.bOtherAttr100, style.HasUserAttribute(100)) << c.pszName;
        EXPECT_EQ(!c.bOtherAttr200, style.HasUserAttribute(200)) << c.pszName;

        // What is left reaches a style composed from this one.
        CGXStyle composed;
        composed.SetValue("v");
        // Composed has only a value, so gxApplyNew takes whatever font style still has. In the
        // "all of both" row there is none left to take.
        composed.MergeStyle(style, gxApplyNew);
        EXPECT_EQ(c.bFontLeft, composed.GetInclude(gxFont)) << c.pszName;
    }
}

TEST(GridStyle, ArchiveIncludeBitsSwapFloodAndFloat)
{
    CGXStyle style;
    style.SetFloodCell(TRUE);
    // In memory the style has gxFloodCell, but the archive mask carries it at the gxFloatCell
    // position. SetIncludeBits swaps it back on reading, and an empty style gives 0 either way.
    EXPECT_EQ(gxFloatCell, style.GetIncludeBits()); // archive bit 22
    CGXStyle read;
    read.SetIncludeBits(style.GetIncludeBits());
    EXPECT_EQ((DWORD)gxFloodCell, read.GetInclude());
    EXPECT_EQ(0u, CGXStyle().GetIncludeBits());
}

TEST(GridStyle, CopiesShareNothing)
{
    CGXStyle style;
    style.SetBorders(gxBorderAll, CGXPen(PS_SOLID, 1, 0))
        .SetFont(CGXFont().SetSize(9))
        .SetUserAttribute(5, "v");
    // Clone returns a new heap object that the caller owns and deletes below. ClearAll on the
    // original must leave the copy's font, user attribute and pens intact, so none of them may be
    // shared.
    CGXStyle* pCopy = style.Clone();
    style.ClearAll();
    EXPECT_EQ(9.0, pCopy->GetFont().GetSize());
    EXPECT_STREQ("v", pCopy->GetUserAttribute(5).GetValue());
    EXPECT_TRUE(pCopy->GetBorders(gxBorderTop).IsSet());
    delete pCopy;
}

TEST(GridStyle, BaseStyleIdsAreEightBits)
{
    CGXStyle style;
    // 300 does not fit the eight-bit id and is refused: the include bit stays clear. 255 is kept
    // as given.
    style.SetBaseStyle(300);
    EXPECT_FALSE(style.GetInclude(gxBaseStyle));
    style.SetBaseStyle(255);
    EXPECT_EQ(255, style.GetBaseStyle());
}

TEST(GridStyle, BaseStyleChainsApplyNearestFirst)
{
    CGXStylesMap map;
    CGXStyle c;
    c.SetValue("C").SetMaxLength(3).SetReadOnly(TRUE);
    // Chain A -> B -> C. A's own value wins. Max length comes from B, the nearer base (2, not C's
    // 3). Read-only, set only in C, still reaches A.
    WORD idC = map.AddBaseStyle("C", c);
    CGXStyle b;
    b.SetValue("B").SetMaxLength(2).SetBaseStyle(idC);
    WORD idB = map.AddBaseStyle("B", b);
    EXPECT_EQ(1, idC); // ids start at 1: 0 keeps meaning "unknown"
    CGXStyle a;
    a.SetValue("A").SetBaseStyle(idB);
    a.ApplyBaseStyles(&map);
    EXPECT_STREQ("A", a.GetValue());
    EXPECT_EQ(2, a.GetMaxLength());
    EXPECT_TRUE(a.GetReadOnly());

    // An id the map does not know ends the chain.
    CGXStyle unknown;
    unknown.SetBaseStyle(77).SetValue("u");
    // Id 77 was never added, so nothing is merged and the include mask holds only the two bits the
    // style set itself.
    unknown.ApplyBaseStyles(&map);
    EXPECT_EQ(DWORD(gxBaseStyle | gxValue), unknown.GetInclude());
}

TEST(GridStyle, BaseStyleCycleEnds)
{
    CGXStylesMap map;
    // Both names are added empty first to obtain ids. They are then added again with bases
    // pointing at each other, replacing the styles while idX and idY stay the ids the cross
    // references use.
    WORD idX = map.AddBaseStyle("X", CGXStyle());
    WORD idY = map.AddBaseStyle("Y", CGXStyle());
    CGXStyle x;
    x.SetBaseStyle(idY).SetMaxLength(1);
    CGXStyle y;
    y.SetBaseStyle(idX).SetReadOnly(TRUE);
    map.AddBaseStyle("X", x);
    map.AddBaseStyle("Y", y);
    CGXStyle cell;
    cell.SetBaseStyle(idX);
    // The walk stops on reaching X a second time, so X contributes max length 1 and Y read-only,
    // and the apply ends.
    cell.ApplyBaseStyles(&map); // X -> Y -> X: each applied once
    EXPECT_EQ(1, cell.GetMaxLength());
    EXPECT_TRUE(cell.GetReadOnly());
}

TEST(GridStyle, StandardStyle)
{
    CGXStyle style;
    style.MakeStandardStyle();
    EXPECT_EQ(GX_IDS_CTRL_EDIT, style.GetControl());
    EXPECT_TRUE(style.GetWrapText());
    EXPECT_TRUE(style.GetEnabled());
    EXPECT_EQ(13, style.GetPlaces());
    EXPECT_FALSE(style.GetInclude(gxBorders | gxBaseStyle | gxUserAttr));
    // Every include bit is set except borders, base style and user attributes.
    EXPECT_EQ(DWORD(gxAllBits & ~(gxBorders | gxBaseStyle | gxUserAttr)), style.GetInclude());
    EXPECT_STREQ("Arial", style.GetFont().GetFaceName());
    // The interior colour's top byte is 0xF9, the same top byte used for a text colour in
    // TextColours.
    EXPECT_EQ(0xF9u, style.GetInterior().GetColor() >> 24);
}

TEST(GridStyle, ServicesOffDoNothing)
{
    CGXStyle style;
    style.SetValue("x");
    // Both calls report FALSE here, even when a style is compared with itself.
    EXPECT_FALSE(style.ContainsStyle(style));
    EXPECT_FALSE(style.ReadProfile("s", "e"));
}

namespace {
// A user attribute that cannot be copied: copying a style or map that holds it throws.
class CUncopyableAttribute : public CGXAbstractUserAttribute
{
public:
    // Cloning always throws. A copy of any style or map holding this attribute therefore fails
    // when it reaches this attribute's id.
    CGXAbstractUserAttribute* Clone() const override
    {
        throw std::runtime_error("no copy of this attribute");
    }
};
} // namespace

// The copy fails after the pens, the font and the first user attribute were copied: the
// error reaches the caller, the original is whole and nothing made on the way is kept (the
// native build's leak check sees what was not freed).
TEST(GridStyle, ACopyThatFailsHalfWayPassesTheErrorOnAndKeepsNothingOfIt)
{
    CGXStyle style;
    style.SetValue("kept").SetFont(CGXFont().SetBold(TRUE));
    style.SetBorders(gxBorderTop, CGXPen(PS_SOLID, 2, RGB(1, 2, 3)));
    // Ids 100, 200 and 300 put a copyable attribute before and after the one that throws.
    style.SetUserAttribute(100, "before");
    style.SetUserAttributePtr(200, new CUncopyableAttribute);
    style.SetUserAttribute(300, "after");

    // Four copy paths: the copy constructor, Clone, copying the user attribute map alone, and
    // assignment into a target that already holds its own attribute 400.
    const std::function<void()> copies[] = {
        [&] { CGXStyle copy(style); },
        [&] { std::unique_ptr<CGXStyle> copy(style.Clone()); },
        [&] { CGXUserAttributeMap map(*style.GetUserAttributeMap()); },
        [&] {
            CGXStyle target;
            target.SetUserAttribute(400, "target's own");
            target = style;
        },
    };
    for (const auto& copy : copies)
        EXPECT_THROW(copy(), std::runtime_error);

    // The source is unchanged after all four failures, including attribute 200 whose clone threw.
    EXPECT_STREQ("kept", style.GetValue());
    EXPECT_TRUE(style.GetFont().GetBold());
    EXPECT_EQ(2, style.GetBorders(gxBorderTop).GetWidth());
    for (WORD nId : {100, 200, 300})
        EXPECT_TRUE(style.HasUserAttribute(nId)) << nId;
}
