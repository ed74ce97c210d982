/*
 * Builds the inpatient statement in its disallowance layout by passing true.
 */
#include "billing/extratos/xFicha_InternaGlosa.h"

TFicha_InternaGlosa::TFicha_InternaGlosa() : TFicha_Interna2(true) {}
