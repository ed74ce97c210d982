#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "fixtures/Wards.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {

class Grid : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        ds->afterScroll = [this](db::DataSet&) { ++scrolls; };
    }
    void TearDown() override
    {
        grid.reset();
        WardsTest::TearDown();
    }
    ui::DBGrid& open()
    {
        ds->open();
        grid = std::make_unique<ui::DBGrid>(source.get());
        grid->resize(800, 300);
        grid->show();
        return *grid;
    }
    QString cell(int row, int column) { return grid->model()->index(row, column).data().toString(); }
    int columnOf(const QString& field)
    {
        for (int i = 0; i < int(grid->columns().size()); ++i)
            if (grid->columns()[size_t(i)]->fieldName == field)
                return i;
        return -1;
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(grid.get(), Qt::Key(key), modifiers); }

    ui::testing::ScriptedDialogs dialogs;
    std::unique_ptr<ui::DBGrid> grid;
    int scrolls = 0;
};

}  // namespace

TEST_F(Grid, columnsComeFromTheVisibleFieldsWithTheirLabelsAndFormats)
{
    ds->addField("CODIGO", db::FieldType::Integer).displayLabel = "Código";
    auto& valor = ds->addField("VALOR", db::FieldType::Bcd, 0);
    valor.displayFormat = "#,##0.00";
    valor.scale = 2;
    ds->addField("FOTO", db::FieldType::Blob).visible = false;
    open();
    EXPECT_EQ(columnOf("FOTO"), -1);
    EXPECT_EQ(grid->model()->headerData(columnOf("CODIGO"), Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(grid->model()->headerData(columnOf("NOME"), Qt::Horizontal).toString(), "NOME");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell(1, columnOf("VALOR")), "1.250,00");
    EXPECT_EQ(cell(2, columnOf("VALOR")), "");
}

TEST_F(Grid, paintingEveryRowLeavesTheCursorAndFiresNoEvent)
{
    open();
    const int before = scrolls;
    grid->repaint();
    QStringList names;
    for (int row = 0; row < 3; ++row)
        names << cell(row, columnOf("NOME"));
    EXPECT_EQ(names, (QStringList{"Enfermaria", "UTI", "Pronto Socorro"}));
    EXPECT_EQ(scrolls, before);
    EXPECT_EQ(ds->recNo(), 1);
}

TEST_F(Grid, theSelectedRowIsTheCursor)
{
    open();
    grid->setCurrentIndex(grid->model()->index(2, columnOf("NOME")));
    EXPECT_EQ(ds->field("NOME").asString(), "Pronto Socorro");
    ds->prior();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), "▶");
}

TEST_F(Grid, editingACellStartsTheEditAndLeavingTheRowPostsIt)
{
    open();
    const QModelIndex nome = grid->model()->index(1, columnOf("NOME"));
    ASSERT_TRUE(grid->model()->setData(nome, "UTI Adulto"));
    EXPECT_EQ(ds->state(), db::State::Edit);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), "I");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(stored("NOME", 2).toString(), "UTI Adulto");
}

// A rule that writes an item's fields one by one changes no indicator: announcing the
// header at each field made the grid lay every row out and measure every row title again.
TEST_F(Grid, theIndicatorIsAnnouncedWhenTheCursorOrTheStateMovesNotAtEachValue)
{
    open();
    QSignalSpy anuncios(grid->model(), &QAbstractItemModel::headerDataChanged);
    const auto indicadores = [this] {
        QStringList r;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            r << grid->model()->headerData(row, Qt::Vertical).toString();
        return r;
    };
    const struct {
        const char* passo;
        std::function<void()> faz;
        bool anuncia;
        QStringList indicador;
    } passos[] = {
        {"a row below", [this] { ds->next(); }, true, {"", "▶", ""}},
        {"its edit", [this] { ds->edit(); }, true, {"", "I", ""}},
        {"a value", [this] { ds->field("NOME").setValue("UTI Adulto"); }, false, {"", "I", ""}},
        {"another value", [this] { ds->field("NOME").setValue("UTI Neonatal"); }, false, {"", "I", ""}},
        {"the post", [this] { ds->post(); }, true, {"", "▶", ""}},
        {"a row above", [this] { ds->prior(); }, true, {"▶", "", ""}},
    };
    for (const auto& p : passos) {
        anuncios.clear();
        p.faz();
        EXPECT_EQ(!anuncios.isEmpty(), p.anuncia) << p.passo;
        EXPECT_EQ(indicadores(), p.indicador) << p.passo;
    }
    EXPECT_EQ(stored("NOME", 2).toString(), "UTI Neonatal");
}

