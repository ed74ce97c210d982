// The chemotherapy annex in its two forms: inside the annex batch of a message file, and
// inside `anexoClinico` of the SP/SADT authorization request. The SOAP form reads its own
// annex, sets its opening groups four columns deeper, has no biometric identification in
// the beneficiary and folds the therapeutic plan; the rest is written by the same code.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// The columns of the header, beneficiary, physician and diagnosis groups in each form.
int recuoGrupos(bool soap)
{
    // Callers add 2 or 4 to this base for nested elements: peso, at n + 2, starts at column 12 in
    // the file form and at 16 in the SOAP form.
    return soap ? 14 : 10;
}

}  // namespace WS_UNIDADE
}  // namespace

// The two forms read separate trees, so the flag must stay the same through a whole annex. Mixing
// it would combine data from two requests and change the columns midway.
TanexoSolicitacaoQuimio& DEzuvUDU::anexoQuimio(bool soap)
{
    if (soap)
        return webserviceTISS.solicitacaoProcedimento.solicitacaoSP_SADT.anexoClinico.solicitacaoQuimioterapia;
    return mensagemTISS.prestadorParaOperadora.loteAnexos.anexosGuiasTiss.anexoSolicitacaoQuimio;
}

// A lower bound, so later versions also pass, which relies on the version constants being in
// ascending order. It decides on tumor, nodulo and metastase, on unidadeMedida and on
// diasCicloAtual.
bool DEzuvUDU::versao303() const
{
    return XMLConfig.versionXSD >= v3_03_00;
}

void DEzuvUDU::gravaComplementaresQuimio(bool soap)
{
    const TdadosComplementaresBeneficiario& d = anexoQuimio(soap).dadosComplementaresBeneficiario;
    const int n = WS_UNIDADE::recuoGrupos(soap);
    grava(linhas({abre(n, QStringLiteral("dadosComplementaresBeneficiario")),
                  elemento(n + 2, QStringLiteral("peso"), decimalTISS(d.peso)),
                  elemento(n + 2, QStringLiteral("altura"), decimalTISS(d.altura)),
                  elemento(n + 2, QStringLiteral("superficieCorporal"), decimalTISS(d.superficieCorporal)),
                  elemento(n + 2, QStringLiteral("idade"), QString::number(d.idade)),
                  elemento(n + 2, QStringLiteral("sexo"), d.sexo.trimmed()),
                  fecha(n, QStringLiteral("dadosComplementaresBeneficiario"))}));
}

// Opens two nested groups and leaves both open. gravaCIDQuimio then adds the codes inside
// diagQuimio, and fechaDiagnosticoQuimio writes the remaining fields and closes both, so the three
// must run in that order.
void DEzuvUDU::abreDiagnosticoQuimio(bool soap)
{
    const int n = WS_UNIDADE::recuoGrupos(soap);
    QStringList l{abre(n, QStringLiteral("diagnosticoOncologicoQuimioterapia")), abre(n + 2, QStringLiteral("diagQuimio"))};
    dataSeHouver(l, n + 4, QStringLiteral("dataDiagnostico"),
                                   anexoQuimio(soap).diagnosticoOncologicoQuimioterapia.diagQuimio.dataDiagnostico);
    grava(linhas(l));
}

// Writes one code per call from a single field, so several diagnoses need the field refilled
// between calls. A code that is empty after maiusculo writes nothing, not even an empty element.
void DEzuvUDU::gravaCIDQuimio(bool soap)
{
    const QString cid = maiusculo(anexoQuimio(soap).diagnosticoOncologicoQuimioterapia.diagQuimio.diagnosticoCID);
    if (!cid.isEmpty())
        grava(elemento(WS_UNIDADE::recuoGrupos(soap) + 4, QStringLiteral("diagnosticoCID"), cid));
}

// Finishes what abreDiagnosticoQuimio opened, and must come after the last code because
// estadiamento and its siblings follow the codes inside diagQuimio. The column shows the level: in
// the SOAP form estadiamento sits at 18, inside diagQuimio, and tipoQuimioterapia at 16, beside
// it.
void DEzuvUDU::fechaDiagnosticoQuimio(bool soap)
{
    const TdiagnosticoOncologicoQuimioterapia& o = anexoQuimio(soap).diagnosticoOncologicoQuimioterapia;
    const TdiagnosticoOncologico& d = o.diagQuimio;
    const int n = WS_UNIDADE::recuoGrupos(soap);
    QStringList l{elemento(n + 4, QStringLiteral("estadiamento"), d.estadiamento.trimmed()),
                  elemento(n + 4, QStringLiteral("finalidade"), d.finalidade.trimmed()),
                  elemento(n + 4, QStringLiteral("ecog"), d.ecog.trimmed())};
    elementoSeHouver(l, n + 4, QStringLiteral("diagnosticoHispatologico"), maiusculo(d.diagnosticoHispatologico));
    elementoSeHouver(l, n + 4, QStringLiteral("infoRelevantes"), maiusculo(d.infoRelevantes));
    l << fecha(n + 2, QStringLiteral("diagQuimio"));
    // These three belong to the outer group, so they are taken from o, not d, and are added after
    // diagQuimio is closed. Before 3.03.00 the elements are absent rather than empty.
    if (versao303())
        l << elemento(n + 2, QStringLiteral("tumor"), o.tumor.trimmed()) << elemento(n + 2, QStringLiteral("nodulo"), o.nodulo.trimmed())
          << elemento(n + 2, QStringLiteral("metastase"), o.metastase.trimmed());
    // The therapeutic plan passes through removeAcentos in the SOAP form alone; the file form
    // trims it and otherwise leaves the text as typed.
    l << elemento(n + 2, QStringLiteral("tipoQuimioterapia"), o.tipoQuimioterapia.trimmed())
      << elemento(n + 2, QStringLiteral("planoTerapeutico"), soap ? removeAcentos(o.planoTerapeutico).trimmed() : o.planoTerapeutico.trimmed())
      << fecha(n, QStringLiteral("diagnosticoOncologicoQuimioterapia"));
    grava(linhas(l));
}

