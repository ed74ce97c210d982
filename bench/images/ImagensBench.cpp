// The image bank over a large images database: 200,000 rows, one tag of 30 rows of
// 200 kB JPEGs. Opening that tag and showing its first picture: goal under 25 ms
// (meta_ms; 7.5-12 ms on the optimised build at load 2-10; the tag's index keeps the other
// rows, and their blobs, unread). Filling the thumbnail list of 40 such pictures: goal
// under 180 ms (57-81 ms). The general document bank's search by group over the same
// rows (a group of 30): goal under 10 ms (3.0-4.5 ms): the search follows each choice of
// group, and one that came to read the 200,000 rows or their pictures would take seconds.
// The exam-report frame loading a patient with 50 reports among 100,000: goal under 15 ms
// (4.4-9.3 ms): it loads at each patient picked.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "medida/BancoMedida.h"
#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/images/xBancoIMGeral.h"
#include "support/images/xBancoImagens.h"
#include "support/images/xframe1.h"
#include <QComboBox>
#include <QPushButton>

namespace {

constexpr int kLinhas = 200000;
constexpr int kDaEtiqueta = 30;
constexpr int kMiniaturas = 40;

// A noisy picture compresses badly: about 200 kB as JPEG.
QByteArray jpegGrande(int semente)
{
    QImage img(420, 320, QImage::Format_RGB32);
    QRandomGenerator r(quint32(semente + 1));
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            linha[x] = r.generate() | 0xFF000000u;
    }
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG", 90);
    return bytes;
}

db::Database& banco()
{
    static QTemporaryDir dir;
    static db::Database d;
    static bool pronto = [] {
        d.setDatabaseName(dir.filePath(QStringLiteral("imagens.fdb")));
        d.setForcedWrites(false);
        d.create();
        db::SchemaLoader(d).applyFolder(QStringLiteral(WS_SCHEMA_DIR "/images"));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO IMAGENS (TIPO, NOME, DATA, EXTENSAO) VALUES ('paciente' || :I, "
                                   "'DOCUMENTO ' || :I, CURRENT_TIMESTAMP, 'JPG'); I = I + 1; END END")
                        .arg(kLinhas - kDaEtiqueta - kMiniaturas));
        const auto insere = [](const QString& tipo, int n) {
            for (int i = 0; i < n; ++i)
                db::exec(d,
                         QStringLiteral("INSERT INTO IMAGENS (TIPO, NOME, DATA, EXTENSAO, IMAGEM) "
                                        "VALUES (:T, :N, CURRENT_TIMESTAMP, 'JPG', :I)"),
                         {{"T", tipo}, {"N", QStringLiteral("PAGINA %1").arg(i + 1)}, {"I", jpegGrande(i)}});
        };
        insere(QStringLiteral("cps900001"), kDaEtiqueta);
        insere(QStringLiteral("cps900002"), kMiniaturas);
        db::exec(d, QStringLiteral("UPDATE IMAGENS SET ARQUIVO = 'CERTIDOES' WHERE TIPO = 'cps900001'"));
        d.defaultTransaction().commit();
        return true;
    }();
    (void)pronto;
    return d;
}

void abreEtiqueta(benchmark::State& state)
{
    TBancoImagens quadro(nullptr, &banco(), &banco().defaultTransaction());
    quadro.resize(1200, 700);
    for (auto _ : state) {
        quadro.AbreImagens(QStringLiteral("cps900001"));
        benchmark::DoNotOptimize(quadro.Foto->picture().width());
    }
    state.counters["meta_ms"] = 25;
    if (quadro.Imag->recordCount() != kDaEtiqueta || quadro.Foto->isEmpty())
        state.SkipWithError("the tag did not open with its picture");
}
BENCHMARK(abreEtiqueta)->Unit(benchmark::kMillisecond);

