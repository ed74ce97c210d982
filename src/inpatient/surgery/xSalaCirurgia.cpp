/*
 * Answers whether another booking already holds a room at a given day and start time. The room row
 * is locked before the bookings are searched, both in the caller's transaction; searching first
 * would let two savers each miss the other's booking.
 */
#include "inpatient/surgery/xSalaCirurgia.h"

#include <QDateTime>

#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

void travaSala(db::Database& banco, db::Transaction& tr, const QString& sala)
{
    bool numero = false;
    const int codigo = sala.toInt(&numero);
    if (!numero)
        return;   // rooms are catalogued by number; another text has no row to hold
    db::Statement st(banco, &tr);
    st.setSql(QStringLiteral("SELECT SALA FROM SALA WHERE SALA = :SALA WITH LOCK"));
    st.param(QStringLiteral("SALA")).setValue(codigo);
    st.execute();
    // The rows are locked as they are fetched, so the loop has to run although it uses nothing
    // from them.
    while (st.next()) {
    }
    st.close();
}

}  // namespace WS_UNIDADE
}  // namespace

bool SalaOcupada(db::Database& banco, db::Transaction& tr, qint64 numero, const QDate& data, const QTime& inicio,
                 const QString& sala)
{
    const QString codigo = sala.trimmed();
    WS_UNIDADE::travaSala(banco, tr, codigo);
    db::Statement st(banco, &tr);
    st.setSql(QStringLiteral("select NUMERO, DATA, HORA from MARCACIRURGIA where CAST(DATA AS DATE) = :DATA "
                             "and CAST(HORA1 AS TIME) = :HORA1 and NUMERO <> :NUMERO and TRIM(SALA) = :SALA"));
    st.param(QStringLiteral("DATA")).setValue(data);
    // A missing start is searched as 00:00 and so clashes with a booking stored at exactly
    // midnight.
    st.param(QStringLiteral("HORA1")).setValue(inicio.isValid() ? inicio : QTime(0, 0));
    st.param(QStringLiteral("NUMERO")).setValue(numero);
    st.param(QStringLiteral("SALA")).setValue(codigo);
    st.execute();
    const bool ocupada = st.next();
    st.close();
    return ocupada;
}
