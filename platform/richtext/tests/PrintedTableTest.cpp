// A table's borders on the printed page: every rule the screen shows, on the page device and
// in the page shown as small as a print preview shows it.
#include "PageImage.h"
#include "richtext/TXTextControl.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintedTable, EveryBorderTheScreenShowsIsOnThePageAndInItsPreview)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "printed table", WS_OVERLAPPEDWINDOW, 0, 0, 520, 400,
                                nullptr, nullptr));
    CTXTextControl control;
    ASSERT_TRUE(control.Create(&parent, 0xBEEF, CRect(0, 0, 500, 360), nullptr));
    const int rows = 3, columns = 3;
    ASSERT_TRUE(control.Core().InsertTable(rows, columns, 6000)); // empty, bordered cells
    control.SyncWithCore(false);
    // What the screen shows: the left edge and each cell's right edge, on every row.
    const CTXLine& first = control.Layout().Lines()[0];
    ASSERT_TRUE(first.borders);
    ASSERT_EQ(static_cast<size_t>(columns + 1), first.cellEdges.size());

    CPageDevice device; // a Letter page at 300 dots an inch
    ASSERT_TRUE(PrintFirstPage(control, device));

    for (int width : {2550, 850, 500}) { // the page itself, a preview's page and a smaller one
        SCOPED_TRACE(width);
        const PageImage image(device.GetPage(0), width, width * 11 / 8.5);
        EXPECT_EQ(columns + 1, image.Rules(true));
        // The rules between rows lie side by side: top, between each two rows, bottom.
        EXPECT_EQ(rows + 1, image.Rules(false));
    }
    control.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
