#include "billing/extratos/xPedidoDaConta.h"

#include "billing/internacao/xEscolhasContaInternacao.h"

namespace extrato {

namespace {
namespace WS_UNIDADE {

int indiceCobranca(CobrancaConta c)
{
    switch (c) {
    case CobrancaConta::Sim:
        return 0;
    case CobrancaConta::Nao:
        return 1;
    case CobrancaConta::Hon:
        return 2;
    case CobrancaConta::Bloq:
        return 3;
    case CobrancaConta::SH:
        return 4;
    case CobrancaConta::Todos:
        break;
    }
    return 5;
}

Condensacao condensacao(CondensaConta c)
{
    switch (c) {
    case CondensaConta::Sim:
        return Condensacao::Itens;
    case CondensaConta::Tudo:
        return Condensacao::Tudo;
    case CondensaConta::Nao:
        break;
    }
    return Condensacao::Nenhuma;
}

// "prepare" only prepares the pages for the caller; another name is the PDF file; without
// one the account goes to the printer or to the preview by "Enviar para Impressora".
void saida(PedidoExtrato& p, const OpcoesContaInternamento& o)
{
    const QString arquivo = o.arquivo.trimmed();
    if (arquivo == QLatin1String("prepare")) {
        p.saida = Saida::Prepara;
    } else if (!arquivo.isEmpty()) {
        p.saida = Saida::Arquivo;
        p.arquivo = arquivo;
    } else {
        p.saida = o.diretoConta ? Saida::Impressora : Saida::Previa;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

PedidoExtrato PedidoDaConta(const EscolhasContaInternacao& escolhas)
{
    namespace u = WS_UNIDADE;
    const OpcoesContaInternamento& o = escolhas.opcoes;
    const SelecaoContaInternamento& s = escolhas.selecao;
    PedidoExtrato p;
    p.codigocps = s.codigocps;
    p.periodos = s.periodos;
    p.tipos = o.tipos + (o.matMed ? QStringLiteral("X") : QString());
    p.cobranca = u::indiceCobranca(o.cobranca);
    p.imprimirTudo = !s.janela.has_value();
    // The header prints the dialog's dates also when the whole stay prints.
    p.de = s.janela ? s.janela->de : o.de;
    p.ate = s.janela ? s.janela->ate : o.ate;
    p.unidadeNegocio = s.unidadeNegocio;
    p.condensa = u::condensacao(o.condensa);
    p.condensaMatMed = o.condensaMatMed;
    p.pacote = o.pacote;
    p.simplificada = o.simplificada;
    p.nomeMedico = o.nomeMedico;
    p.auditoria = o.auditoria;
    p.precoCusto = o.precoCusto;
    p.imprimeData = o.imprimeData;
    p.tipoAtend = o.tipoAtend;
    u::saida(p, o);
    return p;
}

}  // namespace extrato
