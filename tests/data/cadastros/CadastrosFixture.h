// The main data module with the registry and detail rules attached, on fresh databases,
// with the connections module and the parameter readers on the same main database, an
// institution in Salvador, a logged user and scripted message boxes.
#pragma once

#include "fixtures/dados/ProgramaFixture.h"

namespace cadastrostest {

class CadastrosTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kConvenio = 3;

    CadastrosTest() : ProgramaTest(kConvenio) {}

    void TearDown() override;
    QVariantMap colunasEmpresa() const override { return {{"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"TIPOEMPRESA", "1"}}; }
    void preparaBanco() override;
    void ligaRegras() override;

    // A patient row written directly; returns its code.
    int paciente(const QVariantMap& colunas = {});
    // An attendance row, made current in CPS1.
    int atendimento(const QVariantMap& colunas = {});
};

}  // namespace cadastrostest
