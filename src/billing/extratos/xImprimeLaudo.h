// The written reports of diagnostic exams, one print per report: to the printer, to the
// preview, or to "laudo <code>.pdf" in a folder. The authorization control panel and the
// attendance record call this one entry.
#pragma once

#include <QString>
#include <vector>

struct PedidoImpLaudo;

namespace extrato {

struct PedidoLaudo {
    enum class Saida { Previa, Impressora, Pdf };
    std::vector<int> laudos;       // CPSLAUDO1.CODIGOCPS, printed in this order
    bool porExame = false;         // each exam's own text instead of the header's
    bool assinatura = true;        // the responsible professional's scanned signature
    Saida saida = Saida::Previa;
    QString pastaPdf;              // for Saida::Pdf
};

// The files written (Saida::Pdf) or the reports sent; a report that does not exist is skipped.
std::vector<QString> ImprimeLaudos(const PedidoLaudo& pedido);

// The authorization panel's print of one report: its signature picture (off when null),
// to the PDF file it names or to the printer or the preview. False when the report does
// not exist.
bool ImprimeLaudoDoPainel(const PedidoImpLaudo& pedido);

}  // namespace extrato
