// The book's views of free capacity: the month occupancy of the current professional, the
// free slots per professional and day of one specialty or one procedure, each result row
// leading to that agenda, painted in its weekday's colours.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Param.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// The order is a contract: the chosen row's index goes straight to InicioPeriodoFuturo and
// FimPeriodoFuturo, so a caption added, removed or moved here must be matched there. "Hoje" is 0
// and "Próximos 30 dias" is 5.
const char* const kPeriodosFuturos[] = {"Hoje", "Amanhã", "Próximos 7 dias", "Mês atual", "Próximo Mês",
                                        "Próximos 30 dias"};
const QString kSomenteLivres = QStringLiteral("Somente Horários Livres");

// The search row's boxes show no caption of their own: each is named for a screen reader.
QComboBox* listaDePeriodos(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAccessibleName(QString::fromUtf8("Período"));
    for (const char* p : kPeriodosFuturos)
        c->addItem(QString::fromUtf8(p));
    // Qt selects the first item added to an empty combo box. Going back to -1 leaves the box
    // blank, so it doesn't claim "Hoje" while the date fields beside it show their own starting
    // range.
    c->setCurrentIndex(-1);
    return c;
}

QDateEdit* dataDaBusca(QWidget* pai, const char* nome, const QDate& dia, const char* legenda)
{
    auto* d = new QDateEdit(dia, pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setAccessibleName(QString::fromUtf8(legenda));
    d->setCalendarPopup(true);
    // Case matters in these patterns: MM is the month, while the lower-case mm in horaDaBusca
    // means minutes.
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QTimeEdit* horaDaBusca(QWidget* pai, const char* nome, const QTime& hora, const char* legenda)
{
    auto* t = new QTimeEdit(hora, pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(QString::fromUtf8(legenda));
    t->setDisplayFormat(QStringLiteral("hh:mm"));
    return t;
}

// The grid sees the dataset through a DataSource created for it here; montaLivres later gets back
// to the dataset through that same source. The grid is read-only because its rows are computed
// capacity, with nothing in them to edit.
ui::DBGrid* gradeDeLivres(db::DataSet* d, QWidget* pai, const char* nome, QObject* dono)
{
    auto* g = new ui::DBGrid(new db::DataSource(d, dono), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setGridReadOnly(true);
    return g;
}

// "Livre: n / Ocup.:n / Bloq:n" of a result row: the day's slots less the taken ones.
void textoDaCapacidade(db::DataSet& d)
{
    // In the search results LIVRE still contains the taken and blocked slots, so both are
    // subtracted before it is shown. LIVRE 20, OCUPADO 5 and BLOQUEADO 3 give "Livre: 12 / Ocup.:5
    // / Bloq:3". The "only free" filters of both searches repeat this subtraction in SQL; change
    // them together.
    const int livre = d.field(QStringLiteral("LIVRE")).asInteger();
    const int ocupado = d.field(QStringLiteral("OCUPADO")).asInteger();
    const int bloqueado = d.field(QStringLiteral("BLOQUEADO")).asInteger();
    d.field(QStringLiteral("LivreTotal"))
        .setValue(QStringLiteral("Livre: ") + QString::number(livre - bloqueado - ocupado) + QStringLiteral(" / Ocup.:")
                  + QString::number(ocupado) + QStringLiteral(" / Bloq:") + QString::number(bloqueado));
}

// Takes the dataset over, adds the calculated text and hands it back, so both searches present
// capacity alike. It has to run before the first open, while the field list can still be extended.
// The callback captures nothing and works on the dataset passed to it, so moving the pointer
// doesn't disturb it.
std::unique_ptr<db::DataSet> resultadoDaBusca(std::unique_ptr<db::DataSet> d)
{
    d->addField(QStringLiteral("LivreTotal"), db::FieldType::String, 50, db::FieldKind::Calculated);
    d->onCalcFields = [](db::DataSet& ds) { textoDaCapacidade(ds); };
    return d;
}

}  // namespace

QString TRegMarcacao::EspecialidadeFormatada(int codigo)
{
    // The width grows with the code: 7 is written with two digits, 150 with three and 1200 with
    // four. Both searches pass the specialty to their stored procedure in this form, so the combo
    // boxes' numeric value must not be sent raw.
    return FormataNumeroZeros(codigo <= 99 ? 2 : codigo <= 999 ? 3 : 4, codigo);
}

// Gives the text and panel colours that the result grids use for a day. The trailing notes are the
// same colours written blue first: $F0CAA6 is red A6, green CA, blue F0.
TRegMarcacao::CoresDoDia TRegMarcacao::CoresDoDiaDaSemana(const QDate& dia)
{
    switch (dia.dayOfWeek()) {
    case Qt::Sunday:
        return {Qt::black, QColor(0xFF, 0xFF, 0x00)};   // $00FFFF
    case Qt::Monday:
        return {Qt::black, Qt::white};
    case Qt::Tuesday:
        return {Qt::white, QColor(0xFF, 0x00, 0x00)};   // $0000FF
    case Qt::Wednesday:
        return {Qt::white, QColor(0xA8, 0x00, 0xA8)};   // $A800A8
    case Qt::Thursday:
        return {Qt::black, QColor(0xA6, 0xCA, 0xF0)};   // $F0CAA6
    case Qt::Friday:
        return {Qt::white, QColor(0x00, 0x80, 0x00)};   // $008000
    // Saturday lands here, and so does an invalid date, whose dayOfWeek() is 0, so a row without a
    // usable date is painted white on black too.
    default:
        return {Qt::white, Qt::black};
    }
}

// Builds the three views and wires them, but opens none of their datasets: the month opens when
// its tab is shown and the searches when their button is pressed. Tela1, TabSheet2, TabSheet7,
// PageControl1 and w_Data must already exist, since widgets are added to them or moved between
// them here. The SQL is given as a list of lines, and the empty one in each list is the slot where
// the "only free" condition is later written.
void TRegMarcacao::montaLivres()
{
    // The month occupancy beside the calendar.
    MarcacaoLivre = novoDataSet("MarcacaoLivre",
                                {QStringLiteral("SELECT DATA, LIVRE, OCUPADO FROM MARCACAOLIVRE(:INICIO, :FIM, "
                                                ":HORAINICIO, :HORAFIM, :MEDICO)"),
                                 QString(), QStringLiteral("ORDER BY DATA")});
    MarcacaoLivre->addField(QStringLiteral("LivreTotal"), db::FieldType::String, 5, db::FieldKind::Calculated);
    // Unlike the search results, LIVRE is here the count still free, so the total is a sum. 12
    // free and 28 taken are shown as "12/40". The text is cut to 5 characters, the size the field
    // was declared with.
    MarcacaoLivre->onCalcFields = [](db::DataSet& d) {
        const int livre = d.field(QStringLiteral("LIVRE")).asInteger();
        const int total = livre + d.field(QStringLiteral("OCUPADO")).asInteger();
        d.field(QStringLiteral("LivreTotal")).setValue((QString::number(livre) + u'/' + QString::number(total)).left(5));
    };
    PageControl2 = new QTabWidget(Tela1);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // w_Data already exists; adding it to this layout moves it from its former place into the
    // first tab, so the calendar and the month occupancy share one spot on the screen.
    auto* data = new QWidget(PageControl2);
    (new QVBoxLayout(data))->addWidget(w_Data);
    PageControl2->addTab(data, QStringLiteral("Data"));
    TabSheet4 = new QWidget(PageControl2);
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    PageControl2->addTab(TabSheet4, QStringLiteral("Ocupação"));
    auto* ocupacao = new QVBoxLayout(TabSheet4);
    DataOcup = new QCalendarWidget(TabSheet4);
    DataOcup->setObjectName(QStringLiteral("DataOcup"));
    cbOcupLivre = new QCheckBox(kSomenteLivres, TabSheet4);
    cbOcupLivre->setObjectName(QStringLiteral("cbOcupLivre"));
    DBCtrlGrid2 = gradeDeLivres(MarcacaoLivre.get(), TabSheet4, "DBCtrlGrid2", this);
    DBCtrlGrid2->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 110);
    DBCtrlGrid2->addColumn(QStringLiteral("LivreTotal"), QStringLiteral("Livre/Total:"), 70);
    ocupacao->addWidget(DataOcup);
    ocupacao->addWidget(cbOcupLivre);
    ocupacao->addWidget(DBCtrlGrid2, 1);
    // The tabs go into the first item of Tela1's layout, provided that it is itself a box layout.
    // A change to the order of that layout moves them or leaves them out of it, with no message.
    if (auto* caixa = qobject_cast<QBoxLayout*>(Tela1->layout()))
        if (auto* coluna = qobject_cast<QBoxLayout*>(caixa->itemAt(0)->layout()))
            coluna->addWidget(PageControl2);

    // Free slots of a specialty.
    Esp_S = resultadoDaBusca(novoDataSet(
        "Esp_S", {QStringLiteral("SELECT MEDICOS.A_NOME, E.MEDICO, E.DATA, E.LIVRE, E.OCUPADO, E.BLOQUEADO, E.TURNO "
                                 "FROM MARCACAOESPECIALIDADE(:ESPECIALIDADE, :INICIO, :FIM, :HORAINICIO, :HORAFIM) E"),
                  QStringLiteral("JOIN MEDICOS ON (MEDICOS.A_MEDICOS = E.MEDICO)"), QString(),
                  QStringLiteral("ORDER BY E.DATA, MEDICOS.A_NOME, E.TURNO")}));
    auto* especialidade = new QGridLayout(TabSheet2);
    x_Especialidade = new QComboBox(TabSheet2);
    x_Especialidade->setObjectName(QStringLiteral("x_Especialidade"));
    x_Especialidade->setAccessibleName(QStringLiteral("Especialidade"));
    cbLivre = new QCheckBox(kSomenteLivres, TabSheet2);
    cbLivre->setObjectName(QStringLiteral("cbLivre"));
    Data1Edit = dataDaBusca(TabSheet2, "Data1", QDate::currentDate(), "Data inicial");
    Data2Edit = dataDaBusca(TabSheet2, "Data2", QDate::currentDate().addDays(7), "Data final");
    HoraInicio = horaDaBusca(TabSheet2, "HoraInicio", QTime(6, 0), "Hora inicial");
    HoraFim = horaDaBusca(TabSheet2, "HoraFim", QTime(19, 0), "Hora final");
    w_Intervalo = listaDePeriodos(TabSheet2, "w_Intervalo");
    SpeedButton4 = new QToolButton(TabSheet2);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("Filtrar"));
    DBCtrlGrid3 = gradeDeLivres(Esp_S.get(), TabSheet2, "DBCtrlGrid3", this);
    // The counter gives each control its column and ends as the number of controls. The grid below
    // then spans them all: eight here, nine in the procedure search. A control added to the list
    // needs no other change.
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{x_Especialidade, w_Intervalo, Data1Edit, Data2Edit, HoraInicio,
                                                      HoraFim, cbLivre, SpeedButton4})
        especialidade->addWidget(w, 0, i++);
    especialidade->addWidget(DBCtrlGrid3, 1, 0, 1, i);

    // Free slots of a procedure.
    Esp_X = resultadoDaBusca(novoDataSet(
        "Esp_X",
        {QStringLiteral("SELECT MEDICOS.A_NOME, E.MEDICO, E.DATA, E.LIVRE, E.OCUPADO, E.BLOQUEADO, E.TURNO "
                        "FROM MARCACAOPROCEDIMENTO(:PROCEDIMENTO, :INICIO, :FIM, :HORAINICIO, :HORAFIM, :ESPECIALIDADE) E"),
         QStringLiteral("JOIN MEDICOS ON (MEDICOS.A_MEDICOS = E.MEDICO)"), QString(),
         QStringLiteral("ORDER BY E.DATA, MEDICOS.A_NOME, E.TURNO")}));
    auto* procedimento = new QGridLayout(TabSheet7);
    w_CodigoAMB = new QLineEdit(TabSheet7);
    w_CodigoAMB->setObjectName(QStringLiteral("w_CodigoAMB"));
    w_CodigoAMB->setAccessibleName(QStringLiteral("Procedimento"));
    x_Especialidade1 = new QComboBox(TabSheet7);
    x_Especialidade1->setObjectName(QStringLiteral("x_Especialidade1"));
    x_Especialidade1->setAccessibleName(QStringLiteral("Especialidade"));
    CheckBox3 = new QCheckBox(kSomenteLivres, TabSheet7);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    // The procedure search starts out limited to free slots, while the specialty search starts
    // with its box unticked.
    CheckBox3->setChecked(true);
    Data11Edit = dataDaBusca(TabSheet7, "Data11", QDate::currentDate(), "Data inicial");
    Data21Edit = dataDaBusca(TabSheet7, "Data21", QDate::currentDate().addDays(7), "Data final");
    HoraInicio1 = horaDaBusca(TabSheet7, "HoraInicio1", QTime(6, 0), "Hora inicial");
    HoraFim1 = horaDaBusca(TabSheet7, "HoraFim1", QTime(19, 0), "Hora final");
    w_Intervalo1 = listaDePeriodos(TabSheet7, "w_Intervalo1");
    SpeedButton24 = new QToolButton(TabSheet7);
    SpeedButton24->setObjectName(QStringLiteral("SpeedButton24"));
    SpeedButton24->setText(QStringLiteral("Filtrar"));
    DBCtrlGrid1 = gradeDeLivres(Esp_X.get(), TabSheet7, "DBCtrlGrid1", this);
    i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{w_CodigoAMB, x_Especialidade1, w_Intervalo1, Data11Edit,
                                                      Data21Edit, HoraInicio1, HoraFim1, CheckBox3, SpeedButton24})
        procedimento->addWidget(w, 0, i++);
    procedimento->addWidget(DBCtrlGrid1, 1, 0, 1, i);

    // Both result sets return the same fields, so one loop gives both grids their columns and
    // colours. The style callback keeps a plain pointer to the dataset, which therefore has to
    // live as long as the grid can still paint.
    for (ui::DBGrid* g : {DBCtrlGrid3, DBCtrlGrid1}) {
        for (const auto& [campo, titulo] : {std::pair{"A_NOME", "Profissional"}, std::pair{"DATA", "Data"},
                                            std::pair{"LivreTotal", ""}, std::pair{"TURNO", "Turno"}})
            g->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        db::DataSet* d = g->dataSource()->dataSet();
        g->setCellStyle([d](int, int, ui::CellStyle& estilo) {
            const CoresDoDia cores = CoresDoDiaDaSemana(d->field(QStringLiteral("DATA")).asDate());
            estilo.background = cores.painel;
            estilo.foreground = cores.texto;
        });
    }

    // Connected after the tabs are in: the first addTab already changes the current tab, and an
    // earlier connection would run the handler on a half-built screen.
    ui::connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (PageControl2->currentWidget() == TabSheet4)
            TabSheet4Show();
    });
    // clicked comes from the user's mouse, not from setSelectedDate. TabSheet4Show can therefore
    // set the date without starting a query here, and has to call OcupacaoDoMes itself.
    ui::connect(DataOcup, &QCalendarWidget::clicked, this, [this] { OcupacaoDoMes(); });
    ui::connect(cbOcupLivre, &QCheckBox::clicked, this, [this] { OcupacaoDoMes(); });
    DBCtrlGrid2->onCellClick = [this](ui::DBGrid&, const QModelIndex&) { DBCtrlGrid2Click(); };
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet2 || PageControl1->currentWidget() == TabSheet7)
            TabSheet2Show();
    });
    // activated fires on the user's choice, even when the same period is picked again. That lets
    // the user restore a period's dates after changing them by hand.
    ui::connect(w_Intervalo, qOverload<int>(&QComboBox::activated), this, [this] { w_IntervaloChange(); });
    ui::connect(w_Intervalo1, qOverload<int>(&QComboBox::activated), this, [this] { w_Intervalo1Change(); });
    ui::connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    ui::connect(SpeedButton24, &QToolButton::clicked, this, [this] { SpeedButton24Click(); });
    DBCtrlGrid3->onDblClick = [this](ui::DBGrid&) { DBCtrlGrid3DblClick(); };
    DBCtrlGrid1->onDblClick = [this](ui::DBGrid&) { DBCtrlGrid1DblClick(); };
}

