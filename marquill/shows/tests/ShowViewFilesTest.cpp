// The show's files through the program: a show whose file is read-only closed every way the
// program closes it, a save that fails said so with the show left modified, a missing script
// found beside the show and its path kept through open and save, and a show never saved
// asked about when the view ends; every show file dialog lists show files alone.
#include "ShowViewFixture.h"
#include "MarquillMessages.h"
#include "fw/codepage.h"
#include "fw/filedialog.h"

// A show whose file is read-only closed in every way the program closes it: one that holds
// nothing its file does not is let go without a word; one with changes is saved elsewhere,
// let go or kept, as the user says, and the read-only file is never touched.
struct ReadOnlyCloseCase
{
    const char* name;
    bool change; // a break added after the show was opened
    std::vector<int> answers; // to the question, in turn
    std::vector<const char*> saveAs; // the save dialog's answers in turn ("": cancelled)
    bool closed;
    const char* savedElsewhere; // the file the show went to, or null
};

void PrintTo(const ReadOnlyCloseCase& c, std::ostream* os) { *os << c.name; }

class ShowViewReadOnly : public ShowFixture, public ::testing::WithParamInterface<ReadOnlyCloseCase>
{ };

TEST_P(ShowViewReadOnly, CloseShowLosesNoChange)
{
    const ReadOnlyCloseCase& c = GetParam();
    const std::string show =
        WriteOneScriptShow("locked.shw", "Lead", WriteScript("Lead.rtf", "The lead."));
    {
        ModalQueue modal;
        modal.Then(FileAnswer(show));
        view->OnOpenShow();
    }
    ASSERT_TRUE(view->m_bShowOpen);
    const std::string bytes = FileBytes(show);
    ASSERT_TRUE(::SetFileAttributesA(show.c_str(), FILE_ATTRIBUTE_READONLY));
    if (c.change)
        view->AddBreak(60);
    const std::string slugs = Slugs();

    ModalQueue modal;
    for (const char* name : c.saveAs)
        modal.Then(*name ? FileAnswer(Path(name)) : AFX_MODAL_REPLY::Answer(IDCANCEL));
    MessageBoxRecorder boxes(c.answers.empty() ? std::vector<int> {IDOK} : c.answers);
    EXPECT_EQ(view->CloseShow(MB_YESNOCANCEL), c.closed ? TRUE : FALSE);
    ::SetFileAttributesA(show.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(boxes.m_texts.size(), c.answers.size());
    for (const std::string& text : boxes.m_texts)
        EXPECT_EQ(text.rfind("Unable to write file\n" + show + "\n", 0), 0u) << text;
    EXPECT_EQ(modal.m_kinds.size(), c.saveAs.size());
    EXPECT_EQ(modal.Left(), 0u);
    EXPECT_EQ(view->m_bShowOpen != 0, !c.closed);
    if (!c.closed) {
        EXPECT_EQ(Slugs(), slugs);
    }
    EXPECT_EQ(FileBytes(show), bytes);
    if (c.savedElsewhere != nullptr) {
        CColInfo header;
        CObList rows;
        CString error;
        ASSERT_TRUE(CShowFile::Read(Path(c.savedElsewhere).c_str(), header, rows, error));
        EXPECT_EQ(rows.GetCount(), 3);
        CShowFile::DeleteRows(rows);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowViewReadOnly,
    ::testing::Values(
        ReadOnlyCloseCase {"Unchanged", false, {}, {}, true, nullptr},
        ReadOnlyCloseCase {"ChangedClosedWithoutSaving", true, {IDNO}, {}, true, nullptr},
        ReadOnlyCloseCase {"ChangedSavedElsewhere", true, {IDYES}, {"copy.shw"}, true, "copy.shw"},
        ReadOnlyCloseCase {
            "ChangedSaveDialogCancelledAsksAgain", true, {IDYES, IDCANCEL}, {""}, false, nullptr},
        ReadOnlyCloseCase {"ChangedKept", true, {IDCANCEL}, {}, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowView, NewShowLetsGoOfAnUnchangedShowWhoseFileIsReadOnly)
{
    const std::string show = Path("locked.shw");
    view->OnNewShow();
    {
        ModalQueue modal;
        modal.Then(FileAnswer(show));
        ASSERT_TRUE(view->OnSaveShow());
    }
    ASSERT_TRUE(::SetFileAttributesA(show.c_str(), FILE_ATTRIBUTE_READONLY));
    m_boxes.m_texts.clear();
    view->OnNewShow();
    ::SetFileAttributesA(show.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(m_boxes.m_texts.empty());
    EXPECT_TRUE(view->m_bShowOpen);
    EXPECT_TRUE(view->m_strShowPath.IsEmpty());
}

TEST_F(ShowView, ASaveThatFailsSaysSoAndTheShowStaysModified)
{
    view->OnNewShow();
    const std::string nowhere = Path("gone\\show.shw");
    ModalQueue modal;
    modal.Then(FileAnswer(nowhere));
    m_boxes.m_texts.clear();
    EXPECT_FALSE(view->OnSaveShow());
    ASSERT_EQ(m_boxes.m_texts.size(), 1u);
    EXPECT_EQ(m_boxes.m_texts[0].rfind("Unable to write file\n", 0), 0u);
    EXPECT_TRUE(view->m_bModified);
    EXPECT_TRUE(view->m_strShowPath.IsEmpty());
}

TEST_F(ShowView, AMissingScriptIsFoundBesideTheShow)
{
    const std::string moved = WriteScript("Moved.rtf", "Here now.");
    CFileInfo row;
    row.Slug = "Moved";
    row.ScriptPath = "C:\\nowhere\\at\\all\\Moved.rtf";
    view->m_strShowFolder = m_folder.c_str();
    m_boxes.m_texts.clear();
    ModalQueue modal; // no reply queued: the file dialog is cancelled
    view->CheckScriptFile(&row);
    EXPECT_TRUE(m_boxes.m_texts.empty());
    EXPECT_TRUE(modal.m_kinds.empty());
    EXPECT_STREQ(row.ScriptPath, moved.c_str());

    // Nowhere to be found: the user is told and picks nothing, the row keeps its path.
    row.ScriptPath = "C:\\nowhere\\Lost.rtf";
    row.Slug = "Lost";
    view->CheckScriptFile(&row);
    ASSERT_EQ(m_boxes.m_texts.size(), 1u);
    EXPECT_EQ(m_boxes.m_texts[0],
              "The file for script slugged \"Lost\" could not be found!\nPlease select a different "
              "file.");
    EXPECT_EQ(modal.m_kinds, std::vector<AfxModalKind> {afxModalFileDialog});
    EXPECT_STREQ(row.ScriptPath, "C:\\nowhere\\Lost.rtf");
}

TEST_F(ShowView, AMissingScriptKeepsItsPathThroughOpenAndSave)
{
    // A show whose script is gone, opened with the file dialog cancelled and saved again:
    // the file still names the script.
    const std::string lost = m_folder + "gone\\Lost.rtf";
    const std::string show = WriteOneScriptShow("lost.shw", "Lost", lost);
    {
        ModalQueue modal;
        modal.Then(FileAnswer(show)).Then(AFX_MODAL_REPLY::Answer(IDCANCEL));
        view->OnOpenShow();
    }
    ASSERT_TRUE(view->m_bShowOpen);
    EXPECT_STREQ(Row(0)->ScriptPath, lost.c_str());
    ASSERT_TRUE(view->CloseShow(MB_YESNO));
    CColInfo header;
    CObList rows;
    CString error;
    ASSERT_TRUE(CShowFile::Read(show.c_str(), header, rows, error));
    EXPECT_STREQ(static_cast<CFileInfo*>(rows.GetHead())->ScriptPath, lost.c_str());
    CShowFile::DeleteRows(rows);
}

TEST_F(ShowView, AShowNeverSavedIsAskedAboutWhenTheViewEndsAndNothingIsLost)
{
    // The frame and the view end without the frame's close (as at the end of a session):
    // the changed show, never saved, is asked about (Yes/No) and saved where the user says.
    view->OnNewShow();
    view->AddBreak(60);
    ASSERT_EQ(Slugs(), "{Break},{EndOfShow}");
    const std::string path = Path("ending.shw");
    ModalQueue modal;
    modal.Then(FileAnswer(path));
    MessageBoxRecorder yes(IDYES);
    Frame()->DestroyWindow();
    view = nullptr;
    m_app.m_pMainWnd = nullptr;
    ASSERT_EQ(yes.m_texts.size(), 1u);
    EXPECT_EQ(yes.m_texts[0], "Save Changes to Current Show");
    EXPECT_EQ(modal.m_kinds.size(), 1u);
    CColInfo header;
    CObList rows;
    CString error;
    ASSERT_TRUE(CShowFile::Read(path.c_str(), header, rows, error)) << (LPCSTR)error;
    EXPECT_EQ(rows.GetCount(), 2);
    CShowFile::DeleteRows(rows);
}

TEST_F(ShowView, EveryShowFileDialogListsShowFilesAlone)
{
    // The filters of each file dialog the show's commands show: pairs of a name and its
    // patterns, as the dialog lists them.
    std::vector<std::vector<std::string>> filters;
    const AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST& request) {
        std::vector<std::string> filter;
        if (auto* dialog = dynamic_cast<CFileDialog*>(request.pObject);
            dialog != nullptr && dialog->m_ofn.lpstrFilter != nullptr)
            for (const char* part = dialog->m_ofn.lpstrFilter; *part != '\0';
                 part += strlen(part) + 1)
                filter.push_back(part);
        filters.push_back(filter);
        return AFX_MODAL_REPLY::Answer(IDCANCEL);
    });
    view->OnOpenShow(); // Open Show
    view->OnNewShow();
    view->OnSaveShow(); // Save Show of a show never saved
    view->OnSaveShowAs(); // Save Show As
    AfxSetModalAnswerer(previous);
    const std::vector<std::string> showFiles = {"Show Files (*.shw)", "*.shw"};
    EXPECT_EQ(filters, std::vector<std::vector<std::string>>(3, showFiles));
}

TEST_F(ShowView, ThePrintedRundownIsHeadedByTheShowsFileFromItsFirstSaveOn)
{
    // The page header shows the name the show goes by: none while it has no file, then the
    // file it was saved to, saved as or opened from.
    const std::string first = Path("first.shw"), second = Path("second.shw");
    view->OnNewShow();
    EXPECT_STREQ(view->m_strShowName, "");
    {
        ModalQueue modal;
        modal.Then(FileAnswer(first));
        ASSERT_TRUE(view->OnSaveShow()); // a show never saved: its name is chosen here
        EXPECT_EQ(modal.Left(), 0u);
    }
    EXPECT_STREQ(view->m_strShowName, first.c_str());
    {
        ModalQueue modal;
        modal.Then(FileAnswer(second));
        view->OnSaveShowAs();
        EXPECT_EQ(modal.Left(), 0u);
    }
    EXPECT_STREQ(view->m_strShowName, second.c_str());
    {
        ModalQueue modal;
        modal.Then(FileAnswer(first));
        view->OnOpenShow(); // the show under second.shw is saved to it unasked, then closed
        EXPECT_EQ(modal.Left(), 0u);
    }
    ASSERT_TRUE(view->m_bShowOpen);
    EXPECT_STREQ(view->m_strShowName, first.c_str());
}

TEST_F(ShowView, TheScriptPickerAsksForAnExistingScriptUnderTheOpenTitle)
{
    CString title, expectedTitle;
    DWORD flags = 0;
    const AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST& request) {
        if (auto* dialog = dynamic_cast<CFileDialog*>(request.pObject)) {
            title = dialog->m_ofn.lpstrTitle != nullptr ? dialog->m_ofn.lpstrTitle : "";
            flags = dialog->m_ofn.Flags;
        }
        return AFX_MODAL_REPLY::Answer(IDOK, "C:\\scripts\\lead.rtf");
    });
    CString path;
    const int chosen = view->GetFileName(path);
    AfxSetModalAnswerer(previous);
    EXPECT_NE(chosen, 0);
    EXPECT_STREQ(path, "C:\\scripts\\lead.rtf");
    ASSERT_TRUE(expectedTitle.LoadString(AFX_IDS_OPENFILE));
    EXPECT_STREQ(title, expectedTitle);
    const DWORD asked = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    EXPECT_EQ(flags & asked, asked);
}

// A new script made from the show under a name of Hebrew letters, which the save dialog made
// and the program holds by its short name: the script is written to that file, which keeps
// its name.
TEST_F(ShowView, ANewScriptUnderANameBeyondTheCodePageKeepsItsName)
{
    view->OnNewShow();
    const std::u16string own = fw::AnsiToUtf16(m_folder) + u"\u05D7\u05D3\u05E9.rtf";
    CString path;
    ASSERT_EQ(AfxMakeFileOfOwnName(own, path), AfxChosenPath::byShortNames);
    ASSERT_EQ(view->MakeNewFile(&path), 1);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(::GetFileAttributesExW(reinterpret_cast<LPCWSTR>(own.c_str()),
                                       GetFileExInfoStandard, &data));
    EXPECT_GT(data.nFileSizeLow, 0u); // written: an empty script is still a document
    EXPECT_EQ(AfxFileOwnPath(path), own);
    ::DeleteFileW(reinterpret_cast<LPCWSTR>(own.c_str()));
}
