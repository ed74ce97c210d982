// The catalogue's page "Manutenção" on the catalogue fixture: a second ordinary table to
// copy into, a SUS table and a CBHPM-coded table; the page entered with an origin and a
// destination chosen.
#pragma once

#include "CatalogoFixture.h"

namespace catalogotest {

constexpr int kDestino = 5;
constexpr int kSUS = 6;
constexpr int kCBHPM = 8;

class ManutencaoTest : public CatalogoTest {
protected:
    void preparaBanco() override;

    // A catalogue row as the catalogue's own rows are: with its authorization flag.
    int servico(const QString& codigo, const QVariantMap& colunas = {}, int tabela = kTabela)
    {
        return CatalogoTest::servico(codigo, junta({{"AUTORIZACAO", "N"}}, colunas), tabela);
    }

    // The form on the maintenance page with `origem` and `destino` chosen.
    TCad_Servicos& manutencao(int origem, int destino);
    // A column of the rows of `tabela` with `codigo` (in group "00" unless told), in key order.
    QVariantList colunas(int tabela, const QString& codigo, const QString& nome, const QString& grupo = "00");
    QVariant colunaDe(int tabela, const QString& codigo, const QString& nome, const QString& grupo = "00");
    int linhas(int tabela);
    void executa(const QString& sql, const QVariantMap& parametros = {});
};

}  // namespace catalogotest
