// The blood centres' forms read back from the rendered documents: the internal revision's
// boxes and answers crossed as the external one does, the modality reset between prints,
// the ward of a stay without beds, the HEMORIO nationality and address, the term's logo,
// the duplex order, the wording from the forms folder and a failure that prints nothing.
#include <QDir>
#include <QFile>

#include "consultation/fichas/FichasFixture.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "support/blood/xTextosHemoterapia.h"
#include "support/blood/xficha_hemoba2_rev5.h"
#include "support/blood/xficha_hemobaTermo.h"
#include "support/blood/xficha_hemoba_rio.h"

namespace fichashemoterapiatest {
namespace {

// Prepares a stay with its patient and company through the base fixture and adds blood requests to
// it. The tests call Prepara() on a form with a request's code, then look at captions, marks and
// the text of the rendered document.
class FichasHemoterapia : public fichastest::FichasTest {
protected:
    void SetUp() override
    {
        fichastest::FichasTest::SetUp();
        // Points the wording at a folder inside this test's output, so that files of a real
        // installation cannot alter the expected texts. TearDown() sets the path back to empty
        // because it outlives the fixture.
        DefinePastaFormulariosHemoterapia(saida.filePath("formularios"));
        atendimento({});
    }
    void TearDown() override
    {
        DefinePastaFormulariosHemoterapia({});
        fichastest::FichasTest::TearDown();
    }
    // Inserts one blood request for the stay; `colunas` adds columns or replaces the defaults. A
    // test that needs several requests must pass a different `codigo` for each.
    int pedido(const QVariantMap& colunas, int codigo = 1)
    {
        QVariantMap c{{"CODIGO", codigo}, {"CODIGOCPS", kAtendimento}, {"DATA", QDate(2026, 3, 2)}};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "HEMOCOMPONENTE", c);
        db().defaultTransaction().commitRetaining();
        return codigo;
    }
};

TEST_F(FichasHemoterapia, processosMarcadosNasDuasPartes)
{
    // `ch` holds the four boxes expected in one part of the form and `pf` the box of the other.
    // Aliquotagem appears in both parts, so the second case shows that PF_ALIQUOTAGEM marks `pf`
    // and leaves ch[0] blank.
    const struct {
        const char* coluna;
        QString ch[4], pf;
    } casos[] = {
        {"CH_LAVAGEM",
         {"(   ) aliquotagem", QString::fromUtf8("(   ) filtração"), QString::fromUtf8("(   ) irradiação"),
          "( X ) lavagem"},
         "(   ) aliquotagem"},
        {"PF_ALIQUOTAGEM",
         {"(   ) aliquotagem", QString::fromUtf8("(   ) filtração"), QString::fromUtf8("(   ) irradiação"),
          "(   ) lavagem"},
         "( X ) aliquotagem"},
    };
    int codigo = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // Each case gets its own request and a new form, so no mark can come from the case before.
        pedido({{c.coluna, "S"}}, ++codigo);
        TFicha_hemoba_rev5 f;
        f.CODIGO = codigo;
        ASSERT_TRUE(f.Prepara());
        for (const auto& p : f.processos) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(p.ch[i]->caption, c.ch[i]) << i;
            EXPECT_EQ(p.pf->caption, c.pf);
            // Neither column may touch the `cp` boxes, which stay unmarked in both cases.
            for (auto* cp : p.cp)
                EXPECT_TRUE(cp->caption.startsWith("(   ) "));
        }
        EXPECT_EQ(f.Revisao->caption, "Rev.3");
        EXPECT_TRUE(f.LogoHemoba->enabled);
    }
}

// An empty answer is not treated alike: the two questions on antecedents fall back to Nao, while
// the one on a transfusion reaction stays Nenhuma.
TEST_F(FichasHemoterapia, respostasSimNaoOuVazias)
{
    const struct {
        const char* valor;
        MarcaHemoba antecedente, reacao;
    } casos[] = {{"S", MarcaHemoba::Sim, MarcaHemoba::Sim},
                 {"N", MarcaHemoba::Nao, MarcaHemoba::Nao},
                 {"", MarcaHemoba::Nao, MarcaHemoba::Nenhuma}};
    int codigo = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        pedido({{"ANTECEDENTES_TRANSFUSIONAL", c.valor}, {"ANTECEDENTES_OBSTETRICOS", c.valor},
                {"REACAO_TRANSFUSICIONAL", c.valor}},
               ++codigo);
        TFicha_hemoba_rev5 f;
        f.CODIGO = codigo;
        ASSERT_TRUE(f.Prepara());
        EXPECT_EQ(f.perguntas[0].marca, c.antecedente);
        EXPECT_EQ(f.perguntas[1].marca, c.antecedente);
        EXPECT_EQ(f.perguntas[2].marca, c.reacao);
        // Without an answer the X is switched off altogether, so neither box of the reaction
        // question looks ticked.
        EXPECT_EQ(f.perguntas[2].x->enabled, c.reacao != MarcaHemoba::Nenhuma);
    }
}

