// "Mapa do Centro Cirurgico": the surgeries of a range of professionals and days, grouped
// by professional, with each surgery's clinical details, on A4 landscape.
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

class TRelMarcacaoCir {
public:
    TRelMarcacaoCir();
    ~TRelMarcacaoCir();

    static constexpr int LinhaCondicao = 6;   // the condition line of the schedule query

    std::unique_ptr<db::DataSet> MarcaCirurgia;
    report::Report Relatorio;
    report::Label *w_DataInicial = nullptr, *w_DataFinal = nullptr;

    // Opens the query on the condition and sets the period labels.
    void Prepara(const CondicaoMarcacao& condicao, const QDate& inicial, const QDate& final);
    // Prints or previews, then closes the query.
    void Mostra(bool direto, bool somentePreparar = false);

    // The contamination class in words ("1" "Normal" ...), empty for other values.
    static QString EstadoEmPalavras(const QString& estado);

private:
    report::Label *nomeMedico_ = nullptr, *diaGrupo_ = nullptr, *idade_ = nullptr, *estado_ = nullptr;
    report::Shape *circulo_ = nullptr, *quadrado_ = nullptr;
};
