/*
 * Builds the window for blood requests and the compatibility tests of their patient, and ties its
 * controls to two data sets. Sangue holds the request and Compat the tests, both on the same
 * connection and transaction. Moving to another request, or changing its attendance or
 * professional, refreshes the names shown; CodigoPac then decides which patient a new test is
 * posted for. Hooks on the data sets do the checking and committing, so they are set before Sangue
 * is opened at the end of the constructor. Mostra keeps a single window and reuses it.
 */
#include "support/blood/xCadSangue.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/KeptSubWindow.h"
#include "support/blood/xFiltroAgenciaTransf.h"
#include "support/blood/xRelCompatSangue.h"

namespace {
namespace WS_UNIDADE {

// Enter in a box of the request moves to the next control; F1 in a code box opens its picker.
class TeclaF1 : public QObject {
public:
    TeclaF1(QObject* pai, std::function<void()> f = {}) : QObject(pai), f_(std::move(f)) {}
    // Returning true swallows the key, so Enter does not also reach the box or a default button;
    // keys not handled here go on as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Without a function F1 is not taken and follows its normal course.
        if (tecla == Qt::Key_F1 && f_) {
            // Guarded because an exception must not escape from an event handler into Qt's event
            // loop.
            ui::guarded(f_);
            return true;
        }
        // Return is the main key and Enter the one on the keypad. isWidgetType makes the cast
        // below valid.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && o->isWidgetType()) {
            ui::focusNextInput(static_cast<QWidget*>(o));
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

// A double click on the help button cancels, as "Cancelar" does.
class DuploCliqueCancela : public QObject {
public:
    DuploCliqueCancela(QObject* pai, std::function<void()> f) : QObject(pai), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Qt delivers the first press and release of a double click as an ordinary click, so the
        // button's `clicked` has already fired when this runs. Swallowing the event keeps the
        // second press from the button.
        if (e->type() == QEvent::MouseButtonDblClick) {
            ui::guarded(f_);
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

// The label is made without a parent; the layout it is added to gives it one, and with it an
// owner.
QLabel* rotulo(const QString& nome, const QString& texto = {})
{
    auto* l = new QLabel(texto);
    l->setObjectName(nome);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

TCad_Sangue::TCad_Sangue(QWidget* parent) : ui::EntryForm(parent)
{
    namespace x = WS_UNIDADE;
    setWindowTitle(QStringLiteral("Agência Transfusional"));
    const auto& c = Dados->conexoes();
    Sangue = new db::DataSet(c.Fatura, c.TransFatura, this);
    Sangue->setObjectName(QStringLiteral("SANGUE"));
    // The empty third line, index 2, is the place kept for the condition that picks a request;
    // adding lines above it would move that index.
    Sangue->sql().setLines({QStringLiteral("SELECT *"), QStringLiteral("FROM SANGUE"), QString()});
    Sangue->setUpdateTable(QStringLiteral("SANGUE"), QStringLiteral("CODIGO"));
    Sangue->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_SANGUE"));
    xSangue = new db::DataSource(Sangue, this);
    setDataSource(xSangue);
    setKeyFields(QStringLiteral("CODIGO"));
    cancelQuestion = QStringLiteral("Cancelar Atualizações no Registro?");

    Compat = new db::DataSet(c.Fatura, c.TransFatura, this);
    Compat->setObjectName(QStringLiteral("COMPATSANGUE"));
    // The tests are selected by patient and not by request, so two requests for one patient show
    // the same rows.
    Compat->sql().setLines({QStringLiteral("SELECT * FROM COMPATSANGUE compatsangue"),
                            QStringLiteral("where compatsangue.codigopac = :codigopac"),
                            QStringLiteral("ORDER BY compatsangue.CODIGO")});
    Compat->setUpdateTable(QStringLiteral("COMPATSANGUE"), QStringLiteral("CODIGO"));
    Compat->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_COMPATSANGUE"));
    xCompat = new db::DataSource(Compat, this);

    // With the tab bar hidden the user cannot switch pages, so the form stays on TabCadastro.
    PageControl->tabBar()->hide();
    PageControl->setCurrentWidget(TabCadastro);
    auto* corpo = new QVBoxLayout(TabCadastro);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Número")));
    auto* numero = new ui::DBEdit(xSangue, QStringLiteral("CODIGO"));
    numero->setObjectName(QStringLiteral("CODIGO"));
    // Read-only because the number is the key, which comes from the generator GEN_SANGUE set
    // above.
    numero->setReadOnly(true);
    topo->addWidget(numero);
    BotaoBusca = new QToolButton;
    BotaoBusca->setObjectName(QStringLiteral("BotaoBusca"));
    BotaoBusca->setText(QStringLiteral("..."));
    BotaoBusca->setToolTip(QStringLiteral("Busca pelo Codigo   F6"));
    BotaoBusca->setShortcut(QKeySequence(Qt::Key_F6));
    topo->addWidget(BotaoBusca);
    BotaoAjuda = new QToolButton;
    BotaoAjuda->setObjectName(QStringLiteral("BotaoAjuda"));
    BotaoAjuda->setText(QStringLiteral("?"));
    // The filter is a child of the button it watches, so it is freed together with it.
    BotaoAjuda->installEventFilter(new x::DuploCliqueCancela(BotaoAjuda, [this] { cancel(); }));
    topo->addWidget(BotaoAjuda);
    topo->addStretch();
    corpo->addLayout(topo);

    auto* pedido = new QGridLayout;
    pedido->addWidget(new QLabel(QStringLiteral("Data")), 0, 0);
    auto* data = new ui::DBEdit(xSangue, QStringLiteral("DATA"));
    data->setObjectName(QStringLiteral("DATA"));
    // No picker for the date: here the filter only makes Enter move on.
    data->installEventFilter(new x::TeclaF1(data));
    pedido->addWidget(data, 1, 0);
    pedido->addWidget(new QLabel(QStringLiteral("Prontuário")), 0, 1);
    Prontuario = new ui::DBEdit(xSangue, QStringLiteral("CODIGOCPS"));
    Prontuario->setObjectName(QStringLiteral("CODIGOCPS"));
    Prontuario->setToolTip(QStringLiteral("Espaço p/ Ultimo Cadastro"));
    // F1 and the button beside the box lead to the same BuscaProntuario, so a change there serves
    // both.
    Prontuario->installEventFilter(new x::TeclaF1(Prontuario, [this] { BuscaProntuario(); }));
    pedido->addWidget(Prontuario, 1, 1);
    BuscaProntuarioBotao = new QPushButton(QStringLiteral("Busca Prontuário"));
    pedido->addWidget(BuscaProntuarioBotao, 1, 2);
    NomePaciente = x::rotulo(QStringLiteral("NomePaciente"));
    pedido->addWidget(NomePaciente, 1, 3);
    pedido->addWidget(new QLabel(QStringLiteral("Profissional")), 2, 1);
    Profissional = new ui::DBEdit(xSangue, QStringLiteral("A_MEDICOS"));
    Profissional->setObjectName(QStringLiteral("A_MEDICOS"));
    Profissional->setToolTip(QStringLiteral("Espaço p/ Ultimo Cadastro"));
    Profissional->installEventFilter(new x::TeclaF1(Profissional, [this] { BuscaProfissional(); }));
    pedido->addWidget(Profissional, 3, 1);
    BuscaProfissionalBotao = new QPushButton(QStringLiteral("Busca Profissional"));
    pedido->addWidget(BuscaProfissionalBotao, 3, 2);
    NomeProfissional = x::rotulo(QStringLiteral("NomeProfissional"));
    pedido->addWidget(NomeProfissional, 3, 3);
    auto* acao = new ui::DBRadioGroup(QStringLiteral(" Ação "));
    acao->setObjectName(QStringLiteral("TRANSFUSAO"));
    // The second list holds the stored values in the order of the captions: "Transfusão Imediata"
    // writes "0" to TRANSFUSAO and "Reserva de cirurgia" writes "1". Reordering one list without
    // the other would change the meaning of saved requests.
    acao->setItems({QStringLiteral("Transfusão Imediata"), QStringLiteral("Reserva de cirurgia")},
                   {QStringLiteral("0"), QStringLiteral("1")});
    acao->bind(xSangue, QStringLiteral("TRANSFUSAO"));
    // Starts at row 0, column 4 and spans four rows, so the group stands beside both pairs of
    // label and box.
    pedido->addWidget(acao, 0, 4, 4, 1);
    corpo->addLayout(pedido);

    GridTestes = new ui::DBGrid;
    GridTestes->setObjectName(QStringLiteral("GridTestes"));
    GridTestes->setDataSource(xCompat);
    // One row per grid column: field, heading, width and allowed choices. A new column needs only
    // a new row here. Headings are read as UTF-8 because of their accents, field names as Latin-1.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
        QStringList escolhas;
    } colunas[] = {{"DATA", "Data", 80, {}},          {"BOLSA", "Bolsa", 70, {}},
                   {"VALIDADE", "Validade", 80, {}},  {"GRUPO", "Grupo", 50, {}},
                   {"RH", "Rh", 40, {QStringLiteral("+"), QStringLiteral("-")}},
                   {"HC", "Hc", 50, {}},              {"PAI", "PAI", 50, {}},
                   {"TA", "TA", 40, {}},              {"GRAUS", "37 C", 40, {}},
                   {"AGM", "AGM", 40, {}},
                   {"COMPATIVEL", "COMP", 60, {QStringLiteral("SIM"), QStringLiteral("NÃO")}},
                   {"HEMACIAS", "Hemácias", 60, {}},  {"PLASMA", "Plasma", 60, {}},
                   {"PLAQUETA", "Plaqueta", 60, {}}};
    for (const auto& col : colunas) {
        ui::GridColumn& g =
            GridTestes->addColumn(QString::fromLatin1(col.campo), QString::fromUtf8(col.titulo), col.largura);
        // Empty for most columns; RH offers "+" and "-", COMPATIVEL offers "SIM" and "NÃO".
        g.pickList = col.escolhas;
    }
    // The stretch of 1 gives the grid the spare height when the window grows.
    corpo->addWidget(GridTestes, 1);
    auto* painel = new QGroupBox(QStringLiteral("Teste de Compatibilidade"));
    auto* lp = new QHBoxLayout(painel);
    lp->addWidget(new QLabel(QStringLiteral("Fator RH.......:")));
    lp->addWidget(FatorRH = x::rotulo(QStringLiteral("FatorRH")));
    lp->addWidget(new QLabel(QStringLiteral("Grupo Sang.:")));
    lp->addWidget(GrupoSang = x::rotulo(QStringLiteral("GrupoSang")));
    lp->addStretch();
    corpo->addWidget(painel);

    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"));
    BotaoImprimir->setObjectName(QStringLiteral("BotaoImprimir"));
    BotaoImprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    FiguraDoBotao(BotaoImprimir, QStringLiteral("FichaAtendimento.bmp"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"));
    BotaoFiltro = new QPushButton(QStringLiteral("Filtro"));
    buttonBar()->addWidget(BotaoImprimir);
    buttonBar()->addWidget(DiretoImpressora);
    buttonBar()->addWidget(BotaoFiltro);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    Incluir->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    Alterar->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    Confirmar->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    NaoConfirmar->setShortcut(QKeySequence(Qt::Key_Escape));

    // Takes QAbstractButton so that tool buttons and push buttons share one way of connecting, and
    // runs each handler guarded, since an exception must not pass through a Qt signal.
    const auto liga = [this](QAbstractButton* b, void (TCad_Sangue::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { ui::guarded([this, f] { (this->*f)(); }); });
    };
    liga(BotaoBusca, &TCad_Sangue::BuscaNumero);
    liga(BotaoAjuda, &TCad_Sangue::Ajuda);
    liga(BuscaProntuarioBotao, &TCad_Sangue::BuscaProntuario);
    liga(BuscaProfissionalBotao, &TCad_Sangue::BuscaProfissional);
    liga(BotaoImprimir, &TCad_Sangue::Imprimir);
    liga(BotaoFiltro, &TCad_Sangue::Filtro);

    // The check is attached at each open, so closing and reopening Sangue does not lose it.
    Sangue->afterOpen = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS")).onValidate = [this](db::Field& f) { validaAtendimento(f); };
    };
    Sangue->afterScroll = [this](db::DataSet&) {
        mostraPaciente();
        mostraProfissional();
    };
    // A null field means the change is not tied to one field, so both names are refreshed. A
    // change to DATA alone refreshes neither.
    connect(Sangue, &db::DataSet::dataChanged, this, [this](db::Field* f) {
        ui::guarded([this, f] {
            if (!f || f->fieldName() == QLatin1String("CODIGOCPS"))
                mostraPaciente();
            if (!f || f->fieldName() == QLatin1String("A_MEDICOS"))
                mostraProfissional();
        });
    });
    // The grid shows a two-digit year but the mask takes four: 05/03/2024 is typed in full and
    // displayed as 05/03/24.
    Compat->afterOpen = [](db::DataSet& ds) {
        for (const char* campo : {"DATA", "VALIDADE"}) {
            db::Field& f = ds.field(QString::fromLatin1(campo));
            f.displayFormat = QStringLiteral("dd/mm/yy");
            f.editMask = QStringLiteral("!99/99/0000;1;_");
        }
    };
    // A new test starts with the three blood products at "N" instead of null.
    Compat->onNewRecord = [](db::DataSet& ds) {
        for (const char* campo : {"HEMACIAS", "PLASMA", "PLAQUETA"})
            ds.field(QString::fromLatin1(campo)).setValue(QStringLiteral("N"));
    };
    // CODIGOPAC has no column in the grid, so the test receives its patient here, just before it
    // is written. CodigoPac must therefore already match the request on screen when a row is
    // posted.
    Compat->beforePost = [this](db::DataSet& ds) {
        // Both signs of a patient are required: with CodigoPac at 0 the test is refused even if a
        // name is still displayed.
        if (NomePaciente->text().trimmed().isEmpty() || CodigoPac <= 0)
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("É necessário selecionar um prontuário."));
        ds.field(QStringLiteral("CODIGOPAC")).setValue(CodigoPac);
    };
    // Each test posted or deleted is committed at once, without waiting for the request's
    // Confirmar. The transaction is the one Sangue was given too, so the commit takes in what is
    // pending there.
    const auto grava = [](db::DataSet& ds) { ds.transaction()->commitWork(); };
    Compat->afterPost = grava;
    Compat->afterDelete = grava;

    Sangue->open();
    if (Sangue->isEmpty())
        mostraUltimo();
    Sangue->last();
    // Called directly as well, so the names are filled in even if last() had no row to move to.
    mostraPaciente();
    mostraProfissional();
}

TCad_Sangue::~TCad_Sangue()
{
    // Tells the holder that the form is going, so that Instancia and Mostra do not work with a
    // deleted object.
    ui::KeptSubWindow<TCad_Sangue>::of().forget(this);
}

// Only looks the form up; unlike Mostra it does not create one.
TCad_Sangue* TCad_Sangue::Instancia()
{
    return ui::KeptSubWindow<TCad_Sangue>::of().form;
}

void TCad_Sangue::Mostra(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TCad_Sangue>::of();
    // The lambda is the recipe for a new form, for when none is kept; the steps below run on every
    // call, for a new form and a reused one alike.
    kept.ensure(area, [] { return new TCad_Sangue; }, Qt::FramelessWindowHint);
    // Set again on each call, so janela_ follows the window that now holds the form.
    kept.form->janela_ = kept.window;
    // Run before the window is shown, so the buttons already follow the user's rights when it
    // appears.
    kept.form->FormActivate();
    kept.showMaximized();
}
