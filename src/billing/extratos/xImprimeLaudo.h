// The written reports of diagnostic exams. Every print of them goes through one routine:
// each report on a fresh form, with its signature picture, handed to where its caller sends
// it. The authorization control panel prints one report to the printer, the preview or its
// attachment; the attendance record prints the exams of the attendance's report into the
// record's folder or bundle.
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TImpLaudo2;
struct PedidoImpLaudo;

namespace extrato {

// One print: the report (CPSLAUDO1.CODIGOCPS) and, for the texts of its exams, which exam
// (its place among the report's exams, from 0; -1: every typed exam, in order).
struct ImpressaoLaudo {
    int laudo = 0;
    int exame = -1;
};

struct PedidoLaudo {
    std::vector<ImpressaoLaudo> impressoes;   // printed in this order
    bool porExame = false;                   // the exams' own texts instead of the header's
    // Unset: the scanned signature of each report's responsible professional (none stored,
    // the picture off). Set: this picture for every report (null: the picture off).
    std::optional<QImage> assinatura;
    // Where each prepared report goes; `ordem` counts the prints handed on, from 1. False
    // when it did not go out.
    std::function<bool(std::unique_ptr<TImpLaudo2> laudo, const ImpressaoLaudo& impressao, int ordem)> entrega;
};

// The scanned signature of the report's responsible professional; null when none is stored
// or the report does not exist.
QImage AssinaturaDoLaudo(int laudo);

// Returns how many prints went out; a report that does not exist is skipped.
int ImprimeLaudos(const PedidoLaudo& pedido);

// The authorization panel's print of one report with the signature it read (off when
// null): to the PDF file it names, or to the printer or the preview. False when the report
// does not exist.
bool ImprimeLaudoDoPainel(const PedidoImpLaudo& pedido);

}  // namespace extrato
