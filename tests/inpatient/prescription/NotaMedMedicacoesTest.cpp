// The medication lines: the kit rules, the defaults and checks of a line, its day count
// and alert sign, the duplicate kit, the suspension and the non-standard request.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xInsMedPrescricao.h"
#include "inpatient/prescription/xJustificativa.h"
#include "inpatient/prescription/xListaDiluentes.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/GridColumn.h"
#include <QGroupBox>
#include <QAction>
#include <QTest>

namespace {

using notamedtest::NotaMedTest;

// Exercises the medication lines of a prescription end to end: rows are stored in the main and
// stock databases, abre opens the window, fields of NotaMed2 are set or buttons clicked, and the
// outcome is read from the dataset or by SQL. Setting A_KITS runs the kit checks at once, while
// posting runs the order, duplicate and non-standard checks. Expected boxes are queued in dialogs,
// and answers to modal windows in modal, before the action that raises them. Hooks such as
// ConsultaKitsNotaMed are global, so a test that replaces one puts the earlier function back.
class Medicacoes : public NotaMedTest {
protected:
    // A kit with its PACOTE1 columns and its stock products.
    void kit(int pacote, const QVariantMap& colunas, const QList<int>& produtos = {})
    {
        support::insertRow(db(), "PACOTE1", junta({{"PACOTE", pacote}, {"NOME", QString("KIT %1").arg(pacote)}}, colunas));
        for (int p : produtos)
            support::insertRow(db(), "PACOTE2", {{"PACOTE", pacote}, {"CODIGO", p}});
    }
    void produto(int numero, const QVariantMap& colunas = {}, const QList<int>& substancias = {})
    {
        // Values in colunas replace these defaults: product 501 is stored with A_NOME "DIPIRONA",
        // and the no-balance box then reads "Produto 501 - DIPIRONA" instead of "PRODUTO 501".
        support::insertRow(stockDb(), "PRODUTOS", junta({{"NUMERO", numero}, {"A_NOME", QString("PRODUTO %1").arg(numero)},
                                                         {"ATIVO", "S"}},
                                                        colunas));
        for (int s : substancias)
            support::insertRow(stockDb(), "PRODUTOSUB", {{"PRODUTO", numero}, {"SUB_CODIX", s}});
        // The stock rows live in a separate database. Committing makes them visible to other
        // transactions, and the retaining form keeps this one open for the next insert.
        stockDb().defaultTransaction().commitRetaining();
    }
    void substancia(int codigo, const char* nome, bool alergico)
    {
        // The substance goes to the stock database and the allergy to the main one, for the
        // fixture's patient. PRINCIPIO carries the SUB_CODIX value that ties the two together.
        support::insertRow(stockDb(), "SUBSTANCIAS", {{"SUB_CODIX", codigo}, {"SUB_DESC", nome}});
        stockDb().defaultTransaction().commitRetaining();
        if (alergico)
            support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kPaciente}, {"PRINCIPIO", codigo}});
    }
    // The window on a new line of the attendance's prescription.
    TCad_NotaMed& novaLinha(int codigocps, int prescricao_)
    {
        (void)prescricao_;
        // The window comes back with NotaMed2 already inserting, so callers can set A_KITS
        // straight away. The row reaches the database only if they post it.
        TCad_NotaMed& f = abre(codigocps);
        f.NotaMed2->append();
        return f;
    }
};

