// The rules of the receipts list: the defaults of a new receipt, the audit stamps, the
// payment form's check and the total check before every post.
#include "billing/recibos/xControleRecibos.h"

#include <QLabel>
#include <QLineEdit>

#include "billing/pricing/xContaGravada.h"
#include "billing/recibos/xFormasPagamento.h"
#include "core/xPrograma.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasTexto.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/LockWait.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Wires the receipt dataset's events to the rules that guard a receipt from its creation to its
// post. An insert first passes the rights check and works out a proposed amount from the
// attendance's net value and the receipts already made; the new-record handler then fills in that
// amount with the other defaults. An edit keeps the previous amount in antigovalor, which the post
// needs to replace the old value in the total. The post takes the attendance's lock before it sums
// the receipts, and refuses a total above the net value.
const QString kMaior = QStringLiteral("Valor total da(s) forma(s) de pagamento(s)\restá maior que o total do atendimento");
const QString kIgual = QStringLiteral("Valor total da(s) forma(s) de pagamento(s)\restá igual ao total do atendimento");
const QString kMaiorCPS = QStringLiteral("Valor total da(s) forma(s) de pagamento(s) está maior que o Total do CPS");

// Attendances of type 9 may receive more than their net amount.
bool semLimite()
{
    // The type is read from the record CPS1 currently stands on, not looked up by NumeroCPS, so
    // the answer holds for this control only while that dataset is on the same attendance.
    return Dados->CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() == 9;
}

}  // namespace WS_UNIDADE
}  // namespace

void TControleRecibos::ligaRegras()
{
    Recibo->afterOpen = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("FORMAP")).onValidate = [this](db::Field& f) { FORMAPValidate(f.asString()); };
        ds.field(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
        ds.field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
        // The payer's document is shown with its mask (a CPF or a CNPJ) and stored as its digits.
        ds.field(QStringLiteral("CPFCNPJ")).onGetText = [](db::Field&, QString& texto, bool exibicao) {
            // Only the displayed text gets the mask; the text for editing stays as stored.
            // Fourteen characters select the CNPJ mask and every other length goes to the CPF one.
            if (exibicao)
                texto = texto.size() == 14 ? CNPJImpresso(texto) : CPFImpresso(texto);
        };
        ds.field(QStringLiteral("VENCIMENTO")).displayFormat = QStringLiteral("dd/mm/yyyy");
        ds.field(QStringLiteral("RECEBIDOEM")).displayFormat = QStringLiteral("dd/mm/yyyy");
    };
    Recibo->beforeInsert = [this](db::DataSet&) { ReciboBeforeInsert(); };
    Recibo->beforeEdit = [this](db::DataSet&) { exigeDireito(edicao_); };
    // A receipt is never deleted: the deletion marks it, with its reason and moment.
    Recibo->beforeDelete = [](db::DataSet&) { throw db::Abort(); };
    Recibo->onNewRecord = [this](db::DataSet&) { ReciboNewRecord(); };
    // The old amount and the second set of stamps are taken after the edit begins, when the record
    // can accept field values; the rights check has already run in beforeEdit.
    Recibo->afterEdit = [this](db::DataSet&) { ReciboBeforeEdit(); };
    Recibo->beforePost = [this](db::DataSet&) { ReciboBeforePost(); };
    Recibo->afterPost = [this](db::DataSet&) { ReciboAfterPost(); };
    RecibosTotais->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
        ds.field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy");
    };
    xRecibo->onDataChange = [this](db::DataSource&, db::Field*) { mostraExtenso(false); };
    xRecibo->onStateChange = [this](db::DataSource&) {
        w_Valor->setEnabled(Recibo->state() != db::State::Browse);
        atualizaBotoes();
    };
}

void TControleRecibos::FORMAPValidate(const QString& forma)
{
    if (!recibos::FormaValida(forma))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Forma de Pagamento Invalida"));
}

void TControleRecibos::exigeDireito(Mudanca mudanca)
{
    // A step run by the program itself, counted in passoDoSistema_, skips both the user's rights
    // and the locked attendance check below.
    if (passoDoSistema_ > 0)
        return;
    const DireitosPrograma d = DireitosDoAcessoAtual();
    // direitoControlado_ stands in for a missing right to change or delete, but an insert depends
    // on d.incluir alone.
    const bool pode = mudanca == Mudanca::Inclusao    ? d.incluir
                      : mudanca == Mudanca::Alteracao ? d.alterar || direitoControlado_
                                                      : d.excluir || direitoControlado_;
    RecusaSemDireito(pode);
    Dados->BloqueaCPSConferido(atendimentoTravado());
}

void TControleRecibos::ReciboBeforeInsert()
{
    exigeDireito(Mudanca::Inclusao);
    valorVazio_ = false;
    const util::Currency liquido = Liquido();
    const util::Currency total = TotalRecibos(*Recibo->database(), Recibo->transaction(), NumeroCPS, codigopac);
    const util::Currency liquidoCentavos = liquido.roundedToCents();
    const util::Currency totalCentavos = total.roundedToCents();
    // Tested before the type 9 exception, so the first receipt of any attendance is proposed at
    // the full net amount.
    if (totalCentavos <= util::Currency()) {
        valorProposto_ = liquidoCentavos;
    } else if (WS_UNIDADE::semLimite()) {
        valorVazio_ = true;
    } else if (totalCentavos < liquidoCentavos) {
        valorProposto_ = liquidoCentavos - totalCentavos;
    } else if (totalCentavos > liquidoCentavos) {
        ui::Dialogs::refuse(ui::Information, WS_UNIDADE::kMaior);
    } else if (total == liquido) {
        // Reached when both amounts agree in cents. They are compared again unrounded: exact
        // equality refuses the insert, while a difference below one cent lets it through with the
        // amount left blank.
        ui::Dialogs::refuse(ui::Information, WS_UNIDADE::kIgual);
    } else {
        valorVazio_ = true;
    }
}

