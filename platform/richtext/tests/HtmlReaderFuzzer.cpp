// The HTML reader from arbitrary bytes, as a user opens an HTML file as a script. A page
// that reads gives a consistent document, which writes as HTML and reads back with the
// same text; the page the writer made is a fixed point of reading and writing.
#include "richtext/DocumentFormats.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CRichDocument doc;
    std::string error;
    if (!richtext::ReadHtml(bytes, doc, error)) {
        if (error.empty())
            std::abort(); // every failure says why
        return 0;
    }
    if (!doc.IsConsistent())
        std::abort();
    const std::string written = richtext::WriteHtml(doc);
    CRichDocument again;
    if (!richtext::ReadHtml(written, again, error) || !again.IsConsistent() ||
        again.Text() != doc.Text())
        std::abort();
    if (richtext::WriteHtml(again) != written)
        std::abort();
    return 0;
}
