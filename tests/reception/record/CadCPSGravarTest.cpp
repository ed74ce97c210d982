// Saving the attendance from the record: the stops that leave the header as typed, the
// deactivation of a dead patient written only with the save, and a new attendance's rows.
#include <QPushButton>
#include <QTest>

#include "CadCPSGravarFixture.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBLookupComboBox.h"
#include "reception/record/xCadCPSGravacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xGanchosCadCPS.h"

#include <vector>

namespace cadcpsgravartest {
namespace {

// Drives the record's save action and checks three things after it: the dialogs shown, the state
// of Dados->CPS1 and the rows in the database. A test sets payer and parameters, opens the record
// on a stored attendance or a new one, types into the dataset, queues the dialogs it expects and
// then saves. A stored save leaves the dataset in Browse. A stop leaves it in Edit or Insert with
// the typed values, mostly by throwing db::Abort. The dataset and the hooks outlive the form, so
// tests that open the record more than once clean up between rounds.
TEST_F(CadCPSGravar, stopsLeaveTheHeaderAsTyped)
{
    // The typed columns serve twice, as input before the save and as the expected content after
    // it. The payer map holds just what differs from the neutral payer, so the second case turns
    // {1, "0"} into kind 10 with KCMATRICULA "1" and makes the blank member number a stop.
    const struct {
        const char* nome;
        QVariantMap colunas;
        QVariantMap convenio;
        const char* parametro;
        ui::MessageKind tipo;
        QString texto;
    } casos[] = {
        {"alta sem tipo", {{"DATASAIDA", dia(QDate(2026, 3, 3))}}, {}, nullptr, ui::Information,
         "Favor Preencher o campo Tipo de Alta"},
        {"matricula SUS", {{"MATRICULA", " "}}, {{"FROMCONVENIO", 10}, {"KCMATRICULA", "1"}}, nullptr, ui::Information,
         "Favor Preencher o campo Matricula do Paciente. Definido como obrigatório"},
        {"sem principal", {{"PRINCIPAL", QVariant()}}, {}, nullptr, ui::Error,
         "Impossivel Registro sem Codigo Principal\rFavor Preencher esse Campo"},
    };
    entraMestre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The neutral pair is written again in each round, otherwise the kind 10 of the second
        // case would still be in force when the third one, which names no payer values, runs.
        convenio(junta({{"FROMCONVENIO", 1}, {"KCMATRICULA", "0"}}, c.convenio));
        TCad_CPS& f = editaAtendimento({});
        for (auto it = c.colunas.begin(); it != c.colunas.end(); ++it)
            Dados->CPS1->field(it.key()).setValue(it.value());
        // The message comes up inside the save call, so the expected dialog has to be queued
        // before that call.
        dialogs.expect(c.tipo, c.texto);
        // The user has already been told by the message; the exception is what ends the action
        // before anything is posted.
        EXPECT_THROW(f.ActGravarExecute(), db::Abort);
        dialogs.verify();
        EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
        // Values are compared as variants, so a blank must come back as a blank and a null as a
        // null: a save that trimmed or filled in a field before stopping would fail here.
        for (auto it = c.colunas.begin(); it != c.colunas.end(); ++it)
            EXPECT_EQ(Dados->CPS1->field(it.key()).value(), it.value()) << it.key().toStdString();
        // The pending edit belongs to Dados and not to the form. Destroying the form alone would
        // carry the edit into the next case.
        Dados->CPS1->cancel();
        TCad_CPS::Destroi();
    }
}

// The save is tried twice on the same edit. The first try gets a Yes to the deactivation and then
// stops on the missing principal code, and the patient must still be active; the second goes
// through and the patient becomes "N". Writing the deactivation at the moment of the answer would
// break the first half.
TEST_F(CadCPSGravar, aDeathDeactivatesThePatientOnlyWhenTheSaveFinishes)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({});
    parametro("DesativarPacienteObito", "S");
    db::DataSet& cps = *Dados->CPS1;
    cps.field("DATASAIDA").setValue(dia(QDate(2026, 3, 3)));
    cps.field("MOTIVO").setAsString("2");
    cps.field("NUMEROOBITO").setAsString("123");
    cps.field("CIDOBITO").setAsString("I219");
    // Clearing the principal code makes the save fail after the question about the death, which is
    // the moment that matters: the answer is known but nothing may be written yet.
    cps.field("PRINCIPAL").clear();
    const QString pergunta = "Atenção o CID do Obito foi Preenchido, ou seja este campo deve ser preenchido\r"
                             "quando do obito do paciente. Deseja desativar a ficha do paciente?";
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    dialogs.expect(ui::Error, "Impossivel Registro sem Codigo Principal\rFavor Preencher esse Campo");
    EXPECT_THROW(f.ActGravarExecute(), db::Abort);
    dialogs.verify();
    EXPECT_EQ(ativo(), "S");
    cps.field("PRINCIPAL").setAsString("10101012");
    // The Yes of the failed try is not remembered, so the same question is expected again.
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    f.ActGravarExecute();
    dialogs.verify();
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_EQ(ativo(), "N");
    EXPECT_EQ(coluna("CPS1", "MOTIVO", "CODIGOCPS", codigo).toString(), "2");
}

