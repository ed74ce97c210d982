// The attendance's evolution notes as the record's print run and its electronic-record
// bundle take them: one preview per profession with notes to print, or every profession's
// notes in one report added to the bundle.
#pragma once

#include <QStringList>

namespace report {
class CompositeReport;
}

// The professions (EVOLUCAOENF.TIPO, in order) with a note other than a vital-signs-only
// entry of profession "7".
QStringList ProfissoesComEvolucao(int codigocps);

// Each of those professions' notes previewed under its title (vital-signs-only notes left
// out); a profession left with no note shows nothing.
void ImprimeEvolucoesPorProfissao(int codigocps);

// When the attendance has a note other than a vital-signs-only one, the evolution report of
// every profession, prepared, is added to `pacote`; true when added. The report is kept for
// the run, so it outlives the bundle's print.
bool AdicionaEvolucoesAoPacote(int codigocps, report::CompositeReport& pacote);

// Frees the bundle's kept report (with the data module).
void LiberaEvolucoesDoPacote();
