// The element blocks several guides repeat: beneficiary, executant, authorization, team
// member, executed procedure, other expense and totals. Values are written as the caller
// set them; nothing is computed or checked here.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// Builds the blocks that guides share; most methods return text for the caller to write, while
// gravaBeneficiario writes directly. Building also has side effects: procedures go to
// somaProcedimento, expenses to somaDespesa, and the total is kept in itensDaGuia_, so each text
// should be built once per item written. Flags and the FormaProcedimento value select what a guide
// type leaves out, and versao304() adds the newer fields. seNaoVazio trims only for its test and
// passes the value on as given, which is why callers trim first.
void seNaoVazio(QStringList& destino, int n, const QString& nome, const QString& valor)
{
    if (!valor.trimmed().isEmpty())
        destino << elemento(n, nome, valor);
}

}  // namespace WS_UNIDADE
}  // namespace

// Writes the group in several grava calls, because the optional elements after the name depend on
// different conditions. Their order is fixed: card, newborn flag, name, CNS, identification type,
// identifier, biometric template.
void DEzuvUDU::gravaBeneficiario(int n, const TbeneficiarioDados& b, bool aparaRN, bool biometria)
{
    // With aparaRN false the flag is folded and upper-cased but keeps its outer blanks, as the
    // SOAP communication needs.
    const QString rn = aparaRN ? maiusculo(b.atendimentoRN) : removeAcentos(b.atendimentoRN).toUpper();
    QStringList inicio{abre(n, QStringLiteral("dadosBeneficiario")),
                       elemento(n + 2, QStringLiteral("numeroCarteira"), b.numeroCarteira.trimmed()),
                       elemento(n + 2, QStringLiteral("atendimentoRN"), rn),
                       elemento(n + 2, QStringLiteral("nomeBeneficiario"), maiusculo(b.nomeBeneficiario))};
    WS_UNIDADE::seNaoVazio(inicio, n + 2, QStringLiteral("numeroCNS"), b.numeroCNS.trimmed());
    // Runs for every beneficiary, also when the number is blank and no numeroCNS was written, and
    // gets the untrimmed value.
    confereCNS(b.numeroCNS);
    grava(linhas(inicio));
    // The identification type and the template need both the caller's biometria flag and
    // versao304(); the identifier between them depends only on having a value.
    if (biometria && versao304() && !b.tipoIdent.trimmed().isEmpty())
        grava(elemento(n + 2, QStringLiteral("tipoIdent"), b.tipoIdent.trimmed()));
    if (!b.identificadorBeneficiario.trimmed().isEmpty())
        grava(elemento(n + 2, QStringLiteral("identificadorBeneficiario"), base64TISS(b.identificadorBeneficiario)));
    if (biometria && versao304() && !b.templateBiometrico.trimmed().isEmpty())
        grava(elemento(n + 2, QStringLiteral("templateBiometrico"), base64TISS(b.templateBiometrico)));
    grava(fecha(n, QStringLiteral("dadosBeneficiario")));
}

// Only the name is optional. Council, council number, state and CBOS are always written, with
// council and state converted to their codes first.
QString DEzuvUDU::grupoProfissional(int n, const QString& nome, const TcontratadoProfissionalDados& p) const
{
    QStringList l{abre(n, nome)};
    WS_UNIDADE::seNaoVazio(l, n + 2, QStringLiteral("nomeProfissional"), maiusculo(p.nomeProfissional));
    l << elemento(n + 2, QStringLiteral("conselhoProfissional"), conselhoTISS(p.conselhoProfissional))
      << elemento(n + 2, QStringLiteral("numeroConselhoProfissional"), p.numeroConselhoProfissional.trimmed())
      << elemento(n + 2, QStringLiteral("UF"), codigoUFIBGE(p.UF)) << elemento(n + 2, QStringLiteral("CBOS"), p.CBOS.trimmed())
      << fecha(n, nome);
    return linhas(l);
}

