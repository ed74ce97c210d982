// The OPME requests: the stamps of a new and of a changed request, the list newest first
// walked from the oldest, and the print that needs the include right.
#include <QPushButton>
#include <QToolButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/prescription/xOPME.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/EntryForm.h"

namespace opmetest {
namespace {

// These tests seed rows, build a TOPME form over the shared Dados module and drive it through its
// navigator buttons, then check the open dataset or the stored row. Seeded data is committed
// before the form is built. The print entry point is replaced by a recorder, so a print shows up
// as a pair in impressos instead of leaving the test.
class OPMETeste : public dadostest::ProgramaTest {
protected:
    OPMETeste() : ProgramaTest(1) {}
    void SetUp() override
    {
        ProgramaTest::SetUp();
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "10"}, {"NOME", "CIRURGIA GERAL"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR OUTRO NOME"}, {"ESPECIAL", "10"}, {"A_CREMEB", "4321"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 77}, {"A_NOME", "JOAO PACIENTE"}});
        db().defaultTransaction().commitRetaining();
        // The lambda captures this fixture, so it must not outlive it; TearDown() clears it. The
        // third argument is dropped, and a test sees just the request number and the patient.
        ImprimeFichaOPME() = [this](int indice, int codigopac, bool) { impressos.append({indice, codigopac}); };
    }
    void TearDown() override
    {
        ImprimeFichaOPME() = nullptr;
        ProgramaTest::TearDown();
    }
    // Ties the user row with CODIGO 1 to a professional. Tests call it before building a form; 5
    // is the professional that SetUp() seeds.
    void mestreLigadoA(int medico)
    {
        entraMestre();
        db::exec(db(), "UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = 1", {{"M", medico}});
        db().defaultTransaction().commitRetaining();
    }
    QList<std::pair<int, int>> impressos;
};

TEST_F(OPMETeste, novoPedidoLevaONomeDoUsuarioEOConselhoDoProfissional)
{
    mestreLigadoA(5);
    TOPME f(*Dados);
    f.CODIGOPAC = 77;
    f.Cadastro->Incluir->click();
    db::DataSet& o = *f.OPME;
    // The stamp mixes two sources: the name is the user's, while the council number 4321 comes
    // from the linked MEDICOS row. That row has another name, so taking the wrong one would fail
    // here.
    EXPECT_EQ(o.field("MEDICO").asString(), "ADMINISTRADOR");
    EXPECT_EQ(o.field("CREMEB").asInteger(), 4321);
    // The professional holds just the code "10"; the request gets the name found for it in
    // ESPECIALIDADE.
    EXPECT_EQ(o.field("ESPECIALIDADE").asString(), "CIRURGIA GERAL");
    EXPECT_EQ(o.field("USER1").asInteger(), 1);
    EXPECT_EQ(o.field("CODIGOPAC").asInteger(), 77);
    // setText() takes the typed form with its punctuation, and the field keeps the digits alone.
    o.field("CODIGOPROC1").setText("39.04.026-7");
    EXPECT_EQ(o.field("CODIGOPROC1").asString(), "39040267");
    f.Cadastro->Confirmar->click();
    EXPECT_EQ(support::countRows(db(), "OPME"), 1);
    // A professional without a council number leaves it empty.
    db::exec(db(), "UPDATE MEDICOS SET A_CREMEB = NULL WHERE A_MEDICOS = 5");
    db().defaultTransaction().commitRetaining();
    TOPME g(*Dados);
    g.Cadastro->Incluir->click();
    EXPECT_TRUE(g.OPME->field("CREMEB").isNull());
    g.Cadastro->NaoConfirmar->click();
}

TEST_F(OPMETeste, alteracaoGuardaUser1EMarcaUser2)
{
    mestreLigadoA(5);
    // USER1 is 20, not the logged-in user 1, so a change that stamped the creator again would be
    // noticed.
    support::insertRow(db(), "OPME", {{"INDICE", 3}, {"CODIGOPAC", 77}, {"USER1", 20},
                                      {"DATASINC1", QDateTime(QDate(2026, 1, 2), QTime(8, 0))}});
    db().defaultTransaction().commitRetaining();
    TOPME f(*Dados);
    f.Cadastro->Alterar->click();
    f.OPME->field("MARCA").setValue("MARCA X");
    f.Cadastro->Confirmar->click();
    EXPECT_EQ(db::scalar(db(), "SELECT USER1 FROM OPME WHERE INDICE = 3").toInt(), 20);
    EXPECT_EQ(db::scalar(db(), "SELECT USER2 FROM OPME WHERE INDICE = 3").toInt(), 1);
    // DATASINC1 was seeded with an old date, so a fresh stamp could not pass for it.
    EXPECT_EQ(db::scalar(db(), "SELECT CAST(DATASINC1 AS DATE) FROM OPME WHERE INDICE = 3").toDate(), QDate(2026, 1, 2));
    EXPECT_FALSE(db::scalar(db(), "SELECT DATASINC2 FROM OPME WHERE INDICE = 3").isNull());
}

TEST_F(OPMETeste, primeiroMostraOMenorNumeroEImprimeOAtual)
{
    mestreLigadoA(5);
    // The numbers go in out of order, so the order seen below cannot be that of insertion.
    for (int i : {4, 9, 6})
        support::insertRow(db(), "OPME", {{"INDICE", i}, {"CODIGOPAC", 77}, {"USER1", 1}});
    db().defaultTransaction().commitRetaining();
    TOPME f(*Dados);
    EXPECT_EQ(f.OPME->field("INDICE").asInteger(), 9);   // newest first
    f.Cadastro->Primeiro->click();
    EXPECT_EQ(f.OPME->field("INDICE").asInteger(), 4);
    // After Primeiro the walk goes upwards, 4 to 6, against the descending order in which the list
    // is opened.
    f.Cadastro->Proximo->click();
    EXPECT_EQ(f.OPME->field("INDICE").asInteger(), 6);
    ASSERT_TRUE(f.Imprimir->isEnabled());
    f.Imprimir->click();
    // Comparing the whole list also proves that one click prints once, and that it prints the
    // current request 6, not the first or the newest.
    EXPECT_EQ(impressos, (QList<std::pair<int, int>>{{6, 77}}));
}

TEST_F(OPMETeste, semDireitoDeIncluirNaoImprime)
{
    // With a request present, the disabled print button cannot be explained by an empty list.
    // mestreLigadoA() is not called here, which leaves the user without the include right.
    support::insertRow(db(), "OPME", {{"INDICE", 1}, {"CODIGOPAC", 77}, {"USER1", 1}});
    db().defaultTransaction().commitRetaining();
    TOPME f(*Dados);
    EXPECT_FALSE(f.Imprimir->isEnabled());
    EXPECT_FALSE(f.Cadastro->Incluir->isEnabled());
    // Calling the handler directly goes round the disabled button, so the handler itself has to
    // refuse.
    f.ImprimirClick();
    EXPECT_TRUE(impressos.isEmpty());
}

}  // namespace
}  // namespace opmetest
