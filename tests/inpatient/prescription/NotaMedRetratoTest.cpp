// The portrait layout printed from the prescription window: on installations of type "4"
// or with "Prescrição Retrato - UTI" ticked it replaces the sheet, at most once per click,
// with its hour captions as the box asks, and it is the PDF that signing writes.
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "NotaMedFixture.h"
#include "printing/prescriptions/xFicha_Prescricao.h"
#include "printing/prescriptions/xRelPrescricaoRetrato.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "inpatient/prescription/xImpressaoNotaMed.h"
#include "inpatient/prescription/xReceitaA4_Controlados.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Picture.h"

namespace notamedtest {

// Drives the form's print and sign commands with the output points replaced by recorders, then
// checks which layout came out and with which options. SetUp puts lambdas in the shared hooks: the
// sheet is only counted, while the portrait is also rendered and its flags and first-page text are
// kept in the fixture's fields. A test inserts its rows and sets the installation type, opens the
// window, locates the prescription, runs the command and reads those fields. The hooks capture the
// fixture, so TearDown must empty them before it goes away.
class NotaMedRetrato : public NotaMedTest {
protected:
    // The image bank, for the prescriber's initials.
    QString configIni() const override { return support::imagesIniLine(dir().path()); }
    void SetUp() override
    {
        NotaMedTest::SetUp();
        SaidaFichaPrescricao() = [this](TFicha_Prescricao&, bool) { ++fichas; };
        SaidaRetratoPrescricao() = [this](TRelPrescricaoRetrato& rel, bool direto) {
            ++retratos;
            diretos << direto;
            semHoras << rel.desativahora;
            assinadas << rel.Assinatura->enabled;
            // render() runs in the condition, before document() is read, and a report without
            // pages leaves an empty text instead of calling front() on an empty list.
            texto = rel.render().pageCount() ? rel.document().pages.front().text() : QString();
        };
        // Answers yes in the lock's place, so that a print here brings up none of the lock's
        // questions.
        TravaPrescricaoAoImprimir() = [](TCad_NotaMed&, bool) { return true; };
        AbrePaginaAssinador() = [this](const QUrl&) { ++paginas; };
        SaidaReceitaControlados() = [](TReceitaA4_Controlados&) {};
    }
    void TearDown() override
    {
        // These lambdas hold this fixture's address; one left behind would write into a destroyed
        // object when a later test prints.
        SaidaFichaPrescricao() = nullptr;
        SaidaRetratoPrescricao() = nullptr;
        TravaPrescricaoAoImprimir() = nullptr;
        AbrePaginaAssinador() = nullptr;
        SaidaReceitaControlados() = nullptr;
        NotaMedTest::TearDown();
    }
    int prescricaoComItem(int cps)
    {
        const int p = prescricao(cps, {{"IMPRESSO", "S"}});
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", p}, {"A_KITS", 10}, {"MEDICAMENT", "DIPIRONA"},
                                              {"POSOLOGIA", "6/6H"}, {"QUANTIDADE", 1}, {"PARCELA", 1}});
        return p;
    }
    int fichas = 0, retratos = 0, paginas = 0;
    // One entry per portrait output, in the order of the prints, so comparing a whole list checks
    // both the number of outputs and their values.
    QList<bool> diretos, semHoras, assinadas;
    QString texto;
};

