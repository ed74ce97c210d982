/*
 * Sets up and takes down the surroundings the company form tests run in: two company rows, a
 * finance database copied from a template, and the shared data module wired to four databases. The
 * module keeps addresses of databases owned by the fixtures, so it is created after them and
 * destroyed before them. The form is built on demand on top of that module, while the column and
 * parameter helpers go straight to the main database and so show what is stored, whatever the form
 * displays.
 */
#include "EmpresaFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "core/xPrograma.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"

namespace empresatest {

void EmpresaTest::SetUp()
{
    dadostest::DadosTest::SetUp();
    IPMaquina = "10.0.0.15";
    VersaoSistema = "Redoda-1.0.0.0";
    // Both rows carry the same RAZAOSOCIAL on purpose: an update that matched by name would hit
    // two companies. CIDADE and CNPJ tell them apart.
    for (int codigo : {1, 2})
        support::insertRow(db(), "EMPRESAS",
                           {{"CODIGO", codigo},
                            {"RAZAOSOCIAL", "HOSPITAL SANTA CLARA"},
                            {"CIDADE", codigo == 1 ? "CURITIBA" : "MARINGA"},
                            {"UF", "PR"},
                            {"CNPJ", codigo == 1 ? "11222333000181" : "11222333000262"}});

    const QString caminho = dir().filePath("financeiro.fdb");
    support::copyTemplate(support::schemaFolder("finance"), caminho);
    financeiro_ = std::make_unique<db::Database>(QStringLiteral("FINANCEIRO"));
    financeiro_->tag = 6;
    financeiro_->setDatabaseName(caminho);

    TDados::Conexoes c;
    c.Fatura = &db();
    c.TransFatura = &db().defaultTransaction();
    c.Almoxa = &stockDb();
    c.TransAlmoxa = &stockDb().defaultTransaction();
    c.CEP = &cepDb();
    c.TransCEP = &cepDb().defaultTransaction();
    c.Financeiro = financeiro_.get();
    c.TransFinanceiro = &financeiro_->defaultTransaction();
    CriaDados(c, pasta.path());
}

void EmpresaTest::TearDown()
{
    // Reverse order of creation: the form uses the data module, and the module was given raw
    // pointers into financeiro_.
    form_.reset();
    DestroiDados();
    financeiro_.reset();
    IPMaquina.clear();
    VersaoSistema.clear();
    dadostest::DadosTest::TearDown();
}

void EmpresaTest::direito(int usuario, const QString& alterar)
{
    support::insertRow(db(), "ACESSOSM",
                       {{"ACESSO", usuario},
                        {"OPERADOR", usuario},
                        {"PROGRAMA", "Dados da Empresa"},
                        {"INCLUIR", "S"},
                        {"ALTERAR", alterar},
                        {"EXCLUIR", "S"}});
    db::DataSet& a = *Dados->Acesso;
    a.close();
    a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
    a.param("OPERADOR").setValue(usuario);
    a.open();
    ASSERT_TRUE(a.locate("PROGRAMA", "Dados da Empresa"));
}

TEmpresa& EmpresaTest::form()
{
    // The new form is constructed before the assignment destroys the old one, so a test that opens
    // several resets form_ in between.
    form_ = std::make_unique<TEmpresa>();
    form_->show();
    return *form_;
}

QVariant EmpresaTest::coluna(int codigo, const QString& nome)
{
    // The column name is pasted into the SQL because a bound parameter can stand only for a value;
    // the code is bound.
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM EMPRESAS WHERE CODIGO = :C").arg(nome), {{"C", codigo}});
}

int EmpresaTest::parametro(const QString& chave, const QVariant& valor)
{
    // Gives back the INDICE of the new row, by which a test can read it again.
    return support::insertRow(db(), "EMPRESACONFIG",
                              {{"SISTEMA", "VORSTAL"}, {"PARAMETRO", chave}, {"VALOR", valor}, {"GRUPO", "Atendimento"}},
                              "INDICE")
        .toInt();
}

}  // namespace empresatest
