#include "billing/tiss/xTissEscrita.h"

#include "billing/tiss/xTissGuias.h"
#include "billing/tiss/xTissRotinas.h"
#include "platform/util/Windows1252.h"

namespace tissEscrita {

QString recuo(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString elemento(int n, const QString& nome, const QString& valor)
{
    return recuo(n) + QStringLiteral("<ans:%1>%2</ans:%1>").arg(nome, textoXML(valor));
}

QString abre(int n, const QString& nome)
{
    return recuo(n) + QStringLiteral("<ans:") + nome + QLatin1Char('>');
}

QString fecha(int n, const QString& nome)
{
    return recuo(n) + QStringLiteral("</ans:") + nome + QLatin1Char('>');
}

QString elementoSIB(int n, const QString& nome, const QString& valor)
{
    return recuo(n) + QStringLiteral("<%1>%2</%1>").arg(nome, textoXML(valor));
}

QString abreSIB(int n, const QString& nome)
{
    return recuo(n) + QLatin1Char('<') + nome + QLatin1Char('>');
}

QString fechaSIB(int n, const QString& nome)
{
    return recuo(n) + QStringLiteral("</") + nome + QLatin1Char('>');
}

QString maiusculo(const QString& valor)
{
    return removeAcentos(valor).trimmed().toUpper();
}

QString base64TISS(const QString& valor)
{
    return codificaBase64(util::toWindows1252(valor.trimmed()));
}

QString grupoContratado(int n, const QString& nome, const TcontratadoDados& dados)
{
    QString identificacao = dados.getIdentificacaoContratado();
    identificacao.chop(2);   // the getter's own line end; the join adds it back
    return linhas({abre(n, nome), recuo(n + 2) + identificacao,
                   elemento(n + 2, QStringLiteral("nomeContratado"), maiusculo(dados.nomeContratado)), fecha(n, nome)});
}

QString linhas(const QStringList& partes)
{
    return partes.join(QStringLiteral("\r\n"));
}

}  // namespace tissEscrita
