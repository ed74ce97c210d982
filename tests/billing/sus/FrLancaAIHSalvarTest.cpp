// Saving an AIH: the button's own checks, the whole record's before the post, the
// diagnosis it adds to the attendance, and several AIHs on one attendance.
#include <gtest/gtest.h>

#include "AIHFixture.h"
#include "billing/sus/xAIHCodigos.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

using namespace aihtest;

// Exercises saving, altering, deleting and cancelling an AIH in the frame. Most tests start from
// novaCompleta(), which leaves a complete record in insertion, then spoil or change a column and
// press Save. A refused save is recognised by its scripted message or its exception and by the
// data set still being in Insert; a successful one is confirmed by reading the tables. The
// parameterized suite runs the checks made before the post, with one unsuitable value in each
// case.
class AIHSalvar : public AIHTest {
protected:
    // Returns with the AIH still in Insert and unsaved, so the caller can change columns before
    // pressing Save. The attendance comes first because the insertion belongs to it.
    int novaCompleta(const QVariantMap& atendimentoColunas = {}, bool cartao = true)
    {
        const int codigo = internacao(junta({{"TIPOATEND1", "6"}}, atendimentoColunas));
        frame->BotaoIncluirClick();
        completa(cartao);
        return codigo;
    }
    // Counts in the table rather than in the data set, so a record still being inserted is not
    // mistaken for a stored one.
    int aihsDe(int codigo)
    {
        return banco("SELECT COUNT(*) FROM CPSSUSAIH WHERE CODIGOCPS = :C", {{"C", codigo}}).toInt();
    }
};

TEST_F(AIHSalvar, aCompleteAihIsStoredAndCounted)
{
    const int codigo = novaCompleta();
    frame->BotaoSalvarClick();
    EXPECT_EQ(aih().state(), db::State::Browse);
    EXPECT_EQ(aihsDe(codigo), 1);
    EXPECT_EQ(frame->LabelNumAIHs->text(), "nº AIHs: 1");
    EXPECT_EQ(banco("SELECT AIH_CLINICA FROM CPSSUSAIH WHERE CODIGOCPS = :C", {{"C", codigo}}).toString(), "03");
}

TEST_F(AIHSalvar, twoAihsOfOneAttendanceAreBothStoredAndCountedAndAnUpdateGoesByTheOldNumber)
{
    const int codigo = novaCompleta();
    frame->BotaoSalvarClick();
    frame->BotaoIncluirClick();
    completa();
    // The second AIH needs a number of its own, since AIH_NUM_AIH falls under a database key.
    campo("AIH_NUM_AIH").setValue("3524100000022");
    campo("AIH_IDENT").setValue("05");
    frame->BotaoSalvarClick();
    EXPECT_EQ(aihsDe(codigo), 2);
    // Reloading makes the count come from the stored rows and not from what the frame kept in
    // memory.
    frame->CarregaAIH(codigo);
    EXPECT_EQ(frame->LabelNumAIHs->text(), "nº AIHs: 2");

    ASSERT_TRUE(aih().locate("AIH_NUM_AIH", "3524100000022"));
    frame->BotaoAlterarClick();
    // The number is part of what identifies the row, so the update has to look for the old value,
    // ...022. Searching for the new one, ...033, would match no row and lose the change.
    campo("AIH_NUM_AIH").setValue("3524100000033");
    frame->BotaoSalvarClick();
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPSSUSAIH WHERE AIH_NUM_AIH = '3524100000022'").toInt(), 0);
    // Identification 05 under the new number proves that the second AIH was renumbered, not
    // replaced by another record; the count stays at 2.
    EXPECT_EQ(banco("SELECT AIH_IDENT FROM CPSSUSAIH WHERE AIH_NUM_AIH = '3524100000033'").toString(), "05");
    EXPECT_EQ(aihsDe(codigo), 2);
    EXPECT_EQ(campo("USER2").asInteger(), kUsuario);
}

