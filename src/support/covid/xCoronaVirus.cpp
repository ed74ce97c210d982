// The notification form's datasets, layout and kept window.
#include "support/covid/xCoronaVirus.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"
#include "platform/ui/SeriesChart.h"
#include "support/covid/xCodigosCovid.h"
#include "support/covid/xficha_covid.h"

namespace {
namespace WS_UNIDADE {

// Holds UTF-8 text, which criaFicha reads with fromUtf8; each \n starts a new paragraph in the
// word-wrapped label.
const char* const kDefinicaoCaso =
    "Definição de caso: Indivíduo com quadro respiratório agudo, caracterizado por pelo menos dois (2) dos seguintes "
    "sinais e sintomas: febre (mesmo que referida), calafrios, dor de garganta, dor de cabeça, tosse, coriza, "
    "distúrbios olfativos ou distúrbios gustativos.\n"
    "Em crianças: além dos itens anteriores considera-se também obstrução nasal, na ausência de outro diagnóstico "
    "específico.\n"
    "Em idosos: deve-se considerar também critérios específicos de agravamento como síncope, confusão mental, "
    "sonolência excessiva, irritabilidade e inapetência.\n"
    "Observação: Na suspeita de COVID-19, a febre pode estar ausente e sintomas gastrointestinais (diarreia) podem "
    "estar presentes.";

// A double click in a date edit writes today's date into its column.
class DuploCliqueData : public QObject {
public:
    // The owner is the Qt parent, so the filter is deleted with the edit it watches and needs no
    // other clean-up.
    DuploCliqueData(QObject* dono, std::function<void()> acao) : QObject(dono), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // Returning true consumes the double click, so the edit doesn't also handle it, for
        // instance by selecting text. Other events go on to the base class and the edit works as
        // usual.
        if (evento->type() == QEvent::MouseButtonDblClick) {
            ui::guarded(acao_);
            return true;
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    std::function<void()> acao_;
};

// Turns a code list into a radio group bound to one column. The column name also becomes the
// object name, which criaIdentificacao relies on to find its groups again. The group comes without
// a parent; the layout that takes it gives it one.
ui::DBRadioGroup* grupoCodigos(db::DataSource* fonte, const QString& coluna, const QString& titulo,
                               const covid::ListaCodigos& lista, int colunas)
{
    // The two lists run in parallel: the caption and its code must stand at the same index. For
    // Resultados(), "Positivo" and "P" are both at index 1.
    QStringList legendas, valores;
    for (const covid::OpcaoCodigo& o : lista) {
        legendas << o.legenda;
        valores << o.codigo;
    }
    auto* g = new ui::DBRadioGroup(titulo);
    g->setItems(legendas, valores);
    g->setColumns(colunas);
    g->bind(fonte, coluna);
    g->setObjectName(coluna);
    return g;
}

// A page of the form that scrolls: the area, with `pagina` the widget the page's layout goes on.
QScrollArea* paginaRolavel(QWidget*& pagina)
{
    // With setWidgetResizable the page follows the width of the view and scrolls only where its
    // minimum size doesn't fit. The area takes ownership of the page, so the caller keeps just the
    // area.
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    pagina = new QWidget;
    rolagem->setWidget(pagina);
    return rolagem;
}

}  // namespace WS_UNIDADE
}  // namespace

TCoronaVirus::TCoronaVirus(QWidget* parent) : ui::EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Corona Vírus"));
    newestFirst = true;
    // The datasets come first because setDataSource and the controls built in criaFicha and
    // criaLista need Xcovid to exist.
    criaDataSets();
    setDataSource(Xcovid);
    setKeyFields(QStringLiteral("ID"));
    NaoConfirmar->setText(QStringLiteral("NaoConfirmar"));
    PageControl->setTabText(PageControl->indexOf(TabCadastro), QStringLiteral("Ficha"));
    PageControl->setTabText(PageControl->indexOf(TabLista), QStringLiteral("Lista"));
    // The sheet comes first, then the list and the chart.
    PageControl->removeTab(PageControl->indexOf(TabCadastro));
    // removeTab takes the page out of the tabs without deleting it, so the same TabCadastro goes
    // back at index 0. Its caption has to be given again.
    PageControl->insertTab(0, TabCadastro, QStringLiteral("Ficha"));
    TabGrafico = new QWidget;
    PageControl->addTab(TabGrafico, QStringLiteral("Grafico"));
    auto* grafico = new QVBoxLayout(TabGrafico);
    Grafico = new ui::SeriesChart(TabGrafico);
    Grafico->setTitle(QStringLiteral("Grafico de acordo com diagnóstico"));
    grafico->addWidget(Grafico);
    // The page is compared by widget and not by index, so moving tabs doesn't break the test. The
    // summary is read each time the chart's tab becomes current, not when the form is built.
    // Connecting after the tabs were moved keeps those moves from reaching the handler.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl->widget(i) == TabGrafico)
            ui::guarded([this] { CarregaGrafico(); });
    });

    // Must run before the connections below: it creates BuscaCBO, BuscaMapa and BuscaProntuario,
    // which are null until then.
    criaFicha();
    criaLista();

    Auditoria = new QToolButton;
    Auditoria->setText(QStringLiteral("A"));
    Auditoria->setToolTip(QStringLiteral("Auditória - F12"));
    Auditoria->setShortcut(QKeySequence(Qt::Key_F12));
    Imprimir = new QPushButton(QStringLiteral("Imprimir"));
    // Without the picture file the button simply stays with its text.
    if (ExisteFigura(QStringLiteral("FichaAtendimento.bmp")))
        Imprimir->setIcon(QIcon(PastaFiguras() + QStringLiteral("/FichaAtendimento.bmp")));
    buttonBar()->addWidget(Imprimir);
    buttonBar()->addWidget(Auditoria);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    connect(Auditoria, &QToolButton::clicked, this, [this] { ui::guarded([this] { AuditoriaClick(); }); });
    connect(Imprimir, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImprimirClick(); }); });
    connect(BuscaCBO, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaCBOClick(); }); });
    connect(BuscaMapa, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaMapaClick(); }); });
    connect(BuscaProntuario, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { BuscaProntuarioClick(); }); });
    PageControl->setCurrentWidget(TabCadastro);
    carregaPaises();
    // Opened last because the dataset's handlers call AtualizaRegistro, which works on the sheet's
    // labels and country box. Those must exist, and the countries be loaded, before a row is
    // shown.
    covid->open();
    updateButtons();
}

