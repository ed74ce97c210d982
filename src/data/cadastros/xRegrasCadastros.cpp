/*
 * Chains the registry rule groups onto the shared datasets, the patient's event handlers before
 * its field checks.
 */
#include "data/cadastros/xRegrasCadastros.h"

#include "data/cadastros/xRegrasInternas.h"

void LigaRegrasCadastros(TDados& dados)
{
    LigaRegrasPaciente(dados);
    LigaCamposPaciente(dados);
    LigaRegrasProfissional(dados);
    LigaRegrasUsuarioEmpresa(dados);
    LigaRegrasDetalhesAtendimento(dados);
    LigaRegrasTabelasPreco(dados);
}
