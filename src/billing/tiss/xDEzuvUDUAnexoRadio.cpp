// The radiotherapy annex inside the annex batch, and the three groups every solicitation
// annex opens with (annex header, beneficiary, requesting professional). Element names
// the schemas spell oddly ("datacirurgia", "diagnosticoHispatologico") keep their spelling.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

// Writes the radiotherapy annex in steps: each step reads the one annex record held in
// mensagemTISS and hands ready lines to grava. Several tags open in one method and close in
// another, so the caller must run the steps in document order, from abreAnexoSolicitacaoRadio
// through header, beneficiary, requester, diagnosis and earlier treatments to
// fechaAnexoSolicitacaoRadio. The const grupo builders take their data as arguments and only
// return text, so they do not depend on the radiotherapy record. The complementary procedures also
// depend on the schema version in XMLConfig.
TanexoSolicitacaoRadio& DEzuvUDU::anexoRadio()
{
    return mensagemTISS.prestadorParaOperadora.loteAnexos.anexosGuiasTiss.anexoSolicitacaoRadio;
}

// Returns the header as text and writes nothing itself; the caller passes the result to grava. The
// tag stands at indent n and its children at n + 2. Lines are appended in output order, so a new
// field has to be inserted at its schema position.
QString DEzuvUDU::grupoCabecalhoAnexo(const TcabecalhoAnexo& c, int n) const
{
    const int m = n + 2;
    QStringList l{abre(n, QStringLiteral("cabecalhoAnexo")),
                  elemento(m, QStringLiteral("registroANS"), completaZeros(removeAcentos(c.registroANS.trimmed()), 6)),
                  elemento(m, QStringLiteral("numeroGuiaAnexo"), c.numeroGuiaAnexo.trimmed()),
                  elemento(m, QStringLiteral("numeroGuiaReferenciada"), c.numeroGuiaReferenciada.trimmed())};
    // The operator's guide number, the password and the authorization date add a line only when
    // they have a value, while registroANS, both guide numbers and the request date are written
    // even when empty.
    elementoSeHouver(l, m, QStringLiteral("numeroGuiaOperadora"), c.numeroGuiaOperadora.trimmed());
    l << elemento(m, QStringLiteral("dataSolicitacao"), dataTISS(c.dataSolicitacao));
    elementoSeHouver(l, m, QStringLiteral("senha"), c.senha.trimmed());
    dataSeHouver(l, m, QStringLiteral("dataAutorizacao"), c.dataAutorizacao);
    l << fecha(n, QStringLiteral("cabecalhoAnexo"));
    return linhas(l);
}

// The same nome opens and closes the group, so the tags match whatever name the caller picks. Name
// and telephone are always written; the e-mail only when there is one.
QString DEzuvUDU::grupoSolicitanteAnexo(const QString& nome, const TanexoSolicitante& s, int n) const
{
    QStringList l{abre(n, nome), elemento(n + 2, QStringLiteral("nomeProfissional"), maiusculo(s.nomeProfissional)),
                  elemento(n + 2, QStringLiteral("telefoneProfissional"), s.telefoneProfissional.trimmed())};
    elementoSeHouver(l, n + 2, QStringLiteral("emailProfissional"), maiusculo(s.emailProfissional));
    l << fecha(n, nome);
    return linhas(l);
}

void DEzuvUDU::abreAnexoSolicitacaoRadio()
{
    grava(abre(8, QStringLiteral("anexoSolicitacaoRadio")));
}

void DEzuvUDU::geraCabecalhoAnexoSolicitacaoRadio()
{
    grava(grupoCabecalhoAnexo(anexoRadio().cabecalhoAnexo));
}

// The true argument sends the newborn flag through maiusculo, which drops its outer blanks; the
// biometric switch keeps its declared default.
void DEzuvUDU::geraDadosBeneficiarioAnexoSolicitacaoRadio()
{
    gravaBeneficiario(10, anexoRadio().dadosBeneficiario, true);
}

