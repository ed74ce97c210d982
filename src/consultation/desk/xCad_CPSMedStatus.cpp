// What the professional changes of an appointment or an attendance without opening the
// record: arrival, no-show, undoing the arrival, the patient who gave up, the pause, and
// the slot's lock.
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The open test comes first, so isEmpty is only asked of an open dataset. The handlers below call
// this before they read a field or start an edit.
bool temLinha(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// The status of the current appointment; -1 when it has none.
int statusMarcacao(db::DataSet& marc)
{
    const db::Field& f = marc.field(QStringLiteral("STATUS"));
    // A null STATUS becomes -1 so that it cannot be taken for 0, which is a real status written by
    // NoCompareceu1Click.
    return f.isNull() ? -1 : f.asInteger();
}

// Leaves a dataset that is already in Edit or Insert as it is, so values typed but not yet posted
// go out in the same post as the status change.
void editaSeNaoEdita(db::DataSet& ds)
{
    if (ds.state() != db::State::Edit && ds.state() != db::State::Insert)
        ds.edit();
}

}  // namespace WS_UNIDADE
}  // namespace

// Appends to PopupAgenda and wires DBGrid14 and the two lock buttons, all created by
// criaPaginaPacientes. The screen must therefore be built before this runs, or these pointers have
// nothing behind them.
void TCad_CPSMed::criaStatus()
{
    auto item = [this](QMenu* menu, const char* nome, const QString& legenda) {
        QAction* a = menu->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    d_->PopupAgenda->addSeparator();
    d_->Registrarsomentenamarcao1 = item(d_->PopupAgenda, "Registrarsomentenamarcao1", QStringLiteral("No &Consultório"));
    d_->NoCompareceu1 = item(d_->PopupAgenda, "NoCompareceu1", QStringLiteral("&Não Compareceu"));
    d_->CancelaroAgendimento1 = item(d_->PopupAgenda, "CancelaroAgendimento1", QStringLiteral("Cancelar o Atendimento"));
    ui::connect(d_->Registrarsomentenamarcao1, &QAction::triggered, this, &TCad_CPSMed::Registrarsomentenamarcao1Click);
    ui::connect(d_->NoCompareceu1, &QAction::triggered, this, &TCad_CPSMed::NoCompareceu1Click);
    ui::connect(d_->CancelaroAgendimento1, &QAction::triggered, this, &TCad_CPSMed::CancelaroAgendimento1Click);
    // The handler runs just before the menu appears and sets two captions again from the current
    // row. The texts given above for Registrarsomentenamarcao1 and NoCompareceu1 are therefore
    // replaced at each opening.
    connect(d_->PopupAgenda, &QMenu::aboutToShow, this, ui::guard([this] { PopupMenu2Popup(); }));

    d_->PopupMenu8 = new QMenu(this);
    d_->PopupMenu8->setObjectName(QStringLiteral("PopupMenu8"));
    d_->PacientenoCompareceu1 = item(d_->PopupMenu8, "PacientenoCompareceu1", QStringLiteral("Paciente não Compareceu/Desistiu"));
    ui::connect(d_->PacientenoCompareceu1, &QAction::triggered, this, &TCad_CPSMed::PacientenoCompareceu1Click);
    connect(d_->PopupMenu8, &QMenu::aboutToShow, this, ui::guard([this] { PopupMenu2Popup(); }));
    // With this policy the grid opens no menu of its own but emits a signal with a point in its
    // own coordinates, which must be mapped to the screen before PopupMenu8 can be placed.
    d_->DBGrid14->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d_->DBGrid14, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { d_->PopupMenu8->popup(d_->DBGrid14->mapToGlobal(p)); });

    ui::connect(d_->w_Cadeado1, &QPushButton::clicked, this, &TCad_CPSMed::w_Cadeado1Click);
    ui::connect(d_->w_Cadeado2, &QPushButton::clicked, this, &TCad_CPSMed::w_Cadeado2Click);
}

