// Datasets of the stock database, the scratch objects any code may borrow, and the
// contacts database of the telephone exchange.
#include "data/xDados.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

// Builds this group in three steps: the stock declarations, the scratch datasets, then the
// exchange's own connection with its contact datasets. The declarations carry pointers to members,
// so criaDataSets can fill the matching TDados members. Code that uses Custo, PesquisaGeral or
// Contatos needs this method to have run first, since it is what assigns those members here.
void TDados::CriaDataSetsEstoque()
{
    db::Database* almoxa = conexoes_.Almoxa;
    db::Transaction* transAlmoxa = conexoes_.TransAlmoxa;

    // The stock rows name Almoxa and TransAlmoxa through members of Conexoes. CPSPesquisa names no
    // database or transaction, because its SQL reads attendance tables and not stock ones, so it
    // depends on what criaDataSets uses for a row without them. Its initial condition CODIGOCPS =
    // 0 is a placeholder, and the empty fourth line must stay so that index 3 exists for the
    // filter dialog to rewrite.
    const DeclaracaoDataSet DataSetsEstoque[] = {
        // Line 1 is the order, which the request form switches to the name and back.
        {.nome = "Custo", .dataSet = &TDados::Custo, .linhas = {"SELECT * FROM CCUSTO", "ORDER BY CCUSTO"},
         .banco = &Conexoes::Almoxa, .transacao = &Conexoes::TransAlmoxa, .tabela = "CCUSTO", .chave = "CCUSTO",
         .gerador = "GEN_CCUSTO", .fonte = &TDados::xCCusto, .nomeFonte = "xCCusto"},
        {.nome = "Fornec", .dataSet = &TDados::Fornec,
         .linhas = {"SELECT * FROM CADASTRO", "ORDER BY FORNECEDOR DESC"},
         .banco = &Conexoes::Almoxa, .transacao = &Conexoes::TransAlmoxa, .tabela = "CADASTRO", .chave = "FORNECEDOR",
         .gerador = "GEN_FORNECEDOR", .fonte = &TDados::xFornec},
        {.nome = "MotivoDevolucao", .dataSet = &TDados::MotivoDevolucao,
         .linhas = {"SELECT * FROM MOTIVODEVOLUCAO", "ORDER BY INDICE"},
         .banco = &Conexoes::Almoxa, .transacao = &Conexoes::TransAlmoxa, .tabela = "MOTIVODEVOLUCAO",
         .chave = "INDICE", .gerador = "GEN_MOTIVOCOMPRA", .fonte = &TDados::xMotivoDevolucao},
        {.nome = "Estoque", .dataSet = &TDados::Estoque, .linhas = {"SELECT * FROM ESTOQUE", "ORDER BY ESTOQUE"},
         .banco = &Conexoes::Almoxa, .transacao = &Conexoes::TransAlmoxa, .fonte = &TDados::xEstoque},
        {.nome = "Grupo1", .dataSet = &TDados::Grupo1, .linhas = {"SELECT * FROM GRUPO1", "ORDER BY A_GRUPO"},
         .banco = &Conexoes::Almoxa, .transacao = &Conexoes::TransAlmoxa, .fonte = &TDados::xGrupo1},
        {.nome = "ProdutoCMU", .dataSet = &TDados::ProdutoCMU,
         .linhas = {"SELECT CUSTO1 FROM PRODUTOCMU(:produto, :DataInicio, :DataFim, :Stok)"},
         .banco = &Conexoes::Almoxa, .transacao = &Conexoes::TransAlmoxa, .fonte = &TDados::xProdutoCMU},
        // Attendance keys for the attendance record's navigation; the filter dialog
        // rewrites lines 2 and 3.
        {.nome = "CPSPesquisa", .dataSet = &TDados::CPSPesquisa,
         .linhas = {
             "SELECT CPS1.CODIGOCPS, PACIENTE.CELULAR, CPS1.FATURA, CPS1.CONVENIO",
             "FROM CPS1 INNER JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)",
             "WHERE CPS1.CODIGOCPS = 0",
             "",
         },
         .fonte = &TDados::xCPSPesquisa},
    };
    criaDataSets(DataSetsEstoque);

    // Scratch datasets any code may borrow, one per database.
    PesquisaGeral = criaFatura("PesquisaGeral");
    PesquisaGeral2 = criaFatura("PesquisaGeral2");
    PesquisaGeral3 = criaFatura("PesquisaGeral3");
    PesquisaGeral5 = criaFatura("PesquisaGeral5");
    PesquisaGeral6 = criaFatura("PesquisaGeral6");
    PesquisaGeralFatura = criaFatura("PesquisaGeralFatura");
    // The stock scratch dataset gets the same database and transaction as the stock declarations
    // above, so it works in one transaction with them. The next three do the same for their own
    // databases.
    PesquisaGeralAlmoxa = cria("PesquisaGeralAlmoxa", almoxa, transAlmoxa);
    PesquisaPatrim = cria("PesquisaPatrim", conexoes_.Patrim, conexoes_.TransPatrim);
    PesquisaGeralFin = cria("PesquisaGeralFin", conexoes_.Financeiro, conexoes_.TransFinanceiro);
    PesquisaGeralContabil = cria("PesquisaGeralContabil", conexoes_.Contabil, conexoes_.TransContabil);

    // The connection must exist before its transaction, which takes it by reference, and both
    // before criaDataSets below, which receives the two pointers. Both are children of this
    // module, so Qt deletes them with it.
    Leucotron = new db::Database(QStringLiteral("Leucotron"), this);
    Leucotron->setUser(QStringLiteral("sysdba"));
    TransLeucotron = new db::Transaction(*Leucotron, this);

    // These rows leave out banco and transacao because the whole table goes to one connection,
    // given in the call below. Contatos is selected by its own key, Contatos_Fone by the key of
    // its contact: with ID_CONTATO = 7 it lists the phones of contact 7, while each phone row is
    // still identified by ID_CONTATOS_FONE.
    const DeclaracaoDataSet DataSetsContatos[] = {
        {.nome = "Contatos", .dataSet = &TDados::Contatos,
         .linhas = {"SELECT * FROM CONTATOS", "WHERE ID_CONTATO = :ID"}, .tabela = "CONTATOS", .chave = "ID_CONTATO",
         .gerador = "GEN_CONTATOS_ID", .fonte = &TDados::xContatos},
        {.nome = "Contatos_Fone", .dataSet = &TDados::Contatos_Fone,
         .linhas = {"SELECT * FROM CONTATOS_FONE", "WHERE ID_CONTATO = :ID_CONTATO"}, .tabela = "CONTATOS_FONE",
         .chave = "ID_CONTATOS_FONE", .gerador = "GEN_CONTATOS_FONE_ID", .fonte = &TDados::xContatos_Fone},
    };
    criaDataSets(DataSetsContatos, Leucotron, TransLeucotron);
}
