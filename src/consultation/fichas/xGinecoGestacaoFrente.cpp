/*
 * Builds a pre-natal form for handwriting in which the company name is the one value taken from
 * data. The constructor moves a cursor y down a single detail band: helpers shared with the back
 * page draw the titles and ruled captions, a local lambda draws the checklists, and the final y
 * becomes the band's height. The company text is read later, when the label prints, so the TDados
 * passed in has to outlive the form.
 */
#include "consultation/fichas/xGinecoGestacaoFrente.h"

#include "consultation/fichas/xGinecoVersoGestacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

TGinecoGestacaoFrente::TGinecoGestacaoFrente(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("GinecoGestacaoFrente");
    page.setPaper(report::Paper::A4);
    // Kept in scaled report units, so plain numbers combined with it must go through px().
    const qreal largura = page.contentWidth();
    auto* d = addBand(report::BandType::Detail, px(1000));
    d->name = QStringLiteral("DetailBand1");
    TitulosCentrados(*d, largura, 11,
                     {{qreal(0), QStringLiteral("GINECOLOGIA E OBSTETRICIA")}, {px(18), QStringLiteral("PRÉ - NATAL")}});
    auto* empresa = d->addLabel(QRectF(0, px(36), largura, px(14)), {});
    empresa->alignment = Qt::AlignHCenter;
    // Runs at print time, so the text follows the company row that is current then, not the one at
    // construction.
    empresa->onPrint = [this](report::TextControl&, QString& s) {
        db::DataSet* e = dados_.Empresas;
        // The tests go from pointer to open set to row before the field is looked up; if any step
        // fails, the line prints blank.
        db::Field* f = e && e->active() && !e->isEmpty() ? e->findField(QStringLiteral("APELIDO")) : nullptr;
        s = f ? f->asString() : QString();
    };
    // The company label ends at 36 + 14 = 50, which leaves 6 units before the form starts.
    qreal y = px(56);
    y += FormularioEmBranco(*d, 0, y, largura,
                            {QStringLiteral("Nome:"), QStringLiteral("Idade:"), QStringLiteral("Endereço:"),
                             QStringLiteral("Telefone:"), QStringLiteral("DUM:"), QStringLiteral("DPP:")});
    const QStringList familiares{QStringLiteral("1 - DIABETES"), QStringLiteral("2 - HIPERTENSÃO"),
                                 QStringLiteral("3 - CARDIOPATIA"), QStringLiteral("4 - TUBERCULOSE"),
                                 QStringLiteral("5 - MALFORMAÇÕES"), QStringLiteral("6 - DOENÇA MENTAL"),
                                 QStringLiteral("7 - CÂNCER"), QStringLiteral("8 - GEMELARIDADE"),
                                 QStringLiteral("9 - GRAVIDEZ MÚLTIPLA")};
    const QStringList pessoais{
        QStringLiteral("1 - ALERGIA "),        QStringLiteral("2 - ANEMIA"),          QStringLiteral("3 - ASMA"),
        QStringLiteral("4 - CARDIOPATIA"),     QStringLiteral("5 - CIRURGIAS"),       QStringLiteral("6 - DIABETES"),
        QStringLiteral("7 - DOENÇA RENAL"),    QStringLiteral("8 - DST"),             QStringLiteral("9 - EPILEPSIA"),
        QStringLiteral("10 - HEPATITE"),       QStringLiteral("11 - HIPERTENSÃO"),    QStringLiteral("12 - INFECÇÃO URINÁRIA"),
        QStringLiteral("13 - NEOPLASIA"),      QStringLiteral("14 - RUBÉOLA"),        QStringLiteral("15 - TABAGISMO"),
        QStringLiteral("16 - TOXOPLASMOSE"),   QStringLiteral("17 - TRANSFUSÃO"),     QStringLiteral("18 - TUBERCULOSE"),
        QStringLiteral("19 - ALCOOLISMO"),     QStringLiteral("20 - VARIZES")};
    // Captures y by reference, so a call moves the cursor and the next block starts below the
    // list.
    const auto lista = [&](const QString& titulo, const QStringList& itens) {
        d->addLabel(QRectF(0, y, largura, px(14)), titulo)->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        y += px(16);
        for (int i = 0; i < itens.size(); ++i) {
            // Fills row by row in three columns: item index 4 goes to column 1, row 1. The
            // brackets around i / 3 keep the division whole; without them the items of one row
            // would step downwards.
            const qreal x = (i % 3) * (largura / 3), yy = y + px(15) * (i / 3);
            d->add<report::Shape>(QRectF(x, yy, px(10), px(10)), report::ShapeType::Rectangle);
            d->addLabel(QRectF(x + px(14), yy, largura / 3 - px(14), px(14)), itens.at(i));
        }
        // Adding 2 before dividing rounds the row count up: 9 items take 3 rows, 20 items take 7.
        y += px(15) * ((itens.size() + 2) / 3) + px(6);
    };
    lista(QStringLiteral("ANTECEDENTES FAMILIARES :"), familiares);
    lista(QStringLiteral("ANTECEDENTES PESSOAIS CLÍNICOS :"), pessoais);
    y += FormularioEmBranco(*d, 0, y, largura,
                            {QStringLiteral("ANTECEDENTES CIRÚRGICOS :"), QStringLiteral("ANTECEDENTES GINECOLÓGICOS :"),
                             QStringLiteral("ANTECEDENTES OBSTÉTRICOS :")});
    d->addLabel(QRectF(0, y, largura, px(14)), QStringLiteral("CRONOLOGIA DAS GESTAÇÕES :"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    y += px(16);
    for (int linha = 0; linha < 6; ++linha) {
        d->add<report::Shape>(QRectF(0, y, largura, px(18)), report::ShapeType::Rectangle);
        y += px(18);
    }
    // Replaces the provisional 1000. The blocks end at 164, 231, 358, 412 and 536 units, so added
    // captions lengthen the band by themselves.
    d->height = y;
}
