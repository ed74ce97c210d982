// The search page of the book: a patient's appointments by key or by any part of the booked
// name, newest first, with the jump to one of them in its agenda; the day's follow-up list
// with its sort and cell click; the drawing of both grids; and the business units that
// follow the chosen procedure.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/xFiltroDeTeclas.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Param.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoGrade.h"
#include "registry/xConsultaListaPac.h"

namespace {

// The follow-up list's columns that can order it, and the expression each one takes.
struct OrdemAcompanhamento {
    // campo is in capitals because the clicked column's name is upper-cased before the comparison.
    // expressao goes into ORDER BY with its table name, since names such as CONVENIO and A_NOME
    // would be ambiguous across the joined tables.
    const char* campo;
    const char* expressao;
};
// A column missing from this table cannot be sorted. MEDICO needs its entry because it is an
// alias, with MEDICOS.A_NOME behind it.
constexpr OrdemAcompanhamento kOrdensAcompanhamento[] = {
    {"CODIGOPAC", "MARCACAO.CODIGOPAC"}, {"STATUS", "MARCACAO.STATUS"},     {"HORA", "MARCACAO.HORA"},
    {"DATA", "MARCACAO.DATA"},           {"CONVENIO", "MARCACAO.CONVENIO"}, {"A_NOME", "CONVENIO.A_NOME"},
    {"OBSERVACAO", "MARCACAO.OBSERVACAO"}, {"PACIENTE", "MARCACAO.PACIENTE"}, {"A_MEDICOS", "MARCACAO.A_MEDICOS"},
    {"MEDICO", "MEDICOS.A_NOME"},
};

// The text of a list's row as a grid column shows it.
QString nomeDoCampoDaColuna(ui::DBGrid& grade, db::DataSet& d, int coluna)
{
    // When the grid has its own columns, the index counts those, otherwise it counts the dataset's
    // fields. An index out of range gives an empty name, which matches no sort entry.
    if (!grade.columns().empty())
        return coluna >= 0 && coluna < int(grade.columns().size()) ? grade.columns().at(size_t(coluna))->fieldName
                                                                     : QString();
    return coluna >= 0 && coluna < d.fieldCount() ? d.fields().at(size_t(coluna))->fieldName() : QString();
}

}  // namespace

