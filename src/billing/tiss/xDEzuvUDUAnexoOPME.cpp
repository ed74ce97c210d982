// The OPME annex inside the annex batch: the shared opening groups, the justification and
// one item per call. Its observation element is "Observacao", capital O, as the schema
// names it.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

// Returns a reference into the message tree, not a copy, so a call made later in the sequence
// writes whatever the annex holds at that moment.
TanexoSolicitacaoOPME& DEzuvUDU::anexoOPME()
{
    return mensagemTISS.prestadorParaOperadora.loteAnexos.anexosGuiasTiss.anexoSolicitacaoOPME;
}

void DEzuvUDU::abreAnexoSolicitacaoOPME()
{
    grava(abre(8, QStringLiteral("anexoSolicitacaoOPME")));
}

void DEzuvUDU::geraCabecalhoAnexoSolicitacaoOPME()
{
    grava(grupoCabecalhoAnexo(anexoOPME().cabecalhoAnexo));
}

void DEzuvUDU::geraDadosBeneficiarioAnexoSolicitacaoOPME()
{
    gravaBeneficiario(10, anexoOPME().dadosBeneficiario, true);
}

void DEzuvUDU::geraProfissionalSolicitanteOPME()
{
    grava(grupoSolicitanteAnexo(QStringLiteral("profissionalSolicitante"), anexoOPME().profissionalSolicitante));
}

// Runs once, after the opening groups and before the first item. It leaves opmeSolicitadas open,
// so the items written by geraOPMESolicitadasOPME land inside it until fechaOPMESolicitadasOPME
// closes it.
void DEzuvUDU::abreOPMESolicitadasOPME()
{
    const TanexoSolicitacaoOPME& a = anexoOPME();
    QStringList l{elemento(10, QStringLiteral("justificativaTecnica"), maiusculo(a.justificativaTecnica))};
    elementoSeHouver(l, 10, QStringLiteral("especificacaoMaterial"), maiusculo(a.especificacaoMaterial));
    l << abre(10, QStringLiteral("opmeSolicitadas"));
    grava(linhas(l));
}

// The annex holds a single opmeSolicitadas record, not a list. To write several items, the record
// has to be refilled before each call; a second call without that repeats the same item.
void DEzuvUDU::geraOPMESolicitadasOPME()
{
    const TopmeSolicitadas& o = anexoOPME().opmeSolicitadas;
    grava(abre(12, QStringLiteral("opmeSolicitada")));
    grava(linhas({abre(14, QStringLiteral("identificacaoOPME")),
                  elemento(16, QStringLiteral("codigoTabela"), o.identificacaoOPME.codigoTabela.trimmed()),
                  elemento(16, QStringLiteral("codigoProcedimento"), o.identificacaoOPME.codigoProcedimento.trimmed()),
                  elemento(16, QStringLiteral("descricaoProcedimento"), maiusculo(o.identificacaoOPME.descricaoProcedimento)),
                  fecha(14, QStringLiteral("identificacaoOPME"))}));
    QStringList l{elemento(14, QStringLiteral("opcaoFabricante"), o.opcaoFabricante.trimmed()),
                  elemento(14, QStringLiteral("quantidadeSolicitada"), QString::number(o.quantidadeSolicitada))};
    // A value that is not above a default-built Currency leaves the element out altogether instead
    // of writing it as an amount.
    if (o.valorSolicitado > util::Currency())
        l << elemento(14, QStringLiteral("valorSolicitado"), quantidadeTISS(o.valorSolicitado, QStringLiteral("valorSolicitado")));
    elementoSeHouver(l, 14, QStringLiteral("registroANVISA"), maiusculo(o.registroANVISA));
    // The cut comes after maiusculo, so the limit applies to the text as written. A 45-character
    // result is shortened to 30 when versao30202() holds and otherwise goes out whole, as it is
    // under 60.
    elementoSeHouver(l, 14, QStringLiteral("codigoRefFabricante"), maiusculo(o.codigoRefFabricante).left(versao30202() ? 30 : 60));
    elementoSeHouver(l, 14, QStringLiteral("autorizacaoFuncionamento"), maiusculo(o.autorizacaoFuncionamento));
    l << fecha(12, QStringLiteral("opmeSolicitada"));
    grava(linhas(l));
}

void DEzuvUDU::fechaOPMESolicitadasOPME()
{
    grava(fecha(10, QStringLiteral("opmeSolicitadas")));
}

// The observation is read here, at the close, so it may still be set while the items are being
// written. It follows the items because opmeSolicitadas has to be closed before this call.
void DEzuvUDU::fechaAnexoSolicitacaoOPME()
{
    const QString observacao = maiusculo(anexoOPME().observacao);
    QStringList l;
    elementoSeHouver(l, 10, QStringLiteral("Observacao"), observacao);
    l << fecha(8, QStringLiteral("anexoSolicitacaoOPME"));
    grava(linhas(l));
}