void TCoronaVirus::criaDataSets()
{
    // All three datasets share the Fatura connection and its transaction. The form is their parent
    // and deletes them.
    const auto& c = Dados->conexoes();
    covid = new db::DataSet(c.Fatura, c.TransFatura, this);
    covid->setObjectName(QStringLiteral("covid"));
    // The left joins keep a notification in the list even when its attendance or patient row isn't
    // found; A_NOME is then null.
    covid->sql().setLines({
        QStringLiteral("SELECT COVID.*, PACIENTE.A_NOME FROM COVID"),
        QStringLiteral("LEFT JOIN CPS1 ON (CPS1.CODIGOCPS = COVID.CODIGOCPS)"),
        QStringLiteral("LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)"),
        QStringLiteral("ORDER BY COVID.ID DESC"),
    });
    // The query joins three tables, so the table to write and its key are named here: edits go to
    // COVID by ID, and A_NOME is there only to be shown. New IDs come from the generator
    // GEN_COVID.
    covid->setUpdateTable(QStringLiteral("COVID"), QStringLiteral("ID"));
    covid->setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_COVID"));
    Xcovid = new db::DataSource(covid, this);

    CBO = new db::DataSet(c.Fatura, c.TransFatura, this);
    CBO->setObjectName(QStringLiteral("CBO"));
    // Takes one occupation at a time through the CODIGO parameter; DESCRICAO is renamed to DESCR,
    // the name a reader of this dataset must use.
    CBO->sql().setLines({QStringLiteral("SELECT CODIGO, DESCRICAO AS DESCR FROM CBOSUS"),
                         QStringLiteral("WHERE CODIGO = :CODIGO")});

    Resumo = new db::DataSet(c.Fatura, c.TransFatura, this);
    Resumo->setObjectName(QStringLiteral("Resumo"));
    // The CASE is built from Classificacoes(), one line per code, such as "when '1' then
    // 'Descartado'", so the chart follows the list. Captions go in as SQL literals and must
    // therefore contain no apostrophe.
    QStringList resumo{QStringLiteral("SELECT classificacao,"), QStringLiteral("case classificacao")};
    for (const covid::OpcaoCodigo& o : covid::Classificacoes())
        resumo << QStringLiteral("  when '%1' then '%2'").arg(o.codigo, o.legenda);
    // Null and codes outside the list fall into 'em branco'. Grouping by the raw code as well as
    // the caption means that null and an unlisted code give two separate rows with that same
    // caption. The order is by caption, descending, not by count.
    resumo << QStringLiteral("  else 'em branco'") << QStringLiteral("end as TIPO_DE_LANCAMENTO,COUNT(*)")
           << QStringLiteral("FROM COVID") << QStringLiteral("GROUP BY 1, 2") << QStringLiteral("ORDER BY 2 DESC");
    Resumo->sql().setLines(resumo);

    // Field settings are made after each open, once the fields can be looked up by name. Handlers
    // on fields belong here and not next to the SQL above.
    covid->afterOpen = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS")).required = true;
        ds.field(QStringLiteral("CODIGOCPS")).displayLabel = QStringLiteral("Atendimento");
        for (const char* data : {"NOTIFICACAO", "INICIOSINTOMA", "DATACOLETA", "ENCERRAMENTO"}) {
            db::Field& f = ds.field(QString::fromLatin1(data));
            f.displayFormat = QStringLiteral("dd/mm/yyyy");
            f.editMask = QStringLiteral("!99/99/9900;1;_");
        }
        ds.field(QStringLiteral("CBO")).onValidate = [this](db::Field& f) { validaCBO(f); };
        // Changing the attendance on the row being edited re-points the patient at once, without
        // waiting for a move to another row.
        ds.field(QStringLiteral("CODIGOCPS")).onChange = [this](db::Field&) { AtualizaRegistro(); };
        // The list shows the captions of the coded columns.
        const std::pair<const char*, const covid::ListaCodigos*> codificadas[] = {
            {"PROFSAUDE", &covid::SimNao()}, {"TIPOTESTE", &covid::TiposTeste()},
            {"RESULTADO", &covid::Resultados()}, {"CLASSIFICACAO", &covid::Classificacoes()}};
        for (const auto& [coluna, lista] : codificadas) {
            // A structured binding can't be captured portably by a lambda, hence the plain
            // pointer. It stays valid after this handler ends because it points to a static list,
            // not to the local array.
            const covid::ListaCodigos* l = lista;
            ds.field(QString::fromLatin1(coluna)).onGetText = [l](db::Field& f, QString& texto, bool exibicao) {
                // Only the displayed text is replaced; otherwise the text is left as it came, so
                // the caption is never offered as the value to edit. A code missing from the list
                // shows as it is: CLASSIFICACAO "3" shows its caption, but "8" shows "8".
                if (exibicao) {
                    const QString legenda = covid::Legenda(*l, f.asString());
                    texto = legenda.isEmpty() ? f.asString() : legenda;
                }
            };
        }
    };
    // Every move to another row goes through the same refresh as a changed attendance, so the
    // sheet's patient side follows the row.
    covid->afterScroll = [this](db::DataSet&) { AtualizaRegistro(); };
    covid->afterInsert = [this](db::DataSet& ds) {
        // Starts each box as an explicit "N" instead of null. This list repeats the columns of
        // covid::Sintomas(): a symptom added there gets its check box by itself, but its default
        // must be added here.
        for (const char* campo : {"ASSITOMATICO", "FEBRE", "DORGARGANTA", "DISPNEIA", "TOSSE", "CORIZA", "DORCABECA",
                              "DISTURBIOGUSTA", "DISTURBIOOLFA", "OUTROS"})
            ds.field(QString::fromLatin1(campo)).setValue(QStringLiteral("N"));
        // Covers CONDICAO1 to CONDICAO9, the nine entries of covid::Condicoes(); the upper limit
        // has to grow with that table.
        for (int i = 1; i <= 9; ++i)
            ds.field(QStringLiteral("CONDICAO%1").arg(i)).setValue(QStringLiteral("N"));
        Dados->CarimbaInclusao(ds, TDados::Geracao::Nova);
    };
    covid->afterEdit = [](db::DataSet& ds) { Dados->CarimbaAlteracao(ds, TDados::Geracao::Nova); };
    // The patient's fields edited on the sheet are stored with the notification: a refused
    // patient row stops the notification before anything is written.
    covid->beforePost = [this](db::DataSet&) {
        // When pacienteEmEdicao() is false the patient is left alone and just the COVID row is
        // posted.
        if (pacienteEmEdicao()) {
            ui::DataControl::updateRecords(*Dados->Paciente);
            Dados->Paciente->post();
        }
    };
}

