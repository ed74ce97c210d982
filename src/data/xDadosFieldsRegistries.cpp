// Declared fields of the registries and catalogues.
// Forms bind controls to these fields by name; the rules read and write them.
#include "data/xDados.h"
#include "data/xDadosCampos.h"

using namespace dados;

// The field list of each dataset, as data. The columns that several datasets over one
// table declare alike are one list: each dataset takes the table's list and adds only
// what it has of its own.
namespace xDadosFieldsRegistries_tabelas {

using enum db::FieldType;

// MEDICOS, as the professional searches read it.
constexpr Campo medicosPesquisa[] = {
    {"A_NOMEGRUPO", String, 40, Juntado},
    {"A_MEDICOS", Integer, 0, Obrigatorio},
    {"A_NOME", String, 40, Obrigatorio},
    {"A_GRUPOM", Integer, 0, Obrigatorio},
    {"DOMINGO2", SmallInt},
    {"SEGUNDA2", SmallInt},
    {"TERCA2", SmallInt},
    {"QUARTA2", SmallInt},
    {"QUINTA2", SmallInt},
    {"SEXTA2", SmallInt},
    {"SABADO2", SmallInt},
    {"TELEFONE1", String, 11},
    {"AMB", String, 1},
    {"EME", String, 1},
    {"INTER", String, 1},
};

// Kept apart from medicosPesquisa because PesquisaMed2 places its document columns between the two
// lists, while PesquisaMed joins them directly. Merging them would move fields in PesquisaMed2.
constexpr Campo medicosPesquisaTurnos[] = {
    {"DOMINGO2T", SmallInt},
    {"SEGUNDA2T", SmallInt},
    {"TERCA2T", SmallInt},
    {"QUARTA2T", SmallInt},
    {"QUINTA2T", SmallInt},
    {"SEXTA2T", SmallInt},
    {"SABADO2T", SmallInt},
};

// DEFPROF4: where the professional attends.
constexpr Campo defProf4Atendimentos[] = {
    {"AMB", String, 1},
    {"EME", String, 1},
    {"INTER", String, 1},
};

// TABELAHON: its columns, then the default mark every dataset over it ends with.
constexpr Campo tabelaHon[] = {
    {"NUMERO", SmallInt, 0, Obrigatorio},
    {"DESCRICAO", String, 40, Obrigatorio},
    {"MOEDA", SmallInt},
    {"TIPO", String, 1},
    {"A_NOME", String, 40, Juntado},
    {"OBSERVACAO", Memo},
    {"FILME", Float},
    {"A_CODMOE", SmallInt, 0, Juntado},
};

// A list of its own so that it can stay last: TabelaHon puts two more columns before it and
// IBQuery1 puts none.
constexpr Campo tabelaHonPadrao[] = {
    {"PADRAO", String, 1},
};

// MOEDASTAB: the key, then the currency's texts and values.
constexpr Campo moedasTabCodigo[] = {
    {"A_CODMOE", SmallInt, 0, Obrigatorio},
};

// Separate from the key because MoedasTab inserts MOEDAS between them. Dates and value are
// optional, so a currency can be saved with no period and no amount, and calculations must expect
// null there.
constexpr Campo moedasTabValores[] = {
    {"A_NOME", String, 40, Obrigatorio},
    {"A_SIMBOLO", String, 10},
    {"A_INICIO", DateTime},
    {"A_FIM", DateTime},
    {"A_VALOR", Float},
};

// The full record, written out without the shared search lists: a size changed here, such as
// A_NOME at 40, must be changed in medicosPesquisa too. A post needs A_MEDICOS, A_NOME, CODIGO,
// A_CODIGO1, UF and A_GRUPOM. The weekday columns ending in H are Time while those ending in HT
// are DateTime, so compare only their time parts.
constexpr Campo camposMedicos[] = {
    {"A_MEDICOS", Integer, 0, Obrigatorio},
    {"A_NOME", String, 40, Obrigatorio},
    {"ENDERECO", String, 50},
    {"A_CREMEB", String, 6},
    {"BIP", String, 10},
    {"EMPRESA", String, 45},
    {"CODIGO", Integer, 0, Obrigatorio},
    {"A_CODIGO1", Integer, 0, Obrigatorio},
    {"HONORARIO", String, 1},
    {"ATIVO", String, 1},
    {"A_CPF", String, 11},
    {"CEP", String, 8},
    {"UF", String, 2, Obrigatorio},
    {"UFCREMEB", String, 2},
    {"CIDADE", String, 20},
    {"BAIRRO", String, 20},
    {"TELEFONE1", String, 11},
    {"TELEFONE2", String, 11},
    {"TELEFONE3", String, 11},
    {"CNPJ", String, 18},
    {"A_GRUPOM", Integer, 0, Obrigatorio},
    {"EMAIL", String, 30},
    {"HTML", String, 50},
    {"NASCIMENTO", DateTime},
    {"FOTO", Blob},
    {"SEGUNDA3", SmallInt},
    {"TERCA3", SmallInt},
    {"QUARTA3", SmallInt},
    {"QUINTA3", SmallInt},
    {"SEXTA3", SmallInt},
    {"SEBADO3", SmallInt},
    {"DOMINGO3", SmallInt},
    {"SEGUNDA2", SmallInt},
    {"TERCA2", SmallInt},
    {"QUARTA2", SmallInt},
    {"QUINTA2", SmallInt},
    {"SEXTA2", SmallInt},
    {"SABADO2", SmallInt},
    {"DOMINGO2", SmallInt},
    {"AMB", String, 1},
    {"EME", String, 1},
    {"INTER", String, 1},
    {"LAUDO", String, 1},
    {"FILME", String, 1},
    {"ESPECIAL", String, 4},
    {"IDENTIDADE", String, 14},
    {"OBSERVACAO", String, 200},
    {"ENDERECO1", String, 50},
    {"BAIRRO1", String, 20},
    {"CIDADE1", String, 20},
    {"CEP1", String, 8},
    {"APELIDO", String, 50},
    {"MATMED", String, 1},
    {"PARTICULAR", String, 1},
    {"OBSERVACAO2", Memo},
    {"TOTAL", String, 1},
    {"CODIGOANTIGO", Float},
    {"CREMEB2", String, 6},
    {"PRIMEIRA", SmallInt},
    {"PERC1", SmallInt},
    {"PERC2", SmallInt},
    {"PERC3", SmallInt},
    {"CIR", String, 1},
    {"INTE", String, 1},
    {"PROVISORIO", String, 1},
    {"DATAPROVISORIO", DateTime},
    {"DATA1", DateTime},
    {"DATA2", DateTime},
    {"GRUPO", SmallInt},
    {"PARTICULAR1", String, 1},
    {"FILMEPERC", Float},
    {"TRAVAPROC", String, 1},
    {"SEGUNDA3T", SmallInt},
    {"TERCA3T", SmallInt},
    {"QUARTA3T", SmallInt},
    {"QUINTA3T", SmallInt},
    {"SEXTA3T", SmallInt},
    {"SABADO3T", SmallInt},
    {"DOMINGO3T", SmallInt},
    {"SEGUNDA2T", SmallInt},
    {"TERCA2T", SmallInt},
    {"QUARTA2T", SmallInt},
    {"QUINTA2T", SmallInt},
    {"SEXTA2T", SmallInt},
    {"SABADO2T", SmallInt},
    {"DOMINGO2T", SmallInt},
    {"SEGUNDAHT", DateTime},
    {"TERCAHT", DateTime},
    {"QUARTAHT", DateTime},
    {"QUINTAHT", DateTime},
    {"SEXTAHT", DateTime},
    {"SABADOHT", DateTime},
    {"DOMINGOHT", DateTime},
    {"PRIMEIRAT", SmallInt},
    {"SUS", String, 15},
    {"ANAMNESE", Memo},
    {"FILMEPERCUS", Float},
    {"PAGEXCLUSIVO", String, 1},
    {"FATURISTA", String, 1},
    {"TITULO", String, 100},
    {"CO", String, 1},
    {"UNIMED", String, 20},
    {"CODEMPRESA", Integer},
    {"FISIOTERAPIA", String, 1},
    {"SOMENTEHONORARIO", String, 1},
    {"NUMEROPIS", String, 11},
    {"TITULOPRESC", String, 1},
    {"OPCAOTELMARC", String, 1},
    {"MATMEDPERC", Float},
    {"TIPOCONSELHO", String, 20},
    {"CBOS", String, 15},
    {"IP", String, 16},
    {"VERSAO", String, 20},
    {"IP1", String, 16},
    {"VERSAO1", String, 20},
    {"EXAME", String, 1},
    {"TIPOEMPRESA", String, 1},
    {"UNIDADENEGOCIO", Integer},
    {"POSTO", String, 2},
    {"CORPO", String, 4},
    {"QUADRO", String, 4},
    {"SEGUNDAH", Time},
    {"TERCAH", Time},
    {"QUARTAH", Time},
    {"QUINTAH", Time},
    {"SEXTAH", Time},
    {"SABADOH", Time},
    {"DOMINGOH", Time},
    {"CADASTROCNES", String, 1},
    {"AIHCNSCPF", String, 1},
    {"SEXO", String, 1},
    {"SOLUCX", Integer},
};

// The five names ending in 1 are joined copies beside columns of medicosPesquisa, AMB1 next to AMB
// for instance, and are never written back. The rest are ordinary columns of this search. A_CPF,
// OBSERVACAO, A_CREMEB and ESPECIAL are also declared for PesquisaMed2, so a change of size has to
// reach both.
constexpr Campo pesquisaMedProprios[] = {
    {"AMB1", String, 1, Juntado},
    {"EME1", String, 1, Juntado},
    {"INTER1", String, 1, Juntado},
    {"TELEFONE11", String, 11, Juntado},
    {"A_NOMEGRUPO1", String, 40, Juntado},
    {"FATURISTA", String, 1},
    {"TOTAL", String, 1},
    {"A_CREMEB", String, 6},
    {"ANAMNESE", Memo},
    {"ESPECIAL", String, 4},
    {"A_CPF", String, 11},
    {"PODEVERAGENDAS", String, 1},
    {"TODASEVOLUCOES", String, 1},
    {"OBSERVACAO", String, 200},
    {"ONCOLOGIA", String, 1},
    {"ODONTOLOGIA", String, 1},
    {"NUTRICAO", String, 1},
    {"ENDOCRINO", String, 1},
    {"MOSTRAANAMNESE", String, 1},
    {"OFTALMO", String, 1},
    {"OBSTETRA", String, 1},
    {"MEDEMERGENCIA", String, 1},
    {"BRANCO", String, 1},
    {"EXIBEEXAME", String, 1},
    {"EXIBERECEITA", String, 1},
    {"GINECOLOGIA", String, 1},
};

// SUS is declared for PesquisaMed2 and not for PesquisaMed, so code that serves both searches
// cannot count on finding it.
constexpr Campo pesquisaMed2Documentos[] = {
    {"OBSERVACAO", String, 200},
    {"A_CPF", String, 11},
    {"SUS", String, 15},
};

// UFCREMEB belongs to PesquisaMed2 alone. A_CREMEB is text of 6, so two forms of one number, with
// and without leading zeros, compare as different.
constexpr Campo pesquisaMed2Conselho[] = {
    {"A_CREMEB", String, 6},
    {"UFCREMEB", String, 2},
    {"ESPECIAL", String, 4},
};

// What is saved is ESPECIALIDADE, the four-character code. NOME and CODESP come from the join and
// only show the result, so to change a speciality write ESPECIALIDADE; a value put in CODESP is
// not stored.
constexpr Campo camposEspMed[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"A_MEDICOS", Integer, 0, Obrigatorio},
    {"ESPECIALIDADE", String, 4, Obrigatorio},
    {"NOME", String, 60, Juntado},
    {"CODESP", String, 4, Juntado},
};

