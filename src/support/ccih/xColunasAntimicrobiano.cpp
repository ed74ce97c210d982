/*
 * Turns slot 3 into "3", as in ANTIMICROBIANO3; slot 0 adds nothing.
 */
#include "support/ccih/xColunasAntimicrobiano.h"

QString SufixoAntimicrobiano(int slot)
{
    return slot == 0 ? QString() : QString::number(slot);
}
