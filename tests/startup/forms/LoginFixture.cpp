/*
 * Sets up the surroundings the login tests share and takes them down again: database, connections
 * module, parameter lists and reader factory. Much of this is global state, so what SetUp installs
 * TearDown must undo, or it would leak into the next test. Tests insert their users, open the
 * dialog with dialogo(), and read the stored results straight from USUARIOS instead of through the
 * dialog's datasets.
 */
#include "LoginFixture.h"

#include "platform/db/Statement.h"
#include "core/xSGBD.h"
#include "platform/ui/Application.h"
#include "core/xPrograma.h"
#include "core/xSenhaHash.h"
#include "fixtures/Rows.h"

namespace logintest {

QDateTime hora(int h, int m)
{
    return QDateTime(QDate(1899, 12, 30), QTime(h, m));
}

void LoginTest::SetUp()
{
    dadostest::DadosTest::SetUp();
    // The parameter readers go through the connections module.
    escreveIni("config.ini", "[sgbd]\nfatura=" + db().databaseName() + "\n");
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    NomeSistema = QStringLiteral("Vorstal");
    // Names and values pair up by position, so both lists must grow together, as in parametro.
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
    // Each reader made points at the fixture's one script, so a test can change it between clicks.
    // ultimoLeitor does not own the reader and is valid only as long as its owner keeps it.
    devices::fingerprintReaderFactory() = [this] {
        auto l = std::make_unique<devices::SimulatedFingerprintReader>(&leitor);
        ultimoLeitor = l.get();
        return l;
    };
}

void LoginTest::TearDown()
{
    // The dialog goes first, while the connections module and the database still exist.
    senha.reset();
    delete SGBD;
    devices::fingerprintReaderFactory() = nullptr;
    VetorConfig.clear();
    VetorConfigVal.clear();
    ui::Application::resetTerminated();
    dadostest::DadosTest::TearDown();
}

void LoginTest::usuario(const Usuario& u)
{
    QVariantMap c{{"CODIGO", u.codigo}, {"A_NOME", u.nome}, {"SENHA", u.senha}, {"ATIVO", u.ativo},
                  {"MATRICULA", u.matricula}, {"EXPIRA", u.expira}, {"HORAINICIO", u.horaInicio},
                  {"HORAFIM", u.horaFim}};
    if (!u.conselho.isEmpty()) {
        // The professional is stored before the user row that refers to it; user 5, for example,
        // gets 505.
        support::insertRow(db(), "MEDICOS",
                           {{"A_MEDICOS", 500 + u.codigo}, {"A_NOME", "DR " + u.nome}, {"TIPOCONSELHO", u.conselho}});
        c.insert("MEDICO", 500 + u.codigo);
    }
    support::insertRow(db(), "USUARIOS", c);
}

TSenha& LoginTest::dialogo()
{
    // This destroys the dialog of an earlier call, so references to that one end here.
    senha = std::make_unique<TSenha>();
    senha->relogioLocal = [this] { return horaLocal; };
    senha->esperaAposFalha = [this](int falhas) { esperas << falhas; };
    senha->FormShow();
    senha->setResult(-1);
    return *senha;
}

void LoginTest::parametro(const QString& nome, const QString& valor)
{
    VetorConfig << nome;
    VetorConfigVal << valor;
}

QString LoginTest::senhaGravada(int codigo)
{
    return db::scalar(db(), "SELECT SENHA FROM USUARIOS WHERE CODIGO = :C", {{"C", codigo}}).toString();
}

QString LoginTest::ativo(int codigo)
{
    return db::scalar(db(), "SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", {{"C", codigo}}).toString();
}

int LoginTest::falhasGravadas(int codigo)
{
    return db::scalar(db(), "SELECT COALESCE(FALHASSENHA, 0) FROM USUARIOS WHERE CODIGO = :C", {{"C", codigo}}).toInt();
}

}  // namespace logintest
