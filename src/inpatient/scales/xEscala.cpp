/*
 * Runs the common form of a scoring scale: a list of a patient's earlier scorings, an entry page
 * of radio groups and, where defined, a chart of the results over time. The constructor prepares
 * the dataset and the pages; the Define methods then add items, calculated classes, grid columns
 * and the chart, and Abre or Mostra loads the rows. Scales share one table, told apart by TIPO.
 * The dataset's state drives the pages through EstadoMudou, while its insert, edit and post events
 * fill the row and compute RESULTADO from the items.
 */
#include "inpatient/scales/xEscala.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/SeriesChart.h"

namespace {
namespace WS_UNIDADE {

// Index, counted from 0, of the WHERE line in the three-line SQL set by ConfiguraDados. Abre
// replaces that line alone, so SELECT, WHERE and ORDER BY must keep their places.
constexpr int kLinhaCondicao = 1;

// The two forms name different parameters, so the caller must bind the one that belongs to the
// form it chose.
QString condicao(bool porAtendimento)
{
    return porAtendimento ? QStringLiteral("WHERE TIPO = :TIPO AND CODIGOCPS = :CODIGOCPS")
                          : QStringLiteral("WHERE TIPO = :TIPO AND CODIGOPAC = :CODIGOPAC");
}

}  // namespace WS_UNIDADE
}  // namespace

// The data comes before the screen because MontaTela binds its controls to XProtocolosMedicos,
// which ConfiguraDados creates.
TEscala::TEscala(int tipo, const QString& caption, const QString& titulo, QWidget* parent, db::Database* banco,
                 db::Transaction* transacao)
    : QDialog(parent), Tipo(tipo)
{
    setWindowTitle(caption);
    ConexaoDaEscala(banco, transacao);
    ConfiguraDados(banco, transacao);
    MontaTela(titulo);
}

TEscala::~TEscala()
{
    // The data objects are not deleted here and outlive this body. A state change while they are
    // torn down would otherwise call EstadoMudou on a form already half destroyed.
    XProtocolosMedicos->onStateChange = nullptr;
}

void TEscala::ConfiguraDados(db::Database* banco, db::Transaction* transacao)
{
    using db::FieldType;
    ProtocolosMedicos = new db::DataSet(banco, transacao, this);
    ProtocolosMedicos->setObjectName(QStringLiteral("ProtocolosMedicos"));
    // Newest first: the list shows it so, and AtualizaGrafico relies on this order to draw from
    // the oldest point on.
    ProtocolosMedicos->sql().setLines({QStringLiteral("SELECT * FROM PROTOCOLOSMEDICOS"),
                                       WS_UNIDADE::condicao(true), QStringLiteral("ORDER BY DATA DESC")});
    ProtocolosMedicos->setUpdateTable(QStringLiteral("PROTOCOLOSMEDICOS"), QStringLiteral("PROTOCOLOSMEDICOS_ID"));
    ProtocolosMedicos->setGeneratorField(QStringLiteral("PROTOCOLOSMEDICOS_ID"),
                                         QStringLiteral("GEN_PROTOCOLOSMEDICOS_ID"));
    db::Field& data = ProtocolosMedicos->addField(QStringLiteral("DATA"), FieldType::DateTime);
    data.displayLabel = QStringLiteral("Data/Hora");
    data.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    ProtocolosMedicos->addField(QStringLiteral("RESULTADO"), FieldType::Integer).displayLabel =
        QStringLiteral("Resultado");
    // Must be in place before AposInclusao is called, since that method wraps the handler it finds
    // here.
    ProtocolosMedicos->afterInsert = [this](db::DataSet& ds) { NovoRegistro(ds); };
    ProtocolosMedicos->afterEdit = [this](db::DataSet& ds) { Alteracao(ds); };
    ProtocolosMedicos->beforePost = [this](db::DataSet& ds) { AntesDeGravar(ds); };
    // Goes through classes_ at each calculation, so classes added later by DefineClasse are filled
    // without touching this handler.
    ProtocolosMedicos->onCalcFields = [this](db::DataSet& ds) {
        for (const auto& [campo, texto] : classes_)
            ds.field(campo).setValue(texto(ds));
    };
    XProtocolosMedicos = new db::DataSource(ProtocolosMedicos, this);
    XProtocolosMedicos->onStateChange = [this](db::DataSource&) { EstadoMudou(); };
}

