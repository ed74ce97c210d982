// "Conta-F10": the keys, lookups and edit buttons of the period grid and of the two item
// grids of a period, Insert and the kit of procedures, the discount of private patients,
// the item pages, the columns that follow the parameters and rights, the menus before
// they open, what follows the data changes, and the deleted-items dialog.
#include <QAction>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xControlesConta.h"
#include "billing/conta/xGradeConta.h"
#include "billing/pricing/xDialogoKitConta.h"
#include "billing/pricing/xFDeletados_CPSINT.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "core/xParametros.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/record/xRegistroAtendimento.h"
#include "support/pharmacy/xConsultamatMed2.h"

namespace {
namespace WS_UNIDADE {

// F1, Space and the letters are the keys of the lookups.
bool teclaDeConsulta(const QKeyEvent& tecla)
{
    const int k = tecla.key();
    return k == Qt::Key_F1 || k == Qt::Key_Space || (k >= Qt::Key_A && k <= Qt::Key_Z);
}

QString letraDe(const QKeyEvent& tecla)
{
    // Qt's codes for Key_A to Key_Z equal the character codes of the capitals, so the code
    // converts straight into the letter: g pressed with or without Shift gives "G". F1 and Space
    // give an empty text, and the lookup then opens without a starting letter.
    const int k = tecla.key();
    return k >= Qt::Key_A && k <= Qt::Key_Z ? QString(QChar(k)) : QString();
}

bool navegando(const db::DataSet& d)
{
    return d.state() == db::State::Browse;
}

// Label and starting letter are both set on each call, so a lookup form used again does not show
// those of the previous search.
TConsulta& consulta(QWidget* dono, const QString& palavra, const QString& letra)
{
    TConsulta& c = *CriaConsulta(dono);
    c.Label3->setText(palavra);
    c.TeclaInicial = letra;
    return c;
}

using controlesconta::botao;
using controlesconta::entrada;

}  // namespace WS_UNIDADE
}  // namespace

