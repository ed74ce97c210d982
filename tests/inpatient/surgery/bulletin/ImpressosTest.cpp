// The prints of the bulletin: the anaesthesia sheet and the signatures of the two reports.
#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include "../ImagensDoTeste.h"
#include "BoletimFixture.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "inpatient/surgery/bulletin/xBoletimAnestYOLT.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"

namespace boletimtest {
namespace {

// Checks what the bulletin window prints: the text of the anaesthesia sheet, taken from the
// preview or rendered directly, and the signature handed to the two report hooks. Each test starts
// from one bulletin whose anaesthetist is kMedico; its surgeon comes from the base fixture and is
// kOutroMedico. The hooks outlive the window, so a test puts in a lambda that captures its
// arguments, and teardown clears both and restores the images database before the base fixture is
// torn down.
class Impressos : public BoletimTest {
protected:
    void SetUp() override
    {
        // The base setup has to come first, because boletim() writes into the database it
        // prepares.
        BoletimTest::SetUp();
        numero = boletim(kAtendimento, {{"ANESTESISTA", kMedico}});
    }
    void TearDown() override
    {
        // The hooks hold lambdas that refer to locals of the test body, so they must not outlast
        // the test.
        GanchosBoletim().RelatorioMedico = nullptr;
        GanchosBoletim().RelatorioAnestesico = nullptr;
        imagens.restaura();
        BoletimTest::TearDown();
    }

    // Scanned signature rows of a professional in a fresh images database.
    void assinatura(int medico, const QString& nome, const QColor& cor)
    {
        db::Database& banco = imagens.instala(dir().filePath(QStringLiteral("imagens.fdb")));
        QImage figura(20, 10, QImage::Format_RGB32);
        figura.fill(cor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // QImage::save needs a device already open for writing; without this the row would get
        // empty bytes.
        buffer.open(QIODevice::WriteOnly);
        // PNG is lossless, so the fill colour survives storage and the tests can compare pixels
        // exactly.
        figura.save(&buffer, "PNG");
        // TIPO ties the image to its professional, "medicos" followed by the number, and NOME
        // tells the initials (RUBRICA) from the full signature (ASSINATURA).
        support::insertRow(banco, "IMAGENS", {{"TIPO", QString("medicos%1").arg(medico)}, {"NOME", nome}, {"IMAGEM", bytes},
                                              {"DATA", QDateTime::currentDateTime()}});
        banco.defaultTransaction().commitRetaining();
    }

    // The numbered drug lines of the sheet as printed.
    static QStringList linhasDeRemedio(const report::Document& d)
    {
        QStringList linhas;
        // Accepts a number and a dot, alone or followed by a space and text: "1." and "1. DROGA 1"
        // match, "1.5" does not.
        static const QRegularExpression numerada(QStringLiteral("^\\d+\\.( .*)?$"));
        for (const QString& t : d.texts())
            if (numerada.match(t).hasMatch())
                linhas << t;
        return linhas;
    }

    int numero = 0;
    cirurgiatest::ImagensDoTeste imagens;
};

TEST_F(Impressos, aSheetWithoutKitPrintsTheBareNumbers)
{
    report::Document documento;
    // The answer is registered before the click that opens the preview, and copies the document
    // out while that window still exists.
    modal->answer<report::PreviewWindow>([&](report::PreviewWindow& p) {
        documento = p.document();
        return 1;
    });
    mesa->BitBtn3Click();
    QStringList esperadas;
    // Without a kit the nineteen lines are still printed, from "1." to "19.", with nothing after
    // the dot.
    for (int i = 1; i <= 19; ++i)
        esperadas << QString("%1.").arg(i);
    EXPECT_EQ(linhasDeRemedio(documento), esperadas);
    const QString texto = documento.texts().join('\n');
    EXPECT_TRUE(texto.contains("FICHA DE ANESTESIA"));
    EXPECT_TRUE(texto.contains(QString("Data:") + agora().toString("dd/MM/yy")));
    EXPECT_TRUE(texto.contains(QString::number(kAtendimento)));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Convênio:")));
    EXPECT_TRUE(texto.contains("Anestesista"));
}

TEST_F(Impressos, aKitOfTwentyFivePrintsItsFirstNineteen)
{
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 9}, {"NOME", "KIT ANESTESIA"}, {"ATIVO", "S"}});
    // Twenty-five drugs, codes 101 to 125, are six more than the sheet has lines for.
    for (int i = 1; i <= 25; ++i) {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 100 + i}, {"A_NOME", QString("DROGA %1").arg(i)}});
        support::insertRow(db(), "PACOTE2", {{"PACOTE", 9}, {"CODIGO", 100 + i}, {"QUANTIDADE", 1}});
    }
    db().defaultTransaction().commitRetaining();
    TBoletimAnestYOLT ficha;
    // The sheet is rendered without the bulletin window; 9 is the PACOTE inserted above.
    ficha.Kit = 9;
    const QStringList linhas = linhasDeRemedio(ficha.render());
    // Stops the test on a wrong count, since the loop below indexes all nineteen lines.
    ASSERT_EQ(linhas.size(), 19);
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(linhas.at(i).startsWith(QString("%1. DROGA ").arg(i + 1))) << linhas.at(i).toStdString();
}

