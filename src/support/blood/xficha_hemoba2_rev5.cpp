/*
 * Builds the second page of the internal request form and joins it to the first in one composite
 * report. Page 2 shows nothing read from the request: its table is left to be filled in and its
 * guidelines come from the forms folder. PreparaRev3() prepares both pages before adding them, and
 * Rev3() previews the result.
 */
#include "support/blood/xficha_hemoba2_rev5.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "support/blood/xTextosHemoterapia.h"

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const without it would be private to this file.
const char* const kArquivoOrientacoesReacao = "hemoba_orientacoes_reacao.txt";

QString OrientacoesReacaoPadrao()
{
    return QStringLiteral("Em caso de reação transfusional, interrompa a transfusão, mantenha o acesso venoso, "
                          "comunique o médico assistente e o serviço de hemoterapia.");
}

TFicha_hemoba2_rev5::TFicha_hemoba2_rev5()
{
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE TRANSFUSÃO DE HEMOCOMPONENTES");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 8};
    const qreal w = page.contentWidth() / px(1);
    report::Band* b = addBand(report::BandType::Detail, px(1015));
    b->name = QStringLiteral("DetailBand1");
    CabecalhoHemoba(b, w, QStringLiteral("Pág"), QStringLiteral("2/2"));
    // The shared heading has to be drawn before this loop, which looks among the band's controls
    // for its "Rev.1" label.
    for (const auto& controle : b->controls())
        if (auto* l = dynamic_cast<report::Label*>(controle.get()); l && l->caption == QLatin1String("Rev.1"))
            l->caption = QStringLiteral("Rev.3");
    TextoHemoba(b, 0, 60, w, QStringLiteral("HEMOCOMPONENTES AINDA NÃO FORNECIDOS"), 8, report::Bold);
    // The heading and the guidelines below are placed from the returned y, 12 and 30 units further
    // down, and so follow the table if its position changes.
    qreal y = GradeHemoba(b, 76, w,
                       {QStringLiteral("Produto"), QStringLiteral("Qtd. pendente"), QStringLiteral("Data atual"),
                        QStringLiteral("Observação")},
                       8);
    TextoHemoba(b, 0, y + 12, w, QStringLiteral("ORIENTAÇÕES PARA REAÇÃO TRANSFUSIONAL"), 8, report::Bold);
    Orientacoes = TextoHemoba(b, 0, y + 30, w, QString(), 7);
    Orientacoes->name = QStringLiteral("Orientacoes");
    Orientacoes->wordWrap = true;
    Orientacoes->autoStretch = true;
}

void TFicha_hemoba2_rev5::Prepara()
{
    Orientacoes->caption =
        TextoFormularioHemoterapia(QString::fromLatin1(kArquivoOrientacoesReacao), OrientacoesReacaoPadrao());
    render();
}

FichasHemobaRev5::FichasHemobaRev5()
{
    Relatorio.duplex = true;
    Relatorio.title = pagina1.title;
}

bool FichasHemobaRev5::PreparaRev3(int codigo)
{
    pagina1.CODIGO = codigo;
    // Page 1 decides whether the request can be printed. When it fails, the composite report has
    // not been touched yet.
    if (!pagina1.Prepara())
        return false;
    pagina2.Prepara();
    // The same composite serves every print, so the pages of the previous job are removed first;
    // otherwise they would pile up.
    Relatorio.clear();
    Relatorio.add(pagina1);
    Relatorio.add(pagina2);
    Relatorio.render();
    return true;
}

void FichasHemobaRev5::Rev3(int codigo)
{
    if (PreparaRev3(codigo))
        Relatorio.preview();
}

// One shared instance, so preparing another request overwrites the pages of the one before.
FichasHemobaRev5& Fichas_hemobaRev5()
{
    static FichasHemobaRev5 f;
    return f;
}
