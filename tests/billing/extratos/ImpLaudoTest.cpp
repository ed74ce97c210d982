// The written exam report for fixture reports, read back from its captions and its pages.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "billing/extratos/xImpLaudo2.h"
#include "billing/extratos/xImprimeLaudo.h"
#include "billing/extratos/xLaudosDoAtendimento.h"
#include "core/xSGBD.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/CompositeReport.h"
#include "data/xDados.h"
#include "fixtures/Assinaturas.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/util/IniFile.h"
#include "printing/documents/xSaidaImpresso.h"

namespace implaudotest {
namespace {

// Prepares written exam reports from fixture rows and checks them in two ways: the captions and
// switches of the report object, and the text of its exported PDF. Workstation settings are
// written to the user's ini file, and Prepara is called again after a change so that they take
// effect. The later tests go through the extrato entries, which build the reports themselves and
// hand each one to a delivery callback, a PDF file, the output hook or a combined report. A
// derived fixture adds the image bank for the signatures.
constexpr int kConvenio = 10;

// Holds the rows that the reports refer to and the helpers that insert reports and their exams.
// Both helpers commit at once, so a report can be prepared straight after the call.
class ImpLaudo : public dadostest::ProgramaTest {
protected:
    ImpLaudo() : ProgramaTest(kConvenio) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 20}, {"A_NOME", "DR VINTE"}, {"ATIVO", "S"}, {"A_CREMEB", "1234"},
                                             {"UFCREMEB", "BA"}, {"TIPOCONSELHO", "CRM"}, {"TITULO", "RADIOLOGISTA"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"IDENTIDADE", "998877"},
                                              {"RGORGAO", "SSP"}, {"RGUF", "BA"}, {"NASC", dia(QDate(1980, 5, 17))}});
        // Patient 101 has neither identity nor birth date, which gives the tests a report whose
        // patient captions have nothing to show.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "PEDRO SOUZA"}});
        support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "ALA UM"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 11}, {"A_NOME", "L11"}, {"A_GRUPO", 1}, {"A_ATIVO", "S"}});
    }
    // A report of patient 100 by professional 20, dated 10/03/2026 and left on 12/03/2026.
    int laudo(const QVariantMap& colunas = {}, const QString& texto = QStringLiteral("TEXTO DO LAUDO"))
    {
        // Reports are numbered from 1 within each test, so 999 is free to stand for a report that
        // does not exist.
        const int codigo = ++ultimo_;
        support::insertRow(db(), "CPSLAUDO1",
                           junta({{"CODIGOCPS", codigo}, {"CODIGOPAC", 100}, {"CONVENIO", kConvenio}, {"MEDRESP", 20},
                                  {"A_DATAFAT", dia(QDate(2026, 3, 10))}, {"DATASAIDA", dia(QDate(2026, 3, 12))},
                                  {"NOMEMEDICO", "DR SOLICITA"}, {"SOLCREMEB", "5555"}, {"LAUDO", texto}},
                                 colunas));
        db().defaultTransaction().commitRetaining();
        return codigo;
    }
    void exame(int laudo, const QVariantMap& colunas)
    {
        // HORA is a time placed on 30/12/1899, the same day the bed moves use for their hour; with
        // no time given it is midnight.
        support::insertRow(db(), "CPSLAUDO2", junta({{"CODIGOCPS2", laudo}, {"DATA", dia(QDate(2026, 3, 10))},
                                                     {"HORA", dia(QDate(1899, 12, 30))}},
                                                    colunas));
        db().defaultTransaction().commitRetaining();
    }
    // A value stays in force for the rest of the test until it is written again, and settings add
    // up from call to call.
    void relatorios(const char* chave, const QString& valor)
    {
        IniUser->writeString(QStringLiteral("relatorios"), QString::fromLatin1(chave), valor);
    }
    QString pdf(TImpLaudo2& f)
    {
        // One file name serves all exports of a test; each overwrites the one before, so the text
        // is taken out immediately.
        const QString caminho = pasta.filePath(QStringLiteral("laudo.pdf"));
        f.exportPdf(caminho);
        return support::pdfText(caminho);
    }
    // Reads the caption as Prepara left it, without rendering a page.
    QString valor(TImpLaudo2& f, const char* nome) { return f.Valor(QString::fromLatin1(nome))->caption; }
    bool visivel(TImpLaudo2& f, const char* nome) { return f.Valor(QString::fromLatin1(nome))->enabled; }

    QTemporaryDir pasta;
    int ultimo_ = 0;
};

