/*
 * Lays out and fills the appointment card, a narrow slip with the patient, the date, the
 * professional, the place and a QR code. The constructor fixes the positions and installs two
 * hooks: the report's runs preparaCartao, which sets the captions and calls preparaLocal for the
 * place, and the detail band's decides between the date and an agreement text. Patient fields
 * bound as DataText come straight from the datasets. The card relies on the shared Dados module
 * being there, with its Paciente and Marcacao rows on the appointment to print.
 */
#include "reception/agenda/xPacMarcacao.h"

#include <QDateTime>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xInstalacaoCNPJ.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "reception/agenda/xRegMarcacaoComprovante.h"

namespace {

// Gives an empty text for an absent, closed or empty dataset and for an unknown column, so
// optional data leaves a blank on the card.
QString campo(db::DataSet* d, const char* nome)
{
    if (!d || !d->active() || d->isEmpty())
        return {};
    const db::Field* f = d->findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}

QString cnpjDaEmpresa()
{
    return campo(Dados->Empresas, "CNPJ").trimmed();
}

}  // namespace

TPacMarcacao::TPacMarcacao()
{
    title = QStringLiteral("Comprovante de Marcação");
    page.setCustomSize(78.6, 177);
    page.margins = {3, 3, 3, 3};
    setDataSet(Dados->Paciente);
    // The usable width: 78.6 of paper less the margins of 3 on each side.
    const qreal l = 72.6;
    report::Band* d = addBand(report::BandType::Detail, 150);
    // The vertical position comes first here, unlike in QRectF: linha(27, 33, 9) puts a label at x
    // 33, y 27. The DataText items below pass x first.
    const auto linha = [&](qreal y, qreal x, qreal largura, const QString& texto = {}) {
        return d->addLabel(QRectF(x, y, largura, 4), texto);
    };
    QRLabel1 = linha(0, 0, l, QStringLiteral("Comprovante de Marcação"));
    QRLabel1->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    QRLabel1->alignment = Qt::AlignHCenter;
    RazaoSocial = linha(6, 0, l);
    RazaoSocial->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    EnderecoEmpresa = linha(10, 0, l);
    linha(17, 0, 20, QStringLiteral("Prontuário:"));
    d->add<report::DataText>(QRectF(20, 17, 50, 4), Dados->Paciente, QStringLiteral("CODIGOPAC"));
    d->add<report::DataText>(QRectF(0, 22, l, 4), Dados->Marcacao, QStringLiteral("PACIENTE"));
    linha(27, 0, 10, QStringLiteral("Nasc:"));
    d->add<report::DataText>(QRectF(10, 27, 22, 4), Dados->Paciente, QStringLiteral("NASC"), QStringLiteral("dd/mm/yyyy"));
    linha(27, 33, 9, QStringLiteral("Doc."));
    d->add<report::DataText>(QRectF(42, 27, 30, 4), Dados->Paciente, QStringLiteral("MATRICULA"));
    linha(33, 0, 16, QStringLiteral("Chave nº"));
    d->add<report::DataText>(QRectF(16, 33, 30, 4), Dados->Marcacao, QStringLiteral("NUMERO"));
    LabelData = linha(38, 0, 10, QStringLiteral("Data:"));
    // Labels made without a text stay blank until preparaCartao fills them.
    w_DataMarcacao = linha(38, 10, 22);
    LabelHora = linha(38, 33, 10, QStringLiteral("Hora:"));
    w_HoraMarcacao = linha(38, 43, 15);
    linha(44, 0, 22, QStringLiteral("Profissional:"));
    w_Profissional = linha(44, 22, 50);
    w_Especialidade = linha(48, 22, 50);
    LabelProcedimento = linha(53, 0, 22, QStringLiteral("Procedimento:"));
    // Twice the height of a normal line, with wrapping, so a long procedure can run on; the next
    // line starts at 66, after this one ends at 65.
    w_Procedimento = d->addLabel(QRectF(0, 57, l, 8), QString());
    w_Procedimento->font = report::font(QStringLiteral("Courier New"), 7);
    w_Procedimento->wordWrap = true;
    linha(66, 0, 22, QStringLiteral("Agendador por:"));
    w_User = linha(66, 22, 50);
    linha(70, 0, 22, QStringLiteral("Autorizado em:"));
    w_Data = linha(70, 22, 50);
    w_Versao = linha(74, 0, l);
    w_Versao->font = report::font(QStringLiteral("Arial"), 6);
    linha(80, 0, 14, QStringLiteral("Local:"));
    w_RZ = linha(80, 14, 58);
    w_Endereco1 = linha(84, 0, l);
    linha(88, 0, 14, QStringLiteral("Bairro:"));
    w_Bairro = linha(88, 14, 58);
    linha(92, 0, 16, QStringLiteral("Telefone:"));
    w_Telefone2 = linha(92, 16, 56);
    const qreal lado = report::px(100);
    // Half of the width left over goes on each side, which centres the square code.
    QRCode = d->add<report::Barcode>(QRectF((l - lado) / 2, 98, lado, lado), report::Symbology::QrCode);
    QRCode->qrLevel = report::QrLevel::L;

    beforePrint = [this](report::Report&, bool&) { preparaCartao(); };
    // One installation's municipal agreement: outside SUS the card shows its text for the date.
    d->beforePrint = [this](report::Band&, bool&) {
        // The installation test comes first, so other installations never run the query. A blank
        // agreement keeps the normal date; a null FROMCONVENIO converts to 0 and so counts as
        // different from 10.
        const bool convenioMunicipal = EInstalacaoDoCNPJ("CnpjInstalacaoCartaoDataConvenio") &&
                                       campo(Dados->Marcacao, "CONVENIO").isEmpty() == false &&
                                       agenda::Valor(*Dados, QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
                                                     {{QStringLiteral("C"), campo(Dados->Marcacao, "CONVENIO").toInt()}})
                                                   .toInt() != 10;
        // Both cases are set at each print, so a card that follows an agreement card gets its date
        // and hour back. The width returns to the constructor's 10, or takes the whole line when
        // the agreement text replaces the other labels.
        w_DataMarcacao->enabled = LabelHora->enabled = w_HoraMarcacao->enabled = !convenioMunicipal;
        LabelData->caption = convenioMunicipal ? ValorParametro("TextoCartaoDataConvenio") : QStringLiteral("Data:");
        LabelData->geometry.setWidth(convenioMunicipal ? 72.6 : 10);
    };
}

