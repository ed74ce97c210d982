// Two desks admitting one patient: the record's save locks the patient's row and looks for
// an open stay again just before its post, so that only one admission stays open. A save
// that meets the other desk's hold waits for it and answers with the open stay.
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#include <QMdiArea>
#include <QTest>

#include "CadCPSGravarFixture.h"
#include "fixtures/EsperaDeTrava.h"
#include "platform/ui/DBEdit.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "reception/record/xCadCPSGravacao.h"

namespace cadcpsgravartest {
namespace {

// Answers the boxes as scripted and, at the next input box, lets the other desk act first.
class PerguntaComOutraEstacao : public ui::testing::ScriptedDialogs {
public:
    std::function<void()> enquantoPergunta;
    std::optional<QString> input(const ui::InputRequest& request) override
    {
        if (const std::function<void()> acao = std::exchange(enquantoPergunta, {}))
            acao();
        return ScriptedDialogs::input(request);
    }
};

class CadCPSGravarInternado : public CadCPSGravarNovo {
public:
    // The save asks the medication in use, so that it has a question the other desk can
    // answer its own admission in.
    QString userIni() const override { return QStringLiteral("[laboratorio]\navisomedicacao=1\n"); }

    // What the other desk's save of its admission of the patient does in its unit of work:
    // the same locked look-up, then its stay. Committing is the caller's.
    void internaNaOutra(db::Database& outra, db::Transaction& tr)
    {
        EXPECT_TRUE(gravacao::InternacaoAberta(outra, &tr, codigoPac, true).isNull());
        escreveEstadia(outra, tr);
    }
    // An open stay of the patient written straight into the table.
    void escreveEstadia(db::Database& banco, db::Transaction& tr)
    {
        db::exec(banco,
                 "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, MEDRESP, CODIGO, A_CODIGO1, FATURA) "
                 "VALUES (:P, :C, 3, :D, :D, :M, :U, :U, 0)",
                 {{"P", codigoPac}, {"C", kConvenio}, {"D", dia(QDate(2026, 3, 4))}, {"M", kMedico}, {"U", kMestre}},
                 &tr);
    }
    int estadiasAbertas(db::Database& banco)
    {
        return db::scalar(banco, "SELECT COUNT(*) FROM CPS1 WHERE CODIGOPAC = :P AND CODIGOPLA = 3 AND DATASAIDA IS NULL",
                          {{"P", codigoPac}})
            .toInt();
    }
    QVariant estadiaAberta()
    {
        return db::scalar(db(), "SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOPAC = :P AND CODIGOPLA = 3",
                          {{"P", codigoPac}});
    }
    static QString pergunta(const QVariant& cps)
    {
        return "Paciente já está Internado\rCPS: " + cps.toString() + "\rDeseja ir para a CPS ";
    }
};

// The other desk's save of its admission, under way in its own thread while this one
// saves: it holds the patient and its stay, and commits `depois` later.
class AdmissaoEmOutraEstacao {
public:
    AdmissaoEmOutraEstacao(CadCPSGravarInternado& teste, std::unique_ptr<db::Database> outra, std::chrono::milliseconds depois)
        : outra_(std::move(outra))
    {
        std::promise<void> segura;
        pronta_ = segura.get_future();
        thread_ = std::thread([this, &teste, depois, segura = std::move(segura)]() mutable {
            db::Transaction tr(*outra_);
            teste.internaNaOutra(*outra_, tr);
            estadia_ = db::scalar(*outra_, "SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOPLA = 3", {}, &tr);
            segura.set_value();
            std::this_thread::sleep_for(depois);
            tr.commit();
        });
        pronta_.wait();
    }
    // The stay the other desk's save is writing.
    const QVariant& estadia() const { return estadia_; }
    ~AdmissaoEmOutraEstacao()
    {
        thread_.join();
        outra_.reset();
    }

private:
    std::unique_ptr<db::Database> outra_;
    QVariant estadia_;
    std::future<void> pronta_;
    std::thread thread_;
};

TEST_F(CadCPSGravarInternado, anAdmissionBeingSavedElsewhereIsWaitedForAndItsStayOfferedAtTheFirstConfirm)
{
    TCad_CPS& f = novo({{"CODIGOPLA", 3}});
    {
        AdmissaoEmOutraEstacao outra(*this, secondConnection(), std::chrono::milliseconds(400));
        dialogs.expectInput("Medicação", QString());
        dialogs.expect(ui::Confirmation, pergunta(outra.estadia()), ui::Button::No);
        EXPECT_THROW(f.ActGravarExecute(), db::Abort);
        dialogs.verify();
    }
    EXPECT_FALSE(estadiaAberta().isNull());
    EXPECT_EQ(Dados->CPS1->state(), db::State::Insert);
    EXPECT_EQ(atendimentosDoPaciente(), 2);   // the stored outpatient visit and the other desk's stay
}

TEST_F(CadCPSGravarInternado, anAdmissionHeldElsewhereLongerThanTheLockWaitIsRefusedAndOnceCommittedIsOffered)
{
    TCad_CPS& f = novo({{"CODIGOPLA", 3}});
    auto outra = secondConnection();
    {
        db::Transaction tr(*outra);
        internaNaOutra(*outra, tr);
        dialogs.expectInput("Medicação", QString());
        try {
            const support::EsperaDeTrava espera;
            f.ActGravarExecute();
            ADD_FAILURE() << "saved while the other desk held the patient";
        } catch (const db::EngineError& e) {
            EXPECT_TRUE(db::isConcurrencyConflict(e)) << e.what();
        }
        EXPECT_EQ(Dados->CPS1->state(), db::State::Insert);
        tr.commit();
    }
    EXPECT_EQ(atendimentosDoPaciente(), 2);

    dialogs.expect(ui::Confirmation, pergunta(estadiaAberta()), ui::Button::No);
    EXPECT_THROW(f.ActGravarExecute(), db::Abort);
    dialogs.verify();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Insert);
    EXPECT_EQ(atendimentosDoPaciente(), 2);
}

TEST_F(CadCPSGravarInternado, anAdmissionCommittedElsewhereDuringTheSavesQuestionIsFoundBeforeThePost)
{
    TCad_CPS& f = novo({{"CODIGOPLA", 3}});
    auto outra = secondConnection();
    PerguntaComOutraEstacao caixas;
    QVariant deLa;
    caixas.enquantoPergunta = [&] {
        db::Transaction tr(*outra);
        internaNaOutra(*outra, tr);
        tr.commit();
        deLa = estadiaAberta();
        caixas.expect(ui::Confirmation, pergunta(deLa), ui::Button::Yes);
    };
    caixas.expectInput("Medicação", QString("Dipirona"));
    EXPECT_THROW(f.ActGravarExecute(), db::Abort);
    caixas.verify();
    // Yes: the record moved to the other desk's stay, and this admission wrote nothing.
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asLargeInt(), deLa.toLongLong());
    EXPECT_EQ(atendimentosDoPaciente(), 2);
}