TEST_F(ImpLaudo, thePatientRequestAndSignatureBlocks)
{
    const int codigo = laudo();
    // The film count and the plate come from the exam row, not from the report's header.
    exame(codigo, {{"FILME", 2}, {"CHAPA", "RX77"}});
    TImpLaudo2 f;
    ASSERT_TRUE(f.Prepara(codigo));
    EXPECT_EQ(valor(f, "PACIENTE"), QStringLiteral("JOANA SILVA"));
    EXPECT_EQ(valor(f, "IDENTIDADE"), QStringLiteral("998877 - SSP BA"));
    EXPECT_EQ(valor(f, "IDADE_ROTULO"), QStringLiteral("Idade:"));
    EXPECT_EQ(valor(f, "FILMES"), QStringLiteral("N° DE FILMES: 2"));
    EXPECT_TRUE(visivel(f, "CHAPA"));
    EXPECT_EQ(valor(f, "SOLICITANTE_ROTULO"), QStringLiteral("Solicitante:"));
    EXPECT_EQ(valor(f, "DATAEXAME"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(valor(f, "w_Medico"), QStringLiteral("Dr(a). DR VINTE"));
    EXPECT_EQ(valor(f, "w_Titulo"), QStringLiteral("RADIOLOGISTA"));
    // The two council captions differ in a single blank after the colon. That blank tells in the
    // PDF which signature was printed: "CRM-BA:1234" closes the report, "CRM-BA: 1234" stands on
    // each page.
    EXPECT_EQ(valor(f, "w_Conselho"), QStringLiteral("CRM-BA:1234"));
    EXPECT_EQ(valor(f, "w_ConselhoPagina"), QStringLiteral("CRM-BA: 1234"));
    const QString texto = pdf(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório Médico")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TEXTO DO LAUDO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CRM-BA:1234")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CRM-BA: 1234")));

    // Without requester or professional the captions stay empty.
    const int outro = laudo({{"NOMEMEDICO", QVariant()}, {"MEDRESP", 99}, {"CODIGOPAC", 101}});
    // The same object is prepared again on purpose: captions left over from the first report would
    // show here. Professional 99 does not exist, patient 101 has no birth date and no exam was
    // inserted.
    ASSERT_TRUE(f.Prepara(outro));
    EXPECT_EQ(valor(f, "SOLICITANTE_ROTULO"), QString());
    EXPECT_FALSE(visivel(f, "DRA_ROTULO"));
    EXPECT_EQ(valor(f, "IDADE_ROTULO"), QString());
    EXPECT_EQ(valor(f, "FILMES"), QString());
    EXPECT_FALSE(visivel(f, "CHAPA"));
    for (const char* n : {"w_Medico", "w_Titulo", "w_Conselho", "w_MedicoPagina", "w_ConselhoPagina"})
        EXPECT_EQ(valor(f, n), QString()) << n;
    EXPECT_FALSE(f.Prepara(999));
}

TEST_F(ImpLaudo, thePerPageSignatureIsChosenAtEveryPrint)
{
    const int codigo = laudo();
    TImpLaudo2 f;
    // "1" moves the signature from the closing band to the one on each page. The two are checked
    // as opposites, so a report does not carry both or neither.
    relatorios("todapag", QStringLiteral("1"));
    f.Prepara(codigo);
    EXPECT_TRUE(f.QRBand1->enabled);
    EXPECT_FALSE(f.QRBand3->enabled);
    EXPECT_TRUE(pdf(f).contains(QStringLiteral("CRM-BA: 1234")));
    // The object is not rebuilt between the two calls, so Prepara has to switch both bands back
    // and not merely turn one on.
    relatorios("todapag", QStringLiteral("0"));
    f.Prepara(codigo);
    EXPECT_FALSE(f.QRBand1->enabled);
    EXPECT_TRUE(f.QRBand3->enabled);
}

TEST_F(ImpLaudo, rulesLogoFooterAndTitleFollowTheWorkstation)
{
    const int codigo = laudo();
    TImpLaudo2 f;
    struct Caso {
        const char* chave;
        QString valor;
        bool linhas, logo, rodape, titulo;
    };
    // The rows build on each other, because a setting stays written. The logo switched off in the
    // third row is therefore still off in the fourth and fifth, and the footer stays off in the
    // last.
    const Caso casos[] = {
        {"semlinha", QString(), false, true, true, true},
        {"semlinha", QStringLiteral("0"), true, true, true, true},
        {"logomarca", QStringLiteral("nao"), true, false, true, true},
        {"ImprimeRodape", QStringLiteral("nao"), true, false, false, true},
        {"titulo", QStringLiteral("0"), true, false, false, false},
    };
    for (const Caso& c : casos) {
        relatorios(c.chave, c.valor);
        f.Prepara(codigo);
        // The first control of the band stands for the rules in general.
        const auto* linha = f.ChildBand1->controls().front().get();
        EXPECT_EQ(linha->enabled, c.linhas) << c.chave;
        EXPECT_EQ(f.Titulo->control(QStringLiteral("Logo"))->enabled, c.logo) << c.chave;
        EXPECT_EQ(f.w_Rodape->enabled, c.rodape) << c.chave;
        // The title is suppressed by emptying its caption, unlike logo and footer, which are
        // disabled.
        EXPECT_EQ(valor(f, "TITULO").isEmpty(), !c.titulo) << c.chave;
    }
    // Without the logo the header starts at the left margin and the registration takes no room.
    EXPECT_LT(f.Valor(QStringLiteral("RAZAOSOCIAL"))->geometry.left(), 1.0);
}

TEST_F(ImpLaudo, theHeaderOnceOnALongReport)
{
    // With 220 numbered paragraphs the report is sure to need several pages, without the test
    // relying on an exact number.
    QString longo;
    for (int i = 1; i <= 220; ++i)
        longo += QStringLiteral("<p>LINHA %1 DO LAUDO</p>").arg(i);
    const int codigo = laudo({}, QStringLiteral("<html><body>") + longo + QStringLiteral("</body></html>"));
    TImpLaudo2 f;
    f.Prepara(codigo);
    const QString todas = pdf(f);
    ASSERT_GE(f.document().pageCount(), 3);
    // The heading appears once per page, so counting it in the text must give the page count.
    EXPECT_EQ(todas.count(QStringLiteral("Relatório Médico")), f.document().pageCount());
    relatorios("tituloumavez", QStringLiteral("1"));
    f.Prepara(codigo);
    const QString uma = pdf(f);
    EXPECT_GE(f.document().pageCount(), 3);
    // The heading comes down to one while the report keeps at least three pages, so the single
    // occurrence is not due to a shorter report.
    EXPECT_EQ(uma.count(QStringLiteral("Relatório Médico")), 1);
    EXPECT_EQ(uma.count(QStringLiteral("JOANA SILVA")), 1);
}

TEST_F(ImpLaudo, thePatientBlockOnlyOnTheFirstPage)
{
    QString longo;
    // Plain lines this time, not paragraphs of HTML, so the long text is also paged in its other
    // form.
    for (int i = 1; i <= 220; ++i)
        longo += QStringLiteral("LINHA %1 DO LAUDO\n").arg(i);
    const int codigo = laudo({}, longo);
    relatorios("dadospacientesoinicio", QStringLiteral("1"));
    TImpLaudo2 f;
    f.Prepara(codigo);
    const QString texto = pdf(f);
    ASSERT_GE(f.document().pageCount(), 2);
    // Patient block and heading are switched separately: the name is found once, yet the heading
    // is still on every page.
    EXPECT_EQ(texto.count(QStringLiteral("JOANA SILVA")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("Relatório Médico")), f.document().pageCount());
}

TEST_F(ImpLaudo, theExamDateOfAnInpatientOrigin)
{
    // The two attendances differ just in CODIGOPLA, 1 for the outpatient and 3 for the inpatient,
    // so any difference in the printed date comes from it.
    const int ambulatorio = insereAtendimento(100, 20, QDate(2026, 3, 1), {{"CODIGOPLA", 1}});
    const int internacao = insereAtendimento(100, 20, QDate(2026, 3, 1), {{"CODIGOPLA", 3}});
    db().defaultTransaction().commitRetaining();
    relatorios("dataexame", QStringLiteral("exame"));
    TImpLaudo2 f;
    // With this setting the inpatient's report shows the day of leaving, 12/03, and the
    // outpatient's keeps the report's own date, 10/03.
    for (auto [origem, data] : {std::pair{ambulatorio, "10/03/2026"}, std::pair{internacao, "12/03/2026"}}) {
        f.Prepara(laudo({{"NUMEROORIGEM", origem}}));
        EXPECT_EQ(valor(f, "DATAEXAME"), QString::fromLatin1(data)) << origem;
    }
    // Once the setting is cleared, the inpatient origin no longer matters and the report's own
    // date is used.
    relatorios("dataexame", QString());
    f.Prepara(laudo({{"NUMEROORIGEM", internacao}}));
    EXPECT_EQ(valor(f, "DATAEXAME"), QStringLiteral("10/03/2026"));
}

TEST_F(ImpLaudo, theBedIsTheStaysCurrentOne)
{
    const int estadia = insereAtendimento(100, 20, QDate(2026, 3, 1), {{"CODIGOPLA", 3}});
    const int semLeito = insereAtendimento(100, 20, QDate(2026, 3, 1), {{"CODIGOPLA", 3}});
    // The first move runs from the 1st to the 5th at 9:00 and the second begins at that same
    // moment, so the beds follow each other without a gap.
    const QDateTime inicio(QDate(2026, 3, 1), QTime(8, 0)), troca(QDate(2026, 3, 5), QTime(9, 0));
    // Inserts one move of a stay; a null end marks the move that is still open. The hour is stored
    // apart from the date, so it is taken from the same start.
    const auto movimento = [&](int cps, int leito, const QDateTime& de, const QVariant& ate) {
        support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", leito}, {"A_ALA", 1}, {"DATA", de},
                                            {"HORA", QDateTime(QDate(1899, 12, 30), de.time())}, {"DATAFIM", ate}});
    };
    // The open move has no end date: ordered by the end it came first and was missed.
    movimento(estadia, 11, troca, QVariant());
    // The closed move has bed 0. If it were taken for the current one, the report would show no
    // bed at all.
    movimento(estadia, 0, inicio, troca);
    movimento(semLeito, 0, inicio, QVariant());
    db().defaultTransaction().commitRetaining();
    TImpLaudo2 f;
    f.Prepara(laudo({{"NUMEROORIGEM", estadia}}));
    EXPECT_EQ(valor(f, "LEITO_ROTULO"), QStringLiteral("Ala/Leito.........:"));
    EXPECT_EQ(valor(f, "LEITO"), QStringLiteral("ALA UM,L11"));
    // The open move exists here but has bed 0, and then the label disappears together with the
    // value.
    f.Prepara(laudo({{"NUMEROORIGEM", semLeito}}));
    EXPECT_EQ(valor(f, "LEITO_ROTULO"), QString());
    EXPECT_EQ(valor(f, "LEITO"), QString());
}