void TCoronaVirus::criaFicha()
{
    namespace d = WS_UNIDADE;
    // Stacks the sheet from top to bottom: case definition, title, attendance strip, then the
    // inner tabs. The strip stays outside the tabs, so the attendance and sheet number remain in
    // view on all of them.
    auto* corpo = new QVBoxLayout(TabCadastro);
    auto* definicao = new QLabel(QString::fromUtf8(d::kDefinicaoCaso));
    definicao->setWordWrap(true);
    definicao->setObjectName(QStringLiteral("DefinicaoCaso"));
    corpo->addWidget(definicao);
    auto* titulo = new QLabel(QStringLiteral(
        "FICHA DE INVESTIGAÇÃO DE SG SUSPEITO DE DOENÇA PELO CORONAVÍRUS 2019 - COVID-19 (B34.2)"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    corpo->addWidget(titulo);

    auto* faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Atendimento")));
    CodigoCPS = new ui::DBEdit(Xcovid, QStringLiteral("CODIGOCPS"));
    CodigoCPS->setObjectName(QStringLiteral("CODIGOCPS"));
    // Campos is keyed by column name and holds controls of two sources, this row and the shared
    // patient. A second insert under the same name would replace the first, so the columns
    // registered must differ between the two.
    Campos.insert(QStringLiteral("CODIGOCPS"), CodigoCPS);
    faixa->addWidget(CodigoCPS);
    BuscaMapa = new QToolButton;
    BuscaMapa->setText(QStringLiteral("M"));
    BuscaMapa->setToolTip(QStringLiteral("Busca pelo Mapa de Ocupação"));
    BuscaProntuario = new QToolButton;
    BuscaProntuario->setText(QStringLiteral("P"));
    BuscaProntuario->setToolTip(QStringLiteral("Busca Prontuário"));
    faixa->addWidget(BuscaMapa);
    faixa->addWidget(BuscaProntuario);
    // Unlike NumeroFicha this label is bound to no column, so its text has to be set by code when
    // the row changes.
    NomePaciente = new QLabel;
    NomePaciente->setObjectName(QStringLiteral("NomePaciente"));
    faixa->addWidget(NomePaciente, 1);
    faixa->addWidget(new QLabel(QStringLiteral("Ficha nº")));
    NumeroFicha = new ui::DBText(Xcovid, QStringLiteral("ID"));
    NumeroFicha->setObjectName(QStringLiteral("NumeroFicha"));
    faixa->addWidget(NumeroFicha);
    corpo->addLayout(faixa);

    Abas = new QTabWidget;
    Abas->addTab(criaIdentificacao(), QStringLiteral("IDENTIFICAÇÃO"));
    Abas->addTab(criaClinicos(), QStringLiteral("DADOS CLINICOS EPIDEMIOLÓGICOS"));
    Abas->addTab(criaEncerramento(), QStringLiteral("ENCERRAMENTO"));
    // The stretch of 1 gives the inner tabs the height the other parts don't need.
    corpo->addWidget(Abas, 1);
}

QWidget* TCoronaVirus::criaIdentificacao()
{
    namespace d = WS_UNIDADE;
    QWidget* pagina = nullptr;
    QScrollArea* rolagem = d::paginaRolavel(pagina);
    auto* grade = new QGridLayout(pagina);
    // Counts the grid rows: both profession groups share row 0, since only the second one advances
    // the counter; the occupation takes row 1, the patient's data row 2, and both of these span
    // the two columns.
    int linha = 0;
    grade->addWidget(d::grupoCodigos(Xcovid, QStringLiteral("PROFSAUDE"), QStringLiteral("Profissional de saúde"),
                                     covid::SimNao(), 2),
                     linha, 0);
    grade->addWidget(d::grupoCodigos(Xcovid, QStringLiteral("PROFSEGURANCA"),
                                     QStringLiteral("Profissional de segurança"), covid::SimNao(), 2),
                     linha++, 1);
    // The groups were added without keeping a pointer, so they are found by the object name given
    // in grupoCodigos. This works because addWidget has already made them children of the page.
    for (const char* c : {"PROFSAUDE", "PROFSEGURANCA"})
        Campos.insert(QString::fromLatin1(c), pagina->findChild<QWidget*>(QString::fromLatin1(c)));

    auto* cbo = new QHBoxLayout;
    cbo->addWidget(new QLabel(QStringLiteral("CBO")));
    EditCBO = new ui::DBEdit(Xcovid, QStringLiteral("CBO"));
    EditCBO->setObjectName(QStringLiteral("CBO"));
    Campos.insert(QStringLiteral("CBO"), EditCBO);
    cbo->addWidget(EditCBO);
    BuscaCBO = new QToolButton;
    BuscaCBO->setText(QStringLiteral("..."));
    cbo->addWidget(BuscaCBO);
    DescricaoCBO = new QLabel;
    DescricaoCBO->setObjectName(QStringLiteral("DescricaoCBO"));
    cbo->addWidget(DescricaoCBO, 1);
    grade->addLayout(cbo, linha++, 0, 1, 2);

    // The patient's identification: shown from the shared patient record.
    auto* fonte = Dados->xPaciente;
    auto* ident = new QFormLayout;
    // These columns are shown as text only, so they can't be edited on this sheet. The captions
    // hold accents and are read as UTF-8, while the column names are plain Latin-1.
    const std::pair<const char*, const char*> leitura[] = {
        {"C.P.F.", "A_CPF"},   {"CNS", "MATRICULA"},       {"Mãe", "MAE"},          {"Nascimento", "NASC"},
        {"CEP", "CEP"},        {"UF", "UF"},               {"Cidade", "CIDADE"},    {"Logradouro", "ENDERECO"},
        {"Número", "NUMERO"},  {"Complemento", "COMPLEMENTO"}, {"Bairro", "BAIRRO"}, {"Telefone Celular", "CELULAR"},
        {"Telefone Contato", "TELEFONE"}};
    for (const auto& [legenda, coluna] : leitura) {
        auto* t = new ui::DBText(fonte, QString::fromLatin1(coluna));
        t->setObjectName(QString::fromLatin1(coluna));
        Campos.insert(QString::fromLatin1(coluna), t);
        ident->addRow(QString::fromUtf8(legenda), t);
    }
    PaisOrigem = new QComboBox;
    PaisOrigem->setObjectName(QStringLiteral("NACIONALIDADE"));
    PaisOrigem->setToolTip(QStringLiteral("Preenchimento não Obrigatório"));
    // activated fires when the user picks an entry, not when code sets the current one. Showing a
    // row's country therefore doesn't write it back to the patient; currentIndexChanged would.
    connect(PaisOrigem, &QComboBox::activated, this, [this](int i) { ui::guarded([this, i] { PaisEscolhido(i); }); });
    ident->addRow(QStringLiteral("País de Origem"), PaisOrigem);
    // Race, sex and ethnicity are bound to the shared patient's source, not to Xcovid. Their
    // changes land in Dados->Paciente and are posted by the beforePost handler of covid.
    auto* cor = d::grupoCodigos(fonte, QStringLiteral("COR"), QStringLiteral("Raça/COR"), covid::Racas(), 3);
    auto* sexo = d::grupoCodigos(fonte, QStringLiteral("SEXO"), QStringLiteral("Sexo"), covid::Sexos(), 2);
    auto* etnia = new ui::DBEdit(fonte, QStringLiteral("ETNIA"));
    etnia->setObjectName(QStringLiteral("ETNIA"));
    Campos.insert(QStringLiteral("COR"), cor);
    Campos.insert(QStringLiteral("SEXO"), sexo);
    Campos.insert(QStringLiteral("ETNIA"), etnia);
    ident->addRow(cor);
    ident->addRow(sexo);
    ident->addRow(QStringLiteral("Etnia"), etnia);
    // Sits among the patient's data on the page but belongs to the notification: its source is
    // Xcovid.
    auto* passaporte = new ui::DBEdit(Xcovid, QStringLiteral("PASSAPORTE"));
    passaporte->setObjectName(QStringLiteral("PASSAPORTE"));
    Campos.insert(QStringLiteral("PASSAPORTE"), passaporte);
    ident->addRow(QStringLiteral("Passaporte"), passaporte);
    grade->addLayout(ident, linha++, 0, 1, 2);
    // linha is 3 by now, an empty row below the last one; its stretch takes the spare height and
    // keeps the controls at the top.
    grade->setRowStretch(linha, 1);
    return rolagem;
}

QWidget* TCoronaVirus::criaClinicos()
{
    namespace d = WS_UNIDADE;
    QWidget* pagina = nullptr;
    QScrollArea* rolagem = d::paginaRolavel(pagina);
    auto* corpo = new QVBoxLayout(pagina);
    auto* datas = new QFormLayout;
    for (const auto& [legenda, coluna] : {std::pair{"Data da Notificação", "NOTIFICACAO"},
                                         std::pair{"Data inicio sintomas", "INICIOSINTOMA"}}) {
        auto* e = new ui::DBEdit(Xcovid, QString::fromLatin1(coluna));
        e->setObjectName(QString::fromLatin1(coluna));
        // The lambda below outlives this loop, so it captures its own copy of the column name.
        const QString c = QString::fromLatin1(coluna);
        e->installEventFilter(new d::DuploCliqueData(e, [this, c] { DataDeHoje(c); }));
        Campos.insert(c, e);
        datas->addRow(QString::fromUtf8(legenda), e);
    }
    corpo->addLayout(datas);
    // Builds a titled group with one check box per entry, filled row by row, and appends it to the
    // page. A new entry in the table needs no change here.
    const auto caixas = [&](const char* titulo, const std::vector<covid::ItemMarcado>& itens, int colunas) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo));
        auto* l = new QGridLayout(g);
        int i = 0;
        for (const covid::ItemMarcado& item : itens) {
            auto* c = new ui::DBCheckBox(QString::fromUtf8(item.legenda), Xcovid, QString::fromLatin1(item.coluna));
            c->setObjectName(QString::fromLatin1(item.coluna));
            Campos.insert(QString::fromLatin1(item.coluna), c);
            // Row and column come from the running index: with 5 columns, DISPNEIA at index 6 goes
            // to row 1, column 1. colunas must be above zero.
            l->addWidget(c, i / colunas, i % colunas);
            ++i;
        }
        corpo->addWidget(g);
    };
    caixas("Sintomas", covid::Sintomas(), 5);
    auto* outros = new QFormLayout;
    // The free text has a column of its own, OUTROSSINTOMAS, apart from the OUTROS check box; the
    // two are bound separately.
    auto* outrosSintomas = new ui::DBEdit(Xcovid, QStringLiteral("OUTROSSINTOMAS"));
    outrosSintomas->setObjectName(QStringLiteral("OUTROSSINTOMAS"));
    Campos.insert(QStringLiteral("OUTROSSINTOMAS"), outrosSintomas);
    outros->addRow(QStringLiteral("Outros"), outrosSintomas);
    corpo->addLayout(outros);
    // Two to a row: the conditions' long captions three to a row are wider than a laptop's
    // screen.
    caixas("Condições", covid::Condicoes(), 2);
    corpo->addStretch();
    return rolagem;
}

