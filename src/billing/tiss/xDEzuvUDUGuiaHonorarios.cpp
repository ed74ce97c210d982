// The fee guide: the professionals' fees of an inpatient stay, tied to the hospital's
// admission request guide, one group per procedure with its professionals.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// Writes one fee guide from the message's current guiaHonorarios record, which this helper returns
// by reference. After the opening come the header, the references to the stay, the patient, the
// place, the executant and the billing period, and then the procedures. A procedure is opened,
// described, given its professionals and closed, all within one procedimentosRealizados group.
// Procedure and professional are single records in the message, so the caller refills them between
// calls, and the closing method adds the total and the issue date.
const TguiaHonorarios& guiaHonorarios(const TmensagemTISS& m)
{
    return m.prestadorParaOperadora.loteGuias.guiasTISS.guiaHonorarios;
}

}  // namespace WS_UNIDADE
}  // namespace

void DEzuvUDU::abreGuiaHonorarios()
{
    // The guide number and registry number are read already here, ahead of the header that prints
    // them.
    abreGuia(TipoGuia::Honorarios, WS_UNIDADE::guiaHonorarios(mensagemTISS).cabecalhoGuia.numeroGuiaPrestador,
             WS_UNIDADE::guiaHonorarios(mensagemTISS).cabecalhoGuia.registroANS,
             QStringLiteral("guiaHonorarios"));
}

void DEzuvUDU::geraCabecalhoGuiaHonorarios()
{
    const TcabecalhoGuia& c = WS_UNIDADE::guiaHonorarios(mensagemTISS).cabecalhoGuia;
    grava(linhas({abre(10, QStringLiteral("cabecalhoGuia")),
                  elemento(12, QStringLiteral("registroANS"), completaZeros(removeAcentos(c.registroANS.trimmed()), 6)),
                  elemento(12, QStringLiteral("numeroGuiaPrestador"), c.numeroGuiaPrestador.trimmed()),
                  fecha(10, QStringLiteral("cabecalhoGuia"))}));
}

// The number of the admission request goes out even when empty, as it ties the guide to the stay;
// password and operator's number appear only when filled. Together they form one write.
void DEzuvUDU::geraComplementoGuiaHonorarios()
{
    const TguiaHonorarios& g = WS_UNIDADE::guiaHonorarios(mensagemTISS);
    QStringList l{elemento(10, QStringLiteral("guiaSolicInternacao"), g.guiaSolicInternacao.trimmed())};
    if (!g.senha.trimmed().isEmpty())
        l << elemento(10, QStringLiteral("senha"), g.senha.trimmed());
    if (!g.numeroGuiaOperadora.trimmed().isEmpty())
        l << elemento(10, QStringLiteral("numeroGuiaOperadora"), g.numeroGuiaOperadora.trimmed());
    grava(linhas(l));
}

// The group is built here and not through gravaBeneficiario, as the other guides do. Because the
// flag's tag is joined by hand instead of by elemento, its value has to pass through textoXML
// explicitly, or a special character would break the XML.
void DEzuvUDU::geraBeneficiarioHonorarios()
{
    const Tbeneficiario& b = WS_UNIDADE::guiaHonorarios(mensagemTISS).beneficiario;
    // The newborn flag's tags carry a blank before the bracket, as the files already sent
    // with this guide have them; an XML reader takes them as the same element.
    grava(linhas({abre(10, QStringLiteral("beneficiario")),
                  elemento(12, QStringLiteral("numeroCarteira"), b.numeroCarteira.trimmed()),
                  elemento(12, QStringLiteral("nomeBeneficiario"), maiusculo(b.nomeBeneficiario)),
                  recuo(12) + QStringLiteral("<ans:atendimentoRN >") + textoXML(maiusculo(b.atendimentoRN)) +
                      QStringLiteral("</ans:atendimentoRN >"),
                  fecha(10, QStringLiteral("beneficiario"))}));
}

void DEzuvUDU::geraLocalContratadoHonorarios()
{
    const TlocalContratado& l = WS_UNIDADE::guiaHonorarios(mensagemTISS).localContratado;
    // The code sits one level deeper than the name: its group is at 12 and the line that
    // getCodigoContratado supplies is at 14.
    grava(linhas({abre(10, QStringLiteral("localContratado")), abre(12, QStringLiteral("codigoContratado")),
                  linhaDoModelo(14, l.getCodigoContratado()), fecha(12, QStringLiteral("codigoContratado")),
                  elemento(12, QStringLiteral("nomeContratado"), maiusculo(l.nomeContratado)),
                  elemento(12, QStringLiteral("cnes"), l.cnes.trimmed()), fecha(10, QStringLiteral("localContratado"))}));
}

void DEzuvUDU::geraContratadoExecutanteContratadoHonorarios()
{
    const TdadosContratadoExecutante& e = WS_UNIDADE::guiaHonorarios(mensagemTISS).dadosContratadoExecutante;
    grava(linhas({abre(10, QStringLiteral("dadosContratadoExecutante")),
                  elemento(12, QStringLiteral("codigonaOperadora"), e.codigonaOperadora.trimmed()),
                  elemento(12, QStringLiteral("nomeContratadoExecutante"), maiusculo(e.nomeContratadoExecutante)),
                  elemento(12, QStringLiteral("cnesContratadoExecutante"), e.cnesContratadoExecutante.trimmed()),
                  fecha(10, QStringLiteral("dadosContratadoExecutante"))}));
}

