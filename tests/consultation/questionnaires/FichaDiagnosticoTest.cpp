// The nursing-diagnosis print, read back from its rendered pages: the answers of the
// chosen diagnosis rows, the warning of a recent emergency, and the footer of the
// answers' author.
#include <QBuffer>
#include <QImage>

#include "QuestionariosFixture.h"
#include "consultation/questionnaires/xFichaDiagnostico.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Database.h"
#include "platform/report/Document.h"

namespace questionariostest {
namespace {

// The model group and its section are rows of one group table, so their numbers must differ. A
// print is given both of them, while the attendance number reaches the form apart, as CodigoCPS.
const int AtendimentoDiag = 600;
const int ModeloDiag = 90;
const int SecaoDiag = 91;

// Tests store answers with resposta, render them with imprime and look for whole texts or the
// author's picture in the result. SetUp leaves one patient, one attendance and two diagnosis rows
// of the same model, but no answers, so what prints depends on the rows each test adds.
class ImpressaoDiagnostico : public Questionarios {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because the folder, the database and the transaction
        // used below come from it.
        Questionarios::SetUp();
        const QString arquivo = dir().filePath("imagens.fdb");
        // The template is copied to this path before the connection is pointed at it, so the
        // insert into IMAGENS below finds a database with its tables.
        support::copyTemplate(support::schemaFolder("images"), arquivo);
        imagens = std::make_unique<db::Database>(QStringLiteral("Imagens"));
        imagens->setDatabaseName(arquivo);
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 9}, {"A_NOME", "JOANA TECNICA"}, {"ATIVO", "S"}}, {}, &transacao());
        grupo(ModeloDiag, "RISCO DE QUEDA", {}, 0, {{"TIPO", "E"}});
        grupo(SecaoDiag, "FATORES", ModeloDiag, 1);
        pergunta(1, SecaoDiag, "T", "IDADE ACIMA DE 60", 1);
        pergunta(2, SecaoDiag, "T", "USO DE SEDATIVOS", 2);
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 700}, {"A_NOME", "JOSE LIMA"}, {"ENDERECO", "RUA A"},
                                              {"NUMERO", "10"}, {"CIDADE", "SALVADOR"}},
                           {}, &transacao());
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", AtendimentoDiag}, {"CODIGOPAC", 700}, {"CODIGOPLA", 3},
                                          {"A_DATAFAT", QDateTime::currentDateTime()}},
                           {}, &transacao());
        // Both rows carry the same attendance and the same model, so INDICE alone tells them
        // apart. That is the number the tests pass to imprime and see printed as "Identificação".
        for (int indice : {1, 2})
            support::insertRow(db(), "PRESC_ENF_NOVA", {{"INDICE", indice}, {"CODIGOCPS", AtendimentoDiag},
                                                        {"DATAHORA", QDateTime::currentDateTime()},
                                                        {"A_MEDICOS", 40}, {"DIAGNOSTICO", ModeloDiag}},
                               {}, &transacao());
        // The picture is encoded as a real JPEG in memory, since temRubrica accepts only an image
        // that decodes to something not null.
        QImage rubrica(20, 10, QImage::Format_RGB32);
        rubrica.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        rubrica.save(&buffer, "JPEG");
        // The TIPO text ends in the user's code: "USUARIO9" is the row for user 9, inserted above
        // as JOANA TECNICA.
        support::insertRow(*imagens, "IMAGENS", {{"TIPO", "USUARIO9"}, {"NOME", "RUBRICA"}, {"IMAGEM", bytes},
                                                 {"DATA", QDateTime::currentDateTime()}});
    }

    void TearDown() override
    {
        // The form keeps plain pointers to the images database and to its transaction, so it has
        // to go before them. The base tears down its own part last.
        ficha.reset();
        imagens.reset();
        Questionarios::TearDown();
    }

    // The owner stored in PRONT_CPS is the INDICE of a diagnosis row (1 or 2) here, not the
    // attendance number 600.
    void resposta(int dono, int pergunta, const QVariant& texto, int autor)
    {
        support::insertRow(db(), "PRONTUARIO", {{"PRONT_CPS", dono}, {"ID_PRONT_PERG", pergunta},
                                                {"PRONT_RESPOSTA", texto}, {"USER1", autor}},
                           {}, &transacao());
    }

    // Each call builds a new form and destroys the previous one, so a document obtained earlier
    // must not be used after a second call.
    const report::Document& imprime(const QList<int>& diagnosticos)
    {
        ficha = std::make_unique<TFichaDiagnostico>();
        ficha->Titulo = "Diagnóstico de Enfermagem";
        ficha->CodigoCPS = AtendimentoDiag;
        ficha->Grupos = {ModeloDiag, SecaoDiag};
        ficha->Diagnosticos = diagnosticos;
        ficha->BancoImagens = imagens.get();
        ficha->TransacaoImagens = &imagens->defaultTransaction();
        return ficha->render();
    }

    // Joins the texts of the pages in page order, so a test need not know where a page breaks. A
    // contains() on the result matches a whole text, not a part of one.
    static QStringList textos(const report::Document& d)
    {
        QStringList t;
        for (const report::Page& p : d.pages)
            t << p.texts();
        return t;
    }

    // An item named "Assinatura" with an empty image does not count, so a footer that only
    // reserves the space for the rubric gives false.
    static bool temRubrica(const report::Document& d)
    {
        for (const report::Page& p : d.pages)
            for (const report::PictureItem* i : p.itemsOf<report::PictureItem>())
                if (i->name == "Assinatura" && !i->image.isNull())
                    return true;
        return false;
    }

    // Declared before the form, so that automatic destruction, which runs in reverse order, also
    // drops the form first.
    std::unique_ptr<db::Database> imagens;
    std::unique_ptr<TFichaDiagnostico> ficha;
};

