// The chart's picture and geometry. Teeth stand in 16 columns of 35 pixels: the upper
// arch's crowns above y 64 and its surface cells from 64 to 139, the lower arch's surface
// cells from 156 to 210 and its crowns below. Every area a click may colour is white and
// closed by black outlines; no pixel of the bare picture has a finding colour.
#include <QHash>
#include <QPainter>
#include <QPolygon>
#include <QVector>

#include "consultation/xOdontograma.h"

namespace {
namespace WS_UNIDADE {

constexpr int kLargura = 562;
constexpr int kAltura = 273;
constexpr int kColuna = 35;
const QColor kFundo(212, 208, 200);

constexpr int kSuperior[16] = {18, 17, 16, 15, 14, 13, 12, 11, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr int kInferior[16] = {48, 47, 46, 45, 44, 43, 42, 41, 31, 32, 33, 34, 35, 36, 37, 38};

// A white cell with interior x0..x1, y0..y1 and a black outline one pixel around it.
void celula(QImage& img, int x0, int y0, int x1, int y1)
{
    for (int y = y0 - 1; y <= y1 + 1; ++y)
        for (int x = x0 - 1; x <= x1 + 1; ++x) {
            const bool borda = x == x0 - 1 || x == x1 + 1 || y == y0 - 1 || y == y1 + 1;
            if (borda)
                img.setPixelColor(x, y, Qt::black);
            else if (img.pixelColor(x, y) != Qt::black)
                img.setPixelColor(x, y, Qt::white);
        }
}

// The surface cells of one column: the two tall side cells, the centre column of three
// and the two outer cells (above the upper grid, below the lower one).
void celulasDoDente(QImage& img, int x0, bool superior)
{
    const int topo = superior ? 97 : 160;
    celula(img, x0 + 9, topo, x0 + 12, topo + 17);
    celula(img, x0 + 23, topo, x0 + 26, topo + 17);
    celula(img, x0 + 14, topo, x0 + 21, topo + 3);
    celula(img, x0 + 14, topo + 5, x0 + 21, topo + 12);
    celula(img, x0 + 14, topo + 14, x0 + 21, topo + 17);
    if (superior) {
        celula(img, x0 + 14, 81, x0 + 21, 87);
        celula(img, x0 + 14, 89, x0 + 21, 95);
    } else {
        celula(img, x0 + 14, 179, x0 + 21, 185);
        celula(img, x0 + 14, 187, x0 + 21, 193);
    }
}

// The whole tooth: a white silhouette in a black outline, roots away from the arches' line.
QPolygon silhueta(int x0, bool superior)
{
    const int a = superior ? 6 : 266, b = superior ? 60 : 214;
    const int s = superior ? 1 : -1;
    return QPolygon({QPoint(x0 + 9, a), QPoint(x0 + 25, a), QPoint(x0 + 30, a + 6 * s), QPoint(x0 + 30, b - 5 * s),
                     QPoint(x0 + 25, b), QPoint(x0 + 9, b), QPoint(x0 + 4, b - 5 * s), QPoint(x0 + 4, a + 6 * s)});
}

}  // namespace WS_UNIDADE
}  // namespace

PontoOdontograma LocalizaPonto(int x, int y)
{
    using namespace WS_UNIDADE;
    PontoOdontograma p;
    if (x < 0 || x >= 16 * kColuna || y < 0 || y >= kAltura || (y >= 140 && y <= 155))
        return p;
    const int coluna = x / kColuna;
    const bool superior = y < 140;
    p.dente = superior ? kSuperior[coluna] : kInferior[coluna];
    p.dente_inteiro = superior ? y < 64 : y > 210;
    if (p.dente_inteiro) {
        p.coluna = QStringLiteral("COR");
        return p;
    }
    const int dentro = x - coluna * kColuna;
    const bool faixa = coluna == 1 ? (x >= 49 && x <= 58) : (dentro >= 14 && dentro <= 20);
    if (!faixa)
        return p;
    const int topo = superior ? 97 : 160;
    if (y >= topo && y <= topo + 3)
        p.coluna = QStringLiteral("COR1");
    else if (y >= topo + 5 && y <= topo + 12)
        p.coluna = QStringLiteral("COR5");
    else if (y >= topo + 14 && y <= topo + 17)
        p.coluna = QStringLiteral("COR3");
    return p;
}

QPoint PontoRedesenho(int dente, const QString& coluna)
{
    static const QHash<int, int> xs = {
        {11, 266}, {12, 227}, {42, 227}, {13, 195}, {14, 161}, {15, 125}, {45, 125}, {16, 90}, {46, 90},
        {17, 55},  {47, 55},  {18, 20},  {48, 20},  {21, 297}, {22, 333}, {23, 368}, {24, 401}, {25, 440},
        {26, 470}, {36, 470}, {27, 504}, {37, 504}, {31, 298}, {32, 335}, {33, 369}, {34, 402}, {35, 437},
        {41, 264}, {43, 194}, {44, 158},
    };
    const int x = xs.value(dente, 541);
    const bool superior = dente <= 28;
    int y = 0;
    if (coluna == QLatin1String("COR"))
        y = superior ? 50 : 224;
    else if (coluna == QLatin1String("COR1"))
        y = superior ? 99 : 161;
    else if (coluna == QLatin1String("COR3"))
        y = superior ? 112 : 175;
    else if (coluna == QLatin1String("COR5"))
        y = superior ? 105 : 169;
    return QPoint(x, y);
}

QImage DesenhaOdontograma()
{
    using namespace WS_UNIDADE;
    QImage img(kLargura, kAltura, QImage::Format_RGB32);
    img.fill(kFundo);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        for (int c = 0; c < 16; ++c) {
            p.drawPolygon(silhueta(c * kColuna, true));
            p.drawPolygon(silhueta(c * kColuna, false));
        }
        p.drawLine(0, 137, 16 * kColuna - 1, 137);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(11);
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        for (int c = 0; c < 16; ++c) {
            p.drawText(QRect(c * kColuna, 122, kColuna, 14), Qt::AlignCenter, QString::number(kSuperior[c]));
            p.drawText(QRect(c * kColuna, 141, kColuna, 14), Qt::AlignCenter, QString::number(kInferior[c]));
        }
    }
    for (int c = 0; c < 16; ++c) {
        celulasDoDente(img, c * kColuna, true);
        celulasDoDente(img, c * kColuna, false);
    }
    // Whatever the text rendering left between black and the background becomes an outline.
    const QRgb branco = QColor(Qt::white).rgb(), fundo = kFundo.rgb(), preto = QColor(Qt::black).rgb();
    for (int y = 0; y < kAltura; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kLargura; ++x) {
            const QRgb v = linha[x] | 0xFF000000u;
            if (v != branco && v != fundo && v != preto)
                linha[x] = preto;
        }
    }
    return img;
}

void PreencheArea(QImage& imagem, int x, int y, const QColor& cor)
{
    if (!imagem.rect().contains(x, y))
        return;
    const QRgb alvo = imagem.pixel(x, y);
    const QRgb nova = cor.rgb();
    if (alvo == nova)
        return;
    QVector<QPoint> pilha{QPoint(x, y)};
    while (!pilha.isEmpty()) {
        const QPoint p = pilha.takeLast();
        if (!imagem.rect().contains(p) || imagem.pixel(p) != alvo)
            continue;
        imagem.setPixel(p, nova);
        pilha << QPoint(p.x() + 1, p.y()) << QPoint(p.x() - 1, p.y()) << QPoint(p.x(), p.y() + 1)
              << QPoint(p.x(), p.y() - 1);
    }
}
