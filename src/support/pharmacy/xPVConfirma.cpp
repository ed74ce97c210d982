// Confirming a request by its print, and the manager's authorization of a confirmed one.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "startup/forms/xSenhaPapel.h"
#include "support/pharmacy/xMostraPedido.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xPV1.h"

namespace {
namespace WS_UNIDADE {

QString S(const char* texto)
{
    return QString::fromUtf8(texto);
}

// A table name can't be bound as a parameter, so it is placed in the SQL text; the callers here
// pass fixed literals. Counting inside the caller's transaction includes lines it has written but
// not yet committed.
int Conta(db::Database& banco, db::Transaction* trans, const char* tabela, qint64 numero)
{
    return db::scalar(banco, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMERO = :N").arg(QLatin1String(tabela)),
                      {{QStringLiteral("N"), numero}}, trans)
        .toInt();
}

}  // namespace WS_UNIDADE
}  // namespace

// Settles a line still being typed: it is posted if it has a nonzero code and dropped otherwise,
// so a blank grid row is never saved. Datasets that are closed or not being edited are left alone.
// The result is always true; a failed post shows up as an exception.
bool TCad_PV::GravaLinhaPendente()
{
    const auto pendente = [](db::DataSet* ds, const char* campo) {
        if (!ds->active() || (ds->state() != db::State::Insert && ds->state() != db::State::Edit))
            return;
        if (ds->field(QString::fromLatin1(campo)).asInteger() != 0)
            ds->post();
        else
            ds->cancel();
    };
    pendente(PV2, "CODIGO");
    pendente(PV3, "KIT");
    return true;
}

void TCad_PV::ImprimirClick(int ordem)
{
    namespace x = WS_UNIDADE;
    if (EmEdicao() || !PV1->active() || PV1->isEmpty())
        return;
    // Must come before the counts and the report, which would otherwise miss a line the user has
    // typed but not left.
    GravaLinhaPendente();
    const qint64 numero = NumeroAtual();
    db::Database& banco = *PV1->database();
    db::Transaction* trans = PV1->transaction();
    // Either kind of line is enough: a request with kits and no loose items can be printed.
    if (x::Conta(banco, trans, "PV2", numero) == 0 && x::Conta(banco, trans, "PV3", numero) == 0) {
        ui::Dialogs::warning(x::S("Pedido sem nenhum Item de Material/Medicamento ou \rKit de Mat/Med. Impossível Imprimir"));
        return;
    }
    // The report object is created at the first print and reused, so the caption, number and
    // options are set again each time.
    if (!relPV_)
        relPV_ = std::make_shared<TRelPV>();
    TRelPV& rel = *relPV_;
    rel.QRLabelTitulo->caption = x::S("Solicitação de Produtos");
    // An order outside the range is clamped before the cast: -1 becomes 0 and 7 becomes 3.
    rel.Prepara(numero, CondensarItens->isChecked(), static_cast<TRelPV::Ordem>(qBound(0, ordem, 3)));
    // The request is confirmed only once its sheet exists: a print that fails to build
    // leaves it open.
    rel.render();
    // A reprint finds "S" already there and skips the edit, so it neither changes the record nor
    // meets the edit guard.
    if (PV1->field(QStringLiteral("IMPRESSO")).asString().trimmed() != QLatin1String("S")) {
        PV1->edit();   // the edit guard: only the request's last saver confirms it
        try {
            PV1->field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("S"));
            PV1->post();
        } catch (...) {
            // Takes the record out of edit after a failed post, then passes the error on. The
            // sheet built above is then not sent anywhere.
            if (EmEdicao())
                PV1->cancel();
            throw;
        }
        MostraPedido(numero);
    }
    // When SaidaImpressao is set it replaces both printing and preview, and gets the direct print
    // choice as an argument.
    if (SaidaImpressao)
        SaidaImpressao(rel, DiretoImpressora->isChecked());
    else if (DiretoImpressora->isChecked())
        rel.print();
    else
        rel.preview();
}

