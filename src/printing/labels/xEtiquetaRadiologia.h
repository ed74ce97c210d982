// "Etiqueta de Identificação Radiologia": the two A4 identification labels of the record's
// label button, with the date the user typed. `TEtiqueta1` carries the company, the
// attendance, its time, the birth date, the age and the plan; `TEtiqueta9` the attendance
// and date on one line, the plan and the company's short name.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

class TEtiqueta1 : public report::Report {
public:
    TEtiqueta1();
    report::Label *Empresa, *Nome, *CPS, *W_daTA, *Hora, *Nascimento, *Idade, *Convenio;
    // The labels from the shared attendance, patient, plan and company; `data` as typed.
    const report::Document& Prepara(TDados& dados, const QString& data);
};

class TEtiqueta9 : public report::Report {
public:
    TEtiqueta9();
    report::Label *CPS, *w_data, *Nome, *Convenio, *Apelido, *Nascimento;
    const report::Document& Prepara(TDados& dados, const QString& data);
};
