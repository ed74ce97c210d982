/*
 * Checks the box that OrientacaoProcedimento shows for a procedure code: its notes, a text saying
 * it has none, or a text saying it was not found. The fixture stores one row for each way the
 * lookup can go, and a script expects the box in each case.
 */
#include "core/xOrientacaoProcedimento.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ScriptedDialogs.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

class OrientacaoProcedimentoTest : public support::DatabaseTest {
protected:
    void SetUp() override
    {
        support::DatabaseTest::SetUp();
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "40301010"}, {"TABELA", 1},
                                              {"OBSERVACAO", "Jejum de 8 horas.\rTrazer exames anteriores."}});
        // Two spaces and not an empty text: notes made only of blanks count as none.
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "40302020"}, {"TABELA", 1}, {"OBSERVACAO", "  "}});
        // The call takes no table number, and this row in table 2 is not found while those in
        // table 1 are.
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "40303030"}, {"TABELA", 2}, {"OBSERVACAO", "outra tabela"}});
    }
};

TEST_F(OrientacaoProcedimentoTest, notesOrTheReasonThereAreNone)
{
    const std::pair<const char*, const char*> table[] = {
        {"40301010", "Jejum de 8 horas.\rTrazer exames anteriores."},
        {"40302020", "Não Existe Nenhuma Orientação para realização desse procedimento"},
        {"40303030", "Procedimento não encontrado"},   // only in another table
        {"99999999", "Procedimento não encontrado"},
    };
    for (const auto& [codigo, texto] : table) {
        ui::testing::ScriptedDialogs dialogs;
        // Notes that were found come in the same kind of box as the two failures, a warning.
        dialogs.expect(ui::Warning, QString::fromUtf8(texto));
        OrientacaoProcedimento(codigo, db());
    }
}

}  // namespace
