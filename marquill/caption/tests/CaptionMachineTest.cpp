// The caption data in the machine's registry (HKEY_LOCAL_MACHINE of the test prefix): the
// presets as a first start saves them, byte for byte; long strings; the replacement values;
// the serial ports of the test prefix; and a prompter created afterwards whose captions on
// the test serial line (COM7) use the saved settings.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <sstream>

#include "caption/CaptionData.h"
#include "caption/ComPortList.h"
#include "caption/PrompterCaptionSettings.h"
#include "PrompterOperator.h"
#include "standins/SerialLineReader.h"
#include "test_host.h"

namespace {

// The machine-wide caption keys, removed before and after each test.
class MachineCaptionStore : public ::testing::Test
{
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Deleting the whole Marquill tree removes both the Initialization and the Chars keys, so each
    // test starts as a machine that never saved and leaves nothing behind.
    static void Clear() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\QEL\\Marquill"); }

    // A value's type and data, read straight from the registry; type 0 when absent.
    static DWORD Raw(const std::string& path, const char* name, std::string& data)
    {
        HKEY key;
        data.clear();
        // A key that cannot be opened reads as an absent value.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return 0;
        DWORD type = 0, size = 0;
        // The first call, with no buffer, gets the type and byte size; the second fills a string
        // of exactly that size, so a REG_SZ's stored zero byte is kept.
        if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            data.resize(size);
            RegQueryValueExA(key, name, nullptr, &type, (BYTE*)&data[0], &size);
        } else {
            type = 0;
        }
        RegCloseKey(key);
        return type;
    }
};

// Decimal byte numbers as the registry holds a REG_SZ: the bytes and one zero.
std::string Sz(const char* decimals)
{
    // "1 51 13" gives the bytes 1, 51, 13 and then a zero, four bytes in all; "" gives the zero
    // byte alone, which is how an empty string is stored.
    std::istringstream in(decimals);
    std::string bytes;
    int b;
    while (in >> b)
        bytes += char(b);
    return bytes + '\0';
}

// The value's four bytes in memory order, as a REG_DWORD reads back; 28 on Windows' little-endian
// layout is 1C 00 00 00.
std::string Dword(DWORD v) { return std::string((const char*)&v, 4); }

