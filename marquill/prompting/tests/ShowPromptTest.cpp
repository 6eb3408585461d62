// Prompting a show on the test display: the whole show runs through a break's countdown
// to the end-of-show stop; the scripts' texts are read before the run and the text
// callback only copies them; the prompt commands that must do nothing do nothing.
#include "ShowTestSupport.h"

#include <map>

#include <windows.h>
#include <mmsystem.h> // timeKillEvent

#include "MarquillCmdWnd.h"
#include "PromptDefs.h"
#include "PromptFaults.h"
#include "PrompterOperator.h"
#include "PrompterWaits.h"
#include "prompting/ShowPromptRun.h"
#include "qelstring.h"

namespace {
class ShowPrompt : public ShowFixture
{
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        m_app.m_bWindowPrompter = m_app.m_bDualScreen = m_app.m_bForegroundScreenActive = 0;
        m_app.m_bDoCaption = 0;
        m_app.m_nAutoStartMode = -1;
        m_app.m_bDoBreaks = 1;
        m_app.m_bAutoContinue = 1;
        view->OnNewShow();
    }
    void TearDown() override
    {
        if (g_pPrompter && g_pPrompter->GetSafeHwnd())
            g_pPrompter->SendMessage(WM_CLOSE);
        EXPECT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
        ShowFixture::TearDown();
    }
    // A script row naming a file of a few lines, behind grid row after.
    CFileInfo* AddScript(const char* slug, int after)
    {
        std::string text;
        for (int i = 1; i <= 6; i++)
            text += std::string(slug) + " line " + std::to_string(i) + "\\par ";
        const std::string path = WriteScript((std::string(slug) + ".rtf").c_str(), text);
        ModalQueue modal;
        modal.Then(FileAnswer(path)).Then(NewScriptAnswer(slug, "Anna"));
        EXPECT_EQ(view->FileAddInsert(after, 0, 0, 0), 1);
        return Row(after);
    }
};
} // namespace

TEST_F(ShowPrompt, TheShowRunsThroughABreaksCountdownToTheEndOfShowStop)
{
    AddScript("Lead", 0);
    ASSERT_EQ(view->FileAddInsert(1, 0, 1, 1), 1); // a break of one second
    AddScript("Weather", 2);
    view->RefreshRundown(0);
    ASSERT_EQ(Slugs(), "Lead,{Break},Weather,{EndOfShow}");

    Command(IDM_PROMPT_SHOW);
    ASSERT_NE(g_pPrompter, nullptr);
    ASSERT_TRUE(g_pPrompter->GetSafeHwnd());
    EXPECT_TRUE(m_app.m_bPrompting);
    EXPECT_EQ(g_pPrompter->m_bPromptContinuous, 0); // a show never loops

    // The texts were read before the run: the callback copies them, whichever thread asks.
    qelstring text;
    EXPECT_TRUE(
        g_pPrompter->m_pfnGetScriptText(g_pPrompter->m_pCallbackOwner, Row(0)->RecNo, text));
    EXPECT_NE(text.find("Lead line 3"), std::string::npos);

    g_pPrompter->StartStop(false);
    ASSERT_TRUE(TickUntil([] { return OperatorCountDown(g_pPrompter) != nullptr; }));
    EXPECT_FALSE(g_pPrompter->m_bRunning);
    // The countdown ends and the display runs on to the end of the show, where it stops.
    ASSERT_TRUE(PumpUntil([] { return g_pPrompter->m_bRunning != 0; }, 6000));
    EXPECT_EQ(OperatorCountDown(g_pPrompter), nullptr);
    ASSERT_TRUE(TickUntil([] { return g_pPrompter->m_bRunning == 0; }));

    g_pPrompter->SendMessage(WM_CLOSE);
    ASSERT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
    EXPECT_FALSE(m_app.m_bPrompting);
}

TEST_F(ShowPrompt, RecordsComeFromTheRowsAndEndAfterTheEndOfShow)
{
    CFileInfo* lead = AddScript("Lead", 0);
    lead->PageNo = "A-1";
    lead->TTL = "00:01:05";
    ASSERT_EQ(view->FileAddInsert(1, 0, 1, 3900), 1);
    ASSERT_EQ(Slugs(), "Lead,{Break},{EndOfShow}");

    CShowPromptRun run;
    run.Prepare(*view);
    CShowPromptRun::ResetPromptRecords(&run);
    struct
    {
        int type;
        const char* name;
        LONGLONG seconds;
    } expected[] = {{ROW_SCRIPT, "Lead", 65},
                    {ROW_BREAK, "{Break}", 3900},
                    {ROW_END_OF_SHOW, "{EndOfShow}", 0}};
    for (const auto& e : expected) {
        prmptRecord* record = CShowPromptRun::GetNextPromptRecord(&run);
        ASSERT_NE(record, nullptr) << e.name;
        EXPECT_EQ(record->m_nType, e.type);
        EXPECT_STREQ(record->m_strName, e.name);
        EXPECT_EQ(record->m_tsLength.GetTotalSeconds(), e.seconds) << e.name;
        delete record;
    }
    EXPECT_EQ(CShowPromptRun::GetNextPromptRecord(&run), nullptr);

    // A record by position: scripts only.
    prmptRecord* record = CShowPromptRun::MakePromptRecord(&run, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->m_strText, "A-1");
    EXPECT_EQ(record->m_lRecordId, lead->RecNo);
    delete record;
    EXPECT_EQ(CShowPromptRun::MakePromptRecord(&run, 2), nullptr);

    // A script that cannot be read gives empty text, and the callback still succeeds.
    lead->ScriptPath = Path("missing.rtf").c_str();
    run.Prepare(*view);
    qelstring text = "stale";
    EXPECT_TRUE(CShowPromptRun::GetScriptText(&run, lead->RecNo, text));
    EXPECT_TRUE(text.empty());
}

