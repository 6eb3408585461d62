#include "FrameShrink.h"

#include <algorithm>

namespace selvatra {

ShrinkSpan ShrinkSpanOf(int i, int source, int dest, int limit)
{
    const int first = int(int64_t(i) * source / dest);
    int last = int(int64_t(i + 1) * source / dest);
    if (last <= first)
        last = first + 1; // enlarging: the nearest pixel
    return ShrinkSpan {std::min(first, limit - 1), std::min(last, limit)};
}

namespace {

// dest[x] combined with src[x] over a row: plain loops the compiler vectorises.
void CombineRow(uint32_t* __restrict dest, const uint32_t* __restrict src, int width,
                bool orCombine)
{
    if (orCombine)
        for (int x = 0; x < width; ++x)
            dest[x] |= src[x];
    else
        for (int x = 0; x < width; ++x)
            dest[x] &= src[x];
}

} // namespace

void ShrinkRows(const std::vector<const uint32_t*>& rows, int sourceWidth, int scaleSource,
                int scaleDest, uint32_t* dest, int destStride, int destWidth, int destHeight,
                ShrinkCombine combine, ShrinkScratch& scratch)
{
    const int sourceHeight = int(rows.size());
    if (sourceHeight <= 0 || sourceWidth <= 0 || destWidth <= 0 || destHeight <= 0 ||
        scaleSource <= 0 || scaleDest <= 0)
        return;
    scratch.line.resize(size_t(sourceWidth));
    scratch.across.resize(size_t(destWidth));
    for (int x = 0; x < destWidth; ++x)
        scratch.across[size_t(x)] = ShrinkSpanOf(x, sourceWidth, destWidth, sourceWidth);
    uint32_t* line = scratch.line.data();
    const ShrinkSpan* across = scratch.across.data();
    const bool orCombine = combine == ShrinkCombine::Or;
    for (int y = 0; y < destHeight; ++y) {
        const ShrinkSpan down = ShrinkSpanOf(y, scaleSource, scaleDest, sourceHeight);
        std::copy(rows[size_t(down.first)], rows[size_t(down.first)] + sourceWidth, line);
        for (int r = down.first + 1; r < down.last; ++r)
            CombineRow(line, rows[size_t(r)], sourceWidth, orCombine);
        uint32_t* out = dest + size_t(y) * size_t(destStride);
        for (int x = 0; x < destWidth; ++x) {
            uint32_t pixel = line[across[x].first];
            for (int s = across[x].first + 1; s < across[x].last; ++s)
                pixel = orCombine ? pixel | line[s] : pixel & line[s];
            out[x] = pixel;
        }
    }
}

const uint32_t* FrameShrinker::Shrink(const std::vector<const uint32_t*>& rows, int sourceWidth,
                                      int scaleSource, int scaleDest, int destWidth, int destHeight,
                                      ShrinkCombine combine)
{
    m_image.resize(size_t(std::max(destWidth, 0)) * size_t(std::max(destHeight, 0)));
    ShrinkRows(rows, sourceWidth, scaleSource, scaleDest, m_image.data(), destWidth, destWidth,
               destHeight, combine, m_scratch);
    return m_image.data();
}

} // namespace selvatra
