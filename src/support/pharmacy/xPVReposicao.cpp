// Replenishment of the workstation's stock room: an item for every product below its
// maximum balance that the request does not ask for yet.
#include <QSet>
#include <cmath>
#include <vector>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "support/pharmacy/xPV.h"

// Returns how many items were added: 0 when there is no current request, when the user does not
// confirm, or when nothing is short.
int TCad_PV::ReposicaoClick()
{
    // A header still being edited is saved first, since the lines are looked up and added under
    // its number.
    if (EmEdicao())
        GravarClick();
    if (!PV1->active() || PV1->isEmpty())
        return 0;
    if (ui::Dialogs::message(ui::Confirmation, QString::fromUtf8("Incluir Itens para Reposição do Estoque?"),
                             {ui::Button::Ok, ui::Button::Cancel}) != ui::Button::Ok)
        return 0;

    struct Falta {
        int produto;
        double quantidade;
    };
    // Both lists are read to the end before the first item goes in, so the additions cannot
    // disturb a query still being read.
    std::vector<Falta> faltas;
    {
        db::Statement q(*PV2->database(), PV2->transaction());
        q.setSql(QStringLiteral(
            "SELECT PRODUTO, CAST(MAXSALDO AS DOUBLE PRECISION), COALESCE(SALDOANTERIOR, 0) + COALESCE(ENTRADA, 0) + COALESCE(DEVOLUCAO, 0)"
            " - COALESCE(SAIDA, 0) FROM PRODSTOK WHERE STOK = :STOK AND MAXSALDO > 0 AND ATIVO = 'S' ORDER BY PRODUTO"));
        q.param(QStringLiteral("STOK")).setValue(Dados->w_NumFarmacia);
        q.execute();
        while (q.next()) {
            const double maximo = q.value(1).toDouble();
            // The balance loses its fraction, which rounds the shortage up: a maximum of 10 with
            // 7.6 in stock asks for 3.
            const double saldo = std::trunc(q.value(2).toDouble());
            if (maximo > saldo)
                faltas.push_back({q.value(0).toInt(), maximo - saldo});
        }
    }
    // Products already on the request, whatever their quantity, are left as they are and not
    // topped up.
    QSet<int> pedidos;
    {
        db::Statement q(*PV2->database(), PV2->transaction());
        q.setSql(QStringLiteral("SELECT CODIGO FROM PV2 WHERE NUMERO = :N"));
        q.param(QStringLiteral("N")).setValue(NumeroAtual());
        q.execute();
        while (q.next())
            pedidos.insert(q.value(0).toInt());
    }

    // The catalogue and stock-room checks are for what a person picks; the quantity and
    // saving checks still hold.
    const bool antes = ChecaProduto;
    ChecaProduto = false;
    // Puts the flag back on every way out, an exception from the batch included.
    struct Volta {
        bool& f;
        bool v;
        ~Volta() { f = v; }
    } volta{ChecaProduto, antes};
    int adicionados = 0;
    EmLote([&] {
        // An item that AdicionaItem refuses is not counted, and the loop goes on to the next.
        for (const Falta& f : faltas)
            if (!pedidos.contains(f.produto) && AdicionaItem(f.produto, f.quantidade))
                ++adicionados;
    });
    return adicionados;
}