TEST_F(MachineCaptionStore, AFirstStartSavesThePresetsByteForByte)
{
    // On an empty registry the load finds no key, selects the rollup preset and adds every preset,
    // so the save writes them all.
    CCaptionData data;
    data.LoadEncoderProfiles();
    ASSERT_TRUE(data.SaveEncoderProfiles());

    std::string value;
    EXPECT_EQ(Raw(kEncoderKeyPath, "Selection", value), DWORD(REG_SZ));
    // The selection is stored with its terminating zero byte.
    EXPECT_EQ(value, std::string("3-Line Rollup") + '\0');

    const char* linkReset = "1 82 1 82 6 6 6 6";
    const char* eegReset = "3 1 55 32 67 67 49 13";
    const char* linkInit = "1 51 13 1 51 13";
    struct Row
    {
        const char *title, *init, *bol, *eol, *reset;
    } rows[] = {
        {"default", "3 1 51 32 51 13 3 1 78 51 13 1 78 51 13", "", "13",
         "3 1 51 32 51 13 20 44 3 1 55"},
        {"3-Line Rollup", linkInit, "20 38 20 45 20 112", "", "3 1 51 32 51 13 20 44 3 1 55"},
        {"Link-HDE-3000-3Line Base 15", linkInit, "1 82 1 82 20 38 20 45 20 112", "", "6 6 6 6"},
        {"Link-3Line Base 15", linkInit, "20 38 20 45 20 112", "", linkReset},
        {"Link-3Line Base 3", linkInit, "20 38 20 45 18 80", "", linkReset},
        {"Link-2Line Base 15", linkInit, "20 37 20 45 20 112", "", linkReset},
        {"Link-2Line Base 02", linkInit, "20 37 20 45 17 112", "", linkReset},
        {"Link-4Line Base 15", linkInit, "20 39 20 45 20 112", "", linkReset},
        {"Link-4Line Base 04", linkInit, "20 39 20 45 18 112", "", linkReset},
        {"Link - Newswire", "1 78 51 13 1 78 51 13", "", "13", linkReset},
        {"EEG-EN530-3Line Base 15", "6 6 3 1 54 32 67 67 49 13 1 50 32 51 32 98 49 53 13", "", "13",
         eegReset},
        {"EEG-EN530-3Line Base 03", "6 6 3 1 54 32 67 67 49 13 1 50 32 51 32 98 51 13", "", "13",
         eegReset},
        {"EEG-EN530-2Line Base 15", "6 6 3 1 54 32 67 67 49 13 1 50 32 50 32 98 49 53 13", "", "13",
         eegReset},
        {"EEG-EN530-4Line Base 15", "6 6 3 1 54 32 67 67 49 13 1 50 32 52 32 98 49 53 13", "", "13",
         eegReset},
        {"evertz-HD9084-3Line Base 15", "6 6 3 1 54 32 67 49 13 1 50 32 51 32 67 49 53 13", "",
         "13", eegReset},
        {"evertz-HD9084-3Line Base 03", "6 6 3 1 54 32 67 49 13 1 50 32 51 32 66 51 13", "", "13",
         eegReset},
        {"evertz-HD9084-2Line Base 15", "6 6 3 1 54 32 67 49 13 1 50 32 50 32 66 49 53 13", "",
         "13", eegReset},
        {"evertz-HD9084-4Line Base 15", "6 6 3 1 54 32 67 49 13 1 50 32 52 32 67 49 53 13", "",
         "13", eegReset},
    };
    // Every preset holds the same four numbers, so only the strings differ from row to row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        std::string path = std::string(kEncoderKeyPath) + "\\" + row.title;
        const std::pair<const char*, const char*> strings[] = {
            {"INIT", row.init}, {"BOL", row.bol}, {"EOL", row.eol}, {"Reset", row.reset}};
        for (const auto& s : strings) {
            EXPECT_EQ(Raw(path, s.first, value), DWORD(REG_SZ)) << s.first;
            EXPECT_EQ(value, Sz(s.second)) << s.first;
        }
        const std::pair<const char*, DWORD> numbers[] = {
            {"Wrap", 28}, {"Pacing", 20}, {"WPMPacing", 48}, {"PopOn", 0}};
        for (const auto& n : numbers) {
            EXPECT_EQ(Raw(path, n.first, value), DWORD(REG_DWORD)) << n.first;
            EXPECT_EQ(value, Dword(n.second)) << n.first;
        }
    }
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kEncoderKeyPath, 0, KEY_READ, &key), 0);
    DWORD subkeys = 0;
    // The subkey count shows that the save wrote no profiles beyond the presets.
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    // 18 is the number of rows above.
    EXPECT_EQ(subkeys, 18u);
}

TEST_F(MachineCaptionStore, LongStringsAndHighBytesReadBackWhole)
{
    // 700 bytes cycling through 1 to 255 hold no zero byte, so a load that stops at the first zero
    // byte still returns them whole.
    std::string init;
    for (int i = 0; i < 700; ++i)
        init += char(1 + i % 255);
    CCaptionData data;
    data.LoadEncoderProfiles();
    // The high bytes go in BOL and the 700-byte string in INIT, with a wrap of 32.
    data.m_EncoderProfiles["Studio B"] = CEncoderProfile(5, 43, "\x80\xFF", "", init, "", 32, 0);
    data.m_SelectedProfile = "Studio B";
    ASSERT_TRUE(data.SaveEncoderProfiles());

    CCaptionData next;
    next.LoadEncoderProfiles();
    EXPECT_EQ(next.m_SelectedProfile, "Studio B");
    ASSERT_EQ(next.m_EncoderProfiles.count("Studio B"), 1u);
    // Comparing the whole profile checks each of its strings and numbers after the round trip.
    EXPECT_EQ(next.m_EncoderProfiles.at("Studio B"), data.m_EncoderProfiles.at("Studio B"));
}

