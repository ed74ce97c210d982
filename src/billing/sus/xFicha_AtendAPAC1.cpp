/*
 * Lays out and fills the front sheet of an APAC request, and prints it together with the back
 * sheet. The constructor places the fields once; at print time the inherited preenche loads the
 * row and calls preencheAPAC, which fills them by name. Procedure names depend on the plan dataset
 * being moved to the attendance's plan first. ImprimeAPACFrente gives both sheets the same number
 * and prepares them one after the other inside a composite report, so they come out as one job.
 */
#include "billing/sus/xFicha_AtendAPAC1.h"

#include "billing/sus/xFicha_AtendAPAC2.h"
#include "billing/sus/xLaudosAIH.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Picture.h"

using namespace laudoaih;

namespace {
namespace WS_UNIDADE {

// The three lists run in parallel: index 0 is the principal procedure and 1 to 5 the secondary
// ones. The codes and quantities serve both as APAC columns and as form fields, while kNomes holds
// form fields only.
const char* const kCodigos[] = {"PROCED1", "PROCED2", "PROCED3", "PROCED4", "PROCED5", "PROCED6"};
const char* const kNomes[] = {"NOMEPROCED1", "NOMEPROCED2", "NOMEPROCED3", "NOMEPROCED4", "NOMEPROCED5", "NOMEPROCED6"};
const char* const kQtdes[] = {"QTDE1", "QTDE2", "QTDE3", "QTDE4", "QTDE5", "QTDE6"};

// The catalogue name of a ten-digit code in the fee table of the plan the module stands on.
QString nomeNaTabela(const QString& codigo)
{
    if (codigo.isEmpty())
        return {};
    // Reads the fee table from the plan's current row, so the caller must have moved
    // Dados->Convenio beforehand. A code that this table does not have gives an empty name.
    return impint::linha(QStringLiteral("SELECT FIRST 1 SUBSTRING(A_NOME FROM 1 FOR 400) AS NOME FROM SERVICOS "
                                        "WHERE GRUPOSUS = :GRUPOSUS AND A_CODAMB = :A_CODAMB AND TABELA = :TABELA"),
                         {{QStringLiteral("GRUPOSUS"), codigo.left(2)}, {QStringLiteral("A_CODAMB"), codigo.mid(2, 8)},
                          {QStringLiteral("TABELA"), impint::valorDe(Dados->Convenio, "TABHON")}})
        .value(QStringLiteral("NOME"))
        .toString();
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_AtendAPAC1::TFicha_AtendAPAC1()
    : TFichaAPAC(QStringLiteral("Ficha_AtendAPAC1"), QStringLiteral("LAUDO PARA SOLICITAÇÃO / AUTORIZAÇÃO DE "),
                 QStringLiteral("PROCEDIMENTO AMBULATORIO"))
{
    using namespace WS_UNIDADE;
    identificacao(true);
    secao(QStringLiteral("PROCEDIMENTO SOLICITADO(S)"));
    rotulo(0, QStringLiteral("COD. DO PROCEDIMENTO"), 110);
    rotulo(110, QStringLiteral("Serv"), 40);
    rotulo(150, QStringLiteral("Classe"), 50);
    rotulo(200, QStringLiteral("NOME DO PROCEDIMENTO PRINCIPAL"), 400);
    rotulo(620, QStringLiteral("QTDE"));
    pula(13);
    valor(0, kCodigos[0], 110);
    valor(110, "SERV", 40);
    valor(150, "CLASSE", 50);
    valor(200, kNomes[0], 410);
    valor(620, kQtdes[0]);
    pula();
    secao(QStringLiteral("PROCEDIMENTO SECUNDÁRIO"));
    // Starts at 1 because the principal procedure already has its own row above, with service and
    // class. Names start at 200 in both blocks so that they line up.
    for (int i = 1; i < 6; ++i) {
        valor(0, kCodigos[i], 110);
        valor(200, kNomes[i], 410);
        valor(620, kQtdes[i]);
        pula(13);
    }
    justificativaDiagnostico();
    rotulo(0, QStringLiteral("JUSTIFICATIVA DO PROCEDIMENTO"));
    pula();
    texto("OBSERVACAO", 60);
    secao(QStringLiteral("SOLICITAÇÃO"));
    campo(0, QStringLiteral("NOME PROFISSIONAL SOLICITANTE"), "NOMEMEDICO", 420);
    campo(430, QStringLiteral("DATA DA SOLICITAÇÃO"), "DATASOLICITACAO", 150);
    rotulo(590, QStringLiteral("ASSINATURA E CARIMBO"));
    Assinatura_ = figura(590, 150, 30, "ASSINATURA");
    pula();
    rotulo(0, QStringLiteral("DOCUMENTO"), 70);
    valor(70, "CAIXACPF", 110);
    valor(180, "CAIXACNS", 100);
    campo(280, QStringLiteral("N DOCUMENTO(CPS/CNS)PROFISSIONAL SOLICITANTE"), "DOCMEDICO");
    pula();
    autorizacaoEExecutante();
}

void TFicha_AtendAPAC1::preencheAPAC(const QVariantMap& apac)
{
    using namespace WS_UNIDADE;
    if (Assinatura_ && !assinatura.isNull())
        Assinatura_->image = assinatura;
    poe("RAZAOSOCIAL", empresa("RAZAOSOCIAL"));
    poe("CNES", empresa("CNES"));
    poePaciente(apac);
    // Stops after the company data when the number has no APAC; the values below would all come
    // from the missing row.
    if (apac.isEmpty())
        return;
    // The plan of the APAC's attendance gives the fee table of the procedure names.
    if (Dados->Convenio)
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), apac.value(QStringLiteral("CONVENIO_CPS")));
    for (int i = 0; i < 6; ++i) {
        const QString codigo = de(apac, kCodigos[i]);
        poe(kCodigos[i], codigo);
        poe(kNomes[i], nomeNaTabela(codigo));
        poe(kQtdes[i], de(apac, kQtdes[i]));
    }
    // Here the ten-digit code is matched whole, unlike in the catalogue, where group and code are
    // separate columns. A code not found leaves service and class empty.
    const QVariantMap classe = impint::linha(
        QStringLiteral("SELECT FIRST 1 PRD_SRV, PRD_CLF FROM PROCEDIMENTO WHERE CODPROC = :CODPROC"),
        {{QStringLiteral("CODPROC"), de(apac, "PROCED1")}});
    poe("SERV", classe.value(QStringLiteral("PRD_SRV")).toString().trimmed());
    poe("CLASSE", classe.value(QStringLiteral("PRD_CLF")).toString().trimmed());
    poe("NOMECID", descricaoCID(de(apac, "CID")));
    for (const char* c : {"CID", "CIDSEC", "CIDOUTRO", "OBSERVACAO"})
        poe(c, de(apac, c));
    poe("DATASOLICITACAO", data(apac.value(QStringLiteral("DATA"))));
    // The professional may be missing: the sheet still prints the APAC's own data.
    const QVariantMap medico =
        impint::linha(QStringLiteral("SELECT A_NOME, A_CPF, SUS FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                      {{QStringLiteral("A_MEDICOS"), apac.value(QStringLiteral("PROFISSIONAL"))}});
    const QString sus = medico.value(QStringLiteral("SUS")).toString().trimmed();
    // This compares text, not numbers: an empty SUS or "0" gives false and the CPF is used, while
    // "7001" sorts after "0" and counts as a CNS.
    const bool cns = QString::compare(sus, QStringLiteral("0")) > 0;
    // Any setting other than "N" shows the professional, a blank one included.
    const bool mostra = parametro("MediconoAPAC") != QLatin1String("N");
    poe("NOMEMEDICO", medico.value(QStringLiteral("A_NOME")).toString());
    poe("DOCMEDICO", cns ? sus : medico.value(QStringLiteral("A_CPF")).toString().trimmed());
    // Set on every print in both directions, because the same form is used again and would
    // otherwise keep the visibility of the last print.
    some("NOMEMEDICO", mostra);
    some("DOCMEDICO", mostra);
    // Only the box of the document's kind carries the "x", also when the number is hidden.
    poe("CAIXACPF", cns ? QStringLiteral("(          )CPF") : QStringLiteral("(     x    )CPF"));
    poe("CAIXACNS", cns ? QStringLiteral("(    x     )CNS") : QStringLiteral("(          )CNS"));
}

TFicha_AtendAPAC1& Ficha_AtendAPAC1()
{
    return FormaUnica<TFicha_AtendAPAC1>();
}

void ImprimeAPACFrente(int indice, bool direto, const QImage& assinatura)
{
    TFicha_AtendAPAC1& frente = Ficha_AtendAPAC1();
    TFicha_AtendAPAC2& verso = Ficha_AtendAPAC2();
    // Both numbers are set before the composite runs, since preparing a sheet reads its row by
    // indice.
    frente.indice = verso.indice = indice;
    frente.assinatura = assinatura;
    report::CompositeReport composto;
    composto.title = frente.title;
    composto.previewMinimizeButton = false;
    // Each sheet is prepared just before it is added, and the order of the calls puts the front
    // first. The callback runs while composto prints or previews, still inside this function, so
    // its captured references stay valid.
    composto.onAddReports = [&frente, &verso](report::CompositeReport& c) {
        frente.Prepara();
        c.add(frente);
        verso.Prepara();
        c.add(verso);
    };
    if (direto)
        composto.print();
    else
        composto.preview();
}
