/*
 * Collects a period and an optional author, hands them to a vital-signs report and runs it. Abre
 * sets the attendance on the dialog kept by the owner and shows it modally; Executa passes the
 * choices on through Define. The report is made once and reused for later runs.
 */
#include "inpatient/nursing/prints/xFiltroSinaisVitaes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"
#include "inpatient/nursing/xRegrasControleEnf.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Modal.h"

// The default times span a night, from 06:00 to 05:59, one minute short of a full day when the
// dates are consecutive.
TFiltroSinaisVitaes::TFiltroSinaisVitaes(QWidget* parent)
    : SelecaoLancamentosEnf(QStringLiteral("06:00"), QStringLiteral("05:59"), parent)
{
    setObjectName(QStringLiteral("FiltroSinaisVitaes"));
    Intervalo->setCurrentIndex(-1);
}

TFiltroSinaisVitaes::~TFiltroSinaisVitaes() = default;

TFiltroSinaisVitaes& TFiltroSinaisVitaes::Da(QWidget& dono)
{
    if (auto* f = dono.findChild<TFiltroSinaisVitaes*>(QStringLiteral("FiltroSinaisVitaes"), Qt::FindDirectChildrenOnly))
        return *f;
    return *new TFiltroSinaisVitaes(&dono);
}

void TFiltroSinaisVitaes::Abre(QWidget& dono, int codigocps)
{
    TFiltroSinaisVitaes& f = Da(dono);
    // Set at each opening, because the dialog is kept and still holds the previous attendance.
    f.codigopac = QString::number(codigocps);
    ui::Modal::exec(f);
}

TFicha_SinaisVitaes& TFiltroSinaisVitaes::Ficha()
{
    if (!ficha_)
        ficha_ = std::make_unique<TFicha_SinaisVitaes>();
    return *ficha_;
}

void TFiltroSinaisVitaes::Executa(bool previa)
{
    const PeriodoSinaisVitais p = PeriodoDosSinaisVitais(De->date(), HoraInicial->text(), Ate->date(), HoraFinal->text());
    // 0 stands for no author filter in the report.
    const int usuario = CheckUsuario->isChecked() ? Usuarios->currentData().toInt() : 0;
    TFicha_SinaisVitaes& f = Ficha();
    // Has to precede the output, since the report reads its data from these values when it starts.
    f.Define(codigopac.trimmed().toInt(), p.inicio, p.fim, usuario);
    if (previa)
        f.preview();
    else
        f.print();
}
