// Declared fields of the logged user, rights and institution datasets.
// Forms bind controls to these fields by name; the rules read and write them.
#include "data/xDados.h"
#include "data/xDadosCampos.h"

using namespace dados;

// The field lists of the login's datasets.
namespace xDadosFieldsLogin_tabelas {

using enum db::FieldType;

// RAZAOSOCIAL is the one required column, so code that reads any other setting must cope with an
// empty value. CNPJ is 18 wide to hold 14 digits and 4 separators. The four colour columns at the
// end are looked up by name in LeCores, which falls back to a default without a message if one is
// dropped or renamed here.
constexpr Campo camposEmpresas[] = {
    {"RAZAOSOCIAL", String, 50, Obrigatorio},
    {"ENDERECO", String, 60},
    {"BAIRRO", String, 20},
    {"CIDADE", String, 20},
    {"CEP", String, 8},
    {"CNPJ", String, 18},
    {"TELEFONE", String, 11},
    {"EMAIL", String, 30},
    {"HTML", String, 50},
    {"ANO", String, 4},
    {"DIARIO", Float},
    {"PORTASERIAL", String, 4},
    {"TIPODISCAGEM", String, 5},
    {"PREFIXO", String, 1},
    {"CONTROLE", String, 8},
    {"CONTROLE1", String, 1},
    {"TIPOJANELA", String, 1},
    {"NETFILEDIR", String, 10},
    {"USUARIO", String, 20},
    {"NUMEROCOPIA", String, 10},
    {"CORRELATORIO", String, 8},
    {"CORRELATORIO1", String, 8},
    {"LOGO", Blob},
    {"UF", String, 2},
    {"AUXPRI", SmallInt},
    {"AUXSEG", SmallInt},
    {"AUXTER", SmallInt},
    {"AUXINS", SmallInt},
    {"FILMERX", SmallInt},
    {"FILMEUS", SmallInt},
    {"MENSCART", String, 65},
    {"HTML1", String, 50},
    {"P_DATAMIN", DateTime},
    {"P_DATAMAX", DateTime},
    {"LOCALENTRAGA", Memo},
    {"MENSAGEM", Memo},
    {"EMITENF", Memo},
    {"ASSINATURA", String, 1},
    {"MARCAMAT", String, 1},
    {"MARCAMED", String, 1},
    {"SMTP", String, 30},
    {"HTML_M", String, 50},
    {"HTML_F", String, 50},
    {"HTML_L", String, 50},
    {"IMPORTAFAR", String, 1},
    {"HONOINT", String, 1},
    {"OBSERVACAO", Memo},
    {"RETENCAO", String, 1},
    {"TIPORELHON", String, 1},
    {"INTEGRALAUDO", String, 1},
    {"VALIDA", String, 18},
    {"APELIDO", String, 20},
    {"CODIGO", SmallInt},
    {"MAXTEMPOREL", Integer},
    {"A_MEDICO", Integer},
    {"HTML_FIN", String, 60},
    {"CNES", String, 10},
    {"CPFDIRETOR", String, 11},
    {"NOMEDIRETOR", String, 50},
    {"HTML_NET", String, 80},
    {"LOGINDINAMICO", String, 1},
    {"PACOTEATIVO", String, 1},
    {"TIPO", String, 1},
    {"LIMITE", String, 30},
    {"EXPCPSPARTICULAR", String, 1},
    {"EXPCPSGLOSA", String, 1},
    {"FAX", String, 11},
    {"USERID", String, 20},
    {"EMAILAUTORIZA", String, 50},
    {"ANS", String, 15},
    {"CIDADEIBGE", String, 7},
    {"TIPOEMPRESA", String, 1},
    {"DATA2", DateTime},
    {"QTDEMEDICO", String, 4},
    {"GRAVALOG", String, 1},
    {"DATASTOKENTRADA", DateTime},
    {"DATASTOKSAIDA", DateTime},
    {"DATASTOKDEVOLUCAO", DateTime},
    {"DIASALTA", SmallInt},
    {"DDD", String, 2},
    {"TIPORELESTOQUE", String, 1},
    {"DATASINC", DateTime},
    {"RCPDIRETOR", String, 10},
    {"CONTABILFORNECEDOR", String, 5},
    {"CONTABILCLIENTE", String, 5},
    {"VERINTERNADOS", String, 1},
    {"BUSCAIMAGEM", String, 1},
    {"SENHA", String, 8},
    {"NUMERO", String, 8},
    {"MENSAGEM_MARCA", String, 300},
    {"INTERNET", String, 1},
    {"LICENCA", String, 100},
    {"CAMINHODICOM", String, 60},
    {"SITEBOLETIM", String, 100},
    {"CORDBGRIDTIT", String, 12},
    {"CORDBGRID", String, 12},
    {"CORTITULO", String, 12},
    {"CORSELECAO", String, 12},
};

// This list also writes the query: DeclaraCamposLogin turns its names into the SELECT over
// USUARIOS. A name added here must therefore exist in that table, or the dataset cannot open, and
// a name removed is no longer fetched. Do not add a password column, since it would then be read
// for all users of the shared dataset.
constexpr Campo camposVendedor[] = {
    {"CODIGO", Integer, 0, Obrigatorio},
    {"A_NOME", String, 100},
    {"ENDERECO", String, 50},
    {"A_CPF", String, 11},
    {"CEP", String, 8},
    {"CIDADE", String, 20},
    {"BAIRRO", String, 20},
    {"NASCIMENTO", DateTime},
    {"TELEFONE1", String, 11},
    {"TELEFONE2", String, 11},
    {"CELULAR", String, 11},
    {"UF", String, 2},
    {"IP", String, 15},
    {"IPLOCAL", String, 15},
    {"CODIGOANTIGO", String, 3},
    {"DATAENTRADA", DateTime},
    {"HORAENTRADA", DateTime},
    {"DATASAIDA", DateTime},
    {"HORASAIDA", DateTime},
    {"ASSISTENTE", String, 50},
    {"IA", String, 1},
    {"IA1", Integer},
    {"IA2", Integer},
    {"DEPTO", SmallInt},
    {"MEDICO", Integer},
    {"FOTO", Blob},
    {"MATRICULA", Integer},
    {"EXPIRA", DateTime},
    {"HORAINICIO", DateTime},
    {"HORAFIM", DateTime},
    {"SEXO", String, 1},
    {"MAQUINAS", Integer},
    {"OBSERVACAO", Memo},
    {"APELIDO", String, 50},
    {"ATIVO", String, 1},
    {"ALMOXARIFADO", Integer},
    {"MONITOR", Memo},
    {"HTML", String, 50},
    {"SKYPE", String, 30},
    {"BARRAPROG", String, 1},
    {"DIRETOAOSITE", String, 1},
    {"DATA2", DateTime},
    {"INFORME1", String, 1},
    {"INFORME2", String, 1},
    {"FAXGERENCIA", String, 1},
    {"SUPERACESSO", String, 1},
    {"SUPERACESSO1", String, 1},
    {"SKIN", String, 100},
    {"EMAIL", String, 70},
    {"VOZ", String, 1},
    {"CNPJ", String, 18},
    {"NUMEROCLIENTE", Integer},
    {"DATASINC", DateTime},
    {"DIGITAL1", String, 700},
    {"DIGITAL2", String, 700},
    {"FINANCEIROR", String, 1},
    {"FINANCEIROP", String, 1},
    {"SMTP", String, 50},
    {"SMTPUSERID", String, 50},
    {"FUNCAO", String, 150},
    {"PORTAEMAIL", Integer},
    {"EMAILAUTENTIC", String, 1},
    {"EMAILSSL", String, 1},
    {"SUPERACESSO2", String, 1},
    {"DATAADMISSAO", DateTime},
    {"USER1", Integer},
    {"USER2", Integer},
    {"USERDATA1", DateTime},
    {"USERDATA2", DateTime},
    {"IP1", String, 20},
    {"VERSAO", String, 20},
    {"IP2", String, 20},
    {"VERSAO2", String, 20},
    {"DSTIPOACESSO", String, 1},
    {"LABORATORIO", String, 1},
    {"USUARIOAD", String, 100},
    {"SOLICITASENHA", String, 1},
};

// Operator, program and access level must be filled before a post. The one-letter rights are
// optional, so a row can exist with a right left empty, and readers have to decide what an empty
// right means.
constexpr Campo camposAcesso[] = {
    {"OPERADOR", Integer, 0, Obrigatorio},
    {"PROGRAMA", String, 46, Obrigatorio},
    {"ACESSO", Integer, 0, Obrigatorio},
    {"INCLUIR", String, 1},
    {"ALTERAR", String, 1},
    {"EXCLUIR", String, 1},
    {"IMPRIMIR", String, 1},
    {"CACHES", String, 1},
};

// PROGRAMA is 46 characters, as in the two access lists. Change the width in all three together,
// or a program name could be registered that the access rows cannot hold.
constexpr Campo camposPrograma[] = {
    {"RELATORIO", String, 1},
    {"MENUHORIZONTAL", SmallInt},
    {"MENUVERTICAL", SmallInt},
    {"SUBMENU", SmallInt},
    {"PROGRAMA", String, 46, Obrigatorio},
    {"ESTATISTICA", Float},
};

// A short form of camposVendedor, with the same types and sizes for its eight columns. Unlike
// Vendedor, the Usuarios query is not built from its list, so a column added here must also be in
// that dataset's own SQL.
constexpr Campo camposUsuarios[] = {
    {"CODIGO", Integer, 0, Obrigatorio},
    {"A_CPF", String, 11},
    {"A_NOME", String, 100},
    {"EMAIL", String, 70},
    {"DEPTO", SmallInt},
    {"SEXO", String, 1},
    {"MEDICO", Integer},
    {"APELIDO", String, 50},
};

// The columns of camposAcesso without CACHES, in another order. Code shared by both datasets
// should find fields by name, not by position.
constexpr Campo camposAcesso_Operador[] = {
    {"ACESSO", Integer, 0, Obrigatorio},
    {"INCLUIR", String, 1},
    {"ALTERAR", String, 1},
    {"EXCLUIR", String, 1},
    {"IMPRIMIR", String, 1},
    {"OPERADOR", Integer, 0, Obrigatorio},
    {"PROGRAMA", String, 46, Obrigatorio},
};

// VALOR is text whatever the parameter means, so a reader that needs a number or a date converts
// it and handles an empty or malformed text.
constexpr Campo camposParametros[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"PARAMETRO", String, 40},
    {"DESCRICAO", String, 150},
    {"SISTEMA", String, 20},
    {"VALOR", String, 100},
};

