// The rules every catalogue row passes through: defaults, checks, derived columns, the
// standard-table lock and the delete checks.
#include <QPushButton>

#include "CatalogoFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Database.h"

namespace catalogotest {
namespace {

// Tests pick the user's rights first, seed rows with servico(), then open the form with abre() and
// drive its Servicos dataset as the screen would. Stored results are read back with coluna() by
// CODIGOSERV, so a rule has to reach the database and not only the field.
class ServicosRegras : public CatalogoTest {
protected:
    db::Field& campo(const char* nome) { return form->Servicos->field(QString::fromLatin1(nome)); }
    // Runs one statement outside the form's datasets. Map keys are the parameter names without the
    // colon, so "C" fills :C. The commit is a retaining one: the change becomes permanent while
    // the default transaction stays open for the datasets that use it.
    void executa(const QString& sql, const QVariantMap& parametros = {})
    {
        db::Statement q(db());
        q.setSql(sql);
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            q.param(it.key()).setValue(it.value());
        q.execute();
        db().defaultTransaction().commitRetaining();
    }
    // Sets the flag directly in USUARIOS, so the Vendedor dataset still holds the old row. Closing
    // and reopening it fetches the new value, and the locate puts it back on the logged user,
    // since a reopened dataset does not keep its position.
    void superAcesso()
    {
        executa("UPDATE USUARIOS SET SUPERACESSO = 'S' WHERE CODIGO = :C", {{"C", Dados->UsuarioLogado()}});
        const int codigo = Dados->UsuarioLogado();
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        Dados->Vendedor->locate("CODIGO", codigo);
    }
    // Shared by the two kinds of user who may repeat a code; the caller sets up the user first.
    // The message still appears, but the setter does not throw and the typed value stays in the
    // field. The row is never posted.
    void duplicaAposMensagem()
    {
        servico("10101012");
        abre();
        form->Servicos->append();
        dialogs.expect(ui::Error, "Codigo já Cadastrado\rPROCEDIMENTO 10101012");
        campo("A_CODAMB").setValue("10101012");
        EXPECT_EQ(campo("A_CODAMB").asString(), "10101012");
    }
    // Appends and posts a row with only code and name, leaving everything else to the defaults.
    // The returned key is read after the post, so it relies on the dataset still standing on the
    // new row.
    int novo(const QString& codigo, const QString& nome)
    {
        form->Servicos->append();
        campo("A_CODAMB").setValue(codigo);
        campo("A_NOME").setValue(nome);
        form->Servicos->post();
        return campo("CODIGOSERV").asInteger();
    }
};

TEST_F(ServicosRegras, newRowTakesTheDefaultsAndTheNameAsShortDescription)
{
    entraMestre();
    servico("10101012", {{"CH", 7.0}});
    abre();
    form->Servicos->edit();   // CH 7 is the previous CH of that row, not of the new one
    form->Servicos->cancel();
    form->Servicos->append();
    campo("A_CODAMB").setValue("20202020");
    campo("A_NOME").setValue("CONSULTA EM CONSULTORIO NO HORARIO NORMAL OU PREESTABELECIDO");
    // A typed short description does not survive: the post replaces it with the first 30
    // characters of A_NOME, which here end in the middle of HORARIO.
    campo("A_RESUMO").setValue("DIGITADO");
    form->Servicos->post();
    const int id = campo("CODIGOSERV").asInteger();
    EXPECT_EQ(campo("A_CODAMB").asString(), "20202020");   // the list stands on the new row
    EXPECT_EQ(coluna(id, "A_RESUMO").toString(), "CONSULTA EM CONSULTORIO NO HOR");
    const std::pair<const char*, QVariant> esperados[] = {
        {"TABELA", kTabela}, {"A_TIPO", "T"},    {"GRUPOSUS", "00"}, {"EMPRESA", "1"},  {"A_SEXO", "A"},
        {"A_MINIMO", 0},     {"A_MAXIMO", 125},  {"A_VEZES", 999},   {"FATOR", 1.0},    {"UTI", "S"},
        {"CC", "S"},         {"PACOTE", "N"},    {"PACOTE1", "N"},   {"ATIVO", "S"},    {"GRUPO", "0"},
        {"CH", 0.0},         {"CH_ANTIGO", 0.0}, {"ORDEM", 200},     {"CODIGO", "1"},
    };
    // Both sides are compared as text, so a column may come back as another numeric type than the
    // literal: 0 and 0.0 both read "0".
    for (const auto& [nome, valor] : esperados)
        EXPECT_EQ(coluna(id, nome).toString(), valor.toString()) << nome;
}

TEST_F(ServicosRegras, tableOfTypeHMakesHonoraryRows)
{
    entraMestre();
    // The type belongs to the fee table and is changed before the form opens. novo() sets no
    // A_TIPO, so the H and its print order 5000 can only come from the table.
    executa("UPDATE TABELAHON SET TIPO = 'H' WHERE NUMERO = :N", {{"N", kTabela}});
    abre();
    const int id = novo("10101012", "VISITA");
    EXPECT_EQ(coluna(id, "A_TIPO").toString(), "H");
    EXPECT_EQ(coluna(id, "ORDEM").toInt(), 5000);
}

TEST_F(ServicosRegras, printOrderFollowsTheTypeAtEveryPost)
{
    entraMestre();
    const struct {
        const char* tipo;
        int ordem;
    } casos[] = {{"H", 5000}, {"X", 2000}, {"E", 1100}, {"Z", 5000}};
    // Each row starts with ORDEM 1300, which is none of the expected values, so a post that left
    // the column alone would show. The rows are seeded rather than typed because the field check
    // refuses Z, which must still get 5000 when found in old data.
    for (const auto& c : casos) {
        const QString codigo = QStringLiteral("3000000") + QLatin1Char(c.tipo[0]);
        servico(codigo, {{"A_TIPO", c.tipo}, {"ORDEM", 1300}});
    }
    abre();
    for (const auto& c : casos) {
        ASSERT_TRUE(form->Servicos->locate("A_TIPO", c.tipo));
        form->Servicos->edit();
        // Any change will do; CH is used because it has no part in the print order. The type
        // itself is not touched, which shows that the order is recomputed at the post and not when
        // A_TIPO changes.
        campo("CH").setValue(3.0);
        form->Servicos->post();
        EXPECT_EQ(coluna(campo("CODIGOSERV").asInteger(), "ORDEM").toInt(), c.ordem) << c.tipo;
    }
}

TEST_F(ServicosRegras, editingKeepsThePreviousCH)
{
    entraMestre();
    const int id = servico("10101012", {{"CH", 7.0}});
    abre();
    form->Servicos->edit();
    campo("CH").setValue(9.0);
    form->Servicos->post();
    // CH goes from 7 to 9, and the value from before the edit moves to CH_ANTIGO.
    EXPECT_DOUBLE_EQ(coluna(id, "CH_ANTIGO").toDouble(), 7.0);
    EXPECT_EQ(coluna(id, "A_CODIGO").toInt(), 1);
}

TEST_F(ServicosRegras, assistantCodesStoreNoAssistantsAndTheirDegree)
{
    entraMestre();
    abre();
    form->Servicos->append();
    campo("A_CODAMB").setValue("17120020");
    // The degree is filled as soon as the code is set, before any post. The number of assistants
    // is different: the 2 typed below is accepted and turned into 0 only when the row is posted.
    EXPECT_EQ(campo("GRAUPARTICIPACAO").asString(), "02");
    campo("A_NOME").setValue("PRIMEIRO AUXILIAR");
    campo("A_AUXILIO").setValue(2);
    form->Servicos->post();
    EXPECT_EQ(campo("A_AUXILIO").asInteger(), 0);
}

TEST_F(ServicosRegras, duplicateCodeIsRefusedForAPlainUser)
{
    direitos("S", "S", "S");
    servico("10101012");
    abre();
    form->Servicos->append();
    dialogs.expect(ui::Error, "Codigo já Cadastrado\rPROCEDIMENTO 10101012");
    // For a plain user the message is followed by an abort inside the setter. Full rights on the
    // screen do not help, and the field of the appended row stays null.
    EXPECT_THROW(campo("A_CODAMB").setValue("10101012"), db::Abort);
    EXPECT_TRUE(campo("A_CODAMB").isNull());
}

TEST_F(ServicosRegras, duplicateCodePassesAfterTheMessageForTheMasterUser)
{
    entraMestre();
    duplicaAposMensagem();
}

TEST_F(ServicosRegras, duplicateCodePassesAfterTheMessageWithSuperAccess)
{
    direitos("S", "S", "S");
    // Must come after direitos(): the user keeps plain rights and only the SUPERACESSO flag makes
    // the difference from the refused case.
    superAcesso();
    duplicaAposMensagem();
}

TEST_F(ServicosRegras, standardTableRefusesInsertAndDeleteEvenForMasterButLetsHimEdit)
{
    entraMestre();
    const int id = servico("10101012", {}, kPadrao);
    abre(kPadrao);
    dialogs.expect(ui::Error, "Não é permitido incluir tabela padrão do sistema!");
    EXPECT_THROW(form->Servicos->append(), db::Abort);
    dialogs.expect(ui::Error, "Não é permitido excluir proecedimento na tabela padrão do sistema!");
    EXPECT_THROW(form->Servicos->remove(), db::Abort);
    // Both refusals leave the dataset on the seeded row, so this edit lands on the row whose id is
    // checked at the end.
    form->Servicos->edit();
    campo("CH").setValue(4.0);
    form->Servicos->post();
    EXPECT_DOUBLE_EQ(coluna(id, "CH").toDouble(), 4.0);
}

TEST_F(ServicosRegras, standardTableRefusesEditForAPlainUser)
{
    direitos("S", "S", "S");
    servico("10101012", {}, kPadrao);
    abre(kPadrao);
    dialogs.expect(ui::Error, "Não é permitido modificar tabela padrão do sistema!");
    // The refusal comes at edit(), before a field can be touched. The master user passes this same
    // point.
    EXPECT_THROW(form->Servicos->edit(), db::Abort);
}

TEST_F(ServicosRegras, fieldChecks)
{
    entraMestre();
    servico("10101012");
    abre();
    const QString soSN = "Só é permitido \"S\" ou \"N\" para o valor do campo";
    // An empty mensagem means that no dialog is expected, and tipo is then ignored. ATIVO = "X" is
    // therefore a refusal without a message. A_CODINSS takes ten digits or nothing at all.
    const struct {
        const char* campo;
        const char* valor;
        bool aceito;
        ui::MessageKind tipo;
        QString mensagem;
    } casos[] = {
        {"A_CODINSS", "12345678", false, ui::Information, "Atenção! Codigo deve possuir 10 digitos"},
        {"A_CODINSS", "0101010012", true, ui::Information, {}},
        {"A_CODINSS", "", true, ui::Information, {}},
        {"A_TIPO", "Z", false, ui::Error, "Tipo de Procedimento não Permitido"},
        {"A_TIPO", "E", true, ui::Error, {}},
        {"ATIVO", "X", false, ui::Error, {}},
        {"ATIVO", "P", true, ui::Error, {}},
        {"AUTORIZACAO", "", false, ui::Error, soSN},
        {"AUTORIZACAOEMEG", "X", false, ui::Error, soSN},
        {"DHE", "S", true, ui::Error, {}},
        {"SOPARCEIRO", "X", false, ui::Error,
         "Somente são possiveis os seguintes valores:\rS - Atendimentos c/ Obritoriedade do Parceiro\r"
         "N - Não Obrigatório Parceiro\rA - Aviso sobre Parceiro, não Obrigatório"},
        {"SOPARCEIRO", "A", true, ui::Error, {}},
    };
    // All cases share one edit that is never posted. Accepted values stay in the record, so the
    // value to compare with is read again for each case: once A_TIPO has taken "E", that is its
    // current value.
    form->Servicos->edit();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + "=" + c.valor);
        const QVariant antes = campo(c.campo).value();
        if (!c.mensagem.isEmpty())
            dialogs.expect(c.tipo, c.mensagem);
        if (c.aceito) {
            campo(c.campo).setValue(QString::fromLatin1(c.valor));
            EXPECT_EQ(campo(c.campo).asString(), QString::fromLatin1(c.valor));
        } else {
            EXPECT_THROW(campo(c.campo).setValue(QString::fromLatin1(c.valor)), db::Abort);
            // A refused value must leave the field exactly as it was, not empty.
            EXPECT_EQ(campo(c.campo).value(), antes);
        }
    }
}