void TCad_PV::AutorizarClick(qint64 numero)
{
    namespace x = WS_UNIDADE;
    if (EmEdicao())
        return;
    // A negative number means "whatever the screen shows": the selected row if the list tab is in
    // front and has rows, otherwise the open request. Zero isn't resolved and ends at the test
    // below.
    if (numero < 0) {
        if (PageControl1->currentWidget() == TabAnteriores && ListaPedidos->active() && !ListaPedidos->isEmpty())
            numero = ListaPedidos->field(QStringLiteral("NUMERO")).asLargeInt();
        else
            numero = NumeroAtual();
    }
    if (numero <= 0)
        return;
    db::Database& banco = *PV1->database();
    db::Transaction* trans = PV1->transaction();
    const auto recarregaLista = [this] {
        if (ListaPedidos->active())
            CarregaLista();
    };
    // Read from the table and not from PV1, because a number taken from the list may not be the
    // request loaded in the form.
    const QString impresso =
        db::scalar(banco, QStringLiteral("SELECT IMPRESSO FROM PV1 WHERE NUMERO = :N"), {{QStringLiteral("N"), numero}},
                   trans)
            .toString()
            .trimmed();
    if (impresso != QLatin1String("S")) {
        ui::Dialogs::information(x::S("Solicitação ainda concluída ou impressa em tela!"));
        recarregaLista();
        return;
    }
    // Loads the request into PV1; the ASS_GERENTE test further down reads that dataset and would
    // otherwise judge another request.
    MostraPedido(numero);
    // Only PV2 counts here, so a request made up of kit lines alone can be printed but not
    // authorized.
    if (x::Conta(banco, trans, "PV2", numero) == 0) {
        ui::Dialogs::warning(x::S("Solicitação de produtos sem produtos listados. Impossível Autorizar!"));
        return;
    }
    const QString jaAutorizada = x::S("Solicitação de Produtos já autorizada digitalmente. Impossível modificar!");
    if (PV1->field(QStringLiteral("ASS_GERENTE")).asInteger() > 0) {
        ui::Dialogs::information(jaAutorizada);
        return;
    }

    // The review's changes and the signature are one transaction: a cancelled password
    // leaves the items as they were.
    db::Transaction assinatura(banco);
    // Covers every early return and exception below with a rollback. It is declared after the
    // transaction, so it is destroyed first, while the transaction still exists. After a commit
    // there is nothing active left to undo.
    struct Desfaz {
        db::Transaction& t;
        ~Desfaz()
        {
            if (t.active())
                t.rollback();
        }
    } desfaz{assinatura};
    // The review's posts wait for the signature: the unit is the save.
    db::UnitOfWork revisao(assinatura);
    if (!mostraPedido_)
        mostraPedido_ = std::make_shared<TMostraPedido>();
    mostraPedido_->AutorizaSolicitacao();
    mostraPedido_->Revisa(numero, assinatura);

    TSenhaPapel senha(this);
    if (!ui::Modal::accepted(senha) || senha.CodigoConfirmado() <= 0) {
        mostraPedido_->Fecha();
        return;
    }
    mostraPedido_->Fecha();
    const int autorizador = senha.CodigoConfirmado();
    // The permission is looked up for the user confirmed in the password dialog. Returning here
    // also discards the changes made in the review.
    if (BuscaParametroDoUsuario(QStringLiteral("AssinarSolicitacao"), autorizador).trimmed() != QLatin1String("S")) {
        ui::Dialogs::warning(x::S("Usuário sem permissão para autorizar a solicitação."));
        return;
    }
    int linhas = 0;
    try {
        // The condition on ASS_GERENTE makes the test and the signature one step. If another
        // manager signed after the check above, no row matches and the first signature stands. A
        // lock conflict leaves linhas at 0 too, so both cases end in the same message and
        // rollback.
        linhas = db::exec(banco,
                          QStringLiteral("UPDATE PV1 SET ASS_GERENTE = :U, ASS_DT_GERENTE = CURRENT_TIMESTAMP "
                                         "WHERE NUMERO = :N AND COALESCE(ASS_GERENTE, 0) = 0"),
                          {{QStringLiteral("U"), autorizador}, {QStringLiteral("N"), numero}}, &assinatura);
    } catch (const db::EngineError& e) {
        // Another manager is signing the same request right now.
        if (!e.hasCode(db::gds::lock_conflict))
            throw;
    }
    if (linhas == 0) {
        revisao.rollback();
        ui::Dialogs::information(jaAutorizada);
    } else {
        revisao.commit();
    }
    // The editor's own transaction reads the committed signature.
    trans->commitWork();
    MostraPedido(numero);
    recarregaLista();
}
