// The part of a benchmark that callgrind counts: run the program under
// `valgrind --tool=callgrind --instr-atstart=no` and only what stands between the two
// calls is instrumented, so that the count is that of the measured work alone, not of the
// database being made. Outside valgrind (or without its headers) both do nothing.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define WS_MEDIDA_CALLGRIND 1
#endif

namespace medida {

inline void ContaInstrucoes()
{
#ifdef WS_MEDIDA_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
#endif
}

inline void ParaDeContarInstrucoes()
{
#ifdef WS_MEDIDA_CALLGRIND
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
}

}  // namespace medida
