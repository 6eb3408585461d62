// The closed-caption writer on a serial port.
#include "CloseCaption.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "EngineMessages.h"

namespace {

// Replacements of the bytes 0x80 to 0xFE of the encoder's code page: the nearest ASCII text,
// or, for the nine characters the caption character set carries, the position it uses.
const char* const kHighChars[0xFF - 0x80] = {
    /* 80 */ "E", "?",  "'", "f",  "\"",  "...", "t",   "tt",
    "^",          "?",  "S", "<",  "CE",  "?",   "Z",   "?",
    /* 90 */ "?", "'",  "'", "\"", "\"",  ".",   "-",   "--",
    "~",          "TM", "s", ">",  "oe",  "?",   "z",   "Y",
    /* A0 */ " ", "!",  "c", "L",  "?",   "Y",   "|",   "?",
    "\"",         "C",  "a", "<<", "-",   "-",   "R",   "-",
    /* B0 */ "o", "?",  "2", "3",  "'",   "u",   "?",   ".",
    ",",          "1",  "o", ">>", "1/4", "1/2", "3/4", "?",
    /* C0 */ "A", "A",  "A", "A",  "A",   "A",   "AE",  "C",
    "E",          "E",  "E", "E",  "I",   "I",   "I",   "I",
    /* D0 */ "D", "}",  "O", "O",  "O",   "O",   "O",   "x",
    "O",          "U",  "U", "U",  "U",   "Y",   "?",   "B",
    /* E0 */ "a", "*",  "a", "a",  "a",   "a",   "ae",  "{",
    "e",          "\\", "e", "e",  "i",   "^",   "i",   "i",
    /* F0 */ "o", "~",  "o", "_",  "o",   "o",   "o",   "|",
    "o",          "u",  "`", "u",  "u",   "y",   "b"};

// The encoder defaults: reset and initialisation strings.
const char kDefaultReset[] = {0x03, 0x01, 0x33, 0x20, 0x33, 0x0D, 0x14, 0x2C, 0x03, 0x01, 0x37};
// Kept as a byte count rather than a C string: the constructor copies exactly sizeof bytes. Setup
// writes it to the encoder right after the port opens.
const char kDefaultInit[] = {0x03, 0x01, 0x33, 0x20, 0x33, 0x0D, 0x03,
                             0x01, 0x36, 0x01, 0x4E, 0x33, 0x0D};

// Formats the line-failure report handed to Report, with the Windows error code in decimal.
std::string CommErrorText(DWORD error)
{
    char text[64];
    snprintf(text, sizeof text, "Comm I/O error -> %lu\r\n", (unsigned long)error);
    return text;
}

} // namespace

void CCharReplaceMap::Set(const std::list<std::pair<char, char>>& pairs)
{
    // Marks the map active even when pairs is empty. std::map::insert leaves an existing key
    // alone, so a repeated character keeps the replacement it got first.
    m_bActive = 1;
    for (const auto& pair : pairs)
        m_map.insert(pair);
}

const char* CaptionHighCharReplacement(unsigned char c)
{
    // Bytes below 0x80 and 0xFF have no entry. Indexes 0 to 126 then cover the table's 127 slots
    // exactly.
    if (c < 0x80 || c > 0xFE)
        return "";
    return kHighChars[c - 0x80];
}

// m_hIdle is manual-reset and starts signalled, so Close does not block when no caption was ever
// sent. m_hStopLines is manual-reset and starts clear.
CCloseCaption::CCloseCaption()
    : m_nLineLength(kDefaultLineLength), m_strEOL(kDefaultEOL),
      m_strReset(kDefaultReset, sizeof kDefaultReset), m_strInit(kDefaultInit, sizeof kDefaultInit),
      m_hPort(INVALID_HANDLE_VALUE), m_strData(kDefaultData), m_strStop(kDefaultStop),
      m_strParity(kDefaultParity), m_strPort(kDefaultPort), m_strFlow(kDefaultFlow),
      m_strBaud(kDefaultBaud), m_nBusy(0), m_hIdle(CreateEvent(nullptr, TRUE, TRUE, nullptr)),
      m_hStopLines(CreateEvent(nullptr, TRUE, FALSE, nullptr)), m_pClock(&fw::Clock::System())
{ }

CCloseCaption::~CCloseCaption()
{
    // Close first waits for a caption in progress to finish, then sends the reset.
    if (IsOpen())
        Close();
    if (m_hIdle)
        CloseHandle(m_hIdle);
    if (m_hStopLines)
        CloseHandle(m_hStopLines);
}