// ---------------------------------------------------------------- the month

void TRegMarcacao::TabSheet4Show()
{
    // The occupancy calendar follows the main one whenever its tab is shown, so the month counted
    // is the month of the day on the book.
    DataOcup->setSelectedDate(w_Data->selectedDate());
    recarregaAgenda();
    OcupacaoDoMes();
}

void TRegMarcacao::OcupacaoDoMes()
{
    // Counts the whole month of the selected day for the current professional. The dataset is
    // closed first, because the condition changes the SQL text; the parameters are then filled in
    // again and the set reopened.
    db::DataSet& d = *MarcacaoLivre;
    d.close();
    d.sql().setLine(1, cbOcupLivre->isChecked() ? QStringLiteral("WHERE (MARCACAOLIVRE.LIVRE > 0)") : QString());
    const QDate dia = DataOcup->selectedDate();
    const QDate inicio(dia.year(), dia.month(), 1);
    d.param(QStringLiteral("INICIO")).setValue(inicio);
    // The last day comes from stepping a month ahead and one day back, so month lengths and leap
    // years take care of themselves: from 1 February 2024 to 1 March, then to 29 February.
    d.param(QStringLiteral("FIM")).setValue(inicio.addMonths(1).addDays(-1));
    d.param(QStringLiteral("HORAINICIO")).setValue(QTime(0, 0));
    d.param(QStringLiteral("HORAFIM")).setValue(QTime(23, 59));
    d.param(QStringLiteral("MEDICO")).setValue(medicoSelecionado());
    d.open();
}

