#include "billing/internacao/xEscolhasResumoDaConta.h"

CobrancaResumo CobrancaResumoDaConta(CobrancaConta cobranca)
{
    switch (cobranca) {
    case CobrancaConta::Sim:
        return CobrancaResumo::Sim;
    case CobrancaConta::Nao:
        return CobrancaResumo::Nao;
    case CobrancaConta::Hon:
        return CobrancaResumo::Honorario;
    case CobrancaConta::Bloq:
        return CobrancaResumo::Bloqueado;
    case CobrancaConta::SH:
        return CobrancaResumo::SimHonorario;
    case CobrancaConta::Todos:
        break;
    }
    return CobrancaResumo::Todos;
}

LayoutResumo LayoutResumoDaConta(LayoutResumoInternacao layout)
{
    switch (layout) {
    case LayoutResumoInternacao::TISS4:
        return LayoutResumo::V4_01_00;
    case LayoutResumoInternacao::TISS3:
        return LayoutResumo::V3_00_01;
    case LayoutResumoInternacao::Antigo:
    // The procedures choice has no layout of its own here and comes out as Antigo.
    case LayoutResumoInternacao::Procedimentos:
        break;
    }
    return LayoutResumo::Antigo;
}

EscolhasResumoInternacao EscolhasResumoDaConta(const EscolhasContaInternacao& escolhas)
{
    const OpcoesContaInternamento& o = escolhas.opcoes;
    const SelecaoContaInternamento& s = escolhas.selecao;
    EscolhasResumoInternacao r;
    r.codigocps = s.codigocps;
    r.periodos = s.periodos;
    // The last slot of r.tipos is kept for materials and drugs, which have their own option,
    // matMed, and no letter in o.tipos. The loop therefore stops one short and the slot is set
    // after it.
    for (int i = 0; i < kTiposConta - 1; ++i)
        r.tipos[i] = o.tipos.contains(LetraTipoConta(i));
    r.tipos[kTiposConta - 1] = o.matMed;
    r.cobranca = CobrancaResumoDaConta(o.cobranca);
    // The absence of a window in the selection decides this, not the option's own imprimirTudo, so
    // the flag cannot disagree with the dates chosen below.
    r.imprimirTudo = !s.janela.has_value();
    // The header's dates are the dialog's also when the whole stay prints.
    r.inicio = s.janela ? s.janela->de : o.de;
    r.fim = s.janela ? s.janela->ate : o.ate;
    switch (o.condensa) {
    case CondensaConta::Sim:
        r.condensa = CondensaResumo::Sim;
        break;
    case CondensaConta::Nao:
        r.condensa = CondensaResumo::Nao;
        break;
    case CondensaConta::Tudo:
        r.condensa = CondensaResumo::Tudo;
        break;
    }
    r.pacote = o.pacote;
    r.profissional = o.nomeMedico;
    return r;
}

PedidoHonorarioInternacao PedidoHonorarioDaConta(const PedidoHonorarioIndividual& pedido)
{
    PedidoHonorarioInternacao p;
    p.codigocps = pedido.codigocps;
    p.tratamentos = pedido.tratamentos;
    p.medico = pedido.medico;
    // The charge choice is the one field that changes type by mapping; the others are copied as
    // they are.
    p.cobrar = CobrancaResumoDaConta(pedido.cobrar);
    p.tratamentoAtual = pedido.tratamentoAtual;
    p.convenioAtual = pedido.convenioAtual;
    return p;
}

EscolhasDespesasInternacao EscolhasDespesasDaConta(LayoutOutrasDespesas layout, const EscolhasContaInternacao& escolhas,
                                                   bool retiraPacote)
{
    using E = EscolhasDespesasInternacao;
    const OpcoesContaInternamento& o = escolhas.opcoes;
    const SelecaoContaInternamento& s = escolhas.selecao;
    E r;
    r.codigoint = s.codigocps;
    r.periodos.assign(s.periodos.begin(), s.periodos.end());
    r.layout = layout == LayoutOutrasDespesas::Despesas3_02_00 ? E::Layout::Tiss030200 : E::Layout::Antigo;
    r.retiraPacote = retiraPacote;
    // Only the older layout leaves the unticked kinds out. Materials are always listed and
    // packages (X, not a kind of the dialog's list) only go with the plan's setting.
    const QString& todos = TiposQuadrosConta();
    // With only A and C ticked, the older layout gets A, C and X, while 3.02.00 gets the sixteen
    // letters and X. The order stays that of TiposQuadrosConta, whatever the order in o.tipos.
    for (const QChar letra : todos)
        if (layout == LayoutOutrasDespesas::Despesas3_02_00 || o.tipos.contains(letra))
            r.tipos << QString(letra);
    r.tipos << QStringLiteral("X");
    // "S/H" and "Todos" put no condition on these items.
    switch (o.cobranca) {
    case CobrancaConta::Sim:
        r.cobranca = E::Cobranca::Sim;
        break;
    case CobrancaConta::Nao:
        r.cobranca = E::Cobranca::Nao;
        break;
    case CobrancaConta::Hon:
        r.cobranca = E::Cobranca::Honorario;
        break;
    case CobrancaConta::Bloq:
        r.cobranca = E::Cobranca::Bloqueado;
        break;
    case CobrancaConta::SH:
    case CobrancaConta::Todos:
        r.cobranca = E::Cobranca::Todos;
        break;
    }
    r.imprimirTudo = !s.janela.has_value();
    // Unlike the summary, the dates are not taken from the options when there is no window: inicio
    // and fim keep their initial values.
    if (s.janela) {
        r.inicio = s.janela->de;
        r.fim = s.janela->ate;
    }
    r.condensaMatMed = o.condensaMatMed;
    r.direto = o.diretoGuias;
    // "prepare" is the record's run of the plain account only.
    const QString arquivo = o.arquivo.trimmed();
    // The text is trimmed before the comparison, so spaces around "prepare" do not turn it into a
    // file name. In that case salvarArquivo keeps its initial value.
    if (arquivo != QLatin1String("prepare"))
        r.salvarArquivo = arquivo;
    return r;
}
