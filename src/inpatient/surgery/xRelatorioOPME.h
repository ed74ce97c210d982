// "Solicitação de Ortese, Protese e Materiais Especiais": the OPME text of an authorization
// request to a health plan with the patient, the responsible physician, the diagnosis and
// the physician's scanned signature, and empty boxes for the plan's answer; A4 portrait.
#pragma once

#include <QImage>
#include <memory>
#include <optional>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
}  // namespace report

class TRelatorioOPME {
public:
    TRelatorioOPME();
    ~TRelatorioOPME();

    std::unique_ptr<db::DataSet> Solicitacao;
    report::Report Relatorio;
    report::Label *w_Medico = nullptr, *w_Crm = nullptr, *w_Diagnostico = nullptr;
    report::Picture* w_Assinatura = nullptr;
    // Set, the signature the caller chose (a null image: none) replaces that of the
    // request's professional.
    std::optional<QImage> AssinaturaDoChamador;

    // Opens the request `numero` with its patient.
    void Prepara(int numero);
    // Prints or previews, then closes the request.
    void Mostra(bool direto);
    // What the print fills from the request before it prints: the physician, the diagnosis,
    // the signature.
    void PreencheRequisicao();
};
