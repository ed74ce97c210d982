// "Ocupação de Leitos" of the menu "Outros": the bed board, which the desks otherwise show
// only as their picker, opened for its own work (moving a patient to another bed, labels,
// the inpatient list). The attendance chosen on it becomes the current one, as a row of
// the lists would.
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "data/xMapaOcupacao.h"
#include "platform/db/Statement.h"
#include "workstation/xPrincipal.h"

void TPrincipal::OpcaoOcupLeitosClick()
{
    if (!MostraMapaOcupacao())
        return;
    const EscolhaMapaOcupacao escolha = MostraMapaOcupacao()(this);
    if (escolha.codigocps <= 0)
        return;
    EscolhaAtendimento e;
    e.lista = ListaAtendimento::Leitos;
    e.codigocps = escolha.codigocps;
    e.codigopac = escolha.codigopac;
    e.nome = db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                        {{QStringLiteral("CODIGOPAC"), escolha.codigopac}}, Dados->conexoes().TransFatura)
                 .toString();
    EscolheAtendimento(e);
}

// "Síntese de Transferência" of the same menu: the transfer history of the current
// attendance, where its moves are reorganised, deleted or given back their exit.
void TPrincipal::OpcaoSinteseTransfClick()
{
    if (MostraSinteseTransf())
        MostraSinteseTransf()(this);
}
