// The physiotherapy resources: the rights of the user's access row, the key drawn at
// post, and the resources offered as the desk's modalities.
#include <QMdiArea>
#include <QPushButton>

#include "MesaFixture.h"
#include "consultation/xCad_Aparelhos.h"
#include "data/xDados.h"
#include "fixtures/AjudaGravada.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Drives the physiotherapy resources form through its buttons against the fixture's database. The
// tests that insert or delete first put rights in place, with direitos or entraMestre, and then
// open the form on area. A second Abre hands back the same form, so TearDown destroys it;
// otherwise one test's form and rights would reach the next.
class CadAparelhos : public MesaTest {
protected:
    void TearDown() override
    {
        // The form goes first because it was opened on Dados, which belongs to the base fixture.
        TCad_Aparelhos::Destroi();
        MesaTest::TearDown();
    }
    // The access row the menu's check stands on.
    void direitos(const QString& incluir, const QString& alterar, const QString& excluir)
    {
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", TCad_Aparelhos::NomePrograma()},
                                              {"INCLUIR", incluir}, {"ALTERAR", alterar}, {"EXCLUIR", excluir}});
        // The access set is closed and given its WHERE line again before it reopens, so that the
        // row just inserted is the one the form reads.
        db::DataSet& a = *Dados->Acesso;
        a.close();
        a.sql().setLine(1, QStringLiteral("WHERE OPERADOR = ") + QString::number(kUsuario));
        a.open();
    }
    QMdiArea area;
};

TEST_F(CadAparelhos, theButtonsFollowTheUsersAccessRow)
{
    direitos("S", "N", "S");
    TCad_Aparelhos& f = TCad_Aparelhos::Abre(area, *Dados);
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Alterar->isEnabled());
    // Confirmar is off here because no insertion has been started, whatever the rights say.
    EXPECT_FALSE(f.Confirmar->isEnabled());
    // Compared by address: opening again returns the form already there and builds no second one.
    EXPECT_EQ(&TCad_Aparelhos::Abre(area, *Dados), &f);
}

TEST_F(CadAparelhos, aNewResourceTakesItsKeyFromTheGeneratorAtPostAndIsAModality)
{
    entraMestre();
    db::exec(db(), "ALTER SEQUENCE GEN_APARELHOFISICO RESTART WITH 40");
    TCad_Aparelhos& f = TCad_Aparelhos::Abre(area, *Dados);
    ASSERT_TRUE(f.Incluir->isEnabled());
    f.Incluir->click();
    EXPECT_EQ(f.Aparelhos->field("INDICE").asInteger(), 41);   // shown, not taken
    // Moving the sequence while the insertion is open tells the two moments apart: a key kept from
    // Incluir would stay 41, one drawn at post is 45.
    db::exec(db(), "ALTER SEQUENCE GEN_APARELHOFISICO RESTART WITH 44");
    f.Aparelhos->field("NOME").setValue(QStringLiteral("TENS"));
    f.Aparelhos->field("LIMITE").setValue(3);
    f.Confirmar->click();
    EXPECT_EQ(f.Aparelhos->state(), db::State::Browse);
    EXPECT_EQ(f.Aparelhos->field("INDICE").asInteger(), 45);
    // Read through MODALIDADE under the same key, which shows that the resource is offered as a
    // modality without a second insertion.
    EXPECT_EQ(db::scalar(db(), "SELECT NOME FROM MODALIDADE WHERE INDICE = 45").toString(), QStringLiteral("TENS"));
}

TEST_F(CadAparelhos, deletingAsksFirst)
{
    entraMestre();
    support::insertRow(db(), "APARELHOFISIO", {{"INDICE", 1}, {"NOME", "LASER"}, {"LIMITE", 2}});
    TCad_Aparelhos& f = TCad_Aparelhos::Abre(area, *Dados);
    // The answer is queued before the click, since the question is put and answered while click()
    // runs. No must leave the row, Yes must remove it.
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::No);
    f.Excluir->click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM APARELHOFISIO").toInt(), 1);
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    f.Excluir->click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM APARELHOFISIO").toInt(), 0);
}

TEST_F(CadAparelhos, theHelpButtonOpensTheFormsPageOfTheHelpSite)
{
    // The address given here is the base to which the form appends its own page number, 240.
    support::AjudaGravada ajuda(QStringLiteral("https://ajuda.local/manual/relatorio.asp?INDICE="));
    TCad_Aparelhos& f = TCad_Aparelhos::Abre(area, *Dados);
    EXPECT_TRUE(f.Ajuda->isEnabled());
    f.Ajuda->click();
    EXPECT_EQ(ajuda.abertas, QStringList{"https://ajuda.local/manual/relatorio.asp?INDICE=240"});
}

}  // namespace WS_UNIDADE
}  // namespace
