// The program's look: every toolbar shows a picture of its own for each button, the rundown's
// in colour and looking disabled when disabled, every button and box of a bar (the print
// preview's among them) explains itself in the status bar and a tool tip when the mouse rests
// on it (the rundown's cells, on a bar too, are no command), the windows carry their icons,
// and screenshots of the main frame with a script open and with a show open are kept under
// the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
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

// The picture of a toolbar button as the bar itself draws it, enabled or disabled.
Pixels DrawnButton(CToolBar& bar, int index, bool enabled)
{
    bar.SendMessage(TB_ENABLEBUTTON, bar.GetItemID(index), MAKELONG(enabled ? TRUE : FALSE, 0));
    CRect client, rect;
    bar.GetClientRect(&client);
    bar.GetItemRect(index, &rect);
    CClientDC screen(nullptr);
    CGdiMemoryDC dc(screen.GetSafeHdc());
    // The bar draws every button, also those its docked width leaves out of sight.
    CGdiHandle<HBITMAP> bitmap(::CreateCompatibleBitmap(screen.GetSafeHdc(),
                                                        std::max(client.right, rect.right),
                                                        std::max(client.bottom, rect.bottom)));
    CGdiSelection select(dc.Get(), bitmap.Get());
    bar.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.Get(), PRF_CLIENT | PRF_ERASEBKGND);
    Pixels pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(::GetPixel(dc.Get(), x, y));
    return pixels;
}

// Pixels of a clear colour (not white, grey or black): what tells a picture from a blank.
size_t ColourfulPixels(const Pixels& pixels)
{
    return std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) {
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        return std::max({r, g, b}) - std::min({r, g, b}) >= 64;
    });
}

size_t DifferingPixels(const Pixels& a, const Pixels& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// The tool tip window the thread shows; null while none shows.
HWND ShownToolTipWindow()
{
    HWND shown = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM p) -> BOOL {
            char cls[32] = {};
            ::GetClassNameA(h, cls, sizeof cls);
            if (strcmp(cls, TOOLTIPS_CLASSA) != 0 || !::IsWindowVisible(h))
                return TRUE;
            *(HWND*)p = h;
            return FALSE;
        },
        (LPARAM)&shown);
    return shown;
}

// The text of the tool tip the thread shows; empty while none shows.
std::string ShownToolTip()
{
    char shown[256] = {};
    if (HWND tip = ShownToolTipWindow())
        ::SendMessageA(tip, WM_GETTEXT, sizeof shown, (LPARAM)shown);
    return shown;
}

// Whether the tool tip the thread shows is wide enough for its whole text, in its own font.
bool ShownToolTipFitsItsText()
{
    HWND shown = ShownToolTipWindow();
    if (shown == nullptr)
        return false;
    const std::string text = ShownToolTip();
    CWindowDC dc(CWnd::FromHandle(shown));
    CGdiSelection font(dc.GetSafeHdc(), (HGDIOBJ)::SendMessageA(shown, WM_GETFONT, 0, 0));
    SIZE size = {};
    ::GetTextExtentPoint32A(dc.GetSafeHdc(), text.c_str(), (int)text.size(), &size);
    RECT client = {};
    ::GetClientRect(shown, &client);
    return size.cx <= client.right;
}

