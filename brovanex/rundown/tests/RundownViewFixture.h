// The fixture of the tests of the rundown view on a live grid window: the library started as
// the program starts it, a view of a test document in a window of its own with every column
// shown, and the rows, cells, clicks and keys the tests need.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrovanexModule.h"
#include "BrovanexResource.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXStyle.h"
#include "modal_support.h"
#include "rundown/RundownView.h"
#include "rundown/ViewPrintPreview.h"
#include "fw/resource_chain.h"
#include "res/GXResource.h"
#include "tests/support/CellTextPoint.h"
#include "tests/support/GridKeyboard.h"

// The derived view of the tests: the callbacks the program fills in, recorded.
class CTestRundownView : public CRundownView
{
public:
    int MakeNewFile(CString* pPath) override
    {
        if (m_strNextFile.IsEmpty())
            return 0;
        *pPath = m_strNextFile;
        return 1;
    }
    int GetFileName(CString& strPath) override { return MakeNewFile(&strPath); }
    void OpenScript(CString& strPath) override { m_opened.push_back((LPCSTR)strPath); }
    void ChangeBreakTime(long nRow) override { m_breakRows.push_back(nRow); }
    void ChangeGridField(long nRow, long nCol) override
    {
        CRundownView::ChangeGridField(nRow, nCol);
        ++m_nFieldChanges;
        // As the program's show view does: the times follow and the grid is written again.
        if (m_bRetimeOnChange)
            m_ScriptList.CalcCummTime();
    }

    CString m_strNextFile;
    std::vector<std::string> m_opened;
    std::vector<long> m_breakRows;
    int m_nFieldChanges = 0; // ChangeGridField calls: the show would be marked modified
    bool m_bRetimeOnChange = false;
};

