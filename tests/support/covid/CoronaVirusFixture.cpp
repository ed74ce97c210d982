/*
 * Builds the database state and the login that the tests of the TCoronaVirus window start from.
 * SetUp stores two nationalities, a physician and two patients, gives each patient an attendance,
 * then logs in and reopens the access rights for that user. Tests then add notifications with
 * notificacao, open the window with abre and check what was written to a patient with
 * colunaPaciente. TearDown deletes the window before the base fixture goes.
 */
#include "CoronaVirusFixture.h"

#include "core/xMensagens.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "support/covid/xCoronaVirus.h"

namespace covidtest {

void CoronaVirusTest::SetUp()
{
    dadostest::ProgramaTest::SetUp();
    TraduzMensagens();
    support::insertRow(db(), "NACIONALIDADE", {{"CODIGO", 20}, {"NOME", "ARGENTINA"}});
    support::insertRow(db(), "NACIONALIDADE", {{"CODIGO", 10}, {"NOME", "BRASIL"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DRA ANA"}});
    // Every column the shared patient must have to be posted.
    const QVariantMap completo{{"ENDERECO", "RUA DAS FLORES"}, {"NASC", dia(QDate(1980, 5, 17))},
                               {"SEGURADO", "TITULAR"},        {"GAVETA", 1},
                               {"GAVETA1", 1},                 {"MAE", "MARIA DE SOUZA"},
                               {"CODIGO", 1},                  {"A_CODIGO1", 1},
                               {"CIDADE", "SALVADOR"},         {"UF", "BA"},
                               {"CONVENIO", 1},                {"ATIVO", "S"}};
    support::insertRow(db(), "PACIENTE",
                       junta(completo, {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE DA SILVA"}, {"COR", "1"},
                                        {"NACIONALIDADE", "010"}, {"SEXO", "M"}}));
    support::insertRow(db(), "PACIENTE",
                       junta(completo, {{"CODIGOPAC", kOutroPaciente}, {"A_NOME", "ANA SOUZA"}, {"COR", "2"},
                                        {"NACIONALIDADE", "020"}, {"SEXO", "F"}}));
    // 30/12/1899 is day zero of the date format, so A_HORA carries only the time, 9:30.
    const QVariantMap internado{{"CODIGOPLA", 2}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 30))}};
    codigocps = insereAtendimento(kPaciente, kMedico, QDate(2026, 3, 10), internado);
    outroCodigocps = insereAtendimento(kOutroPaciente, kMedico, QDate(2026, 3, 11), internado);
    entraMestre();
    db::DataSet& a = *Dados->Acesso;
    // The data set is closed while its condition changes; the parameter is set after the new text
    // that declares it and before opening.
    a.close();
    a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
    a.param("OPERADOR").setValue(kMestre);
    a.open();
}

void CoronaVirusTest::TearDown()
{
    // A test that never opened the window gives a null pointer here, which delete ignores.
    delete TCoronaVirus::Instancia();
    dadostest::ProgramaTest::TearDown();
}

// Returns the ID of the new row, so a test can find the notification again.
int CoronaVirusTest::notificacao(int cps, const QVariantMap& colunas)
{
    return support::insertRow(db(), "COVID",
                              junta({{"CODIGOCPS", cps}, {"USER1", kMestre},
                                     {"DATAUSER1", QDateTime(QDate(2026, 3, 12), QTime(8, 0))}, {"IP1", "10.0.0.1"},
                                     {"VERSAO1", "1.0"}},
                                    colunas),
                              "ID")
        .toInt();
}

TCoronaVirus& CoronaVirusTest::abre()
{
    TCoronaVirus::Mostra(area);
    return *TCoronaVirus::Instancia();
}

QVariant CoronaVirusTest::colunaPaciente(int codigo, const QString& nome)
{
    // A column name can't be a bound parameter, so it is put into the statement's text; the
    // patient's code is bound.
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM PACIENTE WHERE CODIGOPAC = :C").arg(nome), {{"C", codigo}});
}

}  // namespace covidtest