// Used by DefProf4 only. All three must be filled before a post, which ties each row to one
// professional and one CONVENIO.
constexpr Campo defProf4Chave[] = {
    {"A_MEDICOS", Integer, 0, Obrigatorio},
    {"INDICE", Integer, 0, Obrigatorio},
    {"CONVENIO", Integer, 0, Obrigatorio},
};

// Follows the attendance marks in DefProf4. These columns are optional, so a row that says only
// where the professional attends is complete.
constexpr Campo defProf4Envio[] = {
    {"EMPRESA", Integer},
    {"ENVIADOPARA", String, 40},
    {"DESCONTO", String, 1},
};

// DefProf4Tab adds this to the attendance marks and declares no key: its rows give TABELA and the
// marks, but not the professional or CONVENIO they belong to.
constexpr Campo defProf4TabTabela[] = {
    {"TABELA", Integer},
};

// A_GRUPOM has the type of the column of that name in Medicos. A_NOMEGRUPO is 40 wide, like the
// joined field that shows it in the searches, so widen them together. The rates and amounts are
// optional and may be null.
constexpr Campo camposGrupoMed[] = {
    {"A_GRUPOM", Integer, 0, Obrigatorio},
    {"A_RETI", Float},
    {"A_RETE", Float},
    {"CODIGO", Integer, 0, Obrigatorio},
    {"A_CODIGO1", Integer, 0, Obrigatorio},
    {"A_NOMEGRUPO", String, 40, Obrigatorio},
    {"CONSULTA", Float},
    {"VISITA", Float},
    {"DATA2", DateTime},
    {"DATA1", DateTime},
    {"EMERGENCIA", Float},
    {"CONSULTAEMERGENCIA", Float},
    {"PROCEDEMERGENCIA", Float},
};

