// The items of a prescription as the schedule grid and the sheets read them: every item
// table in the sheet's order, the group titles, the joined descriptions, the slots and the
// suspension columns.
#include "NotaMedFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using notamedtest::NotaMedTest;

// The tests fill the item tables of a prescription and read them back through the PRESCRICAO
// procedure, which returns one row for each item. linhas() turns those rows into Linha values in
// the order the procedure yields them, so positions in the list are part of what is checked. The
// first test covers the group order, titles, descriptions and side columns; the second covers the
// order inside a group, the length limit and an unknown prescription.
class ProcedimentoPrescricao : public NotaMedTest {
protected:
    // Columns whose null matters stay as QVariant, because converting them at once would turn null
    // into 0 and hide the difference. OK1 and SUSPENSO are trimmed in linhas(), so padding does
    // not disturb the comparisons.
    struct Linha {
        int indice;
        QString tipo, descricao, ok1, suspenso, obs;
        QVariant qx1, qc1, intervalo, pacote, suspensoData, qy1;
    };

    QList<Linha> linhas(int prescricao)
    {
        QList<Linha> r;
        db::Statement q(db(), &db().defaultTransaction());
        // There is no ORDER BY on purpose to rely on: the sequence under test is the one the
        // procedure produces.
        q.setSql(QStringLiteral("SELECT * FROM PRESCRICAO(:A_NOTAMED)"));
        q.param(QStringLiteral("A_NOTAMED")).setValue(prescricao);
        q.execute();
        while (q.next())
            r << Linha{q.value("INDICE").toInt(),       q.value("TIPO").toString(),
                       q.value("DESCRICAO").toString(), q.value("OK1").toString().trimmed(),
                       q.value("SUSPENSO").toString().trimmed(), q.value("OBS").toString(),
                       q.value("QX1"),                  q.value("QC1"),
                       q.value("INTERVALO"),            q.value("PACOTE"),
                       q.value("SUSPENSO_DATA"),        q.value("QY1")};
        return r;
    }
};

