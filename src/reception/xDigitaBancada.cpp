/*
 * Calls the database procedure DIGITABANCADA with a range of benches, days and times and turns its
 * rows into BancadaDoLaudo values. The helpers convert dates and times to the form the parameters
 * take, and nothing is committed here.
 */
#include "reception/xDigitaBancada.h"

#include <QDateTime>
#include <QVariant>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace recepcao {

namespace {

// Times of day travel on 30/12/1899, as the attendance items keep them.
QVariant horaDoDia(const QTime& t)
{
    // An invalid time yields an empty QVariant instead of a made-up hour.
    return t.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), t)) : QVariant();
}

// Puts a valid day at midnight; an invalid one becomes an empty QVariant, the open bound of the
// range.
QVariant diaOuVazio(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

}  // namespace

std::vector<BancadaDoLaudo> DigitaBancada(db::Database& banco, const FaixaBancada& faixa, db::Transaction* tr)
{
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT CODIGOPAC, CODIGOCPS, CODLAUDO, BANCADA, BANCADANOME "
                            "FROM DIGITABANCADA(:CONSULTA, :BANCADA1, :BANCADA2, :DATAINICIO, :DATAFIM, "
                            ":HORAINICIO, :HORAFIM, :USUARIO)"));
    q.param(QStringLiteral("CONSULTA")).setValue(faixa.atendimento);
    q.param(QStringLiteral("BANCADA1")).setValue(faixa.bancada1);
    q.param(QStringLiteral("BANCADA2")).setValue(faixa.bancada2);
    q.param(QStringLiteral("DATAINICIO")).setValue(diaOuVazio(faixa.datainicio));
    q.param(QStringLiteral("DATAFIM")).setValue(diaOuVazio(faixa.datafim));
    q.param(QStringLiteral("HORAINICIO")).setValue(horaDoDia(faixa.horainicio));
    q.param(QStringLiteral("HORAFIM")).setValue(horaDoDia(faixa.horafim));
    q.param(QStringLiteral("USUARIO")).setValue(faixa.usuario);
    q.execute();
    std::vector<BancadaDoLaudo> linhas;
    // Columns are read by position, so the select list and the members of BancadaDoLaudo must keep
    // the same order.
    while (q.next())
        linhas.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                          q.value(4).toString().trimmed()});
    return linhas;
}

}  // namespace recepcao
