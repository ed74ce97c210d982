// "Impressos": the documents of the prescription's attendance, in the documents frame.
// Documents are previewed here, the return-visit line is not offered, and cancelling an
// edit asks first.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "printing/documents/xfrImpresso.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// Loads the documents frame when its tab is entered and closes CPS7 when it is left.
// MudaAbaImpressos compares the new tab with the remembered one, so staying on the same tab
// triggers neither. The frame is built on the first entry and kept, but its data is loaded again
// on each entry. Its cancel button is redirected here, and the frame's own cancel runs only after
// the question is answered with yes.
void TCad_NotaMed::MudaAbaImpressos(QWidget* aba)
{
    // The previous tab must be read before it is overwritten, as both tests below need the old and
    // the new one.
    QWidget* antes = d_->abaImpressosAnterior_;
    d_->abaImpressosAnterior_ = aba;
    if (!d_->TabImpressos)
        return;
    if (aba == d_->TabImpressos && antes != d_->TabImpressos)
        TabImpressosShow();
    else if (aba != d_->TabImpressos && antes == d_->TabImpressos)
        TabImpressosHide();
}

void TCad_NotaMed::TabImpressosShow()
{
    if (!d_->frImpresso1) {
        d_->frImpresso1 = new TfrImpresso(dados_, d_->TabImpressos);
        d_->frImpresso1->setObjectName(QStringLiteral("frImpresso1"));
        auto* l = new QVBoxLayout(d_->TabImpressos);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(d_->frImpresso1);
        // The frame's "Cancelar" goes through the window's question.
        QObject::disconnect(d_->frImpresso1->BtnCancelarImp, &QPushButton::clicked, nullptr, nullptr);
        ui::connect(d_->frImpresso1->BtnCancelarImp, &QPushButton::clicked, this, [this] { CanCadImpClick(); });
    }
    // The attendance of the current prescription comes first; without a prescription, the window's
    // own atendimento is used.
    const int codigocps = NotaMed->active() && !NotaMed->isEmpty()
                              ? NotaMed->field(QStringLiteral("CODIGOCPS")).asInteger()
                              : atendimento;
    d_->frImpresso1->Load(codigocps);
    d_->frImpresso1->cbTipoReceita->setCurrentIndex(0);
    // Called by hand because setCurrentIndex emits no signal when the index is already 0.
    d_->frImpresso1->cbTipoReceitaChange();
    d_->frImpresso1->CheckBox10->setChecked(false);
    d_->frImpresso1->CheckBox10->setVisible(false);
    d_->frImpresso1->CheckBox7->setChecked(false);
    // CPS7 is opened only while CPS1 is active, and TabImpressosHide closes it again.
    if (dados_.CPS1->active() && !dados_.CPS7->active())
        dados_.CPS7->open();
    d_->TabImpressos->setFocus();
}

void TCad_NotaMed::TabImpressosHide()
{
    if (dados_.CPS7->active())
        dados_.CPS7->close();
}

void TCad_NotaMed::CanCadImpClick()
{
    if (ui::Dialogs::ask(QStringLiteral("Deseja Realmente Cancelar a edição?"), ui::Confirmation))
        d_->frImpresso1->CanCadImpClick();
}