TEST_F(Medicacoes, theKitRulesRefuseAcceptAndWarn)
{
    // Kit 10 is marked as an antibiotic, kit 11 as barred in emergencies, and kit 12 carries only
    // a note. Kit 77 in the table is never stored, which makes it the unknown code.
    kit(10, {{"ANTIBIOTICO", "S"}});
    kit(11, {{"EMERGENCIA", "S"}});
    kit(12, {{"OBSERVACAO", "TOMAR COM AGUA"}});
    const struct {
        const char* caso;
        int tipo;                 // attendance type
        const char* intercorrencia;
        const char* permite;      // InstPermiteAntibioticoIntercorrencia
        int kit;
        ui::MessageKind caixa;
        const char* mensagem;     // nullptr: no box
        bool aceito;
    } casos[] = {
        {"antibiotic on an intercurrence", 3, "S", nullptr, 10, ui::Warning,
         "Não é possivel prescrever um antibiótico em uma prescrição de intercorrência,\rfavor adicionar a prescrição "
         "principal do dia do paciente",
         false},
        {"antibiotic on an intercurrence, allowed", 3, "S", "S", 10, ui::Warning, nullptr, true},
        {"antibiotic in an emergency", 2, "N", nullptr, 10, ui::Warning,
         "Não é possivel prescrever Antibiotico em uma prescrição de emergência,\rBloqueio efetuado pela Farmácia no KIT "
         "de Produtos",
         false},
        {"emergency-only block", 2, "N", nullptr, 11, ui::Warning,
         "Não é possivel prescrever este item em uma prescrição de emergência,\rBloqueio efetuado pela Farmácia no KIT de "
         "Produtos",
         false},
        {"emergency block on an inpatient", 3, "N", nullptr, 11, ui::Warning, nullptr, true},
        {"the kit's observation", 3, "N", nullptr, 12, ui::Warning, "Mensagem:TOMAR COM AGUA", true},
        {"not a kit", 3, "N", nullptr, 77, ui::Error, "Medicação não Padronizada!", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Parameters are cleared on each pass, otherwise the "S" that allows the antibiotic in the
        // second case would still be set for the cases after it.
        limpaParametrosNotaMed();
        if (c.permite)
            parametro("InstPermiteAntibioticoIntercorrencia", c.permite);
        const int cps = atendimento(c.tipo);
        const int n = prescricao(cps, {{"INTERCORRENCIA", c.intercorrencia}});
        TCad_NotaMed& f = novaLinha(cps, n);
        if (c.mensagem)
            dialogs.expect(c.caixa, QString::fromUtf8(c.mensagem));
        if (c.aceito) {
            // An accepted code stays in the field and brings the kit's name into MEDICAMENT. The
            // unknown 77 is accepted too, after its error box, but leaves the name empty.
            f.NotaMed2->field("A_KITS").setValue(c.kit);
            EXPECT_EQ(f.NotaMed2->field("A_KITS").asInteger(), c.kit);
            EXPECT_EQ(f.NotaMed2->field("MEDICAMENT").asString(), c.kit == 77 ? "" : QString("KIT %1").arg(c.kit));
        } else {
            // A refusal leaves setValue as db::Abort and the field returns to null, so the
            // rejected code cannot be posted later with the line.
            EXPECT_THROW(f.NotaMed2->field("A_KITS").setValue(c.kit), db::Abort);
            EXPECT_TRUE(f.NotaMed2->field("A_KITS").isNull());
        }
        // Checking the boxes inside the loop ties a missing one to the case named by SCOPED_TRACE.
        dialogs.verify();
        f.NotaMed2->cancel();
    }
}

TEST_F(Medicacoes, theStockAndAllergyChecksOfTheKitsProducts)
{
    parametro("SemSaldo", "S");
    produto(501, {{"A_NOME", "DIPIRONA"}});
    // Neither store's 0.25 nor their sum of 0.5 makes up one unit, and kit 20, which holds this
    // product, is refused below.
    support::insertRow(stockDb(), "PRODSTOK", {{"PRODUTO", 501}, {"STOK", 1}, {"SALDO", 0.25}});
    support::insertRow(stockDb(), "PRODSTOK", {{"PRODUTO", 501}, {"STOK", 2}, {"SALDO", 0.25}});
    produto(502);   // no stock rows
    produto(503, {{"ATIVO", "N"}});
    support::insertRow(stockDb(), "PRODSTOK", {{"PRODUTO", 503}, {"STOK", 1}, {"SALDO", 0}});
    substancia(1, "DIPIRONA SODICA", true);
    substancia(2, "CAFEINA", true);
    substancia(3, "AGUA", false);
    produto(504, {}, {1, 2, 3});
    stockDb().defaultTransaction().commitRetaining();
    kit(20, {}, {501});
    kit(21, {}, {502, 503});
    kit(22, {}, {504});
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = novaLinha(cps, n);
    db::Field& k = f.NotaMed2->field("A_KITS");
    // With SemSaldo at "S" a lack of stock blocks the kit: the box names the product and the field
    // goes back to null.
    dialogs.expect(ui::Warning, "Produto 501 - DIPIRONA sem Saldo");
    EXPECT_THROW(k.setValue(20), db::Abort);
    EXPECT_TRUE(k.isNull());
    // Kit 21 passes without a box. Product 502 has no PRODSTOK row at all, and 503 has a balance
    // of 0 but is inactive.
    k.setValue(21);
    EXPECT_EQ(k.asInteger(), 21);
    // An allergy warns without refusing. Product 504 has three substances, and the two the patient
    // is allergic to raise one box each, in code order, while AGUA raises none and the kit stays
    // in the field.
    dialogs.expect(ui::Error, "Atenção!\rPaciente alergico a DIPIRONA SODICA");
    dialogs.expect(ui::Error, "Atenção!\rPaciente alergico a CAFEINA");
    k.setValue(22);
    EXPECT_EQ(k.asInteger(), 22);
}

TEST_F(Medicacoes, theRouteAndDiluentTakenFromTheKit)
{
    // This name is the fallback for a diluent row without a DESCRICAO, as in the orogastric case.
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 900}, {"A_NOME", "AGUA DESTILADA 10ML"}});
    const struct {
        const char* caso;
        // One route marked "S" gives its text in VIA, so GASTROSTOMIA alone gives "Gastrotomia"
        // and IV with ORAL at "N" gives "E.V.". No route, or two of them, gives a single blank,
        // and so does SONDAOROGASTRICA alone.
        QVariantMap vias;
        // A quantity of 1 is left out of the text ("AGUA 10ML") and 3 is put in front ("3 AGUA
        // 10ML"). Without a description the MATMED name is used by itself, even though the
        // quantity there is 2.
        QList<QVariantMap> diluentes;
        const char* via;
        const char* diluente;
    } casos[] = {
        {"gastrostomy only", {{"GASTROSTOMIA", "S"}}, {}, "Gastrotomia", ""},
        {"no route", {}, {{{"QUANTIDADE", 1}, {"DESCRICAO", "AGUA 10ML"}}}, " ", "AGUA 10ML"},
        {"two routes", {{"ORAL", "S"}, {"IV", "S"}}, {{{"QUANTIDADE", 3}, {"DESCRICAO", "AGUA 10ML"}}}, " ", "3 AGUA 10ML"},
        {"orogastric only", {{"SONDAOROGASTRICA", "S"}}, {{{"QUANTIDADE", 2}}}, " ", "AGUA DESTILADA 10ML"},
        {"intravenous", {{"IV", "S"}, {"ORAL", "N"}}, {}, "E.V.", ""},
    };
    // Each case takes its own kit number from 30 upwards, because the kits of earlier cases stay
    // in the table.
    int pacote = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        kit(pacote, c.vias);
        for (const QVariantMap& d : c.diluentes)
            support::insertRow(db(), "PACOTE_DILUENTE", junta({{"PACOTE", pacote}, {"CODIGO", 900}}, d));
        const int cps = atendimento(3);
        TCad_NotaMed& f = novaLinha(cps, prescricao(cps));
        f.NotaMed2->field("A_KITS").setValue(pacote);
        EXPECT_EQ(f.NotaMed2->field("VIA").asString(), QString::fromUtf8(c.via));
        EXPECT_EQ(f.NotaMed2->field("DILUENTE").asString(), QString::fromUtf8(c.diluente));
        f.NotaMed2->cancel();
        ++pacote;
    }
    // A null quantity leaves the description as it is, so no number or leading space appears
    // before it.
    EXPECT_EQ(TListaDiluentes::TextoDiluente(QVariant(), "SF 0,9%"), "SF 0,9%");
    EXPECT_EQ(TListaDiluentes::TextoDiluente(3, "SF 0,9%"), "3 SF 0,9%");
}