TEST_F(ImpLaudo, oneFilePerReportAndTheSharedPatientStays)
{
    // The current patient is noted, or -1 when there is none, because building reports for 100 and
    // 101 could move the shared dataset that other screens read.
    const int paciente = Dados->Paciente->active() && !Dados->Paciente->isEmpty()
                             ? Dados->Paciente->field(QStringLiteral("CODIGOPAC")).asInteger()
                             : -1;
    const int a = laudo();
    const int b = laudo({{"CODIGOPAC", 101}});
    exame(b, {{"LAUDO", "TEXTO DO EXAME UM"}});
    exame(b, {{"LAUDO", "TEXTO DO EXAME DOIS"}});
    extrato::PedidoLaudo pedido;
    // The missing report 999 sits between two good ones to show that it is passed over without
    // ending the run or using up a number.
    pedido.impressoes = {{a, -1}, {999, -1}, {b, -1}};
    pedido.porExame = true;
    std::vector<QString> feitos;
    std::vector<int> ordens;
    // The callback receives ownership of the report, which is destroyed when it returns, so the
    // export has to happen here.
    pedido.entrega = [&](std::unique_ptr<TImpLaudo2> f, const extrato::ImpressaoLaudo& i, int ordem) {
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("laudo %1.pdf").arg(i.laudo));
        f->exportPdf(arquivo);
        feitos.push_back(arquivo);
        ordens.push_back(ordem);
        return true;
    };
    // Two of the three requests were delivered, and their numbers are 1 and 2 although the second
    // came third in the list.
    EXPECT_EQ(extrato::ImprimeLaudos(pedido), 2);
    ASSERT_EQ(feitos.size(), 2u);
    EXPECT_EQ(ordens, (std::vector<int>{1, 2}));
    EXPECT_TRUE(feitos[0].endsWith(QStringLiteral("/laudo %1.pdf").arg(a)));
    const QString segundo = support::pdfText(feitos[1]);
    EXPECT_TRUE(segundo.contains(QStringLiteral("PEDRO SOUZA")));
    EXPECT_TRUE(segundo.contains(QStringLiteral("TEXTO DO EXAME UM")));
    EXPECT_TRUE(segundo.contains(QStringLiteral("TEXTO DO EXAME DOIS")));
    // Once exams have texts of their own, those are printed in place of the header's text and not
    // in addition to it.
    EXPECT_FALSE(segundo.contains(QStringLiteral("TEXTO DO LAUDO")));
    const int depois = Dados->Paciente->active() && !Dados->Paciente->isEmpty()
                           ? Dados->Paciente->field(QStringLiteral("CODIGOPAC")).asInteger()
                           : -1;
    EXPECT_EQ(depois, paciente);
}

