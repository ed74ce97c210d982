/*
 * Holds the program's single GanchosCadCPS, built on the first call and shared by its callers.
 */
#include "reception/xGanchosCadCPS.h"

GanchosCadCPS& Ganchos_CadCPS()
{
    static GanchosCadCPS ganchos;
    return ganchos;
}
