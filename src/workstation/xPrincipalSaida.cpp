// The main window's timers, the inactivity watch and closing the window.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "core/xSGBD.h"
#include "core/xRegistroFalhas.h"
#include "workstation/xPrincipal.h"

namespace {

constexpr int LimiteInatividade = 2700;   // seconds: 45 minutes
constexpr int AvisoInatividade = 60;

// Keyboard and mouse input anywhere in the program (modal dialogs included) counts as
// activity. It only reads the clock: it runs for every event.
class VigiaAtividade : public QObject {
public:
    explicit VigiaAtividade(TPrincipal* principal) : QObject(principal), principal_(principal) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            principal_->RegistraAtividade();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TPrincipal* principal_;
};

db::Database* bancoPrincipal()
{
    return Dados ? Dados->conexoes().Fatura : nullptr;
}

}  // namespace

void TPrincipal::LigaTimers()
{
    if (!Relogio)
        Relogio = [] { return QDateTime::currentDateTime(); };
    FUltimaAtividade = Relogio();
    qApp->installEventFilter(new VigiaAtividade(this));
    // Every way out records the logout: the confirmed close and the inactivity shutdown
    // do it themselves; a signal, a login refusal that ends the program or any other
    // terminate() ends the loop, and the logout is written then.
    ui::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { RegistraSaida(); });
    ui::connect(ChecaMensagem, &QTimer::timeout, this, [this] { ChecaMensagemTimer(); });
    ui::connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    ui::connect(TimerInatividade, &QTimer::timeout, this, [this] { TimerInatividadeTimer(); });
}

void TPrincipal::RegistraAtividade()
{
    FUltimaAtividade = Relogio ? Relogio() : QDateTime::currentDateTime();
}

void TPrincipal::ChecaMensagemTimer()
{
    BuscaMensagem();
}

void TPrincipal::BuscaMensagem()
{
    if (Label3->isVisibleTo(this) || !bancoPrincipal() || UsuarioEmUso.isEmpty())
        return;
    const QVariant carta = db::scalar(*bancoPrincipal(),
                                      QStringLiteral("SELECT FIRST 1 C.INDICE FROM CARTA C\n"
                                                     "INNER JOIN USUARIOS U ON (U.CODIGO = C.DE)\n"
                                                     "WHERE C.PARA = :PARA AND (C.LIDA <> 'S' OR C.LIDA IS NULL)"),
                                      {{"PARA", UsuarioEmUso.toInt()}}, Dados->conexoes().TransFatura);
    if (!carta.isNull())
        Label3->show();
}

void TPrincipal::Timer2Timer()
{
    if (!TabEmergencia || PageCtlPrincipal->currentWidget() != TabEmergencia)
        return;
    ++valorTimer;
    Timer2->stop();
    if (Dados)
        Dados->conexoes().TransFatura->commitWork();
    if (AtualizaEmergencia())
        AtualizaEmergencia()(this);
    Timer2->start();
}

int TPrincipal::SegundosParaEncerrar() const
{
    const QDateTime agora = Relogio ? Relogio() : QDateTime::currentDateTime();
    return LimiteInatividade - int(FUltimaAtividade.secsTo(agora));
}

void TPrincipal::TimerInatividadeTimer()
{
    const int restante = SegundosParaEncerrar();
    if (restante <= 0) {
        TimerInatividade->stop();
        EncerraPorInatividade();
        return;
    }
    if (restante <= AvisoInatividade) {
        lblStatusSaida->setStyleSheet(QStringLiteral("color: red"));
        lblStatusSaida->setText(QStringLiteral("Inatividade detectada. Fechando em %1 segundos...").arg(restante));
        lblStatusSaida->show();
    } else {
        lblStatusSaida->hide();
    }
}

