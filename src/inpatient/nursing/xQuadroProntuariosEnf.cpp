#include "inpatient/nursing/xQuadroProntuariosEnf.h"

#include <QFrame>
#include <QVBoxLayout>

#include "consultation/questionnaires/xFrProntuario.h"

QuadroProntuariosEnf::QuadroProntuariosEnf(QWidget* parent) : QuadroProntuarios(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    FrProntuarios = new TFrProntuarios(this);
    FrProntuarios->setObjectName(QStringLiteral("TFrProntuarios"));
    l->addWidget(FrProntuarios);
    setEnabled(true);
}

void QuadroProntuariosEnf::LoadProntuario(int grupo, int modo, int chave)
{
    QuadroProntuarios::LoadProntuario(grupo, modo, chave);
    setEnabled(true);
    FrProntuarios->LoadProntuario(grupo, chave, false);
}

void QuadroProntuariosEnf::EscondeCabecalho()
{
    // The title bar belongs to the risk-classification mode; the right column's photo
    // and buttons serve the desk, not a diagnosis record.
    FrProntuarios->Panel1->hide();
    FrProntuarios->Panel3->hide();
}
