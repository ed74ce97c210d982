// The plan's authorization guide of one admission or stay-extension request
// (PRORROGACAO row): requester, codes, CID, daily rates, history and results, and the
// plan's own area.
#pragma once

#include <QImage>
#include <memory>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Picture;
class RichText;
}  // namespace report

class TRelProrrogacao : public report::Report {
public:
    TRelProrrogacao();
    ~TRelProrrogacao() override;

    std::unique_ptr<db::DataSet> Prorrogacao;
    report::Label *w_Titulo, *Tipo, *Tipointnome;
    report::Picture* Assinatura;
    // Opens the request `numero` and renders; false without it.
    bool Prepara(int numero);
    // The professional who requested it (PRORROGACAO.A_MEDICOS), after `Prepara`.
    int solicitante() const { return solicitante_; }
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    std::map<QString, report::RichText*> textos_;
    int solicitante_ = 0;
};

// TIPOINT as the guide names it ("0" "Clínica" ... "4" "Obstétrica", else "").
QString NomeTipoInternacao(const QString& tipoint);

// The attendance record's "Prorrogação": one guide per request of the attendance, each
// with its requester's scanned initials (asked first when `perguntaAssinatura`), to the
// combined report, to "prorrogacao n.pdf" in the attendance's folder, printed (`direto`)
// or previewed. Returns how many guides went out (0: a beep, nothing to print).
int ImprimeProrrogacoes(int codigocps, const SaidaProntuario& saida, bool direto, bool perguntaAssinatura);
// The stay-extension window's "Imprimir" of request `numero`, its title by its box.
void ImprimeProrrogacao(int numero, bool prorrogacao);
