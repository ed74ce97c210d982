// The record's individual fee command: the checks of the guide commands, the guide's
// number, the contracted party where the procedure was done, the plan's company and the
// professional whose items the guide carries.
#pragma once

class TCad_CPS;
class TDados;
class ProntuarioGuias;

void GuiaHonorarioIndividualCadCPS(TDados& d, ProntuarioGuias& prontuario, TCad_CPS& cadastro);
