// "Receitas" / "Receitas" and "Cadastro de Medicações": the prescription frame on the
// attendance's items, loaded each time its page is shown, and the medication models.
#include <QTabWidget>
#include <QVBoxLayout>

#include "consultation/documents/xfrImpressoV2.h"
#include "consultation/documents/xfrMedicacaoModelo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

// Builds both pages once and loads no prescription itself. TabSheetReceitaV2 must already have a
// layout, because the frame is added to it unchecked.
void TCad_CPSMed::ligaReceitaV2()
{
    d_->frImpressoV21 = new TfrImpressoV2(dados_, d_->TabSheetReceitaV2);
    d_->TabSheetReceitaV2->layout()->addWidget(d_->frImpressoV21);
    d_->tsCadMedicacao = new QWidget;
    d_->tsCadMedicacao->setObjectName(QStringLiteral("tsCadMedicacao"));
    auto* l = new QVBoxLayout(d_->tsCadMedicacao);
    d_->frMedicacaoModelo1 = new TfrMedicacaoModelo(dados_, d_->tsCadMedicacao);
    l->addWidget(d_->frMedicacaoModelo1);
    d_->PageControl6->addTab(d_->tsCadMedicacao, QStringLiteral("Cadastro de Medicações"));
    // Runs on each page change, so coming back to the page reads the items again for the
    // attendance CPS1 then stands on.
    ui::connect(d_->PageControl6, &QTabWidget::currentChanged, this, [this] {
        if (d_->PageControl6->currentWidget() == d_->TabSheetReceitaV2)
            carregaReceitaV2();
    });
}

void TCad_CPSMed::carregaReceitaV2()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Without an open attendance the key is 0 and Load still runs, so the frame is not left on the
    // attendance it showed before.
    const int codigocps =
        cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
    // Edits pending in Itens are settled before Load moves the frame to another key.
    d_->frImpressoV21->Itens->checkBrowseMode();
    d_->frImpressoV21->Load(codigocps);
}