void DEzuvUDU::geraInternacaoHonorarios()
{
    const TdadosInternacaoHonorarios& d = WS_UNIDADE::guiaHonorarios(mensagemTISS).dadosInternacao;
    // This guide has dates but no times, hence the empty arguments. The check comes before the
    // group is written.
    conferePeriodo(QStringLiteral("O faturamento"), d.dataInicioFaturamento, {}, d.dataFimFaturamento, {});
    grava(linhas({abre(10, QStringLiteral("dadosInternacao")),
                  elemento(12, QStringLiteral("dataInicioFaturamento"), dataTISS(d.dataInicioFaturamento)),
                  elemento(12, QStringLiteral("dataFimFaturamento"), dataTISS(d.dataFimFaturamento)),
                  fecha(10, QStringLiteral("dadosInternacao"))}));
}

// Opened once per guide; the procedures are then written inside it, and
// fechaProcedimentosRealizadosHonorarios must follow the last of them.
void DEzuvUDU::abreProcedimentosRealizadosHonorarios()
{
    grava(abre(10, QStringLiteral("procedimentosRealizados")));
}

void DEzuvUDU::abreProcedimentoRealizadoHonorarios()
{
    grava(abre(12, QStringLiteral("procedimentoRealizado")));
}

void DEzuvUDU::geraProcedimentoHonorarios()
{
    // The procedure's texts are joined into a single write. The element stays open afterwards so
    // that the professionals can be nested in it.
    grava(linhas(textosProcedimento(14, WS_UNIDADE::guiaHonorarios(mensagemTISS).procedimentoExecutadoHonorIndiv,
                                    FormaProcedimento::Honorarios)));
}

// Writes one professional. For a team, refill the record and call again before
// fechaProcedimentoRealizadoHonorarios: two professionals give two sibling groups at indentation
// 14 inside the same procedure.
void DEzuvUDU::geraProfissionaisHonorarios()
{
    const Tprofissionais& p = WS_UNIDADE::guiaHonorarios(mensagemTISS).procedimentoExecutadoHonorIndiv.profissionais;
    // The same CPF-or-code choice as a team member of the other guides.
    TidentEquipe codigo;
    // Just the code is copied, since this object serves only to produce the code line; the other
    // fields below come straight from the professional's record.
    codigo.codProfissional = p.codProfissional;
    // Council and state are converted by conselhoTISS and codigoUFIBGE, so the record keeps the
    // form those functions take and not the code that is written.
    grava(linhas({abre(14, QStringLiteral("profissionais")),
                  elemento(16, QStringLiteral("grauParticipacao"), p.grauParticipacao.trimmed()),
                  abre(16, QStringLiteral("codProfissional")), linhaDoModelo(18, codigo.getCodProfissional()),
                  fecha(16, QStringLiteral("codProfissional")),
                  elemento(16, QStringLiteral("nomeProfissional"), maiusculo(p.nomeProfissional)),
                  elemento(16, QStringLiteral("conselhoProfissional"), conselhoTISS(p.conselhoProfissional)),
                  elemento(16, QStringLiteral("numeroConselhoProfissional"), p.numeroConselhoProfissional.trimmed()),
                  elemento(16, QStringLiteral("UF"), codigoUFIBGE(p.UF)), elemento(16, QStringLiteral("CBO"), p.CBO.trimmed()),
                  fecha(14, QStringLiteral("profissionais"))}));
}

void DEzuvUDU::fechaProcedimentoRealizadoHonorarios()
{
    grava(fecha(12, QStringLiteral("procedimentoRealizado")));
}

void DEzuvUDU::fechaProcedimentosRealizadosHonorarios()
{
    grava(fecha(10, QStringLiteral("procedimentosRealizados")));
}

void DEzuvUDU::fechaGuiaHonorarios()
{
    const TguiaHonorarios& g = WS_UNIDADE::guiaHonorarios(mensagemTISS);
    // The total is checked before the closing lines are built, so it must be set by the time the
    // guide is closed.
    confereTotalHonorarios(g.valorTotalHonorarios);
    QStringList l;
    // Here the observation comes before the total and the issue date, not at the very end as in
    // the consultation and inpatient guides.
    if (!g.observacao.trimmed().isEmpty())
        l << elemento(10, QStringLiteral("observacao"), maiusculo(g.observacao));
    l << elemento(10, QStringLiteral("valorTotalHonorarios"), valorTISS(g.valorTotalHonorarios, QStringLiteral("valorTotalHonorarios")))
      << elemento(10, QStringLiteral("dataEmissaoGuia"), dataTISS(g.dataEmissaoGuia)) << fecha(8, QStringLiteral("guiaHonorarios"));
    // The observation, total, date and closing tag reach fechaGuia as one text, where the other
    // guides write the observation on its own first.
    fechaGuia(linhas(l));
}