TEST_F(Medicacoes, theAlertSignPutsTheAllergyFirst)
{
    substancia(1, "PENICILINA", true);
    produto(601, {}, {1});                        // an allergen
    produto(602, {{"ALTAVIGILANCIA", "S"}});      // a high-alert drug
    // Kits 40 and 41 hold the same two products in opposite order, so a sign taken merely from the
    // first or the last product would fail one of them.
    kit(40, {}, {601, 602});
    kit(41, {}, {602, 601});
    kit(42, {}, {602});
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    // ORDEM repeats the kit number, which fixes the reading order below as 40, 41, 42.
    for (int k : {40, 41, 42})
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", k}, {"MEDICAMENT", "X"}, {"ORDEM", QString::number(k)}});
    TCad_NotaMed& f = abre(cps);
    QStringList estados;
    for (f.NotaMed2->first(); !f.NotaMed2->eof(); f.NotaMed2->next())
        estados << f.NotaMed2->field("ESTADO").asString();
    // The allergy's "A" wins over the high-alert "V" in both product orders. "V" shows only for
    // kit 42, which has no allergen.
    EXPECT_EQ(estados, (QStringList{"A", "A", "V"}));
}

TEST_F(Medicacoes, theDayOfAKitCountsItsPrescriptionDays)
{
    kit(50, {});
    const int cps = atendimento(3);
    // The kit is prescribed two days ago, yesterday and today, which gives day 3. The oldest line
    // is suspended and still counts; leaving it out would give 2.
    for (int dias : {2, 1})
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", prescricao(cps, {{"DATAHORA", hoje(8).addDays(-dias)}})},
                                              {"A_KITS", 50}, {"MEDICAMENT", "KIT 50"}, {"SUSPENSO", dias == 2 ? "S" : ""}});
    const int n = prescricao(cps);
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 50}, {"MEDICAMENT", "KIT 50"}});
    TCad_NotaMed& f = abre(cps);
    // The attendance now has three prescriptions, and the day expected below holds only for
    // today's, so the test stops if the window opened on another one.
    ASSERT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), n);
    EXPECT_EQ(f.NotaMed2->field("DIA").asInteger(), 3);
}

TEST_F(Medicacoes, theOrderTheDateAndThePosologyPanel)
{
    kit(60, {});
    const int cps = atendimento(3);
    TCad_NotaMed& f = novaLinha(cps, prescricao(cps));
    db::DataSet& l = *f.NotaMed2;
    // These values come from the append inside novaLinha, before the test has set any field.
    EXPECT_EQ(l.field("ORDEM").asString(), "99");
    EXPECT_EQ(l.field("SENECESSARIO").asString(), "N");
    EXPECT_EQ(l.field("QUANTIDADE").asInteger(), 1);
    l.field("A_KITS").setValue(60);
    // ORDEM is text, and a single digit is padded when the line is posted: "7" is stored as "07",
    // which sorts before "10" where a bare "7" would not.
    l.field("ORDEM").setValue("7");
    l.post();
    EXPECT_EQ(db::scalar(db(), "SELECT ORDEM FROM NOTAMED2").toString(), "07");
    l.edit();
    // A value that is not a number is taken by the field and refused only by post. The cancel
    // drops it, so that the next edit starts from the stored "07".
    l.field("ORDEM").setValue("ab");
    EXPECT_ANY_THROW(l.post());
    l.cancel();

    // "4/4 h" posts at once; the other buttons leave the line in edit.
    l.edit();
    QPushButton* quatro = nullptr;
    QPushButton* diario = nullptr;
    for (QPushButton* b : f.BotoesPosologia()) {
        if (b->text() == "4/4 h")
            quatro = b;
        if (b->text() == "Diário")
            diario = b;
    }
    // The buttons are found by their caption, so a renamed one would leave a null pointer. This
    // check stops the test before either is clicked.
    ASSERT_TRUE(quatro && diario);
    // "Diário" goes first because it leaves the line in edit. "4/4 h" then replaces that posology
    // and posts, so the stored text is the second one.
    diario->click();
    EXPECT_EQ(l.state(), db::State::Edit);
    quatro->click();
    EXPECT_EQ(l.state(), db::State::Browse);
    EXPECT_EQ(db::scalar(db(), "SELECT POSOLOGIA FROM NOTAMED2").toString(), "4/4 h");
}

