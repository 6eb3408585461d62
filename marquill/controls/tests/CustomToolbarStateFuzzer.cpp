// The customisable toolbar's saved state from arbitrary profile bytes, read as the bar reads
// it. The button objects are read by the archive's object reader (here any serializable
// class the program links, as the bar's own classes are window classes). A state that
// reads writes back to bytes that read as the same state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/CustomToolbarState.h"

namespace {
std::string Written(const CCustomToolbarState& state, DWORD resource)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        state.Write(ar, resource, (DWORD)state.objects.size(), [&](CArchive& out) {
            for (const auto& object : state.objects)
                out << object.get();
        });
        ar.Close();
    }
    std::string bytes((size_t)file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(&bytes[0], (UINT)bytes.size());
    return bytes;
}

CObject* ReadAnyObject(CArchive& ar) { return ar.ReadObject(nullptr); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bar's resource as the bytes name it, so that most inputs get past the header.
    DWORD resource = 0;
    if (size >= 12)
        memcpy(&resource, data + 8, 4);
    CCustomToolbarState state;
    if (!state.Read(data, (UINT)size, resource, ReadAnyObject))
        return 0;
    if (state.objects.size() > state.buttons.size())
        std::abort();
    const std::string bytes = Written(state, resource);
    CCustomToolbarState again;
    if (!again.Read(reinterpret_cast<const BYTE*>(bytes.data()), (UINT)bytes.size(), resource,
                    ReadAnyObject) ||
        again.images.size() != state.images.size() ||
        again.buttons.size() != state.buttons.size() ||
        again.objects.size() != state.objects.size() || Written(again, resource) != bytes)
        std::abort();
    return 0;
}
