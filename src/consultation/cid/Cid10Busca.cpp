// The registry's searches as the user types: the description, CID-10 and CID-11 boxes,
// the arrows, the "Em toda Descricão" restriction and the order by title.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "consultation/cid/Cid10.h"
#include "core/xRotinasTexto.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"

// A box that is neither the description nor the CID-11 one falls to the CID-10 search; colunaDe
// makes the same choice, so counter and column stay paired.
TBuscaIncremental* TCad_Cid10::buscaDe(QLineEdit* caixa)
{
    if (caixa == BuscaDescricao)
        return &BuscaDesc;
    return caixa == BuscaCid11 ? &BuscaCodigo11 : &BuscaCodigo;
}

QString TCad_Cid10::colunaDe(QLineEdit* caixa) const
{
    if (caixa == BuscaDescricao)
        return QStringLiteral("DESCR");
    return caixa == BuscaCid11 ? QStringLiteral("CID11") : QStringLiteral("CID10");
}

void TCad_Cid10::EntraCaixa(QLineEdit* caixa)
{
    // The last box entered stays active after losing the focus, so a search waiting in it can
    // still run on a later tick.
    caixaAtiva_ = caixa;
    if (!Timer->isActive())
        Timer->start();
}

void TCad_Cid10::Tique()
{
    if (!caixaAtiva_)
        return;
    TBuscaIncremental& b = *buscaDe(caixaAtiva_);
    const bool hora = b.Tique(caixaAtiva_->text());
    // Only on the list's page; elsewhere the waiting search is dropped.
    if (PageControl1->currentWidget() != TabListagem) {
        if (b.ContadorBusca > 10 && b.BuscaPendente)
            b.Reinicia();
        return;
    }
    if (!hora)
        return;
    // Restarted before the search runs, so an exception in Pesquisa finds the counter already
    // reset.
    b.Reinicia();
    Pesquisa(caixaAtiva_);
}

// Turns the box's text into a condition and its value, then reopens the list. With "dia" in the
// description box, the checked option gives LIKE '%DIA%'; unchecked, the list starts at >= 'DIA'.
// A typed "%dia" is the user's own pattern and is used as it stands, so it matches endings unless
// a closing % is typed too.
void TCad_Cid10::Pesquisa(QLineEdit* caixa)
{
    QString texto = SemBrancosFinais(caixa->text()).toUpper();
    if (caixa == BuscaDescricao)
        texto = TiraAcentos(texto);
    // A blank box leaves the previous search in force instead of listing everything.
    if (texto.trimmed().isEmpty())
        return;
    const QString coluna = colunaDe(caixa);
    if (EmTodaDescricao->isChecked()) {
        condicaoBusca_ = QStringLiteral("UPPER(%1) LIKE :BUSCA").arg(coluna);
        valorBusca_ = QStringLiteral("%") + texto + QStringLiteral("%");
    } else if (texto.startsWith(QLatin1Char('%'))) {
        condicaoBusca_ = QStringLiteral("UPPER(%1) LIKE :BUSCA").arg(coluna);
        valorBusca_ = texto;
    } else {
        condicaoBusca_ = QStringLiteral("UPPER(%1) >= :BUSCA").arg(coluna);
        valorBusca_ = texto;
    }
    aplicaCondicao();
}

void TCad_Cid10::aplicaCondicao()
{
    // The restriction of the check box and the search narrow together.
    QStringList partes;
    if (EmTodaDescricao->isChecked())
        partes << QStringLiteral("CAT = 'S'");
    if (!condicaoBusca_.isEmpty())
        partes << QStringLiteral("(") + condicaoBusca_ + QStringLiteral(")");
    CID->disableControls();
    try {
        CID->close();
        CID->sql().setLine(1, partes.isEmpty() ? QString() : QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND ")));
        // Set after the text, and only with a search present, because otherwise the statement has
        // no :BUSCA.
        if (!condicaoBusca_.isEmpty())
            CID->param(QStringLiteral("BUSCA")).setValue(valorBusca_);
        CID->open();
    } catch (...) {
        // The controls were disabled above and must be enabled on the failure path too, or the
        // grid would stay frozen.
        CID->enableControls();
        throw;
    }
    CID->enableControls();
}

void TCad_Cid10::EmTodaDescricaoClick()
{
    aplicaCondicao();
}

void TCad_Cid10::OrdenaPorColuna(int coluna)
{
    const auto& colunas = DBGrid1->columns();
    if (coluna < 0 || coluna >= int(colunas.size()))
        return;
    const QString campo = colunas[size_t(coluna)]->fieldName;
    // Only the table's own columns order the statement (the computed one does not).
    db::Field* f = CID->findField(campo);
    if (!f || f->kind() != db::FieldKind::Data)
        return;
    CID->close();
    CID->sql().setLine(2, QStringLiteral("ORDER BY ") + campo);
    // The direction flips on each accepted click, even when the column changes: ASC becomes DESC,
    // and a click on another title then gives ASC.
    CID->sql().setLine(3, CID->sql().line(3) == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    aplicaCondicao();
}

// Moves the list by one row and copies that row's value, from the column the box searches, into
// the box.
void TCad_Cid10::seta(QLineEdit* caixa, bool abaixo)
{
    if (!CID->active() || CID->isEmpty())
        return;
    if (abaixo)
        CID->next();
    else
        CID->prior();
    caixa->setText(CID->field(colunaDe(caixa)).asString());
}

bool TCad_Cid10::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == GradeAmarra && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        const int coluna = GradeAmarra->currentIndex().column();
        // Without a current cell the column is -1 and no picker opens, but F1 is still consumed.
        if (coluna >= 0 && coluna < int(GradeAmarra->columns().size())) {
            const QString campo = GradeAmarra->columns()[size_t(coluna)]->fieldName;
            ui::guarded([&] { BuscaNaAmarra(campo); });
        }
        return true;
    }
    auto* caixa = qobject_cast<QLineEdit*>(objeto);
    if (caixa && (caixa == BuscaDescricao || caixa == BuscaCid10 || caixa == BuscaCid11)) {
        if (evento->type() == QEvent::FocusIn)
            EntraCaixa(caixa);
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            switch (k->key()) {
            case Qt::Key_Down:
            case Qt::Key_Up:
                // Qt does not support exceptions leaving an event handler, so the move runs inside
                // ui::guarded.
                ui::guarded([&] { seta(caixa, k->key() == Qt::Key_Down); });
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter reports a change and then brings the search forward; the search itself
                // still runs from Tique.
                buscaDe(caixa)->Alterou();
                buscaDe(caixa)->Antecipa();
                return true;
            default:
                // Other keys are noted as a change and go on to the box, which handles them as
                // usual.
                buscaDe(caixa)->Alterou();
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
