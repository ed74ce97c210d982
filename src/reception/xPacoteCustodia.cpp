/*
 * Builds the custody package as JSON text by hand: fixed members first, then one entry per signed
 * page, then the document itself. It keeps no state and only formats what it is given, so the same
 * input gives the same bytes.
 */
#include "reception/xPacoteCustodia.h"

#include <QStringList>

#include "tools/xPacoteAssinatura.h"

namespace {
namespace WS_UNIDADE {

// The line ends in a comma, so another member must follow it. Only the value is escaped; the name
// must be plain text.
QString membroCustodia(const char* nome, const QString& valor)
{
    return QStringLiteral("    \"") + QString::fromLatin1(nome) + QStringLiteral("\": \"") + EscapaJSON(valor) +
           QStringLiteral("\",");
}

QString dataCustodia(const QDate& d)
{
    // An invalid date becomes an empty string, so a stay without discharge still has its data_alta
    // member.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

QByteArray PacoteCustodia(const CabecalhoCustodia& c, const QList<AssinaturaPagina>& partes, const QString& base64)
{
    namespace u = WS_UNIDADE;
    const QString n = QString::number(c.codigocps);
    QStringList linhas{QStringLiteral("{")};
    linhas << u::membroCustodia("filename", QStringLiteral("prontuario") + n + QStringLiteral(".pdf"))
           << u::membroCustodia("cnpj", c.cnpj) << u::membroCustodia("status", QStringLiteral("0"))
           << u::membroCustodia("medicalrelease", QStringLiteral("0"))
           << u::membroCustodia("type", QStringLiteral("prontuario"))
           << u::membroCustodia("data_admissao", u::dataCustodia(c.admissao))
           << u::membroCustodia("data_alta", u::dataCustodia(c.alta))
           << u::membroCustodia("descricao", QStringLiteral("PRONTUARIO ELETRONICO"))
           << u::membroCustodia("medicalrecord", n) << QStringLiteral("    \"parts\": [");
    QString linha = QStringLiteral("    ");
    for (const AssinaturaPagina& p : partes)
        linha += QStringLiteral("{\"cpf\": \"") + EscapaJSON(p.cpf) + QStringLiteral("\", \"page\": ") +
                 QString::number(p.pagina) + QStringLiteral("}, ");
    // Each entry ends in a comma and a blank; the last pair is cut, as JSON allows no trailing
    // comma. Without entries the array holds only blanks.
    if (!partes.isEmpty())
        linha.chop(2);
    // The base64 alphabet has no character that JSON must escape, so the data goes in as it is.
    linhas << linha << QStringLiteral(" ],") << QStringLiteral("    \"data\": \"") + base64 + QStringLiteral("\"")
           << QStringLiteral("}");
    return linhas.join(QStringLiteral("\r\n")).toUtf8();
}