// Creates the buttons and menu entries first and wires them afterwards, since the connections need
// the finished objects. The three menus, the grids and PageControl4 are used as they stand and
// must exist before this call. A second call would add the entries and connections again.
void TCad_CPSConta::criaInternacaoEventos()
{
    namespace u = WS_UNIDADE;
    // The panels are found by object name, so renaming one where it is built breaks this without a
    // compile error.
    auto* honTaxas = Cad.TabSheet4->findChild<QWidget*>(QStringLiteral("PanelHonTaxas"));
    SpeedButton38 = u::botao(honTaxas, "SpeedButton38", QStringLiteral("Kit de Procedimento (Ctrl + Ins)"));
    auto* topo = Cad.Tela3->findChild<QWidget*>(QStringLiteral("PanelTopoInter"));
    IncluirTrat = u::botao(topo, "IncluirTrat", QStringLiteral("Incluir Tratamento"));
    SpeedButton63 = u::botao(topo, "SpeedButton63", QStringLiteral("Auditoria - F12"));
    Calcular20Doppler1 = u::entrada(Menu3, "Calcular20Doppler1", QStringLiteral("Calcular 20% Doppler"));
    TransfereProcedimentos =
        u::entrada(Menu3, "TransfereProcedimentos", QStringLiteral("Copiar Procedimento(s) Selecionado(s)"));
    TratOrigem = u::entrada(Menu3, "TratOrigem", QStringLiteral("Ir Para Tratamento de Origem"));
    CopiarMatMedSelecionados1 =
        u::entrada(MenuMatMedInt, "CopiarMatMedSelecionados1", QStringLiteral("Copiar Mat/Med Selecionado(s)"));
    Recalcular1 = u::entrada(MenuMatMedInt, "Recalcular1", QStringLiteral("Recalcular Preço do Item Mat/Med"));
    TratOrigem2 = u::entrada(MenuMatMedInt, "TratOrigem2", QStringLiteral("Ir  Para Tratamento de Origem"));
    TransfereProcedTrata = u::entrada(Menu4, "TransfereProcedTrata", QStringLiteral("Transferir Itens Selecionados"));
    TransfereProcedTrata->setVisible(false);
    IncluirTratamentocomplementaraFatura1 = u::entrada(Menu4, "IncluirTratamentocomplementaraFatura1",
                                                       QStringLiteral("Incluir Tratamento complementar a Fatura"));
    // Several rows must be selectable at once because the audit entry of this grid writes to all
    // the selected items.
    DBGridInter3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridInter2->setRowSelect(true);
    // With this policy the grid emits a signal instead of opening a menu itself. The point arrives
    // in viewport coordinates, which is why the viewport and not the grid maps it to the screen.
    DBGridInter2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridInter2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Menu4->popup(DBGridInter2->viewport()->mapToGlobal(p)); });

    // The key-down handlers return true when they have used up the key and false when the grid
    // should treat it as usual. Both item grids share one release handler, because Insert does the
    // same in each.
    DBGridInter2->onKeyDown = [this](QKeyEvent& t) { return DBGridInter2KeyDown(t); };
    DBGridInter3->onKeyDown = [this](QKeyEvent& t) { return DBGridInter3KeyDown(t); };
    DBGrid32->onKeyDown = [this](QKeyEvent& t) { return DBGrid32KeyDown(t); };
    DBGridInter3->onKeyUp = [this](QKeyEvent& t) { DBGridInter3KeyUp(t); };
    DBGrid32->onKeyUp = [this](QKeyEvent& t) { DBGridInter3KeyUp(t); };
    // The field name is put in capitals because the handlers compare it with names written in
    // capitals.
    DBGridInter2->onEllipsis = [this](ui::DBGrid&, const QString& campo) { DBGridInter2EditButtonClick(campo.toUpper()); };
    DBGridInter3->onEllipsis = [this](ui::DBGrid&, const QString& campo) { DBGridInter3EditButtonClick(campo.toUpper()); };
    DBGrid32->onEllipsis = [this](ui::DBGrid&, const QString& campo) { DBGrid32EditButtonClick(campo.toUpper()); };
    DBGridInter2->onDblClick = [this](ui::DBGrid&) { DBGridInter2DblClick(); };
    DBGridInter2->onCellClick = [this](ui::DBGrid&, const QModelIndex&) { DBGridInter2CellClick(); };
    DBGridInter3->onDblClick = [this](ui::DBGrid&) { DBGridInter3DblClick(); };
    DBGridInter3->onEnter = [this] { DBGridInter3Enter(); };
    DBGridInter3->onExit = [this] { DBGridInter3Exit(); };

    // The period and its items are opened again before the columns of the procedure page are set.
    // The signal comes only when the page really changes, so Tela3Enter covers arriving with this
    // page already in front.
    ui::connect(PageControl4, &QTabWidget::currentChanged, this, [this](int) {
        PageControl4Change();
        if (PageControl4->currentWidget() == Cad.TabSheet4)
            TabSheet4Show();
    });
    ui::connect(Cad.PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (Cad.PageControl1->currentWidget() == Cad.Tela3)
            Tela3Enter();
    });
    ui::connect(Menu3, &QMenu::aboutToShow, this, [this] { Menu3Popup(); });
    // A data change is a field's change, another row, or the rows read again.
    const std::pair<db::DataSource*, void (TCad_CPSConta::*)()> fontes[] = {
        {Cad.xInter2, &TCad_CPSConta::xInter2DataChange},
        {Cad.xInter31, &TCad_CPSConta::xInter31DataChange},
        {Cad.xInter32, &TCad_CPSConta::xInter32DataChange},
    };
    for (const auto& [fonte, metodo] : fontes) {
        // A lambda cannot capture a structured binding in C++17, so the method pointer is copied
        // into a plain variable first.
        auto m = metodo;
        // Three signals lead to the same method. The changed field is dropped, so the methods take
        // what they need from the dataset's current state.
        ui::connect(fonte, &db::DataSource::dataChanged, this, [this, m](db::Field*) { (this->*m)(); });
        ui::connect(fonte, &db::DataSource::recordChanged, this, [this, m] { (this->*m)(); });
        ui::connect(fonte, &db::DataSource::layoutChanged, this, [this, m] { (this->*m)(); });
    }
    ui::connect(SpeedButton38, &QPushButton::clicked, this, [this] { SpeedButton38Click(); });
    ui::connect(SpeedButton63, &QPushButton::clicked, this, [this] { SpeedButton63Click(); });

    // The copy entries of the procedure menu and of the material menu share one handler, while the
    // two that go to the treatment of origin have one each.
    const std::pair<QAction*, void (TCad_CPSConta::*)()> entradas[] = {
        {TransfereProcedimentos, &TCad_CPSConta::TransfereProcedimentosClick},
        {CopiarMatMedSelecionados1, &TCad_CPSConta::TransfereProcedimentosClick},
        {TransfereProcedTrata, &TCad_CPSConta::TransfereProcedTrataClick},
        {TratOrigem, &TCad_CPSConta::TratOrigemClick},
        {TratOrigem2, &TCad_CPSConta::TratOrigem2Click},
        {IncluirTratamentocomplementaraFatura1, &TCad_CPSConta::IncluirTratamentocomplementaraFatura1Click},
    };
    for (const auto& [acao, metodo] : entradas) {
        auto m = metodo;
        ui::connect(acao, &QAction::triggered, this, [this, m] { (this->*m)(); });
    }
    ui::connect(sp_TransferProcedimento, &QPushButton::clicked, this, [this] { sp_TransferProcedimentoClick(); });
    // xCPS2StateChange keeps a button marked semDono switched off. This one has its command now,
    // so without clearing the mark the next state change would disable it again.
    sp_TransferProcedimento->setProperty("semDono", false);
    sp_TransferProcedimento->setEnabled(true);
    criaOrdemEPintura();
}

