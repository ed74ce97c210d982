// The exam request guide for the health plan and the public-health exam request of a
// prescription: what each reads for its attendance, read back from the pages.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "NotaMedFixture.h"
#include "core/xSGBD.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "fixtures/TemplateDatabase.h"
#include "inpatient/prescription/xGuiaAutoriza4.h"
#include "inpatient/prescription/xRel_SUS1.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace {

using notamedtest::NotaMedTest;

// Prints the health-plan guide and the public-health exam request from rows inserted by the tests,
// then compares the report objects and the text extracted from their PDFs with those rows. SetUp
// seeds the requesting and responsible doctors, guia() builds a fresh guide for an attendance, and
// pdf() exports a report and returns its text. Inserted rows are committed before a report reads
// them. Signature pictures go through a separate connection with its own transaction, so
// assinatura() commits them itself.
class GuiasExame : public NotaMedTest {
protected:
    QString configIni() const override { return support::imagesIniLine(dir().path()); }
    void SetUp() override
    {
        NotaMedTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so nothing is exported to a
        // directory that does not exist.
        ASSERT_TRUE(saida.isValid());
        // Both requesters carry number 1234 and differ in the state, so a lookup by number alone
        // could not satisfy the BA and SE cases together.
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", 1234}, {"UF", "BA"}, {"NOME", "DR SOLICITANTE BAIANO"}});
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", 1234}, {"UF", "SE"}, {"NOME", "DR SOLICITANTE SERGIPANO"}});
        // A requester whose council number is the attendance's professional code.
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", kMedico}, {"UF", "BA"}, {"NOME", "DR PELO CODIGO"}});
        // The doctor's code 44 and council number 4321 differ on purpose: the attendance names the
        // responsible by 4321, while the signature picture is filed under 44.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 44}, {"A_NOME", "DR RESPONSAVEL"}, {"A_CREMEB", "4321"},
                                             {"ATIVO", "S"}});
        db().defaultTransaction().commitRetaining();
    }
    // Both reports are destroyed before the base teardown; left to the member destructors, they
    // would outlive it.
    void TearDown() override
    {
        guia_.reset();
        rel_.reset();
        NotaMedTest::TearDown();
    }
    // Encodes a small JPEG in memory and files it under "medicos" plus the doctor's code, so
    // assinatura(44) stores it as "medicos44".
    void assinatura(int medico)
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(qRgb(0, 0, 255));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPEG");
        support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                           {{"TIPO", QStringLiteral("medicos%1").arg(medico)}, {"NOME", "ASSINATURA"}, {"CODIGO", "0001"},
                            {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                           QStringLiteral("NUMERO"));
        // The commit in guia() goes to the default transaction of db(), not to this one.
        SGBD->TransImagens->commitRetaining();
    }
    // Replaces the guide held by the fixture, so a reference returned by an earlier call dangles
    // after the next one.
    TGuiaAutoriza4& guia(int cps)
    {
        db().defaultTransaction().commitRetaining();
        guia_ = std::make_unique<TGuiaAutoriza4>();
        guia_->codigocps = cps;
        return *guia_;
    }
    QString pdf(TFichaAtendimentoBase& r)
    {
        const QString caminho = saida.filePath(QStringLiteral("guia.pdf"));
        // Without this, a failed export could leave the previous PDF in place and its text would
        // be read as the new one.
        QFile::remove(caminho);
        EXPECT_TRUE(r.ExportaPdf(caminho));
        // Collapsing runs of whitespace lets the tests search for phrases that the page layout
        // spreads over lines or gaps.
        return support::pdfText(caminho).simplified();
    }

    QTemporaryDir saida;
    std::unique_ptr<TGuiaAutoriza4> guia_;
    std::unique_ptr<TRel_SUS1> rel_;
};

// A requester found by number and state fills the name and "number / state"; number 777 matches no
// seeded row and leaves both fields empty, while the guide is still printed.
TEST_F(GuiasExame, theRequesterIsFoundByCouncilNumberAndState)
{
    const struct {
        const char* numero;
        const char* uf;
        const char* nome;
        const char* conselho;
    } casos[] = {{"1234", "BA", "DR SOLICITANTE BAIANO", "1234 / BA"},
                 {"1234", "SE", "DR SOLICITANTE SERGIPANO", "1234 / SE"},
                 {"777", "BA", "", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + "/" + c.uf);
        const int cps = atendimento(2, {{"SOLCREMEB", c.numero}, {"UFCREMEBSOL", c.uf}});
        TGuiaAutoriza4& g = guia(cps);
        const QString texto = pdf(g);
        EXPECT_EQ(g.campos.valor("SOLICITANTE"), c.nome);
        EXPECT_EQ(g.campos.valor("CREMEB"), c.conselho);
        // Every string contains the empty one, so for 777 this check would pass without proving
        // anything.
        if (*c.nome) {
            EXPECT_TRUE(texto.contains(QString::fromLatin1(c.nome))) << texto.toStdString();
        }
        // This name would appear if the lookup fell back to the attendance's professional code.
        EXPECT_FALSE(texto.contains("DR PELO CODIGO"));
        EXPECT_TRUE(texto.contains("GUIA DE AUTORIZA")) << texto.toStdString();
    }
}

