// Copying a prescription: what the database copies and leaves behind, the dating of the
// copy by the user's answer, the stops before anything is written and the warnings that
// follow a copy without undoing it.
#include <QLabel>
#include <QTabWidget>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xCopiaNotaMed.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using notamedtest::NotaMedTest;

// Exercises copying at three levels: ExecutaCopiaNotaMed for the rows it inserts, DataDaCopia for
// dates worked out from a given clock, and CopiaPrescricao for the whole path through the window
// and its message boxes. The helpers fill two databases, db() with prescriptions, kits and
// allergies and stockDb() with products and substances. Tests that go through the window queue the
// expected boxes on dialogs in the order they should appear, call the copy, and let verify()
// settle them before counting prescriptions or reading the newest one.
class Copia : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        // The start hour is held as text. Tests that depend on validity count on this 10, and the
        // stop test swaps it for "X" to reach the conversion error.
        parametro("inicioprescricao", "10");
    }
    int conta(const QString& tabela, const QString& onde, const QVariantMap& p)
    {
        return support::countRows(db(), tabela, onde, p);
    }
    int prescricoes(int cps) { return conta("NOTAMED", "CODIGOCPS = :C", {{"C", cps}}); }
    // Finds the copy as the highest number, which works because a copy is numbered above its
    // source. When no copy was made it returns an existing prescription, so callers compare it
    // with the source or check the count as well.
    int ultima() { return db::scalar(db(), QStringLiteral("SELECT MAX(A_NOTAMED) FROM NOTAMED")).toInt(); }
    // A kit is one PACOTE1 header plus one PACOTE2 row per product. Prescription items point at it
    // through A_KITS, which is how a copy reaches the products' stock and substances.
    void kit(int pacote, const QList<int>& produtos)
    {
        support::insertRow(db(), "PACOTE1", {{"PACOTE", pacote}, {"NOME", QString("KIT %1").arg(pacote)}});
        for (int p : produtos)
            support::insertRow(db(), "PACOTE2", {{"PACOTE", pacote}, {"CODIGO", p}});
    }
    // The balance goes in a PRODSTOK row of its own, so a saldo of 0 gives a registered, active
    // product with nothing left. Each substance adds a PRODUTOSUB row that an allergy can match.
    void produto(int numero, double saldo, const QList<int>& substancias = {})
    {
        support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", numero}, {"A_NOME", QString("PRODUTO %1").arg(numero)},
                                                   {"ATIVO", "S"}});
        support::insertRow(stockDb(), "PRODSTOK", {{"PRODUTO", numero}, {"STOK", 1}, {"SALDO", saldo}});
        for (int s : substancias)
            support::insertRow(stockDb(), "PRODUTOSUB", {{"PRODUTO", numero}, {"SUB_CODIX", s}});
        // The stock database has its own transaction. Committing makes the rows visible to other
        // transactions, and retaining keeps this one usable for the next insert.
        stockDb().defaultTransaction().commitRetaining();
    }
    // An allergy spans both databases: the substance's name is in stock, the patient's link in the
    // main one. Nothing but the shared number, SUB_CODIX on one side and PRINCIPIO on the other,
    // joins them.
    void alergia(int substancia, const char* nome)
    {
        support::insertRow(stockDb(), "SUBSTANCIAS", {{"SUB_CODIX", substancia}, {"SUB_DESC", nome}});
        stockDb().defaultTransaction().commitRetaining();
        support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kPaciente}, {"PRINCIPIO", substancia}});
    }
};