void TRegMarcacao::montaBuscaPaciente()
{
    // Each string is one SQL line, and abreBuscaMarcacao replaces the line at index 3, the WHERE.
    // Adding or joining strings ahead of it would make the search overwrite the wrong line.
    BuscaMarcacao = novoDataSet(
        "BuscaMarcacao",
        {QStringLiteral("SELECT MARCACAO.STATUS, CAST(MARCACAO.HORA AS TIME) AS HORA, CAST(MARCACAO.DATA AS DATE) AS DATA, "
                        "MARCACAO.CONVENIO, CONVENIO.A_NOME, MARCACAO.A_MEDICOS, MEDICOS.A_NOME AS MEDICO, "
                        "MARCACAO.OBSERVACAO, MARCACAO.PACIENTE, MARCACAO.CODIGOPAC, MARCACAO.NUMERO FROM MARCACAO"),
         QStringLiteral("LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = MARCACAO.CONVENIO)"),
         QStringLiteral("LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = MARCACAO.A_MEDICOS)"),
         QStringLiteral("WHERE MARCACAO.CODIGOPAC = -1"),
         QStringLiteral("ORDER BY MARCACAO.DATA DESC, MARCACAO.HORA DESC")});
    DSBuscaMarcacao = new db::DataSource(BuscaMarcacao.get(), this);

    SB2 = new QToolButton(TabSheet1);
    SB2->setObjectName(QStringLiteral("SB2"));
    SB2->setToolTip(QStringLiteral("Busca Paciente"));
    edBuscaPac->setPlaceholderText(QStringLiteral("Busca Cód Paciente"));
    edBuscaPacNome = new QLineEdit(TabSheet1);
    edBuscaPacNome->setObjectName(QStringLiteral("edBuscaPacNome"));
    edBuscaPacNome->setPlaceholderText(QStringLiteral("Busca Paciente (nome)"));
    SpeedButton1 = new QToolButton(TabSheet1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Busca Paciente"));
    DBText1 = new QLabel(TabSheet1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    auto* grade3 = new TGradeMarcacao(DSBuscaMarcacao, TabSheet1);
    DBGrid3 = grade3;
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setGridReadOnly(true);
    DBGrid3->setToolTip(QStringLiteral("Click Duplo p/ Selecionar Profissional"));
    if (auto* busca = qobject_cast<QVBoxLayout*>(TabSheet1->layout())) {
        auto* linha = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{SB2, edBuscaPacNome, SpeedButton1, DBText1})
            linha->addWidget(w);
        // indexOf gives -1 when the key box is not in the layout, and the new row then goes to the
        // top. With the box at 0, the row goes to 1 and the grid to 2.
        const int depoisDaChave = busca->indexOf(edBuscaPac) + 1;
        busca->insertLayout(depoisDaChave, linha);
        busca->insertWidget(depoisDaChave + 1, DBGrid3, 1);
    }

    // textChanged also fires when code sets the text, so the patient list and the follow-up click
    // start a search just by filling this box.
    ui::connect(edBuscaPac, &QLineEdit::textChanged, this, [this] { edBuscaPacChange(edBuscaPac); });
    edBuscaPac->installEventFilter(
        new FiltroDeTeclas(this, [this](QKeyEvent* e) { return TeclaDaBuscaPaciente(e, edBuscaPac); }));
    ui::connect(SB2, &QToolButton::clicked, this, [this] { SB2Click(); });
    ui::connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connect(edBuscaPacNome, &QLineEdit::returnPressed, this, [this] { SpeedButton1Click(); });
    DBGrid3->onDblClick = [this](ui::DBGrid&) { DBGrid3DblClick(); };
    // The test for an open, non-empty list comes before the field is read; without a row, the
    // label is cleared.
    const auto mostraNome = [this] {
        DBText1->setText(BuscaMarcacao->active() && !BuscaMarcacao->isEmpty()
                             ? BuscaMarcacao->field(QStringLiteral("PACIENTE")).asString()
                             : QString());
    };
    connect(BuscaMarcacao.get(), &db::DataSet::recordChanged, this, mostraNome);
    connect(BuscaMarcacao.get(), &db::DataSet::layoutChanged, this, mostraNome);

    // The follow-up list opens while its page is shown.
    auto anterior = std::make_shared<QWidget*>(PageControl1->currentWidget());
    // The signal tells only the new page, so the previous one is kept in a shared pointer that
    // outlives this method. Moving between two other pages neither opens nor closes the list.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this, anterior] {
        QWidget* agora = PageControl1->currentWidget();
        if (*anterior == TabSheet1 && agora != TabSheet1)
            TabSheet1Hide();
        if (agora == TabSheet1 && *anterior != TabSheet1)
            TabSheet1Show();
        *anterior = agora;
    });
    DBGrid4->onCellClick = [this](ui::DBGrid&, const QModelIndex&) { DBGrid4CellClick(); };
    ui::connect(DBGrid4->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { DBGrid4TitleClick(coluna); });
    // The same painter serves both grids, and each lambda keeps its own grid so that it reads the
    // right dataset. A grid of another class keeps its usual drawing.
    for (ui::DBGrid* g : {DBGrid3, DBGrid4})
        if (auto* grade = dynamic_cast<TGradeMarcacao*>(g))
            grade->aoPintar = [this, grade](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
                return DBGrid3DrawColumnCell(*grade, p, o, i);
            };
    // activated fires on a user's choice, not on setCurrentIndex, so the reset made by
    // DBGrid3DblClick does not load the units again.
    ui::connect(DBLookupComboBoxProc, qOverload<int>(&QComboBox::activated), this, [this] { DBLookupComboBoxProcExit(); });
}

