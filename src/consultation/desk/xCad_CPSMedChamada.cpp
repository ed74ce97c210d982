// The office call of the patient of the attendance list: the call written on the
// attendance, then the panel message; the button rests for the two seconds a call takes.
#include <QAction>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "data/xChamadaPaciente.h"
#include "data/xDados.h"
#include "platform/devices/PainelChamada.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

// Calls patients in two ways. From the attendance list, ChamarPacienteClick registers the call on
// the attendance and sends the panel the office and the name. From the appointments,
// ChamarPaciente1Click sets status 10 and the room on the row, commits, and lets
// ChamaPainelConnect announce it; TimerChamadaTimer then repeats the announcement while the
// current row has that status. The room chosen is kept in NumeroSala for the later calls, and
// FechaChamadas ends both timers.
void TCad_CPSMed::criaChamada()
{
    auto* painel = findChild<QFrame*>(QStringLiteral("PanelMarcacao"));
    d_->ChamarPaciente = new QPushButton(QStringLiteral("Chamar Paciente"), painel);
    d_->ChamarPaciente->setObjectName(QStringLiteral("ChamarPaciente"));
    if (painel && painel->layout())
        painel->layout()->addWidget(d_->ChamarPaciente);
    ui::connect(d_->ChamarPaciente, &QPushButton::clicked, this, &TCad_CPSMed::ChamarPacienteClick);
    // Runs once per call, for the same time the panel protocol allows a call, and then gives the
    // button back.
    d_->FimChamada = new QTimer(this);
    d_->FimChamada->setSingleShot(true);
    d_->FimChamada->setInterval(devices::ProtocoloPainelChamada::kPrazoMs);
    connect(d_->FimChamada, &QTimer::timeout, this, [this] { FimChamadaTimer(); });

    d_->ChamarPaciente1 = new QAction(QStringLiteral("Chamar Paciente"), this);
    d_->ChamarPaciente1->setObjectName(QStringLiteral("ChamarPaciente1"));
    // Places the action first in the menu. For an empty menu value(0) is null, and insertAction
    // then simply appends.
    d_->PopupAgenda->insertAction(d_->PopupAgenda->actions().value(0), d_->ChamarPaciente1);
}

void TCad_CPSMed::ChamarPacienteClick()
{
    db::DataSet& lista = *d_->ListaPaciente;
    db::DataSet& cps1 = *dados_.CPS1;
    // From the appointments tab the list is loaded and moved to the attendance of the current
    // appointment, so that the rest of the method works on the list's row in both cases.
    if (d_->PageControl11->currentWidget() == d_->TabPacientesMarcados) {
        d_->PageControl11->setCurrentWidget(d_->pagListapaciente);
        CarregaListaPacientes();
        lista.open();
        d_->PageControl11->setCurrentWidget(d_->TabPacientesMarcados);
        db::DataSet& marc = *dados_.Marcacao;
        const QVariant codigo = marc.active() && !marc.isEmpty() ? marc.field(QStringLiteral("CODIGOCPS")).value() : QVariant();
        // A null or zero number means the appointment has no attendance yet. A number missing from
        // the loaded list ends the same way, and nobody is called.
        if (codigo.isNull() || codigo.toInt() <= 0 || !lista.locate(QStringLiteral("CODIGOCPS"), codigo.toInt())) {
            ui::Dialogs::information(QStringLiteral("Não Encontrei o atendimento registrado para o paciente pela recepção"));
            return;
        }
    }
    if (!lista.active() || lista.isEmpty())
        return;
    // Kept apart from the list because the list may be closed and reopened below, which loses its
    // position.
    const int codigocps = lista.field(QStringLiteral("CODIGOCPS")).asInteger();
    // The name announced is the one of the row chosen now, whatever moves later.
    const QString nome = lista.field(QStringLiteral("A_NOME")).asString();
    carregaAtendimento(codigocps);
    // The row was listed but its attendance can no longer be loaded, so the list is out of date
    // and is read again.
    if (cps1.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Registro não encontrado. Irá ser lida novamente a lista"));
        lista.close();
        lista.open();
        return;
    }
    const QString consultorio = ConsultorioDaEstacao();
    // When the call is not registered, nothing is announced and the button does not rest. The list
    // is read again and put back on the same patient.
    if (!RegistraChamadaAtendimento(cps1, ProfissionalDaMesa(), &consultorio)) {
        lista.close();
        lista.open();
        lista.locate(QStringLiteral("CODIGOCPS"), codigocps);
        return;
    }
    // The rest starts before the message is sent, so it applies even when the panel does not take
    // the call.
    d_->ChamarPaciente->setEnabled(false);
    d_->FimChamada->start();
    const EnderecoPainelChamada painel = EnderecoPainelConsultorio();
    // A busy panel only brings up the notice; the call already registered on the attendance stays.
    if (!devices::ProtocoloPainelChamada::envia(painel.endereco, painel.porta,
                                                devices::ProtocoloPainelChamada::Consultorio(consultorio, nome)))
        ui::Dialogs::information(QStringLiteral("Painel de Chamada Ocupado. tentar\rNovamente em instantes"));
}

