/*
 * Builds a rundown row with its defaults and gives it a record number. Its TTL seconds are kept,
 * so the text is parsed again only after it changes. The record is written to and read from an
 * archive field by field.
 */
#include "FileInfo.h"
#include "RundownTime.h"

IMPLEMENT_DYNAMIC(CFileInfo, CObject)

long CFileInfo::g_RecNo = 0;

CFileInfo::CFileInfo()
    : Position(0), BreakSeconds(0), RowType(ROW_SCRIPT), RecNo(0), m_readTTLSeconds(0),
      m_bTTLRead(false), m_cumeSeconds(-1)
{ }

CFileInfo::~CFileInfo() { }

// Pre-increment, so the first number handed out is 1 and 0 marks a row never numbered.
void CFileInfo::SetRecNo() { RecNo = ++g_RecNo; }

long CFileInfo::TTLSeconds() const
{
    // A TTL edited since the last read is parsed again; an unchanged one reuses its seconds.
    if (!m_bTTLRead || m_readTTL != TTL) {
        m_readTTLSeconds = CRundownTime::Seconds(TTL);
        m_readTTL = TTL;
        m_bTTLRead = true;
    }
    return m_readTTLSeconds;
}

void CFileInfo::Serialize(CArchive& ar)
{
    // The record's integers are 32-bit whatever the size of long on this platform.
    if (ar.IsStoring()) {
        ar << PageNo << Talent << Misc1 << Misc2 << Slug << ERT << SOT << TTL << ScriptPath;
        ar << (LONG)Position << (LONG)BreakSeconds << (LONG)RowType;
    } else {
        ar >> PageNo >> Talent >> Misc1 >> Misc2 >> Slug >> ERT >> SOT >> TTL >> ScriptPath;
        LONG position = 0, breakSeconds = 0, rowType = 0;
        ar >> position >> breakSeconds >> rowType;
        Position = position;
        BreakSeconds = breakSeconds;
        RowType = (rowType >= ROW_BREAK && rowType <= ROW_SEGMENT) ? (int)rowType : ROW_SCRIPT;
    }
}
