// The rundown printed and previewed from the main toolbar's Print and Print Preview: a copy
// of the rundown grid in a print frame of its own, the show's name in every page's header,
// the pages on the page device; the preview paged and closed back to the main frame; the
// rundown itself untouched. The rundown bar holds the show view in a one-tab tab window.
#include "ShowTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <type_traits>

#include "BrovanexModule.h"
#include "shows/RundownBar.h"
#include "fixtures/page_pixels.h"
#include "fw/preview.h"
#include "fw/print.h"
#include "fw/filedialog.h"
#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

namespace {

const int kStories = 90;

// The texts a drawing writes, each with the face it is written in, as a metafile records them
// (an empty text only fills a rectangle).
struct DrawnText
{
    std::u16string text, face;
};
std::vector<DrawnText> TextsDrawn(const std::function<void(CDC*)>& draw)
{
    HDC hdc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    {
        CDC dc;
        dc.Attach(hdc);
        draw(&dc);
        dc.Detach();
    }
    const std::unique_ptr<std::remove_pointer_t<HENHMETAFILE>, decltype(&::DeleteEnhMetaFile)> emf(
        ::CloseEnhMetaFile(hdc), &::DeleteEnhMetaFile);
    std::vector<DrawnText> texts;
    for (const CPageText& text : CPageDevice::TextsOf(emf.get()))
        if (!text.strTextUnicode.empty())
            texts.push_back({text.strTextUnicode, text.strFace});
    return texts;
}

bool FaceHasEvery(const std::u16string& face, const std::u16string& text)
{
    LOGFONTW lf = {};
    lf.lfHeight = -12;
    lstrcpynW(lf.lfFaceName, reinterpret_cast<LPCWSTR>(face.c_str()), LF_FACESIZE);
    const CGdiHandle<HFONT> font(::CreateFontIndirectW(&lf));
    CWindowDC screen(nullptr);
    const CGdiSelection selected(screen.m_hDC, font.Get());
    return AfxFirstMissingGlyph(screen.m_hDC, reinterpret_cast<LPCWSTR>(text.c_str()),
                                (int)text.size()) == (int)text.size();
}

class ShowPrinting : public ShowFixture
{
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        previous = AfxSetPageDevice(&device);
        view->OnNewShow();
        POSITION eos = view->m_ScriptList.GetTailPosition();
        for (int i = 1; i <= kStories; i++) {
            CFileInfo* row = new CFileInfo;
            row->RowType = ROW_SCRIPT;
            row->Slug.Format("Story %d", i);
            row->ERT = "00:00:30";
            row->SOT = "00:00:00";
            row->TTL = CBaseGrid::ReCalcTTL(row->ERT, row->SOT);
            row->SetRecNo();
            view->m_ScriptList.InsertBefore(eos, row);
        }
        view->m_ScriptList.UpdatePosition();
        view->m_ColInfo.RowCount = kStories + 1;
        view->RefreshRundown(1);
        ASSERT_EQ(view->m_Grid.GetRowCount(), (ROWCOL)kStories + 1);
        mainFrame = Frame();
    }
    void TearDown() override
    {
        AfxSetPageDevice(previous);
        // A preview left open: the main frame is the main window again, and goes with it.
        if (mainFrame != nullptr)
            m_app.m_pMainWnd = mainFrame;
        ShowFixture::TearDown();
    }
    static std::vector<std::string> Texts(HENHMETAFILE page)
    {
        std::vector<std::string> texts;
        for (const CPageText& text : CPageDevice::TextsOf(page))
            texts.push_back((LPCSTR)text.strText);
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static CPreviewView* PreviewIn(CWnd* frame)
    {
        CWnd* pane = frame != nullptr ? frame->GetDlgItem(AFX_IDW_PANE_FIRST) : nullptr;
        return pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CPreviewView))
            ? static_cast<CPreviewView*>(pane)
            : nullptr;
    }
    // Answers the print dialog with nAnswer (the printer's defaults, asked for unseen first,
    // with OK) and counts the dialogs the user would have seen.
    AFX_MODAL_ANSWERER PrintDialogAnswer(INT_PTR nAnswer, int& dialogs)
    {
        return [nAnswer, &dialogs](const AFX_MODAL_REQUEST& request) {
            CPrintDialog* pd = dynamic_cast<CPrintDialog*>(request.pObject);
            if (pd == nullptr)
                return AFX_MODAL_REPLY::Answer(IDCANCEL);
            if (pd->m_pd.Flags & PD_RETURNDEFAULT)
                return AFX_MODAL_REPLY::Answer(IDOK);
            dialogs++;
            return AFX_MODAL_REPLY::Answer(nAnswer);
        };
    }
    CMainFrame* mainFrame = nullptr; // the program's main frame, whatever is the main window
    CPageDevice device;
    CPageDevice* previous = nullptr;
};

