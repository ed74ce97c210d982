// "&1 - Impressão de Etiqueta": the exam label on an A4 sheet of two columns of five labels.
// The position chosen sets the page margins so that the one label prints in its place;
// the exams typed go on its first two lines.
#pragma once

#include <QStringList>
#include <optional>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Memo;
}  // namespace report

class TEtiquetaExameModelo2_5cm : public report::Report {
public:
    explicit TEtiquetaExameModelo2_5cm(TDados& dados);

    report::Memo* QrExames;
    report::Label *Nome, *Profissional, *Data, *RG, *CPS, *Convenio, *Tipo;

    // The datasets the label reads: "Laudo" the report header (Dados.LCPS1), anything else
    // the attendance (Dados.CPS1); the identity is the shared patient's, the plan the
    // shared plan's.
    void mudaTabelaOrigem(const QString& tipo);
    // Positions 1 to 10 place the label (left, top in mm); another number keeps the margins
    // of the previous print. `aumentoTopo`, when given, is added to the position's top.
    void Posiciona(int posicao, std::optional<int> aumentoTopo);
    const report::Document& Prepara();

    // The left and top margin of a position 1 to 10; nothing for another number.
    static std::optional<QPointF> MargemDaPosicao(int posicao);

private:
    TDados& dados_;
    QString tipo_;
};
