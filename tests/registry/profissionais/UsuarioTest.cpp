// The user account made for a professional.
#include <gtest/gtest.h>

#include <QPushButton>

#include "ProfissionaisFixture.h"
#include "core/xPrimeiroAdministrador.h"
#include "core/xSenhaHash.h"
#include "data/xAcessos.h"

namespace profissionaistest {
namespace {

// Covers the button that turns a professional into a user of the system. Each scenario stores
// professionals, logs in the master user, positions the form and presses the button, then reads
// USUARIOS back by its MEDICO link. SenhaInicial is the hook that supplies the first password, so
// most tests fix it and can foresee the whole success box; the fixture clears it afterwards. A
// refused press shows jaExiste and must add no account. The login that pressed the button must
// come out unchanged.
class Usuario : public ProfissionalTest {
protected:
    // The sequence is reset and committed before the form is used, so the accounts made by a test
    // are numbered 101, 102 and so on. The login precedes FormActivate, and the professional must
    // already be stored for the form to find the code.
    void abre(int codigo)
    {
        db::exec(db(), "ALTER SEQUENCE GEN_USUARIO RESTART WITH 100");
        db().defaultTransaction().commitRetaining();
        entraMestre();
        form().FormActivate();
        form().PosicionaNoCodigo(codigo);
    }
    QVariant doUsuario(const QString& coluna, int medico)
    {
        // The column name is placed in the statement's text because a name cannot be a bound
        // parameter; the professional's code is bound.
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM USUARIOS WHERE MEDICO = :M").arg(coluna), {{"M", medico}});
    }
    // The information box of a new account: its code (the sequence restarts at 100) and
    // password, and for a professional who is not a physician that it does not open here.
    static QString sucesso(int codigo, const QString& senha, bool medico = false)
    {
        // Pass true for the council kind CRM, which is what medico() stores by default. Other
        // kinds get the extra line saying that the account does not open this station.
        return QStringLiteral("Profissional registrado com sucesso\rFavor ir ao cadastro profissional completar o "
                              "cadastro\rCódigo do usuário: %1\rSenha inicial: %2")
                   .arg(codigo)
                   .arg(senha)
               + (medico ? QString()
                         : QStringLiteral("\rEste usuário não entra nesta estação: ela só abre para médicos "
                                          "(conselho CRM) e para o administrador."));
    }
    const QString jaExiste =
        QStringLiteral("Já existe cadastro de usuário pare este Profissional.\rImpossível Registrar novamente.");
};

// FuncaoDoConselho is static, so no form is needed. A council without a function of its own, such
// as CRO, and an empty one both give OUTRA.
TEST_F(Usuario, theCouncilKindGivesTheFunction)
{
    const std::pair<const char*, const char*> casos[] = {
        {"COREN", "ENFERMEIRO"}, {"CREFITO", "FISIOTERAPEUTA"}, {"CRM", "MEDICO"}, {"CRO", "OUTRA"}, {"", "OUTRA"}};
    for (const auto& [conselho, funcao] : casos)
        EXPECT_EQ(TCad_Medicos::FuncaoDoConselho(QString::fromLatin1(conselho)), funcao) << conselho;
}

TEST_F(Usuario, theAccountIsLinkedHashedAndMustChangeItsPassword)
{
    medico(3, "ANA SOUZA",
           {{"A_CPF", "52998224725"}, {"TIPOCONSELHO", "COREN"}, {"A_CREMEB", " 4321 "}, {"TELEFONE3", "71999998888"},
            {"APELIDO", "ANINHA"}, {"SEXO", "F"}});
    abre(3);
    TCad_Medicos::SenhaInicial = [] { return QStringLiteral("Kx7pQ2mW9rTz4bNc"); };
    dialogs.expect(ui::Information, sucesso(101, "Kx7pQ2mW9rTz4bNc"));
    form().IncluirProfissionalClick();

    EXPECT_EQ(doUsuario("A_NOME", 3).toString(), "ANA SOUZA");
    EXPECT_EQ(doUsuario("APELIDO", 3).toString(), "ANINHA");
    EXPECT_EQ(doUsuario("A_CPF", 3).toString(), "52998224725");
    EXPECT_EQ(doUsuario("FUNCAO", 3).toString(), "ENFERMEIRO");
    // The council number was stored as " 4321 " with blanks and must arrive as the number 4321.
    EXPECT_EQ(doUsuario("MATRICULA", 3).toInt(), 4321);
    EXPECT_EQ(doUsuario("CELULAR", 3).toString(), "71999998888");
    EXPECT_EQ(doUsuario("ATIVO", 3).toString(), "S");
    EXPECT_EQ(doUsuario("SOLICITASENHA", 3).toString(), "S");
    // The account lasts 1000 days from today, but SOLICITASENHA above makes the first password
    // temporary.
    EXPECT_EQ(doUsuario("EXPIRA", 3).toDateTime().date(), QDate::currentDate().addDays(1000));
    EXPECT_EQ(doUsuario("DATAADMISSAO", 3).toDateTime().date(), QDate::currentDate());
    const QString guardada = doUsuario("SENHA", 3).toString();
    // The password is kept only as a hash: the column must look like one, must not contain the
    // plain text and must still verify against it.
    EXPECT_TRUE(senha::EhHash(guardada));
    EXPECT_FALSE(guardada.contains("Kx7pQ2mW9rTz4bNc"));
    EXPECT_TRUE(senha::Confere("Kx7pQ2mW9rTz4bNc", guardada));
    // Making the account does not change who is logged in.
    EXPECT_EQ(Dados->UsuarioLogado(), kMestre);
    // The new account starts without a single rights row.
    EXPECT_EQ(conta("ACESSOSM", "OPERADOR = :U", {{"U", doUsuario("CODIGO", 3)}}), 0);
}

// As the main window leaves the users dataset after the login (the logged user alone) and
// as the login form leaves it (every active user): making an account, or being refused one,
// keeps the administrator logged in with all his rights.
TEST_F(Usuario, theLoggedUserAndHisRightsStayAfterAnAccountIsMadeOrRefused)
{
    medico(3, "ANA SOUZA", {{"A_CPF", "52998224725"}, {"TIPOCONSELHO", "COREN"}});
    medico(4, "BIA LIMA", {{"A_CPF", "11144477735"}, {"TIPOCONSELHO", "CRM"}});
    abre(3);
    // Each pass uses a professional of its own, 3 and then 4, because the first one already has an
    // account when the second pass begins.
    for (const bool soOLogado : {true, false}) {
        SCOPED_TRACE(soOLogado ? "the logged user alone" : "every user");
        const int profissional = soOLogado ? 3 : 4;
        form().PosicionaNoCodigo(profissional);
        db::DataSet& v = *Dados->Vendedor;
        v.close();
        // Swaps the WHERE line to give the dataset one of its two shapes. Only the first shape has
        // the CODIGO parameter to fill.
        v.sql().setLine(1, soOLogado ? "WHERE CODIGO = :CODIGO" : "WHERE (ATIVO <> 'N' OR ATIVO IS NULL)");
        if (soOLogado)
            v.param("CODIGO").setValue(kMestre);
        v.open();
        ASSERT_TRUE(v.locate("CODIGO", kMestre));

        TCad_Medicos::SenhaInicial = [] { return QStringLiteral("senha-da-ana"); };
        // ANA is of COREN and gets the extra line; BIA is of CRM and does not. The second account
        // is 102 although a refused press came between, so a refusal uses up no code.
        dialogs.expect(ui::Information, sucesso(soOLogado ? 101 : 102, "senha-da-ana", !soOLogado));
        form().IncluirProfissionalClick();
        ASSERT_EQ(conta("USUARIOS", "MEDICO = :M", {{"M", profissional}}), 1);
        dialogs.expect(ui::Warning, jaExiste);
        form().IncluirProfissionalClick();

        EXPECT_EQ(Dados->UsuarioLogado(), kMestre);
        // Reads the dataset's current row: making an account must not leave the cursor on the new
        // user, since the rights below are those of the logged one.
        EXPECT_EQ(v.field("A_NOME").asString(), "ADMINISTRADOR");
        if (soOLogado) {
            EXPECT_EQ(v.recordCount(), 1);
        }
        const DireitosPrograma d = DireitosDoPrograma(QStringLiteral("Pacientes"));
        EXPECT_TRUE(d.incluir && d.alterar && d.excluir);
        EXPECT_TRUE(VerificaAcesso(QStringLiteral("Pacientes"), 0, 0, -1, QStringLiteral("F")));
    }
}

TEST_F(Usuario, aSecondPressIsRefusedAndACpfOfAnotherUserBlocksTheButton)
{
    medico(3, "ANA", {{"A_CPF", "52998224725"}});
    medico(4, "BIA", {{"A_CPF", "11144477735"}});
    // This user shares BIA's CPF but has no link to a professional. Her press is refused by the
    // CPF alone, and no account linked to her appears.
    linha("USUARIOS", {{"CODIGO", 90}, {"A_NOME", "OUTRO"}, {"A_CPF", "11144477735"}, {"ATIVO", "S"}});
    abre(3);
    TCad_Medicos::SenhaInicial = [] { return QStringLiteral("primeira-senha"); };
    dialogs.expect(ui::Information, sucesso(101, "primeira-senha", true));
    form().IncluirProfissionalClick();
    dialogs.expect(ui::Warning, jaExiste);
    form().IncluirProfissionalClick();
    EXPECT_EQ(conta("USUARIOS", "MEDICO = 3"), 1);

    form().PosicionaNoCodigo(4);
    dialogs.expect(ui::Warning, jaExiste);
    form().IncluirProfissionalClick();
    EXPECT_EQ(conta("USUARIOS", "MEDICO = 4"), 0);
}

TEST_F(Usuario, withoutACpfTheProfessionalsOwnLinkIsChecked)
{
    medico(3, "ANA");
    medico(4, "BIA");
    // A user without CPF must not count as a match for professionals who have none either. With
    // the CPF empty the check goes by the MEDICO link, so ANA and BIA each get one account and
    // only BIA's second press is refused.
    linha("USUARIOS", {{"CODIGO", 90}, {"A_NOME", "SEM CPF"}, {"ATIVO", "S"}});
    abre(3);
    TCad_Medicos::SenhaInicial = [] { return QStringLiteral("senha-da-ana"); };
    dialogs.expect(ui::Information, sucesso(101, "senha-da-ana", true));
    form().IncluirProfissionalClick();
    form().PosicionaNoCodigo(4);
    TCad_Medicos::SenhaInicial = [] { return QStringLiteral("senha-da-bia"); };
    dialogs.expect(ui::Information, sucesso(102, "senha-da-bia", true));
    form().IncluirProfissionalClick();
    dialogs.expect(ui::Warning, jaExiste);
    form().IncluirProfissionalClick();
    EXPECT_EQ(conta("USUARIOS", "MEDICO IN (3, 4)"), 2);
}

TEST_F(Usuario, theDrawnPasswordIsLongAndDifferentEachTime)
{
    medico(3, "ANA");
    medico(4, "BIA");
    abre(3);
    QStringList senhas;
    // The random draw itself, with the box that shows what it drew.
    TCad_Medicos::SenhaInicial = [&] {
        senhas << GeraSenhaInicial();
        // The box can be scripted only here, once the password is known and before the form shows
        // it. The list already holds the new password, so the first code is 100 + 1 = 101.
        dialogs.expect(ui::Information, sucesso(100 + int(senhas.size()), senhas.back(), true));
        return senhas.back();
    };
    for (int medico : {3, 4}) {
        form().PosicionaNoCodigo(medico);
        form().IncluirProfissionalClick();
    }
    // Two entries for two accounts: the password is drawn once per press, and the one shown is the
    // one that was hashed.
    ASSERT_EQ(senhas.size(), 2);
    EXPECT_TRUE(senha::Confere(senhas[1], doUsuario("SENHA", 4).toString()));
    EXPECT_GE(senhas[0].size(), 12);
    EXPECT_NE(senhas[0], senhas[1]);
}

TEST_F(Usuario, theButtonFollowsTheIncludeRight)
{
    medico(3, "ANA");
    direitos("N", "S", "S");
    EXPECT_FALSE(form().IncluirProfissional->isEnabled());
    // The form exists by now, so direitos also calls FormActivate and the button is worked out
    // again from the new rights.
    direitos("S", "S", "S");
    EXPECT_TRUE(form().IncluirProfissional->isEnabled());
}

}  // namespace
}  // namespace profissionaistest
