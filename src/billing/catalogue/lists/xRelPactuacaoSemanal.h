// "Repactuação de Metas Quantitativas": the agreed quotas (PACTUACAO) of the year of the
// first date beside what was billed in each week of the interval (PACTUACAOSEMANA), grouped
// by specialty name, with the weekly target (the quantity / 5) and each row's total.
#pragma once

#include <QDate>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TRelPactuacaoSemanal {
public:
    TRelPactuacaoSemanal();
    ~TRelPactuacaoSemanal();

    std::unique_ptr<db::DataSet> Pactuacao;
    report::Report Relatorio;

    // The interval: the first week starts on `inicio`.
    void Prepara(const QDate& inicio, const QDate& fim);
    // Prints directly (`direto`) or previews; the data close afterwards.
    void Mostra(bool direto);
};