void TControleRecibos::ReciboNewRecord()
{
    db::DataSet& r = *Recibo;
    // A new receipt replaces no earlier amount, so the value kept from a previous edit is cleared.
    antigovalor = util::Currency();
    r.field(QStringLiteral("INDICE")).setValue(ReservaCodigo(QStringLiteral("GEN_RECIBO"), r.database()));
    r.field(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    r.field(QStringLiteral("A_NOME")).setValue(w_NomePaciente->text().left(50));
    r.field(QStringLiteral("TITULAR")).setValue(w_titular->text().left(50));
    r.field(QStringLiteral("CPFCNPJ")).setValue(w_CpfCnpj->text());
    r.field(QStringLiteral("CPS")).setValue(NumeroCPS);
    r.field(QStringLiteral("EXCLUIDO")).setValue(QStringLiteral("N"));
    r.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    const QDateTime agora = QDateTime::currentDateTime();
    r.field(QStringLiteral("DATAUSER1")).setAsDateTime(agora);
    r.field(QStringLiteral("VERSAO")).setValue(VersaoSistema.left(20));
    r.field(QStringLiteral("IP")).setValue(IPMaquina.left(16));
    // The moment the receipt is made, to the second (the list keeps its order by INDICE).
    const QTime hora = agora.time();
    r.field(QStringLiteral("DATA")).setAsDateTime(QDateTime(agora.date(), QTime(hora.hour(), hora.minute(), hora.second())));
    r.field(QStringLiteral("VENCIMENTO")).setAsDate(agora.date());
    if (!valorVazio_)
        r.field(QStringLiteral("VALOR")).setAsCurrency(valorProposto_);
}

void TControleRecibos::ReciboBeforeEdit()
{
    db::DataSet& r = *Recibo;
    // Must be read before the user changes the field, since ReciboBeforePost subtracts it from the
    // stored total.
    antigovalor = r.field(QStringLiteral("VALOR")).asCurrency();
    r.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
    r.field(QStringLiteral("DATAUSER2")).setAsDateTime(QDateTime::currentDateTime());
    r.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema.left(20));
    r.field(QStringLiteral("IP1")).setValue(IPMaquina.left(16));
}

void TControleRecibos::ReciboBeforePost()
{
    db::DataSet& r = *Recibo;
    // The creator's stamp is filled only when missing, whereas USER2 takes the current user on
    // each post, an insert's included.
    if (r.field(QStringLiteral("USER1")).isNull())
        r.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    r.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
    // An empty box leaves the document already in the record untouched instead of erasing it.
    if (!w_CpfCnpj->text().isEmpty())
        r.field(QStringLiteral("CPFCNPJ")).setValue(w_CpfCnpj->text());
    // Field validation runs when a form is entered; checking again here also covers a receipt
    // whose form was never touched.
    FORMAPValidate(r.field(QStringLiteral("FORMAP")).asString());
    // Another workstation may have locked the attendance since it was loaded: the stored
    // mark decides, under the attendance's lock in the transaction that posts the receipt.
    db::Database& banco = *r.database();
    const bool conferido = conta::TravaConta(banco, r.transaction(), NumeroCPS).conferido;
    // A refused receipt lets the attendance go with its refusal, not at this desk's next save.
    db::refuseReleasingLocks(banco, r.transaction(), [&] {
        Dados->BloqueaCPSConferido(conferido);
        // A receipt being deleted or settled only lowers the total.
        const QString estado = r.field(QStringLiteral("EXCLUIDO")).asString();
        if (WS_UNIDADE::semLimite() || estado == QLatin1String("S") || estado == QLatin1String("B"))
            return;
        // Checked under the attendance's lock, in the transaction that posts the receipt.
        const util::Currency total = TotalRecibos(banco, r.transaction(), NumeroCPS, codigopac, true);
        const util::Currency valor = r.field(QStringLiteral("VALOR")).asCurrency();
        // An inserted receipt is not yet in the stored total, so there is nothing to take out of
        // it.
        const util::Currency antigo = r.state() == db::State::Insert ? util::Currency() : antigovalor;
        // Swaps the old amount for the new one: with 100.00 in receipts, changing one from 40.00
        // to 50.00 gives 50.00 + 100.00 - 40.00 = 110.00, refused if the net is 100.00.
        const util::Currency novo = (total <= util::Currency() ? valor : valor + total - antigo).roundedToCents();
        // Both sides are compared in cents and equality passes, so receipts may cover the net
        // amount exactly.
        if (novo > Liquido().roundedToCents())
            ui::Dialogs::refuse(ui::Information, WS_UNIDADE::kMaiorCPS);
    });
}

void TControleRecibos::ReciboAfterPost()
{
    Dados->PacienteAfterPost(*Recibo);
    mostraExtenso(true);
}
