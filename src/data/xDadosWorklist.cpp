// The main data module's outside clients: the imaging worklist order and the
// instant-message gateway. The protocol work lives in xWorklistHL7 and xWhatsGw.
#include "data/xDados.h"

#include "data/xWhatsGw.h"
#include "data/xWorklistHL7.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/net/NetError.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "core/xParametros.h"

namespace {

// Reads a setting from the ini file, or gives the default when no ini file is loaded, so callers
// need no null test.
QString configuracao(const QString& secao, const QString& chave, const QString& padrao = {})
{
    return IniConfig ? IniConfig->readString(secao, chave, padrao) : padrao;
}

// A null code becomes an empty text, which keeps a missing code distinct from the number 0.
QString codigo(db::DataSet* dataSet, const QString& campo)
{
    const db::Field& f = dataSet->field(campo);
    return f.isNull() ? QString() : QString::number(f.asLargeInt());
}

}  // namespace

// Checks the port, gathers the order from the current rows, takes a control number, sends the
// message and only then marks the CPS2 row. An invalid port raises NetError before anything is
// read or sent, so a caller must be ready for the exception.
void TDados::WorklistDCM4CHEE(int codigocps)
{
    Q_UNUSED(codigocps);   // the order is the one of the rows CPS1, Paciente and CPS2 stand on
    bool portaValida = false;
    const uint porta = ValorParametro(QStringLiteral("WorklistPorta")).trimmed().toUInt(&portaValida);
    // The upper bound also protects the cast to quint16 further down: 65537 would otherwise wrap
    // to port 1.
    if (!portaValida || porta == 0 || porta > 65535)
        throw net::NetError(net::NetErrorKind::InvalidRequest,
                            QStringLiteral("O parâmetro WorklistPorta não contém uma porta válida."));
    const QString servidor = ValorParametro(QStringLiteral("WorklistIP")).trimmed();

    DadosOrdemWorklist d;
    d.codigoCps = codigo(CPS1, "CODIGOCPS");
    d.codigoPac = codigo(CPS1, "CODIGOPAC");
    d.dataFat = CPS1->field("A_DATAFAT").asDateTime();
    d.nome = Paciente->field("A_NOME").asString();
    d.mae = Paciente->field("MAE").asString();
    // A null birth date is passed on as an invalid QDate instead of being converted.
    d.nascimento = Paciente->field("NASC").isNull() ? QDate() : Paciente->field("NASC").asDate();
    d.sexo = Paciente->field("SEXO").asString();
    d.endereco = Paciente->field("ENDERECO").asString();
    d.complemento = Paciente->field("COMPLEMENTO").asString();
    d.cidade = Paciente->field("CIDADE").asString();
    d.uf = Paciente->field("UF").asString();
    d.cep = Paciente->field("CEP").asString();
    d.telefone = Paciente->field("TELEFONE").asString();
    d.telefone3 = Paciente->field("TELEFONE3").asString();
    d.procedimento = CPS2->field("NOMEPROCEDIMENTO").asString();
    d.razaoSocial = Empresas->field("RAZAOSOCIAL").asString();
    d.operadorSobrenome = configuracao(QStringLiteral("worklist"), QStringLiteral("operadorsobrenome"));
    d.operadorNome = configuracao(QStringLiteral("worklist"), QStringLiteral("operadornome"));
    // Takes the next value of the GEN_HL7 sequence, so each message has its own control number.
    // Firebird does not give sequence values back on rollback, so a failed send leaves a gap.
    d.idControle = db::scalar(*conexoes_.Fatura, QStringLiteral("SELECT NEXT VALUE FOR GEN_HL7 FROM RDB$DATABASE"),
                              {}, conexoes_.TransFatura)
                       .toString();
    d.agoraTransacao = QDateTime::currentDateTime();
    d.agoraEfetivo = QDateTime::currentDateTime();

    // A server that never answers must not hold the workstation: the wait is bounded.
    bool esperaValida = false;
    int espera = configuracao(QStringLiteral("worklist"), QStringLiteral("esperaresposta")).toInt(&esperaValida);
    // A missing, non-numeric, zero or negative setting falls back to 15000; for example "abc" and
    // "0" both give 15000.
    if (!esperaValida || espera <= 0)
        espera = 15000;

    EnvioWorklist::envia({servidor, quint16(porta), 5000, espera},
                         OrdemWorklistHL7::mensagem(OrdemWorklistHL7::segmentos(d)));

    // Comes after the send on purpose of order: an exception from envia leaves the method before
    // this point, so DICOM = 1 is not written for an order whose send raised an error. Only the
    // current CPS2 row is marked.
    CPS2->edit();
    CPS2->field("DICOM").setAsInteger(1);
    CPS2->post();
}

// Returns an empty text on success and the message already shown to the user on failure, so
// callers test for empty and need not show it again.
QString TDados::SendToWhatsapp(const QString& sSend, const QString& sContact, const QString& sID,
                               const QString& sType, const QString& sBody, const QString& alerta)
{
    const QString token = ValorParametro(QStringLiteral("tokenwhatappgw"));
    // Without a token nothing is sent, and the notice is both shown and returned.
    if (token.isEmpty()) {
        const QString aviso = QStringLiteral("Precisa configurar o parametro \"tokenwhatappgw\"\rParametro esta vazio");
        ui::Dialogs::information(aviso);
        return aviso;
    }
    ConfiguracaoWhatsGw gateway;
    gateway.enderecoBase =
        configuracao(QStringLiteral("whatsgw"), QStringLiteral("endereco"), QStringLiteral("https://app.whatsgw.com.br"));
    gateway.token = token;
    try {
        ClienteWhatsGw::envia(gateway, sSend, sContact, sID, sType, sBody);
    } catch (const net::NetError&) {
        const QString falha = QStringLiteral("Sem Comunicação com Whatsapp");
        ui::Dialogs::error(falha);
        return falha;
    }
    // The success message depends on alerta being exactly "S"; failures are shown whatever its
    // value.
    if (alerta == QLatin1String("S"))
        ui::Dialogs::information(QStringLiteral("Whatsapp enviado com sucesso para nº ") + sContact);
    return {};
}