TEST_F(CadCPSGravarInternado, whileThisSaveHoldsThePatientTheOtherDeskIsRefusedAndThenFindsThisStay)
{
    TCad_CPS& f = novo({{"CODIGOPLA", 3}});
    auto outra = secondConnection();
    bool recusada = false;
    // Runs inside this save's unit of work, after the post: this save holds the patient
    // for longer than the other desk waits.
    gravacao::DefinePassoPendente([&](const QVariant&) {
        const support::EsperaDeTrava espera;
        db::Transaction tr(*outra);
        try {
            internaNaOutra(*outra, tr);
        } catch (const db::EngineError& e) {
            recusada = db::isConcurrencyConflict(e);
        }
        tr.rollback();
    });
    dialogs.expectInput("Medicação", QString());
    dialogs.expect(ui::Warning, kSemTratamento);   // after the commit
    f.ActGravarExecute();
    dialogs.verify();
    EXPECT_TRUE(recusada);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    const QVariant nova = Dados->CPS1->field("CODIGOCPS").value();

    db::Transaction tr(*outra);
    EXPECT_EQ(gravacao::InternacaoAberta(*outra, &tr, codigoPac, true).toLongLong(), nova.toLongLong());
    tr.rollback();
    EXPECT_EQ(atendimentosDoPaciente(), 2);
}

