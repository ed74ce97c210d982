// The appeal of denials, general and dental guides, in the message file (`recursoGlosa`)
// and in the SOAP request (`loteRecursoGlosaWS`). The SOAP form reads its own batch and
// stands two columns deeper; which branches are written is the caller's choice, made by
// the methods it calls.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// The general and the dental guide differ in this outer name. The opening and the closing are
// written by different methods, in both forms, and all take the name from these constants.
const QString kGuiaGeral = QStringLiteral("guiaRecursoGlosa");
const QString kGuiaOdonto = QStringLiteral("guiaRecursoGlosaOdonto");

// The SOAP form's lines stand two columns deeper than the file's.
int desvio(bool soap)
{
    return soap ? 2 : 0;
}

// One template serves both kinds of guide, as the fields read here belong to what they share. The
// columns are the file form's plus b, so the guide's tag stands at 6 in the file and at 8 in SOAP.
// The guide's element stays open.
template <class Opcao>
QString aberturaGuia(int b, const QString& nome, const CamposRecursoGlosa<Opcao>& g)
{
    QStringList l{abre(6 + b, nome),
                  elemento(8 + b, QStringLiteral("registroANS"), completaZeros(removeAcentos(g.registroANS.trimmed()), 6)),
                  elemento(8 + b, QStringLiteral("numeroGuiaRecGlosaPrestador"), removeAcentos(g.numeroGuiaRecGlosaPrestador.trimmed())),
                  elemento(8 + b, QStringLiteral("nomeOperadora"), maiusculo(g.nomeOperadora)),
                  elemento(8 + b, QStringLiteral("objetoRecurso"), g.objetoRecurso.trimmed())};
    // The operator's number is the one optional field of this opening; the others are written even
    // when blank.
    elementoSeHouver(l, 8 + b, QStringLiteral("numeroGuiaRecGlosaOperadora"), g.numeroGuiaRecGlosaOperadora.trimmed());
    return linhas(l);
}

// Batch and protocol identify what is being appealed; after them opcaoRecurso opens and stays open
// for the branch the caller picks, until gravaFechamentoOpcaoRecurso closes it.
template <class Opcao>
QString aberturaOpcao(int b, const CamposRecursoGlosa<Opcao>& g)
{
    return linhas({elemento(8 + b, QStringLiteral("numeroLote"), g.numeroLote.trimmed()),
                   elemento(8 + b, QStringLiteral("numeroProtocolo"), g.numeroProtocolo.trimmed()), abre(8 + b, QStringLiteral("opcaoRecurso"))});
}

// Complete in itself, opening and closing included, so this branch takes a single call between the
// opening and the closing of opcaoRecurso.
QString recursoProtocolo(int b, const TrecursoProtocolo& p)
{
    return linhas({abre(10 + b, QStringLiteral("recursoProtocolo")),
                   elemento(12 + b, QStringLiteral("codigoGlosaProtocolo"), p.codigoGlosaProtocolo.trimmed()),
                   elemento(12 + b, QStringLiteral("justificativaProtocolo"), maiusculo(p.justificativaProtocolo)),
                   fecha(10 + b, QStringLiteral("recursoProtocolo"))});
}

// Returned as a list and not as joined text, so that the general item and the dental procedure can
// append it to their own lines. n is the column of the group's own tag.
QStringList procedimentoRecurso(int n, const TprocedimentoDados& p)
{
    return {abre(n, QStringLiteral("procRecurso")), elemento(n + 2, QStringLiteral("codigoTabela"), p.codigoTabela.trimmed()),
            elemento(n + 2, QStringLiteral("codigoProcedimento"), p.codigoProcedimento.trimmed()),
            elemento(n + 2, QStringLiteral("descricaoProcedimento"), maiusculo(p.descricaoProcedimento)),
            fecha(n, QStringLiteral("procRecurso"))};
}

