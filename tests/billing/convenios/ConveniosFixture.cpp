/*
 * Logs the master user in after the base set-up, opens the test plan in the health-plan module and
 * inserts materials on request.
 */
#include "ConveniosFixture.h"

#include "fixtures/Rows.h"

namespace conveniostest {

void ConveniosTest::SetUp()
{
    ProgramaTest::SetUp();
    entraMestre();
}

TDadosConvenios& ConveniosTest::modulo(const QString& liberado)
{
    // The row is changed first, so that AbreConvenio loads the requested situation.
    convenio({{"LIBERADO", liberado}});
    TDadosConvenios& m = CriaDadosConvenios();
    m.AbreConvenio(kPlano);
    return m;
}

int ConveniosTest::matmed(int codigo, const QString& grupo, const QVariantMap& colunas)
{
    support::insertRow(db(), "MATMED",
                       junta({{"CODIGOMM", codigo}, {"A_NOME", "ITEM " + QString::number(codigo)}, {"A_CODAMB", grupo}},
                             colunas));
    return codigo;
}

}  // namespace conveniostest
