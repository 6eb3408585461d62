/*
 * Builds and tears down the document-view test setup. SetUp registers a multi-document template on
 * the fixture's application, shows the main frame, calls BeforeOpening and opens one untitled
 * document. OpenView and FirstView then reach that document's views. TearDown closes the
 * documents, destroys the frame and drains what is left in the queue.
 */
#include "GridDocViewFixture.h"
#include "GridViewTestRes.h"

IMPLEMENT_DYNCREATE(CGridDocViewMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CGridDocViewChildFrame, CMDIChildWnd)

CGridDocViewFixture::CGridDocViewFixture(CRuntimeClass* pDocClass, CRuntimeClass* pViewClass)
    : m_pDocClass(pDocClass), m_pViewClass(pViewClass)
{ }

void CGridDocViewFixture::SetUp()
{
    GXTestEnsureGridClasses();
    m_pTemplate = new CMultiDocTemplate(IDR_GRIDVIEW_DOC, m_pDocClass,
                                        RUNTIME_CLASS(CGridDocViewChildFrame), m_pViewClass);
    m_app.AddDocTemplate(m_pTemplate);
    m_pMain = new CGridDocViewMainFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(IDR_GRIDVIEW_MAIN));
    m_app.m_pMainWnd = m_pMain;
    m_pMain->ShowWindow(SW_SHOW);
    BeforeOpening();
    // A null path makes a new, untitled document with its first view.
    m_pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(m_pDoc, nullptr);
    GXTestPump();
}

void CGridDocViewFixture::TearDown()
{
    m_app.CloseAllDocuments(TRUE);
    if (m_pMain != nullptr && ::IsWindow(m_pMain->m_hWnd))
        m_pMain->DestroyWindow();
    GXTestPump();
    // The main frame's end posts a quit the next test's loop must not see.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

CView* CGridDocViewFixture::OpenView()
{
    CFrameWnd* pFrame = m_pTemplate->CreateNewFrame(m_pDoc, nullptr);
    if (pFrame == nullptr)
        return nullptr;
    m_pTemplate->InitialUpdateFrame(pFrame, m_pDoc);
    GXTestPump();
    // The walk keeps the document's last listed view, taken as the one the new frame just made.
    CView* pLast = nullptr;
    for (POSITION pos = m_pDoc->GetFirstViewPosition(); pos != nullptr;)
        pLast = m_pDoc->GetNextView(pos);
    return pLast;
}

CView* CGridDocViewFixture::FirstView()
{
    POSITION pos = m_pDoc->GetFirstViewPosition();
    return m_pDoc->GetNextView(pos);
}
