// A customer of the set-up file (xImplantacaoClientes.h): checked, then written in its own
// transaction; a customer code already there is kept as it is.
#include "core/xImplantacaoClientes.h"

#include "core/xImplantacaoCampos.h"
#include "core/xImplantacaoLinha.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

// Validates a customer line and works across two databases: the plan is looked up in `principal`,
// the customer is searched for and inserted in `estoque`. A malformed field throws Recusa from
// Campos; a null `estoque` or an unknown plan returns a refused result. The plan check comes
// before incluiSeFalta, so a line with an unknown plan is refused even when its customer code
// already exists.
std::vector<ResultadoImplantacao> ImplantaCliente(db::Database& principal, db::Database* estoque,
                                                  const LinhaImplantacao& linha)
{
    const implantacao::Campos c(linha, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("convênio"),
                                        QStringLiteral("natureza de operação"), QStringLiteral("departamento do financeiro"),
                                        QStringLiteral("taxa administrativa")});
    const QVariant codigo = c.inteiro(0);
    const QString nome = c.texto(1, 56);
    const QVariant convenio = c.inteiro(2);
    const QVariant natureza = c.inteiro(3);
    // A missing department stays a null QVariant and is inserted as NULL.
    const QVariant depto = c.inteiro(4, false);
    // Takes 0 or more with up to two decimals, so "2,5" gives 2.5; left out, it is null here and
    // written as 0.0 below.
    const QVariant taxa = c.decimal(5, false);
    const QString oque = QStringLiteral("cliente %1").arg(codigo.toString());
    if (!estoque)
        return {implantacao::recusa(oque, QStringLiteral("o banco do estoque não foi encontrado"))};
    // The plan lives in the other database: looked up first, outside the customer's transaction.
    if (db::scalar(principal, QStringLiteral("SELECT 1 FROM CONVENIO WHERE CONVENIO = :C"), {{QStringLiteral("C"), convenio}})
            .isNull())
        return {implantacao::recusa(oque, QStringLiteral("o convênio %1 não está cadastrado").arg(convenio.toString()))};
    return {implantacao::incluiSeFalta(
        *estoque, oque, QStringLiteral("SELECT 1 FROM CADASTRO WHERE FORNECEDOR = :FORNECEDOR"),
        {{QStringLiteral("FORNECEDOR"), codigo}},
        QStringLiteral("INSERT INTO CADASTRO (FORNECEDOR, NOME, CONVENIO, CUSTOS, DEPTO, TAXAADM, ATIVO) "
                       "VALUES (:FORNECEDOR, :NOME, :CONVENIO, :CUSTOS, :DEPTO, :TAXAADM, 'S')"),
        {{QStringLiteral("NOME"), nome},
         {QStringLiteral("CONVENIO"), convenio},
         {QStringLiteral("CUSTOS"), natureza},
         {QStringLiteral("DEPTO"), depto},
         {QStringLiteral("TAXAADM"), taxa.isNull() ? QVariant(0.0) : taxa}})};
}