// Writes one drug from the single drogasSolicitadas record, which has to be refilled between
// calls. The columns are fixed at 12, 14 and 16 for both forms, because the enclosing
// drogasSolicitadas is opened at column 10 in both; the flag just picks the source annex.
void DEzuvUDU::gravaDrogaQuimio(bool soap)
{
    const TdrogasSolicitadas& d = anexoQuimio(soap).drogasSolicitadas;
    QStringList l{abre(12, QStringLiteral("drogaSolicitada")),
                  elemento(14, QStringLiteral("dataProvavel"), dataTISS(d.dataProvavel)),
                  abre(14, QStringLiteral("identificacao")),
                  elemento(16, QStringLiteral("codigoTabela"), d.identificacao.codigoTabela.trimmed()),
                  elemento(16, QStringLiteral("codigoProcedimento"), d.identificacao.codigoProcedimento.trimmed()),
                  elemento(16, QStringLiteral("descricaoProcedimento"), removeAcentos(d.identificacao.descricaoProcedimento).trimmed()),
                  fecha(14, QStringLiteral("identificacao")),
                  elemento(14, QStringLiteral("qtDoses"), quantidadeTISS(d.qtDoses, QStringLiteral("qtDoses")))};
    // unidadeMedida has to stay between qtDoses and viaAdministracao, which is why the list is
    // built in two parts around this test.
    if (versao303())
        l << elemento(14, QStringLiteral("unidadeMedida"), d.unidadeMedida.trimmed());
    l << elemento(14, QStringLiteral("viaAdministracao"), d.viaAdministracao.trimmed())
      << elemento(14, QStringLiteral("frequencia"), QString::number(d.frequencia)) << fecha(12, QStringLiteral("drogaSolicitada"));
    grava(linhas(l));
}

// The names of the area and date elements are passed in because the shared group does not fix
// them. No column is passed, so the layout is the same in both forms.
void DEzuvUDU::gravaTratamentosQuimio(bool soap)
{
    const TtratamentosAnterioresQuimio& t = anexoQuimio(soap).tratamentosAnteriores;
    grava(grupoTratamentosAnteriores(t.cirurgia, t.dataCirurgia, QStringLiteral("areaIrradiada"), t.areaIrradiada,
                                     QStringLiteral("dataIrradiacao"), t.dataIrradiacao));
}

// Writes the closing fields of the annex, after the drugs and earlier treatments. diasCicloAtual
// goes between cicloAtual and intervaloCiclos, so the version test splits the list there.
void DEzuvUDU::gravaCiclosQuimio(bool soap)
{
    const TanexoSolicitacaoQuimio& a = anexoQuimio(soap);
    QStringList l{elemento(10, QStringLiteral("numeroCiclos"), QString::number(a.numeroCiclos)),
                  elemento(10, QStringLiteral("cicloAtual"), QString::number(a.cicloAtual))};
    if (versao303())
        l << elemento(10, QStringLiteral("diasCicloAtual"), QString::number(a.diasCicloAtual));
    l << elemento(10, QStringLiteral("intervaloCiclos"), QString::number(a.intervaloCiclos));
    elementoSeHouver(l, 10, QStringLiteral("observacao"), maiusculo(a.observacao));
    // The file form ends its annex element here. In the SOAP form the enclosing element is
    // solicitacaoQuimioterapia, which stays open until WSfechaSolicitacaoQuimioSADT.
    if (!soap)
        l << fecha(8, QStringLiteral("anexoSolicitacaoQuimio"));
    grava(linhas(l));
}

// The file form.

