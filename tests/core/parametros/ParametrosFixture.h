// The connections module on a fresh main database, the running system "Vorstal" and a
// logged user the per-user reader asks for, with user.ini in a folder of the test's own.
#pragma once

#include <QTemporaryDir>
#include <QVariantMap>

#include "platform/ui/testing/ScriptedDialogs.h"
#include "fixtures/DatabaseTest.h"

namespace parametrostest {

class ParametrosTest : public support::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One row of EMPRESACONFIG (a null value when `valor` is null).
    void parametro(const QString& sistema, const QString& chave, const QVariant& valor, const QVariant& texto = {});
    void escreveUserIni(const QString& conteudo);
    // The value column of the first row of `sistema` and `chave`, compared upper-cased.
    QVariant coluna(const QString& nome, const QString& sistema, const QString& chave);

    int usuario = 7;
    QTemporaryDir pasta;
    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace parametrostest
