#include "diffraction/structure_factor_kernels.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LAMBRO_X86_KERNELS 1
#endif

// A product and a sum are never fused into one rounding here: every version must round as
// the four-float version does.
#pragma GCC optimize("fp-contract=off")

namespace lambro {

namespace {

// The eight lane sums of one group, added as every version adds them.
inline float LaneSum(const float* s) {
    return ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
}

// ---------------------------------------------------------------------------------------
// Four floats at a time (SSE2 on x86-64, NEON on ARM, plain code elsewhere), one reflection
// per pass: the version every machine runs.
// ---------------------------------------------------------------------------------------

using Lane4 = float __attribute__((vector_size(16)));

inline Lane4 Load4(const float* p) {
    Lane4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void RowSums4(const RowSumInput& in, const int* lIndex, int count, const double* factors,
              double* re, double* im) {
    const std::size_t lCount = static_cast<std::size_t>(in.l_count);
    for (int r = 0; r < count; ++r) {
        double a = 0.0, b = 0.0;
        for (int g = 0; g < in.groups; ++g) {
            Lane4 re0 = {0, 0, 0, 0}, im0 = re0, re1 = re0, im1 = re0;
            for (int i = in.group_start[g]; i < in.group_start[g + 1]; i += SlotBlock) {
                std::size_t at = (i / SlotBlock * lCount + lIndex[r]) * SlotBlock;
                Lane4 pr = Load4(in.row_re + i), pi = Load4(in.row_im + i);
                Lane4 qr = Load4(in.z_re + at), qi = Load4(in.z_im + at);
                re0 += pr * qr - pi * qi;
                im0 += pr * qi + pi * qr;
                pr = Load4(in.row_re + i + 4), pi = Load4(in.row_im + i + 4);
                qr = Load4(in.z_re + at + 4), qi = Load4(in.z_im + at + 4);
                re1 += pr * qr - pi * qi;
                im1 += pr * qi + pi * qr;
            }
            float s[8], t[8];
            std::memcpy(s, &re0, 16);
            std::memcpy(s + 4, &re1, 16);
            std::memcpy(t, &im0, 16);
            std::memcpy(t + 4, &im1, 16);
            double f = factors[r * in.groups + g];
            a += f * LaneSum(s);
            b += f * LaneSum(t);
        }
        re[r] = a;
        im[r] = b;
    }
}

#ifdef LAMBRO_X86_KERNELS

// ---------------------------------------------------------------------------------------
// Eight floats at a time (AVX2): R reflections per pass, one register of eight lanes each.
// ---------------------------------------------------------------------------------------

template <int R>
__attribute__((target("avx2"))) void Pass8(const RowSumInput& in, const int* lIndex,
                                           const double* factors, double* re, double* im) {
    const std::size_t lCount = static_cast<std::size_t>(in.l_count);
    double a[R] = {}, b[R] = {};
    std::size_t offset[R];
    for (int r = 0; r < R; ++r) offset[r] = static_cast<std::size_t>(lIndex[r]) * SlotBlock;
    for (int g = 0; g < in.groups; ++g) {
        __m256 accRe[R], accIm[R];
#pragma GCC unroll 4
        for (int r = 0; r < R; ++r) accRe[r] = accIm[r] = _mm256_setzero_ps();
        for (int i = in.group_start[g]; i < in.group_start[g + 1]; i += SlotBlock) {
            const __m256 pr = _mm256_loadu_ps(in.row_re + i);
            const __m256 pi = _mm256_loadu_ps(in.row_im + i);
            const std::size_t block = i / SlotBlock * lCount * SlotBlock;
#pragma GCC unroll 4
            for (int r = 0; r < R; ++r) {
                std::size_t at = block + offset[r];
                __m256 qr = _mm256_loadu_ps(in.z_re + at), qi = _mm256_loadu_ps(in.z_im + at);
                accRe[r] = _mm256_add_ps(
                    accRe[r], _mm256_sub_ps(_mm256_mul_ps(pr, qr), _mm256_mul_ps(pi, qi)));
                accIm[r] = _mm256_add_ps(
                    accIm[r], _mm256_add_ps(_mm256_mul_ps(pr, qi), _mm256_mul_ps(pi, qr)));
            }
        }
        for (int r = 0; r < R; ++r) {
            float s[8], t[8];
            _mm256_storeu_ps(s, accRe[r]);
            _mm256_storeu_ps(t, accIm[r]);
            double f = factors[r * in.groups + g];
            a[r] += f * LaneSum(s);
            b[r] += f * LaneSum(t);
        }
    }
    for (int r = 0; r < R; ++r) re[r] = a[r], im[r] = b[r];
}

__attribute__((target("avx2"))) void RowSums8(const RowSumInput& in, const int* lIndex, int count,
                                              const double* factors, double* re, double* im) {
    const std::size_t step = static_cast<std::size_t>(in.groups);
    int r = 0;
    for (; r + 4 <= count; r += 4) Pass8<4>(in, lIndex + r, factors + r * step, re + r, im + r);
    switch (count - r) {
    case 3: Pass8<3>(in, lIndex + r, factors + r * step, re + r, im + r); break;
    case 2: Pass8<2>(in, lIndex + r, factors + r * step, re + r, im + r); break;
    case 1: Pass8<1>(in, lIndex + r, factors + r * step, re + r, im + r); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------
// Sixteen floats at a time (AVX-512F): two reflections share a register, eight lanes each,
// P such pairs per pass. When the two l of every pair are neighbours, their phase factors
// lie side by side in the table and load as one.
// ---------------------------------------------------------------------------------------

// Eight floats in both halves of a register.
__attribute__((target("avx512f"))) inline __m512 Twice(const float* p) {
    __m256 v = _mm256_loadu_ps(p);
    return __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
}

// Eight floats from low, eight from high.
__attribute__((target("avx512f"))) inline __m512 Joined(const float* low, const float* high) {
    __m256 l = _mm256_loadu_ps(low), h = _mm256_loadu_ps(high);
    return __builtin_shufflevector(l, h, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// The eight-lane sums of the halves of four registers, each added as LaneSum adds it (a
// float sum is the same whichever operand comes first): out[4 k] holds the sum of the k-th
// of a's low and high half and b's low and high half, out[4 k + 2] the same of c and d.
__attribute__((target("avx512f"))) inline void HalfSums(__m512 a, __m512 b, __m512 c, __m512 d,
                                                        float* out) {
    // Each 128-bit part: x[0] + x[4], x[1] + x[5], x[2] + x[6], x[3] + x[7] of a half.
    const __m512 v =
        __builtin_shufflevector(a, b, 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27) +
        __builtin_shufflevector(a, b, 4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31);
    const __m512 w =
        __builtin_shufflevector(c, d, 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27) +
        __builtin_shufflevector(c, d, 4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31);
    // Then v[0] + v[1], v[2] + v[3], w[0] + w[1], w[2] + w[3], and the two sums of each.
    const __m512 pairs =
        __builtin_shufflevector(v, w, 0, 2, 16, 18, 4, 6, 20, 22, 8, 10, 24, 26, 12, 14, 28, 30) +
        __builtin_shufflevector(v, w, 1, 3, 17, 19, 5, 7, 21, 23, 9, 11, 25, 27, 13, 15, 29, 31);
    _mm512_storeu_ps(out, pairs + __builtin_shufflevector(pairs, pairs, 1, 0, 3, 2, 5, 4, 7, 6, 9,
                                                          8, 11, 10, 13, 12, 15, 14));
}

template <int P, bool Neighbours>
__attribute__((target("avx512f"))) void Pass16(const RowSumInput& in, const int* lIndex,
                                               const double* factors, double* re, double* im) {
    const std::size_t lCount = static_cast<std::size_t>(in.l_count);
    double a[2 * P] = {}, b[2 * P] = {};
    std::size_t offset[2 * P];
    for (int r = 0; r < 2 * P; ++r) offset[r] = static_cast<std::size_t>(lIndex[r]) * SlotBlock;
    for (int g = 0; g < in.groups; ++g) {
        __m512 accRe[P], accIm[P];
#pragma GCC unroll 4
        for (int p = 0; p < P; ++p) accRe[p] = accIm[p] = _mm512_setzero_ps();
        for (int i = in.group_start[g]; i < in.group_start[g + 1]; i += SlotBlock) {
            const __m512 pr = Twice(in.row_re + i), pi = Twice(in.row_im + i);
            const std::size_t block = i / SlotBlock * lCount * SlotBlock;
#pragma GCC unroll 4
            for (int p = 0; p < P; ++p) {
                std::size_t at = block + offset[2 * p];
                __m512 qr, qi;
                if constexpr (Neighbours) {
                    qr = _mm512_loadu_ps(in.z_re + at);
                    qi = _mm512_loadu_ps(in.z_im + at);
                } else {
                    std::size_t at2 = block + offset[2 * p + 1];
                    qr = Joined(in.z_re + at, in.z_re + at2);
                    qi = Joined(in.z_im + at, in.z_im + at2);
                }
                accRe[p] = _mm512_add_ps(
                    accRe[p], _mm512_sub_ps(_mm512_mul_ps(pr, qr), _mm512_mul_ps(pi, qi)));
                accIm[p] = _mm512_add_ps(
                    accIm[p], _mm512_add_ps(_mm512_mul_ps(pr, qi), _mm512_mul_ps(pi, qr)));
            }
        }
        for (int p = 0; p < P; p += 2) {
            // Two pairs at once (the second a pair of zeros when P is odd).
            const __m512 zero = _mm512_setzero_ps();
            float sums[16];
            HalfSums(accRe[p], accIm[p], p + 1 < P ? accRe[p + 1] : zero,
                     p + 1 < P ? accIm[p + 1] : zero, sums);
            for (int q = p; q < p + 2 && q < P; ++q)
                for (int half = 0; half < 2; ++half) {
                    const int r = 2 * q + half, at = 2 * (q - p) + 4 * half;
                    double f = factors[r * in.groups + g];
                    a[r] += f * sums[at];
                    b[r] += f * sums[at + 8];
                }
        }
    }
    for (int r = 0; r < 2 * P; ++r) re[r] = a[r], im[r] = b[r];
}

template <int P>
__attribute__((target("avx512f"))) void PassPairs(const RowSumInput& in, const int* lIndex,
                                                  const double* factors, double* re, double* im) {
    bool neighbours = true;
    for (int p = 0; p < P; ++p) neighbours = neighbours && lIndex[2 * p + 1] == lIndex[2 * p] + 1;
    if (neighbours)
        Pass16<P, true>(in, lIndex, factors, re, im);
    else
        Pass16<P, false>(in, lIndex, factors, re, im);
}

__attribute__((target("avx512f"))) void RowSums16(const RowSumInput& in, const int* lIndex,
                                                  int count, const double* factors, double* re,
                                                  double* im) {
    const std::size_t step = static_cast<std::size_t>(in.groups);
    int r = 0;
    for (; r + 8 <= count; r += 8) PassPairs<4>(in, lIndex + r, factors + r * step, re + r, im + r);
    int rest = count - r;
    if (rest == 0) return;
    // The last pass: an odd reflection is paired with a copy of itself (its second sums
    // are dropped).
    int l[8];
    double f[8 * 64];
    double sumRe[8], sumIm[8];
    const double* fac = factors + r * step;
    if (rest % 2 == 1 && in.groups <= 64) {
        for (int j = 0; j < rest; ++j) l[j] = lIndex[r + j];
        l[rest] = l[rest - 1] + 1 < in.l_count ? l[rest - 1] + 1 : l[rest - 1];
        if (step > 0) { // without atom groups there are no factors to copy
            std::memcpy(f, fac, sizeof(double) * step * rest);
            std::memcpy(f + step * rest, fac + step * (rest - 1), sizeof(double) * step);
        }
        fac = f;
    } else if (rest % 2 == 1) {
        RowSums8(in, lIndex + r, rest, fac, re + r, im + r);
        return;
    } else {
        for (int j = 0; j < rest; ++j) l[j] = lIndex[r + j];
    }
    switch ((rest + 1) / 2) {
    case 4: PassPairs<4>(in, l, fac, sumRe, sumIm); break;
    case 3: PassPairs<3>(in, l, fac, sumRe, sumIm); break;
    case 2: PassPairs<2>(in, l, fac, sumRe, sumIm); break;
    default: PassPairs<1>(in, l, fac, sumRe, sumIm); break;
    }
    for (int j = 0; j < rest; ++j) re[r + j] = sumRe[j], im[r + j] = sumIm[j];
}

// Units of l, l + 1, -l, -l - 1, P per pass: one load of the phase factors of l and l + 1
// serves all four, the products of -l being those of l with a sign.
template <int P>
__attribute__((target("avx512f"))) void MirroredPass16(const RowSumInput& in, const int* lIndex,
                                                       const double* factors, double* re,
                                                       double* im) {
    const std::size_t lCount = static_cast<std::size_t>(in.l_count);
    double a[4 * P] = {}, b[4 * P] = {};
    std::size_t offset[P];
    for (int u = 0; u < P; ++u) offset[u] = static_cast<std::size_t>(lIndex[u]) * SlotBlock;
    for (int g = 0; g < in.groups; ++g) {
        __m512 accRe[P], accIm[P], mirRe[P], mirIm[P];
#pragma GCC unroll 4
        for (int u = 0; u < P; ++u) accRe[u] = accIm[u] = mirRe[u] = mirIm[u] = _mm512_setzero_ps();
        for (int i = in.group_start[g]; i < in.group_start[g + 1]; i += SlotBlock) {
            const __m512 pr = Twice(in.row_re + i), pi = Twice(in.row_im + i);
            const std::size_t block = i / SlotBlock * lCount * SlotBlock;
#pragma GCC unroll 4
            for (int u = 0; u < P; ++u) {
                std::size_t at = block + offset[u];
                const __m512 qr = _mm512_loadu_ps(in.z_re + at);
                const __m512 qi = _mm512_loadu_ps(in.z_im + at);
                const __m512 rr = _mm512_mul_ps(pr, qr), ii = _mm512_mul_ps(pi, qi);
                const __m512 ri = _mm512_mul_ps(pr, qi), ir = _mm512_mul_ps(pi, qr);
                // l: pr qr - pi qi, pr qi + pi qr; -l (qi negated): pr qr + pi qi, pi qr - pr qi.
                accRe[u] = _mm512_add_ps(accRe[u], _mm512_sub_ps(rr, ii));
                accIm[u] = _mm512_add_ps(accIm[u], _mm512_add_ps(ri, ir));
                mirRe[u] = _mm512_add_ps(mirRe[u], _mm512_add_ps(rr, ii));
                mirIm[u] = _mm512_add_ps(mirIm[u], _mm512_sub_ps(ir, ri));
            }
        }
        for (int u = 0; u < P; ++u) {
            float sums[16];
            HalfSums(accRe[u], accIm[u], mirRe[u], mirIm[u], sums);
            for (int j = 0; j < 4; ++j) { // l, l + 1, -l, -l - 1
                const int r = 4 * u + j, at = (j < 2 ? 0 : 2) + 4 * (j % 2);
                double f = factors[r * in.groups + g];
                a[r] += f * sums[at];
                b[r] += f * sums[at + 8];
            }
        }
    }
    for (int r = 0; r < 4 * P; ++r) re[r] = a[r], im[r] = b[r];
}

__attribute__((target("avx512f"))) void MirroredRowSums16(const RowSumInput& in, const int* lIndex,
                                                          int units, const double* factors,
                                                          double* re, double* im) {
    const std::size_t step = 4 * static_cast<std::size_t>(in.groups);
    int u = 0;
    for (; u + 4 <= units; u += 4)
        MirroredPass16<4>(in, lIndex + u, factors + u * step, re + 4 * u, im + 4 * u);
    switch (units - u) {
    case 3: MirroredPass16<3>(in, lIndex + u, factors + u * step, re + 4 * u, im + 4 * u); break;
    case 2: MirroredPass16<2>(in, lIndex + u, factors + u * step, re + 4 * u, im + 4 * u); break;
    case 1: MirroredPass16<1>(in, lIndex + u, factors + u * step, re + 4 * u, im + 4 * u); break;
    default: break;
    }
}

#endif

} // namespace

std::vector<RowSumVersion> RowSumVersions() {
    std::vector<RowSumVersion> versions;
#ifdef LAMBRO_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        versions.push_back({"avx512", RowSums16, MirroredRowSums16});
    if (__builtin_cpu_supports("avx2")) versions.push_back({"avx2", RowSums8});
#endif
    versions.push_back({"sse2", RowSums4});
    return versions;
}

RowSumKernel BestRowSumKernel() {
    static const RowSumKernel best = RowSumVersions().front().kernel;
    return best;
}

MirroredRowSumKernel BestMirroredRowSumKernel() {
    static const MirroredRowSumKernel best = RowSumVersions().front().mirrored;
    return best;
}

} // namespace lambro
