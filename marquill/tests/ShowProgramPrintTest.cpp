// The rundown previewed while a script window is open, through the program: the show's own
// Print Preview is reached from the rundown (its context menu, or the toolbar while the
// rundown has the keys) and opens in a maximised frame of its own; with the keys in the
// script the toolbar previews the script. Closing the preview leaves the script window as
// it was.
#include "ShowProgramFixture.h"

namespace {

constexpr char kPrintFrameCaption[] = "Header/Footer Print Preview";

enum class Route {
    ToolbarFromRundown, // a click in the rundown, then the toolbar's Print Preview
    ContextMenu, // the rundown's context menu, Print Preview
    ToolbarFromScript, // the toolbar's Print Preview with the keys in the script
};

struct PreviewCase
{
    const char* name;
    Route route;
    bool showPreviewed; // the rundown is previewed (else the script is)
};

// True when the rundown's context menu in the program's resources holds the command.
bool RundownMenuOffers(UINT command)
{
    HMODULE program = ::LoadLibraryExA((ProgramFolder() + "Marquill.exe").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE);
    HMENU menu =
        program != nullptr ? ::LoadMenuA(program, MAKEINTRESOURCEA(IDR_RUNDOWN_CONTEXT)) : nullptr;
    HMENU popup = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
    bool offered = false;
    for (int i = 0; popup != nullptr && i < ::GetMenuItemCount(popup); ++i)
        offered = offered || ::GetMenuItemID(popup, i) == command;
    if (menu != nullptr)
        ::DestroyMenu(menu);
    if (program != nullptr)
        ::FreeLibrary(program);
    return offered;
}

class ShowProgramPrint : public ShowProgram, public ::testing::WithParamInterface<PreviewCase>
{ };

TEST_P(ShowProgramPrint, PrintPreviewShowsWhatHasTheKeys)
{
    const PreviewCase& c = GetParam();
    WriteScript("Lead.rtf", "Lead story.");
    WriteScript("Weather.rtf", "Sun.");
    const std::string show = WriteShow("print.shw", kTwoScripts);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenShow(show));
    // Lead open in a script window, with the keys.
    ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(1, 0));
    PressKeys({VK_CONTROL, VK_SHIFT, 'O'});
    HWND script = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        script = FindScriptWindow("Lead");
        return script != nullptr && ::IsChild(script, gui.hwndFocus) &&
            gui.hwndCaret == gui.hwndFocus;
    }));
    const BOOL zoomed = ::IsZoomed(script);

    switch (c.route) {
    case Route::ToolbarFromRundown:
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(2, ColSlug));
        Command(ID_FILE_PRINT_PREVIEW);
        break;
    case Route::ContextMenu:
        // The menu offers it; the seam chooses it, as the user would.
        EXPECT_TRUE(RundownMenuOffers(ID_FILE_PRINT_PREVIEW));
        EXPECT_TRUE(RundownMenuOffers(ID_FILE_PRINT));
        m_answers.Then(ID_FILE_PRINT_PREVIEW);
        RightClickClient(m_grid, CellPoint(2, ColSlug));
        break;
    case Route::ToolbarFromScript:
        Command(ID_FILE_PRINT_PREVIEW);
        break;
    }
    // The preview's Close button: in the rundown's print frame, or in the main frame.
    const HWND close = WaitForPreviewClose(m_main, *m_program);
    ASSERT_NE(close, nullptr) << Describe(FindChildById(m_main, AFX_ID_PREVIEW_CLOSE));
    HWND printFrame = FindScriptWindow(kPrintFrameCaption);
    ASSERT_EQ(printFrame != nullptr, c.showPreviewed) << ScriptWindowTitles();
    if (printFrame != nullptr) {
        EXPECT_TRUE(::IsChild(printFrame, close));
        EXPECT_TRUE(::IsZoomed(printFrame));
    }

    RECT rect;
    ::GetClientRect(close, &rect);
    ClickClient(close, {rect.right / 2, rect.bottom / 2});
    // The preview and its frame go; the script window is as it was.
    EXPECT_TRUE(WaitUntil([&] {
        return FindChildById(m_main, AFX_ID_PREVIEW_CLOSE) == nullptr &&
            FindScriptWindow(kPrintFrameCaption) == nullptr;
    })) << ScriptWindowTitles();
    EXPECT_TRUE(WaitUntil([&] {
        return FindScriptWindow("Lead") == script && ::IsZoomed(script) == zoomed;
    })) << ScriptWindowTitles()
        << " zoomed " << ::IsZoomed(script);
    EXPECT_EQ(SaveShowAndRead(show).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ShowProgramPrint,
    ::testing::Values(PreviewCase {"ToolbarFromRundown", Route::ToolbarFromRundown, true},
                      PreviewCase {"ContextMenu", Route::ContextMenu, true},
                      PreviewCase {"ToolbarFromScript", Route::ToolbarFromScript, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