// Serves both menus. The captions come from the current appointment and fall back to a default
// text when there is none. The last part concerns PopupMenu8 and does its work only while the
// attended list is in front and has a row.
void TCad_CPSMed::PopupMenu2Popup()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    const bool tem = temLinha(marc);
    d_->NoCompareceu1->setText(tem && marc.field(QStringLiteral("ESTADO")).asString() == QLatin1String("L")
                               ? QStringLiteral("Compareceu")
                               : QStringLiteral("Não Compareceu"));
    d_->Registrarsomentenamarcao1->setText(tem && !marc.field(QStringLiteral("HORA1")).isNull()
                                           ? QStringLiteral("Cancelar Registro")
                                           : QStringLiteral("Registrar somente na marcação"));
    disponibilidadeChamada();
    if (d_->PageControl11->currentWidget() == d_->pagListapaciente && temLinha(*d_->ListaPaciente)) {
        db::DataSet& cps1 = *dados_.CPS1;
        const int codigocps = d_->ListaPaciente->field(QStringLiteral("CODIGOCPS")).asInteger();
        // CPS1 may still hold another attendance than the list's row. If the row is 120 and CPS1
        // holds 118, 120 is loaded; if CPS1 already holds 120, nothing is read again.
        if (!temLinha(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
            carregaAtendimento(codigocps);
        // When the load brings no row, estado is 0 and the item stays enabled; the click handler
        // makes its own check and leaves without writing.
        const int estado = temLinha(cps1) ? cps1.field(QStringLiteral("ESTADO")).asInteger() : 0;
        d_->PacientenoCompareceu1->setEnabled(estado != 4);
    }
}

// Moves an appointment from STATUS 1 or 2 to 3. With another status, or with none (-1), it returns
// without a message and without touching the row.
void TCad_CPSMed::Registrarsomentenamarcao1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!temLinha(marc))
        return;
    const int s = statusMarcacao(marc);
    if (s != 1 && s != 2)
        return;
    editaSeNaoEdita(marc);
    marc.field(QStringLiteral("STATUS")).setValue(3);
    // With the arrival stamped at the call, the call's time stays.
    if (ValorParametro("RegHoraChegadaPainel") != QLatin1String("S"))
        marc.field(QStringLiteral("HORA1")).setValue(QDateTime::currentDateTime());
    marc.field(QStringLiteral("HORA2")).clear();
    marc.post();
}

// Sets STATUS to 0 from whatever status the row has, a null one included, except 4, which is
// refused with a message.
void TCad_CPSMed::NoCompareceu1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!temLinha(marc))
        return;
    // A concluded record is closed: it cannot become a no-show afterwards.
    if (statusMarcacao(marc) == 4) {
        ui::Dialogs::information(QStringLiteral("O Prontuário se encontra Fechado.\rImpossivel Alteração"));
        return;
    }
    editaSeNaoEdita(marc);
    marc.field(QStringLiteral("HORA2")).clear();
    marc.field(QStringLiteral("STATUS")).setValue(0);
    marc.post();
}

// The step back from Registrarsomentenamarcao1Click: only STATUS 3 is accepted and it returns to
// 2, from which the arrival can be registered again. HORA1 is not cleared here.
void TCad_CPSMed::CancelaroAgendimento1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!temLinha(marc) || statusMarcacao(marc) != 3)
        return;
    editaSeNaoEdita(marc);
    marc.field(QStringLiteral("STATUS")).setValue(2);
    marc.field(QStringLiteral("HORA2")).clear();
    marc.post();
}

