// Down pressed in a cell editor of the outpatient item grids, on the last item: the change
// typed is stored and the next item opens with the attendance's defaults.
#include <QApplication>
#include <QTest>

#include "PaginasContaFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// Runs one scenario over two grids, procedures (CPS2) and mat/med (CPS3), with the flag choosing
// dataset, page, grid and query. The item starts with another quantity, a 3 is typed over it, and
// Down goes to the open editor rather than to the grid. The change must be in the table and the
// dataset already inserting the next row.
struct GradeAmbulatorio {
    const char* nome;
    bool procedimentos;
};

class DescerConta : public PaginasConta, public ::testing::WithParamInterface<GradeAmbulatorio> {};

TEST_P(DescerConta, gravaAQuantidadeDigitadaEAbreOutroItem)
{
    const bool procedimentos = GetParam().procedimentos;
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    produtoMatMed(501);
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    matMedDireto(codigocps, 501, {{"QUANTIDADE", 2}});
    db::DataSet& itens = procedimentos ? *Dados->CPS2 : *Dados->CPS3;
    // The mat/med item was inserted directly, so its dataset is reopened to see it.
    if (!procedimentos) {
        itens.close();
        itens.open();
    }
    area->show();
    area->activateWindow();
    // Key presses follow the focus widget, which exists only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    conta->PageControl2->setCurrentWidget(procedimentos ? conta->TabSheet1 : conta->TabSheet2);
    QApplication::processEvents();
    TGradeConta& grade = procedimentos ? *conta->GridProcedimento : *conta->GridMatMed;
    grade.setFocus();
    itens.last();
    // Finds the column by field name, so the test does not depend on the column order.
    for (int c = 0; c <= grade.ultimaColuna(); ++c)
        if (grade.campoDa(c) == QLatin1String("QUANTIDADE"))
            grade.setSelectedIndex(c);
    QApplication::processEvents();
    ASSERT_EQ(grade.campoSelecionado(), QStringLiteral("QUANTIDADE"));
    // The first key opens the cell's editor, which takes the focus.
    QTest::keyClick(&grade, '3');
    // If focus stayed on the grid, Down would skip the editor path under test.
    ASSERT_NE(QApplication::focusWidget(), &grade);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    dialogs.verify();
    EXPECT_EQ(db::scalar(db(), procedimentos ? "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND QUANTIDADE = 3"
                                             : "SELECT COUNT(*) FROM CPS3 WHERE CODIGOCPS = :C AND QUANTIDADE = 3",
                         {{"C", codigocps}}).toInt(), 1);
    EXPECT_EQ(itens.state(), db::State::Insert);
    // The new row must already belong to this account before anything is typed.
    EXPECT_EQ(itens.field(procedimentos ? "CODIGOCPS2" : "CODIGOCPS").asInteger(), codigocps);
}

// The name becomes the test's suffix, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(DescerConta, DescerConta,
                         ::testing::Values(GradeAmbulatorio{"procedimentos", true}, GradeAmbulatorio{"matMed", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace paginascontatest