TEST_F(Grid, anOpenCellEditorIsStoredWhenTheRowIsPosted)
{
    open();
    const QModelIndex nome = grid->model()->index(0, columnOf("NOME"));
    grid->setCurrentIndex(nome);
    grid->edit(nome);
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Enfermaria 2");
    ds->edit();
    ds->post();
    EXPECT_EQ(stored("NOME", 1).toString(), "Enfermaria 2");
}

TEST_F(Grid, anEditorOpensWithItsTextSelectedSoWhatIsTypedReplacesIt)
{
    enum class Abre { PelaTecla, PorF2, PorDuploClique };
    const struct {
        const char* campo;
        bool lista;   // the column offers a pick list: the editor is a combo
        Abre abre;
        const char* digitado;
    } casos[] = {
        {"NOME", false, Abre::PelaTecla, "UTI"},      {"NOME", false, Abre::PorF2, "UTI"},
        {"NOME", false, Abre::PorDuploClique, "UTI"}, {"TIPO", true, Abre::PelaTecla, "INT"},
        {"TIPO", true, Abre::PorF2, "INT"},           {"TIPO", true, Abre::PorDuploClique, "INT"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.campo)).arg(int(c.abre)).toStdString());
        grid.reset();
        ds->close();
        open();
        const int coluna = columnOf(QLatin1String(c.campo));
        if (c.lista)
            grid->columns()[size_t(coluna)]->pickList = {QStringLiteral("AMB"), QStringLiteral("INT")};
        const QModelIndex celula = grid->model()->index(0, coluna);
        grid->setCurrentIndex(celula);
        const QString digitado = QString::fromLatin1(c.digitado);
        QWidget* editor = nullptr;
        auto editorAberto = [&] {
            editor = c.lista ? static_cast<QWidget*>(grid->findChild<QComboBox*>())
                             : static_cast<QWidget*>(grid->findChild<QLineEdit*>());
            return editor != nullptr;
        };
        switch (c.abre) {
        case Abre::PelaTecla:
            // The first key opens the editor and is its first character.
            QTest::keyClick(grid.get(), digitado.at(0).toLatin1());
            ASSERT_TRUE(editorAberto());
            QTest::keyClicks(editor, digitado.mid(1));
            break;
        case Abre::PorF2:
            key(Qt::Key_F2);
            ASSERT_TRUE(editorAberto());
            QTest::keyClicks(editor, digitado);
            break;
        case Abre::PorDuploClique:
            // A double click is the press of its first click and then the double click.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celula).center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celula).center());
            ASSERT_TRUE(editorAberto());
            QTest::keyClicks(editor, digitado);
            break;
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();   // the view commits an editor's Return when it gets back
        EXPECT_EQ(ds->field(QLatin1String(c.campo)).asString(), digitado);
        ds->post();
        EXPECT_EQ(stored(QLatin1String(c.campo), 1).toString(), digitado);
        db::exec(db(), "UPDATE SETORES SET NOME = 'Enfermaria', TIPO = 'AMB' WHERE CODIGO = 1");
    }
}

namespace {

// A grid whose Enter goes to the next cell, as the account grids' Enter does.
class GridEnterAvanca : public ui::DBGrid {
public:
    using ui::DBGrid::DBGrid;

protected:
    void keyDown(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            setSelectedIndex(currentIndex().column() + 1);
            return;
        }
        defaultKeyDown(event);
    }
};

QStringList* avisosDaGrade = nullptr;

void anotaAvisoDaGrade(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (avisosDaGrade && tipo != QtDebugMsg && tipo != QtInfoMsg)
        *avisosDaGrade << texto;
}

}  // namespace

