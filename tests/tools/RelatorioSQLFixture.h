// The users' SQL reports over the program's data module on a fresh database: a logged
// master user, reports stored with their definitions, the report window, and the modal
// forms answered by script.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/testing/ScriptedModal.h"

class TFormSQL;
struct DefinicaoColuna;

namespace relsqltest {

class RelatorioSQLTest : public dadostest::ProgramaTest {
protected:
    RelatorioSQLTest() : dadostest::ProgramaTest(3) {}
    void SetUp() override;
    void TearDown() override;

    // A stored report with `script` and the test's columns; returns its key.
    int relatorio(const QString& script, const QVariantMap& colunas = {});
    // A definition of report `indice` at position `ordem`.
    void definicao(int indice, int ordem, const QString& campo, const QVariantMap& colunas = {});
    // The window, standing on report `indice`.
    TFormSQL& janela(int indice);

    ui::testing::ScriptedModal modal;
    std::unique_ptr<TFormSQL> form;
};

}  // namespace relsqltest
