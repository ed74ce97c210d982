// Moving the ordered exams into the account: each exam once, into the account of the
// attendance's type, with the dialog's dates, times, professional and specialty; a
// refusal stops the move where it stands; the report page of a listed item.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrlQuery>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xDrenarExames.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/util/IniFile.h"

namespace {

using notamedtest::NotaMedTest;

// Kept as UTF-8 bytes because of the accents, so each use goes through QString::fromUtf8 before it
// is compared with the dialog's text.
const char* const kPerguntaDrenar = "O procedimento irá importar dados do Exame.\rTem Certeza?";
const char* const kNenhumDrenar = "Não foram adicionados Novos Exames";

// The tests all rest on one mark: CPSIMPOR of a source row is null until the exam is moved, then
// holds the key of the account item made from it. Source rows are NOTAMED3 for prescriptions and
// EXAMES2 for requests; the items go to CPS2 or, for inpatients, to INTER3. A test creates the
// rows, calls abreDialogo, registers the messages it expects, acts and then reads the tables.
class Drenar : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        // Price table 5 is also the default table of servico(), so the services below belong to
        // the plan. A service put in another table is outside it.
        convenio({{"TABHON", 5}, {"TABTAXA", 6}, {"FROMCONVENIO", 1}});
        servico(1, "40301630", "HEMOGRAMA", "E", "");
        servico(2, "40302040", "GLICOSE", "E", "");
        servico(3, "32010010", "TORAX PA", "R", "");
        servico(4, "02020380", "HEMOGRAMA SUS", "E", "02");
        // Treatment 3 is the one internado() gives each inpatient, and its name appears in the
        // inpatient's confirmation question.
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 3}, {"NOME", "CLINICO"}, {"PRESCRICAO", "S"}});
        db().defaultTransaction().commitRetaining();
        // What the account's own rules fill in and do after a post (they belong to the pricing).
        TDados::Encadeia(Dados->CPS2->afterInsert, [](db::DataSet& i) {
            // The new item takes its attendance from the row CPS1 stands on, so CPS1 must be
            // positioned before anything is moved; abreDialogo does that.
            i.field("CODIGOCPS2").setValue(Dados->CPS1->field("CODIGOCPS").value());
            i.field("A_MEDICOS").setValue(kMedico);
            i.field("A_CODMOE").setValue(1);
            // "99" stands for a specialty the dialog did not decide. The specialty test relies on
            // finding it untouched when the professional gives no single answer.
            i.field("ESPECIALIDADE").setValue("99");
        });
        // Each posted item is committed on its own, so the ones already moved stay when a later
        // one is refused.
        TDados::Encadeia(Dados->CPS2->afterPost, [](db::DataSet& i) { i.transaction()->commitRetaining(); });
        // The opener is a replaceable global function. The old one is kept for TearDown, because
        // the replacement captures this fixture and must not outlive it.
        abridorAntes = AbridorEnderecoLaudo();
        AbridorEnderecoLaudo() = [this](const QUrl& u) { abertos << u; };
    }
    void TearDown() override
    {
        AbridorEnderecoLaudo() = abridorAntes;
        // The dialog was built over Dados, so it is destroyed before the base fixture takes down
        // its own part.
        dlg.reset();
        NotaMedTest::TearDown();
    }

    void servico(int codigo, const char* amb, const char* nome, const char* tipo, const char* grupo, int tabela = 5)
    {
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", codigo}, {"A_CODAMB", amb}, {"TABELA", tabela},
                                              {"A_NOME", nome}, {"A_TIPO", tipo}, {"GRUPOSUS", grupo}});
    }
    // An inpatient needs the INTER2 row beside the attendance, as it carries the treatment. Types
    // 3 and 9 are the ones the tests create this way.
    int internado(int tipo = 3)
    {
        const int cps = atendimento(tipo);
        support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 3}, {"FATURANO", 0}});
        return cps;
    }
    // Extra columns are merged into the basic row, which lets a test create an exam already marked
    // in CPSIMPOR or with a collection date. The result is the SEQUENCIA by which importado()
    // finds the row again.
    qint64 exame(int prescricao, const char* codigo, int servico, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "NOTAMED3",
                                  junta({{"A_NOTAMED", prescricao}, {"CODIGOAMB", codigo}, {"CODIGOSERV", servico}},
                                        colunas),
                                  "SEQUENCIA")
            .toLongLong();
    }
    // The header of a request, listed on the intercurrence tab. Its number is called A_NOTAMED
    // like a prescription's, but belongs to EXAMES1 and is not interchangeable with it.
    int pedido(int cps, const QDateTime& quando)
    {
        return support::insertRow(db(), "EXAMES1", {{"CODIGOCPS", cps}, {"DATAHORA", quando}, {"A_MEDICOS", kMedico}},
                                  "A_NOTAMED")
            .toInt();
    }
    // Without a service number CODIGOSERV is stored as null and not as 0, which leaves the move to
    // find the service by its code.
    qint64 itemPedido(int numero, const char* codigo, const char* grupo, int servico = 0)
    {
        return support::insertRow(db(), "EXAMES2",
                                  {{"A_NOTAMED", numero}, {"CODIGOAMB", codigo}, {"GRUPOSUS", grupo},
                                   {"CODIGOSERV", servico > 0 ? QVariant(servico) : QVariant()}, {"QTD", 1}},
                                  "SEQUENCIA")
            .toLongLong();
    }
    // The dialog as the attendance record opens it: the shared attendance on `cps`.
    TDrenarExames& abreDialogo(int cps, const QString& profissional = QString::number(kMedico))
    {
        // The order matters: the test's rows are committed, CPS1 is put on the attendance, and
        // only then is CPS2 reopened, so that it reads afresh for this attendance and not for the
        // one before.
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->CPS2->close();
        Dados->CPS2->open();
        // Assigning the new dialog destroys the previous one, so a reference returned by an
        // earlier call is dead from here on. Tests that loop take a new reference in each round.
        dlg = std::make_unique<TDrenarExames>(*Dados);
        // The clock is replaced before FormShow, because the opening fills the time field from it.
        // All default times are therefore 14:05.
        dlg->Agora = [] { return hoje(14, 5); };
        dlg->FormShow();
        // Typed after FormShow so that it replaces whatever professional the workstation's
        // settings put there.
        dlg->w_Profissional->setText(profissional);
        return *dlg;
    }
    QVariant valor(const QString& sql, const QVariantMap& p = {}) { return db::scalar(db(), sql, p); }
    int itensCPS2(int cps) { return valor("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}).toInt(); }
    int itensInter3(int cps) { return valor("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C", {{"C", cps}}).toInt(); }
    // Returns the key of the account item made from the row, or null while it has not been moved.
    // The table name is put into the text because SQL parameters can carry values but not
    // identifiers.
    QVariant importado(const char* tabela, qint64 seq)
    {
        return valor(QStringLiteral("SELECT CPSIMPOR FROM %1 WHERE SEQUENCIA = :S").arg(QString::fromLatin1(tabela)),
                     {{"S", seq}});
    }

    std::unique_ptr<TDrenarExames> dlg;
    std::function<void(const QUrl&)> abridorAntes;
    // Addresses the dialog asked to open, collected here instead of reaching a browser.
    QList<QUrl> abertos;
};

TEST_F(Drenar, drainingOnePrescriptionTwiceMovesEachExamOnce)
{
    const int cps = atendimento(2);
    const int n = prescricao(cps);
    const qint64 a = exame(n, "40301630", 1);
    const qint64 b = exame(n, "40302040", 2);
    TDrenarExames& d = abreDialogo(cps);
    d.StrCod->setText(QString::number(n));
    // Messages are registered before the action that raises them, in the order they appear, and
    // verify() then confirms that all of them came.
    dialogs.expect(ui::Confirmation, QString::fromUtf8(kPerguntaDrenar), ui::Button::Yes);
    d.BitBtn1Click();
    dialogs.verify();
    EXPECT_EQ(itensCPS2(cps), 2);
    // Counting through the join checks both directions at once: the source row points at one
    // existing item, and that item has the same code and service.
    for (const qint64 s : {a, b})
        EXPECT_EQ(valor("SELECT COUNT(*) FROM CPS2 C INNER JOIN NOTAMED3 N ON (N.CPSIMPOR = C.INDICE) "
                        "WHERE N.SEQUENCIA = :S AND C.CODIGOAMB = N.CODIGOAMB AND C.CODIGOSERV = N.CODIGOSERV",
                        {{"S", s}})
                      .toInt(),
                  1);
    // The second time the list of unmoved rows is empty: nothing is asked, nothing added.
    d.StrCod->setText(QString::number(n));
    d.BitBtn1Click();
    dialogs.verify();
    EXPECT_EQ(itensCPS2(cps), 2);
}

TEST_F(Drenar, aRowChargedElsewhereIsNotMovedNorByADoubleClick)
{
    const int cps = atendimento(2);
    const int n = prescricao(cps);
    const qint64 cobrado = exame(n, "40301630", 1, {{"CPSIMPOR", 999}});   // the lock or the SUS posting
    const qint64 livre = exame(n, "40302040", 2);
    TDrenarExames& d = abreDialogo(cps);
    d.StrCod->setText(QString::number(n));
    dialogs.expect(ui::Confirmation, QString::fromUtf8(kPerguntaDrenar), ui::Button::Yes);
    d.BitBtn1Click();
    dialogs.verify();
    EXPECT_EQ(itensCPS2(cps), 1);
    // The earlier mark must survive. Overwriting 999 would lose the link to the item that already
    // charged this exam.
    EXPECT_EQ(importado("NOTAMED3", cobrado).toInt(), 999);
    EXPECT_FALSE(importado("NOTAMED3", livre).isNull());

    // A double click acts on the current row of the list and asks no question, so the mark is the
    // only thing that keeps this exam from being charged twice.
    ASSERT_TRUE(d.Presc->locate("SEQUENCIA", cobrado));
    d.DBGridPrescDblClick();
    dialogs.verify();
    EXPECT_EQ(itensCPS2(cps), 1);
}

TEST_F(Drenar, anInpatientPrescriptionAllImportedAsksNothing)
{
    const int cps = internado();
    const int n = prescricao(cps);
    exame(n, "40301630", 1, {{"CPSIMPOR", 77}});
    TDrenarExames& d = abreDialogo(cps);
    d.StrCod->setText(QString::number(n));
    // An inpatient with nothing left to move is told so without being asked first, whereas the
    // same situation for an outpatient passes in silence. The typed number is cleared as well.
    dialogs.expect(ui::Information, QString::fromUtf8(kNenhumDrenar));
    d.BitBtn1Click();
    dialogs.verify();
    EXPECT_EQ(itensInter3(cps), 0);
    EXPECT_TRUE(d.StrCod->text().isEmpty());
}

TEST_F(Drenar, theAccountFollowsTheAttendanceType)
{
    // Types 3 and 9 go to the inpatient account INTER3, and 1, 2 and 7 to CPS2. Each round creates
    // its own attendance, so the counts start from zero.
    const struct {
        int tipo;
        bool interno;
    } tipos[] = {{1, false}, {2, false}, {7, false}, {3, true}, {9, true}};
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.tipo);
        const int cps = t.interno ? internado(t.tipo) : atendimento(t.tipo);
        const int n = prescricao(cps);
        const qint64 sus = exame(n, "02020380", 4);
        // Dated today because the batch move of an inpatient leaves requests of other days alone.
        const int p = pedido(cps, hoje(9));
        // The group "03" differs from the "02" of the prescription's service, so the two sources
        // of the group can be told apart below. No service number is given, so it has to come from
        // the code.
        const qint64 item = itemPedido(p, "40301630", "03");
        TDrenarExames& d = abreDialogo(cps);

        // The prescription tab.
        d.StrCod->setText(QString::number(n));
        if (t.interno)
            dialogs.expect(ui::Confirmation,
                           QString::fromUtf8("O procedimento irá importar dados do Exame.\rpara o Tratamento CLINICO\rTem Certeza?"),
                           ui::Button::Yes);
        else
            dialogs.expect(ui::Confirmation, QString::fromUtf8(kPerguntaDrenar), ui::Button::Yes);
        // Only the inpatient move ends with a count of the exams added.
        if (t.interno)
            dialogs.expect(ui::Information, "Foram adicionados 1 Exames");
        d.BitBtn1Click();
        dialogs.verify();
        // The intercurrence tab.
        d.PageControl1->setCurrentWidget(d.TabInterc);
        // On this tab an inpatient's requests are taken without a number and without a question,
        // while for the other types the request number is typed and the move confirmed.
        if (t.interno) {
            dialogs.expect(ui::Information, "Foram adicionados 1 Exames");
        } else {
            d.StrCod->setText(QString::number(p));
            dialogs.expect(ui::Confirmation, QString::fromUtf8(kPerguntaDrenar), ui::Button::Yes);
        }
        d.BitBtn1Click();
        dialogs.verify();

        // The same mark holds a key of INTER3NO or of CPS2's INDICE, depending on the account, so
        // it must be looked up in the table that fits the attendance type.
        const qint64 chaveSus = importado("NOTAMED3", sus).toLongLong();
        const qint64 chaveItem = importado("EXAMES2", item).toLongLong();
        ASSERT_GT(chaveSus, 0);
        ASSERT_GT(chaveItem, 0);
        if (t.interno) {
            EXPECT_EQ(itensCPS2(cps), 0);
            EXPECT_EQ(itensInter3(cps), 2);
            // INTER3 also points back at its origin, with EXAME for a prescription row and EXAME1
            // for a request item. Mixing the two columns would tie the charge to an unrelated row,
            // since each table has its own SEQUENCIA.
            EXPECT_EQ(valor("SELECT EXAME FROM INTER3 WHERE INTER3NO = :I", {{"I", chaveSus}}).toLongLong(), sus);
            EXPECT_EQ(valor("SELECT EXAME1 FROM INTER3 WHERE INTER3NO = :I", {{"I", chaveItem}}).toLongLong(), item);
            // The request item had no service, and code 40301630 led to service 1.
            EXPECT_EQ(valor("SELECT CODIGOSERV FROM INTER3 WHERE INTER3NO = :I", {{"I", chaveItem}}).toInt(), 1);
        } else {
            EXPECT_EQ(itensInter3(cps), 0);
            EXPECT_EQ(itensCPS2(cps), 2);
            // The prescription row takes its service's group, the request item its own.
            EXPECT_EQ(valor("SELECT GRUPOSUS FROM CPS2 WHERE INDICE = :I", {{"I", chaveSus}}).toString(), "02");
            EXPECT_EQ(valor("SELECT GRUPOSUS FROM CPS2 WHERE INDICE = :I", {{"I", chaveItem}}).toString(), "03");
            EXPECT_EQ(valor("SELECT CODIGOSERV FROM CPS2 WHERE INDICE = :I", {{"I", chaveItem}}).toInt(), 1);
        }
    }
}

