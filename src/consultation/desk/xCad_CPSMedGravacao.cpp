// The attendance as a whole on the desk: the save of every open record with the SUS
// group the physician chose kept, the two pauses, the reopening from the attendance list
// and the countdown of the attendance's planned minutes.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Guards each post: a dataset that is closed or merely browsing has nothing pending. The active
// test comes first.
bool editandoGravacao(const db::DataSet& ds)
{
    return ds.active() && (ds.state() == db::State::Edit || ds.state() == db::State::Insert);
}

// Asked before reading fields, since an open dataset may still have no current row.
bool temLinhaGravacao(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

// Saves in a fixed order. The exam requests and the obstetric record are posted even if no
// attendance is open; everything after that needs a current row in CPS1 and is skipped without
// one.
void TCad_CPSMed::ConfirmarClick()
{
    using namespace WS_UNIDADE;
    // 1. The exam requests.
    if (editandoGravacao(*dados_.CPS6))
        dados_.CPS6->post();
    // 2. The obstetric record of its page (of any page where the installation asks so).
    if (PaginaRegistro() == d_->tsObstetra || ValorParametro("GravaObstetriciaSempre") == QLatin1String("S")) {
        // A hook, when set, takes over the whole obstetric save; the direct post is only the
        // fallback and needs a pending edit.
        if (const auto& grava = Ganchos_CPSMed().GravaAvaliacaoObstetrica)
            grava(*this);
        else if (DadosCPSMED && editandoGravacao(*DadosCPSMED->CPSParto))
            DadosCPSMED->CPSParto->post();
    }
    db::DataSet& cps1 = *dados_.CPS1;
    if (!temLinhaGravacao(cps1))
        return;
    // 3.-5. The attendance, back in attendance; the group chosen survives the rules.
    const QVariant codigocps = cps1.field(QStringLiteral("CODIGOCPS")).value();
    const QString grupo = cps1.field(QStringLiteral("GRUPOSUS")).asString().trimmed();
    if (editandoGravacao(cps1)) {
        const db::Field& estado = cps1.field(QStringLiteral("ESTADO"));
        // No state, 6 or 8 becomes 3, others stay. MenuItem8Click writes 6 for a pause, so saving
        // a paused attendance resumes it, while one in state 4 remains 4.
        if (estado.isNull() || estado.asInteger() == 6 || estado.asInteger() == 8)
            cps1.field(QStringLiteral("ESTADO")).setValue(3);
        cps1.post();
    }
    // Acts only if the user had a group and the post left a different one; with none chosen, what
    // the rules filled in stands. The UPDATE goes past the dataset, so posting rules aren't
    // triggered again, and the record is then read afresh by its key.
    if (!grupo.isEmpty() && cps1.field(QStringLiteral("GRUPOSUS")).asString().trimmed() != grupo) {
        cps1.close();
        dados_.ExecutaSQL(QStringLiteral("UPDATE CPS1 SET GRUPOSUS = :GRUPOSUS WHERE CODIGOCPS = :CODIGOCPS"),
                          {{QStringLiteral("GRUPOSUS"), grupo}, {QStringLiteral("CODIGOCPS"), codigocps}});
        dados_.PosicionaNaChave(cps1, codigocps);
    }
    // 6. The evolution sheet and the patient record.
    if (editandoGravacao(*d_->CPSAMEV))
        d_->CPSAMEV->post();
    if (editandoGravacao(*d_->RegistroPaciente))
        d_->RegistroPaciente->post();
    // 7. The consultation of a SUS emergency goes to the logged professional.
    if (temLinhaGravacao(cps1)) {
        dados_.CPS2->close();
        dados_.CPS2->open();
        LancaConsultaAutomatica(dados_.medicoatualsistema.toInt(), false);
    }
    // 8. The gynaecology programme record.
    if (const auto& grava = Ganchos_CPSMed().GravaGinecologia)
        grava(*this, codigocps.toInt());
}

void TCad_CPSMed::BotaoPausaClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!temLinhaGravacao(cps1))
        return;
    // Any value but "N" demands the CID, an unset parameter included.
    if (d_->xExigeCIDAtendimentoProf != QLatin1String("N") && cps1.field(QStringLiteral("A_CID")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("É necessário o preenchimento do CID\rAntes de pausar o atendimento, mesmo que seja\r"
                                          "um CID provisório"));
        d_->w_CID10->setFocus();
        return;
    }
    if (d_->Confirmar->isEnabled())
        ConfirmarClick();
    // The pause has to follow the save, because ConfirmarClick turns state 6 back into 3.
    PausaAtendimento();
    // Blank and "0" both count as not filled in. This only warns: the pause has already been made.
    if (d_->xansobrigatorio.trimmed().isEmpty() || d_->xansobrigatorio.trimmed() == QLatin1String("0"))
        ui::Dialogs::warning(QStringLiteral("Os Campos da ANS ainda não estão preenchidos\r"
                                            "Antes de concluir o atendimento será necessário preenchê-los"));
}

