// The main data module with the registry and detail rules attached, on fresh databases,
// with the connections module and the parameter readers on the same main database, an
// institution in Salvador, a logged user and scripted message boxes.
#pragma once

#include "platform/ui/testing/ScriptedDialogs.h"
#include "support/dados/DadosFixture.h"

namespace cadastrostest {

class CadastrosTest : public dadostest::DadosTest {
protected:
    static constexpr int kUsuario = 7;
    static constexpr int kMestre = 1;
    static constexpr int kConvenio = 3;

    void SetUp() override;
    void TearDown() override;

    // Before the module is created (SetUp creates it unless told otherwise).
    virtual QString configIni() const { return {}; }
    virtual QString userIni() const { return {}; }

    void parametroSistema(const QString& sistema, const QString& chave, const QString& valor);
    void empresa(const QVariantMap& colunas);
    void convenio(const QVariantMap& colunas);
    // A patient row written directly; returns its code.
    int paciente(const QVariantMap& colunas = {});
    // An attendance row, made current in CPS1.
    int atendimento(const QVariantMap& colunas = {});
    QVariant coluna(const QString& tabela, const QString& nome, const QString& chave, const QVariant& valor);
    void entraMestre() { entra(kMestre, QStringLiteral("ADMINISTRADOR")); }

    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace cadastrostest
