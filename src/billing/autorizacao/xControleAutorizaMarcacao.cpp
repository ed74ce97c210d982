// From authorization to booking: the appointment book or the surgery schedule books the
// item and hands the booking's number over through its public `Autorizacao`, which the
// panel's watches take; every post checks that a linked booking is still the patient's.
#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QTimer>

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Request types below "3" (admission, extension) are booked in the surgery schedule.
bool DaCirurgia(db::DataSet& s) { return s.field(QStringLiteral("TIPOGUIA")).asInteger() < 3; }

}  // namespace WS_UNIDADE
}  // namespace

// Sets up the two watches and the booking entries of the popup menu. The timers are only
// configured here, ticking once a second when running; BitBtn1Click starts the one that fits the
// booking.
void TControleAutoriza::montaMarcacao()
{
    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    for (QTimer* t : {Timer1, Timer2})
        t->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, ui::guard([this] { Timer1Timer(); }));
    connect(Timer2, &QTimer::timeout, this, ui::guard([this] { Timer2Timer(); }));
    PopupMenu1->addSeparator();
    MarcarConsulta1 = PopupMenu1->addAction(QStringLiteral("Marcar Consulta/Cirurgias"));
    RegistrarInternamento1 = PopupMenu1->addAction(QStringLiteral("Registrar Internamento"));
    MarcacaoAvaliacao1 = PopupMenu1->addAction(QStringLiteral("Marcação de Avaliação(Anestesista/Cirurgião)"));
    AssociarItens1 = PopupMenu1->addAction(QStringLiteral("Associar os outros itens à marcação"));
    connect(MarcarConsulta1, &QAction::triggered, this, ui::guard([this] { BitBtn1Click(); }));
    connect(MarcacaoAvaliacao1, &QAction::triggered, this, ui::guard([this] { MarcacaoAvaliacaoClick(); }));
    connect(AssociarItens1, &QAction::triggered, this, ui::guard([this] { AssociarItensClick(); }));
    // Under this program's system name the admission is registered in the attendance record.
    connect(RegistrarInternamento1, &QAction::triggered, this, [] {});
    connect(PopupMenu1, &QMenu::aboutToShow, this, ui::guard([this] { PopupMenu1Popup(); }));
}

void TControleAutoriza::PopupMenu1Popup()
{
    db::DataSet& s = *Solicitacao;
    // With no current row the booking number becomes 0 and the status -1, so the tests below
    // switch the entries off without reading a field.
    const bool linha = s.active() && !s.isEmpty();
    const int marcacao = linha ? s.field(QStringLiteral("MARCACAO")).asInteger() : 0;
    bool semMarcacao = false;
    // The database is asked only when this item has a booking to share. In a request of three
    // items with one booked as 812 and two without a number, the query finds a row and the
    // associate entry appears.
    if (marcacao > 0)
        semMarcacao = !agenda::Valor(d,
                                     QStringLiteral("SELECT FIRST 1 INDICE FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = :N "
                                                    "AND (MARCACAO IS NULL OR MARCACAO = 0)"),
                                     {{QStringLiteral("N"), s.field(QStringLiteral("NUMERO")).value()}})
                           .isNull();
    AssociarItens1->setVisible(marcacao > 0 && semMarcacao);
    const int status = linha ? s.field(QStringLiteral("STATUS")).asInteger() : -1;
    RegistrarInternamento1->setEnabled(linha && s.field(QStringLiteral("TIPOGUIA")).asInteger() == 1 &&
                                       (status == 2 || status == 3));
    const TGanchosControleAutoriza& g = GanchosControleAutoriza();
    // The booking entry needs both hooks because the item's type decides which one is called; the
    // evaluation only uses the appointment book.
    MarcarConsulta1->setEnabled(linha && g.MarcaConsulta && g.MarcaCirurgia);
    MarcacaoAvaliacao1->setEnabled(linha && g.MarcaConsulta);
}

