#include "model/cpu_features.h"

namespace zentrova {

// __builtin_cpu_init makes the answers safe before the library's own initialiser has run.
bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool HasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

} // namespace zentrova
