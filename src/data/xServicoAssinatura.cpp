/*
 * Keeps the one service object in a function-local static, its routines empty until the installer
 * fills them.
 */
#include "data/xServicoAssinatura.h"

ServicoAssinatura& ServicoDeAssinatura()
{
    static ServicoAssinatura servico;
    return servico;
}
