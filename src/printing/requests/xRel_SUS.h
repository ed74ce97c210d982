// "SOLICITAÇÃO DE EXAME" "OU PROCEDIMENTO": the public-system request of the exams of one
// procedure type of an attendance, with their codes, for the patient to take to the
// executing unit.
#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Picture;
}

// One block of a public-health request: the exam's name and code.
struct ExameSolicitadoSUS {
    QString procedimento, codigo;
};

class TRel_SUS : public TFichaAtendimentoBase {
public:
    TRel_SUS();

    // The exam rows' select as lines, with its values bound by name (CODIGOCPS is the
    // attendance's unless the caller binds it). The caller gives a new select before each
    // print; the print goes back to its own select once it has read the rows.
    QStringList CPS6;
    QVariantMap ParametrosCPS6;
    static QStringList SelectPadraoCPS6();
    // Sets the attendance and the select of the next print in one step.
    void Solicita(int codigocps, const QStringList& select, const QVariantMap& parametros = {});

    using Exame = ExameSolicitadoSUS;
    QList<Exame> exames;   // what the last print lists

    CamposFicha campos;
    report::Picture* Logos[3] = {nullptr, nullptr, nullptr};

protected:
    void Preenche(const DadosFicha& d) override;
};

// The form kept for the run, made by its first caller.
TRel_SUS& Rel_SUS();

// The public-health request's page, shared by the requests of an attendance and of a
// prescription: the titles, the patient's boxes and the reason in the title band, one
// block an exam in the detail, and the requester, authorization and patient's signature
// spaces in the summary with the date box `campoData`; the detail prints `exames` (names
// up to 100 characters, codes up to 10). The caller adds its pictures to the title band.
struct FormularioSolicitacaoSUS {
    report::Band* titulo = nullptr;
    report::Band* resumo = nullptr;
    report::Label *procedimento = nullptr, *codigo = nullptr;
};
FormularioSolicitacaoSUS CriaFormularioSolicitacaoSUS(report::Report& r, CamposFicha& campos, const QString& campoData,
                                                      const QList<ExameSolicitadoSUS>& exames);

// The three logos print only where the installation asks for them (RelSUSLogotipos "S");
// their pictures are the "figuras" files named here, in their order on the page.
QStringList FigurasLogosRelSUS();