// ---------------------------------------------------------------- the plan of the period

bool TCad_CPSConta::unidadesNaInternacao()
{
    // The value starts as "N", and only an exact "S" turns the business units on.
    QString unidades = QStringLiteral("N");
    BuscaParametro(QStringLiteral("unidadenegocioint"), unidades);
    return unidades == QLatin1String("S");
}

// The plan dataset is shared with other screens, so its row may belong to another plan than the
// period's. With false the row is looked for only when the dataset is closed, empty or on another
// plan; with true it is positioned in any case. For a period on plan 12 with the row already on
// 12, false does nothing and true positions again.
void TCad_CPSConta::posicionaPlanoDoPeriodo(bool sempre)
{
    db::DataSet& convenio = *Dados->Convenio;
    const int plano = Dados->Inter2->field(QStringLiteral("CONVENIO")).asInteger();
    if (sempre || !convenio.active() || convenio.isEmpty() ||
        convenio.field(QStringLiteral("CONVENIO")).asInteger() != plano)
        conta::PosicionaConvenio(*Dados, plano);
}

// ---------------------------------------------------------------- keys

bool TCad_CPSConta::DBGridInter2KeyDown(QKeyEvent& tecla)
{
    db::DataSet& periodo = *Dados->Inter2;
    if (!WS_UNIDADE::teclaDeConsulta(tecla) || DBGridInter2->campoSelecionado() != QLatin1String("TRATAMENTO"))
        return false;
    // A key does not start an edit of the period: in Browse it is left to the grid. The edit
    // button of the same column can start one.
    if (WS_UNIDADE::navegando(periodo))
        return false;
    TConsulta& c = WS_UNIDADE::consulta(&Cad, QStringLiteral("Tratamento"), WS_UNIDADE::letraDe(tecla));
    if (c.ShowTratamento() == 1)
        periodo.field(QStringLiteral("TRATAMENTO")).setAsInteger(c.Tratamento());
    // True also when the search was cancelled; otherwise the letter that opened it would be passed
    // on to the grid as typing.
    return true;
}

