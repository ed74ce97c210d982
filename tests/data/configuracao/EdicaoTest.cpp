/*
 * Checks what happens when parameters are changed, in the full editor and in the frame that other
 * forms embed. A change passes from the grid or the dataset through the question podeAlterar, gets
 * the user, address and version stamps on post(), and then reaches both the table and the value
 * lists the running program reads. The tests compare these places: the cell shown, the stored row
 * and ValorParametro. Secret names are covered too, as the grid masks their values and the
 * reports' view leaves their rows out.
 */
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "data/configuracao/xBuscaConfiguracao.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "fixtures/Rows.h"

#include "core/xParametros.h"

namespace configuracaotest {
namespace {

class Edicao : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Address, version and user 7 are what the stamps are expected to copy, so they are set
        // before any editor is opened.
        IPMaquina = "10.0.0.15";
        VersaoSistema = "Redoda-1.0.0.0";
        entra(7);
        chave = parametro("VORSTAL", "EVOWEB", "N", "Atendimento");
        segredo = parametro("VORSTAL", "SenhaExterna", "s3gr3d0", "Atendimento");
    }
    void TearDown() override
    {
        // These are globals that outlive the test, so they are emptied for the next one.
        IPMaquina.clear();
        VersaoSistema.clear();
        EditorTest::TearDown();
    }
    // What the grid shows in a column of the row of `key`.
    QString celula(const QString& key, int coluna)
    {
        // Works on the editor the test has opened, so editor() must have been called before. Rows
        // are found by the key in column 0.
        ui::DataGridModel& m = *editor_->DBGrid1->gridModel();
        for (int row = 0; row < m.rowCount(); ++row)
            if (m.data(m.index(row, 0)).toString() == key)
                return m.data(m.index(row, coluna)).toString();
        // A text no cell would hold, so that a missing row cannot be taken for an empty value.
        return "<sem linha>";
    }
    void escreve(const QString& key, int coluna, const QString& texto)
    {
        ui::DataGridModel& m = *editor_->DBGrid1->gridModel();
        for (int row = 0; row < m.rowCount(); ++row)
            if (m.data(m.index(row, 0)).toString() == key) {
                // Writes as an edit in the grid does, but leaves the record unsaved; the test
                // still has to call post().
                m.writeCell(m.index(row, coluna), texto);
                return;
            }
        FAIL() << "no row " << key.toStdString();
    }

    int chave = 0;
    int segredo = 0;
    // The tests hand the editor a function that reads this flag, so the right can change while the
    // editor is open.
    bool direito = false;
};

TEST_F(Edicao, withoutTheChangeRightEditInsertAndDeleteAreRefusedWithTheirWarnings)
{
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    ed.podeAlterar = [this] { return direito; };

    dialogs.expect(ui::Warning, "Usuário não tem acesso para editar.");
    // The refusal comes as the edit begins, so the dataset never leaves Browse and there is
    // nothing to cancel.
    EXPECT_THROW(escreve("EVOWEB", 2, "S"), db::Abort);
    EXPECT_EQ(ed.Config->state(), db::State::Browse);

    dialogs.expect(ui::Warning, "Usuário não tem acesso para editar.");
    EXPECT_THROW(ed.Config->append(), db::Abort);
    EXPECT_EQ(ed.Config->state(), db::State::Browse);

    // The record is chosen first, so the refused deletion concerns a known row.
    ASSERT_TRUE(ed.Config->locate("INDICE", chave));
    dialogs.expect(ui::Warning, "Usuário não tem acesso para excluir.");
    EXPECT_THROW(ed.Config->remove(), db::Abort);

    // The table confirms the refusals: old value, no change stamp, and still the two rows inserted
    // by SetUp.
    EXPECT_EQ(coluna(chave, "VALOR").toString(), "N");
    EXPECT_TRUE(coluna(chave, "USER2").isNull());
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG"), 2);
}

TEST_F(Edicao, secretValuesAreMaskedOnlyForUsersWithoutTheChangeRight)
{
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    ed.podeAlterar = [this] { return direito; };
    EXPECT_EQ(celula("SenhaExterna", 2), "********");
    EXPECT_EQ(celula("EVOWEB", 2), "N");
    // The same open editor shows the value as soon as the right is given, without a reload, so the
    // mask is decided when the cell is read and not when the rows are loaded.
    direito = true;
    EXPECT_EQ(celula("SenhaExterna", 2), "s3gr3d0");
}

TEST_F(Edicao, secretNamesAreRecognisedWhateverTheirCase)
{
    const TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    for (const char* nome : {"SenhaExterna", "ftp_senha", "SafeID_clientSecret", "tokenwhatappgw", "API_KEY",
                             "Nfes_SenhaCertDig", "PASSWORD_SMTP", "tvcanalmed_pass"})
        EXPECT_TRUE(ed.NomeDeSegredo(nome)) << nome;
    // Containing the letters of a marked word is not enough: EtiqMarcSecretariaSaude has "Secret"
    // in it and is no secret, and tvcanalmed_cod differs from the secret tvcanalmed_pass by its
    // ending.
    for (const char* nome : {"EVOWEB", "EtiqMarcSecretariaSaude", "MINUTOSINATIVIDADE", "DiasAlta", "tvcanalmed_cod"}) {
        EXPECT_FALSE(ed.NomeDeSegredo(nome)) << nome;
    }
}

