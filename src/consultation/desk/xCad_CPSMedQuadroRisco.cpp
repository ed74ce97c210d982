// The triage page in the desk's own risk-classification mode: the questionnaire frame
// with its title bar (its risk steps given by LigaModoRisco) stands where the nursing
// triage frame would, and showing the page loads the classification protocol of the
// attendance and prints it.
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

void TCad_CPSMed::criaQuadroRisco()
{
    if (d_->xClassificacaoRisco != QLatin1String("S") || !ExistePagina(d_->tsTriagemCPS) || d_->FrProntuariosMED)
        return;
    if (d_->FrTriagemEnferm1)
        d_->FrTriagemEnferm1->setVisible(false);
    d_->Label1 = new QLabel(d_->tsTriagemCPS);
    d_->Label1->setObjectName(QStringLiteral("Label1"));
    d_->tsTriagemCPS->layout()->addWidget(d_->Label1);
    auto* quadro = new TFrProntuarios(d_->tsTriagemCPS);
    quadro->setObjectName(QStringLiteral("FrProntuariosMED"));
    LigaModoRisco(*quadro);
    d_->tsTriagemCPS->layout()->addWidget(quadro);
    d_->FrProntuariosMED = quadro;
}

void TCad_CPSMed::tsTriagemCPSShowRisco(int codigocps)
{
    auto* quadro = qobject_cast<TFrProntuarios*>(d_->FrProntuariosMED);
    if (!quadro || codigocps <= 0)
        return;
    db::DataSet* paciente = dados_.Paciente;
    d_->Label1->setText(paciente && paciente->active() && !paciente->isEmpty()
                        ? paciente->field(QStringLiteral("A_NOME")).asString()
                        : QString());
    quadro->LoadProntuario((QStringLiteral("0") + d_->CodigoProtocoloClassifRisco).toInt(), codigocps, false);
    quadro->Imprimir->click();
}
