/*
 * Estimates creatinine clearance with the Cockcroft-Gault formula and formats it for display; a
 * missing or non-positive weight or creatinine gives no value and therefore an empty text.
 */
#include "support/ccih/xClearanceCCIH.h"

#include <cmath>

#include "core/xRotinasDatas.h"

std::optional<double> ClearanceCreatinina(const QDate& nascimento, const QDate& momento, double peso,
                                          double creatinina, const QString& sexo)
{
    if (!(peso > 0) || !(creatinina > 0))
        return std::nullopt;
    const int idade = nascimento.isValid() && momento.isValid() ? IdadeAnos(momento, nascimento) : 0;
    // Age 60, 70 kg and creatinine 1.2 give 80 * 70 / 86.4, rounded to 64.8, or 55.1 with the 0.85
    // factor.
    double valor = (140 - idade) * peso / (72 * creatinina);
    if (sexo.trimmed().toUpper() != QLatin1String("M"))
        valor *= 0.85;
    return std::round(valor * 10) / 10;
}

QString TextoClearance(const QDate& nascimento, const QDate& momento, double peso, double creatinina,
                       const QString& sexo)
{
    const auto valor = ClearanceCreatinina(nascimento, momento, peso, creatinina, sexo);
    if (!valor)
        return {};
    return QString::number(*valor, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}
