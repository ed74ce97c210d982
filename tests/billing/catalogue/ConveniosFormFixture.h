// The health-plan registry on a fresh database: the fixture's plan (code 10), the
// company's CNPJ, and the form created and activated by the test.
#pragma once

#include <QVariantMap>
#include <memory>

#include "billing/catalogue/plans/xConvenios.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"

namespace conveniosformtest {

constexpr int kPlano = 10;
constexpr const char* kCNPJEmpresa = "11222333000181";

class ConveniosFormTest : public dadostest::ProgramaTest {
protected:
    ConveniosFormTest() : ProgramaTest(kPlano) {}

    void SetUp() override;
    void TearDown() override;
    QVariantMap colunasEmpresa() const override { return {{"CNPJ", kCNPJEmpresa}}; }

    // The fixture's plan was stored with a key of its own: new plans are drawn after it.
    void novosPlanosDepoisDoFixture();
    // The logged user's rights on the registry ("S"/"N" each).
    void direitos(const char* incluir, const char* alterar, const char* excluir);
    // The form, created and activated now, on plan `codigo` (the newest plan when 0).
    TCad_Convenios& abre(int codigo = 0);
    db::Field& plano(const char* coluna) { return form->Convenio->field(QString::fromLatin1(coluna)); }
    QVariant gravado(int codigo, const char* coluna)
    {
        return ProgramaTest::coluna(QStringLiteral("CONVENIO"), QString::fromLatin1(coluna), QStringLiteral("CONVENIO"),
                                    codigo);
    }

    std::unique_ptr<TCad_Convenios> form;
};

// The same with the master user logged in.
class ConveniosMestreTest : public ConveniosFormTest {
protected:
    void SetUp() override
    {
        ConveniosFormTest::SetUp();
        entraMestre();
    }
};

// The same for the grids' lookups: the lookup lists stand on the test's database, so
// they go with it.
class ConveniosBuscasTest : public ConveniosMestreTest {
protected:
    void TearDown() override;
};

}  // namespace conveniosformtest
