// "Prescrições": the attendance's prescriptions and their items, with the flags the
// nursing staff reads at a glance (suspended, as needed, allergy, high alert and the state
// of each scheduled dose); "Paciente": the patient's registry row.
#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xAlertaKit.h"
#include "data/xDados.h"
#include "data/xImagensPrescricao.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataGridModel.h"
#include "data/xGradeLista.h"

namespace {
namespace WS_UNIDADE {

// Swaps the two prescription grids for ones that paint their own cells. ligaPrescricoes sets up
// the columns, the painters and the calculated ESTADO field. ListaPrescricaoItemCalcFields fills
// ESTADO from the item's kit and the patient's allergies; at paint time celulaItemPrescricao turns
// a column's value into colours and an icon index, which the painter looks up in
// ImagensPrescricao. In trocaGrade the old grid must still stand in the page's layout: the new one
// takes its place, the old widget and its layout item are deleted, and membro ends up pointing to
// the new grid.
TGradeLista* trocaGrade(ui::DBGrid*& membro, const char* nome, db::DataSource* fonte, QWidget* pagina)
{
    auto* nova = new TGradeLista(nome, pagina);
    nova->setDataSource(fonte);
    if (membro) {
        delete pagina->layout()->replaceWidget(membro, nova);
        delete membro;
    } else {
        pagina->layout()->addWidget(nova);
    }
    membro = nova;
    return nova;
}

// Gives an empty name when the grid has no model or the column no field, so such a cell matches
// none of the special columns.
QString nomeColuna(const ui::DBGrid& grade, int coluna)
{
    const auto* m = grade.gridModel();
    const db::Field* f = m ? m->fieldOf(coluna) : nullptr;
    return f ? f->fieldName() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// The values come from the dataset's current record and linha only sets the striping, so the
// dataset has to stand on the row being painted.
CelulaPrescricao TCad_CPSMed::celulaItemPrescricao(const QString& coluna, bool selecionada, int linha)
{
    db::DataSet& ds = *d_->ListaPrescricaoItem;
    auto texto = [&](const char* c) {
        db::Field* f = ds.findField(QString::fromLatin1(c));
        return f ? f->asString().trimmed() : QString();
    };
    CelulaPrescricao c;
    // Selection wins over the stripes. Without it row 0 gives 1 % 2 == 1 and takes CorDBGrid, row
    // 1 is white, and so on in turn.
    c.fundo = selecionada ? dados_.CorSelecao : ((linha + 1) % 2 == 1 ? dados_.CorDBGrid : QColor(Qt::white));
    // A suspended item stays red even when selected; the highlight colour applies only to the
    // others.
    c.fonte = texto("SUSPENSO") == QLatin1String("S")
                  ? QColor(Qt::red)
                  : (selecionada ? QApplication::palette().color(QPalette::HighlightedText) : QColor(Qt::black));
    const QString col = coluna.toUpper();
    const QString valor = texto(col.toLatin1().constData());
    // Accepts OK1 to OK12. A tail that is not a number converts to 0 and is rejected, as is 13.
    const bool ok = col.startsWith(QLatin1String("OK")) && col.mid(2).toInt() >= 1 && col.mid(2).toInt() <= 12;
    if (col == QLatin1String("SENECESSARIO") || col == QLatin1String("ESTADO") || ok) {
        // Set even if no icon is found for the value, so the painter leaves the cell blank instead
        // of printing the raw code.
        c.comIcone = true;
        c.icone = IconeCelulaPrescricao(col, valor);
    }
    return c;
}

void TCad_CPSMed::ligaPrescricoes()
{
    using namespace WS_UNIDADE;
    d_->ImagensPrescricao = IconesPrescricao();

    // The field has to exist before the handler writes to it and before the items grid gets a
    // column for it.
    d_->ListaPrescricaoItem->addField(QStringLiteral("ESTADO"), db::FieldType::String, 1, db::FieldKind::Calculated);
    d_->ListaPrescricaoItem->onCalcFields = [this](db::DataSet& d) { ListaPrescricaoItemCalcFields(d); };

    TGradeLista* lista = trocaGrade(d_->GridPrescricao, "GridPrescricao", d_->xListaPrescricao, d_->TabListaPrescricao);
    for (const auto& [campo, titulo] :
         {std::pair{"A_NOTAMED", "nº Prescrição"}, std::pair{"DATAHORA", "Data/Hora"}, std::pair{"A_MEDICOS", "Prof."},
          std::pair{"A_NOME", "Profissional"}, std::pair{"DATAHORAVALIDADEINI", "Validade Inicial"},
          std::pair{"DATAHORAVALIDADE", "Validade"}, std::pair{"ISOLAMENTO", "Isolamento"},
          std::pair{"INTERCORRENCIA", "Intercorrência"}, std::pair{"VERSAO", "Versão"}, std::pair{"IP", "IP"},
          std::pair{"IMPRESSO", "Impresso"}})
        lista->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // Paints only IMPRESSO and returns false for the other columns without touching them.
    lista->desenhaCelula = [this, lista](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        if (nomeColuna(*lista, i.column()) != QLatin1String("IMPRESSO"))
            return false;
        const bool selecionada = o.state & QStyle::State_Selected;
        p->fillRect(o.rect, selecionada ? dados_.CorSelecao
                                        : ((i.row() + 1) % 2 == 1 ? dados_.CorDBGrid : QColor(Qt::white)));
        // Icon 6 marks a printed prescription; any value other than "S", an empty one included,
        // gets icon 0.
        const int icone = d_->ListaPrescricao->field(QStringLiteral("IMPRESSO")).asString() == QLatin1String("S") ? 6 : 0;
        d_->ImagensPrescricao.value(icone).paint(p, o.rect);
        return true;
    };
    TGradeLista* itens = trocaGrade(d_->GridPrescricaoItem, "GridPrescricaoItem", d_->xListaPrescricaoItem, d_->TabListaPrescricao);
    // The "if needed" and state columns are pictures: their titles say what they mark.
    for (const auto& [campo, titulo] : {std::pair{"INDICE", "Item"}, std::pair{"TIPO", "Tipo"},
                                        std::pair{"DESCRICAO", "Descrição"}, std::pair{"SENECESSARIO", "S/N"},
                                        std::pair{"ESTADO", "Situação"}})
        itens->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // The upper bound has to agree with the 1 to 12 test in celulaItemPrescricao; a column beyond
    // it would show its code as text.
    for (int i = 1; i <= 12; ++i)
        itens->addColumn(QStringLiteral("OK%1").arg(i), QString::number(i), 22);
    itens->desenhaCelula = [this, itens](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        // The focused cell is painted as selected too, so the background and the text colour
        // change together.
        const bool selecionada = (o.state & QStyle::State_Selected) || (o.state & QStyle::State_HasFocus);
        const CelulaPrescricao c = celulaItemPrescricao(nomeColuna(*itens, i.column()), selecionada, i.row());
        p->fillRect(o.rect, c.fundo);
        if (c.comIcone) {
            // A negative index means no icon, and the cell keeps just its background.
            if (c.icone >= 0)
                d_->ImagensPrescricao.value(c.icone).paint(p, o.rect);
        } else {
            p->setPen(c.fonte);
            p->drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        i.data(Qt::DisplayRole).toString());
        }
        return true;
    };
}

// Runs one query for each medication row that is calculated, matching INDICE to
// NOTAMED2.SEQUENCIA. Rows of another type leave early with ESTADO unset.
void TCad_CPSMed::ListaPrescricaoItemCalcFields(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("TIPO")).asString().trimmed() != QLatin1String("Medicacao"))
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    const QVariant kit = db::scalar(*c.Fatura, QStringLiteral("SELECT A_KITS FROM NOTAMED2 WHERE SEQUENCIA = :SEQUENCIA"),
                                    {{QStringLiteral("SEQUENCIA"), ds.field(QStringLiteral("INDICE")).value()}},
                                    c.TransFatura);
    // Null covers both a missing NOTAMED2 row and an empty A_KITS; without a kit there is nothing
    // to check against allergies.
    if (kit.isNull() || kit.toInt() == 0)
        return;
    // Without a current attendance the patient code is 0.
    const int paciente = dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                             ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asInteger()
                             : 0;
    ds.field(QStringLiteral("ESTADO")).setValue(AlertaKit(dados_, kit.toInt(), AlergiasDoPaciente(dados_, paciente)));
}

// Opens the record on the first visit only; later visits keep the row and any edit in progress.
void TCad_CPSMed::TabPacientesShow()
{
    if (!d_->RegistroPaciente->active())
        d_->RegistroPaciente->open();
}
