/*
 * Works the company form through its own controls and checks the outcome in the stored rows as
 * well as on screen. A typical test logs a user in, opens the form, presses its buttons and reads
 * the columns back with a separate query. The login and the rights row must come before the form
 * is opened, because its activation settles what the user may change. User 1 is the master user
 * and needs no rights row. Calls that end in a refusal are made directly where the test has to
 * catch the Abort itself, after announcing the expected warning to the scripted dialogs.
 */
#include <QColorDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EmpresaFixture.h"
#include "core/xPrimeiraEmpresa.h"
#include "core/xPrograma.h"
#include "GravadorDeCaixas.h"
#include "platform/db/EngineError.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "data/configuracao/xEditorParametros.h"
#include "startup/empresa/xBancoImagensVazio.h"
#include "platform/db/Transaction.h"
#include "data/consulta/pickers/xCaixaCor.h"
#include "fixtures/Rows.h"

namespace empresatest {
namespace {

using Empresa = EmpresaTest;

ui::DBEdit& edit(TEmpresa& f, const char* coluna)
{
    // The form finds the control by its column name, and the cast accepts it only if it is a
    // DBEdit; the failure message names the column.
    auto* e = qobject_cast<ui::DBEdit*>(f.controle(coluna));
    EXPECT_NE(e, nullptr) << coluna;
    return *e;
}

// One login and its expected outcome. habilitado stands both for the enabled button and for
// whether the action gets the record into edit.
struct CasoDireito {
    int usuario;
    const char* alterar;   // null: no rights row
    bool habilitado;
};

TEST_F(Empresa, theChangeButtonFollowsTheMasterUserAndTheMenuProgramsChangeRight)
{
    // User 7 has a row with ALTERAR "N" and is refused, 8 has "S" and may change. Users 1 and 9
    // both lack a row, yet only 1, the master user, may change.
    const CasoDireito casos[] = {{7, "N", false}, {8, "S", true}, {1, nullptr, true}, {9, nullptr, false}};
    for (const CasoDireito& c : casos) {
        SCOPED_TRACE(c.usuario);
        entra(c.usuario, QStringLiteral("USUARIO %1").arg(c.usuario));
        if (c.alterar)
            direito(c.usuario, c.alterar);
        TEmpresa& f = form();
        EXPECT_EQ(f.BtnAlterar->isEnabled(), c.habilitado);
        EXPECT_FALSE(f.BtnGravar->isEnabled());
        // Triggering the action goes round the button, so the record state shows that the refusal
        // doesn't hang on the button alone.
        f.actAlterar->trigger();
        EXPECT_EQ(f.Cadastro->state(), c.habilitado ? db::State::Edit : db::State::Browse);
        // Closes this user's form before the next login, so that the next round starts with a form
        // that has seen only its own user.
        form_.reset();
    }
}

TEST_F(Empresa, withoutTheChangeRightNeitherTheRecordNorAParameterChanges)
{
    entra(7);
    direito(7, "N");
    const int evoweb = parametro("EVOWEB", "N");
    TEmpresa& f = form();

    // A colour picked by a double click would put the record into edit.
    modal.answer<QColorDialog>([](QColorDialog& d) {
        d.setCurrentColor(Qt::red);
        return int(QDialog::Accepted);
    });
    dialogs.expect(ui::Warning, "Usuário não tem acesso para editar.");
    // The handler is called directly rather than through a click, so the Abort that follows the
    // warning reaches the test.
    EXPECT_THROW(f.CorGradeDblClick("CORTITULO"), db::Abort);
    EXPECT_EQ(f.Cadastro->state(), db::State::Browse);
    EXPECT_TRUE(coluna(1, "CORTITULO").isNull());

    f.PageControl1->setCurrentWidget(f.TabParametros);
    ASSERT_TRUE(f.Parametros->Config->active());
    ui::DataGridModel& m = *f.Parametros->DBGrid1->gridModel();
    dialogs.expect(ui::Warning, "Usuário não tem acesso para editar.");
    // The write goes through the grid's model, the same path an edited cell takes; the row is then
    // read by its INDICE to show that "N" still stands.
    EXPECT_THROW(m.writeCell(m.index(0, 2), "S"), db::Abort);
    EXPECT_EQ(db::scalar(db(), "SELECT VALOR FROM EMPRESACONFIG WHERE INDICE = :I", {{"I", evoweb}}).toString(), "N");

    f.PageControl1->setCurrentWidget(f.TabEmpresa);
    EXPECT_FALSE(f.Parametros->Config->active());   // open only while its tab is shown
}

TEST_F(Empresa, whileTheRecordIsEditedParametersAreRefusedAlsoToTheMasterUser)
{
    entra(1, "MESTRE");
    parametro("EVOWEB", "N");
    TEmpresa& f = form();
    f.BtnAlterar->click();
    // The edit state is the precondition of this test: the refusal below comes from it and not
    // from a missing right.
    ASSERT_EQ(f.Cadastro->state(), db::State::Edit);
    f.PageControl1->setCurrentWidget(f.TabParametros);
    ui::DataGridModel& m = *f.Parametros->DBGrid1->gridModel();
    dialogs.expect(ui::Warning, "Usuário não tem acesso para editar.");
    EXPECT_THROW(m.writeCell(m.index(0, 2), "S"), db::Abort);

    f.BtnCancelar->click();
    // The same cell and value are accepted once the edit is cancelled, which pins the earlier
    // refusal on the open edit. After the post, USER2 holds the code of the logged user, 1.
    m.writeCell(m.index(0, 2), "S");
    f.Parametros->Config->post();
    EXPECT_EQ(db::scalar(db(), "SELECT USER2 FROM EMPRESACONFIG").toInt(), 1);
}

TEST_F(Empresa, theSaveWritesTheCompanyByItsCodeAndLeavesAnotherOfTheSameNameUntouched)
{
    entra(1, "MESTRE");
    TEmpresa& f = form();
    ASSERT_EQ(f.Cadastro->field("CODIGO").asInteger(), 1);
    // Moves off the first row, so that a save which fell back to the first company would be
    // noticed.
    f.BtnProximo->click();
    ASSERT_EQ(f.Cadastro->field("CODIGO").asInteger(), 2);

    f.BtnAlterar->click();
    edit(f, "CIDADE").setText("LONDRINA");
    // The list entry holds code and name together; only the code before the dash is stored, so
    // "BA- BAHIA" becomes "BA".
    f.cbUF->setCurrentText("BA- BAHIA");
    f.cbAssinatura->setCurrentIndex(f.cbAssinatura->findText("Não"));
    f.cbExpCPSGlosa->click();
    // Colours keep red in the lowest byte, so 0x0000FF is red and is stored as the decimal text
    // "255". ColorBox2 is left alone, and its column stays null below.
    f.ColorBox1->defineCor(0x0000FF);   // red; the second box stays black
    f.BtnGravar->click();

    EXPECT_EQ(f.Cadastro->state(), db::State::Browse);
    EXPECT_EQ(f.Cadastro->field("CODIGO").asInteger(), 2);   // back on the same row
    EXPECT_EQ(coluna(2, "CIDADE").toString(), "LONDRINA");
    EXPECT_EQ(coluna(2, "UF").toString(), "BA");
    EXPECT_EQ(coluna(2, "ASSINATURA").toString(), "N");
    EXPECT_EQ(coluna(2, "EXPCPSGLOSA").toString(), "N");   // ticked stores "N"
    EXPECT_EQ(coluna(2, "CORRELATORIO").toString(), "255");
    EXPECT_TRUE(coluna(2, "CORRELATORIO1").isNull());
    EXPECT_EQ(coluna(2, "CNPJ").toString(), "11222333000262");

    // Company 1 shares the name of the saved one. Its old city and state and its null columns show
    // that the update was keyed by CODIGO.
    EXPECT_EQ(coluna(1, "CIDADE").toString(), "CURITIBA");
    EXPECT_EQ(coluna(1, "UF").toString(), "PR");
    EXPECT_TRUE(coluna(1, "ASSINATURA").isNull());
    EXPECT_TRUE(coluna(1, "CORRELATORIO").isNull());

    // The whole program sees the change at once.
    ASSERT_TRUE(Dados->Empresas->locate("CODIGO", 2));
    // Read through the shared data module, not the form's own data set, so the save must have
    // refreshed that one too.
    EXPECT_EQ(Dados->Empresas->field("CIDADE").asString(), "LONDRINA");

    f.BtnAlterar->click();
    // Typed text that matches no list entry as written is stored in capitals: "df" becomes "DF".
    f.cbUF->setEditText("df");
    f.BtnGravar->click();
    EXPECT_EQ(coluna(2, "UF").toString(), "DF");
    EXPECT_EQ(coluna(1, "UF").toString(), "PR");
}

TEST_F(Empresa, aNewInstallationGetsCompanyOneOnceNamedOrEmptyAndTheFormCompletesIt)
{
    // What is typed and what is stored: outer blanks are trimmed, 60 letters are cut to 50, and an
    // empty name stays empty.
    const struct {
        QString digitado, gravado;
    } casos[] = {
        {QStringLiteral("  HOSPITAL SÃO LUCAS  "), QStringLiteral("HOSPITAL SÃO LUCAS")},
        {QString(60, QLatin1Char('H')), QString(50, QLatin1Char('H'))},
        {QString(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        db::exec(db(), "DELETE FROM EMPRESAS");
        ASSERT_TRUE(SemEmpresa(db()));
        EXPECT_TRUE(CriaPrimeiraEmpresa(db(), c.digitado));
        EXPECT_FALSE(CriaPrimeiraEmpresa(db(), QStringLiteral("OUTRO NOME")));   // only the first start
        EXPECT_EQ(support::countRows(db(), "EMPRESAS"), 1);
        // A null also reads as empty text, so only this check tells an empty name from a missing
        // one in the third case.
        EXPECT_FALSE(coluna(1, "RAZAOSOCIAL").isNull());
        EXPECT_EQ(coluna(1, "RAZAOSOCIAL").toString(), c.gravado);
    }

    // The unnamed company is the one the form changes and the program reads.
    Dados->Empresas->close();
    // The loop replaced the rows underneath the shared data set, so it is read again. The last
    // case left company 1 with an empty name.
    Dados->Empresas->open();
    entra(1, "MESTRE");
    TEmpresa& f = form();
    ASSERT_EQ(f.Cadastro->field("CODIGO").asInteger(), 1);
    ASSERT_TRUE(f.BtnAlterar->isEnabled());
    f.BtnAlterar->click();
    ASSERT_EQ(f.Cadastro->state(), db::State::Edit);
    edit(f, "CIDADE").setText("SALVADOR");
    f.BtnGravar->click();
    EXPECT_EQ(f.Cadastro->state(), db::State::Browse);
    EXPECT_EQ(coluna(1, "CIDADE").toString(), "SALVADOR");
    EXPECT_EQ(Dados->Empresas->field("CIDADE").asString(), "SALVADOR");
}

TEST_F(Empresa, theCnpjAndTheSecretsCannotBeReadOrTypedInTheForm)
{
    entra(1, "MESTRE");
    TEmpresa& f = form();
    // Editing is switched on first, so a read-only box below is locked by a rule of its own and
    // not because the record is merely being browsed.
    f.BtnAlterar->click();
    EXPECT_TRUE(edit(f, "CNPJ").isReadOnly());
    EXPECT_TRUE(edit(f, "TOKEN").isReadOnly());
    EXPECT_EQ(edit(f, "SENHASMTP").echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit(f, "TOKEN").echoMode(), QLineEdit::Password);
    EXPECT_FALSE(edit(f, "SENHASMTP").isReadOnly());   // typed, never shown
}

TEST_F(Empresa, aCompanyWithoutCnpjTakesItOnceAndChecksIt)
{
    db::exec(db(), "UPDATE EMPRESAS SET CNPJ = NULL WHERE CODIGO = 1");
    // Commits the change but keeps the transaction context, so data sets already open on it stay
    // usable.
    db().defaultTransaction().commitRetaining();
    entra(1, "MESTRE");
    TEmpresa& f = form();
    ASSERT_EQ(f.Cadastro->field("CODIGO").asInteger(), 1);
    f.BtnAlterar->click();
    // The box is open for typing only because the stored CNPJ is null.
    ASSERT_FALSE(edit(f, "CNPJ").isReadOnly());
    // The check digits of 112223330001 are 81, so a number ending in 00 has the right length but
    // fails the check.
    edit(f, "CNPJ").setText("11222333000100");
    dialogs.expect(ui::Warning, "Número de C.N.P.J. Invalido.");
    EXPECT_THROW(f.GravarClick(), db::Abort);   // the program's loop ends the refused save quietly
    // A refused save leaves the record in edit with nothing written, so the user can correct the
    // number and save again.
    EXPECT_EQ(f.Cadastro->state(), db::State::Edit);
    EXPECT_TRUE(coluna(1, "CNPJ").isNull());

    edit(f, "CNPJ").setText("11222333000181");
    f.BtnGravar->click();
    EXPECT_EQ(f.Cadastro->state(), db::State::Browse);
    EXPECT_EQ(coluna(1, "CNPJ").toString(), "11222333000181");
    // The row holds the 14 bare digits, and the punctuation is added only for display.
    EXPECT_EQ(edit(f, "CNPJ").text(), "11.222.333/0001-81");

    f.BtnAlterar->click();
    // Once a number is stored, the next edit finds the box locked.
    EXPECT_TRUE(edit(f, "CNPJ").isReadOnly());
}

TEST_F(Empresa, cancelKeepsAColourBoxWhoseStoredColourIsEmpty)
{
    entra(1, "MESTRE");
    TEmpresa& f = form();
    f.BtnAlterar->click();
    f.ColorBox1->defineCor(0x00FF00);
    f.BtnCancelar->click();
    // The company has no stored colour, so the cancel has nothing to put back and the box keeps
    // the green chosen before it.
    EXPECT_EQ(f.ColorBox1->cor(), 0x00FF00);
    EXPECT_EQ(f.Cadastro->state(), db::State::Browse);
}

// A company code and the image kind its button should open.
struct CasoImagem {
    int codigo;
    const char* tipo;
};

TEST_F(Empresa, coloursShowTheirPortugueseNamesAndKeepTheStoredNames)
{
    // Three stored spellings of a colour: a constant name, a hexadecimal literal that has no name,
    // and a decimal number, where 255 is red.
    db::exec(db(), "UPDATE EMPRESAS SET CORTITULO = 'clBlack', CORDBGRID = '$00A0B0C0', CORSELECAO = 'clSkyBlue', "
                   "CORRELATORIO = '255' WHERE CODIGO = 1");
    db().defaultTransaction().commitRetaining();
    entra(1, "MESTRE");
    TEmpresa& f = form();
    EXPECT_EQ(edit(f, "CORTITULO").text(), QStringLiteral("Preto"));
    EXPECT_EQ(edit(f, "CORDBGRID").text(), QStringLiteral("$00A0B0C0"));   // no name: as stored
    EXPECT_EQ(edit(f, "CORSELECAO").text(), QStringLiteral("Azul-celeste"));
    EXPECT_EQ(f.ColorBox1->currentText(), QStringLiteral("Vermelho"));
    // Goes through the whole list, since a colour without a translation would show its "cl"
    // constant name.
    for (int i = 0; i < f.ColorBox1->count(); ++i)
        EXPECT_FALSE(f.ColorBox1->itemText(i).startsWith(QLatin1String("cl"))) << f.ColorBox1->itemText(i).toStdString();

    f.BtnAlterar->click();
    // Typed in small letters, the Portuguese name is still recognised and stored as clRed. The
    // columns nobody touched must keep their stored spelling and not take over the displayed name.
    edit(f, "CORTITULO").setText("vermelho");
    f.BtnGravar->click();
    EXPECT_EQ(coluna(1, "CORTITULO").toString(), "clRed");
    EXPECT_EQ(coluna(1, "CORSELECAO").toString(), "clSkyBlue");
    EXPECT_EQ(coluna(1, "CORRELATORIO").toString(), "255");
    EXPECT_EQ(edit(f, "CORTITULO").text(), QStringLiteral("Vermelho"));
}

TEST_F(Empresa, theImageTabOpensTheKindOfTheCurrentCompany)
{
    entra(1, "MESTRE");
    // Inserted before the form opens, so that the form's data set reads it. Companies 0 and 1
    // share the kind "empresa", while 2 has its own.
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 0}, {"RAZAOSOCIAL", "MATRIZ"}});
    TEmpresa& f = form();
    for (const CasoImagem& c : {CasoImagem{0, "empresa"}, CasoImagem{1, "empresa"}, CasoImagem{2, "empresa2"}}) {
        ASSERT_TRUE(f.Cadastro->locate("CODIGO", c.codigo));
        f.PageControl1->setCurrentWidget(f.TabEmpresa);
        f.BtnImagem->click();
        EXPECT_EQ(f.BancoImagens->tipoAberto(), c.tipo) << c.codigo;
    }
}

TEST_F(Empresa, economicActivitiesAreListedOnTheirTabAndStoredByTheirDigits)
{
    entra(1, "MESTRE");
    TEmpresa& f = form();
    // The data set follows its tab: closed before the tab is shown, open while it is, closed again
    // once another is chosen.
    EXPECT_FALSE(f.Atividades->active());
    f.PageControl2->setCurrentWidget(f.PageControl2->widget(2));
    ASSERT_TRUE(f.Atividades->active());
    f.Atividades->append();
    // setText takes the value as a user types it, so the punctuation is dropped on the way to the
    // field: "86.10-1-01" is stored as "8610101" and shown with its mask again.
    f.Atividades->field("CODIGO").setText("86.10-1-01");
    f.Atividades->field("DESCRICAO").setAsString("Atividades de atendimento hospitalar");
    f.Atividades->field("TIPO").setAsString("P");
    f.Atividades->post();
    EXPECT_EQ(db::scalar(financeiro(), "SELECT CODIGO FROM CNES_EMPRESA").toString(), "8610101");
    EXPECT_EQ(f.Atividades->field("CODIGO").displayText(), "86.10-1-01");
    f.PageControl2->setCurrentIndex(0);
    EXPECT_FALSE(f.Atividades->active());
}

TEST_F(Empresa, theCatalogueRunsFromTheButtonAndTheTreeShowsItsGroups)
{
    entra(1, "MESTRE");
    TEmpresa& f = form();
    f.PageControl1->setCurrentWidget(f.TabParametros);
    // Starting from zero rows means that the rows counted after the click came from the button.
    ASSERT_EQ(f.Parametros->Config->recordCount(), 0);
    // The message holds a start and an end time, so its exact text can't be scripted. The recorder
    // must exist before the click to receive the box.
    GravadorDeCaixas caixas;
    f.Parametros->BitBtn1->click();

    const int linhas = support::countRows(db(), "EMPRESACONFIG", "UPPER(SISTEMA) = 'VORSTAL'");
    EXPECT_GT(linhas, 0);
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].kind, ui::Information);
    // The lines of the message are parted by carriage returns. The only captured group is the
    // number of items, which must equal the rows found in the table.
    const QRegularExpression texto(QStringLiteral(
        "^Parametros Gerados com sucesso!\\r(\\d+) itens criados,\\rInicio: \\d\\d:\\d\\d:\\d\\d final: \\d\\d:\\d\\d:\\d\\d$"));
    const auto casou = texto.match(caixas.caixas[0].text);
    ASSERT_TRUE(casou.hasMatch()) << caixas.caixas[0].text.toStdString();
    EXPECT_EQ(casou.captured(1).toInt(), linhas);

    const int grupos = db::scalar(db(), "SELECT COUNT(DISTINCT GRUPO) FROM EMPRESACONFIG").toInt();
    EXPECT_EQ(f.Parametros->TreeView1->topLevelItemCount(), grupos + 1);
    EXPECT_EQ(f.Parametros->TreeView1->topLevelItem(0)->text(0), "Todos");
    EXPECT_EQ(f.Parametros->Config->recordCount(), linhas);
    EXPECT_EQ(db::scalar(db(), "SELECT MIN(USER1) FROM EMPRESACONFIG").toInt(), 1);
}

}  // namespace
}  // namespace empresatest

