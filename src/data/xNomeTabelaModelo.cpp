/*
 * Builds a model's table name by cleaning and cutting its description, then checks each character
 * before adding the prefix.
 */
#include "data/xNomeTabelaModelo.h"

#include "core/xRotinasTexto.h"

QString SufixoTabelaModelo(const QString& descricao)
{
    // The cut comes last, so removed blanks use up none of the 12 places.
    return TiraAcentos(TiraEspacos(descricao)).left(12);
}

QString NomeTabelaModelo(const QString& descricao)
{
    const QString sufixo = SufixoTabelaModelo(descricao);
    if (sufixo.isEmpty())
        return {};
    auto letra = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    // front() needs a non-empty string, which the test above ensures.
    if (!letra(sufixo.front()))
        return {};
    for (QChar c : sufixo)
        if (!letra(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$')
            return {};
    return QStringLiteral("TAB_") + sufixo;
}
