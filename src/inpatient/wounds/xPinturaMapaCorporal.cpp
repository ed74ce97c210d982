/*
 * Paints body regions by flood fill from one seed point per region and picture, and finds the
 * region under a point. The picture's pixels hold the state: a fill acts only when the seed has
 * the expected colour, so a region must be in the lesion colour before it can be highlighted. The
 * lookup uses a fresh unpainted picture, so painting never changes its answer.
 */
#include "inpatient/wounds/xPinturaMapaCorporal.h"

#include <vector>

namespace {
namespace WS_UNIDADE {

// Calls f once for each picture where the region has a seed, at most twice; an unknown number does
// nothing.
template <typename F>
void paraCadaSemente(int numero, F&& f)
{
    const wounds::RegiaoCorpo* r = wounds::RegiaoPorNumero(numero);
    if (!r)
        return;
    if (r->frente.existe())
        f(wounds::Figura::Frente, r->frente.semente());
    if (r->costas.existe())
        f(wounds::Figura::Costas, r->costas.semente());
}

QImage carrega(const char* caminho)
{
    QImage figura(QString::fromLatin1(caminho));
    // In RGB32 pixels compare directly with QColor::rgb() and setPixel takes a colour; in a
    // palette image it would take an index.
    return figura.convertToFormat(QImage::Format_RGB32);
}

}  // namespace WS_UNIDADE
}  // namespace

namespace wounds {

void PreencheSuperficie(QImage& figura, QPoint semente, const QColor& sobre, const QColor& com)
{
    if (!figura.valid(semente))
        return;
    const QRgb alvo = sobre.rgb();
    const QRgb nova = com.rgb();
    // With equal colours a painted pixel would still match the target and the fill would never
    // end.
    if (figura.pixel(semente) != alvo || alvo == nova)
        return;
    std::vector<QPoint> pilha{semente};
    // Pixels are painted before being stacked, so each is stacked only once. Only the four direct
    // neighbours are tried, so a diagonal gap in an outline does not leak.
    figura.setPixel(semente, nova);
    while (!pilha.empty()) {
        const QPoint p = pilha.back();
        pilha.pop_back();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (figura.valid(q) && figura.pixel(q) == alvo) {
                figura.setPixel(q, nova);
                pilha.push_back(q);
            }
        }
    }
}

QImage FiguraFrente() { return WS_UNIDADE::carrega(":/mapa_corporal/frente.bmp"); }
QImage FiguraCostas() { return WS_UNIDADE::carrega(":/mapa_corporal/costas.bmp"); }

void FigurasMapa::limpa()
{
    for (const RegiaoCorpo& r : RegioesCorpo())
        WS_UNIDADE::paraCadaSemente(r.numero, [this](Figura f, QPoint s) {
            // A region may be in either colour, so both are tried; the fill that does not match
            // the seed does nothing.
            PreencheSuperficie(figura(f), s, CorLesao, CorBranca);
            PreencheSuperficie(figura(f), s, CorDestaque, CorBranca);
        });
}

void FigurasMapa::pintaRegiao(int numero)
{
    WS_UNIDADE::paraCadaSemente(numero, [this](Figura f, QPoint s) { PreencheSuperficie(figura(f), s, CorBranca, CorLesao); });
}

void FigurasMapa::apagaDestaque()
{
    // The highlight goes back to the lesion colour, not to white, because the lesion is still
    // there.
    for (const RegiaoCorpo& r : RegioesCorpo())
        WS_UNIDADE::paraCadaSemente(r.numero, [this](Figura f, QPoint s) { PreencheSuperficie(figura(f), s, CorDestaque, CorLesao); });
}

void FigurasMapa::destacaRegiao(int numero)
{
    WS_UNIDADE::paraCadaSemente(numero, [this](Figura f, QPoint s) { PreencheSuperficie(figura(f), s, CorLesao, CorDestaque); });
}

void FigurasMapa::alterna(Figura f, QPoint semente)
{
    QImage& img = figura(f);
    if (!img.valid(semente))
        return;
    // Only the given picture changes, and a highlighted area is left as it is.
    const QRgb atual = img.pixel(semente);
    if (atual == CorBranca.rgb())
        PreencheSuperficie(img, semente, CorBranca, CorLesao);
    else if (atual == CorLesao.rgb())
        PreencheSuperficie(img, semente, CorLesao, CorBranca);
}

}  // namespace wounds

namespace wounds {

namespace {

// For each picture, the region of every pixel of a seed's area, found once by filling each
// area of the unpainted picture from its seed.
const QVector<int>& areasDe(Figura f)
{
    static QVector<int> areas[2];
    QVector<int>& a = areas[f == Figura::Frente ? 0 : 1];
    // Filled on the first request for each picture and reused afterwards.
    if (!a.isEmpty())
        return a;
    QImage figura = f == Figura::Frente ? FiguraFrente() : FiguraCostas();
    const int largura = figura.width();
    a.fill(0, largura * figura.height());
    const QRgb branco = CorBranca.rgb();
    for (const RegiaoCorpo& r : RegioesCorpo()) {
        const PontoQuente& p = r.semente(f);
        if (!p.existe())
            continue;
        QVector<QPoint> pilha{p.semente()};
        while (!pilha.isEmpty()) {
            const QPoint q = pilha.takeLast();
            // The region number also marks a pixel as visited, so repeated points end here and the
            // first region to claim a pixel keeps it. Outlines stay 0.
            if (!figura.valid(q) || a[q.y() * largura + q.x()] != 0 || figura.pixel(q) != branco)
                continue;
            a[q.y() * largura + q.x()] = r.numero;
            pilha << QPoint(q.x() + 1, q.y()) << QPoint(q.x() - 1, q.y()) << QPoint(q.x(), q.y() + 1)
                  << QPoint(q.x(), q.y() - 1);
        }
    }
    return a;
}

}  // namespace

int RegiaoNoPonto(Figura f, QPoint ponto)
{
    const QImage& base = f == Figura::Frente ? FiguraFrente() : FiguraCostas();
    if (!base.valid(ponto))
        return 0;
    // Pixels are stored row by row: at width 200, point (3, 2) is entry 403. The answer is 0 on
    // outlines and outside the seeded areas.
    return areasDe(f).value(ponto.y() * base.width() + ponto.x());
}

}  // namespace wounds