// The database itself keeps one open stay per patient, whoever writes the row.
TEST_F(CadCPSGravarInternado, theDatabaseRefusesASecondOpenStayOfAPatient)
{
    editaAtendimento({{"CODIGOPLA", 3}});
    Dados->CPS1->cancel();
    db().defaultTransaction().commitRetaining();
    auto outra = secondConnection();
    const auto admite = [&](const QVariantMap& colunas) {
        QVariantMap v{{"P", codigoPac}, {"C", kConvenio}, {"T", 3}, {"S", QVariant()}, {"D", dia(QDate(2026, 3, 4))},
                      {"M", kMedico}, {"U", kMestre}};
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            v.insert(it.key(), it.value());
        db::Transaction tr(*outra);
        try {
            db::exec(*outra,
                     "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, DATASAIDA, A_DATAFAT, A_DATA, MEDRESP, CODIGO, "
                     "A_CODIGO1, FATURA) VALUES (:P, :C, :T, :S, :D, :D, :M, :U, :U, 0)",
                     v, &tr);
        } catch (const db::EngineError& e) {
            tr.rollback();
            EXPECT_TRUE(gravacao::RecusaPorInternacaoAberta(e)) << e.text().toStdString();
            return false;
        }
        tr.rollback();
        return true;
    };
    EXPECT_FALSE(admite({}));
    EXPECT_TRUE(admite({{"S", dia(QDate(2026, 3, 5))}}));   // a stay already discharged
    EXPECT_TRUE(admite({{"T", 1}}));                          // an outpatient attendance
    // Once the stored stay is discharged a new one may open; clearing that discharge while
    // the new one is open is refused.
    db::exec(*outra, "UPDATE CPS1 SET DATASAIDA = :D WHERE CODIGOCPS = :C",
             {{"D", dia(QDate(2026, 3, 3))}, {"C", codigo}});
    outra->defaultTransaction().commitRetaining();
    EXPECT_TRUE(admite({}));
    {
        db::Transaction tr(*outra);
        db::exec(*outra,
                 "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, MEDRESP, CODIGO, A_CODIGO1, FATURA) "
                 "VALUES (:P, :C, 3, :D, :D, :M, :U, :U, 0)",
                 {{"P", codigoPac}, {"C", kConvenio}, {"D", dia(QDate(2026, 3, 4))}, {"M", kMedico}, {"U", kMestre}},
                 &tr);
        EXPECT_THROW(db::exec(*outra, "UPDATE CPS1 SET DATASAIDA = NULL WHERE CODIGOCPS = :C", {{"C", codigo}}, &tr),
                     db::EngineError);
        tr.rollback();
    }
    // An installation that lets the patients of plans of kind 3 lie in more than one stay.
    db::exec(*outra, "UPDATE CPS1 SET DATASAIDA = NULL WHERE CODIGOCPS = :C", {{"C", codigo}});
    db::exec(*outra, "UPDATE CONVENIO SET FROMCONVENIO = 3 WHERE CONVENIO = :C", {{"C", kConvenio}});
    db::exec(*outra, "INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES (9001, 'InstInternadoPlano3', 'X', 'S')");
    outra->defaultTransaction().commitRetaining();
    EXPECT_TRUE(admite({}));
}