void TRegMarcacao::DBCtrlGrid2Click()
{
    // A click can arrive before the first query or on a month with no rows, and then there is no
    // DATA to go to.
    if (!MarcacaoLivre->active() || MarcacaoLivre->isEmpty())
        return;
    w_Data->setSelectedDate(MarcacaoLivre->field(QStringLiteral("DATA")).asDate());
    recarregaAgenda();
}

// ---------------------------------------------------------------- the searches

void TRegMarcacao::preencheEspecialidades()
{
    db::DataSet& e = *Dados->Especialidade;
    if (!e.active())
        e.open();
    for (QComboBox* c : {x_Especialidade, x_Especialidade1}) {
        // The selection is remembered by its code and not by its position, since the refilled list
        // may have another order. A code no longer present makes findData return -1, which leaves
        // the box blank.
        const QVariant atual = c->currentData();
        c->clear();
        // Walks the shared specialty dataset once per box, from first() each time, and leaves it
        // at its end. The code is stored trimmed, so padding from the database can't spoil
        // findData or the later conversion to a number.
        for (e.first(); !e.eof(); e.next())
            c->addItem(e.field(QStringLiteral("NOME")).asString(), e.field(QStringLiteral("CODESP")).asString().trimmed());
        c->setCurrentIndex(atual.isValid() ? c->findData(atual) : -1);
    }
}

