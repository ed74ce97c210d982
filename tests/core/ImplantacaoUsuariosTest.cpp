// The departments, the users' departments and settings and the plans' customers of a
// hospital's set-up file (ws-implanta).
#include <gtest/gtest.h>

#include "CarregaImplantacao.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

// The fixture seeds three users and one plan. Users 2 and 3 have the same name, so a lookup by
// that name cannot settle on one of them, while ADMINISTRADOR is unique. Plan 13 is the only plan
// a customer row can point to.
class ImplantacaoUsuarios : public support::DatabaseTest {
protected:
    // With comEstoque false the loader gets a null stock database, the case in which a customer
    // row has nowhere to go.
    QStringList carrega(const QString& texto, bool comEstoque = true)
    {
        return CarregaImplantacao(db(), comEstoque ? &stockDb() : nullptr, texto);
    }
    int conta(const char* tabela, const QString& onde = {}) { return support::countRows(db(), tabela, onde); }
    void SetUp() override
    {
        support::DatabaseTest::SetUp();
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 1}, {"A_NOME", "ADMINISTRADOR"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 2}, {"A_NOME", "MARIA CAIXA"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 3}, {"A_NOME", "MARIA CAIXA"}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 13}, {"A_NOME", "PARTICULAR"}});
        // Committed before any load, so the seed rows do not depend on how the loader ends its own
        // transaction.
        db().defaultTransaction().commit();
    }
};

// One section per kind of row, with fields split by bars. Trailing fields may be left out:
// department 10 has no third field and gets a null DEPTOFIN. A user can be given by code or by
// name in any case, and the decimal comma of 2,5 is stored as 2.5.
const char* const kArquivoUsuarios = "[departamentos]\n9 | RECEPCAO | 41\n10 | FATURAMENTO\n"
                             "[usuarios]\n1 | 9\nadministrador | 9\n"
                             "[parametros de usuarios]\nADMINISTRADOR | DescontoParticular | S\n"
                             "[clientes]\n9093 | PACIENTES PARTICULARES | 13 | 3011 | 7 | 2,5\n";

TEST_F(ImplantacaoUsuarios, theRowsLoadOnceAndAgainChangeNothing)
{
    // One result line comes back for each row, in the order of the file, and it repeats the user
    // as the file wrote him: "1" in one line, "administrador" in the next.
    EXPECT_EQ(carrega(QString::fromUtf8(kArquivoUsuarios)),
              (QStringList{"incluído: departamento 9", "incluído: departamento 10", "incluído: departamento do usuário 1",
                           // The same user by his name: his department is there already.
                           "já cadastrado: departamento do usuário administrador",
                           "incluído: parâmetro DescontoParticular do usuário ADMINISTRADOR", "incluído: cliente 9093"}));
    EXPECT_EQ(conta("DEPTO", "DEPTO = 9 AND NOME = 'RECEPCAO' AND DEPTOFIN = 41"), 1);
    EXPECT_EQ(conta("DEPTO", "DEPTO = 10 AND DEPTOFIN IS NULL"), 1);
    // Without a user in the condition, the count also shows that neither MARIA CAIXA was given the
    // department.
    EXPECT_EQ(conta("USUARIOS", "DEPTO = 9"), 1);
    EXPECT_EQ(conta("USUARIOS", "CODIGO = 1 AND DEPTO = 9"), 1);
    EXPECT_EQ(conta("USUARIOCONFIG", "SISTEMA = 'VORSTAL' AND USUARIO = 1 AND PARAMETRO = 'DescontoParticular' AND VALOR = 'S'"), 1);
    // Customers are written to the stock database, not the main one. ATIVO is not in the file, so
    // the loader supplies the 'S'.
    EXPECT_EQ(support::countRows(stockDb(), "CADASTRO", "FORNECEDOR = 9093 AND NOME = 'PACIENTES PARTICULARES' AND CONVENIO = 13 "
                                                        "AND CUSTOS = 3011 AND DEPTO = 7 AND TAXAADM = 2.5 AND ATIVO = 'S'"),
              1);

    // Loaded again, or with other values for the same keys, what is there stays as it is.
    const QStringList segunda = carrega("[departamentos]\n9 | OUTRO | 42\n[usuarios]\n1 | 10\n"
                                        "[parametros de usuarios]\n1 | descontoparticular | N\n"
                                        "[clientes]\n9093 | OUTRO CLIENTE | 13 | 1\n");
    // A user who has a department keeps it: the row asks for 10, but user 1 stays in 9. The
    // parameter is matched without regard to case and across both ways of naming the user, so
    // "descontoparticular" of user 1 is the row loaded before for ADMINISTRADOR.
    EXPECT_EQ(segunda, (QStringList{"já cadastrado: departamento 9", "já cadastrado: departamento do usuário 1",
                                    "já cadastrado: parâmetro descontoparticular do usuário 1", "já cadastrado: cliente 9093"}));
    EXPECT_EQ(conta("DEPTO", "DEPTO = 9 AND NOME = 'RECEPCAO' AND DEPTOFIN = 41"), 1);
    EXPECT_EQ(conta("USUARIOS", "CODIGO = 1 AND DEPTO = 9"), 1);
    // Counted without a condition, because a second row under the other spelling of the parameter
    // would escape a filtered count.
    EXPECT_EQ(conta("USUARIOCONFIG"), 1);
    EXPECT_EQ(support::countRows(stockDb(), "CADASTRO"), 1);
}

