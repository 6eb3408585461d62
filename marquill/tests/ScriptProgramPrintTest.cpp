// A script printed from its own menu, through the program: Ctrl+P and File > Print open the
// print dialog, File > Print Setup the printer's, and File > Print Preview shows the pages,
// as the toolbar's buttons do.
#include "ShowProgramFixture.h"

namespace {

using ScriptProgramPrint = ShowProgram;

TEST_F(ScriptProgramPrint, TheFileMenuAndCtrlPPrintAndPreviewTheScript)
{
    const std::string script = WriteScript("Lead.rtf", "Lead story.");
    ASSERT_NO_FATAL_FAILURE(Start());
    // File > Open, the dialog answered with the script: it opens with the keys.
    m_answers.Then(IDOK, script);
    PressKeys({VK_CONTROL, 'O'});
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        const GUITHREADINFO gui = m_program->Gui();
        window = FindScriptWindow("Lead");
        return window != nullptr && ::IsChild(window, gui.hwndFocus);
    })) << ScriptWindowTitles();

    struct Step
    {
        const char* name;
        std::vector<WORD> keys; // pressed one chord after the other
    } steps[] = {
        {"Ctrl+P", {}},
        {"File > Print...", {'P'}},
        {"File > Print Setup...", {'R'}},
    };
    int dialogs = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_answers.Then(IDCANCEL);
        if (step.keys.empty()) {
            PressKeys({VK_CONTROL, 'P'});
        } else {
            PressKeys({VK_MENU, 'F'});
            PressKeys({step.keys[0]});
        }
        ++dialogs;
        ASSERT_TRUE(WaitUntil([&] { return Asked("[common dialog answered 2]") == dialogs; }))
            << m_program->Trace();
    }

    // File > Print Preview: the preview's Close button comes, and takes it away again.
    PressKeys({VK_MENU, 'F'});
    PressKeys({'V'});
    const HWND close = WaitForPreviewClose(m_main, *m_program);
    ASSERT_NE(close, nullptr) << Describe(FindChildById(m_main, AFX_ID_PREVIEW_CLOSE));
    RECT rect;
    ::GetClientRect(close, &rect);
    const POINT middle = {rect.right / 2, rect.bottom / 2};
    ClickClient(close, middle);
    EXPECT_TRUE(WaitUntil([&] { return FindChildById(m_main, AFX_ID_PREVIEW_CLOSE) == nullptr; }));
}

} // namespace
