// The rich-text document and document manager with files: files open by what their bytes are,
// a file that cannot be opened is told by name with the reason, saves keep the format and go
// through the safe save, and the save dialog chooses the format.
#include "DocViewTestSupport.h"
#include "answers/message_box_answerer.h"

#include "fw/codepage.h"

TEST(TXDocView, FilesOpenByWhatTheirBytesAre)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    // The extension says one thing, the content another: the content decides.
    struct Case
    {
        const char* name;
        int format;
    } cases[] = {
        {"rtf_in.txt", TXFORMAT_RTF},
        {"native_in.rtf", TXFORMAT_NATIVE},
        {"html_in.tx", TXFORMAT_HTML},
        {"text_in.rtf", TXFORMAT_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(c.name);
        WriteFile(path, Encode("Good evening.\nThe news.", c.format));
        CTXDoc* doc = program.Open(path);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetFileFormat(), c.format);
        EXPECT_EQ(DocText(doc), "Good evening.\nThe news.");
        EXPECT_FALSE(doc->IsModified());
        doc->OnCloseDocument();
        ::DeleteFileA(path.c_str());
    }
}

// A file that cannot be opened is told in one style, whatever the cause: its name, then
// the reason as a sentence (a file another program holds says so).
TEST(TXDocView, AFileThatCannotBeOpenedIsToldByNameWithTheReason)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    struct Case
    {
        const char* name;
        const char* bytes; // nullptr: no such file
        bool held; // open in another program that shares it with nobody
        const char* reason; // part of what the message says after the name
    } cases[] = {
        {"missing.rtf", nullptr, false, "could not be found"},
        {"held.rtf", "{\\rtf1 Held.\\par}", true, "sharing violation"},
        {"short.rtf", "{\\rtf1\\ansi Cut {\\b short", false, "The RTF text is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(c.name);
        ::DeleteFileA(path.c_str());
        if (c.bytes)
            WriteFile(path, c.bytes);
        HANDLE holder = c.held ? ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                               nullptr, OPEN_EXISTING, 0, nullptr)
                               : INVALID_HANDLE_VALUE;
        ASSERT_EQ(c.held, holder != INVALID_HANDLE_VALUE);
        std::vector<std::string> messages;
        {
            const CMessageBoxAnswerer answerer([&](const AFX_MESSAGEBOX_REQUEST& r) {
                messages.push_back((LPCSTR)r.strText);
                return IDOK;
            });
            EXPECT_EQ(program.Open(path), nullptr);
        }
        if (holder != INVALID_HANDLE_VALUE)
            ::CloseHandle(holder);
        EXPECT_EQ(program.app.m_pDocManager->GetOpenDocumentCount(), 0);
        ASSERT_EQ(messages.size(), 1u);
        const std::string& text = messages[0];
        const std::string name = path.substr(path.rfind('\\') + 1);
        const std::string head = "Cannot open \"" + name + "\".\n\n";
        ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
        EXPECT_TRUE(isupper((unsigned char)text[head.size()])) << text;
        EXPECT_NE(text.find(c.reason, head.size()), std::string::npos) << text;
        EXPECT_EQ(text.back(), '.') << text;
        ::DeleteFileA(path.c_str());
    }
}

// A file the program holds by its short name (its own has letters the code page lacks) is told
// by its own name.
TEST(TXDocView, AFileOfHebrewNameThatCannotBeOpenedIsToldByItsOwnName)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    const std::u16string name = u"\u05E2\u05D5\u05DC\u05DD.rtf"; // Hebrew: world
    const std::u16string own = fw::AnsiToUtf16(TempPath("")) + name;
    HANDLE file = ::CreateFileW(reinterpret_cast<LPCWSTR>(own.c_str()), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const char cut[] = "{\\rtf1 Cut {\\b short";
    DWORD written = 0;
    ::WriteFile(file, cut, sizeof cut - 1, &written, nullptr);
    ::CloseHandle(file);
    CString narrow;
    ASSERT_EQ(AfxNarrowChosenPath(own, narrow), AfxChosenPath::byShortNames);

    std::vector<AFX_MESSAGEBOX_REQUEST> messages;
    {
        const CMessageBoxAnswerer answerer([&](const AFX_MESSAGEBOX_REQUEST& r) {
            messages.push_back(r);
            return IDOK;
        });
        EXPECT_EQ(program.Open((LPCSTR)narrow), nullptr);
    }
    ::DeleteFileW(reinterpret_cast<LPCWSTR>(own.c_str()));
    ASSERT_EQ(messages.size(), 1u);
    const std::u16string head =
        u"Cannot open \"" + own.substr(own.find_last_of(u'\\') + 1) + u"\".\n\n";
    EXPECT_EQ(messages[0].strTextUnicode.substr(0, head.size()), head)
        << (LPCSTR)messages[0].strText;
    // Where the code page is all there is, the letters it lacks stand as '?', never as the
    // short name.
    EXPECT_EQ(std::string((LPCSTR)messages[0].strText).find('~'), std::string::npos)
        << (LPCSTR)messages[0].strText;
}

