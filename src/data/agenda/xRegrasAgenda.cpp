/*
 * Creates the three rule objects over one data module, binds their handlers to its datasets, and
 * installs the rights check and the password confirmation as shared hooks.
 */
#include "data/agenda/xRegrasAgenda.h"

#include "data/xAcessos.h"

#include "data/agenda/xRegrasMarcaCir.h"
#include "data/agenda/xRegrasMarcacao.h"
#include "data/agenda/xRegrasPedidoExame.h"
#include "data/xDados.h"

RegrasAgenda LigaRegrasAgenda(TDados& dados)
{
    RegrasAgenda r;
    r.pedidos = new TRegrasPedidoExame(dados);
    r.marcacao = new TRegrasMarcacao(dados);
    r.cirurgia = new TRegrasMarcaCir(dados);
    r.pedidos->Liga();
    r.marcacao->Liga();
    r.cirurgia->Liga();
    TemAcessoAgenda() = [](const QString& programa, const QString& tipo) {
        return TemAcesso(programa, 0, 0, 0, tipo);
    };
    // Holds the module by reference, so it must not be called after the module is gone.
    ConfirmaUsuarioAgenda() = [&dados] { return dados.LoginDinamico(); };
    return r;
}