TEST_F(Drenar, aDoubleClickOnASusPlanGivesTheSusGroup)
{
    for (const int fromConvenio : {10, 1}) {
        SCOPED_TRACE(fromConvenio);
        // The plan is changed before the dialog is opened. Service 1 has no group of its own, so
        // the "02" found under value 10 can only come from the plan.
        convenio({{"FROMCONVENIO", fromConvenio}});
        const int cps = atendimento(2);
        const int n = prescricao(cps);
        const qint64 s = exame(n, "40301630", 1);
        TDrenarExames& d = abreDialogo(cps);
        ASSERT_TRUE(d.Presc->locate("SEQUENCIA", s));
        d.DBGridPrescDblClick();
        dialogs.verify();
        const QVariant chave = importado("NOTAMED3", s);
        ASSERT_FALSE(chave.isNull());
        // COALESCE makes a null group and an empty one compare alike, since either means that no
        // group was given.
        EXPECT_EQ(valor("SELECT COALESCE(GRUPOSUS, '') FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toString(),
                  fromConvenio == 10 ? "02" : "");
    }
}

TEST_F(Drenar, aRefusedItemStopsTheMoveWhereItStands)
{
    const int cps = atendimento(2);
    const int n = prescricao(cps);
    // The list goes by service name: GLICOSE, HEMOGRAMA, TORAX PA.
    const qint64 antes = exame(n, "40302040", 2);
    const qint64 recusado = exame(n, "40301630", 1);
    const qint64 depois = exame(n, "32010010", 3);
    // The hook imitates a rule of the account that refuses one code. It is chained after the
    // fixture's own hooks and stops the post before the item is written.
    TDados::Encadeia(Dados->CPS2->beforePost, [](db::DataSet& i) {
        if (i.field("CODIGOAMB").asString() == QLatin1String("40301630"))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Procedimento bloqueado para o convênio"));
    });
    TDrenarExames& d = abreDialogo(cps);
    d.StrCod->setText(QString::number(n));
    dialogs.expect(ui::Confirmation, QString::fromUtf8(kPerguntaDrenar), ui::Button::Yes);
    // Two errors follow each other: first the rule's own reason, then the dialog's message naming
    // the exam that was not charged.
    dialogs.expect(ui::Error, "Procedimento bloqueado para o convênio");
    dialogs.expect(ui::Error,
                   QString::fromUtf8("O exame 40301630 foi solicitado, mas não foi lançado na conta do atendimento."));
    d.BitBtn1Click();
    dialogs.verify();
    // With the order GLICOSE, HEMOGRAMA, TORAX PA, the first is moved and stays, the second is
    // refused and the third is never tried. The two unmarked rows remain in the list for another
    // attempt.
    EXPECT_EQ(itensCPS2(cps), 1);
    EXPECT_EQ(valor("SELECT CODIGOAMB FROM CPS2 WHERE INDICE = :I", {{"I", importado("NOTAMED3", antes)}}).toString(),
              "40302040");
    EXPECT_TRUE(importado("NOTAMED3", recusado).isNull());
    EXPECT_TRUE(importado("NOTAMED3", depois).isNull());
}

TEST_F(Drenar, theTimeRules)
{
    // An empty end takes the start, so 08:30 alone gives 08:30 to 08:30. With both empty the
    // clock's 14:05 fills both, and two typed times are kept as they are.
    const struct {
        const char* caso;
        const char* inicio;
        const char* fim;
        QTime hora, saida;
    } casos[] = {
        {"start only", "08:30", "", QTime(8, 30), QTime(8, 30)},
        {"both empty", "", "", QTime(14, 5), QTime(14, 5)},
        {"both", "08:30", "09:15", QTime(8, 30), QTime(9, 15)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int cps = atendimento(2);
        const int n = prescricao(cps);
        const qint64 s = exame(n, "40301630", 1);
        TDrenarExames& d = abreDialogo(cps);
        // Both fields are written even when empty, because the opening has already put 14:05 in
        // the start and the empty case would otherwise never be tried.
        d.w_Hora->setText(QString::fromLatin1(c.inicio));
        d.w_Hora1->setText(QString::fromLatin1(c.fim));
        ASSERT_TRUE(d.Presc->locate("SEQUENCIA", s));
        d.DBGridPrescDblClick();
        dialogs.verify();
        const QVariant chave = importado("NOTAMED3", s);
        ASSERT_FALSE(chave.isNull());
        // The hours are stored as full timestamps, so only their time part is compared.
        EXPECT_EQ(valor("SELECT HORA FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toDateTime().time(), c.hora);
        EXPECT_EQ(valor("SELECT HORASAIDA FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toDateTime().time(), c.saida);
        EXPECT_EQ(valor("SELECT CAST(DATA AS DATE) FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toDate(),
                  QDate::currentDate());
    }
}

TEST_F(Drenar, anInvalidTimeMovesNothing)
{
    const int cps = atendimento(2);
    const int n = prescricao(cps);
    const qint64 s = exame(n, "40301630", 1);
    TDrenarExames& d = abreDialogo(cps);
    d.w_Hora->setText("25:70");
    ASSERT_TRUE(d.Presc->locate("SEQUENCIA", s));
    // The time is checked before anything is posted, so the row stays unmarked and can be moved
    // once the field is corrected.
    dialogs.expect(ui::Error, QString::fromUtf8("'25:70' não é uma hora válida"));
    d.DBGridPrescDblClick();
    dialogs.verify();
    EXPECT_TRUE(importado("NOTAMED3", s).isNull());
}

TEST_F(Drenar, theCollectionTimeForANonInpatientAndForAnInpatientRow)
{
    // The row's own collection stamp says 07:10 and the laboratory's item below says 07:20. The
    // different minutes show which of them supplies the hour: the result is 07:20 for both kinds
    // of attendance.
    const QDateTime coleta = hoje(7, 10).addDays(-1);
    for (const bool interno : {false, true}) {
        SCOPED_TRACE(interno);
        const int cps = interno ? internado() : atendimento(2);
        const int n = prescricao(cps);
        const qint64 s = exame(n, "40301630", 1, {{"DATACOLETA", coleta}});
        // The laboratory's collected item for the row, at 07:20.
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"A_MEDICOS", kMedico}, {"A_CODMOE", 1},
                                          {"DATA", dia(coleta.date())}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(7, 20))},
                                          {"CODIGOAMB", "99999999"}, {"REFERENCIA", s}, {"STATUS_LAB", "1"}},
                           "INDICE");
        TDrenarExames& d = abreDialogo(cps);
        EXPECT_EQ(d.Presc->field("Status").asString(), "PENDENTE");
        ui::testing::marcaCaixa(*d.ColetaInfo, true);
        // 10:00 and 11:00 match neither collection time, so each hour found in the account reveals
        // whether it was typed or taken from the collection.
        d.w_Hora->setText("10:00");
        d.w_Hora1->setText("11:00");
        d.StrCod->setText(QString::number(n));
        dialogs.expect(ui::Confirmation, interno ? QString::fromUtf8("O procedimento irá importar dados do Exame.\rpara o "
                                                                     "Tratamento CLINICO\rTem Certeza?")
                                                 : QString::fromUtf8(kPerguntaDrenar),
                       ui::Button::Yes);
        if (interno)
            dialogs.expect(ui::Information, "Foram adicionados 1 Exames");
        d.BitBtn1Click();
        dialogs.verify();
        const QVariant chave = importado("NOTAMED3", s);
        ASSERT_FALSE(chave.isNull());
        if (interno) {
            // Both times take the collection's; the date stays the dialog's.
            EXPECT_EQ(valor("SELECT A_HORA FROM INTER3 WHERE INTER3NO = :I", {{"I", chave}}).toDateTime().time(), QTime(7, 20));
            EXPECT_EQ(valor("SELECT HORAFINAL FROM INTER3 WHERE INTER3NO = :I", {{"I", chave}}).toDateTime().time(),
                      QTime(7, 20));
            EXPECT_EQ(valor("SELECT CAST(A_DATA AS DATE) FROM INTER3 WHERE INTER3NO = :I", {{"I", chave}}).toDate(),
                      QDate::currentDate());
        } else {
            // The collection's date and hour start the item; its end stays the typed one.
            EXPECT_EQ(valor("SELECT CAST(DATA AS DATE) FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toDate(), coleta.date());
            EXPECT_EQ(valor("SELECT HORA FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toDateTime().time(), QTime(7, 20));
            EXPECT_EQ(valor("SELECT HORASAIDA FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toDateTime().time(),
                      QTime(11, 0));
        }
    }
}

TEST_F(Drenar, anInpatientRequestOfAnotherDayMovesOnlyByADoubleClick)
{
    const int cps = internado();
    // The request is from yesterday, which the inpatient batch passes over and reports as nothing
    // new.
    const int p = pedido(cps, hoje(9).addDays(-1));
    const qint64 item = itemPedido(p, "40301630", "");
    TDrenarExames& d = abreDialogo(cps);
    d.PageControl1->setCurrentWidget(d.TabInterc);
    dialogs.expect(ui::Information, QString::fromUtf8(kNenhumDrenar));
    d.BitBtn1Click();
    dialogs.verify();
    EXPECT_TRUE(importado("EXAMES2", item).isNull());

    // The double click has no such limit on the day, but it charges the exam with the dialog's
    // date, today, and not with the day of the request.
    ASSERT_TRUE(d.Interc->locate("SEQUENCIA", item));
    d.DBGridIntercDblClick();
    dialogs.verify();
    const QVariant chave = importado("EXAMES2", item);
    ASSERT_FALSE(chave.isNull());
    EXPECT_EQ(valor("SELECT CAST(A_DATA AS DATE) FROM INTER3 WHERE INTER3NO = :I", {{"I", chave}}).toDate(),
              QDate::currentDate());
    EXPECT_EQ(valor("SELECT EXAME1 FROM INTER3 WHERE INTER3NO = :I", {{"I", chave}}).toLongLong(), item);
}

TEST_F(Drenar, aRequestCodeMissingFromThePlansTableStopsTheMove)
{
    const int cps = atendimento(2);
    const int p = pedido(cps, hoje(9));
    // The service exists, but in table 9, while the plan prices by table 5. Its name begins with
    // ZZ to put it last, so one good item is moved before the search fails.
    servico(9, "88888888", "ZZ DE OUTRA TABELA", "E", "", 9);
    const qint64 bom = itemPedido(p, "40301630", "", 1);   // HEMOGRAMA, first by name
    const qint64 ruim = itemPedido(p, "88888888", "", 9);
    TDrenarExames& d = abreDialogo(cps);
    d.PageControl1->setCurrentWidget(d.TabInterc);
    d.StrCod->setText(QString::number(p));
    dialogs.expect(ui::Confirmation, QString::fromUtf8(kPerguntaDrenar), ui::Button::Yes);
    dialogs.expect(ui::Information, QString::fromUtf8("Procedimento não encontrado na tabela de Exames\rImpossivel importar"));
    d.BitBtn1Click();
    dialogs.verify();
    // The item moved before the failure keeps its mark and its charge; only the one with the
    // unknown code is left behind.
    EXPECT_FALSE(importado("EXAMES2", bom).isNull());
    EXPECT_TRUE(importado("EXAMES2", ruim).isNull());
    EXPECT_EQ(itensCPS2(cps), 1);
}

TEST_F(Drenar, theSpecialtyOfAProfessionalWithOneSpecialty)
{
    // Repeated rows count as one specialty, so "12" twice still gives "12". Two different ones, or
    // none, leave the "99" set when the item was inserted.
    const struct {
        QStringList especialidades;
        const char* esperada;
    } casos[] = {{{"12"}, "12"}, {{"12", "12"}, "12"}, {{"12", "34"}, "99"}, {{}, "99"}};
    int medico = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperada);
        // A fresh number per case, 31 to 34, keeps the specialties of one professional from adding
        // to those of the next.
        ++medico;
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", medico}, {"A_NOME", "DR X"}, {"ATIVO", "S"}});
        for (const QString& e : c.especialidades)
            support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", medico}, {"ESPECIALIDADE", e}});
        const int cps = atendimento(2);
        const int n = prescricao(cps);
        const qint64 s = exame(n, "40301630", 1);
        TDrenarExames& d = abreDialogo(cps, QString::number(medico));
        ASSERT_TRUE(d.Presc->locate("SEQUENCIA", s));
        d.DBGridPrescDblClick();
        dialogs.verify();
        const QVariant chave = importado("NOTAMED3", s);
        EXPECT_EQ(valor("SELECT ESPECIALIDADE FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toString(), c.esperada);
        EXPECT_EQ(valor("SELECT A_MEDICOS FROM CPS2 WHERE INDICE = :I", {{"I", chave}}).toInt(), medico);
    }
}

TEST_F(Drenar, theProfessionalChecks)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "DR INATIVO"}, {"ATIVO", "N"}});
    const int cps = atendimento(2);
    const int n = prescricao(cps);
    const qint64 s = exame(n, "40301630", 1);
    TDrenarExames& d = abreDialogo(cps);
    // A number without a record is refused and the field emptied, so it cannot remain there for a
    // later move.
    d.w_Profissional->setText("404");
    dialogs.expect(ui::Error, QString::fromUtf8("Profissional não Cadastrado"));
    EXPECT_FALSE(d.w_ProfissionalExit());
    EXPECT_TRUE(d.w_Profissional->text().isEmpty());
    // An inactive professional exists but is refused as well, and the message carries the number
    // and name to show who was meant.
    d.w_Profissional->setText("40");
    dialogs.expect(ui::Error, QString::fromUtf8("Profissional nº 40-DR INATIVO\rencontra-se Inativo"));
    EXPECT_FALSE(d.w_ProfissionalExit());
    d.w_Profissional->setText(QString::number(kMedico));
    EXPECT_TRUE(d.w_ProfissionalExit());
    EXPECT_EQ(d.Profissional->text(), "DR CARLOS");
    dialogs.verify();

    // An empty field is only caught when a move is tried, so the move has to check the
    // professional again and not rely on the exit of the field.
    d.w_Profissional->clear();
    ASSERT_TRUE(d.Presc->locate("SEQUENCIA", s));
    dialogs.expect(ui::Warning, QString::fromUtf8("Favor Informar o código do Profissinal"));
    d.DBGridPrescDblClick();
    dialogs.verify();
    EXPECT_TRUE(importado("NOTAMED3", s).isNull());
}

TEST_F(Drenar, theNumberAndTheKindNarrowTheLists)
{
    const int cps = atendimento(2);
    const int n = prescricao(cps);
    exame(n, "40301630", 1);
    exame(n, "32010010", 3);
    // A prescription of a second attendance, used below as a number that exists but does not
    // belong to the one on screen.
    const int outro = prescricao(atendimento(2));
    exame(outro, "40302040", 2);
    TDrenarExames& d = abreDialogo(cps);
    EXPECT_EQ(d.Presc->recordCount(), 2);
    ui::testing::escolheNaLista(*d.cbTipo, QString::fromUtf8("E-Exame Laboratório"));
    // The list shows a letter and a description, and the filter works with the letter alone.
    EXPECT_EQ(d.TipoEscolhido(), "E");
    ASSERT_EQ(d.Presc->recordCount(), 1);
    EXPECT_EQ(d.Presc->field("CODIGOAMB").asString(), "40301630");
    // The first entry lifts the filter and brings both exams back.
    ui::testing::escolheNaLista(*d.cbTipo, 0);
    EXPECT_EQ(d.Presc->recordCount(), 2);

    // Another attendance's prescription is not found here and moves nothing.
    d.StrCod->setText(QString::number(outro));
    dialogs.expect(ui::Warning, QString::fromUtf8("Exame não cadastrado"));
    d.StrCodExit();
    dialogs.verify();
    // The foreign number is not used as a filter: after the warning the list still shows this
    // attendance's two exams.
    EXPECT_EQ(d.Presc->recordCount(), 2);
    // Pressing the button afterwards raises no message and charges nothing, neither to this
    // attendance nor by marking the other one's row.
    d.BitBtn1Click();
    dialogs.verify();
    EXPECT_EQ(itensCPS2(cps), 0);
    EXPECT_TRUE(valor("SELECT CPSIMPOR FROM NOTAMED3 WHERE A_NOTAMED = :N", {{"N", outro}}).isNull());
}

TEST_F(Drenar, theOpeningTakesTheWorkstationDefaults)
{
    // The settings are written before the dialog is opened, because the opening is when they are
    // read.
    IniUser->writeString("dreno", "medico", QString::number(kMedico));
    IniUser->writeString("dreno", "tipo", "13");
    const int cps = atendimento(2);
    TDrenarExames& d = abreDialogo(cps, QString::number(kMedico));
    EXPECT_EQ(d.cbTipo->currentText(), "R-Raio-X");
    EXPECT_EQ(d.Profissional->text(), "DR CARLOS");
    EXPECT_EQ(d.w_Hora->text(), "14:05");
    EXPECT_EQ(d.w_Data->date(), QDate::currentDate());
    // The entries are set back by hand so that they do not stay at this test's values. The checks
    // above are EXPECTs, which carry on after a failure, so these lines are reached either way.
    IniUser->writeString("dreno", "tipo", "1");
    IniUser->writeString("dreno", "medico", "");
}

TEST_F(Drenar, theBusinessUnitGoesIntoTheInpatientItemsOfThePrescription)
{
    support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 4}, {"NOME", "UTI ADULTO"}});
    const int cps = internado();
    const int n = prescricao(cps);
    const qint64 s = exame(n, "40301630", 1);
    TDrenarExames& d = abreDialogo(cps);
    EXPECT_FALSE(d.w_UnidadeNegocio->isEnabled());
    // The box has to be ticked before a unit can be chosen, since the list is disabled without it.
    ui::testing::marcaCaixa(*d.CheckBox1, true);
    EXPECT_TRUE(d.w_UnidadeNegocio->isEnabled());
    d.w_UnidadeNegocio->setCurrentIndex(d.w_UnidadeNegocio->findText("UTI ADULTO"));
    d.StrCod->setText(QString::number(n));
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("O procedimento irá importar dados do Exame.\rpara o Tratamento CLINICO\rTem Certeza?"),
                   ui::Button::Yes);
    dialogs.expect(ui::Information, "Foram adicionados 1 Exames");
    d.BitBtn1Click();
    dialogs.verify();
    // The item stores the unit's code, 4, although the choice was made by name.
    EXPECT_EQ(valor("SELECT UNIDADENEGOCIO FROM INTER3 WHERE INTER3NO = :I", {{"I", importado("NOTAMED3", s)}}).toInt(), 4);
    ui::testing::marcaCaixa(*d.CheckBox1, false);
    EXPECT_FALSE(d.w_UnidadeNegocio->isEnabled());
}

