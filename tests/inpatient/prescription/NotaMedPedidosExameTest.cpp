// The exam orders of the prescription: the code checks, the guards of a row, the kits and
// packages, the quick buttons, the grid's shortcuts and the SUS posting charged once.
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using notamedtest::NotaMedTest;

// These tests drive the exam rows of a prescription through the window's NotaMed3 dataset, where
// setting a code, posting, editing and deleting each pass through rules that may show a box and
// abort. Most tests seed the service catalogue, open the window and enter codes with digita, then
// count the stored rows. Expected boxes are queued before the action, and their order is part of
// what some tests check. Two plain tests cover the code selection functions without a database,
// and a derived fixture turns on the posting of exams to the account.
const char* const kDuplicado = "Exame já existe na prescrição impossível lançamento duplicado";

// Base fixture for the exam rows. The plan points at fee table 5, the table in which servico
// creates its entries, so a seeded code is found for the plan's patients.
class PedidosExame : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        convenio({{"TABHON", 5}, {"TABTAXA", 6}});
    }
    // Adds one catalogue entry in table 5, with the extra columns merged in for limits such as
    // age, sex or a required justification.
    void servico(int chave, const char* codigo, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "SERVICOS", junta({{"CODIGOSERV", chave}, {"A_CODAMB", codigo}, {"TABELA", 5},
                                                    {"A_NOME", QString("PROCEDIMENTO %1").arg(codigo)}},
                                                   colunas));
    }
    // Counts one code within one prescription, so it shows duplicates as well as absence.
    int exames(int prescricao, const char* codigo)
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM NOTAMED3 WHERE A_NOTAMED = :N AND CODIGOAMB = :C",
                          {{"N", prescricao}, {"C", codigo}})
            .toInt();
    }
    // What the account's own insert rule fills in (that rule belongs to the billing).
    void regraDaContaSimulada()
    {
        // The handler is chained to the insert event of the account items and takes the attendance
        // from the current CPS1 row. Call it before exams are entered; the refused-item test
        // depends on leaving it out.
        TDados::Encadeia(Dados->CPS2->afterInsert, [](db::DataSet& i) {
            i.field("CODIGOCPS2").setValue(Dados->CPS1->field("CODIGOCPS").value());
            i.field("A_MEDICOS").setValue(kMedico);
            i.field("A_CODMOE").setValue(1);
        });
    }
    // Binds the named parameters and returns only the first row, keyed by column name. The map
    // stays empty when the query finds nothing.
    QVariantMap linha(const char* sql, const QVariantMap& params)
    {
        db::Statement st(db());
        st.setSql(QString::fromLatin1(sql));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            st.param(it.key()).setValue(it.value());
        st.execute();
        QVariantMap r;
        if (st.next())
            for (int i = 0; i < int(st.columns().size()); ++i)
                r.insert(st.columns()[size_t(i)].name, st.value(i));
        st.close();
        return r;
    }
    // Types a code into a new row; false when the rules refused it.
    bool digita(TCad_NotaMed& f, const char* codigo)
    {
        // Appending stays outside the try block, so an abort from the insert guard reaches the
        // caller. Only a refusal while the code is being set turns into false.
        f.NotaMed3->append();
        try {
            f.NotaMed3->field("CODIGOAMB").setValue(QString::fromLatin1(codigo));
        } catch (const db::Abort&) {
            // The refused row is still being inserted, so it is cancelled to bring the dataset
            // back to browsing.
            f.NotaMed3->cancel();
            return false;
        }
        // An abort while posting is not caught either, so a missing justification is not reported
        // as a refused code.
        f.NotaMed3->post();
        return true;
    }
};

