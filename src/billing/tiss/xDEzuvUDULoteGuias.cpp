// The guide batch frame and the SP/SADT guide: one call per element group, in the order a
// caller walks its guides, procedures, team members and expenses.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// One record serves the whole batch: the caller loads a guide, a procedure, a team member or an
// expense into it and then makes the matching call.
const TguiaSP_SADT& guiaSADT(const TmensagemTISS& m)
{
    return m.prestadorParaOperadora.loteGuias.guiasTISS.guiaSP_SADT;
}

}  // namespace WS_UNIDADE
}  // namespace

// Starts the batch state that admiteGuia consults: no kind chosen yet, no guides counted, no
// numbers seen. The first admitted guide then fixes the kind. A batch that was sent must go
// through registraLoteEnviado before the next one opens, because its guide numbers are dropped
// here.
void DEzuvUDU::abreLoteGuias()
{
    abrePrestadorParaOperadora();
    loteAberto_ = true;
    tipoLote_.reset();
    guiasNoLote_ = 0;
    guiasDoLote_.clear();
    grava(linhas({abre(4, QStringLiteral("loteGuias")),
                  elemento(6, QStringLiteral("numeroLote"), removeAcentos(mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote.trimmed())),
                  abre(6, QStringLiteral("guiasTISS"))}));
}

// Closes in the reverse order of opening. The guide numbers stay in guiasDoLote_ for
// registraLoteEnviado; just the open mark falls, after which admiteGuia lets a guide pass
// unchecked.
void DEzuvUDU::fechaLoteGuias()
{
    grava(linhas({fecha(6, QStringLiteral("guiasTISS")), fecha(4, QStringLiteral("loteGuias"))}));
    fechaPrestadorParaOperadora();
    loteAberto_ = false;
}

// The element's name has a hyphen where the C++ field has an underscore, and fechaGuiaSADT has to
// repeat it exactly. The header must be loaded before this call, as its number and registration
// decide the admission.
void DEzuvUDU::abreGuiaSADT()
{
    const TcabecalhoGuia& c = WS_UNIDADE::guiaSADT(mensagemTISS).cabecalhoGuia;
    abreGuia(TipoGuia::SADT, c.numeroGuiaPrestador, c.registroANS, QStringLiteral("guiaSP-SADT"));
}

void DEzuvUDU::geraCabecalhoSADT()
{
    const TcabecalhoGuia& c = WS_UNIDADE::guiaSADT(mensagemTISS).cabecalhoGuia;
    QStringList l{abre(10, QStringLiteral("cabecalhoGuia")),
                  elemento(12, QStringLiteral("registroANS"), completaZeros(removeAcentos(c.registroANS.trimmed()), 6)),
                  elemento(12, QStringLiteral("numeroGuiaPrestador"), removeAcentos(c.numeroGuiaPrestador.trimmed()))};
    if (!c.guiaPrincipal.trimmed().isEmpty())
        l << elemento(12, QStringLiteral("guiaPrincipal"), removeAcentos(c.guiaPrincipal.trimmed()));
    l << fecha(10, QStringLiteral("cabecalhoGuia"));
    grava(linhas(l));
}

// One informed field is enough to write the group: with just a password given, grupoAutorizacao is
// still called, and the other three fields are left for it to handle.
void DEzuvUDU::geraAutorizacaoSADT()
{
    const TdadosAutorizacaoSADT& a = WS_UNIDADE::guiaSADT(mensagemTISS).dadosAutorizacao;
    // A guide without any authorization value has no authorization group at all.
    if (a.numeroGuiaOperadora.trimmed().isEmpty() && !dataInformada(a.dataAutorizacao) && a.senha.trimmed().isEmpty() &&
        !dataInformada(a.dataValidadeSenha))
        return;
    grava(grupoAutorizacao(10, a, false));
}

void DEzuvUDU::geraBeneficiarioSADT()
{
    gravaBeneficiario(10, WS_UNIDADE::guiaSADT(mensagemTISS).dadosBeneficiario, true);
}

// The two inner groups come ready made as text, at column 12, and are set between the tags at
// column 10.
void DEzuvUDU::geraSolicitanteSADT()
{
    const TdadosSolicitante& s = WS_UNIDADE::guiaSADT(mensagemTISS).dadosSolicitante;
    grava(linhas({abre(10, QStringLiteral("dadosSolicitante")),
                  grupoContratado(12, QStringLiteral("contratadoSolicitante"), s.contratadoSolicitante),
                  grupoProfissional(12, QStringLiteral("profissionalSolicitante"), s.profissionalSolicitante),
                  fecha(10, QStringLiteral("dadosSolicitante"))}));
}