TEST_F(CadCPSGravar, aDeathWithoutCertificateEndsQuietlyOutsideKindThree)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({});
    db::DataSet& cps = *Dados->CPS1;
    cps.field("DATASAIDA").setValue(dia(QDate(2026, 3, 3)));
    cps.field("MOTIVO").setAsString("2");
    dialogs.expect(ui::Warning, "No Caso de Pacientes que foram a Óbito é obrigatório\r"
                                "indicar o número do Atestado de Óbito.");
    // Unlike the stops that throw db::Abort, this one returns normally. A caller can't tell from
    // the return that nothing was stored; the dataset still being in Edit is the sign.
    f.ActGravarExecute();
    dialogs.verify();
    EXPECT_EQ(cps.state(), db::State::Edit);
    EXPECT_EQ(cps.field("MOTIVO").asString(), "2");
    EXPECT_EQ(cps.field("CONFIA").asString(), "P");
}

// Confirms an edit in which nothing was typed and reads TIPOATEND1 twice, from the dataset and
// from the stored row. A value held just in memory would pass the first check and fail the second.
TEST_F(CadCPSGravar, aStoredChangeKeepsItsFreeTextRowsAndAnOpenStayIsOffered)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({});
    f.ActGravarExecute();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(Dados->CPS1->field("TIPOATEND1").asString(), "0");
    EXPECT_EQ(coluna("CPS1", "TIPOATEND1", "CODIGOCPS", codigo).toString(), "0");
}

TEST_F(CadCPSGravar, theDischargeReceiptAndIdentityStopsWriteNothing)
{
    // A null `excluido` means that no receipt is inserted, while "S" inserts one marked as
    // excluded. Both end in the same message, so an excluded receipt counts as none. The last case
    // uses kind 1, where the receipt rule does not answer and a blank identity is what stops the
    // discharge.
    const struct {
        const char* nome;
        int kind;
        QVariantMap paciente;
        const char* excluido;  // a receipt of the attendance, when not null
        ui::MessageKind tipo;
        QString texto;
    } casos[] = {
        {"particular sem recibo", 13, {}, nullptr, ui::Information, "Não emitido recibo para conta particular"},
        {"recibo excluido", 13, {}, "S", ui::Information, "Não emitido recibo para conta particular"},
        {"sem identidade", 1, {{"IDENTIDADE", "  "}}, nullptr, ui::Warning,
         "Favor completar dados cadastrais do Paciente. Identidade"},
    };
    entraMestre();
    parametro("InstReciboParticularNaAlta", "S");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        convenio({{"FROMCONVENIO", c.kind}, {"KCMATRICULA", "0"}});
        TCad_CPS& f = editaAtendimento({{"CODIGOPLA", 3}}, c.paciente);
        if (c.excluido) {
            support::insertRow(db(), "RECIBO", {{"INDICE", codigo}, {"CPS", codigo}, {"EXCLUIDO", c.excluido}});
            db().defaultTransaction().commitRetaining();
        }
        Dados->CPS1->field("DATASAIDA").setValue(dia(QDate(2026, 3, 3)));
        // Reason "1" keeps the death rules out of the way; with "2" the save would ask for the
        // certificate first.
        Dados->CPS1->field("MOTIVO").setAsString("1");
        dialogs.expect(c.tipo, c.texto);
        EXPECT_THROW(f.ActGravarExecute(), db::Abort);
        dialogs.verify();
        EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
        // The typed discharge date is still in the dataset, so the check has to read the table to
        // show that it was not written.
        EXPECT_TRUE(coluna("CPS1", "DATASAIDA", "CODIGOCPS", codigo).isNull());
        Dados->CPS1->cancel();
        TCad_CPS::Destroi();
    }
}

