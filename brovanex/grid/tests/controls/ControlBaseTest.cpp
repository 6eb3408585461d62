// The control base: writing text into cells, validation against the style's limits,
// choice-list searches and a control without children.
#include "GridFixture.h"
#include "controls/GXStatic.h"
#include <gtest/gtest.h>

namespace {
// A control whose editing state the test sets.
class CEditingControl : public CGXStatic
{
public:
    using CGXStatic::CGXStatic;
    // The editing state comes from the three public fields below rather than from a window, so
    // each case can say whether the control counts as active, modified, and what text it is
    // editing.
    BOOL IsActive() override { return m_bActive; }
    BOOL GetModify() override { return m_bModified; }
    BOOL GetEditText(CString& strText) override
    {
        strText = m_strText;
        return TRUE;
    }
    BOOL m_bActive = TRUE, m_bModified = TRUE;
    CString m_strText;
};

class ControlBase : public CGridFixture<>
{
protected:
    ControlBase() : CGridFixture<>(20, 10) { }
};
} // namespace

TEST_F(ControlBase, WrittenTextIsCutToTheMaximumLengthAndRefusedWhenReadOnly)
{
    grid().SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetMaxLength(3));
    CGXControl* pControl = grid().LookupControl(52513);
    EXPECT_TRUE(pControl->WriteCellText(2, 2, "abcdef", GX_INVALIDATE));
    EXPECT_STREQ("abc", grid().GetValueRowCol(2, 2));
    grid().SetStyleRange(CGXRange(2, 3, 2, 3), CGXStyle().SetReadOnly(TRUE));
    EXPECT_FALSE(pControl->WriteCellText(2, 3, "x", GX_INVALIDATE));
    EXPECT_STREQ("", grid().GetValueRowCol(2, 3));
}

TEST_F(ControlBase, ValidationChecksTheStylesLimitsOnlyForEditedText)
{
    CGXStyle limits;
    // Attribute 51011 holds the limit 10 and 51013 the warning text that a failed validation must
    // leave as the grid's pending message.
    limits.SetUserAttribute(51011, "10").SetUserAttribute(51013, "At least ten");
    grid().SetStyleRange(CGXRange(3, 2, 3, 2), limits);
    CEditingControl control(&grid());
    control.Init(3, 2);
    struct Case
    {
        const char* pszText;
        BOOL bActive;
        BOOL bValid;
    } cases[] = {{"9.5", TRUE, FALSE},
                 {"10", TRUE, TRUE},
                 {"", TRUE, TRUE},
                 {"9", FALSE, TRUE},
                 {"abc", TRUE, FALSE}};
    // The warning text is cleared before each case so the message seen belongs to that case alone.
    // "9.5" and "abc" fail; "10" passes at the limit; empty text passes; "9" passes only because
    // the control is inactive, so nothing is checked.
    for (const Case& c : cases) {
        control.m_strText = c.pszText;
        control.m_bActive = c.bActive;
        grid().SetWarningText("");
        EXPECT_EQ(c.bValid, control.ValidateCellValue()) << c.pszText;
        EXPECT_STREQ(c.bValid ? "" : "At least ten", grid().m_strPendingMessage) << c.pszText;
    }
    control.Reset();
}

TEST_F(ControlBase, ChoiceLinesAreFoundByIndexAndByText)
{
    CGXControl* pControl = grid().LookupControl(52513);
    // Lines end at "\r\n", "\n" or "\r", giving four lines, so index 2 is "Cherry". Index 4 is
    // past the last line (3), so the call fails and leaves the string empty; a null list fails
    // too.
    const char* pszChoices = "Apple\r\nbanana\nCherry\rDate";
    CString str;
    EXPECT_TRUE(pControl->GetChoiceLine(str, pszChoices, 2));
    EXPECT_STREQ("Cherry", str);
    EXPECT_FALSE(pControl->GetChoiceLine(str, pszChoices, 4));
    EXPECT_STREQ("", str);
    EXPECT_FALSE(pControl->GetChoiceLine(str, nullptr, 0));
    struct Case
    {
        const char* pszText;
        BOOL bExact;
        int nIndex;
        const char* pszLine;
    } cases[] = {{"BANANA", TRUE, 1, "banana"},
                 {"ch", FALSE, 2, "Cherry"},
                 {"ch", TRUE, -1, ""},
                 {"", FALSE, -1, ""},
                 {"Fig", FALSE, -1, ""}};
    // Matching ignores case ("BANANA" finds "banana"). Without bExact a prefix is enough ("ch"
    // gives 2, "Cherry"); with it "ch" finds nothing. An empty text finds nothing either way; a
    // miss gives -1 and empty text.
    for (const Case& c : cases) {
        EXPECT_EQ(c.nIndex, pControl->FindChoiceLine(str, c.pszText, pszChoices, c.bExact))
            << c.pszText;
        EXPECT_STREQ(c.pszLine, str) << c.pszText;
    }
}

TEST_F(ControlBase, AControlWithoutChildrenOrTipsAnswersNothing)
{
    CGXStatic control(&grid());
    // Init binds the control to cell (2,2); the button presses below return FALSE because nothing
    // in the cell takes them, and Reset must clear the binding again.
    control.Init(2, 2);
    EXPECT_EQ(0, control.GetCount());
    EXPECT_EQ(nullptr, control.GetActiveChild());
    EXPECT_FALSE(control.LButtonDown(0, control.GetCellRect(2, 2).CenterPoint()));
    EXPECT_FALSE(control.RButtonDown(0, control.GetCellRect(2, 2).CenterPoint()));
    EXPECT_EQ(0x7FFFFFFF, control.GetCellTipKind(2, 2, grid().GetCachedCellStyle(2, 2)));
    EXPECT_TRUE(control.IsInitRowCol(2, 2));
    control.Reset();
    EXPECT_FALSE(control.IsInit());
}