TEST_F(Edicao, theReportsViewOfTheParametersLeavesOutTheRowsOfTheSecretNames)
{
    // The view the SQL reports read and the editor take their marks from the same list of
    // secrets: both must agree on every name.
    const TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    const char* nomes[] = {"SenhaExterna", "ftp_senha",  "SafeID_clientSecret", "tokenwhatappgw", "API_KEY",
                           "Nfes_SenhaCertDig", "PASSWORD_SMTP", "tvcanalmed_pass", "EVOWEB", "EtiqMarcSecretariaSaude",
                           "MINUTOSINATIVIDADE", "DiasAlta", "tvcanalmed_cod", "chaveapi_x", "db_pwd", "SECRETO",
                           "privatekey", "clientkey_nfe", "SafeID_client_id", "passagem"};
    // Raised before each use, so the twenty rows take 901 to 920. The SISTEMA "Relatorios" keeps
    // them apart from the rows of SetUp.
    int indice = 900;
    for (const char* nome : nomes)
        support::insertRow(db(), "EMPRESACONFIG",
                           {{"INDICE", ++indice}, {"PARAMETRO", nome}, {"SISTEMA", "Relatorios"}, {"VALOR", "v"}});
    db().defaultTransaction().commitRetaining();
    for (const char* nome : nomes) {
        // A row the view leaves out gives no result and so a null, while a visible one gives 1.
        const bool visivel = !db::scalar(db(), QStringLiteral("SELECT 1 FROM VW_EMPRESACONFIG WHERE SISTEMA = 'Relatorios' AND PARAMETRO = :P"),
                                         {{QStringLiteral("P"), QString::fromLatin1(nome)}})
                                  .isNull();
        // Compares the two answers with each other and not with a fixed list, so a name may be
        // added to the table without stating whether it is a secret.
        EXPECT_EQ(visivel, !ed.NomeDeSegredo(QString::fromLatin1(nome))) << nome;
    }
}

TEST_F(Edicao, aTypedValueGetsTheChangeStampAndANewRowTheInsertStamp)
{
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    direito = true;
    ed.podeAlterar = [this] { return direito; };
    ed.sistemaDeNovaLinha = [] { return QStringLiteral("Vorstal"); };

    escreve("EVOWEB", 2, "S");
    // Posting the edit must fill the change stamp and leave the insert stamp alone. The column
    // names are easy to mix up: a change goes to USER2, DATAUSER2, IP1 and VERSAO1, a new row to
    // USER1, DATAUSER1, IP and VERSAO.
    ed.Config->post();
    EXPECT_EQ(coluna(chave, "VALOR").toString(), "S");
    EXPECT_EQ(coluna(chave, "USER2").toInt(), 7);
    EXPECT_FALSE(coluna(chave, "DATAUSER2").isNull());
    EXPECT_EQ(coluna(chave, "IP1").toString(), "10.0.0.15");
    EXPECT_EQ(coluna(chave, "VERSAO1").toString(), "Redoda-1.0.0.0");
    EXPECT_TRUE(coluna(chave, "USER1").isNull());
    EXPECT_EQ(ed.Config->field("INDICE").asInteger(), chave);   // back on the same row

    ed.Config->append();
    ed.Config->field("PARAMETRO").setAsString("NOVACHAVE");
    ed.Config->field("VALOR").setAsString("10");
    ed.Config->post();
    // The key is read after post(), and the dataset must already stand on the new row for it to be
    // the right one.
    const int nova = ed.Config->field("INDICE").asInteger();
    EXPECT_EQ(ed.Config->field("PARAMETRO").asString(), "NOVACHAVE");   // the list stands on the new row
    // The code of a new row comes from sistemaDeNovaLinha and is stored in the case it was given.
    EXPECT_EQ(coluna(nova, "SISTEMA").toString(), "Vorstal");
    EXPECT_EQ(coluna(nova, "USER1").toInt(), 7);
    EXPECT_FALSE(coluna(nova, "DATAUSER1").isNull());
    EXPECT_EQ(coluna(nova, "IP").toString(), "10.0.0.15");
    EXPECT_EQ(coluna(nova, "VERSAO").toString(), "Redoda-1.0.0.0");
    EXPECT_TRUE(coluna(nova, "USER2").isNull());
}