// The mouse moved onto a point of the screen, as a person moves it.
void MoveMouseTo(POINT point)
{
    ::SetCursorPos(point.x, point.y);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (point.x * 65535) / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = (point.y * 65535) / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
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
    // Rests the real mouse on each item (a command and its place on the screen): the main
    // frame's status bar shows the command's prompt and a tool tip its tip.
    void ExpectExplained(CMainFrame* frame, const std::vector<std::pair<UINT, CRect>>& items)
    {
        for (const auto& [id, rect] : items) {
            SCOPED_TRACE(id);
            CString full, prompt, tip;
            full.LoadString(id);
            AfxExtractSubString(prompt, full, 0, '\n');
            AfxExtractSubString(tip, full, 1, '\n');
            ASSERT_FALSE(prompt.IsEmpty()) << "no status prompt";
            ASSERT_FALSE(tip.IsEmpty()) << "no tool tip";
            MoveMouseTo(rect.CenterPoint());
            EXPECT_TRUE(PumpAsTheProgramUntil([&] {
                return frame->m_wndStatusBar.GetPaneText(0) == prompt &&
                    ShownToolTip() == (LPCSTR)tip;
            })) << "status bar \""
                << (LPCSTR)frame->m_wndStatusBar.GetPaneText(0) << "\", tool tip \""
                << ShownToolTip() << "\"";
            EXPECT_TRUE(ShownToolTipFitsItsText()) << "the tip \"" << ShownToolTip() << "\" is cut";
        }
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

TEST_F(Look, TheRundownsButtonsShowTheirCommandsInColourAndLookDisabledWhenDisabled)
{
    view->OnNewShow();
    ShowFrame();
    CToolBar& bar = Frame()->m_wndRundownToolBar;
    ASSERT_TRUE(::IsWindowVisible(bar.m_hWnd));
    int buttons = 0;
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
        if (bar.GetButtonStyle(i) & TBBS_SEPARATOR)
            continue;
        SCOPED_TRACE(bar.GetItemID(i));
        const Pixels enabled = DrawnButton(bar, i, true);
        const Pixels disabled = DrawnButton(bar, i, false);
        ASSERT_FALSE(enabled.empty());
        // An emblem or picture in colour, not a blank white page that reads as disabled.
        EXPECT_GE(ColourfulPixels(enabled), 12u);
        EXPECT_GE(DifferingPixels(enabled, disabled), 12u);
        ++buttons;
    }
    EXPECT_EQ(buttons, 6);
}

TEST_F(Look, EveryButtonAndBoxOfEveryBarExplainsItselfWhenTheMouseRestsOnIt)
{
    // A show open, so the rundown's toolbar shows; the Headers bar docked into view.
    view->OnNewShow();
    CMainFrame* frame = Frame();
    ShowFrame();
    frame->DockControlBar(&frame->m_wndHeadersBar, AFX_IDW_DOCKBAR_TOP);
    frame->ShowControlBar(&frame->m_wndHeadersBar, TRUE, FALSE);
    frame->RecalcLayout();
    Pump();
    int buttons = 0, boxes = 0;
    for (auto& [name, bar] : Toolbars()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(::IsWindowVisible(bar->m_hWnd));
        // Its buttons, then the controls that stand on it (the formatting bar's boxes).
        std::vector<std::pair<UINT, CRect>> items;
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            if (bar->GetButtonStyle(i) & TBBS_SEPARATOR)
                continue; // separators, and the boxes that stand over them
            CRect rect;
            bar->GetItemRect(i, &rect);
            bar->ClientToScreen(&rect);
            items.push_back({bar->GetItemID(i), rect});
            ++buttons;
        }
        for (HWND child = ::GetWindow(bar->m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child))
                continue;
            CRect rect;
            ::GetWindowRect(child, &rect);
            items.push_back({(UINT)::GetDlgCtrlID(child), rect});
            ++boxes;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectExplained(frame, items));
    }
    EXPECT_GE(buttons, 35);
    EXPECT_EQ(boxes, 2) << "the formatting bar's font and size";
}

