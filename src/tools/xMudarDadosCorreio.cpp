// The commands of the internal mail and of the user's own data.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "startup/forms/xAlteraSenha.h"
#include "tools/xImpressaoCorreio.h"
#include "tools/xMudarDados.h"

namespace {
namespace WS_UNIDADE {

// The handlers below test this before they post or cancel, so a button pressed with no open edit
// leaves the row alone.
bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// Trimming makes a value of blanks count as empty in the tests below and keeps padding out of the
// composed messages.
QString texto(db::DataSet& ds, const char* campo)
{
    return ds.field(QLatin1String(campo)).asString().trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

// Returns nothing for a caller to test: ExcluirMensagem goes on to its confirmation as soon as
// this call returns, so the refusal holds only if ui::Dialogs::refuse does not return normally.
void TMudarDados::recusaSeLida()
{
    // The recipient flags it on his own workstation: the stored flag decides, not the row
    // as this list read it.
    const QVariant lida = db::scalar(*Mensagens->database(), QStringLiteral("SELECT LIDA FROM CARTA WHERE INDICE = :I"),
                                     {{QStringLiteral("I"), Mensagens->field(QStringLiteral("INDICE")).value()}},
                                     Mensagens->transaction());
    // A null flag reads as empty text and so counts as unread.
    if (lida.toString().trimmed() == QLatin1String("S"))
        ui::Dialogs::refuse(ui::Warning,
                            QStringLiteral("Mensagem já Lida pelo Usuário. Não é Possivel a alteração ou Exclusão"));
}

void TMudarDados::MensagemNova()
{
    // A message already being written is kept: in Insert or Edit state this does nothing.
    // Responder relies on that rule and cancels first.
    if (Mensagens->state() != db::State::Browse)
        return;
    PageControl1->setCurrentWidget(TabRedigir);
    Mensagens->append();
    Para->setFocus();
}

void TMudarDados::EditarMensagem()
{
    // An empty list has no row to edit, and a row already in edit keeps its pending changes.
    if (Mensagens->state() != db::State::Browse || Mensagens->isEmpty())
        return;
    Mensagens->edit();
}

void TMudarDados::ExcluirMensagem()
{
    if (Mensagens->state() != db::State::Browse || Mensagens->isEmpty())
        return;
    // The check comes before the question, so the user is not asked to confirm a deletion that is
    // then refused.
    recusaSeLida();
    // It leaves the recipient's inbox too: the same row.
    if (!ui::Dialogs::confirm(QStringLiteral("Excluir Registro?")))
        return;
    Mensagens->remove();
}

void TMudarDados::GravarMensagem()
{
    if (!WS_UNIDADE::editando(*Mensagens))
        return;
    Mensagens->post();
    // Reopening loses the current row, so the key is taken after the post and before the reopen,
    // and locate then brings the user back to the message just saved.
    const QVariant chave = Mensagens->field(QStringLiteral("INDICE")).value();
    reabre(*Mensagens);
    Mensagens->locate(QStringLiteral("INDICE"), chave);
}

void TMudarDados::CancelarMensagem()
{
    if (WS_UNIDADE::editando(*Mensagens))
        Mensagens->cancel();
}

void TMudarDados::AuditoriaMensagem()
{
    if (Mensagens->isEmpty())
        return;
    auto t = [&](const char* c) { return Mensagens->field(QLatin1String(c)).asString(); };
    // All eight arguments are strings, so the compiler would not notice a swap: the users and
    // dates go in pairs, then IP with VERSAO, then IP1 with VERSAO1.
    MostraAuditoria(t("USER1"), t("USER2"), t("DATA1"), t("DATA2"), t("IP"), t("VERSAO"), t("IP1"), t("VERSAO1"));
}

// Writes one separate row per recipient through the same Mensagens set the compose tab uses, and
// counts attempts and successes for the closing notice.
void TMudarDados::EnviarGrupo()
{
    QList<QVariant> para;
    const QList<QListWidgetItem*> escolhidos = ListaUsuariosDepto->selectedItems();
    // Two or more selected names limit the sending to them; with none or one selected the whole
    // list is used.
    if (escolhidos.size() >= 2) {
        for (QListWidgetItem* i : escolhidos)
            para << i->data(Qt::UserRole);
    } else {
        for (int i = 0; i < ListaUsuariosDepto->count(); ++i)
            para << ListaUsuariosDepto->item(i)->data(Qt::UserRole);
    }
    const QString corpo = TextoGrupo->toPlainText() + QLatin1Char('\n') + QString(80, QLatin1Char('-')) +
                          QLatin1Char('\n') + QStringLiteral("Mensagens para Grupo");
    int enviadas = 0, tentadas = 0;
    // A message left open in the compose tab is dropped without a question, so that the loop
    // starts from Browse.
    if (Mensagens->state() != db::State::Browse)
        Mensagens->cancel();
    for (const QVariant& destino : para) {
        // The sender is left out and not counted: a list of 5 that includes him gives 4 attempts.
        if (destino.toInt() == usuario())
            continue;
        ++tentadas;
        Mensagens->append();
        // A failed recipient does not stop the others: cancel discards his row and frees the set
        // for the next append.
        try {
            Mensagens->field(QStringLiteral("PARA")).setValue(destino);
            // A blank subject is stored as null; any other is stored as typed, blanks included.
            Mensagens->field(QStringLiteral("ASSUNTO")).setValue(AssuntoGrupo->text().trimmed().isEmpty()
                                                                     ? QVariant()
                                                                     : QVariant(AssuntoGrupo->text()));
            Mensagens->field(QStringLiteral("MENSAGEM")).setValue(corpo);
            Mensagens->post();
            ++enviadas;
        } catch (const db::Abort&) {
            Mensagens->cancel();
        } catch (const std::exception&) {
            Mensagens->cancel();
        }
    }
    // With 4 attempts, 4 sent reports success, 3 sent reports "3 de 4" and 0 sent reports none. A
    // list holding only the sender also ends in the "none" notice.
    if (enviadas > 0 && enviadas == tentadas)
        ui::Dialogs::information(QStringLiteral("Mensagens Enviadas com Sucesso!"));
    else if (enviadas == 0)
        ui::Dialogs::warning(QStringLiteral("Nenhuma mensagem foi enviada."));
    else
        ui::Dialogs::warning(QStringLiteral("%1 de %2 mensagens foram enviadas.").arg(enviadas).arg(tentadas));
}

void TMudarDados::LimparGrupo()
{
    TextoGrupo->clear();
    AssuntoGrupo->clear();
}

// Collects phone, name, subject and text from one of two sources, then shares the check and the
// sending. A closed or empty source leaves the strings empty, and the check below stops there.
void TMudarDados::EnviarWhatsApp(bool daCaixaDeEnviados)
{
    namespace x = WS_UNIDADE;
    QString celular, destinatario, assunto, mensagem;
    if (daCaixaDeEnviados) {
        if (Enviadas->active() && !Enviadas->isEmpty()) {
            celular = x::texto(*Enviadas, "CELULAR");
            destinatario = x::texto(*Enviadas, "A_NOME");
            assunto = x::texto(*Enviadas, "ASSUNTO");
            mensagem = Enviadas->field(QStringLiteral("MENSAGEM")).asString();
        }
    } else if (Mensagens->active() && !Mensagens->isEmpty()) {
        const QVariant para = Mensagens->field(QStringLiteral("PARA")).value();
        // The row being composed holds only the recipient's code, so the phone and name come from
        // Usuarios, whose current row moves to him. If the code is not found, celular stays empty.
        if (Usuarios->locate(QStringLiteral("CODIGO"), para)) {
            celular = x::texto(*Usuarios, "CELULAR");
            destinatario = x::texto(*Usuarios, "A_NOME");
        }
        assunto = x::texto(*Mensagens, "ASSUNTO");
        mensagem = Mensagens->field(QStringLiteral("MENSAGEM")).asString();
    }
    // Eleven characters are the two-digit area code and the nine-digit mobile number; with the 55
    // added below that makes 13. Only the length is tested, so a number stored with brackets or a
    // hyphen is too long and is refused. A blank message ends here as well.
    if (celular.size() != 11 || mensagem.trimmed().isEmpty()) {
        ui::Dialogs::information(
            QStringLiteral("Número do Celular do Destinatário não está preenchido\rImpossivel enviar mensagem"));
        return;
    }
    // A missing company or user record leaves its value empty, but its line stays in the message.
    const QString empresa =
        Dados->Empresas && Dados->Empresas->active() ? x::texto(*Dados->Empresas, "RAZAOSOCIAL") : QString();
    const QString remetente = Dados->Vendedor ? x::texto(*Dados->Vendedor, "A_NOME") : QString();
    const QString corpo = QStringList{empresa,
                                      QStringLiteral("De: ") + remetente,
                                      QStringLiteral("Para: ") + destinatario,
                                      QStringLiteral("Assunto: ") + assunto,
                                      QStringLiteral("Mensagem: ") + mensagem,
                                      QStringLiteral("msg: enviada correio Quarelsoft")}
                              .join(QStringLiteral("\r\n"));
    QString numero;
    BuscaParametro(QStringLiteral("numerowhatappgw"), numero);
    Dados->SendToWhatsapp(numero, QStringLiteral("55") + celular, QStringLiteral("mysoftwareid"), QStringLiteral("text"),
                          corpo, QStringLiteral("S"));
}

void TMudarDados::Responder()
{
    if (!Recebidas->active() || Recebidas->isEmpty())
        return;
    const QVariant remetente = Recebidas->field(QStringLiteral("DE")).value();
    // The limit includes the prefix, so at most 96 characters of the original subject remain.
    // Answering a reply gives "Re: Re: ".
    const QString assunto = (QStringLiteral("Re: ") + WS_UNIDADE::texto(*Recebidas, "ASSUNTO")).left(100);
    // MensagemNova returns without appending unless the set is in Browse; without this cancel the
    // two assignments below would overwrite the message already open.
    if (Mensagens->state() != db::State::Browse)
        Mensagens->cancel();
    MensagemNova();
    Mensagens->field(QStringLiteral("PARA")).setValue(remetente);
    Mensagens->field(QStringLiteral("ASSUNTO")).setValue(assunto);
}

void TMudarDados::ImprimirEnviadas()
{
    TLista_enviados lista;
    // Prepara hands the report its period, so it has to run before the preview.
    lista.Prepara(De->date(), Ate->date());
    lista.preview();
}

void TMudarDados::ImprimirRecebidas()
{
    TLista_recebidos lista;
    lista.Prepara(De->date(), Ate->date());
    lista.preview();
}

void TMudarDados::ImprimirMensagem()
{
    // Any tab other than TabEntrada, the compose tab included, prints the current row of the sent
    // messages.
    db::DataSet& caixa = PageControl1->currentWidget() == TabEntrada ? *Recebidas : *Enviadas;
    if (!caixa.active() || caixa.isEmpty())
        return;
    TImprimeEmail email;
    email.Prepara(caixa.field(QStringLiteral("INDICE")).asInteger());
    if (DiretoImpressora->isChecked())
        email.print();
    else
        email.preview();
}

// "Normal" leaves SKIN as it is. The post at the end runs for either choice and also saves other
// pending changes of the user's record.
void TMudarDados::PeleEscolhida(const QString& pele)
{
    db::DataSet& v = *Dados->Vendedor;
    if (pele != QLatin1String("Normal")) {
        // When the record is already being edited, the new value joins those changes.
        if (v.state() == db::State::Browse)
            v.edit();
        v.field(QStringLiteral("SKIN")).setValue(pele);
    }
    if (WS_UNIDADE::editando(v))
        v.post();
}

void TMudarDados::OkClick()
{
    db::DataSet& v = *Dados->Vendedor;
    // The post comes before accept, so an exception from it leaves the dialog open with the
    // changes still pending.
    if (WS_UNIDADE::editando(v))
        v.post();
    accept();
}

void TMudarDados::CancelaClick()
{
    db::DataSet& v = *Dados->Vendedor;
    // Undoes only what is not yet posted; a skin already saved by PeleEscolhida stays.
    if (WS_UNIDADE::editando(v))
        v.cancel();
    reject();
}

void TMudarDados::TrocarSenha()
{
    // The login's own change: the current password, the new one twice, stored as its hash.
    TAlteraSenha troca(this);
    ui::Modal::exec(troca);
}

void TMudarDados::EnviarAcessosPorEmail()
{
    if (WS_UNIDADE::texto(*Dados->Vendedor, "EMAIL").isEmpty())
        ui::Dialogs::information(QStringLiteral("Usuário não possue email cadastrado"));
}
