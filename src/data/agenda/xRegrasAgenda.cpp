#include "data/agenda/xRegrasAgenda.h"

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
    return r;
}
