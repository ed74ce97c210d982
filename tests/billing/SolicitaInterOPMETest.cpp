// "Solicitação de Autorização Externa (Planserv)" of the authorization request: a new OPME
// request of the request's patient, with its member number and the plan shown, stored at
// once; the OPME form's current request is left alone.
#include <QPushButton>

#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/surgery/x_opmeplans.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

// Declared at global scope: inside the namespace below it would name a different function.
void LigaSolicitaInter();

namespace solicitainteropmetest {
namespace {

class SolicitaInterOPME : public dadostest::ProgramaTest {
protected:
    SolicitaInterOPME() : ProgramaTest(1) {}
    void SetUp() override
    {
        DestroiConsulta();
        ProgramaTest::SetUp();
    }
    void TearDown() override
    {
        // BitBtn6Click() leaves the OPME form open and the hooks are global, so both are cleared
        // here before the base TearDown; otherwise they would last into the next test.
        TOPMEPLANSERV::Destroi();
        GanchosGuiasSolicitacao() = {};
        DestroiConsulta();
        ProgramaTest::TearDown();
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 7}, {"A_NOME", "PLANSERV"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOSE"}, {"SEXO", "M"}, {"CONVENIO", 7},
                                              {"MATRICULA", "CAD-1"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 200}, {"A_NOME", "MARIA"}, {"SEXO", "F"}});
        // Another patient's request, already there before the button is pressed; its CODIGOPAC
        // must still be 200 afterwards.
        support::insertRow(db(), "OPMEP", {{"INDICE", 500}, {"CODIGOPAC", 200}, {"NOMEPAC", "MARIA"}});
        // The member number differs from the patient's own, CAD-1, so the value found in the new
        // row shows that it was copied from the request.
        support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 30}, {"CODIGOPAC", 100}, {"CONVENIO", 7}, {"TIPOGUIA", 3},
                                                  {"A_DATA", dia(QDate::currentDate())}, {"MATRICULA", "99887766"}});
    }
};

TEST_F(SolicitaInterOPME, aNewOpmeRequestOfThePatientIsStoredAndTheFormsCurrentOneStays)
{
    LigaSolicitaInter();
    db().defaultTransaction().commitRetaining();
    TSolicitaInter& f = TSolicitaInter::Instancia(*Dados);
    f.Solicita = 30;
    f.FormActivate();
    EXPECT_TRUE(f.BitBtn6->isEnabled());
    f.BitBtn6Click();
    // A second connection sees only committed rows, so the checks below would fail if the new
    // request were still pending in the form's transaction.
    std::unique_ptr<db::Database> estacao = secondConnection();
    db::Transaction tr(*estacao);
    const auto linha = [&](const char* sql) { return db::scalar(*estacao, QString::fromLatin1(sql), {}, &tr); };
    EXPECT_EQ(linha("SELECT COUNT(*) FROM OPMEP").toInt(), 2);
    EXPECT_EQ(linha("SELECT CODIGOPAC FROM OPMEP WHERE INDICE = 500").toInt(), 200);
    // The key of the new row is not known here; with two rows in the table, INDICE <> 500 leaves
    // just that one.
    EXPECT_EQ(linha("SELECT NOMEPAC FROM OPMEP WHERE INDICE <> 500").toString(), "JOSE");
    EXPECT_EQ(linha("SELECT MATRICULA FROM OPMEP WHERE INDICE <> 500").toString(), "99887766");
    // OPMEP holds the plan's name, looked up from the request's plan number 7.
    EXPECT_EQ(linha("SELECT CONVENIO FROM OPMEP WHERE INDICE <> 500").toString(), "PLANSERV");
    tr.commit();
    ASSERT_NE(TOPMEPLANSERV::Instancia(), nullptr);
    EXPECT_TRUE(TOPMEPLANSERV::Instancia()->isVisible());
}

}  // namespace
}  // namespace solicitainteropmetest
