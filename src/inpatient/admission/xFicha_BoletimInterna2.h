// The responsibility term of the stay ("TERMO DE RESPONSABILIDADE DE INTERNAMENTO" or
// "... DA EMERGÊNCIA") of the attendance current in the shared data module.
#pragma once

#include <QString>
#include <map>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TFicha_BoletimInterna2 : public report::Report {
public:
    TFicha_BoletimInterna2();
    ~TFicha_BoletimInterna2() override;

    report::Label *w_Ala, *w_Leito, *w_Titulo;
    report::Memo* Memo1;   // the term's text, built at each print
    // The six witness captions the short financial term hides.
    std::vector<report::Label*> Testemunhas;

    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const;

private:
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    report::Band* corpo_;
    ControlesFicha controles_;
};

// The attendance record's "Termo de Responsabilidade Internação" button.
void ImprimeTermoResponsabilidade(int codigocps, bool direto = false);
// The same for the record's request: its ward and bed captions, its output.
void ImprimeTermoResponsabilidade(const PedidoImpressaoCPS& pedido);
TFicha_BoletimInterna2& TermoResponsabilidade();