TEST_F(Copia, theDatabaseCopyIsAnOpenUnscheduledUnchargedPrescription)
{
    const int cps = atendimento(3);
    // The source is filled with values the copy must drop (printing, lock time, VISITA, HASH)
    // beside REPOUSO, which it must keep. An empty source would let the null checks below pass
    // without proving anything.
    const int origem = prescricao(cps, {{"IMPRESSO", "S"}, {"DATAHORATRAVA", hoje(9)}, {"VISITA", 77}, {"HASH", "ABC"},
                                        {"REPOUSO", "ABSOLUTO"}, {"HORAINICIO", 10}});
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", origem}, {"MEDICAMENT", "DIPIRONA"}, {"ORDEM", "01"},
                                          {"PARCELA", 3}, {"NUMEROREF", 9}, {"DISPENSADO", "S"}, {"APRAZADO", "S"},
                                          {"OK1", "S"}, {"QX1", 2}, {"QC1", 1}, {"OBS1", "DADO AS 10H"}});
    // This suspended item must stay behind, so the copy ends with one NOTAMED2 row against two in
    // the source.
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", origem}, {"MEDICAMENT", "CEFTRIAXONA"}, {"ORDEM", "02"},
                                          {"SUSPENSO", "S"}, {"SUSPENSO_DATA", hoje(9)}});
    // The exam carries a charge, a collection and a result. The copy keeps the exam code and must
    // clear those, since they belong to work done under the source.
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", origem}, {"CODIGOCPS", cps}, {"CODIGOAMB", "40301630"},
                                          {"CPSIMPOR", 55}, {"DATACOLETA", hoje(7)}, {"USERCOLETA", kUsuario},
                                          {"RESULTADO", "S"}, {"OK2", "S"}});
    support::insertRow(db(), "NOTAMED4", {{"PRESCRICAO", origem}, {"CONTROLE", "PA"}, {"OK3", "S"}, {"OBS1", "OK"}});
    // Only the suspension date is set here, not a SUSPENSO flag, and the row is still expected to
    // be absent from the copy.
    support::insertRow(db(), "NOTAMED13", {{"PRESCRICAO", origem}, {"DESCRICAO", "SUSPENSO"}, {"SUSPENSO_DATA", hoje(9)}});

    // 12 is the user making the copy. It must come back in three columns of the header and in
    // USER1 of the copied item, in place of the source's author.
    const int copia = ExecutaCopiaNotaMed(*Dados, origem, 12);
    ASSERT_GT(copia, origem);
    // The validity columns are empty at this level because the database copy does not date itself;
    // CopiaPrescricao fills them, as theAnswerDecidesTheDay checks.
    for (const char* vazio : {"IMPRESSO", "DATAHORATRAVA", "VISITA", "HASH", "DATAHORAVALIDADEINI", "DATAHORAVALIDADE",
                              "USER2", "DATA2"}) {
        SCOPED_TRACE(vazio);
        EXPECT_TRUE(coluna(copia, vazio).isNull());
    }
    EXPECT_EQ(coluna(copia, "REPOUSO").toString(), "ABSOLUTO");
    for (const char* usuario : {"CODIGO", "A_CODIGO1", "USER1"})
        EXPECT_EQ(coluna(copia, usuario).toInt(), 12) << usuario;
    EXPECT_FALSE(coluna(copia, "DATA1").isNull());

    ASSERT_EQ(conta("NOTAMED2", "A_NOTAMED = :N", {{"N", copia}}), 1);
    db::Statement linha(db());
    linha.setSql(QStringLiteral("SELECT MEDICAMENT, PARCELA, NUMEROREF, DISPENSADO, APRAZADO, OK1, QX1, QC1, OBS1, USER1 "
                                "FROM NOTAMED2 WHERE A_NOTAMED = :N"));
    linha.param("N").setValue(copia);
    linha.execute();
    ASSERT_TRUE(linha.next());
    EXPECT_EQ(linha.value(0).toString(), "DIPIRONA");
    // Positions 1 to 8 run from PARCELA to OBS1 in the SELECT above; 0 is the drug and 9 is USER1.
    // Changing the column list means changing these indexes.
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(linha.value(i).isNull()) << i;
    EXPECT_EQ(linha.value(9).toInt(), 12);
    linha.close();

    EXPECT_EQ(conta("NOTAMED3", "A_NOTAMED = :N AND CODIGOAMB = '40301630' AND CPSIMPOR IS NULL AND DATACOLETA IS NULL "
                                "AND USERCOLETA IS NULL AND RESULTADO IS NULL AND OK2 IS NULL", {{"N", copia}}),
              1);
    EXPECT_EQ(conta("NOTAMED4", "PRESCRICAO = :N AND OK3 IS NULL AND OBS1 IS NULL", {{"N", copia}}), 1);
    EXPECT_EQ(conta("NOTAMED13", "PRESCRICAO = :N", {{"N", copia}}), 0);
    // The source keeps everything.
    EXPECT_EQ(coluna(origem, "IMPRESSO").toString(), "S");
    EXPECT_EQ(conta("NOTAMED2", "A_NOTAMED = :N", {{"N", origem}}), 2);
    EXPECT_EQ(conta("NOTAMED3", "A_NOTAMED = :N AND CPSIMPOR = 55", {{"N", origem}}), 1);
    // A source that does not exist makes nothing.
    EXPECT_EQ(ExecutaCopiaNotaMed(*Dados, 99999, 12), 0);
}

