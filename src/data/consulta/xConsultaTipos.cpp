/*
 * Holds the lookup kinds as data: key word, titles, SQL fragments and grid columns, plus a second
 * table that ties Show method names to key words. Three builders append the kinds in a fixed
 * order; the first two mark theirs as geral, the third does not. Both tables are built on first
 * use and do not change afterwards, so the pointers the finders return stay valid. The path runs
 * from method name to key word to kind, and the key word must match exactly, accents and case
 * included.
 */
#include "data/consulta/xConsultaTipos.h"

#include <algorithm>

namespace {

using A = AtivacaoConsulta;
using L = ListaConsulta;

// Kinds that leave direcao out supply no direction word of their own; SQL sorts ascending when
// none is written. The constant is initialised when the program loads, so the tables must not be
// requested from another file's static initialiser, where it may still be empty.
const QString asc = QStringLiteral("ASC");

// The generic entry's kinds, in their order, first the registries: wards, debit items,
// municipalities, users, professionals, price lists, councils and kits.
void tiposCadastros(std::vector<TipoConsulta>& t)
{
    // The statement itself sets no row limit, unlike the FIRST 18 kinds below. The condition
    // A_NOME >= 'A' also leaves out null names and, in plain character order, names that begin
    // with a digit or a blank; the same holds for the other kinds that open this way.
    t.push_back({.palavra = "ALA", .titulo = "Selecione uma Ala",
                 .selecao = {"SELECT A_ALA, A_NOME FROM ALAS"}, .abertura = "A_NOME >= 'A'", .ordem = "A_NOME",
                 .colunas = {{"A_ALA", "Ala"}, {"A_NOME", "Descrição"}}, .geral = true});
    t.push_back({.palavra = "NOTADEBITO", .titulo = "Selecione uma Item de Debito",
                 .selecao = {"SELECT ID, NOME FROM ITEM_NOTADEBITO"}, .abertura = "NOME >= 'A'", .ordem = "NOME",
                 .colunas = {{"ID", "Codigo"}, {"NOME", "Descrição"}}, .comparado = {"UPPER(NOME)"}, .geral = true});
    // FIRST is applied after ORDER BY, so the 18 rows are the first ones by name, not an arbitrary
    // 18. The star brings in the whole row of MATMEDPLANSERV; the four grid columns must exist
    // there, since the select does not spell them out.
    t.push_back({.palavra = "MatMedConvenio", .titulo = "Selecione um Cod. de Mat/Med",
                 .selecao = {"SELECT FIRST 18 * FROM MATMEDPLANSERV"}, .abertura = "NOME >= 'A'", .ordem = "NOME",
                 .direcao = asc,
                 .colunas = {{"NOME", "Descrição"}, {"CODTISS", "Cod. do Conv."}, {"MARCA", "Marca"},
                             {"UNITARIO", "Preço Unitário"}},
                 .comparado = {"NOME"}, .ordenavel = true, .ativacao = A::Reconstroi, .geral = true});
    t.push_back({.palavra = "DAIH210", .titulo = "Selecione um Cod. do Municipio",
                 .selecao = {"SELECT FIRST 18 * FROM DAIH210"}, .abertura = "MN_NOME >= 'A'", .ordem = "MN_NOME",
                 .colunas = {{"MN_NOME", "Descrição"}, {"MN_IBGE", "Codigo"}, {"MN_SIGLA", "UF"}},
                 .comparado = {"MN_NOME"}, .ativacao = A::Filtro, .caixaAlta = true, .geral = true});
    // :UF must be bound first: a null value makes the comparison unknown and the list empty. The
    // inner join drops municipalities whose UFCOD has no row in CADUF. Statement parts use
    // qualified names, while the grid columns use the bare ones, which is how the result's fields
    // are called.
    t.push_back({.palavra = "LocalizarIBGEMun", .titulo = "Selecione um Cod. do Municipio",
                 .selecao = {"SELECT FIRST 18 CADMUN.MUNCOD, CADMUN.MUNNOMEX, CADUF.UFSIGLA FROM CADMUN",
                             "INNER JOIN CADUF ON (CADMUN.UFCOD = CADUF.UFCOD)"},
                 .abertura = "CADMUN.MUNNOMEX >= 'A'", .fixo = "CADUF.UFSIGLA = :UF", .ordem = "CADMUN.MUNNOMEX",
                 .colunas = {{"MUNCOD", "Código"}, {"MUNNOMEX", "Descrição"}, {"UFSIGLA", "UF"}},
                 .comparado = {"CADMUN.MUNNOMEX"}, .caixaAlta = true, .geral = true});
    // The left join keeps users without a department, who show an empty NOMEDEPTO; an inner join
    // would hide them. Both the user's and the department's name are comparison columns. A null
    // ATIVO counts as active.
    t.push_back({.palavra = "Usuário", .titulo = "Selecione um Usuários",
                 .selecao = {"SELECT FIRST 18 U.CODIGO, U.A_NOME, D.NOME AS NOMEDEPTO FROM USUARIOS U",
                             "LEFT JOIN DEPTO D ON (D.DEPTO = U.DEPTO)"},
                 .abertura = "U.A_NOME >= 'A'", .ativo = "((U.ATIVO = 'S') OR (U.ATIVO IS NULL))",
                 .ordem = "U.A_NOME",
                 .colunas = {{"CODIGO", "Codigo"}, {"A_NOME", "Nome do Usuário", 340}, {"NOMEDEPTO", "Departamento"}},
                 .comparado = {"U.A_NOME", "D.NOME"}, .ordenavel = true, .ativacao = A::Filtro, .geral = true});
    // Opens by code instead of by name, so a professional whose name starts with a digit is listed
    // too, while codes below 1 are not. The SQL pieces carry no blank at their ends and need a
    // separator when joined: "FROM MEDICOS" and "LEFT JOIN" would otherwise run together.
    // A_GRUPOM, SUS, CNES and CBOSUS have no grid column; they are there only for code that reads
    // the chosen row.
    t.push_back({.palavra = "Medicos", .titulo = "Selecione um Profissional",
                 .selecao = {"SELECT FIRST 18 MEDICOS.A_MEDICOS, MEDICOS.A_NOME, MEDICOS.A_CREMEB, MEDICOS.A_GRUPOM,",
                             "MEDICOS.SUS, MEDICOS.CNES, MEDICOS.EMAIL, MEDICOS.TELEFONE1, MEDICOS.TELEFONE3,",
                             "GRUPOMED.A_NOMEGRUPO, MEDICOS.A_CPF, ESPECIALIDADE.CBOSUS FROM MEDICOS",
                             "LEFT JOIN ESPECIALIDADE ON (MEDICOS.ESPECIAL = ESPECIALIDADE.CODESP)",
                             "LEFT OUTER JOIN GRUPOMED ON (MEDICOS.A_GRUPOM = GRUPOMED.A_GRUPOM)"},
                 .abertura = "MEDICOS.A_MEDICOS >= 1", .fixo = "MEDICOS.ATIVO = 'S'", .ordem = "MEDICOS.A_NOME",
                 .direcao = asc,
                 .colunas = {{"A_MEDICOS", "Codigo"}, {"A_NOME", "Nome do Profissional"}, {"A_CREMEB", "Nº Cons. Prof."},
                             {"A_NOMEGRUPO", "Grupo Profissional", 160}, {"A_CPF", "CPF", 110},
                             {"TELEFONE1", "Telefone", 100}, {"TELEFONE3", "Celular", 100}, {"EMAIL", "Email", 200}},
                 .comparado = {"MEDICOS.A_NOME"}, .ordenavel = true, .ativacao = A::Reconstroi, .geral = true});
    // The parentheses around the two OR tests are needed because AND binds tighter: without them
    // an inactive professional with EME 'S' would be listed. AMB and EME have no table prefix, so
    // they must exist in just one of the joined tables.
    t.push_back({.palavra = "MedicosX", .titulo = "Selecione um Profissional",
                 .selecao = {"SELECT FIRST 18 MEDICOS.A_MEDICOS, MEDICOS.A_NOME, MEDICOS.A_CREMEB, MEDICOS.A_GRUPOM,",
                             "GRUPOMED.A_NOMEGRUPO FROM MEDICOS",
                             "LEFT OUTER JOIN GRUPOMED ON (MEDICOS.A_GRUPOM = GRUPOMED.A_GRUPOM)"},
                 .abertura = "MEDICOS.A_MEDICOS >= 1", .fixo = "MEDICOS.ATIVO = 'S' AND ((AMB = 'S') OR (EME = 'S'))",
                 .ordem = "MEDICOS.A_NOME", .direcao = asc,
                 .colunas = {{"A_MEDICOS", "Codigo"}, {"A_NOME", "Nome do Profissional"}, {"A_CREMEB", "Nº Cons. Prof."},
                             {"A_NOMEGRUPO", "Grupo Profissional", 160}},
                 .comparado = {"UPPER(MEDICOS.A_NOME)"}, .ordenavel = true, .ativacao = A::Reconstroi,
                 .tituloGenerico = "Selecione um Profissional p/ Marcação", .geral = true});
    // Order "2" is a position in the select list, here the joined text called ITEM; a column
    // inserted before it would silently change the sort. The opening condition repeats the
    // expression because ITEM in WHERE would mean the bare table column. A null in either half
    // makes the joined text null, and the row fails that condition. The generic columns omit
    // APRESENTACAO, whose text already ends ITEM.
    t.push_back({.palavra = "Brasindice", .titulo = "Selecione Medicamento do Brasindice",
                 .selecao = {"SELECT FIRST 18 COD_ITEM, ITEM || APRESENTACAO AS ITEM, COD_APR, APRESENTACAO, COD_LAB,",
                             "LABORATORIO, TISS, TUSS, GENERICO, PRECO_FRACAO AS PRECO FROM BRASINDICE"},
                 .abertura = "UPPER(ITEM || APRESENTACAO) >= 'A'", .ordem = "2", .direcao = asc,
                 .colunas = {{"COD_ITEM", "Cód.", 40}, {"ITEM", "Item", 160}, {"COD_APR", "Cód.", 40},
                             {"APRESENTACAO", "Apresentação", 160}, {"COD_LAB", "Cód.", 40},
                             {"LABORATORIO", "Laboratório", 80}, {"PRECO", "Preço", 60}, {"TISS", "TiSS", 60},
                             {"TUSS", "TUSS", 60}, {"GENERICO", "Genérico", 60}},
                 .comparado = {"UPPER(ITEM || APRESENTACAO)"}, .ordenavel = true, .ativacao = A::Filtro,
                 .colunasGenericas = {{"COD_ITEM", "Cód.", 40}, {"ITEM", "Item", 210}, {"COD_LAB", "Cód.", 40},
                                      {"LABORATORIO", "Laboratório", 80}, {"PRECO", "Preço", 60},
                                      {"TISS", "TiSS", 65}, {"TUSS", "TUSS", 60}, {"GENERICO", "Genérico", 60}},
                 .geral = true});
    t.push_back({.palavra = "TipoConselho", .titulo = "Selecione um Tipo de Conselho",
                 .selecao = {"SELECT FIRST 18 DESCRICAO, CODIGO FROM TISS12"}, .abertura = "DESCRICAO >= 'A'",
                 .ordem = "DESCRICAO", .direcao = asc, .colunas = {{"DESCRICAO", "Descrição"}, {"CODIGO", "Codigo"}},
                 .comparado = {"UPPER(DESCRICAO)"}, .ordenavel = true, .ativacao = A::Filtro,
                 .tituloGenerico = "Selecione o Tipo do Conselho", .geral = true});
    // ATIVO >= 'S' is not an equality: 'N' sorts before 'S' and is left out, 'S' passes, and a
    // null passes through the first test. GRUPO is selected for the generic columns; the plain
    // ones do not show it.
    t.push_back({.palavra = "Kits", .titulo = "Selecione um Kit", .selecao = {"SELECT PACOTE, NOME, GRUPO FROM PACOTE1"},
                 .abertura = "NOME >= 'A'", .ativo = "((ATIVO IS NULL) OR (ATIVO >= 'S'))", .ordem = "NOME",
                 .direcao = asc, .colunas = {{"NOME", "Descrição"}, {"PACOTE", "Codigo"}},
                 .comparado = {"UPPER(NOME)"}, .ordenavel = true, .ativacao = A::Filtro,
                 .colunasGenericas = {{"PACOTE", "Codigo"}, {"NOME", "Descrição do Kit"}, {"GRUPO", "Tipo"}},
                 .geral = true});
    // Reads PACPLAN, not PACOTE1, so its codes are not those of Kits. ATIVO must be exactly 'S': a
    // null, which Kits accepts, is left out here.
    t.push_back({.palavra = "Kits1", .titulo = "Selecione um Acerto/Convênio",
                 .selecao = {"SELECT FIRST 18 A_PACOTE, A_NOME FROM PACPLAN"}, .abertura = "A_NOME >= 'A'",
                 .fixo = "ATIVO = 'S'", .ordem = "A_NOME", .direcao = asc,
                 .colunas = {{"A_NOME", "Descrição"}, {"A_PACOTE", "Codigo"}}, .comparado = {"UPPER(A_NOME)"},
                 .ordenavel = true, .ativacao = A::Filtro,
                 .colunasGenericas = {{"A_PACOTE", "Codigo"}, {"A_NOME", "Descrição"}}, .geral = true});
}

// Then the items: materials, treatments, fee tables, diagnoses, contacts, business units,
// requesting professionals and procedures.
void tiposMateriaisEProcedimentos(std::vector<TipoConsulta>& t)
{
    // Shared by MatMed and MatMed2, which select the same four fields; a change to this list must
    // fit both statements.
    const std::vector<ColunaConsulta> colunasMatMed = {
        {"A_NOME", "Descrição"}, {"CODIGOMM", "Codigo"}, {"APRESENTA", "Apresentação"}, {"A_LABO", "Laboratório"}};
    const std::vector<ColunaConsulta> colunasMatMedGeral = {
        {"CODIGOMM", "Codigo"}, {"A_NOME", "Descrição"}, {"ULTPRECO", "Ult. Preço"}};
    // A_ATIVO <> 'N' is unknown for a null, so an item whose flag was never filled is not listed;
    // 'S' or any other text passes.
    t.push_back({.palavra = "MatMed", .titulo = "Selecione um Material/Medicamento",
                 .selecao = {"SELECT FIRST 18 CODIGOMM, A_NOME, APRESENTA, A_LABO FROM MATMED"},
                 .abertura = "A_NOME >= 'A'", .fixo = "A_ATIVO <> 'N'", .ordem = "A_NOME", .colunas = colunasMatMed,
                 .comparado = {"A_NOME"}, .ordenavel = true, .ativacao = A::Filtro,
                 .tituloGenerico = "Selecione um Mat/Med", .colunasGenericas = colunasMatMedGeral, .geral = true});
    // Same rows as MatMed, except that the opening condition also shuts out A_CODAMB '99999999'
    // and, because a null never satisfies <>, items without a code. That test is part of abertura
    // and not of fixo, so it holds only where the opening condition is used.
    t.push_back({.palavra = "MatMed2", .titulo = "Selecione um Material/Medicamento",
                 .selecao = {"SELECT FIRST 18 CODIGOMM, A_NOME, APRESENTA, A_LABO FROM MATMED"},
                 .abertura = "A_NOME >= 'A' AND A_CODAMB <> '99999999'", .fixo = "A_ATIVO <> 'N'", .ordem = "A_NOME",
                 .colunas = colunasMatMed, .comparado = {"A_NOME"}, .ordenavel = true,
                 .tituloGenerico = "Selecione um Mat/Med", .colunasGenericas = colunasMatMedGeral, .geral = true});
    // A_CODAMB1 reaches the grid under the alias CODIGO, so columns and readers must ask for
    // CODIGO. The OR in fixo is parenthesised so that it can be joined to other conditions with
    // AND.
    t.push_back({.palavra = "Tratamento", .titulo = "Selecione um Tratamento",
                 .selecao = {"SELECT FIRST 18 TRATAMENTO, NOME, A_CODAMB, A_CODAMB1 AS CODIGO FROM TRATAMENTO"},
                 .abertura = "NOME >= 'A'", .fixo = "(ATIVO IS NULL OR ATIVO = 'S')", .ordem = "NOME",
                 .colunas = {{"NOME", "Descrição", 450}, {"TRATAMENTO", "Tratamento"}, {"A_CODAMB", "Cod. AMB"},
                             {"CODIGO", "Cod. CBHPM"}},
                 .comparado = {"NOME"}, .ordenavel = true, .ativacao = A::Filtro, .geral = true});
    // The values decide here, not the sense of the column's name: null and 'S' in DESATIVATAB are
    // listed, another value hides the fee table.
    t.push_back({.palavra = "TabelaHon", .titulo = "Selecione uma Tabela",
                 .selecao = {"SELECT FIRST 18 NUMERO, DESCRICAO FROM TABELAHON"}, .abertura = "DESCRICAO >= 'A'",
                 .fixo = "((DESATIVATAB IS NULL) OR (DESATIVATAB = 'S'))", .ordem = "DESCRICAO",
                 .colunas = {{"DESCRICAO", "Descrição", 450}, {"NUMERO", "Tabela"}}, .comparado = {"DESCRICAO"},
                 .ordenavel = true, .ativacao = A::Filtro, .geral = true});
    // Codes without a sex restriction have an empty RESTRSEXO: they belong in both lists.
    const QStringList selecaoCid = {"SELECT FIRST 200 CID10, DESCR, RESTRSEXO FROM CID"};
    const std::vector<ColunaConsulta> colunasCid = {{"CID10", "Codigo"}, {"DESCR", "Descrição"}};
    const std::vector<ColunaConsulta> colunasCidGeral = {{"DESCR", "Descrição"}, {"CID10", "Codigo"}};
    // Has no fixo, so codes with and without a restriction appear together, and RESTRSEXO is shown
    // to tell them apart.
    t.push_back({.palavra = "CID10", .titulo = "Selecione um Cid-10", .selecao = selecaoCid, .abertura = "DESCR >= 'A'",
                 .ordem = "DESCR", .direcao = asc,
                 .colunas = {{"CID10", "Codigo"}, {"DESCR", "Descrição"}, {"RESTRSEXO", "Rest. a Sexo"}},
                 .comparado = {"UPPER(DESCR)"}, .ordenavel = true, .ativacao = A::Filtro,
                 .tituloGenerico = "Selecione um CID-10",
                 .colunasGenericas = {{"DESCR", "Descrição"}, {"CID10", "Codigo"}, {"RESTRSEXO", "Rest. a Sexo"}},
                 .geral = true});
    t.push_back({.palavra = "Lista Contatos", .titulo = "Selecione um Contato",
                 .selecao = {"SELECT CODIGO, NOME, TELEFONE, CELULAR, FAX, EMAIL, TIPO FROM LISTACONTATOS"},
                 .abertura = "NOME >= 'A'", .ordem = "NOME", .direcao = asc,
                 .colunas = {{"CODIGO", "Código"}, {"NOME", "Descrição", 250}, {"TELEFONE", "Telefone"},
                             {"CELULAR", "Celular"}, {"FAX", "Fax"}, {"EMAIL", "e_mail"}, {"TIPO", "Tipo"}},
                 .comparado = {"UPPER(NOME)"},
                 .colunasGenericas = {{"CODIGO", "Código"}, {"NOME", "Descrição", 200}, {"TELEFONE", "Telefone"},
                                      {"CELULAR", "Celular"}, {"FAX", "Fax"}, {"EMAIL", "e_mail"}, {"TIPO", "Tipo"}},
                 .geral = true});
    // With RESTRSEXO '1' a code appears here and not in CID10M, with '3' the reverse, and with
    // null in both. The null test is needed, since RESTRSEXO <> '3' alone is unknown for null and
    // would drop the unrestricted codes.
    t.push_back({.palavra = "CID10H", .titulo = "Selecione um Cid-10 somente para Sexo Masculino",
                 .selecao = selecaoCid, .abertura = "DESCR >= 'A'", .fixo = "(RESTRSEXO IS NULL OR RESTRSEXO <> '3')",
                 .ordem = "DESCR", .direcao = asc, .colunas = colunasCid, .comparado = {"UPPER(DESCR)"},
                 .ordenavel = true, .ativacao = A::Filtro,
                 .tituloGenerico = "Selecione um CID-10 para o Sexo Masculino", .colunasGenericas = colunasCidGeral,
                 .geral = true});
    t.push_back({.palavra = "SIMPRO", .titulo = "Selecione um Codigo Simpro",
                 .selecao = {"SELECT FIRST 200 CD_SIMPRO, DESCRICAO, PC_FR_FAB, TP_EMBAL, TUSS FROM SIMPRO"},
                 .abertura = "UPPER(DESCRICAO) >= 'A'", .ordem = "DESCRICAO", .direcao = asc,
                 .colunas = {{"CD_SIMPRO", "Codigo"}, {"DESCRICAO", "Descrição", 250}, {"PC_FR_FAB", "Preço"},
                             {"TP_EMBAL", "Embalagem"}, {"TUSS", "TUSS"}},
                 .comparado = {"UPPER(DESCRICAO)"}, .ativacao = A::Filtro, .geral = true});
    t.push_back({.palavra = "EVENTOS", .titulo = "Selecione um Tipo Evento",
                 .selecao = {"SELECT INDICE, NOME FROM EVENTOS"}, .abertura = "UPPER(NOME) >= 'A'", .ordem = "NOME",
                 .direcao = asc, .colunas = {{"INDICE", "Codigo"}, {"NOME", "Descrição"}},
                 .comparado = {"UPPER(NOME)"}, .ativacao = A::Reconstroi, .geral = true});
    // The mirror of CID10H: the excluded value is '1' instead of '3'. The null test has to stay
    // the same in both.
    t.push_back({.palavra = "CID10M", .titulo = "Selecione um Cid-10 somente para Sexo Feminino",
                 .selecao = selecaoCid, .abertura = "DESCR >= 'A'", .fixo = "(RESTRSEXO IS NULL OR RESTRSEXO <> '1')",
                 .ordem = "DESCR", .direcao = asc, .colunas = colunasCid, .comparado = {"UPPER(DESCR)"},
                 .ordenavel = true, .ativacao = A::Filtro,
                 .tituloGenerico = "Selecione um CID-10 para o Sexo Feminino", .colunasGenericas = colunasCidGeral,
                 .geral = true});
    // DISTINCT compares whole rows, so a CID10 linked twice to the same CODIGOAMB appears once.
    // Order "3" is the position of DESCR in the select list; the sort follows the text shown,
    // which is CID.DESCRICAO where it is filled, while opening and comparison use CID.DESCR.
    // :CODIGOAMB must be bound first; a null one gives an empty list.
    t.push_back({.palavra = "CID10Proc", .titulo = "Selecione um CID-10",
                 .selecao = {"SELECT FIRST 200 DISTINCT CIDPROC.CID10, CIDPROC.CODIGOAMB,",
                             "COALESCE(CID.DESCRICAO, CID.DESCR) AS DESCR FROM CIDPROC",
                             "INNER JOIN CID ON (CID.CID10 = CIDPROC.CID10)"},
                 .abertura = "CID.DESCR >= 'A'", .fixo = "CIDPROC.CODIGOAMB = :CODIGOAMB", .ordem = "3", .direcao = asc,
                 .colunas = {{"DESCR", "Descrição", 580}, {"CID10", "Codigo"}}, .comparado = {"UPPER(CID.DESCR)"},
                 .ativacao = A::Reconstroi, .geral = true});
    t.push_back({.palavra = "UnidadeNegocio", .titulo = "Selecione uma Unidade de Negócio",
                 .selecao = {"SELECT CODIGO, NOME FROM UNIDADENEGOCIO"}, .abertura = "NOME >= 'A'",
                 .fixo = "(ATIVO = 'S' OR ATIVO IS NULL)", .ordem = "NOME",
                 .colunas = {{"CODIGO", "Codigo"}, {"NOME", "Descrição da Unidade de Negócio"}},
                 .comparado = {"UPPER(NOME)"}, .ativacao = A::Filtro, .geral = true});
    t.push_back({.palavra = "GrauParticipacao", .titulo = "Selecione uma Grau de Participação",
                 .selecao = {"SELECT CODIGO, DESCRICAO FROM TISS119"}, .abertura = "DESCRICAO >= 'A'",
                 .ordem = "DESCRICAO",
                 .colunas = {{"CODIGO", "Codigo"}, {"DESCRICAO", "Descrição do grau de participação"}},
                 .comparado = {"UPPER(DESCRICAO)"}, .ativacao = A::Filtro,
                 .colunasGenericas = {{"CODIGO", "Codigo"}, {"DESCRICAO", "Descrição do Tipo de Participação"}},
                 .geral = true});
    // Number, council and state are shown together because a registration number alone does not
    // identify a professional: the same number can exist in another state or council.
    t.push_back({.palavra = "MEDICOSOL", .titulo = "Selecione um Profissional Solicitante",
                 .selecao = {"SELECT FIRST 18 CRM, NOME, ESPECIALIDADE, TIPOCONSELHO, UF FROM MEDICOSOLICITANTE"},
                 .abertura = "NOME >= 'A'", .ordem = "NOME", .direcao = asc,
                 .colunas = {{"NOME", "Nome", 260}, {"CRM", "C.R.M.", 60}, {"ESPECIALIDADE", "Especialidade", 150},
                             {"UF", "Uf", 40}, {"TIPOCONSELHO", "Conselho", 80}},
                 .comparado = {"UPPER(NOME)"}, .ordenavel = true, .ativacao = A::Filtro,
                 .colunasGenericas = {{"NOME", "Nome", 260}, {"CRM", "C.R.M.", 60},
                                      {"ESPECIALIDADE", "Especialidade", 200}, {"UF", "Uf", 40},
                                      {"TIPOCONSELHO", "Conselho", 80}},
                 .geral = true});
    // Two sources under one key word: the lookup's own list reads TABHONREL, while listaGenerica
    // points to the Precos list. The generic columns therefore name fields such as CodigoServ and
    // ValorReal, which this SELECT does not return, and the code differs too: CBHPM04 in one,
    // CodigoServ in the other.
    t.push_back({.palavra = "Procedimentos", .titulo = "Selecione um Procedimento",
                 .selecao = {"SELECT CBHPM04, PROCEDIMENTO FROM TABHONREL"}, .abertura = "PROCEDIMENTO >= 'A'",
                 .ordem = "PROCEDIMENTO", .colunas = {{"CBHPM04", "Codigo"}, {"PROCEDIMENTO", "Procedimento"}},
                 .comparado = {"UPPER(PROCEDIMENTO)"}, .ativacao = A::Filtro,
                 .tituloGenerico = "Selecione um Serviço/Procedimento",
                 .colunasGenericas = {{"CodigoServ", "Codigo"}, {"NomeProcedimento", "Descrição do Procedimento"},
                                      {"A_CODIGOAMB", "Cod. AMB"}, {"ValorReal", "Valor"}},
                 .listaGenerica = L::Precos, .geral = true});
    // Has no SQL: both uses take their rows from the TabSus list, so there is no condition or
    // order to build. The empty braces give columns without a title of their own.
    // TConsulta::CodSus reads IP_COD, so that field must remain.
    t.push_back({.palavra = "CODSUS", .titulo = "Selecione um Procedimento",
                 .colunas = {{"IP_DSCR", {}}, {"IP_COD", {}}, {"IP_SX", {}}, {"IDADE_MIN", {}}, {"IDADE_MAX", {}}},
                 .lista = L::TabSus, .listaGenerica = L::TabSus, .geral = true});
}

// The kinds that only their own lookup method opens.
void tiposDosMetodos(std::vector<TipoConsulta>& t)
{
    // INFONUT = 38 picks the ALIMENTOINFO row to show; without it a food with five such rows would
    // appear five times, with five values under "Caloria". Foods without a row for 38 are left
    // out.
    t.push_back({.palavra = "Alimentos", .titulo = "Selecione um Alimento",
                 .selecao = {"SELECT ALIMENTO.CODIGO, ALIMENTO.DESCRICAO, ALIMENTOINFO.VALOR FROM ALIMENTO",
                             "INNER JOIN ALIMENTOINFO ON ALIMENTOINFO.ALIMENTO = ALIMENTO.CODIGO"},
                 .abertura = "ALIMENTO.DESCRICAO >= 'A'", .fixo = "(INFONUT = 38)", .ordem = "ALIMENTO.DESCRICAO",
                 .colunas = {{"CODIGO", "Codigo"}, {"DESCRICAO", "Alimento"}, {"VALOR", "Caloria"}},
                 .comparado = {"ALIMENTO.DESCRICAO"}, .ativacao = A::Filtro});
    // There is no opening condition: :CONVENIO alone bounds the list, so a plan whose description
    // starts with a digit appears too. With a null :CONVENIO the list is empty.
    t.push_back({.palavra = "Plano", .titulo = "Selecione um Plano", .selecao = {"SELECT CODIGO, DESCRICAO FROM CONVPLANO"},
                 .fixo = "CONVENIO = :CONVENIO", .ordem = "DESCRICAO",
                 .colunas = {{"CODIGO", "Codigo"}, {"DESCRICAO", "Descrição"}}, .comparado = {"UPPER(DESCRICAO)"}});
    t.push_back({.palavra = "Tecnico", .titulo = "Selecione um Técnico",
                 .selecao = {"SELECT FORNECEDOR, NOME, TELEFONE FROM TECNICO"}, .abertura = "NOME >= 'A'",
                 .ordem = "NOME", .colunas = {{"FORNECEDOR", "Codigo"}, {"NOME", "Técnico"}, {"TELEFONE", "Telefone"}},
                 .comparado = {"UPPER(NOME)"}, .ativacao = A::Filtro});
    // ativacao and direcao are not given, so the defaults of TipoConsulta apply. Fields added to
    // an entry must follow the order in which the struct declares its members, as designated
    // initialisers require.
    t.push_back({.palavra = "UnidadeMedida", .titulo = "Selecione uma Unidade de Medida",
                 .selecao = {"SELECT ID_TISS60, DESC_MEDIDA FROM TISS60"}, .abertura = "DESC_MEDIDA >= 'A'",
                 .ordem = "DESC_MEDIDA",
                 .colunas = {{"ID_TISS60", "Codigo"}, {"DESC_MEDIDA", "Descrição da Unidade de Medida"}},
                 .comparado = {"UPPER(DESC_MEDIDA)"}});
    // SETOR is both a table and a column, hence the prefixes. The condition tests the equipment's
    // own SETOR, not the joined one; equipment whose sector has no row in SETOR is therefore still
    // found, with an empty DESCRICAO.
    t.push_back({.palavra = "Patrim", .titulo = "Selecione um Equipamento",
                 .selecao = {"SELECT PATRIMONIO.PRODUTO, PATRIMONIO.NOME, SETOR.DESCRICAO, PATRIMONIO.MARCA,",
                             "PATRIMONIO.MODELO, PATRIMONIO.PLACA FROM PATRIMONIO",
                             "LEFT JOIN SETOR ON (SETOR.SETOR = PATRIMONIO.SETOR)"},
                 .abertura = "PATRIMONIO.NOME >= 'A'", .fixo = "PATRIMONIO.SETOR = :SETOR", .ordem = "PATRIMONIO.NOME",
                 .colunas = {{"PRODUTO", "Codigo"}, {"NOME", "Equipamento", 200}, {"DESCRICAO", "Setor", 100},
                             {"MARCA", "Marca", 80}, {"MODELO", "Modelo", 80}, {"PLACA", "Tombo", 80}},
                 .comparado = {"PATRIMONIO.NOME"}, .ativacao = A::Filtro});
    t.push_back({.palavra = "Glosas", .titulo = "Selecione um Tipo de Glosa",
                 .selecao = {"SELECT DEPARA_TISS, A_NOME FROM MOTIVOGLOSA"}, .abertura = "UPPER(A_NOME) >= 'A'",
                 .fixo = "((ATIVO = 'S') OR (ATIVO IS NULL))", .ordem = "A_NOME",
                 .colunas = {{"DEPARA_TISS", "Cod. TISS"}, {"A_NOME", "Tipo de Glosa"}}, .comparado = {"UPPER(A_NOME)"},
                 .ativacao = A::Filtro});
    // Reads TISS126 directly and has no active flag to test, whereas Glosas lists MOTIVOGLOSA with
    // the TISS code held in DEPARA_TISS.
    t.push_back({.palavra = "GlosaTiss", .titulo = "Selecione um Tipo de Glosa Tiss",
                 .selecao = {"SELECT CODIGO, DESCRICAO FROM TISS126"}, .abertura = "UPPER(DESCRICAO) >= 'A'",
                 .ordem = "DESCRICAO", .direcao = asc, .colunas = {{"CODIGO", "Codigo"}, {"DESCRICAO", "Descrição"}},
                 .comparado = {"UPPER(DESCRICAO)"}, .ativacao = A::Reconstroi});
    // Both kinds built on this select test VINCULORX.A_CODAMB1 in WHERE, which a report without a
    // link cannot pass, so the left join acts as an inner one. A report linked twice to the same
    // code would be listed twice, as there is no DISTINCT.
    const QStringList selecaoMnm = {"SELECT LAUDOPADRX.LAUDO, LAUDOPADRX.MNM FROM LAUDOPADRX",
                                    "LEFT JOIN VINCULORX ON (VINCULORX.LAUDO = LAUDOPADRX.LAUDO)"};
    const std::vector<ColunaConsulta> colunasMnm = {{"LAUDO", "Descrição"}, {"MNM", "Mneumonico"}};
    t.push_back({.palavra = "Mneumonico", .titulo = "Selecione um Mneumonico", .selecao = selecaoMnm,
                 .abertura = "LAUDOPADRX.LAUDO >= 'A'",
                 .fixo = "LAUDOPADRX.LAUDOTIPO = '1' AND VINCULORX.A_CODAMB1 = :CODIGOAMB_ITEM",
                 .ordem = "LAUDOPADRX.LAUDO", .colunas = colunasMnm, .comparado = {"LAUDOPADRX.LAUDO"},
                 .ativacao = A::Filtro});
    // Takes :X_CODIGOAMB where Mneumonico takes :CODIGOAMB_ITEM, so the caller must bind the name
    // that belongs to its kind. It also names no column to compare typed text with.
    t.push_back({.palavra = "Mneumonico2", .titulo = "Selecione um Mneumonico", .selecao = selecaoMnm,
                 .abertura = "LAUDOPADRX.LAUDO >= 'A'",
                 .fixo = "LAUDOPADRX.LAUDOTIPO = '1' AND VINCULORX.A_CODAMB1 = :X_CODIGOAMB",
                 .ordem = "LAUDOPADRX.LAUDO", .colunas = colunasMnm});
    t.push_back({.palavra = "CBO", .titulo = "Selecione um CBO", .selecao = {"SELECT CODIGO, DESCRICAO FROM CBOSUS"},
                 .abertura = "DESCRICAO >= 'A'", .ordem = "DESCRICAO", .direcao = asc,
                 .colunas = {{"CODIGO", "Cód."}, {"DESCRICAO", "Descrição"}}, .comparado = {"UPPER(DESCRICAO)"},
                 .ativacao = A::Reconstroi});
    // The alias LAUDO lets this kind reuse colunasMnm although the field is an upper-cased
    // expression. WHERE and ORDER BY repeat the expression, so the sort matches the text shown.
    // There is no join to VINCULORX: reports of LAUDOTIPO '1' are listed whatever they are linked
    // to.
    t.push_back({.palavra = "LaudoPadrao", .titulo = "Selecione um Exame",
                 .selecao = {"SELECT UPPER(LAUDOPADRX.LAUDO) AS LAUDO, LAUDOPADRX.MNM FROM LAUDOPADRX"},
                 .abertura = "UPPER(LAUDOPADRX.LAUDO) >= 'A'", .fixo = "LAUDOPADRX.LAUDOTIPO = '1'",
                 .ordem = "UPPER(LAUDOPADRX.LAUDO)", .direcao = asc, .colunas = colunasMnm,
                 .comparado = {"UPPER(LAUDOPADRX.LAUDO)"}, .ativacao = A::Filtro});
    // Uses Query2 in both roles, so the properties that read Query1 know nothing of the chosen
    // patient. CodigoPacNo reads CODIGOPAC from Query2, so that field must stay in the select.
    // Names are compared as stored, without UPPER.
    t.push_back({.palavra = "Pacientes", .titulo = "Selecione um Paciente",
                 .selecao = {"SELECT FIRST 18 A_NOME, CODIGOPAC, CONVENIO, TELEFONE, NASC, IDENTIDADE, VALIDADE FROM PACIENTE"},
                 .abertura = "A_NOME >= 'A'", .ordem = "A_NOME",
                 .colunas = {{"A_NOME", "Nome do Paciente"}, {"CODIGOPAC", "Codigo"}, {"CONVENIO", "Conv."},
                             {"IDENTIDADE", "Identidade"}, {"TELEFONE", "Telefone"}, {"NASC", "Nascimento"},
                             {"VALIDADE", "Val. Cart."}},
                 .comparado = {"A_NOME"}, .lista = L::Query2, .edicao = true, .listaGenerica = L::Query2});
    // The GROUP BY sits in depois because it has to come after WHERE and before ORDER BY. It lists
    // a group once even if the view returns it on several rows; a plain field added to the select
    // must be added to it too. ID_GRUPO_PAI IS NULL keeps the groups that have no parent.
    t.push_back({.palavra = "Diagnostico de Enfermagem", .titulo = "Selecione um Diagnostico",
                 .selecao = {"SELECT ID_GRUPO, GRUPO_DESCRICAO FROM VW_PRONTUARIO_GRUPO"},
                 .fixo = "(ID_GRUPO_PAI IS NULL) AND TIPO = 'E' AND ID_GRUPO > 0",
                 .depois = {"GROUP BY ID_GRUPO, GRUPO_DESCRICAO"}, .ordem = "GRUPO_DESCRICAO",
                 .colunas = {{"GRUPO_DESCRICAO", "Descrição do Diagnostico"}, {"ID_GRUPO", "Codigo"}}, .edicao = true});
    t.push_back({.palavra = "Dispositivos", .titulo = "Selecione um Dispositivo",
                 .selecao = {"SELECT FIRST 18 INDICE, DISPOSITIVO FROM DISPOSITIVOS"},
                 .abertura = "UPPER(DISPOSITIVO) >= 'A'", .ordem = "DISPOSITIVO", .direcao = asc,
                 .colunas = {{"DISPOSITIVO", "Descrição"}, {"INDICE", "Código"}}, .comparado = {"UPPER(DISPOSITIVO)"},
                 .ativacao = A::Reconstroi});
    t.push_back({.palavra = "MatColeta", .titulo = "Selecione um Material de coleta",
                 .selecao = {"SELECT INDICE, NOME FROM MATCOLETA"}, .abertura = "NOME >= 'A'", .ordem = "NOME",
                 .colunas = {{"NOME", "Descrição"}, {"INDICE", "Código"}}, .comparado = {"UPPER(NOME)"}});
    // Lists plans whose LIBERADO is 'N' or null; a plan with 'S' does not appear.
    t.push_back({.palavra = "Convênio", .titulo = "Selecione um Convênio",
                 .selecao = {"SELECT FIRST 18 CONVENIO, A_NOME FROM CONVENIO"}, .abertura = "A_NOME >= 'A'",
                 .fixo = "((LIBERADO = 'N') OR (LIBERADO IS NULL))", .ordem = "A_NOME", .direcao = asc,
                 .colunas = {{"A_NOME", "Descrição"}, {"CONVENIO", "Codigo"}}, .comparado = {"UPPER(A_NOME)"},
                 .ativacao = A::Filtro});
    const QStringList selecaoEspecialidade = {"SELECT FIRST 18 CODESP, NOME FROM ESPECIALIDADE"};
    const std::vector<ColunaConsulta> colunasEspecialidade = {{"NOME", "Descrição"}, {"CODESP", "Codigo"}};
    t.push_back({.palavra = "Especialidade", .titulo = "Selecione uma Especialidade", .selecao = selecaoEspecialidade,
                 .abertura = "NOME >= 'A'", .ordem = "NOME", .direcao = asc, .colunas = colunasEspecialidade,
                 .comparado = {"UPPER(NOME)"}, .ordenavel = true, .ativacao = A::Filtro});
    t.push_back({.palavra = "Solucoes", .titulo = "Selecione uma Solução Padrão",
                 .selecao = {"SELECT FIRST 18 INDICE, NOME FROM SOLUCOES"}, .abertura = "NOME >= 'A'", .ordem = "NOME",
                 .direcao = asc, .colunas = {{"NOME", "Descrição"}, {"INDICE", "Codigo"}}, .comparado = {"UPPER(NOME)"}});
    // Without a professional on the current account item the specialty list is the plain one.
    t.push_back({.palavra = "Especialidades do Profissional", .titulo = "Selecione uma Especialidade",
                 .selecao = {"SELECT DEFPROF1.A_MEDICOS, DEFPROF1.ATIVO, DEFPROF1.ESPECIALIDADE, ESPECIALIDADE.NOME,",
                             "ESPECIALIDADE.CODESP FROM DEFPROF1",
                             "LEFT JOIN ESPECIALIDADE ON (DEFPROF1.ESPECIALIDADE = ESPECIALIDADE.CODESP)"},
                 .fixo = "DEFPROF1.A_MEDICOS = :MEDICO", .ordem = "ESPECIALIDADE.NOME", .direcao = asc,
                 .colunas = {{"NOME", "Descrição"}, {"CODESP", "Codigo"}, {"ATIVO", "Ativo"}},
                 .comparado = {"ESPECIALIDADE.NOME"}});
    // A separate key word is needed because this statement has no :MEDICO to bind and returns no
    // ATIVO field, so the professional's columns would not fit it. No method entry names this
    // kind.
    t.push_back({.palavra = "Especialidades do Profissional (todas)", .titulo = "Selecione uma Especialidade",
                 .selecao = selecaoEspecialidade, .abertura = "NOME >= 'A'", .ordem = "NOME", .direcao = asc,
                 .colunas = colunasEspecialidade, .comparado = {"UPPER(NOME)"}});
    // DISTINCT works on the three columns together: one CNPJ stored with two spellings of the name
    // gives two rows. Repeats are removed before FIRST counts, so the list holds up to 18
    // different combinations.
    t.push_back({.palavra = "Clinica", .titulo = "Selecione uma Estabelecimento de Saúde",
                 .selecao = {"SELECT FIRST 18 DISTINCT CNPJ, NOME, CNES FROM SOLICITANTE"}, .abertura = "NOME >= 'A'",
                 .ordem = "NOME", .direcao = asc,
                 .colunas = {{"NOME", "Razão Social"}, {"CNPJ", "Cnpj/Cpf"}, {"CNES", "Cnes"}},
                 .comparado = {"UPPER(NOME)"}, .ordenavel = true, .ativacao = A::Filtro});
    // Lists only the groups linked to :CODAMBGRUPO, unlike GrupoSUS2, which reads the GRUPO table
    // itself. GRUPO is a table and also a column of BPAGRUPO, hence the prefixes; the join drops
    // links whose group has no row in GRUPO.
    t.push_back({.palavra = "GrupoSUS", .titulo = "Selecione um Grupo para o Procedimento",
                 .selecao = {"SELECT BPAGRUPO.CODIGOAMB, BPAGRUPO.GRUPO, GRUPO.DESCRICAO FROM BPAGRUPO",
                             "INNER JOIN GRUPO ON (GRUPO.CODIGO = BPAGRUPO.GRUPO)"},
                 .abertura = "GRUPO.DESCRICAO >= 'A'", .fixo = "BPAGRUPO.CODIGOAMB = :CODAMBGRUPO", .ordem = "DESCRICAO",
                 .direcao = asc,
                 .colunas = {{"CODIGOAMB", "Procedimento"}, {"DESCRICAO", "Descrição"}, {"GRUPO", "Grupo"}},
                 .comparado = {"GRUPO.DESCRICAO"}, .ativacao = A::Reconstroi});
    // Builds a kind for tables that share the columns CODIGO and DESCRICAO. A table name cannot be
    // a bound parameter, so it is written into the SQL text; pass literals only. For FETARIA and
    // "0" the result is "SELECT CODIGO, DESCRICAO FROM FETARIA" with "DESCRICAO >= '0'". The table
    // and the start go through QLatin1String and must be plain ASCII; titles and headings may
    // carry accents.
    const auto tabelaSus = [&](const char* palavra, const char* titulo, const char* tabela, const char* coluna,
                               const char* inicio) {
        t.push_back({.palavra = palavra, .titulo = titulo,
                     .selecao = {QStringLiteral("SELECT CODIGO, DESCRICAO FROM %1").arg(QLatin1String(tabela))},
                     .abertura = QStringLiteral("DESCRICAO >= '%1'").arg(QLatin1String(inicio)), .ordem = "DESCRICAO",
                     .direcao = asc, .colunas = {{"CODIGO", coluna}, {"DESCRICAO", "Descrição"}},
                     .comparado = {"UPPER(DESCRICAO)"}, .ativacao = A::Reconstroi});
    };
    tabelaSus("GrupoSUS2", "Selecione um Grupo para o Procedimento", "GRUPO", "Grupo", "A");
    tabelaSus("EspecialSUS", "Selecione uma Especialidade para o Procedimento", "ESPECIALSUS", "Especialidade", "A");
    tabelaSus("AtendimentoSUS", "Selecione um Atendimento para o Procedimento", "ATENDIMENTO", "Atendimento", "A");
    // Starts at "0" because digits sort before letters: a range such as "10 a 14" would fail
    // DESCRICAO >= 'A'.
    tabelaSus("FEtariaSUS", "Selecione uma Faixa Etária para o Procedimento", "FETARIA", "F.Etária", "0");
    t.push_back({.palavra = "TipoLogradouro", .titulo = "Selecione o Tipo de Logradouro",
                 .selecao = {"SELECT LOGR_CODIGO, LOGR_DESCRICAO FROM TB_LOGRADOURO"},
                 .abertura = "LOGR_DESCRICAO >= 'A'", .ordem = "LOGR_DESCRICAO", .direcao = asc,
                 .colunas = {{"LOGR_CODIGO", "Código"}, {"LOGR_DESCRICAO", "Descrição"}},
                 .comparado = {"LOGR_DESCRICAO"}, .ativacao = A::Reconstroi});
}

// The order of the calls is the order of the catalogue. A key word repeated later in it would
// never be found, because the search by key word stops at the first match.
std::vector<TipoConsulta> montaTipos()
{
    std::vector<TipoConsulta> t;
    tiposCadastros(t);
    tiposMateriaisEProcedimentos(t);
    tiposDosMetodos(t);
    return t;
}

std::vector<MembroConsulta> montaMembros()
{
    using T = TesteChave;
    // The first text is the method name, the second the key word of its kind; they need not
    // resemble each other, as with ShowBras and "Brasindice". Nothing checks the key word here: a
    // misspelt one compiles and only shows when TipoConsultaDe returns null. Some kinds have no
    // row, among them ALA, NOTADEBITO, SIMPRO and CODSUS, and are found by key word alone.
    return {
        {"ShowAlimento", "Alimentos", T::ResetAntes},
        {"ShowPlano", "Plano", T::ResetAntes},
        {"ShowTecnico", "Tecnico", T::ResetAntes},
        {"ShowUnidadeNegocio", "UnidadeNegocio", T::ResetAntes},
        {"ShowUnidadeMedidas", "UnidadeMedida", T::SemTeste},
        {"ShowGrauParticipacao", "GrauParticipacao", T::SemTeste},
        {"ShowPatrim", "Patrim", T::ResetAntes},
        {"ShowGlosa", "Glosas", T::ResetAntes},
        {"ShowGlosaTiss", "GlosaTiss", T::ResetAntes},
        {"ShowProcedimento", "Procedimentos", T::ResetAntes},
        {"ShowMNM", "Mneumonico", T::SemTeste},
        {"ShowMNM2", "Mneumonico2", T::SemTeste},
        {"ShowCBOSUS", "CBO", T::SemTeste},
        {"ShowLaudoPadrao", "LaudoPadrao", T::SemTeste},
        {"ShowPaciente", "Pacientes", T::ResetAntes},
        {"ShowDiagnosticoEnf", "Diagnostico de Enfermagem", T::SemTeste},
        {"ShowUsuario", "Usuário", T::ResetAntes},
        {"ShowMatMed", "MatMed", T::ResetAntes},
        {"ShowMatMed2", "MatMed2", T::ResetAntes},
        {"ShowDaih210", "DAIH210", T::ResetAntes},
        {"ShowDispositivo", "Dispositivos", T::ResetAntes},
        {"ShowMatColeta", "MatColeta", T::ResetAntes},
        {"ShowConvenio", "Convênio", T::ResetAntes},
        {"ShowMedicos", "Medicos", T::ResetDentro},
        {"ShowXMedicos", "MedicosX", T::ResetDentro},
        {"ShowEspecialidade", "Especialidade", T::SemTeste},
        {"ShowSolucoes", "Solucoes", T::SemTeste},
        {"ShowEspecialidadeMed", "Especialidades do Profissional", T::SemTeste},
        {"ShowClinica", "Clinica", T::SemTeste},
        {"ShowGrupoSUS", "GrupoSUS", T::SemTeste},
        {"ShowGrupoSUS2", "GrupoSUS2", T::SemTeste},
        {"ShowEspecialSUS", "EspecialSUS", T::SemTeste},
        {"ShowAtendimentoSUS", "AtendimentoSUS", T::SemTeste},
        {"ShowFEtariaSUS", "FEtariaSUS", T::SemTeste},
        {"ShowKits", "Kits", T::ResetDentro},
        {"ShowKits1", "Kits1", T::ResetDentro},
        {"ShowBras", "Brasindice", T::ResetDentro},
        {"ShowTipoConselho", "TipoConselho", T::ResetDentro},
        {"ShowTratamento", "Tratamento", T::ResetDentro},
        {"ShowTabelaHon", "TabelaHon", T::SemTeste},
        {"ShowCid10", "CID10", T::ResetDentro},
        {"ShowCidHomem", "CID10H", T::ResetDentro},
        {"ShowCidMulher", "CID10M", T::ResetDentro},
        {"ShowCid10Proc", "CID10Proc", T::ResetDentro},
        {"ShowMedicoSol", "MEDICOSOL", T::ResetDentro},
        {"ShowListaContatos", "Lista Contatos", T::ResetDentro},
        {"ShowTipoLogradouro", "TipoLogradouro", T::SemTeste},
        {"ShowLocalizarIBGEMun", "LocalizarIBGEMun", T::ResetAntes},
    };
}

}  // namespace