TEST_F(Medicacoes, aLineOnAPrescriptionOfYesterdayIsAcceptedOfTwoDaysAgoRefused)
{
    const int cps = atendimento(3);
    const QDate hojeData = QDate::currentDate();
    // The late hour shows that the calendar date decides and not the hours elapsed. At 10:00
    // today, 23:59 of two days ago is only about 34 hours back, yet that prescription is refused
    // below.
    prescricao(cps, {{"DATAHORA", QDateTime(hojeData.addDays(-1), QTime(23, 59))}});
    TCad_NotaMed& f = abre(cps);
    f.NotaMed2->append();
    EXPECT_EQ(f.NotaMed2->state(), db::State::Insert);
    f.NotaMed2->cancel();
    // The date is changed directly in the table, and a second window is then opened so that it
    // reads the new value.
    db::exec(db(), "UPDATE NOTAMED SET DATAHORA = :D", {{"D", QDateTime(hojeData.addDays(-2), QTime(23, 59))}});
    TCad_NotaMed& g = abre(cps);
    dialogs.expect(ui::Error, "Impossivel adicionar item na Prescrição c/ data\ranterior a de hoje. Por favor realize\ruma "
                              "cópia.");
    // The refusal comes as an exception from append, and the dataset must fall back to browsing
    // with no half-started line left behind.
    EXPECT_THROW(g.NotaMed2->append(), db::Abort);
    EXPECT_EQ(g.NotaMed2->state(), db::State::Browse);
}

TEST_F(Medicacoes, aDuplicateKit)
{
    kit(70, {});
    // The stored line has quantity 1 and the new one 2. Answering Yes merges them into one line of
    // 1 + 2 = 3, and No drops the new line and leaves 1. With DuplicarKitPrescricao at "S" both
    // lines remain, and a suspended line does not count as a duplicate, so the kit is entered
    // again without a question.
    const struct {
        const char* caso;
        const char* duplicar;
        ui::Button resposta;
        bool suspensa;       // the existing line is suspended
        int linhas;
        int quantidade;      // of the first line
    } casos[] = {
        {"not allowed, Yes", nullptr, ui::Button::Yes, false, 1, 3},
        {"not allowed, No", nullptr, ui::Button::No, false, 1, 1},
        {"allowed", "S", ui::Button::No, false, 2, 1},
        {"the same kit suspended", nullptr, ui::Button::None, true, 2, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        limpaParametrosNotaMed();
        if (c.duplicar)
            parametro("DuplicarKitPrescricao", c.duplicar);
        const int cps = atendimento(3);
        const int n = prescricao(cps);
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 70}, {"MEDICAMENT", "KIT 70"}, {"QUANTIDADE", 1},
                                              {"SUSPENSO", c.suspensa ? "S" : ""}, {"ORDEM", "01"}});
        TCad_NotaMed& f = abre(cps);
        f.NotaMed2->append();
        f.NotaMed2->field("A_KITS").setValue(70);
        // A quantity other than the default of 1 makes a merge visible in the total.
        f.NotaMed2->field("QUANTIDADE").setValue(2);
        if (!c.suspensa)
            dialogs.expect(ui::Warning,
                           c.duplicar ? "Item de Mat/Med KIT 70 já está na conta?"
                                      : "Item de Mat/Med KIT 70 já está na conta? (Parametro:DuplicarKitPrescricao)\rDeseja "
                                        "lançar novamente?",
                           c.resposta);
        // Some answers make post abort and others do not. Both are let through here, because the
        // rows counted below are what decides the case.
        try {
            f.NotaMed2->post();
        } catch (const db::Abort&) {
        }
        dialogs.verify();
        EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = :N", {{"N", n}}).toInt(), c.linhas);
        // Ordering by SEQUENCIA picks the line that was stored first, so where two lines remain
        // the value checked is the old line's 1 and not the new line's 2.
        EXPECT_EQ(db::scalar(db(), "SELECT FIRST 1 QUANTIDADE FROM NOTAMED2 WHERE A_NOTAMED = :N ORDER BY SEQUENCIA",
                             {{"N", n}})
                      .toInt(),
                  c.quantidade);
    }
}

