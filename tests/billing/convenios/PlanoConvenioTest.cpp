// The plan's own rules: a new plan's defaults, the CNPJ checks, the private and SUS kinds,
// the delete refusals and the change log.
#include "ConveniosFixture.h"

#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace conveniostest {
namespace {

using ui::testing::ScriptedDialogs;

// Exercises the Convenio dataset of the health-plan module as a form would. A typical test
// prepares rows and parameters, gets the module from modulo(), enters edit or append, writes
// fields through plano() and then posts or cancels. Some rules act as soon as a field is written
// and others on post or remove; a refusal shows a dialog, which must be expected beforehand, and
// throws db::Abort. Where storage matters, the tables are read back with coluna or countRows,
// because the dataset alone shows just its own buffer.
class PlanoConvenio : public ConveniosTest {};

// The defaults are in place right after append, before anything is typed, while the blanks around
// the name are removed by the time it is stored.
TEST_F(PlanoConvenio, novoPlanoTomaOsPadroes)
{
    empresa({{"UF", "BA"}});
    // The two codes differ on purpose: MOETABHON, MOEDACOTO and MOETABTAXA are expected to be 1,
    // which is the MOEDAS value and not the row's A_CODMOE of 3.
    support::insertRow(db(), "MOEDASTAB", {{"A_CODMOE", 3}, {"MOEDAS", 1}, {"A_NOME", "REAL"}});
    TDadosConvenios& m = modulo();
    m.Convenio->append();
    // Numbers and texts are compared as strings, so 0 matches "0". CODEMERG is expected as eight
    // blanks, not as an empty text.
    const QVariantMap esperados{{"FORMULA", 0}, {"H", "S"}, {"V", "S"}, {"R", "S"}, {"C", "S"}, {"S", "S"},
                                {"N", "S"}, {"PC_BAIRRO", "1"}, {"PC_CIDADE", "1"}, {"PC_SEXO", "1"},
                                {"PC_MAE", "1"}, {"PC_CEP", "1"}, {"PC_NASC", "1"}, {"EMPRESA", 1},
                                {"LIBERADO", "N"}, {"TRAVAESP", "N"}, {"TRAVAIMP", "N"}, {"HONORARIO", "S"},
                                {"MOSTRAULTPAGTO", "1"}, {"KCA_ULTPAGTO", "0"}, {"CODEMERG", "        "},
                                {"UF", "BA"}, {"UF1", "BA"}, {"PACOTE", "N"}, {"PARTICULAR", "N"},
                                {"REVISAO", 30}, {"AMBULATORIO", "X"}, {"EMERGENCIA", "X"},
                                {"INTERNAMENTO", "X"}, {"CONSULTAUNICA", "N"}, {"ADCAMB", "S"}, {"ADCINT", "S"},
                                {"CODIGO", kMestre}, {"A_CODIGO1", kMestre}, {"MOETABHON", 1}, {"MOEDACOTO", 1},
                                {"MOETABTAXA", 1}};
    for (auto it = esperados.begin(); it != esperados.end(); ++it)
        EXPECT_EQ(m.Convenio->field(it.key()).asString(), it.value().toString()) << it.key().toStdString();
    // These fields are checked by type: the film value as a number, and the limits by their time
    // alone, whatever date they carry.
    EXPECT_DOUBLE_EQ(plano("FILME").asFloat(), 21.70);
    EXPECT_EQ(plano("NORMAL1").asDateTime().time(), QTime(22, 0));
    EXPECT_EQ(plano("NORMAL2").asDateTime().time(), QTime(6, 59));
    EXPECT_EQ(plano("SABADO1").asDateTime().time(), QTime(14, 0));
    EXPECT_EQ(plano("SABADO2").asDateTime().time(), QTime(0, 0));
    EXPECT_FALSE(plano("DATA1").isNull());

    plano("A_NOME").setValue(QStringLiteral("  NOVO PLANO  "));
    m.Convenio->post();
    // The plan's number is read from the dataset after the post and then used to find the stored
    // row.
    const int codigo = plano("CONVENIO").asInteger();
    EXPECT_EQ(coluna("CONVENIO", "A_NOME", "CONVENIO", codigo).toString(), QStringLiteral("NOVO PLANO"));
}

// The currency table is not empty, but its one row has MOEDAS 2. The default has to stay null and
// not fall back on that row.
TEST_F(PlanoConvenio, semMoedaUmAsMoedasFicamVazias)
{
    support::insertRow(db(), "MOEDASTAB", {{"A_CODMOE", 3}, {"MOEDAS", 2}, {"A_NOME", "CH"}});
    TDadosConvenios& m = modulo();
    m.Convenio->append();
    EXPECT_TRUE(plano("MOETABHON").isNull());
    m.Convenio->cancel();
}

// The checks act when the field is written, so a refused number throws from setValue, before any
// post.
TEST_F(PlanoConvenio, cnpjRecusadoPeloTamanhoOuPelosDigitos)
{
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    struct Caso {
        const char* cnpj;
        const char* mensagem;   // null: accepted
    } casos[] = {
        {"12.345.678/0001-95", "        A T E N Ç Ã O      Deve-se Digitar CNPJ\rValido, sem ., / ou - "},
        {"11222333000180", "Número de C.N.P.J. Invalido."},
        {"11222333000181", nullptr},
        {"   ", nullptr},
    };
    for (const Caso& c : casos) {
        if (c.mensagem) {
            dialogs.expect(ui::Error, QString::fromUtf8(c.mensagem));
            EXPECT_THROW(plano("CNPJ").setValue(QString::fromLatin1(c.cnpj)), db::Abort) << c.cnpj;
        } else {
            plano("CNPJ").setValue(QString::fromLatin1(c.cnpj));
            EXPECT_EQ(plano("CNPJ").asString(), QString::fromLatin1(c.cnpj));
        }
    }
    m.Convenio->cancel();
}

// An address lookup fills the empty fields and leaves those already holding something, even when
// they disagree with the postal code.
TEST_F(PlanoConvenio, cepPreencheOEnderecoSemApagarOQueHa)
{
    // The postal codes live in a database of their own, apart from the one that holds the plan.
    support::insertRow(cepDb(), "CEP", {{"UFE_SG", "BA"}, {"LOC_NO", "Salvador"}, {"BAI_NO", "Centro"},
                                        {"LOG_NO", "Avenida Sete de Setembro"}, {"CEP", "40060001"}});
    convenio({{"UF", "SE"}, {"BAIRRO", "PITUBA"}});
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    plano("CEP").setValue(QStringLiteral("40060001"));
    // SE and PITUBA were on the plan beforehand and survive, although the code belongs to BA and
    // Centro; the city and the street were empty and are filled.
    EXPECT_EQ(plano("UF").asString(), QStringLiteral("SE"));
    EXPECT_EQ(plano("CIDADE").asString(), QStringLiteral("Salvador"));
    EXPECT_EQ(plano("BAIRRO").asString(), QStringLiteral("PITUBA"));
    EXPECT_EQ(plano("ENDERECO").asString(), QStringLiteral("Avenida Sete de Setembro"));
    m.Convenio->cancel();

    // CEP1 fills its own set of fields, the ones ending in 1, here on a plan not yet stored.
    m.Convenio->append();
    plano("CEP1").setValue(QStringLiteral("40060001"));
    EXPECT_EQ(plano("UF1").asString(), QStringLiteral("BA"));
    EXPECT_EQ(plano("CIDADE1").asString(), QStringLiteral("Salvador"));
    EXPECT_EQ(plano("BAIRRO1").asString(), QStringLiteral("Centro"));
    m.Convenio->cancel();
}

// A blank CNPJ passes when the field is written, so with the parameter on it is the post that has
// to refuse it.
TEST_F(PlanoConvenio, cnpjVazioRecusadoAoGravarSoComParametro)
{
    parametro(QStringLiteral("ObrigCNPJCadConv"), QStringLiteral("S"));
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    dialogs.expect(ui::Warning, QStringLiteral("Favor informar o CNPJ do convênio"));
    EXPECT_THROW(m.Convenio->post(), db::Abort);
    // The refused post leaves the dataset in Edit, so the user can fill in the number without
    // losing the other changes.
    EXPECT_EQ(m.Convenio->state(), db::State::Edit);
    m.Convenio->cancel();
}

// The link works in both directions but at different moments: PARTICULAR sets type 13 as soon as
// it is written, while type 13 is seen to set PARTICULAR in the row once posted.
TEST_F(PlanoConvenio, particularDaTipoTrezeEOTipoTrezeDaParticular)
{
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    plano("PARTICULAR").setValue(QStringLiteral("S"));
    EXPECT_EQ(plano("FROMCONVENIO").asInteger(), 13);
    m.Convenio->post();

    // The first half left the row private, so it is reset and the plan opened again; otherwise the
    // second half would start from the result it is meant to prove.
    convenio({{"PARTICULAR", "N"}, {"FROMCONVENIO", 1}});
    m.AbreConvenio(kPlano);
    m.Convenio->edit();
    plano("FROMCONVENIO").setValue(13);
    m.Convenio->post();
    EXPECT_EQ(coluna("CONVENIO", "PARTICULAR", "CONVENIO", kPlano).toString(), QStringLiteral("S"));
    EXPECT_EQ(coluna("CONVENIO", "MOSTRAVALIDADE", "CONVENIO", kPlano).toString(), QStringLiteral("1"));
    EXPECT_EQ(coluna("CONVENIO", "MOSTRAULTPAGTO", "CONVENIO", kPlano).toString(), QStringLiteral("1"));
    EXPECT_EQ(coluna("CONVENIO", "KCA_VALIDADE", "CONVENIO", kPlano).toString(), QStringLiteral("0"));
}

// With company type 3 the plan's type is not free: the 1 written here is stored as 10. The company
// row is changed before the module is created.
TEST_F(PlanoConvenio, instalacaoSoSUSGravaTipoDez)
{
    empresa({{"TIPOEMPRESA", "3"}});
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    plano("FROMCONVENIO").setValue(1);
    m.Convenio->post();
    EXPECT_EQ(coluna("CONVENIO", "FROMCONVENIO", "CONVENIO", kPlano).toInt(), 10);
    EXPECT_EQ(coluna("CONVENIO", "MOSTRAVALIDADE", "CONVENIO", kPlano).toString(), QStringLiteral("1"));
}

// First the plan has a booking alone and is refused for it. Then an attendance is added with the
// booking still there, and the message changes, which shows that attendances are checked first.
TEST_F(PlanoConvenio, exclusaoRecusadaPelosAtendimentosAntesDasMarcacoes)
{
    support::insertRow(db(), "MARCACAO", {{"CONVENIO", kPlano}});
    TDadosConvenios& m = modulo();
    dialogs.expect(ui::Error, QStringLiteral("Não é possivel Apagar o Registro do Convênio\r"
                                             "Existem Marcações registrados para este Convênio"));
    EXPECT_THROW(m.Convenio->remove(), db::Abort);
    insereAtendimento(100, 20, QDate(2025, 3, 12));
    dialogs.expect(ui::Error, QStringLiteral("Não é possivel Apagar o Registro do Convênio\r"
                                             "Existem Atendimentos registrados para este Convênio"));
    EXPECT_THROW(m.Convenio->remove(), db::Abort);
    // Both refusals have to leave the plan's row in the table.
    EXPECT_EQ(support::countRows(db(), "CONVENIO", "CONVENIO = 10"), 1);
}

TEST_F(PlanoConvenio, renomearGravaUmaLinhaDoHistorico)
{
    parametro(QStringLiteral("GravarLog_Convenios"), QStringLiteral("S"));
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    plano("A_NOME").setValue(QStringLiteral("PLANO NOVO"));
    m.Convenio->post();
    db::Statement log(db());
    // The columns are read by position below, so their order here has to match the indexes 0 to 4.
    log.setSql(QStringLiteral("SELECT CAMPO, VALOR_ANTIGO, ALTERACAO, CODCONVENIO, NOMEUSUARIO FROM LOG_CONVENIOS"));
    log.execute();
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), QStringLiteral("A_NOME"));
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("PLANO SAUDE"));
    EXPECT_EQ(log.value(2).toString(), QStringLiteral("PLANO NOVO"));
    EXPECT_EQ(log.value(3).toInt(), kPlano);
    EXPECT_EQ(log.value(4).toString(), QStringLiteral("ADMINISTRADOR"));
    // One changed field gives exactly one log row; the unchanged columns add none.
    EXPECT_FALSE(log.next());
}