TEST_F(NotaMedRetrato, portraitReplacesTheSheetOncePerClick)
{
    // The two ticked cases set the direct and hour boxes the opposite way round, so flags swapped
    // on their way to the report would fail both.
    const struct {
        const char* tipoEmpresa;
        bool retrato, direto, semTopicos;
    } casos[] = {
        {"4", false, false, false},
        {"1", true, true, false},
        {"1", true, false, true},
    };
    const int cps = atendimento(3);
    const int p = prescricaoComItem(cps);
    for (const auto& c : casos) {
        empresa({{"TIPOEMPRESA", c.tipoEmpresa}});
        abre(cps);
        form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
        form->CheckRetratoUTI()->setChecked(c.retrato);
        form->DiretoImpressora()->setChecked(c.direto);
        form->CheckTirarTopicos()->setChecked(c.semTopicos);
        // The recorders add up over the cases and start again here; texto is not cleared, as each
        // portrait output overwrites it.
        fichas = retratos = 0;
        diretos.clear();
        semHoras.clear();
        // Dated today, printed and needing no lock: both print steps would run.
        ImprimePrescricaoNotaMed(*form);
        EXPECT_EQ(fichas, 0) << c.tipoEmpresa << c.retrato;
        EXPECT_EQ(retratos, 1) << c.tipoEmpresa << c.retrato;
        EXPECT_EQ(diretos, QList<bool>{c.direto});
        EXPECT_EQ(semHoras, QList<bool>{c.semTopicos});
        EXPECT_TRUE(texto.contains(QStringLiteral("DIPIRONA"))) << texto.toStdString();
        // Holds for the first case too, where the box was unticked just before the print: on type
        // "4" the box must end up ticked.
        EXPECT_TRUE(form->CheckRetratoUTI()->isChecked());
    }
    // Unticked on an ordinary installation: the sheet again.
    form->CheckRetratoUTI()->setChecked(false);
    fichas = retratos = 0;
    ImprimePrescricaoNotaMed(*form);
    EXPECT_EQ(fichas, 1);
    EXPECT_EQ(retratos, 0);
}

TEST_F(NotaMedRetrato, signingOnAPortraitInstallationWritesThePortraitPdf)
{
    QTemporaryDir raiz, assinados;
    parametro(QStringLiteral("pasta_prontuario"), raiz.path());
    parametro(QStringLiteral("pasta_prontuario_assinado"), assinados.path());
    empresa({{"TIPOEMPRESA", "4"}});
    const int cps = atendimento(3);
    const int p = prescricaoComItem(cps);
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    AssinaPrescricaoNotaMed(*form);
    // The attendance names the folder and the prescription the file: attendance 12 and
    // prescription 5 give prontuario_12/prescricao_5.pdf.
    const QString pdf = QDir(raiz.path()).filePath(QStringLiteral("prontuario_%1/prescricao_%2.pdf").arg(cps).arg(p));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString lido = support::pdfText(pdf);
    // The report's name in the text tells the portrait from the sheet, since the drug alone could
    // come from either.
    EXPECT_TRUE(lido.contains(QStringLiteral("RelPrescricaoRetrato"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(QStringLiteral("DIPIRONA")));
    // Signing writes its file without passing through the print outputs, so both counters stay at
    // zero.
    EXPECT_EQ(retratos, 0);
    EXPECT_EQ(fichas, 0);
    EXPECT_EQ(paginas, 1);
}

}  // namespace notamedtest

namespace notamedtest {

TEST_F(NotaMedRetrato, prescribersInitialsOfferedWhenPrintsAreSigned)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    // The picture goes to the image bank through its own connection, under the prescriber's key in
    // TIPO, and is committed on that bank's transaction.
    support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                       {{"TIPO", QStringLiteral("medicos%1").arg(kMedico)}, {"NOME", "RUBRICA"}, {"CODIGO", "0001"},
                        {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                       QStringLiteral("NUMERO"));
    SGBD->TransImagens->commitRetaining();
    empresa({{"TIPOEMPRESA", "4"}});
    const int cps = atendimento(3);
    const int p = prescricaoComItem(cps);
    abre(cps);
    form->NotaMed->locate(QStringLiteral("A_NOTAMED"), p);
    // Not offered unless the installation signs its prints.
    ImprimePrescricaoNotaMed(*form);
    // Set with the window already open: the next print must take the new value without the form
    // being opened again.
    parametro(QStringLiteral("PrescricaoDigital"), QStringLiteral("S"));
    for (ui::Button resposta : {ui::Button::Yes, ui::Button::No}) {
        dialogs.expect(ui::Information, "Deseja adicionar a assinatura digitalizada do médico no prontuário?", resposta);
        ImprimePrescricaoNotaMed(*form);
        dialogs.verify();
    }
    // Three prints: the one before the parameter was set, then the answers Yes and No.
    EXPECT_EQ(assinadas, (QList<bool>{false, true, false}));
}

}  // namespace notamedtest
