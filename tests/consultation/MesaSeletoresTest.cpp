// The lookups behind the account and request grids of the desk, Enter walking the
// procedure grid, the include buttons, and what the kit lookup is opened with.
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MesaFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "consultation/xIncluirPacote.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

constexpr int kTabela = 1;
constexpr int kMoeda = 5;

// Sets up a plan, a price table, a currency and two procedures, then drives the desk's item and
// request grids with prepared answers for the modal lookups. A test registers an answer, triggers
// a button, a key or a handler, and checks the dataset and the stored rows. An answer stays in
// force until another replaces it, so later openings of the same dialog reuse it.
class MesaSeletores : public MesaTest {
protected:
    QVariantMap colunasConvenio() const override
    {
        // The plan refers to the price table and the currency by number, so these values must
        // agree with the rows written by preparaBanco().
        return {{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}, {"FROMCONVENIO", 3}, {"TABHON", kTabela},
                {"TABTAXA", kTabela}, {"TABCBHPM", 0}, {"MOETABHON", kMoeda}, {"MOETABTAXA", kMoeda},
                {"MOETABEXAME", kMoeda}, {"MOETABRX", kMoeda}, {"MOEDATABTOM", kMoeda}, {"FORMULA", 0}};
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabela}, {"DESCRICAO", "AMB"}, {"PADRAO", "4"}});
        // The currency is valid from 2000 to 2100, so the value applies on whatever day within
        // that span the tests run.
        support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", kMoeda}, {"A_NOME", "MOEDA"}, {"A_VALOR", 0.5},
                                               {"A_INICIO", dia(QDate(2000, 1, 1))}, {"A_FIM", dia(QDate(2100, 1, 1))}});
    }
    void ligaRegras() override
    {
        LigaRegrasAtendimento(*Dados);
        LigaRegrasItensConta(*Dados);
        LigaRegrasAgenda(*Dados);
    }
    void SetUp() override
    {
        MesaTest::SetUp();
        // Both procedures are active and belong to the plan's own table. Tests tell them apart by
        // code: 10101012 usually comes first and 40304361 is the replacement or the second item.
        for (const char* c : {"10101012", "40304361"})
            support::insertRow(db(), "SERVICOS", {{"A_CODAMB", c}, {"A_NOME", QString("PROCEDIMENTO ") + c},
                                                  {"TABELA", kTabela}, {"ATIVO", "S"}, {"A_MINIMO", 0},
                                                  {"A_MAXIMO", 150}, {"CH", 10.0}, {"CO", 0.0}, {"A_FILME", 0.0},
                                                  {"A_TIPO", "C"}});
        // A professional who bills: the account pages take new items from the desk.
        db::exec(db(), "UPDATE MEDICOS SET FATURISTA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        // The flag was changed by direct SQL, so the dataset is closed to make its next opening
        // read the new value.
        Dados->PesquisaMed->close();
        // 1899-12-30 is the zero day of this date format, so the value stands for a time alone,
        // ten o'clock.
        codigocps = atendimento({{"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
        posiciona(codigocps);
    }
    void TearDown() override
    {
        // The procedure lookup is shared between openings and tied to this test's data module, so
        // it is destroyed before the base fixture is taken down.
        DestroiConsultaProc();
        MesaTest::TearDown();
    }
    // The procedure lookup answers with the catalogue row of `codigo`.
    void escolheProcedimento(const QString& codigo)
    {
        // The lookup's list is searched by its numeric key, so the code is translated into
        // CODIGOSERV first.
        const int servico =
            db::scalar(db(), "SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = :C", {{"C", codigo}}).toInt();
        // The function runs when the dialog opens, not here. It notes the starting letter the desk
        // passed, moves to the wanted row and accepts it.
        modal.answer<TConsultaProc>([servico, this](TConsultaProc& f) {
            teclaProcedimento = f.TeclaInicial;
            EXPECT_TRUE(f.Query1->locate("CODIGOSERV", servico));
            f.BitBtn1Click();
        });
    }
    // Returns the position among all the grid's columns, hidden ones included, or -1 when no
    // column has that field.
    int coluna(ui::DBGrid* g, const char* campo)
    {
        const auto& cols = g->columns();
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i]->fieldName == QLatin1String(campo))
                return int(i);
        return -1;
    }
    // The statement must contain the parameter :C, which receives the current attendance. The
    // first column of each row is returned, trimmed so that padding in the stored codes does not
    // disturb a comparison.
    QStringList codigos(const char* sql)
    {
        QStringList l;
        db::Statement st(db());
        st.setSql(QString::fromLatin1(sql));
        st.param("C").setValue(codigocps);
        st.execute();
        while (st.next())
            l << st.value(0).toString().trimmed();
        return l;
    }
    TCad_CPSMed& mesaNoConsumo()
    {
        TCad_CPSMed& m = criaMesa();
        m.PageControl2()->setCurrentWidget(m.tsHonorarios());
        // Changing the page may already have opened the items, so they are opened only if still
        // closed.
        if (!Dados->CPS2->active())
            Dados->CPS2->open();
        return m;
    }
    int codigocps = 0;
    QString teclaProcedimento;
};

TEST_F(MesaSeletores, includeItemPostsTheChosenProcedure)
{
    TCad_CPSMed& m = mesaNoConsumo();
    escolheProcedimento("40304361");
    m.BotaoIncluirItem()->click();
    // The code is read back from the table, and the Browse state below confirms that the item was
    // posted and not left in editing.
    EXPECT_EQ(codigos("SELECT CODIGOAMB FROM CPS2 WHERE CODIGOCPS2 = :C ORDER BY INDICE"), QStringList{"40304361"});
    EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);

    // Nothing chosen, nothing posted.
    modal.result<TConsultaProc>(QDialog::Rejected);
    // The refused dialog must leave the single earlier item, hence the size of 1.
    m.IncluirCPSClick();
    EXPECT_EQ(codigos("SELECT CODIGOAMB FROM CPS2 WHERE CODIGOCPS2 = :C ORDER BY INDICE").size(), 1);
}

