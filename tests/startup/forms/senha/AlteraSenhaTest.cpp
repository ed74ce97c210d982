// The password change: its refusals leave the row as it was; the new password is stored
// as a hash and the forced change is cleared.
#include <QLineEdit>
#include <QPushButton>

#include "SenhaFixture.h"
#include "startup/forms/xAlteraSenha.h"

namespace senhatest {
namespace {

// One refused change: the texts for the three boxes and the single message they must raise.
struct Recusa {
    const char* nome;
    const char* antiga;
    const char* nova;
    const char* confirmacao;
    ui::MessageKind tipo;
    const char* mensagem;
};

class AlteraSenhaRecusa : public SenhaTest, public ::testing::WithParamInterface<Recusa> {};

TEST_P(AlteraSenhaRecusa, leavesTheRowUnchanged)
{
    // Starts with the change forced, so that a refusal which wrongly cleared the flag would show.
    usuario({{"SOLICITASENHA", "S"}});
    const QString antes = coluna("SENHA").toString();
    TAlteraSenha form;
    form.Edit1->setText(QString::fromUtf8(GetParam().antiga));
    form.Edit2->setText(QString::fromUtf8(GetParam().nova));
    form.Edit3->setText(QString::fromUtf8(GetParam().confirmacao));
    dialogs.expect(GetParam().tipo, QString::fromUtf8(GetParam().mensagem));
    form.BitBtnAlterar->click();

    EXPECT_EQ(coluna("SENHA").toString(), antes);
    EXPECT_EQ(coluna("SOLICITASENHA").toString(), "S");
    // 0 is the result a QDialog starts with and also the value of Rejected, so the point here is
    // that the form was not accepted.
    EXPECT_EQ(form.result(), 0);
}

// Each row breaks one rule and keeps the others, so the message shows which check refused it.
// "abc" has 3 characters where 4 are needed, "velha#1" differs from the stored password only in
// its first letter's case, and "nova124" differs from "nova123" in the last digit.
INSTANTIATE_TEST_SUITE_P(
    Casos, AlteraSenhaRecusa,
    ::testing::Values(
        Recusa{"threeCharacters", "Velha#1", "abc", "abc", ui::Information, "Comprimento de Senha minimo = 4 caracteres"},
        Recusa{"wrongOldPassword", "velha#1", "nova123", "nova123", ui::Error, "Senha antiga não confere."},
        Recusa{"emptyOldPassword", "", "nova123", "nova123", ui::Error, "Senha antiga não confere."},
        Recusa{"confirmationDiffers", "Velha#1", "nova123", "nova124", ui::Error, "Senhas não coincidem."},
        // A forced change must change it.
        Recusa{"sameAsTheCurrentOne", "Velha#1", "Velha#1", "Velha#1", ui::Error,
               "A nova senha deve ser diferente da senha atual."}),
    [](const auto& i) { return std::string(i.param.nome); });

using AlteraSenha = SenhaTest;

TEST_F(AlteraSenha, fourCharactersAreStoredAsAHashAndTheForcedChangeEnds)
{
    usuario({{"SOLICITASENHA", "S"}});
    TAlteraSenha form;
    form.Edit1->setText(SenhaAntiga);
    // Exactly four characters, the shortest length accepted; the row with three is refused above.
    form.Edit2->setText("n0Va");
    form.Edit3->setText("n0Va");
    form.BitBtnAlterar->click();

    const QString gravada = coluna("SENHA").toString();
    EXPECT_TRUE(senha::EhHash(gravada));
    // The hash is tested through Confere, with the new password and then with the old one, instead
    // of being compared with a fixed text.
    EXPECT_TRUE(senha::Confere("n0Va", gravada));
    EXPECT_FALSE(senha::Confere(SenhaAntiga, gravada));
    EXPECT_EQ(coluna("SOLICITASENHA").toString(), "N");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // No typed password may remain in the boxes after a successful change.
    EXPECT_TRUE(form.Edit1->text().isEmpty() && form.Edit2->text().isEmpty() && form.Edit3->text().isEmpty());
}

TEST_F(AlteraSenha, aLegacyClearPasswordIsStillRecognisedAsTheOldOne)
{
    // SENHA holds clear text here, so the old password must be matched without a hash; what gets
    // stored must still satisfy Confere for the new one.
    usuario({{"SENHA", "antiga"}});
    TAlteraSenha form;
    form.Edit1->setText("antiga");
    form.Edit2->setText("outra1");
    form.Edit3->setText("outra1");
    form.BitBtnAlterar->click();
    EXPECT_TRUE(senha::Confere("outra1", coluna("SENHA").toString()));
}

TEST_F(AlteraSenha, theConfirmationTurnsBlackAtTheSameLengthEvenWhenItDiffers)
{
    usuario();
    TAlteraSenha form;
    form.Edit2->setText("abcd");
    // The colour follows length only: 3 characters against 4 is red, while "abce" against "abcd"
    // is black although they differ. The difference is reported only when the button is clicked.
    form.Edit3->setText("abc");
    EXPECT_EQ(form.Edit3->palette().color(QPalette::Text), QColor(Qt::red));
    form.Edit3->setText("abce");
    EXPECT_EQ(form.Edit3->palette().color(QPalette::Text), QColor(Qt::black));

    form.Edit1->setText(SenhaAntiga);
    dialogs.expect(ui::Error, "Senhas não coincidem.");
    form.BitBtnAlterar->click();
}

TEST_F(AlteraSenha, cancelChangesNothing)
{
    usuario();
    const QString antes = coluna("SENHA").toString();
    TAlteraSenha form;
    // The boxes hold a change that would be valid, so only the cancel button can be what keeps the
    // row as it was.
    form.Edit1->setText(SenhaAntiga);
    form.Edit2->setText("nova1");
    form.Edit3->setText("nova1");
    form.BitBtnCancela->click();
    EXPECT_EQ(coluna("SENHA").toString(), antes);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace senhatest
