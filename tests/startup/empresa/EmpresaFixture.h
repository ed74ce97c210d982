// The company form over the main data module on fresh main and finance databases, two
// companies of the same name, a logged user and scripted boxes and dialogs.
#pragma once

#include <memory>

#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "startup/empresa/xEmpresas.h"
#include "fixtures/dados/DadosFixture.h"

namespace empresatest {

class EmpresaTest : public dadostest::DadosTest {
protected:
    EmpresaTest() { criaNoSetUp = false; }
    void SetUp() override;
    void TearDown() override;

    // The rights row of the company form's menu program for a user, made current.
    void direito(int usuario, const QString& alterar);
    // The form, shown (its activation run).
    TEmpresa& form();
    QVariant coluna(int codigo, const QString& nome);
    int parametro(const QString& chave, const QVariant& valor);

    db::Database& financeiro() { return *financeiro_; }

    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
    std::unique_ptr<TEmpresa> form_;

private:
    std::unique_ptr<db::Database> financeiro_;
};

}  // namespace empresatest
