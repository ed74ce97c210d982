// The procedure types of the catalogue: the caption the detail combo shows and the print
// orders stored in SERVICOS.ORDEM.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace servicos {

struct TipoProcedimento {
    QChar letra;
    const char* legenda;
    int ordemGravacao;
    int ordemReclassificacao;
};

// Every permitted type in letter order.
const TipoProcedimento* TiposProcedimento(int& quantos);
const TipoProcedimento* TipoDe(const QString& tipo);   // null for a letter not in the table
bool TipoPermitido(const QString& tipo);
// The caption of the type combo ("Q-Tomografia/Ressonância" for Q, as the combo shows it);
// empty for any other type.
QString LegendaDoTipo(const QString& tipo);
QStringList LegendasDosTipos();
// ORDEM written at every post outside a table copy: unknown letters and H 5000, X 2000.
int OrdemDeGravacao(const QString& tipo);
// ORDEM written by the reclassification; nothing for X and letters not in the table.
std::optional<int> OrdemDeReclassificacao(const QString& tipo);

}  // namespace servicos
