// The tab "Eventos" (the attendance's risk events, added from the catalogue by a double
// click) and the printed flag of the evolution lists drawn as a picture.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/StandardIcons.h"

namespace {
namespace WS_UNIDADE {

// The pictures of the printed flag, by their places in the prescription pictures.
QIcon imagemImpressoEnf(int indice)
{
    // Index 6 gives the information picture. Every other index gives the "no" picture, so callers
    // drop the negative "no picture" result before asking.
    const QStyle* s = QApplication::style();
    return ui::standardIcon(s, indice == 6 ? QStyle::SP_MessageBoxInformation : QStyle::SP_DialogNoButton);
}

// The flag's column painted by the row painter and then overdrawn by its picture.
class DelegadoImpressoEnf : public QStyledItemDelegate {
public:
    // The grid is the delegate's QObject parent and destroys it. QAbstractItemView does not take
    // ownership of a delegate set for a column.
    DelegadoImpressoEnf(ui::DBGrid& grade, bool brancoSeNao) : QStyledItemDelegate(&grade), branco_(brancoSeNao) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const bool selecionada = o.state & QStyle::State_Selected;
        // The base class paint is not called, so the cell's own text ("Sim" or "Não") never shows
        // under the picture. The background therefore has to be filled here, selection colour
        // included. Model rows start at 0 and CorLinhaGrid is given the row plus 1, so model row 0
        // is passed as 1.
        p->fillRect(o.rect, selecionada ? CoresGradeAtuais().corSelecao : CorLinhaGrid(i.row() + 1));
        const int imagem = TCad_Enfermagem::ImagemImpresso(i.data(Qt::DisplayRole).toString(), branco_);
        if (imagem >= 0)
            imagemImpressoEnf(imagem).paint(p, o.rect);
    }

private:
    bool branco_;
};

}  // namespace WS_UNIDADE
}  // namespace

int TCad_Enfermagem::ImagemImpresso(const QString& impresso, bool brancoSeNao)
{
    // Only the first letter counts, so both the stored "S" and the calculated "Sim" give 6. "Não"
    // and an empty text give 0, or -1 (no picture at all) when brancoSeNao is set.
    if (impresso.startsWith(QLatin1Char('S')))
        return 6;
    return brancoSeNao ? -1 : 0;
}