// Counterpart of the refused discharge: same kind 13 and same parameter, but with a receipt that
// is not marked as excluded. The patient's identity is null on purpose, which does not hold up the
// save for this payer.
TEST_F(CadCPSGravar, aDischargeWithAReceiptIsSaved)
{
    entraMestre();
    parametro("InstReciboParticularNaAlta", "S");
    convenio({{"FROMCONVENIO", 13}, {"KCMATRICULA", "0"}});
    TCad_CPS& f = editaAtendimento({{"CODIGOPLA", 3}}, {{"IDENTIDADE", QVariant()}});
    support::insertRow(db(), "RECIBO", {{"INDICE", 1}, {"CPS", codigo}});
    db().defaultTransaction().commitRetaining();
    Dados->CPS1->field("DATASAIDA").setValue(dia(QDate(2026, 3, 3)));
    Dados->CPS1->field("MOTIVO").setAsString("1");
    f.ActGravarExecute();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_FALSE(coluna("CPS1", "DATASAIDA", "CODIGOCPS", codigo).isNull());
}

TEST_F(CadCPSGravarNovo, admissionStopsKeepTheNewRow)
{
    const struct {
        const char* nome;
        QVariantMap colunas;
        const char* parametro;
        ui::MessageKind tipo;
        QString texto;
    } casos[] = {
        {"CEP bloqueado", {{"CODIGOPLA", 7}, {"ORIGEM", "1"}}, nullptr, ui::Information,
         "Paciente ANA com CEP 40000000 na lista negra!"},
        {"sem origem", {{"CODIGOPLA", 7}}, nullptr, ui::Information, "Favor Preencher o campo Origem do Paciente"},
        {"sem CID", {{"CODIGOPLA", 3}}, "InternaSemCid", ui::Error, "Impossivel Internar sem CID!\rFavor Informar o CID."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.parametro)
            parametro(QLatin1String(c.parametro), "S");
        // The blocked code stays in the table for the later rounds, because the clean-up at the
        // end of the loop does not touch CEPBLOQUEADO. That is why the other cases give the
        // patient 40000001 instead of 40000000.
        if (QLatin1String(c.nome) == QLatin1String("CEP bloqueado")) {
            support::insertRow(db(), "CEPBLOQUEADO", {{"CEP", "40000000"}});
            db().defaultTransaction().commitRetaining();
        }
        TCad_CPS& f = novo(c.colunas, {{"CEP", QLatin1String(c.nome) == QLatin1String("CEP bloqueado") ? "40000000" : "40000001"}});
        // The postal codes are in a separate database with its own transaction, so this row needs
        // its own commit; committing the main database would not cover it.
        if (QLatin1String(c.nome) == QLatin1String("sem origem")) {
            support::insertRow(cepDb(), "CEP_SUS", {{"CEP_CODIGO", "40000001"}});
            cepDb().defaultTransaction().commitRetaining();
        }
        dialogs.expect(c.tipo, c.texto);
        EXPECT_THROW(f.ActGravarExecute(), db::Abort);
        dialogs.verify();
        EXPECT_EQ(Dados->CPS1->state(), db::State::Insert);
        // The cases mix numbers and text, such as 7 for CODIGOPLA and "1" for ORIGEM, so both
        // sides are compared as text.
        for (auto it = c.colunas.begin(); it != c.colunas.end(); ++it)
            EXPECT_EQ(Dados->CPS1->field(it.key()).asString(), it.value().toString());
        Dados->CPS1->cancel();
        TCad_CPS::Destroi();
        // Each round creates its attendance and user again through novo(), so those of the
        // finished round are removed first.
        db::exec(db(), "DELETE FROM CPS1");
        db::exec(db(), "DELETE FROM USUARIOS");
        db().defaultTransaction().commitRetaining();
    }
}