// The contractor's identification arrives as ready-made tagged text, which linhaDoModelo places at
// indent n + 4. CNES is a sibling of contratadoExecutante, not a child, so it follows that closing
// tag.
QString DEzuvUDU::grupoExecutante(int n, const TdadosExecutante& e) const
{
    return linhas({abre(n, QStringLiteral("dadosExecutante")), abre(n + 2, QStringLiteral("contratadoExecutante")),
                   linhaDoModelo(n + 4, e.getIdentificacaoContratado()),
                   elemento(n + 4, QStringLiteral("nomeContratado"), maiusculo(e.nomeContratado)),
                   fecha(n + 2, QStringLiteral("contratadoExecutante")), elemento(n + 2, QStringLiteral("CNES"), e.CNES.trimmed()),
                   fecha(n, QStringLiteral("dadosExecutante"))});
}

// The internacao flag changes two things: the password is written even when empty, and the
// validation fields are never written.
QString DEzuvUDU::grupoAutorizacao(int n, const CamposAutorizacao& a, bool internacao) const
{
    QStringList l{abre(n, QStringLiteral("dadosAutorizacao"))};
    WS_UNIDADE::seNaoVazio(l, n + 2, QStringLiteral("numeroGuiaOperadora"), a.numeroGuiaOperadora.trimmed());
    l << elemento(n + 2, QStringLiteral("dataAutorizacao"), dataTISS(a.dataAutorizacao));
    if (internacao)
        l << elemento(n + 2, QStringLiteral("senha"), a.senha.trimmed());
    else
        WS_UNIDADE::seNaoVazio(l, n + 2, QStringLiteral("senha"), a.senha.trimmed());
    if (dataInformada(a.dataValidadeSenha))
        l << elemento(n + 2, QStringLiteral("dataValidadeSenha"), dataTISS(a.dataValidadeSenha));
    // Both validation fields need a guide other than the inpatient one and versao304(); even then
    // a blank value adds no line.
    if (!internacao && versao304()) {
        WS_UNIDADE::seNaoVazio(l, n + 2, QStringLiteral("ausenciaCodValidacao"), a.ausenciaCodValidacao.trimmed());
        WS_UNIDADE::seNaoVazio(l, n + 2, QStringLiteral("codValidacao"), a.codValidacao.trimmed());
    }
    l << fecha(n, QStringLiteral("dadosAutorizacao"));
    return linhas(l);
}

// Returns the member's fields without an enclosing tag, so the caller opens and closes the one its
// guide uses. grauSempre keeps grauPart present even when empty.
QString DEzuvUDU::grupoEquipe(int n, const TidentEquipe& e, bool grauSempre) const
{
    QStringList l;
    if (grauSempre)
        l << elemento(n, QStringLiteral("grauPart"), e.grauPart.trimmed());
    else
        WS_UNIDADE::seNaoVazio(l, n, QStringLiteral("grauPart"), e.grauPart.trimmed());
    l << abre(n, QStringLiteral("codProfissional")) << linhaDoModelo(n + 2, e.getCodProfissional())
      << fecha(n, QStringLiteral("codProfissional")) << elemento(n, QStringLiteral("nomeProf"), maiusculo(e.nomeProf))
      << elemento(n, QStringLiteral("conselho"), conselhoTISS(e.conselho))
      << elemento(n, QStringLiteral("numeroConselhoProfissional"), e.numeroConselhoProfissional.trimmed())
      << elemento(n, QStringLiteral("UF"), codigoUFIBGE(e.UF)) << elemento(n, QStringLiteral("CBOS"), e.CBOS.trimmed());
    return linhas(l);
}

