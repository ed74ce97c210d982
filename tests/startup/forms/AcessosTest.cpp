/*
 * Checks who may run which program, against real rows: rights per user sit in ACESSOSM, registered
 * programs in PROGRAMASX, and checking an unknown program can also register it. The checks take no
 * user but read shared state: Dados->Vendedor stands on the logged user and Dados->Acesso holds
 * the rights loaded for him. entraComo sets up both, so it runs before the checks, and a right
 * inserted after it is missing from Acesso. Later tests cover a reconnection, an abandoned save,
 * fingerprint programs and the rebuild from the menus.
 */
#include <QMenu>
#include <QMenuBar>

#include "LoginFixture.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "data/xAcessos.h"
#include "fixtures/Rows.h"

namespace logintest {
namespace {

using devices::SimulatedFingerprintReader;

class Acessos : public LoginTest {
protected:
    // Makes the given user the logged one and loads his rights. It can run repeatedly in one test,
    // for the same or another code, because the user row is added only when missing and both
    // datasets are reopened.
    void entraComo(int codigo)
    {
        if (support::countRows(db(), "USUARIOS", "CODIGO = :C", {{"C", codigo}}) == 0)
            support::insertRow(db(), "USUARIOS", {{"CODIGO", codigo}, {"A_NOME", QString("USUARIO %1").arg(codigo)}});
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        // The reopening above brings a just inserted user into the dataset; locate then leaves it
        // on his row.
        ASSERT_TRUE(Dados->Vendedor->locate("CODIGO", codigo));
        db::DataSet& a = *Dados->Acesso;
        a.close();
        a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
        a.param("OPERADOR").setValue(codigo);
        a.open();
    }
    // Fills only INCLUIR; tests that look at ALTERAR or EXCLUIR insert their own row.
    void direito(int operador, const QString& programa)
    {
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", operador}, {"PROGRAMA", programa}, {"INCLUIR", "S"}});
    }
    void programa(const QString& nome, const QString& tipo)
    {
        support::insertRow(db(), "PROGRAMASX",
                           {{"PROGRAMA", nome}, {"RELATORIO", tipo}, {"MENUHORIZONTAL", 0}, {"MENUVERTICAL", 0},
                            {"SUBMENU", 0}});
    }
    int programas(const QString& nome)
    {
        return support::countRows(db(), "PROGRAMASX", "PROGRAMA = :P", {{"P", nome}});
    }
    QString tipoDe(const QString& nome)
    {
        return db::scalar(db(), "SELECT RELATORIO FROM PROGRAMASX WHERE PROGRAMA = :P", {{"P", nome}}).toString();
    }
};

TEST_F(Acessos, newProgramIsRegisteredOnceWithTheFirstLetterOfItsKind)
{
    entraComo(7);
    // Without a right the answer is no, yet the program is stored, without the outer blanks and
    // with "Programa" cut to P. The second call, with the trimmed name, must match that row, so
    // the table total stays 1.
    EXPECT_FALSE(VerificaAcesso("  Lançar Pacote na Conta ", 2, 3, -1, "Programa"));
    EXPECT_EQ(programas("Lançar Pacote na Conta"), 1);
    EXPECT_EQ(tipoDe("Lançar Pacote na Conta"), "P");
    EXPECT_FALSE(VerificaAcesso("Lançar Pacote na Conta", 2, 3, -1, "Programa"));
    EXPECT_EQ(support::countRows(db(), "PROGRAMASX"), 1);
}

// The list of programs was read before another workstation registered the program: the
// check neither fails on the stored row nor keeps trying to store it.
TEST_F(Acessos, programRegisteredMeanwhileByAnotherWorkstationIsFoundNotRefused)
{
    entraComo(7);
    Dados->Programa->close();
    Dados->Programa->open();
    auto outra = secondConnection();
    db::exec(*outra, "INSERT INTO PROGRAMASX (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                     "VALUES ('Lançar Pacote na Conta', 'P', 0, 0, 0)");
    // Until this commit the row is invisible to the first connection, whose list was opened before
    // it.
    outra->defaultTransaction().commit();

    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_NO_THROW(EXPECT_FALSE(TemAcesso("Lançar Pacote na Conta", 0, 0, 0, "P")));
        EXPECT_EQ(Dados->Programa->state(), db::State::Browse);
    }
    EXPECT_TRUE(Dados->Programa->locate("PROGRAMA", QStringLiteral("Lançar Pacote na Conta")));
    EXPECT_EQ(programas("Lançar Pacote na Conta"), 1);
}

TEST_F(Acessos, longNameIsStoredAsItsFirst46Characters)
{
    entraComo(7);
    // 60 characters: the first 46 are the 40 A and 6 of the B.
    const QString nome = QString("A").repeated(40) + QString("B").repeated(20);
    VerificaAcesso(nome, 0, 0, 0, "P");
    EXPECT_EQ(programas(nome.left(46)), 1);
    VerificaAcesso(nome, 0, 0, 0, "P");   // the stored name differs from the long one: no second row, no error
    EXPECT_EQ(support::countRows(db(), "PROGRAMASX"), 1);
}

TEST_F(Acessos, rightsTable)
{
    direito(7, "Cadastro de Pacientes");
    direito(8, "Cadastro de Pacientes");
    programa("Relatórios", "F");
    struct Caso {
        const char* nome;
        int usuario;
        QString programa;
        bool acessoAberto;
        bool verifica;
        bool tem;
    };
    // User 1 passes with no rights row, even for an unregistered program. User 9 is refused
    // although 7 and 8 hold the right, so rows of other users must not count. Relatórios is
    // registered but granted to nobody, which makes its refusal to 7 a matter of rights.
    const Caso casos[] = {
        {"mestreSemLinhas", 1, "Relatórios", true, true, true},
        {"mestreProgramaNovo", 1, "Qualquer Coisa Nova", true, true, true},
        {"usuarioComDireito", 7, "Cadastro de Pacientes", true, true, true},
        {"usuarioSemDireito", 7, "Relatórios", true, false, false},
        {"outroUsuarioNaoVale", 9, "Cadastro de Pacientes", true, false, false},
        {"direitosFechados", 7, "Cadastro de Pacientes", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        entraComo(c.usuario);
        if (!c.acessoAberto)
            Dados->Acesso->close();
        EXPECT_EQ(VerificaAcesso(c.programa, 0, 0, 0, "P"), c.verifica);
        if (c.acessoAberto) {
            EXPECT_EQ(TemAcesso(c.programa, 0, 0, 0, "P"), c.tem);
        }
    }
}

// The user answered "Sim" to connecting again: the reconnection let every dataset go, and
// the logged user and the rights the login read come back with the attachment, on the
// program the last check found, so that neither a right is lost nor a blocking one lifted.
TEST_F(Acessos, theLoginsRightsComeBackWithAReconnection)
{
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", "Atendimentos"}, {"INCLUIR", "N"},
                                          {"ALTERAR", "S"}, {"EXCLUIR", "N"}});
    direito(7, "Bloquear Desconto na conta");
    entraComo(7);
    // The reconnection drops whatever is uncommitted, so without this there would be no rights to
    // bring back.
    db().defaultTransaction().commitRetaining();
    CarregaAcessosDoUsuario(7);
    // Beyond its answer, the check leaves Acesso on the Atendimentos row, whose flags
    // DireitosDoAcessoAtual reads further down.
    ASSERT_TRUE(VerificaAcesso("Atendimentos", 0, 0, 0, "F"));