// Common to the key and the edit button of CODIGOAMB. Both callers position the period's plan
// before coming here, and a new caller has to do the same, as the price is worked out while the
// codes are written.
void TCad_CPSConta::escreveProcedimentoInter(const QString& letra)
{
    db::DataSet& itens = *Dados->Inter3;
    TConsultaProc& proc = *CriaConsultaProc(&Cad);
    proc.TeclaInicial = letra;
    // The item goes into edit only after a procedure has been chosen, so a cancelled search leaves
    // it untouched.
    if (proc.ShowModalParts() != 1)
        return;
    edita(itens);
    // The catalogue row first: the pricing runs on the code.
    itens.field(QStringLiteral("CODIGOSERV")).setValue(proc.Query1->field(QStringLiteral("CODIGOSERV")).value());
    itens.field(QStringLiteral("CODIGOAMB")).setValue(proc.CodigoAMB());
}

bool TCad_CPSConta::DBGridInter3KeyDown(QKeyEvent& tecla)
{
    namespace u = WS_UNIDADE;
    db::DataSet& itens = *Dados->Inter3;
    const int k = tecla.key();
    // Enter and Insert are dealt with before the lookup test, which would reject them and hand
    // them back to the grid.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        AndaComEnter(*DBGridInter3, itens);
        return true;
    }
    if (k == Qt::Key_Insert)
        return true;   // the kit of the key's release; no blank row
    if (!u::teclaDeConsulta(tecla))
        return false;
    const QString letra = u::letraDe(tecla);
    const QString campo = DBGridInter3->campoSelecionado();
    if (campo == QLatin1String("CODESP")) {
        TConsulta& c = u::consulta(&Cad, QStringLiteral("Especialidade"), letra);
        if (c.ShowEspecialidade() == 1) {
            edita(itens);
            itens.field(QStringLiteral("CODESP")).setValue(c.Especialidade());
        }
    } else if (campo == QLatin1String("CODIGOAMB")) {
        // The key path is content with a plan row that is already right, while the edit button
        // positions it in any case.
        posicionaPlanoDoPeriodo(false);
        escreveProcedimentoInter(letra);
    } else if (campo == QLatin1String("A_MEDICOS") || campo == QLatin1String("UNIDADENEGOCIO") ||
               campo == QLatin1String("GRAUPARTICIPACAO")) {
        // These columns use the same choice as their edit button. The typed letter is not passed
        // on, as that handler takes only the field name.
        DBGridInter3EditButtonClick(campo);
    } else {
        // In the remaining columns a letter is ordinary typing and goes back to the grid.
        return false;
    }
    return true;
}

bool TCad_CPSConta::DBGrid32KeyDown(QKeyEvent& tecla)
{
    namespace u = WS_UNIDADE;
    db::DataSet& itens = *Dados->Inter32;
    const int k = tecla.key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        AndaComEnter(*DBGrid32, itens);
        return true;
    }
    if (k == Qt::Key_Insert)
        return true;
    if (!u::teclaDeConsulta(tecla))
        return false;
    const QString campo = DBGrid32->campoSelecionado();
    if (campo == QLatin1String("CODIGOMM")) {
        // The material code can be searched by key only while an item is being edited or inserted,
        // which is also why the chosen code is written below without a call to edita. The doctor
        // column has the same condition, but the unit and supplier columns open their choice in
        // Browse too.
        if (u::navegando(itens))
            return false;
        TConsultaMatMed2& m = *CriaConsultaMatMed2(&Cad);
        m.TeclaInicial = u::letraDe(tecla);
        if (m.ShowMatMed() == 1)
            itens.field(QStringLiteral("CODIGOMM")).setAsInteger(m.CodigoMM());
    } else if (campo == QLatin1String("A_MEDICOS")) {
        if (u::navegando(itens))
            return false;
        DBGrid32EditButtonClick(campo);
    } else if (campo == QLatin1String("UNIDADENEGOCIO") || campo == QLatin1String("FORNECEDOR")) {
        DBGrid32EditButtonClick(campo);
    } else {
        return false;
    }
    return true;
}

void TCad_CPSConta::DBGridInter3KeyUp(QKeyEvent& tecla)
{
    // Insert in either item grid, in any state of its dataset.
    if (tecla.key() == Qt::Key_Insert)
        SpeedButton38Click();
}

// ---------------------------------------------------------------- edit buttons

