// The inpatient summary guide. It repeats the SP/SADT blocks with its own differences: the
// authorization group always written, zero quantities and values of a procedure left out,
// each team member wrapped twice, the expense quantity with four decimals and its linked
// item, and the observation at the guide's end.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// Writes one inpatient summary guide from the message's current guiaResumoInternacao record, which
// this helper returns by reference. Some groups are written whole by one method, while the stay,
// the discharge, the procedures and the other expenses are opened, filled and closed by separate
// calls that must be nested correctly by the caller. Procedure, team member and expense are single
// records, so a list is written by refilling the record and calling again.
// fechaGuiaResumoInternacao comes last, as it adds the observation before ending the guide.
const TguiaResumoInternacao& guiaInternacao(const TmensagemTISS& m)
{
    return m.prestadorParaOperadora.loteGuias.guiasTISS.guiaResumoInternacao;
}

}  // namespace WS_UNIDADE
}  // namespace

void DEzuvUDU::abreGuiaResumoInternacao()
{
    // Uses the same number and registry that the header prints later, so both must be filled
    // before this call.
    abreGuia(TipoGuia::ResumoInternacao, WS_UNIDADE::guiaInternacao(mensagemTISS).cabecalhoGuia.numeroGuiaPrestador,
             WS_UNIDADE::guiaInternacao(mensagemTISS).cabecalhoGuia.registroANS,
             QStringLiteral("guiaResumoInternacao"));
}

void DEzuvUDU::geraCabecalhoResumoInternacao()
{
    const TguiaResumoInternacao& g = WS_UNIDADE::guiaInternacao(mensagemTISS);
    // The number of the admission request follows the header group as its sibling, at 10, and goes
    // out with no test for content.
    grava(linhas({abre(10, QStringLiteral("cabecalhoGuia")),
                  elemento(12, QStringLiteral("registroANS"), completaZeros(removeAcentos(g.cabecalhoGuia.registroANS.trimmed()), 6)),
                  elemento(12, QStringLiteral("numeroGuiaPrestador"), g.cabecalhoGuia.numeroGuiaPrestador.trimmed()),
                  fecha(10, QStringLiteral("cabecalhoGuia")),
                  elemento(10, QStringLiteral("numeroGuiaSolicitacaoInternacao"), g.numeroGuiaSolicitacaoInternacao.trimmed())}));
}

void DEzuvUDU::geraAutorizacaoResumoInternacao()
{
    // The last argument has the group written even when the authorization is empty.
    grava(grupoAutorizacao(10, WS_UNIDADE::guiaInternacao(mensagemTISS).dadosAutorizacao, true));
}

void DEzuvUDU::geraBeneficiarioResumoInternacao()
{
    gravaBeneficiario(10, WS_UNIDADE::guiaInternacao(mensagemTISS).dadosBeneficiario, false);
}

void DEzuvUDU::geraExecutanteResumoInternacao()
{
    grava(grupoExecutante(10, WS_UNIDADE::guiaInternacao(mensagemTISS).dadosExecutante));
}

// Leaves the group open for geraDadosComplementaresInternacao and geraDeclaracoesResumoInternacao,
// which write at 12 inside it, until fechaDadosInternacao.
void DEzuvUDU::abreDadosInternacao()
{
    grava(abre(10, QStringLiteral("dadosInternacao")));
}

void DEzuvUDU::geraDadosComplementaresInternacao()
{
    const TdadosInternacao& d = WS_UNIDADE::guiaInternacao(mensagemTISS).dadosInternacao;
    // The times are passed along with the dates, where the fee guide has none to give. The check
    // precedes the write.
    conferePeriodo(QStringLiteral("O faturamento"), d.dataInicioFaturamento, d.horaInicioFaturamento, d.dataFinalFaturamento,
                   d.horaFinalFaturamento);
    grava(linhas({elemento(12, QStringLiteral("caraterAtendimento"), d.caraterAtendimento.trimmed()),
                  elemento(12, QStringLiteral("tipoFaturamento"), d.tipoFaturamento.trimmed()),
                  elemento(12, QStringLiteral("dataInicioFaturamento"), dataTISS(d.dataInicioFaturamento)),
                  elemento(12, QStringLiteral("horaInicioFaturamento"), horaTISS(d.horaInicioFaturamento)),
                  elemento(12, QStringLiteral("dataFinalFaturamento"), dataTISS(d.dataFinalFaturamento)),
                  elemento(12, QStringLiteral("horaFinalFaturamento"), horaTISS(d.horaFinalFaturamento)),
                  elemento(12, QStringLiteral("tipoInternacao"), d.tipoInternacao.trimmed()),
                  elemento(12, QStringLiteral("regimeInternacao"), d.regimeInternacao.trimmed())}));
}

void DEzuvUDU::geraDeclaracoesResumoInternacao()
{
    const Tdeclaracoes& d = WS_UNIDADE::guiaInternacao(mensagemTISS).dadosInternacao.declaracoes;
    // The group's tags are written even if no declaration is filled, which leaves an empty pair.
    QStringList l{abre(12, QStringLiteral("declaracoes"))};
    // Pairs element names with pointers into the message record, so no text is copied. The order
    // of this table is the order in the document.
    const std::pair<const char*, const QString*> campos[] = {{"declaracaoNascido", &d.declaracaoNascido},
                                                             {"diagnosticoObito", &d.diagnosticoObito},
                                                             {"declaracaoObito", &d.declaracaoObito},
                                                             {"indicadorDORN", &d.indicadorDORN}};
    // With just declaracaoObito filled, the result is three lines: the opening tag, that element
    // and the closing tag.
    for (const auto& [nome, valor] : campos)
        if (!valor->trimmed().isEmpty())
            l << elemento(14, QLatin1String(nome), maiusculo(*valor));
    l << fecha(12, QStringLiteral("declaracoes"));
    grava(linhas(l));
}

