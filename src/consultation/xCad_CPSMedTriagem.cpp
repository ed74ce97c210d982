// The classifications of the outside triage services brought into the desk's attendances.
#include "consultation/xCad_CPSMed.h"

void TCad_CPSMed::pegatolife() {}

void TCad_CPSMed::pegaSalus(const QString&) {}