// Checks the linked booking against the item's patient and corrects the fields in place. It
// neither starts an edit nor posts, so the record must already be in editing when it is called.
void TControleAutoriza::ChecaMarcacao()
{
    db::DataSet& s = *Solicitacao;
    const int marcacao = s.field(QStringLiteral("MARCACAO")).asInteger();
    if (marcacao <= 0)
        return;
    const QString tabela = WS_UNIDADE::DaCirurgia(s) ? QStringLiteral("MARCACIRURGIA") : QStringLiteral("MARCACAO");
    const QVariantMap m = agenda::Linha(
        d, QStringLiteral("SELECT DATA, CODIGOPAC FROM ") + tabela + QStringLiteral(" WHERE NUMERO = :N"),
        {{QStringLiteral("N"), marcacao}});
    // A missing booking row and one of another patient are treated alike: the link is dropped, and
    // status 3 falls back to 2. Any other status is kept.
    if (m.isEmpty() || m.value(QStringLiteral("CODIGOPAC")).toInt() != s.field(QStringLiteral("CODIGOPAC")).asInteger()) {
        s.field(QStringLiteral("MARCACAO")).clear();
        if (s.field(QStringLiteral("STATUS")).asInteger() == 3)
            s.field(QStringLiteral("STATUS")).setValue(2);
        return;
    }
    // The stamp follows a change of the booked date only, not every post.
    const QDateTime data = m.value(QStringLiteral("DATA")).toDateTime();
    const db::Field& atual = s.field(QStringLiteral("DATAMARCACAO"));
    if (atual.isNull() || atual.asDateTime() != data)
        s.field(QStringLiteral("DATAMARCACAO")).setValue(data);
}

