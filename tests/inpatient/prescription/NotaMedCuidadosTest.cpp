// The care, therapy and diet groups: the defaults of a chosen order, the duplicate
// control, the compressed air of a ventilated patient, the solution switches, the quick
// buttons, leaving a grid with a pending row and the three ways of suspending.
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"

namespace {

using notamedtest::NotaMedTest;

// Exercises the item grids that hang off one prescription, each backed by its own data set and
// table. SetUp creates the prescription n; tests put rows and parameters in place before abre
// opens the window, then set fields, click buttons or call the window's handlers. What the window
// fills in by itself is read from the data set while the row is pending, and item and contagem
// read back what reached the tables. Some tests open a second window after changing parameters or
// dates, so that the new settings are the ones in force.
class Cuidados : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        cps = atendimento(3);
        n = prescricao(cps);
    }
    // Names and conditions are pasted into the SQL and only the prescription is bound; the default
    // "1 = 1" keeps the AND valid. With several matching rows the result is the one whose column
    // value sorts first, not the oldest, so callers narrow it with onde or have a single row.
    QVariant item(const char* tabela, const char* coluna, const char* onde = "1 = 1")
    {
        return db::scalar(db(), QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE PRESCRICAO = :N AND %3 ORDER BY 1")
                                    .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela),
                                         QString::fromLatin1(onde)),
                          {{"N", n}});
    }
    int contagem(const char* tabela, const char* onde = "1 = 1")
    {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PRESCRICAO = :N AND %2")
                                    .arg(QString::fromLatin1(tabela), QString::fromLatin1(onde)),
                          {{"N", n}})
            .toInt();
    }
    // Returns null when the grid has no such column, and callers use the result directly, so the
    // field name must exist. The grid keeps ownership of the column.
    static const ui::GridColumn* coluna(ui::DBGrid* grade, const char* campo)
    {
        for (const auto& c : grade->columns())
            if (c->fieldName == QLatin1String(campo))
                return c.get();
        return nullptr;
    }
    int cps = 0, n = 0;
};

TEST_F(Cuidados, theDefaultsOfTheChosenOrder)
{
    const struct {
        const char* horaMotora;
        // A pointer to member lets one table of cases address different data sets of whichever
        // window is opened in the loop.
        db::DataSet* TCad_NotaMed::*ds;
        const char* campo;
        const char* valor;
        const char* intervalo;
    } casos[] = {
        {"", &TCad_NotaMed::NotaMed4, "CONTROLE", "Balanço Hidrico", "Diário"},
        {"", &TCad_NotaMed::NotaMed4, "CONTROLE", "Glicemia Capilar", "A.C.M."},
        {"", &TCad_NotaMed::NotaMed5, "MONITORIZACAO", "Monitorização Cardiaca", "Continua"},
        {"", &TCad_NotaMed::NotaMed5, "MONITORIZACAO", "Pressão arterial não invasiva", "2/2 hs"},
        {"", &TCad_NotaMed::NotaMed5, "MONITORIZACAO", "Temperatura", ""},
        {"", &TCad_NotaMed::NotaMed6, "FISIOTERAPIA", "Motora", "8/8 hs"},
        {"12/12 h", &TCad_NotaMed::NotaMed6, "FISIOTERAPIA", "Motora", "12/12 h"},
        {"", &TCad_NotaMed::NotaMed6, "FISIOTERAPIA", "Respiratória", "6/6 hs"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " " + c.horaMotora);
        // Parameters are cleared each round so that the "12/12 h" case does not leak into the
        // next. With horaMotora empty, "Motora" gives the built-in "8/8 hs"; with "12/12 h" the
        // parameter wins.
        limpaParametrosNotaMed();
        parametro("horaMotora", c.horaMotora);
        parametro("horaRespiratoria", "");
        TCad_NotaMed& f = abre(cps);
        db::DataSet& ds = *(f.*c.ds);
        ds.append();
        // Setting the order is what fills INTERVALO, before any post, and the row is then
        // cancelled. "Temperatura" is the case without a default and must leave the interval
        // empty.
        ds.field(c.campo).setValue(QString::fromUtf8(c.valor));
        EXPECT_EQ(ds.field("INTERVALO").asString(), QString::fromUtf8(c.intervalo));
        ds.cancel();
    }
}

