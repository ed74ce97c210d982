// The dental guide: identification and authorization directly inside the guide, one group
// per procedure with its tooth or region, and the initial state of the teeth.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// The reference points into mensagemTISS itself, so each method below writes what the message
// holds at the moment of its call. Procedures and teeth have one record each, not a list: the
// caller fills the record, makes the calls for it, then fills it again for the next one.
const TguiaOdonto& guiaOdonto(const TmensagemTISS& m)
{
    return m.prestadorParaOperadora.loteGuias.guiasTISS.guiaOdonto;
}

// The decision and the content come apart here: teste decides whether the element appears, valor
// is what it carries. A state is thus tested as typed but written as its code. Spaces alone count
// as blank. The caller builds valor before the test, so its conversion also runs for a blank
// field.
void seNaoVazio(QStringList& destino, int n, const QString& nome, const QString& teste, const QString& valor)
{
    if (!teste.trimmed().isEmpty())
        destino << elemento(n, nome, valor);
}

void sePositivo(QStringList& destino, int n, const QString& nome, const util::Currency& valor, const DEzuvUDU& tiss)
{
    if (valor > util::Currency())
        destino << elemento(n, nome, nome.startsWith(QLatin1String("qtd")) ? tiss.quantidadeTISS(valor, nome) : tiss.valorTISS(valor, nome));
}

// boNone stands for a question left unanswered and adds nothing; any other value, a plain "no"
// included, is an answer and is written.
void seLogico(QStringList& destino, int n, const QString& nome, Tst_logico valor)
{
    if (valor != boNone)
        destino << elemento(n, nome, textoLogico(valor));
}

}  // namespace WS_UNIDADE
}  // namespace

// Has to come before the other calls of the guide: abreGuia decides whether the open batch admits
// it and sets the item sums back to zero. Number and registration must already be in the message,
// since the decision rests on them.
void DEzuvUDU::abreGuiaOdonto()
{
    abreGuia(TipoGuia::Odonto, WS_UNIDADE::guiaOdonto(mensagemTISS).numeroGuiaPrestador, WS_UNIDADE::guiaOdonto(mensagemTISS).registroANS,
             QStringLiteral("guiaOdonto"));
}

void DEzuvUDU::geraCabecalhoGuiaOdonto()
{
    using WS_UNIDADE::seNaoVazio;
    const TguiaOdonto& g = WS_UNIDADE::guiaOdonto(mensagemTISS);
    // These two elements are written even when blank. The registration gets the same trimming,
    // folding and filling to 6 that the batch rules apply before they compare a guide's plan with
    // the batch's.
    QStringList l{elemento(10, QStringLiteral("registroANS"), completaZeros(removeAcentos(g.registroANS.trimmed()), 6)),
                  elemento(10, QStringLiteral("numeroGuiaPrestador"), g.numeroGuiaPrestador.trimmed())};
    seNaoVazio(l, 10, QStringLiteral("numeroGuiaPrincipal"), g.numeroGuiaPrincipal, g.numeroGuiaPrincipal.trimmed());
    // A date that was not informed leaves its element out altogether, instead of writing an empty
    // one.
    if (dataInformada(g.dataAutorizacao))
        l << elemento(10, QStringLiteral("dataAutorizacao"), dataTISS(g.dataAutorizacao));
    seNaoVazio(l, 10, QStringLiteral("senhaAutorizacao"), g.senhaAutorizacao, g.senhaAutorizacao.trimmed());
    if (dataInformada(g.validadeSenha))
        l << elemento(10, QStringLiteral("validadeSenha"), dataTISS(g.validadeSenha));
    seNaoVazio(l, 10, QStringLiteral("numeroGuiaOperadora"), g.numeroGuiaOperadora, g.numeroGuiaOperadora.trimmed());
    grava(linhas(l));
}

void DEzuvUDU::geraBeneficiarioOdonto()
{
    gravaBeneficiario(10, WS_UNIDADE::guiaOdonto(mensagemTISS).dadosBeneficiario, false);
}

