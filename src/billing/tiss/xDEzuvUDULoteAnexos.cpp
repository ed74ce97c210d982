// The annex batch of a message file and the initial dental situation annex. The group
// "ct_situacaoInicial" carries that name as an element, as the published schema has it.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// The capital A matters, since XML names are case-sensitive; opening and closing both take the
// name from here.
const QString kContainerAnexos = QStringLiteral("AnexosGuiasTISS");
// Opened by abreAnexoSituacaoInicial and closed by another method,
// geraDadosComplementaresSituacaoInicial, so one constant keeps both tags equal.
const QString kGrupoSituacao = QStringLiteral("ct_situacaoInicial");

}  // namespace WS_UNIDADE
}  // namespace

// A reference into the message, not a copy: a change made through it changes what the next call
// writes.
TanexoSituacaoInicial& DEzuvUDU::anexoSituacaoInicial()
{
    return mensagemTISS.prestadorParaOperadora.loteAnexos.anexosGuiasTiss.anexoSituacaoInicial;
}

// The outer frame opens first because the batch lies inside it, and fechaLoteAnexos closes in the
// reverse order. The state of a guide batch is not touched here, so its limits on kind and number
// do not apply to annexes.
void DEzuvUDU::abreLoteAnexos()
{
    abrePrestadorParaOperadora();
    grava(linhas({abre(4, QStringLiteral("loteAnexos")),
                  elemento(6, QStringLiteral("numeroLote"),
                           removeAcentos(mensagemTISS.prestadorParaOperadora.loteAnexos.numeroLote.trimmed())),
                  abre(6, WS_UNIDADE::kContainerAnexos)}));
}

void DEzuvUDU::fechaLoteAnexos()
{
    grava(linhas({fecha(6, WS_UNIDADE::kContainerAnexos), fecha(4, QStringLiteral("loteAnexos"))}));
    fechaPrestadorParaOperadora();
}

// On return both the annex and ct_situacaoInicial are still open, ready for one
// geraDentesSituacaoClinica call per tooth.
void DEzuvUDU::abreAnexoSituacaoInicial()
{
    const TanexoSituacaoInicial& a = anexoSituacaoInicial();
    const auto texto = [](const QString& v) { return removeAcentos(v.trimmed()); };
    QStringList l{abre(8, QStringLiteral("anexoSituacaoInicial")),
                  elemento(10, QStringLiteral("registroANS"), completaZeros(texto(a.registroANS), 6)),
                  elemento(10, QStringLiteral("numeroGuiaAnexo"), texto(a.numeroGuiaAnexo)),
                  elemento(10, QStringLiteral("numeroGuiaReferenciada"), texto(a.numeroGuiaReferenciada))};
    // The operator's number is optional; the other identification elements are written even when
    // blank.
    if (!a.numeroGuiaOperadora.trimmed().isEmpty())
        l << elemento(10, QStringLiteral("numeroGuiaOperadora"), texto(a.numeroGuiaOperadora));
    l << elemento(10, QStringLiteral("nomeBeneficiario"), maiusculo(a.nomeBeneficiario))
      << elemento(10, QStringLiteral("numeroCarteira"), texto(a.numeroCarteira)) << abre(10, WS_UNIDADE::kGrupoSituacao);
    grava(linhas(l));
}

void DEzuvUDU::geraDentesSituacaoClinica()
{
    const Tdentes& d = anexoSituacaoInicial().situacaoInicial.situacaoClinica.dentes;
    grava(linhas({abre(14, QStringLiteral("dentes")),
                  elemento(16, QStringLiteral("elementoDentario"), removeAcentos(d.elementoDentario.trimmed())),
                  elemento(16, QStringLiteral("condicaoClinica"), removeAcentos(d.condicaoClinica.trimmed())),
                  fecha(14, QStringLiteral("dentes"))}));
}

// Must be called even when there is nothing to add, because it also closes ct_situacaoInicial. An
// annex with no answers and no remark gets just that closing tag here.
void DEzuvUDU::geraDadosComplementaresSituacaoInicial()
{
    const TsituacaoInicial& s = anexoSituacaoInicial().situacaoInicial;
    QStringList l;
    if (s.doencaPeriodontal != boNone)
        l << elemento(12, QStringLiteral("doencaPeriodontal"), textoLogico(s.doencaPeriodontal));
    if (s.alteracaoTecidoMole != boNone)
        l << elemento(12, QStringLiteral("alteracaoTecidoMole"), textoLogico(s.alteracaoTecidoMole));
    // The test is made on the converted text, the same text that is written.
    if (!maiusculo(s.observacao).isEmpty())
        l << elemento(12, QStringLiteral("observacao"), maiusculo(s.observacao));
    l << fecha(10, WS_UNIDADE::kGrupoSituacao);
    grava(linhas(l));
}

// Closes the outer element alone, so geraDadosComplementaresSituacaoInicial has to come first.
void DEzuvUDU::fechaAnexoSituacaoInicial()
{
    grava(fecha(8, QStringLiteral("anexoSituacaoInicial")));
}
