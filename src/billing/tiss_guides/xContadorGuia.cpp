/*
 * Reads and advances the counters that number a plan's guides. Both the reading and the advancing
 * function turn the guide kind into a column name through ColunaContadorGuia. A number is issued
 * by AvancaContadorGuia, which reads, checks and updates the row under one lock and commits before
 * it returns.
 */
#include "billing/tiss_guides/xContadorGuia.h"

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// A NULL stays unset here, since toLongLong would turn it into 0 and an empty counter would look
// like one standing at zero.
std::optional<qint64> inteiro(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

}  // namespace WS_UNIDADE
}  // namespace

QString ColunaContadorGuia(ContadorGuia contador)
{
    switch (contador) {
    case ContadorGuia::Consulta: return QStringLiteral("CONSULTA");
    case ContadorGuia::Sadt: return QStringLiteral("SADT");
    case ContadorGuia::Internacao: return QStringLiteral("INTERNACAO");
    case ContadorGuia::SolicitaInter: return QStringLiteral("SOLICITA_INTER");
    case ContadorGuia::HonoIndividual: return QStringLiteral("HONO_INDIVIDUAL");
    }
    return QStringLiteral("CONSULTA");
}

// The values are a snapshot read without a lock: another workstation may advance the counter right
// after, so they must not be used to issue a number.
SituacaoContador LeContadorGuia(db::Database& banco, int convenio, ContadorGuia contador)
{
    const QString coluna = ColunaContadorGuia(contador);
    db::Transaction tr(banco);
    db::Statement q(banco, &tr);
    // A column name cannot be bound as a parameter, so it is put into the text from the fixed
    // names; Sadt reads SADT and FIM_SADT.
    q.setSql(QStringLiteral("SELECT %1, FIM_%1 FROM NUMERAGUIA WHERE CONVENIO = :CONVENIO").arg(coluna));
    q.param(QStringLiteral("CONVENIO")).setValue(convenio);
    q.execute();
    SituacaoContador s;
    if (q.next()) {
        s.temLinha = true;
        s.valor = WS_UNIDADE::inteiro(q.value(0));
        s.fim = WS_UNIDADE::inteiro(q.value(1));
        q.close();
    }
    tr.commit();
    return s;
}

std::optional<qint64> AvancaContadorGuia(db::Database& banco, int convenio, ContadorGuia contador, bool aviso)
{
    const QString coluna = ColunaContadorGuia(contador);
    // The row is read under its lock: an empty counter is one the plan does not have, never
    // one another workstation is advancing. Each clerk waits for the others' commits for
    // as long as a lock wait lasts.
    return db::retryOnConflictFor(banco, std::chrono::seconds(10), [&](db::Transaction& tr) -> std::optional<qint64> {
        db::Statement le(banco, &tr);
        le.setSql(QStringLiteral("SELECT %1, FIM_%1 FROM NUMERAGUIA WHERE CONVENIO = :CONVENIO WITH LOCK").arg(coluna));
        le.param(QStringLiteral("CONVENIO")).setValue(convenio);
        le.execute();
        const bool temLinha = le.next();
        const std::optional<qint64> atual = temLinha ? WS_UNIDADE::inteiro(le.value(0)) : std::nullopt;
        const std::optional<qint64> fim = temLinha ? WS_UNIDADE::inteiro(le.value(1)) : std::nullopt;
        le.close();
        if (!atual) {
            tr.rollback();
            return std::nullopt;
        }
        const qint64 antigo = *atual;
        // With `aviso`, a counter at 480 and a range ending at 500 leave 20: 481 is issued and the
        // warning says 20. At 500 nothing is left and the number is refused. A row without a range
        // end is not checked.
        const std::optional<qint64> restam = fim ? std::optional<qint64>(*fim - antigo) : std::nullopt;
        if (aviso && restam && *restam <= 0) {
            // Rolled back before the message opens, so the row is not kept locked while the clerk
            // reads it.
            tr.rollback();
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Numeração Zerada Favor Solicitar junto ao convênio"));
        }
        db::Statement q(banco, &tr);
        q.setSql(QStringLiteral("UPDATE NUMERAGUIA SET %1 = :NOVO WHERE CONVENIO = :CONVENIO").arg(coluna));
        q.param(QStringLiteral("NOVO")).setValue(antigo + 1);
        q.param(QStringLiteral("CONVENIO")).setValue(convenio);
        q.execute();
        tr.commit();
        if (aviso && restam && *restam <= 20)
            ui::Dialogs::warning(QStringLiteral("Numeração de Guias chegando ao final \rRestam %1 guia(s). ").arg(*restam));
        return antigo + 1;
    });
}
