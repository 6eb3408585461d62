// The caption store read from arbitrary registry values: the encoder profiles (the
// selection, each profile's strings and numbers) and the replacement map. The bytes build
// the machine's keys in memory: records of [kind][key name][value name][data], each name
// and the data preceded by its length in one byte. Loading must not fail on any values,
// a replacement is never a zero byte, and after one save the store reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "caption/CaptionData.h"
#include "MemoryRegistry.h"

namespace {

class Input
{
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) { }
    bool Empty() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string Text(size_t limit)
    {
        const size_t length = std::min<size_t>(Byte() % (limit + 1), m_size - m_at);
        std::string text(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Names with a backslash would name deeper keys: the registry refuses them in one name.
std::string KeyName(std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

// A value's name as the system's narrow registry functions give it back: up to its first
// zero byte.
std::string ValueName(const std::string& name) { return name.substr(0, name.find('\0')); }

void Build(CMemoryRegistry& registry, Input& in)
{
    while (!in.Empty()) {
        const uint8_t kind = in.Byte();
        std::string path;
        switch (kind & 3) {
        case 0:
            path = kEncoderKeyPath;
            break;
        case 1:
            path = std::string(kEncoderKeyPath) + "\\" + KeyName(in.Text(24));
            break;
        default:
            path = kCharsKeyPath;
            break;
        }
        const std::string name = ValueName(in.Text(16));
        const std::string data = in.Text(255);
        if (kind & 4) {
            uint32_t value = 0;
            memcpy(&value, data.data(), std::min<size_t>(data.size(), 4));
            registry.PutDword(path, name, value);
        } else {
            registry.PutString(path, name, data);
        }
    }
}

struct Loaded
{
    CEncoderProfileMap profiles;
    std::string selected;
    CCaptionCharMap map;
    bool active;
    bool operator==(const Loaded& o) const
    {
        return profiles == o.profiles && selected == o.selected && map == o.map &&
            active == o.active;
    }
};

Loaded Load(CMemoryRegistry& registry)
{
    CCaptionData data(&registry);
    data.LoadEncoderProfiles();
    data.LoadCaptionCharMap();
    for (const auto& entry : data.m_CharMap)
        if (entry.second == '\0')
            std::abort(); // a zero byte would reach the encoder
    return Loaded {data.m_EncoderProfiles, data.m_SelectedProfile, data.m_CharMap,
                   data.m_bCharMapActive};
}

// Writes what was loaded into an empty store, as the setup sheet's OK does, and reads it.
Loaded SaveAndLoad(const Loaded& loaded)
{
    CMemoryRegistry registry;
    CCaptionData data(&registry);
    data.m_EncoderProfiles = loaded.profiles;
    data.m_SelectedProfile = loaded.selected;
    data.m_CharMap = loaded.map;
    data.m_bCharMapActive = loaded.active;
    data.SaveEncoderProfiles();
    data.SaveCaptionCharMap();
    return Load(registry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMemoryRegistry registry;
    Input in(data, size);
    Build(registry, in);
    const Loaded first = SaveAndLoad(Load(registry));
    if (!(SaveAndLoad(first) == first))
        std::abort();
    return 0;
}
