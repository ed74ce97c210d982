/*
 * Keeps the board picker's hook in a function-local static, so installer and desks reach the same
 * object, empty until assigned.
 */
#include "data/xMapaOcupacao.h"

std::function<EscolhaMapaOcupacao(QWidget*)>& MostraMapaOcupacao()
{
    static std::function<EscolhaMapaOcupacao(QWidget*)> f;
    return f;
}
