// A paint pass owns its DC's state: a control may change the font, colours, modes, pen,
// brush and clip while it draws its cell, and the pass puts back only what changed instead
// of saving and restoring the whole DC around every cell. Each cell drawn in a full pass is
// compared pixel for pixel with the same cell drawn alone, in a paint of its own rectangle.
#include "ControlTestSupport.h"
#include "controls/GXStatic.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCoreControls.h"
#include "core/GXLibraryState.h"
#include "core/GXPaintDCState.h"
#include "res/GXResource.h"
#include <optional>
#include <vector>
#include <gtest/gtest.h>

namespace {
const WORD kCareless = 30001;
const WORD kInside = 30002, kDerivedFromInside = 30003;
const WORD kCheckBoxEx = 20130, kCheckBoxEx3d = 20131;

// A cell control that draws a little past its cell's right edge (the cell to its right must
// cover that with its own interior) and leaves everything it changed behind: a bold font,
// text and background colours, an opaque background, a red brush, a black pen, another text
// alignment and mix mode, and a clip region of a few pixels.
class CCarelessStatic : public CGXStatic
{
public:
    explicit CCarelessStatic(CGXGridCore* pGrid) : CGXStatic(pGrid)
    {
        LOGFONT lf = {};
        lf.lfHeight = -16;
        lf.lfWeight = FW_BOLD;
        strcpy(lf.lfFaceName, "Arial");
        m_font.CreateFontIndirect(&lf);
        m_brush.CreateSolidBrush(RGB(255, 0, 0));
        m_pen.CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    }
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override
    {
        CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        pDC->FillSolidRect(rect.right, rect.top + 2, 4, 5, RGB(255, 0, 255));
        pDC->SelectObject(&m_font);
        pDC->SelectObject(&m_brush);
        pDC->SelectObject(&m_pen);
        pDC->SetTextColor(RGB(255, 0, 255));
        pDC->SetBkColor(RGB(0, 255, 0));
        pDC->SetBkMode(OPAQUE);
        pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        pDC->SetROP2(R2_NOT);
        pDC->IntersectClipRect(rect.left, rect.top, rect.left + 3, rect.top + 3);
    }

private:
    CFont m_font;
    CBrush m_brush;
    CPen m_pen;
};

// A control of a program's own that says its drawing stays inside the cell and keeps the DC's
// objects; a class derived from it has not said so.
class CInsideCell : public CGXControl
{
public:
    explicit CInsideCell(CGXGridCore* pGrid) : CGXControl(pGrid) { }
    BOOL DrawsInsideCell() override { return IsOfClass<CInsideCell>(); }
    BOOL KeepsDCObjects() override { return IsOfClass<CInsideCell>(); }
};
class CDerivedFromInsideCell : public CInsideCell
{
public:
    using CInsideCell::CInsideCell;
};

// A text drawing object that draws a cell's text as the library's does and then leaves a bold
// font selected, also in cells without text, whose controls ask for no font.
class CBoldLeavingDrawing : public CGXDrawingAndFormatting
{
public:
    CBoldLeavingDrawing()
    {
        LOGFONT lf = {};
        lf.lfHeight = -15;
        lf.lfWeight = FW_BOLD;
        strcpy(lf.lfFaceName, "Arial");
        m_font.CreateFontIndirect(&lf);
    }
    void DrawStaticCellText(CGXControl* pControl, CDC* pDC, const CRect& rect, ROWCOL nRow,
                            ROWCOL nCol, const CGXStyle& style,
                            const CGXStyle* pStandardStyle) override
    {
        CGXDrawingAndFormatting::DrawStaticCellText(pControl, pDC, rect, nRow, nCol, style,
                                                    pStandardStyle);
        pDC->SelectObject(&m_font);
    }

private:
    CFont m_font;
};

// Puts a text drawing object in the library's place for a scope.
class CTextDrawingSwap
{
public:
    explicit CTextDrawingSwap(CGXDrawingAndFormatting* pDrawing)
        : m_pOld(GXGetDrawingAndFormatting())
    {
        GXGetLibraryState().m_pDrawingAndFormatting = pDrawing;
    }
    ~CTextDrawingSwap() { GXGetLibraryState().m_pDrawingAndFormatting = m_pOld; }
    CTextDrawingSwap(const CTextDrawingSwap&) = delete;
    CTextDrawingSwap& operator=(const CTextDrawingSwap&) = delete;

private:
    CGXDrawingAndFormatting* m_pOld;
};

class PaintDCState : public ::testing::Test
{
protected:
    PaintDCState() : m_w((GXTestStartLibrary(), 8), 6)
    {
        grid().SetRowHeight(0, 8, 24);
        grid().SetColWidth(0, 6, 70);
    }
    CGXGridWnd& grid() { return m_w.Grid(); }

