/*
 * Detects a professional's minute that is already taken, by counting rows in MARCACAO, and claims
 * it by writing a row in MARCACAO_HORARIO. Both steps cut the time to the whole minute first, so
 * 08:30:45 and 08:30:00 ask for the same slot. Both run in the transaction the caller passes,
 * which must be the one that saves the appointment for the claim to cover the save.
 */
#include "data/agenda/xHorarioAgenda.h"

#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace agenda {

namespace {

QTime minuto(const QTime& hora)
{
    return QTime(hora.hour(), hora.minute(), 0);
}

bool conflitoDeGravacao(const db::EngineError& e)
{
    // Firebird can report one collision under several codes, and the telling one may not be the
    // main code, so the whole error is searched for each.
    for (long c : {db::gds::lock_conflict, db::gds::deadlock, db::gds::update_conflict,
                   db::gds::unique_key_violation, db::gds::no_dup}) {
        if (e.gdscode() == c || e.hasCode(c))
            return true;
    }
    return false;
}

}  // namespace

int OutrosNoHorario(db::Database& banco, db::Transaction* transacao, int medico, const QDate& data,
                    const QTime& hora, std::optional<qint64> numero)
{
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM MARCACAO\n"
        "WHERE A_MEDICOS = :A_MEDICOS AND DATA = :DATA AND CAST(HORA AS TIME) = :HORA");
    QVariantMap params{{QStringLiteral("A_MEDICOS"), medico},
                       {QStringLiteral("DATA"), data},
                       {QStringLiteral("HORA"), minuto(hora)}};
    // Without this exclusion an appointment saved again at its own time would count itself as a
    // conflict.
    if (numero) {
        sql += QStringLiteral(" AND NUMERO <> :NUMERO");
        params.insert(QStringLiteral("NUMERO"), *numero);
    }
    return db::scalar(banco, sql, params, transacao).toInt();
}

bool ReservaHorario(db::Database& banco, db::Transaction* transacao, int medico, const QDate& data,
                    const QTime& hora)
{
    try {
        // The write itself takes the row lock. A row left by an earlier, finished booking is
        // updated instead of raising a duplicate key, so the minute can be claimed again.
        db::exec(banco,
                 QStringLiteral("UPDATE OR INSERT INTO MARCACAO_HORARIO (A_MEDICOS, DATA, HORA, DATAUSER)\n"
                                "VALUES (:A_MEDICOS, :DATA, :HORA, CURRENT_TIMESTAMP)\n"
                                "MATCHING (A_MEDICOS, DATA, HORA)"),
                 {{QStringLiteral("A_MEDICOS"), medico}, {QStringLiteral("DATA"), data}, {QStringLiteral("HORA"), minuto(hora)}},
                 transacao);
    } catch (const db::EngineError& e) {
        if (conflitoDeGravacao(e))
            return false;
        // Other database errors go on to the caller, so that a failure is not taken for a busy
        // minute.
        throw;
    }
    return true;
}

}  // namespace agenda
