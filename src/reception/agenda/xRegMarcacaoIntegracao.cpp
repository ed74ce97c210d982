// The outside system told of a booking as its attendance is registered: one GET of the
// installation's https address with the patient and the appointment in the query.
#include <QDateTime>

#include "data/xDados.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"
#include "platform/ui/Dialogs.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// Sends one booking to an outside address and reports trouble in message boxes. The settings are
// checked first, then the patient is loaded, the query built from the patient and appointment
// rows, and the request sent. A standard exception from those last steps ends here as a message,
// so the caller is not interrupted by it.
const QString kFalha = QStringLiteral("Ocorreu uma falha na integração da marcação.");

}  // namespace

// The patient comes from the argument but the appointment from the row Dados->Marcacao stands on,
// so the caller must be on the right booking.
void TRegMarcacao::NotificaIntegracaoMarcacao(qint64 codigopac)
{
    // Any value other than exactly "S" means the integration is off, and the method leaves without
    // a message.
    if (parametro("IntegracaoMarcacao") != QLatin1String("S"))
        return;
    const QString endereco = parametro("EnderecoIntegracaoMarcacao").trimmed();
    if (endereco.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Preencha no cadastro de empresa o valor do parâmetro \"EnderecoIntegracaoMarcacao\"."));
        ui::Dialogs::error(kFalha);
        return;
    }
    // The query carries the patient's name, identity, CPF and birth date: only a verified
    // https peer receives it.
    if (!endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        ui::Dialogs::error(QStringLiteral("O endereço de integração da marcação (EnderecoIntegracaoMarcacao) precisa usar https."));
        ui::Dialogs::error(kFalha);
        return;
    }
    try {
        // Moves the shared patient dataset to this patient; it has to come before the reads
        // through p below.
        Dados->FixaPaciente(QString::number(codigopac));
        db::DataSet& p = *Dados->Paciente;
        db::DataSet& m = *Dados->Marcacao;
        const auto paciente = [&p](const char* campo) { return p.field(QString::fromLatin1(campo)).asString().trimmed(); };
        const auto marcacao = [&m](const char* campo) { return m.field(QString::fromLatin1(campo)).asString().trimmed(); };
        // Dates go as dd.MM.yyyy and the time as hh:mm, for example 05.03.1980 and 14:05. An
        // invalid QDate or QTime formats as empty text, so the item is then sent with an empty
        // value.
        const net::QueryItems consulta = {
            {QStringLiteral("NOME_PACIENTE"), paciente("A_NOME")},
            {QStringLiteral("RG_PACIENTE"), paciente("IDENTIDADE")},
            {QStringLiteral("CPF_PACIENTE"), paciente("A_CPF")},
            {QStringLiteral("TELEFONE_PACIENTE"), paciente("TELEFONE")},
            {QStringLiteral("CELULAR_PACIENTE"), paciente("CELULAR")},
            {QStringLiteral("CODIGO_CONVENIO"), marcacao("CONVENIO")},
            {QStringLiteral("CODIGO_EXAME"), marcacao("CODIGOAMB")},
            {QStringLiteral("HORA_EXAME"), m.field(QStringLiteral("HORA")).value().toTime().toString(QStringLiteral("hh:mm"))},
            {QStringLiteral("NASCIMENTO_PACIENTE"),
             p.field(QStringLiteral("NASC")).asDateTime().date().toString(QStringLiteral("dd.MM.yyyy"))},
            {QStringLiteral("SEXO_PACIENTE"), paciente("SEXO")},
            {QStringLiteral("DATA"), m.field(QStringLiteral("DATA")).asDateTime().date().toString(QStringLiteral("dd.MM.yyyy"))},
        };
        net::HttpRequest pedido;
        pedido.url = endereco + net::encodeQuery(consulta);
        net::sendChecked(pedido);
    } catch (const std::exception&) {
        // One general message for a failed patient load, field read or request; the exception's
        // own text is not shown.
        ui::Dialogs::error(kFalha);
    }
}
