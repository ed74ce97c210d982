// E-mail to the book's patients through the program's mail routines: the scheduling desk's
// notice to every patient of the loaded agenda, and the confirmation of one appointment
// from the company's (or the user's) mailbox over TLS.
#include <QAction>
#include <QCheckBox>
#include <QToolButton>

#include "core/xParametros.h"
#include "core/xRotinasEmail.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/net/NetError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// Sends mail in two ways that share the helpers for the patient's address, the sender's mailbox
// and the server setting. mandaremailClick walks the loaded agenda and sends the company's notice
// from the logged user's mailbox. EnviaEmailConfirmacao writes to the patient of the current row,
// from the company's mailbox or the user's as cbRemetente says. Both check their conditions before
// the first send and then hand the finished lines to the mail routine. montaEmail connects the two
// commands and sets the starting state of the boxes they read.
QString semBrancosNoFim(QString texto)
{
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    return texto;
}

QString emailDoPaciente(const QVariant& codigopac)
{
    // A row without a patient code has no address to look up, so the query is spared and the
    // result is empty.
    if (codigopac.isNull())
        return {};
    return agenda::Valor(*Dados, QStringLiteral("SELECT EMAIL FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                         {{QStringLiteral("CODIGOPAC"), codigopac}})
        .toString();
}

// A mail server setting, "host" or "host:port" (as the company's record keeps it for the
// other mail senders); the port given there wins over the routine's own.
std::pair<QString, int> servidorDaCaixa(const QString& smtp, int portaPadrao)
{
    // "mail:587" gives host "mail" and port 587. When the part after the last colon is not a
    // number from 1 to 65535, as in "mail:abc" or "mail:70000", the whole text stays the host and
    // the default port is used. A colon in first place is not taken as a separator, since no host
    // would be left.
    const QString texto = smtp.trimmed();
    const qsizetype doisPontos = texto.lastIndexOf(u':');
    bool ok = false;
    const int porta = doisPontos > 0 ? texto.mid(doisPontos + 1).toInt(&ok) : 0;
    if (ok && porta > 0 && porta <= 65535)
        return {texto.left(doisPontos), porta};
    return {texto, portaPadrao};
}

// The sender's side of a message, filled from the user's record or from the company's. `nome`
// signs the agenda notice and stays empty for the company, whose confirmation takes its signature
// from other fields.
struct CaixaDeCorreio {
    QString smtp, usuario, senha, email, nome;
};

CaixaDeCorreio caixaDoUsuario()
{
    const QVariantMap u = agenda::Linha(
        *Dados, QStringLiteral("SELECT A_NOME, SMTP, SMTPUSERID, SMTPSENHA, EMAIL FROM USUARIOS WHERE CODIGO = :CODIGO"),
        {{QStringLiteral("CODIGO"), CodigoUsuarioLogado()}});
    // The values follow the order of the struct's members, so a change there must be made here
    // too. The server is trimmed because callers take an empty `smtp` to mean that no mailbox is
    // set up.
    return {u.value(QStringLiteral("SMTP")).toString().trimmed(), u.value(QStringLiteral("SMTPUSERID")).toString(),
            u.value(QStringLiteral("SMTPSENHA")).toString(), u.value(QStringLiteral("EMAIL")).toString(),
            u.value(QStringLiteral("A_NOME")).toString()};
}

}  // namespace

void TRegMarcacao::montaEmail()
{
    // Both boxes start hidden with a fixed state: as long as nothing changes them, the button
    // sends one confirmation, from the company's mailbox.
    cbEmailTodos->setToolTip(QStringLiteral("Enviar para todos Pacientes "));
    cbEmailTodos->setChecked(false);
    cbEmailTodos->hide();
    cbRemetente->setToolTip(QStringLiteral("Se Marcado vai com os dados da Empresa"));
    cbRemetente->setChecked(true);
    cbRemetente->hide();
    ui::connect(mandaremail, &QAction::triggered, this, [this] { mandaremailClick(); });
    ui::connect(bt_EnviaEmail, &QToolButton::clicked, this, [this] { bt_EnviaEmailClick(); });
}

void TRegMarcacao::mandaremailClick()
{
    db::DataSet& m = *Dados->Marcacao;
    const QString mensagem = Dados->Empresas->field(QStringLiteral("MENSAGEM_MARCA")).asString();
    if (mensagem.trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Atenção!\rNecessário digitar a mensagem."));
        return;
    }
    if (!ui::Dialogs::ask(QStringLiteral("Deseja enviar e-mail para lista de marcação")))
        return;
    // Read once before the loop, so the whole list goes out from the same mailbox and a missing
    // setup is reported once instead of for each patient.
    const CaixaDeCorreio caixa = caixaDoUsuario();
    if (caixa.smtp.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Atenção!\rAs configurações necessárias para o envio de e-mail do seu cadastro "
                                          "de usuário estão fazias.\rPor favor procurar o Suporte Técnico."));
        return;
    }
    if (!m.active())
        return;
    const QString assunto = QStringLiteral("AVISO SETOR DE MARCAÇÃO - ")
                            + Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString();
    // The message text is the company's and the signature is the user's name; the empty entries
    // are the blank lines of the letter. Nothing in it depends on the patient, so it is built
    // outside the loop.
    const QStringList corpo{QStringLiteral("Prezado Sr(s). "), QString(), QString(), mensagem, QString(), QString(),
                            QStringLiteral("Atenciosamente,"), QString(), QString(), caixa.nome, QString()};
    // The loop moves Dados->Marcacao itself, not a copy, so the agenda's current row changes while
    // it runs. An empty agenda sends nothing.
    for (m.first(); !m.eof(); m.next()) {
        const QString email = emailDoPaciente(m.field(QStringLiteral("CODIGOPAC")).value());
        if (email.trimmed().isEmpty()) {
            // A patient without an address is reported and skipped; `continue` still runs
            // m.next(), so the rest of the list is served.
            ui::Dialogs::warning(QStringLiteral("O paciente ") + m.field(QStringLiteral("PACIENTE")).asString()
                                 + QStringLiteral("\rnão tem e-mail cadastrado"));
            continue;
        }
        try {
            // Port 25 applies only when the user's record names no port of its own.
            const auto [host, porta] = servidorDaCaixa(caixa.smtp, 25);
            EnviaEmail(host, caixa.usuario, porta, assunto, corpo, caixa.email, semBrancosNoFim(email), caixa.senha,
                       QString());
        } catch (const net::NetError&) {
            return;   // the routine showed "Erro no Envio do Email"; the e-mails sent stay sent
        }
    }
}

