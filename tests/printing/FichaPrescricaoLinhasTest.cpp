// The texts of the prescription sheet's rows and its schedule grid, from the row's columns.
#include <gtest/gtest.h>

#include "printing/prescriptions/xAprazamentoFicha.h"
#include "printing/prescriptions/xLinhasFichaPrescricao.h"

namespace {

// One row of the medication table. nome labels a failure, linha holds the stored columns, and
// esperado is UTF-8 text, so it must be decoded with fromUtf8 or its accents would not match.
struct CasoMedicacao {
    const char* nome;
    QVariantMap linha;
    OpcoesMedicacaoPrescricao opcoes;
    const char* esperado;
};

// Builds a complete medication row, so that a case names just the columns it changes. QMap's
// insert replaces the value of a key that is already there, so extra wins over the defaults. With
// no extra the row has kit 10, quantity 1, route EV and no diluent.
QVariantMap droga(const QVariantMap& extra)
{
    QVariantMap m{{"A_KITS", 10}, {"MEDICAMENT", "DIPIRONA 1G"}, {"POSOLOGIA", "1 AMP 6/6H"}, {"QUANTIDADE", 1},
                  {"VIA", "EV"}, {"DILUENTE", ""}, {"SENECESSARIO", "N"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

}  // namespace

TEST(FichaPrescricaoLinhas, medicationRowsByTheirCase)
{
    // The first flag writes the quantity even when it is 1, and the second leaves out the "(N.P.)"
    // mark.
    const OpcoesMedicacaoPrescricao padrao{}, umaUnidade{true, false}, semMarca{false, true};
    // Spacing and commas are part of what is checked. A quantity other than 1 leaves two blanks
    // before "via", while quantity 1 leaves one. A diluent goes to a second line when there is a
    // route, and stays on the first line after a comma when there is none. A posology that already
    // says S/N gets no "se necessário". Suffixes follow the route in a fixed order: note,
    // suspension, patient's own drug. The note is trimmed, and the suspension keeps just the hour,
    // so 09:30 gives "09".
    const CasoMedicacao casos[] = {
        {"quantity 3, route and diluent on a second line",
         droga({{"QUANTIDADE", 3}, {"DILUENTE", "SF 0,9% 10ML"}}), padrao,
         "1 - DIPIRONA 1G, 3 und., 1 AMP 6/6H,  via EV\nSF 0,9% 10ML"},
        {"quantity 0 drops the quantity", droga({{"QUANTIDADE", 0}, {"DILUENTE", "SF 0,9% 10ML"}}), padrao,
         "1 - DIPIRONA 1G, 1 AMP 6/6H,  via EV\nSF 0,9% 10ML"},
        {"quantity 1 with route, no diluent", droga({}), padrao, "1 - DIPIRONA 1G, 1 AMP 6/6H, via EV"},
        {"if needed", droga({{"SENECESSARIO", "S"}}), padrao, "1 - DIPIRONA 1G, 1 AMP 6/6H, se necessário, via EV"},
        {"if needed with an S/N posology", droga({{"SENECESSARIO", "S"}, {"POSOLOGIA", "S/N 8/8H"}}), padrao,
         "1 - DIPIRONA 1G, S/N 8/8H, via EV"},
        {"no route loses its final comma", droga({{"VIA", ""}, {"QUANTIDADE", 2}, {"POSOLOGIA", "CURATIVO"}}), padrao,
         "1 - DIPIRONA 1G, 2 und., CURATIVO"},
        {"no route, quantity 1, diluent as stored", droga({{"VIA", ""}, {"DILUENTE", "AGUA"}}), padrao,
         "1 - DIPIRONA 1G, 1 AMP 6/6H, AGUA"},
        {"one unit switch with a route", droga({}), umaUnidade, "1 - DIPIRONA 1G, 1 und., 1 AMP 6/6H, via EV"},
        {"one unit switch leaves quantity 0 with a route", droga({{"QUANTIDADE", 0}}), umaUnidade,
         "1 - DIPIRONA 1G, 1 AMP 6/6H,  via EV"},
        {"empty kit is non-standard", droga({{"A_KITS", QVariant()}}), padrao, "1 - DIPIRONA 1G, 1 AMP 6/6H, via EV (N.P.)"},
        {"kit 0 is non-standard", droga({{"A_KITS", 0}}), padrao, "1 - DIPIRONA 1G, 1 AMP 6/6H, via EV (N.P.)"},
        {"kit 0 without the mark", droga({{"A_KITS", 0}}), semMarca, "1 - DIPIRONA 1G, 1 AMP 6/6H, via EV"},
        {"note, suspension and the patient's own drug",
         droga({{"OBS", " APOS REFEICAO "}, {"SUSPENSO", "S"}, {"SUSPENSO_DATA", QDateTime(QDate(2026, 3, 4), QTime(9, 30))},
                {"COMPACIENTE", "S"}}),
         padrao, "1 - DIPIRONA 1G, 1 AMP 6/6H, via EV, APOS REFEICAO, (Suspenso 04/03 às 09), c/ Paciente"},
    };
    // The number passed first becomes the "1 - " prefix. The empty last argument is the place of
    // the antibiotic suffix, which antibioticDayCount fills.
    for (const auto& c : casos)
        EXPECT_EQ(TextoMedicacaoPrescricao(1, c.linha, c.opcoes, {}), QString::fromUtf8(c.esperado)) << c.nome;
}

TEST(FichaPrescricaoLinhas, antibioticDayCount)
{
    const QDate dia(2026, 3, 10);
    // With no earlier day, the sheet's own day is D0 and no running count is written before it.
    EXPECT_EQ(DiasAntibioticoPrescricao(dia, {}), QStringLiteral(", D0:10/03/2026"));
    // The earlier days come newest first and are followed back while they are consecutive: 9, 8
    // and 7 March before the 10th make three days, hence D3, with the oldest as D0.
    EXPECT_EQ(DiasAntibioticoPrescricao(dia, {QDate(2026, 3, 9), QDate(2026, 3, 8), QDate(2026, 3, 7)}),
              QStringLiteral(", D3 - D0:07/03/2026"));
    // The 8th is missing, so the run stops at the 9th. The 7th belongs to an earlier course, and
    // the result is D1 rather than D2 or D3.
    EXPECT_EQ(DiasAntibioticoPrescricao(dia, {QDate(2026, 3, 9), QDate(2026, 3, 7)}),
              QStringLiteral(", D1 - D0:09/03/2026"));
    // A later day of the same attendance does not count.
    EXPECT_EQ(DiasAntibioticoPrescricao(dia, {QDate(2026, 3, 11)}), QStringLiteral(", D0:10/03/2026"));
    EXPECT_EQ(TextoMedicacaoPrescricao(4, droga({}), {}, DiasAntibioticoPrescricao(dia, {QDate(2026, 3, 9)})),
              QStringLiteral("4 - DIPIRONA 1G, 1 AMP 6/6H, via EV, D1 - D0:09/03/2026"));
}

// A name with leading blanks is a component of the solution above it: it gets no "Solução" prefix
// and keeps its blanks. A name without them opens a new composition.
TEST(FichaPrescricaoLinhas, solutionsAndTheirSeparators)
{
    const QList<QVariantMap> linhas = {
        {{"SOLUCAO", "SORO GLICOSADO 5%"}, {"APRESENTACAO", "500 ML"}, {"EQUIPO", "BOMBA"}, {"LIVRO", "21 ML/H"},
         {"QUANTIDADE", 2}},
        {{"SOLUCAO", "  NACL 20%"}, {"APRESENTACAO", "10 ML"}, {"LIVRO", ""}},
        {{"SOLUCAO", "  KCL 19,1%"}, {"APRESENTACAO", ""}, {"LIVRO", "5 ML"}, {"OBS", " LENTO "}},
        {{"SOLUCAO", "RINGER"}, {"APRESENTACAO", "1000 ML"}, {"QUANTIDADE", QVariant()}},
    };
    // The stray blanks are intended. Row 2 ends in one after "10 ML", and row 3, with no
    // presentation, has no comma before "5 ML". A null quantity, as in row 4, adds nothing, while
    // quantity 2 adds "2 unidades".
    const char* textos[] = {"1 - Solução SORO GLICOSADO 5%, 500 ML, em BOMBA 21 ML/H, 2 unidades",
                            "2 -   NACL 20%, 10 ML ", "3 -   KCL 19,1% 5 ML, LENTO", "4 - Solução RINGER, 1000 ML"};
    // Row 2 alone has no separator, because the row after it, KCL, continues the same composition.
    // Row 3 has one because RINGER opens the next, and row 4 because it is last.
    const bool separadores[] = {true, false, true, true};
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(TextoSolucaoPrescricao(i + 1, linhas[i]), QString::fromUtf8(textos[i])) << i;
        // Guards the read of linhas[i + 1] below: on the last row the && stops before indexing
        // past the end of the list.
        const bool temProxima = i + 1 < linhas.size();
        EXPECT_EQ(SeparadorComposicaoPrescricao(
                      i == 0, temProxima,
                      temProxima && IniciaComposicaoPrescricao(linhas[i + 1].value("SOLUCAO").toString()),
                      IniciaComposicaoPrescricao(linhas[i].value("SOLUCAO").toString())),
                  separadores[i])
            << i;
    }
}

TEST(FichaPrescricaoLinhas, otherGroupsAndTheirSuffixes)
{
    const QDateTime susp(QDate(2026, 3, 4), QTime(22, 5));
    EXPECT_EQ(TextoItemPrescricao(GrupoDieta, 1, {{"DIETA", "LIVRE"}}), QStringLiteral("1 - LIVRE"));
    // An observation made up of blanks counts as empty, so no comma or text follows the interval.
    EXPECT_EQ(TextoItemPrescricao(GrupoControles, 2, {{"CONTROLE", "DIURESE"}, {"INTERVALO", "6/6H"}, {"OBSERVACAO", " "}}),
              QStringLiteral("2 - DIURESE, 6/6H"));
    EXPECT_EQ(TextoItemPrescricao(GrupoOxigenio, 3,
                                  {{"QUANTIDADE", "2 L/MIN"}, {"TIPO", "CATETER"}, {"SUSPENSO", "S"}, {"SUSPENSO_DATA", susp}}),
              QStringLiteral("3 - Oxigênio a 2 L/MIN, administrado sob CATETER, (Suspenso 04/03 às 22)"));
    EXPECT_EQ(TextoItemPrescricao(GrupoNebulizacao, 4, {{"TIPO", "SF"}, {"GAS", " O2 "}, {"INTERVALO", ""}}),
              QStringLiteral("4 - SF, c/ O2"));
    // The eight digits are grouped 2, 2, 3 and 1: 40301630 becomes 40.30.163-0.
    EXPECT_EQ(TextoPedidoExamePrescricao(5, "40301630", "HEMOGRAMA"), QStringLiteral("5 - 40.30.163-0 - HEMOGRAMA"));
    // The physiotherapy note at the right of a 78-character line, or after one blank.
    const QString curta = TextoItemPrescricao(GrupoFisioterapia, 6, {{"FISIOTERAPIA", "MOTORA"}, {"INTERVALO", "2X"}, {"OBS", "SENTAR"}});
    // The line has 14 characters and the note 15, so 49 blanks between them fill the 78.
    EXPECT_EQ(curta.size(), 78);
    EXPECT_TRUE(curta.startsWith(QStringLiteral("6 - MOTORA, 2X ")));
    EXPECT_TRUE(curta.endsWith(QStringLiteral("Obs Enf.:SENTAR")));
    const QString longo(70, QLatin1Char('X'));
    // Here 70 characters and a note of 15 no longer fit in 78. One blank follows the line, then 45
    // blanks and the note, 60 characters together.
    EXPECT_EQ(NotaFisioterapiaPrescricao(longo, QStringLiteral("SENTAR")),
              longo + QLatin1Char(' ') + QString(45, QLatin1Char(' ')) + QStringLiteral("Obs Enf.:SENTAR"));
}

TEST(FichaPrescricaoAprazamento, startHourAndHeaderHours)
{
    // The start hour is taken from the first argument that has a value, in the order given, and
    // falls back to 10 when all are empty. A string of blanks counts as empty, so " " gives way to
    // "9".
    EXPECT_EQ(InicioAprazamento(QVariant(), QString(), QStringLiteral("10")), 10);
    EXPECT_EQ(InicioAprazamento(QVariant(), QString(), QString()), 10);
    EXPECT_EQ(InicioAprazamento(QVariant(), QStringLiteral("7"), QStringLiteral("9")), 7);
    EXPECT_EQ(InicioAprazamento(QVariant(), QStringLiteral(" "), QStringLiteral("9")), 9);
    EXPECT_EQ(InicioAprazamento(14, QStringLiteral("7"), QStringLiteral("9")), 14);

    // The header has twelve entries in every layout. With nutricao "S" just eight are filled, and
    // the other four are empty strings, which is why those expected texts end in four blanks. An
    // empty interval then steps by three hours: 10, 13, 16, 19, 22, 01, 04, 07. Hours wrap at
    // midnight, and a start of 24 is shown as 00.
    const struct {
        int inicio;
        const char *intervalo, *nutricao, *horas;
    } casos[] = {
        {10, "2", "N", "10 12 14 16 18 20 22 00 02 04 06 08"},
        {24, "2", "", "00 02 04 06 08 10 12 14 16 18 20 22"},
        {8, "1", "", "08 09 10 11 12 13 14 15 16 17 18 19"},
        {10, "", "S", "10 13 16 19 22 01 04 07    "},
        {6, "1", "S", "06 07 08 09 10 11 12 13    "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(HorasAprazamento(c.inicio, LayoutDoAprazamento(QString::fromLatin1(c.intervalo),
                                                                 QString::fromLatin1(c.nutricao)))
                      .join(QLatin1Char(' ')),
                  QString::fromLatin1(c.horas))
            << c.inicio << c.intervalo << c.nutricao;
}

TEST(FichaPrescricaoAprazamento, cellsBySlotState)
{
    const LayoutAprazamento padrao = LayoutDoAprazamento(QStringLiteral("2"), QString());
    const LayoutAprazamento horaria = LayoutDoAprazamento(QStringLiteral("1"), QString());
    // Slots count from 1. State H shows the user in qx, while S and C show the one in qc in bold,
    // so S with nothing but qx gives an empty cell. H without a user shows the slot's hour: slot 8
    // from 10 in steps of 2 is 10 + 14 = 24, written "24" and not "00" as in the header. An empty
    // state hides both users, and slot 9 is beyond the eight columns of the nutrition layout.
    const struct {
        const char* ok;
        QVariant qx, qc;
        int slot, inicio;
        LayoutAprazamento layout;
        const char* texto;
        SimboloAprazamento simbolo;
        bool negrito;
        int usuario;
    } casos[] = {
        {"H", 12, QVariant(), 1, 10, padrao, "12", SimboloAprazamento::Aprazado, false, 12},
        {"S", QVariant(), 15, 2, 10, padrao, "15", SimboloAprazamento::Checado, true, 15},
        {"C", QVariant(), 15, 3, 10, padrao, "15", SimboloAprazamento::Rodelado, true, 15},
        {"S", 12, QVariant(), 4, 10, padrao, "", SimboloAprazamento::Nenhum, false, 0},
        {"H", QVariant(), QVariant(), 8, 10, padrao, "24", SimboloAprazamento::Nenhum, false, 0},
        {"H", QVariant(), QVariant(), 3, 8, horaria, "10", SimboloAprazamento::Nenhum, false, 0},
        {"", 12, 15, 5, 10, padrao, "", SimboloAprazamento::Nenhum, false, 0},
        {"H", 12, QVariant(), 9, 10, LayoutDoAprazamento(QString(), QStringLiteral("S")), "", SimboloAprazamento::Nenhum,
         false, 0},
    };
    for (const auto& c : casos) {
        const CelulaAprazamento cel = CelulaDoSlot(QString::fromLatin1(c.ok), c.qx, c.qc, c.slot, c.inicio, c.layout);
        EXPECT_EQ(cel.texto, QString::fromLatin1(c.texto)) << c.ok << c.slot;
        EXPECT_EQ(cel.simbolo, c.simbolo) << c.ok << c.slot;
        EXPECT_EQ(cel.negrito, c.negrito) << c.ok << c.slot;
        EXPECT_EQ(cel.usuario, c.usuario) << c.ok << c.slot;
    }
}
