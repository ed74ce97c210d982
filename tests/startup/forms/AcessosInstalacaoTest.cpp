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
        {kUsuario, "Prontuario Medico", "O programa \"Prontuario Medico\" não está registrado."},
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

// A program nobody opened yet is registered as the rights check would register it.
TEST_F(AcessosInstalacao, unregisteredProgramIsRegisteredOnRequest)
{
    EXPECT_EQ(ConcedeAcesso(db(), kUsuario, " Cadastro de Pacientes ", {}, true), "Cadastro de Pacientes");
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
    EXPECT_EQ(acha(kProntuario).legendas, QStringList{"Prontuário Eletivo/Emergência"});
    EXPECT_TRUE(acha(kProntuario).registrado);
    EXPECT_EQ(acha("Atendimentos Convênios").legendas,
              QStringList({"Comprovante de Prestação de Serviço  (CPS)", "Agendamento de Consulta/Exames"}));
    EXPECT_TRUE(acha("Cadastro de Serviços").legendas.isEmpty());
}

}  // namespace
}  // namespace logintest
