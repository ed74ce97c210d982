#include "data/xTabelaPrecoRegistro.h"

#include <stdexcept>

#include "data/xDados.h"

RegrasTabelaPreco& RegrasDeTabelaPreco()
{
    static RegrasTabelaPreco r;
    return r;
}

namespace {

[[noreturn]] void semRegras()
{
    throw std::logic_error("Regras de preço da conta não instaladas (LigaRegrasItensConta)");
}

}  // namespace

bool RegrasTabelaPrecoInstaladas()
{
    return bool(RegrasDeTabelaPreco().buscarTabela) && bool(RegrasDeTabelaPreco().checaTipoTabelaConv);
}

void TDados::BuscarTabela()
{
    if (!RegrasDeTabelaPreco().buscarTabela)
        semRegras();
    RegrasDeTabelaPreco().buscarTabela(*this);
}

bool TDados::checaTipoTabelaConv(int convenio)
{
    if (!RegrasDeTabelaPreco().checaTipoTabelaConv)
        semRegras();
    return RegrasDeTabelaPreco().checaTipoTabelaConv(*this, convenio);
}
