// The two image frames of the bulletin.
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"

void TBoletimCirurgico::CriaImagens() {}
void TBoletimCirurgico::MostraImagens() {}
void TBoletimCirurgico::MostraImagensCirurgicas() {}
