// The totals by kind of expense of the inpatient summary, item by item.
#include <gtest/gtest.h>

#include "billing/tiss_guides/xTotaisResumoInternacao.h"

namespace {

// Adds one item or material at a time to an empty TotaisResumo and checks which total it reached
// and with what amount. A CasoTotal row couples an item from itemDe() with the settings in force
// and the two totals expected, and the parameterised test turns those settings into
// RegrasTotaisResumo before calling SomaItemResumo. Materials and the porte calculation have plain
// tests of their own below.
struct CasoTotal {
    const char* nome;
    ItemResumo item;
    bool pacote;
    int desmarcado;   // entry of the type list left unticked, -1 none
    bool anestFatura;
    double procedimentos, diarias;
};

// The defaults describe an ordinary charged item, quantity 1 and PACOTE1 "S", so a case spells out
// just what makes it different.
ItemResumo itemDe(const char* tipo, double valor, const char* porte = "", const char* pacote1 = "S",
                  const char* cobrar = "S", const char* codesp = "")
{
    ItemResumo i;
    i.tipo = QString::fromLatin1(tipo);
    i.valor = valor;
    i.quantidade = 1;
    i.porte = QString::fromLatin1(porte);
    i.pacote1 = QString::fromLatin1(pacote1);
    i.cobrar = QString::fromLatin1(cobrar);
    i.codesp = QString::fromLatin1(codesp);
    i.codigoamb = QStringLiteral("31000000");
    return i;
}

class TotaisResumo_ : public testing::TestWithParam<CasoTotal> {};

TEST_P(TotaisResumo_, somaPeloTipoEPeloModo)
{
    const CasoTotal& c = GetParam();
    RegrasTotaisResumo r;
    r.pacote = c.pacote;
    // All types start ticked and at most one is cleared, so a zero total can be blamed on that
    // entry.
    r.tipos.fill(true);
    // -1 means nothing to clear and must not be used as an index.
    if (c.desmarcado >= 0)
        r.tipos[c.desmarcado] = false;
    r.anestFatura = c.anestFatura;
    TotaisResumo t;
    SomaItemResumo(t, c.item, r);
    EXPECT_EQ(t.procedimentos, util::Currency::fromDouble(c.procedimentos)) << c.nome;
    EXPECT_EQ(t.diarias, util::Currency::fromDouble(c.diarias)) << c.nome;
}

// A porte of "70%" turns 100 into 70. In package mode an empty PACOTE1 drops the item and "D"
// sends it to the daily rates. CODESP "57" behaves differently: the item counts in full as a
// procedure even with PACOTE1 empty or "D" and a porte of "50%", and the cut to 50 applies once
// anestFatura is on. COBRAR "H" still keeps it out outside the package. Clearing entry 5 silences
// types B and X as well, while clearing entry 12 leaves type C alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, TotaisResumo_,
    testing::Values(CasoTotal{"pacote 70%", itemDe("C", 100, "70%"), true, -1, false, 70, 0},
                    CasoTotal{"pacote sem PACOTE1", itemDe("C", 100, "", ""), true, -1, false, 0, 0},
                    CasoTotal{"pacote D", itemDe("D", 50, "", "D"), true, -1, false, 0, 50},
                    CasoTotal{"H fora do pacote", itemDe("C", 100, "", "S", "H"), false, -1, false, 0, 0},
                    CasoTotal{"D fora do pacote", itemDe("C", 100, "", "D"), false, -1, false, 0, 0},
                    CasoTotal{"honorário fora do pacote", itemDe("H", 100), false, -1, false, 100, 0},
                    CasoTotal{"honorário H retido", itemDe("H", 100, "", "S", "H"), false, -1, false, 0, 0},
                    CasoTotal{"H desmarcado zera B", itemDe("B", 100), false, 5, false, 0, 0},
                    CasoTotal{"H desmarcado zera X", itemDe("X", 100), false, 5, false, 0, 0},
                    CasoTotal{"T desmarcado não toca N", itemDe("C", 100), false, 12, false, 100, 0},
                    CasoTotal{"anestesista inteiro", itemDe("D", 100, "50%", "", "S", "57"), true, -1, false, 100, 0},
                    CasoTotal{"anestesista com AnestFatura", itemDe("C", 100, "50%", "S", "S", "57"), true, -1, true, 50, 0},
                    CasoTotal{"anestesista H", itemDe("C", 100, "", "S", "H", "57"), false, -1, false, 0, 0}));

TEST(TotaisResumoMateriais, pacoteSoContaOsCodigos7200EOPMESoNoLayout3)
{
    RegrasTotaisResumo pacote;
    pacote.pacote = true;
    TotaisResumo t;
    SomaMaterialResumo(t, QStringLiteral("12345678"), 30, pacote);
    SomaMaterialResumo(t, QStringLiteral("72000001"), 20, pacote);
    // The 30 under 12345678 is left out in package mode; just the 20 under 72000001 counts.
    EXPECT_EQ(t.materiais, util::Currency::fromInteger(20));

    RegrasTotaisResumo antigo, novo;
    novo.opmeApart = true;
    TotaisResumo a, n;
    // Both sets of rules receive the same two materials, so any difference comes from opmeApart.
    // The 40 moves from materials to opme when it is on, and the 5 under 72140011 lands in
    // medicines.
    for (auto* par : {&a, &n}) {
        const auto& r = par == &a ? antigo : novo;
        SomaMaterialResumo(*par, QStringLiteral("72000000"), 40, r);
        SomaMaterialResumo(*par, QStringLiteral("72140011"), 5, r);
    }
    EXPECT_EQ(a.materiais, util::Currency::fromInteger(40));
    EXPECT_EQ(a.opme, util::Currency{});
    EXPECT_EQ(n.opme, util::Currency::fromInteger(40));
    EXPECT_EQ(n.medicamentos, util::Currency::fromInteger(5));
    // The separate opme amount must still enter the grand total: 40 + 5 = 45.
    EXPECT_EQ(n.geral(), util::Currency::fromInteger(45));
}

TEST(PorteResumo, reduzOuDaOValorFixo)
{
    // A plain percentage reduces the value, 100 to 70. "Apto" with this code gives 400, and "+50%"
    // leaves 100 as it was, neither added to nor cut.
    EXPECT_DOUBLE_EQ(ValorPeloPorte(QStringLiteral("70%"), 100, {}), 70);
    EXPECT_DOUBLE_EQ(ValorPeloPorte(QStringLiteral("Apto"), 100, QStringLiteral("65620119")), 400);
    EXPECT_DOUBLE_EQ(ValorPeloPorte(QStringLiteral("+50%"), 100, {}), 100);
}

}  // namespace
