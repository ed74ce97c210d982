// The nursing diagnoses: the record's defaults and name, the frame loaded under the
// record's own key, and the print's conditions for the records chosen, each code bound.
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTabWidget>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/xCondicoesDiagnostico.h"
#include "inpatient/nursing/xQuadrosEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"

namespace {

using cartatest::CartaTest;

// Fixture for the diagnosis tests: one admission, two top-level groups (501 and 502) and a child
// group 503 under 501. The child is what makes the group counts differ from the number of
// diagnoses chosen.
class CartaDiagnostico : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
        for (const auto& [id, nome] : {std::pair{501, "RISCO DE QUEDA"}, std::pair{502, "DOR AGUDA"}})
            support::insertRow(db(), "PRONTUARIO_GRUPO",
                               {{"ID_PRONT_GRUPO", id}, {"GRUPO_DESCRICAO", nome}, {"TIPO", "E"}, {"GRUPO_ATIVO", "S"}});
        // Choosing 501 is expected to bring in this child as well, while 502 has none, so the two
        // groups give different counts.
        support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 503}, {"ID_PRONT_GRUPO_PAI", 501},
                                                      {"GRUPO_DESCRICAO", "FATORES"}, {"TIPO", "E"}});
    }
    // Stores a diagnosis directly in the table and returns its generated INDICE. A larger
    // horasAtras means an older record, which fixes its place in the list. The admission must
    // exist first, because the row takes codigocps.
    int diagnostico(int grupo, int horasAtras)
    {
        return support::insertRow(db(), "PRESC_ENF_NOVA",
                                  {{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico}, {"DIAGNOSTICO", grupo},
                                   {"DATAHORA", QDateTime::currentDateTime().addSecs(-3600 * horasAtras)}},
                                  "INDICE")
            .toInt();
    }
    int conta(const QString& sql, const QVariantMap& parametros) { return db::scalar(db(), sql, parametros).toInt(); }
    // Both tab widgets are put on their pages before the change handler is called, so the handler
    // runs with the diagnosis page already current.
    void abreAba()
    {
        carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
        carta->TabEnfermagem2()->setCurrentWidget(carta->TabDiagnostico());
        carta->PageControl1Change();
    }
};

TEST_F(CartaDiagnostico, condicoesBemFormadasParaQualquerEscolha)
{
    const int a = diagnostico(501, 3);
    const int b = diagnostico(502, 2);
    const int c = diagnostico(501, 1);
    const struct {
        const char* nome;
        QList<RegistroDiagnostico> escolhidos;
        int registros, grupos;
    } casos[] = {
        {"nenhum", {}, 0, 0},
        {"um", {{b, 502}}, 1, 1},
        {"dois_do_mesmo", {{a, 501}, {c, 501}}, 2, 2},
        {"todos", {{a, 501}, {b, 502}, {c, 501}}, 3, 3},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each condition text is run with its own parameter map, so a placeholder without a value,
        // or an empty choice producing a malformed list, would show up here.
        const CondicoesDiagnostico d = MontaCondicoesDiagnostico(codigocps, k.escolhidos);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PRESC_ENF_NOVA ") + d.diagnostico, d.parametrosDiagnostico),
                  k.registros);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PRONTUARIO_GRUPO ") + d.grupos, d.parametrosGrupos), k.grupos);
        // The outer column P.PRONT_CPS is swapped for a column of the answers table so the
        // condition can run on that table alone. No answers are inserted, so 0 is right for every
        // case.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PRONTUARIO_RESPOSTA P ") +
                            QString(d.respostas).replace(QStringLiteral("P.PRONT_CPS"), QStringLiteral("P.ID_PRONT_RESP")),
                        d.parametrosRespostas),
                  0);
        EXPECT_TRUE(d.respostas.endsWith(QStringLiteral(" AND P.PRONT_RESPOSTA IS NOT NULL")));
    }
    const CondicoesDiagnostico dois = MontaCondicoesDiagnostico(codigocps, {{a, 501}, {c, 501}});
    EXPECT_EQ(dois.respostas, QStringLiteral("WHERE P.PRONT_CPS IN (:R0, :R1) AND P.PRONT_RESPOSTA IS NOT NULL"));
    // Placeholders are numbered in the order chosen, so R1 carries the INDICE of the second
    // record, not its group.
    EXPECT_EQ(dois.parametrosRespostas.value(QStringLiteral("R1")).toInt(), c);
}

TEST_F(CartaDiagnostico, registroNomeEQuadroDoProprioRegistro)
{
    const int antigo = diagnostico(501, 3);
    criaCarta();
    abreAba();
    db::DataSet& d = *carta->DiagnosticoEnf;
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field("NOMEDIAGNOSTICO").asString(), QStringLiteral("RISCO DE QUEDA"));
    d.append();
    EXPECT_EQ(d.field("A_MEDICOS").asInteger(), kMedico);
    EXPECT_EQ(d.field("CODIGOCPS").asInteger(), codigocps);
    d.field("DIAGNOSTICO").setValue(501);
    d.post();
    ASSERT_EQ(d.recordCount(), 2);
    const int novo = d.field("INDICE").asInteger();
    EXPECT_NE(novo, antigo);
    // The row stored by diagnostico() carries neither USER1 nor IP, so the single match is the one
    // posted through the dataset, which shows that posting applies the stamps.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM PRESC_ENF_NOVA WHERE CODIGOCPS = :C AND USER1 = 7 AND IP = '10.1.2.3'"), 1);
    // The same diagnosis, each record with its own answers.
    ASSERT_TRUE(d.locate(QStringLiteral("INDICE"), antigo));
    // The cursor is back on the older record while both share group 501. Only the key can tell
    // them apart: loading by group, or keeping the last posted key, would fail the check on
    // chave().
    carta->CarregaDiagnostico();
    EXPECT_EQ(carta->FrProntuarios1()->grupo(), 501);
    EXPECT_EQ(carta->FrProntuarios1()->chave(), antigo);
}

TEST_F(CartaDiagnostico, escolhidosPorTodosSelecaoOuAtual)
{
    diagnostico(501, 3);
    diagnostico(502, 2);
    const int atual = diagnostico(502, 1);
    criaCarta();
    abreAba();
    db::DataSet& d = *carta->DiagnosticoEnf;
    d.first();
    // The list runs newest first: row 0 is 502 from one hour ago, row 1 is 502 from two hours ago
    // and row 2 is 501 from three hours ago.
    ASSERT_EQ(d.field("INDICE").asInteger(), atual);
    EXPECT_EQ(carta->DiagnosticosEscolhidos().size(), 1);
    EXPECT_EQ(carta->DiagnosticosEscolhidos().first().indice, atual);
    // The Select flag adds to the selection instead of replacing it, so after both calls rows 1
    // and 2 are selected.
    carta->DBGrid17()->selectionModel()->select(carta->DBGrid17()->model()->index(1, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    carta->DBGrid17()->selectionModel()->select(carta->DBGrid17()->model()->index(2, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QList<RegistroDiagnostico> selecionados = carta->DiagnosticosEscolhidos();
    // Two, not three: the current record in row 0 no longer counts once rows are selected. The
    // second entry is row 2, hence 501 below.
    ASSERT_EQ(selecionados.size(), 2);
    EXPECT_EQ(selecionados.at(1).diagnostico, 501);
    // The grid selection is left in place, so a result of 3 shows that the box overrides it.
    carta->Todos()->setChecked(true);
    EXPECT_EQ(carta->DiagnosticosEscolhidos().size(), 3);
}

}  // namespace
