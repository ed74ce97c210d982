// The print forms the inpatient account dialog starts: the TISS guide layouts and the
// account statements, which sit above this library. Each owner's installer assigns its
// member; an unassigned member leaves its entry without effect. Every member receives
// what it prints as values: the dialog's choices or typed arguments, never the dialog.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "billing/internacao/xEscolhasContaInternacao.h"

namespace report {
class Report;
}

// Layouts of the inpatient summary guide by the plan's TISS version.
enum class LayoutResumoInternacao {
    TISS4,           // TFicha_InternaTISS4 ("4.01.00")
    TISS3,           // TFichaTissResumoInternacao_3_00_01 (the 3.x versions)
    Antigo,          // TFicha_InternaTISS
    Procedimentos,   // TGuiaResumoInternacao, filled by the guide's database procedures
};

// Layouts of the other-expenses guide by the plan's TISS version.
enum class LayoutOutrasDespesas {
    Despesas,          // TFicha_TISS_Despesas1
    Despesas3_02_00,   // TFicha_TISS_Despesas1_3_02_00
};

// What the procedure-based summary guide receives, in the order of its procedures'
// arguments.
struct ArgumentosGuiaResumo {
    int codigocps = 0;
    QList<int> tratamentos;       // the ticked periods' treatments
    int empresa = 0;              // the company of the print headers
    QString flag;                 // the charge letter: "S", "N", "H", "B" or "T"
    CobrancaConta filtro = CobrancaConta::Sim;   // the items' charge condition (S/H and Todos: a value above 0)
    QString tiposExcluidos;       // the unticked kinds
    std::optional<JanelaConta> janela;
    bool condensa = false;
    bool profissional = false;
};

// What the individual fee guide receives.
struct PedidoHonorarioIndividual {
    int codigocps = 0;
    QList<int> tratamentos;
    int medico = 0;               // 0: every professional
    CobrancaConta cobrar = CobrancaConta::Hon;   // Sim, Nao, Hon or Bloq
    int tratamentoAtual = 0;      // the treatment of the dialog's current period (its guide type)
    int convenioAtual = 0;        // that period's plan
    bool direto = false;
};

struct GanchosContaInternamento {
    // "Conta Padrão": the plain account (TFicha_Interna2). With the output "prepare" it
    // only prepares its pages and returns the form, which the caller then owns.
    std::function<std::unique_ptr<report::Report>(const EscolhasContaInternacao& escolhas)> ContaPadrao;
    // The account with disallowances (TFicha_InternaGlosa), with or without the justification bands.
    std::function<void(const EscolhasContaInternacao& escolhas, bool justificativas)> ContaGlosa;
    // "&5 - Conta Auditoria" (TFicha_ContaGeral): the attendance's items of the treatments in
    // the window of dates.
    std::function<void(int codigocps, const QList<int>& tratamentos, const QDate& inicio, const QDate& fim)>
        ContaAuditoria;
    // "&1 - Resumo de Internação" in one of the three query layouts.
    std::function<void(LayoutResumoInternacao layout, const EscolhasContaInternacao& escolhas)> ResumoInternacao;
    // "&1 - Resumo de Internação" in the procedure-based layout, previewed.
    std::function<void(const ArgumentosGuiaResumo& argumentos)> GuiaResumoInternacao;
    // "4 - Resumo de Internação (Verso)": the special materials of the ticked periods, previewed.
    std::function<void(const EscolhasContaInternacao& escolhas)> ResumoInternacaoVerso;
    // "&2 - Guia de Outras Despesas"; `retiraPacote`: the plan leaves packages (kind X) out.
    std::function<void(LayoutOutrasDespesas layout, const EscolhasContaInternacao& escolhas, bool retiraPacote)>
        OutrasDespesas;
    // "&3 - Honorário Individual".
    std::function<void(const PedidoHonorarioIndividual& pedido)> HonorarioIndividual;
    // "Honorários Profissional" of "7 - Exportar Honorários": the fee summary of the
    // attendance from its billing date to its discharge date, previewed.
    std::function<void(int codigocps, const QDate& inicio, const QDate& fim)> ResumoHonorarios;
    // "Prontuário Completo": the attendance record's complete record report, prepared and previewed.
    std::function<void()> ProntuarioCompleto;
};
GanchosContaInternamento& Ganchos_ContaInternamento();
