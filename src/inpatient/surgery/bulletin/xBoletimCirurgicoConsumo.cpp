// "Consumo": what the surgery consumed, posted into the inpatient account of the
// bulletin's attendance (procedures and fees in Dados->Inter3, materials and drugs in
// Dados->Inter32). The grids work on the shared item datasets, whose rules price and
// stamp every item; the bulletin adds the lookups, the keys, its own sort and the audit.
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xMostraAuditoria.h"
#include "core/xOrientacaoProcedimento.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xItensBoletim.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

// Builds the bulletin's consumption tab and runs its two item grids, one for procedures and one
// for materials and drugs. CriaConsumo makes the pages and wires buttons, title clicks and keys to
// the handlers below, which work on the datasets shared through Dados. ConsumoMostrado saves the
// sort lines of those datasets before it opens them, and ConsumoEscondido restores the lines and
// closes the datasets, so the two calls must alternate. Handlers that write go through
// ContaNoProprioAtendimento first. GanchosBoletim holds the single set of optional callbacks,
// created on first use, through which pickers and transfers are reached.
GanchosBoletimCirurgico& GanchosBoletim()
{
    static GanchosBoletimCirurgico ganchos;
    return ganchos;
}

namespace {
namespace WS_UNIDADE {

// Lines of the shared item selects: 5 the order, 6 its direction.
constexpr int kLinhaOrdem = 5;
// Ordena overwrites both of these lines whole, so the shared selects must keep the sort clause
// alone on the first and the direction alone on the second. If their layout shifts, another clause
// would be replaced.
constexpr int kLinhaDirecao = 6;

using itensboletim::Botao;
using itensboletim::Coluna;
using itensboletim::Editando;
using itensboletim::EmEdicao;
using itensboletim::Texto;

// The sort of a title: the column's expression from the grid's fixed list; empty for a
// column the list does not know.
QString OrdemProcedimentos(const QString& campo)
{
    // The two name columns come from joined tables, so their field names can't simply be prefixed
    // with Inter3: A_NOME1 sorts by the name in Medicos, A_NOME by the one in Servicos.
    if (campo == QLatin1String("A_NOME1"))
        return QStringLiteral("ORDER BY Medicos.A_NOME");
    if (campo == QLatin1String("A_NOME"))
        return QStringLiteral("ORDER BY Servicos.A_NOME");
    if (campo == QLatin1String("A_DATA"))
        return QStringLiteral("ORDER BY Inter3.A_DATA, Inter3.A_HORA");
    // Fields that sort under their own name in Inter3. The title's field name is joined into the
    // SQL text, so only names on this list get that far; a new sortable column has to be added
    // here too.
    static const QStringList proprias = {QStringLiteral("A_HORA"),     QStringLiteral("CODIGOAMB"), QStringLiteral("A_MEDICOS"),
                                         QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR"),     QStringLiteral("CODESP"),
                                         QStringLiteral("PORTE"),      QStringLiteral("SENHA"),     QStringLiteral("COBRAR"),
                                         QStringLiteral("UNIDADENEGOCIO")};
    // For instance VALOR gives "ORDER BY Inter3.VALOR", while a field outside the list gives an
    // empty string, which Ordena takes as "leave the sort alone".
    return proprias.contains(campo) ? QStringLiteral("ORDER BY Inter3.") + campo : QString();
}

// The counterpart of OrdemProcedimentos for the materials select, with the same contract: a
// complete ORDER BY clause without direction, or an empty string when the column has no sort.
QString OrdemMateriais(const QString& campo)
{
    // Both the code and the name live in MatMed; the name is the second key, so items that share a
    // code still come out in a steady order.
    if (campo == QLatin1String("A_CODAMB"))
        return QStringLiteral("ORDER BY MatMed.A_CODAMB, MatMed.A_NOME");
    if (campo == QLatin1String("A_DATA"))
        return QStringLiteral("ORDER BY Inter32.A_DATA, Inter32.A_HORA");
    if (campo == QLatin1String("A_NOME"))
        return QStringLiteral("ORDER BY MatMed.A_NOME");
    if (campo == QLatin1String("NOMEMEDICO"))
        return QStringLiteral("ORDER BY Medicos.A_NOME");
    static const QStringList proprias = {QStringLiteral("A_HORA"), QStringLiteral("CODIGOMM"),  QStringLiteral("QUANTIDADE"),
                                         QStringLiteral("VALOR"),  QStringLiteral("TOTAL"),     QStringLiteral("A_MEDICOS"),
                                         QStringLiteral("COBRAR"), QStringLiteral("UNIDADENEGOCIO")};
    return proprias.contains(campo) ? QStringLiteral("ORDER BY Inter32.") + campo : QString();
}

// Rewrites the sort clause and the direction in the dataset's select and reruns it if it was open.
// A closed dataset only has its text changed, and the new sort applies at its next opening.
void Ordena(db::DataSet& ds, const QString& ordem)
{
    if (ordem.isEmpty())
        return;
    // The direction flips from the line now in the select, whichever column was clicked. After
    // "ASC" comes "DESC"; any other content, a blank line included, gives "ASC".
    const QString direcao =
        ds.sql().line(kLinhaDirecao).trimmed() != QLatin1String("ASC") ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // The open state is read before the close, because afterwards there is no telling whether the
    // dataset has to be opened again.
    const bool aberto = ds.active();
    ds.close();
    ds.sql().setLine(kLinhaOrdem, ordem);
    ds.sql().setLine(kLinhaDirecao, direcao);
    if (aberto)
        ds.open();
}

// Takes the clause and the direction as a pair, in the order RestauraOrdem expects them back.
QStringList LinhasDeOrdem(db::DataSet& ds)
{
    return {ds.sql().line(kLinhaOrdem), ds.sql().line(kLinhaDirecao)};
}

// Puts back a pair taken by LinhasDeOrdem, with the same close, change and reopen sequence as
// Ordena.
void RestauraOrdem(db::DataSet& ds, const QStringList& linhas)
{
    // A list without two entries means nothing was saved, as after ConsumoEscondido has cleared
    // it. Equal lines mean no title changed the sort, and the dataset is then spared a close and a
    // new query.
    if (linhas.size() != 2 || LinhasDeOrdem(ds) == linhas)
        return;
    const bool aberto = ds.active();
    ds.close();
    ds.sql().setLine(kLinhaOrdem, linhas.at(0));
    ds.sql().setLine(kLinhaDirecao, linhas.at(1));
    if (aberto)
        ds.open();
}

void Audita(db::DataSet& ds)
{
    // Without a current record there are no stamps to read, so the button does nothing on a closed
    // or empty dataset.
    if (!ds.active() || ds.isEmpty())
        return;
    // Only the users and dates are passed. The last four arguments, which the SUS tab fills from
    // IP, VERSAO, IP1 and VERSAO1, stay blank here.
    MostraAuditoria(Texto(ds.field(QStringLiteral("USER1"))), Texto(ds.field(QStringLiteral("USER2"))),
                    Texto(ds.field(QStringLiteral("DATA1"))), Texto(ds.field(QStringLiteral("DATA2"))), {}, {}, {}, {});
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the tab once: pages, grids, buttons, layouts, then the connections. TabConsumo must
// already exist. No dataset is opened here; that waits for ConsumoMostrado.
void TBoletimCirurgico::CriaConsumo()
{
    namespace x = WS_UNIDADE;
    PageConsumo = new QTabWidget(TabConsumo);
    (new QVBoxLayout(TabConsumo))->addWidget(PageConsumo);
    TabHonorarios = new QWidget(PageConsumo);
    TabMatMed = new QWidget(PageConsumo);
    PageConsumo->addTab(TabHonorarios, QStringLiteral("Honor. e Taxas"));
    PageConsumo->setTabToolTip(0, QStringLiteral("Conta Amb/Emerg."));
    PageConsumo->addTab(TabMatMed, QStringLiteral("Mat/Med."));
    PageConsumo->setTabToolTip(1, QStringLiteral("Material e Medicamento"));

    // The columns are added in the order in which Enter walks them, so moving one here also
    // changes the typing path in EnterNaGrade.
    DBGridInter3 = new ui::DBGrid(Dados->xInter3, TabHonorarios);
    DBGridInter3->setObjectName(QStringLiteral("DBGridInter3"));
    for (const char* c : {"A_DATA", "A_HORA"})
        x::Coluna(DBGridInter3, QString::fromLatin1(c));
    x::Coluna(DBGridInter3, QStringLiteral("CODIGOAMB"), {}, true);
    // Read-only columns are stepped over by EnterNaGrade: from CODIGOAMB, Enter passes A_NOME and
    // stops at A_MEDICOS, as long as that field itself can be written.
    x::Coluna(DBGridInter3, QStringLiteral("A_NOME")).readOnly = true;
    x::Coluna(DBGridInter3, QStringLiteral("A_MEDICOS"), {}, true);
    x::Coluna(DBGridInter3, QStringLiteral("A_NOME1")).readOnly = true;
    for (const char* c : {"QUANTIDADE", "VALOR", "CODESP"})
        x::Coluna(DBGridInter3, QString::fromLatin1(c));
    x::Coluna(DBGridInter3, QStringLiteral("PORTE")).pickList = {QStringLiteral("70%"), QStringLiteral("50%"),
                                                                 QStringLiteral("30%"), QStringLiteral("15%"),
                                                                 QStringLiteral("Apto"), QStringLiteral("+50%")};
    x::Coluna(DBGridInter3, QStringLiteral("SENHA"));
    x::Coluna(DBGridInter3, QStringLiteral("COBRAR")).pickList = {QStringLiteral("S"), QStringLiteral("N")};
    // Being hidden, this column doesn't count as the last one to type in. That role falls to
    // COBRAR if its field is writable, and reaching it is what ends the item on Enter.
    x::Coluna(DBGridInter3, QStringLiteral("UNIDADENEGOCIO"), {}, true).visible = false;

    DBGrid32 = new ui::DBGrid(Dados->xInter32, TabMatMed);
    DBGrid32->setObjectName(QStringLiteral("DBGrid32"));
    for (const char* c : {"A_DATA", "A_HORA"})
        x::Coluna(DBGrid32, QString::fromLatin1(c));
    x::Coluna(DBGrid32, QStringLiteral("CODIGOMM"), {}, true);
    x::Coluna(DBGrid32, QStringLiteral("A_CODAMB")).readOnly = true;
    x::Coluna(DBGrid32, QStringLiteral("A_NOME")).readOnly = true;
    for (const char* c : {"QUANTIDADE", "VALOR", "TOTAL"})
        x::Coluna(DBGrid32, QString::fromLatin1(c));
    x::Coluna(DBGrid32, QStringLiteral("A_MEDICOS"), {}, true);
    x::Coluna(DBGrid32, QStringLiteral("NOMEMEDICO")).readOnly = true;
    x::Coluna(DBGrid32, QStringLiteral("UNIDADENEGOCIO"), {}, true).visible = false;
    x::Coluna(DBGrid32, QStringLiteral("COBRAR")).pickList = {QStringLiteral("Sim"), QString::fromUtf8("Não")};

    // Procedures: the selection colour, blue text on the items of the account's DHE flag.
    DBGridInter3->setCellStyle([](int row, int, ui::CellStyle& style) {
        const bool dhe = Dados->Inter3->field(QStringLiteral("DHE")).asString() == QLatin1String("S");
        style.background = CorLinhaGrid(row + 1);
        style.foreground = dhe ? QColor(Qt::blue) : QColor(Qt::black);
    });
    DBGridInter3->setSelectionColors(Dados->CorSelecao, QApplication::palette().color(QPalette::HighlightedText));
    PintaLinhaGrid(*DBGrid32);

    SpeedButton36 = x::Botao(QString::fromUtf8("Orientação do Procedimento"), TabHonorarios);
    SpeedButton37 = x::Botao(QStringLiteral("Excluir Item"), TabHonorarios);
    SpeedButton38 = x::Botao(QStringLiteral("Kit de Procedimento (Ctrl + Ins)"), TabHonorarios);
    SpeedButton39 = x::Botao(QStringLiteral("Incluir Item (INS)"), TabHonorarios);
    SpeedButton45 = x::Botao(QStringLiteral("Transfeir Procedimentos/Taxas Entre Tratamentos"), TabHonorarios);
    BitBtn10 = x::Botao(QStringLiteral("Auditoria"), TabHonorarios);
    SpeedButton40 = x::Botao(QStringLiteral("Lista de Genericos"), TabMatMed);
    SpeedButton41 = x::Botao(QStringLiteral("Excluir Item ( CTRL + DEL)"), TabMatMed);
    SpeedButton42 = x::Botao(QStringLiteral("Kit de Procedimento (Ctrl + INS)"), TabMatMed);
    SpeedButton43 = x::Botao(QStringLiteral("Incluir Item (INS)"), TabMatMed);
    SpeedButton44 = x::Botao(QStringLiteral("Transfeir Mat/Med Entre Tratamentos"), TabMatMed);
    BitBtn11 = x::Botao(QStringLiteral("Auditoria"), TabMatMed);

    // Lays out one page: the grid with its audit button below on the left, taking all the spare
    // width through the stretch of 1, and the other buttons stacked at the top right. The trailing
    // stretch keeps them from spreading down the page.
    auto pagina = [](QWidget* aba, ui::DBGrid* grade, std::initializer_list<QPushButton*> botoes, QPushButton* auditoria) {
        auto* h = new QHBoxLayout(aba);
        auto* esquerda = new QVBoxLayout;
        esquerda->addWidget(grade);
        esquerda->addWidget(auditoria, 0, Qt::AlignLeft);
        h->addLayout(esquerda, 1);
        auto* lado = new QVBoxLayout;
        for (QPushButton* b : botoes)
            lado->addWidget(b);
        lado->addStretch();
        h->addLayout(lado);
    };
    pagina(TabHonorarios, DBGridInter3, {SpeedButton36, SpeedButton37, SpeedButton38, SpeedButton39, SpeedButton45}, BitBtn10);
    pagina(TabMatMed, DBGrid32, {SpeedButton40, SpeedButton41, SpeedButton42, SpeedButton43, SpeedButton44}, BitBtn11);

    connect(SpeedButton36, &QPushButton::clicked, this, [this] { SpeedButton36Click(); });
    connect(SpeedButton37, &QPushButton::clicked, this, [this] { SpeedButton37Click(); });
    connect(SpeedButton38, &QPushButton::clicked, this, [this] { SpeedButton38Click(); });
    // Both kit buttons run one handler, as do both transfer buttons further down. A change in
    // either handler therefore affects both pages.
    connect(SpeedButton42, &QPushButton::clicked, this, [this] { SpeedButton38Click(); });
    connect(SpeedButton39, &QPushButton::clicked, this, [this] { SpeedButton39Click(); });
    connect(SpeedButton40, &QPushButton::clicked, this, [this] { SpeedButton40Click(); });
    connect(SpeedButton41, &QPushButton::clicked, this, [this] { SpeedButton41Click(); });
    connect(SpeedButton43, &QPushButton::clicked, this, [this] { SpeedButton43Click(); });
    connect(SpeedButton45, &QPushButton::clicked, this, [this] { SpeedButton45Click(); });
    connect(SpeedButton44, &QPushButton::clicked, this, [this] { SpeedButton45Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    // The callbacks are looked at once, while the tab is being built. One that is set only after
    // CriaConsumo leaves its button disabled, so ListaGenericos and TransfTratProc have to be
    // registered earlier. EscolheMatMed is tested at each use instead.
    SpeedButton40->setEnabled(bool(GanchosBoletim().ListaGenericos));
    SpeedButton44->setEnabled(bool(GanchosBoletim().TransfTratProc));
    SpeedButton45->setEnabled(bool(GanchosBoletim().TransfTratProc));

    // The flag tells the lookup that it came from the cell's button and not from the keyboard;
    // DBGridInter3EditButtonClick takes the insurance plan from a different dataset in each case.
    DBGridInter3->onEllipsis = [this](ui::DBGrid&, const QString& campo) { DBGridInter3EditButtonClick(campo, true); };
    DBGrid32->onEllipsis = [this](ui::DBGrid&, const QString& campo) { DBGrid32EditButtonClick(campo); };
    connect(DBGridInter3->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DBGridInter3TitleClick(coluna); });
    connect(DBGrid32->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DBGrid32TitleClick(coluna); });
    // With the filter installed, this object sees the grid's events before the grid does, which
    // lets the bulletin replace the grid's own response to a key.
    DBGridInter3->installEventFilter(this);
    DBGrid32->installEventFilter(this);
}

// The keys of the two grids the bulletin handles itself; true when the key was used.
bool TBoletimCirurgico::ConsumoTecla(ui::DBGrid& grade, QKeyEvent* tecla)
{
    // Any grid other than DBGridInter3 is treated as the materials grid, so callers may pass only
    // these two.
    const bool procedimentos = &grade == DBGridInter3;
    db::DataSet& ds = procedimentos ? *Dados->Inter3 : *Dados->Inter32;
    const int k = tecla->key();
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter. The key counts
    // as used even when EnterNaGrade finds nowhere to move.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        EnterNaGrade(grade);
        return true;
    }
    // Insert without Ctrl doesn't match and falls through to the final false, which leaves it to
    // the grid.
    if (k == Qt::Key_Insert && (tecla->modifiers() & Qt::ControlModifier)) {
        SpeedButton38Click();
        return true;
    }
    if (k == Qt::Key_F1 || k == Qt::Key_Space) {
        const db::Field* campo = grade.selectedField();
        if (!campo)
            return false;
        // On the procedures grid the key is used up in every column, including those without a
        // lookup, so a space is not typed into a cell there.
        if (procedimentos) {
            DBGridInter3EditButtonClick(campo->fieldName(), false);
            return true;
        }
        // On the materials grid the lookup needs an item already in edit or insert. Otherwise the
        // key is handed back unused.
        if (!WS_UNIDADE::Editando(ds))
            return false;
        DBGrid32EditButtonClick(campo->fieldName());
        return true;
    }
    return false;
}

// Moves the cursor to the next column that can be typed in; on arriving at the last such column it
// posts the item, goes to the last record and returns to the first visible column. It reads the
// columns and dataset from the grid, so the SUS grids use it as well.
void TBoletimCirurgico::EnterNaGrade(ui::DBGrid& grade)
{
    const auto& colunas = grade.columns();
    // A column can be typed in when it is shown and neither the column nor its field is read-only.
    // A column without a field is judged by the column alone.
    auto digitavel = [&](int i) {
        const ui::GridColumn& c = *colunas.at(std::size_t(i));
        const db::Field* f = grade.gridModel()->fieldOf(i);
        return c.visible && !c.readOnly && !(f && f->readOnly);
    };
    // Searched from the right, so hidden and read-only columns at the end are ignored. It stays -1
    // if nothing can be typed in.
    int ultima = -1;
    for (int i = int(colunas.size()) - 1; i >= 0 && ultima < 0; --i)
        if (digitavel(i))
            ultima = i;
    const int atual = grade.selectedIndex();
    if (ultima < 0 || atual >= ultima)
        return;
    // The bound makes the loop stop at ultima at the latest, which is known to be typeable. With
    // columns 0, 1, 2 and 4 typeable, Enter on 2 skips 3 and lands on 4, which is also the last.
    int proxima = atual + 1;
    while (proxima < ultima && !digitavel(proxima))
        ++proxima;
    // The text still in the cell editor must reach the field before the cursor leaves it, and
    // before the post below, or the last value typed would be missing from the item.
    grade.commitPendingEdit();
    grade.setSelectedIndex(proxima);
    if (proxima != ultima)
        return;
    db::DataSet* ds = grade.dataSet();
    if (!ds)
        return;
    // If the item was only being browsed there is nothing to post, but the cursor still goes to
    // the last record.
    if (WS_UNIDADE::Editando(*ds))
        ds->post();
    ds->last();
    // The first visible column is chosen here even if it is read-only, unlike the forward step
    // above.
    for (int i = 0; i < int(colunas.size()); ++i)
        if (colunas.at(std::size_t(i))->visible) {
            grade.setSelectedIndex(i);
            break;
        }
}

// ---------------------------------------------------------------- tab shown and left

void TBoletimCirurgico::ConsumoMostrado()
{
    // The account has to stand on the bulletin's attendance before anything is opened, or the
    // items of another patient could be shown.
    if (!ContaNoProprioAtendimento())
        return;
    if (!Dados->Inter2->active())
        Dados->Inter2->open();
    // Saved before any title click can change them, because other users of the shared datasets
    // expect their own sort. A second call without ConsumoEscondido in between would save the
    // bulletin's sort as the one to restore.
    ordemInter3_ = WS_UNIDADE::LinhasDeOrdem(*Dados->Inter3);
    ordemInter32_ = WS_UNIDADE::LinhasDeOrdem(*Dados->Inter32);
    for (db::DataSet* ds : {Dados->Inter3, Dados->Inter32})
        if (!ds->active())
            ds->open();
    DBGridInter3->setTitleColor(Dados->CorDBGridTit);
    DBGrid32->setTitleColor(Dados->CorDBGridTit);
}

// Undoes ConsumoMostrado: pending items are dropped, the saved sort goes back into the selects and
// the datasets are closed.
void TBoletimCirurgico::ConsumoEscondido()
{
    // An item still in edit or insert is cancelled, not posted, so leaving the tab in the middle
    // of an item loses what was typed. This comes first because the steps after it close the
    // datasets.
    for (db::DataSet* ds : {Dados->Inter3, Dados->Inter32})
        if (WS_UNIDADE::Editando(*ds))
            ds->cancel();
    WS_UNIDADE::RestauraOrdem(*Dados->Inter3, ordemInter3_);
    WS_UNIDADE::RestauraOrdem(*Dados->Inter32, ordemInter32_);
    // Once cleared, a second call finds no saved pair and RestauraOrdem leaves the selects as they
    // are.
    ordemInter3_.clear();
    ordemInter32_.clear();
    Dados->Inter3->close();
    Dados->Inter32->close();
}

// ---------------------------------------------------------------- lookups

void TBoletimCirurgico::DBGridInter3EditButtonClick(const QString& campo, bool peloBotao)
{
    if (!ContaNoProprioAtendimento())
        return;
    db::DataSet& item = *Dados->Inter3;
    if (!item.active())
        return;
    if (campo == QLatin1String("CODIGOAMB")) {
        // From the cell's button the plan is that of the attendance in CPS1; from F1 or Space it
        // is that of the account in Inter2.
        const int plano = peloBotao ? Dados->CPS1->field(QStringLiteral("CONVENIO")).asInteger()
                                    : Inter2->field(QStringLiteral("CONVENIO")).asInteger();
        // The shared Convenio dataset is moved to that plan before the lookup is created, so the
        // order of these two lines matters to anything in the lookup that reads it.
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), plano);
        TConsultaProc* consulta = CriaConsultaProc(this);
        const QString codigo = WS_UNIDADE::Texto(item.field(QStringLiteral("CODIGOAMB"))).trimmed();
        if (!codigo.isEmpty())
            consulta->PreparaCodigoInicial(codigo);
        if (consulta->ShowModalParts() != 1)
            return;
        // The item is put into edit only after a choice was confirmed. A cancelled lookup returns
        // earlier and leaves the record untouched.
        WS_UNIDADE::EmEdicao(item);
        item.field(QStringLiteral("CODIGOAMB")).setAsString(consulta->CodigoAMB());
    } else if (campo == QLatin1String("A_MEDICOS")) {
        TConsulta* consulta = CriaConsulta(this);
        consulta->Label3->setText(QStringLiteral("Medicos"));
        if (!item.field(QStringLiteral("CODIGOSERV")).isNull())
            consulta->PreparaCodigoInicial(QStringLiteral("A_MEDICOS"), item.field(QStringLiteral("A_MEDICOS")).value());
        if (consulta->ShowModalParts() != 1)
            return;
        WS_UNIDADE::EmEdicao(item);
        item.field(QStringLiteral("A_MEDICOS")).setAsInteger(consulta->A_Medicos());
    } else if (campo == QLatin1String("CODESP")) {
        TConsulta* consulta = CriaConsulta(this);
        consulta->Label3->setText(QStringLiteral("Especialidade"));
        if (consulta->ShowEspecialidade() != 1)
            return;
        WS_UNIDADE::EmEdicao(item);
        item.field(QStringLiteral("CODESP")).setAsString(consulta->Especialidade());
    }
}

