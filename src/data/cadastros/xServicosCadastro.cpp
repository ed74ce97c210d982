/*
 * Holds the one program-wide set of registry services, created on first use.
 */
#include "data/cadastros/xServicosCadastro.h"

ServicosCadastro& ServicosDeCadastro()
{
    static ServicosCadastro s;
    return s;
}
