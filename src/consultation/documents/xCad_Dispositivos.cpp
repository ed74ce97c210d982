/*
 * Shows the DISPOSITIVOS table in a grid that is edited in place, inside one subwindow kept for
 * reuse. The constructor wires data set, data source, grid and navigator but opens nothing;
 * Mostra() obtains the kept form and calls FormActivate(), which runs the query. Posts and deletes
 * both go through one handler in the data module.
 */
#include "consultation/documents/xCad_Dispositivos.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/KeptSubWindow.h"

TCad_Dispositivos::TCad_Dispositivos(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Dispositivos"));
    const auto& c = Dados->conexoes();
    Dispositivos = new db::DataSet(c.Fatura, c.TransFatura, this);
    Dispositivos->setObjectName(QStringLiteral("Dispositivos"));
    Dispositivos->sql().setLines({QStringLiteral("SELECT * FROM DISPOSITIVOS"), QStringLiteral("ORDER BY INDICE")});
    Dispositivos->setUpdateTable(QStringLiteral("DISPOSITIVOS"), QStringLiteral("INDICE"));
    Dados->RegistraChave(*Dispositivos, QStringLiteral("INDICE"));
    // After post and delete: committed at once, back on the same row.
    const auto grava = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    Dispositivos->afterPost = grava;
    Dispositivos->afterDelete = grava;
    XDispositivos = new db::DataSource(Dispositivos, this);

    auto* corpo = new QVBoxLayout(this);
    DBGrid1 = new ui::DBGrid(XDispositivos);
    DBGrid1->setEditingEnabled(true);
    DBGrid1->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice"), 60);
    DBGrid1->addColumn(QStringLiteral("DISPOSITIVO"), QStringLiteral("Dispositivo"), 300);
    DBGrid1->addColumn(QStringLiteral("TROCA"), QStringLiteral("Troca"), 200);
    DBGrid1->addColumn(QStringLiteral("RECOMENDACOES"), QStringLiteral("Recomendações"), 400);
    PintaLinhaGrid(*DBGrid1);
    // The stretch of 1 gives the grid the spare height, while the navigator keeps its own.
    corpo->addWidget(DBGrid1, 1);
    DBNavigator1 = new ui::DBNavigator(XDispositivos);
    corpo->addWidget(DBNavigator1);
}

TCad_Dispositivos::~TCad_Dispositivos()
{
    // Instancia() and Mostra() take their pointer from this kept entry, so a form being destroyed
    // has to be withdrawn from it.
    ui::KeptSubWindow<TCad_Dispositivos>::of().forget(this);
}

TCad_Dispositivos* TCad_Dispositivos::Instancia()
{
    return ui::KeptSubWindow<TCad_Dispositivos>::of().form;
}

void TCad_Dispositivos::Mostra(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TCad_Dispositivos>::of();
    kept.ensure(area, [] { return new TCad_Dispositivos; });
    TCad_Dispositivos* janela = kept.form;
    janela->janela_ = kept.window;
    janela->FormActivate();
    if (janela->janela_)
        janela->janela_->showMaximized();
}

void TCad_Dispositivos::FormActivate()
{
    // A set that is already open is left alone, so showing the window again keeps the current row
    // and does not rerun the query.
    if (!Dispositivos->active())
        Dispositivos->open();
}