// Only NOME is required, so a speciality can be saved without CODESP. EspMed cannot refer to it
// then, because its ESPECIALIDADE may not be empty.
constexpr Campo camposEspecialidade[] = {
    {"NOME", String, 60, Obrigatorio},
    {"CODESP", String, 4},
    {"CODIGOCONV", String, 4},
    {"PL", String, 2},
    {"CODIGOSUS", String, 10},
    {"SOLUCX", Integer},
};

// CREMEB is an Integer here, while Medicos keeps A_CREMEB as text. Convert before comparing: the
// text "001234" equals 1234 only as a number.
constexpr Campo camposMedSolicitante[] = {
    {"CREMEB", Integer, 0, Obrigatorio},
    {"ESPECIALIDADE", String, 50},
    {"ESTADO", String, 15},
    {"INDICE", Integer, 0, Obrigatorio},
    {"NOME", String, 50},
    {"TIPO", String, 15},
    {"UF", String, 4},
};

// CNPJ has 14 places, enough for the digits alone. The 18-character columns of Convenio and
// Empresas also have room for the four separators, so strip those before copying or comparing.
constexpr Campo camposClinicas[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"CNPJ", String, 14, Obrigatorio},
    {"NOME", String, 70},
    {"CNES", String, 10},
};

// A small view of the patient for showing and choosing. NASC and SEXO may be null, so an age
// worked out from NASC needs a test first.
constexpr Campo camposPaciente2[] = {
    {"CODIGOPAC", Integer, 0, Obrigatorio},
    {"A_NOME", String, 50, Obrigatorio},
    {"NASC", DateTime},
    {"SEXO", String, 1},
};

// Only CONVENIO and A_NOME are required, so code reading any other setting here must handle null.
// The one-character columns hold text, not booleans, and an empty one is a third case beside its
// two usual values. Some column names return in other lists with another type: BRASINDICE is a
// Float here and text in MMPreco.
constexpr Campo camposConvenio[] = {
    {"CONVENIO", Integer, 0, Obrigatorio},
    {"A_NOME", String, 40, Obrigatorio},
    {"TABHON", SmallInt},
    {"TABTAXA", SmallInt},
    {"TABCBHPM", Integer},
    {"MOETABRX", Integer},
    {"LIBERADO", String, 1},
    {"CODEMERG", String, 12},
    {"AMBULATORIO", String, 1},
    {"EMERGENCIA", String, 1},
    {"MENSAGEM", String, 250},
    {"REVISAO", SmallInt},
    {"CONSULTA", Float},
    {"CONSULTA1", Float},
    {"MOETABHON", SmallInt},
    {"MOETABTAXA", SmallInt},
    {"FORMULA", SmallInt},
    {"FORMULA1", SmallInt},
    {"TRAVAEM", DateTime},
    {"TRAVAEM1", DateTime},
    {"TRAVAEM2", DateTime},
    {"CODMED", String, 10},
    {"CODMAT", String, 10},
    {"HTML1", String, 120},
    {"ADCAMB", String, 1},
    {"CODCRED", String, 15},
    {"FILME", Float},
    {"ENDERECO", String, 60},
    {"BAIRRO", String, 20},
    {"UF", String, 4},
    {"CIDADE", String, 20},
    {"CNPJ", String, 18},
    {"IE", String, 20},
    {"PC_ENDERECO", String, 1},
    {"PC_MATRICULA", String, 1},
    {"PC_IDENTIDADE", String, 1},
    {"PC_NASC", String, 1},
    {"PC_TRABALHO", String, 1},
    {"PC_NATURALIDADE", String, 1},
    {"PC_PAI", String, 1},
    {"PC_MAE", String, 1},
    {"PC_SEXO", String, 1},
    {"PC_A_CPF", String, 1},
    {"PC_CEP", String, 1},
    {"PC_BAIRRO", String, 1},
    {"PC_CIDADE", String, 1},
    {"PC_TELEFONE", String, 1},
    {"PC_CELULAR", String, 1},
    {"PC_CIVIL", String, 1},
    {"PC_COR", String, 1},
    {"PC_TRABALHO1", String, 1},
    {"ESPECIALIDADE", String, 1},
    {"MOETABEXAME", SmallInt},
    {"PACOTE", String, 1},
    {"TRAVAIMP", String, 1},
    {"TRAVAESP", String, 1},
    {"CODESP", String, 10},
    {"IRRF", String, 1},
    {"NOTAFISCAL", String, 1},
    {"ABRAMGE", String, 10},
    {"CONTATO", String, 40},
    {"EMPRESA", SmallInt},
    {"KCA_CID", String, 1},
    {"SIMPROX", String, 1},
    {"SIMPRO", Float},
    {"FROMCONVENIO", SmallInt},
    {"NORMAL1", DateTime},
    {"NORMAL2", DateTime},
    {"SABADO1", DateTime},
    {"SABADO2", DateTime},
    {"MENSAGEM1", String, 50},
    {"MENSAGEM11", String, 50},
    {"MENSAGEM2", String, 50},
    {"KCA_DATAFAT", String, 1},
    {"KCA_HORA", String, 1},
    {"KCMATRICULA", String, 1},
    {"KCA_VALIDADE", String, 1},
    {"KCA_GUIA", String, 1},
    {"KCA_ULTPAGTO", String, 1},
    {"KCDATASAIDA", String, 1},
    {"KCHORASAIDA", String, 1},
    {"KCSOLTIPO", String, 1},
    {"KCSOLCREMEB", String, 1},
    {"KCSOLDATA", String, 1},
    {"KCSOLCNPJ", String, 1},
    {"KCPRINCIPAL", String, 1},
    {"KCESPECIALIDADE", String, 1},
    {"PARTICULAR", String, 1},
    {"MEDICINET", String, 1},
    {"ENVIAFAX", String, 1},
    {"FAX", String, 11},
    {"MOSTRAGUIA", String, 1},
    {"MOSTRAVALIDADE", String, 1},
    {"MOSTRAULTPAGTO", String, 1},
    {"MOSTRAPLANO", String, 1},
    {"MOSTRAPRODUTO", String, 1},
    {"MOSTRAMEDSOL", String, 1},
    {"KCA_PRODUTO", String, 1},
    {"FILMETOM", Float},
    {"KC_PLANO", String, 1},
    {"ETIQUETA", String, 1},
    {"CODORTPROT", String, 10},
    {"CODCONTR", String, 10},
    {"IMPOSTONAFONTE", Float},
    {"LIMITERECEBFATURA", String, 40},
    {"CEP", String, 8},
    {"CONTABIL", String, 8},
    {"KCANS", String, 1},
    {"IMPCODIGOUNIMED", String, 1},
    {"TABMED", String, 2},
    {"TABMAT", String, 2},
    {"HORAAUTO", DateTime},
    {"DIARIAAPT", String, 8},
    {"DIARIAENF2", String, 8},
    {"DIARIAENF", String, 8},
    {"DIARIAUTI", String, 8},
    {"ASSISTAPT", String, 8},
    {"ASSISTENF2", String, 8},
    {"ASSISTENF", String, 8},
    {"ASSISTUTI", String, 8},
    {"KCTPDOENCA", String, 1},
    {"KCINDACIDENTE", String, 1},
    {"KCTEMPDOENCA", String, 1},
    {"KCUNTEMPDOENCA", String, 1},
    {"KCTPATENDTISS", String, 1},
    {"ABRAMGE1", String, 6},
    {"ANS", String, 6},
    {"LOGOMARCA", Blob},
    {"HTML", String, 80},
    {"MEDICOPADRAO", Integer},
    {"MOETABFISIO", Integer},
    {"PAGTGENERICO", String, 1},
    {"CODESPECIALIDADE", String, 1},
    {"IMPCODTISS", String, 1},
    {"HTMLAUT", String, 120},
    {"TIPOENVIO", Integer},
    {"TAMANHOMAT", Integer},
    {"CBONOVO", String, 1},
    {"H_ISS", Float},
    {"H_IRRF", Float},
    {"H_COFINS", Float},
    {"H_PIS", Float},
    {"H_CLS", Float},
    {"ORTPROT", Float},
    {"RAZAOSOCIAL", String, 60},
    {"TAXAEMEG", String, 8},
    {"HORAAUTOEMEG", Integer},
    {"TABTAXA_VENC", DateTime},
    {"TABTAXA1", SmallInt},
    {"TABELAMISTA", String, 1},
    {"NAODUPLICAGUIA", String, 1},
    {"EXIBIRCODTUSS", String, 1},
    {"TABPROCTISS", String, 2},
    {"SOMA_GUIA", Integer},
    {"BRASINDICE", Float},
    {"INDICEPF", Float},
    {"PACOTEEMG", String, 1},
    {"PADRAOCONSULTA", String, 8},
    {"MOEDATABTOM", SmallInt},
    {"KCAUTORIZA", String, 1},
    {"PASTAXML", String, 100},
    {"MOEDACORX", Integer},
    {"CODIGOREVISAO", String, 10},
    {"SOMENTEPF", Float},
    {"VERSAO_SCHEMA", String, 10},
    {"PAG_SOMENTE_PF", Float},
    {"KCPORIGEM", String, 1},
    {"CALCULOVIA", String, 1},
    {"TELEFONE1", String, 11},
    {"REMESSA", Integer},
    {"PACOTEINT", String, 1},
    {"USUARIOPRESTADOR", String, 30},
    {"SENHAPRESTADOR", String, 30},
    {"HTMLCANCELA", String, 120},
    {"HTMLRECURSOGLOSA", String, 120},
    {"VERSAOXML", String, 5},
};

