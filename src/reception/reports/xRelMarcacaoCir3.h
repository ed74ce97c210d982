// "Listagem de Cirurgia por Sala" on A4 landscape: the scheduled surgeries by room with up
// to five procedures each, a running number across the rooms and the observation.
#pragma once

#include <memory>

#include "platform/report/Report.h"

struct ImpressaoCirurgias;

namespace db {
class DataSet;
}
namespace report {
class Label;
class Memo;
}  // namespace report

class TRelMarcacaoCir3 : public report::Report {
public:
    TRelMarcacaoCir3();
    ~TRelMarcacaoCir3() override;

    void DefineCondicao(const ImpressaoCirurgias& p);

    std::unique_ptr<db::DataSet> Cirurgias;
    report::Label *w_DataInicial = nullptr, *w_DataFinal = nullptr, *W_TIPOS = nullptr;
    report::Label* w_Numero = nullptr;
    report::Memo* w_Observacao = nullptr;
    report::Band *TituloSala = nullptr, *Titulos = nullptr, *Rodape = nullptr;

private:
    int numero_ = 0;
};
