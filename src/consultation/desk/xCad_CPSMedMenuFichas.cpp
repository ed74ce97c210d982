// The print menu's items that depend on the attendance: the state health plan's forms
// only on its plans (FROMCONVENIO "1"), the pre-natal record only for a female patient;
// and the clinical report on A5 (or A4).
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include "consultation/fichas/xFicha_CPSMedA5.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

void TCad_CPSMed::ligaMenuFichas()
{
    ui::connect(d_->FichaAtendimentoA5, &QAction::triggered, this, &TCad_CPSMed::FichaAtendimentoA5Click);
    ui::connect(d_->FichadeConsumo1, &QAction::triggered, this, &TCad_CPSMed::FichadeConsumo1Click);
}

void TCad_CPSMed::AjustaItensPrograma()
{
    db::DataSet& cps1 = *dados_.CPS1;
    const bool tem = cps1.active() && !cps1.isEmpty();
    QString tipoPlano;
    if (tem && dados_.Convenio && dados_.Convenio->active() &&
        dados_.Convenio->locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value()))
        tipoPlano = dados_.Convenio->field(QStringLiteral("FROMCONVENIO")).asString().trimmed();
    const bool feminino = tem && cps1.findField(QStringLiteral("SEXO")) &&
                          cps1.field(QStringLiteral("SEXO")).asString().trimmed() == QLatin1String("F");
    for (QAction* a : {d_->SolicitacaoMudanca7, d_->FichaNutriInicial8, d_->FichaNutriSub9, d_->FichaEndoInicial10, d_->FichaEndoSub11})
        if (a)
            a->setVisible(tipoPlano == QLatin1String("1"));
    if (d_->FichaPreNatal12)
        d_->FichaPreNatal12->setVisible(feminino);
}

void TCad_CPSMed::FichaAtendimentoA5Click()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    const int cps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    // The sheet button rests while the report is shown.
    d_->BitBtn2->setEnabled(false);
    const auto volta = qScopeGuard([this] { d_->BitBtn2->setEnabled(true); });
    // The installation that prints the report on A4 says so in the item's caption.
    if (d_->FichaAtendimentoA5->text().contains(QStringLiteral("(A4)"))) {
        static TFicha_CPSMedA52* a4 = nullptr;
        if (!a4)
            a4 = new TFicha_CPSMedA52;
        a4->codigocps = cps;
        a4->AjustaCopias();
        a4->Visualiza();
        return;
    }
    static TFicha_CPSMedA5* a5 = nullptr;
    if (!a5)
        a5 = new TFicha_CPSMedA5;
    a5->codigocps = cps;
    a5->Visualiza();
}
