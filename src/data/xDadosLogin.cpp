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
    // Line 1 is the condition ("WHERE CODIGO = :CODIGO" when a company is chosen); line 0
    // becomes the column list without the secrets on the first opening.
    Empresas = criaFatura("Empresas");
    Empresas->sql().setLines({"SELECT * FROM EMPRESAS", ""});
    Empresas->beforeOpen = [](db::DataSet& ds) {
        if (ds.sql().line(0).startsWith(QLatin1String("SELECT * ")))
            ds.sql().setLine(0, WS_UNIDADE::SelectEmpresasSemSegredos(ds));
    };
    atualizavel(Empresas, "EMPRESAS", "CODIGO");
    xEmpresas = fonte(Empresas, "xEmpresas");

    // Current row = the logged user; line 1 is the condition the login replaces. Line 0
    // becomes the list of its declared columns (DeclaraCamposLogin): never SENHA.
    Vendedor = criaFatura("Vendedor");
    Vendedor->sql().setLines({"SELECT * FROM USUARIOS", "WHERE (ATIVO <> 'N' OR ATIVO IS NULL)", "ORDER BY A_NOME"});
    atualizavel(Vendedor, "USUARIOS", "CODIGO", "GEN_USUARIO");
    linhaChave(Vendedor, 1, "WHERE CODIGO = :CODIGO");
    xVendedor = fonte(Vendedor, "xVendedor");

    Usuarios = criaFatura("Usuarios");
    Usuarios->sql().setLines({"SELECT CODIGO, A_NOME, A_CPF, EMAIL, DEPTO, SEXO, MEDICO, APELIDO", "FROM USUARIOS",
                              "ORDER BY A_NOME"});
    xUsuario = fonte(Usuarios, "xUsuario");

    // The rights check reopens it for the user and program (line 1).
    Acesso = criaFatura("Acesso");
    Acesso->sql().setLines({"SELECT * FROM ACESSOSM", "WHERE OPERADOR = 1", "ORDER BY PROGRAMA"});
    atualizavel(Acesso, "ACESSOSM", "ACESSO", "GEN_ACESSOM");
    xAcesso = fonte(Acesso, "xAcesso");

    Acesso_Operador = criaFatura("Acesso_Operador");
    Acesso_Operador->sql().setLines({"SELECT * FROM ACESSOSM", "WHERE OPERADOR = :CODIGO", "ORDER BY OPERADOR, PROGRAMA"});
    Acesso_Operador->setMasterSource(xUsuario);
    xAcesso_Operador = fonte(Acesso_Operador, "xAcesso_Operador");

    Programa = criaFatura("Programa");
    Programa->sql().setLines({"SELECT * FROM PROGRAMASX", "ORDER BY MENUHORIZONTAL, MENUVERTICAL, SUBMENU"});
    atualizavel(Programa, "PROGRAMASX", "PROGRAMA");
    xPrograma = fonte(Programa, "xPrograma");

    Parametros = criaFatura("Parametros");
    Parametros->sql().setLines({"SELECT INDICE, PARAMETRO, DESCRICAO, SISTEMA, VALOR", "FROM EMPRESACONFIG",
                                "WHERE SISTEMA = :SISTEMA AND PARAMETRO = :PARAMETRO"});
    xParametros = fonte(Parametros, "xParametros");

    // Empty at design: the login appends its row; at exit line 1 selects it by INDICE.
    LogEntrada = criaFatura("LogEntrada");
    LogEntrada->sql().setLines({"SELECT * FROM LOGUSUARIO", "WHERE INDICE = 0"});
    atualizavel(LogEntrada, "LOGUSUARIO", "INDICE", "GEN_LOGUSUARIO");
    linhaChave(LogEntrada, 1, "WHERE INDICE = :INDICE");
    xLogEntrada = fonte(LogEntrada, "xLogEntrada");

    HoraServer = criaFatura("HoraServer");
    HoraServer->sql().setLines({"SELECT DATAATUAL FROM AGORA"});
    xHoraServer = fonte(HoraServer, "xHoraServer");

    UltimoRegistro = criaFatura("UltimoRegistro");

    // Insert only: rows are appended to the mail queue.
    ServidorEmail = criaFatura("ServidorEmail");
    ServidorEmail->sql().setLines({"SELECT * FROM SERVIDOREMAIL", "WHERE INDICE = 0"});
    atualizavel(ServidorEmail, "SERVIDOREMAIL", "INDICE", "GEN_SERVIDOREMAIL");
    linhaChave(ServidorEmail, 1, "WHERE INDICE = :INDICE");
    xServidorEmail = fonte(ServidorEmail, "xServidorEmail");

    // Queue-ticket counters: only NUMERO is ever written.
    GUICHE = criaFatura("GUICHE");
    GUICHE->sql().setLines({"SELECT INDICE, NOME, GUICHE, APELIDO, NUMERO", "FROM  GUICHE", "ORDER BY GUICHE"});
    GUICHE->modifySql().setLines({"UPDATE GUICHE SET NUMERO = :NUMERO", "WHERE INDICE = :OLD_INDICE"});
    chaves_.insert(GUICHE, QStringLiteral("INDICE"));
    xGUICHE = fonte(GUICHE, "xGUICHE");

    Assinaturas = criaFatura("Assinaturas");
    Assinaturas->sql().setLines({"SELECT * FROM ASSINATURAS", "WHERE ID = 0"});
    atualizavel(Assinaturas, "ASSINATURAS", "ID", "GEN_ASSINATURAS");
    linhaChave(Assinaturas, 1, "WHERE ID = :ID");
    xAssinaturas = fonte(Assinaturas, "xAssinaturas");

    HorariosPresc = criaFatura("HorariosPresc");
    HorariosPresc->sql().setLines({"SELECT * FROM HORARIOSPRESC", "ORDER BY INDICE"});
    atualizavel(HorariosPresc, "HORARIOSPRESC", "INDICE", "GEN_HORARIOSPRESC");
    xHorariosPresc = fonte(HorariosPresc, "xHorariosPresc");
}
