/*
 * Holds one process-wide set of hooks, built on first call.
 */
#include "data/atendimento/xGanchosProntuarioAtendimento.h"

GanchosProntuarioAtendimento& Ganchos_ProntuarioAtendimento()
{
    static GanchosProntuarioAtendimento ganchos;
    return ganchos;
}