// Shows the existing booking if it is still valid, or else opens the book or the schedule and
// starts the matching watch. The booking number does not come back from the call; the timer
// collects it later.
void TControleAutoriza::BitBtn1Click()
{
    db::DataSet& s = *Solicitacao;
    TGanchosControleAutoriza& g = GanchosControleAutoriza();
    if (!s.active() || s.isEmpty() || !g.MarcaConsulta || !g.MarcaCirurgia)
        return;
    s.checkBrowseMode();
    // An empty DATA means the item is not yet authorized, and no booking is offered.
    if (s.field(QStringLiteral("DATA")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Só permitido após o procedimento for autorizado"));
        return;
    }
    // Both watches stop before a new booking starts, so one left from an earlier item cannot go on
    // waiting beside the new one.
    Timer1->stop();
    Timer2->stop();
    const int tipo = s.field(QStringLiteral("TIPOGUIA")).asInteger();
    const int marcacao = s.field(QStringLiteral("MARCACAO")).asInteger();
    if (marcacao > 0) {
        const bool cirurgia = WS_UNIDADE::DaCirurgia(s);
        const QVariantMap m = agenda::Linha(
            d,
            // The appointment's time is its start, HORA1.
            (cirurgia ? QStringLiteral("SELECT B.DATA, B.HORA, B.CODIGOPAC, M.A_NOME FROM MARCACIRURGIA")
                      : QStringLiteral("SELECT B.DATA, B.HORA1 AS HORA, B.CODIGOPAC, M.A_NOME FROM MARCACAO")) +
                QStringLiteral(" B LEFT JOIN MEDICOS M ON M.A_MEDICOS = B.A_MEDICOS WHERE B.NUMERO = :N"),
            {{QStringLiteral("N"), marcacao}});
        // The booking counts only if it belongs to the item's patient. It is then just shown, and
        // the return keeps a second booking from being made for the item.
        if (!m.isEmpty() && m.value(QStringLiteral("CODIGOPAC")).toInt() == s.field(QStringLiteral("CODIGOPAC")).asInteger()) {
            ui::Dialogs::error((cirurgia ? QStringLiteral("Cirurgia marcada para:") : QStringLiteral("Exame marcado para:")) +
                               QStringLiteral("\rData.: ") +
                               m.value(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yy")) +
                               QStringLiteral("\rHora..: ") +
                               m.value(QStringLiteral("HORA")).toDateTime().time().toString(QStringLiteral("hh:mm")) +
                               QStringLiteral("\rMédico: ") + m.value(QStringLiteral("A_NOME")).toString().trimmed());
            return;
        }
        // Another patient's booking, or none: the link goes and the item is authorized again.
        s.edit();
        // The stale link is posted away at once, and the method then goes on to a new booking
        // instead of stopping.
        s.field(QStringLiteral("STATUS")).setValue(2);
        s.field(QStringLiteral("MARCACAO")).clear();
        s.post();
    }
    // Types 4 and 5 also need the menu permission. A permission hook that is not set counts as a
    // refusal.
    if ((tipo == 4 || tipo == 5) && !(MenuOpcao10Liberado() && MenuOpcao10Liberado()())) {
        ui::Dialogs::error(QStringLiteral("Você não tem acesso para marcar consultas"));
        return;
    }
    if (tipo < 2) {
        g.MarcaCirurgia();
        s.edit();
        Timer2->start();
        return;
    }
    g.MarcaConsulta({s.field(QStringLiteral("MEDRESP")).asString().trimmed(), s.field(QStringLiteral("CODIGOPAC")).asInteger(),
                     s.field(QStringLiteral("CODIGOAMB")).asString().trimmed(), QString()});
    s.edit();
    // The hand-over number is set to 0 before the watch starts, so a number left from an earlier
    // booking is not taken for this item.
    if (g.AutorizacaoConsulta)
        g.AutorizacaoConsulta() = 0;
    Timer1->start();
}

// Waits for the appointment book to hand over a number. A value of 0 or less means nothing has
// arrived, and the timer goes on ticking.
void TControleAutoriza::Timer1Timer()
{
    TGanchosControleAutoriza& g = GanchosControleAutoriza();
    if (!g.AutorizacaoConsulta || g.AutorizacaoConsulta() <= 0)
        return;
    // The timer stops before the input box opens, because a modal dialog keeps processing events
    // and another tick would find the same number still waiting.
    Timer1->stop();
    db::DataSet& s = *Solicitacao;
    const int numero = g.AutorizacaoConsulta();
    // The record is put into editing only if it is merely being browsed, since BitBtn1Click
    // normally leaves it in editing already.
    if (s.state() == db::State::Browse)
        s.edit();
    s.field(QStringLiteral("MARCACAO")).setValue(numero);
    const QString observacao =
        ui::Dialogs::inputBox(QStringLiteral("Informar observação da Marcação"), QStringLiteral("Observação"));
    // The note goes straight to the booking's row in MARCACAO, not to the item; an empty answer
    // leaves the booking's note unchanged.
    if (!observacao.isEmpty())
        d.ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET OBSERVACAO = :OBSERVACAO WHERE NUMERO = :NUMERO"),
                     {{QStringLiteral("OBSERVACAO"), observacao}, {QStringLiteral("NUMERO"), numero}});
    s.field(QStringLiteral("STATUS")).setValue(3);
    s.post();
    // A value of -1 marks the number as taken, so a later watch does not link the same booking
    // again.
    g.AutorizacaoConsulta() = -1;
    showMaximized();
    // The list is read again under the current filter, so the item leaves it if status 3 is not
    // among those shown.
    FiltroClick();
}

// The surgery counterpart of Timer1Timer: it links the number and sets status 3 in the same way,
// but asks for no note and does not run the filter again.
void TControleAutoriza::Timer2Timer()
{
    TGanchosControleAutoriza& g = GanchosControleAutoriza();
    if (!g.AutorizacaoCirurgia || g.AutorizacaoCirurgia() <= 0)
        return;
    db::DataSet& s = *Solicitacao;
    if (s.state() == db::State::Browse)
        s.edit();
    s.field(QStringLiteral("MARCACAO")).setValue(g.AutorizacaoCirurgia());
    s.field(QStringLiteral("STATUS")).setValue(3);
    s.post();
    g.AutorizacaoCirurgia() = -1;
    showMaximized();
    Timer2->stop();
}

// Opens the appointment book for an evaluation without starting a watch or an edit, so this method
// leaves the item's own booking and status as they are.
void TControleAutoriza::MarcacaoAvaliacaoClick()
{
    db::DataSet& s = *Solicitacao;
    TGanchosControleAutoriza& g = GanchosControleAutoriza();
    if (!s.active() || s.isEmpty() || !g.MarcaConsulta)
        return;
    g.MarcaConsulta({s.field(QStringLiteral("MEDRESP")).asString().trimmed(), s.field(QStringLiteral("CODIGOPAC")).asInteger(),
                     s.field(QStringLiteral("CODIGOAMB")).asString().trimmed(), QStringLiteral("Marcacao de Consultas")});
}

// Copies this item's booking, status and booked date to the items of the same request that have no
// booking. If this one holds 812 and two others hold null or 0, both get 812; an item with another
// number keeps it.
void TControleAutoriza::AssociarItensClick()
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty() || s.field(QStringLiteral("MARCACAO")).asInteger() <= 0)
        return;
    // A pending edit is settled first, because the values copied below are read from this record.
    s.checkBrowseMode();
    d.ExecutaSQL(QStringLiteral("UPDATE SOLICITAGUIA2 SET MARCACAO = :MARCACAO, STATUS = :STATUS, DATAMARCACAO = :DATA "
                                "WHERE CODIGOCPS2 = :NUMERO AND (MARCACAO IS NULL OR MARCACAO = 0)"),
                 {{QStringLiteral("MARCACAO"), s.field(QStringLiteral("MARCACAO")).value()},
                  {QStringLiteral("STATUS"), s.field(QStringLiteral("STATUS")).value()},
                  {QStringLiteral("DATA"), s.field(QStringLiteral("DATAMARCACAO")).value()},
                  {QStringLiteral("NUMERO"), s.field(QStringLiteral("NUMERO")).value()}});
    ui::Dialogs::warning(QStringLiteral("As demais solicitações foram registradas para a marcação"));
    // The update goes directly to the table and bypasses the list, so the rows on screen show the
    // new booking only after a reopening.
    ReabreNoMesmo(s);
}
