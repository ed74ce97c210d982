// An item the attendance takes once by its procedure (the specialty's procedure of the
// UPA sheet, a measurement of the risk classification). The check and the post are one
// unit of work with the attendance's row held, so that two workstations posting it at
// the same moment post it once: while the first one holds the row the second is refused
// with the lock message, and after the first committed the second finds the item.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class TDados;

// Runs `lanca`, which appends and posts the item into the shared items (CPS2), unless the
// attendance already holds an item of `grupoSUS` and `codigoAMB`; true when it ran. A
// failure is rolled back (inside an open unit of work: this step alone) and goes on to
// the caller.
bool LancaItemUmaVez(TDados& d, const QVariant& atendimento, const QString& grupoSUS, const QString& codigoAMB,
                     const std::function<void()>& lanca);
// The same for an item known by its procedure alone, whatever its SUS group (the plan's
// emergency fee).
bool LancaItemUmaVezPorCodigo(TDados& d, const QVariant& atendimento, const QString& codigoAMB,
                              const std::function<void()>& lanca);
