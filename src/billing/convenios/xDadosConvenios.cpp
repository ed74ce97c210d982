// The datasets of the health-plan data module: their statements and fields.
#include "billing/convenios/xDadosConvenios.h"

#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"

// Null until CriaDadosConvenios runs, and null again once the module is destroyed.
TDadosConvenios* DadosConvenios = nullptr;

// Returns the one shared module and builds it on the first call. Dados must already exist, because
// it is dereferenced here and becomes the module's parent, which also deletes it.
TDadosConvenios& CriaDadosConvenios()
{
    if (!DadosConvenios)
        DadosConvenios = new TDadosConvenios(*Dados);
    return *DadosConvenios;
}

namespace {
namespace WS_UNIDADE {

// The newest plan: the highest code not above the generator's current value.
const char* const kCondicaoNovo =
    "WHERE CONVENIO = (SELECT MAX(C.CONVENIO) FROM CONVENIO C WHERE C.CONVENIO <= GEN_ID(GEN_CONVENIO, 0))";

}  // namespace WS_UNIDADE
}  // namespace

// The order of the steps matters. criaConvenio makes DataSource, which the detail datasets take as
// master, and criaDetalhes makes Tabelas, to which criaConsultas attaches its lookup fields. The
// rules are connected last, when the datasets exist.
TDadosConvenios::TDadosConvenios(TDados& dados) : QObject(&dados), dados_(dados)
{
    setObjectName(QStringLiteral("DadosConvenios"));
    criaConvenio();
    criaDetalhes();
    criaPrecosMatMed();
    criaConsultas();
    ligaRegrasConvenio();
    ligaRegrasDetalhes();
}

TDadosConvenios::~TDadosConvenios()
{
    // The pointer is cleared only if it refers to this object, so destroying another instance does
    // not lose the shared one. After clearing, CriaDadosConvenios can build a new module.
    if (DadosConvenios == this)
        DadosConvenios = nullptr;
}