TEST_F(Copia, theDayOfTheCopy)
{
    const QDate d(2026, 3, 10);
    const QDateTime agora(d, QTime(14, 37, 25));
    // The validity lasts 24 hours less a minute from the start hour. For today at 10 the copy is
    // dated 14:37, with the seconds dropped, yet its validity starts at 10:00, before the copy was
    // made, and ends at 09:59 the next day. For tomorrow the copy takes the start of the validity
    // as its own date. Hour 0 is the edge case where the period ends at 23:59 on the day it began.
    const struct {
        const char* caso;
        int hora;
        bool amanha;
        QDateTime datahora, inicio, fim;
    } casos[] = {
        {"today at 10", 10, false, QDateTime(d, QTime(14, 37)), QDateTime(d, QTime(10, 0)),
         QDateTime(d.addDays(1), QTime(9, 59))},
        {"tomorrow at 10", 10, true, QDateTime(d.addDays(1), QTime(10, 0)), QDateTime(d.addDays(1), QTime(10, 0)),
         QDateTime(d.addDays(2), QTime(9, 59))},
        {"today at 0", 0, false, QDateTime(d, QTime(14, 37)), QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(23, 59))},
        {"tomorrow at 0", 0, true, QDateTime(d.addDays(1), QTime(0, 0)), QDateTime(d.addDays(1), QTime(0, 0)),
         QDateTime(d.addDays(1), QTime(23, 59))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const DatacaoCopia r = DataDaCopia(agora, c.hora, c.amanha);
        EXPECT_EQ(r.datahora, c.datahora);
        EXPECT_EQ(r.validade.inicio, c.inicio);
        EXPECT_EQ(r.validade.fim, c.fim);
    }
}

