// Grid settings and styles in the application's profile, once in its registry key and once
// in an INI file: properties, single styles, styles maps and user attributes.
#include "core/GXLibraryState.h"
#include "core/GXProperties.h"
#include "core/GXStyle.h"
#include "core/GXStylesMap.h"
#include "res/GXResource.h"
#include "fw/app.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

namespace {
// Each parameterised test runs once against each store.
enum class Store { registry, ini };

class Profile : public ::testing::TestWithParam<Store>
{
protected:
    void SetUp() override
    {
        m_pOld = GXGetLibraryState().m_pProfileImp;
        GXImplementGridProfile();
        m_app.reset(new CWinApp("Grid Profile Test"));
        if (GetParam() == Store::registry) {
            m_app->SetRegistryKey("Brovanex Profile Test");
        } else {
            // INI: a file in the temp folder named by process id, for example
            // "<temp>\grid_profile_test_1234.ini". It is deleted first so that no earlier run
            // leaves sections behind. The old profile name is released with free and replaced by
            // an _strdup copy.
            char szTemp[MAX_PATH];
            ::GetTempPathA(MAX_PATH, szTemp);
            m_strIni.Format("%sgrid_profile_test_%lu.ini", szTemp, ::GetCurrentProcessId());
            ::DeleteFileA(m_strIni);
            free((void*)m_app->m_pszProfileName);
            m_app->m_pszProfileName = _strdup(m_strIni);
        }
    }
    void TearDown() override
    {
        if (GetParam() == Store::registry)
            ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Brovanex Profile Test");
        else
            ::DeleteFileA(m_strIni);
        // The application is destroyed before the saved profile implementation is put back.
        m_app.reset();
        GXGetLibraryState().m_pProfileImp = m_pOld;
    }

    CString Get(LPCTSTR pszSection, LPCTSTR pszKey)
    {
        return m_app->GetProfileString(pszSection, pszKey, "<none>");
    }

    std::unique_ptr<CWinApp> m_app;
    CString m_strIni;

private:
    CGXAbstractGridProfileImp* m_pOld = nullptr;
};

// Names the two instantiations "Registry" and "IniFile".
std::string StoreName(const ::testing::TestParamInfo<Store>& info)
{
    return info.param == Store::registry ? "Registry" : "IniFile";
}
} // namespace

TEST_P(Profile, PropertiesRoundTripAndMissingSections)
{
    CGXProperties prop;
    // A fresh store has no "Grid" section, so ReadProfile answers FALSE.
    EXPECT_FALSE(prop.ReadProfile()); // no section yet: nothing read
    prop.m_nTopMargin = 11;
    prop.m_nLeftMargin = 22;
    prop.m_nBottomMargin = 33;
    prop.m_nRightMargin = 44;
    prop.m_nHeaderDistance = 5;
    prop.m_nFooterDistance = 6;
    prop.m_nFirstPage = 10;
    prop.m_abPrint[7] = TRUE;
    prop.m_abDisplay[3] = FALSE;
    prop.SetColor(1, RGB(1, 2, 3));
    prop.WriteProfile();
    // The four margins are written as one comma list: top, left, bottom, right.
    EXPECT_STREQ("11,22,33,44", Get("Grid", "Margins"));
    EXPECT_STREQ("1", Get("Grid", "Page Order"));

    CGXProperties back;
    ASSERT_TRUE(back.ReadProfile());
    EXPECT_EQ(11, back.m_nTopMargin);
    EXPECT_EQ(44, back.m_nRightMargin);
    EXPECT_EQ(5, back.m_nHeaderDistance);
    EXPECT_EQ(6, back.m_nFooterDistance);
    EXPECT_EQ(10, back.m_nFirstPage);
    EXPECT_TRUE(back.m_abPrint[7]);
    EXPECT_FALSE(back.m_abDisplay[3]);
    EXPECT_EQ(RGB(1, 2, 3), back.GetColor(1));

    // "Margins" with two numbers changes the first two and keeps the others.
    m_app->WriteProfileString("Grid", "Margins", "7, 8");
    // back still holds the bottom and right margins from its first read, which is why 33 and 44
    // survive. The space after the comma is accepted.
    ASSERT_TRUE(back.ReadProfile());
    EXPECT_EQ(7, back.m_nTopMargin);
    EXPECT_EQ(8, back.m_nLeftMargin);
    EXPECT_EQ(33, back.m_nBottomMargin);
    EXPECT_EQ(44, back.m_nRightMargin);

    CGXProperties other;
    other.m_strSection = "No Such Grid";
    other.m_nTopMargin = 99;
    // With the section missing, ReadProfile answers FALSE and leaves the fields as they were: 99
    // stays.
    EXPECT_FALSE(other.ReadProfile());
    EXPECT_EQ(99, other.m_nTopMargin);
}

