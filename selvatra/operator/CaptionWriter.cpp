// The caption queue and its thread.
#include "CaptionWriter.h"

#include "fw/codepage.h"

std::string CaptionEncoderText(const std::wstring& text, bool upper)
{
    std::u16string wide(text.begin(), text.end());
    if (upper && !wide.empty())
        CharUpperBuffW(reinterpret_cast<LPWSTR>(&wide[0]), (DWORD)wide.size());
    // A letter the code page lacks would reach the viewers as "?": it is left out, as the
    // writer leaves out the bytes it has no replacement for. So are the blanks that a word of
    // such letters leaves doubled, leading or trailing.
    std::string out;
    bool dropped = false;
    for (size_t i = 0, units = 1; i < wide.size(); i += units) {
        const char32_t ch = fw::DecodeUtf16(wide, i, units);
        const char byte = fw::UnicodeToAnsi(ch);
        if (byte == '?' && ch != U'?') {
            dropped = true;
            continue;
        }
        if (byte == ' ' && (out.empty() || (dropped && out.back() == ' ')))
            continue;
        out += byte;
        dropped = false;
    }
    if (dropped)
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
    return out;
}

CCaptionWriter::CCaptionWriter() : m_worker("Ole Init Failed") { }

CCaptionWriter::~CCaptionWriter() { Stop(); }

bool CCaptionWriter::Start(CCloseCaption* caption)
{
    if (IsRunning() || !caption)
        return false;
    m_pCaption = caption;
    return m_worker.Start([caption](CCPair& pair) {
        caption->Send(pair.m_strText, pair.m_nPacing, pair.m_nWPMPacing);
    });
}

void CCaptionWriter::Queue(const CCPair& pair) { m_worker.Queue(pair); }

void CCaptionWriter::Stop()
{
    CCloseCaption* caption = m_pCaption;
    m_worker.Stop([caption] { caption->StopAfterLine(); });
}

void CCaptionWriter::AskToStop()
{
    CCloseCaption* caption = m_pCaption;
    m_worker.AskToStop([caption] { caption->StopAfterLine(); });
}