// The password is saved on the plan, but neither its old nor its new value may reach the log.
TEST_F(PlanoConvenio, aSenhaDoPrestadorNuncaVaiAoHistorico)
{
    parametro(QStringLiteral("GravarLog_Convenios"), QStringLiteral("S"));
    convenio({{"SENHAPRESTADOR", "antiga"}});
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    plano("SENHAPRESTADOR").setValue(QStringLiteral("nova-secreta"));
    // A second field is changed so that the log must receive one row. With the password alone, an
    // empty log would not tell a left-out field from logging that did not run.
    plano("CONTATO").setValue(QStringLiteral("JOANA"));
    m.Convenio->post();
    EXPECT_EQ(support::countRows(db(), "LOG_CONVENIOS"), 1);
    EXPECT_EQ(support::countRows(db(), "LOG_CONVENIOS", "CAMPO = 'SENHAPRESTADOR'"), 0);
    EXPECT_EQ(coluna("CONVENIO", "SENHAPRESTADOR", "CONVENIO", kPlano).toString(), QStringLiteral("nova-secreta"));
}

// A failing change log keeps neither the log nor the change, and the failure is not
// swallowed: it reaches the caller (the central handler).
TEST_F(PlanoConvenio, falhaNoHistoricoNaoGuardaNemOPlano)
{
    parametro(QStringLiteral("GravarLog_Convenios"), QStringLiteral("S"));
    // The trigger divides by zero on each insert into the log, so the post meets a real engine
    // error while it is recording the change.
    db::exec(db(), QStringLiteral("CREATE TRIGGER LOG_CONVENIOS_FALHA FOR LOG_CONVENIOS BEFORE INSERT AS "
                                  "DECLARE X INTEGER; BEGIN X = 1 / 0; END"));
    // Firebird puts a new trigger into effect at commit, so it has to be committed before the post
    // that should hit it.
    db().defaultTransaction().commitRetaining();
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    plano("A_NOME").setValue(QStringLiteral("PLANO NOVO"));
    EXPECT_THROW(m.Convenio->post(), db::EngineError);
    // The failure has to undo everything: the table keeps the old name, the log stays empty and
    // the dataset shows the stored name again, not the rejected one.
    EXPECT_EQ(coluna("CONVENIO", "A_NOME", "CONVENIO", kPlano).toString(), QStringLiteral("PLANO SAUDE"));
    EXPECT_EQ(support::countRows(db(), "LOG_CONVENIOS"), 0);
    EXPECT_EQ(plano("A_NOME").asString(), QStringLiteral("PLANO SAUDE"));
}

