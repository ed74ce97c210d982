// Datasets of the logged user, the rights and the institution. Their select texts are
// kept as lines: callers replace the condition lines named here.
#include "data/xDados.h"

#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// The company's secrets (mail password, service tokens) stay out of the shared company
// record: each is read by the command that sends with it.
const QStringList SegredosEmpresa = {QStringLiteral("SENHASMTP"), QStringLiteral("TOKEN"),
                                     QStringLiteral("TOKENPRONTUARIO")};

// "SELECT" + every column of EMPRESAS but the secrets, in the table's order, from the
// database's own catalogue: a column another program adds is still there for the prints.
QString SelectEmpresasSemSegredos(db::DataSet& empresas)
{
    db::Statement colunas(*empresas.database(), empresas.transaction());
    colunas.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS\n"
                                  "WHERE RDB$RELATION_NAME = 'EMPRESAS' ORDER BY RDB$FIELD_POSITION"));
    colunas.execute();
    QStringList lista;
    while (colunas.next()) {
        const QString nome = colunas.value(0).toString();
        if (!SegredosEmpresa.contains(nome.toUpper()))
            lista << QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                         QLatin1Char('"');
    }
    return QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM EMPRESAS");
}

}  // namespace WS_UNIDADE
}  // namespace

void TDados::CriaDataSetsLogin()
{
    const DeclaracaoDataSet DataSetsLogin[] = {
        // Line 1 is the condition ("WHERE CODIGO = :CODIGO" when a company is chosen); line 0
        // becomes the column list without the secrets on the first opening.
        {.nome = "Empresas", .dataSet = &TDados::Empresas, .linhas = {"SELECT * FROM EMPRESAS", ""},
         .tabela = "EMPRESAS", .chave = "CODIGO", .fonte = &TDados::xEmpresas},
        // Current row = the logged user; line 1 is the condition the login replaces. Line 0
        // becomes the list of its declared columns (DeclaraCamposLogin): never SENHA.
        {.nome = "Vendedor", .dataSet = &TDados::Vendedor,
         .linhas = {"SELECT * FROM USUARIOS", "WHERE (ATIVO <> 'N' OR ATIVO IS NULL)", "ORDER BY A_NOME"},
         .tabela = "USUARIOS", .chave = "CODIGO", .gerador = "GEN_USUARIO",
         .linhaChave = 1, .condicaoChave = "WHERE CODIGO = :CODIGO", .fonte = &TDados::xVendedor},
        {.nome = "Usuarios", .dataSet = &TDados::Usuarios,
         .linhas = {
             "SELECT CODIGO, A_NOME, A_CPF, EMAIL, DEPTO, SEXO, MEDICO, APELIDO",
             "FROM USUARIOS",
             "ORDER BY A_NOME",
         },
         .fonte = &TDados::xUsuario, .nomeFonte = "xUsuario"},
        // The rights check reopens it for the user and program (line 1).
        {.nome = "Acesso", .dataSet = &TDados::Acesso,
         .linhas = {"SELECT * FROM ACESSOSM", "WHERE OPERADOR = 1", "ORDER BY PROGRAMA"}, .tabela = "ACESSOSM",
         .chave = "ACESSO", .gerador = "GEN_ACESSOM", .fonte = &TDados::xAcesso},
        {.nome = "Acesso_Operador", .dataSet = &TDados::Acesso_Operador,
         .linhas = {"SELECT * FROM ACESSOSM", "WHERE OPERADOR = :CODIGO", "ORDER BY OPERADOR, PROGRAMA"},
         .mestre = &TDados::xUsuario, .fonte = &TDados::xAcesso_Operador},
        {.nome = "Programa", .dataSet = &TDados::Programa,
         .linhas = {"SELECT * FROM PROGRAMASX", "ORDER BY MENUHORIZONTAL, MENUVERTICAL, SUBMENU"},
         .tabela = "PROGRAMASX", .chave = "PROGRAMA", .fonte = &TDados::xPrograma},
        {.nome = "Parametros", .dataSet = &TDados::Parametros,
         .linhas = {
             "SELECT INDICE, PARAMETRO, DESCRICAO, SISTEMA, VALOR",
             "FROM EMPRESACONFIG",
             "WHERE SISTEMA = :SISTEMA AND PARAMETRO = :PARAMETRO",
         },
         .fonte = &TDados::xParametros},
        // Empty until the login appends its row; at exit line 1 selects it by INDICE.
        {.nome = "LogEntrada", .dataSet = &TDados::LogEntrada,
         .linhas = {"SELECT * FROM LOGUSUARIO", "WHERE INDICE = 0"}, .tabela = "LOGUSUARIO", .chave = "INDICE",
         .gerador = "GEN_LOGUSUARIO", .linhaChave = 1, .condicaoChave = "WHERE INDICE = :INDICE",
         .fonte = &TDados::xLogEntrada},
        {.nome = "HoraServer", .dataSet = &TDados::HoraServer, .linhas = {"SELECT DATAATUAL FROM AGORA"},
         .fonte = &TDados::xHoraServer},
        // Insert only: rows are appended to the mail queue.
        {.nome = "ServidorEmail", .dataSet = &TDados::ServidorEmail,
         .linhas = {"SELECT * FROM SERVIDOREMAIL", "WHERE INDICE = 0"}, .tabela = "SERVIDOREMAIL", .chave = "INDICE",
         .gerador = "GEN_SERVIDOREMAIL", .linhaChave = 1, .condicaoChave = "WHERE INDICE = :INDICE",
         .fonte = &TDados::xServidorEmail},
        // Queue-ticket counters: only NUMERO is ever written.
        {.nome = "GUICHE", .dataSet = &TDados::GUICHE,
         .linhas = {"SELECT INDICE, NOME, GUICHE, APELIDO, NUMERO", "FROM  GUICHE", "ORDER BY GUICHE"},
         .chave = "INDICE", .fonte = &TDados::xGUICHE},
        {.nome = "Assinaturas", .dataSet = &TDados::Assinaturas,
         .linhas = {"SELECT * FROM ASSINATURAS", "WHERE ID = 0"}, .tabela = "ASSINATURAS", .chave = "ID",
         .gerador = "GEN_ASSINATURAS", .linhaChave = 1, .condicaoChave = "WHERE ID = :ID",
         .fonte = &TDados::xAssinaturas},
        {.nome = "HorariosPresc", .dataSet = &TDados::HorariosPresc,
         .linhas = {"SELECT * FROM HORARIOSPRESC", "ORDER BY INDICE"}, .tabela = "HORARIOSPRESC", .chave = "INDICE",
         .gerador = "GEN_HORARIOSPRESC", .fonte = &TDados::xHorariosPresc},
    };
    criaDataSets(DataSetsLogin);

    UltimoRegistro = criaFatura("UltimoRegistro");

    // The company's select loses its secrets at the first opening.
    Empresas->beforeOpen = [](db::DataSet& ds) {
        if (ds.sql().line(0).startsWith(QLatin1String("SELECT * ")))
            ds.sql().setLine(0, WS_UNIDADE::SelectEmpresasSemSegredos(ds));
    };
    // Only the counter is written back.
    GUICHE->modifySql().setLines({"UPDATE GUICHE SET NUMERO = :NUMERO", "WHERE INDICE = :OLD_INDICE"});
}
