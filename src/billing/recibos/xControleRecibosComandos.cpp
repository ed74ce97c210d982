// The commands of the receipts control: include, change, deletion with a reason,
// confirmation, the instalment dialog, the discounts, the settlement of a promissory
// note, the search by number, the audit box, the holder box and the closing.
#include "billing/recibos/xControleRecibos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <vector>

#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xGanchosRecibos.h"
#include "billing/recibos/xIncFormaPagto.h"
#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

// Carries out the commands of the receipts form on the dataset Recibo: a command tests that it may
// run, puts a row in edit or insert, and posts or cancels it. Including and changing only open the
// row; ConfirmarClick saves it later, while deletion and settlement post at once and keep the row,
// marked in EXCLUIDO. Desconto is the widest step, rewriting receipts, items and the attendance in
// one unit of work. Closing runs from done through PodeFechar to the export hook held here, and a
// refusal there keeps the form open.
GanchosRecibos& Ganchos_Recibos()
{
    // One object for the whole program, made at the first call. An ExportaParticular left unset
    // means that closing skips the export.
    static GanchosRecibos ganchos;
    return ganchos;
}

namespace {
namespace WS_UNIDADE {

// The consultation whose discounts are fixed amounts instead of percentages.
const QString kConsulta = QStringLiteral("00010014");

QString texto(const db::Field& f)
{
    return f.asString();
}

}  // namespace WS_UNIDADE
}  // namespace

void TControleRecibos::IncluirClick()
{
    if (!Incluir->isEnabled())
        return;
    Recibo->append();
    w_Valor->setEnabled(true);
    w_Valor->setFocus();
}

void TControleRecibos::AlterarClick()
{
    if (!Alterar->isEnabled() || Recibo->isEmpty())
        return;
    // The right to change a receipt is the user's own setting in the database.
    if (BuscaParametroDoUsuario(QStringLiteral("DescontoParticular"), Dados->UsuarioLogado()) != QLatin1String("S"))
        return;
    // The row stays in edit after this returns, until ConfirmarClick posts it or done cancels it.
    Recibo->edit();
}

void TControleRecibos::ExcluirClick()
{
    if (!Excluir->isEnabled() || Recibo->isEmpty())
        return;
    // The call returns nothing, so a refusal can stop the deletion only by throwing, here before
    // the user is asked anything.
    exigeDireito(Mudanca::Exclusao);
    if (!ui::Dialogs::confirm(QStringLiteral("Excluir Registro?")))
        return;
    // Must be set before edit(), because the right is asked for the kind of change held here when
    // the edit starts.
    edicao_ = Mudanca::Exclusao;
    {
        // Restores the default even when edit() throws; otherwise the next ordinary edit would be
        // taken for a deletion.
        const auto volta = qScopeGuard([this] { edicao_ = Mudanca::Alteracao; });
        Recibo->edit();
    }
    const std::optional<QString> motivo = ui::Dialogs::inputQuery(QStringLiteral("Informe o"), QStringLiteral("Motivo"));
    // A cancelled box and a reason of blanks alone both undo the edit, so no receipt is deleted
    // without a reason.
    if (!motivo || motivo->trimmed().isEmpty()) {
        Recibo->cancel();
    } else {
        // The blanks are trimmed only for the test above; the text is stored as typed, cut to its
        // first 600 characters.
        Recibo->field(QStringLiteral("MOTIVOEXC")).setValue(motivo->left(600));
        Recibo->field(QStringLiteral("EXCLUSAO")).setAsDateTime(QDateTime::currentDateTime());
        Recibo->field(QStringLiteral("EXCLUIDO")).setValue(QStringLiteral("S"));
        Recibo->post();
    }
    // Runs after a cancelled deletion too, and brings back the normal filter if a search by number
    // had replaced it.
    AbreRecibos(NumeroCPS);
}

void TControleRecibos::ConfirmarClick()
{
    if (Recibo->state() != db::State::Edit && Recibo->state() != db::State::Insert)
        return;
    if (!ui::Dialogs::confirm(QStringLiteral("Gravar Registro?")))
        return;
    // The holder is typed in a plain box that is not bound to the dataset, so it has to be copied
    // into the row before the post.
    Recibo->field(QStringLiteral("TITULAR")).setValue(w_titular->text().left(50));
    Recibo->post();
    mostraExtenso(true);
}

void TControleRecibos::BitBtn1Click()
{
    if (!IncFormaPagto)
        IncFormaPagto = std::make_unique<TIncFormaPagto>(*this, this);
    ui::Modal::exec(*IncFormaPagto);
}

