// The printed nursing assessment (front and back, read back from the rendered pages)
// and the nursing-diagnosis print reached from the chart.
#include <QBuffer>
#include <algorithm>
#include <tuple>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include "CartaFixture.h"
#include "consultation/questionnaires/xFichaDiagnostico.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf.h"
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf1.h"
#include "inpatient/nursing/prints/xImpressosEnfermagem.h"
#include "inpatient/nursing/prints/xMarcasAvaliacaoEnf.h"
#include "inpatient/nursing/xQuadroProntuariosEnf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "consultation/questionnaires/xFrProntuario.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBGrid.h"

namespace {

using cartatest::CartaTest;

// Renders the nursing forms from stored rows and compares the text of their pages. Some tests fill
// a form directly from an assessment's index; others create the chart, select a row, click its
// print button and copy the document out of the scripted preview window. The print hooks, the
// questionnaire frame factory and the image database pointers are shared by the whole process, so
// a test that sets them does so before they are used and the teardown puts them back. The mark
// tables are checked apart, without a database.
class CartaImpressao : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    // The hooks outlive the fixture, so they are cleared even for tests that never set them. SGBD
    // gets its former pointers back only when imagensComRubrica replaced them; otherwise the saved
    // nulls would overwrite good ones. The test's own image database is destroyed last, when SGBD
    // no longer points to it.
    void TearDown() override
    {
        ImpressaoAvaliacaoEnf() = nullptr;
        ImpressaoDiagnosticoEnf() = nullptr;
        FabricaQuadroProntuarios() = nullptr;
        if (SGBD && imagens) {
            SGBD->Imagens = imagensAntes;
            SGBD->TransImagens = transImagensAntes;
        }
        CartaTest::TearDown();
        imagens.reset();
    }
    // Stores an assessment of the current attendance and returns its generated INDICE. Columns in
    // `mais` win over the defaults, because insert replaces an existing key: passing USER1 = 999
    // changes the author.
    int avaliacao(const QDateTime& quando, const QVariantMap& mais = {})
    {
        QVariantMap c{{"CODIGOCPS", codigocps}, {"DATAHORA", quando}, {"USER1", kUsuario}};
        for (auto it = mais.cbegin(); it != mais.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "AVALIACAOENF", c, "INDICE").toInt();
    }
    void escala(int tipo, const QDateTime& data, int resultado)
    {
        support::insertRow(db(), "PROTOCOLOSMEDICOS", {{"TIPO", tipo}, {"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente},
                                                       {"DATA", data}, {"DATA1", data}, {"USER1", kUsuario},
                                                       {"RESULTADO", resultado}});
    }
    // Renders the front page alone, without the chart. A wrong page count is only recorded as a
    // failure, so an empty document yields an empty string instead of an out-of-range page.
    QString frente(int indice)
    {
        TFicha_AvaliacaoEnf f;
        f.DefineAvaliacao(indice);
        const report::Document& d = f.render();
        EXPECT_EQ(d.pageCount(), 1);
        return d.pages.empty() ? QString() : d.pages.at(0).text();
    }
    // An images database with the professional's initials, as the installation's.
    void imagensComRubrica(int medico)
    {
        // The database is a copy of the images template inside the test's own folder, so the row
        // added below stays out of the template.
        const QString arquivo = dir().filePath("imagens.fdb");
        support::copyTemplate(support::schemaFolder("images"), arquivo);
        imagens = std::make_unique<db::Database>(QStringLiteral("Imagens"));
        imagens->setDatabaseName(arquivo);
        QImage rubrica(20, 10, QImage::Format_RGB32);
        rubrica.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        rubrica.save(&buffer, "JPEG");
        // The initials are found by a key built from the professional's number, \"medicos5\" for
        // kMedico, together with the name RUBRICA.
        support::insertRow(*imagens, "IMAGENS", {{"TIPO", QStringLiteral("medicos") + QString::number(medico)},
                                                 {"NOME", "RUBRICA"}, {"IMAGEM", bytes},
                                                 {"DATA", QDateTime::currentDateTime()}});
        // The former pointers must be saved before the next two lines replace them. Call this at
        // most once in a test: a second call would save the test's own database as the former one.
        imagensAntes = SGBD->Imagens;
        transImagensAntes = SGBD->TransImagens;
        SGBD->Imagens = imagens.get();
        SGBD->TransImagens = &imagens->defaultTransaction();
    }
    static QDate ontem() { return QDate::currentDate().addDays(-1); }

    std::unique_ptr<db::Database> imagens;
    db::Database* imagensAntes = nullptr;
    db::Transaction* transImagensAntes = nullptr;
};

TEST(MarcasAvaliacaoEnf, comoATabelaDaFicha)
{
    // Options that exclude each other share a set of labels. With PADRAO empty or out of the list,
    // as with \"9\", the options print unmarked, one to a label. With \"4\" the chosen option
    // moves up to PADRAO1 with its cross and PADRAO4 is left blank, so only the choice is printed.
    const struct {
        // Columns depend on each other. ELIMINACAOINTES \"2\" prints the days without evacuation
        // and silences the characteristics, although PASTOSA and MELENA are filled; with \"1\" the
        // same MELENA is joined to the PASTOSA text as \"Fecaloma, Melena\".
        QVariantMap linha;
        // A label does not always carry the name of the column that decides it. RESPVOLUME is
        // marked from VENTMECANICA, which also keeps FIO2EDIT blank while it is \"N\". Where
        // several flags compete for one label the first in order wins: SIBILOS before ESTERTORES,
        // AUSENTE before DIMINUIDO.
        const char* label;
        // Compared to the character, with spaces and separators: an empty row still gives \", \"
        // for PUPILAS, since the separator stands between the mark and the free text whether or
        // not they are filled.
        const char* texto;
    } casos[] = {
        {{}, "PADRAO1", "(   ) Eupneico"},
        {{}, "PADRAO5", "(   ) Ortopneico"},
        {{{"PADRAO", "4"}}, "PADRAO1", "( X ) Tarquipneico"},
        {{{"PADRAO", "4"}}, "PADRAO4", ""},
        {{{"PADRAO", "9"}}, "PADRAO2", "(   ) Dispneico"},
        {{{"PUPILAS", "2"}, {"PUPILASEDIT", "REAGENTES"}}, "PUPILAS", "( X ) Anisocóricas, REAGENTES"},
        {{}, "PUPILAS", ", "},
        {{{"PUPILAS", "3"}, {"PUPILAOUTROS", "PUNTIFORMES"}}, "PUPILAS", "( X ) Outros: PUNTIFORMES, "},
        {{{"ELIMINACAOINTES", "2"}, {"ELIMINACAOINTESEDIT", "3"}, {"PASTOSA", "1"}, {"MELENA", "S"}},
         "ELIMINACAOINTES", "Eliminação Intestinal: Ausente a 3 dias"},
        {{{"ELIMINACAOINTES", "2"}, {"ELIMINACAOINTESEDIT", "3"}, {"PASTOSA", "1"}, {"MELENA", "S"}}, "PASTOSA", ""},
        {{{"ELIMINACAOINTES", "1"}, {"PASTOSA", "2"}, {"MELENA", "S"}}, "PASTOSA", "Características: Fecaloma, Melena"},
        {{}, "ELIMINACAOINTES", "Eliminação Intestinal: "},
        {{}, "TRATOGENITO", "Avaliação do trato genito-urinário: "},
        {{{"TRATOGENITO", "4"}}, "TRATOGENITO", "Avaliação do trato genito-urinário: SVP (Sonda Vesical Permanência)"},
        {{{"ASPECTOURINA", "7"}, {"ASPECTOURINAEDIT", "TURVA"}}, "ASPECTOURINA", "Aspécto da urína: Outros TURVA"},
        {{}, "FOTORREACAO", ""},
        {{{"FOTOPRESENTE", "S"}, {"FOTODIMINUIDA", "S"}}, "FOTORREACAO", "Fotorreação:  Presente Diminuida"},
        {{{"CONFUSAO_MENTAL", "S"}}, "CONFUSAO_MENTAL", "(X) Confusão mental"},
        {{{"POI", "S"}}, "POI", "(X) Sedado"},
        {{{"ICTERICO", "S"}}, "ICTERICO", "( X ) Ictérico"},
        {{}, "EXANTEMA", "(   ) Petéquias"},
        {{{"HIDRATADO", "N"}}, "HIDRATADO", "( X ) Desidratado"},
        {{{"VENTMECANICA", "N"}, {"FIO2EDIT1", "40"}}, "FIO2EDIT", ""},
        {{{"VENTMECANICA", "S"}, {"FIO2EDIT1", "40"}, {"FIO2EDIT2", "5"}}, "FIO2EDIT", "40 5%"},
        {{{"VENTMECANICA", "S"}}, "RESPVOLUME", "( X ) Resp. Pressão"},
        {{{"RONCOS", "N"}, {"SIBILOS", "S"}, {"ESTERTORES", "S"}}, "RUIDOS", "( X ) Sibilos"},
        {{{"AUSENTE", "S"}, {"DIMINUIDO", "S"}}, "MURMURIO", "( X ) Ausente"},
        {{{"SECRECOES", "2"}}, "SECRECOES", "( X )Presente"},
        {{{"O2", "S"}, {"O2EDIT", "3"}}, "O2", "O2 Sob cateter nasal 3 l/min"},
        {{{"MASCARAVENTURI", "50"}}, "MASCARAVENTURI", "Mascara com Venturi:50%"},
        {{{"DIETAZERO", "3"}, {"DIETAVIAORAL", "S"}}, "DIETAZERO", "SNE, Estimulo via Oral"},
        {{{"EDEMALOCALEDIT", " MMII "}}, "EDEMALOCALEDIT", "Edema Local: MMII"},
        {{{"ELIMINACAOINTESTINAL", "3"}}, "ELIMINACAOINTESTINAL", "Forma de Evacuação: Colostomia"},
        {{}, "ELIMINACAOINTESTINAL", ""},
    };
    for (const auto& c : casos) {
        const QMap<QString, QString> m = MarcasAvaliacaoEnf(c.linha);
        // Checked apart from the text, because value() returns an empty string for a missing label
        // and the cases that expect \"\" would then pass without it.
        ASSERT_TRUE(m.contains(QString::fromLatin1(c.label))) << c.label;
        EXPECT_EQ(m.value(QString::fromLatin1(c.label)), QString::fromUtf8(c.texto)) << c.label;
    }
}

TEST(MarcasAvaliacaoEnf, riscoDeBroncoaspiracao)
{
    // A zero result and no result at all read the same, which is why a patient not yet scored
    // prints as without risk.
    EXPECT_EQ(RiscoBroncoaspiracao("0"), "Sem Risco");
    EXPECT_EQ(RiscoBroncoaspiracao(""), "Sem Risco");
    EXPECT_EQ(RiscoBroncoaspiracao("2"), "Com Risco");
}

TEST_F(CartaImpressao, semEscalaDoDiaZerosESemRisco)
{
    // The assessment is stored with no scale beside it and no bed movement, so the scores fall
    // back to 0 and the bed to the observation text rather than to blanks.
    const QString t = frente(avaliacao(QDateTime(ontem(), QTime(10, 0))));
    for (const char* e : {"GLASGOW: 0", "RASS: 0", "RAMSAY: 0", "MORSE: 0", "FUGULIN: 0", "NIX: 0", "NEWS: 0",
                          "MADDOX: 0", "BRADEN: 0", "Sem Risco", "Ala/Leito: Leito de Observação"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
}

TEST_F(CartaImpressao, escalaDoDiaEAMaisRecenteDoDia)
{
    // The scales are matched by calendar day, not by the hour of the assessment. NEWS has 3 at
    // 08:00, 5 at 23:59 and 9 at the next midnight: the 5 is printed, although it was taken after
    // the 10:00 assessment. The Glasgow result of 15 belongs to the day before, so that score
    // stays at 0.
    const int a = avaliacao(QDateTime(ontem(), QTime(10, 0)));
    escala(12, QDateTime(ontem(), QTime(8, 0)), 3);
    escala(12, QDateTime(ontem(), QTime(23, 59)), 5);
    escala(12, QDateTime(QDate::currentDate(), QTime(0, 0)), 9);   // the next day
    escala(22, QDateTime(ontem(), QTime(9, 0)), 1);
    escala(3, QDateTime(ontem().addDays(-1), QTime(9, 0)), 15);     // the day before
    const QString t = frente(a);
    EXPECT_TRUE(t.contains("NEWS: 5")) << t.toStdString();
    EXPECT_TRUE(t.contains("GLASGOW: 0"));
    EXPECT_TRUE(t.contains("Com Risco"));
}

TEST_F(CartaImpressao, leitoNoMomentoDaAvaliacao)
{
    support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "UTI ADULTO"}});
    for (const auto& [leito, nome] : {std::pair{10, "LEITO 01"}, std::pair{11, "LEITO 02"}})
        support::insertRow(db(), "LEITOS", {{"LEITO", leito}, {"A_GRUPO", 1}, {"A_NOME", nome}});
    const QDate d = ontem();
    // HORA keeps only a time of day, carried on the base date 30/12/1899, while DATA keeps the
    // day. The moment of a move comes from the two together.
    const QDateTime hora0(QDate(1899, 12, 30), QTime(8, 0)), hora1(QDate(1899, 12, 30), QTime(15, 0));
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"DATA", dia(d)}, {"HORA", hora0}, {"LEITO", 10}, {"A_ALA", 1}});
    // A move later on the assessment's day is not where the patient was assessed.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"DATA", dia(d)}, {"HORA", hora1}, {"LEITO", 11}, {"A_ALA", 1}});
    const QString t = frente(avaliacao(QDateTime(d, QTime(10, 0))));
    EXPECT_TRUE(t.contains("Ala/Leito: UTI ADULTO,LEITO 01")) << t.toStdString();
    // The same two moves seen from a later assessment: at 10:00 only the 08:00 move has happened
    // and the bed is 10, at 16:00 the 15:00 move counts too and the bed is 11.
    EXPECT_TRUE(frente(avaliacao(QDateTime(d, QTime(16, 0)))).contains("Ala/Leito: UTI ADULTO,LEITO 02"));
}

