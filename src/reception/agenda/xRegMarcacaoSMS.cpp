// SMS reminders of the book through the installation's gateway: one for the current
// appointment or one for every appointment of the loaded agenda, each sent reminder
// remembered in the appointment's SMS flag. A reminder counts only when the gateway
// accepts it; every value of a request is percent-encoded; there is no built-in gateway,
// and a form that carries a password goes only over verified https.
#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xGatewaySMS.h"
#include "data/xDados.h"
#include "data/xInstalacaoCNPJ.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoSuspensao.h"

namespace {

// Drops every slash at the end, not just one, so a path can be joined with a single slash:
// "base//" becomes "base". An empty address stays empty.
QString semBarraNoFim(QString endereco)
{
    while (endereco.endsWith(u'/'))
        endereco.chop(1);
    return endereco;
}

}  // namespace

// Memo1 is a child of TabSheet6, which owns and frees it. It joins the page's layout only when
// that layout is a QVBoxLayout.
void TRegMarcacao::montaSMS()
{
    Memo1 = new QPlainTextEdit(TabSheet6);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Envio de SMS"));
    if (auto* obs = qobject_cast<QVBoxLayout*>(TabSheet6->layout()))
        obs->addWidget(Memo1);
    ui::connect(SpeedButton21, &QToolButton::clicked, this, [this] { SpeedButton21Click(); });
    ui::connect(EnviarSMSsomenteparaestepaciente1, &QAction::triggered, this,
                [this] { EnviarSMSsomenteparaestepaciente1Click(); });
}

// Tries the phones in order, the appointment's own before the registry's, and returns the first
// that FormataCelular accepts with the company's phone as its second argument. "00" is the answer
// for no usable phone, and enviaLembretes skips the appointment on it.
QString TRegMarcacao::TelefoneSMS()
{
    db::DataSet& m = *Dados->Marcacao;
    const QString empresa = Dados->Empresas->field(QStringLiteral("TELEFONE")).asString().trimmed();
    QStringList candidatos{m.field(QStringLiteral("TELEFONEAUX")).asString().trimmed(),
                           m.field(QStringLiteral("TELEFONE")).asString().trimmed()};
    // The registry's phones only for a registered patient: a name-only booking never takes
    // those of the patient positioned before.
    if (!m.field(QStringLiteral("CODIGOPAC")).isNull()) {
        candidatos << Dados->Paciente->field(QStringLiteral("CELULAR")).asString().trimmed()
                   << Dados->Paciente->field(QStringLiteral("TELEFONE")).asString().trimmed();
    }
    for (const QString& c : candidatos) {
        const QString telefone = FormataCelular(c, empresa);
        if (telefone != QLatin1String("00"))
            return telefone;
    }
    return QStringLiteral("00");
}

// Decides once for the whole run, before any address is read. True means go on; a false answer has
// already been explained to the user or was the user's own choice.
bool TRegMarcacao::confereEnvioSMS()
{
    if (BuscaParametroUsuario(QStringLiteral("SMS")).trimmed() == QLatin1String("N")) {
        ui::Dialogs::warning(QStringLiteral("Atenção Usuário não pode utilizar o Sistema de SMS\r"
                                            "Controle de Acesso do cadastro do usuário o limita"));
        return false;
    }
    // Counted from today to the day selected in the calendar, not from each appointment's own
    // date.
    const qint64 dias = QDate::currentDate().daysTo(w_Data->selectedDate());
    if (dias < 0) {
        ui::Dialogs::warning(QStringLiteral("Impossivel envio com data retroativa"));
        return false;
    }
    // One to three days ahead pass without a question. Today (0) or a day further off (4 or more)
    // goes on only if the user confirms.
    if (dias < 1 || dias > 3)
        return ui::Dialogs::ask(
            QStringLiteral("Só deve enviar SMS de agendamentos para o dia seguinte\renviar assim mesmo?"));
    return true;
}

void TRegMarcacao::EnviarSMSsomenteparaestepaciente1Click()
{
    enviaLembretes(false);
}

void TRegMarcacao::SpeedButton21Click()
{
    enviaLembretes(true);
}