QWidget* TCoronaVirus::criaEncerramento()
{
    namespace d = WS_UNIDADE;
    QWidget* pagina = nullptr;
    QScrollArea* rolagem = d::paginaRolavel(pagina);
    auto* corpo = new QVBoxLayout(pagina);
    // Adds one date edit in a form layout of its own, so that dates can stand between the radio
    // groups. The double click puts today's date in through DataDeHoje, as on the clinical page.
    const auto data = [&](const char* legenda, const char* coluna) {
        auto* l = new QFormLayout;
        auto* e = new ui::DBEdit(Xcovid, QString::fromLatin1(coluna));
        const QString c = QString::fromLatin1(coluna);
        e->setObjectName(c);
        e->installEventFilter(new d::DuploCliqueData(e, [this, c] { DataDeHoje(c); }));
        Campos.insert(c, e);
        l->addRow(QString::fromUtf8(legenda), e);
        corpo->addLayout(l);
    };
    const auto grupo = [&](const char* coluna, const char* titulo, const covid::ListaCodigos& lista, int colunas) {
        auto* g = d::grupoCodigos(Xcovid, QString::fromLatin1(coluna), QString::fromUtf8(titulo), lista, colunas);
        Campos.insert(QString::fromLatin1(coluna), g);
        corpo->addWidget(g);
    };
    // Both helpers append to the page as they are called, so the order of these calls is the order
    // on the screen.
    grupo("ESTADOTESTE", "Estado do Teste", covid::EstadosTeste(), 4);
    data("Data da Coleta do Teste", "DATACOLETA");
    grupo("TIPOTESTE", "Tipo do teste", covid::TiposTeste(), 3);
    grupo("RESULTADO", "Resultado do Teste", covid::Resultados(), 3);
    grupo("CLASSIFICACAO", "Classificação final", covid::Classificacoes(), 3);
    grupo("EVOLUCAO", "Evolução do Caso", covid::Evolucoes(), 4);
    data("Data de encerramento", "ENCERRAMENTO");
    corpo->addWidget(new QLabel(QStringLiteral("Informações complementares e observações")));
    auto* obs = new ui::DBMemo(Xcovid, QStringLiteral("OBSERVACAO"));
    obs->setObjectName(QStringLiteral("OBSERVACAO"));
    Campos.insert(QStringLiteral("OBSERVACAO"), obs);
    // The memo takes the height left over, which is why this page ends without an empty stretch.
    corpo->addWidget(obs, 1);
    return rolagem;
}

