// The consultation guide: its own header group with the operator's number and validation
// codes after it, and an executant group that holds the CNES.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// Writes one consultation guide from the message's current guiaConsulta record, which this helper
// returns by reference, without a copy. abreGuiaConsulta starts the guide, the methods between add
// their groups at indentation 10, and fechaGuiaConsulta ends it. They write as they are called, so
// the order of calls is the order in the document. The record must stay filled until the guide is
// closed, because the closing method still reads the observation from it.
const TguiaConsulta& guiaConsulta(const TmensagemTISS& m)
{
    return m.prestadorParaOperadora.loteGuias.guiasTISS.guiaConsulta;
}

}  // namespace WS_UNIDADE
}  // namespace

void DEzuvUDU::abreGuiaConsulta()
{
    // abreGuia also receives the provider's guide number and the registry number, so the header
    // fields must be filled before the guide is opened, not just before the header is written.
    abreGuia(TipoGuia::Consulta, WS_UNIDADE::guiaConsulta(mensagemTISS).cabecalhoConsulta.numeroGuiaPrestador,
             WS_UNIDADE::guiaConsulta(mensagemTISS).cabecalhoConsulta.registroANS,
             QStringLiteral("guiaConsulta"));
}

void DEzuvUDU::geraCabecalhoGuiaConsulta()
{
    const TguiaConsulta& g = WS_UNIDADE::guiaConsulta(mensagemTISS);
    // The registry number loses its accents and outer blanks, then is filled with zeros to a width
    // of six.
    QStringList l{abre(10, QStringLiteral("cabecalhoConsulta")),
                  elemento(12, QStringLiteral("registroANS"), completaZeros(removeAcentos(g.cabecalhoConsulta.registroANS.trimmed()), 6)),
                  elemento(12, QStringLiteral("numeroGuiaPrestador"), g.cabecalhoConsulta.numeroGuiaPrestador.trimmed()),
                  fecha(10, QStringLiteral("cabecalhoConsulta"))};
    // From here on the elements are siblings of the header group, at 10 and not 12, and an empty
    // one is left out.
    if (!g.numeroGuiaOperadora.trimmed().isEmpty())
        l << elemento(10, QStringLiteral("numeroGuiaOperadora"), g.numeroGuiaOperadora.trimmed());
    if (versao304() && !g.ausenciaCodValidacao.trimmed().isEmpty())
        l << elemento(10, QStringLiteral("ausenciaCodValidacao"), g.ausenciaCodValidacao.trimmed());
    if (versao304() && !g.CodValidacao.trimmed().isEmpty())
        l << elemento(10, QStringLiteral("codValidacao"), g.CodValidacao.trimmed());
    grava(linhas(l));
}

void DEzuvUDU::geraBeneficiarioConsulta()
{
    gravaBeneficiario(10, WS_UNIDADE::guiaConsulta(mensagemTISS).dadosBeneficiario, false);
}

void DEzuvUDU::geraContratadoExecutanteConsulta()
{
    const TdadosExecutante& e = WS_UNIDADE::guiaConsulta(mensagemTISS).contratadoExecutante;
    // The model supplies the identification line itself through getIdentificacaoContratado, so no
    // element name is given for it here.
    grava(linhas({abre(10, QStringLiteral("contratadoExecutante")), linhaDoModelo(12, e.getIdentificacaoContratado()),
                  elemento(12, QStringLiteral("nomeContratado"), maiusculo(e.nomeContratado)),
                  elemento(12, QStringLiteral("CNES"), e.CNES.trimmed()), fecha(10, QStringLiteral("contratadoExecutante"))}));
}

void DEzuvUDU::geraProfissionalExecutanteConsulta()
{
    const TguiaConsulta& g = WS_UNIDADE::guiaConsulta(mensagemTISS);
    grava(grupoProfissional(10, QStringLiteral("profissionalExecutante"), g.profissionalExecutante));
    // The accident indicator has no method of its own: it goes out right after the professional's
    // group, as its sibling, and leaving out this call would lose it too.
    grava(elemento(10, QStringLiteral("indicacaoAcidente"), g.indicacaoAcidente.trimmed()));
}

void DEzuvUDU::geraDadosAtendimentoConsulta()
{
    const TconsultaAtendimento& a = WS_UNIDADE::guiaConsulta(mensagemTISS).dadosAtendimento;
    // This write leaves dadosAtendimento open; the next one nests the procedure in it and closes
    // both. Nothing may be written between the two that does not belong to the group.
    grava(linhas({abre(10, QStringLiteral("dadosAtendimento")),
                  elemento(12, QStringLiteral("dataAtendimento"), dataTISS(a.dataAtendimento)),
                  elemento(12, QStringLiteral("tipoConsulta"), a.tipoConsulta.trimmed())}));
    grava(linhas({abre(12, QStringLiteral("procedimento")),
                  elemento(14, QStringLiteral("codigoTabela"), a.procedimento.codigoTabela.trimmed()),
                  elemento(14, QStringLiteral("codigoProcedimento"), a.procedimento.codigoProcedimento.trimmed()),
                  elemento(14, QStringLiteral("valorProcedimento"), valorTISS(a.procedimento.valorProcedimento, QStringLiteral("valorProcedimento"))),
                  fecha(12, QStringLiteral("procedimento")), fecha(10, QStringLiteral("dadosAtendimento"))}));
}

void DEzuvUDU::fechaGuiaConsulta()
{
    const TguiaConsulta& g = WS_UNIDADE::guiaConsulta(mensagemTISS);
    // The observation is the guide's last element, so it must be written before the closing tag.
    if (!g.observacao.trimmed().isEmpty())
        grava(elemento(10, QStringLiteral("observacao"), maiusculo(g.observacao)));
    // The closing tag is handed to fechaGuia instead of grava, to pair with abreGuia.
    fechaGuia(fecha(8, QStringLiteral("guiaConsulta")));
}
