/*
 * Checks document numbers by their check digits and looks codes up in fixed tables. The validators
 * first pass the text through digitosDe, which refuses a wrong length or a non-digit and hands
 * over the digits as integers for the weighted sums. The postal code functions share one table of
 * ranges, one testing a given state and the other searching for it. The code lookups write to
 * their output argument only on a match, so the caller sets the fallback beforehand.
 */
#include "core/xRotinasDocumentos.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace {

bool umDigitoRepetido(const QString& numero)
{
    for (QChar c : numero)
        if (c != numero.front())
            return false;
    return true;
}

// Digits of a number of exactly `tamanho` characters, none when it is not one.
bool digitosDe(const QString& numero, int tamanho, std::vector<int>& digitos)
{
    // SoNumeros accepts only the characters 0 to 9, which is what lets the subtraction below yield
    // values from 0 to 9.
    if (numero.size() != tamanho || !SoNumeros(numero))
        return false;
    digitos.clear();
    for (QChar c : numero)
        digitos.push_back(c.unicode() - '0');
    return true;
}

// Check digit of modulus 11 over the first weights.size() digits: a remainder below 2 gives 0.
int digitoModulo11(const std::vector<int>& digitos, const std::vector<int>& pesos)
{
    // The caller must supply at least as many digits as weights, since the loop indexes both by
    // the weights' length.
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += digitos[i] * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

bool SoNumeros(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Only the CPF refuses a number of one repeated digit; a CNPJ or a CNS of one repeated
// digit stands or falls by its check digits.
bool ValidaCPF(const QString& cpf)
{
    std::vector<int> d;
    // The order matters: digitosDe fills `d` and rules out an empty text before the repeated digit
    // test.
    if (!digitosDe(cpf, 11, d) || umDigitoRepetido(cpf))
        return false;
    // For 111444777 the first sum is 162, remainder 8, digit 3. The second sum takes in that 3 and
    // gives 204, remainder 6, digit 5.
    return digitoModulo11(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9]
        && digitoModulo11(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10];
}

bool ValidaCNPJ(const QString& cnpj)
{
    std::vector<int> d;
    if (!digitosDe(cnpj, 14, d))
        return false;
    // Read from the right, the weights run from 2 to 9 and start again at 2. The second list is
    // one longer because it also covers the first check digit.
    return digitoModulo11(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12]
        && digitoModulo11(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13];
}

bool ValidaCNSDefinitivo(const QString& cns)
{
    std::vector<int> d;
    if (!digitosDe(cns, 15, d))
        return false;
    // Only the first 11 digits enter the sum, with weights from 15 down to 5; the last four are
    // rebuilt from it and compared.
    int soma = 0;
    for (int i = 0; i < 11; ++i)
        soma += d[i] * (15 - i);
    int dv = 11 - soma % 11;
    if (dv == 11)
        dv = 0;
    QString esperado = cns.left(11);
    // A check value of 10 does not fit in one digit, so the filler becomes "001". Its 1 stands
    // where the weight is 2, which adds 2 to the sum: the remainder goes from 1 to 3 and the digit
    // becomes 8.
    if (dv == 10) {
        soma += 2;
        dv = 11 - soma % 11;
        esperado += QStringLiteral("001") + QString::number(dv);
    } else {
        esperado += QStringLiteral("000") + QString::number(dv);
    }
    return cns == esperado;
}

bool ValidaCNSProvisorio(const QString& cns)
{
    std::vector<int> d;
    if (!digitosDe(cns, 15, d))
        return false;
    // Here all 15 digits are weighted, from 15 down to 1, and the total itself must be a multiple
    // of 11.
    int soma = 0;
    for (int i = 0; i < 15; ++i)
        soma += d[i] * (15 - i);
    return soma % 11 == 0;
}

namespace {

// The first three digits of the postal codes of each state.
struct FaixaCEP {
    const char* uf;
    int de;
    int ate;
};
// AM has two rows because the 693 of RR lies between them. DF and GO carry the same range, so a
// prefix from 700 to 769 fits both.
constexpr std::array<FaixaCEP, 28> kFaixasCEP = {{
    {"SP", 10, 199},  {"RJ", 200, 289}, {"ES", 290, 299}, {"MG", 300, 399}, {"BA", 400, 489},
    {"SE", 490, 499}, {"PE", 500, 569}, {"AL", 570, 579}, {"PB", 580, 589}, {"RN", 590, 599},
    {"CE", 600, 639}, {"PI", 640, 649}, {"MA", 650, 659}, {"PA", 660, 688}, {"AP", 689, 689},
    {"AM", 690, 692}, {"AM", 694, 698}, {"RR", 693, 693}, {"AC", 699, 699}, {"DF", 700, 769},
    {"GO", 700, 769}, {"TO", 770, 779}, {"MT", 780, 788}, {"RO", 789, 789}, {"MS", 790, 799},
    {"PR", 800, 879}, {"SC", 880, 899}, {"RS", 900, 999},
}};

}  // namespace

bool ValidaCEPUF(const QString& cep, const QString& uf)
{
    const QString numero = cep.trimmed();
    if (numero.isEmpty())
        return true;
    if (!SoNumeros(numero))
        return false;
    // Compared as a number, so the leading zero drops out: 01000000 is refused and 01000001 goes
    // on. Of the refusals here, only this one shows a box.
    if (numero.toLongLong() <= 1000000) {
        ui::Dialogs::error(QStringLiteral("C.E.P. tem que ser maior que [01000-000]"));
        return false;
    }
    // Three characters from position 5 exist only when the code has at least eight digits.
    if (numero.mid(5, 3).size() < 3)
        return false;

    const int prefixo = numero.left(3).toInt();
    const QString estado = uf.trimmed().toUpper();
    for (const FaixaCEP& f : kFaixasCEP)
        if (estado == QLatin1String(f.uf) && prefixo >= f.de && prefixo <= f.ate)
            return true;
    return false;
}

QString UFDoCEP(const QString& cep)
{
    const QString numero = cep.trimmed();
    if (numero.size() < 8 || !SoNumeros(numero) || numero.toLongLong() <= 1000000)
        return {};
    const int prefixo = numero.left(3).toInt();
    QString achado;
    for (const FaixaCEP& f : kFaixasCEP) {
        if (prefixo < f.de || prefixo > f.ate || achado == QLatin1String(f.uf))
            continue;
        // A second state for the same prefix makes the answer ambiguous: 700 finds DF, then GO,
        // and the result is empty.
        if (!achado.isEmpty())
            return {};
        achado = QLatin1String(f.uf);
    }
    return achado;
}

void CodigoUF(const QString& uf, QString& codigo)
{
    static const std::array<std::pair<const char*, const char*>, 27> kCodigos = {{
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
    }};
    for (const auto& [sigla, numero] : kCodigos)
        if (uf.trimmed().toUpper() == QLatin1String(sigla)) {
            codigo = QLatin1String(numero);
            return;
        }
}

void CodigoConselho(const QString& tipoConselho, QString& codigo)
{
    // CRFA and CREFONO are two spellings that lead to the same code.
    static const std::array<std::pair<const char*, const char*>, 14> kCodigos = {{
        {"CRAS", "1"}, {"COREN", "2"}, {"CRF", "3"},  {"CRFA", "4"},   {"CREFONO", "4"}, {"CREFITO", "5"},
        {"CRM", "6"},  {"CRN", "7"},   {"CRO", "8"},  {"CRP", "9"},    {"OUT", "10"},    {"CRBIO", "11"},
        {"CRBM", "12"}, {"CRTR", "15"},
    }};
    for (const auto& [tipo, numero] : kCodigos)
        if (tipoConselho.trimmed().toUpper() == QLatin1String(tipo)) {
            codigo = QLatin1String(numero);
            return;
        }
}
