// The main data module on a fresh main database (and fresh stock and postal-code
// databases), created and destroyed around every test as the start-up does, with its
// ini files in a folder of the test's own.
#pragma once

#include <QTemporaryDir>

#include "data/xDados.h"
#include "support/DatabaseTest.h"

namespace dadostest {

class DadosTest : public support::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes an ini file of the program's folder before the module is created.
    void escreveIni(const QString& nome, const QString& conteudo);
    // Creates the module (done by SetUp unless `criaNoSetUp` is false).
    void criaDados();

    db::Database& cepDb();
    // A logged user, with the data module's user dataset standing on it.
    int entra(int codigo = 7, const QString& nome = QStringLiteral("MARIA OPERADORA"));

    bool criaNoSetUp = true;
    QTemporaryDir pasta;

private:
    std::unique_ptr<db::Database> cep_;
};

}  // namespace dadostest