bool CCloseCaption::Setup()
{
    // m_strReplace is the set Replace searches with find_first_of: every byte 0x80 to 0xFE plus
    // each mapped source character. It stays empty while the map is inactive, which turns Replace
    // off.
    m_strReplace.clear();
    if (m_map.m_bActive) {
        for (int c = 0x80; c <= 0xFE; ++c)
            m_strReplace += (char)c;
        for (const auto& entry : m_map.m_map)
            m_strReplace += entry.first;
    }
    if (!Open())
        return false;
    Write(m_strInit);
    return true;
}

bool CCloseCaption::Open()
{
    if (IsOpen())
        return true;
    // The device namespace form also reaches ports numbered 10 and up.
    std::string device = "\\\\.\\COM" + m_strPort;
    // The byte count restarts with each opening, even when the open then fails.
    m_nWritten = 0;
    // Share mode 0 asks for the port exclusively. Without FILE_FLAG_OVERLAPPED, each WriteFile
    // blocks until it completes.
    m_hPort = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          0, nullptr);
    if (m_hPort == INVALID_HANDLE_VALUE) {
        // Not fatal: the studio keeps its prompter (and any unsaved script) running without
        // captions, and the operator learns why.
        char text[256];
        snprintf(text, sizeof text,
                 "Close Caption Serial Port COM%s could not be opened (error %lu).\n"
                 "Prompting goes on without closed captions.",
                 m_strPort.c_str(), (unsigned long)GetLastError());
        ShowEngineMessage(text);
        return false;
    }

    // Sets 4096-byte queues, then drops anything left over from an earlier user of the port.
    SetupComm(m_hPort, 4096, 4096);
    PurgeComm(m_hPort, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);

    // GetCommState fills the current settings; the fields below then override them. atoi gives 0
    // for text that is not a number.
    DCB dcb;
    memset(&dcb, 0, sizeof dcb);
    dcb.DCBlength = sizeof dcb;
    GetCommState(m_hPort, &dcb);
    dcb.BaudRate = (DWORD)atoi(m_strBaud.c_str());
    dcb.ByteSize = (BYTE)atoi(m_strData.c_str());
    // Matching is case-insensitive, and any unknown text means no parity. The stop bits below need
    // the exact texts "1.5" or "2".
    if (_stricmp(m_strParity.c_str(), "Odd") == 0)
        dcb.Parity = ODDPARITY;
    else if (_stricmp(m_strParity.c_str(), "Even") == 0)
        dcb.Parity = EVENPARITY;
    else if (_stricmp(m_strParity.c_str(), "Mark") == 0)
        dcb.Parity = MARKPARITY;
    else if (_stricmp(m_strParity.c_str(), "Space") == 0)
        dcb.Parity = SPACEPARITY;
    else
        dcb.Parity = NOPARITY;
    if (m_strStop == "1.5")
        dcb.StopBits = ONE5STOPBITS;
    else if (m_strStop == "2")
        dcb.StopBits = TWOSTOPBITS;
    else
        dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = TRUE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    // "XON" uses software flow control with the standard DC1/DC3 characters, "DTR" a DSR/DTR
    // handshake, and "RTS" CTS with RTS toggling. Any other text leaves all flow control off.
    if (_stricmp(m_strFlow.c_str(), "XON") == 0) {
        dcb.fOutX = TRUE;
        dcb.fInX = TRUE;
        dcb.XonChar = 17;
        dcb.XoffChar = 19;
    } else if (_stricmp(m_strFlow.c_str(), "DTR") == 0) {
        dcb.fOutxDsrFlow = TRUE;
        dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
    } else if (_stricmp(m_strFlow.c_str(), "RTS") == 0) {
        dcb.fOutxCtsFlow = TRUE;
        dcb.fRtsControl = RTS_CONTROL_TOGGLE;
    }
    dcb.XonLim = 100;
    dcb.XoffLim = 100;
    m_bLineDown = false;
    // A rejected configuration is reported, but the port stays open and Open still returns true.
    if (!SetCommState(m_hPort, &dcb))
        Report(CommErrorText(GetLastError()));
    return true;
}

void CCloseCaption::Write(const char* bytes, int length)
{
    if (!IsOpen() || length <= 0)
        return;
    DWORD written = 0;
    // On failure, written can still be nonzero, and those bytes are counted too.
    if (!WriteFile(m_hPort, bytes, (DWORD)length, &written, nullptr)) {
        const DWORD error = GetLastError();
        // A line that fails once fails for every byte after: the operator hears of it once,
        // and again only after a write has gone through.
        if (!m_bLineDown.exchange(true))
            Report(CommErrorText(error));
    } else {
        m_bLineDown = false;
    }
    m_nWritten += written;
}

void CCloseCaption::Pause(DWORD ms, HANDLE wake)
{
    // The wait is skipped while the line is down, so a failed encoder cannot stretch out a caption
    // or delay Close.
    if (!m_bLineDown)
        m_pClock.load()->Pause(ms, wake);
}