// Serves both search tabs. The lists are filled on the first visit, and again if the specialty
// dataset has been closed since; otherwise the existing entries and selections stay.
void TRegMarcacao::TabSheet2Show()
{
    if (!Dados->Especialidade->active() || x_Especialidade->count() == 0)
        preencheEspecialidades();
}

void TRegMarcacao::w_IntervaloChange()
{
    // Copies the period's two ends into the date fields and does not search. The fields remain
    // what the search reads, so the user can still adjust them before pressing "Filtrar".
    const int p = w_Intervalo->currentIndex();
    Data1Edit->setDate(InicioPeriodoFuturo(p));
    Data2Edit->setDate(FimPeriodoFuturo(p));
}

void TRegMarcacao::w_Intervalo1Change()
{
    const int p = w_Intervalo1->currentIndex();
    Data11Edit->setDate(InicioPeriodoFuturo(p));
    Data21Edit->setDate(FimPeriodoFuturo(p));
}

void TRegMarcacao::SpeedButton4Click()
{
    // The specialty box can be blank, as after a refill that had nothing to restore. Leaving here
    // keeps the previous result open, since the dataset hasn't been closed yet.
    if (x_Especialidade->currentIndex() < 0) {
        ui::Dialogs::error(QStringLiteral("Selecione primeiro a especialidade"));
        return;
    }
    db::DataSet& d = *Esp_S;
    d.close();
    d.sql().setLine(2, cbLivre->isChecked() ? QStringLiteral("WHERE ((E.LIVRE - E.OCUPADO - E.BLOQUEADO) > 0)") : QString());
    d.param(QStringLiteral("ESPECIALIDADE")).setValue(EspecialidadeFormatada(x_Especialidade->currentData().toInt()));
    d.param(QStringLiteral("INICIO")).setValue(Data1Edit->date().addDays(-1));
    d.param(QStringLiteral("FIM")).setValue(Data2Edit->date());
    d.param(QStringLiteral("HORAINICIO")).setValue(HoraInicio->time());
    d.param(QStringLiteral("HORAFIM")).setValue(HoraFim->time());
    d.open();
}