TEST_F(MesaSeletores, theLookupsOpenOnTheCurrentRowsCode)
{
    TCad_CPSMed& m = mesaNoConsumo();
    escolheProcedimento("40304361");
    m.IncluirCPSClick();
    // The procedure picker of the code column stands on the item's procedure when it shows.
    QString mostrado;
    // Notes the row the lookup stands on when it shows, then rejects it, so the item keeps its
    // code through the later openings.
    modal.answer<TConsultaProc>([&](TConsultaProc& f) {
        mostrado = f.Query1->field("A_CODAMB").asString().trimmed();
        return int(QDialog::Rejected);
    });
    // The selected column decides which lookup the edit button opens: the procedures for
    // CODIGOAMB, the professionals for A_MEDICOS.
    m.GridProcedimento()->setSelectedIndex(coluna(m.GridProcedimento(), "CODIGOAMB"));
    m.GridProcedimentoEditButtonClick();
    EXPECT_EQ(mostrado, "40304361");
    // "Incluir Item (INS)" too; the next showing without an item opens as the list comes.
    mostrado.clear();
    // The variable was just cleared and the same answer is still registered, so a matching code
    // can only come from this new opening.
    m.IncluirCPSClick();
    EXPECT_EQ(mostrado, "40304361");
    // A code beyond the list's first rows is searched for.
    for (int i = 0; i < 60; ++i)
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", QString::number(20000000 + i)}, {"A_NOME", QString("AAA %1").arg(i)},
                                              {"TABELA", kTabela}, {"ATIVO", "S"}, {"A_TIPO", "C"}});
    mostrado.clear();
    m.IncluirCPSClick();
    EXPECT_EQ(mostrado, "40304361");
    // The professional picker on the item's professional.
    int medico = 0;
    modal.answer<TConsulta>([&](TConsulta& f) {
        medico = f.Query1->field("A_MEDICOS").asInteger();
        return int(QDialog::Rejected);
    });
    // The item is given another professional, so the picker cannot pass merely by standing on the
    // usual one.
    db::exec(db(), "UPDATE CPS2 SET A_MEDICOS = :M WHERE CODIGOCPS2 = :C", {{"M", kOutroMedico}, {"C", codigocps}});
    // The update went past the dataset, which must reread the row before the picker uses it.
    Dados->CPS2->refresh();
    m.GridProcedimento()->setSelectedIndex(coluna(m.GridProcedimento(), "A_MEDICOS"));
    m.GridProcedimentoEditButtonClick();
    EXPECT_EQ(medico, kOutroMedico);
    // The shared lookup belongs to this test's data module.
    DestroiConsulta();
}