// Returns three texts for SADT (item data, procedure, values) and two for the other forms, where
// item data and procedure are joined. Callers have to use the list according to the forma they
// passed.
QStringList DEzuvUDU::textosProcedimento(int n, const CamposProcedimentoExecutado& p, FormaProcedimento forma) const
{
    const bool sadt = forma == FormaProcedimento::SADT;
    somaProcedimento(p);
    QStringList item;
    if (versao304())
        item << elemento(n, QStringLiteral("sequencialItem"), QString::number(p.sequencialItem));
    // SADT may leave out an execution date that was not given; the other forms always write the
    // element.
    if (!sadt || dataInformada(p.dataExecucao))
        item << elemento(n, QStringLiteral("dataExecucao"), dataTISS(p.dataExecucao));
    // A time is left out only when invalid. Midnight is a valid QTime, so 00:00 is still written.
    if (p.horaInicial.isValid())
        item << elemento(n, QStringLiteral("horaInicial"), horaTISS(p.horaInicial));
    if (p.horaFinal.isValid())
        item << elemento(n, QStringLiteral("horaFinal"), horaTISS(p.horaFinal));
    const QStringList procedimento{
        abre(n, QStringLiteral("procedimento")),
        elemento(n + 2, QStringLiteral("codigoTabela"), p.procedimento.codigoTabela.trimmed()),
        elemento(n + 2, QStringLiteral("codigoProcedimento"), p.procedimento.codigoProcedimento.trimmed()),
        elemento(n + 2, QStringLiteral("descricaoProcedimento"), maiusculo(p.procedimento.descricaoProcedimento)),
        fecha(n, QStringLiteral("procedimento"))};

    QStringList valores;
    // SADT writes a quantity of 0; the other forms write it only when above zero.
    if (sadt || p.quantidadeExecutada > 0)
        valores << elemento(n, QStringLiteral("quantidadeExecutada"), QString::number(p.quantidadeExecutada));
    WS_UNIDADE::seNaoVazio(valores, n, QStringLiteral("viaAcesso"), p.viaAcesso.trimmed());
    WS_UNIDADE::seNaoVazio(valores, n, QStringLiteral("tecnicaUtilizada"), p.tecnicaUtilizada.trimmed());
    const util::Currency zero;
    const std::pair<const char*, util::Currency> moedas[] = {
        {"reducaoAcrescimo", p.reducaoAcrescimo}, {"valorUnitario", p.valorUnitario}, {"valorTotal", p.valorTotal}};
    for (const auto& [nome, valor] : moedas) {
        // The fee guide leaves out only a zero total; the inpatient guide every zero value.
        const bool omiteZero = forma == FormaProcedimento::Internacao ||
                               (forma == FormaProcedimento::Honorarios && QLatin1String(nome) == QLatin1String("valorTotal"));
        // The test is "greater than zero", so where zero is omitted a negative value is omitted
        // too. A unit price of 0 is dropped only for Internacao; a total of 0 is dropped for
        // Internacao and Honorarios but written for SADT.
        if (!omiteZero || valor > zero) {
            // The total is an amount; the unit price keeps its places and the factor is one.
            const QString campo = QLatin1String(nome);
            valores << elemento(n, campo, campo == QLatin1String("valorTotal") ? valorTISS(valor, campo) : quantidadeTISS(valor, campo));
        }
    }

    // The list keeps three entries even if the first has no lines, as happens before 3.04 without
    // date and times, so positions stay fixed.
    if (sadt)
        return {linhas(item), linhas(procedimento), linhas(valores)};
    return {linhas(item + procedimento), linhas(valores)};
}