void DEzuvUDU::geraPlanoBeneficiarioOdonto()
{
    using WS_UNIDADE::seNaoVazio;
    const TguiaOdonto& g = WS_UNIDADE::guiaOdonto(mensagemTISS);
    // The plan is written even when blank; the three fields after it appear when they hold text.
    QStringList l{elemento(10, QStringLiteral("planoBeneficiario"), maiusculo(g.planoBeneficiario))};
    seNaoVazio(l, 10, QStringLiteral("nomeEmpresa"), g.nomeEmpresa, maiusculo(g.nomeEmpresa));
    seNaoVazio(l, 10, QStringLiteral("numeroTelefone"), g.numeroTelefone, maiusculo(g.numeroTelefone));
    seNaoVazio(l, 10, QStringLiteral("nomeTitular"), g.nomeTitular, maiusculo(g.nomeTitular));
    grava(linhas(l));
}

// The group is opened, filled and closed in a single write, so no other call may come between its
// elements. The requester's fields and most of the second executant's depend on their own text,
// one by one, while the first executant's are written whatever they hold.
void DEzuvUDU::geraProfissionaisResponsavelOdonto()
{
    using WS_UNIDADE::seNaoVazio;
    const TdadosProfissionaisResponsavel& p = WS_UNIDADE::guiaOdonto(mensagemTISS).dadosProfissionaisResponsavel;
    QStringList l{abre(10, QStringLiteral("dadosProfissionaisResponsaveis"))};
    seNaoVazio(l, 12, QStringLiteral("nomeProfSolic"), p.nomeProfSolic, maiusculo(p.nomeProfSolic));
    seNaoVazio(l, 12, QStringLiteral("croSolic"), p.croSolic, p.croSolic.trimmed());
    // The test looks at the state as typed and the element carries what codigoUFIBGE makes of it.
    seNaoVazio(l, 12, QStringLiteral("ufSolic"), p.ufSolic, codigoUFIBGE(p.ufSolic));
    seNaoVazio(l, 12, QStringLiteral("cbosSolic"), p.cbosSolic, p.cbosSolic.trimmed());
    l << elemento(12, QStringLiteral("codigoProfExec"), p.codigoProfExec.trimmed())
      << elemento(12, QStringLiteral("nomeProfExec"), maiusculo(p.nomeProfExec))
      << elemento(12, QStringLiteral("croExec"), maiusculo(p.croExec)) << elemento(12, QStringLiteral("ufExec"), codigoUFIBGE(p.ufExec));
    // Every schema version requires the executant's CNES and the second executant's CBOS.
    l << elemento(12, QStringLiteral("cnesExec"), p.cnesExec.trimmed());
    seNaoVazio(l, 12, QStringLiteral("nomeProfExec2"), p.nomeProfExec2, maiusculo(p.nomeProfExec2));
    seNaoVazio(l, 12, QStringLiteral("croExec2"), p.croExec2, p.croExec2.trimmed());
    seNaoVazio(l, 12, QStringLiteral("ufExec2"), p.ufExec2, codigoUFIBGE(p.ufExec2));
    // Stands outside the tests around it: a guide with no second executant still carries this
    // element, empty.
    l << elemento(12, QStringLiteral("cbosExec2"), p.cbosExec2.trimmed());
    l << fecha(10, QStringLiteral("dadosProfissionaisResponsaveis"));
    grava(linhas(l));
}

// Leaves the group open. For each procedure the caller goes through this method,
// geraProcSolicOdonto, geraProcedimentoOdonto and fechaProcedimentosExecutadosOdonto, in that
// order, which is the order of the elements.
void DEzuvUDU::abreProcedimentosExecutadosOdonto()
{
    QStringList l{abre(10, QStringLiteral("procedimentosExecutados"))};
    // The item's sequence number enters the group when versao304() holds; for other versions the
    // group starts directly with procSolic.
    if (versao304())
        l << elemento(12, QStringLiteral("sequencialItem"),
                      QString::number(WS_UNIDADE::guiaOdonto(mensagemTISS).procedimentosExecutados.sequencialItem));
    grava(linhas(l));
}

