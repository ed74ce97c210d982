// Saving the attendance: the patient's open stay. The save looks for it before its own
// questions and again inside its unit of work with the patient's row locked, so that two
// desks admitting one patient cannot both find none: while the first one's save holds the
// row the second waits for it (up to the lock wait) and then finds its stay; only a wait
// that runs out is refused (the central handler names the holder).
#include "platform/db/LockWait.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "reception/record/xCadCPSGravacao.h"

namespace gravacao {

QVariant InternacaoAberta(db::Database& banco, db::Transaction* transacao, const QVariant& codigopac, bool trava,
                          const QVariant& exceto)
{
    const QVariantMap paciente{{QStringLiteral("PAC"), codigopac}};
    if (trava)
        db::lockRows(banco, transacao, QStringLiteral("SELECT CODIGOPAC FROM PACIENTE WHERE CODIGOPAC = :PAC WITH LOCK"),
                     paciente);
    // The attendance being changed into a stay is not one of its own open stays.
    QVariantMap p = paciente;
    p.insert(QStringLiteral("EXCETO"), exceto.isNull() ? QVariant(0) : exceto);
    return db::scalar(banco,
                      QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE CODIGOPAC = :PAC AND CODIGOPLA IN (3, 7) "
                                     "AND DATASAIDA IS NULL AND CODIGOCPS <> :EXCETO ORDER BY CODIGOCPS"),
                      p, transacao);
}

bool RecusaPorInternacaoAberta(const db::EngineError& erro)
{
    constexpr long kExcecaoDoBanco = 335544517;
    return (erro.gdscode() == kExcecaoDoBanco || erro.hasCode(kExcecaoDoBanco))
           && erro.text().contains(QLatin1String("E_PACIENTE_INTERNADO"));
}

}  // namespace gravacao