TEST_F(AIHSalvar, aNumberAnotherAttendanceUsesIsNamedAndNothingIsSaved)
{
    // Set before the attendance is opened; the frame's ValidaAIH flag is then expected to be on.
    parametro("ValidaNumAIH", "S");
    const int outro = insereAtendimento(kPaciente, kMedico, referencia(), {{"CODIGOPLA", 7}});
    support::insertRow(db(), "CPSSUSAIH", {{"CODIGOCPS", outro}, {"AIH_NUM_AIH", "3524100000011"}});
    const int codigo = novaCompleta();
    EXPECT_TRUE(frame->ValidaAIH);
    campo("AIH_NUM_AIH").setValue("3524100000011");
    // The message carries the code of the attendance that already holds the number, not of the one
    // being saved.
    dialogs.expect(ui::Information, "Número AIH já existente, Código de Atendimento: " + QString::number(outro));
    frame->BotaoSalvarClick();
    // The record stays in insertion, so the number can be corrected and saved again.
    EXPECT_EQ(aih().state(), db::State::Insert);
    EXPECT_EQ(aihsDe(codigo), 0);
}

TEST_F(AIHSalvar, withoutTheParameterADuplicateNumberReachesTheDatabasesKey)
{
    const int outro = insereAtendimento(kPaciente, kMedico, referencia(), {{"CODIGOPLA", 7}});
    support::insertRow(db(), "CPSSUSAIH", {{"CODIGOCPS", outro}, {"AIH_NUM_AIH", "3524100000011"}});
    novaCompleta();
    EXPECT_FALSE(frame->ValidaAIH);
    campo("AIH_NUM_AIH").setValue("3524100000011");
    // With the frame's own check off, the refusal comes from the database and leaves the click
    // handler as EngineError, not as the Abort used by the frame's checks. The insertion is still
    // not lost.
    EXPECT_THROW(frame->BotaoSalvarClick(), db::EngineError);
    EXPECT_EQ(aih().state(), db::State::Insert);
}

TEST_F(AIHSalvar, anInjuryWithoutAssociatedCauseIsRemindedAndStillSaved)
{
    const int codigo = novaCompleta();
    campo("AIH_CID_PRI").setValue("S72");
    // This message only informs: unlike the checks before the post, it does not stop the save, and
    // the row count below confirms that.
    dialogs.expect(ui::Information, "Informe o CID sencundário");
    frame->BotaoSalvarClick();
    EXPECT_EQ(aihsDe(codigo), 1);
}

TEST_F(AIHSalvar, theAssociatedCauseBecomesASecondaryDiagnosisOnlyWhenThePostSucceeds)
{
    const int codigo = novaCompleta();
    campo("AIH_CID_C_ASS").setValue("W19");
    campo("AIH_PAC_LOGR").setValue(QVariant());   // a required column left empty: the post is refused
    EXPECT_THROW(frame->BotaoSalvarClick(), db::DataError);
    EXPECT_EQ(aih().state(), db::State::Insert);
    // The diagnosis must not be written ahead of the post, or a refused save would leave a CPS5
    // row for an AIH that was never stored.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPS5 WHERE CODIGOCPS = :C", {{"C", codigo}}).toInt(), 0);

    // The same insertion is completed and saved again, without starting over.
    campo("AIH_PAC_LOGR").setValue("RUA DAS FLORES");
    frame->BotaoSalvarClick();
    EXPECT_EQ(banco("SELECT CID10 FROM CPS5 WHERE CODIGOCPS = :C", {{"C", codigo}}).toString(), "W19");
    EXPECT_EQ(aihsDe(codigo), 1);
}

