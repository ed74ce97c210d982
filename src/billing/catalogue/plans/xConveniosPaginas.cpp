// The tab pages of the health-plan registry: the plan record's controls, each captioned
// and registered by its column, in the groups the display rules show and hide.
#include "billing/catalogue/plans/xConvenios.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/plans/xConveniosLimite.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/configuracao/xBuscaConfiguracao.h"

using servicos::botao;
using servicos::nomeado;

namespace {
namespace WS_UNIDADE {

// Controls laid out in rows of `colunas` cells.
// The boxes of a group in rows that wrap within the main window's area (the columns a
// group names are the most a row holds on a wide screen).
class Linhas {
public:
    // The number of columns is accepted and dropped: the flow layout wraps by the width available,
    // so the 4, 5, 6 or 8 passed by the builders changes nothing on screen.
    Linhas(QWidget* pai, int) : linhas_(new ui::FlowLayout(pai)) {}
    // The second argument, a width in cells, is ignored as well; widgets appear in the order of
    // the calls.
    void poe(QWidget* w, int = 1) { linhas_->addWidget(w); }

private:
    // Not deleted here. A Linhas is a short-lived local of the builders, and the layout has to go
    // on working in the widget after it is gone.
    ui::FlowLayout* linhas_;
};

// The group comes back without a layout, and a widget takes just one, so the caller installs
// either a Linhas or a box layout on it, not both.
QGroupBox* grupo(QWidget* pai, const QString& titulo, const char* nome)
{
    return nomeado(new QGroupBox(titulo, pai), nome);
}

QWidget* sub(QTabWidget* abas, const QString& legenda, const char* nome)
{
    return servicos::pagina(abas, legenda, nome);
}

// A caption above the control its caller adds to the box's layout.
QWidget* rotulado(QWidget* pai, const QString& legenda, QLabel*& rotulo)
{
    // The caption goes back through the rotulo reference because registra wants it along with the
    // box and the control. The caller then adds its control with caixa->layout()->addWidget, which
    // places it under the caption.
    auto* caixa = new QWidget(pai);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    rotulo = new QLabel(legenda, caixa);
    l->addWidget(rotulo);
    return caixa;
}

// Columns with their captions, in the order laid out.
using Colunas = std::initializer_list<std::pair<const char*, const char*>>;

// edita returns the edit itself, so the layout is given its parentWidget(), the box made by
// rotulado. Placing the edit directly would take it out of that box and leave the caption behind.
void edicoes(TCad_Convenios& f, Linhas& l, QWidget* pai, Colunas colunas, int largura = 1)
{
    // Captions carry accents and are decoded as UTF-8; column names are plain ASCII, for which
    // Latin-1 is enough.
    for (const auto& [coluna, legenda] : colunas)
        l.poe(f.edita(pai, QString::fromUtf8(legenda), QString::fromLatin1(coluna))->parentWidget(), largura);
}

// The pair sim/nao holds for the whole call, so columns that store other values need a call of
// their own, as the "1"/"0" lists in criaObservacoes do.
void marcas(TCad_Convenios& f, Linhas& l, QWidget* pai, Colunas colunas, const QString& sim = QStringLiteral("S"),
            const QString& nao = QStringLiteral("N"))
{
    for (const auto& [coluna, legenda] : colunas)
        l.poe(f.marca(pai, QString::fromUtf8(legenda), QString::fromLatin1(coluna), sim, nao));
}

}  // namespace WS_UNIDADE
}  // namespace

// ------------------------------------------------------------------------ builders

ui::DBEdit* TCad_Convenios::edita(QWidget* pai, const QString& legenda, const QString& coluna)
{
    // Builds caption box and edit, binds the edit to the column of xConvenio and registers box,
    // control and caption under the column name. Later lookups such as controle("UF") in
    // criaEndereco depend on that registration.
    QLabel* rotulo = nullptr;
    QWidget* caixa = WS_UNIDADE::rotulado(pai, legenda, rotulo);
    auto* e = new ui::DBEdit(xConvenio, coluna, caixa);
    // The object name is the prefix plus the column: FILME becomes w_FILME. The other builders
    // follow the same pattern.
    e->setObjectName(QStringLiteral("w_") + coluna);
    caixa->layout()->addWidget(e);
    registra(coluna, caixa, e, rotulo);
    return e;
}

ui::DBCheckBox* TCad_Convenios::marca(QWidget* pai, const QString& legenda, const QString& coluna, const QString& sim,
                                      const QString& nao)
{
    // A check box shows its own caption, so there is no box from rotulado: the same widget is
    // registered as container and as control, with a null label. Anything using the registered
    // label has to accept null.
    auto* c = new ui::DBCheckBox(legenda, xConvenio, coluna, pai);
    c->setObjectName(QStringLiteral("w_") + coluna);
    c->valueChecked = sim;
    c->valueUnchecked = nao;
    registra(coluna, c, c, nullptr);
    return c;
}

QWidget* TCad_Convenios::combo(QWidget* pai, const QString& legenda, const QString& coluna, const QStringList& itens)
{
    // Same steps as edita, but the caption box is returned rather than the control, so callers lay
    // the result out directly, without parentWidget().
    QLabel* rotulo = nullptr;
    QWidget* caixa = WS_UNIDADE::rotulado(pai, legenda, rotulo);
    auto* c = new ui::DBComboBox(xConvenio, coluna, caixa);
    c->setObjectName(QStringLiteral("w_") + coluna);
    c->setItems(itens);
    caixa->layout()->addWidget(c);
    registra(coluna, caixa, c, rotulo);
    return caixa;
}

QWidget* TCad_Convenios::pesquisa(QWidget* pai, const QString& legenda, const QString& coluna, db::DataSource* lista,
                                  const QString& chave, const QString& mostra, const QString& nome)
{
    QLabel* rotulo = nullptr;
    QWidget* caixa = WS_UNIDADE::rotulado(pai, legenda, rotulo);
    auto* c = new ui::DBLookupComboBox(caixa);
    // Two controls may edit one column, and the second needs a key of its own. With nome given,
    // the control is still bound to coluna but registered and named by nome: the TISS list becomes
    // w_TABPROCTISS_LISTA next to the edit w_TABPROCTISS.
    const QString registro = nome.isEmpty() ? coluna : nome;
    c->setObjectName(QStringLiteral("w_") + registro);
    // chave is the list column whose value goes into the plan, mostra the one the user reads: with
    // CODIGO and A_NOME the plan keeps the code while the name is displayed.
    c->setList(lista, chave, mostra);
    c->bind(xConvenio, coluna);
    caixa->layout()->addWidget(c);
    registra(registro, caixa, c, rotulo);
    return caixa;
}

// ------------------------------------------------------------------------ "Faturamento"

