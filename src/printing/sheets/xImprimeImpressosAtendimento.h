// The smaller prints of the attendance record's menus, each of the current attendance
// (Dados.CPS1): made on first use and kept (the suture sheet is made for each print),
// filled anew and previewed or printed through the attendance sheets' outputs. The
// record applies its conventions (company, patient, blank question) before it calls.
#pragma once

#include <QString>

namespace report {
class CompositeReport;
}

void ImprimeAtestadoComparecimento();
void ImprimeFichaSutura();
void ImprimeBoletimAIH();
void ImprimePreAtendimento();
void ImprimeFichaAtendPe(bool branco, bool direto);
void ImprimeSolicitacaoExameProced();
// "Laudo de Autor. p/ Diagnose" of the installations that print the attendance account.
void ImprimeContaAtendimentoCPS5(bool direto);
// The emergency sheet and its evolution page; the evolution sheet and its continuation
// titled by the evolution kind ("M" physician, "E" nursing); the nursing evolution.
void ImprimeFichaEmergencia();
void ImprimeEvolucaoMedica(const QString& tipo);
void ImprimeEvolucaoEnfermagem();

// The hand-filled forms.
void ImprimeRelUrgEmerg(bool direto);
void ImprimeFichaObstetrica();
void ImprimeFichaAnestesiaPE();
void ImprimeRPME(bool branco, const QString& ala, const QString& leito, bool direto);
void ImprimeAudiometria(bool branco, bool direto);

// The public-health requisitions: front, then back (the result has none).
enum class RequisicaoSUS { Citopatologico, Histopatologico, Mamografia, ResultadoMamografia };
void ImprimeRequisicaoSUS(RequisicaoSUS tipo, bool branco);
// The cervical programme's requisition and its result page, one two-sided job.
void ImprimeCitopatologicoPrograma();
// The transfusion request and its terms, one two-sided job.
void ImprimeTransfusao();

// The pages of those two-sided prints, the kept forms loaded for the current attendance and
// added to `composto` in order (the attendance record's composites list them so); false,
// and nothing added, without an attendance.
bool AdicionaCitopatologicoPrograma(report::CompositeReport& composto);
bool AdicionaTransfusao(report::CompositeReport& composto);
bool AdicionaFichaEmergencia(report::CompositeReport& composto);
bool AdicionaEvolucao(report::CompositeReport& composto, const QString& tipo);

// The prints kept between uses, released (tests, the program's end).
void LiberaImpressosAtendimento();