// Runs the checks, then hands the current row, or each row of the agenda in turn, to the local
// step that builds the request, sends it and flags the appointment. Two conditions choose the
// request: whether the whole agenda is sent, and whether this is the installation named by
// CnpjInstalacaoSMS.
void TRegMarcacao::enviaLembretes(bool todaAgenda)
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty() || !confereEnvioSMS())
        return;
    const bool instalacao = EInstalacaoDoCNPJ("CnpjInstalacaoSMS");
    // Only the whole-agenda request of that installation carries user and password. A single
    // reminder uses the ordinary address even there.
    const bool comSenha = todaAgenda && instalacao;
    const QString endereco = semBarraNoFim(comSenha ? ValorParametro("EnderecoSMSInstalacao").trimmed() : ValorParametro("enderecosms").trimmed());
    // An empty text means the address is accepted; otherwise it holds the reason shown to the
    // user. Checked before anything is sent.
    const QString recusa = RecusaEnderecoSMS(endereco, comSenha);
    if (!recusa.isEmpty()) {
        ui::Dialogs::warning(recusa);
        return;
    }
    if (todaAgenda)
        SpeedButton21->setEnabled(false);
    // Declared before the sending starts, so the button comes back on a normal end and on an
    // exception alike. It stays disabled until the closing message has been dismissed.
    const regmarcacao::AoSair reabilita([this, todaAgenda] {
        if (todaAgenda)
            SpeedButton21->setEnabled(true);
    });
    Memo1->clear();
    Memo1->appendPlainText(QStringLiteral("Inicio: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    const QString apelido = Dados->Empresas->field(QStringLiteral("APELIDO")).asString();
    int enviadas = 0;
    // Works on the row where the dataset stands. A return in here leaves only this reminder: the
    // loop over the agenda goes on with the next appointment.
    const auto lembrete = [&] {
        const QString paciente = m.field(QStringLiteral("PACIENTE")).asString();
        // Holds for the single reminder too: an appointment already flagged "S" is not sent a
        // second one.
        if (paciente.trimmed().isEmpty() || m.field(QStringLiteral("SMS")).asString() == QLatin1String("S"))
            return;
        // Lets the window repaint and the memo show its progress during a long run. Clicks are
        // handled here as well, which is why the whole-agenda button is disabled beforehand.
        QCoreApplication::processEvents();
        // Must come before TelefoneSMS, which reads the registry's phones from the patient
        // positioned in Dados->Paciente.
        if (!m.field(QStringLiteral("CODIGOPAC")).isNull())
            Dados->FixaPaciente(m.field(QStringLiteral("CODIGOPAC")).asString());
        QString telefone = TelefoneSMS();
        if (telefone == QLatin1String("00"))
            return;
        // Takes out the first space only. Without a space the count is 0 and nothing is removed.
        telefone.remove(telefone.indexOf(u' '), telefone.contains(u' ') ? 1 : 0);
        QString nome;
        AbreviaNome(paciente, nome);
        const QString dia = m.field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Only the hour enters the text: 14:30:00 gives "14".
        const QString hora = m.field(QStringLiteral("HORA")).asTime().toString(QStringLiteral("hh:mm:ss")).left(2);
        QString url;
        if (!todaAgenda) {
            const QString texto = QStringLiteral("smsbody=") + apelido.trimmed() + QStringLiteral("+Lembrete. Sr(a) ") + nome
                                  + QStringLiteral(" marcacao confirmada para o dia ") + dia + QStringLiteral(" as ")
                                  + hora + QStringLiteral(" horas");
            url = instalacao ? EnderecoSMSInstalacao(endereco, telefone, texto)
                             : EnderecoSMSFormulario1(endereco, telefone, texto);
        } else if (!instalacao) {
            const QString texto = QStringLiteral("msg=") + apelido + QStringLiteral(" informa Sr(a) ") + nome
                                  + QStringLiteral(" sua consulta foi agendada para ") + dia + QStringLiteral(" as ")
                                  + hora + QStringLiteral(" horas. \"");
            url = EnderecoSMSFormulario2(endereco, telefone, texto);
        } else {
            // The appointment's NUMERO is the code the patient types to confirm. Slashes at the
            // end of the configured address are cut first, so the page name follows exactly one.
            const QString texto = QStringLiteral("msg=Sr(a) ") + nome + QStringLiteral(" sua consulta foi agendada para ")
                                  + dia + QStringLiteral(" as ") + hora
                                  + QStringLiteral(" horas. Click no link abaixo e digite o codigo para confirmar a sua "
                                                   "agenda SEU CODIGO:")
                                  + m.field(QStringLiteral("NUMERO")).asString() + QStringLiteral(". \"")
                                  + semBarraNoFim(ValorParametro("EnderecoConfirmacaoSMS").trimmed()) + QStringLiteral("/cfag.asp\"");
            url = EnderecoSMSInstalacaoAgenda(endereco, ValorParametro("UsuarioSMSInstalacao").trimmed(),
                                              ValorParametro("SenhaSMSInstalacao").trimmed(), telefone, texto);
        }
        // A refused request leaves the SMS flag as it was, so a later run tries this appointment
        // again.
        if (!EnviaSMSPorEndereco(url, comSenha)) {
            Memo1->appendPlainText(QStringLiteral("Erro na transmisão (Servidor Próprio) mensagem para ") + paciente
                                   + QStringLiteral(" - ") + telefone.mid(1, 10));
            return;
        }
        // Counted before the flag is written: a reminder that was sent but could not be recorded
        // still belongs to the total.
        ++enviadas;
        // Right after the answer: a reminder remembered is not sent again.
        try {
            // Written straight to the table, without putting the dataset into edit, so the loaded
            // rows keep the old flag until the refresh at the end.
            Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET SMS = 'S' WHERE NUMERO = :NUMERO"),
                              {{QStringLiteral("NUMERO"), m.field(QStringLiteral("NUMERO")).value()}});
        } catch (const db::EngineError&) {
            Memo1->appendPlainText(QStringLiteral("SMS enviado sem registro na marcação de ") + paciente
                                   + QStringLiteral(": poderá ser enviado de novo"));
        }
        Memo1->appendPlainText(telefone.mid(1, 10) + QStringLiteral(" -> Ok"));
    };
    if (todaAgenda) {
        for (m.first(); !m.eof(); m.next())
            lembrete();
    } else {
        lembrete();
    }
    // Brings the new flags into the grid. Skipped when nothing was sent or when a row is being
    // edited or inserted.
    if (enviadas > 0 && m.state() == db::State::Browse)
        m.refresh();
    Memo1->appendPlainText(QStringLiteral("Final: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    ui::Dialogs::information(QString::number(enviadas) + QStringLiteral(" mensagens Enviadas com sucesso!"));
}
