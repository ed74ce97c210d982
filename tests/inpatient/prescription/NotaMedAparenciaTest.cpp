// The installation's colours and button pictures on the prescription window: titled
// panels, grid titles and data panels follow the company's colour settings; the gains of
// the vital signs stand out in white bold on green; the record and evolution buttons take
// the pictures of "figuras" and stay usable with their captions without them.
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "NotaMedFixture.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xEvolucoesNotaMed.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"

namespace {

using notamedtest::NotaMedTest;

// The colours as the company record keeps them ($00BBGGRR).
const QColor kTitulo(0x60, 0x40, 0x20);
// The grid titles and the data panels have colours of their own, all different from the title
// colour, so a mixed-up setting shows as a failed comparison.
const QColor kTituloGrade(0xF0, 0xE0, 0xC0);
const QColor kGrade(0xD0, 0xD8, 0xE0);

// Opens the window for a company with three known colours and reads them back from style sheets,
// header data and drawn pixels. It also owns a temporary folder for the button pictures.
class AparenciaNotaMed : public NotaMedTest {
protected:
    QVariantMap colunasEmpresa() const override
    {
        // The stored text puts blue first: "$00204060" is blue 20, green 40, red 60, which is
        // QColor(0x60, 0x40, 0x20), the constant kTitulo. The other two values turn round in the
        // same way.
        return {{"CORTITULO", "$00204060"}, {"CORDBGRIDTIT", "$00C0E0F0"}, {"CORDBGRID", "$00E0D8D0"}};
    }
    void TearDown() override
    {
        // The folder setting is not part of the window and the temporary folder is deleted with
        // the fixture, so the setting is emptied here or it would go on naming a folder that is
        // gone.
        DefinePastaFiguras({});
        NotaMedTest::TearDown();
    }
    QGroupBox* painel(const char* titulo)
    {
        // Searches the whole window, nested panels included, and returns the first box with that
        // title, or nullptr. The titles carry accents, so the text is read as UTF-8.
        for (QGroupBox* b : form->findChildren<QGroupBox*>())
            if (b->title() == QString::fromUtf8(titulo))
                return b;
        return nullptr;
    }
    // Finds a column by its field name, so the tests do not depend on the order of the columns; -1
    // means that the grid has no such field.
    static int colunaDe(const ui::DBGrid& grade, const char* campo)
    {
        for (int i = 0; i < int(grade.columns().size()); ++i)
            if (grade.columns()[size_t(i)]->fieldName == QLatin1String(campo))
                return i;
        return -1;
    }
    static QColor corDoTitulo(const ui::DBGrid& grade, const char* campo)
    {
        // Asks the model for the header colour, which works without drawing the grid.
        return grade.model()->headerData(colunaDe(grade, campo), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color();
    }
    // A picture file of `nome` in the pictures folder.
    void figura(const QString& nome)
    {
        QImage imagem(16, 16, QImage::Format_RGB32);
        imagem.fill(Qt::blue);
        // A failed save ends only this helper and marks the test as failed; the calling test
        // carries on.
        ASSERT_TRUE(imagem.save(QDir(figuras.path()).filePath(nome), "BMP"));
    }

    QTemporaryDir figuras;
};

TEST_F(AparenciaNotaMed, theTitledPanelsTakeTheInstallationsTitleColour)
{
    // Checked first, because the comparisons below mean nothing if the company's colour did not
    // reach Dados.
    ASSERT_EQ(Dados->CorTitulo, kTitulo);
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    // The labels and panels below are judged by their pixels, so the window gets a real size and
    // is shown.
    f.resize(1400, 800);
    f.show();
    for (const char* titulo : {"Observações", "Alergias", "Soluções p/ Venoclise", "Exames/Proced. e Interconsultas",
                               "Justificar Exames (Quando  se fizer necessário)", "Medicações (F1 para busca de itens)",
                               "Antibióticos", "Culturas"}) {
        SCOPED_TRACE(titulo);
        QGroupBox* b = painel(titulo);
        ASSERT_NE(b, nullptr);
        // QColor::name gives "#604020" here, the form in which the style sheet must contain the
        // colour.
        EXPECT_TRUE(b->styleSheet().contains(QStringLiteral("background-color: %1").arg(kTitulo.name())));
        EXPECT_TRUE(b->styleSheet().contains(QStringLiteral("color: white")));
    }
    const std::pair<const char*, QWidget*> rotulos[] = {{"PanelConteudo", f.TabEvolucoes()},
                                                         {"PanelTituloSinaisVitais", f.TabSinaisVitais()}};
    for (const auto& [nome, aba] : rotulos) {
        SCOPED_TRACE(nome);
        // A label on a hidden page may have no proper layout yet, so its page is brought to the
        // front before the grab.
        f.PageControl1()->setCurrentWidget(aba);
        auto* rotulo = form->findChild<QLabel*>(QString::fromLatin1(nome));
        ASSERT_NE(rotulo, nullptr);
        const QImage imagem = rotulo->grab().toImage();
        // A point close to the corner, to read the background and not the caption.
        EXPECT_EQ(imagem.pixelColor(1, 1), kTitulo);
        EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    for (QWidget* p : {static_cast<QWidget*>(form->PanelCabecalho()), static_cast<QWidget*>(form->PanelValidade()),
                       form->findChild<QWidget*>(QStringLiteral("PanelSinaisVitais"))}) {
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->objectName().toStdString());
        // The data panels follow the grid colour, not the title colour.
        EXPECT_EQ(p->grab().toImage().pixelColor(1, 1), kGrade);
    }
}

TEST_F(AparenciaNotaMed, everyGridsTitlesTakeTheGridTitleColourAndTheGainsWhiteBoldOnGreen)
{
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    TEvolucoesNotaMed& e = *f.EvolucoesNotaMed();
    for (ui::DBGrid* g : {f.DBGrid2(), f.DBGrid3(), f.DBGrid10(), f.GridExames(), f.GridListaPrescricao(), e.DBGrid13}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(g->titleColor(), kTituloGrade);
        // Besides the grid's own property, the header data of the first column is read, since that
        // is what the header draws from.
        EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), kTituloGrade);
    }

