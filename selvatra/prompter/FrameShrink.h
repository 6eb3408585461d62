// Shrinking a black-and-white frame for the operator's window. GDI's WHITEONBLACK and
// BLACKONWHITE stretch modes keep thin strokes by combining every source pixel a destination
// pixel covers (OR keeps white on black, AND keeps black on white); done generally they cost a
// full-screen conversion per tick, so the prompter combines its own 32-bit rows here.
#pragma once

#include <cstdint>
#include <vector>

#include "SelvatraApi.h"

namespace selvatra {

enum class ShrinkCombine { Or, And };

// The source pixel range [first, last) that destination index i of `dest` covers when
// `source` pixels are shown over `dest` (at least one pixel, clamped to `limit`).
struct ShrinkSpan
{
    int first;
    int last;
};
SELVATRA_API ShrinkSpan ShrinkSpanOf(int i, int source, int dest, int limit);

// What a shrink reuses from one call to the next, so a tick allocates nothing.
struct ShrinkScratch
{
    std::vector<uint32_t> line; // one destination row's source rows combined
    std::vector<ShrinkSpan> across; // each destination column's source columns
};

// Fills a destWidth x destHeight 32-bit image (`dest`, `destStride` pixels a row) from the
// source rows `rows` (each `sourceWidth` pixels, shown over destWidth), vertically at the
// scale of scaleSource rows over scaleDest rows.
SELVATRA_API void ShrinkRows(const std::vector<const uint32_t*>& rows, int sourceWidth,
                             int scaleSource, int scaleDest, uint32_t* dest, int destStride,
                             int destWidth, int destHeight, ShrinkCombine combine,
                             ShrinkScratch& scratch);

// The operator's window's image, kept between ticks so a tick allocates nothing.
class SELVATRA_API FrameShrinker
{
public:
    // Shrinks `rows` to a destWidth x destHeight top-down image and returns its pixels.
    const uint32_t* Shrink(const std::vector<const uint32_t*>& rows, int sourceWidth,
                           int scaleSource, int scaleDest, int destWidth, int destHeight,
                           ShrinkCombine combine);
    // The source rows' list, refilled by the caller for each shrink.
    std::vector<const uint32_t*>& Rows() { return m_rows; }

private:
    std::vector<const uint32_t*> m_rows;
    std::vector<uint32_t> m_image;
    ShrinkScratch m_scratch;
};

} // namespace selvatra
