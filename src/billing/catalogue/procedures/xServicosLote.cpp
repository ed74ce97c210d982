// Page "Manutenção": the bulk edits of the selected origin rows (deactivation, the split of
// the fee into fee and operational cost, type, DHE flag, start of the descriptions). Each
// row is edited through the catalogue list, so the catalogue's rules apply to it.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

#include "billing/catalogue/procedures/xServicos.h"
#include "billing/catalogue/procedures/xValoresCopia.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

QString descricao(db::DataSet* tabela) { return tabela->field(QStringLiteral("DESCRICAO")).asString(); }

}  // namespace

// On true, Servicos holds just this row and is in Edit, so the caller must post or cancel. On
// false no row has that table and key, and nothing is being edited. Either way the list stays
// narrowed until reabreServicos.
bool TCad_Servicos::editaServico(int tabela, int codigoserv)
{
    abreServicosOnde(tabela, QStringLiteral("and S.CODIGOSERV = :CODIGOSERV"),
                     {{QStringLiteral("CODIGOSERV"), codigoserv}});
    if (Servicos->isEmpty())
        return false;
    Servicos->edit();
    return true;
}

// Walks through the selection in ServicoOrigem and writes through Servicos. For each row muda
// fills a map of column name to new value, or returns false to skip the row. The selection itself
// is not changed, so it shows the old values until it is opened again.
void TCad_Servicos::editaSelecao(const std::function<bool(db::DataSet&, QVariantMap&)>& muda)
{
    // Runs on each way out, including an exception in the middle of a row: a pending edit is
    // cancelled and the full list comes back. Without it Servicos would stay on the last single
    // row.
    auto volta = qScopeGuard([this] {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        reabreServicos();
    });
    db::DataSet& sel = *ServicoOrigem;
    if (!sel.active())
        return;
    for (sel.first(); !sel.eof(); sel.next()) {
        QVariantMap novos;
        if (!muda(sel, novos))
            continue;
        // By the row's key: the very row selected, never another one of the same code or name.
        if (!editaServico(sel.field(QStringLiteral("TABELA")).asInteger(),
                          sel.field(QStringLiteral("CODIGOSERV")).asInteger()))
            continue;
        for (auto it = novos.begin(); it != novos.end(); ++it)
            Servicos->field(it.key()).setValue(it.value());
        Servicos->post();
    }
}

void TCad_Servicos::DesativaFXClick()
{
    if (!TabOrigem->active() || TabOrigem->isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja Desativar Faixa de Codigo da Tabela ") +
                              descricao(TabOrigem),
                          ui::Warning))
        return;
    // Called after the confirmation and before the edits, whereas defineNaSelecao works on the
    // rows already open and calls it at the end.
    BotaoAbrirClick();
    editaSelecao([](db::DataSet&, QVariantMap& novos) {
        novos.insert(QStringLiteral("ATIVO"), QStringLiteral("N"));
        return true;
    });
    ui::Dialogs::warning(QStringLiteral("Final de Processo!"));
}

// Carries the proportion between CH and CO of each origin row over to the CH of the matching
// destination row. The origin amounts themselves are not copied.
void TCad_Servicos::BitBtn12Click()
{
    if (!TabOrigem->active() || TabOrigem->isEmpty() || !TabDestino->active() || TabDestino->isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja Copiar CO da Tabela ") + descricao(TabOrigem),
                          ui::Warning))
        return;
    BotaoAbrirClick();
    const int destino = TabDestino->field(QStringLiteral("NUMERO")).asInteger();
    const bool sus = origemSUS();
    // Covers an exception during the loop; the normal end dismisses it and reloads by hand.
    auto volta = qScopeGuard([this] {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        reabreServicos();
    });
    db::DataSet& o = *ServicoOrigem;
    for (o.first(); !o.eof(); o.next()) {
        const long double h = o.field(QStringLiteral("CH")).asFloat(), c = o.field(QStringLiteral("CO")).asFloat();
        if (c + h == 0)
            continue;   // no proportion to split by
        QVariantMap p{{QStringLiteral("CODIGO"), o.field(QStringLiteral("A_CODAMB")).asString()},
                      {QStringLiteral("GRUPO"), o.field(QStringLiteral("GRUPOSUS")).asString()}};
        // The bracket opened here is closed when the query is run. "and" binds tighter than "or",
        // so without it a row of any fee table with the same name would match.
        QString condicao = QStringLiteral("and ((S.A_CODAMB = :CODIGO and S.GRUPOSUS = :GRUPO)");
        // When origemSUS() is false a row may also match by name alone. NOME is bound only in this
        // case, because otherwise the SQL has no such parameter.
        if (!sus) {
            condicao += QStringLiteral(" or S.A_NOME = :NOME");
            p.insert(QStringLiteral("NOME"), o.field(QStringLiteral("A_NOME")).asString());
        }
        abreServicosOnde(destino, condicao + QStringLiteral(")"), p);
        if (Servicos->isEmpty())
            continue;
        // A row already split keeps its values: a second run must not split them again.
        if (Servicos->field(QStringLiteral("CO")).asFloat() > 0)
            continue;
        // CH is read before it is overwritten, as both results depend on it. With CH 60 and CO 40
        // in the origin and CH 200 in the destination, CO becomes 200 * 40 / 100 = 80 and CH
        // becomes 120. Each is rounded to two decimals on its own.
        const long double d = Servicos->field(QStringLiteral("CH")).asFloat();
        Servicos->edit();
        Servicos->field(QStringLiteral("CO")).setValue(servicos::Arredonda(d * c / (c + h), 2));
        Servicos->field(QStringLiteral("CH")).setValue(servicos::Arredonda(d * h / (c + h), 2));
        Servicos->post();
    }
    // As a plain call, the reload can pass an exception on to the caller; thrown from the guard's
    // noexcept destructor it would end the program.
    volta.dismiss();
    reabreServicos();
    ui::Dialogs::warning(QStringLiteral("Fim do Processo. Favor não repitir este procedimento para esta tabela"));
}

