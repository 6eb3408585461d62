// The closed-caption writer: sends caption text, line by line, to a caption encoder on a
// serial port, with the encoder's control strings, character replacement and pacing.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "SelvatraApi.h"
#include "fw/clock.h"

// Characters replaced before sending: from -> to. Inactive until the host sets a map.
class SELVATRA_API CCharReplaceMap
{
public:
    std::map<char, char> m_map;
    BYTE m_bActive = 0;

    // Marks the map active and adds the pairs; a character already mapped keeps its first
    // replacement.
    void Set(const std::list<std::pair<char, char>>& pairs);
};

// The replacement of a byte 0x80 to 0xFE (one to four ASCII characters); empty otherwise.
SELVATRA_API const char* CaptionHighCharReplacement(unsigned char c);

class SELVATRA_API CCloseCaption
{
public:
    // The engine's own defaults of the line and the line length, the one place that holds
    // them: the writer and the prompter window start with them. A host gives its own line
    // before prompting; Marquill's profile has other defaults (port "1", flow "None":
    // CaptionLineSettings.h).
    static constexpr char kDefaultPort[] = "2", kDefaultBaud[] = "1200", kDefaultData[] = "8",
                          kDefaultStop[] = "1", kDefaultParity[] = "None", kDefaultFlow[] = "NONE",
                          kDefaultEOL[] = "\r";
    static constexpr int kDefaultLineLength = 28;

    CCloseCaption();
    virtual ~CCloseCaption();

    // Line and encoder settings (the host's texts, copied before Setup).
    void SetPort(const std::string& port) { m_strPort = port; }
    void SetBaud(const std::string& baud) { m_strBaud = baud; }
    void SetData(const std::string& data) { m_strData = data; }
    void SetParity(const std::string& parity) { m_strParity = parity; }
    void SetStop(const std::string& stop) { m_strStop = stop; }
    void SetFlow(const std::string& flow) { m_strFlow = flow; }
    void SetBOL(const std::string& bol) { m_strBOL = bol; }
    void SetEOL(const std::string& eol) { m_strEOL = eol; }
    void SetInit(const std::string& init) { m_strInit = init; }
    void SetReset(const std::string& reset) { m_strReset = reset; }
    void SetLineLength(int length) { m_nLineLength = length > 0 ? length : 1; }
    void SetMap(const CCharReplaceMap& map) { m_map = map; }
    // The clock the pacing waits on (kept; the caller's); null for the system's. Tests give
    // one whose pauses take no time. May change while a caption is being sent.
    void SetClock(fw::Clock* clock) { m_pClock = &fw::ClockOrSystem(clock); }
    // Bytes written to the port since it was opened.
    size_t BytesWritten() const { return m_nWritten; }
    // Where a failure of the line is reported, on the thread that met it (set before Setup);
    // none: an engine message box.
    void SetNotice(std::function<void(const std::string& text)> notice)
    {
        m_notice = std::move(notice);
    }
    // The last write failed: the encoder is not taking bytes.
    bool LineDown() const { return m_bLineDown; }

    // Builds the replacement set, opens the port and sends the initialisation string.
    // False when the port cannot be opened: the writer then stays silent (reported once).
    bool Setup();
    bool Open();
    bool IsOpen() const { return m_hPort != INVALID_HANDLE_VALUE; }
    void Write(const char* bytes, int length);
    void Write(const std::string& bytes) { Write(bytes.data(), (int)bytes.size()); }

    // Sends one caption: replacement, line splitting, begin and end strings, pacing.
    void Send(std::string text, int pacing, int wpmPacing);
    // From any thread: the line being sent goes out to its end of line, at the encoder's
    // pace but without its reading pause, and no later line starts (the prompter is
    // closing). For the life of this writer.
    void StopAfterLine();

    // Sends the reset string and closes the port, after a caption in progress has ended (at
    // the end of its line after StopAfterLine): no caption line ends inside a word.
    void Close();

    void Replace(std::string& text) const;
    void SplitLines(std::string text, std::list<std::string>& lines) const;
    // The line of text that starts at start; returns where the next line starts.
    unsigned NextLine(const std::string& text, unsigned start, std::string& line) const;

    // Settings as fields (read by tests and by the prompter's copy).
    std::string m_strReplace;
    int m_nLineLength;
    std::string m_strBOL;
    std::string m_strEOL;
    std::string m_strReset;
    std::string m_strInit;
    CCharReplaceMap m_map;
    HANDLE m_hPort;
    std::string m_strData, m_strStop, m_strParity, m_strPort, m_strFlow, m_strBaud;

    // 1 while a caption is being written (by the caption thread; Close waits for 0, on
    // m_hIdle).
    std::atomic<LONG> m_nBusy;

private:
    // Waits ms milliseconds on the clock (the encoder's pacing), unless the line is down:
    // nothing reaches the encoder then, and a close must not wait out a caption's pace. A
    // wake event set ends the wait early.
    void Pause(DWORD ms, HANDLE wake = nullptr);
    bool LinesStopped() const;
    void Report(const std::string& text);
    std::function<void(const std::string&)> m_notice; // set before the caption thread sends
    // A write failed and no write has succeeded since: one report per failure of the line,
    // not one per byte (written by the caption thread, read by any).
    std::atomic<bool> m_bLineDown {false};
    HANDLE m_hIdle; // manual-reset; clear while a caption is being written
    HANDLE m_hStopLines; // manual-reset; set by StopAfterLine
    std::atomic<fw::Clock*> m_pClock;
    std::atomic<size_t> m_nWritten {0};
};
