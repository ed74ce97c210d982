// What the admission sheets, the record cover and the SUS sheets share beyond the print
// conventions: the age as the sheets print it, the patient's colour, the date in words,
// the ward and bed of the attendance's bed, and the blank check-lists filled by hand.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class ControlesFicha;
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
// A heading and its options ("( ) option") three to a line, from `y` on; returns the new y.
qreal secaoEmBranco(ControlesFicha& c, report::Band* banda, qreal y, qreal largura, const QString& titulo,
                    const QStringList& opcoes);
}  // namespace impint
