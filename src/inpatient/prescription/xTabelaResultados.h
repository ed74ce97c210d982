// The tabulated results of an attendance: one row per exam and variable, one column per
// date, each cell the value of that date's latest report.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

struct ValorLaudo {
    QString exame, variavel;
    QDateTime quando;   // the report's date and time
    QString valor;      // trimmed, not empty
};

struct LinhaTabelaResultados {
    QString exame, variavel;
    QMap<QDate, QString> valores;
};

struct TabelaResultados {
    QList<QDate> datas;   // ascending
    QList<LinhaTabelaResultados> linhas;   // by exam, then variable
};

TabelaResultados MontaTabelaResultados(const QList<ValorLaudo>& valores);

namespace db {
class Database;
class Transaction;
}
// The filled result variables of every report of the attendance, read from the billing
// database, and their table.
QList<ValorLaudo> ValoresLaudoDoAtendimento(db::Database& banco, db::Transaction* transacao, int codigocps);
TabelaResultados TabelaResultadosDoAtendimento(db::Database& banco, db::Transaction* transacao, int codigocps);