void TRegMarcacao::SpeedButton24Click()
{
    // The code is required and the specialty is optional, the reverse of what the user meets on
    // the other tab. A code of spaces alone counts as none.
    const QString codigo = w_CodigoAMB->text().trimmed();
    if (codigo.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Selecione primeiro o procedimento"));
        return;
    }
    db::DataSet& d = *Esp_X;
    d.close();
    d.sql().setLine(2, CheckBox3->isChecked() ? QStringLiteral("WHERE ((E.LIVRE - E.OCUPADO - E.BLOQUEADO) > 0)") : QString());
    d.param(QStringLiteral("PROCEDIMENTO")).setValue(codigo);
    d.param(QStringLiteral("INICIO")).setValue(Data11Edit->date().addDays(-1));
    d.param(QStringLiteral("FIM")).setValue(Data21Edit->date());
    d.param(QStringLiteral("HORAINICIO")).setValue(HoraInicio1->time());
    d.param(QStringLiteral("HORAFIM")).setValue(HoraFim1->time());
    // Without a specialty every specialty is searched.
    d.param(QStringLiteral("ESPECIALIDADE"))
        .setValue(x_Especialidade1->currentIndex() < 0 ? QStringLiteral("0")
                                                       : EspecialidadeFormatada(x_Especialidade1->currentData().toInt()));
    d.open();
}