    ASSERT_TRUE(f.TabSinaisVitais());
    f.resize(1400, 800);
    f.show();
    f.PageControl1()->setCurrentWidget(f.TabSinaisVitais());
    ui::DBGrid& sinais = *e.GridSinaisVitais;
    for (const char* ganho : {"VO", "IV", "MED", "SANGUE"}) {
        SCOPED_TRACE(ganho);
        // The same column index serves colour, text, font and width, so the checks all speak of
        // one title.
        const int c = colunaDe(sinais, ganho);
        EXPECT_EQ(corDoTitulo(sinais, ganho), QColor(0, 128, 0));
        EXPECT_EQ(sinais.model()->headerData(c, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
                  QColor(Qt::white));
        const QFont fonte = sinais.model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
        EXPECT_TRUE(fonte.bold());
        // The title reads whole.
        const QString titulo = sinais.model()->headerData(c, Qt::Horizontal).toString();
        // Measured with the bold font of the header, which needs more room than the plain one,
        // plus 6 pixels of margin.
        EXPECT_GE(sinais.horizontalHeader()->sectionSize(c), QFontMetrics(fonte).horizontalAdvance(titulo) + 6);
    }
    for (const char* outra : {"DATAHORA", "DIURESE", "HEMODIALISE", "GI", "BALANCO"}) {
        SCOPED_TRACE(outra);
        EXPECT_EQ(corDoTitulo(sinais, outra), kTituloGrade);
        // The other titles supply no font at all, so the header's usual one applies and bold
        // cannot leak in from the gains.
        EXPECT_FALSE(sinais.model()->headerData(colunaDe(sinais, outra), Qt::Horizontal, Qt::FontRole).isValid());
    }
    // As drawn on the screen.
    QHeaderView* titulos = sinais.horizontalHeader();
    // The model may give the right colours and the header still draw others, so two titles are
    // also read from the screen image.
    const QImage imagem = titulos->viewport()->grab().toImage();
    const auto pixel = [&](const char* campo) {
        // Two pixels in from the left edge and the top of the section, to miss the border and the
        // text.
        return imagem.pixelColor(titulos->sectionViewportPosition(colunaDe(sinais, campo)) + 2, 2);
    };
    EXPECT_EQ(pixel("DATAHORA"), kTituloGrade);
    EXPECT_EQ(pixel("VO"), QColor(0, 128, 0));
}

TEST_F(AparenciaNotaMed, theButtonsTakeThePicturesTheInstallationHas)
{
    ASSERT_TRUE(figuras.isValid());
    // The folder is set and filled before the window opens, because the buttons are looked at
    // straight after that.
    DefinePastaFiguras(figuras.path());
    // Six files for the ten buttons checked below, which belong to the header and to the evolution
    // tab alike. The picture for changing is left out on purpose.
    for (const char* nome : {"incluir.bmp", "gravar.bmp", "cancelar.bmp", "excluir.bmp", "print1.bmp", "primeiro.bmp"})
        figura(QString::fromLatin1(nome));
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    TEvolucoesNotaMed& e = *f.EvolucoesNotaMed();
    for (QPushButton* b : {f.Incluir(), f.Confirmar(), f.NaoConfirmar(), f.Excluir(), f.Primeiro(), e.BotaoIncluirEvolucao,
                           e.BotaoGravaEvolucao, e.NaoConfirmarEvolucao, e.BotaoDeletarEvolucao, e.BitBtn84}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->icon().isNull());
    }
    // No "alterar.bmp": the buttons keep their built-in look and caption.
    for (QPushButton* b : {f.Alterar(), e.BotaoAlterarEvolucao, f.Ultimo()}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->icon().isNull());
    }
    // A button that took a picture keeps its caption beside it.
    EXPECT_EQ(e.BotaoIncluirEvolucao->text(), "Nova");
    EXPECT_EQ(e.BitBtn84->text(), QString::fromUtf8("Evoluçoes"));
}

