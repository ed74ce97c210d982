// "Listagem de Atendimentos": the exam reports of a period, per professional and plan,
// grouped by the exam date or by the report date.
#pragma once

#include <QDate>
#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}

namespace report {
class Label;
class Band;
}  // namespace report

class TListaAtendimento : public report::Report {
public:
    explicit TListaAtendimento(TDados& dados);
    ~TListaAtendimento() override;

    // The reports of the professionals, plans and dates given (all limits inclusive), by
    // the report date when `porLaudo`, otherwise by the exam date. Renders; the query
    // closes afterwards.
    void Prepara(int medico1, int medico2, int convenio1, int convenio2, const QDate& data1, const QDate& data2,
                 bool porLaudo);

    db::DataSet* CPSLAUDO1;
    report::Label *w_Titulo, *w_Datas, *w_Medicos, *w_Grupo, *w_TituloData, *w_Empresa;
    report::Band *Colunas, *Rodape;

private:
    TDados& d;
    bool porLaudo_ = false;
    int ordem_ = 0;
};
