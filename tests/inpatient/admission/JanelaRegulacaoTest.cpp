// The regulation window: a new request filled from the attendance and stored, a request
// of another user refused, the copy of the texts, navigation in time order, the
// installer's shortcut.
#include <QMdiArea>

#include "core/xMensagens.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xLigaAdmissao.h"
#include "inpatient/admission/xregulacao.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "data/xGanchosPrincipal.h"

namespace janelaregulacaotest {
namespace {

// Drives the regulation request window against the test database. The fixture logs a user in and
// stores patient 61 with attendance 700, plus a second user, 8. The tests open the window for
// attendance 700 inside an MDI area, reach it through Tregulacao::Instancia() and work on its
// Regulacao data set, checking both the set and the REGULACAO table. Message boxes are answered by
// scripts registered before the action that raises them.
class JanelaRegulacao : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        TraduzMensagens();
        entra();
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 61}, {"A_NOME", "CARLOS LIMA"}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 700}, {"CODIGOPAC", 61}, {"ATENDIMENTO", "FEBRE"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "JOAO MEDICO"}});
    }
};

TEST_F(JanelaRegulacao, novaCopiaENavegacao)
{
    QMdiArea area;
    // Fills the hook used below; the ASSERT ends the test before an empty hook could be called.
    LigaAdmissao();
    ASSERT_TRUE(MesaRegulacao().Abre);
    EXPECT_TRUE(MesaRegulacao().Abre(area, 700));
    Tregulacao* j = Tregulacao::Instancia();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->Regulacao->isEmpty());

    j->include();
    EXPECT_EQ(j->Regulacao->field("QUEIXAPACIENTE").asString(), "FEBRE");
    j->Regulacao->field("MOTIVOSOLICITACAO").setValue("UTI");
    j->Regulacao->field("AMBULANCIA").setValue("2");
    j->confirm();
    ASSERT_EQ(support::countRows(db(), "REGULACAO"), 1);
    const int primeiro = j->Regulacao->field("ID").asInteger();
    EXPECT_EQ(j->Regulacao->field("USER1").asInteger(), 7);

    // The copy replaces the defaults with the current request's texts, empty ones too.
    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Confirmation, QString("Deseja Duplicar a Solicitação de Regulação de nº %1?").arg(primeiro),
                   ui::Button::Yes);
    // The source's complaint is emptied first because the attendance's own is FEBRE: a null after
    // Copiar can then come only from the source.
    j->Regulacao->edit();
    j->Regulacao->field("QUEIXAPACIENTE").setValue(QVariant());
    j->confirm();
    j->Copiar();
    EXPECT_EQ(j->Regulacao->state(), db::State::Insert);
    EXPECT_TRUE(j->Regulacao->field("QUEIXAPACIENTE").isNull());
    EXPECT_EQ(j->Regulacao->field("MOTIVOSOLICITACAO").asString(), "UTI");
    j->confirm();
    ASSERT_EQ(support::countRows(db(), "REGULACAO"), 2);
    const int segundo = j->Regulacao->field("ID").asInteger();
    // The copy gets the higher ID, so the navigation checks below can tell the older request from
    // the newer by ID.
    EXPECT_GT(segundo, primeiro);

    // Oldest first for "Primeiro Registro", newest for "Ultimo Registro".
    j->first();
    EXPECT_EQ(j->Regulacao->field("ID").asInteger(), primeiro);
    j->next();
    EXPECT_EQ(j->Regulacao->field("ID").asInteger(), segundo);
    j->last();
    EXPECT_EQ(j->Regulacao->field("ID").asInteger(), segundo);

    EXPECT_FALSE(MesaRegulacao().Abre(area, 700));   // kept
}

TEST_F(JanelaRegulacao, pedidoDeOutroUsuarioRecusado)
{
    // USER1 8 makes the second user the author, while the session belongs to user 7.
    support::insertRow(db(), "REGULACAO", {{"CODIGOCPS", 700}, {"DATAPRIMEIRO_ATENDIMENTO", QDate(2026, 3, 1)},
                                           {"USER1", 8}});
    QMdiArea area;
    Tregulacao::Abre(area, 700);
    Tregulacao* j = Tregulacao::Instancia();
    ui::testing::ScriptedDialogs dialogs;
    const QString texto = QString::fromUtf8(
        "Atenção! Esse Registro não foi feito por você MARIA OPERADORA\rEsse Registro foi feito pelo usuário JOAO "
        "MEDICO\r");
    // Both refusals share the author's text and differ in the last sentence; they are scripted in
    // the order of the clicks.
    dialogs.expect(ui::Information, texto + "Impossivel Alterar");
    dialogs.expect(ui::Information, texto + "Impossivel Excluir");
    j->Alterar->click();
    // Still browsing: the refusal comes before the data set enters edit.
    EXPECT_EQ(j->Regulacao->state(), db::State::Browse);
    j->Excluir->click();
    EXPECT_EQ(support::countRows(db(), "REGULACAO"), 1);
    // Deleted while the area and the scripted dialogs still exist; as locals they go at the
    // closing brace, dialogs first.
    delete j;
}

}  // namespace
}  // namespace janelaregulacaotest
