// "Listagem da Tabela ...": the procedures of one fee table with their operational cost,
// fee, film and total valued in money at the table's currency in force.
#pragma once

#include <QString>

#include "platform/report/Report.h"
#include "platform/util/Currency.h"

namespace db {
class DataSet;
}

class TListaTABAMB : public report::Report {
public:
    TListaTABAMB();
    ~TListaTABAMB() override;

    // The listing's rows: table `tabela`, codes from `inicial` to `final` (ten digits:
    // SUS group and procedure code), only the active ones when `somenteAtivos`.
    void Seleciona(int tabela, const QString& inicial, const QString& final, bool somenteAtivos);

    db::DataSet* Tabela = nullptr;
    // Header values: the currency value in force and the table's film value.
    double ValorPadrao = 0;
    double ValorFilme = 0;
    QString TipoTabela;   // TABELAHON.TIPO: "T" holds amounts already in money
    QString PadraoTab;    // TABELAHON.PADRAO: "8" shows the SUS group in the code
    report::Band* ChildBand1 = nullptr;   // the table's instructions
    QString Instrucoes;

    // The code as the listing shows it.
    static QString MascaraCodigo(const QString& codigo10, const QString& padraoTab);
    struct Valores {
        QString custo, honorario, filme, total;
    };
    // The amounts of the current row of `Tabela` (blank when the row has no price).
    Valores ValoresDaLinha() const;

private:
    void QuickRepBeforePrint();
    util::Currency padraoImpresso_;
};
