// Page "Pacientes" of the catalogue and the bar-code list of the list page.
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/lists/xPaginaPacientes.h"
#include "billing/catalogue/lists/xRelServicosCODBAR.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"

// Shows the patients of the current procedure and previews the bar-code list. The patients page is
// created inside TabSheet4 on the first showing and reused afterwards; each showing hands it the
// current code, or an empty one when there is no row.
void TCad_Servicos::TabSheet4Show()
{
    if (!PaginaPacientes) {
        PaginaPacientes = new TPaginaPacientes(TabSheet4);
        auto* layout = new QVBoxLayout(TabSheet4);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(PaginaPacientes);
    }
    const QString codigo = Servicos->active() && !Servicos->isEmpty()
                               ? Servicos->field(QStringLiteral("A_CODAMB")).asString()
                               : QString();
    PaginaPacientes->Abre(codigo);
}

void TCad_Servicos::BitBtn6Click()
{
    PopupMenuATipo->popup(BitBtn6->mapToGlobal(QPoint(0, BitBtn6->height())));
}

void TCad_Servicos::ListaCodigoBarra(const QString& legenda)
{
    // The caption carries both parts by position: "E-Lista" gives type "E" and title text "Lista",
    // the second character being dropped.
    const QString tipo = legenda.left(1);
    // The report is built on first use and kept, so Prepara must set it up again for each call.
    if (!RelServicosCODBAR)
        RelServicosCODBAR = std::make_unique<TRelServicosCODBAR>();
    RelServicosCODBAR->Prepara(tabelaAtual(), tipo, tipo == QLatin1String("E"));
    RelServicosCODBAR->w_Titulo->caption = QStringLiteral("Relação de Serviços e Cód. Barra ") + legenda.mid(2);
    RelServicosCODBAR->Relatorio.preview();
}
