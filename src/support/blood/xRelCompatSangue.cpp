/*
 * Lays out the recipient sheet in millimetres and binds its detail line to the caller's data set.
 * The constructor creates the title, the column headings, the detail cells and the footer from one
 * column table, so headings and values share their positions. The patient's labels are created
 * empty and filled by Preenche(), which has to be called before the report is rendered.
 */
#include "support/blood/xRelCompatSangue.h"

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

struct Coluna {
    const char* titulo;
    const char* campo;   // "" for the signature column
    qreal largura;       // mm
    const char* mascara;
};
// The widths add up to 190 mm, the A4 width of 210 less two margins of 10, so widening one column
// means narrowing another. Left edges are running sums: "Bolsa" starts at 16, "Validade" at 30 and
// "Assinatura" at 160.
const Coluna kColunas[] = {{"Data", "DATA", 16, "dd/MM/yy"}, {"Bolsa", "BOLSA", 14, ""},
                           {"Validade", "VALIDADE", 16, "dd/MM/yy"}, {"Grupo", "GRUPO", 10, ""},
                           {"Rh", "RH", 7, ""},       {"Hc", "HC", 10, ""},
                           {"PAI", "PAI", 9, ""},     {"TA", "TA", 8, ""},
                           {"37  C", "GRAUS", 9, ""}, {"AGM", "AGM", 9, ""},
                           {"COMP", "COMPATIVEL", 11, ""}, {"HEMACIAS", "HEMACIAS", 14, ""},
                           {"PLASMA", "PLASMA", 12, ""}, {"PLAQUETAS", "PLAQUETA", 15, ""},
                           {"Assinatura", "", 30, ""}};

}  // namespace WS_UNIDADE
}  // namespace

// The data set is passed on by pointer to the report and to each data cell, so it must still exist
// when the report is rendered.
TRelCompatSangue::TRelCompatSangue(db::DataSet* testes)
{
    namespace x = WS_UNIDADE;
    title = QStringLiteral("F I C H A   D O   R E C E P T O R");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    setDataSet(testes);
    report::Band* titulo = addBand(report::BandType::Title, 40);
    impresso::rotuloArial(*titulo, QRectF(0, 0, 190, 6), QStringLiteral("F I C H A   D O   R E C E P T O R"), 12, report::Bold)
        ->alignment = Qt::AlignHCenter;
    Nome = impresso::campoRotulado(*titulo, 0, 10, 14, 120, QStringLiteral("NOME:"));
    Codigo = impresso::rotuloArial(*titulo, QRectF(150, 10, 40, 4), QString());
    Grupo = impresso::campoRotulado(*titulo, 0, 16, 40, 20, QStringLiteral("GRUPO SANGÜÍNEO:"));
    Fator = impresso::campoRotulado(*titulo, 70, 16, 22, 20, QStringLiteral("FATOR RH:"));
    impresso::rotuloArial(*titulo, QRectF(0, 26, 190, 5), QStringLiteral("T E S T E  D E   C O M P A T I B I L I D A D E"), 10,
                report::Bold)
        ->alignment = Qt::AlignHCenter;
    qreal xx = 0;
    for (const x::Coluna& c : x::kColunas) {
        impresso::rotuloArial(*titulo, QRectF(xx, 34, c.largura, 4), QString::fromUtf8(c.titulo), 6, report::Bold);
        xx += c.largura;
    }
    report::Band* detalhe = addBand(report::BandType::Detail, 6);
    // The offset starts again from 0 and grows by the same widths as in the heading loop, which
    // keeps each value under its title.
    xx = 0;
    for (const x::Coluna& c : x::kColunas) {
        // An empty field name marks the signature column, which has no data to bind and gets a
        // line to sign on.
        if (*c.campo) {
            auto* t = detalhe->add<report::DataText>(QRectF(xx, 1, c.largura, 4), testes, QString::fromLatin1(c.campo),
                                                     QString::fromLatin1(c.mascara));
            t->font = report::font(QStringLiteral("Arial"), 7);
        } else {
            // The line is 2 mm shorter than its column: 28 mm, from 160 to 188.
            detalhe->add<report::Shape>(QRectF(xx, 5, c.largura - 2, 1), report::ShapeType::HorizontalLine);
        }
        xx += c.largura;
    }
    report::Band* rodape = addBand(report::BandType::PageFooter, 6);
    impresso::rodapeDataHoraPagina(*rodape, 0, 40);
}

// Replaces all four captions, so nothing of an earlier patient remains. A code of 0 or less prints
// as blank.
void TRelCompatSangue::Preenche(const QString& nome, const QString& grupo, const QString& fator, int codigopac)
{
    Nome->caption = nome;
    Grupo->caption = grupo;
    Fator->caption = fator;
    Codigo->caption = codigopac > 0 ? QString::number(codigopac) : QString();
}
