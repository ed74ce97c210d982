// The data update: the mobile number is required, and saving extends the access by 180
// days from the stored expiry.
#include <QPushButton>
#include <memory>
#include <optional>
#include <QTest>
#include <QToolButton>

#include "SenhaFixture.h"
#include "platform/ui/DBEdit.h"
#include "startup/forms/xAtualizarDados.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"

namespace senhatest {
namespace {

using AtualizarDados = SenhaTest;

TEST_F(AtualizarDados, savingExtendsTheExpiryFromTheStoredDate)
{
    // Tomorrow at 08:30 tells the stored date from the current one: counting the 180 days from
    // today would end a day earlier, and losing the time of day would also fail.
    const QDateTime amanha(QDate::currentDate().addDays(1), QTime(8, 30));
    usuario({{"EXPIRA", amanha}});
    TAtualizarDados form;
    // The form has to be on screen, since Qt reports a child as not visible while its window is
    // hidden.
    form.show();
    form.Image1->click();
    ASSERT_TRUE(form.Panel1->isVisible());
    form.BAIRRO->setFocus();
    // Typed as key strokes into the focused box, so the text takes the same path to the dataset as
    // a user's input.
    QTest::keyClicks(form.BAIRRO, "CENTRO");
    form.BitBtnGravar->click();

    EXPECT_EQ(coluna("EXPIRA").toDateTime(), amanha.addDays(180));
    EXPECT_EQ(coluna("BAIRRO").toString(), "CENTRO");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(AtualizarDados, anEmptyMobileNumberIsRefused)
{
    const QDateTime expira(QDate(2026, 12, 20), QTime());
    // Three spaces must count as no number at all; the unchanged expiry then shows that the
    // refusal came before any extension.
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
    // A null MEDICO must show Image1 and a filled one Image2, never both. The boxes stay hidden in
    // both rounds, because they appear only after the picture is clicked.
    for (const auto& [medico, profissional] : {std::pair{QVariant(), false}, std::pair{QVariant(12), true}}) {
        // Clears the user from the previous round so that usuario can insert it again.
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
    // Posting again with nothing typed would carry any leftover "X" from the record into the
    // table, so this shows that cancel dropped the text from the dataset and not just from the
    // screen.
    Dados->Vendedor->edit();
    Dados->Vendedor->post();
    EXPECT_EQ(coluna("BAIRRO").toString(), "ANTIGO");
}

// The postal code typed before the state: the state follows the code, and a code of
// another state is told once and lets the user go on to correct it.
class AtualizarDadosCEP : public SenhaTest {
protected:
    // The rules are attached to Dados, so the base fixture's setup has to run first.
    void SetUp() override
    {
        SenhaTest::SetUp();
        LigaRegrasCadastros(*Dados);
        buscaAntes_ = ServicosDeCadastro().buscaEndereco;
    }
    void TearDown() override
    {
        // The address lookup is shared by the whole program, and a test may have replaced it with
        // a lambda that refers to its own local variables, so it must be put back before another
        // test can call it.
        ServicosDeCadastro().buscaEndereco = buscaAntes_;
        SenhaTest::TearDown();
    }
    // The form on screen, its boxes shown, the cursor in the postal code.
    TAtualizarDados& naTela(const QVariantMap& colunas)
    {
        usuario(colunas);
        // The new form is built first and the assignment then destroys the previous one, so a
        // reference returned earlier is not valid after another call.
        form = std::make_unique<TAtualizarDados>();
        form->show();
        form->activateWindow();
        // Focus moves only in an active window, and the tests depend on the cursor really leaving
        // the postal code.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Image1->click();
        form->CEP->setFocus();
        return *form;
    }
    std::unique_ptr<TAtualizarDados> form;

private:
    decltype(ServicosCadastro::buscaEndereco) buscaAntes_;
};

TEST_F(AtualizarDadosCEP, anEmptyStateIsFilledFromTheCodeAndTheCursorMovesOn)
{
    // The known address supplies its state as "ba", which must arrive in upper case. When the
    // address is unknown the state must come from the code alone: 40010000 gives BA and 01310100
    // gives SP.
    const struct {
        bool enderecoConhecido;   // the postal-code database knows the code
        const char* cep;
        const char* uf;
    } casos[] = {{true, "40010000", "BA"}, {false, "40010000", "BA"}, {false, "01310100", "SP"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cep);
        db::exec(db(), "DELETE FROM USUARIOS");
        ServicosDeCadastro().buscaEndereco = [&](const QString& cep) -> std::optional<EnderecoCEP> {
            if (!c.enderecoConhecido || cep != QLatin1String(c.cep))
                return std::nullopt;
            return EnderecoCEP{QStringLiteral("AV SETE"), QStringLiteral("CENTRO"), QStringLiteral("SALVADOR"), QStringLiteral("ba")};
        };
        TAtualizarDados& f = naTela({{"UF", QVariant()}});
        QTest::keyClicks(f.CEP, QString::fromLatin1(c.cep));
        // Leaving the box is what triggers the lookup; the key strokes alone do not finish the
        // entry.
        QTest::keyClick(f.CEP, Qt::Key_Tab);
        EXPECT_FALSE(f.CEP->hasFocus());
        // The state is checked in the dataset and in the box before saving, and in the table after
        // it.
        EXPECT_EQ(Dados->Vendedor->field("UF").asString(), QString::fromLatin1(c.uf));
        EXPECT_EQ(f.UF->text(), QString::fromLatin1(c.uf));
        f.BitBtnGravar->click();
        EXPECT_EQ(coluna("CEP").toString(), QString::fromLatin1(c.cep));
        EXPECT_EQ(coluna("UF").toString(), QString::fromLatin1(c.uf));
    }
}

TEST_F(AtualizarDadosCEP, aCodeOfAnotherStateIsToldOnceAndTheUserMovesOnToCorrectIt)
{
    TAtualizarDados& f = naTela({{"UF", "SP"}});
    QTest::keyClicks(f.CEP, "40010000");
    dialogs.expect(ui::Warning, "C.E.P. não Existe");
    QTest::keyClick(f.CEP, Qt::Key_Tab);
    // Verified before the second Tab, so the warning is known to belong to the first time the
    // cursor left the box.
    dialogs.verify();
    EXPECT_FALSE(f.CEP->hasFocus());
    f.CEP->setFocus();
    QTest::keyClick(f.CEP, Qt::Key_Tab);   // nothing typed again: nothing told again
    EXPECT_FALSE(f.CEP->hasFocus());
    f.UF->setFocus();
    // Selected so that "BA" replaces "SP" instead of being added to it.
    f.UF->selectAll();
    QTest::keyClicks(f.UF, "BA");
    f.BitBtnGravar->click();
    EXPECT_EQ(coluna("CEP").toString(), "40010000");
    EXPECT_EQ(coluna("UF").toString(), "BA");
}

}  // namespace
}  // namespace senhatest
