// The attendance record's "Laudo": the exams of the attendance's first imaging report,
// one output each, numbered in the files of the attendance's folder.
#pragma once

struct SaidaProntuario;

namespace extrato {

// Returns how many outputs went out.
int LaudosDoAtendimento(int codigocps, const SaidaProntuario& saida, bool porExame);

}  // namespace extrato