void DEzuvUDU::fechaDadosInternacao()
{
    grava(fecha(10, QStringLiteral("dadosInternacao")));
}

void DEzuvUDU::abreDadosSaidaInternacao()
{
    grava(abre(10, QStringLiteral("dadosSaidaInternacao")));
}

void DEzuvUDU::geraDiagnosticoInternacao()
{
    const QString diagnostico = WS_UNIDADE::guiaInternacao(mensagemTISS).dadosSaidaInternacao.diagnostico.trimmed();
    // An empty diagnosis writes nothing, whereas the two discharge fields written by the next
    // method have no such test.
    if (!diagnostico.isEmpty())
        grava(elemento(12, QStringLiteral("diagnostico"), diagnostico));
}

void DEzuvUDU::geraDadosComplementaresSaidaInternacao()
{
    const TinternacaoDadosSaida& s = WS_UNIDADE::guiaInternacao(mensagemTISS).dadosSaidaInternacao;
    grava(linhas({elemento(12, QStringLiteral("indicadorAcidente"), s.indicadorAcidente.trimmed()),
                  elemento(12, QStringLiteral("motivoEncerramento"), s.motivoEncerramento.trimmed())}));
}

void DEzuvUDU::fechaDadosSaidaInternacao()
{
    grava(fecha(10, QStringLiteral("dadosSaidaInternacao")));
}

void DEzuvUDU::abreProcedimentosExecutadosResumoInternacao()
{
    grava(abre(10, QStringLiteral("procedimentosExecutados")));
}

// Opens one procedure inside the group at 10. geraProcedimentoResumoInternacao and the team
// members go between this call and fechaProcedimentoExecutadoResumoInternacao, once round for each
// procedure.
void DEzuvUDU::abreProcedimentoExecutadoResumoInternacao()
{
    grava(abre(12, QStringLiteral("procedimentoExecutado")));
}

void DEzuvUDU::geraProcedimentoResumoInternacao()
{
    // The texts go out one by one, not joined into a single write as in the fee guide.
    for (const QString& texto : textosProcedimento(14, WS_UNIDADE::guiaInternacao(mensagemTISS).procedimentosExecutados, FormaProcedimento::Internacao))
        grava(texto);
}

// Writes one team member, and both wrappers are repeated with each call. The member's own fields
// therefore start at 18, four columns deeper than the outer wrapper at 14.
void DEzuvUDU::geraEquipeResumoInternacao()
{
    grava(linhas({abre(14, QStringLiteral("identEquipe")), abre(16, QStringLiteral("identificacaoEquipe")),
                  grupoEquipe(18, WS_UNIDADE::guiaInternacao(mensagemTISS).procedimentosExecutados.identEquipe, true),
                  fecha(16, QStringLiteral("identificacaoEquipe")), fecha(14, QStringLiteral("identEquipe"))}));
}

void DEzuvUDU::fechaProcedimentoExecutadoResumoInternacao()
{
    grava(fecha(12, QStringLiteral("procedimentoExecutado")));
}

void DEzuvUDU::fechaProcedimentosExecutadosResumoInternacao()
{
    grava(fecha(10, QStringLiteral("procedimentosExecutados")));
}

void DEzuvUDU::geraValorTotalResumoInternacao(bool qualquerValor)
{
    grava(grupoValorTotal(10, WS_UNIDADE::guiaInternacao(mensagemTISS).valorTotal, qualquerValor));
}

void DEzuvUDU::abreOutrasDespesasResumoInternacao()
{
    grava(abre(10, QStringLiteral("outrasDespesas")));
}

// Writes one expense, to be called once per item between the opening and closing of
// outrasDespesas.
void DEzuvUDU::geraOutrasDespesasResumoInternacao()
{
    const ToutrasDespesas& d = WS_UNIDADE::guiaInternacao(mensagemTISS).outrasDespesas;
    // The 4 is the number of decimals of the quantity. These texts leave the despesa element open,
    // which is why its closing tag is written below.
    for (const QString& texto : textosDespesa(12, d, 4))
        grava(texto);
    // The linked item has to go in before the closing tag. Zero or a negative number means no link
    // and is left out, while 3 is written as "3", provided the version is 3.04 or later.
    if (versao304() && d.itemVinculado > 0)
        grava(elemento(14, QStringLiteral("itemVinculado"), QString::number(d.itemVinculado)));
    grava(fecha(12, QStringLiteral("despesa")));
}

void DEzuvUDU::fechaOutrasDespesasResumoInternacao()
{
    grava(fecha(10, QStringLiteral("outrasDespesas")));
}

void DEzuvUDU::fechaGuiaResumoInternacao()
{
    const TguiaResumoInternacao& g = WS_UNIDADE::guiaInternacao(mensagemTISS);
    // Must be written before fechaGuia receives the closing tag, or it would fall outside the
    // guide; a blank observation leaves no element.
    if (!g.observacao.trimmed().isEmpty())
        grava(elemento(10, QStringLiteral("observacao"), maiusculo(g.observacao)));
    fechaGuia(fecha(8, QStringLiteral("guiaResumoInternacao")));
}