// AMBULATORIO and EMERGENCIA are Floats here but one-character texts in Convenio, so code cannot
// treat the two datasets alike under these names. CODPLANO is text and keeps leading zeros.
constexpr Campo camposConvPlano[] = {
    {"AMBULATORIO", Float},
    {"EMERGENCIA", Float},
    {"CODIGO", Integer, 0, Obrigatorio},
    {"CONVENIO", Integer, 0, Obrigatorio},
    {"DESCRICAO", String, 70, Obrigatorio},
    {"ACOMODACAO", String, 30},
    {"OBSERVACAO", String, 1250},
    {"DATA2", DateTime},
    {"DESCONTO", Float},
    {"PERCENTUALPLANO", Float},
    {"CODPLANO", String, 9},
    {"SUSPENSO", String, 1},
};

// A_QUANTIDA must be filled, but a zero is a value and passes that check. A_CODIGOAMB may be empty
// while CODIGO may not, so CODIGO is the one to rely on.
constexpr Campo camposPrecos[] = {
    {"CONVENIO", Integer, 0, Obrigatorio},
    {"A_CODIGOAMB", String, 8},
    {"CODIGO", Integer, 0, Obrigatorio},
    {"A_QUANTIDA", Float, 0, Obrigatorio},
    {"INDICE", Integer, 0, Obrigatorio},
};

// Holds the columns of moedasTabCodigo and moedasTabValores with a required CONVENIO after the
// key. It is written out in full, so a change to those two lists does not reach it.
constexpr Campo camposMoedas[] = {
    {"A_CODMOE", SmallInt, 0, Obrigatorio},
    {"CONVENIO", Integer, 0, Obrigatorio},
    {"A_NOME", String, 40, Obrigatorio},
    {"A_SIMBOLO", String, 10},
    {"A_INICIO", DateTime},
    {"A_FIM", DateTime},
    {"A_VALOR", Float},
};

// NomeMatMed is a lookup field and has no column in the table: the row stores CODIGOMM, and the
// name follows from it. The declaration gives no source, so the field stays without one until
// ligaPesquisa or equivalent code sets it.
constexpr Campo camposPrecoM[] = {
    {"CODIGOMM", Integer, 0, Obrigatorio},
    {"NomeMatMed", String, 25, DePesquisa},
    {"CONVENIO", Integer},
    {"CODIGOCONV", String, 8},
    {"VALOR", Float, 0, Obrigatorio},
    {"INDICE", Integer, 0, Obrigatorio},
};

// Just the key and REMESSA, so a post through this dataset cannot touch the other settings of the
// record. REMESSA may be null, and a null must be turned into a number before adding one to it.
constexpr Campo camposDiscoConvRemessa[] = {
    {"CONVENIO", Integer, 0, Obrigatorio},
    {"REMESSA", Integer},
};

// Nothing here is required, so an empty field does not stop a post. A_NOME takes 70 characters
// against 200 in Servicos, so a name from there may need cutting.
constexpr Campo camposServicosConvenio[] = {
    {"CODIGOSERV", Integer},
    {"A_NOME", String, 70},
    {"LAB", String, 10},
    {"APELIDO", String, 40},
    {"GRUPO", String, 1},
    {"A_CODAMB", String, 8},
    {"CO", Float},
    {"CH", Float},
    {"A_FILME", Float},
    {"SP", Float},
    {"CHB", String, 3},
    {"TABELA", SmallInt},
    {"ATIVO", String, 1},
    {"A_PORTE", Float},
    {"A_AUXILIO", SmallInt},
    {"AUTORIZACAO", String, 1},
    {"GRUPOSUS", String, 2},
    {"MOEDAAMB", Integer},
    {"MOEDAEME", Integer},
    {"MOEDAINT", Integer},
    {"CBHPM", String, 1},
    {"A_VEZES", SmallInt},
    {"CODESP", String, 4},
};

