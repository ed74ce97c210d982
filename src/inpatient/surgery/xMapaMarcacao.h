// What the two surgery schedule maps share: the schedule query on the billing
// connection, the report on A4 landscape with the company block and the period line,
// opening on a condition and printing or previewing. Each map adds its groups and
// detail band.
#pragma once

#include <QDate>
#include <QStringList>
#include <memory>

#include "inpatient/surgery/xImpressoMarcacao.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TMapaMarcacao {
public:
    virtual ~TMapaMarcacao();

    std::unique_ptr<db::DataSet> MarcaCirurgia;
    report::Report Relatorio;
    report::Label *w_DataInicial = nullptr, *w_DataFinal = nullptr;

    // Opens the query on the condition and sets the period labels.
    void Prepara(const CondicaoMarcacao& condicao, const QDate& inicial, const QDate& final);
    // Prints or previews, then closes the query.
    void Mostra(bool direto, bool somentePreparar = false);

protected:
    // The schedule query: the booking's columns and `colunas` after them, the booking's
    // plan, procedure and room, the map's own `juncoes`, the condition line (none until
    // Prepara: line `linhaCondicao`) and `ordem`, ascending.
    TMapaMarcacao(const QString& titulo, const QString& colunas, const QStringList& juncoes, const QString& ordem,
                  int linhaCondicao);

private:
    int linhaCondicao_;
};
