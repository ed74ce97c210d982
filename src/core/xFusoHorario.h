// The hospital's time zone for the whole process. Every "today" of the program comes from
// local time: the calendars, the lists of the day, the stamps, and the embedded engine's
// CURRENT_DATE and CURRENT_TIMESTAMP. A machine kept on UTC (a server, a container) would
// otherwise start the next day at 21:00 in Brasília. The zone is `fuso` in section [main]
// of config.ini beside the program, an IANA name ("America/Sao_Paulo"); without it the
// machine's own zone holds.
//
// A Firebird 3 server stamps with its own clock in its own zone (CURRENT_TIMESTAMP and
// CURRENT_DATE in triggers, procedures and statements): the workstation cannot give it
// the hospital's, so it refuses to start on a server whose clock is not in that zone.
#pragma once

#include <QString>
#include <optional>

namespace db {
class Database;
}

// Makes `fuso` the process's local zone (for Qt and the C library alike). Empty, or a
// zone this machine does not know: the zone stays, and false for the unknown one.
bool AplicaFusoHorario(const QString& fuso);

// The zone config.ini in `pastaPrograma` names (empty when none).
QString FusoConfigurado(const QString& pastaPrograma);

// The server's clock against this workstation's in the zone it runs in (`fuso`, the
// machine's when empty): nothing when they agree within a quarter of an hour, otherwise
// the text that tells the user why the program cannot go on, with both clocks.
std::optional<QString> RelogioDoServidorForaDoFuso(db::Database& banco, const QString& fuso);