namespace empresatest {
namespace {

// A parameter row inserted in the company form belongs to the running system as the
// program spells its name; under "kDrn" it belongs to "QUARELSOFT".
TEST_F(Empresa, aNewParameterRowTakesTheRunningSystemsCode)
{
    // NomeSistema is shared by the whole program, so the old value is kept here and put back at
    // the end for the tests that follow.
    const QString anterior = NomeSistema;
    const struct {
        const char* nomeSistema;
        const char* sistema;
    } casos[] = {{"Vorstal", "Vorstal"}, {"kDrn", "QUARELSOFT"}, {"KDRN", "QUARELSOFT"}};
    entra(1, "MESTRE");
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nomeSistema);
        // Set before the form opens, so that form and insert work under the same name.
        NomeSistema = QString::fromLatin1(c.nomeSistema);
        TEmpresa& f = form();
        f.PageControl1->setCurrentWidget(f.TabParametros);
        db::DataSet& config = *f.Parametros->Config;
        ASSERT_TRUE(config.active());
        // Rows of earlier rounds stay in the table, so each round uses its own key, NOVACHAVE1
        // first, and finds its row by it.
        const QString chave = QStringLiteral("NOVACHAVE%1").arg(++n);
        config.append();
        config.field("PARAMETRO").setAsString(chave);
        config.field("VALOR").setAsString("S");
        config.post();
        EXPECT_EQ(db::scalar(db(), "SELECT SISTEMA FROM EMPRESACONFIG WHERE PARAMETRO = :P", {{"P", chave}}).toString(),
                  QString::fromLatin1(c.sistema));
        form_.reset();
    }
    NomeSistema = anterior;
}

}  // namespace
}  // namespace empresatest