// ---------------------------------------------------------------- searching

void TRegMarcacao::abreBuscaMarcacao(const QString& condicao, const QString& parametro, const QVariant& valor)
{
    // The order matters: the query is closed before its text changes, and the value is set after
    // the new condition, because the parameter exists only once that line names it. Both searches
    // pass fixed text as the condition and send what the user typed as a value.
    BuscaMarcacao->close();
    BuscaMarcacao->sql().setLine(3, condicao);
    BuscaMarcacao->param(parametro).setValue(valor);
    BuscaMarcacao->open();
}

// Runs at each change of the text: typing 123 searches for 1, 12 and 123. Clearing the box leaves
// the last result on screen.
void TRegMarcacao::edBuscaPacChange(QLineEdit* origem)
{
    const QString texto = origem->text().trimmed();
    if (texto.isEmpty())
        return;
    bool numero = false;
    // Letters, or a number too large for 64 bits, leave numero false, and the search then uses -1
    // in place of a key.
    const qint64 chave = texto.toLongLong(&numero);
    abreBuscaMarcacao(QStringLiteral("WHERE MARCACAO.CODIGOPAC = :CODIGOPAC"), QStringLiteral("CODIGOPAC"),
                      numero ? chave : qint64(-1));
}

void TRegMarcacao::escolhePacienteDaBusca(const QString& tecla, bool comTecla, QLineEdit* destino)
{
    // An existing list window is used again, and a new one is created only when there is none.
    TConsultaListaPac* lista = ConsultaListaPac ? ConsultaListaPac : CriaConsultaListaPac();
    lista->btnCadastrar->setVisible(true);
    lista->btnIncluirNome->setVisible(true);
    if (comTecla)
        lista->TeclaInicial = tecla;
    // Only a result of 1 counts as a choice; otherwise the box keeps its text. When the box is
    // edBuscaPac, filling it also runs the search.
    if (lista->ShowPaciente() == 1)
        destino->setText(QString::number(qint64(lista->CodigoPacNo())));
}

// F1 opens the patient list with an empty starting key and a letter opens it with that letter.
// Qt's letter codes are the capital letters, so b and B both give "B". True means the key was used
// here; false leaves digits and editing keys to the box.
bool TRegMarcacao::TeclaDaBuscaPaciente(QKeyEvent* e, QLineEdit* destino)
{
    const int k = e->key();
    if (k == Qt::Key_F1)
        escolhePacienteDaBusca(QString(), true, destino);
    else if (k >= Qt::Key_A && k <= Qt::Key_Z)
        escolhePacienteDaBusca(QString(QChar(k)), true, destino);
    else
        return false;
    return true;
}

void TRegMarcacao::SB2Click()
{
    escolhePacienteDaBusca(QString(), false, edBuscaPac);
}

void TRegMarcacao::SpeedButton1Click()
{
    // An empty box would make a pattern that matches all names, so it stops here. The text is not
    // trimmed, so a single space does count as a search.
    const QString parte = edBuscaPacNome->text();
    if (parte.isEmpty())
        return;
    // Both sides are in capitals, so the case typed makes no difference. The database receives one
    // backslash as the escape character, and it has to be the same one PadraoLikeContem puts in
    // the pattern.
    abreBuscaMarcacao(QStringLiteral("WHERE UPPER(MARCACAO.PACIENTE) LIKE :PACIENTE ESCAPE '\\'"),
                      QStringLiteral("PACIENTE"), PadraoLikeContem(parte.toUpper()));
}

// ---------------------------------------------------------------- the jump

