/*
 * Puts the database rows, global settings and dataset positions in place that the agenda tests
 * start from. The row helpers lay the caller's columns over defaults and insert through linha(),
 * which uses the TransFatura transaction; the remaining helpers reopen datasets so that they see
 * those rows. The configuration lists and the two access hooks are global, so TearDown clears them
 * before the next test.
 */
#include "AgendaFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "core/xPrograma.h"
#include "fixtures/Rows.h"

namespace agendatest {

void AgendaTest::SetUp()
{
    dadostest::DadosTest::SetUp();
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
    ligaRegras();
    linha(QStringLiteral("USUARIOS"), {{"CODIGO", usuario}, {"A_NOME", "MARIA OPERADORA"}, {"ATIVO", "S"}, {"MEDICO", medico}});
    // Reopening runs the query again, so locate can find the user inserted just above and make
    // that row current.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    Dados->Vendedor->locate(QStringLiteral("CODIGO"), usuario);
    linha(QStringLiteral("MEDICOS"), {{"A_MEDICOS", medico}, {"A_NOME", "DR JOAO"}, {"A_GRUPOM", 1}, {"ATIVO", "S"}, {"AMB", "S"}});
    linha(QStringLiteral("MEDICOS"), {{"A_MEDICOS", 6}, {"A_NOME", "DRA ANA"}, {"A_GRUPOM", 1}, {"ATIVO", "S"}, {"AMB", "S"}});
    // The plan gets TABHON 1 by default, the same number the procedure below takes as its TABELA.
    convenio(1);
    // The consultation every new appointment gets.
    procedimento(QStringLiteral("00010014"), 1, {{"A_MINIMO", 0}, {"A_MAXIMO", 200}});
    selecionaProfissional(medico);
}

// The rules are attached to one particular Dados. A test that destroys and recreates it must call
// this again.
void AgendaTest::ligaRegras()
{
    regras = LigaRegrasAgenda(*Dados);
    TemAcessoAgenda() = nullptr;
    ConfirmaUsuarioAgenda() = nullptr;
}

void AgendaTest::TearDown()
{
    TemAcessoAgenda() = nullptr;
    ConfirmaUsuarioAgenda() = nullptr;
    VetorConfig.clear();
    VetorConfigVal.clear();
    dadostest::DadosTest::TearDown();
}

// Name and value are paired by position, so both lists must grow together; the first call after
// SetUp fills index 1 in each.
void AgendaTest::parametro(const QString& chave, const QString& valor)
{
    VetorConfig.append(chave);
    VetorConfigVal.append(valor);
}

// retorno names the column whose value in the new row is returned, such as a generated key;
// callers that leave it empty ignore the result.
QVariant AgendaTest::linha(const QString& tabela, const QVariantMap& colunas, const QString& retorno)
{
    return support::insertRow(db(), tabela, colunas, retorno, Dados->conexoes().TransFatura);
}

qint64 AgendaTest::paciente(const QString& nome, const QString& sexo, const QDate& nascimento)
{
    return linha(QStringLiteral("PACIENTE"),
                 {{"A_NOME", nome}, {"SEXO", sexo}, {"NASC", QDateTime(nascimento, QTime(0, 0))}, {"CONVENIO", 1},
                  {"TELEFONE", "71999990000"}},
                 QStringLiteral("CODIGOPAC"))
        .toLongLong();
}

int AgendaTest::procedimento(const QString& codigo, int tabela, const QVariantMap& extra)
{
    QVariantMap c{{"A_CODAMB", codigo}, {"TABELA", tabela}, {"A_NOME", QStringLiteral("PROCEDIMENTO ") + codigo}};
    // insert() replaces the value of a key already present, so extra can override a default as
    // well as add a column.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    return linha(QStringLiteral("SERVICOS"), c, QStringLiteral("CODIGOSERV")).toInt();
}

// Returns the code it was given, not a generated key as procedimento() does.
int AgendaTest::convenio(int codigo, const QVariantMap& extra)
{
    QVariantMap c{{"CONVENIO", codigo}, {"A_NOME", QStringLiteral("PLANO %1").arg(codigo)}, {"TABHON", 1}, {"TABTAXA", 2}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    linha(QStringLiteral("CONVENIO"), c);
    return codigo;
}

qint64 AgendaTest::atendimento(qint64 codigoPac, int conv, const QDate& data, const QVariantMap& extra)
{
    QVariantMap c{{"CODIGOPAC", codigoPac}, {"CONVENIO", conv}, {"CODIGOPLA", 1}, {"A_DATAFAT", QDateTime(data, QTime(8, 0))},
                  {"A_DATA", QDateTime(data, QTime(8, 0))}, {"MEDRESP", medico}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    const qint64 codigo = linha(QStringLiteral("CPS1"), c, QStringLiteral("CODIGOCPS")).toLongLong();
    Dados->PosicionaNaChave(*Dados->CPS1, codigo);
    return codigo;
}

void AgendaTest::direitos(int operador, const QString& incluir, const QString& excluir)
{
    linha(QStringLiteral("ACESSOSM"),
          {{"OPERADOR", operador}, {"PROGRAMA", "Agenda"}, {"INCLUIR", incluir}, {"EXCLUIR", excluir}});
    db::DataSet& a = *Dados->Acesso;
    a.close();
    // The text changes while the dataset is closed. The parameters are set after it, because the
    // new line names them, and before open(), which runs the query.
    a.sql().setLine(1, QStringLiteral("WHERE OPERADOR = :OPERADOR AND PROGRAMA = :PROGRAMA"));
    a.param(QStringLiteral("OPERADOR")).setValue(operador);
    a.param(QStringLiteral("PROGRAMA")).setValue(QStringLiteral("Agenda"));
    a.open();
}

void AgendaTest::selecionaProfissional(int m)
{
    db::DataSet& p = *Dados->PesquisaMed;
    p.close();
    p.open();
    // Nobody selected is represented by a closed dataset, not by an open one without a match.
    if (m == 0) {
        p.close();
        return;
    }
    ASSERT_TRUE(p.locate(QStringLiteral("A_MEDICOS"), m));
}

// Call it after inserting the appointments: the rows are read, and the list's corrections run,
// when it opens.
void AgendaTest::abreAgenda(int m)
{
    db::DataSet& a = *Dados->Marcacao;
    a.close();
    a.sql().setLine(4, QStringLiteral("WHERE MARCACAO.A_MEDICOS = :A_MEDICOS"));
    a.param(QStringLiteral("A_MEDICOS")).setValue(m);
    a.open();
}

// The row goes straight into the table and not through the Marcacao dataset, so a test can begin
// from any status. Defaults are professional 5 on 20 December 2026 at 08:00 with status 1; a test
// with several appointments varies HORA.
qint64 AgendaTest::marcacao(const QVariantMap& colunas)
{
    QVariantMap c{{"A_MEDICOS", medico}, {"DATA", QDate(2026, 12, 20)}, {"HORA", QTime(8, 0)}, {"STATUS", 1}, {"CODIGO", usuario}};
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        c.insert(it.key(), it.value());
    return linha(QStringLiteral("MARCACAO"), c, QStringLiteral("NUMERO")).toLongLong();
}

int AgendaTest::contaLinhas(const QString& tabela, const QString& onde, const QVariantMap& params)
{
    return support::countRows(db(), tabela, onde, params);
}

QVariant AgendaTest::valor(const QString& sql, const QVariantMap& params)
{
    return db::scalar(db(), sql, params, Dados->conexoes().TransFatura);
}

}  // namespace agendatest