TEST_F(ProcedimentoPrescricao, everyItemTableInTheSheetsOrder)
{
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    const int outra = prescricao(cps);
    const QDateTime suspensa = hoje(9, 30);
    // These slot values are merged into each item, so one check fits the eleven groups. QY1 is
    // left out and must come back null.
    const QVariantMap horarios{{"OK1", "H"}, {"QX1", 7}, {"QC1", 8}};
    // Inserts one item for prescription n and returns its key. The column pointing to the
    // prescription differs by table: A_NOTAMED in NOTAMED2 and NOTAMED3, PRESCRICAO in the others.
    // A table whose key is not SEQUENCIA has to pass its name in chave.
    const auto item = [&](const char* tabela, QVariantMap colunas, const char* chave = "SEQUENCIA") {
        const QString t = QString::fromLatin1(tabela);
        colunas.insert(t == "NOTAMED2" || t == "NOTAMED3" ? QStringLiteral("A_NOTAMED") : QStringLiteral("PRESCRICAO"), n);
        return support::insertRow(db(), tabela, junta(horarios, colunas), chave).toInt();
    };
    // Inserted out of the sheet's order, so that the order is the procedure's.
    const int exame = item("NOTAMED3", {{"CODIGOAMB", "40301630"}, {"POSOLOGIA", "Diário"}, {"OBS", "JEJUM"}});
    const int medicacao = item("NOTAMED2", {{"MEDICAMENT", "DIPIRONA"}, {"QUANTIDADE", 2}, {"POSOLOGIA", "6/6 h"},
                                            {"VIA", "E.V."}, {"A_KITS", 31}, {"OBS", "SE FEBRE"}, {"ORDEM", "01"}});
    item("NOTAMED13", {{"DESCRICAO", "CURATIVO DIARIO"}});
    item("NOTAMED12", {{"SOLUCAO", "Glicosada 5%"}, {"APRESENTACAO", "500 mL"}, {"QUANTIDADE", 1},
                       {"EQUIPO", "Equipo"}, {"LIVRO", "8/8 h"}});
    item("NOTAMED6", {{"FISIOTERAPIA", "Motora"}, {"INTERVALO", "12/12 h"}});
    // MARCA is stored empty, and the expected text is "Invasiva, PCV": an empty part must not
    // leave a trailing separator.
    item("NOTAMED8", {{"TIPO", "Invasiva"}, {"ASSISTIDA", "PCV"}, {"MARCA", ""}});
    item("NOTAMED10", {{"TIPO", "Nebulização simples"}, {"GAS", "Oxigênio"}, {"INTERVALO", "4/4 h"}});
    // The one suspended item; its flag and its time are checked at position 3 below.
    const int oxigenio = item("NOTAMED9", {{"QUANTIDADE", "Ar Comprimido"}, {"TIPO", "sob VM"}, {"SUSPENSO", "S"},
                                           {"SUSPENSO_DATA", suspensa}});
    item("NOTAMED4", {{"CONTROLE", "Balanço Hidrico"}, {"INTERVALO", "Diário"}, {"OBSERVACAO", "RIGOROSO"}});
    item("NOTAMED5", {{"MONITORIZACAO", "Temperatura"}, {"INTERVALO", "2/2 hs"}});
    const int dieta = item("NOTAMEDDIETA", {{"DIETA", "Branda"}}, "CODIGO");
    // A diet of another prescription of the same attendance. If the procedure filtered by
    // attendance, it would appear as a twelfth row.
    support::insertRow(db(), "NOTAMEDDIETA", {{"PRESCRICAO", outra}, {"DIETA", "Zero"}}, "CODIGO");
    db().defaultTransaction().commitRetaining();

    const QList<Linha> r = linhas(n);
    // Eleven tables received one item each. The assertion stops the test on another size, since
    // the loop indexes esperado by the position in r and the checks after it use fixed positions
    // up to 10.
    ASSERT_EQ(r.size(), 11);
    const struct {
        const char* tipo;
        const char* descricao;
        // The interval is the hour count of the frequency text: "12/12 h" gives 12 and "2/2 hs"
        // gives 2. An empty QVariant means null is expected, as for "Diário", which names no
        // hours.
        QVariant intervalo;
    } esperado[] = {
        {"Dieta", "Branda", {}},
        {"Monitorização", "Temperatura, 2/2 hs", 2},
        {"Controles", "Balanço Hidrico, Diário, RIGOROSO", {}},
        {"Oxigenioterapia", "Ar Comprimido, sob VM", {}},
        {"Nebulização", "Nebulização simples, Oxigênio, 4/4 h", 4},
        {"Ventilação", "Invasiva, PCV", {}},
        {"Fisioterapia", "Motora, 12/12 h", 12},
        {"Solução para Venoclise", "Glicosada 5%, 500 mL, Equipo, 8/8 h", 8},
        {"Medicacao", "DIPIRONA, 2 und., 6/6 h, E.V.", 6},
        {"Outros Itens", "CURATIVO DIARIO", {}},
        {"Exames/Consulta c/ Especialista", "40301630, Diário", {}},
    };
    for (int i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].tipo, QString::fromUtf8(esperado[i].tipo));
        EXPECT_EQ(r[i].descricao, QString::fromUtf8(esperado[i].descricao));
        // Null is compared first because toInt() on a null value gives 0, which would blur a
        // missing interval with a zero one.
        EXPECT_EQ(r[i].intervalo.isNull(), esperado[i].intervalo.isNull());
        if (!esperado[i].intervalo.isNull()) {
            EXPECT_EQ(r[i].intervalo.toInt(), esperado[i].intervalo.toInt());
        }
        EXPECT_EQ(r[i].ok1, "H");
        EXPECT_EQ(r[i].qx1.toInt(), 7);
        EXPECT_EQ(r[i].qc1.toInt(), 8);
        EXPECT_TRUE(r[i].qy1.isNull());
    }
    // The keys kept at insertion prove that a row carries its own item's key and not merely the
    // right title.
    EXPECT_EQ(r[0].indice, dieta);
    EXPECT_EQ(r[3].indice, oxigenio);
    EXPECT_EQ(r[3].suspenso, "S");
    EXPECT_EQ(r[3].suspensoData.toDateTime(), suspensa);
    EXPECT_EQ(r[8].indice, medicacao);
    // PACOTE is the item's A_KITS, 31 for the medication; the diet has none and gives null.
    EXPECT_EQ(r[8].pacote.toInt(), 31);
    EXPECT_EQ(r[8].obs, "SE FEBRE");
    EXPECT_TRUE(r[0].pacote.isNull());
    EXPECT_EQ(r[10].indice, exame);
    EXPECT_EQ(r[10].obs, "JEJUM");
}

TEST_F(ProcedimentoPrescricao, eachGroupInItsGridsOrderAndTheDescriptionCut)
{
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    // "02" is inserted before "01", so the medications can come out as primeira, segunda only if
    // ORDEM decides and not the insertion order.
    const int segunda = support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"MEDICAMENT", "B"}, {"ORDEM", "02"}}, "SEQUENCIA")
                            .toInt();
    const int primeira = support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"MEDICAMENT", "A"}, {"ORDEM", "01"}}, "SEQUENCIA")
                             .toInt();
    // The exams get no ORDEM here. They are expected newest first, the reverse of how they are
    // inserted.
    const int exameAntigo = support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", n}, {"CODIGOAMB", "1"}}, "SEQUENCIA").toInt();
    const int exameNovo = support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", n}, {"CODIGOAMB", "2"}}, "SEQUENCIA").toInt();
    // The parts would join to 120 + 2 + 100 + 2 + 150 = 374 characters, well past the 300 expected
    // below.
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"MEDICAMENT", QString(120, 'M')},
                                          {"POSOLOGIA", QString(100, 'P')}, {"DILUENTE", QString(150, 'D')},
                                          {"ORDEM", "03"}});
    db().defaultTransaction().commitRetaining();
    const QList<Linha> r = linhas(n);
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0].indice, primeira);
    EXPECT_EQ(r[1].indice, segunda);
    EXPECT_EQ(r[2].descricao.size(), 300);
    // The first 222 characters are the drug, the separator and the posology, so the cut falls
    // inside the diluent, after 76 of its characters.
    EXPECT_TRUE(r[2].descricao.startsWith(QString(120, 'M') + ", " + QString(100, 'P')));
    EXPECT_EQ(r[3].indice, exameNovo);
    EXPECT_EQ(r[4].indice, exameAntigo);
    // A number with no prescription behind it yields no rows at all, not a single row of nulls.
    EXPECT_TRUE(linhas(n + 1000).isEmpty());
}

}  // namespace
