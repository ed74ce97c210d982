// "AUTORIZAÇÃO PARA USO DE MATERIAL": the state health plan's OPME request printed with its
// ten material lines multiplied out, the grand total and the total with the commercial
// margin, on A4 portrait.
#pragma once

#include <array>
#include <memory>

#include "platform/report/Report.h"
#include "platform/util/Currency.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

// The amounts of one request: quantity × unit price per line, their sum, and the sum with
// the margin (percent) added.
struct TotaisOpme {
    std::array<util::Currency, 10> linhas{};
    util::Currency total, totalComMargem;
};
TotaisOpme CalculaTotaisOpme(db::DataSet& opmep);

// The column of line `linha` (0 to 9) of a material column ("QTD", "UNITARIO", "ANVISA").
QString ColunaLinhaOpme(const char* coluna, int linha);

class TAutorizacaoMat {
public:
    TAutorizacaoMat();
    ~TAutorizacaoMat();

    std::unique_ptr<db::DataSet> opmep;
    report::Report Relatorio;

    // Reopens the print's dataset on the request.
    void Prepara(int indice);
    void Mostra(bool direto);

private:
    std::array<report::Label*, 10> totais_{};
    report::Label *total_ = nullptr, *totalComMargem_ = nullptr, *margem_ = nullptr;
};
