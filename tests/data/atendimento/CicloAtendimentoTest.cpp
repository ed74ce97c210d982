// Creating, opening, saving and deleting an attendance.
#include "AtendimentoFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"
#include "fixtures/Rows.h"

namespace atendimentotest {
namespace {

const QString finalizado =
    QStringLiteral("Atenção\rNão é possivel modificar atendimento\rpois o mesmo já se encontra finalizado!");

TEST_F(AtendimentoTest, workstationThatMayNotCreateIsRefusedInAnyLetterCase)
{
    // The workstation's own setting blocks the append before a new record opens, so the data set
    // must still be browsing afterwards.
    IniUser->writeString("main", "podeincluircps", "n");
    cps1().open();
    dialogs.expect(ui::Error, "Profissional não pode Criar um novo CPS.\rDeve esperar que a Recepção Abra o Atendimento");
    EXPECT_THROW(cps1().append(), db::Abort);
    EXPECT_EQ(cps1().state(), db::State::Browse);
}

TEST_F(AtendimentoTest, programThatMayNotCreateIsRefused)
{
    parametro("PodeIncluirCPSGeral", "N");
    cps1().open();
    dialogs.expect(ui::Error, "Profissional não pode Criar um novo CPS.\rDeve esperar que a Recepção Abra o Atendimento");
    EXPECT_THROW(cps1().append(), db::Abort);
}

TEST_F(AtendimentoTest, newAttendanceStartsWithItsDefaultsAndThePreviewOfItsKey)
{
    // GEN_ID with step 0 reads the generator without moving it, so the next key is that value plus
    // 1: at 41 the new record shows 42. This holds only if nothing else draws from GEN_CPS1 in
    // between.
    const qint64 proximo = db::scalar(db(), "SELECT GEN_ID(GEN_CPS1, 0) FROM RDB$DATABASE").toLongLong() + 1;
    cps1().open();
    cps1().append();
    EXPECT_EQ(cps1().field("CODIGOCPS").asLargeInt(), proximo);
    EXPECT_EQ(cps1().field("A_DATAFAT").asDate(), hoje());
    EXPECT_EQ(cps1().field("A_DATA").asDate(), hoje());
    const QVariantMap esperado{{"TIPOATEND", "0"}, {"TIPOATEND1", "0"}, {"A_TIPO", "1"}, {"IMPRESSO", "N"},
                               {"PRENATAL", "1"},  {"A_SITUACAO", "0"}, {"IP", "10.0.0.15"},
                               {"VERSAO", "workstation-1.0.0.0"}};
    for (auto it = esperado.begin(); it != esperado.end(); ++it) {
        EXPECT_EQ(cps1().field(it.key()).asString(), it.value().toString()) << it.key().toStdString();
    }
    for (const char* c : {"VALORTOTAL", "TOTALMATMED", "DESCONTO", "GLOSA", "FATURA", "A_ALA", "A_LEITO"}) {
        EXPECT_EQ(cps1().field(c).asInteger(), 0) << c;
    }
    EXPECT_EQ(cps1().field("EMPRESA").asInteger(), 1);
    EXPECT_EQ(cps1().field("CODIGO").asInteger(), kUsuario);
    EXPECT_EQ(cps1().field("A_CODIGO1").asInteger(), kUsuario);
    // Null because neither the ophthalmology setting nor its parameter is on; with either, append
    // puts a template here.
    EXPECT_TRUE(cps1().field("ATENDIMENTO").isNull());
    cps1().cancel();
}

TEST_F(AtendimentoTest, editStampsTheWriterAndFillsTheEmptyTexts)
{
    // Starts with another user and address so that the restamping shows: an edit replaces
    // A_CODIGO1 and IP with the current ones, while CODIGO keeps 3. Text columns that were empty
    // become a single blank.
    atendimento({{"CODIGO", 3}, {"A_CODIGO1", 3}, {"IP", "1.1.1.1"}});
    cps1().edit();
    EXPECT_EQ(cps1().field("A_CODIGO1").asInteger(), kUsuario);
    EXPECT_EQ(cps1().field("CODIGO").asInteger(), 3);
    EXPECT_EQ(cps1().field("IP").asString(), "10.0.0.15");
    EXPECT_EQ(cps1().field("INDICAACIDENTE").asString(), "2");
    for (const char* c : {"ATENDIMENTO", "ANTECEDENTE", "EXAME", "RESULTADO", "TRATAMENTO"}) {
        EXPECT_EQ(cps1().field(c).asString(), " ") << c;
    }
    EXPECT_TRUE(cps1().field("DATAHORAMED1").isNull());
    cps1().cancel();
}

TEST_F(AtendimentoTest, changingASignedTextUnsignsTheRecord)
{
    const struct {
        const char* coluna;
        const char* valor;
        // True when HASH must survive the save.
        bool assinado;
    } casos[] = {{"OBSCPS", "retorno", true}, {"EXAME", "ausculta normal", false}, {"RESULTADO", "Hb 12", false}};
    // Each case gets its own signed attendance. OBSCPS is outside the signed texts, so its change
    // keeps HASH; EXAME goes from "ausculta" to a longer text and RESULTADO from empty to a value,
    // and both clear it by the end of the post.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        atendimento({{"HASH", QString(64, QLatin1Char('a'))}, {"EXAME", "ausculta"}});
        cps1().edit();
        cps1().field(c.coluna).setValue(c.valor);
        cps1().post();
        EXPECT_EQ(!cps1().field("HASH").isNull(), c.assinado);
    }
    // An edit that only fills the empty texts with blanks keeps the signature.
    atendimento({{"HASH", QString(64, QLatin1Char('b'))}});
    cps1().edit();
    cps1().post();
    EXPECT_FALSE(cps1().field("HASH").isNull());
}

TEST_F(AtendimentoTest, physicianDeskNotesTheFirstMomentItChangedTheAttendance)
{
    // With the hook returning true, edit itself stamps DATAHORAMED1, before any field is assigned
    // or the record is posted. TearDown clears the hook again.
    ServicosDoAtendimento().ProntuarioMedicoAberto = [] { return true; };
    atendimento();
    cps1().edit();
    EXPECT_FALSE(cps1().field("DATAHORAMED1").isNull());
    cps1().cancel();
}

TEST_F(AtendimentoTest, concludedOutpatientAttendanceCannotBeChangedButAnInpatientOneCan)
{
    // ESTADO 4 marks a concluded attendance. With the fixture's usual type, CODIGOPLA 1, edit
    // aborts; with CODIGOPLA 3 the same state still opens for editing.
    atendimento({{"ESTADO", 4}});
    dialogs.expect(ui::Warning, finalizado);
    EXPECT_THROW(cps1().edit(), db::Abort);

    atendimento({{"ESTADO", 4}, {"CODIGOPLA", 3}});
    cps1().edit();
    EXPECT_EQ(cps1().state(), db::State::Edit);
    cps1().cancel();
}

TEST_F(AtendimentoTest, saveCommitsAndReadsTheAttendanceAgain)
{
    const int codigo = atendimento();
    cps1().edit();
    cps1().field("A_CID").setValue(QVariant());
    cps1().field("PA").setValue("12x8");
    cps1().post();
    EXPECT_EQ(cps1().state(), db::State::Browse);
    EXPECT_EQ(cps1().field("CODIGOCPS").asInteger(), codigo);
    // Another connection sees only committed data, so reading 12x8 there proves that the post
    // committed, while the header still stands on the same code.
    const auto outro = secondConnection();
    EXPECT_EQ(db::scalar(*outro, "SELECT PA FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigo}}).toString(), "12x8");
    EXPECT_EQ(db::scalar(*outro, "SELECT EMPRESA FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigo}}).toInt(), 1);
}

// ------------------------------------------------------------------ the appointment

struct CasoMarcacao {
    int antes;
    int depois;
};

class MarcacaoAoAbrir : public AtendimentoTest, public ::testing::WithParamInterface<CasoMarcacao> {};

TEST_P(MarcacaoAoAbrir, onlyAWaitingAppointmentMovesToInAttendanceWithTheSave)
{
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 500}, {"STATUS", GetParam().antes}, {"DATA", hoje()}});
    atendimento({{"MARCACAO", 500}});
    cps1().edit();
    // Read on the fixture's own connection, so a change made at edit, even an uncommitted one,
    // would show here.
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 500).toInt(), GetParam().antes) << "nothing before the save";
    cps1().field("PA").setValue("12x8");
    cps1().post();
    const auto outro = secondConnection();
    EXPECT_EQ(db::scalar(*outro, "SELECT STATUS FROM MARCACAO WHERE NUMERO = 500").toInt(), GetParam().depois);
}

