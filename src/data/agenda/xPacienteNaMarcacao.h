// What a booking asks of the patient it names: his other appointments of the day and
// the registered patients who carry the typed name.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDados;

namespace agenda {

// The professionals of the patient's other appointments on that date (any appointment
// but `numero`), in the order of the day.
QStringList ProfissionaisNoDia(TDados& d, qint64 codigoPac, const QDate& data, const QVariant& numero);

struct Homonimo {
    QVariant codigo;
    QVariant identidade;   // null when the registry has none
    QString pai, mae;
};
// The registered patients whose name is `nome` in upper case, by patient key.
QList<Homonimo> Homonimos(TDados& d, const QString& nome);

}  // namespace agenda
