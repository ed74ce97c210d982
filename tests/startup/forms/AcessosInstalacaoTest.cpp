// The rights kept from the shell (ws-acessos) are the ones the desks' rights check reads.
#include "LoginFixture.h"
#include "core/xAcessosInstalacao.h"
#include "data/xAcessos.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace logintest {
namespace {

constexpr int kUsuario = 7;
const QString kProntuario = QStringLiteral("Prontuário Médico");

class AcessosInstalacao : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        support::insertRow(db(), "USUARIOS", {{"CODIGO", kUsuario}, {"A_NOME", "ENFERMEIRA"}, {"ATIVO", "S"}});
        support::insertRow(db(), "PROGRAMASX", {{"PROGRAMA", kProntuario}, {"RELATORIO", "F"},
                                                {"MENUHORIZONTAL", 0}, {"MENUVERTICAL", 0}, {"SUBMENU", -1}});
        db().defaultTransaction().commit();
    }
    // As the program logs the user in: the user's row and rights read.
    void entraComo(int codigo)
    {
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        ASSERT_TRUE(Dados->Vendedor->locate("CODIGO", codigo));
        db::DataSet& a = *Dados->Acesso;
        a.close();
        a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
        a.param("OPERADOR").setValue(codigo);
        a.open();
    }
    int linhas() { return support::countRows(db(), "ACESSOSM", "OPERADOR = :O", {{"O", kUsuario}}); }
};

TEST_F(AcessosInstalacao, grantedRightsAreWhatTheRightsCheckReadsThenRevoked)
{
    entraComo(kUsuario);
    EXPECT_FALSE(VerificaAcesso(kProntuario, 0, 0, -1, "F"));

    // Typed in another letter case: the program's stored name is granted.
    EXPECT_EQ(ConcedeAcesso(db(), kUsuario, "  PRONTUÁRIO MÉDICO ", {.incluir = true, .alterar = true}), kProntuario);
    entraComo(kUsuario);
    EXPECT_TRUE(VerificaAcesso(kProntuario, 0, 0, -1, "F"));
    DireitosPrograma d = DireitosDoPrograma(kProntuario);
    EXPECT_TRUE(d.incluir);
    EXPECT_TRUE(d.alterar);
    EXPECT_FALSE(d.excluir);

    // Granted again with other rights: one row, the new rights at the next login (the tool
    // runs beside the program, and its commit ends what this connection had read).
    ConcedeAcesso(db(), kUsuario, kProntuario, {.excluir = true, .imprimir = true});
    EXPECT_EQ(linhas(), 1);
    entraComo(kUsuario);
    d = DireitosDoPrograma(kProntuario);
    EXPECT_FALSE(d.incluir);
    EXPECT_FALSE(d.alterar);
    EXPECT_TRUE(d.excluir);
    const std::vector<AcessoDoUsuario> lista = AcessosDoUsuario(db(), kUsuario);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].programa, kProntuario);
    EXPECT_TRUE(lista[0].direitos.imprimir);

    EXPECT_EQ(RevogaAcesso(db(), kUsuario, "prontuário médico"), 1);
    EXPECT_EQ(linhas(), 0);
    entraComo(kUsuario);
    EXPECT_FALSE(VerificaAcesso(kProntuario, 0, 0, -1, "F"));
    EXPECT_EQ(RevogaAcesso(db(), kUsuario, kProntuario), 0);
}