// Statuses 1, 2, 10 and 11 move to 3, and a 3 stays 3. The others, 0, 4, 8 and 9, must come out as
// they went in.
INSTANTIATE_TEST_SUITE_P(Estados, MarcacaoAoAbrir,
                         ::testing::Values(CasoMarcacao{1, 3}, CasoMarcacao{2, 3}, CasoMarcacao{10, 3},
                                           CasoMarcacao{11, 3}, CasoMarcacao{3, 3}, CasoMarcacao{4, 4},
                                           CasoMarcacao{0, 0}, CasoMarcacao{9, 9}, CasoMarcacao{8, 8}));

TEST_F(AtendimentoTest, givingUpTheEditLeavesTheAppointmentWaiting)
{
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 501}, {"STATUS", 2}, {"DATA", hoje()}});
    atendimento({{"MARCACAO", 501}});
    cps1().edit();
    cps1().cancel();
    cps1().edit();
    cps1().cancel();
    // Commits whatever the two abandoned edits may have left pending in the transaction, so a
    // stray status change would become permanent and be seen. Editing twice also covers a leftover
    // of the first cancel carried into the second edit.
    db().defaultTransaction().commitRetaining();
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 501).toInt(), 2);
}

TEST_F(AtendimentoTest, earlierDayWithTheAgendaOnItsAppointmentLeavesTheAppointment)
{
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 502}, {"STATUS", 2}, {"DATA", hoje().addDays(-1)}, {"A_MEDICOS", 0}});
    // The status update is skipped when the attendance is from an earlier day and the open
    // Marcacao data set stands on its appointment; the locate sets up that position. Status 2
    // therefore survives the first save.
    Dados->Marcacao->open();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 502));
    atendimento({{"MARCACAO", 502}, {"A_DATAFAT", dia(hoje().addDays(-1))}, {"A_DATA", dia(hoje().addDays(-1))}});
    cps1().edit();
    cps1().post();
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 502).toInt(), 2);

    // With Marcacao closed, the same earlier attendance moves its appointment from 2 to 3 on save.
    Dados->Marcacao->close();
    cps1().edit();
    cps1().post();
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", 502).toInt(), 3);
}

