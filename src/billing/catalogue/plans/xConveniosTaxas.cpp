// The fee side of the plan on "Cobranças Especiais" and "Moedas/Tabelas": special prices,
// portes, index ranges, tax and fee charging and the code ranges of a mixed-table plan,
// with the fee-table generation, the tax-table import and the copies between plans.
#include "billing/catalogue/plans/xConvenios.h"

#include <QDateTime>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/plans/xConveniosTabelaNormal.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Parses a number typed by the user: " 42 " gives 42, while "12a", "1.5" or a value too large for
// int is refused. toInt yields 0 on failure, so the callers count on refuse not returning;
// otherwise they would go on with table or plan 0.
int inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("'") + texto + QStringLiteral("' não é um valor inteiro válido"));
    return n;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the grids over the DadosConvenios datasets and the buttons beside them, then wires the
// buttons from one table. A grid has to exist before a button is placed through its parentWidget.
void TCad_Convenios::criaGradesTaxas()
{
    GridPrecos = grade(PainelCobrancas->parentWidget(), DadosConvenios->Precos, "GridPrecos",
                       {{"A_CODIGOAMB", "Cod. AMB"}, {"A_QUANTIDA", "Valor em R$"}});
    CopiarPrecos = servicos::botao(QStringLiteral("copiar para outro convênio..."), "CopiarPrecos", GridPrecos->parentWidget());
    GridPrecos->parentWidget()->layout()->addWidget(CopiarPrecos);
    GridPortes = grade(PainelPortes, DadosConvenios->ConvPorte, "GridPortes",
                       {{"PORTE", "Porte"}, {"VALOR", "Valor"}, {"VALORSADT", "Valor SADT"}});
    criaBotoesPortes();
    GridInflacao = grade(PainelPortes, DadosConvenios->ConvenioInflacao, "GridInflacao",
                         {{"TIPO", "Tipo"}, {"A_CODAMB1", "Inicial"}, {"A_CODAMB2", "Final"},
                          {"INFLACAO", "Acres/Decres %"}, {"VENCIMENTO", "Vencimento"}});
    GridTaxas = grade(TabTaxas, DadosConvenios->ConvServicos, "GridTaxas",
                      {{"A_CODAMB", "Código"}, {"A_NOME", "Nome"}, {"APTO", "Apto./Enf."}, {"CC", "C.C."},
                       {"AMBUL", "Ambul."}, {"EMERG", "Emerg."}, {"SEMI", "Semi"}, {"UTI", "UTI"}});
    ImportarTabelaPrecos = servicos::botao(QStringLiteral("Importar Tabela de Preços"), "ImportarTabelaPrecos", TabTaxas);
    CopiarCobranca = servicos::botao(QStringLiteral("Copiar do convênio número..."), "CopiarCobranca", TabTaxas);
    TabTaxas->layout()->addWidget(ImportarTabelaPrecos);
    TabTaxas->layout()->addWidget(CopiarCobranca);
    GridTabelas = grade(PainelMoedasFaixa, DadosConvenios->Tabelas, "GridTabelas",
                        {{"CODIGOAMB1", "Inicial"}, {"CODIGOAMB2", "Final"}, {"TAB", "Tabela"}, {"INICIO", "Início"},
                         {"FIM", "Fim"}, {"MOSTRAMOEDAAMB", "Moeda Amb."}, {"MOSTRAMOEDAEME", "Moeda Emg."},
                         {"MOSTRAMOEDA", "Moeda Int."}, {"CBHPM", "CBH (S/N)"}});
    CopiarTabelaNormal = servicos::botao(QStringLiteral("Copiar para Tabela Normal"), "CopiarTabelaNormal", PainelMoedasFaixa);
    PainelMoedasFaixa->layout()->addWidget(CopiarTabelaNormal);
    // The table copies the button pointers as they are now, so it must stay below the creation of
    // all four buttons.
    const std::pair<QPushButton*, void (TCad_Convenios::*)()> botoes[] = {
        {CopiarPrecos, &TCad_Convenios::CopiarPrecosClick},
        {CopiarTabelaNormal, &TCad_Convenios::CopiarTabelaNormalClick},
        {ImportarTabelaPrecos, &TCad_Convenios::ImportarTabelaPrecosClick},
        {CopiarCobranca, &TCad_Convenios::CopiarCobrancaClick},
    };
    // Each click runs its handler inside ui::guarded, which matters because the handlers stop
    // halfway through refuse. The f = f capture is needed because a structured binding cannot be
    // captured by its plain name in C++17.
    for (const auto& [b, f] : botoes)
        connect(b, &QPushButton::clicked, this, [this, f = f] { ui::guarded([this, f] { (this->*f)(); }); });
    criaBuscasTaxas();
}

// Adds the four audit parameters to a statement's own values. The map is taken by value, so the
// caller's copy is untouched, and a key already named USUARIO, AGORA, IP or VERSAO would be
// overwritten. The two inserts that use it name all four as parameters.
QVariantMap TCad_Convenios::ComCarimbo(QVariantMap valores)
{
    valores.insert(QStringLiteral("USUARIO"), Dados->UsuarioLogado());
    valores.insert(QStringLiteral("AGORA"), QDateTime::currentDateTime());
    valores.insert(QStringLiteral("IP"), IPLocal);
    valores.insert(QStringLiteral("VERSAO"), VersaoPrograma);
    return valores;
}