TEST_P(Profile, StylesKeepTheirAttributesAndChoices)
{
    CGXStyle style;
    style.SetValue("v")
        .SetHorizontalAlignment(DT_RIGHT)
        .SetTextColor(RGB(10, 20, 30))
        .SetInterior(RGB(200, 100, 0))
        .SetFont(CGXFont().SetFaceName("Arial").SetBold(TRUE).SetSize(10))
        .SetBorders(gxBorderTop, CGXPen(PS_DOT, 1, RGB(0, 0, 255)))
        .SetChoiceList("one\r\ntw\\o\nthree \\n literal");
    style.WriteProfile("Cell", nullptr);
    // One line: a line feed as "\n", a backslash doubled.
    EXPECT_STREQ("one\\ntw\\\\o\\nthree \\\\n literal", Get("Cell", "ChoicesList"));
    // Only the top border is set; the Borders key reads "1", and no key is written for an unset
    // border such as Left.
    EXPECT_STREQ("1", Get("Cell", "Borders"));
    EXPECT_STREQ("<none>", Get("Cell", "Left"));

    CGXStyle back;
    ASSERT_TRUE(back.ReadProfile("Cell", nullptr));
    EXPECT_STREQ("v", back.GetValue());
    EXPECT_EQ((UINT)DT_RIGHT, back.GetHorizontalAlignment());
    EXPECT_EQ(RGB(10, 20, 30), back.GetTextColor());
    EXPECT_EQ(style.GetInterior(), back.GetInterior());
    EXPECT_TRUE(back.GetFont().GetBold());
    EXPECT_EQ(style.GetBorders(gxBorderTop), back.GetBorders(gxBorderTop));
    EXPECT_FALSE(back.GetBorders(gxBorderLeft).IsSet());
    // Line breaks come back as carriage return and line feed; a literal backslash before
    // an n stays as it was.
    EXPECT_STREQ("one\r\ntw\\o\r\nthree \\n literal", back.GetChoiceList());

    // An attribute the style no longer includes loses its key.
    CGXStyle fewer;
    fewer.SetValue("v");
    // Writing over the same section removes the keys of every attribute this style lacks, while
    // Value is rewritten.
    fewer.WriteProfile("Cell", nullptr);
    EXPECT_STREQ("<none>", Get("Cell", "ChoicesList"));
    EXPECT_STREQ("<none>", Get("Cell", "HorizontalAlignment"));
    EXPECT_STREQ("<none>", Get("Cell", "Borders"));
    EXPECT_STREQ("<none>", Get("Cell", "Top"));
    EXPECT_STREQ("v", Get("Cell", "Value"));
}

TEST_P(Profile, StylesMapsComeBackWithTheirBaseStyles)
{
    CGXStylesMap map;
    map.AddBuiltInStyles();
    CGXStyle standard;
    standard.SetValue("std").SetTextColor(RGB(1, 1, 1));
    // Replaces the built-in standard style with one carrying "std" and a text colour; "Mine" is
    // then based on the standard style's id.
    map.AddBaseStyleByStringId(GX_IDS_STYLE_STANDARD, standard, 1);
    CGXStyle mine;
    mine.SetValue("mine").SetBaseStyle(map.GetStandardStyleId());
    map.AddBaseStyle("Mine", mine);
    map.WriteProfile();

    CGXStylesMap back;
    ASSERT_TRUE(back.ReadProfile());
    // The built-in standard, column-header and row-header styles all come back with nonzero ids.
    ASSERT_NE(0, back.GetStandardStyleId());
    ASSERT_NE(0, back.GetColHeaderStyleId());
    ASSERT_NE(0, back.GetRowHeaderStyleId());
    const CGXStyle* pStandard = nullptr;
    ASSERT_TRUE(back.LookupBaseStyle(back.GetStandardStyleId(), pStandard));
    EXPECT_STREQ("std", pStandard->GetValue());
    // The standard style is completed with the defaults of what it lacks.
    EXPECT_TRUE(pStandard->GetInclude(gxWrapText));
    const CGXStyle* pMine = nullptr;
    ASSERT_TRUE(back.LookupBaseStyle(back.BaseStyleIdOfName("Mine"), pMine));
    EXPECT_STREQ("mine", pMine->GetValue());
    // The base-style link is checked against back's own standard id, not the id in map.
    EXPECT_EQ(back.GetStandardStyleId(), pMine->GetBaseStyle());

    CGXStylesMap none;
    none.m_strSection = "No Such Styles";
    EXPECT_FALSE(none.ReadProfile());
}

TEST_P(Profile, LongKeyListsAreReadWhole)
{
    // Far more names than a fixed 1,023-character list would hold.
    CGXStylesMap map;
    CGXStyle style;
    // Each name is 41 characters, so 60 of them make about 2,460 characters of key names before
    // separators.
    for (int i = 0; i < 60; ++i) {
        CString name;
        name.Format("A base style with a long name, number %03d", i);
        style.SetValue(name);
        // AddBaseStyle answers 0 on failure, so each name must get an id.
        ASSERT_NE(0, map.AddBaseStyle(name, style));
    }
    map.WriteProfile();
    CGXStylesMap back;
    ASSERT_TRUE(back.ReadProfile());
    EXPECT_EQ(60, back.GetBaseStyleCount());
    // The last name written is found, so the list was not cut short.
    EXPECT_NE(0, back.BaseStyleIdOfName("A base style with a long name, number 059"));
}

TEST_P(Profile, UserAttributesUnderTheirIds)
{
    CGXUserAttributeMap map;
    // Each attribute is stored under a key made of "UA" and its id, as the checks below show.
    map.PutAttribute(20100, new CGXUserAttribute("first"));
    map.PutAttribute(7, new CGXUserAttribute("12"));
    map.WriteProfile("Attributes");
    EXPECT_STREQ("first", Get("Attributes", "UA20100"));
    EXPECT_STREQ("12", Get("Attributes", "UA7"));
}

// Runs every TEST_P above once per store, with StoreName naming each run.
INSTANTIATE_TEST_SUITE_P(Stores, Profile, ::testing::Values(Store::registry, Store::ini),
                         StoreName);
