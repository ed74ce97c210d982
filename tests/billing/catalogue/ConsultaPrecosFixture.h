// The price lookup on a fresh database: a plan whose fee table kHon and rate table kTaxa
// hold the rows each test stores, and the window made for the test.
#pragma once

#include <memory>

#include "CatalogoFixture.h"
#include "billing/catalogue/prices/xConsultaPrecos.h"

namespace catalogotest {

constexpr int kHon = 21;
constexpr int kTaxa = 22;
constexpr int kPlanoLista = 50;

class ConsultaPrecosTest : public CatalogoTest {
protected:
    void TearDown() override;
    // The lookup's plan: kHon and kTaxa, CH currency kMoeda (0,50), consultation 80.
    void plano(const QVariantMap& colunas = {});
    int procedimento(const QString& codigo, const QString& nome, int tabela = kHon, const QVariantMap& colunas = {});
    TConsultaPrecos& abreConsulta();
    // The codes of the procedures list, in order.
    QStringList codigosListados();
    // The search's timer ticks `n` times.
    void ticks(int n);

    std::unique_ptr<TConsultaPrecos> consulta;
};

}  // namespace catalogotest