QWidget* TCad_Convenios::criaFaturamento()
{
    namespace u = WS_UNIDADE;
    // The page is created without a parent and returned, so the caller has to give it one or own
    // it; its children hang from it. The other page builders work the same way.
    auto* pagina = new QWidget;
    auto* corpo = new QVBoxLayout(pagina);

    PageControlMoedas = nomeado(new QTabWidget(pagina), "PageControlMoedas");
    TabMoedas = u::sub(PageControlMoedas, QStringLiteral("Moedas"), "TabMoedas");
    TabMoedasTabelas = u::sub(PageControlMoedas, QStringLiteral("Moedas/Tabelas"), "TabMoedasTabelas");
    corpo->addWidget(PageControlMoedas);
    {
        // The braces confine l to this tab; the name is declared again further down for the
        // general panel.
        u::Linhas l(TabMoedas, 6);
        l.poe(edita(TabMoedas, QStringLiteral("Vl. do Filme"), QStringLiteral("FILME"))->parentWidget());
        l.poe(edita(TabMoedas, QStringLiteral("Filme TC/RM"), QStringLiteral("FILMETOM"))->parentWidget());
        // Opened ahead of the TISS lookup built below, whose list comes from xTissTabelas.
        TissTabelas->open();
        l.poe(edita(TabMoedas, QStringLiteral("Tab. Padão TISS"), QStringLiteral("TABPROCTISS"))->parentWidget());
        // The list edits the same column as the code.
        l.poe(pesquisa(TabMoedas, QStringLiteral("Tabela TISS"), QStringLiteral("TABPROCTISS"), xTissTabelas,
                       QStringLiteral("CODIGO"), QStringLiteral("MOSTRA"), QStringLiteral("TABPROCTISS_LISTA")),
              2);
        // This list is independent of VERSAOXML on the address page, which stores versions without
        // dots: 3.03.02 is offered here and 30302 there. A new TISS version may need an entry in
        // both.
        l.poe(combo(TabMoedas, QStringLiteral("Versão TISS (XML)"), QStringLiteral("VERSAO_SCHEMA"),
                    {QStringLiteral("2.01.02"), QStringLiteral("2.01.03"), QStringLiteral("2.02.01"),
                     QStringLiteral("2.02.02"), QStringLiteral("2.02.03"), QStringLiteral("3.00.01"),
                     QStringLiteral("3.02.00"), QStringLiteral("3.02.01"), QStringLiteral("3.03.01"),
                     QStringLiteral("3.03.00"), QStringLiteral("3.03.02"), QStringLiteral("3.03.03"),
                     QStringLiteral("3.04.00"), QStringLiteral("3.04.01"), QStringLiteral("3.05.00"),
                     QStringLiteral("4.01.00"), QStringLiteral("4.02.00"), QStringLiteral("4.03.00")}));
        DadosConvenios->MoedasTab->open();
        // One source over MoedasTab serves the eight currency lookups. It is allocated on the heap
        // because they go on using it after this method has returned.
        auto* moedas = new db::DataSource(DadosConvenios->MoedasTab, this);
        const std::pair<const char*, const char*> colunasMoeda[] = {
            {"MOETABHON", "Moeda Honorários"},  {"MOETABTAXA", "Moeda Taxas"},    {"MOETABEXAME", "Moeda Exames"},
            {"MOETABFISIO", "Moeda Fisioterapia"}, {"MOEDATABTOM", "Moeda TC/RM"}, {"MOETABRX", "Moeda Radiologia"},
            {"MOEDACORX", "Moeda C.O. Radiologia"}, {"MOEDACOTO", "Moeda C.O."},
        };
        // Each plan column stores the MOEDAS key of the chosen currency and shows its A_NOME; the
        // eight differ in column and caption alone, so another currency column is one more pair in
        // the array.
        for (const auto& [coluna, legenda] : colunasMoeda)
            l.poe(pesquisa(TabMoedas, QString::fromUtf8(legenda), QString::fromLatin1(coluna), moedas,
                           QStringLiteral("MOEDAS"), QStringLiteral("A_NOME")),
                  2);
        l.poe(marca(TabMoedas, QStringLiteral("Tabela Mista"), QStringLiteral("TABELAMISTA")));
    }
    {
        // The panel is left empty by this method and takes the whole tab through its layout; the
        // member is the handle for whoever fills it.
        PainelMoedasFaixa = nomeado(new QWidget(TabMoedasTabelas), "PainelMoedasFaixa");
        auto* l = new QVBoxLayout(TabMoedasTabelas);
        l->addWidget(PainelMoedasFaixa);
    }
    GrupoHorarioEspecial = u::grupo(pagina, QStringLiteral(" + 30% sobre Horário Especial"), "GrupoHorarioEspecial");
    {
        // A plain horizontal layout instead of Linhas, so these six boxes stay on one line and do
        // not wrap.
        auto* l = new QHBoxLayout(GrupoHorarioEspecial);
        const std::pair<const char*, const char*> mais30[] = {
            {"H", "Honorários"}, {"R", "Raio-X/Ultrassom"}, {"S", "Fisioterapia"},
            {"V", "Avaliações Assistenciais"}, {"C", "Exames Especiais"}, {"N", "Nebulização"}};
        for (const auto& [coluna, legenda] : mais30)
            l->addWidget(marca(GrupoHorarioEspecial, QString::fromUtf8(legenda), QString::fromLatin1(coluna)));
    }
    corpo->addWidget(GrupoHorarioEspecial);

    auto* geral = nomeado(new QWidget(pagina), "PainelFaturamento");
    u::Linhas l(geral, 6);
    // The order of the pairs is the order on screen. With the default sim and nao, ticking IRRF
    // stores "S" and clearing it stores "N".
    u::marcas(*this, l, geral, {
        {"PAGTGENERICO", "Só Paga Generico"},   {"ESPECIALIDADE", "Imprimir Esp Consulta?"},
        {"NOTAFISCAL", "Emitir Nota Fiscal ?"}, {"IRRF", "IRRF"},
        {"IMPCODTISS", "Não Exportar p/ Financ"}, {"PACOTEAMB", "Pacote Ambulatório"},
        {"PACOTEEMG", "Pacote Emergência"},     {"PACOTEINT", "Pct Internamento"},
        {"NAODUPLICAGUIA", "Não Duplica Guia"}, {"CONDENSAMATMED", "Condensa Mat. Med."},
        {"CONDENSAPROCED", "Condensa Procedimento"}, {"SIMPROX", "Calcular Simpro"},
    });
    // CODCRED, TABMAT and TABMED are among the columns AplicaPadroesDoTipo fills when blank. For
    // type 5 an emptied CODCRED receives the hospital's CNPJ, TABMAT receives 19 and TABMED 20, so
    // clearing one of them does not keep it empty through a save.
    u::edicoes(*this, l, geral, {
        {"EMPRESA", "Empresa"},
        {"REMESSA", "Remessa XML"},
        {"LIMITECH", "Aviso Procedimento Valor >"},
        {"CONTABIL1", "Codigo. Serv. a Faturar"},
        {"CODCRED", "Cod. de Credenciado"},
        {"CODCRED1", "Cod. de Credenciado Emergência"},
        {"CODMAT", "Cod. Materiais"},
        {"CODMED", "Cod. Medicamentos"},
        {"CODESP", "Cod. Mat. Especiais"},
        {"CODORTPROT", "Cod. Órteses/Próteses"},
        {"TABMAT", "Tabela TISS Materiais"},
        {"TABMED", "Tabela TISS Medicamentos"},
        {"ALIMENTACAO1", "Alimentação I"},
        {"ALIMENTACAO2", "Alimentação II"},
        {"ORDEM", "Ordem"},
        {"MMAVISO", "Aviso MatMed Valor >"},
    });
    corpo->addWidget(geral);

    GrupoConsultas = u::grupo(pagina, QStringLiteral("Codigos e Valores de Consultas"), "GrupoConsultas");
    {
        u::Linhas g(GrupoConsultas, 6);
        u::edicoes(*this, g, GrupoConsultas, {
            {"CODEMERG", "Cod. Cons Emg"}, {"CODIGOREVISAO", "Cod. Revisão"}, {"CONSULTA", "Consulta Eletiva"},
            {"CONSULTA1", "Consulta Emergência"}});
        // ADCINT and ADCAMB are set by the Inclusao rows while a plan is being inserted, whatever
        // was ticked here: type 4 gets "S" in both, type 1 gets "N" in ADCAMB and "S" in ADCINT.
        // On an existing plan those rows leave the boxes alone.
        g.poe(marca(GrupoConsultas, QStringLiteral("Internamento +30% DHE"), QStringLiteral("ADCINT")));
        g.poe(marca(GrupoConsultas, QStringLiteral("Emergência +30% DHE"), QStringLiteral("ADCAMB")));
    }
    corpo->addWidget(GrupoConsultas);

    GrupoAcrescimo = u::grupo(pagina, QStringLiteral(" Percentual de Acrescimo "), "GrupoAcrescimo");
    {
        // SIMPRO, a percentage, is a different column from SIMPROX, the check box of the general
        // panel; the same care applies to SOMENTEPF and PAG_SOMENTE_PF, two columns with similar
        // captions.
        u::Linhas g(GrupoAcrescimo, 6);
        u::edicoes(*this, g, GrupoAcrescimo, {
            {"SIMPRO", "% Simpro"},          {"ORTPROT", "% Órteses/Próteses"}, {"BRASINDICE", "% BrasIndice"},
            {"INDICEPF", "% Restrito Hospitalar"}, {"SOMENTEPF", "% Só Preço de Fábrica"},
            {"PAG_SOMENTE_PF", "Preço de Fábrica"}});
    }
    corpo->addWidget(GrupoAcrescimo);
    // The stretch takes the spare height, so the groups keep to the top of a tall window instead
    // of spreading apart.
    corpo->addStretch(1);
    return pagina;
}