TEST(TXDocView, SaveKeepsTheFormatAndAFailedSaveKeepsTheOldFile)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    const std::string path = TempPath("keep.rtf");
    // A run stopped half way leaves the file read-only: start from no file at all.
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path.c_str());
    WriteFile(path, Encode("First take.", TXFORMAT_RTF));
    CTXDoc* doc = program.Open(path);
    ASSERT_NE(doc, nullptr);
    CTXTextControl* control = doc->GetTextControl();
    control->SetSel(0, -1);
    control->ReplaceSel("Second take.");
    control->SyncWithCore(true);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved.compare(0, 5, "{\\rtf"), 0);
    CRichDocument back;
    std::string error;
    ASSERT_TRUE(richtext::ReadRtf(saved, back, error)) << error;
    EXPECT_EQ(richtext::Utf16ToAnsi(back.Text()), "Second take.");

    // A target that cannot be replaced: the save fails, says so, and the file stays.
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    control->SetSel(0, -1);
    control->ReplaceSel("Third take.");
    control->SyncWithCore(true);
    EXPECT_FALSE(doc->OnSaveDocument(path.c_str()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFile(path), saved);
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    ::DeleteFileA(path.c_str());
}

// Save As writes the type chosen in the dialog, whatever the name typed says, and the name
// takes that type's extension; a name that becomes another existing file is asked about.
TEST(TXDocView, SaveAsWritesTheChosenTypeAndTheNameFollowsIt)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetFileFormat(), TXFORMAT_NATIVE);
    doc->GetTextControl()->ReplaceSel("Weather at ten.");
    struct Case
    {
        const char* what;
        int docFormat; // the type the dialog starts on
        const char* proposed; // the name it shows for a document never saved
        int chosen; // the type chosen
        const char* typed;
        const char* existing; // a file there already, or nullptr
        int answer; // to the question about it
        const char* saved; // nullptr: not saved
    } cases[] = {
        {"type and name agree", TXFORMAT_NATIVE, "Text1.tx", TXFORMAT_HTML, "saved_as.htm", nullptr,
         0, "saved_as.htm"},
        {"a name of another type", TXFORMAT_NATIVE, "Text1.tx", TXFORMAT_TEXT, "script.rtf",
         nullptr, 0, "script.txt"},
        {"the type's other extension", TXFORMAT_RTF, "Text1.rtf", TXFORMAT_HTML, "page.html",
         nullptr, 0, "page.html"},
        {"a dot in the name", TXFORMAT_TEXT, "Text1.txt", TXFORMAT_RTF, "News 10.30", nullptr, 0,
         "News 10.30.rtf"},
        {"the name becomes a file that exists, kept", TXFORMAT_HTML, "Text1.htm", TXFORMAT_TEXT,
         "taken.rtf", "taken.txt", IDNO, nullptr},
        {"the name becomes a file that exists, replaced", TXFORMAT_HTML, "Text1.htm", TXFORMAT_TEXT,
         "taken.rtf", "taken.txt", IDYES, "taken.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Never saved: the dialog proposes the title.
        doc->m_strPathName.Empty();
        doc->SetTitle("Text1");
        doc->SetFileFormat(c.docFormat);
        const std::string typed = TempPath(c.typed);
        const std::string existing = c.existing ? TempPath(c.existing) : std::string();
        ::DeleteFileA(typed.c_str());
        if (c.saved)
            ::DeleteFileA(TempPath(c.saved).c_str());
        if (c.existing)
            WriteFile(existing, "kept");
        std::string proposed;
        int questions = 0;
        ModalAnswers answers([&](const AFX_MODAL_REQUEST& r) {
            CFileDialog* dialog = dynamic_cast<CFileDialog*>(r.pObject);
            if (r.nKind != afxModalFileDialog || dialog == nullptr)
                return AFX_MODAL_REPLY::Answer(IDCANCEL);
            proposed = dialog->m_ofn.lpstrFile;
            const std::vector<FileFormat>& formats = program.manager->GetFileFormats();
            for (size_t i = 0; i < formats.size(); ++i)
                if (formats[i].nFormat == c.chosen)
                    dialog->m_ofn.nFilterIndex = static_cast<DWORD>(i + 1);
            return AFX_MODAL_REPLY::Answer(IDOK, typed.c_str());
        });
        BOOL saved = FALSE;
        {
            const CMessageBoxAnswerer answerer([&](const AFX_MESSAGEBOX_REQUEST& r) {
                ++questions;
                EXPECT_NE(std::string(r.strText).find(c.existing ? c.existing : "?"),
                          std::string::npos);
                return c.answer;
            });
            saved = doc->DoSave(nullptr, TRUE);
        }
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(questions, c.existing ? 1 : 0);
        if (c.saved) {
            ASSERT_TRUE(saved);
            const std::string path = TempPath(c.saved);
            EXPECT_EQ(std::string(doc->GetPathName()), path);
            EXPECT_EQ(doc->GetFileFormat(), c.chosen);
            const std::string bytes = ReadFile(path);
            EXPECT_EQ(richtext::DetectFormat(bytes), c.chosen);
            EXPECT_NE(bytes.find("Weather at ten."), std::string::npos);
            if (path != typed) {
                EXPECT_EQ(::GetFileAttributesA(typed.c_str()), INVALID_FILE_ATTRIBUTES);
            }
            ::DeleteFileA(path.c_str());
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(ReadFile(existing), "kept");
        }
        if (c.existing)
            ::DeleteFileA(existing.c_str());
    }
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
}