// ------------------------------------------------------------------ delete

TEST_F(AtendimentoTest, concludedAppointmentKeepsItsAttendance)
{
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 503}, {"STATUS", 4}, {"DATA", hoje()}});
    // STATUS 4 on the linked appointment is enough to refuse the delete, with the message used for
    // a concluded attendance.
    atendimento({{"MARCACAO", 503}});
    dialogs.expect(ui::Warning, finalizado);
    EXPECT_THROW(cps1().remove(), db::Abort);
}

TEST_F(AtendimentoTest, attendanceWithRecordsCannotBeDeletedEvenWithFullAccess)
{
    parametroUsuario("LiberaAcessoTtAtend", "S");
    const int codigo = atendimento({{"FATURA", 9}});
    // Both kinds of record exist, and the prescription in NOTAMED is reported first, with the
    // attendance code in the text. Removing it exposes the second check, on EVOLUCAOENF. The user
    // parameter set above doesn't lift either refusal.
    support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", codigo}});
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", codigo}, {"TIPO", "1"}});
    dialogs.expect(ui::Error, QStringLiteral("Impossivel apagar Atendimento. Já Existem Prescrições para o "
                                             "Atendimento\rCPS: %1")
                                  .arg(codigo));
    EXPECT_THROW(cps1().remove(), db::Abort);

    db::exec(db(), "DELETE FROM NOTAMED");
    dialogs.expect(ui::Error, "Impossivel apagar Atendimento. Já Existem Evoluções para o Atendimento");
    EXPECT_THROW(cps1().remove(), db::Abort);
    EXPECT_EQ(support::countRows(db(), "CPS1", "CODIGOCPS = :C", {{"C", codigo}}), 1);
}

// ------------------------------------------------------------------ ophthalmology and discharge data

TEST_F(AtendimentoTest, ophthalmologyWorkstationGetsTheTemplateAndOneFirstRecord)
{
    // The workstation setting brings both effects: the template at append and a CPSOFTALMO row at
    // post. The parameter alone, tested below, brings only the template.
    IniUser->writeString("main", "oftalmo", "1");
    Dados->medicoatualsistema = QString::number(kMedico);
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DR. SEGUNDO"}});
    cps1().open();
    cps1().append();
    EXPECT_EQ(cps1().field("ATENDIMENTO").asString(),
              "HMA:\r\rAMF:( )GLAUCOMA  ( )DIABETES  ( )HIPERTENSÃO  ( )OUTROS");
    cps1().field("CODIGOPAC").setValue(kPaciente);
    cps1().field("CONVENIO").setValue(kConvenio);
    cps1().field("CODIGOPLA").setValue(1);
    cps1().field("MEDRESP").setValue(kMedico);
    cps1().post();
    // Read after the post, since the key shown during the append is only a preview.
    const int codigo = cps1().field("CODIGOCPS").asInteger();
    EXPECT_EQ(support::countRows(db(), "CPSOFTALMO", "CODIGOCPS = :C", {{"C", codigo}}), 1);
    EXPECT_EQ(coluna("CPSOFTALMO", "BIOMICROSCOPIA", "CODIGOCPS", codigo).toString(), "OD:\rOE:");
    EXPECT_EQ(coluna("CPSOFTALMO", "USER1", "CODIGOCPS", codigo).toInt(), kUsuario);
    // kMedico is a CRM professional, whose own typing in ATENDIMENTO would be noted in this
    // column; the text put there by append is not counted.
    EXPECT_TRUE(cps1().field("PROFISSIONALFICHA").isNull()) << "the template is nobody's writing";

    cps1().edit();
    cps1().field("MEDRESP").setValue(21);
    cps1().post();
    EXPECT_EQ(support::countRows(db(), "CPSOFTALMO", "CODIGOCPS = :C", {{"C", codigo}}), 1);
}