TEST_F(ShowPrompt, APrompterThatCannotStartLeavesTheShowAsItWas)
{
    AddScript("Lead", 0);
    ASSERT_EQ(Slugs(), "Lead,{EndOfShow}");
    for (UINT command : {IDM_PROMPT_SHOW, IDM_PROMPT_SELECTED_SCRIPT}) {
        SCOPED_TRACE(command);
        SelectRows(1, 1);
        {
            MessageBoxRecorder boxes;
            SetPrompterFault(PromptFault::Timer);
            Command(command);
            SetPrompterFault(PromptFault::None);
            EXPECT_EQ(g_pPrompter, nullptr);
            EXPECT_FALSE(m_app.m_bPrompting);
            EXPECT_EQ(boxes.m_texts.size(), 1u); // the prompter's own, saying why
        }
        // The next run starts.
        Command(command);
        ASSERT_NE(g_pPrompter, nullptr);
        ASSERT_TRUE(g_pPrompter->GetSafeHwnd());
        g_pPrompter->SendMessage(WM_CLOSE);
        ASSERT_TRUE(PumpUntil([] { return g_pPrompter == nullptr; }, 5000));
        EXPECT_FALSE(m_app.m_bPrompting);
    }
}

TEST_F(ShowPrompt, PromptingABreakOrTheEndOfShowAloneDoesNothing)
{
    AddScript("Lead", 0);
    ASSERT_EQ(view->FileAddInsert(1, 0, 1, 60), 1);
    ASSERT_EQ(Slugs(), "Lead,{Break},{EndOfShow}");
    for (ROWCOL row : {2u, 3u}) {
        SelectRows(row, row);
        Command(IDM_PROMPT_SELECTED_SCRIPT);
        EXPECT_EQ(g_pPrompter, nullptr) << row;
        EXPECT_FALSE(m_app.m_bPrompting) << row;
    }
    // Nothing selected: nothing to prompt alone.
    view->m_Grid.GetParam()->m_selRects.DeleteAreas();
    Command(IDM_PROMPT_SELECTED_SCRIPT);
    EXPECT_EQ(g_pPrompter, nullptr);
}

TEST_F(ShowPrompt, AScriptWhoseFileIsGoneIsToldBeforeTheRun)
{
    AddScript("Lead", 0);
    CFileInfo* gone = AddScript("Gone", 1);
    ASSERT_TRUE(::DeleteFileA(gone->ScriptPath));
    SelectRows(1, 1);
    {
        // The show from Lead on holds Gone: the operator is told, and Cancel stops the run.
        MessageBoxRecorder cancel(IDCANCEL);
        Command(IDM_PROMPT_SHOW);
        ASSERT_EQ(cancel.m_texts.size(), 1u);
        EXPECT_EQ(
            cancel.m_texts[0],
            "The file for script slugged \"Gone\" could not be found!\nIt is prompted empty.");
        EXPECT_EQ(g_pPrompter, nullptr);
        EXPECT_FALSE(m_app.m_bPrompting);
    }
    // Lead alone has its file: no question, the run starts.
    MessageBoxRecorder none(IDCANCEL);
    Command(IDM_PROMPT_SELECTED_SCRIPT);
    EXPECT_TRUE(none.m_texts.empty());
    EXPECT_NE(g_pPrompter, nullptr);
}

TEST(ShowPromptStart, ASelectionOnOrAfterTheEndOfShowStartsAtTheTop)
{
    struct
    {
        long line, eos;
        int start;
    } cases[] = {{-1, 4, 1}, {0, 4, 1}, {2, 4, 3}, {3, 4, 1}, {5, 4, 1}, {2, 6, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CShowPromptRun::PromptShowStart(c.line, c.eos), c.start)
            << c.line << " " << c.eos;
}

TEST_F(ShowPrompt, AScriptsOwnColoursReachThePrompterAsTheEditorShowsThem)
{
    // An RTF script whose colour table begins with a colour the writer chose: its words stay
    // red on the prompter, and only the script's default colour becomes the prompter's own.
    CFileInfo* lead = AddScript("Lead", 0);
    const std::string path = Path("Red first.rtf");
    WriteBytes(path,
               "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"
               "\\cf1 Red words \\cf2 plain words\\par}");
    lead->ScriptPath = path.c_str();
    m_app.m_crFontColor = RGB(0, 0, 128);
    Command(IDM_PROMPT_SHOW);
    ASSERT_NE(g_pPrompter, nullptr);
    std::map<std::wstring, COLORREF> colours;
    for (POSITION pos = g_pPrompter->m_lstParagraphs.GetHeadPosition(); pos;) {
        CPromptParagraph* paragraph = g_pPrompter->m_lstParagraphs.GetNext(pos);
        for (POSITION run = paragraph->m_lstText.GetHeadPosition(); run;) {
            prmptFormatedText* r = paragraph->m_lstText.GetNext(run);
            colours[r->GetText() ? r->GetText() : L""] = r->m_crColor;
        }
    }
    ASSERT_TRUE(colours.count(L"Red words "));
    EXPECT_EQ(colours[L"Red words "], RGB(255, 0, 0));
    ASSERT_TRUE(colours.count(L"plain words"));
    EXPECT_EQ(colours[L"plain words"], g_pPrompter->m_crText);
}
