// The desk's two patient lists as the physician works them: the attendance list painted
// by situation, risk class and state, the two search boxes, the appointment list ordered
// by a column title, and the appointment set to late.
#include <QAction>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGradeListaPaciente.h"
#include "data/xClasseRisco.h"
#include "data/xDados.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The agenda's columns that stand for a column of the appointment query, and the
// expression its order line takes; the computed columns (age, city, profession) have none.
struct OrigemColuna {
    // Field name as the grid's column gives it; DBGrid1TitleClick compares it without regard to
    // case.
    const char* campo;
    // Goes into the ORDER BY as it is, so it must be a valid expression of the appointment query,
    // with its table's name.
    const char* expressao;
};
// A column becomes sortable by having an entry here. The two names may differ: "Contax" orders by
// MARCACAO.NUMERO, and "A_NOME" is the name in CONVENIO.
constexpr OrigemColuna kOrigensAgenda[] = {
    {"HORA", "MARCACAO.HORA"},         {"CODIGOPAC", "MARCACAO.CODIGOPAC"}, {"PACIENTE", "MARCACAO.PACIENTE"},
    {"STATUS", "MARCACAO.STATUS"},     {"ESTADO", "MARCACAO.ESTADO"},       {"A_NOME", "CONVENIO.A_NOME"},
    {"OBSERVACAO", "MARCACAO.OBSERVACAO"}, {"Contax", "MARCACAO.NUMERO"},
};

// Lines of Marcacao's statement, counted from 0. The expression and its direction take one line
// each, and the direction must come right after the expression to form a single ORDER BY.
constexpr int kLinhaOrdemAgenda = 5;
constexpr int kLinhaDirecaoAgenda = 6;

