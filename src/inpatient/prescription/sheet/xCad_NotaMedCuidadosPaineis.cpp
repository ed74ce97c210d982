// The quick buttons of the care groups (" Opções ", shown while their group has the focus),
// the oxygen flow menu, "Motora/Respiratória" with its two checks, and the rest and
// isolation boxes of the header.
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// A panel of quick buttons in the column beside its page's groups, hidden until the group
// has the focus. The buttons take no focus, so that pressing one never leaves the grid.
QGroupBox* painel(ui::DBGrid* grade, TCad_NotaMed::Private& d, const char* nome)
{
    // Climbs two levels, from the grid to its box and from the box to the page, so the grid must
    // already sit inside both when this runs; a missing parent would be a null pointer here.
    QWidget* pagina = grade->parentWidget()->parentWidget();
    auto* p = new QGroupBox(QStringLiteral(" Opções "), pagina);
    p->setObjectName(QString::fromLatin1(nome));
    // The layout installs itself on the box, and botao fetches it back from there. The panel must
    // therefore keep a QGridLayout, because botao casts without checking.
    new QGridLayout(p);
    d.PoeNaColuna(pagina, p);
    p->hide();
    return p;
}

// Appends a button to a panel made by painel. The panel owns the button; the returned pointer is
// only for wiring and for switching it on and off.
QPushButton* botao(QGroupBox* p, const QString& texto)
{
    auto* b = new QPushButton(texto, p);
    b->setFocusPolicy(Qt::NoFocus);
    // Inside a dialog a push button is auto-default, and Enter could then press it instead of
    // reaching the grid.
    b->setAutoDefault(false);
    auto* l = static_cast<QGridLayout*>(p->layout());
    // The count of buttons already placed gives the next cell of two columns, filled row by row:
    // the third button finds n = 2 and goes to row 1, column 0.
    const int n = l->count();
    l->addWidget(b, n / 2, n % 2);
    return b;
}

// Creates the buttons in the order of the texts, which also decides their places. The texts are
// read as UTF-8, so the accented captions depend on this file being saved in that encoding.
QList<QPushButton*> botoes(QGroupBox* p, std::initializer_list<const char*> textos)
{
    QList<QPushButton*> r;
    for (const char* t : textos)
        r << botao(p, QString::fromUtf8(t));
    return r;
}

// The pending row of the group, a new one when the grid is browsing; false when there is
// no dataset to write into.
bool linhaPendente(db::DataSet& ds)
{
    if (!ds.active())
        return false;
    // A row already in insert or edit is reused, which lets successive clicks fill different
    // fields of the same row.
    if (ds.state() == db::State::Browse)
        ds.append();
    // The state is read again after the append, so a dataset that did not open a row gives false
    // instead of being written to.
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

// Leaving the rest or isolation box saves a header still being inserted.
class SaidaDoRepouso : public QObject {
public:
    // The owner passed as parent deletes the filter. The form is held by reference and must
    // outlive it.
    SaidaDoRepouso(TCad_NotaMed& form, QObject* dono) : QObject(dono), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut)
            ui::guarded([this] { form_.EntraGradeCuidado(); });
        // The event is only observed; returning false lets the box do its own focus-out handling.
        return false;
    }

private:
    TCad_NotaMed& form_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Needs the grids, the datasets, the rest tab's layout and the list of care groups to exist
