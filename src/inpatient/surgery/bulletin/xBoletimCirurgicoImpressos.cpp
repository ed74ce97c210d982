// The prints of the bottom bar.
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"

void TBoletimCirurgico::CriaImpressos(QWidget*) {}
