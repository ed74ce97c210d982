/*
 * Holds the one shared set of capture hooks, empty until assigned.
 */
#include "data/xFotografia.h"

ServicosFotografia& Fotografia()
{
    static ServicosFotografia s;
    return s;
}