// already. It builds each panel beside its grid, wires the buttons, then ties the panels to their
// groups and builds the header boxes.
void TCad_NotaMed::CriaPaineisCuidados()
{
    namespace d = WS_UNIDADE;
    d_->GroupBox3 = d::painel(d_->DBGrid1, *d_, "GroupBox3");
    d_->BotoesControle = d::botoes(d_->GroupBox3, {"Balanço Hidrico", "Controle de Diurese", "Controle de Dejeções",
                                           "Glicemia Capilar", "Hemog. Arterial", "Hemog. Venosa Mista",
                                           "Lactato Arterial", "P.V.C.", "Sinais Vitais"});
    // The caption is also the value written to the field, so rewording a button changes what gets
    // stored in the prescription.
    for (QPushButton* b : std::as_const(d_->BotoesControle))
        ui::connect(b, &QPushButton::clicked, this,
                    [this, b] { NovoItemCuidado(*NotaMed4, QStringLiteral("CONTROLE"), b->text()); });

    d_->GroupBox2 = d::painel(d_->DBGrid5, *d_, "GroupBox2");
    d_->BotoesMonitorizacao = d::botoes(d_->GroupBox2, {"Pressão arterial invasiva", "Pressão arterial não invasiva",
                                                "Capnografia", "Monitorização Cardiaca", "Monitorização Invasiva",
                                                "Pressão intracraniana", "Temperatura", "Debito Cardíaco",
                                                "Oximetro de pulso"});
    for (QPushButton* b : std::as_const(d_->BotoesMonitorizacao))
        ui::connect(b, &QPushButton::clicked, this,
                    [this, b] { NovoItemCuidado(*NotaMed5, QStringLiteral("MONITORIZACAO"), b->text()); });

    d_->GroupBox1 = d::painel(d_->DBGrid6, *d_, "GroupBox1");
    d_->BotoesFisioterapia = d::botoes(d_->GroupBox1, {"Motora", "Respiratória"});
    for (QPushButton* b : std::as_const(d_->BotoesFisioterapia))
        ui::connect(b, &QPushButton::clicked, this,
                    [this, b] { NovoItemCuidado(*NotaMed6, QStringLiteral("FISIOTERAPIA"), b->text()); });
    // Kept out of BotoesFisioterapia because its click fills two fields and makes its own checks,
    // where the two buttons above write only their caption.
    d_->BotaoMotoraRespiratoria = d::botao(d_->GroupBox1, QString::fromUtf8("Motora/Respiratória"));
    ui::connect(d_->BotaoMotoraRespiratoria, &QPushButton::clicked, this, [this] { MotoraRespiratoriaClick(); });

    // From here on the numbers of grid and dataset differ: the panel beside DBGrid7 writes to
    // NotaMed8, DBGrid8 goes with NotaMed9 and DBGrid9 with NotaMed10.
    d_->GroupBox4 = d::painel(d_->DBGrid7, *d_, "GroupBox4");
    d_->BotoesVentilacao = d::botoes(d_->GroupBox4, {"Invasiva", "Não Invasiva", "Espontânea"});
    for (QPushButton* b : std::as_const(d_->BotoesVentilacao))
        ui::connect(b, &QPushButton::clicked, this,
                    [this, b] { NovoItemCuidado(*NotaMed8, QStringLiteral("TIPO"), b->text()); });

    d_->GroupBox5 = d::painel(d_->DBGrid8, *d_, "GroupBox5");
    d_->BotaoOxigenioLMin = d::botao(d_->GroupBox5, QString::fromUtf8("Oxigênio em L/min"));
    d_->PopupFluxoOxigenio = new QMenu(d_->GroupBox5);
    d_->PopupFluxoOxigenio->setObjectName(QStringLiteral("PopupFluxoOxigenio"));
    for (const char* t : {"Oxigênio &1 lt/min", "Oxigênio &2 L/min", "Oxigênio &3 L/min", "Oxigênio &4 L/min",
                          "Oxigênio &5 L/min", "Oxigênio &8 L/min", "Oxigênio 1&0 L/min", "Oxigênio 1&5 L/min",
                          "&Ar Comprimido"}) {
        QAction* a = d_->PopupFluxoOxigenio->addAction(QString::fromUtf8(t));
        // The ampersand only marks the menu's shortcut key and is removed before the text is
        // stored: "Oxigênio 1&0 L/min" is written as "Oxigênio 10 L/min".
        QObject::connect(a, &QAction::triggered, this, [this, a] {
            ui::guarded([this, a] { FluxoOxigenioClick(QString(a->text()).remove(QLatin1Char('&'))); });
        });
    }
    // The flow menu opens beside the panel, under its button.
    ui::connect(d_->BotaoOxigenioLMin, &QPushButton::clicked, this, [this] {
        // The point is the button's top right corner, so a button 120 pixels wide opens the menu
        // at (120, 0) of its own coordinates. popup returns at once; the choice arrives later
        // through the action's signal.
        d_->PopupFluxoOxigenio->popup(d_->BotaoOxigenioLMin->mapToGlobal(QPoint(d_->BotaoOxigenioLMin->width(), 0)));
    });
    d_->BotoesFormaOxigenio = d::botoes(d_->GroupBox5, {"Cateter Nasal", "Óculos", "Mascara de Venturi",
                                                "Mascara c/ Reservatório", "Em traqueostomia"});
    for (QPushButton* b : std::as_const(d_->BotoesFormaOxigenio))
        ui::connect(b, &QPushButton::clicked, this, [this, b] { FormaOxigenioClick(b->text()); });

    d_->GroupBox6 = d::painel(d_->DBGrid9, *d_, "GroupBox6");
    d_->BotaoNebSimples = d::botao(d_->GroupBox6, QString::fromUtf8("Nebulização simples"));
    d_->BotaoNebComposta = d::botao(d_->GroupBox6, QString::fromUtf8("Nebulização Composta"));
    d_->BotaoNebOxigenio = d::botao(d_->GroupBox6, QString::fromUtf8("Oxigênio"));
    d_->BotaoNebArComprimido = d::botao(d_->GroupBox6, QStringLiteral("Ar Comprimido"));
    ui::connect(d_->BotaoNebSimples, &QPushButton::clicked, this, [this] {
        d_->BotaoNebSimples->setEnabled(false);
        // Runs on normal return and on an exception alike, so the button cannot stay disabled, and
        // the grid gets the focus even when no row could be opened.
        const auto volta = qScopeGuard([this] {
            d_->BotaoNebSimples->setEnabled(true);
            d_->DBGrid9->setFocus();
        });
        NebulizacaoClick(QStringLiteral("TIPO"), QString::fromUtf8("Nebulização simples c/ sol. fisiologica 0,9% 10 ml"));
    });
    ui::connect(d_->BotaoNebComposta, &QPushButton::clicked, this, [this] {
        NebulizacaoClick(QStringLiteral("TIPO"), QString::fromUtf8("Nebulização composto c/ sol. fisiologica 0,9% 10 ml"));
    });
    // The gas goes to its own field, so it completes the row that a nebulization button left
    // pending.
    for (QPushButton* b : {d_->BotaoNebOxigenio, d_->BotaoNebArComprimido})
        ui::connect(b, &QPushButton::clicked, this, [this, b] { NebulizacaoClick(QStringLiteral("GAS"), b->text()); });

    // Panels are matched to groups by dataset, not by position, so the order of the care groups is
    // free. A group whose dataset is not listed here keeps its opcoes untouched.
    const std::pair<db::DataSet*, QGroupBox*> paineis[] = {{NotaMed4, d_->GroupBox3}, {NotaMed5, d_->GroupBox2},
                                                           {NotaMed6, d_->GroupBox1}, {NotaMed8, d_->GroupBox4},
                                                           {NotaMed9, d_->GroupBox5}, {NotaMed10, d_->GroupBox6}};
    for (const auto& [ds, p] : paineis)
        for (GrupoCuidado& g : d_->gruposCuidado)
            if (g.dados == ds)
                g.opcoes = p;

    // Rest and isolation, fields of the header.
    d_->GroupBoxRepouso = new QGroupBox(QStringLiteral(" Repouso                                          Isolamento"),
                                    d_->TabRepouso);
    d_->GroupBoxRepouso->setObjectName(QStringLiteral("GroupBoxRepouso"));
    auto* lr = new QHBoxLayout(d_->GroupBoxRepouso);
    d_->DBComboRepouso = new ui::DBComboBox(DataSource, QStringLiteral("REPOUSO"), d_->GroupBoxRepouso);
    d_->DBComboRepouso->setObjectName(QStringLiteral("DBComboRepouso"));
    d_->DBComboRepouso->setItems({QStringLiteral("No leito"),
                              QString::fromUtf8("Repouso no leito c/ TE 30o. c/ mudança de decubito 2/2 h"),
                              QStringLiteral("Relativo"), QStringLiteral("Absoluto"),
                              QString::fromUtf8("c/ mudança de decúbito"), QString::fromUtf8("c/ cabeceira a 0º"),
                              QString::fromUtf8("c/ cabeceira a 30º"), QString::fromUtf8("c/ cabeceira a 45º")});
    d_->DBComboIsolamento = new ui::DBComboBox(DataSource, QStringLiteral("ISOLAMENTO"), d_->GroupBoxRepouso);
    d_->DBComboIsolamento->setObjectName(QStringLiteral("DBComboIsolamento"));
    d_->DBComboIsolamento->setItems({QStringLiteral("Contato"), QString::fromUtf8("Gotícula"), QStringLiteral("Aerossol")});
    lr->addWidget(d_->DBComboRepouso, 2);
    lr->addWidget(d_->DBComboIsolamento, 1);
    // Index 0 puts the box above whatever the tab already holds. The cast requires the tab's
    // layout to be a box layout.
    static_cast<QBoxLayout*>(d_->TabRepouso->layout())->insertWidget(0, d_->GroupBoxRepouso);
    // One filter serves both boxes, so moving from one to the other also counts as leaving and
    // calls EntraGradeCuidado.
    auto* saida = new d::SaidaDoRepouso(*this, d_->GroupBoxRepouso);
    for (QWidget* w : {static_cast<QWidget*>(d_->DBComboRepouso), static_cast<QWidget*>(d_->DBComboIsolamento)})
        w->installEventFilter(saida);
}

