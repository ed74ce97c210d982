/*
 * Checks a card number against the rule its plan uses and returns the refusal's text, or an empty
 * string when it passes.
 */
#include "data/atendimento/xMatriculaConvenio.h"

#include "core/xRotinasTexto.h"

namespace {

const QString tamanho17 = QStringLiteral("        A T E N Ç Ã O      Tamanho da Matricula deve\rser igual a 17 digitos.");

// Expects exactly 17 characters, which ConfereMatricula() checks first. Each of the first 16
// digits is multiplied by its weight, and the sum's remainder by 11 must end in the 17th digit: a
// 1 followed by fifteen zeros sums to 90, remainder 2, so the last digit must be 2.
QString confereDigito(const QString& m)
{
    static constexpr int pesos[16] = {90, 80, 70, 60, 50, 40, 30, 20, 90, 80, 70, 60, 50, 40, 30, 20};
    int soma = 0;
    for (int i = 0; i < 16; ++i) {
        const QChar c = m.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("'%1' não é um valor inteiro válido").arg(c);
        soma += (c.unicode() - '0') * pesos[i];
    }
    // Written on two digits, the last one counts: a remainder of 10 gives "0".
    const QString resto = ZerosEsquerda(soma % 11, 2);
    if (resto.right(1) != m.mid(16, 1))
        return QStringLiteral("Digito Verificador do segurado não confere\rFavor verificar o número digitado");
    return {};
}

}  // namespace

QString ConfereMatricula(int formula, const QString& matricula)
{
    if (formula != 0 && matricula.isEmpty())
        return QStringLiteral("Campo de preenchimento obrigatório");
    // The length test must precede the digit check, which indexes positions 0 to 16.
    if ((formula == 1 || formula == 2) && matricula.size() != 17)
        return tamanho17;
    if (formula == 1)
        return confereDigito(matricula);
    if (formula == 3 && matricula.size() != 14)
        return QStringLiteral("A matricula deste convenio Consiste em 14 números\rO tamanho da matricula foi "
                              "digitada incorretamente\rFavor digitar somente os numeros da Matricula\romitindo -., e "
                              "outros simbolos.");
    return {};
}