TEST_F(PedidosExame, sexAndAgeAreCheckedOnTheAttendanceDate)
{
    servico(1, "40301630", {{"A_MINIMO", 18}, {"A_MAXIMO", 60}});
    servico(2, "40601110", {{"A_SEXO", "F"}});
    const QDate hoje = QDate::currentDate();
    // The attendance lies ten days back so that age today and age on that date can differ.
    const QDate atendido = hoje.addDays(-10);
    // The expected text stops before the age, and each refused case appends the age that the rule
    // should have worked out.
    const QString idade = QString::fromUtf8(
        "Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= 18 e <= 60\r"
        "A Idade do Paciente na data do Atendimento é de ");
    // Both limits are inclusive and are tried one day to each side. Born exactly 18 years before
    // the attendance is accepted, one day later is 17 and refused; turning 61 the day after it
    // still counts as 60. In the birthday case the patient turned 18 five days ago, but the
    // attendance was ten days ago, so the age is 17. An empty sex does not satisfy a female-only
    // code, and 17120020 passes without a catalogue entry, unlike 99999999.
    const struct {
        const char* caso;
        QDate nascimento;
        const char* sexo;
        const char* codigo;
        QString recusa;   // empty: accepted
    } casos[] = {
        {"18 accepted", atendido.addYears(-18), "M", "40301630", {}},
        {"60 accepted", atendido.addYears(-61).addDays(1), "M", "40301630", {}},
        {"17 refused", atendido.addYears(-18).addDays(1), "M", "40301630", idade + "17"},
        {"61 refused", atendido.addYears(-61), "M", "40301630", idade + "61"},
        // 18 today, 17 on the day of the attendance: the attendance counts.
        {"birthday after the attendance", hoje.addYears(-18).addDays(-5), "M", "40301630", idade + "17"},
        {"female-only, empty sex", QDate(1980, 1, 1), "", "40601110",
         QString::fromUtf8("Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo "
                           "Feminino")},
        {"female-only, female", QDate(1980, 1, 1), "F", "40601110", {}},
        {"unchecked code", QDate(1980, 1, 1), "", "17120020", {}},
        {"unknown code", QDate(1980, 1, 1), "M", "99999999", QString::fromUtf8("Procedimento/Taxa não Cadastrado!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The patient is rewritten before the window is opened, so each case is judged on its own
        // birth date and sex.
        db::exec(db(), "UPDATE PACIENTE SET NASC = :N, SEXO = :S WHERE CODIGOPAC = :P",
                 {{"N", QDateTime(c.nascimento, QTime())}, {"S", c.sexo}, {"P", kPaciente}});
        const int cps = atendimento(3, {{"A_DATAFAT", QDateTime(atendido, QTime())}});
        const int n = prescricao(cps);
        TCad_NotaMed& f = abre(cps);
        if (!c.recusa.isEmpty())
            dialogs.expect(ui::Error, c.recusa);
        EXPECT_EQ(digita(f, c.codigo), c.recusa.isEmpty());
        dialogs.verify();
        // Checks the stored rows too: an accepted code gives exactly one, a refused code none.
        EXPECT_EQ(exames(n, c.codigo), c.recusa.isEmpty() ? 1 : 0);
    }
}

TEST_F(PedidosExame, theGuardsOfARowInTheirOrder)
{
    servico(1, "40301630");
    const QString travada = QString::fromUtf8("Impossível modificar. Prescrição após travamento. ");
    const QString travadaSuspender = QString::fromUtf8(
        "Impossível modificar. Prescrição após travamento.\rSe precisar suspender, utilize botão direito sobre o item");
    const QString coletado = QString::fromUtf8("Procedimentos já coletado");
    parametroUsuario("LiberaAcessoTtPresc", "S");
    // When a row is both collected and locked, the order of the guards decides the message: an
    // edit reports the collection, a delete reports the lock. Deleting from a locked prescription
    // also has its own text, which points to suspending the item.
    const struct {
        const char* caso;
        const char* impresso;
        bool coletada;
        char acao;   // 'i' insert, 'e' edit, 'd' delete
        QString mensagem;
    } casos[] = {
        {"insert on a locked prescription", "S", false, 'i', travada},
        {"edit of a collected row", "N", true, 'e', coletado},
        {"edit of a collected row, locked: the collection first", "S", true, 'e', coletado},
        {"delete of a collected row, locked: the lock first", "S", true, 'd', travadaSuspender},
        {"delete of a collected row", "N", true, 'd', coletado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int cps = atendimento(3);
        const int n = prescricao(cps, {{"IMPRESSO", c.impresso}});
        // The row goes straight into the table, past the dataset's guards. A filled USERCOLETA
        // marks it as collected and null marks it as not collected.
        support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", n}, {"CODIGOCPS", cps}, {"CODIGOAMB", "40301630"},
                                              {"CODIGOSERV", 1}, {"USERCOLETA", c.coletada ? QVariant(7) : QVariant()}});
        TCad_NotaMed& f = abre(cps);
        ASSERT_EQ(f.NotaMed3->recordCount(), 1);
        dialogs.expect(ui::Error, c.mensagem);
        if (c.acao == 'i')
            EXPECT_THROW(f.NotaMed3->append(), db::Abort);
        else if (c.acao == 'e')
            EXPECT_THROW(f.NotaMed3->edit(), db::Abort);
        else
            EXPECT_THROW(f.NotaMed3->remove(), db::Abort);
        dialogs.verify();
        // The abort must come before the dataset changes state, so it is still browsing and the
        // original row remains.
        EXPECT_EQ(f.NotaMed3->state(), db::State::Browse);
        EXPECT_EQ(exames(n, "40301630"), 1);
    }
}

TEST_F(PedidosExame, aJustificationIsRequiredWhereTheCatalogueAsksAndDuplicatesAreSavedAfterTheirMessage)
{
    servico(1, "40301630", {{"JUSTIFICATIVA", "S"}});
    servico(2, "40302040");
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.NotaMed3->append();
    f.NotaMed3->field("CODIGOAMB").setValue(QStringLiteral("40301630"));
    dialogs.expect(ui::Information, QString::fromUtf8("Não pode gravar registro sem a justificativa"));
    // The refused post leaves the row in insertion, so the justification can be added to the same
    // row and the post repeated.
    EXPECT_THROW(f.NotaMed3->post(), db::Abort);
    f.NotaMed3->field("JUSTIFICATIVA").setValue(QStringLiteral("Suspeita de pneumonia"));
    f.NotaMed3->post();
    // The row's own date comes from the prescription's DATAHORA, and the two flags are filled in
    // without being typed.
    EXPECT_EQ(f.NotaMed3->field("A_DATA1").asDateTime(), coluna(n, "DATAHORA").toDateTime());
    EXPECT_EQ(f.NotaMed3->field("SELECAO").asString(), "S");
    EXPECT_EQ(f.NotaMed3->field("URGENTE").asString(), "N");

    ASSERT_TRUE(digita(f, "40302040"));
    dialogs.expect(ui::Error, QString::fromUtf8(kDuplicado));
    // A duplicate is announced but not refused: digita returns true and the code is stored twice.
    ASSERT_TRUE(digita(f, "40302040"));
    dialogs.verify();
    EXPECT_EQ(exames(n, "40302040"), 2);
}

TEST_F(PedidosExame, aKitAddsItsReferenceLinesOnceAndItsOtherLinesPerQuantity)
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"PADRAO", "1"}});
    // Links the two editions of one procedure, so the kit's 40304361 becomes 28010019, the code
    // that table 5 uses here.
    support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "40304361"}, {"AMB90", "28010019"}});
    servico(1, "28010019");   // the reference line in the plan's edition
    servico(2, "40301630");   // plan line
    servico(3, "40302040");   // general line
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 50}, {"NOME", "ROTINA"}});
    support::insertRow(db(), "PACOTE5", {{"PACOTE", 50}, {"A_CODAMB", "40304361"}});
    // This reference has no entry in the relation table, so it raises the warning and adds no
    // exam.
    support::insertRow(db(), "PACOTE5", {{"PACOTE", 50}, {"A_CODAMB", "11111111"}});
    support::insertRow(db(), "PACOTE3", {{"PACOTE", 50}, {"CONVENIO", 1}, {"CODIGOAMB", "40301630"}});
    // A line for plan 99, which must be skipped because the patient's plan is 1.
    support::insertRow(db(), "PACOTE3", {{"PACOTE", 50}, {"CONVENIO", 99}, {"CODIGOAMB", "40399999"}});
    support::insertRow(db(), "PACOTE4", {{"PACOTE", 50}, {"CODIGOAMB", "40302040"}});
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    dialogs.expect(ui::Warning, QString::fromUtf8("Não existe Ref. com esse Codigo na Tabela Pacote5.\rFavor comunicar "
                                                  "ao CPD. Pacote:50"));
    dialogs.expect(ui::Error, QString::fromUtf8(kDuplicado));
    dialogs.expect(ui::Error, QString::fromUtf8(kDuplicado));
    // With quantity 2, the plan line and the general line are each entered twice, and each second
    // entry raises one duplicate message. The reference line is entered once whatever the
    // quantity, so the boxes are one warning followed by two duplicates.
    f.LancaKitExames(50, 2);
    dialogs.verify();
    EXPECT_EQ(exames(n, "28010019"), 1);
    EXPECT_EQ(exames(n, "40301630"), 2);
    EXPECT_EQ(exames(n, "40302040"), 2);
    EXPECT_EQ(exames(n, "40399999"), 0);
}