void TCad_Enfermagem::CriaEventos()
{
    namespace d = WS_UNIDADE;
    // The page must already carry a QVBoxLayout, because the cast is not checked. CriaDados must
    // also have run, since EventosProntuario and its data source are used below.
    auto* layout = static_cast<QVBoxLayout*>(d_->TabSheet22->layout());
    layout->addWidget(new QLabel(QStringLiteral("Gerenciamento dos Riscos Individuais"), d_->TabSheet22));
    auto* linha = new QHBoxLayout;
    layout->addLayout(linha, 1);

    db::DataSet& e = *EventosProntuario;
    db::Field& nomeUsuario = e.addField(QStringLiteral("NOMEUSUARIO"), db::FieldType::String, 50, db::FieldKind::Calculated);
    nomeUsuario.displayLabel = QStringLiteral("Usuário Inclusão");
    db::Field& datahora = e.addField(QStringLiteral("DATAHORA"), db::FieldType::DateTime);
    datahora.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // The author's name is looked up by USER1 in the dataset's own transaction each time the
    // fields are calculated. A row without an author gets a null name and costs no query.
    e.onCalcFields = [](db::DataSet& ds) {
        const QVariant autor = ds.field(QStringLiteral("USER1")).value();
        ds.field(QStringLiteral("NOMEUSUARIO"))
            .setValue(autor.isNull() ? QVariant()
                                     : db::scalar(*ds.database(),
                                                  QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                                  {{"CODIGO", autor}}, ds.transaction()));
    };
    e.afterPost = [](db::DataSet& ds) {
        // The key is read before the close, while the row is still current. The reopened query
        // sorts by DATAHORA descending, so the saved row may sit elsewhere and is found again by
        // its key.
        const QVariant chave = ds.field(QStringLiteral("INDICE")).value();
        ds.transaction()->commitWork();
        ds.close();
        ds.open();
        ds.locate(QStringLiteral("INDICE"), chave);
    };
    d_->DBGridEventosProntuario = new ui::DBGrid(xEventosProntuario, d_->TabSheet22);
    d_->DBGridEventosProntuario->setObjectName(QStringLiteral("DBGridEventosProntuario"));
    d_->DBGridEventosProntuario->allowAppend = false;
    d_->DBGridEventosProntuario->addColumn(QStringLiteral("EVENTO"), QStringLiteral("Evento"));
    d_->DBGridEventosProntuario->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome")).readOnly = true;
    d_->DBGridEventosProntuario->addColumn(QStringLiteral("NOMEUSUARIO"), QStringLiteral("Usuário Inclusão")).readOnly = true;
    d_->DBGridEventosProntuario->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data/Hora"));
    linha->addWidget(d_->DBGridEventosProntuario, 2);

    auto* catalogo = new QVBoxLayout;
    catalogo->addWidget(new QLabel(
        QStringLiteral("Escolha o item abaixo para adicionar a lista esquerda. Duplo click para selecionar"), d_->TabSheet22));
    // The catalogue shares the transaction of EventosProntuario, so the commit in the afterPost
    // handler above acts on the transaction this list reads in too.
    Eventos = new db::DataSet(EventosProntuario->database(), EventosProntuario->transaction(), this);
    Eventos->setObjectName(QStringLiteral("Eventos"));
    Eventos->sql().setLines({"SELECT INDICE, NOME FROM EVENTOS", "ORDER BY INDICE"});
    xEventos = new db::DataSource(Eventos, this);
    xEventos->autoEdit = false;
    d_->DBGridEventos = new ui::DBGrid(xEventos, d_->TabSheet22);
    d_->DBGridEventos->setObjectName(QStringLiteral("DBGridEventos"));
    d_->DBGridEventos->setToolTip(QStringLiteral("Duplo click para adicionar a lista de riscos"));
    d_->DBGridEventos->setGridReadOnly(true);
    d_->DBGridEventos->setEditingEnabled(false);
    d_->DBGridEventos->allowAppend = false;
    d_->DBGridEventos->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice"));
    d_->DBGridEventos->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    d_->DBGridEventos->onDblClick = [this](ui::DBGrid&) { DBGridEventosDblClick(); };
    catalogo->addWidget(d_->DBGridEventos, 1);
    linha->addLayout(catalogo, 1);
    // The catalogue is queried only when its tab is first shown. The active() test keeps later
    // visits from opening it again.
    connect(d_->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (d_->PageControl1->currentWidget() == d_->TabSheet22 && !Eventos->active())
            Eventos->open();
    });

    // The evolution lists: the row painter, and the printed flag as its picture (blank
    // when not printed in the newborn's and the annotation lists).
    for (ui::DBGrid* grade : d_->GradesEvolucao) {
        PintaLinhaGrid(*grade);
        // The two lists are recognised by object name. Renaming either grid would make its
        // unprinted notes show the "no" picture instead of a blank cell.
        const bool branco = grade->objectName() == QLatin1String("Grade_w_TextoRN") ||
                            grade->objectName() == QLatin1String("Grade_w_TextoAnotacao");
        // The column is found by its field name because its position may differ from grid to grid.
        // Its index in columns() is used directly as the view's column number, so both must keep
        // the same order.
        for (int c = 0; c < int(grade->columns().size()); ++c)
            if (grade->columns().at(size_t(c))->fieldName == QLatin1String("IMPRESSO1"))
                grade->setItemDelegateForColumn(c, new d::DelegadoImpressoEnf(*grade, branco));
    }
}

void TCad_Enfermagem::DBGridEventosDblClick()
{
    // A double click does nothing without a catalogue row to copy or an attendance to attach it
    // to.
    if (!Eventos->active() || Eventos->isEmpty() || CodigoCPS() <= 0)
        return;
    // The attendance is bound only when the list is closed. A list already open keeps the
    // CODIGOCPS it was opened with.
    if (!EventosProntuario->active()) {
        EventosProntuario->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        EventosProntuario->open();
    }
    // Only the catalogue key is copied: a double click on the row with INDICE 12 stores EVENTO 12.
    // The new row's own INDICE comes from GEN_EVENTOSPRONT, and the post runs the afterPost
    // handler, which commits and reopens the list.
    EventosProntuario->append();
    EventosProntuario->field(QStringLiteral("EVENTO")).setValue(Eventos->field(QStringLiteral("INDICE")).value());
    EventosProntuario->post();
}
