#include "platform/cpu/UpperVectorState.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>

namespace veska {

namespace {

// Built for AVX alone, and only ever called where the processor has it.
__attribute__((target("avx"))) void ZeroUpper() {
    _mm256_zeroupper();
}

const bool kHasAvx = __builtin_cpu_supports("avx");

} // namespace

void ClearUpperVectorState() {
    if (kHasAvx) ZeroUpper();
}

} // namespace veska

#else

namespace veska {

void ClearUpperVectorState() {}

} // namespace veska

#endif
