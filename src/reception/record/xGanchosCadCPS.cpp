/*
 * Holds the single hook table shared by callers, created empty on first use.
 */
#include "reception/record/xGanchosCadCPS.h"

GanchosCadCPS& Ganchos_CadCPS()
{
    static GanchosCadCPS ganchos;
    return ganchos;
}