// DESCRICAO can reach 500 characters, more than the 200 of A_NOME in Servicos; shorten it before
// copying it there.
constexpr Campo camposSP_TUSSCODNOME[] = {
    {"CODAMBTUSS", String, 8},
    {"DESCRICAO", String, 500},
};

// TOTAL is computed by the database: it is read only, is left out of updates, and shows a new
// result only once the row is fetched again. A post needs A_CODAMB, A_NOME, A_RESUMO, TABELA and
// CODIGOSERV.
constexpr Campo camposServicos[] = {
    {"A_CODAMB", String, 8, Obrigatorio},
    {"A_CODINSS", String, 10},
    {"A_NOME", String, 200, Obrigatorio},
    {"A_RESUMO", String, 30, Obrigatorio},
    {"A_TIPO", String, 1},
    {"A_SEXO", String, 1},
    {"A_MINIMO", SmallInt},
    {"A_MAXIMO", SmallInt},
    {"A_VEZES", SmallInt},
    {"A_AUXILIO", SmallInt},
    {"A_DIARIA", SmallInt},
    {"CODIGO", String, 3},
    {"INCIDENCIA", SmallInt},
    {"A_FILME", Float},
    {"TABELA", SmallInt, 0, Obrigatorio},
    {"CH", Float},
    {"CO", Float},
    {"TOTAL", Float, 0, DoBanco},
    {"A_PORTE", Float},
    {"CODIGOSERV", Integer, 0, Obrigatorio},
    {"DHE", String, 1},
    {"AUTORIZACAO", String, 1},
    {"PACOTE", String, 1},
    {"A_CODIGO", SmallInt},
    {"DATA1", DateTime},
    {"DATA2", DateTime},
    {"SADT", Float},
    {"PERMANENCIA", SmallInt},
    {"ATOS", SmallInt},
    {"ANEST", String, 1},
    {"PACOTE1", String, 1},
    {"ORDEM", SmallInt},
    {"CHPROF", Float},
    {"ATIVO", String, 1},
    {"ESPECIALIDADE", String, 4},
    {"SP", Float},
    {"GRUPO", String, 1},
    {"CHB", String, 3},
};

// PADRAOTAB comes from a join and is never written, unlike the stored PADRAO that follows.
// IBQuery1 declares neither of these two, so code that uses them must work on TabelaHon.
constexpr Campo tabelaHonProprios[] = {
    {"PADRAOTAB", String, 1, Juntado},
    {"PERMIT_INS_PROC", String, 1},
};

// Only MoedasTab has this column. Code that handles MoedasTab2 as well cannot ask for it there.
constexpr Campo moedasTabMoedas[] = {
    {"MOEDAS", SmallInt},
};

// One row sets side by side the codes a procedure has in several tables. They are optional, as a
// procedure may be absent from some of them. CBHPM03 is 9 wide and the other codes 8, so its value
// may not fit a column such as A_CODAMB.
constexpr Campo camposTabHonRel[] = {
    {"AMB90", String, 8},
    {"AMB92", String, 8},
    {"AMB96", String, 8},
    {"AMB99", String, 8},
    {"CBHPM03", String, 9},
    {"CBHPM04", String, 8},
    {"CODIGO", Integer, 0, Obrigatorio},
    {"PROCEDIMENTO", String, 300},
    {"SUS", String, 8},
};

// The codes are text, so "00123456" keeps its zeros; converting one to a number and back would
// lose them. No column is required, and therefore the limits IDADE_MIN and IDADE_MAX may be null,
// which is not the same as zero.
constexpr Campo camposTabSus[] = {
    {"IP_COD", String, 8},
    {"IP_CMPT", String, 6},
    {"IP_CMPI", String, 6},
    {"IP_CMPTF", String, 6},
    {"IP_DSCR", String, 74},
    {"IP_SX", String, 1},
    {"IP_GP", String, 8},
    {"IP_INREAL", String, 1},
    {"IP_INATOM", String, 1},
    {"VP_SH", Float},
    {"VP_PERM", SmallInt},
    {"VP_SP", Float},
    {"VP_SADT", Float},
    {"QT_ATO", SmallInt},
    {"QT_ANEST", SmallInt},
    {"IDADE_MIN", SmallInt},
    {"IDADE_MAX", SmallInt},
};

// ULTPRECO and DATAULTPRECO are optional, so an item can exist before it has a price. MED_CODI has
// the five characters of the key in BrasIndice; it may be empty, and then there is no entry to
// match.
constexpr Campo camposMatMed[] = {
    {"CODIGOMM", Integer, 0, Obrigatorio},
    {"A_FATOR", Float},
    {"A_CODAMB", String, 8, Obrigatorio},
    {"A_NOME", String, 50, Obrigatorio},
    {"A_RESUMO", String, 50, Obrigatorio},
    {"A_LABO", String, 25},
    {"A_GRUPO", SmallInt},
    {"APRESENTA", String, 20, Obrigatorio},
    {"MAXDIA", SmallInt},
    {"CODIGO", SmallInt, 0, Obrigatorio},
    {"A_ATIVO", String, 1, Obrigatorio},
    {"ULTPRECO", Float},
    {"DATAULTPRECO", DateTime},
    {"MED_CODI", String, 5},
    {"APR_CODI", String, 4},
    {"USORESTRITO", String, 1},
    {"USORESTRITO1", String, 1},
    {"SOMENTEPF", String, 1},
    {"SIMPRO", Integer},
};

// Each row is a price with its date, both required, so several rows can share one CODIGOMM. To
// find the price valid on a day, choose by DATA and not by the order of the rows.
constexpr Campo camposMMPreco[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"CODIGOMM", Integer, 0, Obrigatorio},
    {"PRECO", Float, 0, Obrigatorio},
    {"DATA", DateTime, 0, Obrigatorio},
    {"BRASINDICE", String, 4},
    {"CODIGO", SmallInt},
};

// MED_CODI is required here and optional in MatMed, with the same width on both sides. Keep the
// two equal, or codes stop matching.
constexpr Campo camposBrasIndice[] = {
    {"MED_DESC", String, 40},
    {"MED_CODI", String, 5, Obrigatorio},
    {"MED_FLAG", String, 1},
};

// PACOTE is the number that the rows of Pacotes2, Pacotes3 and Pacotes4 must carry, so the package
// needs its number before the first of them can be posted.
constexpr Campo camposPacotes1[] = {
    {"PACOTE", Integer, 0, Obrigatorio},
    {"NOME", String, 60, Obrigatorio},
    {"GRUPO", String, 15},
    {"ANTIBIOTICO", String, 1},
};