void TRegMarcacao::mostraAgendaDe(int medico, const QDate& dia, const QVariant& numero, const QString& paciente)
{
    // The doctor and the day are set before recarregaAgenda, so that the reload and the locate
    // below work on the target agenda and not on the one shown before.
    w_Codigo->setText(QString::number(medico));
    w_Data->setSelectedDate(dia);
    AgendaMedico = medico;
    selecionaMedico(medico);
    if (Dados->PesquisaMed->active())
        Dados->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), medico);
    recarregaAgenda();
    db::DataSet& m = *Dados->Marcacao;
    // The booking number is tried first because a patient may have several slots on the same day.
    // The name is used only when the number is null or not among the loaded rows.
    if (!numero.isNull() && m.locate(QStringLiteral("NUMERO"), numero))
        return;
    m.locate(QStringLiteral("PACIENTE"), paciente);
}

void TRegMarcacao::DBGrid3DblClick()
{
    // A user kept to his own agenda does not jump to another one.
    if (!w_Medicos->isEnabled() || !BuscaMarcacao->active() || BuscaMarcacao->isEmpty())
        return;
    // CheckBoxProc is cleared before the call, so DBLookupComboBoxProcExit drops its procedure
    // condition and loads the full list of units.
    if (ProducaoPorUnidadeAtiva) {
        CheckBoxProc->setChecked(false);
        CheckBoxUnidade->setChecked(false);
        DBLookupComboBoxProcExit();
        DBLookupComboBoxProc->setCurrentIndex(-1);
    }
    // The values are copied out before the page changes and the agenda reloads, so the jump does
    // not depend on where the search list stands by then.
    db::DataSet& b = *BuscaMarcacao;
    const int medico = b.field(QStringLiteral("A_MEDICOS")).asInteger();
    const QDate dia = b.field(QStringLiteral("DATA")).asDate();
    const QVariant numero = b.field(QStringLiteral("NUMERO")).value();
    const QString paciente = b.field(QStringLiteral("PACIENTE")).asString();
    PageControl1->setCurrentWidget(Tela1);
    mostraAgendaDe(medico, dia, numero, paciente);
}

// ---------------------------------------------------------------- the day's follow-up

void TRegMarcacao::TabSheet1Show()
{
    // Closing first makes open run the query again, so the list shows bookings changed since the
    // last visit.
    AcompMedico->close();
    AcompMedico->open();
}

void TRegMarcacao::TabSheet1Hide()
{
    AcompMedico->close();
}

