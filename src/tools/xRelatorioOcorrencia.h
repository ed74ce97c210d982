// The print of an occurrence report: the report, its staff grouped by department, its
// events and the signature of the professional in charge.
#pragma once

#include <memory>

#include "platform/report/Report.h"
#include "tools/xCabecalhoFerramentas.h"

namespace db {
class DataSet;
}

class TRelatorioOcorrencia : public report::Report {
public:
    TRelatorioOcorrencia();
    ~TRelatorioOcorrencia() override;

    // The report of number `id` (nothing printed when its professional is not a user).
    void Prepara(int id);

    std::unique_ptr<db::DataSet> Cabecalho, Equipe, Eventos;

private:
    CabecalhoFerramentas empresa_;
    report::Band* rodape_ = nullptr;
};
