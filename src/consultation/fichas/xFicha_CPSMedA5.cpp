/*
 * Builds the printed report once, in the constructor, and refills that same layout on each
 * preparation. The constructor adds the bands and keeps handles to the labels and sections;
 * Preenche then changes only captions, texts and enabled flags through those handles. The flag a4_
 * ties the two together: it picks the paper, decides whether the discharge section exists and
 * guards the code that fills it. The copy count is separate and changes only when AjustaCopias is
 * called.
 */
#include "consultation/fichas/xFicha_CPSMedA5.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

TFicha_CPSMedA5::TFicha_CPSMedA5(bool a4) : a4_(a4)
{
    using report::px;
    title = QStringLiteral("Relatório Médico");
    if (a4)
        page.setPaper(report::Paper::A4);
    else
        page.setCustomSize(148, 210);
    page.margins = {8, 8, 8, 8};
    // The usable width counted in px units, so positions below can be plain numbers that px()
    // converts back to the report's own unit.
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QStringLiteral("Relatório Médico"), false);
    report::Band* corpo = addBand(report::BandType::Title, px(36));
    corpo->name = QStringLiteral("Corpo");
    campos.campo(corpo, 0, 2, 35, w * 0.6, QStringLiteral("Nome:"), QStringLiteral("NOME"), true);
    campos.campo(corpo, w * 0.62, 2, 30, 70, QStringLiteral("Nasc:"), QStringLiteral("NASC"));
    campos.campo(corpo, 0, 18, 50, w * 0.6, QStringLiteral("Segurado:"), QStringLiteral("SEGURADO"));
    campos.campo(corpo, w * 0.62, 18, 35, 60, QStringLiteral("Idade:"), QStringLiteral("IDADE"));
    queixa = CriaSecaoFicha(corpo, QStringLiteral("Queixas do Paciente"), w);
    exame = CriaSecaoFicha(corpo, QStringLiteral("Exame Físico"), w);
    diagnostico = CriaSecaoFicha(corpo, QStringLiteral("Conclusão Diagnóstica"), w);
    diagnostico.banda->addLabel(QRectF(px(w - 100), 0, px(40), px(14)), QStringLiteral("CID-10"))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    cid = diagnostico.banda->addLabel(QRectF(px(w - 58), 0, px(58), px(14)), QString());
    cid->name = QStringLiteral("A_CID");
    tratamento = CriaSecaoFicha(corpo, QStringLiteral("Tratamento"), w);
    // On A5 `alta` stays default-constructed, so any code touching it must test a4_ first, as
    // Preenche does.
    if (a4)
        alta = CriaSecaoFicha(corpo, QStringLiteral("Alta"), w);
    addBand(report::BandType::Detail, px(7));
    assinatura = CriaAssinaturaFicha(*this, false);
    rodape = CriaRodapeFicha(*this, a4 ? QStringLiteral("Mod. Relatório A4") : QStringLiteral("Mod. Relatório A5"), false);
    rodape.atendente->enabled = false;
}

void TFicha_CPSMedA5::Preenche(const DadosFicha& d)
{
    PreencheCabecalhoFicha(cabecalho, d);
    // Must come after PreencheCabecalhoFicha, so that this composed address is the one left in the
    // header line.
    cabecalho.linhas[QStringLiteral("ENDERECO")]->caption =
        d.emp("ENDERECO").trimmed() + QStringLiteral(", ") + d.emp("NUMERO").trimmed() + QStringLiteral(" - ") +
        d.emp("BAIRRO").trimmed();
    campos.limpa();
    campos.poe(QStringLiteral("NOME"), d.cps("A_NOME"));
    campos.poe(QStringLiteral("NASC"), d.pac("NASC"));
    campos.poe(QStringLiteral("SEGURADO"), d.pac("SEGURADO"));
    campos.poe(QStringLiteral("IDADE"), IdadeAnosFicha(d, a4_));
    PoeTextoSecaoFicha(queixa, d.conteudoCps("ATENDIMENTO"));
    PoeTextoSecaoFicha(exame, d.conteudoCps("EXAME"));
    PoeTextoSecaoFicha(diagnostico, d.conteudoCps("DIAGNOSTICO"));
    PoeTextoSecaoFicha(tratamento, d.conteudoCps("TRATAMENTO"));
    cid->caption = d.cps("A_CID");
    if (a4_) {
        PoeTextoSecaoFicha(alta, d.conteudoCps("REALTORIOALTA"));
        // One switch hides the complaint and the examination.
        const bool oculta = SimFicha("OcultaQPEF");
        // Assigned in both directions, so a sheet prepared again follows the switch's current
        // value.
        queixa.banda->enabled = exame.banda->enabled = !oculta;
    }
    const ProfissionalFicha p = LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP")));
    PreencheAssinaturaFicha(assinatura, p, ConselhoFicha(p, !a4_));
}

void TFicha_CPSMedA52::AjustaCopias()
{
    const QString v = ParametroFicha("Ficha_CPSMedA52").trimmed();
    bool ok = false;
    const int n = v.toInt(&ok);
    // Anything but a positive whole number gives one copy: "3" gives 3, while "0", "-2", "abc" and
    // an empty value give 1.
    copies = (!v.isEmpty() && v != QLatin1String("1") && ok && n > 0) ? n : 1;
}
