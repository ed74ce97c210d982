// The office call of the patient of the attendance list: the call written on the
// attendance, then the panel message; the button rests for the two seconds a call takes.
#include <QAction>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "consultation/xCad_CPSMed.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "data/xChamadaPaciente.h"
#include "data/xDados.h"
#include "platform/devices/PainelChamada.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace xCad_CPSMedChamada_detalhe {

// v starts empty, so a parameter that the lookup does not fill reads as different from "S".
QString parametroChamada(const char* nome)
{
    QString v;
    BuscaParametro(QString::fromLatin1(nome), v);
    return v;
}

}  // namespace xCad_CPSMedChamada_detalhe

void TCad_CPSMed::criaChamada()
{
    // The panel is found by its object name; if that changes, the button no longer gets a place in
    // the layout.
    auto* painel = findChild<QFrame*>(QStringLiteral("PanelMarcacao"));
    ChamarPaciente = new QPushButton(QStringLiteral("Chamar Paciente"), painel);
    ChamarPaciente->setObjectName(QStringLiteral("ChamarPaciente"));
    if (painel && painel->layout())
        painel->layout()->addWidget(ChamarPaciente);
    ui::connect(ChamarPaciente, &QPushButton::clicked, this, &TCad_CPSMed::ChamarPacienteClick);
    FimChamada = new QTimer(this);
    // Single shot: each call starts the wait once, and its end enables the button again.
    FimChamada->setSingleShot(true);
    FimChamada->setInterval(devices::ProtocoloPainelChamada::kPrazoMs);
    connect(FimChamada, &QTimer::timeout, this, [this] { FimChamadaTimer(); });

    ChamarPaciente1 = new QAction(QStringLiteral("Chamar Paciente"), this);
    ChamarPaciente1->setObjectName(QStringLiteral("ChamarPaciente1"));
    // On an empty menu value(0) gives a null action, and insertAction then appends; otherwise the
    // call becomes the first entry. PopupAgenda has to exist by now.
    PopupAgenda->insertAction(PopupAgenda->actions().value(0), ChamarPaciente1);
    // The hook is looked up at each click, so it may be installed after this method has run.
    connect(ChamarPaciente1, &QAction::triggered, this, ui::guard([this] {
        if (const auto& chama = Ganchos_CPSMed().ChamaPacienteMarcacao)
            chama(*this);
    }));
}

// Calls the patient of the current row of the attendance list. The call is first recorded on the
// attendance and only then sent to the panel, so a refused record announces nobody.
void TCad_CPSMed::ChamarPacienteClick()
{
    db::DataSet& lista = *ListaPaciente;
    db::DataSet& cps1 = *dados_.CPS1;
    // From the agenda page the list has to be loaded and moved to the appointment's attendance
    // first. A null or zero CODIGOCPS, or one absent from the list, ends here with a message and
    // no call.
    if (PageControl11->currentWidget() == TabPacientesMarcados) {
        PageControl11->setCurrentWidget(pagListapaciente);
        CarregaListaPacientes();
        lista.open();
        PageControl11->setCurrentWidget(TabPacientesMarcados);
        db::DataSet& marc = *dados_.Marcacao;
        const QVariant codigo = marc.active() && !marc.isEmpty() ? marc.field(QStringLiteral("CODIGOCPS")).value() : QVariant();
        if (codigo.isNull() || codigo.toInt() <= 0 || !lista.locate(QStringLiteral("CODIGOCPS"), codigo.toInt())) {
            ui::Dialogs::information(QStringLiteral("Não Encontrei o atendimento registrado para o paciente pela recepção"));
            return;
        }
    }
    if (!lista.active() || lista.isEmpty())
        return;
    const int codigocps = lista.field(QStringLiteral("CODIGOCPS")).asInteger();
    // The name announced is the one of the row chosen now, whatever moves later.
    const QString nome = lista.field(QStringLiteral("A_NOME")).asString();
    carregaAtendimento(codigocps);
    // The row was in the list but its attendance can no longer be read, so the list is out of date
    // and is loaded again.
    if (cps1.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Registro não encontrado. Irá ser lida novamente a lista"));
        lista.close();
        lista.open();
        return;
    }
    const QString consultorio = ConsultorioDaEstacao();
    // If the call is not recorded, the list is read again and put back on the same attendance, and
    // the panel is not used.
    if (!RegistraChamadaAtendimento(cps1, ProfissionalDaMesa(), &consultorio)) {
        lista.close();
        lista.open();
        lista.locate(QStringLiteral("CODIGOCPS"), codigocps);
        return;
    }
    // The button is disabled and the timer started before the sending, so the button comes back
    // even if the panel does not answer.
    ChamarPaciente->setEnabled(false);
    FimChamada->start();
    const EnderecoPainelChamada painel = EnderecoPainelConsultorio();
    // A failed sending only shows a message; the call recorded above is not taken back.
    if (!devices::ProtocoloPainelChamada::envia(painel.endereco, painel.porta,
                                                devices::ProtocoloPainelChamada::Consultorio(consultorio, nome)))
        ui::Dialogs::information(QStringLiteral("Painel de Chamada Ocupado. tentar\rNovamente em instantes"));
}

// Serves the timer and also FechaChamadas, which calls it directly; the stop matters there, where
// the timer may still be running.
void TCad_CPSMed::FimChamadaTimer()
{
    FimChamada->stop();
    ChamarPaciente->setEnabled(true);
}

// Ends a wait in progress at once, leaving the button enabled. TimerChamada may not have been
// created, hence the test.
void TCad_CPSMed::FechaChamadas()
{
    if (TimerChamada)
        TimerChamada->stop();
    FimChamadaTimer();
}

// The user's parameter decides whether the menu entry is seen; to be enabled it also needs the
// hook and, unless RechamarPaciente is "S", a suitable STATUS.
void TCad_CPSMed::disponibilidadeChamada()
{
    using xCad_CPSMedChamada_detalhe::parametroChamada;
    const bool painel = BuscaParametroUsuario(QStringLiteral("paineldechamada")) == QLatin1String("S");
    ChamarPaciente1->setVisible(painel);
    bool livre = painel && bool(Ganchos_CPSMed().ChamaPacienteMarcacao);
    if (livre && parametroChamada("RechamarPaciente") != QLatin1String("S")) {
        db::DataSet& marc = *dados_.Marcacao;
        const QVariant status = marc.active() && !marc.isEmpty() ? marc.field(QStringLiteral("STATUS")).value() : QVariant();
        // A null status, or no appointment at all, becomes -1, which is not among the refused
        // values. So STATUS 3 disables the entry, while 1 or null leaves it enabled.
        const int s = status.isNull() ? -1 : status.toInt();
        livre = s != 0 && s != 3 && s != 4 && s != 5 && s != 9 && s != 10;
    }
    ChamarPaciente1->setEnabled(livre);
}
