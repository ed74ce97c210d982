// The health-plan data module on the main data module's fixture: the fixture's plan
// (code 10) opened in the module, the master user logged in (it holds every right).
#pragma once

#include "billing/convenios/xDadosConvenios.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"

namespace conveniostest {

constexpr int kPlano = 10;

class ConveniosTest : public dadostest::ProgramaTest {
protected:
    ConveniosTest() : ProgramaTest(kPlano) {}
    void SetUp() override;

    // The module, with the fixture's plan current (its situation `liberado`).
    TDadosConvenios& modulo(const QString& liberado = QStringLiteral("N"));
    db::Field& plano(const char* campo) { return DadosConvenios->Convenio->field(QString::fromLatin1(campo)); }
    int matmed(int codigo, const QString& grupo, const QVariantMap& colunas = {});
};

}  // namespace conveniostest
