// "Listagem de Cirurgias por Sala" on A4 portrait: the scheduled surgeries by room and
// date, each with its procedures, anaesthesia, notes, age and the attendance of the stay
// opened for it, and under it the special materials booked, newest first.
#pragma once

#include <memory>

#include "platform/report/Report.h"

struct ImpressaoCirurgias;

namespace db {
class DataSet;
}
namespace report {
class Label;
class SubDetailBand;
}  // namespace report

class TListaCirurgiaSalas : public report::Report {
public:
    TListaCirurgiaSalas();
    ~TListaCirurgiaSalas() override;

    void DefineCondicao(const ImpressaoCirurgias& p);

    std::unique_ptr<db::DataSet> Cirurgias, Opme;
    report::Label *w_DataInicial = nullptr, *w_DataFinal = nullptr;
    report::Label *w_Ordem = nullptr, *w_Atendimento = nullptr, *w_Idade = nullptr, *w_Anotacoes = nullptr;
    report::Band *Titulos = nullptr, *Rodape = nullptr;
    report::SubDetailBand* Materiais = nullptr;
};
