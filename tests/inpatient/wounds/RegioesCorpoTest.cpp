// The region table and the two pictures it is painted on: the calculated names, and that
// every seed owns a closed white area of its own, away from the outside of the figure.
#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <vector>

#include "inpatient/wounds/xPinturaMapaCorporal.h"
#include "inpatient/wounds/xRegioesCorpo.h"

namespace {

using wounds::Figura;

// The white 4-connected area of each pixel, numbered; -1 on anything not white.
struct Areas {
    // Row-major, one entry per pixel, sized before the scan so idx() can address the whole picture
    // from the start.
    std::vector<int> id;
    int largura = 0;
    // One flag per area number, true once a pixel of that area lies on the picture's edge. Such an
    // area is the outside of the figure or is open to it.
    std::vector<bool> tocaBorda;

    // Scans the picture row by row. A white pixel without a number starts a new area, and a flood
    // over an explicit stack gives its whole area the same number. Numbers run from 0 without
    // gaps, which lets them index tocaBorda.
    explicit Areas(const QImage& img) : id(std::size_t(img.width() * img.height()), -1), largura(img.width())
    {
        const QRgb branco = wounds::CorBranca.rgb();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (de({x, y}) != -1 || img.pixel(x, y) != branco)
                    continue;
                const int n = int(tocaBorda.size());
                tocaBorda.push_back(false);
                std::vector<QPoint> pilha{{x, y}};
                // A pixel is numbered when it is pushed, not when it is popped, so it enters the
                // stack only once even when several neighbours reach it.
                id[idx({x, y})] = n;
                while (!pilha.empty()) {
                    const QPoint p = pilha.back();
                    pilha.pop_back();
                    if (p.x() == 0 || p.y() == 0 || p.x() == img.width() - 1 || p.y() == img.height() - 1)
                        tocaBorda[std::size_t(n)] = true;
                    // Only the four side neighbours count. A black diagonal line therefore closes
                    // an area here, the same rule the staircase test below expects of
                    // PreencheSuperficie.
                    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint q = p + d;
                        // valid() has to come first: for a neighbour outside the picture, idx()
                        // would give a pixel of another row or a position outside the vector.
                        if (img.valid(q) && img.pixel(q) == branco && de(q) == -1) {
                            id[idx(q)] = n;
                            pilha.push_back(q);
                        }
                    }
                }
            }
    }
    // Row times width plus column: in a picture 261 wide, (5, 2) is entry 2 * 261 + 5 = 527. The
    // point is not checked, so it must lie inside the picture.
    std::size_t idx(QPoint p) const { return std::size_t(p.y() * largura + p.x()); }
    int de(QPoint p) const { return id[idx(p)]; }
};