    // The client area's pixels of a rectangle as the window shows them now.
    std::vector<COLORREF> Pixels(const CRect& rect)
    {
        CClientDC dc(&grid());
        std::vector<COLORREF> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(dc.GetPixel(x, y) & 0xFFFFFF);
        return pixels;
    }
    // Paints only the rectangle, over a window wiped to a colour no cell uses.
    void PaintAlone(const CRect& rect)
    {
        CRect client;
        grid().GetClientRect(&client);
        {
            CClientDC dc(&grid());
            dc.FillSolidRect(&client, RGB(1, 2, 3));
        }
        grid().InvalidateRect(&rect, FALSE);
        grid().UpdateWindow();
    }
    // Each cell painted alone shows the pixels it had in the paint of the whole window.
    void ExpectEachCellPaintsAloneAsInTheWindow(const std::vector<CRect>& rects)
    {
        std::vector<std::vector<COLORREF>> whole;
        for (const CRect& rect : rects)
            whole.push_back(Pixels(rect));
        for (size_t c = 0; c < rects.size(); ++c) {
            PaintAlone(rects[c]);
            const std::vector<COLORREF> alone = Pixels(rects[c]);
            size_t nDiffering = 0;
            for (size_t i = 0; i < alone.size(); ++i)
                nDiffering += alone[i] != whole[c][i];
            EXPECT_EQ(0u, nDiffering) << "cell at " << rects[c].left << "," << rects[c].top;
        }
    }
    // A font other than the DC's, for a control to leave selected.
    static void MakeBoldFont(CFont& font)
    {
        LOGFONT lf = {};
        lf.lfHeight = -14;
        lf.lfWeight = FW_BOLD;
        font.CreateFontIndirect(&lf);
    }
    CGridTestWindow m_w;
};
} // namespace

TEST_F(PaintDCState, EachCellOfAFullPassLooksAsDrawnAlone)
{
    grid().RegisterControl(kCareless, new CCarelessStatic(&grid()), FALSE, FALSE);
    grid().SetStyleRange(CGXRange().SetCols(2), CGXStyle().SetControl(kCareless));
    grid().SetStyleRange(CGXRange().SetCols(3),
                         CGXStyle()
                             .SetHorizontalAlignment(DT_RIGHT)
                             .SetTextColor(RGB(0, 0, 160))
                             .SetInterior(RGB(255, 255, 220)));
    grid().SetStyleRange(CGXRange().SetCols(4),
                         CGXStyle().SetControl(52523).SetHorizontalAlignment(DT_CENTER));
    grid().SetStyleRange(CGXRange().SetCols(5), CGXStyle().SetFont(CGXFont().SetItalic(TRUE)));
    grid().SetStyleRange(CGXRange().SetRows(3), CGXStyle().SetFont(CGXFont().SetBold(TRUE)));
    grid().SetStyleRange(CGXRange().SetRows(5), CGXStyle().SetInterior(RGB(220, 220, 220)));
    for (ROWCOL nRow = 1; nRow <= 6; ++nRow)
        for (ROWCOL nCol = 1; nCol <= 6; ++nCol)
            grid().SetValueRange(CGXRange(nRow, nCol, nRow, nCol),
                                 nCol == 4 ? ((nRow % 2) ? "1" : "0") : "Text 123 g");
    m_w.Capture();

    std::vector<CRect> cells;
    for (ROWCOL nRow = 0; nRow <= 6; ++nRow)
        for (ROWCOL nCol = 0; nCol <= 6; ++nCol) {
            cells.push_back(grid().GetCellWindowRect(nRow, nCol));
            ASSERT_FALSE(cells.back().IsRectEmpty());
        }
    ExpectEachCellPaintsAloneAsInTheWindow(cells);
}

// A cell whose control asks for no font has its font left unchecked only while the library
// draws the text itself: a text drawing object put in its place may leave another font.
TEST_F(PaintDCState, AFontLeftByAnotherTextDrawingIsPutBackInCellsWithoutText)
{
    for (ROWCOL nRow = 1; nRow <= 6; ++nRow)
        for (ROWCOL nCol = 2; nCol <= 6; nCol += 2)
            grid().SetValueRange(CGXRange(nRow, nCol, nRow, nCol), "Text 123 g");
    CBoldLeavingDrawing drawing;
    CTextDrawingSwap swap(&drawing);
    m_w.Capture();

    std::vector<CRect> cells;
    for (ROWCOL nRow = 1; nRow <= 6; ++nRow)
        for (ROWCOL nCol = 2; nCol <= 6; nCol += 2)
            cells.push_back(grid().GetCellWindowRect(nRow, nCol));
    ExpectEachCellPaintsAloneAsInTheWindow(cells);
}