// QUANTIDADE is a SmallInt: whole units only, up to 32767, so a half unit cannot be entered. NOME
// carries no joined mark, so it is part of an update like the other columns.
constexpr Campo camposPacotes2[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"PACOTE", Integer, 0, Obrigatorio},
    {"CODIGO", Integer, 0, Obrigatorio},
    {"QUANTIDADE", SmallInt},
    {"COBRAR", String, 1},
    {"A_MEDICOS", Integer},
    {"DISPENSAR", String, 1},
    {"NOME", String, 50},
};

// A line needs both CODIGOAMB and CODIGOSERV, so changing the service means setting the two
// together. GRUPOSUS is read through the join and cannot be saved from here.
constexpr Campo camposPacotes3[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"PACOTE", Integer, 0, Obrigatorio},
    {"QUANTIDADE", SmallInt},
    {"CODIGOAMB", String, 8, Obrigatorio},
    {"CONVENIO", Integer, 0, Obrigatorio},
    {"CODIGOSERV", Integer, 0, Obrigatorio},
    {"COBRAR", String, 1},
    {"GRUPOSUS", String, 2, Juntado},
    {"GRAUPARTICIPACAO", String, 2},
    {"UNIDADENEGOCIO", Integer},
    {"MATERIAL", Integer},
};

// Close to Pacotes3 but without CONVENIO and CODIGOSERV: CODIGOAMB alone names the procedure, so a
// line says nothing of the payer.
constexpr Campo camposPacotes4[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"CODIGOAMB", String, 8, Obrigatorio},
    {"PACOTE", Integer, 0, Obrigatorio},
    {"QUANTIDADE", SmallInt},
    {"COBRAR", String, 1},
};

// The code is called A_CODAMB here and CODIGOAMB in Pacotes3 and Pacotes4. A copy by equal field
// names would miss it, so map it explicitly. PACOTE is not declared either, so a row does not tell
// which package it came from.
constexpr Campo camposPacotes5[] = {
    {"A_CODAMB", String, 8},
    {"QUANTIDADE", SmallInt},
    {"COBRAR", String, 1},
};

// Four characters hold an ICD-10 code without its point: J45.0 is kept as J450. As with other
// stored text columns, declaraCampo passes the name and size to ColunaDeCID, so renaming or
// resizing CID10 can change how typed codes are accepted.
constexpr Campo camposCid10[] = {
    {"CID10", String, 4, Obrigatorio},
    {"OPC", String, 1},
    {"CAT", String, 1},
    {"SUBCAT", String, 1},
    {"DESCR", String, 50},
    {"RESTRSEXO", String, 1},
    {"OBSERVACAO", String, 60},
};

// A_DATA is a DateTime. Compare its date part, since a holiday stored with an hour would not equal
// the bare date.
constexpr Campo camposFeriados[] = {
    {"A_DATA", DateTime, 0, Obrigatorio},
    {"A_NOME", String, 25},
    {"CODIGO", SmallInt},
    {"MENSAGEM", String, 120},
};

// DEPTO is a SmallInt here and in the two user lists. DEPTOFIN is optional, so a department may
// have no counterpart there.
constexpr Campo camposDepto[] = {
    {"DEPTO", SmallInt, 0, Obrigatorio},
    {"NOME", String, 30},
    {"DEPTOFIN", Integer},
};

// The description may be empty, so a list that shows it should be ready for a row with only its
// number.
constexpr Campo camposTipoAtend[] = {
    {"TIPO", Integer, 0, Obrigatorio},
    {"DESCRICAO", String, 20},
};

// Repeats camposTipoAtend column for column, for a second dataset with a position of its own.
// Change both lists together.
constexpr Campo camposIBQuery2[] = {
    {"TIPO", Integer, 0, Obrigatorio},
    {"DESCRICAO", String, 20},
};

// TRATAMENTO is the Integer that Leitos also carries, where it is optional. A_CODAMB may be empty,
// so a treatment does not always lead to a procedure.
constexpr Campo camposTratamento[] = {
    {"TRATAMENTO", Integer, 0, Obrigatorio},
    {"NOME", String, 40, Obrigatorio},
    {"A_CODAMB", String, 8},
    {"TIPO", String, 1},
    {"GERARDIARIA", String, 1},
};

// A_ALA is the only required column; even the name can be missing. DIARIA may be null, which an
// amount calculation must not take for a price of zero without deciding so.
constexpr Campo camposAlas[] = {
    {"A_NOME", String, 40},
    {"A_ALA", SmallInt, 0, Obrigatorio},
    {"QUANTIDADE", SmallInt},
    {"TAMANHO", SmallInt},
    {"DIARIA", Float},
    {"ATIVO", String, 1},
    {"TIPO", String, 1},
    {"IMAGEM", Blob},
};

// CODIGOINT is optional and can be null, so test it before using it to find another record.
// A_GRUPO has to be filled along with LEITO before a post.
constexpr Campo camposLeitos[] = {
    {"LEITO", SmallInt, 0, Obrigatorio},
    {"A_TIPO", String, 2},
    {"A_GRUPO", SmallInt, 0, Obrigatorio},
    {"A_NOME", String, 40},
    {"A_ATIVO", String, 1},
    {"CODIGOINT", Integer},
    {"TAMANHO", SmallInt},
    {"LEITOANTIGO", String, 3},
    {"ESTADO", String, 1},
    {"ANDAR", String, 2},
    {"DATA2", DateTime},
    {"CONTAR", String, 1},
    {"DATASINC", DateTime},
    {"PACOTE", Integer},
    {"RESUMO", String, 8},
    {"UNIDADENEGOCIO", Integer},
    {"CCUSTO", Integer},
    {"TRATAMENTO", Integer},
    {"NUMERO", SmallInt},
};

// The bed and its CODIGOINT only, with the types used in Leitos. Through this dataset CODIGOINT
// can be changed without sending the other columns of the bed. Leitos keeps its own copy of the
// row and has to be refreshed to show the change.
constexpr Campo camposLeitosx[] = {
    {"LEITO", SmallInt, 0, Obrigatorio},
    {"CODIGOINT", Integer},
};

