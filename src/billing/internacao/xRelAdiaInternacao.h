// "Relatório de Prorrogação de Internamentos": the stay extensions requested in an
// interval, grouped by health plan, over the procedure DIARIAINTERNADO. Kept by its first
// caller; the interval is set before each print.
#pragma once

#include <QDate>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Band;
class GroupBand;
class Label;
}  // namespace report

class TRelAdiaInterncao : public report::Report {
public:
    TRelAdiaInterncao();
    ~TRelAdiaInterncao() override;

    static TRelAdiaInterncao& Instancia();

    // The interval: the labels and the query's two dates.
    void Intervalo(const QDate& inicio, const QDate& fim);
    // The days printed for a row: from its date (or from the start, for a row dated
    // before it) to the end date.
    static int Dias(const QDate& data, const QDate& inicio, const QDate& fim);

    db::DataSet* Query;
    report::GroupBand* Grupo;
    report::Band *Cabecalho, *Colunas, *Detalhe, *Rodape, *RodapeGrupo;
    report::Label *w_DataInicial, *w_DataFinal, *w_Convenio, *w_Ordem, *w_Data, *w_Cps, *w_Paciente, *w_Diaria,
        *w_Prorroga, *w_Prontuario, *w_Dia, *w_Total, *w_Usuario;

private:
    QDate inicio_, fim_;
    int contador_ = 0;
};