void CCloseCaption::StopAfterLine()
{
    if (m_hStopLines)
        SetEvent(m_hStopLines);
}

bool CCloseCaption::LinesStopped() const
{
    return m_hStopLines && WaitForSingleObject(m_hStopLines, 0) == WAIT_OBJECT_0;
}

void CCloseCaption::Report(const std::string& text)
{
    if (m_notice)
        m_notice(text);
    else
        ShowEngineMessage(text);
}

void CCloseCaption::Replace(std::string& text) const
{
    if (!m_map.m_bActive || m_strReplace.empty())
        return;
    // The search resumes past the inserted text, so replacements are never rescanned. A byte that
    // becomes "1/2" moves pos on by three; a character mapped to '\0' is deleted and pos stays
    // put.
    size_t pos = text.find_first_of(m_strReplace);
    while (pos != std::string::npos) {
        unsigned char c = (unsigned char)text[pos];
        std::string with;
        if (c >= 0x80 && c <= 0xFE) {
            with = CaptionHighCharReplacement(c);
        } else {
            auto it = m_map.m_map.find((char)c);
            char to = it != m_map.m_map.end() ? it->second : (char)c;
            if (to != '\0')
                with.assign(1, to);
        }
        text.replace(pos, 1, with);
        pos = text.find_first_of(m_strReplace, pos + with.size());
    }
}

unsigned CCloseCaption::NextLine(const std::string& text, unsigned start, std::string& line) const
{
    const size_t length = (size_t)m_nLineLength;
    std::string rest = text.substr(start < text.size() ? start : text.size());
    if (length > rest.size()) {
        line = rest;
        return (unsigned)text.size();
    }
    // Breaks at the last blank at or before index length. With length 10 and rest "the quick
    // brown", rfind gives 9, line is "the quick" and the next start is start+10. A blank only at
    // index 0, or none at all, gives a hard cut at length.
    size_t end = rest.rfind(' ', length);
    if (end == std::string::npos || end == 0)
        end = length;
    line = rest.substr(0, end);
    size_t next = rest.find_first_not_of(' ', end);
    // Only blanks follow: nothing more to send.
    if (next == std::string::npos)
        return (unsigned)text.size();
    return (unsigned)(start + next);
}

void CCloseCaption::SplitLines(std::string text, std::list<std::string>& lines) const
{
    unsigned start = 0;
    while (start < text.size()) {
        std::string line;
        start = NextLine(text, start, line);
        // An empty line ends the split instead of looping without progress.
        if (line.empty())
            break;
        lines.push_back(line);
    }
}

void CCloseCaption::Send(std::string text, int pacing, int wpmPacing)
{
    // Clearing m_hIdle before any byte goes out makes Close wait for this whole caption.
    ResetEvent(m_hIdle);
    m_nBusy = 1;
    Replace(text);
    std::list<std::string> lines;
    SplitLines(text, lines);
    for (const std::string& line : lines) {
        // Closing: the line under way was the last.
        if (LinesStopped())
            break;
        if (!m_strBOL.empty() && !line.empty())
            Write(m_strBOL);
        for (size_t i = 0; i < line.size(); ++i) {
            unsigned char c = (unsigned char)line[i];
            // Drops leading blanks and every blank after another blank; no pause is spent on them.
            if (c == ' ' && (i == 0 || line[i - 1] == ' '))
                continue;
            // High bytes still left, such as 0xFF or all high bytes when the map is inactive, are
            // never sent.
            if (c >= 128)
                continue;
            Write((const char*)&c, 1);
            Pause(pacing > 0 ? (DWORD)pacing : 0);
        }
        // The reading pause before the end of line; a close cuts it short (the reset that
        // follows clears the captions anyway), never the pace of the characters.
        if (wpmPacing > pacing)
            Pause((DWORD)(line.size() * (size_t)(wpmPacing - pacing)), m_hStopLines);
        Write(m_strEOL);
    }
    // Signalling idle releases a waiting Close.
    m_nBusy = 0;
    SetEvent(m_hIdle);
}

void CCloseCaption::Close()
{
    // Sleeps until a caption in progress has gone out whole.
    if (m_hIdle)
        WaitForSingleObject(m_hIdle, INFINITE);
    if (!IsOpen())
        return;
    Write(m_strReset);
    // The reset must reach the encoder: a port closed with bytes still queued may drop them.
    FlushFileBuffers(m_hPort);
    // The handle is reset, so IsOpen turns false and a second Close only waits and returns.
    CloseHandle(m_hPort);
    m_hPort = INVALID_HANDLE_VALUE;
}
