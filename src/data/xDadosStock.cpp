// Datasets of the stock database, the scratch objects any code may borrow, and the
// contacts database of the telephone exchange.
#include "data/xDados.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

void TDados::CriaDataSetsEstoque()
{
    db::Database* almoxa = conexoes_.Almoxa;
    db::Transaction* transAlmoxa = conexoes_.TransAlmoxa;

    // Line 1 is the order, which the request form switches to the name and back.
    Custo = cria("Custo", almoxa, transAlmoxa);
    Custo->sql().setLines({"SELECT * FROM CCUSTO", "ORDER BY CCUSTO"});
    atualizavel(Custo, "CCUSTO", "CCUSTO", "GEN_CCUSTO");
    xCCusto = fonte(Custo, "xCCusto");

    Fornec = cria("Fornec", almoxa, transAlmoxa);
    Fornec->sql().setLines({"SELECT * FROM CADASTRO", "ORDER BY FORNECEDOR DESC"});
    atualizavel(Fornec, "CADASTRO", "FORNECEDOR", "GEN_FORNECEDOR");
    xFornec = fonte(Fornec, "xFornec");

    MotivoDevolucao = cria("MotivoDevolucao", almoxa, transAlmoxa);
    MotivoDevolucao->sql().setLines({"SELECT * FROM MOTIVODEVOLUCAO", "ORDER BY INDICE"});
    atualizavel(MotivoDevolucao, "MOTIVODEVOLUCAO", "INDICE", "GEN_MOTIVOCOMPRA");
    xMotivoDevolucao = fonte(MotivoDevolucao, "xMotivoDevolucao");

    Estoque = cria("Estoque", almoxa, transAlmoxa);
    Estoque->sql().setLines({"SELECT * FROM ESTOQUE", "ORDER BY ESTOQUE"});
    xEstoque = fonte(Estoque, "xEstoque");

    Grupo1 = cria("Grupo1", almoxa, transAlmoxa);
    Grupo1->sql().setLines({"SELECT * FROM GRUPO1", "ORDER BY A_GRUPO"});
    xGrupo1 = fonte(Grupo1, "xGrupo1");

    ProdutoCMU = cria("ProdutoCMU", almoxa, transAlmoxa);
    ProdutoCMU->sql().setLines({"SELECT CUSTO1 FROM PRODUTOCMU(:produto, :DataInicio, :DataFim, :Stok)"});
    xProdutoCMU = fonte(ProdutoCMU, "xProdutoCMU");

    PesquisaGeral = criaFatura("PesquisaGeral");
    PesquisaGeral2 = criaFatura("PesquisaGeral2");
    PesquisaGeral3 = criaFatura("PesquisaGeral3");
    PesquisaGeral5 = criaFatura("PesquisaGeral5");
    PesquisaGeral6 = criaFatura("PesquisaGeral6");
    PesquisaGeralFatura = criaFatura("PesquisaGeralFatura");
    PesquisaGeralAlmoxa = cria("PesquisaGeralAlmoxa", almoxa, transAlmoxa);
    PesquisaPatrim = cria("PesquisaPatrim", conexoes_.Patrim, conexoes_.TransPatrim);
    PesquisaGeralFin = cria("PesquisaGeralFin", conexoes_.Financeiro, conexoes_.TransFinanceiro);
    PesquisaGeralContabil = cria("PesquisaGeralContabil", conexoes_.Contabil, conexoes_.TransContabil);

    // Attendance keys for the attendance record's navigation; the filter dialog
    // rewrites lines 2 and 3.
    CPSPesquisa = criaFatura("CPSPesquisa");
    CPSPesquisa->sql().setLines({"SELECT CPS1.CODIGOCPS, PACIENTE.CELULAR, CPS1.FATURA, CPS1.CONVENIO",
                                 "FROM CPS1 INNER JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)",
                                 "WHERE CPS1.CODIGOCPS = 0", ""});
    xCPSPesquisa = fonte(CPSPesquisa, "xCPSPesquisa");

    Leucotron = new db::Database(QStringLiteral("Leucotron"), this);
    Leucotron->setUser(QStringLiteral("sysdba"));
    TransLeucotron = new db::Transaction(*Leucotron, this);

    Contatos = cria("Contatos", Leucotron, TransLeucotron);
    Contatos->sql().setLines({"SELECT * FROM CONTATOS", "WHERE ID_CONTATO = :ID"});
    atualizavel(Contatos, "CONTATOS", "ID_CONTATO", "GEN_CONTATOS_ID");
    xContatos = fonte(Contatos, "xContatos");

    Contatos_Fone = cria("Contatos_Fone", Leucotron, TransLeucotron);
    Contatos_Fone->sql().setLines({"SELECT * FROM CONTATOS_FONE", "WHERE ID_CONTATO = :ID_CONTATO"});
    atualizavel(Contatos_Fone, "CONTATOS_FONE", "ID_CONTATOS_FONE", "GEN_CONTATOS_FONE_ID");
    xContatos_Fone = fonte(Contatos_Fone, "xContatos_Fone");
}