// SAIDA is optional, which lets a row be posted with the entry alone and completed later. A null
// SAIDA therefore does not prove that the user is still connected, for a program that ended
// abruptly leaves the same trace.
constexpr Campo camposLogEntrada[] = {
    {"INDICE", Integer},
    {"USUARIO", Integer, 0, Obrigatorio},
    {"SISTEMA", String, 20, Obrigatorio},
    {"ENTRADA", DateTime, 0, Obrigatorio},
    {"IP", String, 20},
    {"VERSAO", String, 20},
    {"SAIDA", DateTime},
};

// The database supplies this moment, so the field is read only and stays out of updates. Its value
// is that of the last fetch and does not advance by itself; reopen the dataset for the current
// time.
constexpr Campo camposHoraServer[] = {
    {"DATAATUAL", DateTime, 0, DoBanco},
};

// Only the server and the recipient are required. A row without port, sender, subject or text
// passes the check on post, so whatever sends it has to deal with those gaps.
constexpr Campo camposServidorEmail[] = {
    {"INDICE", Integer},
    {"SMTP", String, 60, Obrigatorio},
    {"PORTA", SmallInt},
    {"EMAILENVIO", String, 60},
    {"SENHA", String, 20},
    {"NOMEENVIO", String, 60},
    {"AUTENTICACAO", String, 1},
    {"SSL", String, 1},
    {"ASSUNTO", String, 100},
    {"EMAILDESTINO", String, 60, Obrigatorio},
    {"MENSAGEM", Memo},
    {"DATA", DateTime},
    {"ENVIADO", String, 1},
    {"USUARIO", String, 25},
    {"ANEXO", String, 200},
};