void TBoletimCirurgico::DBGrid32EditButtonClick(const QString& campo)
{
    if (!ContaNoProprioAtendimento())
        return;
    db::DataSet& item = *Dados->Inter32;
    if (!item.active())
        return;
    if (campo == QLatin1String("CODIGOMM")) {
        // Without a registered picker the column has no lookup, and the click is silently ignored.
        if (!GanchosBoletim().EscolheMatMed)
            return;
        // The present code is passed as the starting point. The third argument, which in the SUS
        // grid carries the first letter typed, stays empty here.
        const int produto = GanchosBoletim().EscolheMatMed(this, item.field(QStringLiteral("CODIGOMM")).asInteger(), {});
        // Zero or a negative number means that no product was chosen, so neither may be written as
        // a code.
        if (produto <= 0)
            return;
        WS_UNIDADE::EmEdicao(item);
        item.field(QStringLiteral("CODIGOMM")).setAsInteger(produto);
    } else if (campo == QLatin1String("A_MEDICOS")) {
        TConsulta* consulta = CriaConsulta(this);
        consulta->Label3->setText(QStringLiteral("Medicos"));
        consulta->PreparaCodigoInicial(QStringLiteral("A_MEDICOS"), item.field(QStringLiteral("A_MEDICOS")).value());
        if (consulta->ShowModalParts() != 1)
            return;
        WS_UNIDADE::EmEdicao(item);
        item.field(QStringLiteral("A_MEDICOS")).setAsInteger(consulta->A_Medicos());
    }
}

