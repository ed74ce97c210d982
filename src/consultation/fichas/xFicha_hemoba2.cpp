/*
 * Lays out a second, blank page of a transfusion request and drives the previews that use it. The
 * constructor writes captions, rules and grids down a single detail band, carrying the vertical
 * position in y from block to block. FichasHemoba holds both pages and the composite that joins
 * them: PreparaRev4 must succeed before Rev4 previews the pair, while Rev4Unica goes straight to
 * page one. Fichas_hemoba returns one shared object, so the code and the logo choice set by one
 * call are still there at the next.
 */
#include "consultation/fichas/xFicha_hemoba2.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

TFicha_hemoba2::TFicha_hemoba2()
{
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE TRANSFUSÃO DE HEMOCOMPONENTES");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 8};
    // Dividing by px(1) turns the width back into plain layout units: the Hemoba helpers are given
    // unscaled numbers, while direct add calls wrap theirs in px().
    const qreal w = page.contentWidth() / px(1);
    report::Band* b = addBand(report::BandType::Detail, px(1015));
    b->name = QStringLiteral("DetailBand1");
    CabecalhoHemoba(b, w, QStringLiteral("Pág"), QStringLiteral("2/2"));
    TextoHemoba(b, 0, 58, w, QStringLiteral("PÁGINA RESERVADA AO SERVIÇO DE HEMOTERAPIA"), 10, report::Bold)->alignment =
        Qt::AlignHCenter;
    const QStringList testes = {QStringLiteral("Grupo sanguíneo"), QStringLiteral("Fator Rh"), QStringLiteral("D fraco"),
                                QStringLiteral("P.A.I.*"), QStringLiteral("Coombs Direto"), QStringLiteral("Fenotipagem")};
    TextoHemoba(b, 0, 80, w, QStringLiteral("TESTES PRÉ-TRANSFUSIONAIS:"), 7, report::Bold);
    // The grid returns the y from which the next block is placed, so the offsets below are
    // relative to it.
    qreal y = GradeHemoba(b, 94, w, testes, 1);
    TextoHemoba(b, 0, y + 2, w, QStringLiteral("* P.A.I. Pesquisa de Anticorpos Irregulares."), 6);
    y += 18;
    TextoHemoba(b, 0, y, w, QStringLiteral("TESTES PRÉ-TRANSFUSIONAIS: HEMOCOMPONENTE(S) E PROVA(S) DE COMPATIBILIDADE"), 7,
                    report::Bold);
    y = GradeHemoba(b, y + 14, w,
                        {QStringLiteral("Nº da bolsa de sangue"), QStringLiteral("Sigla do produto"), QStringLiteral("Validade"),
                         QStringLiteral("ABO/Rh"),
                         QStringLiteral("Prova de compatibilidade (  )COMPATÍVEL (  )INCOMPATÍVEL (  )NÃO REALIZADO"),
                         QStringLiteral("Data + nome do técnico (legível) ou carimbo")},
                        6, 24);
    y += 8;
    TextoHemoba(b, 0, y, w, QStringLiteral("EM CASO DE RECEM-NASCIDO (CRIANÇAS ATÉ 04 MESES)"), 7, report::Bold);
    TextoHemoba(b, 0, y + 14, 110, QStringLiteral("Nome da genitora"), 7);
    TextoHemoba(b, 0, y + 26, 110, QStringLiteral("(mãe)"), 6);
    b->add<report::Shape>(QRectF(px(110), px(y + 16), px(w - 110), px(14)), report::ShapeType::HorizontalLine);
    y = GradeHemoba(b, y + 40, w, testes, 1);
    const char* const blocos[] = {"Outros exames", "Observações", "CARIMBO \"Check list\" (conforme protocolo da HEMOBA)"};
    for (const char* t : blocos) {
        b->add<report::Shape>(QRectF(0, px(y + 4), px(w), px(50)));
        TextoHemoba(b, 2, y + 6, w - 4, QString::fromUtf8(t), 7, report::Bold);
        // A box runs from y + 4 to y + 54, so a step of 56 leaves 6 units between boxes; the three
        // advance y by 168.
        y += 56;
    }
    const char* const tecnicos[] = {"Técnico responsável pela expedição", "Técnico responsável pelo transporte"};
    for (const char* t : tecnicos) {
        TextoHemoba(b, 0, y + 4, 200, QString::fromUtf8(t), 7, report::Bold);
        // The rule ends at 200 + (w - 460) = w - 260, 10 units before the date at w - 250; the
        // date ends at w - 130, again 10 before the time.
        b->add<report::Shape>(QRectF(px(200), px(y + 6), px(w - 460), px(12)), report::ShapeType::HorizontalLine);
        TextoHemoba(b, w - 250, y + 4, 120, QStringLiteral("Data ____/____/______"), 7);
        TextoHemoba(b, w - 120, y + 4, 120, QStringLiteral("Hora ____:____"), 7);
        y += 22;
    }
    TextoHemoba(b, 0, y + 6, w, QStringLiteral("HEMOCOMPONENTES AINDA NÃO FORNECIDOS"), 7, report::Bold);
    // The returned y is dropped because nothing follows. The band height is fixed at 1015, so rows
    // added above push this grid towards that limit.
    GradeHemoba(b, y + 20, w,
                    {QStringLiteral("Produto"), QStringLiteral("Qtd. pendente"), QStringLiteral("Data atual"),
                     QStringLiteral("Observação")},
                    4);
}

FichasHemoba::FichasHemoba()
{
    Relatorio.duplex = true;
    Relatorio.title = hemoba.title;
}

void FichasHemoba::Rev4Unica(int codigo)
{
    hemoba.CODIGO = codigo;
    hemoba.Visualiza();
}

bool FichasHemoba::PreparaRev4(int codigo)
{
    // None of these methods turns the flag off again, so a later Rev4Unica on the same object runs
    // with it set.
    hemoba.LogoFixo = true;
    hemoba.CODIGO = codigo;
    if (!hemoba.Prepara())
        return false;
    // Reached only after page one is prepared, so a failure leaves the composite as it was. It is
    // emptied first because it outlives the call, and the order of the adds makes hemoba the front
    // and hemoba2 the back.
    Relatorio.clear();
    Relatorio.add(hemoba);
    Relatorio.add(hemoba2);
    Relatorio.render();
    return true;
}

void FichasHemoba::Rev4(int codigo)
{
    if (PreparaRev4(codigo))
        Relatorio.preview();
}

FichasHemoba& Fichas_hemoba()
{
    static FichasHemoba f;
    return f;
}