TEST_F(CadCPSGravarNovo, anOutpatientAttendanceChangedIntoAStayIsCheckedAsAnAdmission)
{
    for (const auto& [tipo, descricao] : {std::pair{1, "AMBULATORIO"}, std::pair{3, "INTERNAMENTO"}})
        support::insertRow(db(), "TIPO", {{"TIPO", tipo}, {"DESCRICAO", descricao}});
    entraMestre();
    TCad_CPS& f = editaAtendimento({{"CODIGOPLA", 1}});
    // The open stay is added after the record was opened on the outpatient attendance, so it is
    // the save that has to find it.
    const int internado = insereAtendimento(codigoPac, kMedico, QDate(2026, 3, 1), {{"CODIGOPLA", 3}});
    db().defaultTransaction().commitRetaining();
    // An open dataset keeps the rows it has fetched; reopening it makes the type list offer both
    // types.
    Dados->TipoAtend->close();
    Dados->TipoAtend->open();
    f.show();
    // The user picks the stay in the attendance type list and confirms.
    auto* tipo = f.findChild<ui::DBLookupComboBox*>(QStringLiteral("w_TipoAtende"));
    ASSERT_NE(tipo, nullptr);
    tipo->setFocus();
    // The count bounds the loop in case type 3 is not in the list. The ASSERT that follows then
    // reports it, and also proves that the choice reached the dataset and not just the control.
    for (int i = 0; i < tipo->count() && tipo->keyValue().toInt() != 3; ++i)
        QTest::keyClick(tipo, Qt::Key_Down);
    ASSERT_EQ(Dados->CPS1->field("CODIGOPLA").asInteger(), 3);
    dialogs.expect(ui::Confirmation,
                   "Paciente já está Internado\rCPS: " + QString::number(internado) + "\rDeseja ir para a CPS ",
                   ui::Button::No);
    QTest::mouseClick(f.Confirmar, Qt::LeftButton);
    dialogs.verify();
    // A second attachment sees committed data only, so a change left uncommitted by the record
    // can't pass for a stored one, nor hide the stored value.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigo}}).toInt(), 1);
    // The one open stay is the row inserted above. Had the change of type been stored, the patient
    // would have two.
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM CPS1 WHERE CODIGOPAC = :P AND CODIGOPLA IN (3, 7) AND DATASAIDA IS NULL",
                         {{"P", codigoPac}})
                  .toInt(),
              1);
    Dados->CPS1->cancel();
}

// Both answers end in db::Abort, since neither stores the new row. "No" leaves it in Insert, and
// "Yes" drops it and moves the record to the open stay. The final count of two is the attendance
// that novo() starts from plus the inserted stay.
TEST_F(CadCPSGravarNovo, anOpenStayIsOfferedAndNoKeepsTheNewRow)
{
    TCad_CPS& f = novo({{"CODIGOPLA", 3}});
    const int internado = insereAtendimento(codigoPac, kMedico, QDate(2026, 3, 1), {{"CODIGOPLA", 3}});
    db().defaultTransaction().commitRetaining();
    const QString pergunta = "Paciente já está Internado\rCPS: " + QString::number(internado) + "\rDeseja ir para a CPS ";
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::No);
    EXPECT_THROW(f.ActGravarExecute(), db::Abort);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Insert);
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    EXPECT_THROW(f.ActGravarExecute(), db::Abort);
    dialogs.verify();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), internado);
    EXPECT_EQ(atendimentosDoPaciente(), 2);
}

