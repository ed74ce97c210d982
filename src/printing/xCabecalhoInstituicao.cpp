/*
 * Builds the title band of a report in one pass, reading the institution's data from the global
 * Dados while it creates the labels. The values are therefore fixed at the time of the call, and
 * the institution must be current before CabecalhoEscalas runs. With no institution the layout is
 * the same, with an empty logo.
 */
#include "printing/xCabecalhoInstituicao.h"

#include <QImage>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"
#include "printing/xValorDoDataSet.h"

QString DaEmpresaEscalas(const char* coluna)
{
    // A missing Dados is passed on as a null data set, so callers need no check of their own.
    return impresso::valorDe(Dados ? Dados->Empresas : nullptr, coluna);
}

report::Band* CabecalhoEscalas(report::Report& relatorio, const QString& titulo)
{
    using report::px;
    const qreal largura = relatorio.page.contentWidth();
    report::Band* b = relatorio.addBand(report::BandType::Title, px(100));
    b->name = QStringLiteral("CabecalhoEmpresa");
    auto* logo = b->add<report::Picture>(QRectF(0, 0, px(80), px(70)));
    logo->name = QStringLiteral("LOGO");
    // The logo needs an open, non-empty data set and an existing column; otherwise the picture
    // keeps its space without an image.
    if (Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        if (db::Field* f = Dados->Empresas->findField(QStringLiteral("LOGO")))
            logo->image = QImage::fromData(f->asBytes());
    const qreal x = px(90), w = largura - px(90);
    auto* razao = b->addLabel(QRectF(x, 0, w, px(16)), DaEmpresaEscalas("RAZAOSOCIAL"));
    razao->name = QStringLiteral("RazaoSocial");
    razao->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    // The order here is the print order, and each column name also becomes the name of its label.
    const struct {
        const char* rotulo;
        const char* coluna;
    } linhas[] = {{"Endereço: ", "ENDERECO"}, {"Cidade..: ", "CIDADE"}, {"CNPJ: ", "CNPJ"},
                  {"Telefone: ", "TELEFONE"}, {"E-mail..: ", "EMAIL"}};
    // Five rows of 12 starting at 17 fall at 17, 29, 41, 53 and 65 and end at 77, just above the
    // document title at 80. A sixth row would run into that title.
    qreal y = px(17);
    for (const auto& l : linhas) {
        const QString coluna = QString::fromLatin1(l.coluna);
        QString valor = DaEmpresaEscalas(l.coluna);
        // Only the CNPJ and the telephone go through a print format; the other columns are printed
        // as read.
        if (coluna == QLatin1String("CNPJ"))
            valor = CNPJImpresso(valor);
        else if (coluna == QLatin1String("TELEFONE"))
            valor = TelefoneImpresso(valor);
        b->addLabel(QRectF(x, y, w, px(12)), QString::fromUtf8(l.rotulo) + valor)->name = coluna;
        y += px(12);
    }
    auto* t = b->addLabel(QRectF(0, px(80), largura, px(18)), titulo);
    t->name = QStringLiteral("Titulo");
    t->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    t->alignment = Qt::AlignHCenter;
    return b;
}