const std::vector<TipoConsulta>& TiposConsulta()
{
    // Built on the first call and kept until the program ends; the language guarantees a single
    // construction even if two threads call at once. Callers get a reference, not a copy.
    static const std::vector<TipoConsulta> tipos = montaTipos();
    return tipos;
}

// Linear search with an exact comparison: "usuário" does not find "Usuário". An unknown word gives
// null, so test before use; the pointer belongs to the table and must not be deleted.
const TipoConsulta* TipoConsultaDe(const QString& palavra)
{
    const auto& tipos = TiposConsulta();
    auto it = std::find_if(tipos.begin(), tipos.end(), [&](const TipoConsulta& t) { return t.palavra == palavra; });
    return it == tipos.end() ? nullptr : &*it;
}

const std::vector<MembroConsulta>& MembrosConsulta()
{
    static const std::vector<MembroConsulta> membros = montaMembros();
    return membros;
}

// Searches by method name, such as "ShowCid10"; the key word "CID10" gives null here. The key word
// of the entry found is what TipoConsultaDe takes.
const MembroConsulta* MembroConsultaDe(const QString& metodo)
{
    const auto& membros = MembrosConsulta();
    auto it = std::find_if(membros.begin(), membros.end(), [&](const MembroConsulta& m) { return m.metodo == metodo; });
    return it == membros.end() ? nullptr : &*it;
}