TEST_F(ShowPrinting, PrintPutsEveryRowOnThePageDeviceUnderTheShowsName)
{
    const ROWCOL top = view->m_Grid.GetTopRow();
    struct Case
    {
        const char* name; // given by SetShow
        bool headed; // the name is in every page's header
    } cases[] = {{"Evening News", true}, {"", false}};
    for (const Case& c : cases) {
        view->SetShow(c.name);
        device.DiscardPages();
        int dialogs = 0;
        ModalAnswers answers(PrintDialogAnswer(IDOK, dialogs));
        Command(ID_FILE_PRINT);
        EXPECT_EQ(dialogs, 1) << c.name;
        ASSERT_GE(device.GetPageCount(), 2) << c.name;

        std::map<std::string, int> printed;
        for (int p = 0; p < device.GetPageCount(); p++) {
            const std::vector<std::string> texts = Texts(device.GetPage(p));
            EXPECT_EQ(Has(texts, "Evening News"), c.headed) << c.name << " page " << p + 1;
            EXPECT_FALSE(Has(texts, "$R")) << "page " << p + 1;
            EXPECT_TRUE(Has(texts, "Slug")) << "the headings on page " << p + 1;
            for (const std::string& text : texts)
                printed[text]++;
        }
        for (int i = 1; i <= kStories; i++)
            EXPECT_EQ(printed["Story " + std::to_string(i)], 1) << i;
        EXPECT_EQ(printed["End of Show"], 1);

        // The print frame is gone; the main frame is the main window; the rundown as it was.
        EXPECT_EQ(AfxGetMainWnd(), mainFrame);
        EXPECT_EQ(mainFrame->MDIGetActive(), nullptr);
        EXPECT_EQ(view->m_Grid.GetRowCount(), (ROWCOL)kStories + 1);
        EXPECT_EQ(view->m_Grid.GetTopRow(), top);
    }
}

// The pixels of a printed page that are of the colour, on the page drawn at 100 dots an inch.
int CountColour(HENHMETAFILE page, COLORREF colour)
{
    // 0xRRGGBB in the bitmap, 0xBBGGRR in a COLORREF.
    const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    const std::vector<DWORD> pixels = PagePixels(page, 850, 1100);
    return pixels.empty() ? -1 : (int)std::count(pixels.begin(), pixels.end(), wanted);
}

// A break prints on its rundown colour and the end of show on its own: each page shows the
// colours of the kinds of row it holds, and no other.
TEST_F(ShowPrinting, EachKindOfRowPrintsInItsRundownColour)
{
    // A break behind the first story: the first page holds it, the last the end of show.
    CFileInfo* brk = new CFileInfo;
    brk->RowType = ROW_BREAK;
    brk->Slug = "{Break}";
    brk->BreakSeconds = 60;
    brk->TTL = "00:01:00";
    brk->SetRecNo();
    view->m_ScriptList.InsertAfter(view->m_ScriptList.GetHeadPosition(), brk);
    view->m_ScriptList.UpdatePosition();
    view->m_ColInfo.RowCount++;
    view->RefreshRundown(1);
    int dialogs = 0;
    ModalAnswers answers(PrintDialogAnswer(IDOK, dialogs));
    Command(ID_FILE_PRINT);
    ASSERT_GE(device.GetPageCount(), 2);

    for (int p = 0; p < device.GetPageCount(); p++) {
        const std::vector<std::string> texts = Texts(device.GetPage(p));
        const int breakPixels = CountColour(device.GetPage(p), RUNDOWN_BREAK_COLOR);
        const int endPixels = CountColour(device.GetPage(p), RUNDOWN_EOS_COLOR);
        // A row 13 units high across the printed columns: well over a thousand pixels.
        if (Has(texts, "Break"))
            EXPECT_GT(breakPixels, 1000) << "page " << p + 1;
        else
            EXPECT_EQ(breakPixels, 0) << "page " << p + 1;
        if (Has(texts, "End of Show"))
            EXPECT_GT(endPixels, 1000) << "page " << p + 1;
        else
            EXPECT_EQ(endPixels, 0) << "page " << p + 1;
    }
    EXPECT_TRUE(Has(Texts(device.GetPage(0)), "Break"));
    EXPECT_TRUE(Has(Texts(device.GetPage(device.GetPageCount() - 1)), "End of Show"));
}

TEST_F(ShowPrinting, ACancelledPrintDialogPrintsNothingAndPutsTheMainWindowBack)
{
    int dialogs = 0;
    ModalAnswers answers(PrintDialogAnswer(IDCANCEL, dialogs));
    Command(ID_FILE_PRINT);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(device.GetPageCount(), 0);
    EXPECT_EQ(AfxGetMainWnd(), mainFrame);
    EXPECT_EQ(mainFrame->MDIGetActive(), nullptr);
}

