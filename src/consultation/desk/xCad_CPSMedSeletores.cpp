// Codes, professionals and products chosen for the account and request grids of the desk:
// the lookups behind each grid's columns, Enter walking the procedure grid, and the
// include buttons of the account and of the requests.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"

namespace {
namespace WS_UNIDADE {

// Keys and double clicks of a grid handed to the desk; a handler returning true consumes them.
class TeclasGrade : public QObject {
public:
    TeclasGrade(QObject* pai, std::function<bool(QKeyEvent*)> tecla, std::function<void()> botao)
        : QObject(pai), tecla_(std::move(tecla)), botao_(std::move(botao))
    {
    }
    // Handlers run under ui::guarded and consumida starts as false, so only a handler that
    // finishes with true keeps the key from the grid. A double click is consumed whenever a button
    // handler is set, even if that handler decides to do nothing.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && tecla_) {
            bool consumida = false;
            ui::guarded([&] { consumida = tecla_(static_cast<QKeyEvent*>(e)); });
            if (consumida)
                return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick && botao_) {
            ui::guarded([&] { botao_(); });
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool(QKeyEvent*)> tecla_;
    std::function<void()> botao_;
};

bool comLinhaSel(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

bool emEdicaoSel(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// The letter a lookup starts its search from: A to Z; empty for F1.
QString letraInicial(int key)
{
    // Qt's codes for these keys equal the capital letters' character codes, so Key_C becomes "C"
    // whether or not Shift is held.
    return key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key)) : QString();
}

bool teclaDeBusca(int key)
{
    return key == Qt::Key_F1 || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

// The field of the grid's selected column; an empty grid stands on its first column.
QString campoSelecionado(const ui::DBGrid* g)
{
    // Returns the name in capitals because callers compare it with capital literals. A null grid,
    // or one without columns, gives an empty name, which matches none of them.
    if (!g)
        return {};
    const ui::GridColumn* c = g->selectedColumn();
    if (!c && g->selectedIndex() < 0 && !g->columns().empty())
        c = g->columns().front().get();
    return c ? c->fieldName.toUpper() : QString();
}

// The procedure lookup lists the catalogue of the plan Dados->Convenio stands on: the
// attendance's plan.
void planoDoAtendimento(TDados& dados)
{
    // CPS1 must have a current row. Convenio is moved only when it stands on another plan, so
    // repeated lookups for the same attendance leave it in place.
    db::DataSet& convenio = *dados.Convenio;
    const QVariant plano = dados.CPS1->field(QStringLiteral("CONVENIO")).value();
    if (!convenio.active())
        convenio.open();
    if (convenio.isEmpty() || convenio.field(QStringLiteral("CONVENIO")).value() != plano)
        convenio.locate(QStringLiteral("CONVENIO"), plano);
}

// The lookups open on the current row's code of `origem` (its service key with
// `porServico`), when it has one.
bool escolheProcedimento(TDados& dados, QWidget* dono, const QString& tecla, db::DataSet* origem = nullptr,
                         bool porServico = false)
{
    // Returns true only when the dialog closes with result 1; callers then read the choice from
    // ConsultaProc. The dialog is created once and reused, so TeclaInicial is set on each call to
    // replace the letter of the previous search.
    planoDoAtendimento(dados);
    if (!ConsultaProc)
        CriaConsultaProc(dono);
    ConsultaProc->TeclaInicial = tecla;
    if (origem && origem->active() && !origem->isEmpty()) {
        // The two ways are exclusive: with porServico and a service key of 0 the lookup opens
        // without a starting code, even if the row has a CODIGOAMB.
        if (porServico) {
            if (const int servico = origem->field(QStringLiteral("CODIGOSERV")).asInteger(); servico != 0)
                ConsultaProc->PreparaCodigoInicial({}, servico);
        } else if (const QString codigo = origem->field(QStringLiteral("CODIGOAMB")).asString().trimmed(); !codigo.isEmpty()) {
            ConsultaProc->PreparaCodigoInicial(codigo);
        }
    }
    return ConsultaProc->ShowModalParts() == 1;
}

// The type goes into Label3 before the dialog is shown, and "Medicos" also has its own way of
// opening. As above, only result 1 counts as a choice, and a code of 0 is not used as a starting
// point.
bool escolheNaConsulta(const QString& tipo, const QString& tecla, db::DataSet* origem = nullptr, const char* campo = nullptr)
{
    if (!Consulta)
        CriaConsulta();
    Consulta->TeclaInicial = tecla;
    Consulta->Label3->setText(tipo);
    if (origem && campo && origem->active() && !origem->isEmpty()) {
        if (const int codigo = origem->field(QString::fromLatin1(campo)).asInteger(); codigo != 0)
            Consulta->PreparaCodigoInicial(QString::fromLatin1(campo), codigo);
    }
    return tipo == QLatin1String("Medicos") ? Consulta->ShowMedicos() == 1 : Consulta->Mostra() == 1;
}

// A row already being edited or inserted is left in that state, so a lookup made while typing a
// new item does not disturb it.
void editaSel(db::DataSet& ds)
{
    if (ds.state() == db::State::Browse)
        ds.edit();
}

// Each entry gives field, title, read-only and visible, in that order. Titles are converted from
// UTF-8 because of their accents.
void colunas(ui::DBGrid* g, std::initializer_list<std::tuple<const char*, const char*, bool, bool>> lista)
{
    for (const auto& [campo, titulo, somenteLeitura, visivel] : lista) {
        ui::GridColumn& c = g->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        c.readOnly = somenteLeitura;
        c.visible = visivel;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

// Sets up the columns, key filters and include buttons of the three grids. Column order matters
// beyond looks: Enter walks the procedure grid by position, and an unselected grid counts as
// standing on its first column.
void TCad_CPSMed::ligaSeletores()
{
    using namespace WS_UNIDADE;
    // The dates and times of the procedure grid start hidden; its menu shows them.
    colunas(d_->GridProcedimento, {{"DATA", "Data Início", false, false},
                               {"HORA", "Hora Início", false, false},
                               {"DATASAIDA", "Data Término", false, false},
                               {"HORASAIDA", "Hora Término", false, false},
                               {"SENHA", "Senha", false, false},
                               {"VIA", "Via", false, false},
                               {"CODIGOAMB", "Código", false, true},
                               {"NOMEPROCEDIMENTO", "Procedimento", true, true},
                               {"A_MEDICOS", "Cód. Prof.", false, true},
                               {"A_NOME", "Profissional", true, true},
                               {"QUANTIDADE", "Qtde", false, true},
                               {"VALOR", "Valor", false, true}});
    // The menu marks must agree with the hidden columns set up above.
    for (QAction* a : {d_->DatadoInicio1, d_->HoradoInicio1, d_->ermino1, d_->HoradoTermino1})
        a->setChecked(false);
    colunas(d_->GridMatMed, {{"CODIGOMM", "Código", false, true},
                         {"A_NOME", "Material / Medicamento", true, true},
                         {"DATA", "Data", false, true},
                         {"HORA", "Hora", false, true},
                         {"QUANTIDADE", "Qtde", false, true},
                         {"UNITARIO", "Unitário", true, true},
                         {"TOTAL", "Total", false, true},
                         {"COBRAR", "Cobrar", false, true},
                         {"PACOTE", "Pacote", false, true}});
    colunas(d_->DBGrid3, {{"CODIGOAMB", "Código", false, true},
                      {"PROCEDIMENTO", "Procedimento", false, true},
                      {"QTDE", "Qtde", false, true},
                      {"TIPO", "Interno/Externo", false, true},
                      {"SELECAO", "Imprime?", false, true},
                      {"DICOM", "Nº de Acesso", false, true},
                      {"A_TIPO", "Categoria", true, true}});

    // Ctrl and Alt combinations are left to the grid, so shortcuts do not open a lookup. Enter
    // goes to the column walk and other keys to the search. The filter is a child of the desk and
    // is deleted with it.
    d_->GridProcedimento->installEventFilter(new TeclasGrade(
        this,
        [this](QKeyEvent* e) {
            if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                return GridProcedimentoKeyPress(e->key());
            return GridProcedimentoKeyDown(e->key());
        },
        [this] { GridProcedimentoEditButtonClick(); }));
    d_->GridMatMed->installEventFilter(new TeclasGrade(
        this, [this](QKeyEvent* e) { return !(e->modifiers() & Qt::ControlModifier) && GridMatMedKeyDown(e->key()); },
        [this] { GridMatMedEditButtonClick(); }));
    d_->DBGrid3->installEventFilter(new TeclasGrade(
        this, [this](QKeyEvent* e) { return !(e->modifiers() & Qt::ControlModifier) && DBGrid3KeyDown(e->key()); },
        [this] { DBGrid3EditButtonClick(); }));
    ui::connect(d_->BotaoIncluirItem, &QPushButton::clicked, this, &TCad_CPSMed::IncluirCPSClick);
    // Gives the button its state at start-up only; this line does not follow later changes of
    // CPS6.
    d_->IncluirExame->setEnabled(dados_.CPS6->state() == db::State::Browse);
    ui::connect(d_->IncluirExame, &QPushButton::clicked, this, &TCad_CPSMed::IncluirExameClick);
}

// Opens the lookup that belongs to the selected column and writes the answer back into the same
// field. The row enters edit only after a choice, so cancelling leaves it untouched.
void TCad_CPSMed::GridProcedimentoEditButtonClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps2 = *dados_.CPS2;
    if (!cps2.active() || !comLinhaSel(*dados_.CPS1))
        return;
    const QString campo = campoSelecionado(d_->GridProcedimento);
    if (campo == QLatin1String("CODIGOSERV") || campo == QLatin1String("CODIGOAMB")) {
        if (!escolheProcedimento(dados_, this, {}, &cps2, campo == QLatin1String("CODIGOSERV")))
            return;
        editaSel(cps2);
        if (campo == QLatin1String("CODIGOSERV"))
            cps2.field(QStringLiteral("CODIGOSERV")).setValue(ConsultaProc->CodigoServ());
        else
            cps2.field(QStringLiteral("CODIGOAMB")).setValue(ConsultaProc->CodigoAMB());
    } else if (campo == QLatin1String("A_MEDICOS")) {
        if (!escolheNaConsulta(QStringLiteral("Medicos"), {}, &cps2, "A_MEDICOS"))
            return;
        editaSel(cps2);
        cps2.field(QStringLiteral("A_MEDICOS")).setValue(Consulta->A_Medicos());
    }
}

// F1 or a letter opens the lookup on the code and professional columns, with the letter as the
// search start. The key counts as consumed even when the lookup is cancelled, so it is not typed
// into the cell as well. Elsewhere false lets normal typing go on.
bool TCad_CPSMed::GridProcedimentoKeyDown(int key)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps2 = *dados_.CPS2;
    if (!teclaDeBusca(key) || !cps2.active() || !comLinhaSel(*dados_.CPS1))
        return false;
    const QString campo = campoSelecionado(d_->GridProcedimento);
    const QString tecla = letraInicial(key);
    if (campo == QLatin1String("CODIGOAMB")) {
        if (escolheProcedimento(dados_, this, tecla, &cps2)) {
            editaSel(cps2);
            cps2.field(QStringLiteral("CODIGOAMB")).setValue(ConsultaProc->CodigoAMB());
        }
        return true;
    }
    if (campo == QLatin1String("A_MEDICOS")) {
        if (escolheNaConsulta(QStringLiteral("Medicos"), tecla, &cps2, "A_MEDICOS")) {
            editaSel(cps2);
            cps2.field(QStringLiteral("A_MEDICOS")).setValue(Consulta->A_Medicos());
        }
        return true;
    }
    return false;
}

// Enter moves to the next column that can be typed in; from the last one it stores the item.
// Returning false, with no selected column or a closed dataset, leaves Enter to the grid.
bool TCad_CPSMed::GridProcedimentoKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    db::DataSet& cps2 = *dados_.CPS2;
    const auto& cols = d_->GridProcedimento->columns();
    const int ultima = int(cols.size()) - 1;
    int i = d_->GridProcedimento->selectedIndex();
    if (!cps2.active() || i < 0 || ultima < 0)
        return false;
    // The open cell editor must hand its value over before the selection moves or the row is
    // posted.
    d_->GridProcedimento->commitPendingEdit();
    if (i < ultima) {
        // Hidden and read-only columns are passed over: from CODIGOAMB at index 6 the walk skips
        // NOMEPROCEDIMENTO at 7 and stops on A_MEDICOS at 8. The last column ends the walk without
        // being tested.
        do
            ++i;
        while (i < ultima && (d_->GridProcedimento->isColumnHidden(i) || cols[size_t(i)]->readOnly));
        d_->GridProcedimento->setSelectedIndex(i);
        return true;
    }
    // From the last column the item is stored and the next one starts on the first column.
    if (cps2.state() != db::State::Browse)
        cps2.post();
    cps2.last();
    // While the date, time, SENHA and VIA columns are hidden this lands on CODIGOAMB, index 6;
    // once the menu shows one of them, the first visible one is taken instead.
    for (int c = 0; c <= ultima; ++c)
        if (!d_->GridProcedimento->isColumnHidden(c)) {
            d_->GridProcedimento->setSelectedIndex(c);
            break;
        }
    return true;
}

void TCad_CPSMed::GridMatMedEditButtonClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps3 = *dados_.CPS3;
    if (!cps3.active() || campoSelecionado(d_->GridMatMed) != QLatin1String("CODIGOMM"))
        return;
    if (!escolheNaConsulta(QStringLiteral("MatMed"), {}, &cps3, "CODIGOMM"))
        return;
    editaSel(cps3);
    cps3.field(QStringLiteral("CODIGOMM")).setValue(Consulta->CodigoMM());
}

// Opens the product lookup only while the row is already in edit or insert; in browse state F1 and
// Space stay with the grid. Letters are not search keys here, so the lookup starts without one.
bool TCad_CPSMed::GridMatMedKeyDown(int key)
{
    using WS_UNIDADE::emEdicaoSel;
    if (key != Qt::Key_F1 && key != Qt::Key_Space)
        return false;
    db::DataSet& cps3 = *dados_.CPS3;
    if (!cps3.active() || !emEdicaoSel(cps3) ||
        WS_UNIDADE::campoSelecionado(d_->GridMatMed) != QLatin1String("CODIGOMM"))
        return false;
    GridMatMedEditButtonClick();
    return true;
}

void TCad_CPSMed::DBGrid3EditButtonClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps6 = *dados_.CPS6;
    if (!cps6.active() || campoSelecionado(d_->DBGrid3) != QLatin1String("CODIGOAMB"))
        return;
    if (!escolheProcedimento(dados_, this, {}, &cps6))
        return;
    editaSel(cps6);
    cps6.field(QStringLiteral("CODIGOAMB")).setValue(ConsultaProc->CodigoAMB());
}

