/*
 * Decides whether a TISS table code fits a plan's schema version and, if not, builds the message
 * that refuses it. The lookup finds the version in a fixed list, then tests the code against that
 * version's ranges.
 */
#include "billing/catalogue/plans/xConveniosTiss.h"

#include <initializer_list>
#include <utility>

namespace {
namespace WS_UNIDADE {

struct Faixa {
    int de, ate;
};

// The ranges decide and linhas only informs, so a change to one must be repeated in the other.
struct Versao {
    const char* versao;
    std::initializer_list<Faixa> validos;
    const char* linhas;   // the valid codes as the message lists them
};

const Versao kVersoes[] = {
    {"2.02.03", {{0, 0}, {5, 5}, {12, 21}, {89, 90}, {95, 99}},
     "Codigos Validos -> 05,12,13,14,15,16,17,18,19,20,21,89\r,90,95,96,97,98,99,00"},
    {"2.02.02", {{5, 21}, {91, 93}, {95, 99}},
     "Codigos Validos -> 5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\r20,21,91,92,93,95,96,97,98,99"},
    {"3.02.00", {{0, 0}, {18, 20}, {22, 22}, {90, 90}, {98, 98}}, "Codigos Validos -> 18,19,20,22,90,98,0"},
};

}  // namespace WS_UNIDADE
}  // namespace

QString RecusaTabelaTISS(const QString& tabela, const QString& versao)
{
    const QString t = tabela.trimmed();
    if (t.isEmpty())
        return {};
    for (const WS_UNIDADE::Versao& v : WS_UNIDADE::kVersoes) {
        if (versao.trimmed() != QLatin1String(v.versao))
            continue;
        // As numbers, "05" and "5" both fall in {5, 5}. Text that is not a number skips the ranges
        // and is refused.
        bool numero = false;
        const int codigo = t.toInt(&numero);
        if (numero)
            for (const WS_UNIDADE::Faixa& f : v.validos)
                if (codigo >= f.de && codigo <= f.ate)
                    return {};
        return QStringLiteral("O Campo \"Tab. Padão TISS\" escolhida é incompatível\rcom a Versão da TISS ") +
               versao.trimmed() + QStringLiteral("\r") + QString::fromUtf8(v.linhas);
    }
    return {};
}
