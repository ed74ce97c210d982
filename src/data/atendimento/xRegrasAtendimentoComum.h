// Small helpers shared by the attendance rule files.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "core/xParametros.h"

namespace atendimento {

// Shows the refusal and stops the operation silently.
[[noreturn]] inline void recusa(ui::MessageKind tipo, const QString& texto)
{
    ui::Dialogs::refuse(tipo, texto);
}

inline QDate hoje()
{
    return QDate::currentDate();
}

inline QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// A time of day as the shared database keeps it: on 30/12/1899.
inline QDateTime horaDoDia(const QTime& t)
{
    return QDateTime(QDate(1899, 12, 30), t);
}

// The date of a date column; invalid when empty (also the zero date 30/12/1899).
inline QDate dataDe(const db::Field& f)
{
    if (f.isNull())
        return {};
    const QDate d = f.asDate();
    return d == QDate(1899, 12, 30) ? QDate() : d;
}

inline bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

}  // namespace atendimento
