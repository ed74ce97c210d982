// The risk-classification sheet of the installation that prints it front and back: the
// patient with the attendance's professional and specialty, the emergency visits of the
// last 30 days, fixed blocks of the questionnaire (vital signs, complaint, observation,
// medication, allergy, pain, Glasgow), the physician's anamnesis area and the nurse. One
// installation names its groups and questions otherwise (ClassifRiscoLumbraAlternativo).
#pragma once

#include <QMap>
#include <QStringList>
#include <functional>

#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TFichaClassifRiscoLumbra : public report::Report {
public:
    TFichaClassifRiscoLumbra();

    double Cps = 0;
    int GrupoPai = 0;
    QString wData;
    QString wHora;
    QString wEnfermeiro;

    void Prepara();

    using Resposta = std::function<QString(const QString& grupo, const QString& pergunta)>;
    // The lines of each block, by block name ("SINAIS", "QUEIXA", ...), in one naming
    // or the other.
    static QMap<QString, QStringList> Blocos(const Resposta& resposta, bool alternativo);
    // One piece of a vital-signs line: label and answer, each cut or padded to 20.
    static QString PecaSinais(const QString& rotulo, const QString& resposta);

    QMap<QString, report::Label*> Campos;
    QMap<QString, report::Memo*> Memos;   // the blocks by name
    report::Memo* Aviso;
    report::Label* Classificacao;

private:
    report::Band* avisoBand_ = nullptr;
    QMap<QString, report::Band*> bandas_;
};

// The back page: the patient, and blank areas for the physician and the nurse.
class TFichaClassifRiscoLumbraVerso : public report::Report {
public:
    TFichaClassifRiscoLumbraVerso();

    double Cps = 0;
    void Prepara();

    report::Label* PacienteCodigo;
    report::Label* PacienteNome;
};
