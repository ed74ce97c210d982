// The product request form on fresh main and stock databases: stock room 1 ("FARMACIA"),
// cost centre 10 ("POSTO 1") that may serve patients, unit 1, products and stock rows made
// by the tests, and the form created once the test has set its parameters.
#pragma once

#include <QDate>
#include <memory>

#include "FarmaciaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/pharmacy/xPV.h"

namespace farmaciatest {

class PVTest : public FarmaciaTest {
protected:
    static constexpr int kEstoque = 1;
    static constexpr int kCCusto = 10;
    static constexpr int kOutroUsuario = 8;

    void SetUp() override
    {
        FarmaciaTest::SetUp();
        estoque("ESTOQUE", {{"ESTOQUE", kEstoque}, {"A_NOME", "FARMACIA"}, {"ATIVO", "S"}});
        estoque("CCUSTO", {{"CCUSTO", kCCusto}, {"A_NOME", "POSTO 1"}, {"ATIVO", "S"}, {"PACIENTE", "S"}});
        estoque("MEDIDAS", {{"UNIDADE", 1}, {"NOME", "UNIDADE"}});
    }
    void TearDown() override
    {
        pv.reset();
        FarmaciaTest::TearDown();
    }

    void abre() { pv = std::make_unique<TCad_PV>(); }

    void produto(int numero, const QVariantMap& mais = {})
    {
        estoque("PRODUTOS", junta({{"NUMERO", numero}, {"A_NOME", QStringLiteral("PRODUTO %1").arg(numero)},
                                   {"ATIVO", "S"}, {"COD_EMBALAGEM", 1}},
                                  mais));
    }
    void prodstok(int produto, int stok, const QVariantMap& mais = {})
    {
        estoque("PRODSTOK", junta({{"PRODUTO", produto}, {"STOK", stok}}, mais));
    }
    // A stored header with its number drawn from the generator.
    int pedido(const QVariantMap& colunas = {})
    {
        const QVariantMap linha =
            junta({{"CCUSTO", kCCusto}, {"DATA", QDate::currentDate()}, {"HORA", QTime(8, 0)}, {"CODIGO", kUsuario},
                   {"A_CODIGO1", kUsuario}, {"IMPRESSO", "N"}, {"NOTASAIDA", 0}, {"ESTOQUE", kEstoque},
                   {"TIPOSOLPROD", "1"}, {"CODIGOINT", 0}, {"URGENCIA", "N"}},
                  colunas);
        return support::insertRow(stockDb(), "PV1", linha, "NUMERO").toInt();
    }
    int item(int numero, int produto, double quantidade)
    {
        return support::insertRow(stockDb(), "PV2",
                                  {{"NUMERO", numero}, {"CODIGO", produto}, {"QUANTIDADE", quantidade}}, "SEQUENCIA")
            .toInt();
    }
    int kitLinha(int numero, int kit, int quantidade)
    {
        return support::insertRow(stockDb(), "PV3", {{"NUMERO", numero}, {"KIT", kit}, {"QUANTIDADE", quantidade}},
                                  "SEQUENCIA")
            .toInt();
    }
    int linhas(const QString& tabela, int numero)
    {
        return support::countRows(stockDb(), tabela, "NUMERO = :N", {{"N", numero}});
    }
    // An attendance of type `tipo` (1 ambulatory, 2 emergency, 3 inpatient) admitted on `data`.
    int atendimento(int tipo, const QDate& data = QDate::currentDate().addDays(-1), const QVariantMap& mais = {})
    {
        return insereAtendimento(1, 1, data, junta({{"CODIGOPLA", tipo}}, mais));
    }
    // The form on the header `numero`, a new item appended and its product typed.
    void digitaProduto(int numero, int produto)
    {
        pv->MostraPedido(numero);
        pv->PV2->append();
        pv->PV2->field("CODIGO").setValue(produto);
    }

    std::unique_ptr<TCad_PV> pv;
};

}  // namespace farmaciatest
