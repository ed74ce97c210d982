#include "registry/xServicosRegistro.h"

#include "data/cadastros/xServicosCadastro.h"
#include "registry/xDadosCEP.h"
#include "registry/xfonetica.h"

void LigaServicosRegistro()
{
    ServicosDeCadastro() = {
        .geraFonetica = GeraFonetica,
        .buscaEndereco = [](const QString& cep) { return CriaDadosCEP().BuscaEndereco(cep); },
    };
}