void TControleRecibos::Desconto(int tag)
{
    // Both buttons go off before any work, so a second click cannot discount the amounts already
    // reduced.
    BitBtn7->setEnabled(false);
    BitBtn9->setEnabled(false);
    Recibo->checkBrowseMode();
    db::DataSet& itens = *Dados->CPS2;
    const bool consulta = itens.active() && !itens.isEmpty()
                          && WS_UNIDADE::texto(itens.field(QStringLiteral("CODIGOAMB"))) == WS_UNIDADE::kConsulta;
    // The receipts, the items and the lock of the attendance change together or not at all.
    db::UnitOfWork unidade(*Recibo->transaction());
    // While this is above zero the form's own edits pass without asking the user's right. The
    // guard lowers it again on an exception as well.
    ++passoDoSistema_;
    const auto fimDoPasso = qScopeGuard([this] { --passoDoSistema_; });
    std::vector<int> elegiveis;
    // The numbers are gathered before any row is edited, so the walk does not depend on where a
    // post leaves the cursor.
    for (Recibo->first(); !Recibo->eof(); Recibo->next())
        if (recibos::FormaComDesconto(Recibo->field(QStringLiteral("FORMAP")).asString()))
            elegiveis.push_back(Recibo->field(QStringLiteral("INDICE")).asInteger());
    // The raw value counts ten-thousandths: 9000 is 0.90 for the cash discount and 8000 is 0.80
    // for any other tag.
    const util::Currency fator = util::Currency::fromRaw(tag == 0 ? 9000 : 8000);
    for (int indice : elegiveis) {
        Recibo->locate(QStringLiteral("INDICE"), indice);
        Recibo->edit();
        db::Field& valor = Recibo->field(QStringLiteral("VALOR"));
        // A consultation receives 120 or 80 whatever the receipt was worth. Otherwise a receipt of
        // 250.00 becomes 225.00 in cash or 200.00 for an employee, rounded to cents only after the
        // exact product.
        valor.setAsCurrency(consulta ? util::Currency::fromInteger(tag == 0 ? 120 : 80)
                                     : util::Currency::cents(util::Exact(valor.asCurrency()) * fator));
        Recibo->post();
    }
    // Sums every listed receipt, including those whose payment form takes no discount, because the
    // items must follow the whole list.
    util::Currency soma;
    for (Recibo->first(); !Recibo->eof(); Recibo->next())
        soma += Recibo->field(QStringLiteral("VALOR")).asCurrency();
    // The items follow the receipts: each scaled by their ratio to the net amount, the last
    // taking what the rounding left, so that the items add up as the receipts do. Without
    // a net amount there is no ratio and the items stay as they are.
    const util::Currency liquido = Liquido();
    if (!liquido.isZero() && itens.active() && !itens.isEmpty()) {
        const int n = itens.recordCount();
        util::Currency totalItens;
        for (itens.first(); !itens.eof(); itens.next())
            totalItens += itens.field(QStringLiteral("VALOR")).asCurrency();
        // With items of 33.33, 33.33 and 33.34, a net amount of 100.00 and receipts now at 90.00,
        // the target is 90.00. The first two become 30.00 each and the last takes 90.00 - 60.00 =
        // 30.00; scaled by itself it would round to 30.01 and the items would exceed the receipts.
        const util::Currency alvo = util::Currency::cents(util::Exact(totalItens) * soma / liquido);
        util::Currency acumulado;
        // Record numbers start at 1, and the last one is recognised by i reaching n, the count
        // taken before the edits.
        for (int i = 1; i <= n; ++i) {
            itens.setRecNo(i);
            itens.edit();
            db::Field& valor = itens.field(QStringLiteral("VALOR"));
            const util::Currency novo = i < n ? util::Currency::cents(util::Exact(valor.asCurrency()) * soma / liquido) : alvo - acumulado;
            acumulado += novo;
            valor.setAsCurrency(novo);
            itens.post();
        }
    }
    db::DataSet& cps1 = *Dados->CPS1;
    cps1.edit();
    cps1.field(QStringLiteral("CONFERIDO")).setValue(QStringLiteral("1"));
    cps1.post();
    // An exception in any step above leaves before this line, so nothing of the discount is
    // committed.
    unidade.commit();
    Recibo->first();
    atualizaBotoes();
}

void TControleRecibos::BitBtn10Click()
{
    if (Recibo->isEmpty() || Recibo->field(QStringLiteral("FORMAP")).asString() != recibos::kNotaPromissoria)
        return;
    // Unlike the discount, this edit does not raise passoDoSistema_, so the user's right to change
    // a receipt is still asked.
    Recibo->edit();
    Recibo->field(QStringLiteral("RECEBIDOEM")).setAsDate(QDate::currentDate());
    // Settled notes carry "B" in the same column where deleted receipts carry "S", which keeps the
    // two apart.
    Recibo->field(QStringLiteral("EXCLUIDO")).setValue(QStringLiteral("B"));
    Recibo->post();
}