// An open list with at least one row. The handlers below ask this before reading a field of the
// current row.
bool temLinhaLista(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

// Completes the two lists and connects their events. The pages, grids, menus, buttons and timers
// it takes from d_ must exist by now, as they are used without a test. It is meant to run once: a
// second run would add the columns and menu items again and connect the events twice.
void TCad_CPSMed::ligaListas()
{
    d_->paginaSuperiorAnterior_ = d_->PageControl5->currentWidget();
    // The search boxes above the attendance list.
    auto* busca = new QWidget(d_->pagListapaciente);
    busca->setObjectName(QStringLiteral("PanelBuscaLista"));
    auto* linha = new QHBoxLayout(busca);
    linha->setContentsMargins(0, 0, 0, 0);
    d_->w_BuscaPac = new QLineEdit(busca);
    d_->w_BuscaPac->setObjectName(QStringLiteral("w_BuscaPac"));
    d_->w_BuscaPac->setPlaceholderText(QStringLiteral("Buscar Paciente"));
    d_->Edit5 = new QLineEdit(busca);
    d_->Edit5->setObjectName(QStringLiteral("Edit5"));
    d_->Edit5->setPlaceholderText(QStringLiteral("Buscar Atendimento"));
    linha->addWidget(d_->w_BuscaPac);
    linha->addWidget(d_->Edit5);
    // Position 0 puts the boxes above whatever the page already holds.
    if (auto* caixa = qobject_cast<QBoxLayout*>(d_->pagListapaciente->layout()))
        caixa->insertWidget(0, busca);
    // editingFinished comes with Enter and also when the box loses the focus, so leaving the box
    // is enough to search.
    ui::connect(d_->w_BuscaPac, &QLineEdit::editingFinished, this, &TCad_CPSMed::w_BuscaPacExit);
    ui::connect(d_->Edit5, &QLineEdit::editingFinished, this, &TCad_CPSMed::Edit5Exit);

    // The attendance list: its pictures, its painting, the start on a double click.
    d_->IconesListaPaciente = IconesListaAtendimento();
    // The columns the list shows, with the pictures' columns first; the other columns of
    // its query only serve the painting and the start.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunasLista[] = {
        {"ESTADO", " ", 22},           {"CHAMADORPROF", " ", 22},       {"GRAVIDADE", " ", 16},
        {"CORONAVIRUS", " ", 22},      {"QUANTLAUDOS", " ", 22},        {"A_HORA", "Hora", 45},
        {"CODIGOCPS", "Atendimento", 0}, {"A_NOME", "Paciente", 220},   {"idade", "Idade", 0},
        {"NOMECONVENIO", "Convênio", 120}, {"NOMEPRIORIDADE", "Prioridade", 0},
        {"TIPODESCRICAO", "Tipo", 100}, {"NOMEESPECIALIDADE", "Especialidade", 120},
        {"NOMEPROCEDIMENTO", "Procedimento", 160}, {"A_CID", "CID", 0}, {"NOMEMEDICO", "Profissional", 160},
    };
    // The order of the array is the order of the columns on screen.
    for (const auto& c : colunasLista)
        d_->DBGrid14->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    d_->DBGrid14->setToolTip(QStringLiteral("Click duplo para atender o paciente"));
    d_->DBGrid14->setEditingEnabled(false);
    d_->DBGrid14->setCellStyle([this](int row, int column, ui::CellStyle& estilo) { DBGrid14DrawColumnCell(row, column, estilo); });
    // The pictures need this grid class; with another one the list still works, with its colours
    // but without icons.
    if (auto* grade = dynamic_cast<TGradeListaPaciente*>(d_->DBGrid14))
    {
        grade->icones = d_->IconesListaPaciente;
        // Only the field's name is passed, so IconesCelulaLista reads the dataset's current row.
        // The grid has to stand on the row it is painting when it calls this.
        grade->iconesDaCelula = [this](const QString& campo) { return IconesCelulaLista(campo); };
    }
    d_->DBGrid14->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { DBGrid14DblClick(); }); };
    // A null field means that the row as a whole changed; changes of a single field are ignored.
    d_->xListaPaciente->onDataChange = [this](db::DataSource&, db::Field* f) {
        if (!f)
            ui::guarded([this] { xListaPacienteDataChange(); });
    };
    ui::connect(d_->PageControl11, &QTabWidget::currentChanged, this, &TCad_CPSMed::PageControl11Change);

    // The appointment list: order by title, the late patient.
    ui::connect(d_->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TCad_CPSMed::DBGrid1TitleClick);
    d_->ColocarcomoemAtraso1 = d_->PopupAgenda->addAction(QStringLiteral("Paciente em Atraso"));
    d_->ColocarcomoemAtraso1->setObjectName(QStringLiteral("ColocarcomoemAtraso1"));
    ui::connect(d_->ColocarcomoemAtraso1, &QAction::triggered, this, &TCad_CPSMed::ColocarcomoemAtraso1Click);

    // The attendance list's menu: pause and reopen.
    d_->MenuItem8 = d_->PopupMenu8->addAction(QStringLiteral("Colocar o &Atendimento em Pausa"));
    d_->MenuItem8->setObjectName(QStringLiteral("MenuItem8"));
    d_->MenuItem11 = d_->PopupMenu8->addAction(QStringLiteral("&Desproteger Prontuário"));
    d_->MenuItem11->setObjectName(QStringLiteral("MenuItem11"));
    ui::connect(d_->MenuItem8, &QAction::triggered, this, &TCad_CPSMed::MenuItem8Click);
    ui::connect(d_->MenuItem11, &QAction::triggered, this, &TCad_CPSMed::MenuItem11Click);

    // The appointment call's repeat.
    d_->TimerChamada = new QTimer(this);
    d_->TimerChamada->setObjectName(QStringLiteral("TimerChamada"));
    // 45000 ms, so the call repeats every 45 seconds once the timer runs; it is not started here.
    d_->TimerChamada->setInterval(45000);
    connect(d_->TimerChamada, &QTimer::timeout, this, ui::guard([this] { TimerChamadaTimer(); }));
    ui::connect(d_->ChamarPaciente1, &QAction::triggered, this, &TCad_CPSMed::ChamarPaciente1Click);

    // Save, pause and the countdown.
    ui::connect(d_->BotaoPausa, &QPushButton::clicked, this, &TCad_CPSMed::BotaoPausaClick);
    ui::connect(d_->w_TempoAtend, &QLineEdit::editingFinished, this, &TCad_CPSMed::w_TempoAtendExit);
    // The minutes box takes digits only.
    d_->w_TempoAtend->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), d_->w_TempoAtend));
    connect(d_->TimerTempoAtend, &QTimer::timeout, this, ui::guard([this] { TimerTempoAtendTimer(); }));
}

