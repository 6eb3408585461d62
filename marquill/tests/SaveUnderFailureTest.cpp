// Saving under failure: a child process saves a large script, show or grid document over
// and over, alternating two versions, and is ended by its id at a random point of a save.
// Whatever the point, the file on disk is one of the two versions, whole. (POSIX: the
// child is forked and killed; the saves are the program's own save paths.)
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "shows/ShowFile.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXStylesMap.h"
#include "richtext/DocumentFormats.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Saves version 0 or 1 of a document to a path through the program's save path.
typedef std::function<bool(const std::string& path, int version)> DocumentSave;

// Each version's content is made once; the forked child inherits it and only saves.
bool SaveScript(const std::string& path, int version)
{
    static std::string bytes[2];
    if (bytes[version].empty()) {
        std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs48 ";
        for (int p = 0; p < 3000; ++p)
            rtf += "Version " + std::to_string(version) + ", paragraph " + std::to_string(p) +
                ": {\\b the presenter} reads these words on air.\\par ";
        rtf += "}";
        CRichDocument doc;
        std::string error;
        if (!richtext::ReadRtf(rtf, doc, error) ||
            !richtext::SaveDocument(doc, TXFORMAT_NATIVE, bytes[version], error))
            return false;
    }
    std::string error;
    return richtext::WriteFileBytes(path.c_str(), bytes[version], error);
}

bool SaveShow(const std::string& path, int version)
{
    struct Rows
    {
        CObList list[2];
        ~Rows()
        {
            CShowFile::DeleteRows(list[0]);
            CShowFile::DeleteRows(list[1]);
        }
    };
    static Rows made;
    CObList* rows = made.list;
    if (rows[version].IsEmpty()) {
        for (int r = 1; r <= 5000; ++r) {
            CFileInfo* row = new CFileInfo;
            row->RowType = ROW_SCRIPT;
            row->Slug.Format("Story %d of version %d", r, version);
            row->Talent = version ? "Anna" : "Mark";
            row->ERT = "00:00:40";
            row->SOT = "00:00:20";
            row->TTL = "00:01:00";
            row->ScriptPath.Format("C:\\Shows\\story%05d.mqd", r);
            row->Position = r;
            rows[version].AddTail(row);
        }
    }
    CColInfo header;
    return CShowFile::Write(path.c_str(), header, rows[version]) != FALSE;
}

bool SaveGrid(const std::string& path, int version)
{
    static std::unique_ptr<CGXGridParam> params[2];
    if (params[version] == nullptr) {
        GXImplementGridDocSerialize();
        GXImplementStyleSerialize();
        params[version].reset(new CGXGridParam);
        CGXGridParam* param = params[version].get();
        CGXStylesMap* pMap = new CGXStylesMap;
        pMap->AddBuiltInStyles();
        param->AttachStylesMap(pMap, TRUE);
        CGXData* pData = new CGXData;
        pData->PutRowCount(3000);
        pData->PutColCount(20);
        CGXStyle cell;
        for (ROWCOL r = 1; r <= 3000; ++r)
            for (ROWCOL c = 1; c <= 20; c += 3) {
                CString value;
                value.Format("%u:%u v%d", r, c, version);
                cell.SetValue(value);
                pData->PutCellStyle(r, c, &cell, gxOverride, 0);
            }
        param->AttachData(pData, TRUE);
    }
    return AfxSafeSaveFile(path.c_str(), [&](CFile& file) {
               CArchive ar(&file, CArchive::store);
               params[version]->Serialize(ar);
               ar.Close();
           }) != FALSE;
}

struct SaveCase
{
    const char* name;
    DocumentSave save;
};

class SaveUnderFailure : public ::testing::TestWithParam<SaveCase>
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("mq_save_failure_" + std::to_string(getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }
    fs::path m_folder;
};

TEST_P(SaveUnderFailure, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    const DocumentSave& save = GetParam().save;
    ASSERT_TRUE(save(Path("version0"), 0));
    ASSERT_TRUE(save(Path("version1"), 1));
    const std::string versions[2] = {ReadAll(Path("version0")), ReadAll(Path("version1"))};
    ASSERT_NE(versions[0], versions[1]);
    ASSERT_GT(versions[0].size(), 100000u);

    const std::string target = Path("document");
    std::mt19937 rng(20261211u);
    int killedMidSave = 0;
    for (int round = 0; round < 12; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves version 0, 1, 0 ... and reports the start and the end of each save.
            close(progress[0]);
            for (int n = 0;; ++n) {
                const char started = 'S', done = 'E';
                if (write(progress[1], &started, 1) != 1)
                    _exit(3);
                if (!save(target, n % 2))
                    _exit(2);
                if (write(progress[1], &done, 1) != 1)
                    _exit(3);
            }
        }
        close(progress[1]);
        // A random number of whole saves, then a kill somewhere in the next one: after a
        // random number of looks at the file, which the child is busy replacing.
        const int saves = 1 + (int)(rng() % 3);
        for (int ended = 0; ended < saves;) {
            char mark;
            ASSERT_EQ(read(progress[0], &mark, 1), 1) << "the child stopped saving";
            ended += mark == 'E';
        }
        const int looks = (int)(rng() % 2000);
        for (int n = 0; n < looks; ++n) {
            std::error_code ignored;
            (void)fs::file_size(target, ignored);
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        // The child's last word says whether the kill came inside a save (however many
        // saves a slow parent let it finish meanwhile).
        char mark, last = 'E';
        while (read(progress[0], &mark, 1) == 1)
            last = mark;
        if (last == 'S')
            ++killedMidSave;
        close(progress[0]);

        const std::string onDisk = ReadAll(target);
        EXPECT_TRUE(onDisk == versions[0] || onDisk == versions[1])
            << GetParam().name << ", round " << round << ": " << onDisk.size()
            << " bytes, neither version whole";
    }
    EXPECT_GT(killedMidSave, 0);
}

INSTANTIATE_TEST_SUITE_P(Documents, SaveUnderFailure,
                         ::testing::Values(SaveCase {"script", SaveScript},
                                           SaveCase {"show", SaveShow},
                                           SaveCase {"grid", SaveGrid}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
