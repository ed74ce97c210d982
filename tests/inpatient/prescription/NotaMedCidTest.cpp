// The header's CID belongs to the prescription's attendance: the window is kept while the
// main window picks another patient, and neither F1 nor a typed code may reach that other
// patient's attendance. What is written is read back from a second attachment.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "NotaMedFixture.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {

using notamedtest::NotaMedTest;

// Drives the prescription window against two attendances with different CIDs, so a read or write
// that reaches the wrong one shows as the wrong code. SetUp stores the rows; abreMariaEEscolheJoao
// then opens the window on Maria and moves the shared CPS1 data set to João. That order matters,
// because the window has to be open before the main patient changes. Tests act through buttons and
// keys, campo gives what the header displays and cidGravado what the database holds.
class CidDoCabecalho : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        // The record's field rules, as the program wires them at start-up.
        LigaRegrasAtendimento(*Dados);
        support::insertRow(db(), "CID", {{"CID10", "I10"}, {"DESCR", "HIPERTENSAO ESSENCIAL"}});
        support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
        // The codes must differ: a header showing J18 can only come from Maria's row, and K35
        // still stored for João proves his row was left alone.
        maria = atendimento(3, {{"A_CID", "J18"}});
        joao = atendimento(3, {{"A_CID", "K35"}});
        prescricao(maria, {{"DATAHORA", hoje(13)}});
    }

    // Maria's prescription opened by the main window, which then picks João.
    TCad_NotaMed& abreMariaEEscolheJoao()
    {
        TCad_NotaMed& f = abre(maria);
        f.show();
        Dados->PosicionaNaChave(*Dados->CPS1, joao);
        return f;
    }

    static QLineEdit* campo(TCad_NotaMed& f) { return f.findChild<QLineEdit*>(QStringLiteral("w_CID10")); }

    QString cidGravado(int codigocps)
    {
        // Another connection sees only committed data, so a CID left pending in the window's
        // transaction would fail the test. Trimming lets a blank-padded column compare equal to
        // "I10".
        auto outra = secondConnection();
        return db::scalar(*outra, QStringLiteral("SELECT A_CID FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", codigocps}})
            .toString()
            .trimmed();
    }

    int maria = 0, joao = 0;
};

TEST_F(CidDoCabecalho, mostraOCidDoAtendimentoDaPrescricaoAoPassarDeUmaAOutra)
{
    // With the 13h prescription from SetUp this gives two rows to move between, both Maria's, so
    // J18 is right at either end.
    prescricao(maria, {{"DATAHORA", hoje(9)}});
    TCad_NotaMed& f = abreMariaEEscolheJoao();
    QTest::mouseClick(f.Primeiro(), Qt::LeftButton);
    EXPECT_EQ(campo(f)->text(), "J18");
    QTest::mouseClick(f.Ultimo(), Qt::LeftButton);
    EXPECT_EQ(campo(f)->text(), "J18");
}

TEST_F(CidDoCabecalho, f6VaiAPrescricaoDoNumeroEMostraOCidDoSeuAtendimento)
{
    const int primeira = prescricao(maria, {{"DATAHORA", hoje(9)}});
    TCad_NotaMed& f = abreMariaEEscolheJoao();
    f.setFocus();
    // The answer is queued before the key press because the input box opens and closes inside
    // keyClick.
    dialogs.expectInput(QStringLiteral("Codigo..."), QString::number(primeira));
    QTest::keyClick(&f, Qt::Key_F6);
    dialogs.verify();
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), primeira);
    EXPECT_EQ(campo(f)->text(), "J18");
}

TEST_F(CidDoCabecalho, f1GravaNoAtendimentoDaPrescricaoENaoNoDoPacienteEscolhido)
{
    TCad_NotaMed& f = abreMariaEEscolheJoao();
    QTest::mouseClick(f.Alterar(), Qt::LeftButton);
    bool perguntou = false;
    modal.answer<TConsultaCID>([&perguntou](TConsultaCID& c) {
        perguntou = true;
        c.PageControl1->setCurrentIndex(TConsultaCID::Geral);
        c.w_Busca->setText("I10");
        c.Pesquisa();
        c.BitBtn1->click();
    });
    QTest::keyClick(campo(f), Qt::Key_F1);
    ASSERT_TRUE(perguntou);
    // The attendance already holds I10 although Confirmar was not clicked: F1 writes the CID at
    // once, apart from the prescription's own edit, which is cancelled at the end.
    EXPECT_EQ(cidGravado(maria), "I10");
    EXPECT_EQ(cidGravado(joao), "K35");
    EXPECT_EQ(campo(f)->text(), "I10");
    // The main window's patient is still João.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), joao);
    f.NotaMed->cancel();
}

TEST_F(CidDoCabecalho, oCidDigitadoEGravadoAoConfirmar)
{
    const struct {
        const char* caso;
        const char* digitado;
        const char* gravado;   // Maria's A_CID afterwards
        const char* recusa;    // the refusal shown, none when accepted
    } casos[] = {
        {"with its dot, lower case", "i1.0", "I10", nullptr},
        {"as stored", "I10", "I10", nullptr},
        {"not registered", "X99", "J18", "Cid-10 não cadastrado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // An accepted case leaves I10 behind, so each round starts from J18 again; otherwise "as
        // stored" would pass without writing anything. The commit makes the reset visible to the
        // second connection.
        db::exec(db(), QStringLiteral("UPDATE CPS1 SET A_CID = 'J18' WHERE CODIGOCPS = :C"), {{"C", maria}});
        db().defaultTransaction().commitRetaining();
        TCad_NotaMed& f = abreMariaEEscolheJoao();
        QTest::mouseClick(f.Alterar(), Qt::LeftButton);
        QLineEdit* cid = campo(f);
        cid->setFocus();
        cid->selectAll();
        QTest::keyClick(cid, Qt::Key_Backspace);
        QTest::keyClicks(cid, QString::fromLatin1(c.digitado));
        if (c.recusa)
            dialogs.expect(ui::Error, QString::fromUtf8(c.recusa));
        QTest::mouseClick(f.Confirmar(), Qt::LeftButton);
        EXPECT_EQ(cidGravado(maria), QString::fromLatin1(c.gravado));
        EXPECT_EQ(cidGravado(joao), "K35");
        // A refusal keeps the prescription in edit so the user can correct the code, and J18 stays
        // stored.
        if (c.recusa)
            EXPECT_EQ(f.NotaMed->state(), db::State::Edit);
        else
            EXPECT_EQ(f.NotaMed->state(), db::State::Browse);
        if (f.NotaMed->state() == db::State::Edit)
            f.NotaMed->cancel();
        form.reset();
    }
}

}  // namespace
