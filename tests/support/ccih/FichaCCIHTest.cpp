// The two prints of a request, read back from their PDF: crosses, site, committee lines,
// signatures and the bed line.
#include <QRegularExpression>

#include "CCIHFixture.h"
#include "core/xSGBD.h"
#include "platform/db/Transaction.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "core/xRotinasDatas.h"
#include "support/ccih/xClearanceCCIH.h"
#include "support/ccih/xFicha_CCIH.h"
#include "support/ccih/xFicha_CCIH2.h"

namespace {

using ccihtest::CCIHTest;

// Tests file requests through pedido, print them with imprime and read the result twice over: as
// text through linha, and as named items through temItem on the layout's document(). Both layouts
// live as long as the test, so one object prints several requests in turn.
class FichaCCIH : public CCIHTest {
protected:
    // SetUp only creates this professional. Until a test writes the code to CCIH_Codigo, the
    // prints don't name anyone for the committee.
    static constexpr int kComissao = 50;

    void SetUp() override
    {
        // The base comes first: the rows below go into its database, and the layouts are built on
        // its Dados.
        CCIHTest::SetUp();
        // Both professionals below point to this council row through TIPOCONSELHO = 1.
        support::insertRow(db(), "TISS12", {{"CODIGO", "1"}, {"DESCRICAO", "CRM"}});
        profissional(kComissao, "DRA COMISSAO", 0, {{"A_CREMEB", "777"}, {"TIPOCONSELHO", "1"}});
        db::exec(db(), "UPDATE MEDICOS SET TIPOCONSELHO = '1' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        db().defaultTransaction().commitRetaining();
        padrao = std::make_unique<TFicha_CCIH>(*Dados);
        convenio2 = std::make_unique<TFicha_CCIH2>(*Dados);
    }
    void TearDown() override
    {
        // The layouts were built on *Dados, so they go before the base fixture is torn down.
        padrao.reset();
        convenio2.reset();
        CCIHTest::TearDown();
    }
    // Sets both keys, the request's INDICE and the attendance as text, before each print, so a
    // layout used earlier never keeps the previous request's.
    QString imprime(TFichaCCIHBase& ficha, int indice)
    {
        ficha.INDICE = indice;
        ficha.varcps = QString::number(cps);
        return textoPdf(ficha);
    }
    // The PDF's line that holds `texto`.
    static QString linha(const QString& pdf, const QString& texto)
    {
        // The first match wins, which matters for labels inside others: "Infecção:" is also part
        // of "Tipo Infecção:". Runs of spaces shrink to one, so columns set far apart compare as
        // "URINA X". Without a match the result is empty.
        for (const QString& l : pdf.split('\n'))
            if (l.contains(texto))
                return l.simplified();
        return {};
    }
    // Needed where the text can't tell: a signature picture and its placeholder frame differ only
    // in the item's name.
    static bool temItem(const report::Document& d, const char* nome)
    {
        for (const auto& p : d.pages)
            if (!p.itemsNamed(QString::fromLatin1(nome)).empty())
                return true;
        return false;
    }
    std::unique_ptr<TFicha_CCIH> padrao;
    std::unique_ptr<TFicha_CCIH2> convenio2;
};

TEST_F(FichaCCIH, theStandardLayoutPrintsTheRequest)
{
    // USOPROFILATICO 4 is expected to print as SEPSE; the fields set to "S" become the list of
    // comorbidities and the cross beside URINA.
    const int indice = pedido({{"USOPROFILATICO", "4"}, {"DM", "S"}, {"IRENAL", "S"}, {"OUTROS", "S"},
                               {"URINA", "S"}, {"PESO", 70}, {"CREATININA1", 0.8}});
    const QString pdf = imprime(*padrao, indice);
    for (const char* t : {"COMISSÃO DE FARMÁCIA E TERAPÊUTICA - CCIH", "FICHA DE SOLICITAÇÃO DE ANTIBIÓTICO DE USO RESERVADO",
                          "JOSE DA SILVA", "MEROPENEM 1G", "PNEUMONIA", "CULTURA POSITIVA", "Ficha_CCIH"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    EXPECT_EQ(linha(pdf, "Infecção:"), "Infecção: SEPSE");
    EXPECT_EQ(linha(pdf, "Cormobidades:"), "Cormobidades: DM, IRENAL, OUTROS");
    EXPECT_TRUE(linha(pdf, "Tipo Infecção:").startsWith("Tipo Infecção: Hospitalar"));
    EXPECT_TRUE(linha(pdf, "URINA").contains(QRegularExpression("URINA X")));
    EXPECT_FALSE(linha(pdf, "SANGUE").contains(QRegularExpression("SANGUE X")));
    // A man of 60 on the day of the request (born 1965-05-01).
    const int idade = IdadeAnos(QDate::currentDate(), QDate(1965, 5, 1));
    // The expected value is worked out with today's date because the patient's age moves on: 70 kg
    // and 0.8 give "97,2" at 60 but "96,0" at 61, so a fixed text would fail after a birthday.
    EXPECT_TRUE(linha(pdf, "Clereance").endsWith(TextoClearance(QDate(1965, 5, 1), QDate::currentDate(), 70, 0.8, "M")))
        << idade << " " << linha(pdf, "Clereance").toStdString();
    EXPECT_TRUE(pdf.contains(QString::number(cps)));
}

TEST_F(FichaCCIH, siteAPrintsAnEmptyInfectionLineAndNoSiteCross)
{
    const int indice = pedido({{"USOPROFILATICO", "A"}});
    EXPECT_EQ(linha(imprime(*padrao, indice), "Infecção:"), "Infecção:");
    const QString plano = imprime(*convenio2, indice);
    // The names are escaped because the dot in "INF. SITÍO CIRÚRGICO" would otherwise match any
    // character.
    for (const char* sitio : {"ITR", "ITU", "INF. SITÍO CIRÚRGICO", "PELE / TCSC", "ÓSTEO-ARTICULAR"})
        EXPECT_FALSE(plano.contains(QRegularExpression(QRegularExpression::escape(QString::fromUtf8(sitio)) + " X")))
            << sitio;
}

TEST_F(FichaCCIH, theUseCrossStandsBesideTheChosenUse)
{
    // Only "T" counts as therapeutic; "P" and "S" must both put the cross beside the prophylactic
    // use.
    const struct {
        const char* uso;
        bool terapeutico;
    } casos[] = {{"T", true}, {"P", false}, {"S", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uso);
        const int indice = pedido({{"USOTERAPEUTICO", c.uso}});
        const QString l = linha(imprime(*padrao, indice), "USO TERAPÊUTICO");
        // The cross follows its label, so for "T" it falls between the two labels and otherwise at
        // the end of the line.
        EXPECT_EQ(l, c.terapeutico ? "USO TERAPÊUTICO X USO PROFILATICO" : "USO TERAPÊUTICO USO PROFILATICO X");
        const QString plano = linha(imprime(*convenio2, indice), "TERAPÊUTICO");
        EXPECT_TRUE(plano.contains(c.terapeutico ? QStringLiteral("TERAPÊUTICO X PROFILÁTICO") : QStringLiteral("PROFILÁTICO X")))
            << plano.toStdString();
        const QString pdf = imprime(*padrao, indice);
        // The surgery line belongs to prophylactic use and must be missing from a therapeutic
        // request.
        EXPECT_EQ(pdf.contains("Procedimento Cirurgia"), !c.terapeutico);
    }
}

TEST_F(FichaCCIH, theCommitteeLinesNeedTheOpinionAndTheCommitteeCode)
{
    // With an opinion but no CCIH_Codigo, the opinion's text prints while the committee member's
    // name and number stay out.
    const int indice = pedido({{"PARECER2", "LIBERADO POR SETE DIAS"}});
    QString pdf = imprime(*padrao, indice);
    EXPECT_TRUE(pdf.contains("LIBERADO POR SETE DIAS"));
    EXPECT_FALSE(pdf.contains("DRA COMISSAO"));
    EXPECT_FALSE(pdf.contains("nº 777"));

    // The layout already exists and has printed once, so this also proves that the code is looked
    // up at print time.
    parametro("CCIH_Codigo", QString::number(kComissao));
    pdf = imprime(*padrao, indice);
    EXPECT_TRUE(pdf.contains("DRA COMISSAO"));
    EXPECT_TRUE(pdf.contains("nº 777"));
    // No picture named "ASSINATURA": the placeholder frame.
    EXPECT_TRUE(temItem(padrao->document(), "QuadroAssinatura2"));
    EXPECT_FALSE(temItem(padrao->document(), "Assinatura2"));

    // Once the picture is stored it replaces the frame; the two never appear together.
    assinatura(kComissao, "ASSINATURA", Qt::blue);
    imprime(*padrao, indice);
    EXPECT_FALSE(temItem(padrao->document(), "QuadroAssinatura2"));
    EXPECT_TRUE(temItem(padrao->document(), "Assinatura2"));
    imprime(*convenio2, indice);
    EXPECT_TRUE(temItem(convenio2->document(), "Assinatura2"));
}

TEST_F(FichaCCIH, theSignatureIsTheRequestersNotThePrintingUsers)
{
    // The request names its requester by 20 while the signature is stored under 40, so the print
    // has to go from one number to the other.
    profissional(40, "DRA SOLICITANTE", 20, {{"A_CREMEB", "4040"}, {"TIPOCONSELHO", "1"}});
    assinatura(40, "ASSINATURA", Qt::red);
    // The other professional signs in blue, so the colour alone shows whose picture was printed.
    assinatura(kMedico, "ASSINATURA", Qt::blue);
    const int indice = pedido({{"MEDICORESP", "20"}});
    const QString pdf = imprime(*padrao, indice);
    EXPECT_TRUE(pdf.contains("DRA SOLICITANTE"));
    EXPECT_TRUE(pdf.contains("nº 4040"));
    // Stops the test here if no picture was loaded, since the pixel below would mean nothing.
    ASSERT_FALSE(padrao->Assinatura->image.isNull());
    const QColor cor = padrao->Assinatura->image.pixelColor(4, 4);
    // Limits instead of an exact red leave room for small colour changes when the picture is
    // stored and read back.
    EXPECT_GT(cor.red(), 200);
    EXPECT_LT(cor.blue(), 60);
    EXPECT_FALSE(temItem(padrao->document(), "QuadroAssinatura"));

    // A requester without a picture gets the placeholder.
    const int semImagem = pedido({{"MEDICORESP", QString::number(kUsuario)}});
    // Pictures sit in a connection with its own transaction, so the deletion is committed there
    // and not through db().
    db::exec(*SGBD->Imagens, "DELETE FROM IMAGENS", {});
    SGBD->TransImagens->commitRetaining();
    imprime(*padrao, semImagem);
    EXPECT_TRUE(temItem(padrao->document(), "QuadroAssinatura"));
}

TEST_F(FichaCCIH, aStayWithoutBedHistoryPrintsAnEmptyBedLine)
{
    const int indice = pedido();
    const QString l = linha(imprime(*padrao, indice), "Leito:");
    // Only blanks may stand between "Leito:" and "REGISTRO:", which is how an empty bed shows.
    EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral("^Leito:\\s*REGISTRO:\\s*%1$").arg(cps)))) << l.toStdString();
}

}  // namespace
