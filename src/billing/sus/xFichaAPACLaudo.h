// What the physician's technical report for an APAC and the glaucoma conduct report share:
// the report header with the company's logo, the patient's identification, the six
// requested procedures, the diagnosis, and at the foot the APAC's date and validity with
// the professional's name and council. Each report lays out its own exam data between.
#pragma once

#include "billing/sus/xFichaAPAC.h"

class TFichaAPACLaudo : public TFichaAPAC {
protected:
    // `titulo`: the caption of the print, shown as the preview's title.
    explicit TFichaAPACLaudo(const QString& nomeFormulario, const QString& titulo);
    // The identification, procedure and diagnosis blocks (called first by the report).
    void cabecalhoLaudo();
    // The date, validity and professional block (called last by the report).
    void rodapeLaudo();
    // A caption and the APAC column it prints, on its own line.
    void linha(const QString& rotulo, const char* coluna, qreal larguraRotulo = 300);

    void preencheAPAC(const QVariantMap& apac) final;
    // The report's own columns; by default every column laid out by `linha` and `campo`.
    virtual void preencheExame(const QVariantMap& apac);

    const char* responsavel_ = "SEGURADO";   // the column printed as "11 NOME DO RESPONSÁVEL"
    QStringList colunasExame_;                // the APAC columns the report prints as they are
};
