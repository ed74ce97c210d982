// Queue tickets by counter: the number advanced and the ticket recorded together, the
// printed ticket, the reset and the counters' panel.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <thread>

#include "ImpressosPacienteFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "registry/xGuiche.h"
#include "registry/xPacSenha.h"

namespace impressostest {
namespace guichetest {

// Issues queue tickets from the dialog of the patient form and directly through EmiteSenhaGuiche,
// checking the counter's number, the row in GUICHELISTA and the printed document. SetUp redirects
// the ticket output into impressos and opens the dialog once, so that it exists; the tests then
// press its buttons without it running modally. The dialog works on the current row of
// Dados->GUICHE, so a counter is located before a ticket is issued. The database tests cover two
// desks at once, the wrap at the top of the range and an unknown counter.
class Guiche : public ImpressosPaciente {
protected:
    void SetUp() override
    {
        ImpressosPaciente::SetUp();
        linha("GUICHE", {{"INDICE", 1}, {"GUICHE", 1}, {"NOME", "RECEPCAO"}, {"APELIDO", "REC"}, {"NUMERO", 41}, {"ATIVO", "S"}});
        linha("GUICHE", {{"INDICE", 2}, {"GUICHE", 2}, {"NOME", "FARMACIA"}, {"NUMERO", 7}, {"ATIVO", "N"}});
        paciente(15, "ANA QUINZE");
        // The ticket is rendered and kept instead of printed. The function captures this fixture,
        // so TearDown has to replace it.
        TGuiche::SaidaSenha() = [this](TPacSenha& s) { impressos.push_back(s.render()); };
        f = abre(15);
        f->BotaoSenha->click();   // creates the dialog; the runner closes it at once
    }
    void TearDown() override
    {
        // Puts real printing back, since the function set in SetUp would otherwise point to a
        // destroyed fixture.
        TGuiche::SaidaSenha() = [](TPacSenha& s) { s.print(); };
        ImpressosPaciente::TearDown();
    }
    int numero(int indice) { return coluna("GUICHE", "NUMERO", "INDICE", indice).toInt(); }
    int tickets() { return db::scalar(db(), "SELECT COUNT(*) FROM GUICHELISTA").toInt(); }

