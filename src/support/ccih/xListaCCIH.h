// "Listagem CCIH": the medicines under committee control that the stock dispensed in a
// period, one line per issued item, selected by the items' dates as the notice lists them.
#pragma once

#include <QDate>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}

class TListaCCIH : public report::Report {
public:
    explicit TListaCCIH(TDados& dados);
    ~TListaCCIH() override;

    // Reopens the list for the items dated from `inicio` to `fim`.
    void Abre(const QDateTime& inicio, const QDateTime& fim);

    db::DataSet* Query1;

private:
    TDados& dados_;
};

// The statement of the dispensed items under committee control: the screen's and the print's.
QStringList SqlMedicamentosCCIH();