// ------------------------------------------------------------------------ "Endereço"

QWidget* TCad_Convenios::criaEndereco()
{
    namespace u = WS_UNIDADE;
    // Stacks four blocks: address data with the logo, remuneration source, plan type and the TISS
    // connection. Much of what is edited here is also written by AplicaPadroesDoTipo and
    // AplicaEscolhaDoTipo, so column names must match the tables of xConveniosPadroes.cpp.
    auto* pagina = new QWidget;
    auto* corpo = new QVBoxLayout(pagina);
    auto* dados = new QWidget(pagina);
    u::Linhas l(dados, 6);
    const std::pair<const char*, const char*> edicoes[] = {
        {"RAZAOSOCIAL", "Razão Social "}, {"ENDERECO", "Endereço"}, {"BAIRRO", "Bairro"},
        {"CIDADE", "Cidade"},             {"UF", "UF"},             {"CEP", "C.E.P."},
        {"EMAIL", "E-mail"},              {"HTML", "Site"},         {"FAX", "Fax"},
        {"TELEFONE1", "Telefone"},        {"CNPJ", "C.N.P.J."},     {"IE", "Insc. Estadual"},
        {"IM", "Insc. Municipal"},        {"SITEENVIO", "Site para Entrega da Fatura"},
    };
    // The loop is written out, not left to u::edicoes, because the width varies by column: HTML
    // gives 2, BAIRRO gives 1. The names are wrapped in QByteArray since == between two const
    // char* would compare addresses, not text. Linhas::poe discards the width in any case.
    for (const auto& [coluna, legenda] : edicoes)
        l.poe(edita(dados, QString::fromUtf8(legenda), QString::fromLatin1(coluna))->parentWidget(),
              QByteArray(coluna).startsWith("HTML") || QByteArray(coluna) == "EMAIL" ||
                      QByteArray(coluna) == "SITEENVIO" || QByteArray(coluna) == "ENDERECO"
                  ? 2
                  : 1);
    // Has to follow the loop, which registers UF. The static_cast holds because edita made that
    // control as a DBEdit; building UF with another builder would break it without an error from
    // the compiler.
    static_cast<ui::DBEdit*>(controle(QStringLiteral("UF")))->setEditMask(QStringLiteral(">LL;1;_"));
    BotaoEmail = botao(QStringLiteral("Enviar E-mail"), "BotaoEmail", dados);
    BotaoSite = botao(QStringLiteral("Abrir Site"), "BotaoSite", dados);
    l.poe(BotaoEmail);
    l.poe(BotaoSite);
    corpo->addWidget(dados);

    // The logo joins the address panel through l even though corpo has already taken that panel; l
    // still refers to the same layout, so the logo, and the button after it, come behind the two
    // buttons above.
    auto* logo = new ui::DBImage(dados);
    logo->setObjectName(QStringLiteral("w_LOGOMARCA"));
    logo->bind(xConvenio, QStringLiteral("LOGOMARCA"));
    logo->setMinimumSize(120, 80);
    // No caption box here, so the image is registered as its own container with a null label, as
    // marca does.
    registra(QStringLiteral("LOGOMARCA"), logo, logo, nullptr);
    l.poe(logo);
    LimparLogo = botao(QStringLiteral("Limpar"), "LimparLogo", dados);
    l.poe(LimparLogo);

    RadioFonte = nomeado(new ui::DBRadioGroup(QStringLiteral(" Fonte de Remuneração "), pagina), "RadioFonte");
    // Captions and stored values are parallel lists and must keep the same length and order. There
    // is no option 7, so position and value part ways: DPVAT is the seventh item and stores "8".
    RadioFonte->setItems({QStringLiteral("1 - PAGAMENTO POR CONVÊNIO (PLANO PRIVADO)"),
                          QStringLiteral("2 - PAGAMENTO PARTICULAR PESSOA FISICA"), QStringLiteral("3 - GRATUITO"),
                          QStringLiteral("4 - FINANCIADO SEC. ESTADUAL DE SAUDE"),
                          QStringLiteral("5 - FINANCIADO SEC. MUNICIPAL DE SAUDE"),
                          QStringLiteral("6 - PAGAMENTO POR CONVÊNIO (PLANO PÚBLICO)"), QStringLiteral("8 - DPVAT"),
                          QStringLiteral("9 - PAGAMENTO PARTICULAR PESSOA JURIDICA")},
                         {"1", "2", "3", "4", "5", "6", "8", "9"});
    RadioFonte->setColumns(2);
    RadioFonte->bind(xConvenio, QStringLiteral("FONTEREMUNERA"));
    registra(QStringLiteral("FONTEREMUNERA"), RadioFonte, RadioFonte, nullptr);
    corpo->addWidget(RadioFonte);

    // The number opening each text is the code stored in FROMCONVENIO and tested by the defaults:
    // 1, 2, 4, 5, 6, 18 and 30 select tables in AplicaPadroesDoTipo, and 2, 5, 6 and 19 act in
    // AplicaEscolhaDoTipo. A caption may be reworded, but its number has to stay.
    static const char* const tipos[] = {
        "0 - SEM DEFINIÇÃO", "1 - PLANSERV", "2 - BRADESCO IND.", "3 - UNIMED SUDOESTE", "4 - GEAP/PATRONAL",
        "5 - CASSI", "6 - SULAMERICA EMPRESARIAL", "7 - ASFEB", "8 - FILANTROPIA", "9 - TISS", "10 - SUS",
        "11 - SULAMERICA INDIVIDUAL", "12 - CAPSAUDE", "13 - PARTICULAR", "14 - UNIBANCO", "15 - IH SAUDE",
        "16 - COELBA/FACHESF", "17 - AGF Saúde", "18 - BRADESCO EMP.", "19 - UNIMED NORTE/NORD.", "20 - SESEF",
        "21 - CONAB", "22 - AMIL/MEDIAL", "23 - MILITAR", "24 - PORTO SEGURO", "25 - MEDISERVICE", "26 - CAMED",
        "27 - UNIMED INTERCAM", "28 - CARTÃO ", "29 - GOLDEN CROSS", "30 - PETROBRAS", "31 - PLANSERV P. F.",
        "32 - FUNCEF - CAIXA", "33 - ASSEFAZ", "34 - VITALLIS", "35 - PROMEDICA", "36 - FASSINCRA",
        "37 - MASTERMED", "38 - AMI", "39 - SAÚDE CASSEB", "40 - UNIMED COSTA DO DESCOBRIMENTO", "41 - PROSAUDE",
        "42 - DIVIDE GUIA POR SENHA", "99 - Medicina do Trabalho"};
    QStringList legendas, valores;
    for (const char* t : tipos) {
        const QString texto = QString::fromUtf8(t);
        legendas << texto;
        // The value is the text before the first space: "18 - BRADESCO EMP." gives "18", and "99 -
        // Medicina do Trabalho" gives "99" although it follows 42 in the list. An entry without a
        // space after the number would store more than the code.
        valores << texto.section(u' ', 0, 0);
    }
    RadioTipo = nomeado(new ui::DBRadioGroup(QStringLiteral(" Tipo de Convênio "), pagina), "RadioTipo");
    RadioTipo->setItems(legendas, valores);
    RadioTipo->setColumns(4);
    RadioTipo->bind(xConvenio, QStringLiteral("FROMCONVENIO"));
    registra(QStringLiteral("FROMCONVENIO"), RadioTipo, RadioTipo, nullptr);
    corpo->addWidget(RadioTipo);

    auto* tiss = u::grupo(pagina, QStringLiteral(" TISS "), "GrupoTISS");
    u::Linhas t(tiss, 4);
    // AplicaPadroesDoTipo fills several of these from a configured host when they are blank. HTML1
    // is the exception for types 2, 6 and 18: it is cleared on each run, so an address typed there
    // does not last.
    u::edicoes(*this, t, tiss, {
        {"HTML1", "Web Service Elegibilidade"},
        {"HTMLAUT", "Web Service Solicitação de Procedimento"},
        {"HTMLCANCELA", "Web Service Cancela Guia"},
        {"HTMLSTATUSAUTORIZA", "Web Service Status da Autorização"},
        {"HTMLRECURSOGLOSA", "Web Service Recurso de Glosa"},
        {"HTMLSTATUSRECURSOGLOSA", "Web Service Status do Recurso de Glosa"},
    }, 2);
    // Choosing type 2, 5 or 6 overwrites ANS through AplicaEscolhaDoTipo, while the defaults
    // applied on saving fill it when blank.
    u::edicoes(*this, t, tiss, {
        {"TAMANHOAUT", "Tamanho da Autorização"}, {"MASCARAAUTORIZ", "Máscara da Autorização"},
        {"USUARIOPRESTADOR", "Usuário do Prestador"}, {"SENHAPRESTADOR", "Senha do Prestador"},
        {"ANS", "Codigo ANS"}, {"PASTAXML", "Pasta XML/TXT"},
    });
    // The provider's password is never shown.
    static_cast<QLineEdit*>(controle(QStringLiteral("SENHAPRESTADOR")))->setEchoMode(QLineEdit::Password);
    // The codes are stored as listed, without dots, and are separate from the dotted VERSAO_SCHEMA
    // of criaFaturamento.
    t.poe(combo(tiss, QStringLiteral("Versão do Web Service"), QStringLiteral("VERSAOXML"),
                {QStringLiteral("30200"), QStringLiteral("30301"), QStringLiteral("30302"), QStringLiteral("30303"),
                 QStringLiteral("30400"), QStringLiteral("30401"), QStringLiteral("30500"), QStringLiteral("40100")}));
    corpo->addWidget(tiss);
    corpo->addStretch(1);
    return pagina;
}