TEST_F(ServicosRegras, rowUsedByAnAccountIsNotDeleted)
{
    entraMestre();
    for (const char* tabela : {"CPS2", "INTER3"}) {
        SCOPED_TRACE(tabela);
        const int id = servico("10101012");
        support::insertRow(db(), tabela, {{"CODIGOSERV", id}});
        abre();
        // The only dialog expected is the error, so the use in an account is checked before any
        // confirmation is asked. CPS2 and INTER3 each block the deletion on their own.
        dialogs.expect(ui::Error, "Existem procedimentos lançados em conta. Impossível exclusão");
        form->ExcluirClick();
        EXPECT_EQ(support::countRows(db(), "SERVICOS", "CODIGOSERV = :C", {{"C", id}}), 1);
    }
}

TEST_F(ServicosRegras, deleteOfAnInpatientRowIsRefusedByTheDatasetToo)
{
    entraMestre();
    const int id = servico("10101012");
    support::insertRow(db(), "INTER3", {{"CODIGOSERV", id}});
    abre();
    dialogs.expect(ui::Error, "Impossivel Excluir pois já Existem CPS de Internamento utilizando esse codigo");
    // remove() goes around the button and its check. The dataset has its own guard for INTER3,
    // with a different text.
    EXPECT_THROW(form->Servicos->remove(), db::Abort);
}

TEST_F(ServicosRegras, deleteAsksTwiceUnlessSwitchedOff)
{
    entraMestre();
    servico("10101012");
    // Two rows, one for each half of the test: the first deletion leaves 1, the second leaves 0.
    servico("10101020");
    abre();
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    dialogs.expect(ui::Confirmation, "Eliminar o Registro?", ui::Button::Yes);
    form->ExcluirClick();
    EXPECT_EQ(support::countRows(db(), "SERVICOS"), 1);

    // "N" drops only the second question; "Excluir Registro?" is still asked.
    form->PerguntaDel = "N";
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    form->ExcluirClick();
    EXPECT_EQ(support::countRows(db(), "SERVICOS"), 0);
}

TEST_F(ServicosRegras, secondConfirmationRefusedKeepsTheRow)
{
    entraMestre();
    servico("10101012");
    abre();
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    dialogs.expect(ui::Confirmation, "Eliminar o Registro?", ui::Button::No);
    form->Excluir->click();   // the refusal ends the click silently
    EXPECT_EQ(support::countRows(db(), "SERVICOS"), 1);
}

}  // namespace
}  // namespace catalogotest
