/*
 * Stateless helpers that turn dates and procedure codes into the text a guide prints.
 */
#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "core/xRotinasTexto.h"

#include <QDate>
#include <QStringList>

// Day 29 is the last that counts: born on 1 March, an attendance on 30 March gives "Sim" and on 31
// March "Não". A missing date gives "Não".
QString AtendimentoRN(const QDate& atendimento, const QDate& nascimento)
{
    if (!atendimento.isValid() || !nascimento.isValid())
        return QStringLiteral("Não");
    return nascimento.daysTo(atendimento) <= 29 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Compares the whole string without trimming, so callers must pass a clean code.
bool CodigoComMascaraFixa(const QString& codigo)
{
    static const QStringList c{QStringLiteral("17120041"), QStringLiteral("17120042"), QStringLiteral("17120043"),
                               QStringLiteral("17120044"), QStringLiteral("17120045"), QStringLiteral("17120046"),
                               QStringLiteral("17120047"), QStringLiteral("17120048"), QStringLiteral("17120049"),
                               QStringLiteral("17120012"), QStringLiteral("17120020"), QStringLiteral("17120030"),
                               QStringLiteral("17120039"), QStringLiteral("17100010"), QStringLiteral("17100020"),
                               QStringLiteral("17100030")};
    return c.contains(codigo);
}

// Only exactly eight digits go to MascaraCodigo8; anything else, the empty string included, comes
// back trimmed but unmasked.
QString MascaraProcedimento(const QString& codigo)
{
    const QString c = codigo.trimmed();
    bool digitos = c.size() == 8;
    for (QChar ch : c)
        digitos = digitos && ch.isDigit();
    if (!digitos)
        return c;
    return MascaraCodigo8(c);
}
