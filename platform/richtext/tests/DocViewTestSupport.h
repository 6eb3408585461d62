// The small multiple-document program the document and view tests run in: the application,
// a program of one document template, documents encoded in a format, and modal answers.
#pragma once

#include <gtest/gtest.h>

#include "framework.h"

#include <fstream>
#include <sstream>

#include "DocViewTestRes.h"
#include "richtext/Codepage.h"
#include "richtext/TXBars.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXDoc.h"
#include "richtext/TXDocManager.h"
#include "richtext/TXHyperlinkDialog.h"
#include "richtext/TXTableDialog.h"
#include "richtext/RichObject.h"
#include "richtext/TXParagraphDialog.h"
#include "richtext/TXView.h"
#include "richtext/TXViewIds.h"

namespace {

class CTestTxApp : public CWinApp
{
public:
    CTestTxApp() : CWinApp("Rich Text Test") { }
};

class TxProgram
{
public:
    TxProgram()
    {
        manager = new CTXDocManager;
        app.m_pDocManager = manager;
        for (int f : {TXFORMAT_NATIVE, TXFORMAT_RTF, TXFORMAT_HTML, TXFORMAT_TEXT})
            manager->AddFileFormat(f, 0);
        pTemplate = new CMultiDocTemplate(IDR_TEST_TXTYPE, RUNTIME_CLASS(CTXDoc),
                                          RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CTXView));
        app.AddDocTemplate(pTemplate);
        frame = new CMDIFrameWnd;
        if (frame->LoadFrame(IDR_TEST_TXFRAME)) {
            app.m_pMainWnd = frame;
            frame->ShowWindow(SW_SHOW);
        } else {
            frame = nullptr;
        }
    }
    ~TxProgram()
    {
        app.CloseAllDocuments(TRUE);
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT)
                ::DispatchMessageA(&msg);
    }
    CTXDoc* Open(const std::string& path)
    {
        return static_cast<CTXDoc*>(app.OpenDocumentFile(path.c_str()));
    }
    // File New: the new document (null when none was made).
    CTXDoc* NewDocument()
    {
        app.OnFileNew();
        return static_cast<CTXDoc*>(frame->GetActiveFrame()->GetActiveDocument());
    }
    // A command as the menu sends it: through the main frame to the active view.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }

    CTestTxApp app;
    CTXDocManager* manager;
    CMultiDocTemplate* pTemplate;
    CMDIFrameWnd* frame;
};

std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    ::GetTempPathA(sizeof dir, dir);
    return std::string(dir) + "txdocview_" + name;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string DocText(CTXDoc* doc)
{
    return richtext::Utf16ToAnsi(doc->GetTextControl()->Core().Document().Text());
}

// A document of the given text in the given format.
std::string Encode(const std::string& text, int format)
{
    CRichDocument doc;
    doc.Append(richtext::AnsiToUtf16(text), CRichCharFormat());
    std::string bytes, error;
    richtext::SaveDocument(doc, format, bytes, error);
    return bytes;
}

// Answers the modal windows (file dialogs and the font dialog) of one test.
class ModalAnswers
{
public:
    explicit ModalAnswers(AFX_MODAL_ANSWERER answerer)
    {
        m_previous = AfxSetModalAnswerer(std::move(answerer));
    }
    ~ModalAnswers() { AfxSetModalAnswerer(m_previous); }

private:
    AFX_MODAL_ANSWERER m_previous;
};

} // namespace
