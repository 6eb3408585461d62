// The library's texts: every entry of its string table is found by its id, natively (where
// the table is compiled in and searched in id order) as well as from the resources.
#include "core/GXResourceString.h"
#include <gtest/gtest.h>

namespace {
struct TableText
{
    UINT nID;
    const char* pszText;
};
const TableText kTableTexts[] = {
#define GX_STRING(id, text) {id, text},
#include "res/GXStringTable.inc"
#undef GX_STRING
};
} // namespace

TEST(GridResourceStrings, EveryTextOfTheTableIsFoundByItsId)
{
    for (const TableText& entry : kTableTexts) {
        CString strText;
        EXPECT_TRUE(GXLoadString(entry.nID, strText)) << entry.nID;
        EXPECT_STREQ(entry.pszText, strText) << entry.nID;
    }
}