// ------------------------------------------------------------------------ "Atendimento"

QWidget* TCad_Convenios::criaAtendimento()
{
    namespace u = WS_UNIDADE;
    auto* pagina = new QWidget;
    auto* corpo = new QVBoxLayout(pagina);
    auto* regimes = new QWidget(pagina);
    u::Linhas r(regimes, 8);
    // An unticked AMBULATORIO stores an empty text, while EMERGENCIA and INTERNAMENTO store one
    // space. Code that asks whether a regime is off has to trim first, or compare with "X"; a
    // plain comparison with "" would treat the three differently.
    r.poe(marca(regimes, QStringLiteral("Ambulatório"), QStringLiteral("AMBULATORIO"), QStringLiteral("X"), QString()));
    r.poe(marca(regimes, QStringLiteral("Emergência"), QStringLiteral("EMERGENCIA"), QStringLiteral("X"),
                QStringLiteral(" ")));
    r.poe(marca(regimes, QStringLiteral("Internamento"), QStringLiteral("INTERNAMENTO"), QStringLiteral("X"),
                QStringLiteral(" ")));
    // The group is a single item of the flow, so its three boxes move to the next row together.
    GrupoInternamento = u::grupo(regimes, QString(), "GrupoInternamento");
    {
        auto* l = new QHBoxLayout(GrupoInternamento);
        l->addWidget(marca(GrupoInternamento, QStringLiteral("Enfermaria"), QStringLiteral("INTERNAMENTOENF")));
        l->addWidget(marca(GrupoInternamento, QStringLiteral("Apartamento"), QStringLiteral("INTERNAMENTOAP")));
        l->addWidget(marca(GrupoInternamento, QStringLiteral("UTI"), QStringLiteral("INTERNAMENTOUTI")));
    }
    r.poe(GrupoInternamento, 3);
    corpo->addWidget(regimes);

    auto* horario = u::grupo(pagina, QStringLiteral(" Horário Especial  (+30%)"), "GrupoHorario");
    {
        u::Linhas h(horario, 6);
        // The pairs are added in two calls so that each Limpar button falls right after the
        // interval it stands beside. Both end fields have the caption "até", which causes no clash
        // because controls are registered by column, NORMAL2 and SABADO2.
        u::edicoes(*this, h, horario, {{"NORMAL1", "Dias Úteis de"}, {"NORMAL2", "até"}});
        LimparNormal = botao(QStringLiteral("Limpar"), "LimparNormal", horario);
        h.poe(LimparNormal);
        u::edicoes(*this, h, horario, {{"SABADO1", "Sábado de"}, {"SABADO2", "até"}});
        LimparSabado = botao(QStringLiteral("Limpar"), "LimparSabado", horario);
        h.poe(LimparSabado);
    }
    corpo->addWidget(horario);

    auto* codigos = new QWidget(pagina);
    u::Linhas c(codigos, 6);
    // The codes are kept as text: "00010014" and "01060061" would lose their leading zeros as
    // numbers.
    c.poe(combo(codigos, QStringLiteral("Consulta Padrão"), QStringLiteral("PADRAOCONSULTA"),
                {QStringLiteral("00010014"), QStringLiteral("10101012"), QStringLiteral("01060061")}));
    c.poe(marca(codigos, QStringLiteral("Trava após impressão"), QStringLiteral("TRAVAIMP")));
    c.poe(marca(codigos, QStringLiteral("Limitação Especialidade"), QStringLiteral("TRAVAESP")));
    c.poe(marca(codigos, QStringLiteral("Ativar Código por Especialidade na CPS"), QStringLiteral("CODESPECIALIDADE")));
    // The values are reversed: ticked stores "0" and unticked "1", so 1 means the plan types are
    // not shown. That agrees with the MOSTRA columns of criaObservacoes, where 1 goes with a "Não
    // Mostrar" caption.
    c.poe(marca(codigos, QStringLiteral("Mostrar Tipos de Planos para o Convênio"), QStringLiteral("MOSTRAPLANO"),
                QStringLiteral("0"), QStringLiteral("1")));
    // TAMANHOMAT is set to 17 by AplicaEscolhaDoTipo when type 19 is chosen, replacing what was
    // typed.
    u::edicoes(*this, c, codigos, {
        {"TAMANHOMAT", "Tamanho da Matricula"}, {"MARGEMH", "Margem % Tab. Hierarquizada(+/-)"},
        {"DIARIAENF", "Diária Enfermaria"},     {"DIARIAENF2", "Diária Enf. 2 Leitos"},
        {"DIARIAAPT", "Diária Apartamento"},    {"DIARIAUTI", "Diária UTI"},
        {"ASSISTENF", "Assist. Enfermaria"},    {"ASSISTENF2", "Assist. Enf. 2 Leitos"},
        {"ASSISTAPT", "Assist. Apartamento"},   {"ASSISTUTI", "Assist. UTI"},
        {"TAXAINT", "Taxa Internamento"},       {"TAXAEMEG", "Taxa Emergência"},
        {"HORAAUTO", "Hora Taxa Internamento"}, {"HORAAUTOEMEG", "Hora Taxa Emergência"},
    });
    // Child of codigos and placed as one item, so the two limits stay side by side when the row
    // wraps.
    GrupoGuias = u::grupo(codigos, QString(), "GrupoGuias");
    {
        auto* g = new QHBoxLayout(GrupoGuias);
        g->addWidget(edita(GrupoGuias, QStringLiteral("Procedimento por Guia"), QStringLiteral("LIMITEPROCGUIA"))
                         ->parentWidget());
        g->addWidget(edita(GrupoGuias, QStringLiteral("CPS na Guia TISS"), QStringLiteral("SOMA_GUIA"))->parentWidget());
    }
    c.poe(GrupoGuias, 2);
    corpo->addWidget(codigos);

    // Gets neither layout nor controls in this method, so whoever fills the group can install the
    // layout of its choice.
    GrupoNumeracao = u::grupo(pagina, QStringLiteral(" Numeração de Guias "), "GrupoNumeracao");
    corpo->addWidget(GrupoNumeracao);

    // Of the eight tabs, TabParametros alone receives its content in this method. The others are
    // exposed through their members, and code that fills one must add a layout as well as the
    // controls.
    PageControl2 = nomeado(new QTabWidget(pagina), "PageControl2");
    TabEspecialidades = u::sub(PageControl2, QStringLiteral("Especialidades Autorizadas"), "TabEspecialidades");
    TabServicos = u::sub(PageControl2, QStringLiteral("Serviços Autorizados/Bloqueados"), "TabServicos");
    TabPlanos = u::sub(PageControl2, QStringLiteral("Planos Autorizados"), "TabPlanos");
    TabRestricao = u::sub(PageControl2, QStringLiteral("Restrição Profissional"), "TabRestricao");
    TabPrecoProf = u::sub(PageControl2, QStringLiteral("Preço por Prof."), "TabPrecoProf");
    TabParametros = u::sub(PageControl2, QStringLiteral("Parametros"), "TabParametros");
    TabFisioterapia = u::sub(PageControl2, QStringLiteral("Fisioterapia"), "TabFisioterapia");
    TabHemodialise = u::sub(PageControl2, QStringLiteral("Hemodialise"), "TabHemodialise");
    {
        auto* l = new QVBoxLayout(TabParametros);
        BuscaConfiguracao1 = new TBuscaConfiguracao(TabParametros);
        BuscaConfiguracao1->setObjectName(QStringLiteral("BuscaConfiguracao1"));
        // The callback captures the form, so the component must not call it once the form is gone.
        BuscaConfiguracao1->onRecuperar = [this] { GeraParametros(); };
        l->addWidget(BuscaConfiguracao1);
    }
    // The stretch factor of 1 hands the spare height to the tabs, which is why this page has no
    // addStretch at its end.
    corpo->addWidget(PageControl2, 1);
    return pagina;
}