void TCad_Servicos::BitBtn4Click()
{
    defineNaSelecao(cbClassTipo, QStringLiteral("Você deve Informar um Tipo para Classificar."), "A_TIPO",
                    ui::Information);
}

void TCad_Servicos::BitBtn5Click()
{
    defineNaSelecao(cbDHE, QStringLiteral("Você deve Informar um Tipo DHE"), "DHE", ui::Warning);
}

// Writes the first letter of the chosen item into one column of each selected row: "H-Honorário
// Médico" stores "H". The items of both combos must therefore begin with the value to be stored.
void TCad_Servicos::defineNaSelecao(const QComboBox* caixa, const QString& semEscolha, const char* coluna,
                                    int avisoFinal)
{
    if (caixa->currentIndex() < 0) {
        ui::Dialogs::warning(semEscolha);
        return;
    }
    const QString valor = caixa->currentText().left(1);   // the item's letter
    editaSelecao([&](db::DataSet&, QVariantMap& novos) {
        novos.insert(QString::fromLatin1(coluna), valor);
        return true;
    });
    // Comes after the edits so that the selection grid shows the new values.
    BotaoAbrirClick();
    ui::Dialogs::message(ui::MessageKind(avisoFinal), QStringLiteral("Atualização Processada."));
}

void TCad_Servicos::BB_ProcessarMudancaClick()
{
    const QString texto = Texto->text();
    if (texto.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Você deve Informar se quer Incluir ou Remover \re Digitar o texto desejado"));
        return;
    }
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Modificar o Inicio da descrição do(s) Procedimento(s)\rselecionado(s) "
                                         "com o texto: \"") +
                          texto + QStringLiteral("\"")))
        return;
    if (!ServicoOrigem->active() || ServicoOrigem->isEmpty()) {
        ui::Dialogs::error(QStringLiteral("É necessário selecionar uma Tabela e a faixa de procedimentos"));
        return;
    }
    const int n = int(texto.size());
    const bool incluir = cbIncluir->isChecked(), remover = cbRemover->isChecked();
    editaSelecao([&](db::DataSet& sel, QVariantMap& novos) {
        const QString nome = sel.field(QStringLiteral("A_NOME")).asString();
        // Keeps the new description within 200 characters by cutting the end of the old one: a
        // text of 5 in front of a name of 200 keeps the first 195. This branch wins if both boxes
        // are checked.
        if (incluir)
            novos.insert(QStringLiteral("A_NOME"), texto + nome.left(200 - n));
        else if (remover && nome.left(n).toUpper() == texto)
            novos.insert(QStringLiteral("A_NOME"), nome.mid(n).left(200));
        // An empty map skips the row, so it is neither opened nor posted. This also covers the
        // case of neither box being checked.
        return !novos.isEmpty();
    });
    ui::Dialogs::warning(QStringLiteral("Atualização Processada."));
    BotaoAbrirClick();
}

void TCad_Servicos::TextoExit()
{
    const int n = int(Texto->text().size());
    if (n <= 30)
        return;
    // The text is not cut; the user gets the focus back in the edit to shorten it.
    ui::Dialogs::information(QStringLiteral("Texto com ") + QString::number(n) + QStringLiteral(" caracteres") +
                             QStringLiteral("\r") + QStringLiteral("tamanho maximo permitido 30."));
    Texto->setFocus();
}

// After a click exactly one of the two boxes is checked, as unchecking this one checks the other.
// The type and DHE choices are emptied, so only the description change remains prepared.
void TCad_Servicos::cbIncluirClick(bool marcado)
{
    cbRemover->setChecked(!marcado);
    cbClassTipo->setCurrentIndex(-1);
    cbDHE->setCurrentIndex(-1);
}

void TCad_Servicos::cbRemoverClick(bool marcado)
{
    cbIncluir->setChecked(!marcado);
    cbClassTipo->setCurrentIndex(-1);
    cbDHE->setCurrentIndex(-1);
}

void TCad_Servicos::cbClassTipoExit()
{
    if (cbClassTipo->currentIndex() > 0)
        Texto->clear();
}