TEST_F(ImplantacaoUsuarios, eachRefusalSaysWhyAndWritesNothing)
{
    // Two forms of refusal appear here. A row with a missing or invalid field is quoted whole
    // after its section name, as in "clientes 9093 | PARTICULARES | 13". A well-formed row that
    // points to something absent is named by its record, as in "cliente 9093".
    const struct {
        QString linha;
        QString resultado;
        bool comEstoque = true;
    } casos[] = {
        {"[departamentos]\n9", "recusado: departamentos 9: falta nome"},
        {"[departamentos]\n40000 | RECEPCAO", "recusado: departamentos 40000 | RECEPCAO: código é um número de 1 a 32767: \"40000\""},
        {"[departamentos]\n9 | " + QString(31, 'X'),
         "recusado: departamentos 9 | " + QString(31, 'X') + ": nome tem no máximo 30 caracteres: \"" + QString(31, 'X') + "\""},
        {"[usuarios]\n7 | 9", "recusado: departamento do usuário 7: o usuário 7 não está cadastrado"},
        {"[usuarios]\nMARIA CAIXA | 9", "recusado: departamento do usuário MARIA CAIXA: há mais de um usuário MARIA CAIXA: use o código"},
        {"[usuarios]\n1 | 9", "recusado: departamento do usuário 1: o departamento 9 não está cadastrado"},
        {"[parametros de usuarios]\nJOAO | DescontoParticular | S",
         "recusado: parâmetro DescontoParticular do usuário JOAO: o usuário JOAO não está cadastrado"},
        {"[parametros de usuarios]\n1 | DescontoParticular", "recusado: parametros de usuarios 1 | DescontoParticular: falta valor"},
        {"[clientes]\n9093 | PARTICULARES | 14 | 3011", "recusado: cliente 9093: o convênio 14 não está cadastrado"},
        {"[clientes]\n9093 | PARTICULARES | 13", "recusado: clientes 9093 | PARTICULARES | 13: falta natureza de operação"},
        {"[clientes]\n9093 | PARTICULARES | 13 | 3011", "recusado: cliente 9093: o banco do estoque não foi encontrado", false},
    };
    // The cases share one database, so each relies on the earlier ones having written nothing. Had
    // the refused row with the 31-letter name created department 9, the later "1 | 9" would be
    // accepted.
    for (const auto& c : casos)
        EXPECT_EQ(carrega(c.linha, c.comEstoque), QStringList{c.resultado}) << c.linha.toStdString();
    EXPECT_EQ(conta("DEPTO"), 0);
    // The seeded users remain in the table, so the check is on their department and not on the
    // number of rows.
    EXPECT_EQ(conta("USUARIOS", "DEPTO IS NOT NULL"), 0);
    EXPECT_EQ(conta("USUARIOCONFIG"), 0);
    EXPECT_EQ(support::countRows(stockDb(), "CADASTRO"), 0);
}

}  // namespace
