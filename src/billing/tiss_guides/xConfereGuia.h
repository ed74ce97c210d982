// The checks the guide commands make on the attendance before they print, in the order
// they are made; the first that fails shows its message and stops the command before
// anything is written.
#pragma once

class TDados;
class ProntuarioGuias;

enum class ComandoGuia { Consulta, SADT, OutrasDespesas, HonorarioIndividual, SolicitaInternacao };

// Runs the command's checks on the attendance `d.CPS1` stands on; on the way it opens the
// item list, positions the shared patient and locates the shared plan. False after the
// failed check's message.
bool ConfereAtendimentoGuia(TDados& d, ProntuarioGuias& prontuario, ComandoGuia comando);