TEST_F(AIHSalvar, aLigationWithoutItsDataIsRemindedAndStopsAtTheCidMessageFirst)
{
    paciente({{"SEXO", "F"}});
    novaCompleta();
    // Writing the procedure raises this reminder, which lists all the missing ligation data at
    // once, so it is scripted before the setValue below.
    dialogs.expect(ui::Information, "Preencha o(s) campo(s) \"CID Laqueadura\", \"Met. Contraceptivo\", "
                                    "\"Met. Contraceptivo (Laq.)\", \"Quant. Filhos\".");
    campo("AIH_PROC_SOLIC").setValue(aih::kLaqueadura);
    // Saving reports only the first missing value, the CID, and then aborts; the other three
    // fields are not mentioned.
    dialogs.expect(ui::Information,
                   "Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo CID Laqueadura");
    EXPECT_THROW(frame->BotaoSalvarClick(), db::Abort);
    EXPECT_EQ(aih().state(), db::State::Insert);
    // Neither the reminder nor the refused save takes the chosen procedure away.
    EXPECT_EQ(texto("AIH_PROC_SOLIC"), aih::kLaqueadura);
}

// The checks before a post, one missing value each, in their order.
struct CasoPostagem {
    // Becomes the test's name, with underscores for spaces, so it must be unique in the list; it
    // is also printed when the expected abort does not come.
    const char* nome;
    QString procedimento;   // the requested procedure ("" keeps the complete record's)
    // Applied in order; a null QVariant empties the column.
    std::vector<std::pair<const char*, QVariant>> colunas;   // written after completing
    ui::MessageKind kind;
    QString mensagem;
    bool cartao = true;   // false: the patient has no card, so the insertion released its critique
};

class AIHPostagem : public AIHSalvar, public ::testing::WithParamInterface<CasoPostagem> {};

TEST_P(AIHPostagem, stopsWithTheFirstMissingValuesMessage)
{
    const CasoPostagem& caso = GetParam();
    paciente({{"SEXO", "F"}});
    // Whether the patient has a card is settled here because it affects the insertion itself, not
    // just the later save.
    novaCompleta({}, caso.cartao);
    // The ligation data is written before the procedure, so choosing the ligation raises no
    // reminder, which would be a dialog nobody scripted.
    campo("AIH_LQ_METODO1").setValue(1);
    campo("AIH_LQ_METODO2").setValue(2);
    campo("AIH_LQ_QT_FILHOS").setValue(3);
    campo("AIH_LQ_CID_IND").setValue("Z30");
    if (!caso.procedimento.isEmpty())
        campo("AIH_PROC_SOLIC").setValue(caso.procedimento);
    // The unsuitable value goes in last. Written before the procedure, a missing ligation value
    // would set off the reminder instead of being found at the post.
    for (const auto& [coluna, valor] : caso.colunas)
        campo(coluna).setValue(valor);
    dialogs.expect(caso.kind, caso.mensagem);
    // The check shows its message and then throws Abort, which carries no message to the caller.
    EXPECT_THROW(frame->BotaoSalvarClick(), db::Abort) << caso.nome;
    EXPECT_EQ(aih().state(), db::State::Insert);
}

