// The front page of a printed nursing assessment: the physical examination by systems
// and the day's scale results.
#pragma once

#include <QMap>
#include <QString>
#include <memory>

#include "inpatient/nursing/prints/xCabecalhoAvaliacaoEnf.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TFicha_AvaliacaoEnf : public report::Report {
public:
    TFicha_AvaliacaoEnf();
    ~TFicha_AvaliacaoEnf() override;

    // The assessment (parameter INDICE) and the title the chart chose for it.
    db::DataSet* Evol;
    QString Titulo;
    void DefineAvaliacao(int indice);

    CabecalhoAvaliacaoEnf Cabecalho;
    // Every label of the examination and of the scales by its name (a column, or
    // "ESCALA" + the scale's code, "BRONCOASPIRACAO").
    QMap<QString, report::Label*> Marcas;

private:
    void MontaSecoes();
    void QuickRepBeforePrint(bool& imprime);
};