// Each click makes a row of its own with one field filled and posts it at once, unlike the oxygen
// and nebulization clicks, which leave their row pending.
void TCad_NotaMed::NovoItemCuidado(db::DataSet& ds, const QString& campo, const QString& valor)
{
    const GrupoCuidado* g = GrupoDe(&ds);
    QList<QPushButton*> desligados;
    // Only the control and monitoring buttons are disabled while the row is written; for the other
    // datasets the list stays empty and both loops do nothing.
    if (&ds == NotaMed4)
        desligados = d_->BotoesControle;
    else if (&ds == NotaMed5)
        desligados = d_->BotoesMonitorizacao;
    for (QPushButton* b : std::as_const(desligados))
        b->setEnabled(false);
    // Set up before the check for an open dataset, so the buttons and the focus come back on the
    // early return and on exceptions too. The list is captured by value, and the group may be
    // null.
    const auto volta = qScopeGuard([desligados, g] {
        for (QPushButton* b : desligados)
            b->setEnabled(true);
        if (g)
            g->grade->setFocus();
    });
    if (!ds.active())
        return;
    SaiDaGradeCuidado(ds);
    ds.append();
    // If the field refuses the value, the new row is cancelled so that no blank item stays behind,
    // and the error goes on to the caller. The post below lies outside this protection.
    try {
        ds.field(campo).setValue(valor);
    } catch (...) {
        if (ds.state() == db::State::Insert)
            ds.cancel();
        throw;
    }
    // Posts only a row still in insert, since setting the field may already have changed the
    // state.
    if (ds.state() == db::State::Insert)
        ds.post();
}