// ---------------------------------------------------------------- painting

QList<int> TCad_CPSMed::IconesCelulaLista(const QString& campo) const
{
    db::DataSet& lista = *d_->ListaPaciente;
    // A field missing from the list reads as empty here, and as 0 in the helper below, so painting
    // goes on without it.
    auto texto = [&](const char* nome) {
        const db::Field* f = lista.findField(QString::fromLatin1(nome));
        return f ? f->asString().trimmed() : QString();
    };
    auto inteiro = [&](const char* nome) {
        const db::Field* f = lista.findField(QString::fromLatin1(nome));
        return f ? f->asInteger() : 0;
    };
    const QString c = campo.toUpper();
    if (c == QLatin1String("ESTADO")) {
        // A null state is passed on as a null QVariant, which keeps it apart from state 0.
        const db::Field* estado = lista.findField(QStringLiteral("ESTADO"));
        return {IconeEstadoLista(estado && !estado->isNull() ? QVariant(estado->asInteger()) : QVariant(),
                                 !texto("TEMPERATURA").isEmpty(), inteiro("QUANTLAUDOS"), inteiro("STATUS"))};
    }
    if (c == QLatin1String("QUANTLAUDOS"))
        return inteiro("QUANTLAUDOS") > 0 ? QList<int>{12} : QList<int>{};
    // Always one picture, 1 without a call mark and 14 with it. The numbers index
    // IconesListaPaciente, so that list's order must not change alone.
    if (c == QLatin1String("CHAMADORPROF"))
        return {texto("CHAMADORPROF").isEmpty() ? 1 : 14};
    // Four signs share this one cell. SEPSE is a calculated field, the other three come from the
    // query.
    if (c == QLatin1String("CORONAVIRUS"))
        return IconesSinaisLista(texto("CORONAVIRUS"), texto("SEPSE"), texto("SUICIDIO"), texto("AUTISMO"));
    // The remaining columns have no picture; GRAVIDADE is told apart by its colour in
    // DBGrid14DrawColumnCell.
    return {};
}

// Gives one cell its colours from the situation and risk class of the dataset's current row, which
// therefore has to be the row being painted.
void TCad_CPSMed::DBGrid14DrawColumnCell(int row, int column, ui::CellStyle& estilo)
{
    db::DataSet& lista = *d_->ListaPaciente;
    const ui::GridColumn* coluna = d_->DBGrid14->gridModel()->column(column);
    const QString campo = coluna ? coluna->fieldName.toUpper() : QString();
    const db::Field* situacao = lista.findField(QStringLiteral("A_SITUACAO"));
    const db::Field* gravidade = lista.findField(QStringLiteral("GRAVIDADE"));
    // The grid counts rows from 0 and the colour rule receives them from 1: row 0 is passed as 1.
    const CorCelulaLista cor = CorDaCelulaLista(situacao ? situacao->asString() : QString(), row + 1,
                                                campo == QLatin1String("GRAVIDADE"),
                                                gravidade ? gravidade->asString() : QString(), dados_.CorDBGrid);
    estilo.background = cor.fundo;
    estilo.foreground = cor.texto;
}

// ---------------------------------------------------------------- searches and the tabs

void TCad_CPSMed::w_BuscaPacExit()
{
    const QString texto = d_->w_BuscaPac->text().trimmed();
    if (texto.isEmpty() || !WS_UNIDADE::temLinhaLista(*d_->ListaPaciente))
        return;
    // Moves to a matching row and hides none. Case is ignored and the start of the name is enough:
    // "mar" can stop at "MARIA".
    d_->ListaPaciente->locate(QStringLiteral("A_NOME"), texto, db::CaseInsensitive | db::PartialKey);
}