TEST_F(CartaImpressao, marcasImpressasNaFrente)
{
    const QString t = frente(avaliacao(QDateTime(ontem(), QTime(10, 0)),
                                       {{"PADRAO", "4"}, {"PUPILAS", "2"}, {"PUPILASEDIT", "REAGENTES"},
                                        {"ELIMINACAOINTES", "2"}, {"ELIMINACAOINTESEDIT", "3"}}));
    EXPECT_TRUE(t.contains("( X ) Tarquipneico"));
    // Once an option is chosen the others are not printed, so the absence of an unchosen one is
    // what proves the list was reduced.
    EXPECT_FALSE(t.contains("Eupneico"));
    EXPECT_TRUE(t.contains("( X ) Anisocóricas, REAGENTES"));
    EXPECT_TRUE(t.contains("Eliminação Intestinal: Ausente a 3 dias"));
    EXPECT_FALSE(t.contains("Características"));
    EXPECT_TRUE(t.contains("Paciente: JOSE DA SILVA"));
    EXPECT_TRUE(t.contains("Atendente: MARIA ENFERMEIRA")) << t.toStdString();
    EXPECT_TRUE(t.contains("Ficha_AvaliacaoEnf"));
}

TEST_F(CartaImpressao, frenteEVersoPelaCarta)
{
    LigaImpressosEnfermagem();
    // The back page prints these two columns of the author's user record, MATRICULA after
    // \"Coren:\" and FUNCAO after \"Função:\".
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MATRICULA = 123456, FUNCAO = 'ENFERMEIRA' WHERE CODIGO = :U"),
             {{"U", kUsuario}});
    // The initials belong to the professional linked to the logged user, who is also the author of
    // both assessments.
    imagensComRubrica(kMedico);
    avaliacao(QDateTime(ontem(), QTime(9, 0)), {{"CONTEUDO", "PACIENTE CALMO E ORIENTADO"}});
    const int posterior = avaliacao(QDateTime(ontem(), QTime(18, 0)), {{"CONTEUDO", "SEGUE ESTAVEL"}});
    criaCarta();
    carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
    carta->TabEnfermagem2()->setCurrentWidget(carta->Avaliacoes());
    carta->PageControl1Change();
    ASSERT_TRUE(carta->BotaoImprimirAvaliacao()->isEnabled());

    // The title depends on the place of the assessment in the stay: the earliest one is the
    // admission, a later one is an evolution. An index of 0 stands for the earliest, reached by
    // position instead of by key. Printing the later one first also shows that the reused forms
    // change title and text between prints.
    for (const auto& [indice, titulo, texto] :
         {std::tuple{posterior, "Evolução de Enfermagem", "SEGUE ESTAVEL"},
          std::tuple{0, "Admissão de Enfermagem", "PACIENTE CALMO E ORIENTADO"}}) {
        if (indice)
            ASSERT_TRUE(carta->AvaliacaoEnf->locate("INDICE", indice));
        else
            carta->AvaliacaoEnf->last();   // newest first: the last row is the first assessment
        report::Document visto;
        // The answer has to be in place before the click, because the preview opens as a modal
        // window. The document is copied inside the handler, while the window exists, and `visto`
        // starts empty on each turn so an earlier print cannot satisfy the checks.
        modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
            visto = w.document();
            return 0;
        });
        carta->BotaoImprimirAvaliacao()->click();
        ASSERT_EQ(visto.pageCount(), 2);
        const QString f = visto.pages.at(0).text(), v = visto.pages.at(1).text();
        EXPECT_TRUE(f.contains(QString::fromUtf8(titulo))) << f.toStdString();
        // The back's title contains the front's, so finding the title alone would not tell the
        // pages apart.
        EXPECT_FALSE(f.contains(" - Verso"));
        EXPECT_TRUE(f.contains(QString::number(codigocps)));
        EXPECT_TRUE(v.contains(QString::fromUtf8(titulo) + " - Verso")) << v.toStdString();
        EXPECT_TRUE(v.contains(QString::fromUtf8(texto)));
        EXPECT_TRUE(v.contains("MARIA ENFERMEIRA"));
        EXPECT_TRUE(v.contains("Coren: 123456"));
        EXPECT_TRUE(v.contains("Função: ENFERMEIRA"));
        EXPECT_TRUE(v.contains("Ficha_AvaliacaoEnf1"));
        EXPECT_FALSE(visto.pages.at(1).itemsNamed("Assinatura").empty());
    }
    // One pair of forms for the chart's life.
    EXPECT_EQ(carta->findChildren<ImpressosEnfermagem*>().size(), 1);
}

