/*
 * Seeds the smallest set of rows an exam desk can load from, and gives tests short calls to change
 * those rows and drive the desk. SetUp inserts the plan, patient, attendance and professional,
 * then logs user 7 in, which creates and loads the desk. The calls that store a request or an item
 * finish by reloading the desk, while those that change the plan, attendance, patient or catalogue
 * do not, so a test that uses them calls recarrega itself when the desk must see the change.
 */
#include "NotaExameFixture.h"

#include "core/xMensagens.h"
#include "core/xPrograma.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Statement.h"

namespace notaexametest {

void NotaExameTest::SetUp()
{
    dadostest::DadosTest::SetUp();
    TraduzMensagens();
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", kConvenio}, {"A_NOME", "UNIMED"}, {"TABHON", 5}, {"TABTAXA", 6}});
    support::insertRow(db(), "PACIENTE",
                       {{"CODIGOPAC", 61}, {"A_NOME", "CARLOS LIMA"}, {"SEXO", "M"}, {"NASC", QDate(1980, 5, 10)}});
    support::insertRow(db(), "CPS1",
                       {{"CODIGOCPS", kAtendimento}, {"CODIGOPAC", 61}, {"CONVENIO", kConvenio}, {"CODIGOPLA", 1}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR JOSE"}});
    // The scripted boxes and forms are in place before usuario(7), because that call builds the
    // desk and runs its load.
    dialogs = std::make_unique<ui::testing::ScriptedDialogs>();
    modal = std::make_unique<ui::testing::ScriptedModal>();
    usuario(7);
}

void NotaExameTest::TearDown()
{
    // The desk goes first, while the scripts and the base fixture it worked with still exist.
    // Clearing both parameter lists keeps one test's parametro calls out of the next.
    mesa.reset();
    VetorConfig.clear();
    VetorConfigVal.clear();
    modal.reset();
    dialogs.reset();
    dadostest::DadosTest::TearDown();
}

// An unknown code goes through entra. A known one is found again in Vendedor after a close and
// open, so a column changed by SQL, such as MEDICO, is read afresh.
void NotaExameTest::usuario(int codigo)
{
    if (support::countRows(db(), "USUARIOS", "CODIGO = :C", {{"C", codigo}}) == 0) {
        entra(codigo, codigo == 1 ? QStringLiteral("MESTRE") : QStringLiteral("MARIA OPERADORA"));
    } else {
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), codigo);
    }
    recarrega();
}

// Name and value share an index across the two lists, so they must be appended together. Only the
// name is upper-cased, and a repeated name adds a second pair instead of replacing the first.
void NotaExameTest::parametro(const QString& chave, const QString& valor)
{
    VetorConfig << chave.toUpper();
    VetorConfigVal << valor;
}

// The desk is built on the first call, or after a test has reset it, and reused otherwise.
void NotaExameTest::recarrega()
{
    Dados->conexoes().TransFatura->commitRetaining();
    if (!mesa)
        mesa = std::make_unique<TCad_NotaExame>();
    mesa->Carrega(kAtendimento);
}

// Runs one UPDATE per column: {"FROMCONVENIO", 10} gives SET FROMCONVENIO = :V with 10 bound to V.
// The column name is pasted into the text because SQL cannot bind an identifier.
void NotaExameTest::convenio(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE CONVENIO SET %1 = :V WHERE CONVENIO = :C").arg(it.key()),
                 {{"V", it.value()}, {"C", kConvenio}});
    db().defaultTransaction().commitRetaining();
}

void NotaExameTest::atendimento(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE CPS1 SET %1 = :V WHERE CODIGOCPS = :C").arg(it.key()),
                 {{"V", it.value()}, {"C", kAtendimento}});
    db().defaultTransaction().commitRetaining();
}

void NotaExameTest::paciente(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE PACIENTE SET %1 = :V WHERE CODIGOPAC = 61").arg(it.key()), {{"V", it.value()}});
    db().defaultTransaction().commitRetaining();
}

void NotaExameTest::servico(int chave, const QString& codigo, const QVariantMap& colunas)
{
    QVariantMap c{{"CODIGOSERV", chave}, {"A_CODAMB", codigo}, {"TABELA", 5}, {"A_NOME", "PROCEDIMENTO " + codigo}};
    // Inserting an existing key replaces its value, so the caller's columns override the defaults.
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        c.insert(it.key(), it.value());
    support::insertRow(db(), "SERVICOS", c);
}

int NotaExameTest::pedido(const QVariantMap& colunas)
{
    QVariantMap c{{"CODIGOCPS", kAtendimento}, {"A_MEDICOS", kMedico}, {"DATAHORA", QDateTime::currentDateTime()},
                  {"CODIGO", 7},           {"A_CODIGO1", 7},        {"TIPOVISITA", "E"}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        c.insert(it.key(), it.value());
    const int numero = support::insertRow(db(), "EXAMES1", c, "A_NOTAMED").toInt();
    recarrega();
    // The reload may leave another request current, so the new one is located again for the calls
    // that follow.
    mesa->Exames1->locate("A_NOTAMED", numero);
    return numero;
}

int NotaExameTest::item(int pedido, const QString& codigo, const QVariantMap& colunas)
{
    QVariantMap c{{"A_NOTAMED", pedido}, {"CODIGOAMB", codigo}, {"QTD", 1}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        c.insert(it.key(), it.value());
    const int seq = support::insertRow(db(), "EXAMES2", c, "SEQUENCIA").toInt();
    recarrega();
    mesa->Exames1->locate("A_NOTAMED", pedido);
    return seq;
}

int NotaExameTest::itens(int pedido)
{
    return support::countRows(db(), "EXAMES2", "A_NOTAMED = :N", {{"N", pedido}});
}

// A refusal shows in two ways: setting the code throws Abort, or the dataset has left Insert by
// the time the code is set. An Abort from append or post is not caught and reaches the test.
bool NotaExameTest::digita(const QString& codigo)
{
    mesa->Exames2->append();
    try {
        mesa->Exames2->field("CODIGOAMB").setValue(codigo);
    } catch (const db::Abort&) {
        mesa->Exames2->cancel();
        return false;
    }
    if (mesa->Exames2->state() != db::State::Insert)
        return false;
    mesa->Exames2->post();
    return true;
}

}  // namespace notaexametest
