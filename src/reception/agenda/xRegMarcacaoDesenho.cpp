// Drawing the appointment book's grid: each cell read from its row, given its look by
// the layers' rule (xRegMarcacaoPintura) and painted once, with the state's picture.
#include <QApplication>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include "data/xDados.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/GridColumn.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoGrade.h"
#include "reception/agenda/xRegMarcacaoPintura.h"

namespace {

// Paints one cell of the appointment grid in three steps: the surroundings go into an Ambiente,
// the row's fields into a Linha, and pintura::Pinta turns both into a Celula that says how the
// cell looks. DBGrid1DrawColumnCell only gathers and applies; the choice of colours, bold and
// picture is made in Pinta. montaPintura has to run once to hook the method into the grid. The
// method answers true when it drew the cell and false when there was nothing it could draw.
QString textoDaLinha(db::DataSet& d, const char* campo)
{
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

}  // namespace

void TRegMarcacao::montaPintura()
{
    // Only TGradeMarcacao offers the aoPintar hook; with a grid of another class nothing is
    // installed and the grid keeps its own drawing.
    if (auto* grade = dynamic_cast<TGradeMarcacao*>(DBGrid1))
        grade->aoPintar = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
            return DBGrid1DrawColumnCell(p, o, i);
        };
}

bool TRegMarcacao::DBGrid1DrawColumnCell(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& celula)
{
    db::DataSet& m = *Dados->Marcacao;
    const ui::GridColumn* coluna = DBGrid1->gridModel()->column(celula.column());
    // The view can ask for a cell while the dataset is closed or already has fewer rows, so this
    // is checked before a field is read.
    if (!m.active() || !coluna || celula.row() >= m.displayRowCount())
        return false;
    // Kept in a member because this runs for each painted cell; while the value is empty the
    // parameter is asked for again.
    if (xNaoCompareceuAuto.isEmpty())
        xNaoCompareceuAuto = parametro("NaoCompareceuAuto");

    pintura::Ambiente a;
    a.mudarCorExtra = MudarCorExtra;
    a.prioridadeExtra = PrioridadeExtra;
    a.devoCobrarMarc = wDevoCobrarMarc;
    a.naoCompareceuAuto = xNaoCompareceuAuto;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    a.fundoGrade = opcao.palette.color(selecionada ? QPalette::Highlight : QPalette::Base);
    a.textoGrade = opcao.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text);
    a.fundoInfo = QToolTip::palette().color(QPalette::ToolTipBase);
    a.hoje = QDate::currentDate();
    const pintura::Estado estado = !selecionada                ? pintura::Estado::Nenhum
                                   : DBGrid1->hasFocus()       ? pintura::Estado::Focado
                                                               : pintura::Estado::Selecionado;

    pintura::Linha l;
    // Grid rows start at 0 and recNo at 1, so the first row passes 1.
    l.recNo = celula.row() + 1;
    // A row being typed is not asked about: the free return is a stored appointment's.
    const bool perguntaRevisao = pintura::PrecisaRevisao(a) && m.state() == db::State::Browse;
    m.readDisplayRow(celula.row(), [&] {
        l.extra = textoDaLinha(m, "EXTRA").trimmed();
        l.destaque = textoDaLinha(m, "DESTAQUE").trimmed();
        l.tipo = textoDaLinha(m, "TIPO").trimmed();
        l.confirmado = textoDaLinha(m, "CONFIRMADO").trimmed();
        l.cor = textoDaLinha(m, "COR");
        l.triagem = m.field(QStringLiteral("TRIAGEM")).asInteger();
        l.status = m.field(QStringLiteral("STATUS")).asInteger();
        l.data = m.field(QStringLiteral("DATA")).asDate();
        l.paciente = textoDaLinha(m, "PACIENTE");
        if (perguntaRevisao)
            l.revisao = RevisaoDaMarcacao(m);
    });
    // The risk class's colour read without moving the shared list other forms stand on.
    if (l.triagem > 0 && Dados->Triagem && Dados->Triagem->active())
        l.corTriagem = Dados->Triagem->lookup(QStringLiteral("INDICE"), l.triagem, QStringLiteral("COR")).toString();

    // The column name goes in upper case, so the rule can compare it with one spelling.
    const pintura::Celula c = pintura::Pinta(l, coluna->fieldName.toUpper(), celula.column(), estado, a);
    QStyleOptionViewItem o = opcao;
    // An unset value means the rule has no opinion, and the font keeps the weight the grid gave
    // it.
    if (c.negrito)
        o.font.setBold(*c.negrito);
    if (!c.pintada) {
        // The qualified name calls the base class's drawing directly, bypassing an override in the
        // grid's own class. It receives `o`, so the bold chosen above still applies.
        DBGrid1->ui::DBGrid::drawCell(p, o, celula);
    } else {
        p->save();
        p->fillRect(o.rect, c.fundo);
        p->setPen(c.texto);
        p->setFont(o.font);
        const QString valor = celula.data(Qt::DisplayRole).toString();
        const QVariant alinhamento = celula.data(Qt::TextAlignmentRole);
        // The column decides only the horizontal side: vertical centring is added in each case,
        // and left is used when the model gives no alignment. The text keeps 2 pixels from either
        // edge.
        const auto alinha = alinhamento.isValid() ? Qt::Alignment(alinhamento.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
        p->drawText(o.rect.adjusted(2, 0, -2, 0), int(alinha | Qt::AlignVCenter), valor);
        p->restore();
    }
    // A state past the last picture keeps the cell as painted.
    if (c.figura >= 0 && c.figura < Imagens.size())
        p->drawPixmap(o.rect, Imagens.at(c.figura).pixmap(o.rect.size()));
    return true;
}