// A print that did not go out is not counted and does not take a number.
TEST_F(ImpLaudo, aPrintThatDidNotGoOutIsNotCounted)
{
    const int a = laudo();
    const int b = laudo();
    extrato::PedidoLaudo pedido;
    pedido.impressoes = {{a, -1}, {b, -1}, {a, -1}};
    std::vector<std::pair<int, int>> vistos;
    // Refuses report b. It was offered number 2, and since it did not go out, the next one is
    // offered 2 again: (a,1), (b,2), (a,2), with two counted.
    pedido.entrega = [&](std::unique_ptr<TImpLaudo2>, const extrato::ImpressaoLaudo& i, int ordem) {
        vistos.emplace_back(i.laudo, ordem);
        return i.laudo == a;
    };
    EXPECT_EQ(extrato::ImprimeLaudos(pedido), 2);
    EXPECT_EQ(vistos, (std::vector<std::pair<int, int>>{{a, 1}, {b, 2}, {a, 2}}));
}

// Runs the panel's print in both forms. By exam, the PDF must hold each exam's text once and not
// the header's; otherwise the header's report goes once to the output hook.
TEST_F(ImpLaudo, thePanelsPrintCarriesEveryTypedExamOnceOrTheHeadersReportOnce)
{
    const int codigo = laudo();
    exame(codigo, {{"LAUDO", "TEXTO DO EXAME UM"}});
    exame(codigo, {{"LAUDO", "TEXTO DO EXAME DOIS"}});
    PedidoImpLaudo pedido;
    pedido.codigocps = codigo;
    pedido.porExame = true;
    pedido.arquivoPdf = pasta.filePath(QStringLiteral("anexo.pdf"));
    ASSERT_TRUE(extrato::ImprimeLaudoDoPainel(pedido));
    const QString porExame = support::pdfText(pedido.arquivoPdf);
    EXPECT_EQ(porExame.count(QStringLiteral("TEXTO DO EXAME UM")), 1);
    EXPECT_EQ(porExame.count(QStringLiteral("TEXTO DO EXAME DOIS")), 1);
    EXPECT_FALSE(porExame.contains(QStringLiteral("TEXTO DO LAUDO")));

    pedido.porExame = false;
    // With the file name cleared the print goes to SaidaImpresso instead of to a PDF file.
    pedido.arquivoPdf.clear();
    pedido.direto = true;
    QString textos;
    // Both flags start opposite to what is expected, so a hook that was not called would fail the
    // test.
    bool direto = false, comAssinatura = true;
    const auto antes = SaidaImpresso();
    SaidaImpresso() = [&](report::Report& r, bool d) {
        const QString caminho = pasta.filePath(QStringLiteral("impresso.pdf"));
        r.exportPdf(caminho);
        textos = support::pdfText(caminho);
        direto = d;
        // The cast to a reference throws if the entry sends another kind of report, so the
        // signature is read from the right type.
        comAssinatura = dynamic_cast<TImpLaudo2&>(r).Assinatura->enabled;
    };
    const bool feito = extrato::ImprimeLaudoDoPainel(pedido);
    // Restored before the assertion: a failing ASSERT leaves the test at once, and the hook refers
    // to local variables.
    SaidaImpresso() = antes;
    ASSERT_TRUE(feito);
    EXPECT_TRUE(direto);
    EXPECT_FALSE(comAssinatura);
    EXPECT_EQ(textos.count(QStringLiteral("TEXTO DO LAUDO")), 1);
    // For a report that does not exist the entry answers false.
    pedido.codigocps = 999;
    EXPECT_FALSE(extrato::ImprimeLaudoDoPainel(pedido));
}