void TRegMarcacao::bt_EnviaEmailClick()
{
    EnviaEmailConfirmacao(cbEmailTodos->isChecked() ? 2 : 1);
}

void TRegMarcacao::EnviaEmailConfirmacao(int modo)
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    const QString paciente = m.field(QStringLiteral("PACIENTE")).asString().toUpper();
    // The limit counts whole days: for an appointment on the 10th the mail can still go out during
    // the 10th, whatever the hour, and is refused from the 11th on. Without the parameter the date
    // is not checked.
    if (parametro("SoEnviaEmailAteDataMarc") == QLatin1String("S")
        && QDate::currentDate() > m.field(QStringLiteral("DATA")).asDate()) {
        ui::Dialogs::error(QStringLiteral("Não é permitido enviar e-mail para o \rPaciente: ") + paciente
                           + QStringLiteral("\rMotivo..: Data atual superior a data da Marcação."));
        return;
    }
    if (modo == 2)
        return;
    const QVariant codigopac = m.field(QStringLiteral("CODIGOPAC")).value();
    // The row may have no patient code, or one that no longer exists in PACIENTE. Either ends the
    // method without a message, before a mailbox is read.
    if (codigopac.isNull()
        || agenda::Valor(*Dados, QStringLiteral("SELECT CODIGOPAC FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                         {{QStringLiteral("CODIGOPAC"), codigopac}})
               .isNull())
        return;
    const QString email = emailDoPaciente(codigopac);
    CaixaDeCorreio caixa;
    if (cbRemetente->isChecked()) {
        // Read again from EMPRESAS by the code of the loaded company. Its columns for user and
        // password are named differently from those of USUARIOS, but fill the same struct.
        const QVariantMap e = agenda::Linha(
            *Dados, QStringLiteral("SELECT SMTP, USERID, SENHASMTP, EMAIL FROM EMPRESAS WHERE CODIGO = :CODIGO"),
            {{QStringLiteral("CODIGO"), Dados->Empresas->field(QStringLiteral("CODIGO")).value()}});
        caixa = {e.value(QStringLiteral("SMTP")).toString().trimmed(), e.value(QStringLiteral("USERID")).toString(),
                 e.value(QStringLiteral("SENHASMTP")).toString(), e.value(QStringLiteral("EMAIL")).toString(), {}};
    } else {
        caixa = caixaDoUsuario();
    }
    // Only the mailbox chosen above is tested; an empty company server does not fall back to the
    // user's.
    if (caixa.smtp.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Host(Provedor) não informado tanto no Cadastro de \rEmpresa como no Cadastro do usuário"));
        return;
    }
    const QString razao = Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString();
    // The user's and the professional's datasets may be missing or closed. Their lines then go out
    // without the name, and the confirmation is still sent.
    const QString usuario = Dados->Vendedor && Dados->Vendedor->active()
                                ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
                                : QString();
    const QString profissional = PesquisaMed && PesquisaMed->active()
                                     ? PesquisaMed->field(QStringLiteral("A_NOME")).asString()
                                     : QString();
    // Each entry is one line of the message and the empty ones are its spacing, so the order here
    // is the layout the patient sees. The appointment's data come from the current row, the
    // closing lines from the company and the signature parameter.
    const QStringList corpo{
        QStringLiteral("Prezado Sr(s). "),
        paciente,
        QString(),
        QStringLiteral("Marcação para o dia ") + m.field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
            + QStringLiteral(" ás ") + m.field(QStringLiteral("HORA")).asTime().toString(QStringLiteral("hh:mm")),
        QStringLiteral("Com o profissional Dr°(ª) ") + profissional,
        QString(),
        QStringLiteral("Procedimento marcado: ") + m.field(QStringLiteral("A_NOME1")).asString(),
        QString(),
        QString(),
        QStringLiteral("Atenciosamente,"),
        QString(),
        usuario,
        razao,
        QStringLiteral("Tel.: ") + Dados->Empresas->field(QStringLiteral("TELEFONE")).asString(),
        QString(),
        parametro("AssinaturaEmailMarcacao"),
    };
    // 465 is the usual port for mail over TLS from the first byte; a port written in the mailbox's
    // server setting replaces it.
    const auto [host, porta] = servidorDaCaixa(caixa.smtp, 465);
    // No NetError is caught here, unlike in the agenda notice, so a failed send passes on to
    // whoever called this method.
    EnviaEmailSSL(host, caixa.usuario, porta, QStringLiteral("Marcação de Consulta - ") + razao, corpo, caixa.email,
                  semBrancosNoFim(email), caixa.senha, QString(), QStringLiteral("S"), QStringLiteral("S"));
}