// Serves both the end of the rest and FechaChamadas; stopping a timer that has already run out
// does nothing.
void TCad_CPSMed::FimChamadaTimer()
{
    d_->FimChamada->stop();
    d_->ChamarPaciente->setEnabled(true);
}

// Stops the repeated calls and ends a rest still running, so the button is not left disabled.
// TimerChamada may not exist yet, but FimChamada must, so criaChamada has to run first.
void TCad_CPSMed::FechaChamadas()
{
    if (d_->TimerChamada)
        d_->TimerChamada->stop();
    FimChamadaTimer();
}

// The user's panel setting decides whether the action is seen; the room and the appointment's
// status decide whether it can be used.
void TCad_CPSMed::disponibilidadeChamada()
{
    const bool painel = BuscaParametroUsuario(QStringLiteral("paineldechamada")) == QLatin1String("S");
    d_->ChamarPaciente1->setVisible(painel);
    // Without a room chosen in this run the room dialog must be there to ask for one.
    bool livre = painel && (d_->NumeroSala > 0 || bool(Ganchos_CPSMed().InformeConsultorio));
    // With RechamarPaciente set to S the status is not looked at, and a patient already called can
    // be called again.
    if (livre && ValorParametro("RechamarPaciente") != QLatin1String("S")) {
        db::DataSet& marc = *dados_.Marcacao;
        const QVariant status = marc.active() && !marc.isEmpty() ? marc.field(QStringLiteral("STATUS")).value() : QVariant();
        // No appointment or a null status counts as -1, which blocks nothing. Status 2, given to a
        // released call, passes as well, while 10, a call in progress, blocks the action.
        const int s = status.isNull() ? -1 : status.toInt();
        livre = s != 0 && s != 3 && s != 4 && s != 5 && s != 9 && s != 10;
    }
    d_->ChamarPaciente1->setEnabled(livre);
}

// ---------------------------------------------------------------- the appointment's call to its room

void TCad_CPSMed::ChamarPaciente1Click()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || marc.isEmpty())
        return;
    // The room first: with none chosen in this run the room dialog asks; cancelling it
    // calls nobody.
    if (d_->NumeroSala <= 0) {
        const auto& informe = Ganchos_CPSMed().InformeConsultorio;
        // Without the dialog's hook the answer is empty, which is treated just like a cancelled
        // dialog.
        const std::optional<int> sala = informe ? informe() : std::nullopt;
        if (!sala || *sala <= 0)
            return;
        // Kept for the next calls, so the dialog asks only once.
        d_->NumeroSala = *sala;
    }
    const TDados::Conexoes& c = dados_.conexoes();
    // One earlier call of the professional today is released.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    // The day runs from midnight today up to but not including midnight tomorrow, and the oldest
    // call comes first. Should the row found be this same appointment, it goes to 2 and then back
    // to 10 below.
    const QVariant anterior = db::scalar(
        *c.Fatura,
        QStringLiteral("SELECT FIRST 1 NUMERO FROM MARCACAO WHERE A_MEDICOS = :A_MEDICOS AND DATASINC >= :HOJE "
                       "AND DATASINC < :AMANHA AND STATUS = 10 ORDER BY DATASINC"),
        {{QStringLiteral("A_MEDICOS"), marc.field(QStringLiteral("A_MEDICOS")).value()},
         {QStringLiteral("HOJE"), hoje},
         {QStringLiteral("AMANHA"), hoje.addDays(1)}},
        c.TransFatura);
    if (!anterior.isNull())
        dados_.ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET STATUS = 2 WHERE NUMERO = :NUMERO"),
                          {{QStringLiteral("NUMERO"), anterior}});
    // Read before the refresh, which may move the cursor; the locate below returns to this
    // appointment before anything is written.
    const int numero = marc.field(QStringLiteral("NUMERO")).asInteger();
    // The release went straight to the table, behind the dataset's back, so the rows are read
    // again only when there was one.
    if (!anterior.isNull())
        marc.refresh();
    marc.locate(QStringLiteral("NUMERO"), numero);
    if (marc.state() == db::State::Browse)
        marc.edit();
    // Status 10 marks a call in progress: the search above, disponibilidadeChamada and
    // TimerChamadaTimer all test for this number.
    marc.field(QStringLiteral("STATUS")).setValue(10);
    marc.field(QStringLiteral("SALA")).setValue(QString::number(d_->NumeroSala));
    // The moment of the call marks it as today's, for the release of the next call.
    marc.field(QStringLiteral("DATASINC")).setValue(QDateTime::currentDateTime());
    // Only the time matters here: 14:30 is stored on 30/12/1899, the day zero of Delphi date
    // values.
    if (ValorParametro("RegHoraChegadaPainel") == QLatin1String("S"))
        marc.field(QStringLiteral("HORA1")).setValue(QDateTime(QDate(1899, 12, 30), QTime::currentTime()));
    marc.post();
    // Committed before the announcement, so other workstations can already see the call when the
    // panel shows it.
    dados_.conexoes().TransFatura->commitWork();
    d_->MarcacaoChamada = numero;
    if (BuscaParametroUsuario(QStringLiteral("paineldechamada")) == QLatin1String("S")) {
        ChamaPainelConnect();
        d_->TimerChamada->start();
    }
}

