/*
 * Tells assistive technology what a DBGrid shows, as a table of column titles, row titles and
 * cells, through Qt's accessibility interfaces. The installed factory builds a GradeAcessivel for
 * a grid and ties it to the model's structural signals and the vertical scroll bar. Children are
 * numbered from the rows and columns exposed when the question comes, so an index holds just until
 * the next scroll or change. Cell objects are made on demand, registered with QAccessible and
 * filed by place; a structural change merely raises a flag, and the next request for a cell
 * refiles or drops them.
 */
#include "platform/ui/GridAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "platform/ui/DBGrid.h"

namespace ui {

namespace {
namespace WS_UNIDADE {

enum class Parte { Celula, TituloDaColuna, TituloDaLinha };

class GradeAcessivel;

GradeAcessivel* daGrade(const DBGrid& grade);

// One cell of the grid, or one of its column or row titles. A cell follows its row when
// rows are added or taken above it (it holds a persistent index), as the toolkit's own cells
// do: a reader that asked about a cell keeps asking about the same one.
class CelulaDaGrade : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // `indice` is invalid for a column title, which goes by `coluna`; a row title gets an index in
    // column 0 of its row, so it follows the row as a cell does.
    CelulaDaGrade(DBGrid* grade, Parte parte, const QModelIndex& indice, int coluna)
        : grade_(grade), parte_(parte), indice_(indice), coluna_(coluna)
    {
    }

    Parte parte() const { return parte_; }
    int linha() const { return parte_ == Parte::TituloDaColuna ? -1 : indice_.row(); }
    int coluna() const { return parte_ == Parte::Celula ? indice_.column() : parte_ == Parte::TituloDaColuna ? coluna_ : -1; }

