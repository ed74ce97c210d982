// "Honorários Profissional": the gross professional fees of one account, one row per
// professional (the procedure HONORARIO without the fees billed apart), with the grand
// total of the rows above zero, each rounded to the cent with halves to even. Kept by its
// opener; the total is rebuilt on every run.
#pragma once

#include <QDate>

#include "platform/report/Report.h"
#include "platform/util/Currency.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
}  // namespace report

class TRelProdSimples : public report::Report {
public:
    TRelProdSimples();
    ~TRelProdSimples() override;

    static TRelProdSimples& Instancia();

    // The account whose fees (`honglosa` 1: less the disallowances) the next prints read.
    void Abre(int codigocps, int honglosa = 0);

    db::DataSet* HonMedicoResumo;
    report::Label *w_Data1, *w_Data2, *w_Medico1, *w_Medico2, *QRMemo1, *w_Total;
    report::Picture* Logo;

    util::Currency TotalGeral() const { return total_; }

private:
    util::Currency total_;
    int codigocps_ = 0;
    int honglosa_ = 0;
};
