/*
 * Builds a fresh bulletin form for each test and gives the tests helpers that write stays, periods
 * and bulletins behind its back. The helpers that change these rows commit them on the default
 * transaction, and recarrega then loads the form for kAtendimento again. SetUp creates the form
 * last, once user, confirmation hook and modal are in place, and TearDown takes things down in the
 * opposite sense, the form first and the base fixture last.
 */
#include "BoletimFixture.h"

#include "core/xMensagens.h"
#include "core/xPrograma.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace boletimtest {

void BoletimTest::SetUp()
{
    ProgramaTest::SetUp();
    TraduzMensagens();
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = 7", {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    // Vendedor was read before user 7 got a professional, so it is reopened after the commit and
    // placed on that user.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    Dados->Vendedor->locate(QStringLiteral("CODIGO"), 7);
    // The hook reads confirma at each call, so a test can change the answer later. It holds this,
    // which is why TearDown has to clear it.
    ConfirmaUsuario() = [this] { return confirma; };
    modal = std::make_unique<ui::testing::ScriptedModal>();
    recarrega();
}

void BoletimTest::TearDown()
{
    // The form goes before the lookups and the base fixture, while the data module it works with
    // still exists.
    mesa.reset();
    // The process-wide lookups hold datasets of this test's data module.
    DestroiConsulta();
    DestroiConsultaProc();
    modal.reset();
    ConfirmaUsuario() = nullptr;
    ProgramaTest::TearDown();
}

void BoletimTest::preparaBanco()
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "CARLOS LIMA"}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 62}, {"A_NOME", "ANA SOUZA"}});
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", kAtendimento}, {"CODIGOPAC", kPaciente}, {"CONVENIO", 20}, {"CODIGOPLA", 3}});
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", kOutroAtendimento}, {"CODIGOPAC", 62}, {"CONVENIO", 20}, {"CODIGOPLA", 3}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR JOSE"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kOutroMedico}, {"A_NOME", "DR PAULO"}});
}

void BoletimTest::recarrega()
{
    Dados->conexoes().TransFatura->commitRetaining();
    if (!mesa) {
        mesa = std::make_unique<TBoletimCirurgico>();
        // The clock is replaced once, on creation and before the first load, so later loads also
        // run with agora().
        mesa->Agora = [] { return agora(); };
    }
    mesa->Carrega(kAtendimento);
}

void BoletimTest::periodo(int codigocps, int tratamento, int tipo, const QVariantMap& colunas)
{
    // A treatment is stored the first time its number is used. A later call with the same number
    // adds just the period and ignores its tipo.
    if (support::countRows(db(), "TRATAMENTO", "TRATAMENTO = :T", {{"T", tratamento}}) == 0)
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", tratamento}, {"NOME", QString("TRAT %1").arg(tratamento)},
                                                {"TIPO", QString::number(tipo)}});
    support::insertRow(db(), "INTER2", junta({{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}}, colunas));
    db().defaultTransaction().commitRetaining();
}

int BoletimTest::boletim(int codigocps, const QVariantMap& colunas)
{
    // The surgeon is kOutroMedico, not the kMedico linked to user 7, so the two can be told apart.
    const int n = support::insertRow(db(), "NOTASALA1",
                                     junta({{"DATA", agora()}, {"CODIGOINT", codigocps}, {"CIRURGIAO", kOutroMedico},
                                            {"TIPOCOBRANCA", "C"}, {"TIPOANEST", "5"}, {"USER1", 7}},
                                           colunas),
                                     "NUMERO")
                      .toInt();
    db().defaultTransaction().commitRetaining();
    recarrega();
    mesa->NotaSala1->locate("NUMERO", n);
    return n;
}

QVariant BoletimTest::coluna(int numero, const QString& nome)
{
    // A column name cannot be bound as a parameter, so it goes into the SQL text; the number is
    // bound.
    return db::scalar(db(), QString("SELECT %1 FROM NOTASALA1 WHERE NUMERO = :N").arg(nome), {{"N", numero}});
}

void BoletimTest::alta(int codigocps)
{
    // The form is not reloaded here; a test that wants it to see the discharge calls recarrega
    // afterwards.
    db::exec(db(), "UPDATE CPS1 SET DATASAIDA = :D WHERE CODIGOCPS = :C", {{"D", agora()}, {"C", codigocps}});
    db().defaultTransaction().commitRetaining();
}

void BoletimTest::define(const QString& chave, const QString& valor)
{
    // The value sits at the key's position in the parallel list; -1 means the key is new and has
    // to be added.
    const qsizetype i = VetorConfig.indexOf(chave);
    if (i < 0)
        parametro(chave, valor);
    else
        VetorConfigVal[i] = valor;
}

}  // namespace boletimtest