    // A column title has no index to follow, so it stands as long as the model still has that many
    // columns; cells and row titles end when their index does.
    bool isValid() const override
    {
        if (!grade_ || !grade_->model())
            return false;
        if (parte_ == Parte::TituloDaColuna)
            return coluna_ < grade_->model()->columnCount();
        return indice_.isValid();
    }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grade_ ? grade_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grade_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text tipo) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel& modelo = *grade_->model();
        if (parte_ != Parte::Celula) {
            if (tipo != QAccessible::Name)
                return {};
            return parte_ == Parte::TituloDaColuna ? modelo.headerData(coluna_, Qt::Horizontal).toString()
                                                   : modelo.headerData(indice_.row(), Qt::Vertical).toString();
        }
        switch (tipo) {
        case QAccessible::Name: {
            const QString proprio = modelo.data(indice_, Qt::AccessibleTextRole).toString();
            return proprio.isEmpty() ? modelo.data(indice_, Qt::DisplayRole).toString() : proprio;
        }
        case QAccessible::Description:
            return modelo.data(indice_, Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }

    void setText(QAccessible::Text, const QString&) override {}

    // Screen coordinates, as Qt expects: visualRect and the section positions are relative to a
    // viewport, so each is mapped through the viewport it belongs to.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (parte_ == Parte::Celula) {
            const QRect r = grade_->visualRect(indice_);
            return QRect(grade_->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        const QHeaderView* titulos = parte_ == Parte::TituloDaColuna ? grade_->horizontalHeader() : grade_->verticalHeader();
        const int secao = parte_ == Parte::TituloDaColuna ? coluna_ : indice_.row();
        const int inicio = titulos->sectionViewportPosition(secao);
        const int tamanho = titulos->sectionSize(secao);
        const QRect r = titulos->orientation() == Qt::Horizontal ? QRect(inicio, 0, tamanho, titulos->height())
                                                                  : QRect(0, inicio, titulos->width(), tamanho);
        return QRect(titulos->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override
    {
        switch (parte_) {
        case Parte::TituloDaColuna:
            return QAccessible::ColumnHeader;
        case Parte::TituloDaLinha:
            return QAccessible::RowHeader;
        default:
            return QAccessible::Cell;
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State estado;
        if (!isValid()) {
            estado.invalid = true;
            return estado;
        }
        // Cells scrolled out of view still exist for a reader; their rectangle then misses the
        // grid's own, both in screen coordinates, and they are told as invisible.
        const QRect daGrade(grade_->mapToGlobal(QPoint(0, 0)), grade_->size());
        if (!grade_->isVisible() || !daGrade.intersects(rect()))
            estado.invisible = true;
        if (parte_ != Parte::Celula)
            return estado;
        const QItemSelectionModel* selecao = grade_->selectionModel();
        if (selecao && selecao->isSelected(indice_))
            estado.selected = true;
        if (selecao && selecao->currentIndex() == indice_)
            estado.focused = true;
        const QVariant marca = grade_->model()->data(indice_, Qt::CheckStateRole);
        if (marca.isValid()) {
            estado.checkable = true;
            estado.checked = marca.toInt() == Qt::Checked;
        }
        const Qt::ItemFlags flags = grade_->model()->flags(indice_);
        if (flags & Qt::ItemIsSelectable) {
            estado.selectable = true;
            estado.focusable = true;
        }
        if (!(flags & Qt::ItemIsEnabled))
            estado.disabled = true;
        if (flags & Qt::ItemIsEditable)
            estado.editable = true;
        return estado;
    }

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // Titles are not cells of the table, so they refuse this interface and answer by their
        // role and text.
        if (tipo == QAccessible::TableCellInterface && parte_ == Parte::Celula)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // The cell of a table.
    bool isSelected() const override { return isValid() && grade_->selectionModel() && grade_->selectionModel()->isSelected(indice_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // The model's column, not the place on the screen: after columns are dragged it differs from
    // the order child() counts in.
    int columnIndex() const override { return coluna(); }
    int rowIndex() const override { return linha(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<DBGrid> grade_;
    Parte parte_;
    QPersistentModelIndex indice_;
    int coluna_;
};

// The grid: its column titles, then the rows in view in their order, each with its title
// (when the grid shows the row titles) and its cells.
class GradeAcessivel : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GradeAcessivel(DBGrid* grade) : QAccessibleWidget(grade, QAccessible::Table) {}

    // The registered cells belong to QAccessible's registry and would stay there after the grid's
    // interface if they were not deleted by id.
    ~GradeAcessivel() override
    {
        for (QAccessible::Id id : std::as_const(celulas_))
            QAccessible::deleteAccessibleInterface(id);
    }

    DBGrid* grade() const { return static_cast<DBGrid*>(widget()); }

    // The rows a user sees of the grid, in order, and the current one wherever it is.
    QList<int> linhasExpostas() const
    {
        QList<int> linhas;
        const QAbstractItemModel* modelo = grade()->model();
        const int total = modelo ? modelo->rowCount() : 0;
        if (total == 0)
            return linhas;
        // rowAt gives -1 where no row lies: at the bottom that means the rows end above the edge,
        // so the model's last row closes the range; at the top, that no row is in view.
        const int primeira = grade()->rowAt(0);
        int ultima = grade()->rowAt(std::max(0, grade()->viewport()->height() - 1));
        if (ultima < 0)
            ultima = total - 1;
        if (primeira >= 0)
            for (int r = primeira; r <= ultima; ++r)
                if (!grade()->isRowHidden(r))
                    linhas << r;
        // The current row is added even when scrolled away, so that the cursor's cell has a child
        // index for announceGridCell. With rows 10 to 19 in view and the cursor on 50 the list
        // ends 18, 19, 50; sorting keeps the row order when the cursor is above the view.
        const QModelIndex atual = grade()->currentIndex();
        if (atual.isValid() && !linhas.contains(atual.row())) {
            linhas << atual.row();
            std::sort(linhas.begin(), linhas.end());
        }
        return linhas;
    }

    int colunas() const { return grade()->model() ? grade()->model()->columnCount() : 0; }

    // The columns the grid shows, in their order on the screen (a hidden column is not told).
    QList<int> colunasMostradas() const
    {
        QList<int> saida;
        const QHeaderView* titulos = grade()->horizontalHeader();
        // Walks screen positions and turns each into a model column: with columns 0, 1 and 2,
        // number 2 dragged to the front and 1 hidden, the result is 2, 0.
        for (int visual = 0; visual < colunas(); ++visual)
            if (const int coluna = titulos->logicalIndex(visual); coluna >= 0 && !grade()->isColumnHidden(coluna))
                saida << coluna;
        return saida;
    }
    bool comTitulosDeColuna() const { return !grade()->horizontalHeader()->isHidden(); }
    bool comTitulosDeLinha() const { return !grade()->verticalHeader()->isHidden(); }

    // Must agree with child() and indiceDaLinha: with 3 columns shown, 2 exposed rows and both
    // kinds of titles there are 3 + 2 * (3 + 1) = 11 children.
    int childCount() const override
    {
        const int mostradas = int(colunasMostradas().size());
        return (comTitulosDeColuna() ? mostradas : 0) + int(linhasExpostas().size()) * (mostradas + (comTitulosDeLinha() ? 1 : 0));
    }

    QAccessibleInterface* child(int indice) const override
    {
        if (indice < 0)
            return nullptr;
        const QList<int> mostradas = colunasMostradas();
        const int titulos = comTitulosDeColuna() ? int(mostradas.size()) : 0;
        if (indice < titulos)
            return celula(Parte::TituloDaColuna, -1, mostradas[indice]);
        const int titulo = comTitulosDeLinha() ? 1 : 0;
        const int cada = int(mostradas.size()) + titulo;
        if (cada == 0)
            return nullptr;
        const QList<int> linhas = linhasExpostas();
        // Past the column titles the children run in blocks of `cada`, one block a row. With 3
        // columns, both titles and rows 4 and 5 exposed, child 8 gives n = (8 - 3) / 4 = 1, row 5,
        // and posicao = 5 % 4 - 1 = 0, the first shown column; child 7 gives posicao -1, that
        // row's title.
        const qsizetype n = (indice - titulos) / cada;
        if (n >= linhas.size())
            return nullptr;
        const int posicao = (indice - titulos) % cada - titulo;
        if (posicao < 0)
            return celula(Parte::TituloDaLinha, linhas[n], -1);
        return celula(Parte::Celula, linhas[n], mostradas[posicao]);
    }

    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        const auto* c = dynamic_cast<const CelulaDaGrade*>(filho);
        if (!c || !c->isValid() || c->parent() != this)
            return -1;
        if (c->parte() == Parte::TituloDaColuna)
            return comTitulosDeColuna() ? int(colunasMostradas().indexOf(c->coluna())) : -1;
        return indiceDaLinha(c->linha(), c->parte() == Parte::TituloDaLinha ? -1 : c->coluna());
    }

    // The child index of the row's title (column -1) or cell, -1 when the row is not in view
    // or the column hidden.
    int indiceDaLinha(int linha, int coluna) const
    {
        const qsizetype n = linhasExpostas().indexOf(linha);
        if (n < 0)
            return -1;
        const QList<int> mostradas = colunasMostradas();
        const int titulo = comTitulosDeLinha() ? 1 : 0;
        // The inverse of child(): for the second exposed row, 3 shown columns and both titles, the
        // block starts at 3 + 1 * 4 = 7 and its first cell is 7 + 1 + 0 = 8.
        const int inicio = (comTitulosDeColuna() ? int(mostradas.size()) : 0) + int(n) * (int(mostradas.size()) + titulo);
        if (coluna < 0)
            return titulo ? inicio : -1;
        const qsizetype posicao = mostradas.indexOf(coluna);
        return posicao < 0 ? -1 : inicio + titulo + int(posicao);
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Searches the viewport alone: a point over the titles maps outside it and yields null,
        // not a row scrolled away under them.
        const QPoint ponto = grade()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex indice = grade()->indexAt(ponto);
        if (indice.isValid() && grade()->viewport()->rect().contains(ponto))
            return celula(Parte::Celula, indice.row(), indice.column());
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex atual = grade()->currentIndex();
        return atual.isValid() ? celula(Parte::Celula, atual.row(), atual.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    // The table as a whole.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Takes model rows and columns, in view or not. The bounds are checked here because celula
    // would register an object even for an invalid index.
    QAccessibleInterface* cellAt(int linha, int coluna) const override
    {
        if (linha < 0 || coluna < 0 || linha >= rowCount() || coluna >= columnCount())
            return nullptr;
        return celula(Parte::Celula, linha, coluna);
    }
    int selectedCellCount() const override { return int(selecionadas().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> saida;
        for (const QModelIndex& i : selecionadas())
            saida << celula(Parte::Celula, i.row(), i.column());
        return saida;
    }
    QString columnDescription(int coluna) const override
    {
        return grade()->model() ? grade()->model()->headerData(coluna, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int linha) const override
    {
        return grade()->model() ? grade()->model()->headerData(linha, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return colunas(); }
    int rowCount() const override { return grade()->model() ? grade()->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override
    {
        QList<int> saida;
        if (grade()->selectionModel())
            for (const QModelIndex& i : grade()->selectionModel()->selectedColumns())
                saida << i.column();
        return saida;
    }
    QList<int> selectedRows() const override
    {
        QList<int> saida;
        if (grade()->selectionModel())
            for (const QModelIndex& i : grade()->selectionModel()->selectedRows())
                saida << i.row();
        return saida;
    }
    bool isColumnSelected(int coluna) const override
    {
        return grade()->selectionModel() && grade()->selectionModel()->isColumnSelected(coluna, QModelIndex());
    }
    bool isRowSelected(int linha) const override
    {
        return grade()->selectionModel() && grade()->selectionModel()->isRowSelected(linha, QModelIndex());
    }
    // The grid's cursor is the dataset's: a reader moves it as the user does, from cell to
    // cell, not by selecting whole rows or columns.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* evento) override
    {
        // Changed values leave each cell in its place, so the refiling is spared; the DataChanged
        // event that scrolling sends counts on this.
        if (evento->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            mudou_ = true;
    }

    void modeloMudou() { mudou_ = true; }

    // The one interface of that part of the grid, made when first asked for.
    QAccessibleInterface* celula(Parte parte, int linha, int coluna) const
    {
        // Must come before the lookup: after an insertion above it, a cell filed under row 2
        // stands for row 3, and its old key would name the wrong cell.
        if (mudou_)
            reordena();
        const quint64 chave = chaveDe(parte, linha, coluna);
        if (const auto achada = porChave_.constFind(chave); achada != porChave_.constEnd()) {
            auto* c = static_cast<CelulaDaGrade*>(QAccessible::accessibleInterface(achada.value()));
            if (c && c->isValid() && chaveDe(c->parte(), c->linha(), c->coluna()) == chave)
                return c;
            // Rows moved under a change the view did not tell: every cell put in its place.
            reordena();
            if (const auto outra = porChave_.constFind(chave); outra != porChave_.constEnd())
                return QAccessible::accessibleInterface(outra.value());
        }
        // A row title comes with column -1, which no model index has, so it holds on to column 0
        // of its row; a column title has no row to hold on to.
        const QModelIndex indice = parte == Parte::TituloDaColuna ? QModelIndex() : grade()->model()->index(linha, std::max(0, coluna));
        auto* nova = new CelulaDaGrade(grade(), parte, indice, coluna);
        // Registering hands the object over to QAccessible; the id is stored and not the pointer,
        // because a lookup by id gives null once the interface is gone.
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(nova);
        celulas_ << id;
        porChave_.insert(chave, id);
        return nova;
    }

private:
    static quint64 chaveDe(Parte parte, int linha, int coluna)
    {
        // The kind takes bits 62 and 63, row + 1 starts at bit 31 and column + 1 lies below it.
        // Adding one turns the -1 of titles into 0, which keeps the fields from overlapping: the
        // cell at row 2, column 3 gives (3 << 31) | 4, and the title of row 2 gives (2 << 62) | (3
        // << 31).
        return (quint64(parte) << 62) | (quint64(quint32(linha + 1)) << 31) | quint64(quint32(coluna + 1));
    }

    QModelIndexList selecionadas() const
    {
        return grade()->selectionModel() ? grade()->selectionModel()->selectedIndexes() : QModelIndexList();
    }

    // The cells that still stand for a part of the grid, each under its place now; the
    // others (their rows gone) are let go.
    void reordena() const
    {
        mudou_ = false;
        // The hash is rebuilt from the objects, whose persistent indexes Qt has already moved: a
        // cell made for row 2 is filed under 3 after one insertion above it, and row 2 gets a new
        // object on request.
        porChave_.clear();
        QList<QAccessible::Id> vivas;
        for (QAccessible::Id id : std::as_const(celulas_)) {
            auto* c = static_cast<CelulaDaGrade*>(QAccessible::accessibleInterface(id));
            if (!c)
                continue;
            const quint64 chave = chaveDe(c->parte(), c->linha(), c->coluna());
            // Two objects can come to stand for one place when a cell is asked for before a move
            // is known; the first is kept. Deleting destroys the interface, so a pointer got from
            // celula must not be kept across a change of the model.
            if (!c->isValid() || porChave_.contains(chave)) {
                QAccessible::deleteAccessibleInterface(id);
                continue;
            }
            porChave_.insert(chave, id);
            vivas << id;
        }
        celulas_ = vivas;
    }

    // The destructor and reordena go through this list. Mutable, like the two fields below,
    // because const questions make and refile cells on demand.
    mutable QList<QAccessible::Id> celulas_;
    mutable QHash<quint64, QAccessible::Id> porChave_;
    mutable bool mudou_ = false;
};

QList<QAccessibleInterface*> CelulaDaGrade::columnHeaderCells() const
{
    GradeAcessivel* g = grade_ ? daGrade(*grade_) : nullptr;
    if (!g || grade_->horizontalHeader()->isHidden())
        return {};
    return {g->celula(Parte::TituloDaColuna, -1, coluna())};
}

QList<QAccessibleInterface*> CelulaDaGrade::rowHeaderCells() const
{
    GradeAcessivel* g = grade_ ? daGrade(*grade_) : nullptr;
    if (!g || grade_->verticalHeader()->isHidden())
        return {};
    return {g->celula(Parte::TituloDaLinha, linha(), -1)};
}

// Asks Qt for the grid's interface, which is built through the factory if there is none yet; null
// when Qt serves the grid with another kind of interface.
GradeAcessivel* daGrade(const DBGrid& grade)
{
    return dynamic_cast<GradeAcessivel*>(QAccessible::queryAccessibleInterface(const_cast<DBGrid*>(&grade)));
}

// Set on a grid while the news of its scrolling waits to go out.
const char* const kRolagemPendente = "ws_grade_rolagem_pendente";

// Scrolling brings other rows in: the reader is told what the grid shows changed, once for
// a run of scroll steps (a wheel or a held key moves the bar many times in a row).
void anunciaAsLinhasAVista(DBGrid* grade)
{
    if (!QAccessible::isActive() || grade->property(kRolagemPendente).toBool())
        return;
    // Set before the timer, so a wheel turn that moves the bar five times queues one event: the
    // first step queues it and the other four return above. With the grid as context the call is
    // dropped if the grid is destroyed first.
    grade->setProperty(kRolagemPendente, true);
    QTimer::singleShot(0, grade, [grade] {
        // Cleared before the early return, or later scrolls would be taken as already announced
        // once a reader is active again.
        grade->setProperty(kRolagemPendente, false);
        if (!QAccessible::isActive())
            return;
        QAccessibleTableModelChangeEvent vista(grade, QAccessibleTableModelChangeEvent::DataChanged);
        QAccessible::updateAccessibility(&vista);
    });
}

// The grid's rows moved, came or went: its cells are put in their places when next asked.
void segue(DBGrid* grade)
{
    const auto mudou = [grade] {
        if (GradeAcessivel* g = daGrade(*grade))
            g->modeloMudou();
    };
    QAbstractItemModel* modelo = grade->model();
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, grade, mudou);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, grade, mudou);
    QObject::connect(modelo, &QAbstractItemModel::rowsMoved, grade, mudou);
    QObject::connect(modelo, &QAbstractItemModel::columnsInserted, grade, mudou);
    QObject::connect(modelo, &QAbstractItemModel::columnsRemoved, grade, mudou);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, mudou);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, grade, mudou);
    QObject::connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, grade, [grade] { anunciaAsLinhasAVista(grade); });
}

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto)
{
    // Qt asks with the class names from the object's own up through its bases, so a class derived
    // from DBGrid gets here too; null lets Qt go on looking.
    if (classe != QLatin1String("ui::DBGrid"))
        return nullptr;
    auto* grade = qobject_cast<DBGrid*>(objeto);
    if (!grade)
        return nullptr;
    segue(grade);
    return new GradeAcessivel(grade);
}

}  // namespace WS_UNIDADE
}  // namespace

void installGridAccessibility()
{
    static bool instalada = false;
    if (instalada)
        return;
    instalada = true;
    QAccessible::installFactory(WS_UNIDADE::fabrica);
}

int accessibleChildOfCell(const DBGrid& grid, const QModelIndex& index)
{
    WS_UNIDADE::GradeAcessivel* g = WS_UNIDADE::daGrade(grid);
    // The answer is also -1 for a row out of view, unless it is the current one, and for a hidden
    // column. The number fits the grid as it stands now, so it has to be used before anything
    // scrolls or changes.
    if (!g || !index.isValid())
        return -1;
    return g->indiceDaLinha(index.row(), index.column());
}

void announceGridCell(DBGrid& grid, const QModelIndex& index, bool selection)
{
    // Without an active reader this call builds no interface for the grid.
    if (!QAccessible::isActive())
        return;
    const int filho = accessibleChildOfCell(grid, index);
    if (filho < 0)
        return;
    QAccessibleEvent evento(&grid, selection ? QAccessible::SelectionAdd : QAccessible::Focus);
    evento.setChild(filho);
    QAccessible::updateAccessibility(&evento);
}

}  // namespace ui