TEST(ExameRapido, theCodeOfEachQuickButtonByPlanKind)
{
    // The first and fourth rows share the number 10 yet give different codes, so the plan's name
    // matters as well. For UNIMED the cbhpm flag changes both codes, while between the two SUS
    // rows only the chest code changes.
    const struct {
        const char* plano;
        int from;
        bool cbhpm;
        bool alternativo;
        const char* torax;
        const char* ecg;
    } casos[] = {
        {"PLANSERV SAUDE", 10, true, false, "32050178", "20010010"},
        {"UNIMED", 1, true, false, "40805018", "40101010"},
        {"UNIMED", 1, false, false, "32050038", "20010010"},
        {"SUS", 10, false, false, "04030170", "11020036"},
        {"SUS", 10, true, true, "04030153", "11020036"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.plano);
        // The first argument picks the button: true gives the chest code and false the ECG code
        // for the same plan.
        EXPECT_EQ(CodigoExameRapido(true, c.plano, c.from, c.cbhpm, c.alternativo), c.torax);
        EXPECT_EQ(CodigoExameRapido(false, c.plano, c.from, c.cbhpm, c.alternativo), c.ecg);
    }
}

TEST(PacoteSelecionavel, aTenCharacterEntryOrdersItsLastEight)
{
    // Ten characters lose the first two, so 0202020380 becomes 02020380. Entries of eight or nine
    // characters pass unchanged.
    EXPECT_EQ(CodigoDoPacoteSelecionavel("0202020380"), "02020380");
    EXPECT_EQ(CodigoDoPacoteSelecionavel("40301630"), "40301630");
    EXPECT_EQ(CodigoDoPacoteSelecionavel("123456789"), "123456789");
}

