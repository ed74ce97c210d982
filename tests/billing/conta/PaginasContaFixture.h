// The attendance record with the account side installed, on the account fixtures: a
// plan with its fee tables and the item rules, one outpatient attendance shown, and the
// record's window open in an area.
#pragma once

#include <QKeyEvent>
#include <QMdiArea>

#include "ItensContaFixture.h"
#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "platform/ui/testing/ScriptedModal.h"

class RegistroAtendimento;

namespace paginascontatest {

class PaginasConta : public contatest::ItensContaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the record on a new attendance (the plan of the fixture unless told).
    TCad_CPSConta& abreRegistro(const QVariantMap& colunas = {});
    // The fixture's user holds the right `programa`, with its columns (ALTERAR ...).
    void concede(const QString& programa, const QVariantMap& colunas = {});
    // The fixture's user may change attendances ("Alterar" of "Atendimentos Convênios").
    void podeAlterar() { concede(QStringLiteral("Atendimentos Convênios"), {{"ALTERAR", "S"}}); }
    // The plan of the attendance made a SUS (10), private (13) or other plan.
    void tipoDoPlano(int fromconvenio);
    // A procedure item of an attendance stored directly, valued 1 (a value the pricing
    // would not give), its key.
    int itemDireto(int atendimento, const QString& codigo, int servico, const QVariantMap& colunas = {});
    // A product of the catalogue (active unless told) and a mat/med item of an attendance
    // stored directly, valued 1 a unit, its key.
    void produtoMatMed(int codigo, const QVariantMap& colunas = {});
    int matMedDireto(int atendimento, int codigomm, const QVariantMap& colunas = {});
    // A key pressed and released on a grid.
    static void tecla(QWidget* alvo, int tecla, const QString& texto = {});
    // What the user types into the grid's current cell: the first key opens the cell's
    // editor, the others go to it.
    static void digita(const QString& texto);
    // The item dataset in insert with its first row, the grid on a column.
    void naColuna(TGradeConta& grade, int coluna);

    QMdiArea* area = nullptr;
    RegistroAtendimento* cad = nullptr;
    TCad_CPSConta* conta = nullptr;
    int codigocps = 0;
    ui::testing::ScriptedModal modal;
};

}  // namespace paginascontatest
