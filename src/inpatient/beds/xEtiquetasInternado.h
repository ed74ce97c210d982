// The identification labels of an inpatient printed from the bed board, as the bytes
// each printer language expects: the two-across plain-text label of the line printers,
// the EPL2 label of the thermal printers and the ZPL label. Every value goes through the
// label channel's cleaning for its language, so a name can never end a field or start a
// command of the layout.
#pragma once

#include <QDate>
#include <QString>

struct DadosEtiquetaInternado {
    QString nome;        // the patient
    QString leito;       // the bed's name
    QString convenio;    // the plan's name
    QDate internacao;    // the admission date
    QString codigocps;   // the attendance
    QDate nascimento;
    QString medico;      // the professional's name
    QString tipo;        // accommodation code of the stay: "1" ward, "2" room, "3" ICU
    QString mae;         // ZPL only
    QString cpf;         // ZPL only
};

namespace EtiquetasInternado {

// "ENF", "APTO", "UTI" or empty.
QString Acomodacao(const QString& tipo);

// Two labels side by side per row of six lines, as many rows as half the quantity
// rounded up (an odd last row carries the left label only), then the form-feed line.
// `idade` is the age text the label shows.
QString Texto(const DadosEtiquetaInternado& d, int quantidade, const QString& idade);

// One image buffer holding `quantidade` labels 330 dots apart, printed once.
QString EPL2(const DadosEtiquetaInternado& d, int quantidade);

// `quantidade` ZPL labels; the birth date, mother and CPF are the shared patient's.
QString ZPL(const DadosEtiquetaInternado& d, int quantidade);

}  // namespace EtiquetasInternado
