/*
 * Shared building blocks for the pages over item datasets, kept free of any state of their own.
 */
#include "inpatient/surgery/bulletin/xItensBoletim.h"

#include <QPushButton>

#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

namespace itensboletim {

QPushButton* Botao(const QString& texto, QWidget* dono)
{
    auto* b = new QPushButton(texto, dono);
    b->setToolTip(texto);
    return b;
}

QString Texto(const db::Field& f)
{
    return f.isNull() ? QString() : f.asString();
}

bool Editando(const db::DataSet& ds)
{
    return ds.active() && (ds.state() == db::State::Insert || ds.state() == db::State::Edit);
}

// Acts only on a dataset in Browse, so a closed one and one already in Insert or Edit are left as
// they are.
void EmEdicao(db::DataSet& ds)
{
    if (ds.state() == db::State::Browse)
        ds.edit();
}

ui::GridColumn& Coluna(ui::DBGrid* g, const QString& campo, const QString& titulo, bool reticencias)
{
    ui::GridColumn& c = g->addColumn(campo, titulo);
    c.ellipsis = reticencias;
    return c;
}

}  // namespace itensboletim