// ---------------------------------------------------------------- sort

void TBoletimCirurgico::DBGridInter3TitleClick(int coluna)
{
    // The header reports a position, not a name, so the grid's model is asked which field sits
    // there. A title without a sort clause then changes nothing.
    const ui::GridColumn* c = DBGridInter3->gridModel()->column(coluna);
    if (c)
        WS_UNIDADE::Ordena(*Dados->Inter3, WS_UNIDADE::OrdemProcedimentos(c->fieldName));
}

// As for the procedures: a click on TOTAL, for example, writes "ORDER BY Inter32.TOTAL" into the
// select and flips the direction.
void TBoletimCirurgico::DBGrid32TitleClick(int coluna)
{
    const ui::GridColumn* c = DBGrid32->gridModel()->column(coluna);
    if (c)
        WS_UNIDADE::Ordena(*Dados->Inter32, WS_UNIDADE::OrdemMateriais(c->fieldName));
}

// ---------------------------------------------------------------- buttons

void TBoletimCirurgico::SpeedButton36Click()
{
    // This only reads the code of the current item, so the account is not repositioned first as it
    // is in the handlers that write.
    if (Dados->Inter3->active() && !Dados->Inter3->isEmpty())
        OrientacaoProcedimento(WS_UNIDADE::Texto(Dados->Inter3->field(QStringLiteral("CODIGOAMB"))).trimmed());
}