    db().reconnect();

    ASSERT_TRUE(Dados->Acesso->active());
    EXPECT_EQ(Dados->UsuarioLogado(), 7);
    const DireitosPrograma d = DireitosDoAcessoAtual();
    // INCLUIR tells the two rows apart: N for Atendimentos, S for Bloquear Desconto na conta.
    // Coming back on the other row would give true here.
    EXPECT_FALSE(d.incluir);
    EXPECT_TRUE(d.alterar);
    EXPECT_TRUE(VerificaAcesso("Bloquear Desconto na conta", 0, 0, 0, "P"));
    EXPECT_TRUE(TemAcesso("Atendimentos", 0, 0, 0, "F"));
}

// A save given up while it read the account on the workstation's transaction (another
// desk held a row) leaves the user's rights where the program's check put them.
TEST_F(Acessos, aSaveGivenUpMidReadLeavesTheRightsOnTheUsersRow)
{
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", "Atendimentos"}, {"INCLUIR", "S"},
                                          {"ALTERAR", "S"}, {"EXCLUIR", "N"}});
    direito(7, "Bloquear Desconto na conta");
    for (int i = 0; i < 5; ++i)
        programa(QString("Programa %1").arg(i), "F");
    entraComo(7);
    db().defaultTransaction().commitRetaining();
    CarregaAcessosDoUsuario(7);
    ASSERT_TRUE(VerificaAcesso("Atendimentos", 0, 0, 0, "F"));
    db::Transaction& tr = db().defaultTransaction();
    db::DataSet lista(&db(), &tr);
    lista.sql() = "SELECT PROGRAMA FROM PROGRAMASX ORDER BY PROGRAMA";
    // With at least five programs and a read-ahead of 2, the list is not read to its end by open,
    // so a cursor is still open when the unit ends.
    lista.setReadAhead(2);
    {
        // The unit leaves its block without a commit, so the update is given up while the list is
        // half read.
        db::UnitOfWork unidade(tr);
        db::exec(db(), "UPDATE PROGRAMASX SET RELATORIO = 'P' WHERE PROGRAMA = 'Programa 0'");
        lista.open();
        ASSERT_GT(tr.openCursors(), 0);
    }
    ASSERT_TRUE(Dados->Acesso->active());
    const DireitosPrograma d = DireitosDoAcessoAtual();
    EXPECT_TRUE(d.incluir);
    EXPECT_TRUE(d.alterar);
    EXPECT_FALSE(d.excluir);
    EXPECT_TRUE(VerificaAcesso("Bloquear Desconto na conta", 0, 0, 0, "P"));
}

