/*
 * Asks the pricing for a resolver at the first line and reuses it until esquece drops it; with no
 * pricing registered, each call goes to TDados.
 */
#include "data/xApelidosDaImpressao.h"

#include "data/xDados.h"
#include "data/xTabelaPrecoRegistro.h"

QString ApelidosDaImpressao::ApelidoProc(TDados& dados, const QString& codigoamb)
{
    if (!resolve_) {
        if (RegrasDeTabelaPreco().apelidosDeUmaImpressao)
            resolve_ = RegrasDeTabelaPreco().apelidosDeUmaImpressao();
        else
            return dados.ApelidoProc(codigoamb, {}, {}, QDate());   // raises as it does without the pricing
    }
    return resolve_(dados, codigoamb);
}
