/*
 * Signs in the master user for each test, writes reports and their column definitions straight
 * into the tables, and puts a window on the report asked for. relatorio gives the INDICE that
 * definicao and janela take, so a report is stored first, then its columns, then shown. The window
 * is created by the first janela call and shared by the rest of the test.
 */
#include "tools/RelatorioSQLFixture.h"

#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "tools/xFormSQL.h"

namespace relsqltest {

void RelatorioSQLTest::SetUp()
{
    dadostest::ProgramaTest::SetUp();
    entraMestre();
}

void RelatorioSQLTest::TearDown()
{
    // The window goes before the base class takes down what it was opened on.
    form.reset();
    dadostest::ProgramaTest::TearDown();
}

int RelatorioSQLTest::relatorio(const QString& script, const QVariantMap& colunas)
{
    const int indice = int(db::nextGeneratorValue(db(), QStringLiteral("GEN_RELATORIO")));
    // The caller's columns win over these defaults: a TAMANHO of 8 passed to definicao replaces
    // its 10.
    QVariantMap c = junta({{QStringLiteral("INDICE"), indice},
                           {QStringLiteral("RELATORIO"), QStringLiteral("RELATORIO %1").arg(indice)},
                           {QStringLiteral("SCRIPT"), script},
                           {QStringLiteral("COLUNAS"), 1},
                           {QStringLiteral("ORIENTACAO"), QStringLiteral("0")}},
                          colunas);
    support::insertRow(db(), QStringLiteral("RELATORIOS"), c);
    return indice;
}

void RelatorioSQLTest::definicao(int indice, int ordem, const QString& campo, const QVariantMap& colunas)
{
    QVariantMap c = junta({{QStringLiteral("SEQUENCIA"), db::nextGeneratorValue(db(), QStringLiteral("GEN_RELATORIO1"))},
                           {QStringLiteral("INDICE"), indice},
                           {QStringLiteral("ORDEM"), ordem},
                           {QStringLiteral("CAMPO"), campo},
                           {QStringLiteral("TITULO"), campo},
                           {QStringLiteral("TAMANHO"), 10},
                           {QStringLiteral("ALINHAMENTO"), QStringLiteral("E")},
                           {QStringLiteral("TOTALIZA"), QStringLiteral("N")},
                           {QStringLiteral("GRUPO"), QStringLiteral("0")}},
                          colunas);
    support::insertRow(db(), QStringLiteral("RELATORIOS1"), c);
}

TFormSQL& RelatorioSQLTest::janela(int indice)
{
    if (!form)
        form = std::make_unique<TFormSQL>();
    // Opened again because the window may have read the table before this report was inserted.
    form->Relatorios->close();
    form->Relatorios->open();
    form->Relatorios->locate(QStringLiteral("INDICE"), indice);
    return *form;
}

}  // namespace relsqltest