void DEzuvUDU::geraDadosComplementaresBeneficiarioAnexoSolicitacaoRadio()
{
    const TdadosComplementaresBeneficiarioRadio& d = anexoRadio().dadosComplementaresBeneficiario;
    // The age is a number and has no empty state: an age of 0 is written as "0", not left out.
    grava(linhas({abre(10, QStringLiteral("dadosComplementaresBeneficiario")),
                  elemento(12, QStringLiteral("idade"), QString::number(d.idade)),
                  elemento(12, QStringLiteral("sexo"), d.sexo.trimmed()),
                  fecha(10, QStringLiteral("dadosComplementaresBeneficiario"))}));
}

void DEzuvUDU::geraMedicoSolicitanteAnexoSolicitacaoRadio()
{
    grava(grupoSolicitanteAnexo(QStringLiteral("medicoSolicitante"), anexoRadio().medicoSolicitante));
}

void DEzuvUDU::abreDiagnosticoOncologicoRadio()
{
    grava(abre(10, QStringLiteral("diagnosticoOncologicoRadio")));
}

// Leaves diagRadio open, so that geraDiagnosticoCIDRadio can add codes after the date and before
// fechaDiagRadio writes the remaining fields.
void DEzuvUDU::abreDiagRadio()
{
    QStringList l{abre(12, QStringLiteral("diagRadio"))};
    dataSeHouver(l, 14, QStringLiteral("dataDiagnostico"), anexoRadio().diagnosticoOncologicoRadio.diagRadio.dataDiagnostico);
    grava(linhas(l));
}

// Writes the single code the record holds at the moment of the call. Several codes therefore take
// several calls, with the field refilled before each; an empty code adds no line.
void DEzuvUDU::geraDiagnosticoCIDRadio()
{
    const QString cid = maiusculo(anexoRadio().diagnosticoOncologicoRadio.diagRadio.diagnosticoCID);
    if (!cid.isEmpty())
        grava(elemento(14, QStringLiteral("diagnosticoCID"), cid));
}

// Does more than close the tag: staging, purpose and ecog are written here, even when empty,
// followed by the two optional texts. Skipping this call would lose those fields as well as the
// closing tag.
void DEzuvUDU::fechaDiagRadio()
{
    const TdiagnosticoOncologico& d = anexoRadio().diagnosticoOncologicoRadio.diagRadio;
    QStringList l{elemento(14, QStringLiteral("estadiamento"), d.estadiamento.trimmed()),
                  elemento(14, QStringLiteral("finalidade"), d.finalidade.trimmed()),
                  elemento(14, QStringLiteral("ecog"), d.ecog.trimmed())};
    elementoSeHouver(l, 14, QStringLiteral("diagnosticoHispatologico"), maiusculo(d.diagnosticoHispatologico));
    elementoSeHouver(l, 14, QStringLiteral("infoRelevantes"), maiusculo(d.infoRelevantes));
    l << fecha(12, QStringLiteral("diagRadio"));
    grava(linhas(l));
}

// Belongs after fechaDiagRadio and before fechaDiagnosticoOncologicoRadio, as the image is a field
// of the outer diagnosis group.
void DEzuvUDU::geraDiagnosticoImagemRadio()
{
    const QString imagem = anexoRadio().diagnosticoOncologicoRadio.diagnosticoImagem.trimmed();
    if (!imagem.isEmpty())
        grava(elemento(10, QStringLiteral("diagnosticoImagem"), imagem));
}

void DEzuvUDU::fechaDiagnosticoOncologicoRadio()
{
    grava(fecha(10, QStringLiteral("diagnosticoOncologicoRadio")));
}

// Collects the children first and adds the enclosing tags only if there are some. With
// dataCirurgia alone filled in, the result is three lines: opening tag, datacirurgia, closing tag.
// The names of the second treatment and its date are parameters, so the group is not tied to
// chemotherapy.
QString DEzuvUDU::grupoTratamentosAnteriores(const QString& cirurgia, const QDate& dataCirurgia, const QString& nomeOutro,
                                             const QString& outro, const QString& nomeDataOutro, const QDate& dataOutro) const
{
    QStringList l;
    elementoSeHouver(l, 12, QStringLiteral("cirurgia"), maiusculo(cirurgia));
    dataSeHouver(l, 12, QStringLiteral("datacirurgia"), dataCirurgia);
    elementoSeHouver(l, 12, nomeOutro, maiusculo(outro));
    dataSeHouver(l, 12, nomeDataOutro, dataOutro);
    if (l.isEmpty())
        return {};   // no earlier treatment: no group at all
    l.prepend(abre(10, QStringLiteral("tratamentosAnteriores")));
    l << fecha(10, QStringLiteral("tratamentosAnteriores"));
    return linhas(l);
}

