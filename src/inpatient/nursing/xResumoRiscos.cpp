/*
 * Maps a NEWS colour class to its advice text and to the background and font colours shown with
 * it, by matching the text against four fixed names.
 */
#include "inpatient/nursing/xResumoRiscos.h"

CondutaNEWS CondutaDoNEWS(std::optional<QString> cor)
{
    if (!cor)
        return {};
    // Trimming lets a padded value such as "Azul " match; case still counts, so "azul" gets the
    // empty default.
    const QString classe = cor->trimmed();
    if (classe == QLatin1String("Azul"))
        return {QStringLiteral("Manter monitorização a cada 06 horas e seguir plano de cuidados"),
                QColor(0x64, 0xCD, 0xFF), Qt::black};
    if (classe == QLatin1String("Verde"))
        return {QStringLiteral("Avaliação do Enfermeiro"), QColor(0x96, 0xE9, 0x5F), Qt::black};
    if (classe == QLatin1String("Laranja"))
        return {QStringLiteral("Avaliação do médico emergencista em até 15 minutos. Revisar plano de cuidados."),
                QColor(0xFF, 0xA4, 0x48), Qt::black};
    if (classe == QLatin1String("Vermelho"))
        return {QStringLiteral("Acionar em caráter de Urgência o médico emergencista (Resposta imediata)"),
                QColor(Qt::red), Qt::white};
    return {};
}