// The kind of message changes along the list: Information for the vasectomy and ligation rules,
// Error from the requested procedure to the street code, Warning for the rest. The case without a
// card also sets AIH_COD_AUT2 to 000 and is the only one with cartao false.
INSTANTIATE_TEST_SUITE_P(
    Ordem, AIHPostagem,
    ::testing::Values(
        CasoPostagem{"vasectomia sem metodo", aih::kVasectomia, {{"AIH_LQ_METODO1", QVariant()}}, ui::Information,
                     "Para VASECTOMIA é obrigatório o preenchimento do campo \"MET. CONTRACEPTIVO\"."},
        CasoPostagem{"vasectomia sem filhos", aih::kVasectomia, {{"AIH_LQ_QT_FILHOS", QVariant()}}, ui::Information,
                     "Para VASECTOMIA é obrigatório o preenchimento do campo \"Quant. de Filhos\"."},
        CasoPostagem{"laqueadura sem cid", aih::kLaqueadura, {{"AIH_LQ_CID_IND", QVariant()}}, ui::Information,
                     "Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo CID Laqueadura"},
        CasoPostagem{"laqueadura sem metodo", aih::kLaqueadura, {{"AIH_LQ_METODO1", QVariant()}}, ui::Information,
                     "Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo Met. Contraceptivo"},
        CasoPostagem{"laqueadura sem metodo 2", aih::kLaqueadura, {{"AIH_LQ_METODO2", QVariant()}}, ui::Information,
                     "Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo Met. Contraceptivo (Laq.)"},
        CasoPostagem{"laqueadura sem filhos", aih::kLaqueadura, {{"AIH_LQ_QT_FILHOS", QVariant()}}, ui::Information,
                     "Para LAQUEADURA TUBARIA é obrigatório o preenchimento do campo Quantidade de Filhos"},
        CasoPostagem{"sem procedimento", "", {{"AIH_PROC_SOLIC", QVariant()}}, ui::Error,
                     "Favor Informar o código do Procedimento Principal."},
        CasoPostagem{"sem realizado", "", {{"AIH_PROC_REA", QVariant()}}, ui::Error,
                     "Favor Informar o código do Procedimento Realizado ."},
        CasoPostagem{"sem mudanca", "", {{"AIH_MUDANCA_PROC", QVariant()}}, ui::Error,
                     "Favor Informar a Mudança de Procedimento"},
        CasoPostagem{"sem modalidade", "", {{"AIH_MODALIDADE", QVariant()}}, ui::Error, "Favor Informar a Modalidade"},
        CasoPostagem{"sem carater", "", {{"AIH_CAR_INT", QVariant()}}, ui::Error, "Favor Informar o Carater de Atendimento"},
        CasoPostagem{"sem clinica", "", {{"AIH_CLINICA", QVariant()}}, ui::Error, "Favor Informar a Especialidade do Leito"},
        CasoPostagem{"sem cid", "", {{"AIH_CID_PRI", QVariant()}}, ui::Error, "Favor Informar o Cid Principal"},
        CasoPostagem{"sem motivo", "", {{"AIH_MOT_COB", QVariant()}}, ui::Error,
                     "Favor Informar o Motivo de Saída/Permanência"},
        CasoPostagem{"sem responsavel", "", {{"AIH_DOC_MED_RESP", QVariant()}}, ui::Error,
                     "Favor Informar CPF do Prof. Responsável"},
        CasoPostagem{"sem logradouro", "", {{"AIH_PAC_COD_LOGR", QVariant()}}, ui::Error, "Favor Informar o Cód Logradouro"},
        CasoPostagem{"sem nome do responsavel", "", {{"AIH_NOME_RESP", QVariant()}}, ui::Warning,
                     "Favor Informar o Nome do Responsável"},
        CasoPostagem{"sem nacionalidade", "", {{"AIH_PAC_NACIO", QVariant()}}, ui::Warning, "Favor Informar a Nacionalidade"},
        CasoPostagem{"sem cartao", "", {{"AIH_COD_AUT2", "000"}}, ui::Warning,
                     "Favor Informar o Cartão Nacional de Saúde ou CPF!", false},
        CasoPostagem{"sem solicitante", "", {{"AIH_DOC_MED_SOLIC", QVariant()}}, ui::Warning,
                     "Favor Informar o CPF do Prof. Solic.!"}),
    [](const ::testing::TestParamInfo<CasoPostagem>& p) {
        // Test names cannot contain spaces: "vasectomia sem metodo" becomes
        // "vasectomia_sem_metodo".
        QString n = QString::fromUtf8(p.param.nome);
        n.replace(' ', '_');
        return n.toStdString();
    });