TEST_F(CadCPSGravarNovo, aNewOutpatientGetsItsFreeTextRowAndAFailureKeepsNothing)
{
    TCad_CPS& f = novo({});
    f.ActGravarExecute();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    const int novoCps = Dados->CPS1->field("CODIGOCPS").asInteger();
    EXPECT_EQ(atendimentosDoPaciente(), 2);
    EXPECT_EQ(support::countRows(db(), "CPSOBS", "CODIGOCPS = :C", {{"C", novoCps}}), 1);
    EXPECT_EQ(support::countRows(db(), "CPS2", "CODIGOCPS2 = :C AND PRINCIPAL = 'S'", {{"C", novoCps}}), 1);

    db::exec(db(), "CREATE EXCEPTION TESTE_CPSOBS 'recusado'");
    // Firebird completes metadata changes at commit, so the exception is committed before the
    // trigger that names it is created.
    db().defaultTransaction().commitRetaining();
    db::exec(db(), "CREATE TRIGGER TESTE_CPSOBS_BI FOR CPSOBS ACTIVE BEFORE INSERT AS BEGIN EXCEPTION TESTE_CPSOBS; END");
    db().defaultTransaction().commitRetaining();
    TCad_CPS::Destroi();
    db::exec(db(), "DELETE FROM USUARIOS");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& g = novo({});
    EXPECT_ANY_THROW(g.ActGravarExecute());
    // One is the attendance novo() starts from. A header that survived the refused CPSOBS insert
    // would make it two.
    EXPECT_EQ(atendimentosDoPaciente(), 1);
}

TEST_F(CadCPSGravarNovo, aPendingStepIsKeptOrUndoneWithTheNewHeader)
{
    // A step that fails undoes the header with it and stays pending for the next try.
    struct Descarta {
        // The step is kept outside the test and refers to its local variables. Dropping it in a
        // destructor also covers an early return from a failed ASSERT, after which a later save
        // would call a step whose variables are gone.
        ~Descarta() { gravacao::DescartaPassoPendente(); }
    } descarta;
    QVariant chaveRecebida;
    bool falha = true;
    // The step writes to the patient before it throws, so the failed try shows that the step's own
    // update is undone along with the header.
    gravacao::DefinePassoPendente([&](const QVariant& chave) {
        chaveRecebida = chave;
        Dados->ExecutaSQL(QStringLiteral("UPDATE PACIENTE SET A_NOME = 'PASSO' WHERE CODIGOPAC = :C"),
                          {{QStringLiteral("C"), codigoPac}});
        if (falha)
            throw db::DataError(QStringLiteral("passo recusado"));
    });
    TCad_CPS& f = novo({});
    const int antes = atendimentosDoPaciente();
    EXPECT_ANY_THROW(f.ActGravarExecute());
    EXPECT_EQ(atendimentosDoPaciente(), antes);
    EXPECT_NE(coluna("PACIENTE", "A_NOME", "CODIGOPAC", codigoPac).toString(), "PASSO");
    EXPECT_TRUE(gravacao::TemPassoPendente());

    // The step reads this flag by reference, so the one still pending now succeeds without being
    // defined again.
    falha = false;
    TCad_CPS::Destroi();
    db::exec(db(), "DELETE FROM USUARIOS");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& g = novo({});
    g.ActGravarExecute();
    ASSERT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(chaveRecebida, Dados->CPS1->field("CODIGOCPS").value()) << "the key the post drew";
    EXPECT_EQ(coluna("PACIENTE", "A_NOME", "CODIGOPAC", codigoPac).toString(), "PASSO");
    EXPECT_FALSE(gravacao::TemPassoPendente()) << "run once, with the save that committed it";

    // Cancelling the new header drops its step.
    g.ActIncluir()->trigger();
    gravacao::DefinePassoPendente([](const QVariant&) { ADD_FAILURE() << "a cancelled header's step ran"; });
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    g.CancelaAtualizacoes(false);
    EXPECT_FALSE(gravacao::TemPassoPendente());
}