// ------------------------------------------------------------------------ "Observações"

QWidget* TCad_Convenios::criaObservacoes()
{
    namespace u = WS_UNIDADE;
    // Puts together the contract dates, the negotiation data, the two lists of registration fields
    // and, at the bottom, the notes with the change log.
    auto* pagina = new QWidget;
    auto* corpo = new QVBoxLayout(pagina);
    GrupoDatas = u::grupo(pagina, QStringLiteral(" Datas "), "GrupoDatas");
    {
        u::Linhas d(GrupoDatas, 6);
        const std::pair<const char*, const char*> datas[] = {
            {"DATACONTRATOINI", "Assinatura do Contrato"}, {"DATACONTRATOFIM", "Fim do Contrato"},
            {"DATAPROXIMANEGOC", "Próxima Negociação"}};
        // There is no builder for date edits, so the steps of edita are repeated: caption box,
        // bound control, w_ name and registration. Leaving out registra would keep the date beyond
        // the reach of lookups by column.
        for (const auto& [coluna, legenda] : datas) {
            QLabel* rotulo = nullptr;
            QWidget* caixa = u::rotulado(GrupoDatas, QString::fromUtf8(legenda), rotulo);
            auto* e = new ui::DBDateEdit(xConvenio, QString::fromLatin1(coluna), caixa);
            e->setObjectName(QStringLiteral("w_") + QString::fromLatin1(coluna));
            caixa->layout()->addWidget(e);
            registra(QString::fromLatin1(coluna), caixa, e, rotulo);
            d.poe(caixa);
        }
        u::edicoes(*this, d, GrupoDatas, {
            {"DIASGLOSA", "Prazo para Recurso de Glosa"}, {"PREVPAGTOGLOSA", "Previsão Pagamento da Glosa"}});
    }
    corpo->addWidget(GrupoDatas);

    auto* outros = new QWidget(pagina);
    u::Linhas o(outros, 6);
    {
        // Money typed, a moment stored (see xConveniosLimite.h).
        QLabel* rotulo = nullptr;
        QWidget* caixa = u::rotulado(outros, QStringLiteral("Vl. Máximo p/ Atend."), rotulo);
        // A plain QLineEdit has no link to the dataset, so the two handlers below do what a bound
        // edit would: the first puts the record into edit mode, the second checks the text and
        // writes the field.
        auto* e = nomeado(new QLineEdit(caixa), "w_LIMITE");
        caixa->layout()->addWidget(e);
        registra(QStringLiteral("LIMITE"), caixa, e, rotulo);
        o.poe(caixa);
        // textEdited reports the user's typing and not setText, so the texts written back further
        // down do not put the record into edit mode. An empty dataset is left alone because it has
        // no row to edit, and a record already being inserted or edited needs no second edit().
        ui::connect(e, &QLineEdit::textEdited, this, [this] {
            if (Convenio->state() == db::State::Browse && !Convenio->isEmpty())
                Convenio->edit();
        });
        // Fires on Enter or when the focus leaves, so passing through the field is enough to get
        // here. The test of editando() keeps such a visit from writing to a record that is just
        // being viewed.
        ui::connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!editando())
                return;
            const QString texto = e->text().trimmed();
            // A blank text clears the column to null, which keeps "no limit given" apart from a
            // limit of zero.
            if (texto.isEmpty()) {
                Convenio->field(QStringLiteral("LIMITE")).clear();
                return;
            }
            // Declared outside the try because the write after the catch needs it.
            util::Currency valor;
            try {
                // Rounded before the conversion, so the stored moment and the text shown
                // afterwards come from the same amount in cents.
                valor = util::Currency::parse(texto).roundedToCents();
            } catch (const std::invalid_argument&) {
                // The text goes back to the stored amount, or to blank when the column is null,
                // before the message appears; the rejected input survives in texto, which the
                // message quotes.
                e->setText(Convenio->field(QStringLiteral("LIMITE")).isNull()
                               ? QString()
                               : LimiteDeData(Convenio->field(QStringLiteral("LIMITE")).value()).toBrazilian());
                // If control came back from refuse, it would run on to the setValue below with the
                // default-constructed valor.
                ui::Dialogs::refuse(ui::Warning, QStringLiteral("'") + texto +
                                                     QStringLiteral("' não é um valor de ponto flutuante válido"));
            }
            Convenio->field(QStringLiteral("LIMITE")).setValue(LimiteParaData(valor));
            // Rewrites what was typed in the form the field shows for stored values, as the
            // restoring branch above does through LimiteDeData.
            e->setText(valor.toBrazilian());
        });
    }
    o.poe(edita(outros, QStringLiteral("Obs. da Negociação"), QStringLiteral("OBSNEGOCIACAO"))->parentWidget(), 3);
    const std::pair<const char*, const char*> responsaveis[] = {
        {"RESPAMB", "Resp. Ambulatório"}, {"RESPEMG", "Resp. Emergência"}, {"RESPINT", "Resp. Internamento"}};
    // The three lookups share the user source of Dados, and each stores the user's CODIGO while
    // showing A_NOME.
    auto* usuarios = Dados->xUsuario;
    for (const auto& [coluna, legenda] : responsaveis)
        o.poe(pesquisa(outros, QString::fromUtf8(legenda), QString::fromLatin1(coluna), usuarios,
                       QStringLiteral("CODIGO"), QStringLiteral("A_NOME")));
    // CONTABIL here and CONTABIL1 on the billing page are two columns with similar names; each has
    // its own registration.
    o.poe(edita(outros, QStringLiteral("Codigo Contábil"), QStringLiteral("CONTABIL"))->parentWidget());
    o.poe(edita(outros, QStringLiteral("Nº Médico Padrão"), QStringLiteral("MEDICOPADRAO"))->parentWidget());
    corpo->addWidget(outros);

    auto* cadastro = u::grupo(pagina, QStringLiteral(" Cadastro de Atendimento "), "GrupoCadastroAtendimento");
    {
        u::Linhas k(cadastro, 6);
        // These flags are stored as "1" and "0", not as "S" and "N". The five MOSTRA columns at
        // the end carry negative captions, so "1" in MOSTRAGUIA means that the guide is not shown,
        // the opposite of what the column name suggests.
        u::marcas(*this, k, cadastro, {
            {"KCANS", "ANS"}, {"KCMATRICULA", "Matricula"}, {"KCA_VALIDADE", "Validade da Carteira"},
            {"KCA_GUIA", "nº da Guia"}, {"KCA_ULTPAGTO", "Ultimo Pagamento"}, {"KCA_CID", "C.I.D. 10"},
            {"KCDATASAIDA", "Data de Saida"}, {"KCHORASAIDA", "Hora de Saida"}, {"KCSOLTIPO", "Tipo de Conselho"},
            {"KCSOLCREMEB", "Cremeb do Médico Solicitante"}, {"KCESPECIALIDADE", "Especialidade do Redoda Solicitante"},
            {"KCSOLDATA", "Data da Solicitação"}, {"KCSOLCNPJ", "CPF/CNPJ do Solicitante"},
            {"KCPRINCIPAL", "Codigo Principal"}, {"KC_PLANO", "Plano"}, {"KCPORIGEM", "De onde veio o Paciente"},
            {"KCA_PRODUTO", "Produto"}, {"KCTPDOENCA", "Tipo Doença"}, {"KCTEMPDOENCA", "Tempo Doença"},
            {"KCUNTEMPDOENCA", "Und Tempo Doença"}, {"KCINDACIDENTE", "Indicação de Acidente"},
            {"KCTPATENDTISS", "Tipo Atend. TISS"}, {"KCAUTORIZA", "Autorização"},
            {"MOSTRAULTPAGTO", "Não Mostrar Ult. Pagto."}, {"MOSTRAVALIDADE", "Não Mostrar Validade da Carteira"},
            {"MOSTRAPRODUTO", "Não Mostrar Produto"}, {"MOSTRAGUIA", "Não Mostar Guia"},
            {"MOSTRAMEDSOL", "Não Mostar Dados Solicitante"},
        }, QStringLiteral("1"), QStringLiteral("0"));
    }
    corpo->addWidget(cadastro);
    auto* pacientes = u::grupo(pagina, QStringLiteral(" Cadastro de Pacientes "), "GrupoCadastroPacientes");
    {
        u::Linhas k(pacientes, 6);
        // Same "1"/"0" convention as the list above; a column passed to the default S/N pair by
        // mistake would store values its neighbours do not use.
        u::marcas(*this, k, pacientes, {
            {"PC_MATRICULA", "Matricula"}, {"PC_NASC", "Data do Nascimento"}, {"PC_IDENTIDADE", "Doc. de Identidade"},
            {"PC_A_CPF", "C.P.F."}, {"PC_NATURALIDADE", "Naturalidade"}, {"PC_CIVIL", "Estado Civil"},
            {"PC_COR", "Cor"}, {"PC_SEXO", "Sexo"}, {"PC_PAI", "Nome do Pai"}, {"PC_MAE", "Nome da Mãe"},
            {"PC_ENDERECO", "Endereço"}, {"PC_CIDADE", "Cidade"}, {"PC_CEP", "C.E.P."}, {"PC_BAIRRO", "Bairro"},
            {"PC_TELEFONE", "Telefone"}, {"PC_CELULAR", "Celular"}, {"PC_TRABALHO", "Trabalho"},
            {"PC_TRABALHO1", "Empresa"},
        }, QStringLiteral("1"), QStringLiteral("0"));
    }
    corpo->addWidget(pacientes);

    GrupoVisitas = u::grupo(pagina, QStringLiteral(" Visitas "), "GrupoVisitas");
    corpo->addWidget(GrupoVisitas);
    PageControlObs = nomeado(new QTabWidget(pagina), "PageControlObs");
    // The two notes are bound straight to OBSERVACAO and MATMEDOBS and are not handed to registra
    // here, so this method gives them no entry to be looked up by column.
    auto* obs = u::sub(PageControlObs, QStringLiteral("Observações"), "TabObsPlano");
    (new QVBoxLayout(obs))->addWidget(new ui::DBRichEdit(xConvenio, QStringLiteral("OBSERVACAO"), obs));
    TabObsMatMed = u::sub(PageControlObs, QStringLiteral("Mat/Med"), "TabObsMatMed");
    (new QVBoxLayout(TabObsMatMed))->addWidget(new ui::DBRichEdit(xConvenio, QStringLiteral("MATMEDOBS"), TabObsMatMed));
    TabLog = u::sub(PageControlObs, QStringLiteral("Registro de Alterações"), "TabLog");
    {
        auto* l = new QHBoxLayout(TabLog);
        // The grid and the two memos beside it use the same source, so selecting a log row also
        // changes the old and new values displayed.
        GridLog = nomeado(new ui::DBGrid(xlog_alteracao, TabLog), "GridLog");
        GridLog->addColumn(QStringLiteral("DATASINC"), QStringLiteral("Data"));
        GridLog->addColumn(QStringLiteral("NOMEUSUARIO"), QStringLiteral("Responsável"));
        GridLog->addColumn(QStringLiteral("CAMPO"), QStringLiteral("Campo"));
        GridLog->setGridReadOnly(true);
        // Stretch 2 against the 1 of the values panel: the grid takes about two thirds of the
        // width.
        l->addWidget(GridLog, 2);
        PainelLogValores = nomeado(new QWidget(TabLog), "PainelLogValores");
        auto* v = new QVBoxLayout(PainelLogValores);
        v->addWidget(new QLabel(QStringLiteral("Valor Antigo"), PainelLogValores));
        v->addWidget(new ui::DBRichEdit(xlog_alteracao, QStringLiteral("VALOR_ANTIGO"), PainelLogValores));
        v->addWidget(new QLabel(QStringLiteral("Novo Valor"), PainelLogValores));
        v->addWidget(new ui::DBRichEdit(xlog_alteracao, QStringLiteral("ALTERACAO"), PainelLogValores));
        l->addWidget(PainelLogValores, 1);
    }
    corpo->addWidget(PageControlObs, 1);
    return pagina;
}

