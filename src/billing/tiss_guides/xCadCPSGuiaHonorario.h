// The record's individual fee command: the checks of the guide commands, the guide's
// number, the contracted party where the procedure was done, the plan's company and the
// professional whose items the guide carries.
#pragma once

#include <functional>

class TDados;
class ProntuarioGuias;
struct PedidoHonoIndividual;

// `imprime` prints the guide (false: it had no item, and nothing printed).
void GuiaHonorarioIndividualCadCPS(TDados& d, ProntuarioGuias& prontuario,
                                   const std::function<bool(const PedidoHonoIndividual&)>& imprime);
