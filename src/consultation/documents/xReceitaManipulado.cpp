/*
 * Lays out the compounded-formula sheet once in the constructor and fills it again at each print.
 * The constructor leaves the captions empty and hooks aplicaAjustes to the report's beforePrint,
 * which reads the current CPS1 row, the patient, the company and the prescriber. The caller must
 * therefore set formula and have CPS1 on the right attendance before printing starts.
 */
#include "consultation/documents/xReceitaManipulado.h"

#include "printing/prescriptions/xDadosReceita.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

TReceitaManipulado::TReceitaManipulado(TDados& dados) : dados_(dados)
{
    using report::px;
    page.setCustomSize(148, 210);
    page.margins = {25, 10, 8, 8};
    const qreal w = page.contentWidth();
    QRBandCabecalho = addBand(report::BandType::PageHeader, px(163));
    QRBandPaciente = addBand(report::BandType::Detail, px(40));
    QRBandPaciente->addLabel({0, 0, w, 4}, QStringLiteral(" Paciente "));
    QRLNome = QRBandPaciente->addLabel({0, 5, w - 40, 5}, {});
    QRLAtendimento = QRBandPaciente->addLabel({w - 38, 5, 38, 5}, {});
    // The formula hangs under the patient band as its child, so it prints right after the patient,
    // and its text may stretch beyond the starting height.
    QRBandFormula = QRBandPaciente->addChild(px(40));
    TextoFormula = QRBandFormula->add<report::RichText>(QRectF(0, 0, w, px(38)));
    TextoFormula->autoStretch = true;
    QRBandCarimbo = addBand(report::BandType::Summary, px(147));
    // A label without text whose top frame is the signature line: half the width, starting at a
    // quarter, so it sits centred above the names.
    QRBandCarimbo->addLabel({w / 4, 10, w / 2, 1}, {})->frame.top = true;
    QRLMedico = QRBandCarimbo->addLabel({0, 12, w, 5}, {});
    QRLConselho = QRBandCarimbo->addLabel({0, 17, w, 5}, {});
    QRLCidadeData = QRBandCarimbo->addLabel({0, 22, w, 5}, {});
    QRLRetorno = QRBandCarimbo->addLabel({0, 27, w, 5}, {});
    for (auto* l : {QRLMedico, QRLConselho, QRLCidadeData, QRLRetorno})
        l->alignment = Qt::AlignHCenter;
    beforePrint = [this](report::Report&, bool&) { aplicaAjustes(); };
}

void TReceitaManipulado::aplicaAjustes()
{
    TDados& D = dados_;
    db::DataSet& cps1 = *D.CPS1;
    // Must run before the name is read below, because D.Paciente is read as the row of this
    // attendance's patient.
    D.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    QRLNome->caption = QStringLiteral("Nome: ") + D.Paciente->field(QStringLiteral("A_NOME")).asString();
    QRLAtendimento->caption = QStringLiteral("CPS: ") + cps1.field(QStringLiteral("CODIGOCPS")).asString();
    TextoFormula->setContent(formula);
    QRLCidadeData->caption = D.Empresas->field(QStringLiteral("CIDADE")).asString() + QStringLiteral(", ") +
                             cps1.field(QStringLiteral("A_DATAFAT")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    const int medico = impresso::medicoDoUsuario(D);
    const impresso::Prescritor p = impresso::buscaPrescritor(D, medico, false);
    QRLMedico->caption = p.nome;
    // The council line needs both number and state; with either one empty it stays blank rather
    // than printing half a registration.
    QRLConselho->caption = p.conselho.isEmpty() || p.ufConselho.isEmpty()
                               ? QString()
                               : QStringLiteral("CRM: ") + p.conselho + QStringLiteral(" / ") + p.ufConselho;
    QRLRetorno->caption = impresso::linhaRetorno(D, cps1.field(QStringLiteral("CODIGOPAC")).asInteger(), medico,
                                                 cps1.field(QStringLiteral("A_DATAFAT")).asDate());
    // Set in both directions at each print, so a line hidden for one patient comes back for the
    // next.
    QRLRetorno->enabled = !QRLRetorno->caption.isEmpty();
}