void TControleRecibos::BotaoNomeClick()
{
    const std::optional<QString> codigo = ui::Dialogs::inputQuery(QStringLiteral("Digite o Código"), QStringLiteral("Código"));
    if (!codigo || codigo->trimmed().isEmpty())
        return;
    bool ok = false;
    const int indice = codigo->trimmed().toInt(&ok);
    if (!ok)
        return;
    // Closed only once the number is known to be valid, so a cancelled or mistyped search leaves
    // the list as it was.
    Recibo->close();
    // Only a receipt of this attendance: the number of another one finds nothing.
    Recibo->sql().setLine(1, QStringLiteral("WHERE INDICE = :INDICE AND CPS = :CPS"));
    // The replaced WHERE line stays in the query after this command; the list shows at most this
    // search's result until AbreRecibos sets the normal filter again.
    Recibo->param(QStringLiteral("INDICE")).setValue(indice);
    Recibo->param(QStringLiteral("CPS")).setValue(NumeroCPS);
    Recibo->open();
    if (!Recibo->isEmpty())
        w_NomePaciente->setText(Recibo->field(QStringLiteral("A_NOME")).asString());
}

void TControleRecibos::BotaoAuditoriaClick()
{
    if (!Recibo->active() || Recibo->isEmpty())
        return;
    const auto t = [this](const char* campo) { return Recibo->field(QString::fromLatin1(campo)).asString(); };
    // A date never filled in is shown as empty text.
    const auto momento = [this](const char* campo) {
        const db::Field& f = Recibo->field(QString::fromLatin1(campo));
        return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    };
    MostraAuditoria(t("USER1"), t("USER2"), momento("DATAUSER1"), momento("DATAUSER2"), t("IP"), t("VERSAO"), t("IP1"),
                    t("VERSAO1"));
}

void TControleRecibos::cbTitularClick()
{
    // Clears only the boxes on the screen, which the receipt print reads; the stored receipt keeps
    // its name and number, and unticking copies them back from the current row.
    if (cbTitular->isChecked()) {
        w_NomePaciente->clear();
        w_CpfCnpj->clear();
        return;
    }
    if (!Recibo->active() || Recibo->isEmpty())
        return;
    w_NomePaciente->setText(Recibo->field(QStringLiteral("A_NOME")).asString());
    w_CpfCnpj->setText(Recibo->field(QStringLiteral("CPFCNPJ")).asString());
}

bool TControleRecibos::PodeFechar()
{
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& convenio = *Dados->Convenio;
    if (!convenio.active())
        convenio.open();
    // Puts the shared Convenio dataset on the plan of the treatment period before the tests below
    // read it, so the period's plan decides the export.
    if (cps1.field(QStringLiteral("CODIGOPLA")).asInteger() == 3 && Dados->Inter2 && Dados->Inter2->active()
        && !Dados->Inter2->isEmpty()
        && convenio.field(QStringLiteral("CONVENIO")).asInteger()
               != Dados->Inter2->field(QStringLiteral("CONVENIO")).asInteger())
        convenio.locate(QStringLiteral("CONVENIO"), Dados->Inter2->field(QStringLiteral("CONVENIO")).value());
    // All four conditions must hold. On the same raw scale, 100 is 0.01, so an attendance with a
    // net amount of 0.00 is not exported.
    const bool exporta = convenio.field(QStringLiteral("IMPCODTISS")).asString() != QLatin1String("S")
                         && Dados->Empresas->field(QStringLiteral("EXPCPSPARTICULAR")).asString() == QLatin1String("S")
                         && Liquido() >= util::Currency::fromRaw(100)
                         && convenio.field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S");
    if (!exporta || !Ganchos_Recibos().ExportaParticular)
        return true;
    QString porForma;
    BuscaParametro(QStringLiteral("ContasReceberFormaPagamento"), porForma);
    // Only a refusal becomes false here; any other exception goes on to the guard in done.
    try {
        Ganchos_Recibos().ExportaParticular(*this, porForma.trimmed() == QLatin1String("S"));
    } catch (const db::Abort&) {
        return false;
    }
    return true;
}

// Accepting, rejecting and closing the window all end in this method, which makes it the one place
// to hold the form open.
void TControleRecibos::done(int result)
{
    // An unsaved edit is dropped before the export runs, and stays dropped even if the form then
    // remains open.
    if (Recibo->state() != db::State::Browse && Recibo->active())
        Recibo->cancel();
    // A failure of the export keeps the form open.
    bool fecha = false;
    // An exception leaves fecha at its initial false, so a failure counts as a refusal to close.
    ui::guarded([&] { fecha = PodeFechar(); });
    if (fecha)
        QDialog::done(result);
}