TEST_F(Impressos, theSurgeryReportCarriesTheSurgeonsInitialsNotTheAnaesthetists)
{
    // Blue belongs to the surgeon and red to the anaesthetist, so the colour of one pixel tells
    // whose image was printed.
    assinatura(kOutroMedico, "RUBRICA", Qt::blue);
    assinatura(kMedico, "RUBRICA", Qt::red);
    QString nome;
    QImage imagem;
    int impresso = 0;
    GanchosBoletim().RelatorioMedico = [&](int n, const QString& a, const QImage& i, bool) {
        impresso = n;
        nome = a;
        imagem = i;
    };
    // The question is queued before the click, because it is raised while the click is being
    // handled.
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                   ui::Button::Yes);
    mesa->w_CartaoClick();
    EXPECT_EQ(impresso, numero);
    EXPECT_EQ(nome, "RUBRICA");
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(imagem.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(mesa->w_Cartao->isEnabled());
}

TEST_F(Impressos, answeringNoPrintsWithoutSignature)
{
    assinatura(kMedico, "ASSINATURA", Qt::red);
    bool chamado = false;
    // Starts as a real image, so a null one at the end proves the hook was given none rather than
    // never being assigned.
    QImage imagem(1, 1, QImage::Format_RGB32);
    GanchosBoletim().RelatorioAnestesico = [&](int, const QImage& i, bool) {
        chamado = true;
        imagem = i;
    };
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                   ui::Button::No);
    mesa->BitBtn1Click();
    EXPECT_TRUE(chamado);
    EXPECT_TRUE(imagem.isNull());
}

TEST_F(Impressos, aProfessionalWithoutSignatureIsNotAsked)
{
    assinatura(kMedico, "ASSINATURA", Qt::red);   // the anaesthetist's, not the surgeon's
    // A non-empty start value shows that the hook ran and passed an empty name. No question is
    // queued, since the surgeon has no signature row.
    QString nome = "x";
    GanchosBoletim().RelatorioMedico = [&](int, const QString& a, const QImage&, bool) { nome = a; };
    mesa->w_CartaoClick();
    EXPECT_TRUE(nome.isEmpty());
}

TEST_F(Impressos, theAnaesthesiaReportTakesTheAnaesthetistsSignature)
{
    // Both professionals have a signature here, so green can only come from the anaesthetist's
    // row.
    assinatura(kMedico, "ASSINATURA", Qt::green);
    assinatura(kOutroMedico, "ASSINATURA", Qt::blue);
    QImage imagem;
    GanchosBoletim().RelatorioAnestesico = [&](int, const QImage& i, bool) { imagem = i; };
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                   ui::Button::Yes);
    mesa->BitBtn1Click();
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(imagem.pixelColor(1, 1), QColor(Qt::green));
}

}  // namespace
}  // namespace boletimtest
