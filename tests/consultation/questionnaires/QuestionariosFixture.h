// The questionnaire definitions over the main data module on a fresh main database, a
// logged user, scripted message boxes, and the central handler replaced by one that
// keeps the texts of what reached it.
#pragma once

#include <QStringList>
#include <QVariantMap>

#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace questionariostest {

class Questionarios : public dadostest::DadosTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void grupo(int id, const QString& descricao, const QVariant& pai = {}, int ordem = 0,
               const QVariantMap& extra = {});
    void pergunta(int id, int secao, const QString& tipo, const QString& texto, int ordem = 0,
                  const QVariantMap& extra = {});
    int opcao(int pergunta, const QString& texto);

    // The column's type as the engine keeps it ("VARCHAR(80)", "NUMERIC(10,2)", "BLOB" ...);
    // empty when the column does not exist.
    QString tipoColuna(const QString& tabela, const QString& coluna);
    QStringList colunas(const QString& tabela);
    bool existe(const QString& sistema, const QString& campo, const QString& nome);
    // What the program's transaction wrote, seen by the test's own statements.
    void grava();
    db::Transaction& transacao();

    ui::testing::ScriptedDialogs dialogs;
    QStringList erros;   // texts of the exceptions that reached the central handler

private:
    ui::Application::ExceptionHandler anterior_;
};

}  // namespace questionariostest