TEST_F(Cuidados, theOxygenFlowMenuGivesTheNasalCatheterTheListDoesNot)
{
    TCad_NotaMed& f = abre(cps);
    QAction* quatro = nullptr;
    // The "&" is removed before comparing because Qt uses it in action texts to mark the shortcut
    // letter.
    for (QAction* a : f.PopupFluxoOxigenio()->actions())
        if (QString(a->text()).remove('&') == QString::fromUtf8("Oxigênio 4 L/min"))
            quatro = a;
    ASSERT_NE(quatro, nullptr);
    quatro->trigger();
    ASSERT_EQ(f.NotaMed9->state(), db::State::Insert);
    EXPECT_EQ(f.NotaMed9->field("QUANTIDADE").asString(), QString::fromUtf8("Oxigênio 4 L/min"));
    EXPECT_EQ(f.NotaMed9->field("TIPO").asString(), "Cateter Nasal");
    f.NotaMed9->cancel();
    f.NotaMed9->append();
    // The same flow written straight into the field leaves TIPO empty, so the catheter comes from
    // the menu and not from the quantity. FormaOxigenioClick then fills TIPO on the pending row
    // without posting it.
    f.NotaMed9->field("QUANTIDADE").setValue("4 L/Min.");
    EXPECT_TRUE(f.NotaMed9->field("TIPO").isNull());
    f.FormaOxigenioClick(QString::fromUtf8("Óculos"));
    EXPECT_EQ(f.NotaMed9->field("TIPO").asString(), QString::fromUtf8("Óculos"));
    EXPECT_EQ(f.NotaMed9->state(), db::State::Insert);
    f.NotaMed9->cancel();
}

TEST_F(Cuidados, aSpontaneousVentilationHasNoModeNorModel)
{
    TCad_NotaMed& f = abre(cps);
    // Before a type is chosen the list offers only "Assistida". Choosing "Invasiva" swaps in the
    // modes and the models.
    EXPECT_EQ(coluna(f.DBGrid7(), "ASSISTIDA")->pickList, QStringList{"Assistida"});
    f.NotaMed8->append();
    f.NotaMed8->field("TIPO").setValue("Invasiva");
    EXPECT_EQ(coluna(f.DBGrid7(), "ASSISTIDA")->pickList, (QStringList{"VCV", "PCV", "BIPAP", "CPAP", "PSV"}));
    EXPECT_EQ(coluna(f.DBGrid7(), "MARCA")->pickList, (QStringList{"DIXTAL", "CIRRUS", "INTER - 5"}));
    f.NotaMed8->field("ASSISTIDA").setValue("PCV");
    f.NotaMed8->field("MARCA").setValue("DIXTAL");
    // Values are entered first so that the change of type has something to clear: both fields and
    // both lists must end empty, or a mode would remain on a ventilation that has none.
    f.NotaMed8->field("TIPO").setValue(QString::fromUtf8("Espontânea"));
    EXPECT_TRUE(f.NotaMed8->field("ASSISTIDA").isNull());
    EXPECT_TRUE(f.NotaMed8->field("MARCA").isNull());
    EXPECT_TRUE(coluna(f.DBGrid7(), "ASSISTIDA")->pickList.isEmpty());
    EXPECT_TRUE(coluna(f.DBGrid7(), "MARCA")->pickList.isEmpty());
    f.NotaMed8->cancel();
}

