/*
 * Extends the sheet of TFicha_CPS_OSPRIL with two chart numbers, the plan's description and a row
 * of three signatures. The constructor adds its controls to bands the base class has already
 * built. Preenche lets the base fill the sheet and then switches the added controls and the
 * professional's signature on or off.
 */
#include "printing/sheets/xFicha_BoletimAIH.h"

#include "printing/sheets/xAssinaturasFicha.h"
#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

TFicha_BoletimAIH::TFicha_BoletimAIH()
{
    using report::px;
    report::Band* corpo = detail();
    prontAmb = TextoFicha(corpo, 500, 7, 125, QString(), 9);
    prontAmb->name = QStringLiteral("ProntAmb");
    prontInt = TextoFicha(corpo, 630, 7, 125, QString(), 9);
    prontInt->name = QStringLiteral("ProntInt");
    w_Plano = TextoFicha(cabecalho.banda, 112, 100, 220, QString(), 8);
    w_Plano->name = QStringLiteral("w_Plano");

    // The standard sheet's three signatures side by side: the professional's moves to the
    // left, the patient's sits in the middle, the director's on the right.
    const qreal w = page.contentWidth() / px(1);
    report::Band* fim = band(QStringLiteral("AssMedico"));
    // This loop touches whatever the band holds at this point, so it must run before the patient's
    // and director's controls are added; otherwise they too would move to the left edge.
    for (const auto& c : fim->controls()) {
        c->geometry.moveLeft(0);
        c->geometry.setWidth(px(265));
    }
    linhaPaciente = fim->add<report::Shape>(QRectF(px(w / 2 - 130), px(18), px(260), px(2)), report::ShapeType::HorizontalLine);
    assinaturaPaciente = TextoFicha(fim, w / 2 - 130, 22, 260, QStringLiteral("Assinatura do Paciente/Responsável"));
    assinaturaPaciente->alignment = Qt::AlignHCenter;
    linhaDiretor = fim->add<report::Shape>(QRectF(px(w - 265), px(18), px(265), px(2)), report::ShapeType::HorizontalLine);
    diretor = TextoFicha(fim, w - 265, 22, 265, QStringLiteral("Diretor Médico"));
    diretor->alignment = Qt::AlignHCenter;
}

void TFicha_BoletimAIH::Preenche(const DadosFicha& d)
{
    // The base fills first, so the choices below have the last word on the controls both share.
    TFicha_CPS_OSPRIL::Preenche(d);
    const AssinaturasFicha assinaturas = LeAssinaturasFicha();
    bool comMedico = d.cps("CODIGOPLA").toInt() == 1;
    // Under this title the setting replaces the plan test instead of adding to it: with CODIGOPLA
    // 1 and the setting off, the professional's lines stay hidden.
    if (cabecalho.titulo->caption == QLatin1String("Ficha de Acompanhamento"))
        comMedico = assinaturas.medicoAcompanhamento;
    w_Medico->enabled = w_Cremeb->enabled = comMedico;
    // Line and caption switch together, so neither prints without the other.
    linhaDiretor->enabled = diretor->enabled = assinaturas.diretor;
    linhaPaciente->enabled = assinaturaPaciente->enabled = assinaturas.paciente;
    const QString plano = d.cps("PLANO").trimmed();
    // A blank plan skips the query and clears what an earlier print left.
    w_Plano->caption = plano.isEmpty() ? QString()
                                       : ValorFicha(LinhaFicha(QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CODIGO = :C"),
                                                               {{QStringLiteral("C"), plano.toInt()}})
                                                        .value(QStringLiteral("DESCRICAO")));
    const bool outros = SimFicha("ExibeOutrosProntuarios");
    prontAmb->enabled = prontInt->enabled = outros;
    prontAmb->caption = QStringLiteral("Pront. Amb:") + d.pac("GAVETA");
    prontInt->caption = QStringLiteral("Pront. Int:") + d.pac("GAVETA1");
}
