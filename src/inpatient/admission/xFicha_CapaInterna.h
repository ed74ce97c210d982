// "PRONTUÁRIO": the cover of the inpatient record of the shared attendance.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

class TFicha_CapaInterna : public report::Report {
public:
    TFicha_CapaInterna();
    ~TFicha_CapaInterna() override;
    report::Label *w_Ala, *w_Leito;   // set by the opener
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

TFicha_CapaInterna& FichaCapaInterna();
// "Capa de Prontuário" of attendance `codigocps` with the ward and bed given: previewed.
void ImprimeCapaInterna(int codigocps, const QString& ala, const QString& leito);