void TEscala::MontaTela(const QString& titulo)
{
    auto* layout = new QVBoxLayout(this);
    // Has to run first: the pages and buttons used below are not created in this method.
    MontaProtocolo(this, layout, XProtocolosMedicos, QStringLiteral("PROTOCOLOSMEDICOS_ID"), QStringLiteral("DATA"));

    // The page's layout is title, stretch, result. DefineItens counts on it when it inserts the
    // items at position 1, right after the title.
    cadastro_ = new QVBoxLayout(TabSheet1);
    Titulo = new QLabel(titulo, TabSheet1);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->setAlignment(Qt::AlignCenter);
    cadastro_->addWidget(Titulo);
    auto* resultado = new QHBoxLayout;
    resultado->addWidget(new QLabel(QStringLiteral("Resultado: "), TabSheet1));
    Resultado = new ui::DBText(XProtocolosMedicos, QStringLiteral("RESULTADO"), TabSheet1);
    Resultado->setObjectName(QStringLiteral("Resultado"));
    resultado->addWidget(Resultado, 1);
    // Holds the result at the bottom while there are no items; DefineItens takes its stretch away.
    cadastro_->addStretch(1);
    cadastro_->addLayout(resultado);

    MostraCadastro(false);
    PageControl1->setCurrentWidget(TabSheet2);
    Estado->setText(QStringLiteral("Navegando..."));
    for (QWidget* b : std::initializer_list<QWidget*>{Button1, Button2, Button3, Button4, Incluir, Alterar, Excluir,
                                                      Confirmar, NaoConfirmar})
        b->setEnabled(false);

    // A confirmed scoring brings the list back and puts the entry page away.
    ui::connect(Protocolo, &ui::EntryForm::saved, this, [this] {
        // The list is selected before the entry tab is hidden, so the page going away is not the
        // current one. With cadastroVisivel the tab stays.
        PageControl1->setCurrentWidget(TabSheet2);
        if (!cadastroVisivel)
            MostraCadastro(false);
    });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        // The form opened on the list, at the list's size: the entry page takes the room
        // its items need, as far as the screen has it.
        if (PageControl1->currentWidget() == TabSheet1)
            ui::growWindowToShow(rolagemItens_);
        // TabSheet3 is made by DefineGrafico, so a scale without a chart must pass the first test
        // without a match. The chart is reloaded on each visit to its page and so shows scorings
        // saved in between.
        const bool grafico = TabSheet3 && PageControl1->currentWidget() == TabSheet3;
        if (grafico)
            AtualizaGrafico();
        // The bottom band is away while the chart shows.
        for (QWidget* b : std::initializer_list<QWidget*>{Estado, Button1, Button2, Button3, Button4, Incluir, Alterar,
                                                          Excluir, Confirmar, NaoConfirmar})
            b->setVisible(!grafico);
    });
}

// ---------------------------------------------------------------- configuration

ui::DBRadioGroup* CriaItemEscala(const ItemEscala& item, db::DataSet& dados, db::DataSource& fonte, QWidget* pai)
{
    // A field already declared for the column is reused with its own type; otherwise an integer
    // one is added. Either way it becomes required.
    db::Field* declarado = dados.findField(item.coluna);
    db::Field& campo = declarado ? *declarado : dados.addField(item.coluna, db::FieldType::Integer);
    // An unanswered item would store a score that no patient can have.
    campo.required = true;
    campo.displayLabel = item.titulo;
    // Parallel lists: the caption at a position is what the user sees, the number at the same
    // position is what the column stores.
    QStringList legendas, valores;
    for (const OpcaoEscala& o : item.opcoes) {
        legendas << o.legenda;
        valores << QString::number(o.valor);
    }
    auto* grupo = new ui::DBRadioGroup(item.titulo, pai);
    grupo->setObjectName(item.nome);
    grupo->setItems(legendas, valores);
    grupo->bind(&fonte, item.coluna);
    return grupo;
}

