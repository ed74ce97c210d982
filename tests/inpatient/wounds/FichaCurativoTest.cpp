// The wound-dressing print: header, lesion blocks with the pictures beside the first, the
// dressing lines in their boxes, the age, the last change and the footer's professional.
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/wounds/xCurativosTexto.h"
#include "inpatient/wounds/xFicha_Curativo.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace {

// Each test starts from one record without lesions, adds rows with lesao(), calls imprime() and
// then inspects the rendered document or the captions of the form.
class FichaCurativo : public dadostest::ProgramaTest {
protected:
    FichaCurativo() : ProgramaTest(1) {}

    // The three inserts form a chain and must keep this order: the patient's key goes into CPS1,
    // and the key of CPS1 goes into the wound record.
    void preparaBanco() override
    {
        codigopac = support::insertRow(db(), "PACIENTE",
                                       {{"A_NOME", "MARIA DAS DORES"}, {"NASC", dia(QDate(1980, 5, 17))}, {"SEXO", "F"},
                                        {"CONVENIO", 1}},
                                       "CODIGOPAC")
                        .toInt();
        // Tests look for values set here in the print: NASC returns as 17/05/1980, and DATAUSER2
        // of the record below as 04/03/2026 14:15:00.
        codigocps = support::insertRow(db(), "CPS1",
                                       {{"CODIGOPAC", codigopac}, {"CODIGOPLA", 3}, {"CONVENIO", 1},
                                        {"A_DATAFAT", dia(QDate(2026, 3, 1))}, {"FATURA", 0}},
                                       "CODIGOCPS")
                        .toInt();
        // Started before the patient's birthday of 2026: 45 years then.
        pele = support::insertRow(db(), "PELEGRUPO_INFO",
                                  {{"CODIGOCPS", codigocps},
                                   {"DATA", QDateTime(QDate(2026, 3, 2), QTime(9, 30))},
                                   {"DATAUSER2", QDateTime(QDate(2026, 3, 4), QTime(14, 15))}},
                                  "INDICE")
                   .toInt();
    }

    void lesao(int parte, const QVariantMap& colunas)
    {
        // Works on a copy because the argument is const. The two keys go in last, so they replace
        // any PELE or PARTEDOCORPO the caller may have passed.
        QVariantMap c = colunas;
        c.insert("PELE", pele);
        c.insert("PARTEDOCORPO", parte);
        support::insertRow(db(), "PELEGRUPO", c);
    }

    // One flat colour lets a single pixel tell which picture was printed. The fill is needed
    // because a new QImage has undefined contents.
    static QImage figura(QColor cor)
    {
        QImage i(40, 80, QImage::Format_RGB32);
        i.fill(cor);
        return i;
    }

    // The dressing lines have to be rebuilt from the lesion rows before the form is prepared, or
    // the print would lack what lesao() has just added. Each call replaces ficha, so read captions
    // from the latest form and don't keep a document reference across two calls.
    const report::Document& imprime()
    {
        ReconstroiTextosCurativo(db(), *Dados->conexoes().TransFatura, pele);
        ficha = std::make_unique<TFicha_Curativo>();
        ficha->Prepara(pele, "ALA B", "LEITO 12", figura(Qt::red), figura(Qt::blue));
        return ficha->render();
    }

    // Picks the page items that hold a picture and carry the given name. The pointers lead into
    // the page's own items, so they last no longer than the document.
    static std::vector<const report::PictureItem*> figuras(const report::Page& p, const QString& nome)
    {
        std::vector<const report::PictureItem*> r;
        for (const auto& item : p.items)
            if (const auto* f = std::get_if<report::PictureItem>(&item); f && f->name == nome)
                r.push_back(f);
        return r;
    }

    // Matches the whole text of an item, not a part of it, and returns the hits in page order, so
    // front() is the earliest one in the document.
    static std::vector<const report::TextItem*> textos(const report::Document& d, const QString& texto)
    {
        std::vector<const report::TextItem*> r;
        for (const auto& p : d.pages)
            for (const auto& item : p.items)
                if (const auto* t = std::get_if<report::TextItem>(&item); t && t->text == texto)
                    r.push_back(t);
        return r;
    }

    // The line break after each page keeps the last words of one page from joining the first of
    // the next and giving a false match.
    static QString todoTexto(const report::Document& d)
    {
        QString r;
        for (const auto& p : d.pages)
            r += p.text() + "\n";
        return r;
    }

