/*
 * Turns one stored note into the three pieces of text used when it is signed: a document name
 * looked up from the kind codes, a formatted moment and plain text. The functions share no state
 * and can be called in any order. Each returns an empty string when it has nothing to give.
 */
#include "inpatient/nursing/xAssinaturaEvolucaoEnf.h"

#include "core/xRotinasTexto.h"
#include "data/atendimento/xTextoWeb.h"

QString NomeDocumentoEvolucao(const QString& tipo, const QString& tipomed, const QString& conteudo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("2")) {
        const QString m = tipomed.trimmed();
        if (m == QLatin1String("1"))
            return QStringLiteral("EVOLUCAO MÉDICO DIARISTA");
        if (m == QLatin1String("2"))
            return QStringLiteral("EVOLUCAO MÉDICO ESPECIALISTA");
        return QStringLiteral("EVOLUCAO MÉDICA");
    }
    // Kind 7 is shared with the vital-sign records, so only the content tells them apart. The
    // match is exact once the outer blanks are trimmed.
    if (t == QLatin1String("7"))
        return conteudo.trimmed() == QLatin1String("SINAIS VITAIS") ? QString() : QStringLiteral("ANOTAÇÃO DE ENFERMAGEM");
    const std::pair<const char*, const char*> nomes[] = {
        {"1", "EVOLUCAO ENFERMAGEM"},     {"3", "EVOLUÇÃO NUTRIÇÃO"},   {"4", "EVOLUÇÃO FISIOTERAPIA"},
        {"5", "EVOLUÇÃO SERVIÇO SOCIAL"}, {"6", "EVOLUÇÃO PSICOLOGIA"}, {"8", "EVOLUÇÃO FONOAUDIOLOGIA"},
        {"9", "EVOLUÇÃO FARMÁCIA"},       {"O", "EVOLUÇÃO ODONTOLOGIA"},
    };
    for (const auto& [codigo, nome] : nomes)
        if (t == QLatin1String(codigo))
            return QString::fromUtf8(nome);
    return {};
}

QString DataAssinaturaEvolucao(const QDateTime& momento)
{
    if (!momento.isValid())
        return {};
    QString texto = momento.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Only an exact 00:00:00 counts as a moment without time; one second past midnight prints the
    // time.
    if (momento.time() != QTime(0, 0))
        texto += QLatin1Char(' ') + momento.time().toString(QStringLiteral("hh:mm:ss"));
    return texto;
}

QString TextoAssinaturaEvolucao(const QByteArray& conteudo, bool web)
{
    if (conteudo.isEmpty())
        return {};
    return web ? ConverteTextoWeb(QString::fromUtf8(conteudo)) : TextoRichEdit(conteudo, false);
}
