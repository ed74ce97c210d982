#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "core/xRotinasTexto.h"

#include <QDate>

QString AtendimentoRN(const QDate& atendimento, const QDate& nascimento)
{
    if (!atendimento.isValid() || !nascimento.isValid())
        return QStringLiteral("Não");
    return nascimento.daysTo(atendimento) <= 29 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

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
