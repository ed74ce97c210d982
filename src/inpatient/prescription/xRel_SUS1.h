// "SOLICITAÇÃO DE EXAME" / "OU PROCEDIMENTO": the public-health request of the exam rows
// of a prescription, one block per exam, with the requesting professional the caller
// names. Kept by its caller; the caller gives the rows' condition before each print.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/requests/xRel_SUS.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TRel_SUS1 : public TFichaAtendimentoBase {
public:
    TRel_SUS1();

    // The condition line of the exam rows' select with its values bound by name; by
    // default the rows of the prescription bound as A_NOTAMED. The print goes back to
    // the default once it has read the rows.
    QString CondicaoCPS6;
    QVariantMap ParametrosCPS6;
    static QString CondicaoPadraoCPS6();
    // The requesting professional's name (the caption of w_Nome).
    report::Label* w_Nome = nullptr;

    QList<ExameSolicitadoSUS> exames;   // what the last print lists

    CamposFicha campos;
    report::Picture* Figuras[2] = {nullptr, nullptr};

protected:
    void Preenche(const DadosFicha& d) override;
};

// The request kept for the run, made by its first caller.
TRel_SUS1& Rel_SUS1();

// The two pictures of the request (left and right), "figuras" files, printed only with
// the installation's InstLogosSolicitacaoSUS.
QStringList FigurasSolicitacaoSUS();
