// "Relatório Médico": the clinical report of one attendance, on A5 and (with the
// discharge text) on A4.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TFicha_CPSMedA5 : public TFichaAtendimentoBase {
public:
    TFicha_CPSMedA5() : TFicha_CPSMedA5(false) {}

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    SecaoFicha queixa, exame, diagnostico, tratamento, alta;
    report::Label* cid = nullptr;
    AssinaturaFicha assinatura;
    RodapeFicha rodape;

protected:
    explicit TFicha_CPSMedA5(bool a4);
    void Preenche(const DadosFicha& d) override;
    const bool a4_;
};

class TFicha_CPSMedA52 : public TFicha_CPSMedA5 {
public:
    TFicha_CPSMedA52() : TFicha_CPSMedA5(true) {}
    // The copies the installation prints (Ficha_CPSMedA52: neither empty nor "1").
    void AjustaCopias();
};