// ------------------------------------------------------------------------ "Cobranças Especiais"

QWidget* TCad_Convenios::criaCobrancas()
{
    namespace u = WS_UNIDADE;
    // Places the tax discounts and contrast fields side by side on top, the index panel below them
    // and the tab set of special charges in the remaining height.
    auto* pagina = new QWidget;
    auto* corpo = new QVBoxLayout(pagina);
    PainelCobrancas = nomeado(new QWidget(pagina), "PainelCobrancas");
    auto* painel = new QHBoxLayout(PainelCobrancas);
    GrupoImpostos = u::grupo(PainelCobrancas, QStringLiteral(" % de Desconto de Imposto s/ Honorários "),
                             "GrupoImpostos");
    {
        u::Linhas g(GrupoImpostos, 5);
        // The column captioned CSL is spelled H_CLS, and that spelling is the one to use in
        // lookups.
        u::edicoes(*this, g, GrupoImpostos, {
            {"H_IRRF", "IRRF"}, {"H_PIS", "PIS"}, {"H_CLS", "CSL"}, {"H_ISS", "ISS"}, {"H_COFINS", "COFINS"}});
        LabelDataInicial = new QLabel(QStringLiteral("Data inicial"), GrupoImpostos);
        // The two dates are not columns of the plan: they are unbound, unregistered and start at
        // today's date when the page is built. Nothing typed in them is saved with the record.
        DataInicial = nomeado(new QDateEdit(QDate::currentDate(), GrupoImpostos), "DataInicial");
        LabelDataFinal = new QLabel(QStringLiteral("Data Final"), GrupoImpostos);
        DataFinal = nomeado(new QDateEdit(QDate::currentDate(), GrupoImpostos), "DataFinal");
        for (QDateEdit* d : {DataInicial, DataFinal}) {
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        }
        AtualizarImpostos = botao(QStringLiteral("Atualizar Impostos das Faturas"), "AtualizarImpostos", GrupoImpostos);
        // The element type is spelled out because labels and date edits are different pointer
        // types, from which the loop could not deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{LabelDataInicial, DataInicial, LabelDataFinal, DataFinal})
            g.poe(w);
        g.poe(AtualizarImpostos);
    }
    painel->addWidget(GrupoImpostos);
    auto* contrastes = new QWidget(PainelCobrancas);
    {
        auto* l = new QVBoxLayout(contrastes);
        l->addWidget(edita(contrastes, QStringLiteral("Omipaque"), QStringLiteral("CONTRASTE1"))->parentWidget());
        l->addWidget(edita(contrastes, QStringLiteral("Telebrix"), QStringLiteral("CONTRASTE2"))->parentWidget());
        // The caption is negative: ticking means that taxes are not taken from the professionals,
        // although the column name could be read the other way.
        l->addWidget(marca(contrastes, QStringLiteral("Não Descontar Impostos dos Profissionais"),
                           QStringLiteral("IMPOSTOMEDICO")));
    }
    painel->addWidget(contrastes);
    corpo->addWidget(PainelCobrancas);

    PainelPortes = nomeado(new QWidget(pagina), "PainelPortes");
    // The title is a child of the page and not of PainelPortes, so hiding the panel does not hide
    // it; both have to be switched together.
    TituloPortes = nomeado(new QLabel(QStringLiteral("Indices de Desconto/Acrescimo"), pagina), "TituloPortes");
    corpo->addWidget(TituloPortes);
    corpo->addWidget(PainelPortes);

    // The eight tabs are created without content in this method; the members are the handles
    // through which they are filled, and a tab being filled needs its own layout.
    PageControl3 = nomeado(new QTabWidget(pagina), "PageControl3");
    TabMatMed = u::sub(PageControl3, QStringLiteral("Cobrança diferenciada nos Mat/Med."), "TabMatMed");
    TabTaxas = u::sub(PageControl3, QStringLiteral("Taxas/Honorários"), "TabTaxas");
    TabRestricaoMM = u::sub(PageControl3, QStringLiteral("Mat/Med Restrição p/ o Convênio"), "TabRestricaoMM");
    TabCodCred = u::sub(PageControl3, QStringLiteral("Cód. Cred x Proc"), "TabCodCred");
    TabBloqueio = u::sub(PageControl3, QStringLiteral("Bloquear Procedimento"), "TabBloqueio");
    TabFaixa = u::sub(PageControl3, QStringLiteral("Faixa de Porcentagem"), "TabFaixa");
    TabFPO = u::sub(PageControl3, QStringLiteral("FPO"), "TabFPO");
    TabAumentos = u::sub(PageControl3, QStringLiteral("Aumentos"), "TabAumentos");
    corpo->addWidget(PageControl3, 1);
    return pagina;
}