// The record's "Laudo": one output per exam of the attendance's first report; by exam, an
// exam without text is skipped and the files are numbered without a gap.
TEST_F(ImpLaudo, attendanceReportsNumberedByExam)
{
    // Number 700 has no attendance row of its own; the reports are found through NUMEROORIGEM.
    const int codigo = laudo({{"NUMEROORIGEM", 700}});
    exame(codigo, {{"LAUDO", "PRIMEIRO EXAME"}});
    // The empty text lies between two filled ones, so a numbering that counted it would give the
    // third exam the number 3.
    exame(codigo, {{"LAUDO", ""}});
    exame(codigo, {{"LAUDO", "TERCEIRO EXAME"}});
    SaidaProntuario saida;
    saida.pastaPdf = pasta.path();
    EXPECT_EQ(extrato::LaudosDoAtendimento(700, saida, true), 2);
    // The files go into a folder named after the attendance, under the one given.
    const QDir dir(pasta.filePath(QStringLiteral("prontuario_700")));
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name), (QStringList{"laudo 1.pdf", "laudo 2.pdf"}));
    // File 2 must hold the third exam. The opposite check rules out a file that repeats the first
    // or gathers them all.
    EXPECT_TRUE(support::pdfText(dir.filePath(QStringLiteral("laudo 2.pdf"))).contains(QStringLiteral("TERCEIRO EXAME")));
    EXPECT_FALSE(support::pdfText(dir.filePath(QStringLiteral("laudo 2.pdf"))).contains(QStringLiteral("PRIMEIRO EXAME")));
    RelatorioCombinadoProntuario combinado;
    // When not split by exam, the exam without text counts as well, which makes three. They are
    // added to the combined report, which has to outlive the call.
    EXPECT_EQ(extrato::LaudosDoAtendimento(700, SaidaProntuario{&combinado, {}}, false), 3);
    EXPECT_EQ(combinado.composto.reports().size(), 3u);
    EXPECT_EQ(extrato::LaudosDoAtendimento(701, saida, true), 0);
}