TEST_F(ShowPrinting, PreviewOpensInAPrintFramePagesAndClosesBackToTheMainFrame)
{
    view->SetShow("Evening News");
    int dialogs = 0;
    ModalAnswers answers(PrintDialogAnswer(IDOK, dialogs));
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(dialogs, 0); // a preview asks nothing
    CWnd* printFrame = AfxGetMainWnd();
    ASSERT_NE(printFrame, nullptr);
    ASSERT_NE(printFrame, mainFrame);
    EXPECT_EQ(printFrame->GetParentFrame(), mainFrame); // a child of the main frame
    EXPECT_TRUE(printFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
    CString caption;
    printFrame->GetWindowText(caption);
    EXPECT_STREQ(caption, "Header/Footer Print Preview");
    EXPECT_TRUE(printFrame->IsZoomed());
    const HWND hPrintFrame = printFrame->m_hWnd;

    CPreviewView* preview = PreviewIn(printFrame);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    const std::vector<std::string> first = Texts(preview->GetPageImage(1));
    EXPECT_TRUE(Has(first, "Evening News"));
    EXPECT_TRUE(Has(first, "Story 1"));
    printFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    const std::vector<std::string> second = Texts(preview->GetPageImage(2));
    EXPECT_TRUE(Has(second, "Evening News"));
    EXPECT_FALSE(Has(second, "Story 1"));
    EXPECT_TRUE(Has(second, "End of Show"));
    // The rundown itself is not touched by the copy.
    EXPECT_EQ(view->m_Grid.GetRowCount(), (ROWCOL)kStories + 1);

    printFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    Pump();
    EXPECT_EQ(AfxGetMainWnd(), mainFrame);
    EXPECT_FALSE(::IsWindow(hPrintFrame));
    EXPECT_EQ(mainFrame->MDIGetActive(), nullptr);
    EXPECT_TRUE(mainFrame->IsWindowVisible());
}

TEST_F(ShowPrinting, TheRundownBarHoldsTheShowViewInATabWindowWithOneTab)
{
    CGXTabWnd& tabs = Frame()->m_wndRundownBar.GetTabWnd();
    ASSERT_TRUE(::IsWindow(tabs.m_hWnd));
    EXPECT_EQ(tabs.GetDlgCtrlID(), (int)CRundownBar::kPaneID);
    EXPECT_EQ(view->GetParent(), &tabs);
    EXPECT_EQ(tabs.GetActivePane(), view);
    ASSERT_EQ(tabs.GetBeam().GetCount(), 1);
    EXPECT_STREQ(tabs.GetBeam().GetTabInfo(0).sLabel, "Rundown");
    // The view scrolls with its own grid: the tab window's bars are hidden.
    EXPECT_FALSE(tabs.GetDlgItem(GX_IDW_HSCROLL)->IsWindowVisible());
    EXPECT_FALSE(tabs.GetDlgItem(GX_IDW_VSCROLL)->IsWindowVisible());
    // The tab shows the show's path, "Rundown" without one.
    view->UpdateTabCaption("C:\\Shows\\Evening.shw");
    EXPECT_STREQ(tabs.GetBeam().GetTabInfo(0).sLabel, "C:\\Shows\\Evening.shw");
    EXPECT_TRUE(tabs.GetBeam().GetTabInfo(0).sLabelShown.empty());
    view->UpdateTabCaption(CString());
    EXPECT_STREQ(tabs.GetBeam().GetTabInfo(0).sLabel, "Rundown");

    // A show of Hebrew name, which the program holds by its short name: the tab shows the
    // file's own path, measured as it is drawn; the name read back still opens the file.
    const std::u16string own = fw::AnsiToUtf16(m_folder) + u"\u05E2\u05E8\u05D1.shw";
    {
        HANDLE hFile = ::CreateFileW(reinterpret_cast<LPCWSTR>(own.c_str()), GENERIC_WRITE, 0,
                                     nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        ::CloseHandle(hFile);
    }
    CString held;
    ASSERT_EQ(AfxNarrowChosenPath(own, held), AfxChosenPath::byShortNames);
    view->UpdateTabCaption(held);
    const CGXTabInfo& info = tabs.GetBeam().GetTabInfo(0);
    EXPECT_STREQ(info.sLabel, held);
    EXPECT_EQ(info.sLabelShown, own);
    // Drawn in a face that has its letters.
    const std::vector<DrawnText> drawn =
        TextsDrawn([&](CDC* pDC) { tabs.GetBeam().DrawTab(pDC, 0); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, own);
    EXPECT_TRUE(FaceHasEvery(drawn[0].face, own)) << fw::Utf16ToAnsi(drawn[0].face);
    view->UpdateTabCaption(CString());
    EXPECT_TRUE(tabs.GetBeam().GetTabInfo(0).sLabelShown.empty());
    ::DeleteFileW(reinterpret_cast<LPCWSTR>(own.c_str()));
}

} // namespace