// Adds a prescription with three stored lines, DROGA 1 to DROGA 3, and a scripted justification
// dialog. It also keeps the global ConfirmaUsuario hook, which the tests may replace.
class Suspensao : public Medicacoes {
protected:
    void SetUp() override
    {
        // The base class goes first, since the attendance and the lines below need its database.
        Medicacoes::SetUp();
        confirmaAntes = ::ConfirmaUsuario();
        cps = atendimento(3);
        n = prescricao(cps);
        for (int i = 1; i <= 3; ++i)
            support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"MEDICAMENT", QString("DROGA %1").arg(i)},
                                                  {"POSOLOGIA", "8/8 h"}, {"ORDEM", QString("0%1").arg(i)}});
    }
    // GoogleTest runs TearDown even after a failed ASSERT, so a replaced ConfirmaUsuario cannot
    // carry over into the next test.
    void TearDown() override
    {
        ::ConfirmaUsuario() = confirmaAntes;
        Medicacoes::TearDown();
    }
    // The justification dialog answered with this text.
    void justifica(const QString& texto)
    {
        // The handler runs later, when the dialog opens, so it holds its own copy of the text. It
        // records the proposed justification and the heading before changing the memo. A null
        // QString accepts the proposal, while an empty or blank one overwrites it.
        modal.answer<TJustificativa>([texto, this](TJustificativa& j) {
            propostas << j.Memo1->toPlainText();
            cabecalhos << j.PanelItem->text();
            if (!texto.isNull())
                j.Memo1->setPlainText(texto);
            j.BotaoOk->click();
        });
    }
    QVariant coluna2(const char* nome, int ordem)
    {
        return db::scalar(db(), QString("SELECT %1 FROM NOTAMED2 WHERE A_NOTAMED = :N AND ORDEM = :O").arg(nome),
                          {{"N", n}, {"O", QString("0%1").arg(ordem)}});
    }
    int cps = 0, n = 0;
    // One entry for each justification dialog, in the order they opened.
    QStringList propostas, cabecalhos;
    std::function<int()> confirmaAntes;
};

TEST_F(Suspensao, theWaysOutOfASuspension)
{
    // With this parameter at "S" the number returned by ConfirmaUsuario decides the outcome: 0
    // calls the suspension off, and 42 is stamped on the line.
    parametro("SenhaNaPrescricao", "S");
    TCad_NotaMed& f = abre(cps);
    // No.
    dialogs.expect(ui::Confirmation, "Gostaria realmente de Suspender a Medicação?", ui::Button::No);
    EXPECT_FALSE(f.SuspenderClick());
    // An empty justification.
    dialogs.expect(ui::Confirmation, "Gostaria realmente de Suspender a Medicação?", ui::Button::Yes);
    dialogs.expect(ui::Warning, "Medicação não foi Suspensa por falta de Justificativa!");
    // Three blanks count as no justification: the warning queued above appears and nothing is
    // suspended.
    justifica("   ");
    EXPECT_FALSE(f.SuspenderClick());
    // The confirmation cancelled: the line unchanged, the program still running.
    ::ConfirmaUsuario() = [] { return 0; };
    dialogs.expect(ui::Confirmation, "Gostaria realmente de Suspender a Medicação?", ui::Button::Yes);
    justifica("ALERGIA");
    EXPECT_FALSE(f.SuspenderClick());
    EXPECT_FALSE(ui::Application::terminated());
    EXPECT_TRUE(coluna2("SUSPENSO", 1).toString().trimmed().isEmpty());
    EXPECT_EQ(f.NotaMed2->state(), db::State::Browse);
    // Giving up halfway must not leave the window unguarded: beforeEdit still has its handler and
    // deixa is false, as after a completed suspension.
    EXPECT_TRUE(bool(f.NotaMed2->beforeEdit));
    EXPECT_FALSE(f.deixa);
    // Confirmed by another user: that user is stamped.
    ::ConfirmaUsuario() = [] { return 42; };
    dialogs.expect(ui::Confirmation, "Gostaria realmente de Suspender a Medicação?", ui::Button::Yes);
    justifica("ALERGIA");
    EXPECT_TRUE(f.SuspenderClick());
    EXPECT_EQ(coluna2("SUSPENSO", 1).toString(), "S");
    EXPECT_EQ(coluna2("SUSPENSO_JUSTIF", 1).toString(), "ALERGIA");
    EXPECT_EQ(coluna2("SUSPENSO_USER", 1).toInt(), 42);
    EXPECT_FALSE(coluna2("SUSPENSO_DATA", 1).isNull());
    // The dialog's heading joins the line's drug and its posology with a comma.
    EXPECT_EQ(cabecalhos.last(), "DROGA 1, 8/8 h");
    // Confirming as user 42 affects only the stamp on the line, and the session stays with the
    // user who logged in.
    EXPECT_EQ(Dados->UsuarioLogado(), kUsuario);
}

TEST_F(Suspensao, theMenuSuspendsALockedPrescriptionOfAnotherUser)
{
    parametro("SenhaNaPrescricao", "N");
    // The prescription is now printed and belongs to user 99, not to the one logged in. The
    // suspension must still go through, stamp the logged-in user and leave the beforeEdit guard in
    // place.
    db::exec(db(), "UPDATE NOTAMED SET IMPRESSO = 'S', USER1 = 99");
    TCad_NotaMed& f = abre(cps);
    dialogs.expect(ui::Confirmation, "Gostaria realmente de Suspender a Medicação?", ui::Button::Yes);
    justifica("FIM DO TRATAMENTO");
    EXPECT_TRUE(f.SuspenderClick());
    EXPECT_EQ(coluna2("SUSPENSO", 1).toString(), "S");
    EXPECT_EQ(coluna2("SUSPENSO_USER", 1).toInt(), kUsuario);
    EXPECT_TRUE(bool(f.NotaMed2->beforeEdit));
    EXPECT_FALSE(f.deixa);
}