void TCad_NotaMed::MotoraRespiratoriaClick()
{
    db::DataSet& n = *NotaMed;
    if (!n.active() || n.isEmpty())
        return;
    // The limit is midnight today: on the 10th, a prescription of the 9th at 23:59 is refused and
    // one of the 10th at 00:00 is accepted. Only the parameter value "S", trimmed, lifts this; the
    // default "NADA" does not.
    if (BuscaParametroUsuario(QStringLiteral("LiberaAcessoTtPresc"), QStringLiteral("NADA")).trimmed() !=
            QLatin1String("S") &&
        n.field(QStringLiteral("DATAHORA")).asDateTime() < QDateTime(Agora().date(), QTime(0, 0)))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel alterar Prescrição c/ data\ranterior a de hoje. Por "
                                                      "favor realize\ruma cópia."));
    // This check stands apart from the parameter above, which lifts only the date limit.
    if (n.field(QStringLiteral("USER1")).asInteger() != dados_.UsuarioLogado())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel alterar Prescrição feita por outro usuário.\rPor "
                                                      "favor realize uma cópia."));
    db::DataSet& n6 = *NotaMed6;
    if (!n6.active())
        return;
    SaiDaGradeCuidado(n6);
    n6.append();
    // Both fields are set before the single post, so the item is saved together with its interval.
    // NovoItemCuidado could not do this, as it posts after one field.
    n6.field(QStringLiteral("FISIOTERAPIA")).setValue(QString::fromUtf8("Motora/Respiratória"));
    n6.field(QStringLiteral("INTERVALO")).setValue(QString::fromUtf8("Diária"));
    n6.post();
}

// Starts a new oxygen row when the grid is browsing and leaves it unposted, so that the form of
// delivery can still be added to it.
void TCad_NotaMed::FluxoOxigenioClick(const QString& texto)
{
    db::DataSet& n9 = *NotaMed9;
    if (!WS_UNIDADE::linhaPendente(n9))
        return;
    n9.field(QStringLiteral("QUANTIDADE")).setValue(texto);
    d_->DBGrid8->setFocus();
}

// Never starts a row, unlike the flow: it completes the pending one or edits the current one.
// Choosing "Oxigênio &2 L/min" and then "Óculos" gives one row with QUANTIDADE "Oxigênio 2 L/min"
// and TIPO "Óculos".
void TCad_NotaMed::FormaOxigenioClick(const QString& texto)
{
    db::DataSet& n9 = *NotaMed9;
    // Emptiness counts only while browsing, so that a first row still being inserted can receive
    // its form.
    if (!n9.active() || (n9.isEmpty() && n9.state() == db::State::Browse))
        return;
    if (n9.state() == db::State::Browse)
        n9.edit();
    n9.field(QStringLiteral("TIPO")).setValue(texto);
    d_->DBGrid8->setFocus();
}

// Serves both the type and the gas. With the grid browsing, the first click opens a row and the
// next one fills the other field of that row; pressing the same kind again overwrites the value.
void TCad_NotaMed::NebulizacaoClick(const QString& campo, const QString& valor)
{
    db::DataSet& n10 = *NotaMed10;
    if (!WS_UNIDADE::linhaPendente(n10))
        return;
    n10.field(campo).setValue(valor);
    d_->DBGrid9->setFocus();
}
