// The nursing admission sheet, front ("Admissão de Enfermagem") and back ("Ficha Admissão
// Verso"), and the hospital-infection sheet ("Ficha de Infecção Hospitalar - Modelo 02"):
// the patient's line from the shared attendance over check-lists filled by hand.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

class TFichaChecklistInternacao : public report::Report {
public:
    ~TFichaChecklistInternacao() override;
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

protected:
    TFichaChecklistInternacao(const QString& titulo, const QString& identificador, bool apelido);
    report::Band* corpo_;
    bool idadeCompleta_ = true;
    ControlesFicha controles_;

private:
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

class TFicha_admissao_frente : public TFichaChecklistInternacao {
public:
    TFicha_admissao_frente();
};
class TFicha_admissao_verso : public TFichaChecklistInternacao {
public:
    TFicha_admissao_verso();
};
class TFichaInfeccao : public TFichaChecklistInternacao {
public:
    TFichaInfeccao();
};

// The attendance record's menus: the admission sheets with the header on the plan's
// company (put back afterwards), previewed; the infection sheet printed or previewed.
void ImprimeAdmissaoFrente(int codigocps);
void ImprimeAdmissaoVerso(int codigocps);
void ImprimeFichaInfeccao(int codigocps, bool direto);
