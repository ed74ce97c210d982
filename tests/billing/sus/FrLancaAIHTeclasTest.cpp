// The frame's keys and mouse on its edits, sent as the user would: Delete clears the whole
// principal CID while the AIH is being written; a double click on the responsible
// professional's CPF puts the installation's professional there, only while writing.
#include <QTest>
#include <gtest/gtest.h>

#include "AIHFixture.h"
#include "platform/ui/DBEdit.h"

using namespace aihtest;

class AIHTeclas : public AIHTest {};

TEST_F(AIHTeclas, deleteClearsTheWholePrincipalCidWhileWriting)
{
    internacao();
    frame->BotaoIncluirClick();
    campo("AIH_CID_PRI").setValue("A09");
    QTest::keyClick(frame->EdCidPrincipal, Qt::Key_Delete);
    EXPECT_TRUE(campo("AIH_CID_PRI").isNull());
    EXPECT_EQ(aih().state(), db::State::Insert);
}

TEST_F(AIHTeclas, aDoubleClickOnTheResponsibleCpfPutsTheInstallationsProfessional)
{
    parametro("ProfissionalResponsavel", kCpfSolicitante);
    internacao();
    frame->BotaoIncluirClick();
    campo("AIH_DOC_MED_RESP").setValue(QVariant());
    QTest::mouseDClick(frame->EdCpfResponsavel, Qt::LeftButton);
    EXPECT_EQ(texto("AIH_DOC_MED_RESP"), kCpfSolicitante);

    dialogs.expect(ui::Confirmation, "Você gostaria realmente de abortar as alterações?", ui::Button::Yes);
    frame->BotaoCancelarClick();
    ASSERT_EQ(aih().state(), db::State::Browse);
    QTest::mouseDClick(frame->EdCpfResponsavel, Qt::LeftButton);
    EXPECT_EQ(aih().state(), db::State::Browse);
}

TEST_F(AIHTeclas, theSecondaryDiagnosisClassificationIsStoredAsItsCode)
{
    const int codigo = atendimento({{"CODIGOPLA", 7}});
    support::insertRow(db(), "CPS5", {{"CODIGOCPS", codigo}, {"CID10", "S72"}});
    db().defaultTransaction().commit();
    carrega(codigo);
    db::DataSet& cps5 = *Dados->CPS5;
    if (!cps5.active())
        cps5.open();
    ASSERT_FALSE(cps5.isEmpty());
    cps5.edit();
    db::Field& classe = cps5.field("CLASSEDIAG");
    classe.setText("2-Adquirido");
    EXPECT_EQ(classe.asString(), "2");
    EXPECT_EQ(classe.text(), "2-Adquirido");
    cps5.post();
    EXPECT_EQ(banco("SELECT CLASSEDIAG FROM CPS5 WHERE CODIGOCPS = :C", {{"C", codigo}}).toString(), "2");
}