// The type given counts only when the column has no field yet; an existing field keeps its own.
// The box stores "1" or "0".
ui::DBCheckBox* CriaCaixaEscala(const QString& legenda, const QString& coluna, db::DataSet& dados, db::DataSource& fonte,
                                QWidget* pai, db::FieldType tipo)
{
    if (!dados.findField(coluna))
        dados.addField(coluna, tipo);
    auto* caixa = new ui::DBCheckBox(legenda, &fonte, coluna, pai);
    caixa->setObjectName(coluna);
    caixa->valueChecked = QStringLiteral("1");
    caixa->valueUnchecked = QStringLiteral("0");
    return caixa;
}

void TEscala::AposInclusao(std::function<void(db::DataSet&)> passo)
{
    // Copies the current handler and calls it first, so passo finds the row already filled by
    // NovoRegistro and may overwrite its values. Repeated calls nest, and the steps run in the
    // order they were added.
    const auto inclusao = ProtocolosMedicos->afterInsert;
    ProtocolosMedicos->afterInsert = [inclusao, passo = std::move(passo)](db::DataSet& ds) {
        inclusao(ds);
        passo(ds);
    };
}

// Builds the entry page from the scale's items and sets how RESULTADO is obtained. The focado
// index refers to the order of itens, which is also the order of Itens.
void TEscala::DefineItens(const QList<ItemEscala>& itens, Pontuacao pontuacao, int focado, int colunas)
{
    pontuacao_ = pontuacao;
    focado_ = focado;
    // The items' columns wrap within the screen's width and scroll up and down inside the
    // form, so that the form and its commands fit a small screen.
    auto* rolagem = new QScrollArea(TabSheet1);
    rolagem->setObjectName(QStringLiteral("RolagemItens"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    auto* itensTela = new QWidget;
    auto* linha = new ui::FlowLayout(itensTela);
    rolagem->setWidget(itensTela);
    QVBoxLayout* coluna = nullptr;
    // Items per column, rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3, laid out as 3, 3
    // and 1. Rounding can leave fewer columns than asked: 4 items in 3 columns give 2 each, so two
    // columns. The value of colunas must be at least 1, as it divides.
    const int porColuna = std::max<int>(1, int((itens.size() + colunas - 1) / colunas));
    for (int i = 0; i < itens.size(); ++i) {
        const ItemEscala& item = itens.at(i);
        if (i % porColuna == 0) {
            auto* caixaColuna = new QWidget(itensTela);
            coluna = new QVBoxLayout(caixaColuna);
            coluna->setContentsMargins(0, 0, 0, 0);
            linha->addWidget(caixaColuna);
        }
        ui::DBRadioGroup* grupo = CriaItemEscala(item, *ProtocolosMedicos, *XProtocolosMedicos, TabSheet1);
        db::Field& campo = ProtocolosMedicos->field(item.coluna);
        // The score on screen follows every choice while a scoring is being made.
        if (pontuacao == Pontuacao::SomaAoClicar)
            campo.onChange = [this](db::Field&) {
                // RESULTADO is written only while the row is being inserted or edited; a change in
                // another state leaves it alone.
                const db::State s = ProtocolosMedicos->state();
                if (s == db::State::Insert || s == db::State::Edit)
                    CalculaResultado();
            };
        coluna->addWidget(grupo);
        Itens << grupo;
    }
    // Position 1 lies between the title and the stretch; the factor 1 lets the scroll area grow
    // with the page.
    cadastro_->insertWidget(1, rolagem, 1);
    // The items take the room the page has to spare, not the stretch under them.
    for (int i = 0; i < cadastro_->count(); ++i)
        if (cadastro_->itemAt(i)->spacerItem())
            cadastro_->setStretch(i, 0);
    rolagemItens_ = rolagem;
    ui::keepFocusInSight();
}

void TEscala::DefineClasse(const QString& campo, int tamanho, const QString& rotulo,
                           std::function<QString(db::DataSet&)> texto)
{
    // A calculated field lives in the dataset alone and is not a column of the table. The text
    // function is kept in classes_ and gets the row being calculated.
    db::Field& f = ProtocolosMedicos->addField(campo, db::FieldType::String, tamanho, db::FieldKind::Calculated);
    f.displayLabel = rotulo;
    classes_.append({campo, std::move(texto)});
}

void TEscala::DefineColunas(const QStringList& campos)
{
    for (const QString& c : campos)
        DBGrid1->addColumn(c);
}

void TEscala::PintaLinhasImpares()
{
    // The row index starts at 0, so the first, third and fifth rows are painted. The text colour
    // is set along with the light background to stay readable under a dark theme.
    DBGrid1->setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        if ((linha + 1) % 2 == 1) {
            estilo.background = QColor(0xBF, 0xE4, 0xF2);
            estilo.foreground = Qt::black;
        }
    });
}

