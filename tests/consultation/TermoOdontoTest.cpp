// The dental treatment plans of the patient and the consent term, with the rights of
// the window's own program.
#include <QCheckBox>
#include <QPushButton>

#include "ReceitasFixture.h"
#include "consultation/xTermoOdonto.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"

namespace {

using receitastest::ReceitasTest;

// Opens the treatment plan window the way a user does, through the desk's button, after a test has
// written the plans and the access rights. The rights and the login come first so that the window
// opens with them.
class TermoOdonto : public ReceitasTest {
protected:
    void direitos(const QString& programa, const QString& incluir, const QString& alterar)
    {
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", programa}, {"INCLUIR", incluir},
                                              {"ALTERAR", alterar}, {"EXCLUIR", "S"}});
        db::DataSet& a = *Dados->Acesso;
        a.close();
        a.sql().setLine(1, QStringLiteral("WHERE OPERADOR = ") + QString::number(kUsuario));
        a.open();
    }
    int plano(const QVariantMap& colunas = {})
    {
        // The counter rises before use, so the first plan gets 1001 and the second 1002.
        return support::insertRow(db(), "PLODONTO", junta({{"INDICE", ++ultimo}, {"CODIGOPAC", kPaciente}}, colunas), "INDICE")
            .toInt();
    }
    TTermoOdonto& termo()
    {
        // Makes the doctor a dentist before the desk exists; the desk is then expected to have the
        // button.
        db::exec(db(), "UPDATE MEDICOS SET ODONTOLOGIA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        TCad_CPSMed& m = mesaNasReceitas();
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_NE(m.BotaoTermoOdonto(), nullptr);
        m.BotaoTermoOdontoClick();
        return TTermoOdonto::Instancia(*Dados, &m);
    }
    int ultimo = 1000;
};

TEST_F(TermoOdonto, withoutTheIncludeRightNeitherIncluirNorImprimirButAlterarWithTheChangeRight)
{
    ligaImpressoes();
    plano();
    // Include denied, change granted: printing follows the include right, and Alterar alone stays
    // available.
    direitos(TTermoOdonto::NomePrograma(), "N", "S");
    TTermoOdonto& t = termo();
    EXPECT_EQ(t.codigopac, kPaciente);
    EXPECT_FALSE(t.Incluir->isEnabled());
    EXPECT_FALSE(t.Imprimir->isEnabled());
    ASSERT_TRUE(t.Alterar->isEnabled());
    t.Alterar->click();
    EXPECT_EQ(t.PLOdonto->state(), db::State::Edit);
    EXPECT_TRUE(t.Confirmar->isEnabled());
    EXPECT_FALSE(t.Alterar->isEnabled());
    t.PLOdonto->field("CIRURGIAORAL").setAsString("EXODONTIA 38");
    t.Confirmar->click();
    EXPECT_EQ(t.PLOdonto->state(), db::State::Browse);
    EXPECT_EQ(db::scalar(db(), "SELECT CIRURGIAORAL FROM PLODONTO").toString(), QStringLiteral("EXODONTIA 38"));
}

// The row grants everything, but to another program's name, so rights must be matched by program
// and not by operator alone.
TEST_F(TermoOdonto, theRightsRowOfAnotherProgramGrantsNothing)
{
    plano();
    direitos(QStringLiteral("Pacientes"), "S", "S");
    TTermoOdonto& t = termo();
    EXPECT_FALSE(t.Incluir->isEnabled());
    EXPECT_FALSE(t.Alterar->isEnabled());
}

// No rights row is written here; the master login alone must open all three buttons.
TEST_F(TermoOdonto, theMasterUserMayDoEverything)
{
    ligaImpressoes();
    plano();
    entraMestre();
    TTermoOdonto& t = termo();
    EXPECT_TRUE(t.Incluir->isEnabled());
    EXPECT_TRUE(t.Alterar->isEnabled());
    EXPECT_TRUE(t.Imprimir->isEnabled());
}

TEST_F(TermoOdonto, twoPlansGetDifferentKeysFromTheGeneratorAndBelongToThePatient)
{
    direitos(TTermoOdonto::NomePrograma(), "S", "N");
    TTermoOdonto& t = termo();
    QList<int> chaves;
    for (int i = 0; i < 2; ++i) {
        // Checked on each pass, since the first confirmation has to make Incluir available again.
        ASSERT_TRUE(t.Incluir->isEnabled());
        t.Incluir->click();
        ASSERT_EQ(t.PLOdonto->state(), db::State::Insert);
        // The key is read before the post: a plan already has it while being inserted.
        chaves << t.PLOdonto->field("INDICE").asInteger();
        t.PLOdonto->field("PREVENCAO").setAsString("S");
        t.Confirmar->click();
    }
    EXPECT_NE(chaves[0], chaves[1]);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(DISTINCT INDICE) FROM PLODONTO WHERE CODIGOPAC = :P", {{"P", kPaciente}}).toInt(), 2);
    EXPECT_EQ(t.PLOdonto->recordCount(), 2);
    // After the last confirmation the cursor must rest on the plan just added.
    EXPECT_EQ(t.PLOdonto->field("INDICE").asInteger(), chaves[1]);
}

TEST_F(TermoOdonto, imprimirPrintsTheCurrentPlanOfTheRecordsPatient)
{
    ligaImpressoes();
    plano();
    const int segundo = plano();
    direitos(TTermoOdonto::NomePrograma(), "S", "S");
    TTermoOdonto& t = termo();
    // Moves to the second plan, 1002, so printing the first one of the patient by mistake would be
    // noticed.
    ASSERT_TRUE(t.PLOdonto->locate("INDICE", segundo));
    t.DiretoImpressora->setChecked(true);
    t.Imprimir->click();
    ASSERT_EQ(termos.size(), 1u);
    EXPECT_EQ(termos[0].indice, segundo);
    EXPECT_EQ(termos[0].codigopac, kPaciente);
    EXPECT_TRUE(termos[0].direto);
}

}  // namespace