TEST_F(PedidosExame, theIntervalButtonsLeavingTheGridAndDeletingEverything)
{
    servico(1, "40301630");
    servico(2, "40302040");
    servico(3, "40301150");
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    ASSERT_TRUE(digita(f, "40301630"));
    // The interval button puts the posted row back into editing and fills the field without saving
    // it. Leaving the grid does the saving.
    f.PosologiaExameClick(QString::fromUtf8("Se necessário"));
    EXPECT_EQ(f.NotaMed3->state(), db::State::Edit);
    EXPECT_EQ(f.NotaMed3->field("POSOLOGIA").asString(), QString::fromUtf8("Se necessário"));
    f.SaiDaGradeExames();   // a row with its code is posted
    // Reads the table rather than the dataset, which proves that leaving the grid really posted
    // the edit.
    EXPECT_EQ(db::scalar(db(), "SELECT POSOLOGIA FROM NOTAMED3 WHERE A_NOTAMED = :N", {{"N", n}}).toString(),
              QString::fromUtf8("Se necessário"));
    f.NotaMed3->append();
    f.SaiDaGradeExames();   // a new row without code is dropped
    EXPECT_EQ(f.NotaMed3->state(), db::State::Browse);
    EXPECT_EQ(f.NotaMed3->recordCount(), 1);

    ASSERT_TRUE(digita(f, "40302040"));
    ASSERT_TRUE(digita(f, "40301150"));
    // Three rows exist at this point, and all are removed without a confirmation box.
    f.ApagarTudoExamesClick();   // no question
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM NOTAMED3 WHERE A_NOTAMED = :N", {{"N", n}}).toInt(), 0);
}