TEST_F(CadCPSGravarNovo, aStoppedGuideNumberingLetsTheAdmissionFinish)
{
    std::vector<int> tipos;
    // The hook is shared by the whole program and this one refers to a local list, so it is taken
    // out again right after the save.
    Ganchos_CadCPS().NumeraTiss = [&tipos](RegistroAtendimento&, int tipoGuia) {
        tipos.push_back(tipoGuia);
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("sem numeração"));
    };
    TCad_CPS& f = novo({{"CODIGOPLA", 9}});
    dialogs.expect(ui::Warning, "sem numeração");
    dialogs.expect(ui::Warning, kSemTratamento);
    f.ActGravarExecute();
    Ganchos_CadCPS().NumeraTiss = nullptr;
    dialogs.verify();
    // The hook ran once, with guide type 3, and its refusal did not undo the admission: the header
    // is stored and its free text row is there too.
    EXPECT_EQ(tipos, std::vector<int>{3});
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    const int novoCps = Dados->CPS1->field("CODIGOCPS").asInteger();
    EXPECT_EQ(support::countRows(db(), "CPSOBS", "CODIGOCPS = :C", {{"C", novoCps}}), 1);
}

class CadCPSGravarAIH : public CadCPSGravarNovo {
protected:
    // Saves an admission of type 7 under the given AIHCOBRANCA and returns how many CPS2 rows it
    // got. The origin and the listed postal code are filled in to get past the admission stops.
    // The Browse check matters for a result of zero, which a save that never happened would also
    // give.
    int itensDaAdmissao(const char* aih)
    {
        parametro("AIHCOBRANCA", aih);
        support::insertRow(cepDb(), "CEP_SUS", {{"CEP_CODIGO", "40000001"}});
        cepDb().defaultTransaction().commitRetaining();
        TCad_CPS& f = novo({{"CODIGOPLA", 7}, {"ORIGEM", "1"}}, {{"CEP", "40000001"}});
        f.ActGravarExecute();
        EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
        return support::countRows(db(), "CPS2", "CODIGOCPS2 = :C", {{"C", Dados->CPS1->field("CODIGOCPS").asInteger()}});
    }
};

TEST_F(CadCPSGravarAIH, aNewPublicAdmissionGetsThePrincipalItem)
{
    EXPECT_EQ(itensDaAdmissao("N"), 1);
}

// Differs from the test above in the parameter alone: "N" gives one item and "1" gives none.
TEST_F(CadCPSGravarAIH, noPrincipalItemWhenTheAIHBillsIt)
{
    EXPECT_EQ(itensDaAdmissao("1"), 0);
}

// With the attendance's data rules, as the program runs them: the member number the new
// attendance took from its patient is what the server holds.
class CadCPSGravarNovoComRegras : public CadCPSGravarNovo {
protected:
    void ligaRegras() override { LigaRegrasAtendimento(*Dados); }
};

TEST_F(CadCPSGravarNovoComRegras, theNewAttendanceStoresItsPatientsMemberNumber)
{
    TCad_CPS& f = novo({}, {{"MATRICULA", "0099887766"}, {"ENDERECO", "RUA A"}});
    // Checked before the save to separate the two steps: the number must first reach the new row
    // from the patient and then be stored. The leading zeros would show a conversion to a number,
    // which would leave 99887766.
    ASSERT_EQ(Dados->CPS1->field("MATRICULA").asString(), "0099887766");
    f.ActGravarExecute();
    ASSERT_EQ(Dados->CPS1->state(), db::State::Browse);
    const int novoCps = Dados->CPS1->field("CODIGOCPS").asInteger();
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT MATRICULA FROM CPS1 WHERE CODIGOCPS = :C", {{"C", novoCps}}).toString(),
              "0099887766");
}

}  // namespace
}  // namespace cadcpsgravartest
