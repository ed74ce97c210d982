#include "data/xTabelaPrecoRegistro.h"

#include <stdexcept>

#include "data/xDados.h"

namespace {

RegrasTabelaPreco& regras()
{
    static RegrasTabelaPreco r;
    return r;
}

[[noreturn]] void semRegras()
{
    throw std::logic_error("Regras de preço da conta não instaladas (LigaRegrasItensConta)");
}

}  // namespace

void RegistraRegrasTabelaPreco(RegrasTabelaPreco r)
{
    regras() = std::move(r);
}

bool RegrasTabelaPrecoInstaladas()
{
    return bool(regras().buscarTabela) && bool(regras().checaTipoTabelaConv);
}

void TDados::BuscarTabela()
{
    if (!regras().buscarTabela)
        semRegras();
    regras().buscarTabela(*this);
}

bool TDados::checaTipoTabelaConv(int convenio)
{
    if (!regras().checaTipoTabelaConv)
        semRegras();
    return regras().checaTipoTabelaConv(*this, convenio);
}