    int codigopac = 0, codigocps = 0, pele = 0;
    // Held by the fixture so that the form is still there after imprime() returns, for reading
    // captions and exporting the PDF.
    std::unique_ptr<TFicha_Curativo> ficha;
};

TEST_F(FichaCurativo, duasLesoesComAsFigurasAoLadoDaPrimeira)
{
    // LARGURA is left out, so the expected measures line starts at Comprimento. Of the two lesions
    // this one comes first, and the pictures belong beside it.
    lesao(24, {{"TLQUEIMADURA", "S"}, {"GRAU_QUEIMADURA", "1"}, {"ETIOLOGIA", "1"}, {"COMPRIMENTO", "4"},
               {"PROFUNDIDADE", "1"}, {"BORDAFIXA", "S"}, {"TIPOBORDA", "R"}, {"COLORVER", "S"},
               {"OCINDCULTFERIDA", "S"}, {"HIDROGEL", "1"}});
    lesao(79, {{"TLTRAUMATICA", "S"}, {"TIPOLESAO", "1"}, {"TRAUMATICA", "2"}, {"SLSOROFISI", "S"}});
    const report::Document& d = imprime();
    ASSERT_GE(d.pageCount(), 1);
    EXPECT_EQ(d.pages.front().orientation, report::Orientation::Landscape);

    // Counted over all pages: two lesions must still give one front and one back picture in the
    // whole print, not a pair per lesion.
    int frentes = 0, costas = 0;
    for (const auto& p : d.pages) {
        frentes += int(figuras(p, "QRImage1").size());
        costas += int(figuras(p, "QRImage2").size());
    }
    EXPECT_EQ(frentes, 1);
    EXPECT_EQ(costas, 1);
    const auto frente = figuras(d.pages.front(), "QRImage1");
    ASSERT_EQ(frente.size(), 1u);
    // Red was passed as the first image and blue as the second, so a red pixel shows that QRImage1
    // received the front picture.
    EXPECT_EQ(frente.front()->image.pixelColor(0, 0), QColor(Qt::red));
    // Above the lesion's band: into the title band beside the ward and bed box.
    const auto caption = textos(d, "Região Toràcica anterior superior direita (24)");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_LT(frente.front()->box.top(), caption.front()->box.top());
    // The picture is taller than the 200 of the first lesion's band, which is why it has to reach
    // up above it. The half unit allows for rounding.
    EXPECT_NEAR(frente.front()->box.height(), report::px(268), 0.5);

    const QString texto = todoTexto(d);
    // Substrings are enough here. The list mixes both lesions, the ward and bed given to Prepara,
    // the patient's data and fixed titles; a miss prints the whole text to help find it.
    for (const char* esperado :
         {"Tratamento da Lesão de Pele", "Queimadura de primeiro grau, etiologia térmica", ", Comprimento: 4, Profundidade: 1",
          "Borda Aderida, regular", "Coloração do leito: Vermelho - Tecido granulação;", "Traumática - Aguda, Perfurante",
          "Região Póstero - interna da perna direito (79)", "Hidrogel estéril", "Indico cultura da ferida",
          "Solução Fisiológica 0,9%", "APRAZAMENTO", "DIA 7", "ENFERMEIRO/ COREN (Assinatura e carimbo)", "ALA B",
          "LEITO 12", "MARIA DAS DORES", "PLANO SAUDE", "17/05/1980", "04/03/2026 14:15:00", "Ficha_Curativo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    const auto prescricoes = textos(d, "PRESCRIÇÃO");
    // One prescription header per lesion, so front() below belongs to the first.
    ASSERT_EQ(prescricoes.size(), 2u);
    // The first lesion's band is 200 high: its prescription header starts below it.
    EXPECT_NEAR(prescricoes.front()->box.top() - caption.front()->box.top(), report::px(200 + 4), 0.5);
}

TEST_F(FichaCurativo, outrasCondutasEmNegritoObservacoesNao)
{
    // OCAVALIANUTRI brings the heading for other measures with its line beneath, and OBSERVACAO
    // brings the remarks heading, so a single lesion shows bold and plain text side by side.
    lesao(5, {{"OCAVALIANUTRI", "S"}, {"OBSERVACAO", "trocar se sujar"}});
    const report::Document& d = imprime();
    const auto condutas = textos(d, "OUTRAS CONDUTAS");
    ASSERT_EQ(condutas.size(), 1u);
    EXPECT_TRUE(condutas.front()->font.bold());
    const auto observacoes = textos(d, "OBSERVAÇÕES");
    ASSERT_EQ(observacoes.size(), 1u);
    EXPECT_FALSE(observacoes.front()->font.bold());
    const auto nutricao = textos(d, "Solicito avaliação nutricional");
    ASSERT_EQ(nutricao.size(), 1u);
    EXPECT_FALSE(nutricao.front()->font.bold());
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_FALSE(textos(d, "PRESCRIÇÃO").empty());
    EXPECT_TRUE(textos(d, "PRESCRIÇÃO").front()->font.bold());
}

TEST_F(FichaCurativo, idadeNuaOuPorExtensoNaDataDoInicio)
{
    // A lesion with no column filled in is enough, as the age comes from the patient and the
    // record.
    lesao(3, {});
    imprime();
    EXPECT_EQ(ficha->w_Idade->caption, "45");
    // The parameter changes between two prints, and the second imprime() builds a new form that
    // has to pick it up.
    parametro("idadecompleta", "S");
    imprime();
    // Compares just the beginning, so the wording after the years is left open.
    EXPECT_TRUE(ficha->w_Idade->caption.startsWith("45 Anos")) << ficha->w_Idade->caption.toStdString();
}

TEST_F(FichaCurativo, registroSemLesoesImprimeCabecalhoEAssinatura)
{
    // No lesao() call comes before this print, so the record has no rows in PELEGRUPO; the
    // schedule heading belongs to a lesion's block and must be absent.
    const report::Document& d = imprime();
    const QString texto = todoTexto(d);
    EXPECT_TRUE(texto.contains("Tratamento da Lesão de Pele"));
    EXPECT_TRUE(texto.contains("ENFERMEIRO/ COREN (Assinatura e carimbo)"));
    EXPECT_FALSE(texto.contains("APRAZAMENTO"));
}

TEST_F(FichaCurativo, profissionalDoRodapeEQuemImprime)
{
    lesao(3, {});
    // A nickname made of blanks has to count as missing, so that the footer falls back to A_NOME.
    db::exec(db(), "UPDATE USUARIOS SET APELIDO = '   ' WHERE CODIGO = :C", {{"C", kUsuario}});
    // The open dataset still holds the row as read before the update. Closing and opening fetches
    // it again, and locate returns to the user, whose current row the expectation below reads.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", kUsuario);
    imprime();
    EXPECT_EQ(ficha->w_Rodape6->caption, Dados->Vendedor->field("A_NOME").asString());
    db::exec(db(), "UPDATE USUARIOS SET APELIDO = 'ENF. ANA' WHERE CODIGO = :C", {{"C", kUsuario}});
    // The same refresh again, without which the second print would still see the blank nickname.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", kUsuario);
    imprime();
    EXPECT_EQ(ficha->w_Rodape6->caption, "ENF. ANA");
}

TEST_F(FichaCurativo, pdfLidoDeVolta)
{
    // The PDF is read back with an external program, so the test is skipped where that is not
    // installed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    // GAZES 1 with QUANTGAZE 2 becomes "Gaze rayon com AGE, tam. 7,5x15, quant. 2": the code
    // selects the size and the other column gives the quantity.
    lesao(24, {{"COMPRIMENTO", "4"}, {"TLQUEIMADURA", "S"}, {"GAZES", "1"}, {"QUANTGAZE", 2}});
    lesao(30, {{"TLTRAUMATICA", "S"}});
    imprime();
    // The folder and the PDF in it are deleted when the test ends.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("curativo.pdf");
    ficha->exportPdf(caminho);
    const QString texto = support::pdfText(caminho);
    // Set the variable to a file path to keep the PDF for viewing. QFile::copy does not overwrite,
    // so an older file at that path stays as it is.
    if (qEnvironmentVariableIsSet("WS_GUARDA_PDF"))
        QFile::copy(caminho, qEnvironmentVariable("WS_GUARDA_PDF"));
    for (const char* esperado : {"Tratamento da Lesão de Pele", "PRESCRIÇÃO", "APRAZAMENTO", ", Comprimento: 4",
                                 "Queimadura", "Traumática", "Gaze rayon com AGE, tam. 7,5x15, quant. 2",
                                 "Região Epigràstrica (30)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

}  // namespace