void TCad_CPSMed::PacientenoCompareceu1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& lista = *d_->ListaPaciente;
    if (!temLinha(lista))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    const int codigocps = lista.field(QStringLiteral("CODIGOCPS")).asInteger();
    // The same check as in the menu's handler, repeated so that the write below does not depend on
    // it: without it the change could land on the attendance of another patient.
    if (!temLinha(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
        carregaAtendimento(codigocps);
    if (!temLinha(cps1))
        return;
    if (cps1.field(QStringLiteral("ESTADO")).asInteger() == 4) {
        ui::Dialogs::information(
            QStringLiteral("O Prontuário se encontra com status Finalizado\rNão é possivel mudar. Desproteja o prontuário"));
        return;
    }
    editaSeNaoEdita(cps1);
    cps1.field(QStringLiteral("STATUS")).setValue(9);
    // The change is posted before the list is closed and opened again, so that the new query can
    // already find it.
    cps1.post();
    lista.close();
    lista.open();
}

// Pauses the attendance in CPS1 and, when it came from an appointment that still exists, that
// appointment too. A refusal in the dialog or an empty CPS1 ends it with nothing written.
void TCad_CPSMed::PausaAtendimento()
{
    using namespace WS_UNIDADE;
    d_->AtualizaTempo->stop();
    // Its destructor restarts the timer on each way out, the early returns and an exception
    // included. The timer is stopped first because the dialog keeps handling events, and a tick
    // could otherwise arrive while the question is open.
    struct Religa {
        QTimer* t;
        ~Religa() { t->start(); }
    } religa{d_->AtualizaTempo};
    if (!ui::Dialogs::ask(QStringLiteral("Deseja dá uma pausa no atendimento para\rrealização do exames ou para o Paciente\r"
                                         "tomar alguma medicação?"),
                          ui::Warning))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!temLinha(cps1))
        return;
    // Pending changes are saved first, as edits of their own; the pause then starts from a posted
    // record.
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
        cps1.post();
    // Used when MARCACAO is null or not above zero, or when no appointment has that number. An
    // attendance already at 6 is neither written nor is the list read again.
    auto pausaSoAtendimento = [&] {
        if (cps1.field(QStringLiteral("ESTADO")).asInteger() == 6)
            return;
        cps1.edit();
        cps1.field(QStringLiteral("ESTADO")).setValue(6);
        cps1.post();
        d_->ListaPaciente->close();
        d_->ListaPaciente->open();
    };
    const QVariant numero = cps1.field(QStringLiteral("MARCACAO")).value();
    if (!numero.isNull() && numero.toInt() > 0) {
        db::DataSet& marc = *dados_.Marcacao;
        marc.close();
        // Replaces the WHERE line of the shared appointment query, so Marcacao now holds just this
        // one appointment. With the agenda page in front, the carregaAgenda call at the end loads
        // the day again.
        marc.sql().setLine(4, QStringLiteral("WHERE MARCACAO.NUMERO = :NUMERO"));
        marc.param(QStringLiteral("NUMERO")).setValue(numero.toInt());
        marc.open();
        if (!marc.isEmpty()) {
            // The attendance first: its save puts an appointment it finds back in
            // attendance, which the pause then overrides.
            if (cps1.field(QStringLiteral("ESTADO")).asInteger() == 3) {
                cps1.edit();
                cps1.field(QStringLiteral("ESTADO")).setValue(6);
                cps1.post();
            }
            marc.edit();
            marc.field(QStringLiteral("STATUS")).setValue(6);
            marc.post();
        } else {
            pausaSoAtendimento();
        }
    } else {
        pausaSoAtendimento();
    }
    if (d_->PageControl11->currentWidget() == d_->TabPacientesMarcados)
        carregaAgenda(ProfissionalDaMesa(), cps1.field(QStringLiteral("A_DATAFAT")).asDate(), true, d_->Periodo);
}

void TCad_CPSMed::w_Cadeado1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!temLinha(marc) || marc.field(QStringLiteral("NUMERO")).isNull())
        return;
    editaSeNaoEdita(marc);
    // The character is built from its code, so the stored value does not depend on the encoding of
    // the source file.
    marc.field(QStringLiteral("ESTADO")).setValue(QString(QChar(0x00CF)));
    marc.field(QStringLiteral("USERB1")).setValue(dados_.UsuarioLogado());
    marc.post();
}

// Unlocks through the TRAVAMARC procedure instead of editing the row. Doctor and moment are each
// passed twice, which narrows both ranges to this one slot.
void TCad_CPSMed::w_Cadeado2Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!temLinha(marc) || marc.field(QStringLiteral("NUMERO")).isNull())
        return;
    const QVariant numero = marc.field(QStringLiteral("NUMERO")).value();
    // The doctor chosen in the combo has priority; with no selection the desk's own professional
    // is used.
    const int medico = d_->w_Medicos->currentIndex() >= 0 ? d_->w_Medicos->currentData().toInt() : ProfissionalDaMesa();
    // The date comes from the calendar and only the time from the row, so the calendar must still
    // show the day of the appointment.
    const QDateTime momento(d_->w_Data->selectedDate(), marc.field(QStringLiteral("HORA")).asTime());
    db::scalar(*dados_.conexoes().Fatura,
               QStringLiteral("SELECT SOMA FROM TRAVAMARC(:W_MEDICO1, :W_MEDICO2, :W_DATA1, :W_DATA2, :TRAVA)"),
               {{QStringLiteral("W_MEDICO1"), medico},
                {QStringLiteral("W_MEDICO2"), medico},
                {QStringLiteral("W_DATA1"), momento},
                {QStringLiteral("W_DATA2"), momento},
                {QStringLiteral("TRAVA"), 0}},
               dados_.conexoes().TransFatura);
    // USERB2 is written by direct SQL, by the number read before the procedure ran, and only when
    // the dataset has no edit under way. The refresh then brings in what was changed outside the
    // dataset.
    if (marc.state() == db::State::Browse)
        dados_.ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET USERB2 = :USERB2 WHERE NUMERO = :NUMERO"),
                          {{QStringLiteral("USERB2"), dados_.UsuarioLogado()}, {QStringLiteral("NUMERO"), numero}});
    marc.refresh();
}