TEST_F(Cuidados, aSecondActiveControlIsRefusedASuspendedOneDoesNotCount)
{
    support::insertRow(db(), "NOTAMED4", {{"PRESCRICAO", n}, {"CONTROLE", "P.V.C."}, {"SUSPENSO", "S"}});
    support::insertRow(db(), "NOTAMED4", {{"PRESCRICAO", n}, {"CONTROLE", "Glicemia Capilar"}});
    TCad_NotaMed& f = abre(cps);
    const auto botao = [&f](const char* texto) {
        for (QPushButton* b : f.BotoesControle())
            if (b->text() == QString::fromUtf8(texto))
                return b;
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        return static_cast<QPushButton*>(nullptr);
    };
    botao("P.V.C.")->click();
    // Two rows: the suspended one and the new one. A suspended control does not block ordering it
    // again.
    EXPECT_EQ(contagem("NOTAMED4", "CONTROLE = 'P.V.C.'"), 2);
    dialogs.expect(ui::Error, "Existe este item de controle na prescrição\rlançamento duplicado");
    botao("Glicemia Capilar")->click();
    // Back in Browse means the refused row was dropped rather than left pending, and the buttons
    // must be usable again afterwards.
    EXPECT_EQ(f.NotaMed4->state(), db::State::Browse);
    EXPECT_EQ(contagem("NOTAMED4", "CONTROLE = 'Glicemia Capilar'"), 1);
    for (QPushButton* b : f.BotoesControle())
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(Cuidados, aVentilatedPatientGetsHisCompressedAirOnce)
{
    TCad_NotaMed& f = abre(cps);
    f.NovoItemCuidado(*f.NotaMed8, "TIPO", "Invasiva");
    EXPECT_EQ(contagem("NOTAMED9"), 1);
    EXPECT_EQ(item("NOTAMED9", "QUANTIDADE").toString(), "Ar Comprimido");
    EXPECT_EQ(item("NOTAMED9", "TIPO").toString(), "sob VM");
    // The second ventilation is accepted, giving two NOTAMED8 rows, but the air ordered with the
    // first is found and not added again. The record count checks that the open data set agrees
    // with the table.
    f.NovoItemCuidado(*f.NotaMed8, "TIPO", "Invasiva");
    EXPECT_EQ(contagem("NOTAMED8"), 2);
    EXPECT_EQ(contagem("NOTAMED9"), 1);
    EXPECT_EQ(f.NotaMed9->recordCount(), 1);
}

TEST_F(Cuidados, theSolutionSwitches)
{
    limpaParametrosNotaMed();
    parametro("InstListaSolucoesReduzida", "S");
    TCad_NotaMed& f = abre(cps);
    f.NotaMed12->append();
    EXPECT_EQ(f.NotaMed12->field("QUANTIDADE").asInteger(), 1);
    // The default is a single blank, not null, so a test for null would not find it.
    EXPECT_EQ(f.NotaMed12->field("EQUIPO").asString(), " ");
    dialogs.expect(ui::Information, "Valor não disponivel para escolha");
    // The refusal shows its message and then throws, leaving the field empty instead of holding
    // the rejected solution.
    EXPECT_THROW(f.NotaMed12->field("SOLUCAO").setValue("Glicosada 25%"), db::Abort);
    EXPECT_TRUE(f.NotaMed12->field("SOLUCAO").isNull());
    // A solution with one presentation gets it filled in. Moving to one with four clears the 500ml
    // and leaves the choice to the user, even though 500ml is among the four.
    f.NotaMed12->field("SOLUCAO").setValue("Glicosada 10%");
    EXPECT_EQ(f.NotaMed12->field("APRESENTACAO").asString(), "500ml");
    EXPECT_EQ(coluna(f.DBGrid10(), "APRESENTACAO")->pickList, QStringList{"500ml"});
    f.NotaMed12->field("SOLUCAO").setValue(QString::fromUtf8("Fisiológico 0,9%"));
    EXPECT_TRUE(f.NotaMed12->field("APRESENTACAO").isNull());
    EXPECT_EQ(coluna(f.DBGrid10(), "APRESENTACAO")->pickList, (QStringList{"10ml", "100ml", "250ml", "500ml"}));
    f.NotaMed12->cancel();

    // Clearing the parameters first leaves the second switch working alone: "Glicosada 25%",
    // refused above, is now accepted and simply has no presentations to offer.
    limpaParametrosNotaMed();
    parametro("InstApresentacaoPorSolucao", "S");
    TCad_NotaMed& g = abre(cps);
    g.NotaMed12->append();
    g.NotaMed12->field("SOLUCAO").setValue("Glicosada 25%");
    EXPECT_TRUE(coluna(g.DBGrid10(), "APRESENTACAO")->pickList.isEmpty());
    g.NotaMed12->field("SOLUCAO").setValue("Venofundin 6%");
    EXPECT_EQ(g.NotaMed12->field("APRESENTACAO").asString(), "500ml");
    g.NotaMed12->cancel();
}

TEST_F(Cuidados, motorAndRespiratoryChecksTheDateAndTheAuthor)
{
    // The accepted case has to come last: all three share one prescription, and its row would
    // spoil the count of 0 expected after a refusal.
    const struct {
        QDateTime data;
        int autor;
        const char* erro;
    } casos[] = {
        {hoje(8).addDays(-1), kUsuario, "Impossivel alterar Prescrição c/ data\ranterior a de hoje. Por favor realize\ruma cópia."},
        {hoje(8), 99, "Impossivel alterar Prescrição feita por outro usuário.\rPor favor realize uma cópia."},
        {hoje(8), kUsuario, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.autor);
        db::exec(db(), "UPDATE NOTAMED SET DATAHORA = :D, USER1 = :U WHERE A_NOTAMED = :N",
                 {{"D", c.data}, {"U", c.autor}, {"N", n}});
        TCad_NotaMed& f = abre(cps);
        if (c.erro)
            dialogs.expect(ui::Error, QString::fromUtf8(c.erro));
        // A refusal arrives as db::Abort after its message. It is swallowed here so the loop can
        // go on, and the count below decides the outcome.
        try {
            f.BotaoMotoraRespiratoria()->click();
        } catch (const db::Abort&) {
        }
        EXPECT_EQ(contagem("NOTAMED6"), c.erro ? 0 : 1);
    }
    EXPECT_EQ(item("NOTAMED6", "FISIOTERAPIA").toString(), QString::fromUtf8("Motora/Respiratória"));
    EXPECT_EQ(item("NOTAMED6", "INTERVALO").toString(), QString::fromUtf8("Diária"));
}

TEST_F(Cuidados, leavingAGridDropsAnEmptyRowAndPostsAFilledOne)
{
    TCad_NotaMed& f = abre(cps);
    f.NotaMed4->append();
    // With nothing filled in, leaving the grid discards the row. Once CONTROLE is set, the same
    // call posts it, together with the interval the order brought.
    f.SaiDaGradeCuidado(*f.NotaMed4);
    EXPECT_EQ(f.NotaMed4->state(), db::State::Browse);
    EXPECT_EQ(contagem("NOTAMED4"), 0);
    f.NotaMed4->append();
    f.NotaMed4->field("CONTROLE").setValue("P.V.C.");
    f.SaiDaGradeCuidado(*f.NotaMed4);
    EXPECT_EQ(contagem("NOTAMED4"), 1);
    EXPECT_EQ(item("NOTAMED4", "INTERVALO").toString(), "A.C.M.");
    // The gas and the kind of nebulization go into the same pending row: the button fills TIPO and
    // must not lose the gas chosen before. Leaving the grid then posts it.
    f.NebulizacaoClick("GAS", QString::fromUtf8("Oxigênio"));
    f.BotaoNebSimples()->click();
    EXPECT_TRUE(f.BotaoNebSimples()->isEnabled());
    EXPECT_EQ(f.NotaMed10->field("GAS").asString(), QString::fromUtf8("Oxigênio"));
    f.SaiDaGradeCuidado(*f.NotaMed10);
    EXPECT_EQ(item("NOTAMED10", "TIPO").toString(),
              QString::fromUtf8("Nebulização simples c/ sol. fisiologica 0,9% 10 ml"));
}

TEST_F(Cuidados, theSuspendButtonReachesALockedPrescriptionOfAnotherUser)
{
    support::insertRow(db(), "NOTAMED5", {{"PRESCRICAO", n}, {"MONITORIZACAO", "Temperatura"}});
    support::insertRow(db(), "NOTAMEDDIETA", {{"PRESCRICAO", n}, {"DIETA", "Branda"}}, "CODIGO");
    // Printed and by another author, the prescription would be closed to ordinary changes on both
    // counts; suspending must get through all the same.
    db::exec(db(), "UPDATE NOTAMED SET IMPRESSO = 'S', USER1 = 99");
    TCad_NotaMed& f = abre(cps, hoje(15, 20));
    const TCad_NotaMed::GrupoCuidado* monitorizacao = f.GrupoDe(f.NotaMed5);
    ASSERT_NE(monitorizacao, nullptr);
    ASSERT_NE(monitorizacao->suspender, nullptr);
    dialogs.expect(ui::Confirmation, "Deseja realmente Suspender", ui::Button::No);
    monitorizacao->suspender->click();
    EXPECT_TRUE(item("NOTAMED5", "SUSPENSO").isNull());
    dialogs.expect(ui::Confirmation, "Deseja realmente Suspender", ui::Button::Yes);
    monitorizacao->suspender->click();
    EXPECT_EQ(item("NOTAMED5", "SUSPENSO").toString(), "S");
    // The suspension time is the window's clock, 15:20, not the moment the test runs.
    EXPECT_EQ(item("NOTAMED5", "SUSPENSO_DATA").toDateTime(), hoje(15, 20));
    // The edit guard must still be in place and deixa down after the suspension; without the
    // guard, a later edit of the locked prescription would go unchecked.
    EXPECT_TRUE(bool(f.NotaMed5->beforeEdit));
    EXPECT_FALSE(f.deixa);

    // The menu's "Suspender" does the same without the question; a suspended row is left.
    QAction* suspender = f.GrupoDe(f.NotaMedDieta)->menu->actions().at(1);
    EXPECT_EQ(suspender->text(), "Suspender");
    suspender->trigger();
    EXPECT_EQ(db::scalar(db(), "SELECT SUSPENSO FROM NOTAMEDDIETA WHERE PRESCRICAO = :N", {{"N", n}}).toString(), "S");
    // A row already suspended gives false, and the guard must be there on this path too.
    EXPECT_FALSE(f.SuspendeCuidado(*f.NotaMedDieta));
    EXPECT_TRUE(bool(f.NotaMedDieta->beforeEdit));
    // The guard still refuses an ordinary change.
    dialogs.expect(ui::Error, "Impossível modificar. Prescrição após travamento. ");
    EXPECT_THROW(f.NotaMed5->edit(), db::Abort);
}

TEST_F(Cuidados, theSolutionsMenuSuspendsAndTakesBack)
{
    support::insertRow(db(), "NOTAMED12", {{"PRESCRICAO", n}, {"SOLUCAO", "Glicosada 5%"}});
    // Dated yesterday and printed, the prescription can still have solutions suspended and taken
    // back. Two days ago, set further down, is the first date refused.
    db::exec(db(), "UPDATE NOTAMED SET IMPRESSO = 'S', DATAHORA = :D", {{"D", hoje(8).addDays(-1)}});
    TCad_NotaMed& f = abre(cps);
    f.SuspensoSolucaoClick("S");
    EXPECT_EQ(item("NOTAMED12", "SUSPENSO").toString(), "S");
    EXPECT_FALSE(item("NOTAMED12", "SUSPENSO_DATA").isNull());
    f.SuspensoSolucaoClick("N");
    // Taking back stores "N" rather than null, so code looking for active solutions has to accept
    // both.
    EXPECT_EQ(item("NOTAMED12", "SUSPENSO").toString(), "N");
    EXPECT_TRUE(bool(f.NotaMed12->beforeEdit));

    db::exec(db(), "UPDATE NOTAMED SET DATAHORA = :D", {{"D", hoje(8).addDays(-2)}});
    TCad_NotaMed& g = abre(cps);
    dialogs.expect(ui::Error,
                   "Impossivel alterar Prescrição c/ data\ranterior a de ontem. Por favor realize\ruma cópia.");
    EXPECT_THROW(g.SuspensoSolucaoClick("S"), db::Abort);
    EXPECT_EQ(item("NOTAMED12", "SUSPENSO").toString(), "N");
}

TEST_F(Cuidados, theFixedListsAndTheReadOnlySuspension)
{
    TCad_NotaMed& f = abre(cps);
    EXPECT_EQ(coluna(f.DBGrid1(), "CONTROLE")->pickList.size(), 8);
    // The blanks in "2/2 h " and "   NaCl" are part of the list texts; trimming them in the window
    // would break these comparisons.
    EXPECT_EQ(coluna(f.DBGrid9(), "INTERVALO")->pickList.at(3), "2/2 h ");
    EXPECT_EQ(coluna(f.DBGrid10(), "SOLUCAO")->pickList.at(8), "   NaCl");
    EXPECT_EQ(coluna(f.DBGrid4(), "DIETA")->pickList.last(), "Leite Materno");
    for (ui::DBGrid* g : {f.DBGrid1(), f.DBGrid5(), f.DBGrid6(), f.DBGrid7(), f.DBGrid8(), f.DBGrid9()})
        EXPECT_TRUE(coluna(g, "SUSPENSO")->readOnly);
    // Solutions are the exception among the grids checked here: their suspension column can be
    // edited directly.
    EXPECT_FALSE(coluna(f.DBGrid10(), "SUSPENSO")->readOnly);
    f.NotaMed4->append();
    // Text typed in the column is reduced to the stored letter: "SIM" becomes "S" and a lower-case
    // "n" becomes "N".
    f.NotaMed4->field("SUSPENSO").setText("SIM");
    EXPECT_EQ(f.NotaMed4->field("SUSPENSO").asString(), "S");
    f.NotaMed4->cancel();
    f.NotaMed12->append();
    f.NotaMed12->field("SUSPENSO").setText("n");
    EXPECT_EQ(f.NotaMed12->field("SUSPENSO").asString(), "N");
    f.NotaMed12->cancel();
}

}  // namespace
