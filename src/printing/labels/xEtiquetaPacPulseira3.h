// The wristband of the TSC TTP 244CE printer: 279 x 25 mm with the company's short name, the
// patient, register, birth date, plan, age, admission, mother and responsible person and the
// attendance as text and Code 128. The installation's offsets MargemrigthK and MargemtopK
// move every field from its place.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Barcode;
class Label;
}  // namespace report

class TEtiquetaPacPulseira3 : public report::Report {
public:
    TEtiquetaPacPulseira3();

    report::Barcode* CodigoBarras;
    report::Label *Apelido, *Atendimento, *Nome, *Registro, *Nascimento, *Convenio, *Mae, *Responsavel, *Admissao,
        *Idade, *CPF;

    // A non-numeric offset stops the print with the conversion error.
    const report::Document& Prepara(TDados& dados);
};
