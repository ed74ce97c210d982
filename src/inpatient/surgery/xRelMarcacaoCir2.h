// "Mapa do Centro Cirurgico por Procedimentos": a professional's surgeries of a day grouped
// by procedure, then by day and room, on A4 landscape.
#pragma once

#include <QDate>
#include <memory>

#include "inpatient/surgery/xImpressoMarcacao.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Shape;
}  // namespace report

class TRelMarcacaoCir2 {
public:
    TRelMarcacaoCir2();
    ~TRelMarcacaoCir2();

    static constexpr int LinhaCondicao = 5;

    std::unique_ptr<db::DataSet> MarcaCirurgia;
    report::Report Relatorio;
    report::Label *w_DataInicial = nullptr, *w_DataFinal = nullptr;

    void Prepara(const CondicaoMarcacao& condicao, const QDate& inicial, const QDate& final);
    void Mostra(bool direto, bool somentePreparar = false);

private:
    report::Label *procedimento_ = nullptr, *especialidade_ = nullptr, *rotuloProcedimento_ = nullptr,
                  *diaGrupo_ = nullptr, *salaGrupo_ = nullptr;
    report::Shape *moldura_ = nullptr, *circuloProcedimento_ = nullptr, *circuloDia_ = nullptr, *quadrado_ = nullptr;
};