TEST_F(AcessosInstalacao, refusalsWriteNothing)
{
    const struct {
        int usuario;
        QString programa;
        QString mensagem;
    } casos[] = {
        {99, kProntuario, "Usuário 99 não cadastrado."},
        {kUsuario, "Prontuario Medico", "O programa \"Prontuario Medico\" não é pedido por nenhum programa desta estação: "
                                         "nada foi concedido.\nNomes próximos: \"Prontuário Médico\""},
        {kUsuario, "Cobranca", "O programa \"Cobranca\" não é pedido por nenhum programa desta estação: nada foi "
                               "concedido.\nNomes próximos: \"Não Deletar itens de Cobrança do CPS\", \"Cobranças Especiais MatMed\"."},
        {kUsuario, "   ", "Informe o nome do programa."},
        {kUsuario, QString(47, QLatin1Char('X')), "O nome do programa tem no máximo 46 caracteres"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.programa.toStdString());
        try {
            ConcedeAcesso(db(), c.usuario, c.programa, {.incluir = true});
            ADD_FAILURE() << "concedeu";
        } catch (const RecusaAcessos& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(c.mensagem)) << e.what();
        }
        EXPECT_EQ(support::countRows(db(), "ACESSOSM"), 0);
        EXPECT_EQ(support::countRows(db(), "PROGRAMASX"), 1);
    }
    EXPECT_THROW(RevogaAcesso(db(), 99, kProntuario), RecusaAcessos);
    EXPECT_FALSE(BuscaUsuarioDosAcessos(db(), 99).has_value());
}

// A program nobody opened yet is registered as the rights check would register it, when
// the program asks about it.
TEST_F(AcessosInstalacao, unregisteredProgramIsRegisteredOnRequest)
{
    EXPECT_EQ(ConcedeAcesso(db(), kUsuario, " Cadastro de Pacientes ", {}), "Cadastro de Pacientes");
    EXPECT_EQ(ProgramasRegistrados(db()), QStringList({"Cadastro de Pacientes", kProntuario}));
    EXPECT_EQ(db::scalar(db(), "SELECT RELATORIO FROM PROGRAMASX WHERE PROGRAMA = 'Cadastro de Pacientes'").toString(),
              "F");
    entraComo(kUsuario);
    EXPECT_TRUE(VerificaAcesso("Cadastro de Pacientes", 0, 0, -1, "F"));
    const DireitosPrograma d = DireitosDoPrograma("Cadastro de Pacientes");
    EXPECT_FALSE(d.incluir || d.alterar || d.excluir);
}

// The administrator grants by the captions the user sees: an entry stands for the programs
// whose rights it checks, registered when nobody opened them yet.
TEST_F(AcessosInstalacao, aMenuCaptionGrantsAndRevokesTheProgramsItChecks)
{
    const struct {
        QString legenda;
        QStringList programas;
        QString checado;   // the program whose rights the form then reads
    } casos[] = {
        {"cadastro de pacientes", {"Pacientes"}, "Pacientes"},
        {"Cadastro de Serviços", {"Cadastro de Serviços", "Cadastro de Procedimentos"}, "Cadastro de Procedimentos"},
        {"Prontuário Eletivo/Emergência", {kProntuario}, kProntuario},
        // the side bar's buttons, as their lines read
        {"Eletivo Emergência", {kProntuario}, kProntuario},
        {"evolução", {"Evolução do Paciente"}, "Evolução do Paciente"},
        {"Exame de Intercorrência Interconsulta", {"Exames de Intercorrência"}, "Exames de Intercorrência"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.legenda.toStdString());
        EXPECT_EQ(ConcedeAcessoPeloNome(db(), kUsuario, c.legenda, {.incluir = true, .alterar = true}), c.programas);
        entraComo(kUsuario);
        for (const QString& p : c.programas)
            EXPECT_TRUE(VerificaAcesso(p, 0, 0, -1, "F")) << p.toStdString();
        const DireitosPrograma d = DireitosDoPrograma(c.checado);
        EXPECT_TRUE(d.incluir && d.alterar && !d.excluir);
        EXPECT_EQ(RevogaAcessoPeloNome(db(), kUsuario, c.legenda), c.programas.size());
        EXPECT_EQ(linhas(), 0);
    }
    // A program's own name still grants that program alone.
    EXPECT_EQ(ConcedeAcessoPeloNome(db(), kUsuario, "Cadastro de Procedimentos", {}), QStringList{"Cadastro de Procedimentos"});
    EXPECT_EQ(linhas(), 1);
}

