// What the two surgery schedule prints share: the company's colours, the period line
// under the company block, the day-and-room group text and the condition of one
// professional's day.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
class Report;
}  // namespace report


// The condition of one professional's bookings of one day, with its values.
struct CondicaoMarcacao {
    QString linha;
    QVariantMap valores;
};
CondicaoMarcacao CondicaoProfissionalDia(int medico, const QDate& dia);

// Replaces the condition line of a schedule query, binds its values and opens it.
void AbreConsultaMarcacao(db::DataSet& consulta, int linhaCondicao, const CondicaoMarcacao& condicao);

// The company block with the title, then "Data:" "de" <first> "até" <second>; returns the
// two date labels.
struct RotulosPeriodo {
    report::Label *inicial, *final;
};
RotulosPeriodo CabecalhoMarcacao(report::Report& relatorio, const QString& titulo);

// The group text of a booking: its day followed by its room's name.
QString GrupoDiaSala(const QDate& dia, const QString& sala);
