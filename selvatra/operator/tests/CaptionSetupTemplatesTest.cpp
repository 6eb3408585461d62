// The Close Caption Setup pages' templates as the system's property sheet shows them (at the
// sheet's dialog font): every control of every page lies inside the page's part of the sheet
// and is the window found at its own centre, so it can be seen and clicked.
#include <gtest/gtest.h>

#include "framework.h"

#include <string>
#include <vector>

#include "CaptionSetupResource.h"

namespace {

// Runs script on the sheet once it is up; later modal windows are cancelled unseen.
class SheetRun
{
public:
    explicit SheetRun(std::function<void(CWnd*)> script) : m_script(std::move(script))
    {
        m_previous = AfxSetModalAnswerer([this](const AFX_MODAL_REQUEST&) {
            if (!m_script)
                return AFX_MODAL_REPLY::Answer(IDCANCEL);
            AFX_MODAL_REPLY reply = AFX_MODAL_REPLY::Script(std::move(m_script));
            m_script = nullptr;
            return reply;
        });
    }
    ~SheetRun() { AfxSetModalAnswerer(m_previous); }

private:
    std::function<void(CWnd*)> m_script;
    AFX_MODAL_ANSWERER m_previous;
};

struct ControlPlace
{
    int id;
    std::string text;
    RECT rect; // in screen coordinates
};

// The page's own controls (not the edit fields inside its combo boxes).
std::vector<ControlPlace> Controls(HWND page)
{
    std::vector<ControlPlace> controls;
    for (HWND hWnd = ::GetWindow(page, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        char text[64] = "";
        ::GetWindowTextA(hWnd, text, sizeof text);
        ControlPlace place = {::GetDlgCtrlID(hWnd), text, {}};
        ::GetWindowRect(hWnd, &place.rect);
        controls.push_back(place);
    }
    return controls;
}

// Checks the controls of the sheet's current page against what the sheet shows of it.
void ExpectEveryControlShown(CPropertySheet& sheet, int pageIndex, size_t expectedControls)
{
    CPropertyPage* page = sheet.GetPage(pageIndex);
    ASSERT_TRUE(sheet.SetActivePage(pageIndex));
    ASSERT_TRUE(page->GetSafeHwnd());
    // The page's part of the sheet: the page window, clipped to the sheet's client area
    // above its buttons.
    RECT shown, sheetClient;
    ::GetWindowRect(page->m_hWnd, &shown);
    ::GetClientRect(sheet.m_hWnd, &sheetClient);
    ::MapWindowPoints(sheet.m_hWnd, nullptr, reinterpret_cast<POINT*>(&sheetClient), 2);
    RECT okButton;
    ASSERT_TRUE(::GetWindowRect(::GetDlgItem(sheet.m_hWnd, IDOK), &okButton));
    sheetClient.bottom = okButton.top;
    ::IntersectRect(&shown, &shown, &sheetClient);

    const std::vector<ControlPlace> controls = Controls(page->m_hWnd);
    EXPECT_EQ(controls.size(), expectedControls) << "page " << pageIndex;
    for (const ControlPlace& c : controls) {
        SCOPED_TRACE("page " + std::to_string(pageIndex) + ", control " + std::to_string(c.id) +
                     " \"" + c.text + "\"");
        RECT inside;
        ::IntersectRect(&inside, &c.rect, &shown);
        EXPECT_TRUE(::EqualRect(&inside, &c.rect))
            << "control (" << c.rect.left << "," << c.rect.top << ")-(" << c.rect.right << ","
            << c.rect.bottom << ") leaves the page's part of the sheet (" << shown.left << ","
            << shown.top << ")-(" << shown.right << "," << shown.bottom << ")";
        if (c.id == -1 || c.id == 0xFFFF)
            continue; // a label or group box: seen is enough
        const POINT centre = {(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2};
        HWND hit = ::WindowFromPoint(centre);
        // A combo box's centre may be its edit field.
        if (hit && ::GetParent(hit) != page->m_hWnd)
            hit = ::GetParent(hit);
        EXPECT_EQ(hit ? ::GetDlgCtrlID(hit) : 0, c.id) << "another window covers its centre";
    }
}

} // namespace

TEST(CaptionSetupTemplates, EveryControlOfEveryPageIsInsideTheSheet)
{
    // The templates are Selvatra's, found through the resource chain it joins when loaded.
    ASSERT_TRUE(::LoadLibraryA("Selvatra.dll"));
    CPropertySheet sheet("Closed Caption Setup");
    CPropertyPage port(IDD_CAPTION_PORT), encoder(IDD_CAPTION_ENCODER), chars(IDD_CAPTION_CHARS);
    sheet.AddPage(&port);
    sheet.AddPage(&encoder);
    sheet.AddPage(&chars);
    bool ran = false;
    SheetRun run([&](CWnd*) {
        ran = true;
        sheet.ShowWindow(SW_SHOWNORMAL);
        sheet.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // Port: 7 labels and lists, 2 group boxes, 3 checks; encoder: 20 controls;
        // replacement characters: the master switch and 32 rows of a check and a field.
        ExpectEveryControlShown(sheet, 0, 15);
        ExpectEveryControlShown(sheet, 1, 20);
        ExpectEveryControlShown(sheet, 2, 65);
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(ran);
}
