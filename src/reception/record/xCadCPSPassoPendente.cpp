// The one pending step of a new header waiting in the record.
#include <utility>

#include "reception/record/xCadCPSGravacao.h"

namespace gravacao {

namespace {
PassoPendente& passoGuardado()
{
    static PassoPendente passo;
    return passo;
}
}  // namespace

void DefinePassoPendente(PassoPendente passo) { passoGuardado() = std::move(passo); }

void DescartaPassoPendente() { passoGuardado() = nullptr; }

bool TemPassoPendente() { return bool(passoGuardado()); }

void ExecutaPassoPendente(const QVariant& codigocps)
{
    // A copy, so that the step may define or drop the pending one while it runs.
    const PassoPendente passo = passoGuardado();
    if (passo)
        passo(codigocps);
}

}  // namespace gravacao
