// The caption queue and its thread.
#include "CaptionWriter.h"

#include "fw/codepage.h"

std::string CaptionEncoderText(const std::wstring& text, bool upper)
{
    std::wstring wide = text;
    if (upper && !wide.empty())
        CharUpperBuffW(&wide[0], (DWORD)wide.size());
    size_t first = wide.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return std::string();
    return fw::Utf16ToAnsi(std::u16string(wide.begin() + first, wide.end()));
}

CCaptionWriter::CCaptionWriter() : m_worker("Ole Init Failed") { }

CCaptionWriter::~CCaptionWriter() { Stop(); }

bool CCaptionWriter::Start(CCloseCaption* caption)
{
    if (IsRunning() || !caption)
        return false;
    return m_worker.Start([caption](CCPair& pair) {
        caption->Send(pair.m_strText, pair.m_nPacing, pair.m_nWPMPacing);
    });
}

void CCaptionWriter::Queue(const CCPair& pair) { m_worker.Queue(pair); }

void CCaptionWriter::Stop() { m_worker.Stop(); }