    TCad_Pacientes* f = nullptr;
    std::vector<report::Document> impressos;
    // Every opening of the dialog just closes it: the tests press its buttons directly.
    struct Fecha {
        // As a member built from the fixture's modal runner, this answer is in place before SetUp
        // clicks the button that opens the dialog.
        Fecha(ui::testing::ScriptedModal& m) { m.answer<TGuiche>([](TGuiche&) { return 0; }); }
    } fecha{modal};
};

TEST_F(Guiche, aCounterAt41Issues42RecordsItAndPrintsIt)
{
    TGuiche& g = *f->Guiche;
    // The dialog was closed right after it was created, so its activation is called by hand.
    g.FormActivate();
    ASSERT_TRUE(Dados->GUICHE->locate("INDICE", 1));
    g.BitBtn1->click();
    EXPECT_EQ(numero(1), 42);
    // The data set on screen must show the new number too, not only the stored row.
    EXPECT_EQ(Dados->GUICHE->field("NUMERO").asInteger(), 42);
    db::Statement q(db());
    q.setSql("SELECT GUICHE, CODIGOPAC, SENHA, PRIORIDADE, DATA, DATAUSER1 FROM GUICHELISTA");
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 15);
    EXPECT_EQ(q.value(2).toInt(), 42);
    EXPECT_EQ(q.value(3).toString(), "N");
    // DATA holds the day at midnight, without the time of issue.
    EXPECT_EQ(q.value(4).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_FALSE(q.value(5).isNull());
    q.close();
    ASSERT_EQ(impressos.size(), 1u);
    const QStringList t = impressos[0].texts();
    EXPECT_TRUE(t.contains("Senha:"));
    EXPECT_TRUE(t.contains("42"));
    EXPECT_TRUE(t.contains("RECEPCAO"));
    EXPECT_TRUE(t.contains("ANA QUINZE"));
    EXPECT_TRUE(t.contains("HOSPITAL TESTE"));
    EXPECT_FALSE(t.contains("PRIORIDADE"));
}

TEST_F(Guiche, aPriorityTicketIsRecordedAsSuchAndCarriesTheLabelAndTheKeysCode)
{
    TGuiche& g = *f->Guiche;
    g.FormActivate();
    Dados->GUICHE->locate("INDICE", 1);
    g.BitBtn2->click();
    EXPECT_EQ(db::scalar(db(), "SELECT PRIORIDADE FROM GUICHELISTA").toString(), "S");
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_TRUE(impressos[0].texts().contains("PRIORIDADE"));
    // Reading the bar code back needs an outside tool, so this check is skipped where it is not
    // installed. The code holds the patient's key, 15, and not the ticket number.
    if (tem("zbarimg")) {
        EXPECT_EQ(codigos(impressos[0]), QStringList{"15"});
    }
}

TEST_F(Guiche, twoDesksIssuingAtOnceGetConsecutiveNumbers)
{
    auto outra = secondConnection();
    // The other desk is half-way through its issue when this one starts; it commits soon.
    db::Transaction tr(*outra);
    db::Statement s(*outra, &tr);
    s.setSql("UPDATE GUICHE SET NUMERO = NUMERO + 1 WHERE INDICE = 1");
    s.execute();
    std::thread termina([&tr] {
        // The pause gives the issue below time to start and meet the row this transaction has
        // changed but not committed.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.commit();
    });
    int meu = 0;
    try {
        meu = EmiteSenhaGuiche(db(), 1, 15, false);
    } catch (...) {
        // Destroying a thread that has not been joined ends the whole process, so it is joined
        // before the error goes on.
        termina.join();
        throw;
    }
    termina.join();
    // The other desk took 41 to 42. This issue must wait for that commit and build on it: 43, not
    // a second 42.
    EXPECT_EQ(meu, 43);
    EXPECT_EQ(EmiteSenhaGuiche(*outra, 1, 15, false), 44);
    EXPECT_EQ(numero(1), 44);
}

TEST_F(Guiche, afterTheTopOfTheRangeTheNextTicketIs1)
{
    db::exec(db(), "UPDATE GUICHE SET NUMERO = 999 WHERE INDICE = 1");
    // Committed first, so that the issue finds 999 whichever transaction it runs in.
    db().defaultTransaction().commitRetaining();
    // The range ends at 999 and starts again at 1, not at 0.
    EXPECT_EQ(EmiteSenhaGuiche(db(), 1, 15, false), 1);
    EXPECT_EQ(numero(1), 1);
    EXPECT_EQ(tickets(), 1);
}

TEST_F(Guiche, anUnknownCounterRecordsNoTicket)
{
    EXPECT_ANY_THROW(EmiteSenhaGuiche(db(), 99, 15, false));
    // The failed issue leaves no ticket behind, as number and ticket are recorded together.
    EXPECT_EQ(tickets(), 0);
}

TEST_F(Guiche, resetAndActiveCountersOnly)
{
    TGuiche& g = *f->Guiche;
    g.FormActivate();
    g.SomenteAtivos->setChecked(true);
    // Counter 2 is inactive, so only counter 1 stays listed.
    EXPECT_EQ(Dados->GUICHE->recordCount(), 1);
    dialogs.expect(ui::Confirmation, "Você gostaria realmente ZERAR as senhas?", ui::Button::No);
    g.BitBtn3->click();
    EXPECT_EQ(numero(1), 41);
    dialogs.expect(ui::Confirmation, "Você gostaria realmente ZERAR as senhas?", ui::Button::Yes);
    g.BitBtn3->click();
    EXPECT_EQ(numero(1), 0);
    EXPECT_EQ(numero(2), 7);   // inactive: neither listed nor reset
    g.SomenteAtivos->setChecked(false);
    EXPECT_EQ(Dados->GUICHE->recordCount(), 2);
    Dados->GUICHE->locate("INDICE", 1);
    g.BitBtn1->click();
    // The reset leaves 0 as the last number issued, so the next ticket is 1.
    EXPECT_EQ(numero(1), 1);
}

TEST_F(Guiche, aClickOnTheBottomPanelMakesTheCountersPanel)
{
    TGuiche& g = *f->Guiche;
    g.show();
    // One click hides the reset button and BitBtn4, keeps only the active counters and maximises
    // the window.
    QTest::mouseClick(g.Painel, Qt::LeftButton);
    EXPECT_TRUE(g.BitBtn3->isHidden());
    EXPECT_TRUE(g.BitBtn4->isHidden());
    EXPECT_TRUE(g.SomenteAtivos->isChecked());
    EXPECT_TRUE(g.windowState() & Qt::WindowMaximized);
    g.hide();
}

}  // namespace guichetest
}  // namespace impressostest
