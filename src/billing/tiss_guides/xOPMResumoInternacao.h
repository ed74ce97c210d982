// The lines of "OPM Utilizados" (orthoses, prostheses and special materials) that the
// inpatient summary guide and its continuation page print alike.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
}  // namespace report

// The code an OPM item prints under: the plan's own code for special material
// (72000000) or for orthoses and prostheses (72000008) when the plan has one, else the
// item's own.
QString CodigoOPM(const QString& codamb, const QString& codesp, const QString& codortprot);

struct LinhaOPM {
    report::Label *tabela, *codigo, *descricao, *quantidade, *barras, *unitario, *total;
};

// The column captions at `topo` (design pixels of the band).
void LegendasOPM(report::Band& band, int topo, const QStringList& legendas);
LinhaOPM CriaLinhaOPM(report::Band& band, int topo);
void LimpaLinhaOPM(const LinhaOPM& linha);
// The line from the current row of an OPM selection (A_CODAMB, A_NOME, QUANTIDADE,
// VALOR, TOTAL) for a plan's codes.
void PreencheLinhaOPM(const LinhaOPM& linha, db::DataSet& opm, const QString& codesp, const QString& codortprot);