TEST_F(CartaImpressao, versoSemRubricaNemUsuario)
{
    TFicha_AvaliacaoEnf1 f;
    // The default author is replaced by 999, a user this test does not store, and no image
    // database is put in place. Name, registration and initials then have no source, yet the page
    // must still render.
    f.DefineAvaliacao(avaliacao(QDateTime(ontem(), QTime(9, 0)), {{"USER1", 999}}));
    const report::Document& d = f.render();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(f.Profissional->caption, "");
    EXPECT_FALSE(d.pages.at(0).contains("Coren:"));
    EXPECT_TRUE(f.Assinatura->image.isNull());
    EXPECT_TRUE(f.Assinatura->frame.any());   // the empty box to sign by hand
}

TEST_F(CartaImpressao, tituloDaInstalacao)
{
    parametro(QStringLiteral("InstTituloEscalaEnfermagem"), QStringLiteral("S"));
    // The installation's title replaces the one passed in and takes no suffix, so both sides read
    // the same. With the parameter cleared, the back goes back to the given title plus \" -
    // Verso\".
    EXPECT_EQ(TituloFichaAvaliacaoEnf("Admissão de Enfermagem", false), "Escala de Enfermagem");
    EXPECT_EQ(TituloFichaAvaliacaoEnf("Admissão de Enfermagem", true), "Escala de Enfermagem");
    limpaParametros();
    EXPECT_EQ(TituloFichaAvaliacaoEnf("Admissão de Enfermagem", true), "Admissão de Enfermagem - Verso");
}