class RundownView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library started as the program starts it: every grid gets all its features
        // (the clipboard commands among them).
        static const bool started = (GridInit(), true);
        (void)started;
        m_frame.CreateEx(0, AfxRegisterWndClass(0), "rundown", WS_POPUP | WS_VISIBLE, 0, 0, 700,
                         400, nullptr, nullptr);
        m_pDoc = new CRundownDoc;
        m_pDoc->m_bAutoDelete = FALSE; // the fixture deletes it, after the view
        m_pView = new CTestRundownView;
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 380),
                                    &m_frame, 0xE900, &context));
        m_pView->SendMessage(WM_INITIALUPDATE);
        // Every column, so that each kind of data has its cell.
        CColInfo& info = m_pView->m_ColInfo;
        info.ShowERT = info.ShowSOT = info.ShowTTL = info.ShowCume = 1;
        m_pView->UpdateDisplay(1);
    }
    void TearDown() override
    {
        if (::IsWindow(m_pView->m_hWnd))
            m_pView->DestroyWindow();
        delete m_pDoc;
        m_frame.DestroyWindow();
    }

    CFileInfo* AddRow(int type, const char* slug, const char* sot = "00:00:00",
                      const char* ert = "00:00:30")
    {
        CFileInfo* row = new CFileInfo;
        row->RowType = type;
        row->Slug = slug;
        row->SOT = sot;
        row->ERT = ert;
        if (type == ROW_SCRIPT)
            row->TTL = CBaseGrid::ReCalcTTL(row->ERT, row->SOT);
        if (type == ROW_BREAK) {
            row->BreakSeconds = 90;
            row->TTL = "00:01:30";
        }
        row->SetRecNo();
        m_pView->m_ScriptList.AddTail(row);
        m_pView->m_ScriptList.UpdatePosition();
        m_pView->m_ColInfo.RowCount = (long)m_pView->m_ScriptList.GetCount();
        return row;
    }
    void Refresh() { m_pView->m_ScriptList.CalcCummTime(); }
    // A new show of three scripts (Lead, Sport and Weather, presented by Anna, Ben and Cy), a
    // break and the end of show.
    void AddThreeScripts()
    {
        m_pView->CleanUpShowList();
        AddRow(ROW_SCRIPT, "Lead", "00:00:10", "00:00:30")->Talent = "Anna";
        AddRow(ROW_SCRIPT, "Sport", "00:00:20", "00:01:00")->Talent = "Ben";
        AddRow(ROW_SCRIPT, "Weather", "00:00:00", "00:00:40")->Talent = "Cy";
        AddRow(ROW_BREAK, "{Break}");
        AddRow(ROW_END_OF_SHOW, "{EndOfShow}");
        Refresh();
    }
    // The rows before the end of show, each as slug/talent/SOT/TTL/Cume ("Break" for a
    // break): from the rows themselves, or (bShown) as the grid shows them, which also
    // checks that each grid row carries its row's record number.
    std::string RowsText(bool bShown = false)
    {
        std::string text;
        ROWCOL gridRow = 1;
        for (POSITION pos = m_pView->m_ScriptList.GetHeadPosition(); pos != nullptr; gridRow++) {
            CFileInfo* row = m_pView->m_ScriptList.GetRow(pos);
            if (row->RowType == ROW_END_OF_SHOW)
                break;
            text += text.empty() ? "" : " ";
            if (bShown) {
                text += std::string((LPCSTR)Cell(gridRow, COLIDX_SLUG)) + "/" +
                    (LPCSTR)Cell(gridRow, COLIDX_TALENT) + "/" + (LPCSTR)Cell(gridRow, COLIDX_SOT) +
                    "/" + (LPCSTR)Cell(gridRow, COLIDX_TTL) + "/" +
                    (LPCSTR)Cell(gridRow, COLIDX_CUME);
                if (atol(Cell(gridRow, COLIDX_RECNO)) != row->RecNo)
                    text += "(record " + std::string((LPCSTR)Cell(gridRow, COLIDX_RECNO)) + ")";
                continue;
            }
            text += std::string(row->RowType == ROW_BREAK ? "Break" : (LPCSTR)row->Slug) + "/" +
                (LPCSTR)row->Talent + "/" + (row->RowType == ROW_BREAK ? "" : (LPCSTR)row->SOT) +
                "/" + (LPCSTR)row->TTL + "/" + (LPCSTR)row->Cume;
        }
        return text;
    }
    CString Cell(ROWCOL row, int index)
    {
        const long col = m_pView->m_Columns.col[index];
        return col < 0 ? CString("<hidden>") : m_pView->m_Grid.GetValueRowCol(row, (ROWCOL)col);
    }
    std::string Slugs()
    {
        std::string slugs;
        for (POSITION pos = m_pView->m_ScriptList.GetHeadPosition(); pos != nullptr;) {
            CFileInfo* row = m_pView->m_ScriptList.GetRow(pos);
            slugs += std::string(slugs.empty() ? "" : ",") + (LPCSTR)row->Slug;
        }
        return slugs;
    }
    void SelectRows(ROWCOL first, ROWCOL last)
    {
        m_pView->m_Grid.GetParam()->m_selRects.DeleteAreas();
        m_pView->m_Grid.GetParam()->m_selRects.AddRange(CGXRange().SetRows(first, last));
    }
    // New Script answered with a title and talent.
    void AnswerNewScript(CModalReplies& modal, const char* title, const char* talent,
                         int button = IDOK)
    {
        modal.Script([=](CWnd* dlg) {
            if (title != nullptr)
                dlg->SetDlgItemText(IDC_NEW_SCRIPT_TITLE, title);
            dlg->SetDlgItemText(IDC_NEW_SCRIPT_TALENT, talent);
            PressButton(dlg, button);
        });
    }

    // Runs what is queued as the program's pump does: each message is offered to the windows
    // it passes through on its way up before it is dispatched.
    static void PumpAsProgram()
    {
        MSG msg;
        for (int i = 0; i < 10000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
    }
    // The middle of a cell (column 0: the row's header), in the grid's client coordinates.
    CPoint CellPoint(ROWCOL row, ROWCOL col)
    {
        const CRect cell = m_pView->m_Grid.CalcRectFromRowCol(row, col);
        return cell.CenterPoint();
    }
    // A click as the system delivers it: to the window under the point (the grid, or the
    // window of the cell's control when it shows one there), in that window's coordinates.
    // The second click of a double click is a double click only for the window that took
    // the first; a window that came up in between gets a plain press.
    void Click(ROWCOL row, ROWCOL col, bool bDouble = false)
    {
        ClickAt(CellPoint(row, col), bDouble);
    }
    // A click just after a cell's text, where a writer clicks to add to it.
    void ClickAfterText(ROWCOL row, ROWCOL col)
    {
        ClickAt(GXPointAfterCellText(&m_pView->m_Grid, row, col));
    }
    void ClickAt(CPoint inGrid, bool bDouble = false)
    {
        CGXGridWnd& grid = m_pView->m_Grid;
        HWND target = ::ChildWindowFromPointEx(grid.m_hWnd, inGrid, CWP_SKIPINVISIBLE);
        if (target == nullptr)
            target = grid.m_hWnd;
        CPoint point = inGrid;
        ::MapWindowPoints(grid.m_hWnd, target, &point, 1);
        const LPARAM at = MAKELPARAM(point.x, point.y);
        // The message carries the mouse's place on the screen too.
        CPoint onScreen = inGrid;
        grid.ClientToScreen(&onScreen);
        ::SetCursorPos(onScreen.x, onScreen.y);
        const UINT press = bDouble && target == grid.m_hWnd ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        ::PostMessageA(target, press, MK_LBUTTON, at);
        ::PostMessageA(target, WM_LBUTTONUP, 0, at);
        PumpAsProgram();
    }

    CWnd m_frame;
    CRundownDoc* m_pDoc = nullptr;
    CTestRundownView* m_pView = nullptr;
};
