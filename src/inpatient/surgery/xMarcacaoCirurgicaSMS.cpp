// The SMS reminder of the current booking: one message to the patient, then one to the
// professional whose schedule is shown, through the installation's gateway.
#include <QCalendarWidget>
#include <QPushButton>
#include <QScopeGuard>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xGatewaySMS.h"
#include "data/xDados.h"
#include "registry/xCamposImpressos.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

// Sends up to two reminders for the booking, one to the patient and one to the professional, and
// ends with a single message telling whether something went out. The checks come first: a current
// booking, the user's SMS permission, the selected day and the gateway address. Both texts share
// the day, hour, abbreviated name and company nickname worked out once in between. The two sends
// are independent, so a patient without a usable phone, or a failed send, does not hold back the
// professional's message.
void TMarcacCirurgica::SMSClick()
{
    db::DataSet& m = *MarcaCirurgia;
    if (!m.active() || m.isEmpty() || !Dados)
        return;
    if (BuscaParametroUsuario(QStringLiteral("SMS")).trimmed() == QLatin1String("N")) {
        ui::Dialogs::warning(QStringLiteral("Atenção Usuário não pode utilizar o Sistema de SMS\n"
                                            "Controle de Acesso do cadastro do usuário o limita"));
        return;
    }
    // The day tested is the one selected in the calendar, and today is still accepted. The day
    // written in the messages is the booking's own DATA.
    if (Calendario->selectedDate() < QDate::currentDate()) {
        ui::Dialogs::warning(QStringLiteral("Impossivel envio com data retroativa"));
        return;
    }
    const ConfiguracaoSMS gateway = LeConfiguracaoSMS();
    // Without the password no message of this form can go: nothing is asked of the gateway.
    if (!gateway.senha.isEmpty()) {
        // The function returns the reason for a refusal, so an empty text means the address is
        // accepted.
        const QString recusa = RecusaEnderecoSMS(gateway.endereco, true);
        if (!recusa.isEmpty()) {
            ui::Dialogs::warning(recusa);
            return;
        }
    }
    BtSMS->setEnabled(false);
    // The guard enables the button again on every way out, an exception included.
    const auto reabilita = qScopeGuard([this] { BtSMS->setEnabled(true); });
    // Paints at once instead of queueing the paint, so the disabled button shows before the
    // sending starts.
    repaint();

    const int codigopac = m.field(QStringLiteral("CODIGOPAC")).asInteger();
    // Done before the phones are read, because CampoPacienteImpresso takes only a field name and
    // not a patient.
    if (codigopac > 0)
        Dados->FixaPaciente(QString::number(codigopac));
    const QString telefoneEmpresa = CampoEmpresaImpresso("TELEFONE").trimmed();
    // "00" is the mark for no usable number. It stays if none of the candidates can be formatted,
    // and the patient's message is then skipped.
    QString telefone = QStringLiteral("00");
    // The phone typed in the booking comes first, then the patient's mobile, then the other phone.
    // With an unusable booking phone and a good mobile, the loop stops at the second. Without a
    // registered patient the last two are empty.
    for (const QString& candidato : {m.field(QStringLiteral("TELEFONE")).asString().trimmed(),
                                     codigopac > 0 ? CampoPacienteImpresso("CELULAR").trimmed() : QString(),
                                     codigopac > 0 ? CampoPacienteImpresso("TELEFONE").trimmed() : QString()}) {
        telefone = FormataCelular(candidato, telefoneEmpresa);
        if (telefone != QLatin1String("00"))
            break;
    }

    QString nome;
    AbreviaNome(m.field(QStringLiteral("PACIENTE")).asString(), nome);
    const QString apelido = CampoEmpresaImpresso("APELIDO").trimmed();
    const QString dia = m.field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = m.field(QStringLiteral("HORA")).asDateTime().time().toString(QStringLiteral("hh:mm"));
    bool enviou = false;
    if (!gateway.senha.isEmpty() && telefone != QLatin1String("00")) {
        const QString texto = QStringLiteral("Lembrete ") + apelido + QStringLiteral(".\rSr(a) ") + nome +
                              QStringLiteral(" marcacao cirurgica agendada para o dia ") + dia +
                              QStringLiteral(" a partir das ") + hora + QStringLiteral(". Em jejum");
        if (EnviaSMSFormulario3(gateway, TelefoneFormulario3(telefone), texto))
            enviou = true;
        else
            ui::Dialogs::error(QStringLiteral("Erro no Envio do SMS para o Paciente!"));
    }
    if (!gateway.senha.isEmpty()) {
        const QString celular = FormataCelular(
            Dados->ValorSQL(QStringLiteral("SELECT TELEFONE3 FROM MEDICOS WHERE A_MEDICOS = :MEDICO"),
                            {{QStringLiteral("MEDICO"), m.field(QStringLiteral("A_MEDICOS")).value()}})
                .toString()
                .trimmed(),
            telefoneEmpresa);
        if (celular != QLatin1String("00")) {
            const QString texto = QStringLiteral("Dr(a). Lembrete ") + apelido +
                                  QStringLiteral(".\rCirurgia marcada para o Sr(a). ") + nome +
                                  QStringLiteral(" agendada para o dia ") + dia + QStringLiteral(" a partir das ") + hora +
                                  QStringLiteral(".");
            if (EnviaSMSFormulario3(gateway, celular, texto))
                enviou = true;
            else
                ui::Dialogs::error(QStringLiteral("Erro no Envio do SMS para o Profissional!"));
        }
    }
    // One message sent is enough for the success text, even if the other send showed an error.
    // With no gateway password both sends are skipped and this reports that nothing was sent.
    ui::Dialogs::information(enviou ? QStringLiteral("Mensagem Enviadas com sucesso!")
                                    : QStringLiteral("Nenhuma mensagem foi enviada."));
}