TEST_F(FichasHemoterapia, modalidadeDaImpressaoAnteriorNaoFica)
{
    pedido({{"MODALIDADE_TRANFU", "1"}}, 1);
    pedido({{"MODALIDADE_TRANFU", "4"}}, 2);
    // One form object is prepared twice on purpose: request 1 marks the first box, and request 2
    // must clear it before marking the fourth. With a new form for each request a missing reset
    // would go unnoticed.
    TFicha_hemoba_rev5 f;
    f.CODIGO = 1;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.Modalidade[0]->caption, "(  X ) Programada");
    f.CODIGO = 2;
    ASSERT_TRUE(f.Prepara());
    // Unmarked boxes have three spaces between the brackets and the marked one has "(  X ) ", so
    // the prefix alone tells them apart.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.Modalidade[i]->caption.startsWith("(   ) ")) << i;
    EXPECT_TRUE(f.Modalidade[3]->caption.startsWith("(  X ) ")) << f.Modalidade[3]->caption.toStdString();

    // The HEMORIO request the same way.
    Tficha_hemoba_rio rio;
    rio.CODIGO = 1;
    ASSERT_TRUE(rio.Prepara());
    rio.CODIGO = 2;
    ASSERT_TRUE(rio.Prepara());
    EXPECT_EQ(rio.Modalidade[0]->caption, "(   ) Programada");
    EXPECT_TRUE(rio.Modalidade[3]->caption.startsWith(QString::fromUtf8("(  X ) EMERGÊNCIA")));
}

// Tells two situations apart: with no INTER4 row the ward and bed are blank, whereas a row that
// leads to no ward or bed prints the emergency wording.
TEST_F(FichasHemoterapia, termoSemHistoricoDeLeitoImprimeAlaELeitoVazios)
{
    pedido({});
    TFicha_hemobaTermo t;
    t.CODIGO = 1;
    ASSERT_TRUE(t.Prepara());
    EXPECT_EQ(t.campos.valor("NOMEALA"), "");
    EXPECT_EQ(t.campos.valor("NOMELEITO"), "");
    EXPECT_EQ(t.campos.valor("A_NOME"), "ANA CIVIL SOUZA");
    const QString texto = fichastest::FichasTest::texto(t.document());
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Declaro que recebi informações claras sobre Transfusão de sangue")));
    EXPECT_TRUE(texto.contains("1-Transfusão de sangue é um ato médico"));
    EXPECT_TRUE(texto.contains("Ficha_hemobaTermo"));

    // A stay whose bed row joins nothing.
    support::insertRow(db(), "INTER4", {{"INTER4NO", 1}, {"CODIGOINT", kAtendimento}, {"LEITO", 9}, {"A_ALA", 9},
                                        {"DATA", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}});
    db().defaultTransaction().commitRetaining();
    // The same form is prepared again and must pick up the new row in place of the blanks from the
    // first call.
    ASSERT_TRUE(t.Prepara());
    EXPECT_EQ(t.campos.valor("NOMEALA"), QString::fromUtf8("Emergência"));
    EXPECT_EQ(t.campos.valor("NOMELEITO"), QString::fromUtf8("Leito de Observação"));
}

TEST_F(FichasHemoterapia, logoDoHemocentroSoNoRio)
{
    pedido({});
    const struct {
        const char* uf;
        bool logo;
    } casos[] = {{"RJ", true}, {"BA", false}, {"SP", false}};
    // The form is shared by the three cases and RJ comes first, so the BA case also shows that a
    // logo once switched on is switched off again.
    TFicha_hemobaTermo t;
    t.CODIGO = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        empresa({{"UF", c.uf}});
        ASSERT_TRUE(t.Prepara());
        EXPECT_EQ(t.LogoHemocentro->enabled, c.logo);
    }
}

TEST_F(FichasHemoterapia, hemorioMostraNacionalidadeEEndereco)
{
    support::insertRow(db(), "NACIONALIDADE", {{"CODIGO", 10}, {"NOME", "BRASILEIRO"}});
    // The patient holds the code as the text '010' while the table has the number 10, so the match
    // has to ignore the leading zero.
    db::exec(db(), "UPDATE PACIENTE SET NACIONALIDADE = '010' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    empresa({{"ENDERECO", "AV SETE"}, {"BAIRRO", "CENTRO"}, {"CIDADE", "RIO DE JANEIRO"}, {"UF", "RJ"}});
    support::insertRow(db(), "CID", {{"CID10", "D64"}, {"DESCR", "ANEMIA NAO ESPECIFICADA DE OUTRA FORMA"}});
    pedido({{"CID_HEMO", "D64"}});
    Tficha_hemoba_rio f;
    f.CODIGO = 1;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.Nacionalidade->caption, "BRASILEIRO");
    // Street, district, city and state are joined by single spaces, straight after the label's
    // colon.
    EXPECT_EQ(f.EnderecoInstituicao->caption, QString::fromUtf8("Endereço:AV SETE CENTRO RIO DE JANEIRO RJ"));
    // The description is cut after 20 characters, in the middle of a word: "ANEMIA NAO " is 11 and
    // "ESPECIFIC" the other 9.
    EXPECT_EQ(f.Diagnostico->caption, "ANEMIA NAO ESPECIFIC");
    EXPECT_EQ(f.Diagnostico->caption.size(), 20);
    EXPECT_TRUE(fichastest::FichasTest::texto(f.document()).contains("BRASILEIRO"));
}

