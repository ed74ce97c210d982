// The texts of the prevention print: the admission and Braden lines, the inspection and
// measure lines, the schedule rows, the empty date of a pair, and the lesion text by kind.
#include <gtest/gtest.h>

#include <QDateTime>

#include "inpatient/wounds/prevencao/xTextosPrevencao.h"

namespace textosprevencaotest {
namespace {

// Keeps the order and drops the titulo mark, so a test can compare whole lists of plain text.
QStringList textos(const QList<LinhaLesaoPele>& linhas)
{
    QStringList t;
    for (const LinhaLesaoPele& l : linhas)
        t << l.texto;
    return t;
}

// With ADMTLESAO absent the admission reads as without lesion. With FRICCAO absent the Braden line
// is still printed, but with no band or total after it.
TEST(TextosPrevencao, admissaoVaziaEBradenIncompleto)
{
    const QStringList l = LinhasAvaliacaoPrevencao({{"PERCEPCAOSENSORIAL", "3"}, {"UMIDADEPELE", "3"},
                                                     {"ATIVIDADEFISICA", "3"}, {"MOBILIDADE", "3"},
                                                     {"NUTRICAO", "3"}});
    EXPECT_EQ(l.value(0), QString::fromUtf8("  Admissão: Admitido sem Lesão"));
    EXPECT_TRUE(l.contains("  Escala de Braden: "));
    // The six items give 1+2+2+2+2+1 = 10, the lower edge of its band.
    const QStringList completo = LinhasAvaliacaoPrevencao({{"ADMTLESAO", "S"}, {"PERCEPCAOSENSORIAL", "1"},
                                                            {"UMIDADEPELE", "2"}, {"ATIVIDADEFISICA", "2"},
                                                            {"MOBILIDADE", "2"}, {"NUTRICAO", "2"}, {"FRICCAO", "1"}});
    EXPECT_EQ(completo.value(0), QString::fromUtf8("  Admissão: Admitido com Lesão"));
    EXPECT_TRUE(completo.contains("  Escala de Braden: 10 a 12 risco elevado - Total: 10"));
}

// The lines come in the print's own order, not the map's: QVariantMap sorts its keys, which would
// put EDEMA before IDPTURGORMANTIDOS. A mark at "N" and a text of blanks take no place among the
// three. The texts are compared letter for letter.
TEST(TextosPrevencao, inspecaoNaOrdemComTextosVerbatim)
{
    const QStringList l = LinhasAvaliacaoPrevencao({{"IDPTURGORMANTIDOS", "S"}, {"EDEMA", "S"}, {"IDPPELEINTEGRA", "N"},
                                                     {"HIPEREMIAFIXA", "sacral"}, {"OUTRASDERMATITES", "  "}});
    const int inicio = int(l.indexOf(QString::fromUtf8("# Inspeção diária de pele #")));
    ASSERT_GE(inicio, 0);
    EXPECT_EQ(l.mid(inicio + 1, 3), (QStringList{"  Turgor e elesticidade mantidos", "  Edema", "  Hiremia fixa: sacral"}));
}

// The schedule has one row less than the measure lines. Counts of 1 and 0 both give an empty list,
// so the subtraction never goes below zero. The space that ends each row is part of the text.
TEST(TextosPrevencao, vinteLinhasDeMedidasDaoDezenoveDeAprazamento)
{
    EXPECT_EQ(LinhasAprazamentoPrevencao(20).size(), 19);
    EXPECT_EQ(LinhasAprazamentoPrevencao(20).value(0), "__|__|__|__|__|__|__|__|__|__|__|__ ");
    EXPECT_TRUE(LinhasAprazamentoPrevencao(1).isEmpty());
    EXPECT_TRUE(LinhasAprazamentoPrevencao(0).isEmpty());
}

// Each pair has one date and lacks the other, once on each side. The label of the missing date is
// still printed, with nothing after it.
TEST(TextosPrevencao, dataVaziaDoParSaiEmBranco)
{
    const QStringList l = LinhasMedidasPrevencao({{"POFTINSTALACAO", QDateTime(QDate(2026, 3, 10), QTime())},
                                                   {"FIXADORTOTTORCA", QDateTime(QDate(2026, 3, 12), QTime())}});
    EXPECT_TRUE(l.contains(QString::fromUtf8("  Pelicula de poliuretano não esteril: Instalação->10/03/2026, Troca: ")));
    EXPECT_TRUE(l.contains(QString::fromUtf8("  Fixador TOT: Instalação->, Troca: 12/03/2026")));
    // An empty date must not come out as a day in 1899, on any of the lines.
    for (const QString& linha : l)
        EXPECT_FALSE(linha.contains("1899")) << linha.toStdString();
}

// Codes become words here: mattress "2" is "Pneumático" and headboard degree "2" is 45º. The
// mattress and the urinary device print the time as well as the day, and a line of 58 dashes
// closes the list.
TEST(TextosPrevencao, colchaoCabeceiraEDispositivo)
{
    const QStringList l = LinhasMedidasPrevencao(
        {{"ICPIRAMIDAL", "2"}, {"ICPIRAMIDALDATA", QDateTime(QDate(2026, 3, 10), QTime(14, 5))},
         {"REPOCABECEIRA", "S"}, {"REPOCABEGRAU", "2"},
         {"DISPURINARIO", QDateTime(QDate(2026, 3, 11), QTime(21, 40))}});
    EXPECT_TRUE(l.contains(QString::fromUtf8("  Instalação de colchão: Pneumático (10/03/2026 14:05)")));
    EXPECT_TRUE(l.contains(QString::fromUtf8("  Manter cabeceira elevada 45º")));
    EXPECT_TRUE(l.contains(QString::fromUtf8("  Dispositivo urinário instalado em: 11/03/2026 21:40, trocar a cada 24 horas.")));
    EXPECT_EQ(l.last(), QString(58, QLatin1Char('-')));
}

// Each case lists what comes before the characteristics. A surgical lesion without TIPOLESAO
// prints nothing there, a trauma without its code prints the kind alone, and a burn leaves
// TIPOLESAO out even when it is filled.
TEST(TextosPrevencao, lesaoPorTipo)
{
    const struct {
        QVariantMap linha;
        QStringList antesDasCaracteristicas;
    } casos[] = {
        {{{"TLCIRURGICA", "S"}}, {}},
        {{{"TLCIRURGICA", "S"}, {"TIPOLESAO", "1"}}, {QString::fromUtf8("    TIPO DE LESÃO"), QString::fromUtf8("Cirúrgica - Aguda")}},
        {{{"TLTRAUMATICA", "S"}, {"TRAUMATICA", "6"}}, {QString::fromUtf8("Traumática, Escoriação")}},
        {{{"TLTRAUMATICA", "S"}}, {QString::fromUtf8("Traumática")}},
        {{{"TLQUEIMADURA", "S"}, {"GRAU_QUEIMADURA", "2"}, {"ETIOLOGIA", "3"}, {"TIPOLESAO", "2"}},
         {QString::fromUtf8("Queimadura de segundo grau, etiologia química")}},
        {{{"TLOSTOMIA", "S"}, {"OSTOMIA", "5"}, {"OSTNECRO", "S"}}, {"Urostomia", "Necrose"}},
        {{{"TLOSTOMIA", "S"}, {"OSTOMIA", "6"}}, {"Gastronomia"}},
        {{{"TLPDIABETICO", "S"}, {"PDIABETICO", "6"}, {"TIPOLESAO", "2"}},
         {QString::fromUtf8("Pé diabético - Crônica"), QString::fromUtf8("Grau 5 - Gangrena em todo o pé")}},
    };
    for (const auto& c : casos) {
        const QStringList t = textos(LinhasLesaoPele(c.linha));
        SCOPED_TRACE(t.join(" | ").toStdString());
        const int titulo = int(t.indexOf(QString::fromUtf8("    CARACTERISTICAS DA LESÃO")));
        // The title needs at least the blank line before it. With a title at 0, the length passed
        // to mid() would be -1, which takes the whole list instead of none of it.
        ASSERT_GE(titulo, 1);
        EXPECT_EQ(t.mid(0, titulo - 1), c.antesDasCaracteristicas);
        EXPECT_EQ(t.value(titulo - 1), QString());
    }
}

// The blank line and the title come first, so the content starts at index 2. Marks of one group
// share a line: BORDASF and BORDASINT give "Borda Fixas Íntegras". ASPOUTROS brings in the text of
// ASPOUTROSEDIT, and DOR "5" reads "Insuportável".
TEST(TextosPrevencao, caracteristicas)
{
    const QList<LinhaLesaoPele> l = LinhasLesaoPele({{"COMPRIMENTO", "5"}, {"BORDASF", "S"}, {"BORDASINT", "S"},
                                                     {"ASPOUTROS", "S"}, {"ASPOUTROSEDIT", "Leitoso"}, {"DOR", "5"}});
    const QStringList t = textos(l);
    EXPECT_EQ(t.mid(2), (QStringList{", Comprimento: 5", QString::fromUtf8("Borda Fixas Íntegras"),
                                     "Aspecto do exsudato:Leitoso", QString::fromUtf8("Dor: Insuportável")}));
    EXPECT_TRUE(l.at(1).titulo);
    EXPECT_FALSE(l.at(2).titulo);
}

}  // namespace
}  // namespace textosprevencaotest
