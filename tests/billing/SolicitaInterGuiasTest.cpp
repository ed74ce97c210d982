// The request's guides read back as text: the titles and the report mode, the admission
// band by request and attendance type, the bed at the request's minute, the items without
// catalogue key, the pre-printed form's two layouts, the PLANSERV guide, the company picker.
#include <QDate>

#include "billing/autorizacao/XGuiaAutoriza5.h"
#include "billing/autorizacao/xGuiaAutoriza3.h"
#include "billing/autorizacao/xSolicita.h"
#include "billing/autorizacao/x_FichaPlanservEE1.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Prepares the request's printed guides from stored rows and reads them back as plain text,
// without opening a preview. solicitacao stores an attendance and a request with two items and
// returns the request's number; a test gives that number to a guide, calls Prepara, and looks at
// the document's text or at single label captions. The guides are shared instances, so captions
// can be read after guia3 returns, and a mode or layout set for one print has to be undone before
// the next.
class SolicitaInterGuias : public dadostest::ProgramaTest {
protected:
    SolicitaInterGuias() : ProgramaTest(1) {}

    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "ANA GUIA"}, {"SEXO", "F"},
                                              {"NASC", dia(QDate(1980, 4, 2))}, {"CONVENIO", 1}});
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 1}, {"CREMEB", 4455}, {"UF", "BA"},
                                                        {"NOME", "DR SOLICITANTE"}});
        support::insertRow(db(), "CID", {{"CID10", "M17"}, {"DESCR", "GONARTROSE"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 81}, {"TABELA", 1}, {"A_CODAMB", "30725011"},
                                              {"A_NOME", "ARTROPLASTIA"}, {"A_TIPO", "P"}});
        support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "ALA NORTE"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 31}, {"A_NOME", "LEITO 31"}, {"A_GRUPO", 3}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 32}, {"A_NOME", "LEITO 32"}, {"A_GRUPO", 3}});
    }

    // A request of type `tipo` for an attendance of type `codigopla`, with two items (one
    // without catalogue key).
    int solicitacao(int tipo, int codigopla, const QVariantMap& colunas = {})
    {
        cps = insereAtendimento(1, 5, QDate(2025, 6, 10), {{"CODIGOPLA", codigopla}});
        // Starts at 101 and grows with each call, so one test can store several requests.
        const int numero = ++numero_;
        // The request is dated 10/06/2025 at 14:30. The hour is stored as a date-time on
        // 30/12/1899, day zero of Delphi's TDateTime, so only its time part counts.
        support::insertRow(db(), "SOLICITAGUIA",
                           junta({{"NUMERO", numero}, {"CODIGOCPS", cps}, {"CODIGOPAC", 1}, {"CONVENIO", 1},
                                  {"TIPOGUIA", tipo}, {"A_DATA", dia(QDate(2025, 6, 10))},
                                  {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(14, 30))}, {"MEDRESP", "4455"},
                                  {"A_CID", "M17"}, {"HISTORICO", "Dor cronica no joelho"}, {"PROVADIAG", "RX"},
                                  {"TIPOINTERNACAO", 2}, {"SUBTIPO", "E"}, {"DIARIAS", 3}, {"MATRICULA", "778899"}},
                                 colunas));
        support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", numero}, {"CODIGOAMB", "30725011"},
                                                   {"CODIGOSERV", 81}, {"PROCEDIMENTO", "ARTROPLASTIA"},
                                                   {"QUANTIDADE", 1}, {"SENHA", "S123"}});
        // CODIGOSERV is left out on purpose: this is the item without catalogue key.
        support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", numero}, {"CODIGOAMB", "17120000"},
                                                   {"PROCEDIMENTO", "TAXA SEM CADASTRO"}, {"QUANTIDADE", 1}});
        db().defaultTransaction().commitRetaining();
        return numero;
    }
    static QString texto(const report::Document& doc)
    {
        QStringList t;
        for (const report::Page& p : doc.pages)
            t << p.text();
        return t.join('\n');
    }
    QString guia3(int numero, bool relatorio = false)
    {
        TGuiaAutoriza3& g = TGuiaAutoriza3::Instancia(*Dados);
        g.Solicita(numero);
        g.ModoRelatorio(relatorio);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(g.Prepara());
        const QString t = texto(g.document());
        // The text is taken first and the mode switched off afterwards, so the shared guide does
        // not stay in report mode for the next caller.
        g.ModoRelatorio(false);
        return t;
    }

    int cps = 0;
    int numero_ = 100;
    ui::testing::ScriptedModal modal;
};