TEST_F(CartaImpressao, diagnosticoPelaCarta)
{
    for (const auto& [id, nome] : {std::pair{501, "RISCO DE QUEDA"}, std::pair{502, "DOR AGUDA"}})
        support::insertRow(db(), "PRONTUARIO_GRUPO",
                           {{"ID_PRONT_GRUPO", id}, {"GRUPO_DESCRICAO", nome}, {"TIPO", "E"}, {"GRUPO_ATIVO", "S"}});
    // Group 503 hangs under 501 and holds the question. A print of diagnosis 501 therefore has to
    // take in the child group as well as the one named in the record.
    support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 503}, {"ID_PRONT_GRUPO_PAI", 501},
                                                  {"GRUPO_DESCRICAO", "FATORES"}, {"TIPO", "E"}});
    support::insertRow(db(), "PRONTUARIO_PERGUNTA", {{"ID_PRONT_PERG", 1}, {"PRONT_PERG_GRUPO", 503},
                                                     {"PRONT_PERG_DESCRICAO", "IDADE ACIMA DE 60"},
                                                     {"PRONT_PERG_TIPO", "T"}, {"PRONT_PERG_ORDEM", 1}});
    auto registro = [&](int grupo, int horas) {
        return support::insertRow(db(), "PRESC_ENF_NOVA",
                                  {{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico}, {"DIAGNOSTICO", grupo},
                                   {"DATAHORA", QDateTime::currentDateTime().addSecs(-3600 * horas)}},
                                  "INDICE")
            .toInt();
    };
    const int a = registro(501, 2);
    const int b = registro(502, 1);
    // PRONT_CPS holds the INDICE of the diagnosis record here, not the attendance, so the same
    // question can have one answer for each diagnosis.
    for (const auto& [dono, texto] : {std::pair{a, "SIM, 72 ANOS"}, std::pair{b, "NAO"}})
        support::insertRow(db(), "PRONTUARIO", {{"PRONT_CPS", dono}, {"ID_PRONT_PERG", 1}, {"PRONT_RESPOSTA", texto},
                                                {"USER1", kUsuario}});
    LigaImpressosEnfermagem();
    criaCarta();
    carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
    carta->TabEnfermagem2()->setCurrentWidget(carta->TabDiagnostico());
    carta->PageControl1Change();
    ASSERT_TRUE(carta->BotaoImprimirDiagnostico()->isEnabled());
    ASSERT_TRUE(carta->DiagnosticoEnf->locate("INDICE", a));

    const struct {
        bool todos;
        QList<int> grupos, donos;
        bool umaResposta;
    } casos[] = {{false, {501, 503}, {a}, true}, {true, {501, 502, 503}, {a, b}, false}};
    for (const auto& c : casos) {
        carta->Todos()->setChecked(c.todos);
        report::Document visto;
        modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
            visto = w.document();
            return 0;
        });
        carta->BotaoImprimirDiagnostico()->click();
        TFichaDiagnostico& f = ImpressosEnfermagem::Da(*carta).Diagnostico();
        // The lists are copied and sorted because only their contents matter here; the form's own
        // lists keep their order.
        QList<int> grupos = f.Grupos, donos = f.Diagnosticos;
        std::sort(grupos.begin(), grupos.end());
        std::sort(donos.begin(), donos.end());
        EXPECT_EQ(grupos, c.grupos) << c.todos;
        EXPECT_EQ(donos, c.donos) << c.todos;
        EXPECT_EQ(f.w_Titulo->caption, QString::fromUtf8("Diagnóstico de Enfermagem"));
        ASSERT_FALSE(visto.isEmpty());
        const QString t = visto.pages.at(0).text();
        EXPECT_TRUE(t.contains("SIM, 72 ANOS")) << t.toStdString();
        EXPECT_EQ(t.contains("NAO"), !c.umaResposta) << t.toStdString();
    }
}

