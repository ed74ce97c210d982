// "VISITA DO INTENSIVISTA NÃO PLANTONISTA-UTI GERAL": one ICU visit on one A4 page as a
// filled-in checklist. A new sheet is made for each print.
#pragma once

#include <QDate>
#include <QMap>
#include <QVariantMap>

#include "printing/xCabecalhoModelos.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TFicha_VisitaIntensiva : public report::Report {
public:
    TFicha_VisitaIntensiva();
    ~TFicha_VisitaIntensiva() override;

    int INDICE = 0;   // the visit, set before printing

    // Reads the visit with its attendance, plan and patient and renders; a number that does
    // not exist renders the page with empty values.
    void Prepara();
    void Visualiza();
    void Imprime();

    // The printed form of a stored answer: "S" "Sim", "N" "Não", "0" "NA" (compared
    // trimmed); another text as stored; empty stays empty.
    static QString retorno(const QString& valor);

    QMap<QString, report::Label*> Valores;   // the printed values by column ("A_NOME", "IDADE" ...)
    report::Memo *Problemas = nullptr, *Plano = nullptr;

private:
    modelosdoc::CabecalhoEmpresa empresa_;
    modelosdoc::RodapeModelos rodape_;
};

// What the sheet prints for each column of a visit row (the row's columns by name, with
// the patient's NASC), keyed by column; "IDADE" is the whole years at the visit's date.
// An item left unanswered prints empty.
QMap<QString, QString> TextosVisitaIntensiva(const QVariantMap& visita);
