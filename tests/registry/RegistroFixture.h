// The registry's dialogs on fresh databases with the main data module as the program
// holds it: an institution in Salvador (BA), plan 1, a logged user, scripted message
// boxes and the scripted modal runner.
#pragma once

#include <QStringList>
#include <QVariantMap>

#include "fixtures/Rows.h"
#include "fixtures/dados/Busca.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "registry/xfonetica.h"

namespace registrotest {

using dadostest::coluna;
using dadostest::digita;

class RegistroTest : public dadostest::ProgramaTest {
protected:
    RegistroTest() : ProgramaTest(1) {}

    QVariantMap colunasEmpresa() const override
    {
        return {{"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"TIPOEMPRESA", "1"}};
    }

    // A patient row with its phonetic key, as the registry stores it.
    int paciente(int codigo, const QString& nome, const QVariantMap& mais = {})
    {
        QVariantMap c{{"CODIGOPAC", codigo}, {"A_NOME", nome}, {"NOMEFONETICO", GeraFonetica(nome)},
                      {"CONVENIO", 1}, {"ATIVO", "S"}, {"GAVETA", 1}, {"GAVETA1", 1}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "PACIENTE", c);
        return codigo;
    }
    void linha(const QString& tabela, const QVariantMap& colunas) { support::insertRow(db(), tabela, colunas); }
    void linhaCEP(const QString& tabela, const QVariantMap& colunas) { support::insertRow(cepDb(), tabela, colunas); }

    ui::testing::ScriptedModal modal;
};

}  // namespace registrotest
