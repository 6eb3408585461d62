// User attributes and their map; the styles map with its built-in styles and names;
// properties and the parameter object.
#include "core/GXGridParam.h"
#include "core/GXProperties.h"
#include "core/GXStylesMap.h"
#include "core/GXUserAttribute.h"
#include "core/GXData.h"
#include "core/GXLibraryState.h"
#include "res/GXResource.h"
#include "ArchiveBytes.h"
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
// A number parser standing in for the number-formatting service.
class TestNumberFormatting : public CGXAbstractNumberFormattingImp
{
public:
    // Formatting just copies the text back; only parsing affects which kind an attribute gets.
    void FormatValue(CString& s, const CGXStyle&, LPCTSTR psz, UINT) override { s = psz; }
    BOOL ParseValue(LPCTSTR psz, double& d, UINT) override
    {
        char* pEnd = nullptr;
        // strtod reports through pEnd where it stopped reading, so the return line can check how
        // much of the text was a number.
        d = strtod(psz, &pEnd);
        // The text counts as a number only if at least one character was read and reading stopped
        // at the terminator: "12" gives TRUE, while "" and "12a" give FALSE.
        return pEnd != psz && *pEnd == '\0';
    }
};
} // namespace

TEST(GridUserAttribute, KindsFromText)
{
    // Each case pairs a text and whether a number service is installed with the kind and value
    // expected. "012" parses to 12 here, yet it is expected to stay short text with its text
    // intact. Eight characters are still short text; nine switch to the text kind.
    struct Case
    {
        const char* pszText;
        BOOL bNumbers;
        DWORD nKind;
        const char* pszValue;
    } cases[] = {
        {"", FALSE, CGXUserAttribute::kEmpty, ""},
        {"12", FALSE, CGXUserAttribute::kShortText, "12"},
        {"12", TRUE, CGXUserAttribute::kDouble, "12"},
        {"012", TRUE, CGXUserAttribute::kShortText, "012"},
        {"12345678", FALSE, CGXUserAttribute::kShortText, "12345678"}, // 8 bytes, no terminator
        {"123456789", FALSE, CGXUserAttribute::kText, "123456789"},
    };
    TestNumberFormatting numbers;
    // The library state is shared by the whole process, so the service pointer set below affects
    // every attribute built after it.
    CGXGridLibraryState& state = GXGetLibraryState();
    for (const Case& c : cases) {
        // With no service installed, "12" stays short text instead of becoming a double.
        state.m_pNumberFormattingImp = c.bNumbers ? &numbers : nullptr;
        CGXUserAttribute attribute(c.pszText);
        EXPECT_EQ(c.nKind, attribute.GetKind()) << c.pszText;
        EXPECT_STREQ(c.pszValue, attribute.GetValue()) << c.pszText;
        CGXUserAttribute copy(attribute);
        // A copy must compare equal whatever kind the original took.
        EXPECT_TRUE(copy.IsEqual(attribute));
    }
    // Resetting is required because the pointer refers to a local object that is gone once this
    // test returns.
    state.m_pNumberFormattingImp = nullptr;

    CGXUserAttribute number;
    // SetLong stores the number as its decimal text, and AsDouble converts that text back to -5.0.
    number.SetLong(-5);
    EXPECT_STREQ("-5", number.GetValue());
    EXPECT_EQ(-5.0, number.AsDouble());
    BYTE ab[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    number.SetBytes(ab);
    // The expected value reads the eight bytes as two little-endian 32-bit words, each printed as
    // eight hex digits: 1 gives 00000001 and 2 gives 00000002.
    EXPECT_STREQ("0000000100000002", number.GetValue());
}

TEST(GridUserAttribute, MapMergeAndArchive)
{
    CGXUserAttributeMap map;
    map.PutAttribute(30, new CGXUserAttribute("thirty"));
    map.PutAttribute(10, new CGXUserAttribute("12345678"));
    map.PutAttribute(20, new CGXEllipseUserAttribute(2));
    ASSERT_EQ(3, map.GetCount());
    EXPECT_EQ(10, map.GetAt(0)->m_nId); // sorted by id

    CGXUserAttributeMap other;
    other.PutAttribute(10, new CGXUserAttribute("other"));
    other.PutAttribute(40, new CGXUserAttribute("forty"));
    CGXUserAttributeMap applied(map);
    // gxApplyNew takes from other only the ids this map lacks, so id 10 keeps its old value and id
    // 40 is added.
    applied.MergeMap(other, gxApplyNew);
    EXPECT_STREQ("12345678", applied.FindAttribute(10)->GetValue()); // kept
    EXPECT_STREQ("forty", applied.FindAttribute(40)->GetValue());
    CGXUserAttributeMap excluded(map);
    // gxExclude drops every id that other contains, so id 10 is gone.
    excluded.MergeMap(other, gxExclude);
    EXPECT_EQ(nullptr, excluded.FindAttribute(10));

    // The map is written to bytes and read into a fresh map; all three values must come back,
    // including the ellipse attribute's "2".
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { map.Serialize(ar); });
    CGXUserAttributeMap read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(3, read.GetCount());
    EXPECT_STREQ("12345678", read.FindAttribute(10)->GetValue());
    EXPECT_STREQ("2", read.FindAttribute(20)->GetValue());
    EXPECT_STREQ("thirty", read.FindAttribute(30)->GetValue());
}