// Qt commits an editor's Enter by a queued call; a grid whose own Enter moves to the next
// cell has committed and closed that editor first: the text is stored once and the late
// call passes without "commitData called with an editor that does not belong to this view".
TEST_F(Grid, enterQueAvancaDeCelulaGravaOTextoSemAvisos)
{
    ds->open();
    auto avanca = std::make_unique<GridEnterAvanca>(source.get());
    avanca->resize(800, 300);
    avanca->show();
    const int coluna = [&] {
        for (int i = 0; i < int(avanca->columns().size()); ++i)
            if (avanca->columns()[size_t(i)]->fieldName == QLatin1String("NOME"))
                return i;
        return -1;
    }();
    ASSERT_GE(coluna, 0);
    ASSERT_LT(coluna + 1, avanca->model()->columnCount());
    avanca->setFocus();
    avanca->setCurrentIndex(avanca->model()->index(0, coluna));
    QStringList avisos;
    avisosDaGrade = &avisos;
    const QtMessageHandler anterior = qInstallMessageHandler(anotaAvisoDaGrade);
    QTest::keyClick(avanca.get(), 'U');
    auto* editor = avanca->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "TI");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    qInstallMessageHandler(anterior);
    avisosDaGrade = nullptr;
    EXPECT_EQ(avanca->currentIndex().column(), coluna + 1);
    EXPECT_EQ(ds->field("NOME").asString(), "UTI");
    EXPECT_EQ(avisos, QStringList());
    ds->cancel();
}

TEST_F(Grid, downOnTheLastRowAppendsUnlessAppendIsOff)
{
    open();
    grid->setFocus();
    ds->last();
    key(Qt::Key_Down);
    EXPECT_EQ(ds->state(), db::State::Insert);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    key(Qt::Key_Up);   // an untouched new row goes away
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);

    grid->allowAppend = false;
    ds->last();
    key(Qt::Key_Down);
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

// The new row Down started is given up when the user clicks another control of the window
// without having typed into it (its defaults set when it started do not count); a row he
// typed into stays for him to finish, and a dialog over the window leaves the row alone.
TEST_F(Grid, anUntouchedNewRowLeftForAnotherControlIsGivenUp)
{
    ds->afterInsert = [](db::DataSet& d) { d.field("NOME").setValue(QStringLiteral("Nova")); };
    ds->open();
    QWidget janela;
    grid = std::make_unique<ui::DBGrid>(source.get(), &janela);
    // The grid goes before the window that holds it, however the test ends.
    struct Solta {
        std::unique_ptr<ui::DBGrid>& g;
        ~Solta() { g.reset(); }
    } solta{grid};
    auto* outro = new QLineEdit(&janela);
    outro->move(0, 320);
    grid->resize(800, 300);
    janela.resize(800, 360);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    ASSERT_TRUE(grid->hasFocus());
    key(Qt::Key_Down);
    ASSERT_EQ(ds->state(), db::State::Insert);
    QTest::mouseClick(outro, Qt::LeftButton);
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    key(Qt::Key_Down);
    ASSERT_EQ(ds->state(), db::State::Insert);
    QTest::keyClicks(grid.get(), QStringLiteral("7"));   // typed into the new row's cell
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(outro, Qt::LeftButton);
    EXPECT_EQ(ds->state(), db::State::Insert);
    ds->cancel();
}

// Down and Up pressed in an open cell editor reach the grid with the editor still open.
// The row is stored or kept with what was typed, and the new row stays the current one
// through its own events: the view's closing of the editor moves no cursor.
TEST_F(Grid, downFromAnOpenEditorOnTheLastRowStoresTheTextAndOpensTheNextRow)
{
    open();
    int novas = 0;
    ds->afterInsert = [&](db::DataSet& d) {
        ++novas;
        d.field("NOME").setValue(QStringLiteral("Nova %1").arg(novas));
    };
    grid->setFocus();
    const int nome = columnOf("NOME");
    ds->last();
    grid->setCurrentIndex(grid->model()->index(2, nome));
    QTest::keyClick(grid.get(), 'C');
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "TI");
    QTest::keyClick(editor, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored("NOME", 3).toString(), "CTI");
    EXPECT_EQ(ds->state(), db::State::Insert);
    EXPECT_EQ(ds->field("NOME").asString(), "Nova 1");
    EXPECT_EQ(grid->currentIndex().row(), 3);

    // Up on the new row with text typed keeps the row: it is stored as the cursor leaves it.
    QTest::keyClick(grid.get(), 'L');
    editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "eito");
    QTest::keyClick(editor, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(wardCount(), 4);
    dialogs.verify();
}