// The three fields are written without a test, so a blank one gives an empty element.
void DEzuvUDU::geraProcSolicOdonto()
{
    const TprocedimentoDados& p = WS_UNIDADE::guiaOdonto(mensagemTISS).procedimentosExecutados.procSolic;
    grava(linhas({abre(12, QStringLiteral("procSolic")), elemento(14, QStringLiteral("codigoTabela"), p.codigoTabela.trimmed()),
                  elemento(14, QStringLiteral("codigoProcedimento"), p.codigoProcedimento.trimmed()),
                  elemento(14, QStringLiteral("descricaoProcedimento"), maiusculo(p.descricaoProcedimento)),
                  fecha(12, QStringLiteral("procSolic"))}));
}

void DEzuvUDU::geraProcedimentoOdonto()
{
    const TprocedimentosExecutadosOdonto& p = WS_UNIDADE::guiaOdonto(mensagemTISS).procedimentosExecutados;
    // Feeds the sums that confereTotalOdonto later compares with the guide's totals. Two
    // procedures of 100.00 and 50.00 make 150.00, which valorTotalProc must then state. One call
    // per procedure: a repeated call would count its value twice.
    somaProcedimentoOdonto(p.valorProc, p.valorFranquia);
    // A tooth, when given, wins over the region; the region is written even when blank.
    const QString dente = p.denteRegiao.codDente.trimmed();
    const QString regiao = dente.isEmpty() ? elemento(14, QStringLiteral("codRegiao"), p.denteRegiao.codRegiao.trimmed())
                                           : elemento(14, QStringLiteral("codDente"), dente);
    // The last argument holds back the line end after the group, and the empty first entry of the
    // next list supplies it. The two writes belong together: changing one alone would lose or
    // double a line break.
    gravaLinha(linhas({abre(12, QStringLiteral("denteRegiao")), regiao, fecha(12, QStringLiteral("denteRegiao"))}), Modo::Acrescenta,
               false);
    QStringList l{QString()};   // the line end the group above was written without
    if (!p.denteFace.trimmed().isEmpty())
        l << elemento(12, QStringLiteral("denteFace"), p.denteFace.trimmed());
    // Zero counts as not stated and leaves the quantity out.
    if (p.qtdProc != 0)
        l << elemento(12, QStringLiteral("qtdProc"), QString::number(p.qtdProc));
    WS_UNIDADE::sePositivo(l, 12, QStringLiteral("qtdUS"), p.qtdUS, *this);
    WS_UNIDADE::sePositivo(l, 12, QStringLiteral("valorProc"), p.valorProc, *this);
    WS_UNIDADE::sePositivo(l, 12, QStringLiteral("valorFranquia"), p.valorFranquia, *this);
    WS_UNIDADE::seLogico(l, 12, QStringLiteral("autorizado"), p.autorizado);
    // Written without the dataInformada test that guards the optional dates of the guide.
    l << elemento(12, QStringLiteral("dataRealizacao"), dataTISS(p.dataRealizacao));
    grava(linhas(l));
}

void DEzuvUDU::fechaProcedimentosExecutadosOdonto()
{
    grava(fecha(10, QStringLiteral("procedimentosExecutados")));
}