TEST_F(AparenciaNotaMed, withoutPicturesTheEvolutionButtonsWorkByTheirCaptions)
{
    // This subfolder is never created, so the setting names a path that does not exist.
    DefinePastaFiguras(QDir(figuras.path()).filePath("nenhuma"));
    const int cps = atendimento(3);
    prescricao(cps);
    const int n = support::insertRow(db(), "EVOLUCAOENF",
                                     {{"CODIGOCPS", cps}, {"TIPO", "2"}, {"DATAHORA", hoje(9)},
                                      {"CONTEUDO", "PACIENTE ESTAVEL"}, {"USER1", kUsuario}},
                                     "EVOLUCAO")
                      .toInt();
    TCad_NotaMed& f = abre(cps);
    f.PageControl1()->setCurrentWidget(f.TabEvolucoes());
    TEvolucoesNotaMed& e = *f.EvolucoesNotaMed();
    for (QPushButton* b : {e.BotaoAlterarEvolucao, e.BotaoGravaEvolucao, e.BitBtn84, f.Incluir()})
        EXPECT_TRUE(b->icon().isNull());
    EXPECT_EQ(e.BotaoAlterarEvolucao->text(), "Alterar");
    // The change applies to the evolution the dataset stands on, so it is placed on the inserted
    // one first.
    ASSERT_TRUE(e.Evolucoes->locate("EVOLUCAO", n));
    // A click on a disabled button does nothing; checking here points a failure at the button and
    // not at the state read later.
    ASSERT_TRUE(e.BotaoAlterarEvolucao->isEnabled());
    e.BotaoAlterarEvolucao->click();
    EXPECT_EQ(e.Evolucoes->state(), db::State::Edit);
    ASSERT_TRUE(e.BotaoGravaEvolucao->isEnabled());
    e.BotaoGravaEvolucao->click();
    // Back to browsing, so the save button ended the edit without needing a picture.
    EXPECT_EQ(e.Evolucoes->state(), db::State::Browse);
}

}  // namespace
