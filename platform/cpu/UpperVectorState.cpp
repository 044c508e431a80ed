#include "platform/cpu/UpperVectorState.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>

namespace veska {

namespace {

// Built for AVX alone, and only ever called where the processor has it.
__attribute__((target("avx"))) void ZeroUpper() {
    _mm256_zeroupper();
}

bool HasAvx() {
    // The processor is asked once, on first use; static initialisers may run
    // before the compiler's own processor check has.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

} // namespace

void ClearUpperVectorState() {
    if (HasAvx()) ZeroUpper();
}

} // namespace veska

#else

namespace veska {

void ClearUpperVectorState() {}

} // namespace veska

#endif
