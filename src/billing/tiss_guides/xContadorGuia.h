// The guide-number counters of a health plan (NUMERAGUIA): one counter per guide kind and
// the last number of the range the plan granted for it.
#pragma once

#include <QString>
#include <optional>

namespace db {
class Database;
}

// The counters of a plan's row, by the column that holds each one.
enum class ContadorGuia { Consulta, Sadt, Internacao, SolicitaInter, HonoIndividual };

// The counter's column ("CONSULTA" …); its range end is "FIM_" followed by it.
QString ColunaContadorGuia(ContadorGuia contador);

// What the plan's row holds of one counter: no row, or the counter empty, leaves it unset.
struct SituacaoContador {
    bool temLinha = false;
    std::optional<qint64> valor;
    std::optional<qint64> fim;
};
SituacaoContador LeContadorGuia(db::Database& banco, int convenio, ContadorGuia contador);

// Advances the plan's counter by one in a transaction of its own, which waits for another
// workstation numbering the same plan, and returns the number issued (the old value + 1).
// Nothing when the plan has no row or the counter is empty. With `aviso` ("avisoguiatiss"
// "S") the range end is checked on the counter's old value: 1 to 20 numbers left gives the
// warning after the number is committed; none left (or fewer) rolls the advance back,
// shows the stop and throws db::Abort.
std::optional<qint64> AvancaContadorGuia(db::Database& banco, int convenio, ContadorGuia contador, bool aviso);