constexpr Campo camposGUICHE[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"GUICHE", SmallInt},
    {"NOME", String, 40},
    {"APELIDO", String, 20},
    {"NUMERO", SmallInt},
};

// ID and RELATORIO may be empty; the rest must be filled before the post, so a row cannot be saved
// without its record number, CPF, page, user, moment, IP and version.
constexpr Campo camposAssinaturas[] = {
    {"ID", Integer},
    {"PRONTUARIO", Integer, 0, Obrigatorio},
    {"CPF", String, 11, Obrigatorio},
    {"PAGINA", Integer, 0, Obrigatorio},
    {"RELATORIO", String, 40},
    {"USER1", Integer, 0, Obrigatorio},
    {"DATAUSER1", DateTime, 0, Obrigatorio},
    {"IP1", String, 16, Obrigatorio},
    {"VERSAO1", String, 20, Obrigatorio},
};

// The twelve one-character marks are separate columns, HORA01 to HORA12, with the number always in
// two digits: a loop has to build HORA03, not HORA3. A thirteenth mark would need a new column in
// the table as well as here.
constexpr Campo camposHorariosPresc[] = {
    {"INDICE", Integer},
    {"TIPO", String, 20},
    {"POSOLOGIA", String, 60, Obrigatorio},
    {"HORA01", String, 1},
    {"HORA02", String, 1},
    {"HORA03", String, 1},
    {"HORA04", String, 1},
    {"HORA05", String, 1},
    {"HORA06", String, 1},
    {"HORA07", String, 1},
    {"HORA08", String, 1},
    {"HORA09", String, 1},
    {"HORA10", String, 1},
    {"HORA11", String, 1},
    {"HORA12", String, 1},
};

}  // namespace xDadosFieldsLogin_tabelas