void TCad_CPSMed::Edit5Exit()
{
    const QString texto = d_->Edit5->text().trimmed();
    if (texto.isEmpty() || !WS_UNIDADE::temLinhaLista(*d_->ListaPaciente))
        return;
    bool numero = false;
    // "12a", or a number too large for an int, fails the conversion and the search is silently
    // skipped.
    const int codigo = texto.toInt(&numero);
    if (numero)
        d_->ListaPaciente->locate(QStringLiteral("CODIGOCPS"), codigo);
}

// Showing the list tab reloads the list, so it reflects the current filters and date. The other
// tabs get back the attendance controls and the running clock.
void TCad_CPSMed::PageControl11Change()
{
    const bool atendidos = d_->PageControl11->currentWidget() == d_->pagListapaciente;
    if (atendidos) {
        // CarregaListaPacientes only prepares the statement, so the opening is done here after it.
        d_->ListaPaciente->close();
        CarregaListaPacientes();
        d_->ListaPaciente->open();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{d_->w_CPS, d_->PanelRemarcar, d_->BotaoTransferir, d_->SpeedButton2, d_->w_Cadeado1,
                                                       d_->w_Cadeado2})
        w->setVisible(!atendidos);
    // The clock stops while the list is in front. On the way back it is started only if idle,
    // because QTimer::start on a running timer begins its interval again.
    if (atendidos)
        d_->AtualizaTempo->stop();
    else if (!d_->AtualizaTempo->isActive())
        d_->AtualizaTempo->start();
}

void TCad_CPSMed::xListaPacienteDataChange()
{
    db::DataSet& lista = *d_->ListaPaciente;
    if (!WS_UNIDADE::temLinhaLista(lista))
        return;
    // Calling is barred for a finished attendance, state 4, and while FimChamada is still running.
    // With an empty list the button keeps its last state.
    d_->ChamarPaciente->setEnabled(lista.field(QStringLiteral("ESTADO")).asInteger() != 4 && !d_->FimChamada->isActive());
}

// ---------------------------------------------------------------- the appointment list

void TCad_CPSMed::DBGrid1TitleClick(int coluna)
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    // An appointment being edited or inserted blocks the reordering, which would close the dataset
    // under it.
    if (!marc.active() || marc.state() != db::State::Browse)
        return;
    const ui::GridColumn* c = d_->DBGrid1->gridModel()->column(coluna);
    if (!c)
        return;
    const QString campo = c->fieldName;
    QString expressao;
    for (const OrigemColuna& o : kOrigensAgenda)
        if (campo.compare(QLatin1String(o.campo), Qt::CaseInsensitive) == 0)
            expressao = QString::fromLatin1(o.expressao);
    // Titles of columns without an entry, such as the computed ones, do nothing.
    if (expressao.isEmpty())
        return;
    // The direction is read back from the statement, so no separate state is kept. Only "desc"
    // turns to "asc"; an empty line gives "desc". It alternates even when the column changes:
    // after HORA desc, a click on PACIENTE gives PACIENTE asc.
    const QString direcao = marc.sql().line(kLinhaDirecaoAgenda).trimmed().compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("asc")
                                : QStringLiteral("desc");
    marc.close();
    marc.sql().setLine(kLinhaOrdemAgenda, QStringLiteral("ORDER BY ") + expressao);
    marc.sql().setLine(kLinhaDirecaoAgenda, direcao);
    marc.open();
}

// Sets the selected appointment to status 5 and clears HORA2, unless its status is 4, which the
// message reports as closed.
void TCad_CPSMed::ColocarcomoemAtraso1Click()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (!WS_UNIDADE::temLinhaLista(marc))
        return;
    if (marc.field(QStringLiteral("STATUS")).asInteger() == 4 && !marc.field(QStringLiteral("STATUS")).isNull()) {
        ui::Dialogs::information(QStringLiteral("O Prontuário se encontra Fechado.\rImpossivel Alteração"));
        return;
    }
    // A dataset already in edit is not put in edit again; the post below then saves the user's
    // pending changes together with the new status.
    if (marc.state() == db::State::Browse)
        marc.edit();
    marc.field(QStringLiteral("STATUS")).setValue(5);
    marc.field(QStringLiteral("HORA2")).clear();
    marc.post();
}