// The full record (objects and clip region noted) and the lighter one (colours and modes
// noted, the font checked against the one given) each put back what a control changed.
TEST_F(PaintDCState, PutsBackWhatTheControlChanged)
{
    for (const BOOL bFull : {TRUE, FALSE}) {
        SCOPED_TRACE(bFull ? "full record" : "colours, modes and the known font");
        CClientDC dc(&grid());
        CFont bold;
        MakeBoldFont(bold);
        const HGDIOBJ hFont = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
        dc.SetTextColor(RGB(1, 2, 3));
        dc.SetBkColor(RGB(4, 5, 6));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.SetROP2(R2_COPYPEN);
        dc.IntersectClipRect(0, 0, 50, 40);
        GXClipScratch scratch;
        {
            std::optional<CGXPaintDCState> state;
            if (bFull)
                state.emplace(&dc, &scratch);
            else
                state.emplace(&dc, hFont);
            dc.SelectObject(&bold);
            dc.SetTextColor(RGB(200, 0, 0));
            dc.SetBkColor(RGB(0, 200, 0));
            dc.SetBkMode(OPAQUE);
            dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
            dc.SetROP2(R2_NOT);
            if (bFull)
                dc.IntersectClipRect(0, 0, 5, 5);
        }
        EXPECT_EQ(hFont, ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));
        EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
        EXPECT_EQ(RGB(4, 5, 6), dc.GetBkColor());
        EXPECT_EQ(TRANSPARENT, dc.GetBkMode());
        EXPECT_EQ((UINT)(TA_LEFT | TA_TOP), dc.GetTextAlign());
        EXPECT_EQ(R2_COPYPEN, dc.GetROP2());
        CRect box;
        dc.GetClipBox(&box);
        EXPECT_EQ(CRect(0, 0, 50, 40), box);
    }
}

// Only the library's own text and check-box cells draw with the lighter record; a class
// derived from one of them, and any other control, has its objects and clip region noted
// too.
TEST_F(PaintDCState, OnlyTheLibrarysTextCellsKeepTheirObjects)
{
    grid().RegisterControl(kCareless, new CCarelessStatic(&grid()), FALSE, FALSE);
    const struct
    {
        WORD nId;
        BOOL bKeeps;
    } cases[] = {
        {GX_IDS_CTRL_STATIC, TRUE}, {GX_IDS_CTRL_HEADER, TRUE},     {GX_IDS_CTRL_EDIT, TRUE},
        {kCareless, FALSE},         {GX_IDS_CTRL_CHECKBOX3D, TRUE}, {GX_IDS_CTRL_PUSHBTN, FALSE},
    };
    for (const auto& c : cases) {
        CGXControl* pControl = grid().GetRegisteredControl(c.nId);
        ASSERT_NE(nullptr, pControl) << c.nId;
        EXPECT_EQ(c.bKeeps, GXControlKeepsDCObjects(pControl)) << c.nId;
    }
}

// The grid asks each control what its drawing leaves: the library's text and check-box cells
// answer for their own classes, a new control answers for itself, and a class derived from
// either takes the safe answer until it gives its own.
TEST_F(PaintDCState, EachControlSaysWhatItsDrawingLeaves)
{
    grid().RegisterControl(kCareless, new CCarelessStatic(&grid()), FALSE, FALSE);
    grid().RegisterControl(kInside, new CInsideCell(&grid()), FALSE, FALSE);
    grid().RegisterControl(kDerivedFromInside, new CDerivedFromInsideCell(&grid()), FALSE, FALSE);
    const struct
    {
        WORD nId;
        BOOL bInside, bKeeps;
    } cases[] = {
        {GX_IDS_CTRL_STATIC, TRUE, TRUE},
        {GX_IDS_CTRL_HEADER, TRUE, TRUE},
        {GX_IDS_CTRL_EDIT, TRUE, TRUE},
        {GX_IDS_CTRL_CHECKBOX, TRUE, TRUE},
        {GX_IDS_CTRL_CHECKBOX3D, FALSE, TRUE},
        {kCheckBoxEx, TRUE, TRUE},
        {kCheckBoxEx3d, FALSE, TRUE},
        {GX_IDS_CTRL_PUSHBTN, FALSE, FALSE},
        {kCareless, FALSE, FALSE},
        {kInside, TRUE, TRUE},
        {kDerivedFromInside, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        CGXControl* pControl = grid().GetRegisteredControl(c.nId);
        ASSERT_NE(nullptr, pControl) << c.nId;
        EXPECT_EQ(c.bInside, GXControlDrawsInsideCell(pControl)) << c.nId;
        EXPECT_EQ(c.bKeeps, GXControlKeepsDCObjects(pControl)) << c.nId;
    }
    EXPECT_TRUE(GXControlDrawsInsideCell(nullptr));
    EXPECT_FALSE(GXControlKeepsDCObjects(nullptr));
}

// The text drawing object says whether it draws as the library's own: the library's does; one
// a program puts in its place does not, unless it says so itself.
TEST_F(PaintDCState, TheTextDrawingSaysWhetherItDrawsAsTheLibrarys)
{
    class CSameDrawing : public CGXDrawingAndFormatting
    {
    public:
        bool DrawsTextAsTheLibrary() const override { return true; }
    };
    EXPECT_TRUE(GXIsLibraryTextDrawing());
    CBoldLeavingDrawing bold;
    CSameDrawing same;
    {
        CTextDrawingSwap swap(&bold);
        EXPECT_FALSE(GXIsLibraryTextDrawing());
    }
    {
        CTextDrawingSwap swap(&same);
        EXPECT_TRUE(GXIsLibraryTextDrawing());
    }
    EXPECT_TRUE(GXIsLibraryTextDrawing());
}
