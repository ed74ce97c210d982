// "Etiqueta de Identificação Paciente (modelo 3)": a sheet of six identification labels. The
// inpatient block (`BandInt`) repeats the texts its opener gives (the bed board's patient,
// bed, plan, admission, attendance, birth date, age and professional); the outpatient block
// (`cbAmbInt`) shows the company, the shared attendance's patient, its key, date and time,
// the birth date and the age in whole years. The opener chooses the block by the heights
// it gives them: a block of height 0 does not print. Kept by its first caller.
#pragma once

#include <QList>

#include "inpatient/beds/xEtiquetasInternado.h"
#include "platform/report/Report.h"

namespace report {
class Band;
class Label;
}  // namespace report

class TEtiqueta3 {
public:
    TEtiqueta3();
    static TEtiqueta3& Instancia();

    report::Report Impressao;
    report::Band *cbAmbInt, *BandInt;

    // The inpatient block's texts, as the opener gives them.
    DadosEtiquetaInternado dados;
    QString idade;

    // Fills the blocks from the opener's texts and the shared datasets and renders.
    const report::Document& Prepara();

    // Per label of each block: its value labels in the order of the block's captions.
    QList<QList<report::Label*>> valoresInt, valoresAmb;
};

// The record's label button: the outpatient block of the shared attendance, previewed.
void MostraEtiqueta3Ambulatorio();
// The bed board's identification labels: the inpatient block with its texts, previewed.
void MostraEtiqueta3Internado(const DadosEtiquetaInternado& dados, const QString& idade);
