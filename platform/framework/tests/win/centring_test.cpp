// Modal windows open centred on their owner: a dialog from a template, a property sheet and
// the common font and colour dialogs.
#include <gtest/gtest.h>

#include "dialog_test_res.h"
#include "fw/commdlg.h"
#include "modal_support.h"

#include <functional>

namespace {

class COnePage : public CPropertyPage
{
public:
    COnePage() : CPropertyPage(IDD_PAGE_THIRD) { }
};

// Where each kind of modal window opens when the owner stands off the screen's centre.
TEST(Centring, ModalWindowsOpenCentredOnTheirOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 40, 30, 900, 700,
                               nullptr, nullptr));
    CRect ownerRect;
    owner.GetWindowRect(&ownerRect);

    struct Case
    {
        const char* kind;
        std::function<INT_PTR()> run;
    };
    COnePage page;
    CPropertySheet sheet("Setup", &owner);
    sheet.AddPage(&page);
    CDialog dialog(IDD_OPTIONS, &owner);
    LOGFONTA lf = {};
    lf.lfHeight = -16;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    CFontDialog font(&lf, CF_SCREENFONTS | CF_EFFECTS, nullptr, &owner);
    CColorDialog colour(RGB(10, 20, 30), 0, &owner);
    const Case cases[] = {
        {"property sheet", [&] { return sheet.DoModal(); }},
        {"dialog", [&] { return dialog.DoModal(); }},
        {"font dialog", [&] { return font.DoModal(); }},
        {"colour dialog", [&] { return colour.DoModal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CModalReplies modal;
        CRect shown;
        modal.Script([&](CWnd* pWnd) {
            pWnd->GetWindowRect(&shown);
            PressButton(pWnd, IDCANCEL);
        });
        EXPECT_EQ(c.run(), IDCANCEL);
        ASSERT_FALSE(shown.IsRectEmpty());
        EXPECT_NEAR(shown.CenterPoint().x, ownerRect.CenterPoint().x, 1);
        EXPECT_NEAR(shown.CenterPoint().y, ownerRect.CenterPoint().y, 1);
    }
    owner.DestroyWindow();
}

} // namespace