// The counterpart of the logging tests: without the parameter the rename is stored all the same
// and the log receives nothing.
TEST_F(PlanoConvenio, semOParametroNadaVaiAoHistorico)
{
    TDadosConvenios& m = modulo();
    m.Convenio->edit();
    plano("A_NOME").setValue(QStringLiteral("PLANO NOVO"));
    m.Convenio->post();
    EXPECT_EQ(support::countRows(db(), "LOG_CONVENIOS"), 0);
    EXPECT_EQ(coluna("CONVENIO", "A_NOME", "CONVENIO", kPlano).toString(), QStringLiteral("PLANO NOVO"));
}

// The snapshot table follows the plan's columns: a column added to CONVENIO and not to
// XL_CONVENIO and its trigger would leave the change log blind to it.
TEST_F(PlanoConvenio, fotografiaTemTodasAsColunasDoPlano)
{
    db::Statement st(db());
    // Lists the columns of CONVENIO that have no namesake in XL_CONVENIO. Computed columns are
    // left out, since they hold no stored value, and TRIM removes the padding that Firebird's
    // system tables keep on names.
    st.setSql(QStringLiteral("SELECT TRIM(C.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS C "
                             "JOIN RDB$FIELDS F ON (F.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE) "
                             "WHERE C.RDB$RELATION_NAME = 'CONVENIO' AND F.RDB$COMPUTED_BLR IS NULL "
                             "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS X WHERE X.RDB$RELATION_NAME = 'XL_CONVENIO' "
                             "AND X.RDB$FIELD_NAME = C.RDB$FIELD_NAME)"));
    st.execute();
    // The names are gathered before judging, so a failure reports all the missing columns at once.
    QStringList faltam;
    while (st.next())
        faltam << st.value(0).toString();
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(u',').toStdString();
}

}  // namespace
}  // namespace conveniostest