TEST_F(Suspensao, suspendAllProposesTheFirstJustification)
{
    parametro("SenhaNaPrescricao", "N");
    TCad_NotaMed& f = abre(cps);
    dialogs.expect(ui::Confirmation, "Suspender todos os itens da Prescrição?", ui::Button::Yes);
    // The question about the whole prescription does not replace the one for each line, so three
    // more boxes follow it.
    for (int i = 0; i < 3; ++i)
        dialogs.expect(ui::Confirmation, "Gostaria realmente de Suspender a Medicação?", ui::Button::Yes);
    justifica("PRIMEIRA");
    // This answer serves more than one dialog. It types the text only when the memo is empty and
    // otherwise confirms the proposal untouched, so a proposal that failed to arrive shows up in
    // propostas.
    modal.answer<TJustificativa>([this](TJustificativa& j) {
        propostas << j.Memo1->toPlainText();
        if (j.Memo1->toPlainText().isEmpty())
            j.Memo1->setPlainText("PRIMEIRA");
        j.BotaoOk->click();
    });
    f.SuspenderTudoClick();
    // The first dialog opens empty, and the other two already carry the text given for the first
    // line.
    EXPECT_EQ(propostas, (QStringList{"", "PRIMEIRA", "PRIMEIRA"}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(coluna2("SUSPENSO_JUSTIF", i).toString(), "PRIMEIRA");
    EXPECT_EQ(f.perguntarepetida, "S");
}

TEST_F(Medicacoes, aNonStandardLineOffersTheRequest)
{
    const auto antes = AbreProdNPadrao();
    QStringList pedidos;
    // The replacement hook notes the name and posology it receives, so the request can be checked
    // without opening its window.
    AbreProdNPadrao() = [&pedidos](TCad_NotaMed&, const QString& nome, const QString& posologia) {
        pedidos << nome + "|" + posologia;
    };
    const int cps = atendimento(3);
    TCad_NotaMed& f = novaLinha(cps, prescricao(cps));
    // Code 0 matches no stored kit. The box appears, but the line is kept and goes on with a typed
    // name.
    dialogs.expect(ui::Error, "Medicação não Padronizada!");
    f.NotaMed2->field("A_KITS").setValue(0);
    f.NotaMed2->field("MEDICAMENT").setValue("TALIDOMIDA");
    f.NotaMed2->field("POSOLOGIA").setValue("Diário");
    dialogs.expect(ui::Confirmation, "Você gostaria de preencher o formulário de medicamento não padronizado?",
                   ui::Button::Yes);
    // Posting asks about the request form, and the Yes queued above makes it call the hook with
    // this line's drug and posology.
    f.NotaMed2->post();
    AbreProdNPadrao() = antes;
    EXPECT_EQ(pedidos, QStringList{"TALIDOMIDA|Diário"});
    // KitValidado is static and outlives this window, so it must be false again once the line is
    // posted.
    EXPECT_FALSE(TCad_NotaMed::KitValidado);
}

}  // namespace

namespace {

using notamedtest::NotaMedTest;

// Groups the tests of the kit picker, the routes of a kit and the entry dialog, which need no
// helper beyond the base fixture.
class InsMed : public NotaMedTest {};

TEST_F(InsMed, theKitPickerDropsTheKitPrefix)
{
    // The short prefix is dropped in either letter case, so "kit de dipirona" keeps its "de". The
    // long "KIT KIT DE " goes as a whole and leaves "DIPIRONA 1G", and a name without a prefix is
    // unchanged.
    const struct {
        int kit;
        const char* nome;
        const char* descricao;
    } casos[] = {{90, "KIT DIPIRONA", "DIPIRONA"},
                 {91, "kit de dipirona", "de dipirona"},
                 {92, "KIT KIT DE DIPIRONA 1G", "DIPIRONA 1G"},
                 {93, "DIPIRONA", "DIPIRONA"}};
    for (const auto& c : casos)
        support::insertRow(db(), "PACOTE1", {{"PACOTE", c.kit}, {"NOME", c.nome}});
    const auto antes = ConsultaKitsNotaMed();
    int escolhido = 0;
    // The picker reads escolhido by reference, so each pass of the loop changes the chosen kit
    // without installing the hook again.
    ConsultaKitsNotaMed() = [&escolhido](TCad_NotaMed&) { return escolhido; };
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhido = c.kit;
        f.NotaMed2->append();
        f.BuscaKit();
        EXPECT_EQ(f.NotaMed2->field("MEDICAMENT").asString(), c.descricao);
        f.NotaMed2->cancel();
    }
    // A code typed in the column keeps the kit's whole name.
    f.NotaMed2->append();
    f.NotaMed2->field("A_KITS").setValue(92);
    EXPECT_EQ(f.NotaMed2->field("MEDICAMENT").asString(), "KIT KIT DE DIPIRONA 1G");
    f.NotaMed2->cancel();
    ConsultaKitsNotaMed() = antes;
}

TEST_F(InsMed, theRoutesOfAKit)
{
    QVariantMap todas;
    for (const char* c : {"AURICULAR", "INALATORIA", "SUBCUTANEA", "GASTROSTOMIA", "OCULAR", "SUBLINGUAL", "NASAL", "ORAL",
                          "CAVIDADEORAL", "TOPICO", "IM", "RETAL", "VAGINAL", "IV", "SONDAENTERAL", "VULVAR",
                          "SONDAJNASOGASTRICA"})
        todas.insert(c, "N");
    EXPECT_TRUE(TInsMedPrescricao::ViasDoKit(todas).isEmpty());
    // A map without any column gives no routes, which differs from a column that is there but
    // null, as the next check shows.
    EXPECT_TRUE(TInsMedPrescricao::ViasDoKit({}).isEmpty());
    // A null flag counts as allowed and only "N" rules a route out, so ORAL null and IV "S" give
    // both "Oral" and "IV".
    todas.insert("ORAL", QVariant());
    todas.insert("IV", "S");
    EXPECT_EQ(TInsMedPrescricao::ViasDoKit(todas), (QStringList{"Oral", "IV"}));
}

// The route's list has its caption, the label that names it for a screen reader.
TEST_F(InsMed, theRouteIsCaptioned)
{
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    QString legenda;
    // The dialog is modal, so its labels are searched while it is open. The caption is the label
    // whose buddy is the route list, and Cancelar then closes the dialog so that the click below
    // can return.
    modal.answer<TInsMedPrescricao>([&legenda](TInsMedPrescricao& d) {
        for (const QLabel* l : d.findChildren<QLabel*>())
            if (l->buddy() == d.Via)
                legenda = l->text();
        d.Cancelar->click();
    });
    f.BotaoIncluirMedicacao()->click();
    EXPECT_EQ(legenda, "Via");
}

TEST_F(InsMed, theDialogEntersLinesUntilCancelled)
{
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 95}, {"NOME", "DIPIRONA"}});
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    modal.answer<TInsMedPrescricao>([](TInsMedPrescricao& d) {
        // The cast relies on the dialog being created with the prescription window as its parent.
        TCad_NotaMed& form = *static_cast<TCad_NotaMed*>(d.parentWidget());
        EXPECT_EQ(form.NotaMed2->state(), db::State::Insert);
        // Incluir is off while a line is being entered and comes on once Confirmar has posted it,
        // so a new line cannot be started over an unfinished one.
        EXPECT_FALSE(d.Incluir->isEnabled());
        form.NotaMed2->field("A_KITS").setValue(95);
        d.Confirmar->click();
        EXPECT_EQ(form.NotaMed2->state(), db::State::Browse);
        EXPECT_TRUE(d.Incluir->isEnabled());
        d.Incluir->click();
        EXPECT_EQ(form.NotaMed2->state(), db::State::Insert);
        d.Cancelar->click();
    });
    f.BotaoIncluirMedicacao()->click();
    // The dialog stayed open for both lines. Incluir began the second one in place, and Cancelar
    // discarded it, which leaves the single row counted below.
    EXPECT_EQ(modal.count<TInsMedPrescricao>(), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = :N", {{"N", n}}).toInt(), 1);
    EXPECT_EQ(f.NotaMed2->state(), db::State::Browse);
}