// Adds a configuration line that places the image bank in the test's own directory, so that
// signatures can be stored and read there.
class ImpLaudoComImagens : public ImpLaudo {
protected:
    QString configIni() const override { return support::imagesIniLine(dir().path()); }
    // The scanned signature of professional 20 in the image bank.
    void assinaturaDoVinte()
    {
        support::insereAssinatura(*SGBD->Imagens, 20);
        // The image bank has its own transaction, which the commits on the main database do not
        // cover.
        SGBD->TransImagens->commitRetaining();
    }
};

// Whose signature a report carries: by default its own professional's, read from the
// image bank; a caller's picture replaces it, and a null one turns the picture off.
TEST_F(ImpLaudoComImagens, theSignatureIsTheReportsProfessionalsUnlessTheCallerGivesOne)
{
    assinaturaDoVinte();
    QImage dada(4, 4, QImage::Format_RGB32);
    dada.fill(Qt::red);
    // Three ways to ask for a signature: leaving the request untouched, giving a null picture, and
    // giving a real one. The first two must not be confused, since a null picture means "none" and
    // not "look it up".
    enum class Fonte { DoLaudo, Nula, Dada };
    struct Caso {
        Fonte fonte;
        int medresp;
        bool ligada;
        bool daDada;
    };
    const Caso casos[] = {
        {Fonte::DoLaudo, 20, true, false},   // the professional's stored signature
        {Fonte::DoLaudo, 21, false, false},  // none stored: off
        {Fonte::Nula, 20, false, false},     // the caller read none
        {Fonte::Dada, 21, true, true},       // the caller's picture
    };
    // Professional 21 exists but has no stored signature, so that case tests the missing picture
    // and not a missing professional.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DR VINTE E UM"}, {"ATIVO", "S"}});
    for (const Caso& c : casos) {
        const int codigo = laudo({{"MEDRESP", c.medresp}});
        extrato::PedidoLaudo pedido;
        pedido.impressoes = {{codigo, -1}};
        if (c.fonte == Fonte::Nula)
            pedido.assinatura = QImage();
        else if (c.fonte == Fonte::Dada)
            pedido.assinatura = dada;
        // Starts as the opposite of the expected value, so the comparison cannot pass without the
        // delivery having set it.
        bool ligada = !c.ligada;
        QImage vista;
        pedido.entrega = [&](std::unique_ptr<TImpLaudo2> f, const extrato::ImpressaoLaudo&, int) {
            ligada = f->Assinatura->enabled;
            // The picture is copied out because the report is gone once the callback returns.
            vista = f->Assinatura->image;
            return true;
        };
        ASSERT_EQ(extrato::ImprimeLaudos(pedido), 1);
        EXPECT_EQ(ligada, c.ligada) << int(c.fonte) << " " << c.medresp;
        // The switch and the picture must agree: an enabled signature has an image and a disabled
        // one has none.
        EXPECT_EQ(!vista.isNull(), c.ligada) << int(c.fonte) << " " << c.medresp;
        if (c.daDada) {
            EXPECT_EQ(vista, dada);
        }
    }
    EXPECT_TRUE(extrato::AssinaturaDoLaudo(999).isNull());   // no such report
}

}  // namespace
}  // namespace implaudotest