TEST_F(GuiasExame, theRequestedProceduresOrAnEmptyArea)
{
    // No CPS6 row is inserted for this attendance. Its diagnosis is stored as a code, and the page
    // must show the description read from CID.
    const int vazio = atendimento(2, {{"A_CID", "J189"}});
    support::insertRow(db(), "CID", {{"CID10", "J189"}, {"DESCR", "PNEUMONIA NAO ESPECIFICADA"}});
    TGuiaAutoriza4& g = guia(vazio);
    const QString texto = pdf(g);
    EXPECT_TRUE(g.CPS6.isEmpty());
    EXPECT_EQ(g.document().pageCount(), 1);
    EXPECT_TRUE(texto.contains("Codigo dos Procedimento(s)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Uso Exclusivo do Convênio"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PNEUMONIA NAO ESPECIFICADA")) << texto.toStdString();

    const int cps = atendimento(2);
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"CODIGOAMB", "40301630"}, {"QTDE", 2}, {"PROCEDIMENTO", "HEMOGRAMA"}});
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"CODIGOAMB", "40302040"}, {"QTDE", 1}, {"PROCEDIMENTO", "GLICOSE"}});
    // This call destroys the first guide, so g must not be used from here on.
    TGuiaAutoriza4& h = guia(cps);
    const QString comItens = pdf(h);
    ASSERT_EQ(h.CPS6.size(), 2);
    // GLICOSE was inserted second and has the higher code, yet comes first: the list matches the
    // order of the names, not of insertion or of ascending codes.
    EXPECT_EQ(h.CPS6.at(0).nome, "GLICOSE");
    EXPECT_EQ(h.CPS6.at(1).quantidade, "2");
    EXPECT_TRUE(comItens.contains("40301630 HEMOGRAMA")) << comItens.toStdString();
}

// Prepara is called directly because the state of the picture is enough here and no PDF is needed.
// It returns true with or without a signature.
TEST_F(GuiasExame, theSignatureOnlyWithTheResponsiblesPicture)
{
    const int cps = atendimento(2, {{"RESPONSAVEL", "4321"}});
    EXPECT_TRUE(guia(cps).Prepara());
    EXPECT_FALSE(guia_->Assinatura->enabled);   // no picture stored

    // The same attendance is prepared again in a new guide, so the stored picture is the one thing
    // that changed.
    assinatura(44);
    EXPECT_TRUE(guia(cps).Prepara());
    EXPECT_TRUE(guia_->Assinatura->enabled);
    EXPECT_FALSE(guia_->Assinatura->image.isNull());

    // The picture of doctor 44 is still stored, but 9999 is not that doctor's council number, so
    // it must not be borrowed.
    const int ninguem = atendimento(2, {{"RESPONSAVEL", "9999"}});
    EXPECT_TRUE(guia(ninguem).Prepara());
    EXPECT_FALSE(guia_->Assinatura->enabled);
}

// The caller chooses the rows through a condition and its bound parameters; the first print of
// each pass keeps the default condition and binds just the prescription.
TEST_F(GuiasExame, theSusRequestListsTheRowsItsCallerChose)
{
    const int cps = atendimento(2);
    const int n = prescricao(cps);
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "40301630"}, {"TABELA", 5}, {"A_NOME", "HEMOGRAMA"},
                                          {"A_TIPO", "E"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 3}, {"A_CODAMB", "32010010"}, {"TABELA", 5}, {"A_NOME", "TORAX PA"},
                                          {"A_TIPO", "R"}});
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", n}, {"CODIGOAMB", "40301630"}, {"CODIGOSERV", 1},
                                          {"A_DATA1", QDateTime(QDate(2026, 3, 2), QTime(8, 0))}});
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", n}, {"CODIGOAMB", "32010010"}, {"CODIGOSERV", 3},
                                          {"A_DATA1", QDateTime(QDate(2026, 3, 3), QTime(8, 0))}});
    db().defaultTransaction().commitRetaining();
    for (const bool figuras : {false, true}) {
        SCOPED_TRACE(figuras);
        limpaParametrosNotaMed();
        // The setting is stored before the report is constructed, once for each value, and the
        // pictures must follow it.
        parametro("InstLogosSolicitacaoSUS", figuras ? "S" : "N");
        rel_ = std::make_unique<TRel_SUS1>();
        TRel_SUS1& r = *rel_;
        r.codigocps = cps;
        r.ParametrosCPS6 = {{"A_NOTAMED", n}};
        r.w_Nome->caption = "DR CARLOS";
        const QString todos = pdf(r);
        ASSERT_EQ(r.exames.size(), 2);
        // Rows come by code: 32010010, dated 3 March, precedes 40301630, dated 2 March. The date
        // field therefore ends up as 02/03/2026, although that is the earlier date.
        EXPECT_EQ(r.exames.at(0).codigo, "32010010");
        EXPECT_EQ(r.campos.valor("A_DATA1"), "02/03/2026");   // the last row by code
        EXPECT_TRUE(todos.contains("DR CARLOS")) << todos.toStdString();
        EXPECT_TRUE(todos.contains("TORAX PA")) << todos.toStdString();
        for (report::Picture* f : r.Figuras)
            EXPECT_EQ(f->enabled, figuras);

        // Narrowed by kind, bound; the print goes back to the whole prescription after.
        r.CondicaoCPS6 = "WHERE N3.A_NOTAMED = :A_NOTAMED AND S.A_TIPO = :TIPO";
        // Each placeholder of the condition needs its entry here. Kind "E" keeps HEMOGRAMA and
        // drops TORAX PA, which is of kind "R".
        r.ParametrosCPS6 = {{"A_NOTAMED", n}, {"TIPO", "E"}};
        const QString so = pdf(r);
        ASSERT_EQ(r.exames.size(), 1);
        EXPECT_EQ(r.exames.at(0).procedimento, "HEMOGRAMA");
        EXPECT_FALSE(so.contains("TORAX PA"));
        // The export restores the default condition, so a caller has to set its own again before
        // every narrowed print.
        EXPECT_EQ(r.CondicaoCPS6, TRel_SUS1::CondicaoPadraoCPS6());
    }
}

}  // namespace