// A value stored on the company form applies at once on this workstation: the program
// reads it without a new login; a row of another program leaves this one's values alone.
TEST_F(Edicao, aStoredValueOfTheProgramInUseAppliesAtOnce)
{
    // The cache as the login left it.
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR"), QStringLiteral("EVOWEB")};
    // The two lists run in parallel: EVOWEB is at position 1 and so is its value "N". They must be
    // set together, with the same length.
    VetorConfigVal = QStringList{QStringLiteral("1"), QStringLiteral("N")};
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    direito = true;
    ed.podeAlterar = [this] { return direito; };
    escreve("EVOWEB", 2, "S");
    ed.Config->post();
    EXPECT_EQ(ValorParametro("EVOWEB"), "S");

    // From here on new rows belong to another program, so the post below must not reach the lists.
    ed.sistemaDeNovaLinha = [] { return QStringLiteral("OUTRO"); };
    ed.Config->append();
    ed.Config->field("PARAMETRO").setAsString("OUTRACHAVE");
    ed.Config->field("VALOR").setAsString("10");
    ed.Config->post();
    // The second argument is returned when the name is not in the lists, which shows that the new
    // key was not added.
    EXPECT_EQ(ValorParametro("OUTRACHAVE", "vazio"), "vazio");
    // The lists are globals, so the parameters added for this test are taken out again.
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
}

// Typed into the company's list as the user does (a click on the value's cell, the value,
// Enter, a move to the next row), a parameter of the program in use applies at once: the
// receipts read it on this workstation without a new login.
TEST_F(Edicao, aValueTypedInTheListAppliesAtOnce)
{
    // Inserted before the editor is opened, so that the row is in the list it loads.
    parametro("VORSTAL", "ReciboControlado2", "N", "Atendimento");
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR"), QStringLiteral("ReciboControlado2")};
    VetorConfigVal = QStringList{QStringLiteral("1"), QStringLiteral("N")};
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    direito = true;
    ed.podeAlterar = [this] { return direito; };
    QApplication::setActiveWindow(&ed);
    // Without an active window there may be no focus widget, and the key presses below are sent to
    // the one that has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    ui::DBGrid& grade = *ed.DBGrid1;
    ui::DataGridModel& m = *grade.gridModel();
    int linha = -1;
    for (int row = 0; row < m.rowCount(); ++row)
        if (m.data(m.index(row, 0)).toString() == QLatin1String("ReciboControlado2"))
            linha = row;
    // Stops here if the row is not listed, as a negative row would give no cell to click.
    ASSERT_GE(linha, 0);
    const QRect celula = grade.visualRect(m.index(linha, 2));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    // F2 opens the cell's editor, which takes the focus, so the later keys ask for the focus
    // widget again each time. Ctrl+A selects the old "N" so that "S" replaces it and is not added
    // to it. Return ends the cell, and the move down leaves the row.
    QTest::keyClick(grade.viewport(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("S"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Nothing here calls post(), so being in Browse shows that leaving the row saved it.
    EXPECT_EQ(ed.Config->state(), db::State::Browse);
    EXPECT_EQ(ValorParametro("ReciboControlado2"), "S");
    // Another connection sees just what has been committed, so this proves more than a stored row
    // in the editor's own transaction.
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'ReciboControlado2'")
                  .toString(),
              QStringLiteral("S"));
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
}

TEST_F(Edicao, aRowWithoutKeyIsRefusedByTheList)
{
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    ed.Config->append();
    ed.Config->field("VALOR").setAsString("10");
    // Any exception will do, since what matters is that the row is refused and the table keeps its
    // two rows.
    EXPECT_ANY_THROW(ed.Config->post());
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG"), 2);
}

TEST_F(Edicao, theFrameShowsTheHostsCodeAndStampsOnlyTheCodeOfANewRow)
{
    parametro("CONVENIO12", "CARENCIA", "30", "Plano");
    parametro("CONVENIO13", "CARENCIA", "60", "Plano");
    TBuscaConfiguracao frame;
    // The frame must be shown before visibility is checked: a child of a hidden widget is not
    // visible either, so the two checks below would pass without proving anything.
    frame.show();
    frame.LoadParametro("CONVENIO12");
    EXPECT_EQ(frame.codigo(), "CONVENIO12");
    ASSERT_EQ(frame.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(frame.TreeView1->currentItem(), nullptr);
    EXPECT_FALSE(frame.btnAuditoria->isVisible());
    EXPECT_FALSE(frame.RadioGroup1->isVisible());
    // CONVENIO13 has a parameter of the same name, so a single record shows that the list is
    // limited to the host's code.
    ASSERT_EQ(frame.Config->recordCount(), 1);

    frame.Config->edit();
    frame.Config->field("VALOR").setAsString("45");
    frame.Config->post();
    const int existente = frame.Config->field("INDICE").asInteger();
    EXPECT_EQ(coluna(existente, "VALOR").toString(), "45");
    // User 7 is logged in, yet the frame leaves the change stamp empty, where the full editor
    // would fill it.
    EXPECT_TRUE(coluna(existente, "USER2").isNull());

    frame.Config->append();
    frame.Config->field("PARAMETRO").setAsString("LIMITE");
    frame.Config->post();
    const int nova = frame.Config->field("INDICE").asInteger();
    // The new row takes the code given to LoadParametro, without which it would not belong to the
    // plan shown. The insert stamp stays empty as well.
    EXPECT_EQ(coluna(nova, "SISTEMA").toString(), "CONVENIO12");
    EXPECT_TRUE(coluna(nova, "USER1").isNull());
    EXPECT_EQ(frame.Config->recordCount(), 2);
}

}  // namespace
}  // namespace configuracaotest