// Rights that were closed when the attachment went stay closed: the check answers no.
TEST_F(Acessos, rightsClosedBeforeAReconnectionStayClosed)
{
    direito(7, "Cadastro de Pacientes");
    entraComo(7);
    db().defaultTransaction().commitRetaining();
    CarregaAcessosDoUsuario(7);
    // The right itself is committed and still stored, so the refusal below comes from the closed
    // dataset and not from a lost row.
    Dados->Acesso->close();
    db().reconnect();
    EXPECT_FALSE(Dados->Acesso->active());
    EXPECT_FALSE(VerificaAcesso("Cadastro de Pacientes", 0, 0, 0, "P"));
}

TEST_F(Acessos, rowOutsideTheLoadedRightsIsFoundInTheTable)
{
    entraComo(7);
    direito(7, "Emitir Laudo  ");   // stored with trailing blanks, added after Acesso was opened
    EXPECT_TRUE(VerificaAcesso("Emitir Laudo", 0, 0, 0, "P"));
    EXPECT_FALSE(TemAcesso("Emitir Laudo", 0, 0, 0, "P"));   // the simpler check reads Acesso only
}

TEST_F(Acessos, fingerprintProgramNeedsTheLoggedUsersOwnFinger)
{
    // The registered kind D is what asks for the finger, although the calls below pass P.
    programa("Assinar Prescrição", "D");
    direito(7, "Assinar Prescrição");
    entraComo(7);
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "OUTRO"}, {"ATIVO", "S"}});
    support::insertRow(db(), "USUARIOS_DIGITAL", {{"USERID", 7}, {"TEXTENCODEFIR", SimulatedFingerprintReader::templateOf("meu")}});
    support::insertRow(db(), "USUARIOS_DIGITAL", {{"USERID", 8}, {"TEXTENCODEFIR", SimulatedFingerprintReader::templateOf("dele")}});

    leitor.finger = "meu";
    EXPECT_TRUE(VerificaAcesso("Assinar Prescrição", 0, 0, 0, "P"));
    leitor.finger = "dele";
    // A finger enrolled for user 8 is not enough while 7 is logged: the check aborts instead of
    // answering false. A finger nobody enrolled shows the error first and then aborts too.
    EXPECT_THROW(VerificaAcesso("Assinar Prescrição", 0, 0, 0, "P"), db::Abort);
    leitor.finger = "ninguem";
    dialogs.expect(ui::Error, "Erro ao identificar usuário");
    EXPECT_THROW(VerificaAcesso("Assinar Prescrição", 0, 0, 0, "P"), db::Abort);
}