TEST_F(Copia, theAnswerDecidesTheDay)
{
    const struct {
        const char* caso;
        bool outraHoje;
        bool amanha;
    } casos[] = {{"none today", false, false}, {"one today, Yes", true, true}, {"one today, No", true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new attendance per case keeps the copies of earlier rounds from counting as today's
        // prescription.
        const int cps = atendimento(3);
        // The source itself serves as the other prescription of today: dated today it brings up
        // the question, dated yesterday it does not.
        const int origem = prescricao(cps, {{"DATAHORA", hoje(8).addDays(c.outraHoje ? 0 : -1)}});
        TCad_NotaMed& f = abre(cps, hoje(14, 20));
        f.NotaMed->locate("A_NOTAMED", origem);
        const QString n = QString::number(origem);
        // The question about tomorrow comes only when today already has a prescription, and "No"
        // means a copy for today rather than giving up. The confirmation that follows names the
        // chosen day and the source's number.
        if (c.outraHoje)
            dialogs.expect(ui::Warning, "Já existe Prescrição para o paciente nesta data. Copiar para amanhã?",
                           c.amanha ? ui::Button::Yes : ui::Button::No);
        dialogs.expect(ui::Warning, (c.amanha ? "Copia para amanhã. Prescrição nº " : "Copia para hoje. Prescrição nº ") + n,
                       ui::Button::Yes);
        dialogs.expect(ui::Information, "Cópia Realizada com sucesso");
        CopiaPrescricao(f);
        dialogs.verify();
        const int copia = ultima();
        ASSERT_NE(copia, origem);
        EXPECT_EQ(coluna(copia, "CODIGOCPS").toInt(), cps);
        EXPECT_EQ(coluna(copia, "A_MEDICOS").toInt(), kMedico);
        EXPECT_EQ(coluna(copia, "HORAINICIO").toInt(), 10);
        const QDate dia = QDate::currentDate().addDays(c.amanha ? 1 : 0);
        // A copy for today takes the window's clock, 14:20; one for tomorrow takes the start hour,
        // 10:00. Both are valid from 10:00 of their day.
        EXPECT_EQ(coluna(copia, "DATAHORA").toDateTime(), c.amanha ? QDateTime(dia, QTime(10, 0)) : hoje(14, 20));
        EXPECT_EQ(coluna(copia, "DATAHORAVALIDADEINI").toDateTime(), QDateTime(dia, QTime(10, 0)));
        EXPECT_EQ(coluna(copia, "DATAHORAVALIDADE").toDateTime(), QDateTime(dia.addDays(1), QTime(9, 59)));
        // The window must end on the copy, not on the source it was located on.
        EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), copia);
        EXPECT_TRUE(f.BotaoCopiar()->isEnabled());
    }
}

TEST_F(Copia, theStopsBeforeAnythingIsWritten)
{
    const int cps = atendimento(3);
    const struct {
        const char* caso;
        const char* inicio;
        const char* medico;
        const char* intercorrencia;
        // Empty means the text contains the source's number and is built inside the loop, because
        // that number is known only after the insert.
        const char* mensagem;
        ui::MessageKind caixa;
    } casos[] = {
        {"no professional", "10", "", "N",
         "Usuário sem vinculo com profissional. \rFavor criar vinculo no cadastro do usuário", ui::Warning},
        {"start hour not a number", "X", "5", "N", "'X' não é um valor inteiro válido", ui::Error},
        {"intercurrence", "10", "5", "S", "", ui::Warning},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        trocaParametro("inicioprescricao", c.inicio);
        const int origem = prescricao(cps, {{"INTERCORRENCIA", c.intercorrencia}});
        TCad_NotaMed& f = abre(cps);
        Dados->medicoatualsistema = QString::fromLatin1(c.medico);
        f.NotaMed->locate("A_NOTAMED", origem);
        // Counted after this round's source is inserted, so any difference afterwards could only
        // be a copy.
        const int antes = prescricoes(cps);
        const QString texto = *c.mensagem ? QString::fromUtf8(c.mensagem)
                                          : QStringLiteral("Atenção! \rImpossível copiar prescrição de intercorrência nº ") +
                                                QString::number(origem) +
                                                QStringLiteral("\rparametro: CopiaPrescricaoInter=\"S\"");
        dialogs.expect(c.caixa, texto);
        CopiaPrescricao(f);
        dialogs.verify();
        EXPECT_EQ(prescricoes(cps), antes);
        EXPECT_TRUE(f.BotaoCopiar()->isEnabled());
    }
}