TEST_F(AIHSalvar, theMunicipalityCheckRefusesAnEmptyCodeSoItsPostingCheckIsReachedOnlyFromStoredRows)
{
    // The municipality column refuses an empty value as it is written; a stored row
    // without one is stopped by the check before the post.
    const int codigo = novaCompleta();
    // Saved while still complete, so that there is a stored row to damage.
    frame->BotaoSalvarClick();
    // Direct SQL gets round the column's own check; it runs in the connection and transaction
    // named here, and the reload that follows brings the null into the data set.
    db::exec(*Dados->conexoes().Fatura, "UPDATE CPSSUSAIH SET AIH_PAC_MUNICIPIO = NULL WHERE CODIGOCPS = :C",
             {{"C", codigo}}, Dados->conexoes().TransFatura);
    frame->CarregaAIH(codigo);
    frame->BotaoAlterarClick();
    dialogs.expect(ui::Warning, "Favor Informar o Cód do Município");
    EXPECT_THROW(frame->BotaoSalvarClick(), db::Abort);
}

TEST_F(AIHSalvar, aBlankValuePassesTheEmptyTests)
{
    const int codigo = novaCompleta();
    // Three spaces are neither null nor an empty string, so the check for the requesting
    // professional lets them through and no dialog is scripted.
    campo("AIH_DOC_MED_SOLIC").setValue("   ");
    frame->BotaoSalvarClick();
    EXPECT_EQ(aihsDe(codigo), 1);
}

TEST_F(AIHSalvar, deletingAsksFirstAndCancellingAsksToo)
{
    const int codigo = novaCompleta();
    frame->BotaoSalvarClick();
    // Answering No must leave the row stored; the same click answered with Yes then removes it.
    dialogs.expect(ui::Confirmation, "Deseja realmente Excluir?", ui::Button::No);
    frame->BotaoExcluirClick();
    EXPECT_EQ(aihsDe(codigo), 1);
    dialogs.expect(ui::Confirmation, "Deseja realmente Excluir?", ui::Button::Yes);
    frame->BotaoExcluirClick();
    EXPECT_EQ(aihsDe(codigo), 0);

    frame->BotaoIncluirClick();
    // During an insertion the Insert button is off and Save is on; a confirmed cancel brings the
    // frame back to Browse with Insert available again.
    EXPECT_FALSE(frame->BotaoIncluir->isEnabled());
    EXPECT_TRUE(frame->BotaoSalvar->isEnabled());
    dialogs.expect(ui::Confirmation, "Você gostaria realmente de abortar as alterações?", ui::Button::Yes);
    frame->BotaoCancelarClick();
    EXPECT_EQ(aih().state(), db::State::Browse);
    EXPECT_TRUE(frame->BotaoIncluir->isEnabled());
}

TEST_F(AIHSalvar, twoNewbornRowsAreEditedApart)
{
    const int codigo = novaCompleta();
    frame->BotaoSalvarClick();
    // Showing the tab is what opens the newborn data set, after the AIH it belongs to has been
    // stored.
    frame->PageControlIAH->setCurrentWidget(frame->TabRegistroCivil);
    db::DataSet& rn = *frame->CPSSUSAIH_REGCIVIL;
    ASSERT_TRUE(rn.active());
    for (const char* nome : {"PRIMEIRO", "SEGUNDO"}) {
        rn.append();
        rn.field("NOME_RN").setValue(nome);
        rn.post();
    }
    ASSERT_TRUE(rn.locate("NOME_RN", "SEGUNDO"));
    // Both rows belong to the same AIH, so the update must single out one newborn. If it went by
    // the attendance alone, PRIMEIRO would receive the number as well.
    rn.edit();
    rn.field("NUM_DN").setValue("12345678901");
    rn.post();
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPSSUSAIH_REGCIVIL WHERE CODIGOCPS = :C", {{"C", codigo}}).toInt(), 2);
    EXPECT_TRUE(banco("SELECT NUM_DN FROM CPSSUSAIH_REGCIVIL WHERE NOME_RN = 'PRIMEIRO'").isNull());
    EXPECT_EQ(banco("SELECT NUM_DN FROM CPSSUSAIH_REGCIVIL WHERE NOME_RN = 'SEGUNDO'").toString(), "12345678901");
}