TEST_F(InsMed, aDrugOutOfTheListIsTypedUnderItemZero)
{
    const auto antesKits = ConsultaKitsNotaMed();
    int buscas = 0;
    // Returning 0 means that no kit was chosen. The counter shows whether a key press reached the
    // lookup.
    ConsultaKitsNotaMed() = [&buscas](TCad_NotaMed&) {
        ++buscas;
        return 0;
    };
    const auto antesPedido = AbreProdNPadrao();
    QStringList pedidos;
    AbreProdNPadrao() = [&pedidos](TCad_NotaMed&, const QString& nome, const QString& posologia) {
        pedidos << nome + "|" + posologia;
    };
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    modal.answer<TInsMedPrescricao>([this, &buscas](TInsMedPrescricao& d) {
        // Without the code of a drug out of the list a key looks the kit up.
        QTest::keyClicks(d.w_Descricao, "T");
        // The key starts the lookup instead of being typed, and as nothing was chosen the
        // description stays empty.
        EXPECT_EQ(buscas, 1);
        EXPECT_TRUE(d.w_Descricao->text().isEmpty());
        dialogs.expect(ui::Error, "Medicação não Padronizada!");
        d.w_Item->setFocus();
        QTest::keyClicks(d.w_Item, "0");
        d.w_Descricao->setFocus();
        QTest::keyClicks(d.w_Descricao, "TALIDOMIDA");
        // With item 0 entered, the same field takes free text: ten more letters are typed and the
        // counter stays at 1.
        EXPECT_EQ(buscas, 1);
        EXPECT_EQ(d.w_Descricao->text(), "TALIDOMIDA");
        d.Posologia->setItemIndex(0);
        // Answering No skips the request form but not the post, as the row read at the end
        // confirms.
        dialogs.expect(ui::Confirmation, "Você gostaria de preencher o formulário de medicamento não padronizado?",
                       ui::Button::No);
        d.Confirmar->click();
        // Incluir starts a second line and Cancelar drops it, so the queries below find only
        // TALIDOMIDA.
        d.Incluir->click();
        d.Cancelar->click();
    });
    f.BotaoIncluirMedicacao()->click();
    ConsultaKitsNotaMed() = antesKits;
    AbreProdNPadrao() = antesPedido;
    EXPECT_EQ(db::scalar(db(), "SELECT MEDICAMENT FROM NOTAMED2 WHERE A_NOTAMED = :N", {{"N", n}}).toString().trimmed(),
              "TALIDOMIDA");
    EXPECT_EQ(db::scalar(db(), "SELECT A_KITS FROM NOTAMED2 WHERE A_NOTAMED = :N", {{"N", n}}).toInt(), 0);
}

}  // namespace

