// The risk-classification sheet of the installation that prints it in sections: the
// patient's identification, symptoms, medication, allergy, vital signs with the body-mass
// index, comorbidities, habits, pain, conduct, and the classifying nurse.
#pragma once

#include <QColor>
#include <QMap>
#include <QStringList>
#include <functional>

#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TFichaClassifRiscoZAFT : public report::Report {
public:
    TFichaClassifRiscoZAFT();

    double Cps = 0;
    QString wData;
    QString wHora;
    QString wEnfermeiro;

    void Prepara();
    void Visualiza();

    // The index of a weight and a height as printed ("70", "1,70" or "170"); a text
    // that is not a number counts 0 after its warning. White inside 18,5 to 24,99.
    struct IMC {
        double valor = 0;
        QString texto;
        QColor cor;
    };
    static IMC CalculaIMC(const QString& peso, const QString& altura);
    // "Negou Comorbidades." or one "X: Sim" line per comorbidity answered "SIM", and
    // "Outros: " with the other ones.
    static QStringList Comorbidades(const std::function<QString(const QString& pergunta)>& resposta);
    // The three latest CIDs of the patient's attendances.
    static QStringList UltimosCID(int codigopac);

    QMap<QString, report::Label*> Campos;   // every value label by name
    report::Memo* ComorbidadesMemo;
    report::Memo* CIDs;
    report::Label* Imc;
    report::Label* Enfermeiro;
    report::Picture* Assinatura;
};
