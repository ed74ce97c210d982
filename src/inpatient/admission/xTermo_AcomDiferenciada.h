// "Termo de Acomodação Diferenciada": the responsible person declares the choice of a
// differentiated accommodation and the charges that follow from it.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TTermo_AcomDiferenciada : public report::Report {
public:
    TTermo_AcomDiferenciada();
    ~TTermo_AcomDiferenciada() override;

    report::Label *Responsavel, *Endereco, *BairroCidade, *Identidade, *Declaracao, *Local;
    report::Memo* resumo;
    const report::Document& Prepara();

private:
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

// The lines of `resumo` without parameter DeclaraAcomodacao.
QStringList ResumoAcomodacaoPadrao();
// "Termo de Acomodação Diferenciada" of the shared attendance: previewed.
void ImprimeTermoAcomDiferenciada();
