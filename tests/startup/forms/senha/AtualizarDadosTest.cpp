// The data update: the mobile number is required, and saving extends the access by 180
// days from the stored expiry.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "SenhaFixture.h"
#include "platform/ui/DBEdit.h"
#include "startup/forms/xAtualizarDados.h"

namespace senhatest {
namespace {

using AtualizarDados = SenhaTest;

TEST_F(AtualizarDados, savingExtendsTheExpiryFromTheStoredDate)
{
    const QDateTime amanha(QDate::currentDate().addDays(1), QTime(8, 30));
    usuario({{"EXPIRA", amanha}});
    TAtualizarDados form;
    form.show();
    form.Image1->click();
    ASSERT_TRUE(form.Panel1->isVisible());
    form.BAIRRO->setFocus();
    QTest::keyClicks(form.BAIRRO, "CENTRO");
    form.BitBtnGravar->click();

    EXPECT_EQ(coluna("EXPIRA").toDateTime(), amanha.addDays(180));
    EXPECT_EQ(coluna("BAIRRO").toString(), "CENTRO");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(AtualizarDados, anEmptyMobileNumberIsRefused)
{
    const QDateTime expira(QDate(2026, 12, 20), QTime());
    usuario({{"EXPIRA", expira}, {"CELULAR", "   "}});
    TAtualizarDados form;
    form.show();
    dialogs.expect(ui::Information, "Telefone Obrigatório");
    form.BitBtnGravar->click();
    EXPECT_EQ(coluna("EXPIRA").toDateTime(), expira);
    EXPECT_EQ(form.result(), 0);
}

TEST_F(AtualizarDados, thePictureFollowsTheLinkToAProfessional)
{
    for (const auto& [medico, profissional] : {std::pair{QVariant(), false}, std::pair{QVariant(12), true}}) {
        db::exec(db(), "DELETE FROM USUARIOS", {});
        usuario({{"MEDICO", medico}});
        TAtualizarDados form;
        form.show();
        EXPECT_EQ(form.Image2->isVisible(), profissional);
        EXPECT_EQ(form.Image1->isVisible(), !profissional);
        EXPECT_FALSE(form.Panel1->isVisible());
        EXPECT_FALSE(form.PanelBottom->isVisible());
    }
}

TEST_F(AtualizarDados, cancelDropsWhatWasTyped)
{
    usuario({{"BAIRRO", "ANTIGO"}});
    TAtualizarDados form;
    form.show();
    form.Image1->click();
    form.BAIRRO->setFocus();
    QTest::keyClicks(form.BAIRRO, "X");
    form.BitBtnCancelar->click();
    EXPECT_EQ(Dados->Vendedor->state(), db::State::Browse);
    EXPECT_EQ(Dados->Vendedor->field("BAIRRO").asString(), "ANTIGO");
    Dados->Vendedor->edit();
    Dados->Vendedor->post();
    EXPECT_EQ(coluna("BAIRRO").toString(), "ANTIGO");
}

}  // namespace
}  // namespace senhatest
