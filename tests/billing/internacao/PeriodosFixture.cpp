/*
 * Prepares the data the period tests share and gives them short ways to add a period, type its
 * start and read back what was stored. SetUp adds a second plan and three treatments to the base
 * stay. The helpers then work on the shared period dataset that the form also uses, while the
 * checks query the table directly, so a test can tell a pending value from a stored one.
 */
#include "PeriodosFixture.h"

#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace periodostest {

void Periodos::SetUp()
{
    InternacaoTest::SetUp();
    // The second plan uses the same fee table as the fixture's own, so a change of plan does not
    // change the table.
    convenio({{"A_NOME", "PLANO DOIS"}, {"TABHON", contatest::kTabelaHon}}, kConvenio2);
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 1}, {"NOME", "CLINICO"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 2}, {"NOME", "UTI"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 3}, {"NOME", "CIRURGICO"}});
}

void Periodos::TearDown()
{
    // The form is a kept instance that outlives the test, so one left open is hidden before the
    // base fixture goes down.
    if (TInsInter2* f = &form(); f->isVisible())
        f->hide();
    InternacaoTest::TearDown();
}

void Periodos::novoPeriodo()
{
    inter2().append();
    TInsInter2::Mostra(nullptr, false);
}

void Periodos::inicio(const QDate& data, int h, int m)
{
    periodoCampo("A_DATA").setValue(dia(data));
    periodoCampo("A_HORA").setValue(hora(h, m));
}

QVariant Periodos::colunaPeriodo(int inter2no, const char* coluna)
{
    // The column name goes into the text because it cannot be a bound parameter; callers pass
    // literal names.
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM INTER2 WHERE INTER2NO = :N").arg(QLatin1String(coluna)),
                      {{QStringLiteral("N"), inter2no}});
}

int Periodos::contaPeriodos(int codigocps)
{
    return support::countRows(db(), QStringLiteral("INTER2"), QStringLiteral("CODIGOINT = :C"),
                              {{QStringLiteral("C"), codigocps}});
}

int Periodos::itemDoTipo(const QString& codigo, const QString& tipo, double valor)
{
    // The local variable hides the method of the same name, so the call needs this->.
    const int servico = this->servico(codigo, {{"A_TIPO", tipo}});
    // The item takes its stay and treatment from the dataset's current row, so a period must be
    // current before the call.
    return support::insertRow(db(), "INTER3",
                              {{"CODIGOINT", inter2().field(QStringLiteral("CODIGOINT")).value()},
                               {"TRATAMENTO", inter2().field(QStringLiteral("TRATAMENTO")).value()},
                               {"CODIGOSERV", servico}, {"CODIGOAMB", codigo}, {"QUANTIDADE", 1}, {"VALOR", valor},
                               {"A_DATA", dia(referencia())}, {"A_HORA", hora(10)}, {"A_MEDICOS", contatest::kMedico}, {"A_CODMOE", contatest::kMoeda},
                               {"CODIGO", kUsuario}, {"COBRAR", "S"}},
                              "INTER3NO")
        .toInt();
}

}  // namespace periodostest
