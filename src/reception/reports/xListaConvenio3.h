// "Resumo Geral para Cobrança / Atendimento": one health plan on one A4 page: fee tables
// and currencies, consultation codes, invoice days and deadlines, tax and invoice rules,
// contract dates, material and medicine codes, the mandatory attendance fields, the
// authorized specialties beside the per-code authorization rules, and the observations.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Memo;
}  // namespace report

// The two-column text of the summary: a line per specialty padded to 50 characters, the
// n-th rule (service padded to 40, a blank, its authorization) appended to the n-th line,
// rules beyond the specialties behind 50 blanks.
QStringList ColunasEspecialidadesServicos(const QStringList& especialidades,
                                          const QList<QPair<QString, QString>>& servicos);

class TListaConvenio3 : public report::Report {
public:
    TListaConvenio3();
    ~TListaConvenio3() override;

    // The plan to print (the query's parameter W_CONVENIO).
    void DefineConvenio(int convenio);

    std::unique_ptr<db::DataSet> Convenio, Servicos, Especialidade;
    report::Memo *qrmObrigatorio = nullptr, *w_EspServ = nullptr;
    report::Label *w_Honorarios = nullptr, *w_TabelaTaxa = nullptr, *w_NotaFiscal = nullptr, *w_IRRF = nullptr;
    report::Label *w_Rodape1 = nullptr, *w_Rodape2 = nullptr;
    report::Band* RodapePagina = nullptr;
};
