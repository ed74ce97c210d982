// The entry buttons of the sheet form, the copy of a sheet and collapsing its groups.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/questionnaires/xFichas1.h"
#include "data/xControlesFicha.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Falls back to the database's default transaction when no separate one is set, so callers always
// get one to commit.
db::Transaction& transacaoFicha()
{
    db::Transaction* t = Dados->conexoes().TransFatura;
    return t ? *t : Dados->conexoes().Fatura->defaultTransaction();
}

}  // namespace WS_UNIDADE
}  // namespace

// The order is essential. The key is read before AbrirTabela closes the dataset, and the work is
// committed before the rows are read again; then the cursor goes back to the same sheet. An empty
// set gives no key, and a failed reopening skips the search.
void TFichas1::aposGravar(db::DataSet& ds)
{
    const QVariant chave = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("INDICE")).value();
    WS_UNIDADE::transacaoFicha().commitWork();
    AbrirTabela();
    if (!chave.isNull() && ds.active())
        ds.locate(QStringLiteral("INDICE"), chave);
}

void TFichas1::IncluirClick()
{
    // The entry page comes forward first, so the user types in the sheet and not behind the list.
    PageControl1_->setCurrentWidget(TabDados);
    TabelaBanco_->append();
}

void TFichas1::AlterarClick()
{
    PageControl1_->setCurrentWidget(TabDados);
    TabelaBanco_->edit();
}

void TFichas1::ExcluirClick()
{
    PageControl1_->setCurrentWidget(TabDados);
    db::DataSet& t = *TabelaBanco_;
    if (!t.active() || t.isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Você gostaria realmente de Excluir a Ficha?")))
        return;
    // Deleting does not pass through beforeEdit, so the author is compared here as well.
    if (t.field(QStringLiteral("USER1")).asInteger() != Dados->UsuarioLogado()) {
        ui::Dialogs::information(QStringLiteral("Usuário não pode excluir ficha feito por outro usuário"));
        return;
    }
    t.remove();
}

void TFichas1::ConfirmarClick()
{
    // Pending edits go into the dataset before post, or the row would be written without them.
    ui::DBGrid::commitPendingEdits(*TabelaBanco_);
    TabelaBanco_->post();
    // aposGravar has already returned to the saved row; this moves on to the top of the list, the
    // newest sheet.
    TabelaBanco_->first();
}

void TFichas1::NaoConfirmarClick()
{
    if (ui::Dialogs::ask(QStringLiteral("Você gostaria realmente de Cancelar a Ficha?")))
        TabelaBanco_->cancel();
}

// The list is newest first: the first sheet is its last row.
void TFichas1::PrimeiroClick()
{
    TabelaBanco_->last();
}

void TFichas1::AnteriorClick()
{
    // With sheets 3, 2 and 1 listed in that order, going back from 2 means the next row, sheet 1.
    TabelaBanco_->next();
}

void TFichas1::ProximoClick()
{
    TabelaBanco_->prior();
}

void TFichas1::UltimoClick()
{
    TabelaBanco_->first();
}

void TFichas1::CopiarClick()
{
    db::DataSet& t = *TabelaBanco_;
    if (!t.active() || t.isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Você gostaria realmente de Duplicar a Ficha?")))
        return;
    try {
        // Thrown so that a missing command ends in the same error message as a failed copy.
        if (ExecSQL_.isEmpty())
            throw std::runtime_error("sem comando de cópia");
        // The WHERE goes on a local list, so ExecSQL_ stays as built and repeated copies do not
        // pile up conditions.
        QStringList linhas = ExecSQL_.lines();
        linhas << QStringLiteral("WHERE INDICE = :INDICE");
        db::Transaction& transacao = WS_UNIDADE::transacaoFicha();
        db::exec(*Dados->conexoes().Fatura, linhas.join(QLatin1Char('\n')),
                 {{QStringLiteral("USUARIO"), Dados->UsuarioLogado()},
                  {QStringLiteral("INDICE"), t.field(QStringLiteral("INDICE")).value()}},
                 &transacao);
        transacao.commitWork();
        if (!AbrirTabela())
            return;
        // The copy is taken as the first row of the newest-first list. Posting it with the new
        // date runs aposGravar, which commits and reopens again.
        t.first();
        t.edit();
        t.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
        t.post();
    } catch (const db::Abort&) {
        ui::Dialogs::error(QStringLiteral("Ocorreu erro ao cópiar registro"));
        return;
    } catch (const std::exception&) {
        // Leaves a half-done edit so the buttons return to browsing. A closed dataset is not in
        // Browse either, hence the test of active().
        if (t.state() != db::State::Browse && t.active())
            t.cancel();
        ui::Dialogs::error(QStringLiteral("Ocorreu erro ao cópiar registro"));
        return;
    }
    ui::Dialogs::information(QStringLiteral("Cópia Realizada com Exito"));
}

void TFichas1::ColapsarGruposClick()
{
    for (QLabel* cabecalho : findChildren<QLabel*>()) {
        if (!cabecalho->objectName().startsWith(QLatin1String("iPanel")))
            continue;
        RecolheSecaoFicha(cabecalho);
        // Repaints at once, so each section is seen closing before the next one is handled.
        repaint();
    }
}
