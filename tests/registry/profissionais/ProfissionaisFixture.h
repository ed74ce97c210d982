// The professional registry over the main data module as the program holds it (an
// institution in Salvador, BA), with a few specialties, council kinds and states, and
// helpers for professional rows.
#pragma once

#include <QPushButton>
#include <QVariantMap>
#include <memory>

#include "data/cadastros/xRegrasCadastros.h"
#include "data/consulta/xConsulta.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "registry/RegistroFixture.h"
#include "registry/profissionais/xCad_Medicos.h"

namespace profissionaistest {

class ProfissionalTest : public registrotest::RegistroTest {
protected:
    void preparaBanco() override
    {
        linha("ESPECIALIDADE", {{"CODESP", "05"}, {"NOME", "CARDIOLOGIA"}, {"ATIVO", "S"}});
        linha("ESPECIALIDADE", {{"CODESP", "07"}, {"NOME", "CLINICA MEDICA"}});
        linha("ESPECIALIDADE", {{"CODESP", "09"}, {"NOME", "HOMEOPATIA"}, {"ATIVO", "N"}});
        linha("GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "MEDICOS"}, {"CODIGO", 1}, {"A_CODIGO1", 1}});
        linha("CADUF", {{"UFCOD", 29}, {"UFSIGLA", "BA"}, {"UFNOME", "BAHIA"}});
        linha("CADUF", {{"UFCOD", 35}, {"UFSIGLA", "SP"}, {"UFNOME", "SAO PAULO"}});
    }

    // The shared datasets' rules, as the start-up attaches them (the users' defaults).
    void ligaRegras() override { LigaRegrasCadastros(*Dados); }

    void TearDown() override
    {
        form_.reset();
        DestroiConsulta();
        TCad_Medicos::SenhaInicial = {};
        registrotest::RegistroTest::TearDown();
    }

    // A second attachment to the database, as another workstation reads what was saved.
    std::unique_ptr<db::Database> segundaConexao()
    {
        auto outra = std::make_unique<db::Database>(QStringLiteral("segunda"));
        outra->setDatabaseName(db().databaseName());
        outra->setUser(QStringLiteral("SYSDBA"));
        outra->connect();
        return outra;
    }

    // A stored professional; the generator follows the highest code.
    int medico(int codigo, const QString& nome, const QVariantMap& mais = {})
    {
        QVariantMap c{{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"A_GRUPOM", 1},     {"ESPECIAL", "05"},
                      {"A_CREMEB", QString::number(1000 + codigo)}, {"UFCREMEB", "BA"}, {"TIPOCONSELHO", "CRM"},
                      {"UF", "BA"}, {"ATIVO", "S"}, {"CODIGO", 1}, {"A_CODIGO1", 1}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        linha("MEDICOS", c);
        const qint64 atual = db::nextGeneratorValue(db(), "GEN_MEDICOS", 0);
        if (codigo > atual)
            db::exec(db(), QStringLiteral("ALTER SEQUENCE GEN_MEDICOS RESTART WITH %1").arg(codigo));
        db().defaultTransaction().commitRetaining();
        return codigo;
    }

    TCad_Medicos& form()
    {
        if (!form_)
            form_ = std::make_unique<TCad_Medicos>();
        return *form_;
    }
    db::DataSet& m() { return *form().Medicos; }
    db::Field& campo(const QString& nome) { return m().field(nome); }

    // The logged user's rights row of the registry, made current (as the menu's check leaves it).
    void direitos(const QString& incluir, const QString& alterar, const QString& excluir)
    {
        const int usuario = Dados->UsuarioLogado();
        db::exec(db(), "DELETE FROM ACESSOSM WHERE OPERADOR = :U", {{"U", usuario}});
        linha("ACESSOSM", {{"ACESSO", usuario}, {"OPERADOR", usuario}, {"PROGRAMA", "Cadastro Profissional"},
                           {"INCLUIR", incluir}, {"ALTERAR", alterar}, {"EXCLUIR", excluir}});
        db::DataSet& a = *Dados->Acesso;
        a.close();
        a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
        a.param("OPERADOR").setValue(usuario);
        a.open();
        ASSERT_TRUE(a.locate("PROGRAMA", "Cadastro Profissional"));
        if (form_)
            form_->FormActivate();
    }

    // A new professional with the required fields filled, not yet saved.
    void novo(const QString& nome = QStringLiteral("JOAO DA SILVA"), const QString& cremeb = QStringLiteral("5555"))
    {
        if (!form().Incluir->isEnabled())
            direitos("S", "S", "S");
        form().ActIncluirExecute();
        campo("A_NOME").setValue(nome);
        campo("A_GRUPOM").setValue(1);
        campo("ESPECIAL").setValue("05");
        campo("TIPOCONSELHO").setValue("CRM");
        campo("A_CREMEB").setValue(cremeb);
        campo("UFCREMEB").setValue("BA");
    }

    int conta(const QString& tabela, const QString& onde = {}, const QVariantMap& valores = {})
    {
        return support::countRows(db(), tabela, onde, valores);
    }

    std::unique_ptr<TCad_Medicos> form_;
};

}  // namespace profissionaistest