void TPacMarcacao::preparaCartao()
{
    db::DataSet* m = Dados->Marcacao;
    RazaoSocial->caption = campo(Dados->Empresas, "RAZAOSOCIAL");
    EnderecoEmpresa->caption = campo(Dados->Empresas, "ENDERECO") + QStringLiteral(" Bairro: ") +
                               campo(Dados->Empresas, "BAIRRO") + QStringLiteral(" ") +
                               TelefoneComprovante(campo(Dados->Empresas, "TELEFONE"));
    // In Qt's formats MM is the month and mm the minutes, so the letter case matters in these two
    // lines.
    w_DataMarcacao->caption = m->field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    w_HoraMarcacao->caption = m->field(QStringLiteral("HORA")).asTime().toString(QStringLiteral("hh:mm"));
    // A group goes straight before the code with no separator: group "07", code "123" and name
    // "RX" give "07123-RX". The length passed is then 47 instead of 50.
    const QString grupoSus = campo(m, "GRUPOSUS").trimmed();
    const QString procedimento = campo(m, "CODIGOAMB") + QStringLiteral("-") + campo(m, "A_NOME1");
    w_Procedimento->caption = grupoSus.isEmpty() ? CompletaDireita(procedimento, 50)
                                                 : CompletaDireita(grupoSus + procedimento, 47);
    w_User->caption = AgendadoPorComprovante(*Dados, *m);
    // The clock is read once, so the date and the time belong to the same instant even around
    // midnight. This is the moment of printing, not a value stored with the appointment.
    const QDateTime agora = QDateTime::currentDateTime();
    w_Data->caption = agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" as ") +
                      agora.time().toString(QStringLiteral("hh:mm:ss"));
    w_Versao->caption = campo(m, "VERSAO1");
    preparaLocal();
    // The configured page address comes first, then the appointment and the company: for NUMERO 51
    // the text ends in "rm=51&" followed by the CNPJ, which carries no parameter name.
    QRCode->text = ValorParametro("EnderecoPaginaMarcacao").trimmed() + QStringLiteral("/pac.asp?rm=") + campo(m, "NUMERO") +
                   QStringLiteral("&") + cnpjDaEmpresa();
    const bool semProcedimento = EInstalacaoDoCNPJ("CnpjInstalacaoCartaoSemProcedimento");
    // Assigned in both directions, so the pair shows again when the installation test is false.
    LabelProcedimento->enabled = w_Procedimento->enabled = !semProcedimento;
}

// Picks the place in a fixed order: the appointment's business unit if it has one, then the
// company if DadosdaEmpresaComp is exactly "S", and otherwise the agreement. A lower-case "s" or
// an added blank therefore falls through to the agreement.
void TPacMarcacao::preparaLocal()
{
    db::DataSet* m = Dados->Marcacao;
    const QString unidade = campo(m, "UNIDADENEGOCIO").trimmed();
    QString local, endereco, bairro, telefone;
    if (!unidade.isEmpty()) {
        const QVariantMap u = agenda::Linha(
            *Dados,
            QStringLiteral("SELECT NOME, UND_LOGRADOURO, UND_NUMERO_COMPL, UND_BAIRRO, UND_TELEFONE FROM UNIDADENEGOCIO "
                           "WHERE CODIGO = :CODIGO"),
            {{QStringLiteral("CODIGO"), unidade.toInt()}});
        local = u.value(QStringLiteral("NOME")).toString();
        endereco = u.value(QStringLiteral("UND_LOGRADOURO")).toString() + QStringLiteral(", ") +
                   u.value(QStringLiteral("UND_NUMERO_COMPL")).toString();
        bairro = u.value(QStringLiteral("UND_BAIRRO")).toString();
        telefone = u.value(QStringLiteral("UND_TELEFONE")).toString();
    } else if (ValorParametro("DadosdaEmpresaComp") == QLatin1String("S")) {
        local = campo(Dados->Empresas, "APELIDO");
        endereco = campo(Dados->Empresas, "ENDERECO");
        bairro = campo(Dados->Empresas, "BAIRRO");
        telefone = campo(Dados->Empresas, "TELEFONE");
    } else {
        // Only the name and the address come from the agreement; the district and the telephone
        // below are still the company's.
        const QVariantMap plano =
            agenda::Linha(*Dados, QStringLiteral("SELECT A_NOME, ENDERECO FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                          {{QStringLiteral("CONVENIO"), campo(m, "CONVENIO").toInt()}});
        local = plano.value(QStringLiteral("A_NOME")).toString();
        endereco = plano.value(QStringLiteral("ENDERECO")).toString();
        bairro = campo(Dados->Empresas, "BAIRRO");
        telefone = campo(Dados->Empresas, "TELEFONE");
    }
    w_RZ->caption = local;
    w_Endereco1->caption = endereco;
    w_Bairro->caption = bairro;
    // The telephone is formatted here once for all three sources, so the branches above keep it as
    // stored.
    w_Telefone2->caption = TelefoneComprovante(telefone);
}