TEST_F(AtendimentoTest, ophthalmologyParameterAloneGivesTheTemplateButNoRecord)
{
    parametro("oftalmo", "S");
    cps1().open();
    cps1().append();
    EXPECT_TRUE(cps1().field("ATENDIMENTO").asString().startsWith("HMA:"));
    cps1().field("CODIGOPAC").setValue(kPaciente);
    cps1().field("CONVENIO").setValue(kConvenio);
    cps1().field("CODIGOPLA").setValue(1);
    cps1().field("MEDRESP").setValue(kMedico);
    cps1().post();
    EXPECT_EQ(support::countRows(db(), "CPSOFTALMO"), 0);
}

TEST_F(AtendimentoTest, dischargeDataShowsWhoSetItLast)
{
    atendimento();
    dialogs.expect(ui::Information, "Nenhuma Informação Disponível");
    regras->MostraAltaCPS();

    // USER5 leads to the name and DATA5 gives the moment, written day first: QDate(2026, 3, 4)
    // becomes 04/03/2026.
    atendimento({{"USER5", kUsuario}, {"DATA5", QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30))}});
    dialogs.expect(ui::Information,
                   "Responsável pela Ult. Alteração:MARIA OPERADORA.\rData da Modificação do Status:04/03/2026 10:20:30");
    regras->MostraAltaCPS();
}

// ------------------------------------------------------------------ the record's first writer

class PrimeiroRedator : public AtendimentoTest {
protected:
    // The base SetUp runs first because the insert needs the database it prepares. The nurse's
    // TIPOCONSELHO is COREN, against CRM for kMedico.
    void SetUp() override
    {
        AtendimentoTest::SetUp();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "ENF. ANA"}, {"TIPOCONSELHO", "COREN"}});
    }
};

TEST_F(PrimeiroRedator, physicianWhoWritesTheRecordIsNotedWithTheSave)
{
    Dados->medicoatualsistema = QString::number(kMedico);
    const int codigo = atendimento();
    cps1().edit();
    cps1().field("ATENDIMENTO").setValue("Dor abdominal");
    EXPECT_EQ(cps1().state(), db::State::Edit) << "typing does not save";
    // Writing ATENDIMENTO notes the professional in the table only at post; until then the stored
    // column is null.
    EXPECT_TRUE(coluna("CPS1", "PROFISSIONALFICHA", "CODIGOCPS", codigo).isNull());
    cps1().post();
    EXPECT_EQ(coluna("CPS1", "PROFISSIONALFICHA", "CODIGOCPS", codigo).toInt(), kMedico);

    // Professional 31 is also a physician, so it is the PROFISSIONALFICHA already stored that
    // keeps kMedico from being replaced.
    Dados->medicoatualsistema = QStringLiteral("31");
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 31}, {"A_NOME", "DR. OUTRO"}, {"TIPOCONSELHO", "CRM"}});
    cps1().edit();
    cps1().field("ATENDIMENTO").setValue("Dor abdominal e febre");
    cps1().post();
    EXPECT_EQ(coluna("CPS1", "PROFISSIONALFICHA", "CODIGOCPS", codigo).toInt(), kMedico) << "the first writer stays";
}

TEST_F(PrimeiroRedator, nurseOrAnEditWithoutTheRecordTextLeavesItEmpty)
{
    // Two ways to leave the column null: a COREN professional writes the text, then a CRM
    // physician edits only PA. It takes both a physician and a change to ATENDIMENTO to fill it.
    Dados->medicoatualsistema = QStringLiteral("30");
    const int codigo = atendimento();
    cps1().edit();
    cps1().field("ATENDIMENTO").setValue("Sinais estáveis");
    cps1().post();
    EXPECT_TRUE(coluna("CPS1", "PROFISSIONALFICHA", "CODIGOCPS", codigo).isNull());

    Dados->medicoatualsistema = QString::number(kMedico);
    cps1().edit();
    cps1().field("PA").setValue("12x8");
    cps1().post();
    EXPECT_TRUE(coluna("CPS1", "PROFISSIONALFICHA", "CODIGOCPS", codigo).isNull());
}

}  // namespace
}  // namespace atendimentotest
