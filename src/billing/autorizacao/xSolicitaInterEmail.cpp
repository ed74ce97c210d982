// The request e-mailed to the plan's authorization contact with its guide as a PDF.
#include "billing/autorizacao/xAutorizacaoItem.h"
#include "billing/autorizacao/xEmailSolicitacao.h"
#include "billing/autorizacao/xGuiaAutoriza3.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"

// Mails the request to its plan's contact and then marks the mailed items as waiting. Pending
// edits are posted first, then requests with special materials, without an address or without
// items for the guide are turned away with a message. The guide window is then loaded by request
// number and exports the PDF that the mail routine attaches. Item statuses change only after a
// successful send, so each earlier exit leaves them untouched.
void TSolicitaInter::BotaoFaxClick()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return;
    if (Solicitacao->field(QStringLiteral("TIPOGUIA")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível enviar sem Tipo de Solicitação selecionado"));
        w_TipoGuia->setFocus();
        return;
    }
    // The guide is given only the request's number, so what is still in the edit buffers has to be
    // stored before it is prepared.
    if (EmEdicao())
        ConfirmarClick();
    if (Solicitacao2->active() &&
        (Solicitacao2->state() == db::State::Edit || Solicitacao2->state() == db::State::Insert)) {
        Solicitacao2->post();
        ui::Dialogs::information(QStringLiteral("Solicitação Gravada com Sucesso.\r        Aguarde o Envio        "));
    }
    // Checked after the post above, so an item that was still being typed counts as a requested
    // procedure.
    if (!Solicitacao2->active() || Solicitacao2->isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível enviar E-MAIL sem nenhum procedimento solicitado"));
        GridProcedimento->setFocus();
        return;
    }
    const QVariant opme = Solicitacao->field(QStringLiteral("OPME")).value();
    // The field can come as bytes or as text; both are brought to bytes for the RTF reader.
    const QByteArray bytesOpme = opme.typeId() == QMetaType::QByteArray ? opme.toByteArray() : opme.toString().toUtf8();
    // The test is on the plain text, so a report holding only RTF formatting or blanks counts as
    // having no materials and the send goes on.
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
    // Covers both a plan with no matching contact and a contact whose address is blank.
    if (destino.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível enviar sem email destino"));
        return;
    }

    const int numero = Solicitacao->field(QStringLiteral("NUMERO")).asInteger();
    // The guide is a shared instance, so its options are set here before each use, ahead of
    // Prepara.
    TGuiaAutoriza3& guia = TGuiaAutoriza3::Instancia(d);
    guia.MudarEmpresa = false;
    guia.w_Assinatura = true;
    guia.ModoRelatorio(false);
    guia.Solicita(numero);
    guia.SoItensComAutorizacao(true);
    // Lifts the item filter on every way out, including the early returns and an exception. It
    // lives until the end of the method, so the filter is still on while the PDF is exported.
    struct Volta {
        TGuiaAutoriza3& g;
        ~Volta() { g.SoItensComAutorizacao(false); }
    } volta{guia};
    guia.Prepara();
    // The count is read after Prepara. With no item left by the filter there is nothing to mail:
    // the user is told that the request went to the internal desk, and no status changes.
    if (guia.ItensLidos() == 0) {
        ui::Dialogs::information(QStringLiteral("Solicitação encaminhada com sucesso para setor de autorização interno"));
        return;
    }

    // Gives an empty text when the company table is closed or empty, so the signature is still
    // built, just without the name.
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

    // A failed send was told by the mail routine and reaches the central handler with its
    // reason; the folder goes with its PDF and the items keep waiting.
    if (!EnviaSolicitacaoComAnexo(d, paciente, corpo, destino,
                                  [&guia](const QString& arquivo) { return guia.ExportaPdf(arquivo); }))
        return;

    // Only a sent request's items wait for the plan's answer.
    db::Statement enviados(*Solicitacao->database(), Solicitacao->transaction());
    // A null status counts as 0. An item already at another status is skipped, so sending the
    // request again keeps the user and time recorded for it the first time.
    enviados.setSql(QStringLiteral("UPDATE SOLICITAGUIA2 I SET I.STATUS = 1, I.USER2 = :U, I.DATA2 = CURRENT_TIMESTAMP "
                                   "WHERE I.CODIGOCPS2 = :N AND COALESCE(I.STATUS, 0) = 0 AND ") +
                    ExpressaoAutorizacaoItem(QStringLiteral("I"), QStringLiteral(":CONVENIO")) +
                    QStringLiteral(" = 'S'"));
    enviados.param(QStringLiteral("U")).setValue(d.UsuarioLogado());
    enviados.param(QStringLiteral("N")).setValue(numero);
    enviados.param(QStringLiteral("CONVENIO")).setValue(plano);
    enviados.execute();
    Solicitacao->transaction()->commitWork();
    // The update went past the dataset straight to the table, so the items are reopened to show
    // their new status.
    ReabreNoMesmo(*Solicitacao2);
}