TEST_F(Acessos, programaLiberadoReadsTheSystemsOwnTables)
{
    entraComo(7);
    // This right goes to ACESSOSX, after the rights were loaded, so the yes cannot come from
    // Acesso. The refused program ends up registered as well.
    support::insertRow(db(), "ACESSOSX", {{"OPERADOR", 7}, {"PROGRAMA", "Painel de Chamadas"}});
    EXPECT_TRUE(ProgramaLiberado("Painel de Chamadas"));
    EXPECT_EQ(tipoDe("Painel de Chamadas"), "P");
    EXPECT_FALSE(ProgramaLiberado("Outro Painel"));
    EXPECT_EQ(programas("Outro Painel"), 1);
}

TEST_F(Acessos, menuRebuildKeepsRegisteredProgramsAndSkipsSeparatorsAndTaggedItems)
{
    entraComo(1);
    // One old program of each kind: the rebuild clears F, D, T and X and keeps P.
    for (const char* tipo : {"P", "F", "D", "T", "X"})
        programa(QString("Antigo ") + tipo, tipo);
    QMenuBar barra;
    QMenu* cadastros = barra.addMenu("&Cadastros");
    barra.actions().first()->setEnabled(false);
    QAction* pacientes = cadastros->addAction("&Pacientes");
    pacientes->setEnabled(false);
    cadastros->addSeparator();
    cadastros->addAction("Com Tag")->setProperty("tag", 5);
    QMenu* relatorios = cadastros->addMenu("&Relatórios");
    relatorios->addAction("Por &Convênio");
    relatorios->addSeparator();
    barra.addMenu("&Outros")->addAction("Sobre");

    EXPECT_EQ(GeraMenuProgramas(barra), "Menu Gerado com Sucesso!");
    EXPECT_EQ(programas("Antigo P"), 1);
    for (const char* tipo : {"F", "D", "T", "X"}) {
        EXPECT_EQ(programas(QString("Antigo ") + tipo), 0) << tipo;
    }
    EXPECT_EQ(programas("Com Tag"), 0);
    EXPECT_EQ(tipoDe("Pacientes"), "F");
    EXPECT_EQ(tipoDe("Relatórios"), "F");
    EXPECT_EQ(programas("Por Convênio"), 1);
    EXPECT_EQ(programas("Sobre"), 1);
    // Antigo P, Pacientes, Relatórios, Por Convênio and Sobre make 5: the separators, the tagged
    // item and the two top menus add no row.
    EXPECT_EQ(support::countRows(db(), "PROGRAMASX"), 5);
    // Positions count from 0: Por Convênio is first in its submenu, and Sobre hangs from the
    // second top menu, hence 1.
    EXPECT_EQ(db::scalar(db(), "SELECT SUBMENU FROM PROGRAMASX WHERE PROGRAMA = 'Por Convênio'").toInt(), 0);
    EXPECT_EQ(db::scalar(db(), "SELECT MENUHORIZONTAL FROM PROGRAMASX WHERE PROGRAMA = 'Sobre'").toInt(), 1);
    EXPECT_TRUE(pacientes->isEnabled());
    EXPECT_TRUE(barra.actions().first()->isEnabled());
}

}  // namespace
}  // namespace logintest
