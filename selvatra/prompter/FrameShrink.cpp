/*
 * Shrinks a list of 32-bit pixel rows into a smaller image by combining every source pixel that
 * each destination pixel covers, with bitwise OR or AND, so that one-pixel strokes survive the
 * reduction. ShrinkRows checks the sizes and picks the operation. ShrinkWith works out each
 * destination column's source span once per call. For each destination row it then merges that
 * row's source rows into a scratch line with CombineDown, and merges the line's spans into the
 * output with CombineAcross. FrameShrinker keeps the output and the scratch between calls.
 */
#include "FrameShrink.h"

#include <algorithm>

namespace selvatra {

// For example, source 1920 over dest 640 gives i = 1 the pixels [3, 6), while source 2 over dest 5
// gives i = 1 an empty [0, 0), which is widened to [0, 1).
ShrinkSpan ShrinkSpanOf(int i, int source, int dest, int limit)
{
    // The products are taken in 64 bits so that i times source cannot overflow int before the
    // division.
    const int first = int(int64_t(i) * source / dest);
    int last = int(int64_t(i + 1) * source / dest);
    if (last <= first)
        last = first + 1; // enlarging: the nearest pixel
    // The clamp keeps first a valid index and last no further than limit, so a scale that reaches
    // past the end reuses the final pixel or row.
    return ShrinkSpan {std::min(first, limit - 1), std::min(last, limit)};
}

namespace {

// Four pixels at a time: GCC's vector extension, which both compilers turn into SSE2 on
// x86-64. Plain loops over the pixels are not vectorised at -O2 (the trip count is not known),
// and this shrink reads the whole frame on every tick.
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

// memcpy lets loads and stores use unaligned row pointers without breaking aliasing rules.
inline Pixels4 Load4(const uint32_t* p)
{
    Pixels4 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

inline void Store4(uint32_t* p, Pixels4 v) { __builtin_memcpy(p, &v, sizeof v); }

struct OrPixels
{
    // Templated so the same operation serves the four-pixel vectors and the single pixels of the
    // tails.
    template<class T>
    static T Combine(T a, T b)
    {
        return a | b;
    }
};

struct AndPixels
{
    template<class T>
    static T Combine(T a, T b)
    {
        return a & b;
    }
};

// line[x] = rows[0][x] combined with rows[1][x] ... rows[count - 1][x]: every source pixel is
// read once and the line written once.
template<class Op>
void CombineDown(uint32_t* __restrict line, const uint32_t* const* rows, int count, int width)
{
    int x = 0;
    // Eight pixels per pass in two vectors; the 0 to 7 columns left over go through the scalar
    // loop below. count must be at least 1, since rows[0] is always read.
    for (; x + 8 <= width; x += 8) {
        Pixels4 a = Load4(rows[0] + x), b = Load4(rows[0] + x + 4);
        for (int r = 1; r < count; ++r) {
            a = Op::Combine(a, Load4(rows[r] + x));
            b = Op::Combine(b, Load4(rows[r] + x + 4));
        }
        Store4(line + x, a);
        Store4(line + x + 4, b);
    }
    for (; x < width; ++x) {
        uint32_t pixel = rows[0][x];
        for (int r = 1; r < count; ++r)
            pixel = Op::Combine(pixel, rows[r][x]);
        line[x] = pixel;
    }
}

// out[x] = the line's pixels in across[x] combined.
template<class Op>
void CombineAcross(uint32_t* __restrict out, const uint32_t* __restrict line,
                   const ShrinkSpan* across, int destWidth)
{
    for (int x = 0; x < destWidth; ++x) {
        // Every span holds at least one pixel, so this first read lies inside it.
        uint32_t pixel = line[across[x].first];
        for (int s = across[x].first + 1; s < across[x].last; ++s)
            pixel = Op::Combine(pixel, line[s]);
        out[x] = pixel;
    }
}

template<class Op>
void ShrinkWith(const std::vector<const uint32_t*>& rows, int sourceWidth, int scaleSource,
                int scaleDest, uint32_t* dest, int destStride, int destWidth, int destHeight,
                ShrinkScratch& scratch)
{
    const int sourceHeight = int(rows.size());
    // The vectors keep their capacity, so calls of the same size allocate nothing.
    scratch.line.resize(size_t(sourceWidth));
    scratch.across.resize(size_t(destWidth));
    for (int x = 0; x < destWidth; ++x)
        scratch.across[size_t(x)] = ShrinkSpanOf(x, sourceWidth, destWidth, sourceWidth);
    uint32_t* line = scratch.line.data();
    for (int y = 0; y < destHeight; ++y) {
        // Rows follow the scaleSource:scaleDest ratio, clamped to sourceHeight. With 3 over 1 and
        // 10 rows, y = 3 and y = 4 both get rows [9, 10).
        const ShrinkSpan down = ShrinkSpanOf(y, scaleSource, scaleDest, sourceHeight);
        const int count = down.last - down.first;
        // A destination row from one source row reads that row directly.
        const uint32_t* combined = rows[size_t(down.first)];
        if (count > 1) {
            CombineDown<Op>(line, rows.data() + down.first, count, sourceWidth);
            combined = line;
        }
        // Output rows sit destStride pixels apart, which may be more than destWidth.
        CombineAcross<Op>(dest + size_t(y) * size_t(destStride), combined, scratch.across.data(),
                          destWidth);
    }
}

} // namespace

void ShrinkRows(const std::vector<const uint32_t*>& rows, int sourceWidth, int scaleSource,
                int scaleDest, uint32_t* dest, int destStride, int destWidth, int destHeight,
                ShrinkCombine combine, ShrinkScratch& scratch)
{
    // Any empty or non-positive size leaves dest untouched.
    if (rows.empty() || sourceWidth <= 0 || destWidth <= 0 || destHeight <= 0 || scaleSource <= 0 ||
        scaleDest <= 0)
        return;
    if (combine == ShrinkCombine::Or)
        ShrinkWith<OrPixels>(rows, sourceWidth, scaleSource, scaleDest, dest, destStride, destWidth,
                             destHeight, scratch);
    else
        ShrinkWith<AndPixels>(rows, sourceWidth, scaleSource, scaleDest, dest, destStride,
                              destWidth, destHeight, scratch);
}

const uint32_t* FrameShrinker::Shrink(const std::vector<const uint32_t*>& rows, int sourceWidth,
                                      int scaleSource, int scaleDest, int destWidth, int destHeight,
                                      ShrinkCombine combine)
{
    // Negative sizes count as zero. The image is packed tightly, so its stride below is destWidth.
    m_image.resize(size_t(std::max(destWidth, 0)) * size_t(std::max(destHeight, 0)));
    ShrinkRows(rows, sourceWidth, scaleSource, scaleDest, m_image.data(), destWidth, destWidth,
               destHeight, combine, m_scratch);
    return m_image.data();
}

} // namespace selvatra