// The names follow a grid: the first digit runs from 1 to 7 and the second from 1 to 3, so
// position 3, 2 is HORA32, HORAFIM32 and MEDICO32. That makes 63 columns, 21 of each kind. Those
// ending in 3 are declared after all the others, so build the name and do not step through fields
// by position. The grid columns are optional, and an unused place is null.
constexpr Campo camposSalas[] = {
    {"SALA", SmallInt, 0, Obrigatorio},
    {"NOME", String, 30},
    {"CODIGO", Integer, 0, Obrigatorio},
    {"A_CODIGO1", Integer, 0, Obrigatorio},
    {"HORA11", DateTime},
    {"HORA12", DateTime},
    {"HORA21", DateTime},
    {"HORA22", DateTime},
    {"HORA31", DateTime},
    {"HORA32", DateTime},
    {"HORA41", DateTime},
    {"HORA42", DateTime},
    {"HORA51", DateTime},
    {"HORA52", DateTime},
    {"HORA61", DateTime},
    {"HORA62", DateTime},
    {"HORA71", DateTime},
    {"HORA72", DateTime},
    {"HORAFIM11", DateTime},
    {"HORAFIM12", DateTime},
    {"HORAFIM21", DateTime},
    {"HORAFIM22", DateTime},
    {"HORAFIM31", DateTime},
    {"HORAFIM32", DateTime},
    {"HORAFIM41", DateTime},
    {"HORAFIM42", DateTime},
    {"HORAFIM51", DateTime},
    {"HORAFIM52", DateTime},
    {"HORAFIM61", DateTime},
    {"HORAFIM62", DateTime},
    {"HORAFIM71", DateTime},
    {"HORAFIM72", DateTime},
    {"MEDICO11", SmallInt},
    {"MEDICO12", SmallInt},
    {"MEDICO21", SmallInt},
    {"MEDICO22", SmallInt},
    {"MEDICO31", SmallInt},
    {"MEDICO32", SmallInt},
    {"MEDICO41", SmallInt},
    {"MEDICO42", SmallInt},
    {"MEDICO51", SmallInt},
    {"MEDICO52", SmallInt},
    {"MEDICO61", SmallInt},
    {"MEDICO62", SmallInt},
    {"MEDICO71", SmallInt},
    {"MEDICO72", SmallInt},
    {"HORA13", DateTime},
    {"HORA23", DateTime},
    {"HORA33", DateTime},
    {"HORA43", DateTime},
    {"HORA53", DateTime},
    {"HORA63", DateTime},
    {"HORA73", DateTime},
    {"HORAFIM13", DateTime},
    {"HORAFIM23", DateTime},
    {"HORAFIM33", DateTime},
    {"HORAFIM43", DateTime},
    {"HORAFIM53", DateTime},
    {"HORAFIM63", DateTime},
    {"HORAFIM73", DateTime},
    {"MEDICO13", SmallInt},
    {"MEDICO23", SmallInt},
    {"MEDICO33", SmallInt},
    {"MEDICO43", SmallInt},
    {"MEDICO53", SmallInt},
    {"MEDICO63", SmallInt},
    {"MEDICO73", SmallInt},
    {"TIPO", String, 1},
    {"ESTADO", String, 1},
    {"ANDAR", String, 1},
};

// DATA is required as well as the description, so a form that inserts a diet has to supply a date
// even when the user is not asked for one.
constexpr Campo camposDieta[] = {
    {"CODIGO", Integer, 0, Obrigatorio},
    {"DESCRICAO", String, 50, Obrigatorio},
    {"DATA", DateTime, 0, Obrigatorio},
};

// SETOR is free text of 70 characters and not a code, so grouping by it separates different
// spellings of the same place.
constexpr Campo camposEquipMed[] = {
    {"CODIGO", Integer, 0, Obrigatorio},
    {"DESCRICAO", String, 30, Obrigatorio},
    {"DETALHE", Memo},
    {"SETOR", String, 70},
};

// Apart from GRAFICO, all columns are optional Floats. One that was never filled is null, so set
// it to zero before accumulating in it. IDADE1 to IDADE10 have no zero before the number, unlike
// HORA01 in the login lists, so a loop builds the names directly.
constexpr Campo camposGrafico[] = {
    {"GRAFICO", Integer, 0, Obrigatorio},
    {"IDADE1", Float},
    {"IDADE2", Float},
    {"IDADE3", Float},
    {"IDADE4", Float},
    {"IDADE5", Float},
    {"IDADE6", Float},
    {"IDADE7", Float},
    {"IDADE8", Float},
    {"IDADE9", Float},
    {"IDADE10", Float},
    {"HOMEM", Float},
    {"MULHER", Float},
    {"APARELHOS", Float},
    {"PROCED_ESPECIAIS", Float},
    {"DIARIAS", Float},
    {"LABORATORIO", Float},
    {"GASOTERAPIA", Float},
    {"HONORARIO", Float},
    {"NEBULIZACAO", Float},
    {"HEMOTERAPIA", Float},
    {"EXAMESESPECIAIS", Float},
    {"BIOIMAGEM", Float},
    {"TAXAS", Float},
    {"FISIOTERAPIA", Float},
    {"AVALIACOES", Float},
    {"MATERIAL", Float},
    {"MEDICAMENTO", Float},
};

// CODIGO is an Integer like UNIDADENEGOCIO in Medicos, Leitos and Pacotes3. Three separate columns
// hold CCUSTO, CCUSTOFIN and CCUSTOCONTABIL; each may be empty, and one must not stand in for
// another.
constexpr Campo camposUnidadeNegocio[] = {
    {"CODIGO", Integer, 0, Obrigatorio},
    {"NOME", String, 40, Obrigatorio},
    {"DATASINC", DateTime},
    {"CCUSTO", Integer},
    {"CCUSTOFIN", Integer},
    {"CCUSTOCONTABIL", Integer},
    {"AMBULATORIO", String, 1},
    {"EMERGENCIA", String, 1},
    {"UTI", String, 1},
    {"CLINICO", String, 1},
    {"CIRURGICO", String, 1},
    {"MATMED", String, 1},
    {"DIARIAS", String, 1},
    {"ATIVO", String, 1},
    {"UND_CIDADE", String, 80},
    {"UND_BAIRRO", String, 80},
    {"UND_LOGRADOURO", String, 120},
    {"UND_NUMERO_COMPL", String, 40},
    {"UND_TELEFONE", String, 11},
};

// Both columns are required, so each saved origin has a text to show in a list.
constexpr Campo camposOrigemPac[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"DESCRICAO", String, 40, Obrigatorio},
};

// ORDEMCHAMADA is optional: a level without it has no defined place, and sorting has to settle
// where nulls go. COR is text of 10, narrower than the 12 of the company's colour columns.
constexpr Campo camposTriagem[] = {
    {"INDICE", Integer, 0, Obrigatorio},
    {"DESCRICAO", String, 40, Obrigatorio},
    {"ORDEMCHAMADA", Integer},
    {"OBS", Memo},
    {"COR", String, 10},
};

// INDICE is calculated, so it has no column, is filled by the dataset's calculation rule and
// cannot be used in a query's conditions. It is also one character of text, unlike the Integer
// INDICE of the other lists. CODIGO is text, so "01" and "1" are different codes.
constexpr Campo camposTISS16[] = {
    {"CODIGO", String, 2},
    {"DESCRICAO", String, 20},
    {"SEQUENCIA", Integer, 0, Obrigatorio},
    {"VERSAO", String, 20},
    {"INDICE", String, 1, Calculado},
};