void DEzuvUDU::geraTratamentosAnterioresOncologicoRadio()
{
    const TtratamentosAnterioresRadio& t = anexoRadio().tratamentosAnteriores;
    // With no earlier treatment the builder returns an empty string, and that is what grava
    // receives.
    grava(grupoTratamentosAnteriores(t.cirurgia, t.dataCirurgia, QStringLiteral("quimioterapia"), t.quimioterapia,
                                     QStringLiteral("dataQuimioterapia"), t.dataQuimioterapia));
}

// The complementary procedures left the schemas at 3.03.00: from that version on the three
// methods write nothing, as the schema of the version written has no place for them.
bool DEzuvUDU::radioTemProcedimentosComplementares() const
{
    // The comparison is strict, so v3_03_00 itself already gives false. It relies on the version
    // constants being declared in ascending order.
    return XMLConfig.versionXSD < v3_03_00;
}

void DEzuvUDU::abreProcedimentosComplementaresOncologicoRadio()
{
    // The opening, content and closing methods all repeat this test, which keeps the tags paired;
    // versionXSD must not change between the three calls.
    if (!radioTemProcedimentosComplementares())
        return;
    grava(abre(10, QStringLiteral("procedimentosComplementares")));
}

// Writes one procedure per call from the single record, so the caller refills it for each further
// procedure between the opening and closing calls.
void DEzuvUDU::geraProcedimentosComplementaresOncologicoRadio()
{
    if (!radioTemProcedimentosComplementares())
        return;
    const TprocedimentosComplementares& p = anexoRadio().procedimentosComplementares;
    grava(linhas({abre(12, QStringLiteral("procedimentoComplementar")),
                  elemento(14, QStringLiteral("dataProvavel"), dataTISS(p.dataProvavel)), abre(14, QStringLiteral("identificacao")),
                  elemento(16, QStringLiteral("codigoTabela"), p.identificacao.codigoTabela.trimmed()),
                  elemento(16, QStringLiteral("codigoProcedimento"), p.identificacao.codigoProcedimento.trimmed()),
                  elemento(16, QStringLiteral("descricaoProcedimento"), removeAcentos(p.identificacao.descricaoProcedimento).trimmed()),
                  fecha(14, QStringLiteral("identificacao")), elemento(14, QStringLiteral("quantidade"), quantidadeTISS(p.quantidade, QStringLiteral("quantidade"))),
                  fecha(12, QStringLiteral("procedimentoComplementar"))}));
}

void DEzuvUDU::fechaProcedimentosComplementaresOncologicoRadio()
{
    if (!radioTemProcedimentosComplementares())
        return;
    grava(fecha(10, QStringLiteral("procedimentosComplementares")));
}

// Writes the annex's own dose and schedule fields, which follow all the groups, and then closes
// the tag opened at indent 8. The numeric fields appear even when they are 0; only the observation
// can be left out.
void DEzuvUDU::fechaAnexoSolicitacaoRadio()
{
    const TanexoSolicitacaoRadio& a = anexoRadio();
    QStringList l{elemento(10, QStringLiteral("numeroCampos"), QString::number(a.numeroCampos)),
                  elemento(10, QStringLiteral("doseCampo"), QString::number(a.doseCampo)),
                  elemento(10, QStringLiteral("doseTotal"), QString::number(a.doseTotal)),
                  elemento(10, QStringLiteral("nrDias"), QString::number(a.nrDias)),
                  elemento(10, QStringLiteral("dtPrevistaInicio"), dataTISS(a.dtPrevistaInicio))};
    elementoSeHouver(l, 10, QStringLiteral("observacao"), maiusculo(a.observacao));
    l << fecha(8, QStringLiteral("anexoSolicitacaoRadio"));
    grava(linhas(l));
}