// Only creates the page and an empty chart; the points are loaded when the page is selected.
void TEscala::DefineGrafico(const QString& pagina, const QString& titulo)
{
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto* l = new QVBoxLayout(TabSheet3);
    Grafico = new ui::SeriesChart(TabSheet3);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Grafico->setTitle(titulo);
    l->addWidget(Grafico);
    PageControl1->addTab(TabSheet3, pagina);
}

// ---------------------------------------------------------------- opening

bool TEscala::Abre()
{
    namespace d = WS_UNIDADE;
    // Closed before the SQL and its parameters change, so that the next open runs the new query. A
    // failed call therefore leaves the dataset closed.
    ProtocolosMedicos->close();
    // The attendance wins when both codes are set, and CodigoPAC is then replaced by that
    // attendance's patient, so NovoRegistro stores a matching pair.
    if (CodigoCPS > 0) {
        ProtocolosMedicos->sql().setLine(d::kLinhaCondicao, d::condicao(true));
        ProtocolosMedicos->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
        CodigoPAC = PacienteDoAtendimento(*ProtocolosMedicos, CodigoCPS);
    } else if (CodigoPAC <= 0) {
        ui::Dialogs::error(QStringLiteral("Escala não pode ser exibida pois o paciente não foi selecionado!"));
        return false;
    } else {
        ProtocolosMedicos->sql().setLine(d::kLinhaCondicao, d::condicao(false));
        ProtocolosMedicos->param(QStringLiteral("CODIGOPAC")).setValue(CodigoPAC);
    }
    // Bound after the WHERE line is settled; both forms of the condition carry TIPO.
    ProtocolosMedicos->param(QStringLiteral("TIPO")).setValue(Tipo);
    ProtocolosMedicos->open();
    MostraCadastro(cadastroVisivel);
    PageControl1->setCurrentWidget(TabSheet2);
    // Puts the page in step with the freshly opened state, whatever was showing when the form was
    // last closed.
    EstadoMudou();
    return true;
}

int TEscala::Mostra()
{
    // Without an attendance or a patient the form is not shown; the caller gets the same result as
    // from a dismissed dialog.
    if (!Abre())
        return QDialog::Rejected;
    return ui::Modal::exec(*this);
}

// ---------------------------------------------------------------- the row

void TEscala::NovoRegistro(db::DataSet& ds)
{
    // TIPO and the two codes are the columns Abre filters by; without them the new row would be
    // missing from the list at the next opening.
    ds.field(QStringLiteral("TIPO")).setValue(Tipo);
    ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    ds.field(QStringLiteral("CODIGOPAC")).setValue(CodigoPAC);
    if (ligaAvaliacao)
        ds.field(QStringLiteral("AVALIACAOENF_ID")).setValue(AvaliacaoEnf);
    ds.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    if (Dados)
        Dados->CarimbaInclusao(ds, TDados::Geracao::Antiga);
}

void TEscala::Alteracao(db::DataSet& ds)
{
    if (Dados)
        Dados->CarimbaAlteracao(ds, TDados::Geracao::Antiga);
}