// Shared end of both searches: turns a result row into the book open on that professional and day.
// It does nothing while w_Medicos is disabled, so a user who can't change the professional there
// can't do it by this route either.
void TRegMarcacao::abreAgendaDoResultado(db::DataSet& r)
{
    if (!w_Medicos->isEnabled() || !r.active() || r.isEmpty())
        return;
    // Both values are taken from the row before any control changes, because the tab change and
    // the reload below run other handlers.
    const int medico = r.field(QStringLiteral("MEDICO")).asInteger();
    const QDate dia = r.field(QStringLiteral("DATA")).asDate();
    // Both boxes narrow the day's list when ticked, as escreveMetadeDoDia shows. Left on, they
    // could hide the very slots the search has just found.
    CheckBoxProc->setChecked(false);
    CheckBoxUnidade->setChecked(false);
    PageControl1->setCurrentWidget(Tela1);
    w_Data->setSelectedDate(dia);
    w_Codigo->setText(QString::number(medico));
    // Setting the text by code doesn't make the field lose focus, so its exit handler is called by
    // hand. The reload comes last, once date and professional are both in place.
    w_CodigoExit();
    recarregaAgenda();
}

void TRegMarcacao::DBCtrlGrid3DblClick()
{
    abreAgendaDoResultado(*Esp_S);
}

void TRegMarcacao::DBCtrlGrid1DblClick()
{
    abreAgendaDoResultado(*Esp_X);
}