// Announces the current appointment with names read from the database. The inner join needs a SALA
// row for the appointment's room; without one nothing is sent.
void TCad_CPSMed::ChamaPainelConnect()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || marc.isEmpty())
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT MARCACAO.PACIENTE, SALA.NOME FROM MARCACAO "
                             "INNER JOIN SALA ON (MARCACAO.SALA = SALA.SALA) WHERE MARCACAO.NUMERO = :NUMERO"));
    st.param(QStringLiteral("NUMERO")).setValue(marc.field(QStringLiteral("NUMERO")).value());
    st.execute();
    if (!st.next())
        return;
    const QString paciente = st.value(0).toString();
    const QString sala = st.value(1).toString();
    // The texts are copied out and the query closed before the message goes over the network.
    st.close();
    QString endereco = d_->EnderecoPainel;
    quint16 porta = d_->PortaPainel;
    // The workstation's settings are read only when the desk has no address of its own, and the
    // port then comes from there too, so address and port stay a pair.
    if (endereco.isEmpty() && IniUser) {
        endereco = IniUser->readString(QStringLiteral("main"), QStringLiteral("painelchamada")).trimmed();
        porta = quint16(IniUser->readString(QStringLiteral("main"), QStringLiteral("painelchamadaporta"),
                                            QString::number(devices::ProtocoloPainelChamada::kPortaPadrao))
                            .toInt());
    }
    // A workstation without a panel address is passed over without a message.
    if (endereco.isEmpty())
        return;
    if (!devices::ProtocoloPainelChamada::envia(endereco, porta, devices::ProtocoloPainelChamada::Sala(paciente, sala)))
        ui::Dialogs::information(QStringLiteral("Painel de Chamada Ocupado. tentar\rNovamente em instantes"));
}

void TCad_CPSMed::TimerChamadaTimer()
{
    // Only the desk in front, on its appointment list, repeats the call.
    if (!mesaAtiva() || d_->PageControl5->currentWidget() != d_->TabSheet13 ||
        d_->PageControl11->currentWidget() != d_->TabPacientesMarcados)
        return;
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || marc.isEmpty())
        return;
    const db::Field& campo = marc.field(QStringLiteral("STATUS"));
    // A null status becomes -1, so it is not mistaken for status 0.
    const int status = campo.isNull() ? -1 : campo.asInteger();
    // This only ever enables the action; disabling it is left to disponibilidadeChamada.
    if (status != 0 && status != 4 && status != 9)
        d_->ChamarPaciente1->setEnabled(true);
    // The row under the cursor decides, not the number kept in MarcacaoChamada. Once its status is
    // no longer 10 the announcement stops, though the timer goes on ticking.
    if (status == 10) {
        d_->ChamarPaciente1->setEnabled(true);
        if (BuscaParametroUsuario(QStringLiteral("paineldechamada")) == QLatin1String("S"))
            ChamaPainelConnect();
    }
}
