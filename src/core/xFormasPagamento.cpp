/*
 * Holds the one list of payment texts, built at the first call and shared by reference from then
 * on.
 */
#include "core/xFormasPagamento.h"

namespace pagamento {

const QStringList& FormasPagamento()
{
    // The order is not that of the codes: 7 stands between 3 and 4. The texts are stored whole, so
    // a changed accent or space would leave stored values without a match in the list.
    static const QStringList formas = {
        kDinheiro,
        QStringLiteral("2 - Cheque"),
        QStringLiteral("3 - Hipercard Débito"),
        QStringLiteral("7 - Débito Visa"),
        QStringLiteral("4 - Crédito Visa"),
        QStringLiteral("8 - Débito Master"),
        QStringLiteral("5 - Crédito Master"),
        QStringLiteral("6 - Hipercard Crédito"),
        QStringLiteral("9 - Outras Bandeiras Credito"),
        QStringLiteral("0 - Outras Bandeiras Débito"),
        QStringLiteral("A - Elo Credito"),
        QStringLiteral("B - Elo Debito"),
        QStringLiteral("C - Diners Club Credito"),
        QStringLiteral("D - Diners Club Débito"),
        QStringLiteral("E - American Express Credito"),
        QStringLiteral("F - American Express Débito"),
        QStringLiteral("G - Discover NetWork Credito"),
        QStringLiteral("H - Discover NetWork Débito"),
        QStringLiteral("I - Depósito/Transferência/Pix"),
        kNotaPromissoria,
    };
    return formas;
}

}  // namespace pagamento