TEST_F(ImpressaoDiagnostico, theAnswersOfTheChosenRowsPrintUnderTheirDiagnosis)
{
    resposta(1, 1, "SIM", 9);
    // Here the row exists with a null answer, which is a different case from having no row. The
    // question must be left out all the same.
    resposta(1, 2, QVariant(), 9);
    resposta(2, 1, "NAO", 9);
    const QStringList t = textos(imprime({1}));
    EXPECT_TRUE(t.contains("Diagnóstico de Enfermagem"));
    EXPECT_TRUE(t.contains("Identificação: 1"));
    EXPECT_TRUE(t.contains("RISCO DE QUEDA"));
    EXPECT_TRUE(t.contains("FATORES"));
    EXPECT_TRUE(t.contains("IDADE ACIMA DE 60"));
    EXPECT_TRUE(t.contains("SIM"));
    EXPECT_FALSE(t.contains("USO DE SEDATIVOS"));   // no answer
    EXPECT_FALSE(t.contains("Identificação: 2"));
    EXPECT_TRUE(t.contains("Endereço...: RUA A, 10 - SALVADOR"));
    // The attendance being printed is itself the patient's and dated today, so this also checks
    // that it does not raise the warning by its own presence.
    EXPECT_FALSE(t.contains("Atenção paciente já possui atendimento de emergência nos últimos 30 dias."));
}

TEST_F(ImpressaoDiagnostico, aRecentEmergencyOfThePatientIsWarned)
{
    // A second attendance of patient 700, ten days old and so inside the thirty days. It differs
    // from the fixture's own attendance in CODIGOPLA as well as in date.
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 601}, {"CODIGOPAC", 700}, {"CODIGOPLA", 2},
                                      {"A_DATAFAT", QDateTime::currentDateTime().addDays(-10)}},
                       {}, &transacao());
    resposta(1, 1, "SIM", 9);
    EXPECT_TRUE(textos(imprime({1})).contains("Atenção paciente já possui atendimento de emergência nos últimos 30 dias."));
}

TEST_F(ImpressaoDiagnostico, theFooterIsTheAuthorsAlsoWhenAnotherUserPrints)
{
    // User 9 is the single author, so the name has to come from that user's row and the picture
    // from the "USUARIO9" row.
    resposta(1, 1, "SIM", 9);
    const report::Document& d = imprime({1});
    EXPECT_TRUE(textos(d).contains("JOANA TECNICA"));
    EXPECT_FALSE(textos(d).contains("MARIA ENFERMEIRA"));
    EXPECT_TRUE(temRubrica(d));
}

TEST_F(ImpressaoDiagnostico, answersOfSeveralAuthorsCarryNobodysRubric)
{
    // Row 1 is answered by user 9 and row 2 by user 7. Printed together they have two authors, so
    // neither name nor the picture may appear, although user 9 has a stored rubric.
    resposta(1, 1, "SIM", 9);
    resposta(2, 1, "NAO", 7);
    const report::Document& d = imprime({1, 2});
    const QStringList t = textos(d);
    EXPECT_TRUE(t.contains("Identificação: 2"));
    EXPECT_FALSE(t.contains("JOANA TECNICA"));
    EXPECT_FALSE(t.contains("MARIA ENFERMEIRA"));
    EXPECT_FALSE(temRubrica(d));
}

}  // namespace
}  // namespace questionariostest
