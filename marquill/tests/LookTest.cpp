// The program's look: every toolbar shows a picture of its own for each button, the windows
// carry their icons, and screenshots of the main frame with a script open and with a show
// open are kept under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShowTestSupport.h"
#include "fw/gdi_guard.h"
#include "fw/safe_save.h"

namespace {

using Pixels = std::vector<COLORREF>;

// The picture of one toolbar button as the bar draws it enabled: its image over the face.
Pixels ButtonPicture(CToolBar& bar, int index)
{
    TBBUTTON button = {};
    bar.SendMessage(TB_GETBUTTON, (WPARAM)index, (LPARAM)&button);
    HIMAGELIST images = (HIMAGELIST)bar.SendMessage(TB_GETIMAGELIST);
    int cx = 0, cy = 0;
    if (images == nullptr || !::ImageList_GetIconSize(images, &cx, &cy))
        return {};
    CClientDC screen(nullptr);
    CGdiMemoryDC dc(screen.GetSafeHdc());
    CGdiHandle<HBITMAP> bitmap(::CreateCompatibleBitmap(screen.GetSafeHdc(), cx, cy));
    CGdiSelection select(dc.Get(), bitmap.Get());
    CGdiHandle<HBRUSH> face(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));
    RECT all = {0, 0, cx, cy};
    ::FillRect(dc.Get(), &all, face.Get());
    if (!::ImageList_Draw(images, button.iBitmap, dc.Get(), 0, 0, ILD_NORMAL))
        return {};
    Pixels pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pixels.push_back(::GetPixel(dc.Get(), x, y));
    return pixels;
}

size_t ColoursBesideTheFace(const Pixels& pixels)
{
    std::set<COLORREF> colours(pixels.begin(), pixels.end());
    colours.erase(::GetSysColor(COLOR_BTNFACE));
    return colours.size();
}

// A 24-bit bitmap file of the screen under the window, saved beside the build's programs.
bool SaveScreenshot(CWnd& wnd, const char* name, std::string& path)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    CClientDC screen(nullptr);
    CGdiMemoryDC dc(screen.GetSafeHdc());
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = rect.Width();
    info.bmiHeader.biHeight = rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    CGdiHandle<HBITMAP> bitmap(
        ::CreateDIBSection(screen.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.Get())
        return false;
    CGdiSelection select(dc.Get(), bitmap.Get());
    ::BitBlt(dc.Get(), 0, 0, rect.Width(), rect.Height(), screen.GetSafeHdc(), rect.left, rect.top,
             SRCCOPY);
    ::GdiFlush();
    const DWORD stride = ((rect.Width() * 3 + 3) / 4) * 4;
    const DWORD size = stride * rect.Height();
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + size;
    std::string bytes((const char*)&file, sizeof file);
    bytes.append((const char*)&info.bmiHeader, sizeof info.bmiHeader);
    bytes.append((const char*)bits, size);

    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe);
    folder = folder.substr(0, folder.rfind('\\')) + "\\..\\screenshots";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    path = folder + "\\" + name;
    return AfxSafeSaveFile(path.c_str(), bytes.data(), bytes.size()) != FALSE;
}

class Look : public ShowFixture
{
protected:
    // Every toolbar of the frame with its name, the rundown's shown by a show.
    std::vector<std::pair<const char*, CToolBar*>> Toolbars()
    {
        CMainFrame* frame = Frame();
        return {{"main", &frame->m_wndToolBar},
                {"formatting", &frame->m_wndButtonBar},
                {"rundown", &frame->m_wndRundownToolBar},
                {"PowerPoint", &frame->m_wndPowerPointBar},
                {"Headers", &frame->m_wndHeadersBar}};
    }
    // The frame drawn on the screen, on top of the others.
    void ShowFrame()
    {
        Frame()->ShowWindow(SW_SHOWNORMAL);
        Frame()->SetWindowPos(&CWnd::wndTop, 0, 0, 1000, 700, SWP_SHOWWINDOW);
        Frame()->RecalcLayout();
        Frame()->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN |
                                  RDW_FRAME);
        Pump();
        ::GdiFlush();
    }
};

