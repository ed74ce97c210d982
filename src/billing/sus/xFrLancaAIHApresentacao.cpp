// The presentation month of the AIH copied into the attendance's procedure items, for
// every item or only for those still without one.
#include "billing/sus/xFrLancaAIH.h"

#include <QApplication>
#include <QLabel>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

namespace {

// Counted from zero, so this is the seventh line of the select. If lines are added or removed
// before it there, this number has to follow.
constexpr int kLinhaCondicao = 6;   // the attendance condition of Dados.CPS2's select
// Also written back to undo the treatment filter, so it must stay equal to the condition that
// CPS2's select normally carries.
const QString kCondicao = QStringLiteral("WHERE CPS2.CODIGOCPS2 = :CODIGOCPS");

}  // namespace

void TFrLancaAIH::MudarTodosClick()
{
    MudaApresentacao(false);
}

void TFrLancaAIH::MudarVaziosClick()
{
    MudaApresentacao(true);
}

void TFrLancaAIH::MudaApresentacao(bool soVazias)
{
    if (!CPSSUSAIH->active() || CPSSUSAIH->isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Você tem certeza?")))
        return;
    db::DataSet& itens = *dados_.CPS2;
    const QString apresentacao = CPSSUSAIH->field(QStringLiteral("AIH_APRES")).asString();
    const QString tratamento = EdTratamento->text().trimmed();
    // Only the run over every item heeds the treatment typed in the edit. With "12" there it
    // changes the items of treatment 12; the run over blank ones ignores it.
    const bool porTratamento = !soVazias && !tratamento.isEmpty();
    int processados = 0;
    LabelProcesso->setText(QStringLiteral("Processo:0"));

    auto percorre = [&] {
        itens.first();
        while (!itens.eof()) {
            if (!soVazias || itens.field(QStringLiteral("APRESENTACAO")).asString().trimmed().isEmpty()) {
                itens.edit();
                itens.field(QStringLiteral("APRESENTACAO")).setValue(apresentacao);
                itens.post();
                // Counts items changed, not visited: 3 blank ones among 10 end at "Processo:3".
                LabelProcesso->setText(QStringLiteral("Processo:%1").arg(++processados));
                // Lets the label repaint while holding back clicks and keys, which could otherwise
                // move the dataset in mid-loop.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            itens.next();
        }
    };

    if (porTratamento) {
        itens.close();
        itens.sql().setLine(kLinhaCondicao, kCondicao + QStringLiteral(" AND CPS2.TRATAMENTO = :TRATAMENTO"));
        itens.param(QStringLiteral("TRATAMENTO")).setValue(tratamento.toInt());
    }
    if (!itens.active())
        itens.open();

    // What this run switches off, it puts back on every way out.
    struct Volta {
        db::DataSet& itens;
        bool soVazias, porTratamento;
        db::DataSet::Event antesDePostar, antesDeEditar;
        // At most one branch runs, since porTratamento requires soVazias to be false.
        ~Volta()
        {
            if (soVazias) {
                itens.beforePost = std::move(antesDePostar);
                itens.beforeEdit = std::move(antesDeEditar);
                // An exception leaving a destructor would end the program, so a failed reopening
                // is swallowed.
                try {
                    itens.close();
                    itens.open();
                } catch (...) {
                }
            }
            if (porTratamento) {
                try {
                    itens.close();
                    // The plain condition must be back before the open, or the items would stay
                    // limited to one treatment.
                    itens.sql().setLine(kLinhaCondicao, kCondicao);
                    itens.open();
                } catch (...) {
                }
            }
        }
    } volta{itens, soVazias, porTratamento, {}, {}};
    if (soVazias) {
        // Taking the handlers out leaves empty events, so these posts and edits run without CPS2's
        // usual hooks.
        volta.antesDePostar = std::exchange(itens.beforePost, db::DataSet::Event());
        volta.antesDeEditar = std::exchange(itens.beforeEdit, db::DataSet::Event());
    }
    percorre();
    AbreProcedimentos();
    ui::Dialogs::information(QStringLiteral("Processo Concluido"));
}