// Asks for the other plan of a copy and returns its number once the checks have passed, or nothing
// when the prompt is cancelled or left blank. It does not decide the direction: CopiarPrecosClick
// uses the result as the source, CopiarCobrancaClick as the destination.
std::optional<int> TCad_Convenios::ConvenioDaCopia(const QString& pergunta)
{
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(pergunta, QStringLiteral("Cód. Convênio"));
    if (!resposta || resposta->trimmed().isEmpty())
        return std::nullopt;
    const int outro = WS_UNIDADE::inteiro(*resposta);
    // Checked after the prompt, so a user without the right who cancels sees no refusal.
    if (!direitos_.incluir)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem acesso para executar essa ação."));
    if (outro == CodigoAtual())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Atenção! Não é possivel realizar copia para o mesmo Convênio"));
    // COALESCE turns a null LIBERADO into an empty string, so a null result can only mean that the
    // plan does not exist.
    const QVariant situacao =
        Dados->ValorSQL(QStringLiteral("SELECT COALESCE(LIBERADO, '') FROM CONVENIO WHERE CONVENIO = :C"), {{"C", outro}});
    if (situacao.isNull())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Registro não Encontrado!"));
    // Both plans must hold exactly "N", whichever one receives the rows; a blank value is refused
    // too. The other plan's value comes from the database, the current one's from the open
    // dataset.
    if (situacao.toString() != QLatin1String("N") ||
        Convenio->field(QStringLiteral("LIBERADO")).asString() != QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Situação do Convênio não Permite modificações"));
    return outro;
}

// Generates the plain table for the current plan into a table number typed by the user. The number
// must already exist in TABELAHON, since the generation only adds rows to SERVICOS and does not
// create the table's own record.
void TCad_Convenios::CopiarTabelaNormalClick()
{
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Tabela"), QStringLiteral("Gerar para"));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    const int tabela = WS_UNIDADE::inteiro(*resposta);
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    if (db::scalar(banco, QStringLiteral("SELECT 1 FROM TABELAHON WHERE NUMERO = :N"), {{"N", tabela}}, tr).isNull())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Registro não Encontrado!"));
    // No commit follows, because GeraTabelaNormal commits after each row it appends.
    GeraTabelaNormal(banco, tr, CodigoAtual(), tabela, Dados->UsuarioLogado());
    ui::Dialogs::information(QStringLiteral("Tabela Gerada com Sucesso!\rTabela com preços em Reais"));
}

// Copies prices into the current plan from the plan typed by the user. Code, amount and the second
// set of audit columns come from the source row; USER1, IP1's counterpart IP, VERSAO and DATAUSER1
// take the stamp of this copy.
void TCad_Convenios::CopiarPrecosClick()
{
    const std::optional<int> origem =
        ConvenioDaCopia(QStringLiteral("Digite o código do Convênio para copiar as configurações."));
    if (!origem)
        return;
    // In the statement below, IS NOT DISTINCT FROM treats two null codes as equal, so a price
    // without a code also counts as already present. A plain = would never match nulls and would
    // add that row on each run.
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // One statement, one unit: a code the plan already prices is not added again.
    db::exec(*Dados->conexoes().Fatura,
             QStringLiteral("INSERT INTO PRECOS (INDICE, CONVENIO, A_QUANTIDA, A_CODIGOAMB, CODIGO, DATA2, DATASINC, USER2, "
                            "IP1, VERSAO1, DATAUSER2, USER1, IP, VERSAO, DATAUSER1) "
                            "SELECT NEXT VALUE FOR GEN_PRECOS, :DESTINO, P.A_QUANTIDA, P.A_CODIGOAMB, P.CODIGO, P.DATA2, "
                            "P.DATASINC, P.USER2, P.IP1, P.VERSAO1, P.DATAUSER2, :USUARIO, :IP, :VERSAO, :AGORA "
                            "FROM PRECOS P WHERE P.CONVENIO = :ORIGEM AND NOT EXISTS (SELECT 1 FROM PRECOS D "
                            "WHERE D.CONVENIO = :DESTINO AND D.A_CODIGOAMB IS NOT DISTINCT FROM P.A_CODIGOAMB)"),
             ComCarimbo({{"DESTINO", CodigoAtual()}, {"ORIGEM", *origem}}), tr);
    tr->commitWork();
    // Reread after the commit so that the grid shows the new rows; a dataset that is closed stays
    // closed.
    if (DadosConvenios->Precos->active())
        DadosConvenios->Precos->reopen();
}

// Links the services of a fee table to the current plan in CONVSERVICOS, with all six flags set to
// 'S'. The plan's TABTAXA must be filled in, but it is only the suggested table: the number typed
// in the prompt is the one used.
void TCad_Convenios::ImportarTabelaPrecosClick()
{
    if (Convenio->field(QStringLiteral("TABTAXA")).asString().trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não existe Tabela de Taxas Associada ao Convênio!\r"
                                                        "Por favor associe uma Tabela de Taxas ao Convênio!"));
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Realmente fazer a importação da Tabela de Preços?")))
        return;
    const QString tabela = ui::Dialogs::inputBox(QStringLiteral("Informe Codigo de Procedimento Inicial"),
                                                 QStringLiteral("Tabela"),
                                                 Convenio->field(QStringLiteral("TABTAXA")).asString());
    const QString inicial = ui::Dialogs::inputBox(QStringLiteral("Informe Codigo de Procedimento Inicial"),
                                                  QStringLiteral("Codigo"), QStringLiteral("00000000"));
    const QString final_ = ui::Dialogs::inputBox(QStringLiteral("Informe Codigo de Procedimento Final"),
                                                 QStringLiteral("Codigo"), QStringLiteral("99999999"));
    // Parsed before the first query, so a table number that is not an integer is refused with
    // nothing written.
    const int numero = WS_UNIDADE::inteiro(tabela);
    db::Transaction* tr = Dados->conexoes().TransFatura;
    db::Database& banco = *Dados->conexoes().Fatura;
    // The keys are gathered before the inserts because the select tests CONVSERVICOS, the same
    // table the loop below fills.
    std::vector<QVariant> servicos;
    {
        db::Statement st(banco, tr);
        // Services already linked to the plan are left out, so a repeated import adds only the new
        // ones and keeps the flags set on the old ones. BETWEEN includes both the initial and the
        // final code.
        st.setSql(QStringLiteral("SELECT S.CODIGOSERV FROM SERVICOS S WHERE S.TABELA = :TABELA AND S.A_CODAMB BETWEEN "
                                 ":INICIAL AND :FINAL AND NOT EXISTS (SELECT 1 FROM CONVSERVICOS C WHERE C.CONVENIO = "
                                 ":CONVENIO AND C.CODIGOSERV = S.CODIGOSERV) ORDER BY S.A_CODAMB"));
        st.param(QStringLiteral("TABELA")).setValue(numero);
        st.param(QStringLiteral("INICIAL")).setValue(inicial.trimmed());
        st.param(QStringLiteral("FINAL")).setValue(final_.trimmed());
        st.param(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
        st.execute();
        while (st.next())
            servicos.push_back(st.value(0));
    }
    for (const QVariant& servico : servicos)
        db::exec(banco,
                 QStringLiteral("INSERT INTO CONVSERVICOS (INDICE, CONVENIO, CODIGOSERV, AMBUL, APTO, CC, EMERG, SEMI, UTI, "
                                "USER1, DATA1, IP1, VERSAO1) VALUES (NEXT VALUE FOR GEN_CONVSERVICOS, :CONVENIO, :SERVICO, "
                                "'S', 'S', 'S', 'S', 'S', 'S', :USUARIO, :AGORA, :IP, :VERSAO)"),
                 ComCarimbo({{"CONVENIO", CodigoAtual()}, {"SERVICO", servico}}), tr);
    // One commit covers the whole import, unlike GeraTabelaNormal, which commits row by row.
    tr->commitWork();
    if (DadosConvenios->ConvServicos->active())
        DadosConvenios->ConvServicos->reopen();
    ui::Dialogs::information(QStringLiteral("Termino de vinculação"));
}

// Works in the opposite direction to CopiarPrecosClick: the current plan is the source and the
// typed plan receives the rows.
void TCad_Convenios::CopiarCobrancaClick()
{
    const std::optional<int> destino =
        ConvenioDaCopia(QStringLiteral("Informe Convênio para inserir os dados dos Bloqueios de Taxas."));
    if (!destino)
        return;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // The audit columns are copied from the source rows along with the flags, so the values are
    // passed without ComCarimbo. Services the destination already has are skipped and keep their
    // own flags.
    db::exec(*Dados->conexoes().Fatura,
             QStringLiteral("INSERT INTO CONVSERVICOS (INDICE, CONVENIO, CODIGOSERV, UTI, SEMI, CC, EMERG, APTO, AMBUL, "
                            "OBSERVACAO, DATA1, DATA2, USER1, USER2, VERSAO1, VERSAO2, IP1, IP2) "
                            "SELECT NEXT VALUE FOR GEN_CONVSERVICOS, :DESTINO, C.CODIGOSERV, C.UTI, C.SEMI, C.CC, C.EMERG, "
                            "C.APTO, C.AMBUL, C.OBSERVACAO, C.DATA1, C.DATA2, C.USER1, C.USER2, C.VERSAO1, C.VERSAO2, "
                            "C.IP1, C.IP2 FROM CONVSERVICOS C WHERE C.CONVENIO = :ORIGEM AND NOT EXISTS (SELECT 1 "
                            "FROM CONVSERVICOS D WHERE D.CONVENIO = :DESTINO AND D.CODIGOSERV = C.CODIGOSERV)"),
             {{"DESTINO", *destino}, {"ORIGEM", CodigoAtual()}}, tr);
    // No dataset is reopened, since the new rows belong to the other plan and not to the current
    // one.
    tr->commitWork();
}