TEST_F(SolicitaInterGuias, eachTypeHasItsTitleAndTheReportModeLeavesOutItemsAdmissionAndSummary)
{
    const char* titulos[] = {"GUIA DE AUTORIZAÇÃO PARA INTERNAMENTO", "GUIA DE SOLICITAÇÃO DE PRORROGAÇÃO",
                             "GUIA DE AUTORIZACAO P/ EXAME DIAGNÓSTICO", "GUIA DE AUTORIZACAO P/ TERAPIAS",
                             "GUIA DE AUTORIZACAO P/ CONSULTA ESPECIALISTA"};
    for (int tipo = 1; tipo <= 5; ++tipo) {
        SCOPED_TRACE(tipo);
        // Attendance type 3 is used because it shows the admission band for every request type, so
        // the band's absence below can only come from the report mode.
        const int n = solicitacao(tipo, 3);
        const QString guia = guia3(n);
        EXPECT_TRUE(guia.contains(QString::fromUtf8(titulos[tipo - 1]))) << guia.toStdString();
        EXPECT_TRUE(guia.contains("ARTROPLASTIA"));
        EXPECT_TRUE(guia.contains("Uso Exclusivo do Convênio"));
        EXPECT_TRUE(guia.contains("Tipo de Internação"));
        // The same stored request is printed again, so the two texts differ by the mode alone.
        const QString relatorio = guia3(n, true);
        EXPECT_TRUE(relatorio.contains("RELATÓRIO MÉDICO"));
        EXPECT_FALSE(relatorio.contains(QString::fromUtf8(titulos[tipo - 1])));
        EXPECT_TRUE(relatorio.contains("ANA GUIA"));
        EXPECT_TRUE(relatorio.contains("Dor cronica no joelho"));
        EXPECT_TRUE(relatorio.contains("GONARTROSE"));
        EXPECT_FALSE(relatorio.contains("ARTROPLASTIA"));
        EXPECT_FALSE(relatorio.contains("Uso Exclusivo do Convênio"));
        EXPECT_FALSE(relatorio.contains("Tipo de Internação"));
    }
}

TEST_F(SolicitaInterGuias, theAdmissionBandFollowsTheRequestAndTheAttendanceType)
{
    const struct {
        int tipo, codigopla;
        bool banda;
    } casos[] = {{3, 1, false}, {4, 2, false}, {3, 3, true}, {5, 9, true}, {1, 1, true}, {2, 2, true}};
    // Request types 1 and 2 show the band even for attendance types 1 and 2. The other request
    // types depend on the attendance: 3 with 1 hides it, 3 with 3 shows it.
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1/%2").arg(c.tipo).arg(c.codigopla).toStdString());
        const QString guia = guia3(solicitacao(c.tipo, c.codigopla));
        EXPECT_EQ(guia.contains("Tipo de Internação"), c.banda);
    }
}

TEST_F(SolicitaInterGuias, theBedIsTheOneInForceAtTheRequestsMinute)
{
    const int n = solicitacao(1, 3);
    TGuiaAutoriza3& g = TGuiaAutoriza3::Instancia(*Dados);
    // Called for its effect on the shared guide; the bed is then read from the label. With no bed
    // movement stored, the observation text is used.
    guia3(n);
    EXPECT_EQ(g.w_Leito->caption, "Leito de Observação");

    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", 31}, {"DATA", dia(QDate(2025, 6, 9))},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}});
    // Forty seconds after the request's 14:30:00 but in the same minute, so this move must count.
    // Comparing full times would give bed 31, where the patient was since the day before.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", 32}, {"DATA", dia(QDate(2025, 6, 10))},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(14, 30, 40))}});
    db().defaultTransaction().commitRetaining();
    guia3(n);
    EXPECT_EQ(g.w_Leito->caption, "ALA NORTE,LEITO 32");   // moved within the request's minute
    db::exec(db(), "UPDATE INTER4 SET HORA = :H WHERE LEITO = 32",
             {{"H", QDateTime(QDate(1899, 12, 30), QTime(14, 31))}});
    db().defaultTransaction().commitRetaining();
    guia3(n);
    EXPECT_EQ(g.w_Leito->caption, "ALA NORTE,LEITO 31");   // the move after it does not count yet

    // An outpatient attendance prints no bed.
    guia3(solicitacao(1, 1));
    // The same label held bed 31 a moment ago, so this also shows that the caption is cleared and
    // not carried over.
    EXPECT_TRUE(g.w_Leito->caption.isEmpty());
}

TEST_F(SolicitaInterGuias, itemsWithoutCatalogueKeyAreLeftOutOfTheGuidesButNotOfThePlanserv)
{
    const int n = solicitacao(3, 3);
    EXPECT_FALSE(guia3(n).contains("TAXA SEM CADASTRO"));
    TGuiaAutoriza5& g5 = TGuiaAutoriza5::Instancia(*Dados);
    g5.Solicita(n);
    ASSERT_TRUE(g5.Prepara());
    EXPECT_FALSE(texto(g5.document()).contains("TAXA SEM CADASTRO"));
    TFicha_PlanservEEx1& p = TFicha_PlanservEEx1::Instancia(*Dados);
    p.Solicita(n);
    ASSERT_TRUE(p.Prepara());
    const QString planserv = texto(p.document());
    EXPECT_TRUE(planserv.contains("TAXA SEM CADASTRO"));
    EXPECT_TRUE(planserv.contains("ARTROPLASTIA"));
    EXPECT_TRUE(planserv.contains("DR SOLICITANTE"));
    EXPECT_TRUE(planserv.contains("4455 / BA"));
    EXPECT_FALSE(planserv.contains("10/06/2025"));   // the date only for the simple sheets
    parametro("FichaAtendimentoSimples", "S");
    // The parameter is read again at each Prepara, so the same form object gains the date without
    // being given the request a second time.
    ASSERT_TRUE(p.Prepara());
    EXPECT_TRUE(texto(p.document()).contains("10/06/2025"));
}

