// "Seleção de Lançamentos" of the service shown on the chart: its kind of notes in the
// period, under the page's title; the plain copy of web-edited notes is stored first and
// the logged author's notes are marked printed after the print or preview.
#pragma once

#include "inpatient/nursing/prints/xFiltroLancEvolucao.h"

class TCad_Enfermagem;

class TFiltroLancEvolucaoServ : public TFiltroLancEvolucao {
    Q_OBJECT
public:
    explicit TFiltroLancEvolucaoServ(TCad_Enfermagem& carta);
    ~TFiltroLancEvolucaoServ() override;

    static TFiltroLancEvolucaoServ& Da(TCad_Enfermagem& carta);

protected:
    QString JuncaoSelecao() const override { return {}; }
    QStringList CondicoesSelecao() const override;
    void ValoresSelecao(db::DataSet& ev) const override;
    QString OrdemSelecao() const override;
    void AntesDaSelecao() override;
    void AntesDaSaida(TFicha_EvolucaoRetrato& ficha, bool& direto) override;
    void AposSaida(TFicha_EvolucaoRetrato& ficha) override;

private:
    TCad_Enfermagem& carta_;
    QWidget* paginaAntes_ = nullptr;
};