// UFCOD and UFSIGLA are both two characters wide, so swapping them would not be caught by size.
// DDD has 3 places here and 2 in Empresas: "071" must lose its zero to fit there.
constexpr Campo camposMunicipio[] = {
    {"UFCOD", String, 2},
    {"UFSIGLA", String, 2},
    {"MUNNOMEX", String, 50},
    {"DDD", String, 3},
};

// CEP_CODIGO takes the eight digits without the hyphen. CEP_MUNICIPIO has 6 places, while
// CIDADEIBGE in Empresas has 7: the IBGE code fits here only without its final check digit.
constexpr Campo camposCEPSUS[] = {
    {"CEP_CODIGO", String, 8, Obrigatorio},
    {"CEP_MUNICIPIO", String, 6, Obrigatorio},
    {"CEP_UF", String, 2},
};

}  // namespace xDadosFieldsRegistries_tabelas

// Gives the registry datasets their fields. They are dereferenced without a test, so they must all
// exist, and the fields have to be in place before a dataset opens. Run it once per set of
// datasets, because declaraCampo adds each field without looking for one of the same name. Where
// several parts are passed, their order is the order of the fields.
void TDados::DeclaraCamposCadastros()
{
    namespace tabelas = xDadosFieldsRegistries_tabelas;
    declaraCampos(*Medicos, {tabelas::camposMedicos});

    // Gives 48 fields: 15 shared, 7 for the T columns and 26 of its own.
    declaraCampos(*PesquisaMed, {tabelas::medicosPesquisa, tabelas::medicosPesquisaTurnos, tabelas::pesquisaMedProprios});

    // Gives 28 fields. The documents come before the T columns, so DOMINGO2T is at position 18
    // counted from zero, against 15 in PesquisaMed; reach it by name.
    declaraCampos(*PesquisaMed2, {tabelas::medicosPesquisa, tabelas::pesquisaMed2Documentos, tabelas::medicosPesquisaTurnos,
                                  tabelas::pesquisaMed2Conselho});
    declaraCampos(*EspMed, {tabelas::camposEspMed});

    // Key, marks, then the rest: nine fields, with AMB at position 3 and not first as in
    // DefProf4Tab.
    declaraCampos(*DefProf4, {tabelas::defProf4Chave, tabelas::defProf4Atendimentos, tabelas::defProf4Envio});

    declaraCampos(*DefProf4Tab, {tabelas::defProf4Atendimentos, tabelas::defProf4TabTabela});
    declaraCampos(*GrupoMed, {tabelas::camposGrupoMed});

    declaraCampos(*Especialidade, {tabelas::camposEspecialidade});

    declaraCampos(*MedSolicitante, {tabelas::camposMedSolicitante});

    declaraCampos(*Clinicas, {tabelas::camposClinicas});

    declaraCampos(*Paciente2, {tabelas::camposPaciente2});

    declaraCampos(*Convenio, {tabelas::camposConvenio});

    declaraCampos(*ConvPlano, {tabelas::camposConvPlano});

    declaraCampos(*Precos, {tabelas::camposPrecos});

    declaraCampos(*Moedas, {tabelas::camposMoedas});

    // Must come before any ligaPesquisa call for NomeMatMed, which looks for the field by name.
    declaraCampos(*PrecoM, {tabelas::camposPrecoM});

    declaraCampos(*DiscoConvRemessa, {tabelas::camposDiscoConvRemessa});

    declaraCampos(*ServicosConvenio, {tabelas::camposServicosConvenio});

    declaraCampos(*SP_TUSSCODNOME, {tabelas::camposSP_TUSSCODNOME});

    declaraCampos(*Servicos, {tabelas::camposServicos});

    // Eleven fields, with PADRAO last. IBQuery1 below has nine, as it skips the two in the middle.
    declaraCampos(*TabelaHon, {tabelas::tabelaHon, tabelas::tabelaHonProprios, tabelas::tabelaHonPadrao});

    declaraCampos(*IBQuery1, {tabelas::tabelaHon, tabelas::tabelaHonPadrao});

    // MOEDAS falls at position 1, which moves A_NOME to 2; in MoedasTab2 A_NOME is at 1.
    declaraCampos(*MoedasTab, {tabelas::moedasTabCodigo, tabelas::moedasTabMoedas, tabelas::moedasTabValores});

    declaraCampos(*MoedasTab2, {tabelas::moedasTabCodigo, tabelas::moedasTabValores});
    declaraCampos(*TabHonRel, {tabelas::camposTabHonRel});

    declaraCampos(*TabSus, {tabelas::camposTabSus});

    declaraCampos(*MatMed, {tabelas::camposMatMed});

    declaraCampos(*MMPreco, {tabelas::camposMMPreco});

    declaraCampos(*BrasIndice, {tabelas::camposBrasIndice});

    declaraCampos(*Pacotes1, {tabelas::camposPacotes1});

    declaraCampos(*Pacotes2, {tabelas::camposPacotes2});

    declaraCampos(*Pacotes3, {tabelas::camposPacotes3});

    declaraCampos(*Pacotes4, {tabelas::camposPacotes4});

    declaraCampos(*Pacotes5, {tabelas::camposPacotes5});

    declaraCampos(*Cid10, {tabelas::camposCid10});

    declaraCampos(*Feriados, {tabelas::camposFeriados});

    declaraCampos(*Depto, {tabelas::camposDepto});

    declaraCampos(*TipoAtend, {tabelas::camposTipoAtend});

    declaraCampos(*IBQuery2, {tabelas::camposIBQuery2});

    declaraCampos(*Tratamento, {tabelas::camposTratamento});

    declaraCampos(*Alas, {tabelas::camposAlas});

    declaraCampos(*Leitos, {tabelas::camposLeitos});

    declaraCampos(*Leitosx, {tabelas::camposLeitosx});

    declaraCampos(*Salas, {tabelas::camposSalas});

    declaraCampos(*Dieta, {tabelas::camposDieta});

    declaraCampos(*EquipMed, {tabelas::camposEquipMed});

    declaraCampos(*Grafico, {tabelas::camposGrafico});

    declaraCampos(*UnidadeNegocio, {tabelas::camposUnidadeNegocio});

    declaraCampos(*OrigemPac, {tabelas::camposOrigemPac});

    declaraCampos(*Triagem, {tabelas::camposTriagem});

    // Declaring INDICE as calculated does not compute it; the dataset's calculation rule has to
    // supply the value.
    declaraCampos(*TISS16, {tabelas::camposTISS16});

    declaraCampos(*Municipio, {tabelas::camposMunicipio});

    declaraCampos(*CEPSUS, {tabelas::camposCEPSUS});
}
