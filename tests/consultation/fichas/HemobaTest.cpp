// The transfusion request: the yes/no questions, the process boxes in both copies, the
// ward of a stay without a bed row, the modality reset between prints, the failure that
// prints nothing, and the two-page duplex print.
#include "FichasFixture.h"
#include "consultation/fichas/xFicha_hemoba.h"
#include "consultation/fichas/xFicha_hemoba2.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"

namespace hemobatest {
namespace {

using fichastest::FichasTest;

class Hemoba : public FichasTest {
protected:
    // Stores a request for the fixture's attendance, with the test's columns laid over the
    // defaults, and commits it. A second request in the same test needs another codigo, which is
    // also what the form takes in CODIGO.
    int pedido(const QVariantMap& colunas, int codigo = 1)
    {
        QVariantMap c{{"CODIGO", codigo}, {"CODIGOCPS", kAtendimento}, {"DATA", QDate(2026, 3, 2)}};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "HEMOCOMPONENTE", c);
        db().defaultTransaction().commitRetaining();
        return codigo;
    }
    // Returns the first text item with this name, going through the pages in order, or null when
    // none was printed. Null is a meaningful answer: it is how a test sees that a box was left
    // unmarked. The pointer looks into the document, so it should not be kept past the next
    // Prepara().
    static const report::TextItem* item(const report::Document& d, const QString& nome)
    {
        for (const report::Page& p : d.pages)
            for (const report::Item* i : p.itemsNamed(nome))
                if (auto* t = std::get_if<report::TextItem>(i))
                    return t;
        return nullptr;
    }
};

TEST(MarcasHemoba, cadaRespostaGravada)
{
    // The two questions differ only when the stored answer is neither "S" nor "N". Blank and "X"
    // count as "no" for the antecedents, but leave the reaction without any mark.
    const struct {
        const char* flag;
        MarcaHemoba antecedente, reacao;
    } casos[] = {{"S", MarcaHemoba::Sim, MarcaHemoba::Sim},
                 {"N", MarcaHemoba::Nao, MarcaHemoba::Nao},
                 {"", MarcaHemoba::Nao, MarcaHemoba::Nenhuma},
                 {"X", MarcaHemoba::Nao, MarcaHemoba::Nenhuma}};
    for (const auto& c : casos) {
        EXPECT_EQ(MarcaAntecedenteHemoba(c.flag), c.antecedente) << c.flag;
        EXPECT_EQ(MarcaReacaoHemoba(c.flag), c.reacao) << c.flag;
    }
}

TEST_F(Hemoba, perguntasMarcamACaixaCertaOuNenhuma)
{
    atendimento({});
    // One answer of each kind is stored and the reaction is left out. The "S" must yield MarcaX1,
    // the "N" MarcaX2, and the missing reaction no MarcaX3 at all.
    pedido({{"ANTECEDENTES_TRANSFUSIONAL", "S"}, {"ANTECEDENTES_OBSTETRICOS", "N"}});
    TFicha_hemoba f;
    f.CODIGO = 1;
    ASSERT_TRUE(f.Prepara());
    const report::Document& d = f.document();
    const report::TextItem* x1 = item(d, "MarcaX1");
    const report::TextItem* x2 = item(d, "MarcaX2");
    ASSERT_TRUE(x1 && x2);
    EXPECT_LT(x1->box.left(), x2->box.left());   // "Sim" sits left of "Não"
    EXPECT_EQ(item(d, "MarcaX3"), nullptr);       // no reaction recorded: neither box
    const QString t = texto(d);
    for (const char* s : {"ANA CIVIL SOUZA", "ANA SOCIAL", "MARIA SOUZA", "FORMULÁRIO", "1/2", "Reação transfusional prévia?"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

TEST_F(Hemoba, lavagemMarcaSomenteSuaCaixaNasDuasCopias)
{
    atendimento({});
    // Only the washing flag is "S". CH_VOLUME holds "2", which must not put a cross in any of the
    // boxes checked below.
    pedido({{"CH_LAVAGEM", "S"}, {"CH_VOLUME", "2"}});
    TFicha_hemoba f;
    f.CODIGO = 1;
    ASSERT_TRUE(f.Prepara());
    // Each element of processos is one printed copy of the boxes, so both copies are checked from
    // the same request. Index 3 of ch is the washing box; the other three, pf and every cp must
    // keep the blank brackets.
    for (const auto& p : f.processos) {
        EXPECT_EQ(p.ch[3]->caption, QString::fromUtf8("( X ) lavagem"));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(p.ch[i]->caption.startsWith("(   ) ")) << i;
        EXPECT_TRUE(p.pf->caption.startsWith("(   ) "));
        for (auto* c : p.cp)
            EXPECT_TRUE(c->caption.startsWith("(   ) "));
    }
    pedido({{"CH_ALIQUOTAGEM", "S"}}, 2);
    f.CODIGO = 2;
    ASSERT_TRUE(f.Prepara());
    // The two copies do not share the same spacing: the first has two blanks before the X and the
    // second has one. The captions are compared in full, so a shared format for both copies would
    // fail here.
    EXPECT_EQ(f.processos[0].ch[0]->caption, "(  X ) aliquotagem");
    EXPECT_EQ(f.processos[1].ch[0]->caption, "( X ) aliquotagem");
    // The form was last prepared for a request with washing marked. Its box must be blank again,
    // which shows that Prepara() resets the captions and does not only add crosses.
    EXPECT_TRUE(f.processos[0].ch[3]->caption.startsWith("(   ) "));
}

TEST_F(Hemoba, estadiaSemLeitoNaJuncaoImprimeEmergencia)
{
    atendimento({});
    pedido({});
    TFicha_hemoba f;
    f.CODIGO = 1;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.NomeAla->caption, "");   // no stay: empty
    // A move to a bed the bed table does not know.
    support::insertRow(db(), "INTER4", {{"INTER4NO", 1}, {"CODIGOINT", kAtendimento}, {"LEITO", 9}, {"A_ALA", 9},
                                        {"DATA", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}});
    // The stay now exists, but neither its ward nor its bed has a row of its own. That is a
    // different case from having no stay, which left the caption empty above.
    db().defaultTransaction().commitRetaining();
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.NomeAla->caption, QString::fromUtf8("Emergência"));
    EXPECT_EQ(f.NomeAla2->caption, QString::fromUtf8("Emergência"));
    EXPECT_EQ(f.NomeLeito->caption, QString::fromUtf8("Leito de Observação"));
    // With rows for ward 9 and bed 9 the same stay prints their names, so the emergency texts are
    // only a fallback for names that were not found.
    support::insertRow(db(), "ALAS", {{"A_ALA", 9}, {"A_NOME", "UTI ADULTO"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 9}, {"A_NOME", "LEITO 04"}});
    db().defaultTransaction().commitRetaining();
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.NomeAla2->caption, "UTI ADULTO");
    EXPECT_EQ(f.NomeLeito->caption, "LEITO 04");
}

TEST_F(Hemoba, modalidadeDeUmaImpressaoNaoFicaNaSeguinte)
{
    atendimento({});
    pedido({{"MODALIDADE_TRANFU", "1"}});
    pedido({{"MODALIDADE_TRANFU", "4"}}, 2);
    // One form object serves both prints, since a cross left over from the first could only show
    // up on a reused form. The stored value counts from 1 and the array from 0: "1" marks
    // Modalidade[0] and "4" marks Modalidade[3].
    TFicha_hemoba f;
    f.CODIGO = 1;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.Modalidade[0]->caption, "(  X ) Programada");
    f.CODIGO = 2;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.Modalidade[0]->caption, "(   ) Programada");
    EXPECT_EQ(f.Modalidade[3]->caption, QString::fromUtf8("(  X ) Emergência (retardo da transfusão acarreta risco à vida)"));
    // Covers the two boxes in between, 1 and 2; the first and the last are compared in full above.
    for (int i = 1; i < 3; ++i)
        EXPECT_TRUE(f.Modalidade[i]->caption.startsWith("(   ) ")) << i;
}