TEST_F(PedidosExame, theIntervalPanelFollowsTheColumnReachedFromTheKeyboard)
{
    servico(1, "40301630");
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    ASSERT_TRUE(digita(f, "40301630"));
    f.PageControl1()->setCurrentWidget(f.TabExames());
    f.GridExames()->setFocus();
    // Starts in the column just before POSOLOGIA, so a single Right key reaches it.
    f.GridExames()->setCurrentIndex(f.GridExames()->model()->index(0, 1));
    // isHidden reports the panel's own hidden state, whereas isVisible would also depend on
    // whether its parents are shown.
    EXPECT_TRUE(f.GroupBox10()->isHidden());
    QTest::keyClick(f.GridExames(), Qt::Key_Right);
    ASSERT_EQ(f.GridExames()->selectedField()->fieldName(), "POSOLOGIA");
    EXPECT_FALSE(f.GroupBox10()->isHidden());
    QTest::keyClick(f.GridExames(), Qt::Key_Right);
    EXPECT_TRUE(f.GroupBox10()->isHidden());
    // The panel must also return when the column is entered from the right, not only from the
    // left.
    QTest::keyClick(f.GridExames(), Qt::Key_Left);
    EXPECT_FALSE(f.GroupBox10()->isHidden());
}

// Extends the exam fixture with a plan of FROMCONVENIO 10, one service with a SUS group and the
// parameter that sends exams to the account. The base setup runs first, because these settings
// build on its plan.
class PostagemSUS : public PedidosExame {
protected:
    void SetUp() override
    {
        PedidosExame::SetUp();
        convenio({{"FROMCONVENIO", 10}});
        servico(1, "02020380", {{"GRUPOSUS", "02"}});
        parametro("ExameDiretonaConta", "S");
    }
    // Counts the account items of one attendance, whichever prescription they came from.
    int itens(int cps) { return db::scalar(db(), "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}).toInt(); }
};

TEST_F(PostagemSUS, aNewExamIsChargedOnceAndLinkedToItsItem)
{
    // Without this handler the item would have no attendance and would be refused, as the next
    // test shows.
    regraDaContaSimulada();
    const int cps = atendimento(1);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    ASSERT_TRUE(digita(f, "02020380"));
    ASSERT_EQ(itens(cps), 1);
    const QVariantMap item = linha("SELECT INDICE, EXAME, TIPO_COLETA, GRUPOSUS FROM CPS2 WHERE CODIGOCPS2 = :C",
                                          {{"C", cps}});
    const QVariantMap exame =
        linha("SELECT SEQUENCIA, CPSIMPOR FROM NOTAMED3 WHERE A_NOTAMED = :N", {{"N", n}});
    // The link runs both ways: the exam keeps the item's INDICE in CPSIMPOR, and the item keeps
    // the exam's SEQUENCIA in EXAME.
    EXPECT_EQ(exame.value("CPSIMPOR").toInt(), item.value("INDICE").toInt());
    EXPECT_EQ(item.value("EXAME").toInt(), exame.value("SEQUENCIA").toInt());
    EXPECT_EQ(item.value("TIPO_COLETA").toString(), "P");
    EXPECT_EQ(item.value("GRUPOSUS").toString(), "02");

    // The same code in a second prescription of the attendance adds none.
    const int segunda = prescricao(cps);
    TCad_NotaMed& g = abre(cps);
    // The attendance now has two prescriptions, so the window is moved to the second before the
    // code is typed. The exam row is accepted there, since the duplicate message concerns a single
    // prescription, but the account already holds the item.
    ASSERT_TRUE(g.NotaMed->locate("A_NOTAMED", segunda));
    ASSERT_TRUE(digita(g, "02020380"));
    EXPECT_EQ(itens(cps), 1);
}

TEST_F(PostagemSUS, aRefusedItemLeavesNeitherItemNorLinkAndIsReported)
{
    // Without the account's insert rule the item lacks its attendance.
    const int cps = atendimento(1);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    // The box names the exam and carries the reason given by the account, here the empty
    // attendance field.
    dialogs.expect(ui::Error, QString::fromUtf8("O exame 02020380 foi solicitado, mas não foi lançado na conta do "
                                                "atendimento.\rO campo 'Atendimento' deve ser preenchido."));
    // The exam itself is still accepted; only its charge fails, so a billing error does not lose
    // the medical order.
    ASSERT_TRUE(digita(f, "02020380"));
    dialogs.verify();
    EXPECT_EQ(itens(cps), 0);
    EXPECT_TRUE(coluna(n, "A_NOTAMED").isValid());
    EXPECT_TRUE(db::scalar(db(), "SELECT CPSIMPOR FROM NOTAMED3 WHERE A_NOTAMED = :N", {{"N", n}}).isNull());
    // The failed item must be cancelled, not left half inserted, or the shared CPS2 dataset would
    // carry it into the next operation.
    EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);
}

}  // namespace
