// The procedure catalogue on a fresh database: two fee tables (an ordinary one and a
// standard table of the system), a currency, the logged user of the fixture and the form.
#pragma once

#include <QVariantMap>
#include <memory>

#include "billing/catalogue/procedures/xServicos.h"
#include "fixtures/dados/ProgramaFixture.h"

namespace catalogotest {

constexpr int kTabela = 3;
constexpr int kPadrao = 4;
constexpr int kMoeda = 7;

class CatalogoTest : public dadostest::ProgramaTest {
protected:
    CatalogoTest() : ProgramaTest(10) {}

    void SetUp() override;
    void TearDown() override;
    void preparaBanco() override;

    // The logged user's rights on the catalogue ("S"/"N" each).
    void direitos(const char* incluir, const char* alterar, const char* excluir);
    // A catalogue row of table `tabela`, type C unless told.
    int servico(const QString& codigo, const QVariantMap& colunas = {}, int tabela = kTabela);
    // The form, created and activated now, standing on `tabela`.
    TCad_Servicos& abre(int tabela = kTabela);
    QVariant coluna(int codigoserv, const QString& nome);

    std::unique_ptr<TCad_Servicos> form;
};

}  // namespace catalogotest
