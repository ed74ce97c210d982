// "Calcular" of the "Descontos" page: the percentage taken off the items of the chosen
// kinds of the current period, each item posted on its own through the item rules.
#include "billing/internacao/xInsInter2.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSet>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "platform/util/Exact.h"

namespace {

// The items of a period dataset: each one is found again by its key, so that what a post
// does to the dataset (its rules refresh it) does not skip or repeat an item.
int descontaItens(db::DataSet& itens, const util::Exact& fator, const std::function<bool(db::DataSet&)>& escolhido)
{
    if (!itens.active())
        itens.open();
    QList<QVariant> chaves;
    itens.disableControls();
    itens.first();
    while (!itens.eof()) {
        if (escolhido(itens))
            chaves << itens.field(QStringLiteral("INTER3NO")).value();
        itens.next();
    }
    itens.enableControls();
    int mudados = 0;
    for (const QVariant& chave : chaves) {
        if (!itens.locate(QStringLiteral("INTER3NO"), chave))
            continue;
        itens.edit();
        db::Field& valor = itens.field(QStringLiteral("VALOR"));
        valor.setAsFloat(util::Currency::cents(util::Exact(valor.asFloat()) * fator).toDouble());
        itens.post();
        ++mudados;
    }
    return mudados;
}

}  // namespace

void TInsInter2::CalcularClick()
{
    const std::optional<double> percentual = util::parseFloat(w_Percentual->text().trimmed());
    if (!percentual)
        ui::Dialogs::refuse(ui::Error,
                            QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(w_Percentual->text()));
    const util::Exact fator = 1 - util::Exact(*percentual) / 100;
    QSet<QString> letras;
    bool matmed = false;
    for (int i = 0; i < ListaTipos->count(); ++i) {
        const QListWidgetItem* item = ListaTipos->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        letras.insert(item->text().left(1));
        matmed = matmed || item->text() == TiposDesconto().constLast();
    }
    int mudados = descontaItens(*Dados->Inter3, fator, [&letras](db::DataSet& itens) {
        return letras.contains(itens.field(QStringLiteral("A_TIPO")).asString().trimmed().left(1));
    });
    if (matmed && ui::Dialogs::ask(QStringLiteral("Deseja dá desconto em MatMed também")))
        mudados += descontaItens(*Dados->Inter32, fator, [](db::DataSet&) { return true; });
    if (mudados > 0)
        ui::Dialogs::information(QStringLiteral("Calculo Efetuado com Sucesso"));
    else
        ui::Dialogs::warning(QStringLiteral("Nenhum item encontrado para o filtro do desconto selecionado"));
}
