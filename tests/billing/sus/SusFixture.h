// The SUS dialogs on the account fixture: a procedure of the plan's fee table with its SUS
// group, professionals with and without a health card number, and a dialog made once the
// module exists and gone before it goes.
#pragma once

#include <QWidget>
#include <memory>

#include "ItensContaFixture.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace sustest {

using namespace contatest;

constexpr const char* kGrupo = "04";
constexpr const char* kCodigo = "07030012";
constexpr const char* kProcedimento = "0407030012";

template <class Dialogo>
class SusTest : public ItensContaTest {
protected:
    void SetUp() override
    {
        ItensContaTest::SetUp();
        dialogo = std::make_unique<Dialogo>(*Dados, &dono);
    }
    void TearDown() override
    {
        dialogo.reset();
        ItensContaTest::TearDown();
    }
    void preparaBanco() override
    {
        ItensContaTest::preparaBanco();
        servico(kCodigo, {{"GRUPOSUS", kGrupo}, {"A_NOME", "APENDICECTOMIA"}});
    }
    void profissional(int codigo, const char* nome, const QVariant& sus)
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"SUS", sus},
                                             {"A_CPF", "0000000" + QString::number(codigo)}, {"CNES", "2400001"}});
    }
    // The next professional lookup chooses `codigo`.
    void escolhe(int codigo)
    {
        modal.answer<TConsulta>([codigo](TConsulta& c) {
            EXPECT_TRUE(c.DataSource->dataSet()->locate(QStringLiteral("A_MEDICOS"), codigo));
            return 1;
        });
    }
    static void seleciona(ui::DBGrid& grade, int linha)
    {
        grade.selectionModel()->select(grade.model()->index(linha, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    ui::testing::ScriptedModal modal;
    QWidget dono;
    std::unique_ptr<Dialogo> dialogo;
};

}  // namespace sustest
