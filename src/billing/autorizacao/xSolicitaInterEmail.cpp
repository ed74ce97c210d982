// The request e-mailed to the plan's authorization contact with its guide as a PDF.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "billing/autorizacao/xAutorizacaoItem.h"
#include "billing/autorizacao/xGuiaAutoriza3.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "core/xRotinasEmail.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"

namespace {

// A patient's name as a file name: letters, digits, blanks and a few signs; nothing that
// leaves the folder or that a mail client would refuse.
QString nomeArquivoAnexo(const QString& paciente)
{
    QString nome = paciente.trimmed();
    nome.replace(QRegularExpression(QStringLiteral("[^\\w \\-\\.]"), QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral("_"));
    while (nome.startsWith(QLatin1Char('.')))
        nome.remove(0, 1);
    if (nome.isEmpty())
        nome = QStringLiteral("solicitacao");
    return nome + QStringLiteral(".pdf");
}

// The company's mail server, "host" or "host:port"; the port is 25 unless given there.
std::pair<QString, int> servidorSmtpEmpresa(const QString& smtp)
{
    const QString texto = smtp.trimmed();
    const int doisPontos = texto.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int porta = doisPontos > 0 ? texto.mid(doisPontos + 1).toInt(&ok) : 0;
    if (ok && porta > 0 && porta <= 65535)
        return {texto.left(doisPontos), porta};
    return {texto, 25};
}

}  // namespace

void TSolicitaInter::BotaoFaxClick()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return;
    if (Solicitacao->field(QStringLiteral("TIPOGUIA")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível enviar sem Tipo de Solicitação selecionado"));
        w_TipoGuia->setFocus();
        return;
    }
    if (EmEdicao())
        ConfirmarClick();
    if (Solicitacao2->active() &&
        (Solicitacao2->state() == db::State::Edit || Solicitacao2->state() == db::State::Insert)) {
        Solicitacao2->post();
        ui::Dialogs::information(QStringLiteral("Solicitação Gravada com Sucesso.\r        Aguarde o Envio        "));
    }
    if (!Solicitacao2->active() || Solicitacao2->isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível enviar E-MAIL sem nenhum procedimento solicitado"));
        GridProcedimento->setFocus();
        return;
    }
    const QVariant opme = Solicitacao->field(QStringLiteral("OPME")).value();
    const QByteArray bytesOpme = opme.typeId() == QMetaType::QByteArray ? opme.toByteArray() : opme.toString().toUtf8();
    if (!opme.isNull() && !richtext::plainTextOfRtf(bytesOpme).trimmed().isEmpty()) {
        // Special materials go through the authorization desk, never by e-mail.
        ui::Dialogs::warning(QStringLiteral("Solicitação de OPME enviado para Controle de Autorização."));
        if (EmEdicao())
            ConfirmarClick();
        return;
    }
    const QVariant plano = Solicitacao->field(QStringLiteral("CONVENIO")).value();
    const QVariantMap contato = agenda::Linha(
        d,
        QStringLiteral("SELECT FIRST 1 EMAIL FROM CONTATOS WHERE CONVENIO = :C AND FUNCAO = :F AND "
                       "(COALESCE(TRIM(TELEFONE2), '') <> '' OR COALESCE(TRIM(EMAIL), '') <> '') ORDER BY NUMERO"),
        {{QStringLiteral("C"), plano}, {QStringLiteral("F"), QStringLiteral("Autorização")}});
    const QString destino = contato.value(QStringLiteral("EMAIL")).toString().trimmed();
    if (destino.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível enviar sem email destino"));
        return;
    }

    const int numero = Solicitacao->field(QStringLiteral("NUMERO")).asInteger();
    TGuiaAutoriza3& guia = TGuiaAutoriza3::Instancia(d);
    guia.MudarEmpresa = false;
    guia.w_Assinatura = true;
    guia.ModoRelatorio(false);
    guia.Solicita(numero);
    guia.SoItensComAutorizacao(true);
    struct Volta {
        TGuiaAutoriza3& g;
        ~Volta() { g.SoItensComAutorizacao(false); }
    } volta{guia};
    guia.Prepara();
    if (guia.ItensLidos() == 0) {
        ui::Dialogs::information(QStringLiteral("Solicitação encaminhada com sucesso para setor de autorização interno"));
        return;
    }

    const auto empresa = [this](const char* c) {
        return d.Empresas->active() && !d.Empresas->isEmpty()
                   ? d.Empresas->field(QString::fromLatin1(c)).asString().trimmed()
                   : QString();
    };
    const QString usuario = d.Vendedor && d.Vendedor->active() && !d.Vendedor->isEmpty()
                                ? d.Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed()
                                : QString();
    const QString paciente = Solicitacao->field(QStringLiteral("A_NOME")).asString().trimmed();
    const QStringList corpo = {QStringLiteral("Ao Setor de Autorização"),
                               QStringLiteral("Prezado Sr(a)"),
                               QString(),
                               QString(),
                               QStringLiteral("Segue em anexo, pedido de autorização do paciente ") + paciente +
                                   QStringLiteral(", matricula nº ") +
                                   Solicitacao->field(QStringLiteral("MATRICULA")).asString().trimmed(),
                               QString(),
                               QString(),
                               QStringLiteral("Atenciosamente,"),
                               QString(),
                               usuario,
                               QStringLiteral("Setor de Autorização - ") + empresa("RAZAOSOCIAL"),
                               QString(),
                               QString(73, QLatin1Char('-')),
                               QStringLiteral("Gerado por: TREVANO")};

    // The PDF lives only for the send, in a folder of its own.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        ui::Dialogs::error(QStringLiteral("Não foi possível criar a pasta temporária do anexo."));
        return;
    }
    const QString anexo = QDir(pasta.path()).filePath(nomeArquivoAnexo(paciente));
    if (!guia.ExportaPdf(anexo)) {
        ui::Dialogs::error(QStringLiteral("Não foi possível gerar o anexo da solicitação."));
        return;
    }
    const auto [host, porta] = servidorSmtpEmpresa(empresa("SMTP"));
    // The password is read for this message only; the shared company record never holds it.
    const QString senha =
        agenda::Valor(d, QStringLiteral("SELECT SENHASMTP FROM EMPRESAS WHERE CODIGO = :C"),
                      {{QStringLiteral("C"), d.Empresas->field(QStringLiteral("CODIGO")).value()}})
            .toString();
    // A failed send was told by the mail routine and reaches the central handler with its
    // reason; the folder goes with its PDF and the items keep waiting.
    EnviaEmail(host, empresa("USERID"), porta, QStringLiteral("SOLICITAÇÃO DE AUTORIZAÇÃO - ") + empresa("RAZAOSOCIAL"),
               corpo, empresa("EMAILAUTORIZA"), destino, senha, anexo);
    QFile::remove(anexo);

    // Only a sent request's items wait for the plan's answer.
    db::Statement enviados(*Solicitacao->database(), Solicitacao->transaction());
    enviados.setSql(QStringLiteral("UPDATE SOLICITAGUIA2 I SET I.STATUS = 1, I.USER2 = :U, I.DATA2 = CURRENT_TIMESTAMP "
                                   "WHERE I.CODIGOCPS2 = :N AND COALESCE(I.STATUS, 0) = 0 AND ") +
                    ExpressaoAutorizacaoItem(QStringLiteral("I"), QStringLiteral(":CONVENIO")) +
                    QStringLiteral(" = 'S'"));
    enviados.param(QStringLiteral("U")).setValue(d.UsuarioLogado());
    enviados.param(QStringLiteral("N")).setValue(numero);
    enviados.param(QStringLiteral("CONVENIO")).setValue(plano);
    enviados.execute();
    Solicitacao->transaction()->commitRetaining();
    ReabreNoMesmo(*Solicitacao2);
}
