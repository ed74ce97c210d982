#include "data/cadastros/xServicosCadastro.h"

namespace {

ServicosCadastro& servicos()
{
    static ServicosCadastro s;
    return s;
}

}  // namespace

void RegistraServicosCadastro(ServicosCadastro novos)
{
    servicos() = std::move(novos);
}

const ServicosCadastro& ServicosDeCadastro()
{
    return servicos();
}