TEST_F(Copia, aStockStopLeavesNoCopyAndAnAllergyWarningDoesNotStopIt)
{
    parametro("validarccihvencida", "S");
    parametro("SemSaldo", "S");
    parametro("CCIHOBRIGATORIO", "N");
    // Two products, one per outcome: 501 has no balance and stops the copy, while 502 has stock
    // and two substances the patient is allergic to, which should give two separate warnings.
    produto(501, 0);
    alergia(1, "DIPIRONA SODICA");
    alergia(2, "CAFEINA");
    produto(502, 10, {1, 2});
    kit(20, {501});
    kit(21, {502});
    const int cps = atendimento(3);

    // Dated yesterday so that the question about tomorrow stays out of the expected boxes.
    const int semSaldo = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", semSaldo}, {"A_KITS", 20}, {"MEDICAMENT", "KIT 20"}});
    TCad_NotaMed& f = abre(cps);
    f.NotaMed->locate("A_NOTAMED", semSaldo);
    dialogs.expect(ui::Warning, "Copia para hoje. Prescrição nº " + QString::number(semSaldo), ui::Button::Yes);
    dialogs.expect(ui::Warning, "Produto 501 - PRODUTO 501 sem Saldo");
    CopiaPrescricao(f);
    dialogs.verify();
    // The stop comes after the user has confirmed, so this count of 1, the source alone, shows
    // that nothing of the copy is left.
    EXPECT_EQ(prescricoes(cps), 1);

    // Pointing the same item at kit 21 changes only the product, so the different outcome comes
    // from the stock and the allergies. The commit lets other transactions see the change.
    db::exec(db(), QStringLiteral("UPDATE NOTAMED2 SET A_KITS = 21 WHERE A_NOTAMED = :N"), {{"N", semSaldo}});
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Warning, "Copia para hoje. Prescrição nº " + QString::number(semSaldo), ui::Button::Yes);
    // There is one box per substance, in the order 1, 2, and the success message still follows.
    dialogs.expect(ui::Error, "Atenção!\rPaciente alergico a DIPIRONA SODICA");
    dialogs.expect(ui::Error, "Atenção!\rPaciente alergico a CAFEINA");
    dialogs.expect(ui::Information, "Cópia Realizada com sucesso");
    CopiaPrescricao(f);
    dialogs.verify();
    EXPECT_EQ(prescricoes(cps), 2);
    EXPECT_EQ(conta("NOTAMED2", "A_NOTAMED = :N AND A_KITS = 21", {{"N", ultima()}}), 1);
}

TEST_F(Copia, theSourceIsTheListedRowOnThePrescriptionsTab)
{
    const int cps = atendimento(3);
    // REPOUSO tells the sources apart: RELATIVO can only come from this older row, whereas copying
    // the prescription the window opened on would give ABSOLUTO.
    const int antiga = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-2)}, {"REPOUSO", "RELATIVO"}});
    const int recente = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}, {"REPOUSO", "ABSOLUTO"}});
    TCad_NotaMed& f = abre(cps);
    ASSERT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), recente);
    f.PageControl1()->setCurrentWidget(f.TabPrescricoes());
    f.PageControl1Change();
    ASSERT_TRUE(f.ListaPrescricao->locate("A_NOTAMED", antiga));
    dialogs.expect(ui::Warning, "Copia para hoje. Prescrição nº " + QString::number(antiga), ui::Button::Yes);
    dialogs.expect(ui::Information, "Cópia Realizada com sucesso");
    CopiaPrescricao(f);
    dialogs.verify();
    EXPECT_EQ(coluna(ultima(), "REPOUSO").toString(), "RELATIVO");

    // A discharged patient with the copy forbidden.
    trocaParametro("ProibeCopiaPrescricaoAlta", "S");
    // The discharge is given through the header label alone, with no change to the attendance row,
    // so the stop depends on the text shown there.
    f.w_Alta()->setText("Data de Alta:01/03/2026");
    const int antes = prescricoes(cps);
    dialogs.expect(ui::Warning, "Paciente esta de Alta! Impossivel Cópia. Parametro=ProibeCopiaPrescricaoAlta");
    CopiaPrescricao(f);
    dialogs.verify();
    EXPECT_EQ(prescricoes(cps), antes);
}

}  // namespace