// Rows opened by the program while a cell editor is open (a kit of items put in at once):
// the view closes the editor as the rows are read again and leaves the cursor on the row
// the program opened.
TEST_F(Grid, aRowOpenedWhileAnEditorIsOpenStaysTheCurrentOne)
{
    open();
    ds->afterInsert = [](db::DataSet& d) { d.field("NOME").setValue(QStringLiteral("Nova")); };
    grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    grid->setFocus();
    const int nome = columnOf("NOME");
    grid->setCurrentIndex(grid->model()->index(1, nome));
    QTest::keyClick(grid.get(), 'C');
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    ds->append();
    QCoreApplication::processEvents();
    EXPECT_EQ(ds->state(), db::State::Insert);
    EXPECT_EQ(ds->field("NOME").asString(), "Nova");
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->currentIndex().column(), nome);
    EXPECT_TRUE(grid->hasFocus());
    dialogs.verify();
}

TEST_F(Grid, ctrlDeleteAsksAndDeletes)
{
    open();
    grid->setFocus();
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(wardCount(), 3);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(wardCount(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(ds->field("NOME").asString(), "UTI");
}

TEST_F(Grid, escapeCancelsTheRowsChanges)
{
    open();
    grid->setFocus();
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, columnOf("NOME")), "Outro"));
    key(Qt::Key_Escape);
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(cell(0, columnOf("NOME")), "Enfermaria");
}

