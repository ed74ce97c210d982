// The patient's wristband: a strip of 290 x 25 mm with the company's short name, the
// name (the social name first), registration, birth and admission dates, the mother and
// the attendance as text and as a Code 128 bar code.
#pragma once

#include "platform/report/Report.h"

namespace report {
class Barcode;
class Label;
}  // namespace report

class TEtiquetaPacPulseira1 : public report::Report {
public:
    TEtiquetaPacPulseira1();

    report::Label *Empresa, *Nome, *Registro, *Nascimento, *Admissao, *RotuloMae, *Mae, *Atendimento, *Leito;
    report::Barcode* CodigoBarras;
    // The band's values from the shared attendance and patient; `nome` and `leito` as the
    // opener gives them (empty `nome`: the social name, else the name).
    const report::Document& Prepara(const QString& nome = {}, const QString& leito = {});

private:
    void posiciona(bool alternativas);
};

TEtiquetaPacPulseira1& EtiquetaPacPulseira1();
// "Zebra GT-800 (Pulseira)" and the transfer history's "Etiqueta Pulseira L": previewed.
void ImprimePulseira(const QString& nome, const QString& leito);
// The attendance record's menu: the caption "LEITO:" alone.
void ImprimePulseiraDoAtendimento(int codigocps);