void TCad_CPSConta::DBGridInter2EditButtonClick(const QString& campo)
{
    if (campo != QLatin1String("TRATAMENTO"))
        return;
    db::DataSet& periodo = *Dados->Inter2;
    TConsulta& c = WS_UNIDADE::consulta(&Cad, QStringLiteral("Tratamento"), QString());
    if (c.ShowTratamento() != 1)
        return;
    // Called after the choice, so closing the search without one does not leave the period in
    // edit.
    edita(periodo);
    periodo.field(QStringLiteral("TRATAMENTO")).setAsInteger(c.Tratamento());
}

void TCad_CPSConta::DBGridInter3EditButtonClick(const QString& campo)
{
    namespace u = WS_UNIDADE;
    db::DataSet& itens = *Dados->Inter3;
    if (campo == QLatin1String("CODIGOAMB")) {
        // The button asks for the plan to be positioned even when the row already seems right.
        posicionaPlanoDoPeriodo(true);
        escreveProcedimentoInter(QString());
    } else if (campo == QLatin1String("GRAUPARTICIPACAO")) {
        // The inpatient item always asks, also on a SUS plan.
        TConsulta& c = u::consulta(&Cad, QStringLiteral("GrauParticipacao"), QString());
        if (c.ShowGrauParticipacao() == 1) {
            edita(itens);
            // The degree is stored as two digits padded with a zero: 5 becomes "05" and 12 stays
            // "12".
            itens.field(QStringLiteral("GRAUPARTICIPACAO"))
                .setValue(QStringLiteral("%1").arg(c.GrauParticipacao(), 2, 10, QLatin1Char('0')));
        }
    } else if (campo == QLatin1String("A_MEDICOS") || campo == QLatin1String("UNIDADENEGOCIO")) {
        escolhePorBotao(itens, campo);
    }
}

void TCad_CPSConta::DBGrid32EditButtonClick(const QString& campo)
{
    // The field is passed on unfiltered, unlike in the procedure grid, so escolhePorBotao has to
    // cope with any column of this grid that has a button.
    escolhePorBotao(*Dados->Inter32, campo);
}

// ---------------------------------------------------------------- Insert and the discount

void TCad_CPSConta::SpeedButton38Click()
{
    // Reached from the button and from the release of Insert in either item grid. The unit
    // parameter is read at each call, so a change to it takes effect at the next kit.
    conta::LancaKitInternacaoComDialogo(*Dados, unidadesNaInternacao());
}

void TCad_CPSConta::DBGridInter3DblClick()
{
    // The period's plan is made current before the plan type is tested, so that the discount is
    // judged by this period and not by a plan left from another screen.
    posicionaPlanoDoPeriodo(false);
    if (tipoPlano() != 13 || BuscaParametroUsuario(QStringLiteral("DescontoParticular")) != QLatin1String("S"))
        return;
    db::DataSet& itens = *Dados->Inter3;
    gravaDescontoDoItem(itens);
    // The inpatient item carries the attendance's key in CODIGOINT. The total goes to GLOSA with
    // no parameter asked, unlike on the outpatient side, and the item has already been posted when
    // the sum is read.
    gravaGlosaDoAtendimento(itens.field(QStringLiteral("CODIGOINT")).value(), QStringLiteral("GLOSA"));
}

// ---------------------------------------------------------------- pages

void TCad_CPSConta::abreItensDaPagina()
{
    // Leaves one item list open, the one of the page in front, and closes the other before opening
    // it. A list already open is not read again, so it keeps its current row.
    const bool procedimentos = PageControl4->currentWidget() == Cad.TabSheet4;
    db::DataSet& aberto = procedimentos ? *Dados->Inter3 : *Dados->Inter32;
    db::DataSet& fechado = procedimentos ? *Dados->Inter32 : *Dados->Inter3;
    fechado.close();
    if (!aberto.active())
        aberto.open();
}