TEST_F(Grid, theInsertedRowShowsAtItsPlace)
{
    open();
    ds->next();
    ds->insert();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(cell(1, columnOf("NOME")), "");
    EXPECT_EQ(cell(2, columnOf("NOME")), "UTI");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), "*");
    // Picking another row posts nothing (the row is untouched) and lands on the row picked.
    grid->setCurrentIndex(grid->model()->index(3, 0));
    EXPECT_EQ(ds->field("NOME").asString(), "Pronto Socorro");
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(Grid, rowPaintingReadsTheRowsFields)
{
    open();
    grid->setCellStyle([this](int, int, ui::CellStyle& style) {
        if (ds->field("ATIVO").asString() == "S")
            style.background = QColor(0xEC, 0xEC, 0xEC);
    });
    const auto background = [this](int row) {
        return grid->model()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(background(0), QColor(0xEC, 0xEC, 0xEC));
    EXPECT_FALSE(grid->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
}

TEST_F(Grid, titleCellsArePaintedFlatInTheGridsColourOrTheirColumnsOwn)
{
    ds->open();
    grid = std::make_unique<ui::DBGrid>(source.get());
    grid->addColumn("CODIGO", "Código", 80);
    ui::GridColumn& nome = grid->addColumn("NOME", "Nome", 160);
    nome.titleColor = QColor(0, 128, 0);
    nome.titleFontColor = Qt::white;
    nome.titleBold = true;
    grid->resize(400, 200);
    grid->show();
    QHeaderView* titulos = grid->horizontalHeader();
    const auto corEm = [&](int coluna) {
        const QImage imagem = titulos->viewport()->grab().toImage();
        return imagem.pixelColor(titulos->sectionViewportPosition(coluna) + 2, 2);
    };

    // Without a colour the style paints the titles; the column's own colour holds anyway.
    EXPECT_FALSE(grid->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
    EXPECT_EQ(corEm(1), QColor(0, 128, 0));

    grid->setTitleColor(QColor(166, 202, 240));
    EXPECT_EQ(corEm(0), QColor(166, 202, 240));
    EXPECT_EQ(corEm(1), QColor(0, 128, 0));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::white));
    EXPECT_TRUE(grid->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Código");
}

TEST_F(Grid, aGridReadOnDemandHoldsAFirstScreenAndReadsTheRestAsTheUserGoesOn)
{
    // Two hundred numbered rows with a calculated field that counts its computations.
    db::DataSet longa(&db());
    longa.sql().setLines({"WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL",
                          "  SELECT I + 1 FROM N WHERE I < 200) SELECT I FROM N"});
    longa.addField("DOBRO", db::FieldType::Integer, 0, db::FieldKind::Calculated);
    int calculos = 0;
    longa.onCalcFields = [&calculos](db::DataSet& d) {
        ++calculos;
        d.field("DOBRO").setValue(2 * d.field("I").asInteger());
    };
    db::DataSource fonte(&longa);
    ui::DBGrid sobDemanda(&fonte);
    sobDemanda.gridModel()->setFetchOnDemand(true);
    sobDemanda.resize(800, 300);
    longa.open();
    sobDemanda.show();
    const int primeiraTela = ui::DataGridModel::kRowsPerFetch;
    ASSERT_EQ(sobDemanda.model()->rowCount(), primeiraTela);
    EXPECT_EQ(calculos, primeiraTela);
    // The declared calculated column comes first, then the select's.
    EXPECT_EQ(sobDemanda.model()->index(primeiraTela - 1, 0).data().toString(), QString::number(2 * primeiraTela));

    // A second grid on the same rows shows first what the other one read as it scrolled.
    {
        ui::DBGrid outra;
        outra.gridModel()->setFetchOnDemand(true);
        outra.setDataSource(&fonte);
        ASSERT_EQ(outra.model()->rowCount(), primeiraTela);
        sobDemanda.gridModel()->fetchMore({});
        ASSERT_EQ(sobDemanda.model()->rowCount(), 2 * primeiraTela);
        ASSERT_TRUE(outra.gridModel()->canFetchMore({}));
        outra.gridModel()->fetchMore({});
        EXPECT_EQ(outra.model()->rowCount(), 2 * primeiraTela);
        EXPECT_EQ(calculos, 2 * primeiraTela);
    }

    // Down on the last row read brings the next rows and moves onto the first of them.
    sobDemanda.setFocus();
    longa.setRecNo(2 * primeiraTela);
    QTest::keyClick(&sobDemanda, Qt::Key_Down);
    EXPECT_EQ(longa.recNo(), 2 * primeiraTela + 1);
    EXPECT_EQ(longa.state(), db::State::Browse);
    EXPECT_EQ(sobDemanda.model()->rowCount(), 3 * primeiraTela);

    // The cursor moved further by the form shows its row in the grid.
    longa.setRecNo(150);
    EXPECT_GE(sobDemanda.model()->rowCount(), 150);
    EXPECT_EQ(sobDemanda.currentIndex().row(), 149);
    EXPECT_EQ(sobDemanda.model()->index(149, 1).data().toString(), "150");

    // A grid that does not read on demand holds every row at once.
    ui::DBGrid inteira(&fonte);
    EXPECT_EQ(inteira.model()->rowCount(), 200);
    EXPECT_EQ(longa.recordCount(), 200);
}

// Ctrl+Tab belongs to the tabs the grid stands on, from a grid as from any other control:
// the next page shows and the grid's cell stays where it was.
TEST_F(Grid, ctrlTabGoesToTheNextTabInsteadOfTheNextCell)
{
    ds->open();
    QTabWidget abas;
    auto* pagina = new QWidget;
    abas.addTab(pagina, "Lista");
    abas.addTab(new QWidget, "Outra");
    grid = std::make_unique<ui::DBGrid>(source.get(), pagina);
    abas.resize(800, 300);
    abas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&abas));
    const QModelIndex primeira = grid->model()->index(0, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(primeira).center());
    ASSERT_TRUE(grid->hasFocus());
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(abas.currentIndex(), 1) << "o Ctrl+Tab ficou na grade";
    EXPECT_EQ(grid->currentIndex(), primeira);
    grid.reset();
}