TEST_F(Look, EveryToolbarButtonShowsAPictureOfItsOwn)
{
    for (auto& [name, bar] : Toolbars()) {
        SCOPED_TRACE(name);
        ASSERT_NE(bar->GetSafeHwnd(), nullptr);
        std::vector<Pixels> pictures;
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            if (bar->GetButtonStyle(i) & TBBS_SEPARATOR)
                continue; // separators, and the boxes that stand over them
            SCOPED_TRACE(bar->GetItemID(i));
            Pixels picture = ButtonPicture(*bar, i);
            ASSERT_FALSE(picture.empty());
            // A picture with shading, not a blank, a glyph or a letter in a box.
            EXPECT_GE(ColoursBesideTheFace(picture), 6u);
            for (const Pixels& other : pictures)
                EXPECT_NE(picture, other);
            pictures.push_back(picture);
        }
        EXPECT_GE(pictures.size(), 4u);
    }
}

TEST_F(Look, TheProgramAndItsScriptWindowsHaveIconsAtBothSizes)
{
    for (int id : {IDI_MARQUILL, IDR_SCRIPTTYPE_PP, IDR_SCRIPTTYPE}) {
        SCOPED_TRACE(id);
        for (int size : {16, 32}) {
            HICON icon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id),
                                             IMAGE_ICON, size, size, 0);
            ASSERT_NE(icon, nullptr) << size;
            ICONINFO parts = {};
            ASSERT_TRUE(::GetIconInfo(icon, &parts));
            BITMAP colour = {};
            ::GetObjectA(parts.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, size);
            ::DeleteObject(parts.hbmColor);
            ::DeleteObject(parts.hbmMask);
            ::DestroyIcon(icon);
        }
    }
    // The main window's class and a script window's class carry them.
    EXPECT_NE(::GetClassLongPtrA(Frame()->m_hWnd, GCLP_HICON), 0);
    ASSERT_NE(NewScript(), nullptr);
    CFrameWnd* child = Frame()->GetActiveFrame();
    ASSERT_NE(child, Frame());
    const ULONG_PTR scriptIcon = ::GetClassLongPtrA(child->m_hWnd, GCLP_HICON);
    EXPECT_NE(scriptIcon, 0);
    EXPECT_NE(scriptIcon, ::GetClassLongPtrA(Frame()->m_hWnd, GCLP_HICON));
}

TEST_F(Look, ScreenshotsOfAScriptAndAShow)
{
    const std::string script =
        WriteScript("Lead.rtf",
                    "\\b Good evening.\\b0  Tonight: the river bridge reopens, "
                    "\\i a new mayor\\i0  is sworn in, and the weather turns.");
    ASSERT_NE(Open(script), nullptr);
    ShowFrame();
    std::string path;
    ASSERT_TRUE(SaveScreenshot(*Frame(), "main-frame-script.bmp", path)) << path;
    std::printf("screenshot: %s\n", path.c_str());

    view->OnNewShow();
    ModalQueue modal;
    modal.Then(FileAnswer(script)).Then(NewScriptAnswer("Lead", "Anna"));
    ASSERT_EQ(view->FileAddInsert(0, 0, 0, 0), 1);
    ShowFrame();
    ASSERT_TRUE(::IsWindowVisible(Frame()->m_wndRundownBar.m_hWnd));
    ASSERT_TRUE(::IsWindowVisible(Frame()->m_wndRundownToolBar.m_hWnd));
    ASSERT_TRUE(SaveScreenshot(*Frame(), "main-frame-show.bmp", path)) << path;
    std::printf("screenshot: %s\n", path.c_str());
}

} // namespace