// Returns two texts, the start of despesa and the whole servicosExecutados group. The despesa tag
// is left open, so the caller must close it at indent n after writing both. casas applies to the
// quantity alone.
QStringList DEzuvUDU::textosDespesa(int n, const ToutrasDespesas& d, int casas) const
{
    somaDespesa(d);
    QStringList inicio{abre(n, QStringLiteral("despesa"))};
    if (versao304())
        inicio << elemento(n + 2, QStringLiteral("sequencialItem"), QString::number(d.sequencialItem));
    inicio << elemento(n + 2, QStringLiteral("codigoDespesa"), d.codigoDespesa.trimmed());

    const TprocedimentoExecutadoOutras& s = d.servicosExecutados;
    // Two levels below despesa: with n = 10 the group servicosExecutados stands at 12 and its
    // fields at 14.
    const int m = n + 4;
    QStringList servicos{abre(n + 2, QStringLiteral("servicosExecutados")),
                         elemento(m, QStringLiteral("dataExecucao"), dataTISS(s.dataExecucao))};
    if (s.horaInicial.isValid())
        servicos << elemento(m, QStringLiteral("horaInicial"), horaTISS(s.horaInicial));
    if (s.horaFinal.isValid())
        servicos << elemento(m, QStringLiteral("horaFinal"), horaTISS(s.horaFinal));
    // Quantity, factor, unit price and total are written even at zero, unlike in the inpatient
    // procedure, where zero values are dropped.
    servicos << elemento(m, QStringLiteral("codigoTabela"), s.codigoTabela.trimmed())
             << elemento(m, QStringLiteral("codigoProcedimento"), s.codigoProcedimento.trimmed())
             << elemento(m, QStringLiteral("quantidadeExecutada"), quantidadeTISS(s.quantidadeExecutada, QStringLiteral("quantidadeExecutada"), casas))
             << elemento(m, QStringLiteral("unidadeMedida"), s.unidadeMedida.trimmed())
             << elemento(m, QStringLiteral("reducaoAcrescimo"), quantidadeTISS(s.reducaoAcrescimo, QStringLiteral("reducaoAcrescimo")))
             << elemento(m, QStringLiteral("valorUnitario"), quantidadeTISS(s.valorUnitario, QStringLiteral("valorUnitario")))
             << elemento(m, QStringLiteral("valorTotal"), valorTISS(s.valorTotal, QStringLiteral("valorTotal")));
    WS_UNIDADE::seNaoVazio(servicos, m, QStringLiteral("descricaoProcedimento"), maiusculo(s.descricaoProcedimento));
    WS_UNIDADE::seNaoVazio(servicos, m, QStringLiteral("registroANVISA"), maiusculo(s.registroANVISA));
    // The older schema allows the manufacturer's reference half the length of the others.
    WS_UNIDADE::seNaoVazio(servicos, m, QStringLiteral("codigoRefFabricante"), maiusculo(s.codigoRefFabricante).left(versao30202() ? 30 : 60));
    WS_UNIDADE::seNaoVazio(servicos, m, QStringLiteral("autorizacaoFuncionamento"), maiusculo(s.autorizacaoFuncionamento));
    servicos << fecha(n + 2, QStringLiteral("servicosExecutados"));
    return {linhas(inicio), linhas(servicos)};
}

// With qualquerValor false, a partial amount appears only when above zero: daily rates of 100 and
// nothing else give valorDiarias and valorTotalGeral alone. With true, all seven partial amounts
// are written.
QString DEzuvUDU::grupoValorTotal(int n, const TguiaValorTotal& v, bool qualquerValor) const
{
    // The expenses of an inpatient summary come after its total: checked at the guide's end.
    itensDaGuia_.total = v;
    QStringList l{abre(n, QStringLiteral("valorTotal"))};
    const util::Currency zero;
    const std::pair<const char*, util::Currency> parciais[] = {
        {"valorProcedimentos", v.valorProcedimentos}, {"valorDiarias", v.valorDiarias},
        {"valorTaxasAlugueis", v.valorTaxasAlugueis}, {"valorMateriais", v.valorMateriais},
        {"valorMedicamentos", v.valorMedicamentos},   {"valorOPME", v.valorOPME},
        {"valorGasesMedicinais", v.valorGasesMedicinais}};
    for (const auto& [nome, valor] : parciais)
        if (qualquerValor || valor > zero)
            l << elemento(n + 2, QLatin1String(nome), valorTISS(valor, QLatin1String(nome)));
    // The general total is always written, as the caller set it; it is not summed from the partial
    // amounts above.
    l << elemento(n + 2, QStringLiteral("valorTotalGeral"), valorTISS(v.valorTotalGeral, QStringLiteral("valorTotalGeral")))
      << fecha(n, QStringLiteral("valorTotal"));
    return linhas(l);
}