TEST_F(Drenar, theReportPageCarriesTheYearMonthDayDate)
{
    const int cps = atendimento(2);
    // The two items differ in day, type and group, so the address built later shows which one was
    // current. This one has no group and is the earlier.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"A_MEDICOS", kMedico}, {"A_CODMOE", 1},
                                      {"DATA", dia(QDate(2026, 3, 7))}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))},
                                      {"CODIGOAMB", "32010010"}, {"CODIGOSERV", 3}, {"GRUPOSUS", ""}},
                       "INDICE");
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"A_MEDICOS", kMedico}, {"A_CODMOE", 1},
                                      {"DATA", dia(QDate(2026, 3, 8))}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))},
                                      {"CODIGOAMB", "40301630"}, {"CODIGOSERV", 1}, {"GRUPOSUS", "02"}},
                       "INDICE");
    TDrenarExames& d = abreDialogo(cps);
    d.PageControl1->setCurrentWidget(d.TabLaudos);
    ASSERT_EQ(d.LAUDOSLAB->recordCount(), 2);
    // The list prefixes the code with the group, and "00" stands in when there is none: 32010010
    // becomes 0032010010.
    EXPECT_EQ(d.LAUDOSLAB->field("CODIGO").asString(), "0032010010");

    // Without the parameter there is no address to build, so the user is told and nothing is
    // opened.
    dialogs.expect(ui::Information, QString::fromUtf8("Parametro enderecoweblaudos não definido para exibição de laudos"));
    d.SpeedButton1Click();
    dialogs.verify();
    EXPECT_TRUE(abertos.isEmpty());

    parametro("enderecoweblaudos", "https://laudos.hospital.local");
    // Moves to the item of 8 March, whose service is of type E. The query must then say TIPO=E and
    // carry that item's date, not today's.
    d.LAUDOSLAB->last();
    d.SpeedButton1Click();
    ASSERT_EQ(abertos.size(), 1);
    const QUrl& u = abertos.first();
    EXPECT_EQ(u.toString(QUrl::RemoveQuery), "https://laudos.hospital.local/laudos/laudo.asp");
    // The index in the address is the number of the attendance and not the key of the item. The
    // date is written year first with two-digit month and day, so 8 March becomes 2026-03-08.
    EXPECT_EQ(u.query(), QStringLiteral("indice=%1&TIPO=E&LOG=N&DATA=2026-03-08").arg(cps));

    // The search narrows by name, its wildcards taken literally.
    d.wPesqExame->setText("TORAX");
    d.wPesqExameChange();
    EXPECT_EQ(d.LAUDOSLAB->recordCount(), 1);
    // As a wildcard "%" would match both items. Finding none shows that it was searched for as an
    // ordinary character.
    d.wPesqExame->setText("%");
    d.wPesqExameChange();
    EXPECT_EQ(d.LAUDOSLAB->recordCount(), 0);
}

}  // namespace