void TCoronaVirus::criaLista()
{
    // The columns name fields of covid, the joined A_NOME included. PROFSAUDE, TIPOTESTE,
    // RESULTADO and CLASSIFICACAO show captions through the onGetText handlers set in
    // criaDataSets; another coded column added here would show its bare code until it is listed
    // there too.
    Grid->addColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50);
    Grid->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 80);
    Grid->addColumn(QStringLiteral("PROFSAUDE"), QStringLiteral("Prof. Saúde"), 70);
    Grid->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome Paciente"), 250);
    Grid->addColumn(QStringLiteral("DATACOLETA"), QStringLiteral("Data coleta"), 80);
    Grid->addColumn(QStringLiteral("TIPOTESTE"), QStringLiteral("Tipo de teste"), 160);
    Grid->addColumn(QStringLiteral("RESULTADO"), QStringLiteral("Resultado"), 100);
    Grid->addColumn(QStringLiteral("CLASSIFICACAO"), QStringLiteral("Classif."), 160);
    Grid->addColumn(QStringLiteral("ENCERRAMENTO"), QStringLiteral("Encerramento"), 80);
    PintaLinhaGrid(*Grid);
}

TCoronaVirus::~TCoronaVirus()
{
    // The kept-window record outlives the form, so it must drop its pointer here, or Instancia and
    // Mostra could go on using a deleted form.
    ui::KeptSubWindow<TCoronaVirus>::of().forget(this);
}

TCoronaVirus* TCoronaVirus::Instancia()
{
    // Only reads the record: it doesn't create the form, which is done by Mostra.
    return ui::KeptSubWindow<TCoronaVirus>::of().form;
}

void TCoronaVirus::Mostra(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TCoronaVirus>::of();
    // The factory is for the case where no form is kept; nova tells the two cases apart for the
    // choice of show or showMaximized below.
    const bool nova = kept.ensure(area, [] { return new TCoronaVirus; });
    TCoronaVirus* janela = kept.form;
    // Taken again on every call, so the form follows the window the record holds now.
    janela->janela_ = kept.window;
    // Runs before the window is shown, so rights and list are settled by the time the user sees
    // it. It runs even when there is no subwindow; only the showing is skipped then.
    janela->FormActivate();
    if (!janela->janela_)
        return;
    if (nova)
        janela->janela_->show();
    else
        janela->janela_->showMaximized();
}
