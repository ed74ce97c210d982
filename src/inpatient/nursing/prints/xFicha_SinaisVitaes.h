// "CONTROLE DOS DADOS VITAIS": the vital signs and the fluid balance of an attendance over
// a period, one row per vital-sign record with its drains, the drugs of its balance and
// its author's initials, the balance carried from the records before the period, the
// running balance and the column totals.
#pragma once

#include <QDateTime>
#include <QString>

#include "platform/report/Report.h"

class LinhasImpressasEnf;
namespace report {
class Band;
class Label;
class Picture;
}  // namespace report

class TFicha_SinaisVitaes : public report::Report {
public:
    TFicha_SinaisVitaes();
    ~TFicha_SinaisVitaes() override;

    // The selection: the attendance, the period (the labels as the openers set them) and,
    // when above 0, the only author whose rows print.
    int CODIGOCPS = 0;
    QDateTime DATAINICIAL, DATAFINAL;
    QString w_DataInicial, w_DataFinal;
    int Usuario = 0;
    void Define(int codigocps, const QDateTime& inicio, const QDateTime& fim, int usuario = 0);

    // The running state of a run.
    qint64 xBalanco = 0, x_VO = 0, x_IV = 0, x_Med = 0, x_Sangue = 0, x_Diur = 0, x_Gi = 0, x_Dreno = 0, x_HD = 0,
           x_TotalBalanco = 0;

    report::Band *Cabecalho, *Anterior, *Linha, *Drogas, *Total, *Rodape;

private:
    void Carrega();
    void PreencheLinha(report::Band& b, bool& imprime);
    LinhasImpressasEnf* linhas_ = nullptr;
    qint64 anterior_ = 0;       // the carried balance before the period
    qint64 acumuladoPagina_ = 0;
    QString leito_, cabecalhoPaciente_;
};
