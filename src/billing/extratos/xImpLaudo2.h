// "Relatório Médico": the written report of a diagnostic exam (a CPSLAUDO1 header with its
// CPSLAUDO2 exams) laid out on A4: the company header, the patient and request block, the
// report text and the responsible professional's signature block. The workstation's
// user.ini [relatorios] and config.ini [cabecalho] choose footer, rules, logo, title and
// where the signature prints; they are read again at every print.
#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Picture;
class RichText;
class Shape;
}  // namespace report

class TImpLaudo2 : public report::Report {
public:
    TImpLaudo2();
    ~TImpLaudo2() override;

    // The responsible professional's scanned signature, set by the caller (summary block only).
    report::Picture* Assinatura;
    report::Band *Titulo, *ChildBand1, *DetailBand1, *QRBand3, *QRBand1, *w_Rodape;

    // Fills everything for report `codigocps`; `porExame` prints the text of each exam of
    // the report instead of the header's. False when the report does not exist.
    // `soExame` >= 0 keeps only that exam's text (in the report's order).
    bool Prepara(int codigocps, bool porExame = false, int soExame = -1);
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    void preencheCabecalho();
    void preencheAssinatura(int medico);

    ControlesFicha controles_;
    std::unique_ptr<RodapeInternacao> rodape_;
    report::Picture* logo_;
    report::RichText* texto_;
    report::Shape *linhaSuperior_, *linhaInferior_, *linhaTitulo_;
    std::vector<QByteArray> textos_;
    std::size_t proximo_ = 0;
    bool soPrimeiraPagina_ = false, pacienteSoNoInicio_ = false;
};
