/*
 * Keeps one shared set of hooks, created on first use.
 */
#include "printing/xGanchosAlta.h"

GanchosAlta& Ganchos_Alta()
{
    static GanchosAlta ganchos;
    return ganchos;
}
