// The RTF reader's fields (our own, bookmarks and everyday hyperlink fields), pictures and
// embedded objects.
#include "RtfReader.h"

#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"

#include <algorithm>
#include <cstring>

namespace richtext {
namespace rtf {

// Reads the hex digits of s and skips every other character; beyond eight digits only the last
// eight remain in the 32-bit value. Example: "0x1A" gives 26.
DWORD RtfReader::ParseHex(const std::u16string& s)
{
    DWORD v = 0;
    for (char16_t c : s) {
        int d = (c >= '0' && c <= '9') ? c - '0'
            : (c >= 'a' && c <= 'f')   ? c - 'a' + 10
            : (c >= 'A' && c <= 'F')   ? c - 'A' + 10
                                       : -1;
        if (d >= 0)
            v = (v << 4) | static_cast<DWORD>(d);
    }
    return v;
}

// The field starts up to lead characters back, as long as they are line feeds, stopping at the
// start of the text or at a feed inside a field that has length. Example: text "ab\n\n" with no
// info group gives lead 1 and start 3. The info group is reset afterwards so it applies to one
// field only.
void RtfReader::StartField(DWORD data)
{
    size_t lead = m_info.present ? m_info.lead : 1;
    size_t start = m_doc.Length();
    const std::u16string& text = m_doc.Text();
    for (; lead > 0 && start > 0 && text[start - 1] == '\n'; --lead) {
        bool inField = false;
        for (const CRichField& f : m_doc.Fields())
            inField = inField || (f.length && start - 1 >= f.start && start - 1 < f.end());
        if (inField)
            break;
        --start;
    }
    m_field = OpenField();
    m_field.open = true;
    m_field.start = start;
    m_field.data = data;
    if (m_info.present) {
        m_field.kind = m_info.kind;
        m_field.type = m_info.type;
        m_field.name = m_info.name;
    }
    m_info = FieldInfo();
}

void RtfReader::ObjectWord(GroupState& g, const std::string& w, bool hasParam, long p)
{
    const int v = hasParam ? static_cast<int>(p) : 0;
    // In an object's part, the first word names the part, and any other part is skipped.
    if (g.dest == kObjectPart) {
        if (w == "objclass")
            Enter(kObjectClass);
        else if (w == "mqobjname")
            Enter(kObjectName);
        else if (w == "mqobjdata")
            Enter(kObjectData);
        else
            Enter(kSkip); // \result, \objdata ...
    } else if (g.dest == kObjectPos) {
        // Any word in the position group marks the position as set, even one that is not x or y.
        if (w == "mqobjx")
            m_position.x = v;
        else if (w == "mqobjy")
            m_position.y = v;
        m_position.set = true;
    } else if (g.dest == kObject) {
        if (w == "objw")
            m_object.width = v;
        else if (w == "objh")
            m_object.height = v;
    } else if (w == "dibitmap") {
        m_picture.format = CRichObject::kDib;
    } else if (w == "pngblip") {
        m_picture.format = CRichObject::kPng;
    } else if (w == "jpegblip") {
        m_picture.format = CRichObject::kJpeg;
    } else if (w == "picwgoal") {
        m_picture.goalW = v;
    } else if (w == "pichgoal") {
        m_picture.goalH = v;
    } else if (w == "picw") {
        m_picture.w = v;
    } else if (w == "pich") {
        m_picture.h = v;
    } else if (w == "picscalex") {
        m_picture.scaleX = v;
    } else if (w == "picscaley") {
        m_picture.scaleY = v;
    } else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "wbitmap" ||
               w == "pmmetafile") {
        // These kinds set the format back to -1, so EndPicture drops the picture.
        m_picture.format = -1;
    }
}

void RtfReader::EndPicture()
{
    const std::string data = HexDecode(m_hex) + m_binary;
    m_hex.clear();
    m_binary.clear();
    int w = 0, h = 0;
    // A picture that is not shown still clears the position, so the position does not fix the next
    // image.
    if (m_picture.format < 0 || !PictureSize(static_cast<BYTE>(m_picture.format), data, w, h)) {
        m_position = Position();
        return;
    }
    CRichObject o;
    o.kind = CRichObject::kImage;
    o.format = static_cast<BYTE>(m_picture.format);
    o.data = data;
    // The size shown: the goal size (else the pixels at 96 an inch), scaled.
    const long long gw = m_picture.goalW > 0 ? m_picture.goalW : w * 15LL;
    const long long gh = m_picture.goalH > 0 ? m_picture.goalH : h * 15LL;
    const long long sx = m_picture.scaleX > 0 ? m_picture.scaleX : 100;
    const long long sy = m_picture.scaleY > 0 ? m_picture.scaleY : 100;
    o.width = static_cast<int>(std::min<long long>(gw * sx / 100, CRichObject::kMaxSize));
    o.height = static_cast<int>(std::min<long long>(gh * sy / 100, CRichObject::kMaxSize));
    PlaceObject(o, TXFIELD_IMAGE);
}

void RtfReader::PlaceObject(CRichObject o, WORD kind)
{
    // The position is used and cleared before the validity check, so an invalid object still
    // consumes it.
    o.fixed = m_position.set;
    o.x = m_position.x;
    o.y = m_position.y;
    m_position = Position();
    if (!o.IsValid())
        return;
    // Pending text is flushed first so the object character follows it, and the field covers just
    // that last character.
    Flush();
    m_doc.Append(std::u16string(1, kObjectChar), Top().fmt);
    CRichField f;
    f.kind = kind;
    f.type = TXFIELDTYPE_EMBEDDED;
    f.start = m_doc.Length() - 1;
    f.length = 1;
    f.object = std::make_shared<const CRichObject>(std::move(o));
    m_doc.AddField(f);
}

void RtfReader::CloseLink()
{
    Flush();
    // The link state is reset before any return, so a link with no text shown or no parsable
    // instruction leaves nothing behind.
    const LinkField link = std::move(m_link);
    m_link = LinkField();
    std::u16string address;
    if (!link.inResult || m_doc.Length() <= link.resultStart ||
        !ParseHyperlink(link.instruction, link.local, address))
        return;
    CRichField f;
    f.kind = TXFIELD_HYPERLINK;
    f.type = TXFIELDTYPE_LINK;
    f.typeText = address;
    f.start = link.resultStart;
    f.length = m_doc.Length() - link.resultStart;
    m_doc.AddField(f); // a link over another field is dropped, its text stays
}

bool RtfReader::ParseHyperlink(const std::u16string& in, bool local, std::u16string& address)
{
    size_t b = in.find_first_not_of(u" \t");
    static const char16_t kWord[] = u"HYPERLINK";
    for (size_t k = 0; k < 9; ++k) {
        const size_t at = b == std::u16string::npos ? in.size() : b + k;
        // Matching ignores case: & ~0x20 turns an ASCII lower-case letter into its capital. Input
        // with nothing but blanks puts at at the input's size and fails.
        if (at >= in.size() || (in[at] & ~0x20) != kWord[k])
            return false;
    }
    std::u16string rest = in.substr(b + 9);
    if (rest.find(u"\\l") != std::u16string::npos)
        local = true;
    // Example: HYPERLINK \l "top" takes the quoted form, and the \l switch turns it into "#top".
    const size_t q1 = rest.find(u'"'), q2 = rest.rfind(u'"');
    if (q1 != std::u16string::npos && q2 > q1) {
        address = rest.substr(q1 + 1, q2 - q1 - 1);
    } else {
        // Without two quotes, the address is the first blank-separated word that does not begin
        // with a backslash.
        size_t s = 0;
        for (;;) {
            s = rest.find_first_not_of(u" \t", s);
            if (s == std::u16string::npos)
                return false;
            if (rest[s] != '\\')
                break;
            s = rest.find_first_of(u" \t", s); // a switch
        }
        address = rest.substr(s, rest.find_first_of(u" \t", s) - s);
    }
    if (address.empty())
        return false;
    if (local && address[0] != '#')
        address.insert(address.begin(), u'#');
    return true;
}

void RtfReader::CloseField()
{
    // The field runs from its start to the current end of the text, and m_field is reset so that
    // no field is left open.
    CRichField f;
    f.kind = m_field.kind;
    f.type = m_field.type;
    f.data = m_field.data;
    f.typeText = m_field.name;
    f.start = m_field.start;
    f.length = m_doc.Length() - m_field.start;
    m_doc.AddField(f); // a field that would overlap another is dropped
    m_field = OpenField();
}

} // namespace rtf
} // namespace richtext
