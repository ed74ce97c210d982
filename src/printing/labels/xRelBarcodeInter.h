// "&E - Etiqueta Codigo Barra Identif. Paciente": the bar-code identification labels of the
// attendance. `TRelBarcodeInter` (100.8 x 46.8 mm) carries the attendance key in ten digits
// as EAN-13, the patient, the mother, the date and time, the responsible professional's
// council, the birth date, age and telephone, the sex, the title and the hospital's logo;
// `TRelBarcodeInter3` (95.25 x 27.8 mm) is the compact layout with the key as Code 128.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Barcode;
class Label;
class Picture;
}  // namespace report

class TRelBarcodeInter : public report::Report {
public:
    TRelBarcodeInter();
    report::Label *Titulo, *Chave, *Nome, *Mae, *Data, *Hora, *CRM, *Nascimento, *Idade, *Telefone, *Sexo;
    report::Barcode* CodigoBarras;
    report::Picture* Logo;
    // The labels from the shared attendance, patient, type and company.
    const report::Document& Prepara(TDados& dados);
};

class TRelBarcodeInter3 : public report::Report {
public:
    TRelBarcodeInter3();
    report::Label *Titulo, *Chave, *Nome, *Prontuario, *Data, *Hora, *Nascimento, *Idade, *Sexo;
    report::Barcode* CodigoBarras;
    const report::Document& Prepara(TDados& dados);
};

namespace etiqueta {
// The attendance's patient as the bar-code labels read it with the key bound: birth date,
// telephone and sex.
struct NascimentoTelefoneSexo {
    QDate nasc;
    QString telefone, sexo;
};
NascimentoTelefoneSexo nascimentoDoPaciente(TDados& dados, const QString& codigopac);
}  // namespace etiqueta