// A database brought up to the rule may already hold two open stays of one patient: both
// are still worked on (a bed, a discharge), and once one is discharged it stays so while
// the other is open.
TEST_F(CadCPSGravarInternado, twoOpenStaysStoredBeforeTheRuleAreStillChangedAndDischarged)
{
    editaAtendimento({{"CODIGOPLA", 3}});
    Dados->CPS1->cancel();
    db::exec(db(), "ALTER TRIGGER CPS1_ESTADIA_UNICA INACTIVE");
    db().defaultTransaction().commit();
    const int segunda = insereAtendimento(codigoPac, kMedico, QDate(2026, 3, 3), {{"CODIGOPLA", 3}});
    db::exec(db(), "UPDATE CPS1 SET CODIGOPAC = :P WHERE CODIGOCPS = :C", {{"P", codigoPac}, {"C", segunda}});
    db().defaultTransaction().commit();
    db::exec(db(), "ALTER TRIGGER CPS1_ESTADIA_UNICA ACTIVE");
    db().defaultTransaction().commit();

    auto outra = secondConnection();
    ASSERT_EQ(estadiasAbertas(*outra), 2);
    const auto grava = [&](const QString& sql, const QVariantMap& valores) {
        db::Transaction tr(*outra);
        try {
            db::exec(*outra, sql, valores, &tr);
        } catch (const db::EngineError& e) {
            tr.rollback();
            EXPECT_TRUE(gravacao::RecusaPorInternacaoAberta(e)) << e.text().toStdString();
            return false;
        }
        tr.commit();
        return true;
    };
    EXPECT_TRUE(grava("UPDATE CPS1 SET A_LEITO = 3 WHERE CODIGOCPS = :C", {{"C", codigo}}));
    EXPECT_TRUE(grava("UPDATE CPS1 SET A_LEITO = 4 WHERE CODIGOCPS = :C", {{"C", segunda}}));
    EXPECT_TRUE(grava("UPDATE CPS1 SET DATASAIDA = :D WHERE CODIGOCPS = :C", {{"D", dia(QDate(2026, 3, 5))}, {"C", codigo}}));
    EXPECT_FALSE(grava("UPDATE CPS1 SET DATASAIDA = NULL WHERE CODIGOCPS = :C", {{"C", codigo}}));
    EXPECT_EQ(estadiasAbertas(*outra), 1);
}

// Two attachments writing a stay of the same patient at once, neither through the record:
// the second waits on the patient the first one's row holds, and once that one is stored
// it is refused as a second open stay.
TEST_F(CadCPSGravarInternado, twoAttachmentsAdmittingOnePatientAtOnceStoreOneStay)
{
    editaAtendimento({{"CODIGOPLA", 1}});
    Dados->CPS1->cancel();
    db().defaultTransaction().commitRetaining();
    auto primeira = secondConnection();
    auto segunda = secondConnection();
    db::Transaction daPrimeira(*primeira);
    escreveEstadia(*primeira, daPrimeira);
    {
        const support::EsperaDeTrava espera;
        db::Transaction daSegunda(*segunda);
        try {
            escreveEstadia(*segunda, daSegunda);
            ADD_FAILURE() << "a second stay written while the first one held the patient";
        } catch (const db::EngineError& e) {
            EXPECT_TRUE(db::isConcurrencyConflict(e)) << e.text().toStdString();
        }
        daSegunda.rollback();
    }
    daPrimeira.commit();
    db::Transaction outraVez(*segunda);
    try {
        escreveEstadia(*segunda, outraVez);
        ADD_FAILURE() << "a second open stay of the patient was stored";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(gravacao::RecusaPorInternacaoAberta(e)) << e.text().toStdString();
    }
    outraVez.rollback();
    EXPECT_EQ(estadiasAbertas(*segunda), 1);
}

TEST_F(CadCPSGravarInternado, aStayMovedToAPatientWhoLiesInAnotherOffersThatOneAndKeepsTheRow)
{
    const Internada outra = outraInternada();
    entraMestre();
    TCad_CPS& f = editaAtendimento({{"CODIGOPLA", 3}});
    db().defaultTransaction().commitRetaining();
    // The user types the other patient's code over this stay's patient and confirms.
    if (!digitaPaciente(f, outra.paciente))
        GTEST_SKIP() << "the platform gives no focus";
    ASSERT_EQ(Dados->CPS1->field("CODIGOPAC").asInteger(), outra.paciente);
    dialogs.expect(ui::Confirmation, pergunta(outra.estadia), ui::Button::No);
    QTest::mouseClick(f.Confirmar, Qt::LeftButton);
    dialogs.verify();
    auto segunda = secondConnection();
    EXPECT_EQ(db::scalar(*segunda, "SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigo}}).toInt(), codigoPac);
    Dados->CPS1->cancel();
}

}  // namespace
}  // namespace cadcpsgravartest
