// "Seleção de Lançamentos" of the evolution notes: the notes of one attendance in a period
// (all kinds together), optionally of one author, printed on the portrait selection
// layout. The vital-sign records of the period never print here.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "inpatient/nursing/prints/xSelecaoLancamentosEnf.h"

class TFicha_EvolucaoRetrato;
namespace db {
class DataSet;
}

class TFiltroLancEvolucao : public SelecaoLancamentosEnf {
    Q_OBJECT
public:
    explicit TFiltroLancEvolucao(QWidget* parent = nullptr);
    ~TFiltroLancEvolucao() override;

    QString pcodigocps;   // the attendance key, as the opener puts it

    // The dialog kept with `dono`, made on first use.
    static TFiltroLancEvolucao& Da(QWidget& dono);

    void Executa(bool previa) override;
    // The keys of the notes the last run selected, in print order.
    const QList<int>& Selecionadas() const { return selecionadas_; }

protected:
    // The selection's conditions after the attendance, the period and the author.
    virtual QString JuncaoSelecao() const;
    virtual QStringList CondicoesSelecao() const { return {}; }
    virtual void ValoresSelecao(db::DataSet&) const {}
    virtual QString OrdemSelecao() const;
    // Before the selection is read (the user choice already checked).
    virtual void AntesDaSelecao() {}
    // Steps around the output; `direto` may be turned to the printer.
    virtual void AntesDaSaida(TFicha_EvolucaoRetrato& ficha, bool& direto);
    virtual void AposSaida(TFicha_EvolucaoRetrato&) {}

private:
    QList<int> selecionadas_;
};