// The dental guide-level appeal's own data, at n; the SOAP opening also folds the guide number.
QStringList complementaresOdonto(int n, const TrecursoGuiaOdonto& r, bool dobraGuia)
{
    // WSabreRecursoGuiaRecursoGlosaOdonto is the caller that passes true; the other two pass false
    // and get the number trimmed and nothing more. The remaining fields are treated alike in both
    // cases.
    const QString guia = dobraGuia ? removeAcentos(r.numeroGuiaPrestador.trimmed()) : r.numeroGuiaPrestador.trimmed();
    QStringList l{elemento(n, QStringLiteral("numeroGuiaPrestador"), guia)};
    elementoSeHouver(l, n, QStringLiteral("numeroGuiaOperadora"), r.numeroGuiaOperadora.trimmed());
    elementoSeHouver(l, n, QStringLiteral("senha"), r.senha.trimmed());
    l << elemento(n, QStringLiteral("nomeBeneficiario"), maiusculo(r.nomeBeneficiario))
      << elemento(n, QStringLiteral("codGlosaGuia"), r.codGlosaGuia.trimmed())
      << elemento(n, QStringLiteral("justificativaGuia"), maiusculo(r.justificativaGuia));
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// The file and the SOAP request have separate records, and data put into one is not seen by the
// other. A caller has to fill the record that belongs to the methods it calls. The result is a
// reference, so changes through it reach the record.
TguiaRecursoLote& DEzuvUDU::loteRecurso(bool soap)
{
    return soap ? webserviceTISS.loteRecurso : mensagemTISS.prestadorParaOperadora.recursoGlosa;
}

// The branches cannot be folded into one conditional argument: the two guide records are of
// different types, and each needs its own instance of the template.
void DEzuvUDU::gravaAberturaGuiaRecurso(bool soap, bool odonto)
{
    const int b = WS_UNIDADE::desvio(soap);
    if (odonto)
        grava(WS_UNIDADE::aberturaGuia(b, WS_UNIDADE::kGuiaOdonto, loteRecurso(soap).guiaRecursoGlosaOdonto));
    else
        grava(WS_UNIDADE::aberturaGuia(b, WS_UNIDADE::kGuiaGeral, loteRecurso(soap).guiaRecursoGlosa));
}

// Here a conditional is enough, since the contractor's data has the same type in both guides. It
// goes between the guide's opening and that of opcaoRecurso.
void DEzuvUDU::gravaContratadoRecurso(bool soap, bool odonto)
{
    const TguiaRecursoLote& l = loteRecurso(soap);
    grava(grupoContratado(8 + WS_UNIDADE::desvio(soap), QStringLiteral("dadosContratado"),
                          odonto ? l.guiaRecursoGlosaOdonto.dadosContratado : l.guiaRecursoGlosa.dadosContratado));
}

void DEzuvUDU::gravaAberturaOpcaoRecurso(bool soap, bool odonto)
{
    const int b = WS_UNIDADE::desvio(soap);
    const TguiaRecursoLote& l = loteRecurso(soap);
    grava(odonto ? WS_UNIDADE::aberturaOpcao(b, l.guiaRecursoGlosaOdonto) : WS_UNIDADE::aberturaOpcao(b, l.guiaRecursoGlosa));
}

// The branch for an appeal against the whole protocol, written in place of the recursoGuia branch.
void DEzuvUDU::gravaRecursoProtocolo(bool soap, bool odonto)
{
    const TguiaRecursoLote& l = loteRecurso(soap);
    grava(WS_UNIDADE::recursoProtocolo(WS_UNIDADE::desvio(soap), odonto ? l.guiaRecursoGlosaOdonto.opcaoRecurso.recursoProtocolo
                                                                        : l.guiaRecursoGlosa.opcaoRecurso.recursoProtocolo));
}

// opcaoRecurso closes first because the total and the date belong to the guide, not to the option.
// The guide's own element remains open for the method that closes it. The total comes from the
// record and is not added up from the items here.
void DEzuvUDU::gravaFechamentoOpcaoRecurso(bool soap, bool odonto)
{
    const int b = WS_UNIDADE::desvio(soap);
    const TguiaRecursoLote& l = loteRecurso(soap);
    const util::Currency total = odonto ? l.guiaRecursoGlosaOdonto.valorTotalRecursado : l.guiaRecursoGlosa.valorTotalRecursado;
    const QDate data = odonto ? l.guiaRecursoGlosaOdonto.dataRecurso : l.guiaRecursoGlosa.dataRecurso;
    grava(linhas({fecha(8 + b, QStringLiteral("opcaoRecurso")), elemento(8 + b, QStringLiteral("valorTotalRecursado"), valorTISS(total, QStringLiteral("valorTotalRecursado"))),
                  elemento(8 + b, QStringLiteral("dataRecurso"), dataTISS(data))}));
}

// For the general guide alone. Two groups stay open on return, recursoGuia and opcaoRecursoGuia,
// and fechaRecursoGuiaRecursoGlosa or its SOAP twin closes both. In between goes either
// gravaRecursoGuiaCompleta or the items.
void DEzuvUDU::gravaAberturaRecursoGuia(bool soap)
{
    const int b = WS_UNIDADE::desvio(soap);
    const TrecursoGuia& r = loteRecurso(soap).guiaRecursoGlosa.opcaoRecurso.recursoGuia;
    QStringList l{abre(10 + b, QStringLiteral("recursoGuia")), elemento(12 + b, QStringLiteral("numeroGuiaOrigem"), r.numeroGuiaOrigem.trimmed())};
    elementoSeHouver(l, 12 + b, QStringLiteral("numeroGuiaOperadora"), r.numeroGuiaOperadora.trimmed());
    elementoSeHouver(l, 12 + b, QStringLiteral("senha"), r.senha.trimmed());
    l << abre(12 + b, QStringLiteral("opcaoRecursoGuia"));
    grava(linhas(l));
}

// Appeals the guide as a whole with one denial code and one justification, where gravaItemRecurso
// gives a code, a value and a justification per item.
void DEzuvUDU::gravaRecursoGuiaCompleta(bool soap)
{
    const int b = WS_UNIDADE::desvio(soap);
    const TrecursoGuiaCompleta& c = loteRecurso(soap).guiaRecursoGlosa.opcaoRecurso.recursoGuia.opcaoRecursoGuia.recursoGuiaCompleta;
    grava(linhas({abre(14 + b, QStringLiteral("recursoGuiaCompleta")), elemento(16 + b, QStringLiteral("codGlosaGuia"), c.codGlosaGuia.trimmed()),
                  elemento(16 + b, QStringLiteral("justificativaGuia"), maiusculo(c.justificativaGuia)),
                  fecha(14 + b, QStringLiteral("recursoGuiaCompleta"))}));
}

// One call writes one itensGuia, so the caller refills the record for each item. n is the column
// of the fields, with the group's tag two to the left: 16 and 14 in the file, 18 and 16 in SOAP.
void DEzuvUDU::gravaItemRecurso(bool soap)
{
    const int n = 16 + WS_UNIDADE::desvio(soap);
    const TitensGuia& i = loteRecurso(soap).guiaRecursoGlosa.opcaoRecurso.recursoGuia.opcaoRecursoGuia.itensGuia;
    QStringList l{abre(n - 2, QStringLiteral("itensGuia"))};
    // The item's sequence number belongs to the versions for which versao304() holds, and there it
    // comes first in the group.
    if (versao304())
        l << elemento(n, QStringLiteral("sequencialItem"), QString::number(i.sequencialItem));
    l << elemento(n, QStringLiteral("dataInicio"), dataTISS(i.dataInicio));
    dataSeHouver(l, n, QStringLiteral("dataFim"), i.dataFim);
    // Appending a list to a list adds its lines one by one, so the procedure's five entries take
    // their place between the dates and the degree of participation.
    l << WS_UNIDADE::procedimentoRecurso(n, i.procRecurso);
    elementoSeHouver(l, n, QStringLiteral("grauParticipacao"), i.grauParticipacao.trimmed());
    l << elemento(n, QStringLiteral("codGlosaItem"), i.codGlosaItem.trimmed())
      << elemento(n, QStringLiteral("valorRecursado"), valorTISS(i.valorRecursado, QStringLiteral("valorRecursado")))
      << elemento(n, QStringLiteral("justificativaItem"), maiusculo(i.justificativaItem)) << fecha(n - 2, QStringLiteral("itensGuia"));
    grava(linhas(l));
}

// Starts two columns to the left of the general item, as the dental guide has no opcaoRecursoGuia
// level: fields at 14 and the tag at 12 in the file, 16 and 14 in SOAP. One call per procedure.
void DEzuvUDU::gravaProcedimentoRecursoOdonto(bool soap)
{
    const int n = 14 + WS_UNIDADE::desvio(soap);
    const TrecursoProcedimento& p = loteRecurso(soap).guiaRecursoGlosaOdonto.opcaoRecurso.recursoGuia.recursoProcedimento;
    QStringList l{abre(n - 2, QStringLiteral("recursoProcedimento"))};
    if (versao304())
        l << elemento(n, QStringLiteral("sequencialItem"), QString::number(p.sequencialItem));
    l << elemento(n, QStringLiteral("dataRealizacao"), dataTISS(p.dataRealizacao));
    const QString dente = p.denteRegiao.codDente.trimmed();
    const QString regiao = p.denteRegiao.codRegiao.trimmed();
    // With neither tooth nor region the whole group is left out, unlike in geraProcedimentoOdonto,
    // which writes an empty region.
    if (!dente.isEmpty() || !regiao.isEmpty())   // the schema's choice: the tooth wins over the region
        l << abre(n, QStringLiteral("denteRegiao"))
          << (dente.isEmpty() ? elemento(n + 2, QStringLiteral("codRegiao"), regiao) : elemento(n + 2, QStringLiteral("codDente"), dente))
          << fecha(n, QStringLiteral("denteRegiao"));
    elementoSeHouver(l, n, QStringLiteral("denteFace"), p.denteFace.trimmed());
    // The quantity is written even when it is zero.
    l << elemento(n, QStringLiteral("quantidade"), QString::number(p.quantidade)) << WS_UNIDADE::procedimentoRecurso(n, p.procRecurso)
      << elemento(n, QStringLiteral("codGlosaProc"), p.codGlosaProc.trimmed())
      << elemento(n, QStringLiteral("justificativaProc"), maiusculo(p.justificativaProc))
      << elemento(n, QStringLiteral("valorRecursado"), valorTISS(p.valorRecursado, QStringLiteral("valorRecursado"))) << fecha(n - 2, QStringLiteral("recursoProcedimento"));
    grava(linhas(l));
}

// The file form.

void DEzuvUDU::abreRecursoGlosa()
{
    abrePrestadorParaOperadora();
    grava(abre(4, QStringLiteral("recursoGlosa")));
}
// Closes from the inside out: the appeal first, then the frame that abreRecursoGlosa opened before
// it.
void DEzuvUDU::fechaRecursoGlosa()
{
    grava(fecha(4, QStringLiteral("recursoGlosa")));
    fechaPrestadorParaOperadora();
}
// In these short methods the first argument chooses SOAP and the second the dental guide. The
// order for a general guide is opening, contractor, opening of the option, one branch, closing of
// the option, closing of the guide.
void DEzuvUDU::abreGuiaRecursoGlosa() { gravaAberturaGuiaRecurso(false, false); }
void DEzuvUDU::geraDadosContratadoRecursoGlosa() { gravaContratadoRecurso(false, false); }
void DEzuvUDU::abreOpcaoRecursoRecursoGlosa() { gravaAberturaOpcaoRecurso(false, false); }
void DEzuvUDU::geraRecursoProtocoloRecursoGlosa() { gravaRecursoProtocolo(false, false); }
// Starts the guide branch. geraRecursoGuiaCompletaRecursoGlosa or geraItensGuiaRecursoGlosa, the
// latter once per item, must come before fechaRecursoGuiaRecursoGlosa.
void DEzuvUDU::abreRecursoGuiaRecursoGlosa() { gravaAberturaRecursoGuia(false); }
void DEzuvUDU::geraRecursoGuiaCompletaRecursoGlosa() { gravaRecursoGuiaCompleta(false); }
void DEzuvUDU::geraItensGuiaRecursoGlosa() { gravaItemRecurso(false); }
// Columns 12 and 10 answer the openings that gravaAberturaRecursoGuia writes with no shift, inner
// group first.
void DEzuvUDU::fechaRecursoGuiaRecursoGlosa()
{
    grava(linhas({fecha(12, QStringLiteral("opcaoRecursoGuia")), fecha(10, QStringLiteral("recursoGuia"))}));
}
void DEzuvUDU::fechaOpcaoRecursoRecursoGlosa() { gravaFechamentoOpcaoRecurso(false, false); }
void DEzuvUDU::fechaGuiaRecursoGlosa() { grava(fecha(6, WS_UNIDADE::kGuiaGeral)); }

// The dental guide follows the same order as the general one, but its guide branch is built
// differently, by the methods below.
void DEzuvUDU::abreGuiaRecursoGlosaOdonto() { gravaAberturaGuiaRecurso(false, true); }
void DEzuvUDU::geraDadosContratadoRecursoGlosaOdonto() { gravaContratadoRecurso(false, true); }
void DEzuvUDU::abreOpcaoRecursoRecursoGlosaOdonto() { gravaAberturaOpcaoRecurso(false, true); }
void DEzuvUDU::geraRecursoProtocoloRecursoGlosaOdonto() { gravaRecursoProtocolo(false, true); }
// Opens the bare group; the guide number and the justification come with the next method. No inner
// option group is opened, so one closing tag ends the branch.
void DEzuvUDU::abreRecursoGuiaRecursoGlosaOdonto() { grava(abre(10, QStringLiteral("recursoGuia"))); }
// The dental record holds the guide-level denial and the procedures side by side, so this call
// writes the guide's own data, and geraRecursoProcedimentoRecursoGlosaOdonto can follow it in the
// same group.
void DEzuvUDU::geraDadosComplementaresRecursoGlosaOdonto()
{
    grava(linhas(WS_UNIDADE::complementaresOdonto(12, loteRecurso(false).guiaRecursoGlosaOdonto.opcaoRecurso.recursoGuia, false)));
}
void DEzuvUDU::geraRecursoProcedimentoRecursoGlosaOdonto() { gravaProcedimentoRecursoOdonto(false); }
void DEzuvUDU::fechaRecursoGuiaRecursoGlosaOdonto() { grava(fecha(10, QStringLiteral("recursoGuia"))); }
void DEzuvUDU::fechaOpcaoRecursoRecursoGlosaOdonto() { gravaFechamentoOpcaoRecurso(false, true); }
void DEzuvUDU::fechaGuiaRecursoGlosaOdonto() { grava(fecha(6, WS_UNIDADE::kGuiaOdonto)); }

// The SOAP form.

void DEzuvUDU::WSabreLoteRecursoGlosaWS() { grava(abre(4, QStringLiteral("loteRecursoGlosaWS"))); }
// The SOAP request has this second wrapper at column 6, so a guide starts at 8 where the file
// starts it at 6; that is the shift desvio() gives.
void DEzuvUDU::WSabreLoteRecurso() { grava(abre(6, QStringLiteral("loteRecurso"))); }
void DEzuvUDU::WSfechaLoteRecurso() { grava(fecha(6, QStringLiteral("loteRecurso"))); }
// geraHashWS runs before the closing tag so that what it writes stays inside loteRecursoGlosaWS.
// Because it follows the batch, WSfechaLoteRecurso has to be called first.
void DEzuvUDU::WSfechaLoteRecursoGlosaWS()
{
    geraHashWS();
    grava(fecha(4, QStringLiteral("loteRecursoGlosaWS")));
}
// The general guide in SOAP shares its bodies with the file form; true selects the SOAP batch and
// the deeper columns. The order of calls is the same.
void DEzuvUDU::WSabreGuiaRecursoGlosa() { gravaAberturaGuiaRecurso(true, false); }
void DEzuvUDU::WSgeraDadosContratadoRecursoGlosa() { gravaContratadoRecurso(true, false); }
void DEzuvUDU::WSabreOpcaoRecursoRecursoGlosa() { gravaAberturaOpcaoRecurso(true, false); }
void DEzuvUDU::WSgeraRecursoProtocoloRecursoGlosa() { gravaRecursoProtocolo(true, false); }
void DEzuvUDU::WSabreRecursoGuiaRecursoGlosa() { gravaAberturaRecursoGuia(true); }
void DEzuvUDU::WSgeraRecursoGuiaCompletaRecursoGlosa() { gravaRecursoGuiaCompleta(true); }
void DEzuvUDU::WSgeraItensGuiaRecursoGlosa() { gravaItemRecurso(true); }
// The file form's 12 and 10 with the shift of two added. The numbers are written out here, so a
// change to desvio() has to be repeated by hand.
void DEzuvUDU::WSfechaRecursoGuiaRecursoGlosa()
{
    grava(linhas({fecha(14, QStringLiteral("opcaoRecursoGuia")), fecha(12, QStringLiteral("recursoGuia"))}));
}
void DEzuvUDU::WSfechaOpcaoRecursoRecursoGlosa() { gravaFechamentoOpcaoRecurso(true, false); }
void DEzuvUDU::WSfechaGuiaRecursoGlosa() { grava(fecha(8, WS_UNIDADE::kGuiaGeral)); }

// The dental guide in SOAP: both arguments true, same order of calls as in the file form.
void DEzuvUDU::WSabreGuiaRecursoGlosaOdonto() { gravaAberturaGuiaRecurso(true, true); }
void DEzuvUDU::WSgeraDadosContratadoRecursoGlosaOdonto() { gravaContratadoRecurso(true, true); }
void DEzuvUDU::WSabreOpcaoRecursoRecursoGlosaOdonto() { gravaAberturaOpcaoRecurso(true, true); }
void DEzuvUDU::WSgeraRecursoProtocoloRecursoGlosaOdonto() { gravaRecursoProtocolo(true, true); }
// First of two ways to start the dental guide branch: this bare opening followed by
// WSgeraDadosComplementaresRecursoGlosaOdonto. The other is WSabreRecursoGuiaRecursoGlosaOdonto,
// which does both in one call. Using both for one guide would open recursoGuia twice.
void DEzuvUDU::WSabreRecursoGuiaOdonto() { grava(abre(12, QStringLiteral("recursoGuia"))); }
// Written at the file form's columns, one level shallower than its group: the lines are
// whitespace apart only, and the document is the same.
void DEzuvUDU::WSgeraDadosComplementaresRecursoGlosaOdonto()
{
    grava(linhas(WS_UNIDADE::complementaresOdonto(12, loteRecurso(true).guiaRecursoGlosaOdonto.opcaoRecurso.recursoGuia, false)));
}
// Opens the group and writes the guide's data in the same call, at column 14, with the guide
// number folded. The caller goes straight on to the procedures.
void DEzuvUDU::WSabreRecursoGuiaRecursoGlosaOdonto()
{
    QStringList l{abre(12, QStringLiteral("recursoGuia"))};
    l << WS_UNIDADE::complementaresOdonto(14, loteRecurso(true).guiaRecursoGlosaOdonto.opcaoRecurso.recursoGuia, true);
    grava(linhas(l));
}
void DEzuvUDU::WSgeraRecursoProcedimentoRecursoGlosaOdonto() { gravaProcedimentoRecursoOdonto(true); }
// Ends the branch whichever of the two ways opened it, since both write the same tag at column 12.
void DEzuvUDU::WSfechaRecursoGuiaOdonto() { grava(fecha(12, QStringLiteral("recursoGuia"))); }
void DEzuvUDU::WSfechaOpcaoRecursoRecursoGlosaOdonto() { gravaFechamentoOpcaoRecurso(true, true); }
// Column 8 is the file form's 6 plus the shift; the name comes from the constant used at the
// opening.
void DEzuvUDU::WSfechaGuiaRecursoGlosaOdonto() { grava(fecha(8, WS_UNIDADE::kGuiaOdonto)); }