TEST(GridUserAttribute, ArchiveNeverSharesObjects)
{
    // Two entries whose second object is a back-reference to the first would give the
    // map two owners of one object: refused as bad data.
    CGXUserAttributeMap map;
    map.PutAttribute(1, new CGXUserAttribute("a"));
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { map.Serialize(ar); });
    // This relies on the stored count leading the stream, so raising its first byte turns a count
    // of 1 into 2.
    bytes[0] = 2; // count 2
    // Back-reference to object 1 (tag word 1), then id 2.
    bytes.insert(bytes.end(), {0x01, 0x00, 0x02, 0x00});
    CGXUserAttributeMap read;
    // The cause starts at -1 so that the expectation fails if no exception is thrown at all.
    int nCause = -1;
    try {
        LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        // MFC exceptions are thrown by pointer and must be released with Delete.
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::badIndex, nCause);
}

TEST(GridStylesMap, NamesIdsAndBuiltIns)
{
    CGXStylesMap map;
    CGXStyle a;
    a.SetValue("1");
    WORD id = map.AddBaseStyle("Mine", a);
    a.SetValue("2");
    EXPECT_EQ(id, map.AddBaseStyle("Mine", a)); // same name: same id, style replaced
    const CGXStyle* p = nullptr;
    ASSERT_TRUE(map.LookupBaseStyle(id, p));
    EXPECT_STREQ("2", p->GetValue());
    // An unknown name gives 0, so 0 never names a real style.
    EXPECT_EQ(0, map.BaseStyleIdOfName("Other"));

    map.AddBuiltInStyles();
    EXPECT_NE(0, map.GetStandardStyleId());
    UINT nResId = 0;
    // BaseStyleName returns the display name and also passes back, through nResId, the string
    // resource it came from.
    EXPECT_STREQ("Standard", map.BaseStyleName(map.GetStandardStyleId(), nResId));
    EXPECT_EQ((UINT)GX_IDS_STYLE_STANDARD, nResId);
    ASSERT_TRUE(map.LookupBaseStyle(map.GetColHeaderStyleId(), p));
    EXPECT_EQ(GX_IDS_CTRL_HEADER, p->GetControl());
    EXPECT_TRUE(p->GetFont().GetBold());
    ASSERT_TRUE(map.LookupBaseStyle(map.GetStandardStyleId(), p));
    EXPECT_EQ(8.0, p->GetFont().GetSize());
    // A built-in style can also be found through its string resource id.
    EXPECT_EQ(map.GetRowHeaderStyleId(), map.BaseStyleIdOfStringId(GX_IDS_STYLE_ROWHEADER));

    POSITION pos = map.GetStartPosition();
    int nCount = 0;
    // NextBaseStyle moves pos forward and sets it to nullptr after the last entry, which ends the
    // loop.
    while (pos != nullptr) {
        WORD nId;
        CString strName;
        UINT nRes;
        map.NextBaseStyle(pos, nId, strName, p, nRes);
        ++nCount;
    }
    // The total of four is the user style "Mine" plus three added by AddBuiltInStyles.
    EXPECT_EQ(4, nCount);
}

TEST(GridStylesMap, IdsNeverAlias)
{
    CGXStylesMap map;
    CGXStyle style;
    WORD nLast = 0;
    for (int i = 0; i < 255; ++i) {
        CString name;
        name.Format("S%d", i);
        // Each distinct name gets a new id; the 255th gets 255.
        nLast = map.AddBaseStyle(name, style);
    }
    EXPECT_EQ(255, nLast);
    // Once 255 ids are in use, both ways of adding a style return 0 instead of reusing an id
    // already taken.
    EXPECT_EQ(0, map.AddBaseStyle("one too many", style));
    EXPECT_EQ(0, map.AddBaseStyleByStringId(GX_IDS_STYLE_STANDARD, style));
}

