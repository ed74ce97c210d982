// The warning against payment scams, sent by SMS to the mobile phone of the attendance.
#include <QPushButton>
#include <QScopeGuard>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xGatewaySMS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "registry/xCamposImpressos.h"

// Sends one fixed warning text by SMS to the CELULAR of the current attendance. Three checks come
// first, each ending the click with its own message: the user's SMS parameter set to "N", a
// discharge date already filled, and a gateway address that is refused. Past them, the click ends
// in a single success or failure message, and a missing phone number gets the same failure message
// as a send that did not go through.
void TCad_CPS::SpeedButton19Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (BuscaParametroUsuario(QStringLiteral("SMS")).trimmed() == QLatin1String("N")) {
        ui::Dialogs::warning(QStringLiteral("Atenção Usuário não pode utilizar o Sistema de SMS\n"
                                            "Controle de Acesso do cadastro do usuário o limita"));
        return;
    }
    if (!cps.field(QStringLiteral("DATASAIDA")).isNull()) {
        ui::Dialogs::warning(QStringLiteral("Impossivel envio Paciente com alta"));
        return;
    }
    const ConfiguracaoSMS gateway = LeConfiguracaoSMS();
    const QString recusa = RecusaEnderecoSMS(gateway.endereco, false);
    if (!recusa.isEmpty()) {
        ui::Dialogs::warning(recusa);
        return;
    }
    priv->SpeedButton19->setEnabled(false);
    // The guard enables the button again on every way out, an exception from the send included.
    const auto reabilita = qScopeGuard([this] { priv->SpeedButton19->setEnabled(true); });
    // repaint() draws at once instead of queueing for the event loop, so the disabled button is
    // seen before the send starts.
    repaint();

    bool enviou = false;
    const QString celular = cps.field(QStringLiteral("CELULAR")).asString().trimmed();
    if (!celular.isEmpty()) {
        const QString telefoneEmpresa = CampoEmpresaImpresso("TELEFONE").trimmed();
        const QString telefone = FormataCelular(celular, telefoneEmpresa).remove(QLatin1Char(' '));
        // Spaces are already removed here, so a formatted "0 0" also counts as no number and
        // nothing is sent.
        if (telefone != QLatin1String("00")) {
            const QString texto =
                QStringLiteral("Caro Cliente. Caso receba alguma ligação telefônica de alguém se identificando como do "
                               "Hospital, para solicitar pagamento via depósito bancário ou qualquer outra forma, "
                               "desconsidere.O hospital só comunica cobranças pessoalmente. Qualquer dúvida, entre em "
                               "contato conosco pelo telefone ") +
                telefoneEmpresa + QStringLiteral(". ") + CampoEmpresaImpresso("RAZAOSOCIAL").trimmed();
            enviou = EnviaSMSFormulario1(gateway, telefone, texto);
        }
    }
    if (enviou)
        ui::Dialogs::information(QStringLiteral("Mensagens Enviadas com sucesso!"));
    else
        ui::Dialogs::warning(QStringLiteral("Nenhuma mensagem foi enviada."));
}
