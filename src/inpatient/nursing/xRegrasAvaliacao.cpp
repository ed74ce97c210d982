/*
 * Decides from the database whether an assessment may print and under which title. Both functions
 * only read, inside the caller's transaction, and give back text for the caller to show or print.
 */
#include "inpatient/nursing/xRegrasAvaliacao.h"

#include "core/xParametros.h"
#include "platform/db/Statement.h"

std::optional<QString> BloqueioImpressaoAvaliacao(db::Database& banco, db::Transaction* transacao, int codigocps,
                                                  const QDate& dia)
{
    // The order of the entries decides which scale is named when several are missing: with both
    // NEWS and RASS required and absent, only NEWS is reported. `tipo` must match the TIPO stored
    // in PROTOCOLOSMEDICOS, otherwise a filled scale would still block the print.
    static const struct {
        const char* parametro;
        int tipo;
        const char* escala;
    } bloqueios[] = {
        {"NEWSBLOQUEIO", 12, "NEWS"},     {"BARTHELBLOQUEIO", 11, "BARTHEL"}, {"FUFULINBLOQUEIO", 10, "FUFULIN"},
        {"MADDOXBLOQUEIO", 7, "MADDOX"},  {"NIXBLOQUEIO", 6, "NIX"},          {"MORSEBLOQUEIO", 9, "MORSE"},
        {"RAMSAYBLOQUEIO", 2, "RAMSAY"},  {"GLASGOWBLOQUEIO", 3, "GLASGOW"},  {"RASSBLOQUEIO", 1, "RASS"},
    };
    for (const auto& b : bloqueios) {
        // Declared inside the loop so that one scale's setting cannot carry over to the next.
        QString valor;
        BuscaParametro(QString::fromLatin1(b.parametro), valor);
        if (valor != QLatin1String("S"))
            continue;
        // The cast drops the time of day, so a scale filled at any hour of `dia` counts. A null
        // scalar means that no row matched.
        const bool existe = !db::scalar(banco,
                                        QStringLiteral("SELECT FIRST 1 1 FROM PROTOCOLOSMEDICOS WHERE CODIGOCPS = :C "
                                                       "AND TIPO = :T AND CAST(DATA AS DATE) = :D"),
                                        {{"C", codigocps}, {"T", b.tipo}, {"D", dia}}, transacao)
                                 .isNull();
        if (!existe)
            return QStringLiteral("Não pode Imprimir antes de preencher a escala de ") + QString::fromLatin1(b.escala) +
                   QLatin1Char('!');
    }
    return std::nullopt;
}

QString TituloImpressaoAvaliacao(db::Database& banco, db::Transaction* transacao, int codigocps, int indice)
{
    // INDICE settles equal times, so exactly one assessment is the admission. If 10 was recorded
    // at 08:00 and 12 at 09:00, `indice` 10 prints as admission and 12 as evolution.
    const QVariant primeira = db::scalar(banco,
                                         QStringLiteral("SELECT FIRST 1 INDICE FROM AVALIACAOENF WHERE CODIGOCPS = :C "
                                                        "ORDER BY DATAHORA, INDICE"),
                                         {{"C", codigocps}}, transacao);
    return primeira.isNull() || primeira.toInt() == indice ? QStringLiteral("Admissão de Enfermagem")
                                                           : QStringLiteral("Evolução de Enfermagem");
}
