// The fixture of the tests that run a show as a producer runs it: Marquill.exe started, a
// real show file opened, the rundown driven with real clicks and keys, and what the program
// then holds read back from the show file it saves and from the boxes it asks.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "AppTestSupport.h"
#include "MarquillResource.h"
#include "ProgramWindows.h"
#include "shows/ShowFile.h"
#include "fw/stdids.h"

// The rundown's grid window inside the show view (its child id).
constexpr int kRundownGridId = 0xE900 + 1;
// Grid geometry as the show's header gives it: the row-heading column, then the columns
// in their order, every row as high as the heading row.
constexpr int kRowHeadingWidth = 20, kRowHeight = 13;
// The test's shows hide the two free columns.
enum ShownColumn { ColPageNo = 1, ColTalent, ColSlug, ColERT, ColSOT, ColTTL, ColCume };
constexpr int kColumnWidths[] = {kRowHeadingWidth, 30, 75, 155, 55, 55, 55, 55};

struct RowSpec
{
    int type; // 0 script, 1 break, 2 end of show
    const char* slug;
    const char* script; // file name in the test folder, for a script row
    const char* ert;
    const char* sot;
};

class ShowProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeleteMarquillProfile();
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        m_folder = std::string(temp) + "mqprog_" + std::to_string(::GetCurrentProcessId()) + "\\";
        ::CreateDirectoryA(m_folder.c_str(), nullptr);
    }
    void TearDown() override
    {
        m_program.reset();
        DeleteMarquillProfile();
        // By their UTF-16 names: a test may leave files named in any script.
        const std::wstring folder(m_folder.begin(), m_folder.end()); // ASCII
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do
                ::DeleteFileW((folder + data.cFileName).c_str());
            while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryA(m_folder.c_str());
    }

    std::string Path(const std::string& name) const { return m_folder + name; }
    std::string WriteScript(const std::string& name, const std::string& text)
    {
        std::ofstream(Path(name), std::ios::binary) << "{\\rtf1\\ansi " << text << "\\par}";
        return Path(name);
    }
    // A show with every column shown.
    std::string WriteShow(const std::string& name, const std::vector<RowSpec>& specs)
    {
        CColInfo header;
        header.ShowMisc1 = header.ShowMisc2 = 0;
        header.ShowERT = header.ShowSOT = header.ShowTTL = header.ShowCume = 1;
        CObList rows;
        for (const RowSpec& spec : specs) {
            CFileInfo* row = new CFileInfo;
            row->Position = (long)rows.GetCount() + 1; // as the program numbers its rows
            row->RowType = spec.type;
            row->Slug = spec.type == 1 ? "{Break}" : spec.type == 2 ? "{EndOfShow}" : spec.slug;
            if (spec.type == 0) {
                row->Talent = "Anna";
                row->ScriptPath = Path(spec.script).c_str();
            }
            row->ERT = spec.ert;
            row->SOT = spec.sot;
            row->TTL = spec.type == 1 ? "00:01:00" : "";
            row->BreakSeconds = spec.type == 1 ? 60 : 0;
            rows.AddTail(row);
        }
        const std::string path = Path(name);
        EXPECT_TRUE(CShowFile::Write(path.c_str(), header, rows));
        CShowFile::DeleteRows(rows);
        return path;
    }
    // The rows of a show file, as "#|slug|ERT|SOT|TTL" each.
    static std::vector<std::string> ShowRows(const std::string& path)
    {
        std::vector<std::string> texts;
        std::string error;
        if (!ReadShowRows(path, texts, error))
            return {"unreadable: " + error};
        return texts;
    }
    // The same, false (and why, in error) while the file cannot be read.
    static bool ReadShowRows(const std::string& path, std::vector<std::string>& texts,
                             std::string& error)
    {
        CColInfo header;
        CObList rows;
        CString why;
        texts.clear();
        if (!CShowFile::Read(path.c_str(), header, rows, why)) {
            error = (LPCSTR)why;
            return false;
        }
        for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;) {
            CFileInfo* row = static_cast<CFileInfo*>(rows.GetNext(pos));
            texts.push_back(std::string((LPCSTR)row->PageNo) + "|" + (LPCSTR)row->Slug + "|" +
                            (LPCSTR)row->ERT + "|" + (LPCSTR)row->SOT + "|" + (LPCSTR)row->TTL);
        }
        CShowFile::DeleteRows(rows);
        return true;
    }

    // Starts the program with its frame at a known place, in front.
    void Start()
    {
        // The pointer is put out of the program's way first: under Wine on a bare X server, a
        // window that appears under the pointer an earlier test left there may later give X's
        // focus back to the frame when a dialog over it is clicked, and typed keys then go
        // into the script instead of the dialog's box.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        m_process.reset(); // a handle of an earlier run's program, gone since
        m_program = std::make_unique<Program>("", m_answers.Path());
        ASSERT_TRUE(m_program->Started()) << m_program->StartFailure();
        m_main = m_program->WaitWindow("MarquillClass", 30000);
        ASSERT_NE(m_main, nullptr) << m_program->WhyNoWindow();
        ::SetWindowPos(m_main, nullptr, 0, 0, 1000, 740, SWP_NOZORDER);
        ASSERT_TRUE(BringToFront(m_main));
        // Keys pressed next reach a frame whose activation the window system has delivered.
        Settle();
    }
    void Command(UINT id) { ::PostMessageA(m_main, WM_COMMAND, id, 0); }
    // Show > Open Show, the file dialog answered with the path; waits for the rundown. A show
    // closed first must be seen closed (its rundown hidden) before: the rundown of a show just
    // closed still carries the file's name, and is taken for the opened one only once shown.
    void OpenShow(const std::string& path)
    {
        m_answers.Then(IDOK, path);
        Command(IDM_SHOW_OPEN);
        ASSERT_TRUE(WaitUntil([&] {
            return (m_grid = FindChildById(m_main, kRundownGridId)) != nullptr &&
                ::IsWindowVisible(m_grid);
        })) << m_program->Trace();
        m_view = ::GetParent(m_grid);
        // Open ends with the view's tab named after the file; the frame then lays out its
        // bars, so the rundown is clicked only once it stays where it is.
        ASSERT_TRUE(WaitUntil([&] {
            char text[MAX_PATH] = "";
            ::GetWindowTextA(m_view, text, sizeof text);
            return path == text;
        }));
        RECT last = {};
        int steady = 0;
        ASSERT_TRUE(WaitUntil([&] {
            RECT rect;
            ::GetWindowRect(m_grid, &rect);
            steady = ::EqualRect(&rect, &last) && rect.bottom - rect.top > 3 * kRowHeight
                ? steady + 1
                : 0;
            last = rect;
            return steady >= 5;
        }));
    }
    // The middle of a cell of the rundown, in the grid's client coordinates.
    static POINT CellPoint(int row, int col)
    {
        int x = 0;
        for (int c = 0; c < col; ++c)
            x += kColumnWidths[c];
        return {x + kColumnWidths[col] / 2, row * kRowHeight + kRowHeight / 2};
    }
    void ClickCell(int row, int col, int clicks = 1)
    {
        ClickClient(m_grid, CellPoint(row, col), clicks);
    }
    // Just after the text a cell of the rundown shows, where a producer clicks to add to it:
    // a little right of the text's rightmost ink in the picture of the grid (where the text
    // begins in a cell that shows none).
    POINT CellPointAfterText(int row, int col)
    {
        const ScreenPicture picture = PictureOfWindow(m_grid);
        // The picture is the whole window; the cells lie in its client area.
        RECT window;
        ::GetWindowRect(m_grid, &window);
        const POINT client = ScreenPoint(m_grid, {0, 0});
        const int dx = client.x - window.left, dy = client.y - window.top;
        int left = 0;
        for (int c = 0; c < col; ++c)
            left += kColumnWidths[c];
        // Inside the cell, clear of its lines and of the current cell's frame.
        const int top = dy + row * kRowHeight + 3, bottom = dy + (row + 1) * kRowHeight - 3;
        const POINT begin = {left + 2, row * kRowHeight + kRowHeight / 2};
        const int right = std::min(dx + left + kColumnWidths[col] - 3, picture.width);
        left += dx + 3;
        if (right <= left || bottom > picture.height)
            return begin;
        const DWORD back = picture.At(right - 1, top);
        int ink = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (picture.At(x, y) != back)
                    ink = std::max(ink, x);
        if (ink < 0)
            return begin;
        return {ink - dx + 3, row * kRowHeight + kRowHeight / 2};
    }
    // Show > Save Show, then the file as it was written. The save is done once the file
    // reads: the moment its name appears the program may still hold it (the rename's own
    // handle), and a reader that shares no writing is refused then.
    std::vector<std::string> SaveShowAndRead(const std::string& path)
    {
        EXPECT_TRUE(::DeleteFileA(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND)
            << "the previous save of " << path << " is still there";
        Command(IDM_SHOW_SAVE);
        std::vector<std::string> rows;
        std::string error = "not saved";
        EXPECT_TRUE(WaitUntil([&] { return ReadShowRows(path, rows, error); }))
            << path << ": " << error << "\nThe program's trace:\n"
            << m_program->Trace();
        return rows;
    }
    // Waits until the program has taken every input sent so far (its thread waits for input
    // with none queued) and the window system's events that followed. A program that never
    // gets there fails the test.
    void Settle()
    {
        EXPECT_TRUE(WindowManagerCameToActiveWindow(m_program->ThreadId()))
            << "the window manager did not come to the program's active window";
        EXPECT_EQ(::WaitForInputIdle(ProcessHandle(), 20000), 0u)
            << "the program did not come to wait for input";
        EXPECT_TRUE(m_program->TakeWindowSystemEvents(m_main))
            << "the program's window thread did not answer";
    }
    HANDLE ProcessHandle()
    {
        if (m_process == nullptr)
            m_process.reset(
                ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, m_program->Id()));
        return m_process.get();
    }
    // Types into the window with the focus and waits until every key is taken: the focused
    // control shows the typed text, its text differs from before the keys (typing over a
    // selection may leave the caret where it was) and the caret stays put. A control that
    // shows the keys reformatted (a masked time) is done once it changed or its caret moved
    // on, and the caret then stays put for a long while.
    void TypeAndWait(const std::string& text)
    {
        const GUITHREADINFO before = m_program->Gui();
        const std::optional<std::string> textBefore = FocusText(before.hwndFocus);
        TypeText(text);
        GUITHREADINFO last = before;
        int steady = 0;
        std::optional<std::string> shown;
        ASSERT_TRUE(WaitUntil([&] {
            const GUITHREADINFO now = m_program->Gui();
            steady = now.hwndCaret != nullptr && now.hwndCaret == last.hwndCaret &&
                    now.rcCaret.left == last.rcCaret.left
                ? steady + 1
                : 0;
            last = now;
            if (steady < 3)
                return false;
            shown = FocusText(now.hwndFocus);
            const bool changed = now.hwndFocus != before.hwndFocus || shown != textBefore;
            if (changed && shown && shown->find(text) != std::string::npos)
                return true;
            const bool moved =
                now.hwndCaret != before.hwndCaret || now.rcCaret.left > before.rcCaret.left;
            return (changed || moved) && steady >= 30;
        })) << "typed \""
            << text << "\", the focus shows \"" << shown.value_or("(nothing)") << "\", before \""
            << textBefore.value_or("(nothing)") << "\"";
    }
    // The control's own text, asked across the process as a user's tool would (nothing when
    // there is no control or it does not answer).
    static std::optional<std::string> FocusText(HWND focus)
    {
        if (focus == nullptr)
            return std::nullopt;
        DWORD_PTR length = 0;
        if (!::SendMessageTimeoutA(focus, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000,
                                   &length) ||
            length > 1000000)
            return std::nullopt;
        std::string shown(length + 1, '\0');
        DWORD_PTR copied = 0;
        if (!::SendMessageTimeoutA(focus, WM_GETTEXT, length + 1, (LPARAM)&shown[0],
                                   SMTO_ABORTIFHUNG, 2000, &copied))
            return std::nullopt;
        shown.resize(copied);
        return shown;
    }
    // Whether the control's own text holds the typed text.
    static bool FocusTextHolds(HWND focus, const std::string& text)
    {
        const std::optional<std::string> shown = FocusText(focus);
        return shown && shown->find(text) != std::string::npos;
    }
    // Clicks a cell of the rundown and waits until the grid has the focus.
    void ClickCellAndWait(int row, int col, int clicks = 1)
    {
        ClickCellAndWait(row, col, clicks, false);
    }
    // The same just after the cell's text, where the typing goes on after it.
    void ClickAfterTextAndWait(int row, int col) { ClickCellAndWait(row, col, 1, true); }
    void ClickCellAndWait(int row, int col, int clicks, bool afterText)
    {
        // The click goes where the grid lies on the screen once the frame has laid it out
        // (a window opened meanwhile may still cover it).
        ASSERT_TRUE(WaitUntil([&] {
            HWND under = ::WindowFromPoint(ScreenPoint(m_grid, CellPoint(row, col)));
            return under == m_grid || ::IsChild(m_grid, under);
        })) << "under the mouse "
            << Describe(::WindowFromPoint(ScreenPoint(m_grid, CellPoint(row, col))));
        ClickClient(m_grid, afterText ? CellPointAfterText(row, col) : CellPoint(row, col), clicks);
        ASSERT_TRUE(WaitUntil([&] {
            HWND focus = m_program->Gui().hwndFocus;
            return focus == m_grid || ::IsChild(m_grid, focus);
        })) << Describe(m_program->Gui().hwndFocus)
            << " under the mouse "
            << Describe(::WindowFromPoint(ScreenPoint(m_grid, CellPoint(row, col))));
        Settle();
    }
    // The script of a row opened from the rundown (its header clicked, Open Show Script by
    // its keys), its text taking the keys.
    void OpenRowsScript(int row, const std::string& words)
    {
        ASSERT_NO_FATAL_FAILURE(ClickCellAndWait(row, 0));
        PressKeys({VK_CONTROL, VK_SHIFT, 'O'});
        ASSERT_TRUE(WaitUntil([&] {
            const GUITHREADINFO gui = m_program->Gui();
            HWND script = FindScriptWindow(words);
            return script != nullptr && ::IsChild(script, gui.hwndFocus) &&
                gui.hwndCaret == gui.hwndFocus;
        })) << ScriptWindowTitles();
    }
    // The script window (an MDI child) whose caption holds the words.
    HWND FindScriptWindow(const std::string& words) const
    {
        HWND client = FindChildByClass(m_main, "MDIClient");
        for (HWND child = ::GetWindow(client, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            char text[MAX_PATH] = "";
            ::GetWindowTextA(child, text, sizeof text);
            if (std::string(text).find(words) != std::string::npos)
                return child;
        }
        return nullptr;
    }
    std::string ScriptWindowTitles() const
    {
        std::string titles;
        HWND client = FindChildByClass(m_main, "MDIClient");
        for (HWND child = ::GetWindow(client, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            char text[MAX_PATH] = "";
            ::GetWindowTextA(child, text, sizeof text);
            titles += std::string(" [") + text + "]";
        }
        return titles;
    }
    static POINT ScreenPoint(HWND window, POINT client)
    {
        ::ClientToScreen(window, &client);
        return client;
    }
    static std::string Describe(HWND window)
    {
        char cls[64] = "", text[64] = "";
        ::GetClassNameA(window, cls, sizeof cls);
        ::GetWindowTextA(window, text, sizeof text);
        return std::string(cls) + " \"" + text + "\" id " + std::to_string(::GetDlgCtrlID(window));
    }
    // The main toolbar: the frame's toolbar that carries Undo (the rundown's has the same id).
    HWND MainToolbar() const
    {
        struct Search
        {
            HWND found = nullptr;
        } search;
        ::EnumChildWindows(
            m_main,
            [](HWND h, LPARAM p) -> BOOL {
                char cls[64] = {};
                ::GetClassNameA(h, cls, sizeof cls);
                if (strcmp(cls, TOOLBARCLASSNAMEA) != 0 ||
                    (int)::SendMessageA(h, TB_COMMANDTOINDEX, ID_EDIT_UNDO, 0) < 0)
                    return TRUE;
                reinterpret_cast<Search*>(p)->found = h;
                return FALSE;
            },
            (LPARAM)&search);
        return search.found;
    }
    bool ButtonEnabled(UINT id)
    {
        return (::SendMessageA(MainToolbar(), TB_GETSTATE, id, 0) & TBSTATE_ENABLED) != 0;
    }
    // A click on the main toolbar's button, where the toolbar (in the program) says it is.
    void ClickButton(UINT id)
    {
        const HWND toolbar = MainToolbar();
        ASSERT_NE(toolbar, nullptr);
        const RECT button = ToolbarButtonRect(m_program->Id(), toolbar, id);
        ASSERT_LT(button.left, button.right) << id;
        ClickClient(toolbar, {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        Settle();
    }
    // The program ends; its exit code.
    DWORD WaitExit()
    {
        DWORD code = 99;
        EXPECT_TRUE(m_program->WaitEnd(30000, code));
        return code;
    }
    // The number of traced boxes whose text holds the words.
    int Asked(const std::string& words) const
    {
        const std::string trace = m_program->Trace();
        int count = 0;
        for (size_t at = trace.find(words); at != std::string::npos; at = trace.find(words, at + 1))
            ++count;
        return count;
    }

    std::string m_folder;
    AnswerFile m_answers;
    std::unique_ptr<Program> m_program;
    UniqueHandle m_process;
    HWND m_main = nullptr;
    HWND m_view = nullptr;
    HWND m_grid = nullptr;
};

// The Open or Save As dialog the program shows, once it is in front with the keys in its
// file-name box.
inline HWND WaitFileDialog(Program& program, HWND& nameBox)
{
    HWND dialog = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        dialog = program.FindTopWindow("#32770");
        nameBox = program.Gui().hwndFocus;
        char cls[16] = "";
        ::GetClassNameA(nameBox, cls, sizeof cls);
        return dialog != nullptr && ::GetForegroundWindow() == dialog &&
            ::IsChild(dialog, nameBox) && lstrcmpiA(cls, "Edit") == 0;
    })) << "no file dialog with the keys in its name box";
    return dialog;
}

inline const std::vector<RowSpec> kTwoScripts = {
    {0, "Lead", "Lead.rtf", "00:00:10", "00:00:00"},
    {0, "Weather", "Weather.rtf", "00:00:20", "00:00:00"},
    {2, "", "", "00:00:00", "00:00:00"},
};

// A script of 100 five-letter words: 599 characters, 658 weighted, 110 words, 37 s at 180 a
// minute.
inline std::string HundredWords()
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += i == 0 ? "abcde" : " abcde";
    return text;
}