// On a duplex print the second page lands on the back of the first, so the order of the pages
// matters as much as their content: the patient's request in front, the reaction guidelines
// behind.
TEST_F(FichasHemoterapia, duplexComAsDuasPaginasEmOrdem)
{
    pedido({});
    FichasHemobaRev5 fichas;
    ASSERT_TRUE(fichas.PreparaRev3(1));
    EXPECT_TRUE(fichas.Relatorio.duplex);
    const report::Document& d = fichas.Relatorio.document();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pages[0].text().contains("1/2"));
    EXPECT_TRUE(d.pages[0].text().contains("ANA CIVIL SOUZA"));
    EXPECT_TRUE(d.pages[1].text().contains("2/2"));
    EXPECT_TRUE(d.pages[1].text().contains(QString::fromUtf8("ORIENTAÇÕES PARA REAÇÃO TRANSFUSIONAL")));
    EXPECT_TRUE(d.pages[1].text().contains(QString::fromUtf8("HEMOCOMPONENTES AINDA NÃO FORNECIDOS")));
}

TEST_F(FichasHemoterapia, textoDaPastaDeFormulariosSubstituiOPadrao)
{
    pedido({});
    // SetUp() only sets the path; the folder must exist before a file can be opened in it.
    ASSERT_TRUE(QDir().mkpath(PastaFormulariosHemoterapia()));
    QFile arquivo(QDir(PastaFormulariosHemoterapia()).filePath(QString::fromLatin1(kArquivoOrientacoesReacao)));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QString::fromUtf8("Suspenda a transfusão imediatamente.").toUtf8());
    // Closing flushes the text to disk before the form reads it.
    arquivo.close();
    FichasHemobaRev5 fichas;
    ASSERT_TRUE(fichas.PreparaRev3(1));
    EXPECT_EQ(fichas.pagina2.Orientacoes->caption, QString::fromUtf8("Suspenda a transfusão imediatamente."));
}

// Makes the preparation fail inside the database by dropping a column that the diagnosis lookup
// needs. Both forms must show the engine's error, return false and leave a document without pages,
// so nothing half-filled can be printed.
TEST_F(FichasHemoterapia, falhaNaPreparacaoNaoImprimeNada)
{
    pedido({{"CID_HEMO", "A09"}});
    // A full commit, not a retaining one, ends the transaction so that it does not hold on to the
    // table about to be altered; the second commit makes the change take effect.
    db().defaultTransaction().commit();
    db::exec(db(), "ALTER TABLE CID DROP DESCR");
    db().defaultTransaction().commit();
    QString esperado;
    // The engine's own message is obtained by running a query that fails on the same column, which
    // avoids fixing its wording in the test.
    try {
        db::exec(db(), "SELECT DESCR FROM CID");
    } catch (const db::EngineError& e) {
        esperado = QStringLiteral("Erro: ") + QString::fromUtf8(e.what());
    }
    // If the query had succeeded, `esperado` would be empty and the checks below would be
    // meaningless.
    ASSERT_FALSE(esperado.isEmpty());
    dialogs.expect(ui::Error, esperado);
    FichasHemobaRev5 fichas;
    EXPECT_FALSE(fichas.PreparaRev3(1));
    EXPECT_EQ(fichas.Relatorio.document().pageCount(), 0);
    // Expected a second time because the HEMORIO form runs its own lookup and reports its own
    // failure.
    dialogs.expect(ui::Error, esperado);
    Tficha_hemoba_rio rio;
    rio.CODIGO = 1;
    EXPECT_FALSE(rio.Prepara());
    EXPECT_EQ(rio.document().pageCount(), 0);
}

// Page 2 without the guidelines' wording: the pending products' grid and the headings
// render as kept.
TEST(HemobaRev5Pagina2, renderizaSuaGradeComoGuardada)
{
    // Rendered without Prepara() and without a database, so the comparison covers the fixed
    // layout. An intended change to the layout needs the stored text file updated as well.
    TFicha_hemoba2_rev5 pagina;
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(pagina.render()),
                                            QStringLiteral(WS_TEST_DATA_DIR "/hemoba2_rev5_pagina2.txt"));
}

}  // namespace
}  // namespace fichashemoterapiatest