// The side bar's "Prescrição" is the prescription's own program, whose rights its sheet reads.
TEST_F(AcessosInstalacao, aDeskButtonsCaptionThatIsItsProgramGrantsIt)
{
    EXPECT_EQ(ConcedeAcessoPeloNome(db(), kUsuario, "Prescrição", {.incluir = true}), QStringList{"Prescrição"});
    entraComo(kUsuario);
    EXPECT_TRUE(DireitosDoPrograma(QStringLiteral("Prescrição")).incluir);
}

// Each grant and revocation is kept with who ran the tool and when, read back from a
// second attachment.
TEST_F(AcessosInstalacao, theHistoryKeepsWhoGrantedAndRevokedWhatAndWhen)
{
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    ConcedeAcessoPeloNome(db(), kUsuario, "Cadastro de Serviços", {.incluir = true, .imprimir = true});
    RevogaAcessoPeloNome(db(), kUsuario, "Cadastro de Procedimentos");
    RevogaAcessoPeloNome(db(), kUsuario, "Cadastro de Procedimentos");   // nothing left: nothing kept
    try {
        ConcedeAcesso(db(), kUsuario, "Cobranca", {});
    } catch (const RecusaAcessos&) {
    }

    db::Database outra(QStringLiteral("segunda"));
    outra.setDatabaseName(db().databaseName());
    outra.setUser(QStringLiteral("SYSDBA"));
    outra.connect();
    const std::vector<RegistroHistoricoAcessos> h = HistoricoDosAcessos(outra, kUsuario);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].programa, "Cadastro de Serviços");
    EXPECT_EQ(h[0].acao, "CONCEDE");
    EXPECT_EQ(h[0].direitos, "incluir, imprimir");
    EXPECT_EQ(h[1].programa, "Cadastro de Procedimentos");
    EXPECT_EQ(h[2].acao, "REVOGA");
    EXPECT_EQ(h[2].programa, "Cadastro de Procedimentos");
    EXPECT_TRUE(h[2].direitos.isEmpty());
    for (const RegistroHistoricoAcessos& r : h) {
        EXPECT_EQ(r.usuario, kUsuario);
        EXPECT_FALSE(r.quem.isEmpty());
        EXPECT_GE(r.momento, antes);
        EXPECT_LE(r.momento, QDateTime::currentDateTime().addSecs(1));
    }
    EXPECT_TRUE(HistoricoDosAcessos(outra, 99).empty());
    EXPECT_EQ(HistoricoDosAcessos(outra, std::nullopt).size(), 3u);
}

TEST_F(AcessosInstalacao, theProgramListNamesTheCaptionsThatOpenEachProgram)
{
    const std::vector<ProgramaDosAcessos> lista = ProgramasComLegendas(db());
    const auto acha = [&](const QString& p) {
        for (const ProgramaDosAcessos& x : lista)
            if (x.programa == p)
                return x;
        ADD_FAILURE() << "falta " << p.toStdString();
        return ProgramaDosAcessos{};
    };
    EXPECT_EQ(acha("Pacientes").legendas, QStringList{"Cadastro de Pacientes"});
    EXPECT_FALSE(acha("Pacientes").registrado);
    EXPECT_EQ(acha(kProntuario).legendas, QStringList({"Prontuário Eletivo/Emergência", "Eletivo Emergência"}));
    EXPECT_TRUE(acha(kProntuario).registrado);
    EXPECT_EQ(acha("Atendimentos Convênios").legendas,
              QStringList({"Comprovante de Prestação de Serviço  (CPS)", "Agendamento de Consulta/Exames"}));
    EXPECT_TRUE(acha("Cadastro de Serviços").legendas.isEmpty());
    // The programs no caption names are listed too, not yet opened.
    EXPECT_TRUE(acha("Cobranças Especiais MatMed").legendas.isEmpty());
    EXPECT_FALSE(acha("Cobranças Especiais MatMed").registrado);
}

}  // namespace
}  // namespace logintest