TEST_F(MesaSeletores, aLetterInTheCodeColumnOpensTheLookupFromThatLetter)
{
    TCad_CPSMed& m = mesaNoConsumo();
    escolheProcedimento("10101012");
    m.IncluirCPSClick();
    m.GridProcedimento()->setSelectedIndex(coluna(m.GridProcedimento(), "CODIGOAMB"));
    escolheProcedimento("40304361");
    // A real key event goes through the grid, so this also covers the path from the widget to the
    // handler. The letter arrives in the lookup as "H".
    QTest::keyClick(m.GridProcedimento(), Qt::Key_H);
    EXPECT_EQ(teclaProcedimento, "H");
    EXPECT_EQ(Dados->CPS2->state(), db::State::Edit);
    EXPECT_EQ(Dados->CPS2->field("CODIGOAMB").asString(), "40304361");
    // The lookup fills the code but leaves the row in editing, so the test posts it. The single
    // code read back shows that the item was changed and no second one was added.
    Dados->CPS2->post();
    EXPECT_EQ(codigos("SELECT CODIGOAMB FROM CPS2 WHERE CODIGOCPS2 = :C"), QStringList{"40304361"});

    // In a column without a lookup the letter is the grid's own.
    m.GridProcedimento()->setSelectedIndex(coluna(m.GridProcedimento(), "QUANTIDADE"));
    // False means the key was not consumed, so the grid goes on to handle it.
    EXPECT_FALSE(m.GridProcedimentoKeyDown(Qt::Key_H));
}

TEST_F(MesaSeletores, enterWalksTheEditableColumnsAndTheLastOneStoresTheItem)
{
    TCad_CPSMed& m = mesaNoConsumo();
    escolheProcedimento("10101012");
    m.IncluirCPSClick();
    escolheProcedimento("40304361");
    m.IncluirCPSClick();
    // Back to the first item, 10101012, whose quantity is changed but not posted, leaving the
    // storing to the Enter key.
    Dados->CPS2->first();
    Dados->CPS2->edit();
    Dados->CPS2->field("QUANTIDADE").setValue(3);
    ui::DBGrid* g = m.GridProcedimento();
    // Read-only names are stepped over.
    g->setSelectedIndex(coluna(g, "CODIGOAMB"));
    // True means Enter was consumed. The jump goes from the code directly to A_MEDICOS, over the
    // read-only columns between them.
    EXPECT_TRUE(m.GridProcedimentoKeyPress(Qt::Key_Return));
    EXPECT_EQ(g->selectedIndex(), coluna(g, "A_MEDICOS"));
    g->setSelectedIndex(coluna(g, "QUANTIDADE"));
    // From QUANTIDADE the selection moves to VALOR and the row stays in editing, since an editable
    // column still follows.
    m.GridProcedimentoKeyPress(Qt::Key_Return);
    EXPECT_EQ(g->selectedIndex(), coluna(g, "VALOR"));
    EXPECT_EQ(Dados->CPS2->state(), db::State::Edit);
    // VALOR is the last editable column, so this Enter posts the row and moves on to the other
    // item.
    m.GridProcedimentoKeyPress(Qt::Key_Return);
    EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);
    EXPECT_EQ(g->selectedIndex(), coluna(g, "CODIGOAMB"));   // the first visible column
    EXPECT_EQ(Dados->CPS2->field("CODIGOAMB").asString(), "40304361");   // the last item
    // Read from the table by code, because the dataset now stands on the other item.
    EXPECT_EQ(db::scalar(db(), "SELECT QUANTIDADE FROM CPS2 WHERE CODIGOAMB = '10101012'").toInt(), 3);
}