TEST_F(MachineCaptionStore, ReplacementsAreOneBytePerValueAndTheSwitch)
{
    CCaptionData fresh;
    // With no Chars key, the load gives the defaults switched on.
    fresh.LoadCaptionCharMap();
    EXPECT_EQ(fresh.m_CharMap, CCaptionData::DefaultCharMap());
    EXPECT_TRUE(fresh.m_bCharMapActive);

    CCaptionData data;
    data.m_CharMap = {{'&', '+'}, {'~', '-'}};
    data.m_bCharMapActive = true;
    ASSERT_TRUE(data.SaveCaptionCharMap());
    // One character each (written without a terminating zero; Wine's registry adds one to
    // a string written through the narrow call, so only the characters are compared).
    std::string value;
    EXPECT_EQ(Raw(kCharsKeyPath, "&", value), DWORD(REG_SZ));
    // EXPECT_STREQ compares only up to the first zero byte.
    EXPECT_STREQ(value.c_str(), "+");
    EXPECT_EQ(Raw(kCharsKeyPath, "~", value), DWORD(REG_SZ));
    EXPECT_STREQ(value.c_str(), "-");
    EXPECT_EQ(Raw(kCharsKeyPath, "IsActive", value), DWORD(REG_DWORD));
    EXPECT_EQ(value, Dword(1));

    CCaptionData next;
    next.LoadCaptionCharMap();
    EXPECT_EQ(next.m_CharMap, data.m_CharMap);
    EXPECT_TRUE(next.m_bCharMapActive);
}

TEST(MachineComPorts, TheTestPrefixsSerialLineIsListed)
{
    std::vector<int> ports;
    EnumerateComPorts(ports);
    // Port 7 is the serial line the test prefix sets up.
    EXPECT_NE(std::find(ports.begin(), ports.end(), 7), ports.end())
        << "ports found: " << ports.size();
}

TEST_F(MachineCaptionStore, APrompterCreatedAfterwardsCaptionsWithTheSavedSettings)
{
    SerialLineReader reader;
    ASSERT_TRUE(reader.Available()) << "no serial line (ccport.sh)";
    {
        // The setup object ends with this block, so the data below comes only from what was saved.
        CCaptionData setup;
        setup.LoadEncoderProfiles();
        setup.LoadCaptionCharMap();
        setup.m_EncoderProfiles["Studio B"] =
            CEncoderProfile(0, 0, "<", ">", "[init]", "[reset]", 10, 0);
        setup.m_SelectedProfile = "Studio B";
        setup.m_CharMap = {{'&', '+'}};
        setup.m_bCharMapActive = true;
        ASSERT_TRUE(setup.SaveEncoderProfiles());
        ASSERT_TRUE(setup.SaveCaptionCharMap());
    }
    // As at the program's next start.
    CCaptionData data;
    data.LoadEncoderProfiles();
    data.LoadCaptionCharMap();
    CCaptionLineSettings line;
    // The prompter writes to the same port the reader listens on.
    line.Port = SerialLineReader::Port();

    TestHost host;
    host.scripts[1] = "Salt & pepper and vinegar\r\nEnd\r\n";
    TestPrompter* p = host.NewPrompter(false);
    // Captions are switched on before the settings are applied and before the window exists.
    p->m_bCaptionOn = 1;
    ApplyCaptionSettings(*p, data, line);
    // The wrap of 10 reached the prompter from the reloaded store.
    EXPECT_EQ(p->m_nCCLineLength, 10);
    host.CreateFullScreen(p, 800, 600);
    p->OnPromptNow(1, 0);
    p->StartStop(false);
    // Runs the script and pumps messages until it reaches the bottom or stops, giving up after 20
    // seconds.
    ASSERT_TRUE(TestHost::PumpUntil([&] { return p->m_bAtBottom != 0 || !p->m_bRunning; }, 20000));
    // Every caption out before the close: a close sends only the line under way.
    CCaptionWriter* writer = OperatorCaptionWriter(p);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return writer->Outstanding() == 0; }, 10000));
    CloseAndWait(host, p);
    // INIT comes first, then each wrapped line between BOL and EOL, then Reset at the close. With
    // a wrap of 10 and & replaced by +, "Salt + pepper" would be 13 characters, so the lines break
    // as "Salt +" (6), "pepper and" (10) and "vinegar" (7).
    const std::string expected = "[init]<Salt +><pepper and><vinegar><End>[reset]";
    ASSERT_GE(reader.WaitFor(expected.size()).size(), expected.size());
    // Waiting for 300 ms of quiet means any bytes sent after the expected ones would make the
    // comparison fail.
    EXPECT_EQ(reader.WaitQuiet(300), expected);
}

} // namespace
