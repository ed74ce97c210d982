// The main data module on fresh databases with one user whose password is known, the
// data module's user dataset standing on him as after the login.
#pragma once

#include <QDate>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "core/xSenhaHash.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"

namespace senhatest {

// Few iterations: the tests check the form, not the cost of the hash.
inline QString hashRapido(const QString& senha)
{
    return senha::GeraHash(senha, 1000);
}

class SenhaTest : public dadostest::DadosTest {
protected:
    static constexpr int Codigo = 7;
    inline static const QString SenhaAntiga = QStringLiteral("Velha#1");
    inline static const QString CPF = QStringLiteral("52998224725");

    // The user row; `colunas` adds or replaces columns.
    void usuario(const QVariantMap& colunas = {})
    {
        QVariantMap c{{"CODIGO", Codigo},
                      {"A_NOME", "MARIA OPERADORA"},
                      {"ATIVO", "S"},
                      {"SENHA", hashRapido(SenhaAntiga)},
                      {"SOLICITASENHA", "N"},
                      {"A_CPF", CPF},
                      {"NASCIMENTO", QDateTime(QDate(1980, 5, 17), QTime())},
                      {"CELULAR", "71988887777"}};
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            c[it.key()] = it.value();
        support::insertRow(db(), QStringLiteral("USUARIOS"), c);
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        if (c.value("ATIVO").toString() != QLatin1String("N")) {
            ASSERT_TRUE(Dados->Vendedor->locate(QStringLiteral("CODIGO"), Codigo));
        }
    }
    QVariant coluna(const QString& nome, int codigo = Codigo)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM USUARIOS WHERE CODIGO = :C").arg(nome), {{"C", codigo}});
    }

    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace senhatest
