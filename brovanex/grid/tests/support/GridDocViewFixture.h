// The fixture of the tests that run grids as views of a document: an application, an MDI
// main frame and a multi-document template of the test's document and view classes (MDI
// child frames). SetUp opens one document with its first view; OpenView adds views.
#pragma once
#include "GridPump.h"
#include "GridTestWindow.h"
#include "fw/app.h"
#include "fw/doctemplate.h"
#include "fw/document.h"
#include "fw/frame.h"

#include <gtest/gtest.h>

class CGridDocViewMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CGridDocViewMainFrame)
};

class CGridDocViewChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CGridDocViewChildFrame)
};

class CGridDocViewFixture : public ::testing::Test
{
protected:
    CGridDocViewFixture(CRuntimeClass* pDocClass, CRuntimeClass* pViewClass);
    void SetUp() override;
    void TearDown() override;
    // Called before the first document opens.
    virtual void BeforeOpening() { }
    // One more view of the document in a child frame of its own; null when none was made.
    CView* OpenView();
    CView* FirstView();

    class CTestApp : public CWinApp
    {
    public:
        CTestApp() : CWinApp("Grid View Test") { }
    } m_app;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pViewClass;
    CMultiDocTemplate* m_pTemplate = nullptr; // the application's
    CGridDocViewMainFrame* m_pMain = nullptr; // destroys itself with its window
    CDocument* m_pDoc = nullptr;
};