TEST_F(Look, TheRundownsCellsLeaveTheStatusBarIdleAndShowNoToolTip)
{
    // The rundown is a bar too, but its grid is no command: from a toolbar button's prompt,
    // the mouse over the cells brings the idle text back, and no tip shows.
    view->OnNewShow();
    CMainFrame* frame = Frame();
    ShowFrame();
    CToolBar& toolbar = frame->m_wndToolBar;
    CRect button, cells;
    toolbar.GetItemRect(0, &button);
    toolbar.ClientToScreen(&button);
    CString full, prompt;
    full.LoadString(toolbar.GetItemID(0));
    AfxExtractSubString(prompt, full, 0, '\n');
    MoveMouseTo(button.CenterPoint());
    ASSERT_TRUE(
        PumpAsTheProgramUntil([&] { return frame->m_wndStatusBar.GetPaneText(0) == prompt; }));
    view->m_Grid.GetWindowRect(&cells);
    MoveMouseTo(cells.CenterPoint());
    EXPECT_TRUE(PumpAsTheProgramUntil([&] {
        return frame->m_wndStatusBar.GetPaneText(0) == "Ready" && ShownToolTip().empty();
    })) << "status bar \""
        << (LPCSTR)frame->m_wndStatusBar.GetPaneText(0) << "\", tool tip \"" << ShownToolTip()
        << "\"";
}

TEST_F(Look, EveryButtonOfThePreviewBarExplainsItselfWhenTheMouseRestsOnIt)
{
    CMainFrame* frame = Frame();
    view->OnNewShow();
    CTXWordsDoc* script = NewScript();
    ASSERT_NE(script, nullptr);
    // Pages enough for Next Page and two pages to be there.
    std::string text;
    for (int line = 0; line < 150; ++line)
        text += "The bridge reopens tonight\r\n";
    CTXTextControl* control = script->GetScriptView()->GetTextControl();
    control->SetSel(0, -1);
    control->ReplaceSel(text.c_str());
    control->SetSel(0, 0);
    ShowFrame();

    // A script's preview (in the main frame), then the rundown's (in a print frame of its own).
    for (const bool rundown : {false, true}) {
        SCOPED_TRACE(rundown ? "the rundown's preview" : "a script's preview");
        if (rundown)
            view->m_Grid.SetFocus();
        else
            control->SetFocus();
        Command(ID_FILE_PRINT_PREVIEW);
        CFrameWnd* previewing = rundown ? static_cast<CFrameWnd*>(frame->MDIGetActive())
                                        : static_cast<CFrameWnd*>(frame);
        ASSERT_NE(previewing, nullptr);
        ASSERT_NE(previewing->m_pPreviewState, nullptr);
        CWnd* bar = previewing->GetDlgItem(AFX_IDW_PREVIEW_BAR);
        ASSERT_NE(bar, nullptr);
        previewing->RedrawWindow(nullptr, nullptr,
                                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        // The message bar stays, for the bar's prompts and the pages shown.
        ASSERT_TRUE(frame->m_wndStatusBar.IsWindowVisible());
        std::vector<std::pair<UINT, CRect>> items;
        for (HWND child = ::GetWindow(bar->m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            CRect rect;
            ::GetWindowRect(child, &rect);
            if (::IsWindowVisible(child))
                items.push_back({(UINT)::GetDlgCtrlID(child), rect});
        }
        EXPECT_EQ(items.size(), 7u);
        // The bar's buttons as idle time leaves them: disabled ones too (Prev Page on the
        // first page, Zoom Out zoomed out).
        bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar->m_hWnd, AFX_ID_PREVIEW_PREV)));
        ASSERT_NO_FATAL_FAILURE(ExpectExplained(frame, items));
        // Off the bar, the message bar is idle again.
        CRect pages;
        previewing->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&pages);
        MoveMouseTo(pages.CenterPoint());
        EXPECT_TRUE(PumpAsTheProgramUntil([&] {
            return frame->m_wndStatusBar.GetPaneText(0) == "Ready";
        })) << "status bar \""
            << (LPCSTR)frame->m_wndStatusBar.GetPaneText(0) << "\"";
        // Closed: (the rundown's print frame goes with its preview) the main frame is the
        // program's main window again, not previewing, and its message bar is idle.
        Command(AFX_ID_PREVIEW_CLOSE);
        ASSERT_EQ(m_app.m_pMainWnd, frame);
        ASSERT_EQ(frame->m_pPreviewState, nullptr);
        EXPECT_TRUE(
            PumpAsTheProgramUntil([&] { return frame->m_wndStatusBar.GetPaneText(0) == "Ready"; }));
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