void TPrincipal::EncerraPorInatividade()
{
    // Nothing half-typed is written: a pending insert or edit of any dataset is cancelled
    // (desks with a rule of their own register it), then the logout is recorded.
    try {
        for (const auto& regra : AntesDeEncerrarPorInatividade())
            if (regra)
                regra();
        QList<db::DataSet*> abertos;
        if (Dados)
            abertos += Dados->findChildren<db::DataSet*>();
        for (QWidget* janela : QApplication::topLevelWidgets())
            abertos += janela->findChildren<db::DataSet*>();
        for (db::DataSet* d : abertos)
            if (d->state() == db::State::Edit || d->state() == db::State::Insert)
                d->cancel();
    } catch (...) {
    }
    RegistraSaida();
    Encerrando = true;
    ui::Application::terminate();
}

void TPrincipal::RegistraSaida()
{
    // After a fatal database error nothing more is written.
    if (saidaRegistrada_ || UsuarioEmUso.isEmpty() || !bancoPrincipal() || (SGBD && SGBD->ErroFinal))
        return;
    saidaRegistrada_ = true;
    try {
        const QDateTime agora = QDateTime::currentDateTime();
        db::Transaction* tr = Dados->conexoes().TransFatura;
        if (xxLogUsuario > 0)
            db::exec(*bancoPrincipal(), QStringLiteral("UPDATE LOGUSUARIO SET SAIDA = :SAIDA WHERE INDICE = :INDICE"),
                     {{"SAIDA", agora}, {"INDICE", qint64(xxLogUsuario)}}, tr);
        db::exec(*bancoPrincipal(),
                 QStringLiteral("UPDATE USUARIOS SET DATASAIDA = :DATASAIDA, HORASAIDA = :HORASAIDA\n"
                                "WHERE CODIGO = :CODIGO"),
                 {{"DATASAIDA", QDateTime(agora.date(), QTime(0, 0))},
                  {"HORASAIDA", agora},
                  {"CODIGO", UsuarioEmUso.toInt()}},
                 tr);
        tr->commitWork();
    } catch (...) {
        // The exit goes on; the log tells the logout was not recorded.
        RegistraFalha(QStringLiteral("Registro da saída do usuário em LOGUSUARIO"));
    }
}

bool TPrincipal::FormCloseQuery()
{
    // After a fatal database error the window closes at once: no question, no logout.
    if (SGBD && SGBD->ErroFinal)
        return true;
    if (Encerrando)
        return true;
    if (!ui::Dialogs::ask(QStringLiteral("Você gostaria realmente de Sair do Sistema?")))
        return false;
    try {
        const QString medico = Dados ? Dados->medicoatualsistema.trimmed() : QString();
        if (entrouprontuario && !medico.isEmpty() && bancoPrincipal()) {
            const QDate hoje = QDate::currentDate();
            const QVariant aberto = db::scalar(
                *bancoPrincipal(),
                QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1\n"
                               "WHERE MEDRESP = :MEDRESP AND A_DATAFAT >= :HOJE AND A_DATAFAT < :AMANHA\n"
                               "AND (ESTADO <> 4 OR ESTADO IS NULL)"),
                {{"MEDRESP", medico.toInt()},
                 {"HOJE", QDateTime(hoje, QTime(0, 0))},
                 {"AMANHA", QDateTime(hoje.addDays(1), QTime(0, 0))}},
                Dados->conexoes().TransFatura);
            if (!aberto.isNull() &&
                !ui::Dialogs::ask(
                    QStringLiteral("Lembrete! Existem Prontuários sem concluir o atendimento\rDeseja realmente sair?")))
                return false;
            if (FechaPainelChamada())
                FechaPainelChamada()();
        }
        if (!UsuarioEmUso.isEmpty()) {
            RegistraSaida();
            Dados->Vendedor->close();
        }
        Encerrando = true;
        if (SGBD) {
            for (db::Database* b : {SGBD->Fatura, SGBD->CEP, SGBD->Imagens})
                if (b && b->connected())
                    b->disconnect();
        }
    } catch (...) {
        // No failure keeps the program from closing.
    }
    return true;
}