namespace {

// Looks grid columns up by field name, so the test does not depend on their positions.
class ColunasMedicacao : public notamedtest::NotaMedTest {
protected:
    // Returns the position in the grid's own column list, which also serves as the model's column,
    // or -1 when no column shows the field.
    static int coluna(TCad_NotaMed& f, const char* campo)
    {
        for (size_t i = 0; i < f.DBGrid2()->columns().size(); ++i)
            if (f.DBGrid2()->columns()[i]->fieldName == campo)
                return int(i);
        return -1;
    }
};

TEST_F(ColunasMedicacao, theRouteColumnLocksTheKitOfAStandardLineAndThePosologyShowsItsPanel)
{
    parametro("TravarGridPrescricao", "S");
    // ORAL is "S", IV is "N" and NASAL is left null, which supplies the flags that the route
    // buttons are checked against at the end.
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 96}, {"NOME", "DIPIRONA"}, {"ORAL", "S"}, {"IV", "N"}});
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 96}, {"MEDICAMENT", "DIPIRONA"}});
    TCad_NotaMed& f = abre(cps);
    f.show();
    QAbstractItemModel* m = f.DBGrid2()->model();
    f.DBGrid2()->setCurrentIndex(m->index(0, coluna(f, "POSOLOGIA")));
    // Moving the current cell swaps the panels: GroupBox9 belongs to the posology column and
    // GroupBox8 to the route column. isHidden asks about the box itself, so the result does not
    // depend on the page in front.
    EXPECT_FALSE(f.GroupBox9()->isHidden());
    EXPECT_TRUE(f.GroupBox8()->isHidden());
    f.DBGrid2()->setCurrentIndex(m->index(0, coluna(f, "VIA")));
    EXPECT_TRUE(f.GroupBox9()->isHidden());
    EXPECT_FALSE(f.GroupBox8()->isHidden());
    // The line has a standard kit and TravarGridPrescricao is "S", so entering the route column
    // makes the kit column read-only and disables both clearing actions.
    EXPECT_TRUE(f.DBGrid2()->columns()[size_t(coluna(f, "A_KITS"))]->readOnly);
    EXPECT_FALSE(f.ActLimparDescricao()->isEnabled());
    EXPECT_FALSE(f.ActLimparVia()->isEnabled());
    // The kit's routes: "N" hides the button, an empty flag keeps it.
    for (QPushButton* b : f.BotoesVia()) {
        // The button's flag property holds the name of the PACOTE1 column that governs it.
        if (b->property("flag").toString() == "IV") {
            EXPECT_TRUE(b->isHidden());
        }
        if (b->property("flag").toString() == "NASAL") {
            EXPECT_FALSE(b->isHidden());
        }
    }
}

TEST_F(Medicacoes, theEllipsisOfTheKitAndTheDiluentColumns)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 900}, {"A_NOME", "AGUA DESTILADA 10ML"}});
    kit(40, {});
    support::insertRow(db(), "PACOTE_DILUENTE", {{"PACOTE", 40}, {"CODIGO", 900}, {"DESCRICAO", "AGUA 10ML"}});
    kit(41, {});
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 40}, {"MEDICAMENT", "KIT 40"}});
    const auto antes = ConsultaKitsNotaMed();
    // The picker always chooses kit 41, which differs from the stored 40 and so makes the change
    // visible.
    ConsultaKitsNotaMed() = [](TCad_NotaMed&) { return 41; };
    TCad_NotaMed& f = abre(cps);
    // The page must be in front and the window shown, because the clicks below need the real
    // rectangles of the cells.
    f.PageControl1()->setCurrentWidget(f.TabMedicacao());
    f.show();
    int kits = -1, diluente = -1;
    const auto& colunas = f.DBGrid2()->columns();
    for (int i = 0; i < int(colunas.size()); ++i) {
        // Compares each column's ellipsis with its field name, so a missing button fails as well
        // as one on a column that should have none.
        EXPECT_EQ(colunas[size_t(i)]->ellipsis,
                  colunas[size_t(i)]->fieldName == "A_KITS" || colunas[size_t(i)]->fieldName == "DILUENTE");
        if (colunas[size_t(i)]->fieldName == "A_KITS")
            kits = i;
        if (colunas[size_t(i)]->fieldName == "DILUENTE")
            diluente = i;
    }
    ASSERT_GE(diluente, 0);
    const auto clica = [&f](int coluna) {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // grid itself. The delegate supplies the spot of the ellipsis within the cell.
        const QRect celula = f.DBGrid2()->visualRect(f.DBGrid2()->model()->index(0, coluna));
        QTest::mouseClick(f.DBGrid2()->viewport(), Qt::LeftButton, {}, ui::DBGridDelegate::ellipsisRect(celula).center());
    };
    int listas = 0;
    modal.answer<TListaDiluentes>([&listas](TListaDiluentes& l) {
        ++listas;
        // The list shows the one diluent stored for kit 40.
        EXPECT_EQ(l.Diluentes->recordCount(), 1);
        l.Fechar->click();
    });
    // The diluent is clicked first, while the line still has kit 40; the next click changes it to
    // 41, which has no diluent.
    clica(diluente);
    EXPECT_EQ(listas, 1);
    clica(kits);
    EXPECT_EQ(f.NotaMed2->field("A_KITS").asInteger(), 41);
    // The chosen kit is only in the line being edited, and the cancel discards it before the hook
    // is put back.
    f.NotaMed2->cancel();
    ConsultaKitsNotaMed() = antes;
}

}  // namespace