// Belongs after the last procedure of the guide, because the totals are checked here against
// everything added so far.
void DEzuvUDU::geraDadosComplementaresOdonto()
{
    using WS_UNIDADE::seNaoVazio;
    const TguiaOdonto& g = WS_UNIDADE::guiaOdonto(mensagemTISS);
    QStringList l;
    if (dataInformada(g.dataTerminoTrat))
        l << elemento(10, QStringLiteral("dataTerminoTrat"), dataTISS(g.dataTerminoTrat));
    seNaoVazio(l, 10, QStringLiteral("tipoAtendimento"), g.tipoAtendimento, g.tipoAtendimento.trimmed());
    seNaoVazio(l, 10, QStringLiteral("tipoFaturamento"), g.tipoFaturamento, g.tipoFaturamento.trimmed());
    // The check does not stop the method: the totals are written below even when they differ. It
    // also sees totals that sePositivo leaves out, so a total of zero against procedures worth
    // 150.00 is reported although no element shows it.
    confereTotalOdonto(g.valorTotalProc, g.valorTotalFranquia);
    WS_UNIDADE::sePositivo(l, 10, QStringLiteral("qtdTotalUS"), g.qtdTotalUS, *this);
    WS_UNIDADE::sePositivo(l, 10, QStringLiteral("valorTotalProc"), g.valorTotalProc, *this);
    WS_UNIDADE::sePositivo(l, 10, QStringLiteral("valorTotalFranquia"), g.valorTotalFranquia, *this);
    seNaoVazio(l, 10, QStringLiteral("observacao"), g.observacao, maiusculo(g.observacao));
    grava(linhas(l));
}

// Opens two groups, odontoInicial and ct_situacaoInicial, and leaves both open. Next come
// abreSituacaoClinica, geraDentesOdonto for each tooth, fechaSituacaoClinica and at last
// fechaOdontoInicialOdonto, which closes both.
void DEzuvUDU::abreOdontoInicialOdonto()
{
    const TanexoSituacaoInicialGTO& o = WS_UNIDADE::guiaOdonto(mensagemTISS).odontoInicial;
    QStringList l{abre(10, QStringLiteral("odontoInicial")), elemento(12, QStringLiteral("numeroGuiaAnexo"), o.numeroGuiaAnexo.trimmed()),
                  elemento(12, QStringLiteral("numeroGuiaReferenciada"), o.numeroGuiaReferenciada.trimmed())};
    WS_UNIDADE::seNaoVazio(l, 12, QStringLiteral("numeroGuiaOperadora"), o.numeroGuiaOperadora, o.numeroGuiaOperadora.trimmed());
    l << abre(12, QStringLiteral("ct_situacaoInicial"));
    grava(linhas(l));
}

void DEzuvUDU::abreSituacaoClinica()
{
    grava(abre(14, QStringLiteral("situacaoClinica")));
}

// Writes the one tooth the record holds at the moment; the caller refills it between calls.
void DEzuvUDU::geraDentesOdonto()
{
    const Tdentes& d = WS_UNIDADE::guiaOdonto(mensagemTISS).odontoInicial.situacaoInicial.situacaoClinica.dentes;
    grava(linhas({abre(16, QStringLiteral("dentes")), elemento(18, QStringLiteral("elementoDentario"), d.elementoDentario.trimmed()),
                  elemento(18, QStringLiteral("condicaoClinica"), d.condicaoClinica.trimmed()), fecha(16, QStringLiteral("dentes"))}));
}

void DEzuvUDU::fechaSituacaoClinica()
{
    grava(fecha(14, QStringLiteral("situacaoClinica")));
}

// The answers on gums and soft tissue and the remark follow the teeth inside ct_situacaoInicial,
// so they are written here, just before the closings. The inner group closes first.
void DEzuvUDU::fechaOdontoInicialOdonto()
{
    const TsituacaoInicial& s = WS_UNIDADE::guiaOdonto(mensagemTISS).odontoInicial.situacaoInicial;
    QStringList l;
    WS_UNIDADE::seLogico(l, 14, QStringLiteral("doencaPeriodontal"), s.doencaPeriodontal);
    WS_UNIDADE::seLogico(l, 14, QStringLiteral("alteracaoTecidoMole"), s.alteracaoTecidoMole);
    WS_UNIDADE::seNaoVazio(l, 14, QStringLiteral("observacao"), s.observacao, s.observacao.trimmed());
    l << fecha(12, QStringLiteral("ct_situacaoInicial")) << fecha(10, QStringLiteral("odontoInicial"));
    grava(linhas(l));
}

// Ends the guide through fechaGuia, which also lifts a refusal, so that what follows is written
// again.
void DEzuvUDU::fechaGuiaOdonto()
{
    fechaGuia(fecha(8, QStringLiteral("guiaOdonto")));
}
