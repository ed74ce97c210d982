// What the admission sheets, the record cover and the SUS sheets share beyond the print
// conventions: the age as the sheets print it, the patient's colour, the date in words,
// the ward and bed of the attendance's bed, and the blank check-lists filled by hand.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/atendimento/xEmpresaDeVolta.h"
#include "inpatient/admission/xConvencoesImpressao.h"

namespace report {
class Band;
}

namespace impint {
// The age at the admission date: in words with idadecompleta "S", else whole years.
QString idadeDaFicha();
// PACIENTE.COR as the obstetric sheet prints it ("" for an unknown code).
QString corDoPaciente(const QString& cor);
// "12 de Março de 2025".
QString dataPorExtenso(const QDate& data);
// The names of the ward and bed of CPS1.A_LEITO; false (both left alone) without a row.
bool alaELeitoDoLeito(QString& ala, QString& leito);
// The plan of the shared attendance.
int conveniodoAtendimento();
// A heading and its options ("( ) option") three to a line, from `y` on; returns the new y.
qreal secaoEmBranco(ControlesFicha& c, report::Band* banda, qreal y, qreal largura, const QString& titulo,
                    const QStringList& opcoes);
}  // namespace impint

// The attendance record's way with a sheet: the shared attendance on `codigocps`, the
// header on its plan's company when `empresaDoPlano` (put back on every path), the form
// filled and printed (`direto`) or previewed. Nothing without the attendance.
template <class Ficha>
void ImprimeFichaDoAtendimento(int codigocps, Ficha& ficha, bool empresaDoPlano, bool direto)
{
    if (!impint::posicionaAtendimento(codigocps))
        return;
    std::optional<EmpresaDoPlano> empresa;
    if (empresaDoPlano)
        empresa.emplace(impint::conveniodoAtendimento());
    ficha.Prepara();
    MostraImpressaoInternacao(ficha, direto);
}