TEST_F(MesaSeletores, includeExamNeedsTheCodeColumnAndABrowsedRequestList)
{
    TCad_CPSMed& m = criaMesa();
    Dados->CPS6->open();
    // An empty list stands on its code column.
    escolheProcedimento("40304361");
    m.IncluirExameClick();
    EXPECT_EQ(codigos("SELECT CODIGOAMB FROM CPS6 WHERE CODIGOCPS6 = :C"), QStringList{"40304361"});
    // With PROCEDIMENTO selected the button must not open the lookup, so the count below stays at
    // the one opening made from the code column.
    m.DBGrid3()->setSelectedIndex(coluna(m.DBGrid3(), "PROCEDIMENTO"));
    m.IncluirExameClick();   // another column: nothing asked
    EXPECT_EQ(modal.count<TConsultaProc>(), 1);
    // The include button is off while a request is being edited and comes back once the edit is
    // cancelled.
    Dados->CPS6->edit();
    EXPECT_FALSE(m.IncluirExame()->isEnabled());
    Dados->CPS6->cancel();
    EXPECT_TRUE(m.IncluirExame()->isEnabled());

    // F1 on a request being typed replaces it by a fresh one with the chosen code.
    Dados->CPS6->append();
    Dados->CPS6->field("PROCEDIMENTO").setValue("RASCUNHO");
    m.DBGrid3()->setSelectedIndex(coluna(m.DBGrid3(), "CODIGOAMB"));
    escolheProcedimento("10101012");
    EXPECT_TRUE(m.DBGrid3KeyDown(Qt::Key_F1));
    // F1 passes no starting letter, unlike a letter typed in the grid.
    EXPECT_EQ(teclaProcedimento, "");
    // The chosen code sits in a new row that is not posted yet, and the draft text is gone with
    // the row it was typed in.
    EXPECT_EQ(Dados->CPS6->state(), db::State::Insert);
    EXPECT_TRUE(Dados->CPS6->field("PROCEDIMENTO").asString() != "RASCUNHO");
    EXPECT_EQ(Dados->CPS6->field("CODIGOAMB").asString(), "10101012");
    // Drops the pending row so that the test does not end with an open insertion.
    Dados->CPS6->cancel();
}

TEST_F(MesaSeletores, theKitLookupShowsThePlansValuesOnlyUnderItsParameter)
{
    db::exec(db(), "UPDATE EMPRESAS SET PACOTEATIVO = 'S'");
    // The company row was changed by SQL, so it is reopened before a desk is created on it.
    Dados->Empresas->close();
    Dados->Empresas->open();
    for (const char* valor : {"S", "N"}) {
        limpaParametros();
        parametro("ExibirValorPacoteKit", valor);
        // Each pass starts with a new desk, so the lookup of the first pass cannot carry its value
        // into the second.
        mesa.reset();
        TCad_CPSMed& m = criaMesa();
        posiciona(codigocps);
        modal.result<TIncluirPacote>(QDialog::Rejected);
        m.SpeedButton9Click();
        ASSERT_TRUE(m.IncluirPacote());
        // The parameter "S" gives 1 and "N" gives 0.
        EXPECT_EQ(m.IncluirPacote()->ConvenioKit, QLatin1String(valor) == QLatin1String("S") ? 1 : 0) << valor;
        EXPECT_EQ(m.IncluirPacote()->LancamentoKit, QDate::currentDate());
    }
}

// The desk's grids head every column with a caption, never its column name, and a title
// is never cut by its column's width.
TEST_F(MesaSeletores, everyGridColumnHasACaptionThatFits)
{
    TCad_CPSMed& m = criaMesa();
    const QList<ui::DBGrid*> grades = m.findChildren<ui::DBGrid*>();
    ASSERT_FALSE(grades.isEmpty());
    for (ui::DBGrid* g : grades) {
        // Measured with the header's own font, because the title is drawn there and not in the
        // cells.
        const QFontMetrics titulo(g->horizontalHeader()->font());
        for (int i = 0; i < int(g->columns().size()); ++i) {
            const ui::GridColumn& c = *g->columns()[size_t(i)];
            const QString texto = g->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            // Adds the grid, the field and the caption to a failure message, as one loop covers
            // all the grids.
            SCOPED_TRACE((g->objectName() + " " + c.fieldName + " '" + texto + "'").toStdString());
            // A column can be hidden by its own flag or by the view, and in both cases its caption
            // is not seen.
            if (!c.visible || g->isColumnHidden(i))
                continue;
            // A column name shown as it is stored, in capitals ("CID" and "IP" are words).
            if (c.fieldName.size() > 3 && c.fieldName == c.fieldName.toUpper()) {
                // The comparison is case-sensitive: for a field QUANTIDADE the caption
                // "Quantidade" passes and "QUANTIDADE" fails.
                EXPECT_NE(texto, c.fieldName);
            }
            // Only columns without a set width are measured. Those with an explicit one are left
            // out of this check.
            if (c.width <= 0) {
                EXPECT_GE(g->columnWidth(i), titulo.horizontalAdvance(texto));
            }
        }
    }
}

}  // namespace WS_UNIDADE
}  // namespace
