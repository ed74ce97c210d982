// The council kinds a new installation brings, as the professional's record and the
// physicians' login read them.
#include <gtest/gtest.h>

#include "ProfissionaisFixture.h"
#include "platform/ui/DBLookupComboBox.h"

namespace profissionaistest {
namespace {

class Conselhos : public ProfissionalTest {
protected:
    bool listasNacionais() const override { return true; }
    // The states come with the installation; the group and the specialty are the hospital's.
    void preparaBanco() override
    {
        linha("ESPECIALIDADE", {{"CODESP", "05"}, {"NOME", "CARDIOLOGIA"}, {"ATIVO", "S"}});
        linha("GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "MEDICOS"}, {"CODIGO", 1}, {"A_CODIGO1", 1}});
    }
};

TEST_F(Conselhos, aPhysicianPickedAsCrmGetsAnAccountThePhysiciansLoginAccepts)
{
    db::exec(db(), "ALTER SEQUENCE GEN_USUARIO RESTART WITH 100");
    db().defaultTransaction().commitRetaining();
    entraMestre();
    form().FormActivate();
    // The councils by the acronyms the rules test, with their TISS codes for the guides.
    const std::pair<const char*, const char*> conselhos[] = {{"CRM", "06"}, {"COREN", "02"}, {"CREFITO", "05"}, {"CRO", "08"}};
    for (const auto& [sigla, tiss] : conselhos) {
        EXPECT_GE(form().LookupConselho->rowOfKey(QString::fromLatin1(sigla)), 0) << sigla;
        EXPECT_EQ(db::scalar(db(), "SELECT CODIGO_TERMO FROM TISS12 WHERE CODIGO = :C", {{"C", sigla}}).toString(), tiss);
    }
    EXPECT_EQ(form().LookupConselho->itemText(form().LookupConselho->rowOfKey(QStringLiteral("CRM"))),
              "CRM - CONSELHO REGIONAL DE MEDICINA");

    novo(QStringLiteral("CARLOS MEDICO"), QStringLiteral("7777"));
    campo("TIPOCONSELHO").clear();
    campo("A_CPF").setValue("52998224725");
    ASSERT_TRUE(form().LookupConselho->selectKey(QStringLiteral("CRM")));
    form().ActGravarExecute();
    const int codigo = db::scalar(db(), "SELECT A_MEDICOS FROM MEDICOS WHERE A_NOME = 'CARLOS MEDICO'").toInt();
    EXPECT_EQ(db::scalar(db(), "SELECT TIPOCONSELHO FROM MEDICOS WHERE A_MEDICOS = :M", {{"M", codigo}}).toString(), "CRM");

    TCad_Medicos::SenhaInicial = [] { return QStringLiteral("senha-do-carlos"); };
    const int proximo = db::scalar(db(), "SELECT GEN_ID(GEN_USUARIO, 0) FROM RDB$DATABASE").toInt() + 1;
    dialogs.expect(ui::Information, QStringLiteral("Profissional registrado com sucesso\rFavor ir ao cadastro profissional "
                                                   "completar o cadastro\rCódigo do usuário: %1\rSenha inicial: "
                                                   "senha-do-carlos")
                                        .arg(proximo));
    form().IncluirProfissionalClick();
    // What the physicians' login asks of the user.
    EXPECT_EQ(db::scalar(db(),
                         "SELECT U.FUNCAO FROM USUARIOS U INNER JOIN MEDICOS M ON (M.A_MEDICOS = U.MEDICO) "
                         "WHERE U.MEDICO IS NOT NULL AND M.TIPOCONSELHO = 'CRM' AND U.MEDICO = :M",
                         {{"M", codigo}})
                  .toString(),
              "MEDICO");
}

}  // namespace
}  // namespace profissionaistest