TEST_F(SolicitaInterGuias, thePrePrintedFormHasTheFullLayoutOnlyForItsKindOfPlan)
{
    // Type 7 matches none of the form's four clinic boxes, which are checked further down.
    const int n = solicitacao(1, 3, {{"TIPOINTERNACAO", 7}});
    TGuiaAutoriza5& g = TGuiaAutoriza5::Instancia(*Dados);
    g.Solicita(n);
    convenio({{"FROMCONVENIO", 1}});
    ASSERT_TRUE(g.Prepara());
    QString t = texto(g.document());
    EXPECT_TRUE(t.contains("Histórico Patológico Atual"));
    EXPECT_TRUE(t.contains("Dor cronica no joelho"));
    EXPECT_TRUE(t.contains("Nome do(s) Procedimento(s) Solicitado(s)"));
    // An exact match: the second item has no catalogue key and must not add its name to the memo.
    EXPECT_EQ(g.QRMemoProcedimento->caption, "ARTROPLASTIA");
    EXPECT_TRUE(t.contains("Uso Exclusivo do Convênio"));
    EXPECT_FALSE(t.contains("GUIA DE AUTORIZAÇÃO PARA INTERNAMENTO"));
    EXPECT_FALSE(t.contains("Leito"));
    for (report::Label* x : g.w_Tipo1)   // a clinic outside the four marks none
        EXPECT_TRUE(x->caption.isEmpty());

    // Same form object and same request, now with the other kind of plan, so Prepara has to take
    // the full layout's blocks out again. The item is still printed.
    convenio({{"FROMCONVENIO", 2}});
    ASSERT_TRUE(g.Prepara());
    t = texto(g.document());
    EXPECT_TRUE(t.contains("Solicito;"));
    EXPECT_FALSE(t.contains("Dor cronica no joelho"));
    EXPECT_FALSE(t.contains("Nome do(s) Procedimento(s) Solicitado(s)"));
    EXPECT_TRUE(t.contains("ARTROPLASTIA"));
    EXPECT_FALSE(t.contains("Uso Exclusivo do Convênio"));
}

TEST_F(SolicitaInterGuias, aRequesterMissingFromTheListLeavesNameAndCouncilBlank)
{
    // No row of MEDICOSOLICITANTE has number 999. The guide must still prepare, which guia3
    // checks.
    const int n = solicitacao(3, 1, {{"MEDRESP", "999"}});
    guia3(n);
    TGuiaAutoriza3& g = TGuiaAutoriza3::Instancia(*Dados);
    EXPECT_TRUE(g.w_MedicoSol->caption.isEmpty());
    EXPECT_TRUE(g.w_Cremeb->caption.isEmpty());
    // A request with the stored requester fills both labels again, the second made of the council
    // number and its state.
    guia3(solicitacao(3, 1));
    EXPECT_EQ(g.w_MedicoSol->caption, "DR SOLICITANTE");
    EXPECT_EQ(g.w_Cremeb->caption, "4455 / BA");
}

TEST_F(SolicitaInterGuias, thePickerSearchesFromTheTextTypedAndKeepsTheLastPickOnCancel)
{
    support::insertRow(db(), "SOLICITANTE", {{"INDICE", 1}, {"CNPJ", "11222333000144"}, {"NOME", "CLINICA ALFA"}});
    support::insertRow(db(), "SOLICITANTE", {{"INDICE", 2}, {"CNPJ", "55666777000188"}, {"NOME", "HOSPITAL BETA"}});
    db().defaultTransaction().commitRetaining();
    TEmpresaSolicitante& p = TEmpresaSolicitante::Instancia(*Dados);
    modal.answer<TEmpresaSolicitante>([](TEmpresaSolicitante& e) {
        EXPECT_EQ(e.EstabSaude->recordCount(), 2);
        // Typed in lower case, "hos" finds HOSPITAL BETA and drops CLINICA ALFA, so the search
        // ignores case. One row is left, and the button then takes it.
        e.w_Busca->setText("hos");
        EXPECT_EQ(e.EstabSaude->recordCount(), 1);
        e.BitBtn1->click();
    });
    // The handler is queued first because Mostra blocks until the picker closes; 1 is its result
    // for a confirmed choice.
    EXPECT_EQ(p.Mostra(), 1);
    EXPECT_EQ(p.Nome, "HOSPITAL BETA");
    EXPECT_EQ(p.CNPJ, "55666777000188");
    // The cancelled round uses the same instance, so the name from the first round must still be
    // there.
    modal.answer<TEmpresaSolicitante>([](TEmpresaSolicitante& e) { e.BitBtn2->click(); });
    p.Mostra();
    EXPECT_EQ(p.Nome, "HOSPITAL BETA");
}

}  // namespace