// A cancelled lookup still consumes the key and changes nothing, since the row is touched only
// after a choice.
bool TCad_CPSMed::DBGrid3KeyDown(int key)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps6 = *dados_.CPS6;
    if (!teclaDeBusca(key) || !cps6.active() || campoSelecionado(d_->DBGrid3) != QLatin1String("CODIGOAMB"))
        return false;
    if (!escolheProcedimento(dados_, this, letraInicial(key), &cps6))
        return true;
    // A request being typed gives way to a fresh one for the chosen code.
    if (cps6.state() == db::State::Insert) {
        // Cancelling discards whatever was typed into the unfinished request, and the new row
        // starts with the chosen code alone. In other states the code replaces that of the current
        // request.
        cps6.cancel();
        cps6.append();
    } else {
        editaSel(cps6);
    }
    cps6.field(QStringLiteral("CODIGOAMB")).setValue(ConsultaProc->CodigoAMB());
    return true;
}

// The visible sub-page decides whether a procedure or a product is added; on other pages nothing
// happens. The lookup comes before the new row, so cancelling leaves no empty item behind.
void TCad_CPSMed::IncluirCPSClick()
{
    using namespace WS_UNIDADE;
    if (!comLinhaSel(*dados_.CPS1))
        return;
    QWidget* sub = d_->PageControl2->currentWidget();
    if (sub == d_->tsHonorarios && dados_.CPS2->active()) {
        if (!escolheProcedimento(dados_, this, {}, dados_.CPS2))
            return;
        // The code is taken from the lookup before append() moves CPS2 off the row the lookup was
        // opened on.
        const QString codigo = ConsultaProc->CodigoAMB();
        db::DataSet& cps2 = *dados_.CPS2;
        cps2.append();
        cps2.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        cps2.post();
    } else if (sub == d_->tsMatMed && dados_.CPS3->active()) {
        if (!escolheNaConsulta(QStringLiteral("MatMed"), {}, dados_.CPS3, "CODIGOMM"))
            return;
        const int produto = Consulta->CodigoMM();
        db::DataSet& cps3 = *dados_.CPS3;
        cps3.insert();
        cps3.field(QStringLiteral("CODIGOMM")).setValue(produto);
        cps3.post();
    }
}

// Works only with the code column selected. In a grid with nothing selected campoSelecionado falls
// back to the first column, which is CODIGOAMB here, so the first request can be included too.
void TCad_CPSMed::IncluirExameClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps6 = *dados_.CPS6;
    if (!cps6.active() || !comLinhaSel(*dados_.CPS1) || campoSelecionado(d_->DBGrid3) != QLatin1String("CODIGOAMB"))
        return;
    if (!escolheProcedimento(dados_, this, {}, &cps6))
        return;
    const QString codigo = ConsultaProc->CodigoAMB();
    cps6.insert();
    cps6.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
    cps6.post();
}