TEST(RegioesCorpo, NomesCortadosNaLarguraDoCampo)
{
    struct Caso {
        QString texto;
        int largura;
        QString esperado;
    };
    // The cut counts characters of the whole name, prefix included: "Região Pavilão Auricular
    // Direito" has 32, so a width of 30 drops the final "to". Regions 24 and 25 become the same
    // text at that width. Numbers outside 1 to 110, an empty text and a leading zero as in "05"
    // give an empty name.
    const std::vector<Caso> casos{
        {"6", 30, u"Região Pavilão Auricular Direi"_qs},
        {"24", 30, u"Região toráxica anterior super"_qs},
        {"25", 30, u"Região toráxica anterior super"_qs},
        {"6", 200, u"Região Pavilão Auricular Direito"_qs},
        {"11", 30, u"Região ouclar direita"_qs},
        {"67", 30, u"Região ingnocrural direita"_qs},
        {"110", 30, u"Região calcánea esquerda"_qs},
        {"0", 30, {}},
        {"111", 30, {}},
        {"-5", 30, {}},
        {"", 30, {}},
        {"05", 30, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(wounds::NomeParteCorpo(c.texto, c.largura), c.esperado) << c.texto.toStdString();
    // The overload that takes a number has no width, and it too gives an empty name just outside
    // both ends of the table.
    EXPECT_EQ(wounds::NomeParteCorpo(0), QString());
    EXPECT_EQ(wounds::NomeParteCorpo(111), QString());
}

TEST(RegioesCorpo, TabelaCompletaComSementesDasDuasFiguras)
{
    const auto regioes = wounds::RegioesCorpo();
    ASSERT_EQ(regioes.size(), 110u);
    int frente = 0, costas = 0, ambas = 0;
    for (std::size_t i = 0; i < regioes.size(); ++i) {
        // The table is in number order without gaps: entry 0 is region 1 and entry 109 is region
        // 110.
        EXPECT_EQ(regioes[i].numero, int(i) + 1);
        frente += regioes[i].frente.existe();
        costas += regioes[i].costas.existe();
        ambas += regioes[i].frente.existe() && regioes[i].costas.existe();
    }
    // The three counts belong together: 81 + 52 - 23 = 110, so no region is without a seed on at
    // least one picture. Moving a seed between pictures changes them.
    EXPECT_EQ(frente, 81);
    EXPECT_EQ(costas, 52);
    EXPECT_EQ(ambas, 23);
    // On the back picture, regions 79 and 80 each carry the component named after the other. The
    // wound tab's test depends on this pairing as well.
    EXPECT_STREQ(wounds::RegiaoPorNumero(79)->costas.componente, "parte80a");
    EXPECT_STREQ(wounds::RegiaoPorNumero(80)->costas.componente, "parte79a");
    EXPECT_EQ(wounds::VariantesPrevencao().size(), 35u);
}

TEST(RegioesCorpo, FigurasNoTamanhoDeclarado)
{
    // Seeds are pixel positions, so a picture of another size would leave them pointing at other
    // places.
    EXPECT_EQ(wounds::FiguraFrente().size(), QSize(261, 468));
    EXPECT_EQ(wounds::FiguraCostas().size(), QSize(290, 466));
}

TEST(RegioesCorpo, CadaSementeTemAreaBrancaFechadaPropria)
{
    for (const Figura f : {Figura::Frente, Figura::Costas}) {
        const QImage img = f == Figura::Frente ? wounds::FiguraFrente() : wounds::FiguraCostas();
        const Areas areas(img);
        std::map<int, int> dona;   // area -> region
        for (const wounds::RegiaoCorpo& r : wounds::RegioesCorpo()) {
            const wounds::PontoQuente& s = r.semente(f);
            if (!s.existe())
                continue;
            const int a = areas.de(s.semente());
            // Has to stop the test: -1 turned into an index would read far outside tocaBorda on
            // the next check.
            ASSERT_NE(a, -1) << "region " << r.numero << " seed not on white";
            EXPECT_FALSE(areas.tocaBorda[std::size_t(a)]) << "region " << r.numero;
            // emplace() keeps the first owner when the area is already taken, so nova is false and
            // the message can name both regions.
            const auto [it, nova] = dona.emplace(a, r.numero);
            EXPECT_TRUE(nova) << "regions " << it->second << " and " << r.numero << " share an area";
            if (f == Figura::Costas && r.costasExtra.existe()) {
                // The extra back component lies in the same area as the main one, so one fill
                // colours the region for both.
                EXPECT_EQ(areas.de(r.costasExtra.semente()), a) << r.costasExtra.componente;
            }
            if (f == Figura::Frente) {
                // The prevention screen may use another front component for the region, but its
                // seed must fall in the same area.
                const wounds::PontoQuente v = wounds::PontoFrentePrevencao(r);
                EXPECT_EQ(areas.de(v.semente()), a) << "prevention " << v.componente;
            }
        }
    }
}

TEST(PreencheSuperficie, NaoVazaPorDegrauDiagonal)
{
    // A staircase outline from top-left to bottom-right: the two sides touch only diagonally.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(wounds::CorBranca);
    for (int i = 0; i < 8; ++i)
        img.setPixel(i, i, qRgb(0, 0, 0));
    // The seed (5, 1) lies above the black diagonal, so the fill reaches (7, 0) and (1, 0). From
    // (1, 0) the white pixel (0, 1) is only a corner away, between the black (0, 0) and (1, 1); a
    // fill that also stepped diagonally would leak there.
    wounds::PreencheSuperficie(img, {5, 1}, wounds::CorBranca, wounds::CorLesao);
    EXPECT_EQ(QColor(img.pixel(7, 0)), wounds::CorLesao);
    EXPECT_EQ(QColor(img.pixel(1, 0)), wounds::CorLesao);
    EXPECT_EQ(QColor(img.pixel(0, 1)), wounds::CorBranca);
    EXPECT_EQ(QColor(img.pixel(0, 7)), wounds::CorBranca);
    // A seed of another colour changes nothing.
    const QImage antes = img;
    // (0, 0) is black while the colour to replace is white, so the fill must end before it paints
    // its own seed.
    wounds::PreencheSuperficie(img, {0, 0}, wounds::CorBranca, wounds::CorDestaque);
    EXPECT_EQ(img, antes);
}

}  // namespace