// ------------------------------------------------------------------------ "Contatos"

QWidget* TCad_Convenios::criaContatos()
{
    namespace u = WS_UNIDADE;
    // The invoice delivery data comes first at its natural height, and the contacts panel takes
    // the rest of the page.
    auto* pagina = new QWidget;
    auto* corpo = new QVBoxLayout(pagina);
    GrupoEntrega = u::grupo(pagina, QStringLiteral(" Entrega da Fatura "), "GrupoEntrega");
    u::Linhas l(GrupoEntrega, 6);
    // A second address, apart from the one in criaEndereco: ENDERECO1, BAIRRO1 and the others are
    // separate columns, and nothing here copies one set to the other. HTML2 is overwritten with
    // the configured site when type 2, 5 or 6 is chosen, provided that parameter is not blank.
    u::edicoes(*this, l, GrupoEntrega, {
        {"ENDERECO1", "Endereço"},          {"BAIRRO1", "Bairro"},    {"CIDADE1", "Cidade"},
        {"UF1", "UF"},                      {"CEP1", "C.E.P."},       {"EMAIL2", "E-mail"},
        {"HTML2", "Site"},                  {"TELEFONE2", "Telefone"}, {"ABRAMGE", "Abramge/IH"},
        {"LIMITEENVIOFATURA", "Prazo de Entrega da Fatura"}, {"LIMITERECEBFATURA", "Prazo de Recebimento"},
        {"DIASPARCIAL", "Dias p/ Conta Parcial"}, {"DIAENTREGA", "Dia de Entrega"}, {"DIAENTREGA1", "Até o Dia"},
    });
    // Members separate from BotaoEmail and BotaoSite of criaEndereco, since both pages exist in
    // the same form; this method attaches no click handler to them.
    BotaoEmail2 = botao(QStringLiteral("Enviar E-mail"), "BotaoEmail2", GrupoEntrega);
    BotaoSite2 = botao(QStringLiteral("Abrir Site"), "BotaoSite2", GrupoEntrega);
    l.poe(BotaoEmail2);
    l.poe(BotaoSite2);
    corpo->addWidget(GrupoEntrega);
    auto* contatos = nomeado(new QWidget(pagina), "PainelContatos");
    // The pointer is not kept because the constructor installs the layout on contatos, which then
    // owns it. The panel itself has no member either, so it has to be reached by its name,
    // PainelContatos, and content is added through its existing layout rather than a new one.
    new QVBoxLayout(contatos);
    corpo->addWidget(contatos, 1);
    return pagina;
}