void TCad_CPSConta::PageControl4Change()
{
    db::DataSet& periodo = *Dados->Inter2;
    // Closing the period dataset loses its position, so the key is noted first and looked for
    // after opening. The value stays invalid when the dataset was closed or empty, and then no
    // search is made.
    const QVariant atual = periodo.active() && !periodo.isEmpty() ? periodo.field(QStringLiteral("INTER2NO")).value() : QVariant();
    periodo.close();
    periodo.open();
    if (atual.isValid())
        periodo.locate(QStringLiteral("INTER2NO"), atual);
    // The items come last, when the period already stands on its former row again.
    abreItensDaPagina();
    IncluirTrat->setEnabled(true);
}

void TCad_CPSConta::Tela3Enter()
{
    const QString tipo = Dados->CPS1->field(QStringLiteral("CODIGOPLA")).asString();
    // The unit columns need both the parameter and one of these two CODIGOPLA codes; with other
    // codes they are hidden even when units are in use.
    const bool unidades = unidadesNaInternacao() &&
                          (tipo == QLatin1String("3") || tipo == QLatin1String("9"));
    // Columns are addressed by position, 13 here and 11 in the material grid, so adding or moving
    // a grid column means adjusting these numbers.
    DBGridInter3->mostraColuna(13, unidades);
    DBGrid32->mostraColuna(11, unidades);
    abreItensDaPagina();
    // Coming back to this screen does not change the inner page, so PageControl4 sends no signal
    // and the column has to be set from here.
    if (PageControl4->currentWidget() == Cad.TabSheet4)
        TabSheet4Show();
}

void TCad_CPSConta::TabSheet4Show()
{
    // The right is read on the first showing and kept as "S" or "N", so later showings do not ask
    // again. User 1 gets "N" whatever the right says, which hides column 17.
    if (Coluna17.isEmpty())
        Coluna17 = VerificaAcesso(QStringLiteral("Informar pagamento do médico no ato"), 0, 0, 0, QStringLiteral("P")) &&
                           Dados->UsuarioLogado() != 1
                       ? QStringLiteral("S")
                       : QStringLiteral("N");
    DBGridInter3->mostraColuna(17, Coluna17 == QLatin1String("S"));
}

void TCad_CPSConta::DBGridInter3Enter()
{
    // The procedure grid borrows the record's enter and exit handlers of the material grid, so a
    // change to those affects both grids.
    Cad.DBGrid32Enter();
}

void TCad_CPSConta::DBGridInter3Exit()
{
    Cad.DBGrid32Exit();
}

// ---------------------------------------------------------------- menus and data changes

void TCad_CPSConta::Menu3Popup()
{
    // The plan row must be the period's before TABCBHPM is read, or the Doppler entry would follow
    // the plan of another attendance.
    posicionaPlanoDoPeriodo(false);
    Calcular20Doppler1->setEnabled(Dados->Convenio->field(QStringLiteral("TABCBHPM")).asInteger() == 0);
}

void TCad_CPSConta::xInter2DataChange()
{
    // Closing and opening runs the totals' query again. This happens on another period and on each
    // field change of the period as well, so heavy work added here would be felt while typing.
    db::DataSet& totais = *Dados->CPSTOTAL;
    totais.close();
    totais.open();
}

void TCad_CPSConta::xInter31DataChange()
{
    db::DataSet& itens = *Dados->Inter3;
    // The signal also comes when the list is closed or empty, as abreItensDaPagina closes it on a
    // page change. The tests before the field access cover this, and the entry is then hidden.
    TratOrigem->setVisible(itens.active() && !itens.isEmpty() && !itens.field(QStringLiteral("TRATANTERIOR")).isNull());
}

void TCad_CPSConta::xInter32DataChange()
{
    // The same rule for the material list. As one of the two lists is closed by the page in front,
    // its entry stays hidden until that list is opened again.
    db::DataSet& itens = *Dados->Inter32;
    TratOrigem2->setVisible(itens.active() && !itens.isEmpty() && !itens.field(QStringLiteral("TRATANTERIOR")).isNull());
}

void TCad_CPSConta::SpeedButton63Click()
{
    // The dialog is made at the first use and kept, so later clicks show the same object again. It
    // must therefore refresh what it shows when it opens, not just when it is built.
    if (!deletados_)
        deletados_ = new TFDeletados_CPSINT(*Dados, &Cad);
    ui::Modal::exec(*deletados_);
}
