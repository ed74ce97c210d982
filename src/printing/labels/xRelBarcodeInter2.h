// "&F - Impressão de Etiquetas Inter" of the installation that labels its inpatients through
// the driver: 100 x 40 mm with the patient, register and attendance, the ward, admission,
// sex, birth date and age, and the responsible professional with the council.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

class TRelBarcodeInter2 : public report::Report {
public:
    TRelBarcodeInter2();
    report::Label *Nome, *Registro, *Atendimento, *Ala, *Admissao, *Hora, *Sexo, *Nascimento, *Idade, *Medico;
    // `ala`: the ward of the attendance's latest bed, as the opener found it.
    const report::Document& Prepara(TDados& dados, const QString& ala);
};