void TCad_CPSMed::MenuItem8Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& lista = *d_->ListaPaciente;
    if (!temLinhaGravacao(lista) || lista.field(QStringLiteral("CODIGOCPS")).isNull())
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    const int codigocps = lista.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Moves CPS1 only if it stands on another attendance, so edits pending on the same one aren't
    // lost. The row is tested again afterwards, as the key may not be found.
    if (!temLinhaGravacao(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
        dados_.PosicionaNaChave(cps1, codigocps);
    if (!temLinhaGravacao(cps1))
        return;
    const db::Field& estado = cps1.field(QStringLiteral("ESTADO"));
    // A missing state counts as 0 and is refused together with 1, 2 and 4; 3 is accepted, and so
    // is 6, which is simply written again.
    const int e = estado.isNull() ? 0 : estado.asInteger();
    if (e == 0 || e == 1 || e == 2 || e == 4) {
        ui::Dialogs::information(QStringLiteral("O atendimento não esta em andamento\rvocê não pode colocar em pausa"));
        return;
    }
    // Only the attendance pauses: the appointment keeps its status.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    cps1.field(QStringLiteral("ESTADO")).setValue(6);
    cps1.post();
    // The list is reread to show the new state, then put back on the same attendance, since
    // reopening loses the position.
    lista.close();
    lista.open();
    lista.locate(QStringLiteral("CODIGOCPS"), codigocps);
}

// Returns true only if the reopening went through; MenuItem11Click uses that to decide whether the
// list needs rereading. State 4 is the closed record, and any other is reported as still open.
bool TCad_CPSMed::DesprotegeAtendimentoAtual()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!WS_UNIDADE::temLinhaGravacao(cps1))
        return false;
    if (cps1.field(QStringLiteral("ESTADO")).asInteger() != 4) {
        ui::Dialogs::information(QStringLiteral("O Prontuário se encontra ainda em Aberto\rNão é necessario desproteger o mesmo"));
        return false;
    }
    // Only the attendance day and the next one.
    if (QDate::currentDate() >= cps1.field(QStringLiteral("A_DATAFAT")).asDate().addDays(2)) {
        ui::Dialogs::error(QStringLiteral("O prazo máximo para modifição do Prontuário\rfoi expirado!"));
        return false;
    }
    return ReabreAtendimento(cps1.field(QStringLiteral("CODIGOCPS")).asInteger(), true);
}

void TCad_CPSMed::MenuItem11Click()
{
    using namespace WS_UNIDADE;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja realmente retirar a alta profissional?")))
        return;
    db::DataSet& lista = *d_->ListaPaciente;
    if (!temLinhaGravacao(lista) || lista.field(QStringLiteral("CODIGOCPS")).isNull())
        return;
    const int codigocps = lista.field(QStringLiteral("CODIGOCPS")).asInteger();
    db::DataSet& cps1 = *dados_.CPS1;
    if (!temLinhaGravacao(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
        dados_.PosicionaNaChave(cps1, codigocps);
    if (!DesprotegeAtendimentoAtual())
        return;
    lista.close();
    lista.open();
    lista.locate(QStringLiteral("CODIGOCPS"), codigocps);
}

// ---------------------------------------------------------------- the countdown

void TCad_CPSMed::TimerTempoAtendTimer()
{
    // Each tick takes one from the number in the field, which is itself the counter. From "2" the
    // first tick shows 1 and returns; the next shows 0, stops the timer and asks. Blank, zero or
    // non-numeric text just stops it.
    const QString texto = d_->w_TempoAtend->text().trimmed();
    const int minutos = texto.toInt();
    if (texto.isEmpty() || minutos <= 0) {
        d_->TimerTempoAtend->stop();
        return;
    }
    d_->w_TempoAtend->setText(QString::number(minutos - 1));
    if (minutos - 1 > 0)
        return;
    // Stopped before asking, otherwise it could go on ticking while the question is open.
    d_->TimerTempoAtend->stop();
    if (!ui::Dialogs::ask(QStringLiteral("Sessão Terminou, deseja continuar?")))
        return;
    const std::optional<QString> mais = ui::Dialogs::inputQuery(QStringLiteral("Quantos minutos mais"),
                                                                QStringLiteral("Minutos"), QString());
    bool numero = false;
    const int novos = mais ? mais->trimmed().toInt(&numero) : 0;
    if (numero && novos > 0) {
        d_->w_TempoAtend->setText(QString::number(novos));
        d_->TimerTempoAtend->start();
    }
}

// Leaving the field applies what was typed. Starting a running QTimer restarts its interval, so
// the current minute begins again; text that is not a positive number stops the countdown.
void TCad_CPSMed::w_TempoAtendExit()
{
    const int minutos = d_->w_TempoAtend->text().trimmed().toInt();
    if (minutos > 0)
        d_->TimerTempoAtend->start();
    else
        d_->TimerTempoAtend->stop();
}