// Declares the fields of the login datasets and rewrites the Vendedor query from its own list. The
// datasets are dereferenced directly, so they must already exist, and this has to run before they
// open.
void TDados::DeclaraCamposLogin()
{
    namespace tabelas = xDadosFieldsLogin_tabelas;
    // The inner braces make the array one span, which selects the overload that takes parts, here
    // with a single part.
    declaraCampos(*Empresas, {tabelas::camposEmpresas});
    // The prints read the company's CNPJ as written on its documents.
    Empresas->field(QStringLiteral("CNPJ")).editMask = QStringLiteral("99.999.999/9999-99;0;_");

    declaraCampos(*Vendedor, {tabelas::camposVendedor});

    // The shared user dataset selects the columns declared above and never the password
    // (its hash is read for the one user being checked, core/xSenhaHash.h), nor the
    // user's mail password (read by the mail command that sends with it).
    {
        // Only stored columns are collected. A calculated or lookup field has no column in
        // USUARIOS, and naming one would make the query fail. Joined fields count as Data too, so
        // marking one in camposVendedor would also put it in this SELECT, which has no join.
        QStringList colunas;
        for (const auto& campo : Vendedor->fields())
            if (campo->kind() == db::FieldKind::Data)
                colunas << campo->fieldName();
        Vendedor->sql().setLine(0, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                                       QStringLiteral(" FROM USUARIOS"));
    }

    declaraCampos(*Acesso, {tabelas::camposAcesso});

    declaraCampos(*Programa, {tabelas::camposPrograma});

    declaraCampos(*Usuarios, {tabelas::camposUsuarios});

    declaraCampos(*Acesso_Operador, {tabelas::camposAcesso_Operador});

    declaraCampos(*Parametros, {tabelas::camposParametros});

    declaraCampos(*LogEntrada, {tabelas::camposLogEntrada});

    declaraCampos(*HoraServer, {tabelas::camposHoraServer});

    declaraCampos(*ServidorEmail, {tabelas::camposServidorEmail});

    declaraCampos(*GUICHE, {tabelas::camposGUICHE});

    declaraCampos(*Assinaturas, {tabelas::camposAssinaturas});

    declaraCampos(*HorariosPresc, {tabelas::camposHorariosPresc});
}
