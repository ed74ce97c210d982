/*
 * Adds the item texts up to a total, giving nothing as soon as one is not a whole number, and puts
 * the risk band in front of a total that the caller has already found to exist.
 */
#include "inpatient/wounds/prevencao/xTotalBraden.h"

std::optional<int> TotalBraden(const QStringList& itens)
{
    int total = 0;
    for (const QString& item : itens) {
        bool ok = false;
        const int valor = item.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        total += valor;
    }
    return total;
}

QString TextoBraden(int total)
{
    QString faixa;
    // The first match wins, so each test needs just its upper limit: 14 fails "<= 12" and falls in
    // "13 a 14".
    if (total <= 9)
        faixa = QStringLiteral("<= 9 risco muito elevado - Total: ");
    else if (total <= 12)
        faixa = QStringLiteral("10 a 12 risco elevado - Total: ");
    else if (total <= 14)
        faixa = QStringLiteral("13 a 14 risco moderado - Total: ");
    else if (total <= 18)
        faixa = QStringLiteral("15 a 18 risco leve - Total: ");
    else
        faixa = QStringLiteral("19 a 23 sem risco - Total: ");
    return faixa + QString::number(total);
}
