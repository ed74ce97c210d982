// The record's save refused by the database's own rule, on a Firebird server: the refusal
// ends the save's transaction, so that no other desk waits for what it touched and the
// server's oldest transaction moves on, and the record keeps what the user typed. What the
// server runs is read from a second attachment.
#include "CadCPSGravarFixture.h"
#include "fixtures/ServidorVisto.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reception/record/xCadCPSGravacao.h"

namespace cadcpsgravartest {
namespace {

class CadCPSGravarRecusa : public CadCPSGravarNovo {
protected:
    bool mainOnServer() const override { return true; }

    int transacoesDaEstacao(db::Database& outra, qint64 conexao) { return support::transacoesDaConexao(outra, conexao); }
    // Another desk locks the rows the refused save touched, without waiting.
    void outraTravaSemEsperar(db::Database& outra, const QVariantList& pacientes, int atendimento)
    {
        db::Transaction tr(outra);
        tr.setParams({.wait = false});
        for (const QVariant& p : pacientes) {
            db::Statement trava(outra, &tr);
            trava.setSql("SELECT CODIGOPAC FROM PACIENTE WHERE CODIGOPAC = :P WITH LOCK");
            trava.param("P").setValue(p);
            EXPECT_NO_THROW({
                trava.execute();
                while (trava.next()) {
                }
            }) << "patient " << p.toInt();
            trava.close();
        }
        EXPECT_NO_THROW(db::exec(outra, "UPDATE CPS1 SET A_LEITO = A_LEITO WHERE CODIGOCPS = :C", {{"C", atendimento}}, &tr));
        tr.rollback();
    }
};

// The user types over a stay's patient the code of one who lies in another stay and
// confirms: the database refuses a second open stay of that patient, the record offers
// that stay, and on "No" the stay stays in its edit with the typed patient while nothing
// of the save is left running on the server.
TEST_F(CadCPSGravarRecusa, aStayRefusedByTheDatabasesRuleLeavesNoTransactionAndNoLock)
{
    const Internada dela = outraInternada();
    entraMestre();
    TCad_CPS& f = editaAtendimento({{"CODIGOPLA", 3}});
    db().defaultTransaction().commitWork();
    const qint64 conexao = db::scalar(db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    if (!digitaPaciente(f, dela.paciente))
        GTEST_SKIP() << "the platform gives no focus";
    ASSERT_EQ(Dados->CPS1->field("CODIGOPAC").asInteger(), dela.paciente);

    auto outra = secondConnection();
    dialogs.expect(ui::Confirmation,
                   "Paciente já está Internado\rCPS: " + QString::number(dela.estadia) + "\rDeseja ir para a CPS ", ui::Button::No)
        .whileShown([&] { EXPECT_EQ(transacoesDaEstacao(*outra, conexao), 0) << "while the rule's question is shown"; });
    QTest::mouseClick(f.Confirmar, Qt::LeftButton);
    dialogs.verify();

    EXPECT_EQ(transacoesDaEstacao(*outra, conexao), 0);
    outraTravaSemEsperar(*outra, {codigoPac, dela.paciente}, codigo);
    EXPECT_EQ(db::scalar(*outra, "SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigo}}).toInt(), codigoPac);
    // The save's unit was undone: the record shows the stay as the server holds it.
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(Dados->CPS1->field("CODIGOPAC").asInteger(), codigoPac);
}

// The header posted by itself, outside the record's save (as the desks that post the
// attendance without the record do), as an admission of a patient who lies in a stay:
// the database's refusal ends the transaction the post began, with whatever its rules
// locked, and the new row stays as typed for the user to change or give up.
TEST_F(CadCPSGravarRecusa, anAdmissionPostedOutsideTheRecordAndRefusedLeavesNothingRunning)
{
    entraMestre();
    editaAtendimento({{"CODIGOPLA", 3}});
    db::DataSet& cps = *Dados->CPS1;
    cps.cancel();
    db().defaultTransaction().commitWork();
    const qint64 conexao = db::scalar(db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    auto outra = secondConnection();

    cps.append();
    const QVariantMap digitados{{"CODIGOPAC", codigoPac}, {"CONVENIO", kConvenio}, {"CODIGOPLA", 3},
                                {"MEDRESP", kMedico},     {"A_DATAFAT", dia(QDate(2026, 3, 4))},
                                {"CODIGO", kMestre},      {"A_CODIGO1", kMestre}};
    for (auto it = digitados.begin(); it != digitados.end(); ++it)
        cps.field(it.key()).setValue(it.value());
    try {
        cps.post();
        ADD_FAILURE() << "a second open stay of the patient was posted";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(gravacao::RecusaPorInternacaoAberta(e)) << e.text().toStdString();
    }
    EXPECT_EQ(transacoesDaEstacao(*outra, conexao), 0);
    outraTravaSemEsperar(*outra, {codigoPac}, codigo);
    EXPECT_EQ(cps.state(), db::State::Insert);
    for (auto it = digitados.begin(); it != digitados.end(); ++it)
        EXPECT_EQ(cps.field(it.key()).value(), it.value()) << it.key().toStdString();
    cps.cancel();
    EXPECT_EQ(atendimentosDoPaciente(), 1);
}

}  // namespace
}  // namespace cadcpsgravartest