void TBoletimCirurgico::SpeedButton37Click()
{
    // Checked before the item is looked at, because repositioning the header can change which
    // items the dataset holds.
    if (!ContaNoProprioAtendimento())
        return;
    db::DataSet& item = *Dados->Inter3;
    if (!item.active() || item.isEmpty())
        return;
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Procedimento?"), {ui::Button::Yes, ui::Button::No})
        == ui::Button::No)
        return;
    item.remove();
}

void TBoletimCirurgico::SpeedButton41Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    db::DataSet& item = *Dados->Inter32;
    if (!item.active() || item.isEmpty())
        return;
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Mat/Med?"), {ui::Button::Yes, ui::Button::No})
        == ui::Button::No)
        return;
    item.remove();
}

void TBoletimCirurgico::SpeedButton39Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    if (!Dados->Inter3->active())
        Dados->Inter3->open();
    // The new item is only begun here. It is stored when posted, for example by EnterNaGrade on
    // the last column, and ConsumoEscondido discards it if the tab is left before that.
    Dados->Inter3->append();
    DBGridInter3->setFocus();
}

void TBoletimCirurgico::SpeedButton43Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    if (!Dados->Inter32->active())
        Dados->Inter32->open();
    Dados->Inter32->append();
    DBGrid32->setFocus();
}

void TBoletimCirurgico::SpeedButton40Click()
{
    // The callback is tested first, so the dataset isn't consulted when there is nothing to call.
    if (GanchosBoletim().ListaGenericos && Dados->Inter32->active() && !Dados->Inter32->isEmpty())
        GanchosBoletim().ListaGenericos(this, Dados->Inter32->field(QStringLiteral("CODIGOMM")).asInteger());
}

void TBoletimCirurgico::SpeedButton45Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    // The check above has just confirmed that the header stands on the bulletin's attendance, so
    // the key passed on is that of pacienteatual_.
    if (GanchosBoletim().TransfTratProc)
        GanchosBoletim().TransfTratProc(this, Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
}

void TBoletimCirurgico::BitBtn10Click()
{
    WS_UNIDADE::Audita(*Dados->Inter3);
}

void TBoletimCirurgico::BitBtn11Click()
{
    WS_UNIDADE::Audita(*Dados->Inter32);
}