TEST_F(Hemoba, falhaNaPreparacaoNaoImprimeNada)
{
    atendimento({});
    pedido({{"CID_HEMO", "A09"}});
    TFicha_hemoba f;
    f.CODIGO = 1;
    // The request prints correctly first, so the refusal further down can only come from the
    // dropped column and not from the data.
    ASSERT_TRUE(f.Prepara());
    const int paginas = f.document().pageCount();
    EXPECT_GT(paginas, 0);
    // The diagnosis table unreadable: the request is not printed half-filled.
    db().defaultTransaction().commit();
    db::exec(db(), "ALTER TABLE CID DROP DESCR");
    // Ends the transaction that holds the ALTER, so the statements below run against the table
    // without DESCR.
    db().defaultTransaction().commit();
    QString esperado;
    // The same column is read directly to learn the engine's own message, which spares the test a
    // fixed copy of that wording. If the read did not throw, esperado would stay empty and the
    // assertion after it would stop the test.
    try {
        db::exec(db(), "SELECT DESCR FROM CID");
    } catch (const db::EngineError& e) {
        esperado = QStringLiteral("Erro: ") + QString::fromUtf8(e.what());
    }
    ASSERT_FALSE(esperado.isEmpty());
    // The dialog has to be announced before Prepara() runs, because the error is shown during that
    // call.
    dialogs.expect(ui::Error, esperado);
    EXPECT_FALSE(f.Prepara());
    EXPECT_FALSE(TFicha_hemoba().Prepara());   // and an unknown request prints nothing
}

TEST_F(Hemoba, duasPaginasFrenteEVersoComLogoFixo)
{
    atendimento({});
    pedido({});
    FichasHemoba fichas;
    // Takes the request code and fills one report with both pages, so page count, duplex and text
    // are checked on Relatorio and not on the single forms.
    ASSERT_TRUE(fichas.PreparaRev4(1));
    EXPECT_TRUE(fichas.hemoba.LogoFixo);
    EXPECT_TRUE(fichas.Relatorio.duplex);
    const report::Document& d = fichas.Relatorio.document();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.pages[1].text().contains(QString::fromUtf8("PÁGINA RESERVADA AO SERVIÇO DE HEMOTERAPIA")));
    EXPECT_TRUE(d.pages[1].text().contains("2/2"));
    // With the fixed logo chosen, the company's own logo is switched off so that the two are not
    // printed together.
    EXPECT_FALSE(fichas.hemoba.LogoEmpresa->enabled);
}

// The blood service's page holds no data: its grids and boxes render as kept.
TEST(HemobaPagina2, renderizaSuasGradesComoGuardadas)
{
    // The page is built without a database, which is why this is a plain TEST outside the fixture.
    // Its rendered items are compared with a stored listing, so an intended change of layout needs
    // that listing renewed. WS_TEST_DATA_DIR must be a string literal, as it is joined to the file
    // name at compile time.
    TFicha_hemoba2 pagina;
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(pagina.render()),
                                            QStringLiteral(WS_TEST_DATA_DIR "/hemoba2_pagina2.txt"));
}

}  // namespace
}  // namespace hemobatest
