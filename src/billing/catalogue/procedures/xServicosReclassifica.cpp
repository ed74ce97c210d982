// The repairs of classifications in bulk: the reclassification of the listed rows by their
// codes, the print order of the whole catalogue by type, and the clean-up of duplicates.
#include <QPushButton>
#include <QScopeGuard>

#include "billing/catalogue/procedures/xReclassificacao.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

// Runs three bulk passes over the catalogue from form buttons. One walks Servicos and refills
// class, type and code columns; its posts go through the dataset's own events, which also commit
// the row. Another writes ORDEM on ServicoTotal, which must first be opened by its own button. The
// last deletes neighbouring Servicos rows with the same key, and uses PerguntaDel to tell the
// delete check whether to ask.
void TCad_Servicos::BitBtn11Click()
{
    if (!Servicos->active())
        return;
    // The record buttons stay as they are for the whole walk.
    auto estado = DataSource1->onStateChange;
    DataSource1->onStateChange = nullptr;
    auto volta = qScopeGuard([this, estado] { DataSource1->onStateChange = estado; });
    const QString padrao = TabelaHon->field(QStringLiteral("PADRAO")).asString();
    auto f = [this](const char* nome) -> db::Field& { return Servicos->field(QString::fromLatin1(nome)); };
    try {
        // The walk starts at the current row, so rows above the cursor are left alone.
        while (!Servicos->eof() && !Servicos->isEmpty()) {
            Servicos->edit();
            const QString codigo = f("A_CODAMB").asString();
            servicos::AplicaClasseDoCodigo(servicos::ReclassificaCodigo(padrao, codigo), *Servicos);
            if (codigo.left(6) == QLatin1String("171200"))
                f("A_TIPO").setValue(QStringLiteral("H"));
            // GRUPOSUS "00" and code "17120012" give "0017120012", the 10 characters that the
            // check on A_CODINSS demands. A value already there is kept.
            if (f("A_CODINSS").asString().trimmed().isEmpty())
                f("A_CODINSS").setValue(f("GRUPOSUS").asString() + codigo);
            // Runs after the type is settled, so a row just turned to H is covered too; an "N"
            // already in DHE stays.
            if (f("A_TIPO").asString() == QLatin1String("H") && f("DHE").asString().trimmed().isEmpty())
                f("DHE").setValue(QStringLiteral("S"));
            Servicos->post();
            Servicos->next();
        }
    } catch (const std::exception&) {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        ui::Dialogs::warning(QStringLiteral("Erro na Classificação de Dados"));
    } catch (const db::Abort&) {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        ui::Dialogs::warning(QStringLiteral("Erro na Classificação de Dados"));
    }
}

void TCad_Servicos::Button7Click()
{
    ServicoTotal->reopen();
}

void TCad_Servicos::Button8Click() { ServicoTotal->close(); }

void TCad_Servicos::Button6Click()
{
    if (!ServicoTotal->active())
        return;
    db::Field& ordem = ServicoTotal->field(QStringLiteral("ORDEM"));
    for (; !ServicoTotal->eof() && !ServicoTotal->isEmpty(); ServicoTotal->next()) {
        const std::optional<int> nova = servicos::OrdemDoTipo(ServicoTotal->field(QStringLiteral("A_TIPO")).asString());
        // Rows whose type has no order, or whose ORDEM is already right, pass without an edit or a
        // commit. The null test keeps an unset ORDEM from counting as equal.
        if (!nova || (!ordem.isNull() && ordem.asInteger() == *nova))
            continue;
        ServicoTotal->edit();
        ordem.setValue(*nova);
        ServicoTotal->post();
        ServicoTotal->transaction()->commitWork();
    }
    ui::Dialogs::warning(QStringLiteral("Fim do Processo!"));
}

void TCad_Servicos::BitBtn13Click()
{
    PerguntaDel = ui::Dialogs::ask(QStringLiteral("Perguntar se deseja excluir a cada registro duplo encontrado?"))
                      ? QStringLiteral("S")
                      : QStringLiteral("N");
    // Back to "S" on every way out, so later single deletions ask again.
    auto volta = qScopeGuard([this] { PerguntaDel = QStringLiteral("S"); });
    if (!Servicos->active() || Servicos->isEmpty())
        return;
    // A duplicate repeats both the SUS group and the code of the kept row: one code in
    // two SUS groups is two procedures.
    auto chave = [this] {
        // The bar keeps the parts apart: "1" with "23" and "12" with "3" would otherwise make the
        // same key.
        return Servicos->field(QStringLiteral("GRUPOSUS")).asString() + QLatin1Char('|') +
               Servicos->field(QStringLiteral("A_CODAMB")).asString();
    };
    QString mantida = chave();
    Servicos->next();
    while (!Servicos->eof()) {
        if (chave() != mantida) {
            mantida = chave();
            Servicos->next();
            continue;
        }
        // Taken before the removal, because the count shrinks with it. The loop goes on without
        // next() after a removal, testing whatever row is then current; past the last row that
        // could be the kept one, so it stops.
        const bool ultima = Servicos->recNo() >= Servicos->recordCount();
        Servicos->remove();
        if (ultima)
            break;
    }
}