void miniaturas(benchmark::State& state)
{
    TBancoImagens quadro(nullptr, &banco(), &banco().defaultTransaction());
    quadro.resize(1200, 700);
    quadro.AbreImagens(QStringLiteral("cps900002"));
    for (auto _ : state) {
        quadro.PageControl1->setCurrentWidget(quadro.TabLista);
        quadro.PageControl1->setCurrentWidget(quadro.TabImagem);
    }
    state.counters["meta_ms"] = 180;
    if (quadro.ConteudoImagens->findChildren<Figura*>().size() != kMiniaturas)
        state.SkipWithError("the thumbnails did not fill");
}
BENCHMARK(miniaturas)->Unit(benchmark::kMillisecond);

void buscaPorGrupo(benchmark::State& state)
{
    TBancoIMGeral quadro(nullptr, &banco(), &banco().defaultTransaction());
    quadro.resize(1200, 700);
    quadro.Tipo->setEditText(QStringLiteral("CERTIDOES"));
    for (auto _ : state) {
        quadro.Buscar->click();
        benchmark::DoNotOptimize(quadro.Imag->recordCount());
    }
    state.counters["meta_ms"] = 10;
    if (quadro.Imag->recordCount() != kDaEtiqueta)
        state.SkipWithError("the group did not list its rows");
}
BENCHMARK(buscaPorGrupo)->Unit(benchmark::kMillisecond);

constexpr int kLaudos = 100000;
constexpr int kDoPaciente = 50;
constexpr int kPaciente = 777;

db::Database& bancoLaudos()
{
    static QTemporaryDir dir;
    static db::Database d;
    static bool pronto = [] {
        d.setDatabaseName(dir.filePath(QStringLiteral("principal.fdb")));
        d.setForcedWrites(false);
        d.create();
        db::SchemaLoader(d).applyFolder(QStringLiteral(WS_SCHEMA_DIR "/main"));
        // Every report has its request's text and two items; the patient's also come
        // from attendances with an appointment carrying a study.
        db::exec(d, QStringLiteral("INSERT INTO DICOM (CODIGO, SERVIDOR, CAMINHO) VALUES (57, 'pacs/', 'x')"));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO MARCACAO (NUMERO, DICOM) VALUES (:I, 57); "
                                   "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, MARCACAO) VALUES (:I, %2, :I); "
                                   "I = I + 1; END END")
                        .arg(kDoPaciente)
                        .arg(kPaciente));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CPSLAUDO1 (CODIGOCPS, CODIGOPAC, NUMEROORIGEM, A_DATAFAT, LAUDO) "
                                   "VALUES (:I, IIF(:I <= %2, %3, 1000 + :I), IIF(:I <= %2, :I, NULL), "
                                   "CURRENT_TIMESTAMP, 'Laudo do pedido ' || :I); "
                                   "INSERT INTO CPSLAUDO2 (INDICE, CODIGOCPS2, LAUDO) VALUES (2 * :I, :I, 'exame'); "
                                   "INSERT INTO CPSLAUDO2 (INDICE, CODIGOCPS2, LAUDO) VALUES (2 * :I + 1, :I, NULL); "
                                   "I = I + 1; END END")
                        .arg(kLaudos)
                        .arg(kDoPaciente)
                        .arg(kPaciente));
        d.defaultTransaction().commit();
        return true;
    }();
    (void)pronto;
    return d;
}

void carregaLaudos(benchmark::State& state)
{
    Tframe1 quadro(nullptr, &bancoLaudos(), &bancoLaudos().defaultTransaction());
    quadro.resize(900, 600);
    for (auto _ : state) {
        quadro.LoadLaudo(QString::number(kPaciente));
        benchmark::DoNotOptimize(quadro.LCPS1->recordCount());
    }
    state.counters["meta_ms"] = 15;
    if (quadro.LCPS1->recordCount() != kDoPaciente || quadro.LCPS1->field(QStringLiteral("DICOM")).asInteger() != 57)
        state.SkipWithError("the patient's reports did not load");
}
BENCHMARK(carregaLaudos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