void TDadosConvenios::criaConvenio()
{
    const TDados::Conexoes& c = dados_.conexoes();
    using enum db::FieldType;
    Convenio = new db::DataSet(c.Fatura, c.TransFatura, this);
    Convenio->setObjectName(QStringLiteral("Convenio"));
    Convenio->sql().setLines({QStringLiteral("SELECT * FROM CONVENIO"), QString::fromLatin1(WS_UNIDADE::kCondicaoNovo)});
    Convenio->setUpdateTable(QStringLiteral("CONVENIO"), QStringLiteral("CONVENIO"));
    // New plans take their code from the same generator that the newest-plan condition reads, so
    // the two names must stay equal.
    Convenio->setGeneratorField(QStringLiteral("CONVENIO"), QStringLiteral("GEN_CONVENIO"));
    // The columns the rules touch; the others are made at open.
    dados::declaraCampos(*Convenio, {{"CONVENIO", Integer},
                                     {"A_NOME", String, 40, dados::Obrigatorio},
                                     {"FROMCONVENIO", Integer},
                                     {"PARTICULAR", String, 1},
                                     {"LIBERADO", String, 1},
                                     {"CNPJ", String, 18},
                                     {"CEP", String, 8},
                                     {"UF", String, 4},
                                     {"CIDADE", String, 20},
                                     {"BAIRRO", String, 20},
                                     {"ENDERECO", String, 60},
                                     {"CEP1", String, 8},
                                     {"UF1", String, 4},
                                     {"CIDADE1", String, 20},
                                     {"BAIRRO1", String, 20},
                                     {"ENDERECO1", String, 60},
                                     {"CODMAT", String, 10},
                                     {"CODESP", String, 10},
                                     {"CODMED", String, 10},
                                     {"TABELAMISTA", String, 1},
                                     {"TRAVAIMP", String, 1},
                                     {"TRAVAESP", String, 1},
                                     {"PACOTE", String, 1},
                                     {"MOSTRAVALIDADE", String, 1},
                                     {"MOSTRAULTPAGTO", String, 1},
                                     {"KCA_VALIDADE", String, 1},
                                     {"KCA_ULTPAGTO", String, 1}});
    // The mask groups eight digits, so 12345678 shows as 12.34.567-8. In this VCL mask form the 0
    // between the semicolons keeps the dots and the dash out of the stored value, and the last
    // part is the blank shown for a missing digit.
    for (const char* mascara : {"CODMAT", "CODESP", "CODMED"})
        Convenio->field(QString::fromLatin1(mascara)).editMask = QStringLiteral("99.99.999-9;0;_");
    DataSource = new db::DataSource(Convenio, this);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    // Both sources stand on the same dataset and so share its current row. The detail datasets in
    // this module hang on DataSource, not on this one.
    DataSource1 = new db::DataSource(Convenio, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
}

// Builds one dataset of the module, owned by it. With a table it gets an update table and its key
// is registered in Dados; with a null table it stays a plain query. A null generator leaves the
// key without one. Field declarations and the master link are left to the caller.
db::DataSet* TDadosConvenios::detalhe(const char* nome, const QStringList& linhas, const char* tabela,
                                      const char* chave, const char* gerador)
{
    const TDados::Conexoes& c = dados_.conexoes();
    // The same connection and transaction as Convenio, so a commit or rollback of TransFatura
    // covers the plan and its details together.
    auto* ds = new db::DataSet(c.Fatura, c.TransFatura, this);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->sql().setLines(linhas);
    if (tabela) {
        ds->setUpdateTable(QString::fromLatin1(tabela), QString::fromLatin1(chave));
        if (gerador)
            ds->setGeneratorField(QString::fromLatin1(chave), QString::fromLatin1(gerador));
        dados_.RegistraChave(*ds, QString::fromLatin1(chave));
    }
    return ds;
}

void TDadosConvenios::criaDetalhes()
{
    using enum db::FieldType;
    // Ties a detail to the current plan: its :CONVENIO parameter takes the value of the Convenio
    // field of the same name, so the rows follow when the plan changes. The parameter must
    // therefore keep the name of the master's field.
    const auto doPlano = [this](db::DataSet* ds) { ds->setMasterSource(DataSource); };

    ConvPorte = detalhe("ConvPorte", {QStringLiteral("SELECT * FROM CONVPORTE WHERE CONVENIO = :CONVENIO")},
                        "CONVPORTE", "INDICE", "GEN_CONVPORTE");
    dados::declaraCampos(*ConvPorte, {{"INDICE", Integer}, {"CONVENIO", Integer}, {"PORTE", String, 3},
                                      {"VALOR", Float}, {"VALORSADT", Float}});
    doPlano(ConvPorte);

    // The key here is NUMERO, not INDICE as in most of the details, and the rows are also ordered
    // by it.
    Contatos = detalhe("Contatos",
                       {QStringLiteral("SELECT * FROM CONTATOS WHERE CONVENIO = :CONVENIO ORDER BY NUMERO")},
                       "CONTATOS", "NUMERO", "GEN_CONTATOS");
    dados::declaraCampos(*Contatos, {{"NUMERO", Integer}, {"NOME", String, 40, dados::Obrigatorio},
                                     {"CONVENIO", Integer}, {"CEP", String, 8}, {"TELEFONE", String, 11},
                                     {"TELEFONE2", String, 11}, {"CELULAR", String, 11}, {"RAMAL", String, 4}});
    doPlano(Contatos);

    ServicoC = detalhe("ServicoC",
                       {QStringLiteral("SELECT * FROM SERVCONVENIO WHERE CONVENIO = :CONVENIO ORDER BY CODIGOAMB1")},
                       "SERVCONVENIO", "INDICE", "GEN_SERVCONVENIO");
    dados::declaraCampos(*ServicoC, {{"INDICE", Integer}, {"CONVENIO", Integer}, {"CODIGOAMB1", String, 8},
                                     {"CODIGOAMB2", String, 8}, {"SERVICO", String, 100, dados::Obrigatorio},
                                     {"AUTORIZA", String, 1}, {"TIPO", String, 1}, {"SINTETICO", String, 1},
                                     {"AMB", String, 1}, {"EMG", String, 1}, {"INTER", String, 1},
                                     {"COBRAR", String, 1}});
    // The codes are eight characters wide, which fits the mask because its separators are not
    // stored.
    for (const char* mascara : {"CODIGOAMB1", "CODIGOAMB2"})
        ServicoC->field(QString::fromLatin1(mascara)).editMask = QStringLiteral("99.99.999-9;0;_");
    doPlano(ServicoC);

    // NOME comes from ESPECIALIDADE and is declared as joined, while updates go to ESPECCONVENIO
    // alone. The LEFT JOIN keeps a row whose speciality is not found, with a null NOME; an inner
    // join would hide it from the plan.
    EspecialidadeC = detalhe("EspecialidadeC",
                             {QStringLiteral("SELECT C.*, E.NOME FROM ESPECCONVENIO C"),
                              QStringLiteral("LEFT JOIN ESPECIALIDADE E ON (E.CODESP = C.ESPECIALIDADE)"),
                              QStringLiteral("WHERE C.CONVENIO = :CONVENIO ORDER BY E.NOME")},
                             "ESPECCONVENIO", "INDICE", "GEN_ESPECCONVENIO");
    dados::declaraCampos(*EspecialidadeC, {{"INDICE", Integer}, {"CONVENIO", Integer}, {"ESPECIALIDADE", String, 4},
                                           {"CODIGOAMB", String, 12}, {"CODIGOAMB1", String, 12},
                                           {"ELETIVO", String, 1}, {"EMERGENCIA", String, 1},
                                           {"INTERNAMENTO", String, 1}, {"NOME", String, 60, dados::Juntado}});
    doPlano(EspecialidadeC);

    // The table is DEFCONVPLA1 but its generator is GEN_DEFCONVPLA, without the 1, so the
    // generator's name cannot be derived from the table's.
    PlanoSaude = detalhe("PlanoSaude", {QStringLiteral("SELECT * FROM DEFCONVPLA1 WHERE CONVENIO = :CONVENIO")},
                         "DEFCONVPLA1", "INDICE", "GEN_DEFCONVPLA");
    dados::declaraCampos(*PlanoSaude, {{"INDICE", Integer}, {"CONVENIO", Integer},
                                       {"NOMEPLANO", String, 15, dados::Obrigatorio}});
    doPlano(PlanoSaude);

    Precos = detalhe("Precos",
                     {QStringLiteral("SELECT * FROM PRECOS WHERE CONVENIO = :CONVENIO ORDER BY A_CODIGOAMB")},
                     "PRECOS", "INDICE", "GEN_PRECOS");
    dados::declaraCampos(*Precos, {{"INDICE", Integer}, {"CONVENIO", Integer}, {"A_CODIGOAMB", String, 8},
                                   {"A_QUANTIDA", Float, 0, dados::Obrigatorio},
                                   {"CODIGO", Integer, 0, dados::Obrigatorio}});
    doPlano(Precos);

    ConvenioInflacao = detalhe(
        "ConvenioInflacao",
        {QStringLiteral("SELECT * FROM CONVENIOINFLACAO WHERE CONVENIO = :CONVENIO ORDER BY A_CODAMB1")},
        "CONVENIOINFLACAO", "INDICE", "GEN_CONVENIOINFLACAO");
    dados::declaraCampos(*ConvenioInflacao, {{"INDICE", Integer}, {"CONVENIO", Integer},
                                             {"A_CODAMB1", String, 8, dados::Obrigatorio},
                                             {"A_CODAMB2", String, 8, dados::Obrigatorio},
                                             {"INFLACAO", Float, 0, dados::Obrigatorio}, {"TIPO", String, 1}});
    doPlano(ConvenioInflacao);

    // CODIGO is at once the generated key and the sort order, so new rows come after the older
    // ones while the generator counts upwards.
    ConvPlano = detalhe("ConvPlano",
                        {QStringLiteral("SELECT * FROM CONVPLANO WHERE CONVENIO = :CONVENIO ORDER BY CODIGO")},
                        "CONVPLANO", "CODIGO", "GEN_CONVPLANO");
    dados::declaraCampos(*ConvPlano, {{"CODIGO", Integer}, {"CONVENIO", Integer},
                                      {"DESCRICAO", String, 70, dados::Obrigatorio}, {"CODPLANO", String, 9},
                                      {"SUSPENSO", String, 1}});
    doPlano(ConvPlano);

    // As with the specialities, the service's name and code are joined only for display and
    // ordering. A change to them belongs in SERVICOS, because the update table here is
    // CONVSERVICOS.
    ConvServicos = detalhe("ConvServicos",
                           {QStringLiteral("SELECT C.*, S.A_NOME, S.A_CODAMB FROM CONVSERVICOS C"),
                            QStringLiteral("LEFT JOIN SERVICOS S ON (S.CODIGOSERV = C.CODIGOSERV)"),
                            QStringLiteral("WHERE C.CONVENIO = :CONVENIO ORDER BY S.A_NOME")},
                           "CONVSERVICOS", "INDICE", "GEN_CONVSERVICOS");
    dados::declaraCampos(*ConvServicos, {{"INDICE", Integer}, {"CODIGOSERV", Integer, 0, dados::Obrigatorio},
                                         {"CONVENIO", Integer}, {"APTO", String, 1}, {"CC", String, 1},
                                         {"EMERG", String, 1}, {"SEMI", String, 1}, {"UTI", String, 1},
                                         {"AMBUL", String, 1}, {"A_NOME", String, 200, dados::Juntado},
                                         {"A_CODAMB", String, 8, dados::Juntado}});
    doPlano(ConvServicos);

    // The latest DATA1 comes first. TAB and the three MOSTRAMOEDA fields are lookup fields, not
    // columns of TABELA; criaConsultas links them to their source queries.
    Tabelas = detalhe("Tabelas",
                      {QStringLiteral("SELECT * FROM TABELA WHERE CONVENIO = :CONVENIO ORDER BY DATA1 DESC")},
                      "TABELA", "INDICE", "GEN_TABELA");
    dados::declaraCampos(*Tabelas, {{"INDICE", Integer}, {"CODIGOAMB1", String, 10, dados::Obrigatorio},
                                    {"CODIGOAMB2", String, 10, dados::Obrigatorio}, {"TABHON", Integer},
                                    {"INICIO", DateTime, 0, dados::Obrigatorio}, {"CBHPM", String, 1},
                                    {"CONVENIO", Integer}, {"MOEDAINT", SmallInt}, {"MOEDAAMB", SmallInt},
                                    {"MOEDAEME", SmallInt}, {"TAB", String, 40, dados::DePesquisa},
                                    {"MOSTRAMOEDA", String, 40, dados::DePesquisa},
                                    {"MOSTRAMOEDAAMB", String, 40, dados::DePesquisa},
                                    {"MOSTRAMOEDAEME", String, 40, dados::DePesquisa}});
    doPlano(Tabelas);
    xTabelas = new db::DataSource(Tabelas, this);
    xTabelas->setObjectName(QStringLiteral("xTabelas"));

    // This dataset and the two after it are not passed to doPlano, so this method does not make
    // them follow the current plan. Their parameter needs a value before they are opened.
    NumeraGuia = detalhe("NumeraGuia", {QStringLiteral("SELECT * FROM NUMERAGUIA WHERE CONVENIO = :CONVENIO")},
                         "NUMERAGUIA", "INDICE", "GEN_NUMERAGUIA");
    LogConvenio = detalhe("LogConvenio", {QStringLiteral("SELECT * FROM LOG_CONVENIOS WHERE CODCONVENIO = :CODCONVENIO")},
                          "LOG_CONVENIOS", "INDICE", "GEN_LOG_CONVENIOS");
    // FIRST 1 with the descending order gives just the row with the highest XLCONVENIO for the
    // plan. The null table makes it a plain query with no update table.
    XL_Convenio = detalhe("XL_Convenio",
                          {QStringLiteral("SELECT FIRST 1 * FROM XL_CONVENIO WHERE CODCONVENIO = :codconvenio"),
                           QStringLiteral("ORDER BY XLCONVENIO DESC")},
                          nullptr, nullptr, nullptr);
}

// Builds two views of the same prices: PrecoM lists those of the current plan by item name, and
// PrecoM2 reads a single row by its INDICE. They share the field list and the join, so a field
// added to one appears in both.
void TDadosConvenios::criaPrecosMatMed()
{
    using enum db::FieldType;
    const auto campos = [](db::DataSet& ds) {
        // A_NOME comes from MATMED and DESC_MEDIDA from TISS60 through the join, and UNITARIO is
        // declared as calculated; the remaining fields are declared as the price row's own.
        dados::declaraCampos(ds, {{"INDICE", Integer}, {"CODIGOMM", Integer, 0, dados::Obrigatorio},
                                  {"CONVENIO", Integer}, {"VALOR", Float, 0, dados::Obrigatorio},
                                  {"CODIGOCONV", String, 10, dados::Obrigatorio}, {"BLOQUEADO", String, 1},
                                  {"CODTISS", String, 10}, {"A_CODAMB", String, 8}, {"GENERICO", String, 1},
                                  {"FATOR", Float}, {"UNIDADE_MEDIDA", Integer},
                                  {"A_NOME", String, 50, dados::Juntado},
                                  {"DESC_MEDIDA", String, 100, dados::Juntado},
                                  {"UNITARIO", Float, 0, dados::Calculado}});
        // Three decimals are shown even when they are zero, so 0.5 reads as 0.500 with the
        // locale's decimal sign. This changes the display, not the stored value.
        ds.field("VALOR").displayFormat = QStringLiteral("#,##0.000");
        ds.field("CODIGOCONV").editMask = QStringLiteral("99.99.999-9;0;_");
    };
    // The literals join into one line, so each piece but the last must end with a space. The last
    // needs none, because the WHERE follows as a separate line of the statement. Both joins are
    // LEFT, so a price stays listed without a matching item or unit.
    const QString juncao = QStringLiteral("SELECT C.*, M.A_NOME, T.DESC_MEDIDA FROM MATMEDCONV C "
                                          "LEFT JOIN MATMED M ON (M.CODIGOMM = C.CODIGOMM) "
                                          "LEFT JOIN TISS60 T ON (T.ID_TISS60 = C.UNIDADE_MEDIDA)");
    PrecoM = detalhe("PrecoM", {juncao, QStringLiteral("WHERE C.CONVENIO = :CONVENIO ORDER BY M.A_NOME")},
                     "MATMEDCONV", "INDICE", "GEN_MATMEDP");
    campos(*PrecoM);
    PrecoM->setMasterSource(DataSource);
    // It has no master source: the row is chosen by :INDICE, whatever plan is current. It writes
    // to the same table with the same generator as PrecoM.
    PrecoM2 = detalhe("PrecoM2", {juncao, QStringLiteral("WHERE C.INDICE = :INDICE")}, "MATMEDCONV", "INDICE",
                      "GEN_MATMEDP");
    campos(*PrecoM2);
}

// Creates the queries that feed choices and lookups. They pass no table to detalhe, so they have
// no update table, key or generator. Tabelas must exist already, as its lookup fields are linked
// at the end.
void TDadosConvenios::criaConsultas()
{
    const auto consulta = [this](const char* nome, const QString& texto) {
        return detalhe(nome, {texto}, nullptr, nullptr, nullptr);
    };
    // COALESCE keeps the rows whose PERMIT_INS_PROC is null: in SQL a bare NULL <> 'N' is unknown,
    // and the row would be dropped. Only an explicit N excludes a table.
    TabelaTaxas = consulta("TabelaTaxas", QStringLiteral("SELECT DESCRICAO, NUMERO FROM TABELAHON WHERE TIPO = 'T' "
                                                         "AND COALESCE(PERMIT_INS_PROC, '') <> 'N' ORDER BY DESCRICAO"));
    TabelaCBHPM = consulta("TabelaCBHPM",
                           QStringLiteral("SELECT DESCRICAO, NUMERO FROM TABELAHON WHERE TIPO = 'H' "
                                          "AND PADRAO IN ('5', '6', '9', 'T') AND COALESCE(PERMIT_INS_PROC, '') <> 'N' "
                                          "ORDER BY DESCRICAO"));
    // Without the PERMIT_INS_PROC filter, unlike ListaTabelas, because TAB looks its description
    // up here. A period that already uses a table marked N can still show its name.
    TabelaHonorario = consulta("TabelaHonorario", QStringLiteral("SELECT DESCRICAO, NUMERO FROM TABELAHON ORDER BY DESCRICAO"));
    ListaTabelas = consulta("ListaTabelas", QStringLiteral("SELECT DESCRICAO, NUMERO FROM TABELAHON "
                                                           "WHERE COALESCE(PERMIT_INS_PROC, '') <> 'N' ORDER BY DESCRICAO"));
    MoedasTab = consulta("MoedasTab", QStringLiteral("SELECT A_CODMOE, MOEDAS, A_NOME, A_SIMBOLO, A_INICIO, A_FIM, A_VALOR "
                                                     "FROM MOEDASTAB ORDER BY A_NOME"));
    // The fee table's description and the currencies' names of a fee table per period.
    dados::ligaPesquisa(*Tabelas, "TAB", *TabelaHonorario, "NUMERO", "TABHON", "DESCRICAO");
    // The three currency fields search the same query by MOEDAS, each with its own key column. A
    // MOEDAINT of 2 shows the A_NOME of the row whose MOEDAS is 2; MOEDAAMB and MOEDAEME work the
    // same way.
    dados::ligaPesquisa(*Tabelas, "MOSTRAMOEDA", *MoedasTab, "MOEDAS", "MOEDAINT", "A_NOME");
    dados::ligaPesquisa(*Tabelas, "MOSTRAMOEDAAMB", *MoedasTab, "MOEDAS", "MOEDAAMB", "A_NOME");
    dados::ligaPesquisa(*Tabelas, "MOSTRAMOEDAEME", *MoedasTab, "MOEDAS", "MOEDAEME", "A_NOME");
}

// Loads the single plan with this code; an unknown code leaves the dataset open but empty. The
// details tied to DataSource take their plan from this row.
void TDadosConvenios::AbreConvenio(int convenio)
{
    Convenio->close();
    // Lines count from 0, so this replaces the condition and keeps the SELECT. It must come before
    // the value is set, because the newest-plan condition that may stand here has no :CONVENIO
    // parameter.
    Convenio->sql().setLine(1, QStringLiteral("WHERE CONVENIO = :CONVENIO"));
    Convenio->param(QStringLiteral("CONVENIO")).setValue(convenio);
    Convenio->open();
}

// Loads the plan with the highest code that the generator has reached. GEN_ID with step 0 reads
// the generator without advancing it. If the generator stands at 42 but 41 and 42 were never
// saved, the condition falls back to plan 40.
void TDadosConvenios::AbreConvenioNovo()
{
    Convenio->close();
    // Puts back the condition the dataset was created with, since AbreConvenio may have replaced
    // it. It has no parameter, so nothing is set before opening.
    Convenio->sql().setLine(1, QString::fromLatin1(WS_UNIDADE::kCondicaoNovo));
    Convenio->open();
}