TEST_F(CartaImpressao, quadroDoQuestionarioNaAbaDeDiagnostico)
{
    // Must be set before criaCarta(), since the frame is looked up on the finished chart right
    // afterwards. The lambda names its return type so that it yields the base pointer.
    FabricaQuadroProntuarios() = [](QWidget* parent) -> QuadroProntuarios* { return new QuadroProntuariosEnf(parent); };
    support::insertRow(db(), "PRONTUARIO_GRUPO",
                       {{"ID_PRONT_GRUPO", 501}, {"GRUPO_DESCRICAO", "RISCO DE QUEDA"}, {"TIPO", "E"}, {"GRUPO_ATIVO", "S"}});
    const int a = support::insertRow(db(), "PRESC_ENF_NOVA",
                                     {{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico}, {"DIAGNOSTICO", 501},
                                      {"DATAHORA", QDateTime::currentDateTime()}},
                                     "INDICE")
                      .toInt();
    criaCarta();
    auto* quadro = dynamic_cast<QuadroProntuariosEnf*>(carta->FrProntuarios1());
    ASSERT_NE(quadro, nullptr);
    carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
    carta->TabEnfermagem2()->setCurrentWidget(carta->TabDiagnostico());
    carta->PageControl1Change();
    ASSERT_TRUE(carta->DiagnosticoEnf->locate("INDICE", a));
    carta->CarregaDiagnostico();
    // The questionnaire is keyed by the diagnosis record, not by the attendance. The frame keeps
    // that key as a double, hence the conversion.
    EXPECT_EQ(quadro->FrProntuarios->Cps, double(a));
    EXPECT_EQ(quadro->chave(), a);
    EXPECT_TRUE(quadro->FrProntuarios->Panel1->isHidden());
}

}  // namespace
