// "FOLHA DE INTERNAÇÃO E ALTA HOSPITALAR EM OBSTERÍCIA" ("Modelo 07"): the obstetric sheet,
// filled from the shared attendance or printed blank for hand filling.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

class TFIAO : public report::Report {
public:
    TFIAO();
    ~TFIAO() override;
    bool branco = false;   // only the captions and the company block
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

TFIAO& FichaFIAO();
// "Folha de Internação e Alta em Obstetricia": asks whether to print it blank; previewed.
void ImprimeFIAO(int codigocps);