void DEzuvUDU::geraDadosSolicitacaoSADT()
{
    const TdadosSolicitacao& s = WS_UNIDADE::guiaSADT(mensagemTISS).dadosSolicitacao;
    QStringList l{abre(10, QStringLiteral("dadosSolicitacao"))};
    if (dataInformada(s.dataSolicitacao))
        l << elemento(12, QStringLiteral("dataSolicitacao"), dataTISS(s.dataSolicitacao));
    // Written even when blank, unlike the date before it and the clinical indication after it.
    l << elemento(12, QStringLiteral("caraterAtendimento"), s.caraterAtendimento.trimmed());
    if (!s.indicacaoClinica.trimmed().isEmpty())
        l << elemento(12, QStringLiteral("indicacaoClinica"), maiusculo(s.indicacaoClinica));
    l << fecha(10, QStringLiteral("dadosSolicitacao"));
    grava(linhas(l));
}

void DEzuvUDU::geraDadosExecutanteSADT()
{
    grava(grupoExecutante(10, WS_UNIDADE::guiaSADT(mensagemTISS).dadosExecutante));
}

// The first two fields are written whatever they hold; the kind of consultation and the reason for
// closing appear when they have text.
void DEzuvUDU::geraDadosAtendimentoSADT()
{
    const TdadosAtendimento& a = WS_UNIDADE::guiaSADT(mensagemTISS).dadosAtendimento;
    QStringList l{abre(10, QStringLiteral("dadosAtendimento")),
                  elemento(12, QStringLiteral("tipoAtendimento"), a.tipoAtendimento.trimmed()),
                  elemento(12, QStringLiteral("indicacaoAcidente"), a.indicacaoAcidente.trimmed())};
    if (!a.tipoConsulta.trimmed().isEmpty())
        l << elemento(12, QStringLiteral("tipoConsulta"), a.tipoConsulta.trimmed());
    if (!a.motivoEncerramento.trimmed().isEmpty())
        l << elemento(12, QStringLiteral("motivoEncerramento"), a.motivoEncerramento.trimmed());
    l << fecha(10, QStringLiteral("dadosAtendimento"));
    grava(linhas(l));
}

// Two levels are needed here: this group opens once per guide, and inside it each procedure has
// its own procedimentoExecutado, opened and closed by the methods below. The team members go in
// before the procedure is closed.
void DEzuvUDU::abreProcedimentosExecutadosSADT()
{
    grava(abre(10, QStringLiteral("procedimentosExecutados")));
}

void DEzuvUDU::abreProcedimentoExecutadoSADT()
{
    grava(abre(12, QStringLiteral("procedimentoExecutado")));
}

// The procedure comes as several texts, each with a write of its own; their order in the list is
// their order in the message.
void DEzuvUDU::geraProcedimentoSADT()
{
    for (const QString& texto : textosProcedimento(14, WS_UNIDADE::guiaSADT(mensagemTISS).procedimentosExecutados, FormaProcedimento::SADT))
        grava(texto);
}

// Each call writes a complete equipeSadt for one member, so a team of three takes three calls with
// the record refilled between them.
void DEzuvUDU::geraEquipeSADT()
{
    grava(linhas({abre(14, QStringLiteral("equipeSadt")),
                  grupoEquipe(16, WS_UNIDADE::guiaSADT(mensagemTISS).procedimentosExecutados.equipeSadt, false),
                  fecha(14, QStringLiteral("equipeSadt"))}));
}

void DEzuvUDU::fechaProcedimentoExecutadoSADT()
{
    grava(fecha(12, QStringLiteral("procedimentoExecutado")));
}

void DEzuvUDU::fechaProcedimentosExecutadosSADT()
{
    grava(fecha(10, QStringLiteral("procedimentosExecutados")));
}

// Opened once for all expenses of the guide; geraDespesaSADT then runs for each of them, before
// fechaOutrasDespesasSADT.
void DEzuvUDU::abreOutrasDespesasSADT()
{
    grava(abre(10, QStringLiteral("outrasDespesas")));
}

void DEzuvUDU::geraDespesaSADT()
{
    // Two texts are expected, since at(0) and at(1) are read without a check of the list's size.
    // The closing tag of despesa goes out with the second; its opening is not written here and has
    // to come with the first.
    const QStringList textos = textosDespesa(12, WS_UNIDADE::guiaSADT(mensagemTISS).outrasDespesas, 2);
    grava(textos.at(0));
    grava(linhas({textos.at(1), fecha(12, QStringLiteral("despesa"))}));
}

void DEzuvUDU::fechaOutrasDespesasSADT()
{
    grava(fecha(10, QStringLiteral("outrasDespesas")));
}

// The remark comes before the totals in the guide, so it is written first, and left out when
// blank. qualquerValor is the caller's choice and is handed on to grupoValorTotal as it stands.
void DEzuvUDU::geraValorTotalSADT(bool qualquerValor)
{
    const TguiaSP_SADT& g = WS_UNIDADE::guiaSADT(mensagemTISS);
    if (!g.observacao.trimmed().isEmpty())
        grava(elemento(10, QStringLiteral("observacao"), maiusculo(g.observacao)));
    grava(grupoValorTotal(10, g.valorTotal, qualquerValor));
}

// Must follow every item of the guide: fechaGuia compares the stored total, if there is one,
// before it writes this closing tag.
void DEzuvUDU::fechaGuiaSADT()
{
    fechaGuia(fecha(8, QStringLiteral("guiaSP-SADT")));
}