void DEzuvUDU::abreAnexoSolicitacaoQuimio() { grava(abre(8, QStringLiteral("anexoSolicitacaoQuimio"))); }
void DEzuvUDU::geraCabecalhoAnexoSolicitacaoQuimio() { grava(grupoCabecalhoAnexo(anexoQuimio(false).cabecalhoAnexo)); }
void DEzuvUDU::geraDadosBeneficiarioAnexoSolicitacaoQuimio() { gravaBeneficiario(10, anexoQuimio(false).dadosBeneficiario, true); }
void DEzuvUDU::geraDadosComplementaresBeneficiarioAnexoSolicitacaoQuimio() { gravaComplementaresQuimio(false); }
void DEzuvUDU::geraMedicoSolicitanteAnexoSolicitacaoQuimio()
{
    grava(grupoSolicitanteAnexo(QStringLiteral("medicoSolicitante"), anexoQuimio(false).medicoSolicitante));
}
void DEzuvUDU::abreDiagnosticoOncologicoQuimioterapia() { abreDiagnosticoQuimio(false); }
void DEzuvUDU::geraDiagnosticoCIDQuimioterapia() { gravaCIDQuimio(false); }
void DEzuvUDU::fechaDiagnosticoOncologicoQuimioterapia() { fechaDiagnosticoQuimio(false); }
// Stays open across the calls to geraDrogasSolicitadasQuimio, one per drug, and must be closed
// before the earlier treatments are written.
void DEzuvUDU::abreDrogasSolicitadasQuimio() { grava(abre(10, QStringLiteral("drogasSolicitadas"))); }
void DEzuvUDU::geraDrogasSolicitadasQuimio() { gravaDrogaQuimio(false); }
void DEzuvUDU::fechaDrogasSolicitadasQuimio() { grava(fecha(10, QStringLiteral("drogasSolicitadas"))); }
void DEzuvUDU::geraTratamentosAnterioresQuimio() { gravaTratamentosQuimio(false); }
// Not just a closing tag: the cycle counts and the observation are written here too, so they must
// be filled in before this call.
void DEzuvUDU::fechaAnexoSolicitacaoQuimio() { gravaCiclosQuimio(false); }

// The SOAP form, inside the SP/SADT request.

void DEzuvUDU::WSabreAnexoClinicoSADT() { grava(abre(10, QStringLiteral("anexoClinico"))); }
// Must follow WSabreAnexoClinicoSADT, whose element encloses this one. The groups that come next
// start at column 14, one level further in.
void DEzuvUDU::WSabreSolicitacaoQuimioSADT() { grava(abre(12, QStringLiteral("solicitacaoQuimioterapia"))); }
// The 14 is the same base that recuoGrupos(true) returns, so a change to one needs the other
// changed as well. The beneficiary and physician calls below pass it too.
void DEzuvUDU::WSgeraCabecalhoAnexoSolicitacaoQuimio() { grava(grupoCabecalhoAnexo(anexoQuimio(true).cabecalhoAnexo, 14)); }
void DEzuvUDU::WSgeraBeneficiarioAnexoSolicitacaoQuimio()
{
    // The last argument, which the file form leaves at its default, is what drops the biometric
    // identification here.
    gravaBeneficiario(14, anexoQuimio(true).dadosBeneficiario, true, false);
}
void DEzuvUDU::WSgeraDadosComplementaresBeneficiarioAnexoSolicitacaoQuimio() { gravaComplementaresQuimio(true); }
void DEzuvUDU::WSgeraMedicoSolicitanteAnexoSolicitacaoQuimio()
{
    grava(grupoSolicitanteAnexo(QStringLiteral("medicoSolicitante"), anexoQuimio(true).medicoSolicitante, 14));
}
void DEzuvUDU::WSabreDiagnosticoOncologicoQuimioterapia() { abreDiagnosticoQuimio(true); }
void DEzuvUDU::WSgeraDiagnosticoCIDQuimioterapia() { gravaCIDQuimio(true); }
void DEzuvUDU::WSfechaDiagnosticoOncologicoQuimioterapia() { fechaDiagnosticoQuimio(true); }
// Opened at column 10, as in the file form, to match the fixed columns of gravaDrogaQuimio.
void DEzuvUDU::WSabreDrogasSolicitadasQuimio() { grava(abre(10, QStringLiteral("drogasSolicitadas"))); }
void DEzuvUDU::WSgeraDrogasSolicitadasQuimio() { gravaDrogaQuimio(true); }
void DEzuvUDU::WSfechaDrogasSolicitadasQuimio() { grava(fecha(10, QStringLiteral("drogasSolicitadas"))); }
void DEzuvUDU::WSgeraTratamentosAnterioresQuimio() { gravaTratamentosQuimio(true); }
// Writes the cycle fields but closes no element. WSfechaSolicitacaoQuimioSADT and then
// WSfechaAnexoClinicoSADT must follow, inner element first, or the request is left with unclosed
// tags.
void DEzuvUDU::WSfechaAnexoSolicitacaoQuimio() { gravaCiclosQuimio(true); }
void DEzuvUDU::WSfechaSolicitacaoQuimioSADT() { grava(fecha(12, QStringLiteral("solicitacaoQuimioterapia"))); }
void DEzuvUDU::WSfechaAnexoClinicoSADT() { grava(fecha(10, QStringLiteral("anexoClinico"))); }