void TRegMarcacao::DBGrid4TitleClick(int coluna)
{
    const QString campo = nomeDoCampoDaColuna(*DBGrid4, *AcompMedico, coluna).toUpper();
    QString expressao;
    for (const OrdemAcompanhamento& o : kOrdensAcompanhamento)
        if (campo == QLatin1String(o.campo))
            expressao = QString::fromLatin1(o.expressao);
    // Leaves before the close, so a click on a column that cannot be sorted keeps the list open
    // and in its order.
    if (expressao.isEmpty())
        return;
    AcompMedico->close();
    const bool subindo = AcompMedico->sql().line(5) == QLatin1String("ASC");
    AcompMedico->sql().setLine(4, QStringLiteral("ORDER BY ") + expressao);
    AcompMedico->sql().setLine(5, subindo ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    AcompMedico->open();
}

void TRegMarcacao::DBGrid4CellClick()
{
    if (!w_Medicos->isEnabled() || !AcompMedico->active() || AcompMedico->isEmpty())
        return;
    db::DataSet& a = *AcompMedico;
    // A booking without a patient key can only be found by name, and that box searches on request,
    // hence the explicit call. With a key, setText is enough because edBuscaPac searches when its
    // text changes.
    if (a.field(QStringLiteral("CODIGOPAC")).isNull()) {
        edBuscaPacNome->setText(a.field(QStringLiteral("PACIENTE")).asString());
        SpeedButton1Click();
    } else {
        edBuscaPac->setText(a.field(QStringLiteral("CODIGOPAC")).asString());
    }
}

// Returns true when the cell was painted here and false when nothing was drawn. The striping comes
// first, and the STATUS cell is then painted over it.
bool TRegMarcacao::DBGrid3DrawColumnCell(ui::DBGrid& grade, QPainter* p, const QStyleOptionViewItem& opcao,
                                         const QModelIndex& celula)
{
    db::DataSet* d = grade.dataSource() ? grade.dataSource()->dataSet() : nullptr;
    const ui::GridColumn* coluna = grade.gridModel()->column(celula.column());
    if (!d || !d->active() || celula.row() >= d->displayRowCount())
        return false;
    const QString campo = coluna ? coluna->fieldName.toUpper() : nomeDoCampoDaColuna(grade, *d, celula.column()).toUpper();
    // Rows count from 0, so the first, third and fifth rows shown are the tinted ones.
    const bool impar = (celula.row() + 1) % 2 == 1;
    const bool comEstado = opcao.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    bool pintada = false;
    // The first two columns are not striped, and selected or focused cells keep the grid's own
    // colours.
    if (impar && !comEstado && celula.column() >= 2) {
        p->save();
        p->fillRect(opcao.rect, CorClara);
        p->setPen(Qt::black);
        p->setFont(opcao.font);
        p->drawText(opcao.rect.adjusted(2, 0, -2, 0), int(Qt::AlignLeft | Qt::AlignVCenter),
                    celula.data(Qt::DisplayRole).toString());
        p->restore();
        pintada = true;
    }
    if (campo != QLatin1String("STATUS"))
        return pintada;
    QVariant status;
    // Reads STATUS from the row being drawn, which is usually not the dataset's current row.
    d->readDisplayRow(celula.row(), [&] { status = d->field(QStringLiteral("STATUS")).value(); });
    const QColor fundo = pintada ? CorClara : opcao.palette.color(comEstado ? QPalette::Highlight : QPalette::Base);
    // This second fill wipes the status number that the striping may have written, so that only
    // the picture shows. In a tinted row with STATUS in column 0, pintada is false and the base
    // colour is used.
    p->fillRect(opcao.rect, fundo);
    // A null status becomes -1. That, or a number with no picture in Imagens, leaves an empty
    // cell, still reported as painted.
    const int indice = status.isNull() ? -1 : status.toInt();
    if (indice >= 0 && indice < Imagens.size())
        p->drawPixmap(opcao.rect, Imagens.at(indice).pixmap(opcao.rect.size()));
    return true;
}

// ---------------------------------------------------------------- units by procedure

void TRegMarcacao::DBLookupComboBoxProcExit()
{
    db::DataSet& u = *UnidadeNegocio;
    u.close();
    const bool porProcedimento = CheckBoxProc->isChecked();
    u.sql().setLine(1, porProcedimento ? QStringLiteral("WHERE CODIGO IN (SELECT DISTINCT(UNIDADENEGOCIO) FROM MARCACAO "
                                                        "WHERE (MARCACAO.DATA >= CURRENT_DATE) AND (CODIGOAMB = :PROCEDIMENTO))")
                                       : QString());
    // The parameter exists only while the condition is in the SQL, so it is set only in that case.
    if (porProcedimento)
        u.param(QStringLiteral("PROCEDIMENTO")).setValue(DBLookupComboBoxProc->currentData().toString());
    u.open();
    // After the warning the condition is removed and the query opened again, so the user still has
    // units to choose from.
    if (u.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("O procedimento selecionado não possui unidade para realização cadastrada!"));
        u.close();
        u.sql().setLine(1, QString());
        u.open();
    }
    w_Unidade->clear();
    for (u.first(); !u.eof(); u.next())
        w_Unidade->addItem(u.field(QStringLiteral("NOME")).asString(), u.field(QStringLiteral("CODIGO")).asInteger());
    u.last();
    // The last unit ends up selected, matching the dataset left on its last row: three units give
    // index 2. With no units the index is -1, which means no selection.
    w_Unidade->setCurrentIndex(w_Unidade->count() - 1);
}