TEST(GridStylesMap, EveryNamedStringIsPresent)
{
    // A missing control or user-attribute name stops start-up: every id the library
    // registers must have its text.
    CGXStylesMap map;
    // Three ids inside this range are skipped and so are not checked.
    for (WORD id = 52512; id <= 52545; ++id) {
        if (id == 52530 || id == 52533 || id == 52538)
            continue;
        EXPECT_NO_THROW(map.DeclareControlName(id)) << id;
    }
    for (WORD id : {51011, 51012, 51013, 51014, 51015, 51016, 51019, 51020, 51021, 51022, 51023,
                    51024, 51025, 51026, 51027, 51028, 51029, 51030, 51031, 51032, 51033, 51034,
                    51035, 51036, 51037, 51038, 51039, 51044, 51045, 51046, 51047, 51048, 51049,
                    51050, 51054, 51055, 51057, 52792, 52794, 52797, 52801})
        EXPECT_NO_THROW(map.DeclareUserAttribute(id)) << id;
    bool bThrew = false;
    try {
        // 51999 is used as an id with no text, which must throw CResourceException.
        map.DeclareUserAttribute(51999);
    } catch (CResourceException* e) {
        bThrew = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrew);
    // A declaration that throws must leave no entry behind.
    EXPECT_EQ(0u, map.UserAttributeEntries().count(51999));
}

TEST(GridProperties, ColoursTokensAndUserProperties)
{
    CGXProperties prop;
    EXPECT_EQ(5, prop.GetColorCount());
    // Index 5 is one past the five colours and reads as 0 instead of failing.
    EXPECT_EQ(0u, prop.GetColor(5));
    EXPECT_EQ(255u, prop.GetColor(2));
    COLORREF crOld = prop.GetColor(1);
    // Adding under a name that already exists returns that colour's index and leaves its stored
    // value unchanged.
    EXPECT_EQ(1, prop.AddColor(prop.GetColorName(1), 0x123456));
    EXPECT_EQ(crOld, prop.GetColor(1));
    EXPECT_FALSE(prop.SetColor(5, 1)); // outside the table: refused
    // A refused SetColor also leaves the table at its old size.
    EXPECT_EQ(5, prop.GetColorCount());
    EXPECT_TRUE(prop.SetColor(4, 7));
    EXPECT_EQ(7u, prop.GetColor(4));

    // The new token gets index 6, after the tokens indices 0 to 5 hold.
    EXPECT_EQ(6, prop.AddToken("$X"));
    EXPECT_STREQ("", prop.TokenText(0)); // used by no grid

    bool bThrew = false;
    try {
        // Before AddStandardUserProperty, merging into an undeclared user property id throws.
        prop.MergeUserProperty(12345, CGXStyle());
    } catch (CResourceException* e) {
        bThrew = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrew);
    prop.AddStandardUserProperty();
    const CGXStyle& frame = prop.FindUserProperty(GX_IDS_UP_CURRENTCELLFRAME);
    EXPECT_EQ(GX_IDS_CTRL_CBS_DROPDOWNLIST, frame.GetControl());
    EXPECT_STREQ("Dotted frame", frame.GetValue());
    // An unknown id returns a style with no include bits instead of throwing.
    EXPECT_EQ(0u, prop.FindUserProperty(999).GetInclude());

    CGXStyle title;
    // Cell (1, 2) of the header data is expected to hold the bold "$R" text.
    ASSERT_TRUE(prop.m_pDataHeader->GetStyleRowCol(1, 2, title, gxCopy, 0));
    EXPECT_STREQ("$R", title.GetValue());
    EXPECT_TRUE(title.GetFont().GetBold());
}

TEST(GridParam, DefaultsAndOwnership)
{
    CGXGridParam* pParam = new CGXGridParam;
    // The default selection flags include bit 1 but not 0x100.
    EXPECT_FALSE(pParam->TestSelectionFlags(0x100));
    EXPECT_TRUE(pParam->TestSelectionFlags(1));
    LONG n = 0;
    // Row 0 has a height preset to 1400 in the row height map.
    EXPECT_TRUE(pParam->m_rowHeights.Lookup(0, n));
    EXPECT_EQ(1400, n);
    // The undo limit defaults to 512 operations.
    EXPECT_EQ(512u, pParam->m_nMaxUndoOp);

    // An owned object is deleted when replaced; a borrowed one survives the parameter.
    CGXData* pOwned = new CGXData;
    CGXData borrowed;
    pParam->AttachData(pOwned, TRUE);
    // Attaching a second object replaces the first, so pOwned must be deleted here, while borrowed
    // is never deleted by the parameter.
    pParam->AttachData(&borrowed, FALSE);
    delete pParam; // ASan reports a double free or leak if ownership is wrong
    // borrowed lives on the stack and must still be usable after the parameter is deleted.
    EXPECT_EQ(0u, borrowed.GetRowCount());
}
