// The back sheet of an APAC request, read back from its page.
#include "LaudoAIHFixture.h"
#include "billing/sus/xFicha_AtendAPAC2.h"
#include "platform/report/Label.h"

namespace laudotest {
namespace {

// Prints the back sheet of APAC rows written directly to the table and checks the text read back
// from the captured pages. A test calls previas() first, then imprime() with a row's number, which
// returns the texts of the newest document. estado() changes the state of company 2, the plan's
// company, whose data heads the page.
class APACVerso : public LaudoTest {
protected:
    int apac(int codigocps, const QVariantMap& colunas)
    {
        // A plain counter is enough: the fixture object is new for each test, so numbers start at
        // 1.
        const int indice = ++indice_;
        support::insertRow(db(), "APAC", junta({{"INDICE", indice}, {"CODIGOCPS", codigocps}}, colunas));
        db().defaultTransaction().commitRetaining();
        return indice;
    }
    QStringList imprime(int indice)
    {
        ImprimeAPACVerso(indice, false);
        EXPECT_FALSE(documentos.empty());
        return documentos.back().texts();
    }
    void estado(const char* uf)
    {
        db::exec(db(), "UPDATE EMPRESAS SET UF = :U WHERE CODIGO = 2", {{"U", uf}});
        db().defaultTransaction().commitRetaining();
        // The data module keeps its own copy of the companies, which would still show the old
        // state.
        Dados->Empresas->refresh();
    }
    int indice_ = 0;
};

TEST_F(APACVerso, theSecretariatLineAndSesabFollowTheStateOfThePlansCompany)
{
    const int c = internacao();
    const int a = apac(c, {});
    previas();
    struct Caso {
        const char *uf, *linha;
        bool sesab;
    };
    // The list is searched for a whole text, so the trailing blank matters: GO gets the Bahia line
    // ending in a blank, while BA gets it without one and adds SESAB.
    for (const Caso& k : {Caso{"SP", "SECRETARIA DA SAÚDE DO ESTADO DE SÃO PAULO", false},
                          Caso{"GO", "SECRETARIA DA SAÚDE DO ESTADO DA BAHIA ", false},
                          Caso{"BA", "SECRETARIA DA SAÚDE DO ESTADO DA BAHIA", true}}) {
        estado(k.uf);
        const QStringList t = imprime(a);
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.linha))) << k.uf;
        EXPECT_EQ(t.contains("SESAB"), k.sesab) << k.uf;
        EXPECT_TRUE(t.contains("HOSPITAL DO PLANO")) << k.uf;
        // The page shows the plan's company, yet company 1 must still be the current one after
        // printing.
        EXPECT_EQ(empresaAtual(), 1) << k.uf;
    }
}

TEST_F(APACVerso, codedAnswersPrintTheirTextsAndThePurposeTicksOneBoxAtMost)
{
    const int c = internacao();
    struct Caso {
        const char *lifonodos, *anterior, *continuidade, *finalidade;
        const char *textoLin, *textoA, *textoB, *marcada;
    };
    previas();
    // Codes other than the known ones print "Não", as "3" and the empty answer do. A purpose of
    // "4" ticks one box; an empty one or "9" ticks none.
    for (const Caso& k : {Caso{"V", "3", "S", "", "Não Avaliaveis", "Não", "Sim", nullptr},
                          Caso{"S", "S", "N", "4", "Sim", "Sim", "Não", "(X) Adjuvante"},
                          Caso{"N", "N", "", "9", "Não", "Não", "Não", nullptr}}) {
        const int a = apac(c, {{"LIFONODOS", k.lifonodos}, {"TRATAMENTOANTERIOR", k.anterior},
                               {"CONTINUIDADETRATAMENTO", k.continuidade}, {"FINALIDADE", k.finalidade}});
        imprime(a);
        TFicha_AtendAPAC2& f = Ficha_AtendAPAC2();
        EXPECT_EQ(f.Valor("TEXTOLIN")->caption, QString::fromUtf8(k.textoLin)) << k.lifonodos;
        EXPECT_EQ(f.Valor("TEXTOA")->caption, QString::fromUtf8(k.textoA)) << k.anterior;
        EXPECT_EQ(f.Valor("TEXTOB")->caption, QString::fromUtf8(k.textoB)) << k.continuidade;
        const QString texto = textoDe(int(documentos.size()) - 1);
        EXPECT_EQ(texto.count("(X)"), k.marcada ? 1 : 0) << k.finalidade;
        if (k.marcada) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(k.marcada)));
        }
        // The page has five boxes, so one ticked leaves four empty.
        EXPECT_EQ(texto.count("( )"), k.marcada ? 4 : 5) << k.finalidade;
    }
}

// The second request has no diagnosis date, so the first one's 10/02/2025 would show if the sheet
// kept old values.
TEST_F(APACVerso, twoAPACsPrintedInTurnEachShowTheirOwnData)
{
    const int c = internacao();
    const int a = apac(c, {{"LOCALTUMOR", "MAMA DIREITA"}, {"DATADIAG", dia(QDate(2025, 2, 10))}});
    const int b = apac(c, {{"LOCALTUMOR", "PULMAO"}, {"ESQUEMA", "FAC"}});
    previas();
    QStringList t = imprime(a);
    EXPECT_TRUE(t.contains("MAMA DIREITA"));
    EXPECT_TRUE(t.contains("10/02/2025"));
    EXPECT_TRUE(t.contains("JOANA SILVA"));
    t = imprime(b);
    EXPECT_TRUE(t.contains("PULMAO"));
    EXPECT_TRUE(t.contains("FAC"));
    EXPECT_FALSE(t.contains("MAMA DIREITA"));
    EXPECT_FALSE(t.contains("10/02/2025"));
}

}  // namespace
}  // namespace laudotest
