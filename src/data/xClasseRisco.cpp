#include "data/xClasseRisco.h"

#include <QChar>

namespace xClasseRisco_detalhe {

QString semAcentos(const QString& texto)
{
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

}  // namespace xClasseRisco_detalhe

std::optional<QString> GravidadeDaCor(const QString& cor)
{
    const QString c = xClasseRisco_detalhe::semAcentos(cor.trimmed()).toUpper();
    static const std::pair<const char*, const char*> tabela[] = {
        {"VERMELHO", "O"}, {"LARANJA", "L"}, {"AMARELO", "A"}, {"VERDE", "E"}, {"AZUL", "Z"}, {"BRANCO", "B"},
    };
    for (const auto& [nome, classe] : tabela)
        if (c == QLatin1String(nome))
            return QString::fromLatin1(classe);
    return std::nullopt;
}
