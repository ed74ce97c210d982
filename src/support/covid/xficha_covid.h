// The paper sheet "FICHA DE INVESTIGAÇÃO DE SG SUSPEITO DE DOENÇA PELO CORONAVÍRUS 2019
// -COVID-19 (B34.2)" of one notification, on one page: the options of each group printed
// with an "X" beside the one the stored code names. The notification form keeps one and
// hands it the notification, the occupation, the observation and the other symptoms.
#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include "printing/xCabecalhoModelos.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

// The boxes of the sheet that carry an "X" for the stored values (the notification's
// columns and the patient's, by name), each as "group|option" ("Raça/Cor:|Parda",
// "Sintomas|Febre"). A group without a stored answer crosses nothing.
QStringList MarcasFichaCovid(const QVariantMap& valores);

class TFicha_Covid : public report::Report {
public:
    TFicha_Covid();
    ~TFicha_Covid() override;

    int ID = 0;              // the notification
    QString nCBO;            // the occupation code
    QString nOBS;            // the observation text
    QString OutrosSintomas;  // the caption of the other-symptoms label

    // Reads the notification, the shared patient (standing on the notification's patient),
    // the company and the country's name, and renders.
    void Prepara();
    void Visualiza();
    void Imprime();

    // The option captions of each group, in printed order, by group caption.
    static const QList<QPair<QString, QStringList>>& Grupos();

    QMap<QString, report::Label*> Valores;   // printed values by name
    QMap<QString, report::Label*> Marcas;    // the cross beside each option, by "group|option"
    report::Memo* Observacao = nullptr;

private:
    modelosdoc::CabecalhoEmpresa empresa_;
    modelosdoc::RodapeModelos rodape_;
};
