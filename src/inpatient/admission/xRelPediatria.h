// "ROTINA HOSPITALAR": the rules for companions of children and adolescents, with the
// footer in the company's report colour.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

class TRelPediatria : public report::Report {
public:
    TRelPediatria();
    ~TRelPediatria() override;
    const report::Document& Prepara();

private:
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

// "Normas para acompanhamento em pediatria": printed (`direto`) or previewed.
void ImprimeRelPediatria(bool direto);
// The same to the output of the record's request.
void ImprimeRelPediatria(const PedidoImpressaoCPS& pedido);
