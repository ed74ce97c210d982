// Two desks admitting one patient: the record's save locks the patient's row and looks for
// an open stay again just before its post, so that only one admission stays open.
#include <functional>
#include <utility>

#include "CadCPSGravarFixture.h"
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
protected:
    // The save asks the medication in use, so that it has a question the other desk can
    // answer its own admission in.
    QString userIni() const override { return QStringLiteral("[laboratorio]\navisomedicacao=1\n"); }

    // What the other desk's save of its admission of the patient does in its unit of work:
    // the same locked look-up, then its stay. Committing is the caller's.
    void internaNaOutra(db::Database& outra, db::Transaction& tr)
    {
        EXPECT_TRUE(gravacao::InternacaoAberta(outra, &tr, codigoPac, true).isNull());
        db::exec(outra,
                 "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, MEDRESP, CODIGO, A_CODIGO1, FATURA) "
                 "VALUES (:P, :C, 3, :D, :D, :M, :U, :U, 0)",
                 {{"P", codigoPac}, {"C", kConvenio}, {"D", dia(QDate(2026, 3, 4))}, {"M", kMedico}, {"U", kMestre}},
                 &tr);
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

TEST_F(CadCPSGravarInternado, anAdmissionBeingSavedElsewhereRefusesThisOneAndOnceCommittedIsOffered)
{
    TCad_CPS& f = novo({{"CODIGOPLA", 3}});
    auto outra = secondConnection();
    {
        db::Transaction tr(*outra);
        internaNaOutra(*outra, tr);
        dialogs.expectInput("Medicação", QString());
        try {
            f.ActGravarExecute();
            ADD_FAILURE() << "saved while the other desk held the patient";
        } catch (const db::EngineError& e) {
            EXPECT_TRUE(db::isConcurrencyConflict(e)) << e.what();
        }
        EXPECT_EQ(Dados->CPS1->state(), db::State::Insert);
        tr.commit();
    }
    EXPECT_EQ(atendimentosDoPaciente(), 2);   // the stored outpatient visit and the other desk's stay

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
    // Runs inside this save's unit of work, after the post.
    gravacao::DefinePassoPendente([&](const QVariant&) {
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

}  // namespace
}  // namespace cadcpsgravartest
