/*
 * Builds TSGBD objects from settings files written to a temporary folder and checks the databases
 * that result: paths, credentials, dialects, numbers and trace flags. A test writes its files
 * first, because construction is what reads them, and scripts any expected message or key box
 * before that too. Enciphered settings are made with the test secrets of CifraTeste.h, which
 * cria() also hands to the object. Most of the tests never connect; the last one creates a real
 * database file.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "core/CifraTeste.h"
#include "core/xImputBoxMask.h"
#include "core/xSGBD.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class ConfiguracaoSGBD : public ::testing::Test {
protected:
    // Tests that end the program set a flag shared by the whole process, so it is cleared after
    // each one.
    void TearDown() override { ui::Application::resetTerminated(); }

    void escreve(const QString& arquivo, const QString& texto)
    {
        QFile f(QDir(pasta.path()).filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }

    // A config.ini with the eight paths of a plain installation, plus `extra` lines.
    QString caminhos(const std::function<QString(const QString&)>& valor = {})
    {
        // valor, when given, rewrites each path before it is written, for instance to encipher it.
        // No section header is added: the lines belong to whatever section the caller has opened
        // before them.
        QString texto;
        for (const QString& chave : chaves)
            texto += chave + "=" + (valor ? valor(caminho(chave)) : caminho(chave)) + "\n";
        return texto;
    }
    static QString caminho(const QString& chave) { return "servidor/3050:/dados/" + chave.toUpper() + ".FDB"; }

    std::unique_ptr<TSGBD> cria()
    {
        TSGBD::Opcoes opcoes;
        opcoes.pastaPrograma = pasta.path();
        opcoes.segredos = teste::segredos();
        opcoes.instalaControleDeErro = false;
        return std::make_unique<TSGBD>(opcoes);
    }

    static std::vector<db::Database*> todos(const TSGBD& s)
    {
        return {s.Fatura, s.Almoxa, s.Patrim, s.CEP, s.Imagens, s.Financeiro, s.Contabil, s.Pacsdb};
    }

    // This order is not the numbering of the databases: cep stands seventh here but is number 4.
    const QStringList chaves = {"fatura", "almoxa", "patrim", "imagens", "financeiro", "contabil", "cep", "pacsdb"};
    QTemporaryDir pasta;
    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
};

TEST_F(ConfiguracaoSGBD, plainConfigurationSetsCredentialsPathsNumbersAndDialects)
{
    // Section and key are written here in mixed case and elsewhere in lower case, and both must be
    // found.
    escreve("config.ini", "[SGBD]\nUsuario=SYSDBA\nsenha=masterkey\ncripto=0\n" + caminhos());
    auto s = cria();

    // Without an [SQLDialect] section patrim works in dialect 1 and the others in 3. numero is
    // both the tag of the database and the argument by which Banco() finds it.
    const struct {
        db::Database* banco;
        QString chave;
        int numero;
        int dialeto;
    } esperado[] = {
        {s->Fatura, "fatura", 1, 3}, {s->Almoxa, "almoxa", 2, 3},         {s->Patrim, "patrim", 3, 1},
        {s->CEP, "cep", 4, 3},       {s->Imagens, "imagens", 5, 3},       {s->Financeiro, "financeiro", 6, 3},
        {s->Contabil, "contabil", 7, 3}, {s->Pacsdb, "pacsdb", 8, 3},
    };
    for (const auto& e : esperado) {
        SCOPED_TRACE(e.chave.toStdString());
        ASSERT_NE(e.banco, nullptr);
        EXPECT_EQ(e.banco->databaseName(), caminho(e.chave));
        EXPECT_EQ(e.banco->tag, e.numero);
        EXPECT_EQ(e.banco->sqlDialect(), e.dialeto);
        EXPECT_FALSE(e.banco->connected());   // attached on first use only
        EXPECT_EQ(s->Banco(e.numero), e.banco);
        if (e.chave != "pacsdb") {
            EXPECT_EQ(e.banco->user(), "SYSDBA");
        }
    }
    EXPECT_EQ(s->TransFatura, &s->Fatura->defaultTransaction());
    EXPECT_EQ(s->TransPatrim, &s->Patrim->defaultTransaction());
    EXPECT_FALSE(s->ErroFinal);
    EXPECT_EQ(s->vContTabelaAtiva, 0);
    EXPECT_FALSE(s->FalhaBancoPrincipal());
}

TEST_F(ConfiguracaoSGBD, thePacsDatabaseKeepsItsOwnCredentials)
{
    escreve("config.ini", "[sgbd]\nusuario=OPERADOR\nsenha=segredo\n" + caminhos());
    auto s = cria();
    EXPECT_EQ(s->Contabil->user(), "OPERADOR");
    // The [sgbd] credentials go to the other databases; this one must not receive them.
    EXPECT_NE(s->Pacsdb->user(), "OPERADOR");
}

TEST_F(ConfiguracaoSGBD, emptyPathsDiscardTheirDatabasesWithoutAMessage)
{
    // cep and almoxa are present but empty, the other five are missing altogether, and both cases
    // discard the database. The main path is filled in, so nothing is shown.
    escreve("config.ini", "[sgbd]\nfatura=/dados/FATURA.FDB\ncep=\nalmoxa=\n");
    auto s = cria();
    ASSERT_NE(s->Fatura, nullptr);
    for (db::Database* banco : {s->Almoxa, s->Patrim, s->CEP, s->Imagens, s->Financeiro, s->Contabil, s->Pacsdb}) {
        EXPECT_EQ(banco, nullptr);
    }
    // The transaction pointer goes together with its database, so code using either has to expect
    // null.
    EXPECT_EQ(s->TransCEP, nullptr);
    EXPECT_EQ(s->Banco(4), nullptr);
}

TEST_F(ConfiguracaoSGBD, anInvalidDialectDiscardsOnlyThatDatabase)
{
    // x is not a number, so almoxa is discarded with a message. The 1 for pacsdb is valid and
    // replaces its usual 3.
    escreve("config.ini", "[sgbd]\n" + caminhos() + "[SQLDialect]\nalmoxa=x\npacsdb=1\n");
    dialogs.expect(ui::Information, "Não foi possivel a abertura do banco de dados: almoxa");
    auto s = cria();
    EXPECT_EQ(s->Almoxa, nullptr);
    ASSERT_NE(s->Pacsdb, nullptr);
    EXPECT_EQ(s->Pacsdb->sqlDialect(), 1);
    for (db::Database* banco : {s->Fatura, s->Patrim, s->CEP, s->Imagens, s->Financeiro, s->Contabil}) {
        EXPECT_NE(banco, nullptr);
    }
}

TEST_F(ConfiguracaoSGBD, withoutConfigIniNothingIsConfiguredAndNothingShown)
{
    // A missing file differs from empty paths: every database object still exists, only without a
    // name, and the main one does not count as failed.
    auto s = cria();
    for (db::Database* banco : todos(*s)) {
        ASSERT_NE(banco, nullptr);
        EXPECT_TRUE(banco->databaseName().isEmpty());
    }
    EXPECT_FALSE(s->FalhaBancoPrincipal());
}

TEST_F(ConfiguracaoSGBD, anEmptyMainPathEndsTheProgramWithAClearMessage)
{
    // An empty path is tolerated for the other databases but not for the main one, which ends the
    // program.
    escreve("config.ini", "[sgbd]\nusuario=SYSDBA\nfatura=\nalmoxa=/dados/A.FDB\n");
    dialogs.expect(ui::Error,
                   "O banco de dados principal não está configurado\r"
                   "Informe o caminho do banco na chave fatura da seção [sgbd] do arquivo config.ini\r"
                   "O sistema não pode ser iniciado\rEntre em contato com o T.I. (CPD)");
    auto s = cria();
    EXPECT_EQ(s->Fatura, nullptr);
    EXPECT_TRUE(s->FalhaBancoPrincipal());
    EXPECT_TRUE(ui::Application::terminated());
}

TEST_F(ConfiguracaoSGBD, aFailureInTheMainBlockEndsTheProgram)
{
    // A key to decipher, but the installation has no master key.
    escreve("config.ini", "[sgbd]\nusuario=abc\ncripto=S\nchave=xyz\n" + caminhos());
    dialogs.expect(ui::Information, "Não foi possivel a abertura do banco de dados: fatura");
    // Built by hand instead of through cria(), which would supply the test secrets and so a master
    // key.
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.instalaControleDeErro = false;
    TSGBD s(opcoes);
    EXPECT_EQ(s.Fatura, nullptr);
    EXPECT_TRUE(s.FalhaBancoPrincipal());
    EXPECT_TRUE(ui::Application::terminated());
}

// The cripto matrix: what is deciphered for each value.
TEST_F(ConfiguracaoSGBD, criptoSDeciphersCredentialsAndTakesPathsAsWritten)
{
    // Two levels of enciphering: the master key protects chave, and the deciphered chave protects
    // user and password. The paths stay in plain text under cripto=S.
    const QString chave = "AZchave";
    escreve("config.ini", "[sgbd]\ncripto=S\nchave=" + teste::Cifra(chave, teste::segredos().chaveMestra) +
                              "\nusuario=" + teste::Cifra("SYSDBA", chave) + "\nsenha=" + teste::Cifra("m4st3rk3y", chave) +
                              "\n" + caminhos());
    auto s = cria();
    for (db::Database* banco : {s->Fatura, s->Almoxa, s->Patrim, s->CEP, s->Imagens, s->Financeiro, s->Contabil}) {
        EXPECT_EQ(banco->user(), "SYSDBA");
    }
    EXPECT_EQ(s->Fatura->databaseName(), caminho("fatura"));
    EXPECT_EQ(s->Imagens->databaseName(), caminho("imagens"));
}

TEST_F(ConfiguracaoSGBD, criptoTDeciphersPathsTooButNotThePacsPath)
{
    // With this key Cifra turns the S of SYSDBA into G: 83 - 2 (key length) - 90 (Z) + 65 (A) + 1
    // (counter) + 14 (shift) = 71.
    const QString chave = "AZ";
    // The pacsdb path is left in plain text even under cripto=T, so the helper recognises it by
    // its file name and does not encipher it.
    escreve("config.ini", "[sgbd]\ncripto=T\nchave=" + teste::Cifra(chave, teste::segredos().chaveMestra) +
                              "\nusuario=" + teste::Cifra("SYSDBA", chave) + "\nsenha=" + teste::Cifra("m4st3rk3y", chave) +
                              "\n" + caminhos([&](const QString& c) { return c.contains("PACSDB") ? c : teste::Cifra(c, chave); }));
    auto s = cria();
    // The index follows the order of chaves, not the numbering, so this loop shows only that
    // numbers 1 to 8 all answer. The paths are matched by name below.
    for (const QString& c : chaves) {
        SCOPED_TRACE(c.toStdString());
        ASSERT_NE(s->Banco(chaves.indexOf(c) + 1), nullptr);
    }
    for (db::Database* banco : todos(*s)) {
        EXPECT_EQ(banco->databaseName(), caminho(banco->name() == "Pacsdb" ? "pacsdb" : banco->name().toLower()))
            << banco->name().toStdString();
    }
}

TEST_F(ConfiguracaoSGBD, anEmptyKeyAsksForItOnceAndServesCredentialsAndPaths)
{
    const QString chave = "BZ";
    // With chave empty there is nothing to decipher with the master key: the user types the key
    // itself, in plain text.
    escreve("config.ini", "[sgbd]\ncripto=T\nchave=\nusuario=" + teste::Cifra("SYSDBA", chave) +
                              "\nsenha=" + teste::Cifra("m4st3rk3y", chave) + "\n" +
                              caminhos([&](const QString& c) { return c.contains("PACSDB") ? c : teste::Cifra(c, chave); }));
    modal.answer<TImputBoxMask>([&](TImputBoxMask& box) {
        EXPECT_EQ(box.windowTitle(), "Entre com a Chave");
        EXPECT_EQ(box.EditChave->echoMode(), QLineEdit::Password);
        box.EditChave->setText(chave);
        box.BtnOk->click();
    });
    auto s = cria();
    // One box in all, though credentials and paths both need the key: what was typed is kept for
    // the whole loading.
    EXPECT_EQ(modal.count<TImputBoxMask>(), 1);
    EXPECT_EQ(s->Fatura->user(), "SYSDBA");
    EXPECT_EQ(s->Fatura->databaseName(), caminho("fatura"));
    EXPECT_EQ(s->Contabil->databaseName(), caminho("contabil"));
}

TEST_F(ConfiguracaoSGBD, noUserMeansNoCredentialsAndNoKeySoPathsAreTakenAsWritten)
{
    // Without a user the password is ignored and the key is never worked out, so even cripto=T
    // leaves the paths as written.
    escreve("config.ini", "[sgbd]\ncripto=T\nusuario=\nsenha=qualquer\n" + caminhos());
    auto s = cria();   // no key box: the scripted runner would fail on one
    EXPECT_EQ(modal.count<TImputBoxMask>(), 0);
    // Compared with a fresh Database, since the point is that the configuration left the user
    // untouched.
    EXPECT_EQ(s->Fatura->user(), db::Database().user());
    EXPECT_EQ(s->Fatura->databaseName(), caminho("fatura"));
}

TEST_F(ConfiguracaoSGBD, theComparisonPhraseNeedsTheThreeLetters)
{
    auto semLetras = teste::segredos();
    semLetras.letras.clear();
    // The key equals the comparison phrase, the case in which the three letters are needed. With
    // letras empty the main block fails, and the program treats the main database as lost.
    const QString chave = semLetras.fraseComparacao;
    escreve("config.ini", "[sgbd]\ncripto=S\nchave=" + teste::Cifra(chave, semLetras.chaveMestra) +
                              "\nusuario=" + teste::Cifra("SYSDBA", chave) + "\nsenha=" + teste::Cifra("abcdefghij", chave) +
                              "\n" + caminhos());
    dialogs.expect(ui::Information, "Não foi possivel a abertura do banco de dados: fatura");
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.segredos = semLetras;
    opcoes.instalaControleDeErro = false;
    TSGBD s(opcoes);
    EXPECT_TRUE(s.FalhaBancoPrincipal());
}

TEST(RemontaSenha, takesThreeSlicesEachAfterOneLetter)
{
    // 2 characters from position 2, 7 from 5 and 7 from 13.
    EXPECT_EQ(TSGBD::RemontaSenha("0123456789abcdefghij", "QWE"), "Q12W456789aEcdefghi");
    // Slices beyond the end are empty but their letters stay: Q + 12, then W and E with nothing
    // after them.
    EXPECT_EQ(TSGBD::RemontaSenha("0123", "QWE"), "Q12WE");
}

TEST_F(ConfiguracaoSGBD, traceFlagComesFromUserIniOnly)
{
    // The flag in config.ini has no effect, which the first object shows before user.ini exists.
    escreve("config.ini", "[sgbd]\ntraceflag=1\n" + caminhos());
    {
        auto s = cria();
        EXPECT_FALSE(s->RastreiaComandos(s->Fatura));
    }
    escreve("user.ini", "[sgbd]\ntraceflag=1\n");
    // A new object is needed for user.ini to be read. Its flag covers six databases; Contabil and
    // Pacsdb stay untraced.
    auto s = cria();
    for (db::Database* banco : {s->Fatura, s->Almoxa, s->Patrim, s->Financeiro, s->Imagens, s->CEP}) {
        EXPECT_TRUE(s->RastreiaComandos(banco)) << banco->name().toStdString();
    }
    EXPECT_FALSE(s->RastreiaComandos(s->Contabil));
    EXPECT_FALSE(s->RastreiaComandos(s->Pacsdb));
}

TEST_F(ConfiguracaoSGBD, connectedFlagsFollowTheConnections)
{
    const QString arquivo = QDir(pasta.path()).filePath("principal.fdb");
    escreve("config.ini", "[sgbd]\nfatura=" + arquivo + "\n");
    auto s = cria();
    s->Fatura->create();
    // vBancoAtivo is indexed by database number, so 1 is Fatura and 2 is Almoxa, which has no path
    // here. Creating the file also leaves it connected, so the flag is already set.
    EXPECT_TRUE(s->vBancoAtivo[1]);
    EXPECT_FALSE(s->vBancoAtivo[2]);
    s->Fatura->disconnect();
    EXPECT_FALSE(s->vBancoAtivo[1]);
    // Besides checking that the flag returns, this reconnects for the drop below, which needs an
    // attached database.
    s->Fatura->connect();
    EXPECT_TRUE(s->vBancoAtivo[1]);
    s->Fatura->drop();
}

}  // namespace
