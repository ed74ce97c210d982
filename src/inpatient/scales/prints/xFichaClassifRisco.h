// "SETOR DE ACOLHIMENTO COM CLASSIFICAÇÃO DE RISCO": the standard risk-classification
// sheet of an attendance: the patient, the emergency visits of the last 30 days, every
// answer of the classification questionnaire in two columns, the class of the attendance
// and the classifying nurse with the signature.
#pragma once

#include <QDate>
#include <QMap>
#include <QStringList>

#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TFichaClassifRisco : public report::Report {
public:
    TFichaClassifRisco();

    double Cps = 0;
    int GrupoPai = 0;
    QDate Data;          // set: only that day's answers
    QString wData;       // the record's date and time, as the opener gives them
    QString wHora;
    QString TextoTopo;   // the main window's top caption

    // Reads everything for Cps and renders.
    void Prepara();
    void Visualiza();

    // "CLASSIF.:" of CPS1.GRAVIDADE: "O" VERMELHO ... "Z" AZUL, anything else nothing.
    static QString NomeGravidade(const QString& gravidade);
    // The answers of the group (of the day when Data is set), as the procedure gives them.
    static QStringList LinhasRespostas(int cps, int grupo, const QDate& data);

    report::Label* Topo;
    report::Label* Classificacao;
    report::Memo* Aviso;
    report::Memo* Respostas;
    report::Label* Enfermeiro;
    report::Picture* Assinatura;
    report::Label* DataFicha;
    report::Label* HoraFicha;
    QMap<QString, report::Label*> Paciente;   // the patient block's values by name

private:
    report::Band* avisoBand_ = nullptr;
};
