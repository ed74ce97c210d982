#include "data/xEnderecoWebLaudos.h"

bool LaudoDeImagem(const QString& tipoServico)
{
    const QString t = tipoServico.trimmed();
    return t == QLatin1String("U") || t == QLatin1String("Q") || t == QLatin1String("R");
}

QString EnderecoWebLaudo(const QString& base, const QString& tipoServico, qint64 codigocps, const QDateTime& data,
                         const QDateTime& hora)
{
    QString endereco = base + QStringLiteral("/laudos/laudo.asp?indice=") + QString::number(codigocps);
    if (LaudoDeImagem(tipoServico))
        return endereco + QStringLiteral("&TIPO=") + tipoServico.trimmed() + QStringLiteral("&LOG=N&DATA=") +
               data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("&XHORA=") +
               hora.toString(QStringLiteral("HH:mm"));
    return endereco + QStringLiteral("&TIPO=L&LOG=N&DATA=") + data.toString(QStringLiteral("dd/MM/yyyy"));
}