void TEscala::AntesDeGravar(db::DataSet&)
{
    // The sum is taken again at posting, because in modes other than SomaAoClicar no choice has
    // updated it. With Escolha, RESULTADO is stored as it stands.
    if (pontuacao_ != Pontuacao::Escolha)
        CalculaResultado();
}

// Keeps an unanswered item apart from one answered with 0: null and blank text give no value, "0"
// gives 0.
std::optional<int> TEscala::ValorItem(const db::Field& campo)
{
    if (campo.isNull() || campo.asString().trimmed().isEmpty())
        return std::nullopt;
    return campo.asInteger();
}

void TEscala::CalculaResultado()
{
    int soma = 0;
    bool vazio = false;
    // Answers 3, empty and 2 add up to 5. With SomaAnulavel the one gap clears RESULTADO instead;
    // in the other modes the 5 is stored.
    for (ui::DBRadioGroup* item : Itens) {
        const std::optional<int> v = ValorItem(ProtocolosMedicos->field(item->dataField()));
        vazio = vazio || !v;
        soma += v.value_or(0);
    }
    db::Field& resultado = ProtocolosMedicos->field(QStringLiteral("RESULTADO"));
    if (vazio && pontuacao_ == Pontuacao::SomaAnulavel)
        resultado.clear();
    else
        resultado.setValue(soma);
}

// ---------------------------------------------------------------- states and pages

void TEscala::MostraCadastro(bool visivel)
{
    // Hides the tab only; the page, its controls and their bindings remain, so showing it again
    // needs no rebuilding.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), visivel);
}

void TEscala::FocaItem()
{
    // An index outside the list, such as a negative one, means no item takes the focus; a group
    // without a first button is passed over too.
    if (focado_ >= 0 && focado_ < Itens.size() && Itens.at(focado_)->button(0))
        Itens.at(focado_)->setFocus();
}

void TEscala::EstadoMudou()
{
    const db::State s = ProtocolosMedicos->state();
    // In this mode the state only ever brings the entry page forward; returning to the list is
    // left to the saved signal or the user, and the tab's visibility is untouched.
    if (!paginaSegueEstado) {
        if (s == db::State::Insert || s == db::State::Edit)
            PageControl1->setCurrentWidget(TabSheet1);
        return;
    }
    if (s == db::State::Insert || s == db::State::Edit) {
        // The tab may be hidden at this point, so it is shown first, then selected, and the focus
        // goes to an item last.
        MostraCadastro(true);
        PageControl1->setCurrentWidget(TabSheet1);
        FocaItem();
        return;
    }
    // Reached after opening, posting and cancelling alike. The entry tab is hidden only if
    // cancelaMostraLista is set and cadastroVisivel is not; other states leave the pages as they
    // are.
    if (s == db::State::Browse) {
        PageControl1->setCurrentWidget(TabSheet2);
        if (cancelaMostraLista && !cadastroVisivel)
            MostraCadastro(false);
    }
}

void TEscala::AtualizaGrafico()
{
    if (!Grafico)
        return;
    QList<QPointF> pontos;
    db::DataSet& ds = *ProtocolosMedicos;
    if (ds.active()) {
        // Walks the list from the last row to the first, turning newest-first into oldest-first:
        // with three rows it reads 2, 1, 0, and the line runs forward in time.
        for (int linha = ds.displayRowCount() - 1; linha >= 0; --linha)
            ds.readDisplayRow(linha, [&] {
                const db::Field& data = ds.field(QStringLiteral("DATA"));
                const db::Field& resultado = ds.field(QStringLiteral("RESULTADO"));
                // A row lacking its date or its result is left out; plotting it as 0 would draw a
                // false drop.
                if (!data.isNull() && !resultado.isNull())
                    pontos << QPointF(double(data.asDateTime().toMSecsSinceEpoch()), resultado.asInteger());
            });
    }
    // Cleared first, or each visit to the page would add another line on top of the last. A closed
    // dataset gives an empty series.
    Grafico->clear();
    Grafico->addSeries(windowTitle(), ui::SeriesChart::Kind::Line, pontos);
}
