// The inpatient account statement of a stay of 3 periods holding 2,500 fee and 2,500
// mat/med items, each on its own line, to a PDF: read, composed, rendered and written.
// Its floor is a QPdfWriter loop drawing the same text items on the same pages, timed
// beside each repetition of the same run: what the PDF of those lines costs on the
// machine under any layout. Goals: the whole statement at most twice the floor
// ("por_piso", meta_por_piso; 1.4-1.5 on the optimised build at load 8-9), so that the page
// layout adds no more than the writing itself, and under 1.1 s (meta_ms; 367-375 ms for
// the 100 pages).
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include "../ContaInternamentoMedida.h"
#include "billing/extratos/xFicha_Interna2.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/DocumentPainter.h"
#include "platform/report/PdfExport.h"

namespace {

void prepara()
{
    static medida::BancoMedida banco(QStringLiteral("extrato5000.fdb"),
                                     [](db::Database& d) { PreencheContaInternamento(d, medida::Escala(2500)); });
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        Dados->CPS1->open();
    }
}

// The statement's text items drawn one by one, each in its font and colour on its box's
// baseline, on pages of the statement's size at the resolution of the program's PDF writer.
qint64 piso(const report::Document& documento)
{
    constexpr int kDpi = 1200;
    const qreal k = kDpi / 25.4;
    QElapsedTimer t;
    t.start();
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&saida);
    escritor.setResolution(kDpi);
    if (!documento.pages.empty())
        escritor.setPageLayout(report::pageLayoutOf(documento.pages.front(), true));
    QPainter pintor(&escritor);
    for (size_t i = 0; i < documento.pages.size(); ++i) {
        if (i > 0)
            escritor.newPage();
        for (const report::TextItem* texto : documento.pages[i].itemsOf<report::TextItem>()) {
            pintor.setFont(texto->font);
            pintor.setPen(texto->color);
            pintor.drawText(QPointF(texto->box.left() * k, texto->box.bottom() * k), texto->text);
        }
    }
    pintor.end();
    benchmark::DoNotOptimize(saida.size());
    return t.nsecsElapsed();
}

void extratoEmPdf(benchmark::State& state)
{
    prepara();
    extrato::PedidoExtrato pedido;
    pedido.codigocps = 1;
    pedido.periodos = {1, 2, 3};
    pedido.imprimirTudo = true;
    qint64 inteiro = 0, composicao = 0, noPiso = 0;
    int paginas = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TFicha_Interna2 ficha;
        ficha.Prepara(pedido);
        paginas = ficha.prepare();
        composicao += t.nsecsElapsed();
        QBuffer saida;
        saida.open(QIODevice::WriteOnly);
        report::writePdf(ficha.document(), saida);
        inteiro += t.nsecsElapsed();
        state.PauseTiming();
        noPiso += piso(ficha.document());
        state.ResumeTiming();
    }
    if (paginas < 1)
        state.SkipWithError("the statement printed no page");
    const double n = double(state.iterations());
    state.counters["paginas"] = paginas;
    state.counters["piso_ms"] = double(noPiso) / 1e6 / n;
    state.counters["ms_por_pagina"] = double(inteiro) / 1e6 / n / std::max(1, paginas);
    // What the reading and the page layout add to each page, before any PDF is written.
    state.counters["composicao_ms_por_pagina"] = double(composicao) / 1e6 / n / std::max(1, paginas);
    state.counters["por_piso"] = double(inteiro) / double(noPiso);
    state.counters["meta_por_piso"] = 2;
    state.counters["meta_ms"] = 1100;
}

BENCHMARK(extratoEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
