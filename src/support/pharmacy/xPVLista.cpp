// "Pedidos Anteriores": earlier requests by date, attendance, state and cost centre, newest
// first; a row opens in the editor.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "support/pharmacy/xPV.h"

namespace {
namespace WS_UNIDADE {

// Decodes the accented titles and captions below as UTF-8.
QString S(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The select text by line: the filters fill their own lines, the sort its own.
enum Linha { kSelect, kFrom, kDatas, kAtendimento, kStatus, kConfirmado, kCCusto, kOrdem };

// One column of the list: the field it reads, its title and how it sorts.
struct ColunaLista {
    const char* campo;
    const char* titulo;
    const char* ordem;   // the fixed expression the column sorts by
    bool prontuario;     // hidden without the medical record
};
// The order here is the order of the grid's columns, and OrdenaLista uses the clicked column's
// index directly in this table. Columns added to the grid elsewhere, or in another order, would
// sort by the wrong expression.
const ColunaLista kColunas[] = {
    {"NUMERO", "Código", "PV1.NUMERO", false},
    {"DATA", "Data", "PV1.DATA", false},
    {"DATAENTREGA", "Data Entrega", "PV1.DATAENTREGA", false},
    {"CODIGOINT", "Atendimento", "PV1.CODIGOINT", true},
    {"HORA", "Hora", "PV1.HORA", false},
    {"IMPRESSO", "Confirmado", "PV1.IMPRESSO", false},
    {"NOTASAIDA", "Número da Saída", "PV1.NOTASAIDA", false},
    {"TRATAMENTO", "Tratamento", "PV1.TRATAMENTO", true},
    {"ESTOQUE", "Estoque", "PV1.ESTOQUE", false},
    {"PRESCRICAO", "Prescrição", "PV1.PRESCRICAO", true},
    {"CCUSTO", "C.Custo", "PV1.CCUSTO", false},
    {"NOMECCUSTO", "Descrição do Centro de Custo", "C.A_NOME", false},
    {"ASS_GERENTE", "Autorizador", "PV1.ASS_GERENTE", false},
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the page: the query, the filters, the grid and their connections. The list stays closed
// until Atualizar or a header click loads it.
void TCad_PV::CriaPaginaAnteriores()
{
    namespace x = WS_UNIDADE;
    ListaPedidos = new db::DataSet(Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa, this);
    ListaPedidos->setObjectName(QStringLiteral("ListaPedidos"));
    ListaPedidos->sql().setLines(
        {QStringLiteral("SELECT PV1.NUMERO, PV1.DATA, PV1.DATAENTREGA, PV1.CODIGOINT, PV1.HORA, PV1.IMPRESSO, "
                        "PV1.NOTASAIDA, PV1.TRATAMENTO, PV1.ESTOQUE, PV1.PRESCRICAO, PV1.CCUSTO, C.A_NOME AS NOMECCUSTO, "
                        "PV1.ASS_GERENTE"),
         QStringLiteral("FROM PV1 LEFT JOIN CCUSTO C ON (C.CCUSTO = PV1.CCUSTO)"),
         QStringLiteral("WHERE PV1.DATA BETWEEN :DE AND :ATE"), QString(), QString(), QString(), QString(),
         QStringLiteral("ORDER BY PV1.NUMERO DESC")});
    xListaPedidos = new db::DataSource(ListaPedidos, this);

    auto* l = new QVBoxLayout(TabAnteriores);
    auto* filtros = new QGridLayout;
    l->addLayout(filtros);
    filtros->addWidget(new QLabel(QStringLiteral(" Intervalo de Data "), TabAnteriores), 0, 0);
    ComboIntervalo = new QComboBox(TabAnteriores);
    ComboIntervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                              x::S("Mês atual"), x::S("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // No period is preselected; the dates themselves start as yesterday to today.
    ComboIntervalo->setCurrentIndex(-1);
    filtros->addWidget(new QLabel(QStringLiteral("Intervalo"), TabAnteriores), 0, 1);
    filtros->addWidget(ComboIntervalo, 0, 2);
    DataDe = new QDateEdit(QDate::currentDate().addDays(-1), TabAnteriores);
    DataAte = new QDateEdit(QDate::currentDate(), TabAnteriores);
    for (QDateEdit* d : {DataDe, DataAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    filtros->addWidget(new QLabel(QStringLiteral("De"), TabAnteriores), 0, 3);
    filtros->addWidget(DataDe, 0, 4);
    filtros->addWidget(new QLabel(QStringLiteral("Ate"), TabAnteriores), 0, 5);
    filtros->addWidget(DataAte, 0, 6);
    auto* rotuloAtendimento = new QLabel(QStringLiteral("Atendimento"), TabAnteriores);
    EditAtendimentoLista = new QLineEdit(TabAnteriores);
    // Any text can be typed; CarregaLista applies the filter only when the text is a number.
    EditAtendimentoLista->setValidator(nullptr);
    filtros->addWidget(rotuloAtendimento, 1, 0);
    filtros->addWidget(EditAtendimentoLista, 1, 1);
    // Without the medical record the attendance filter is hidden, and CarregaLista then ignores
    // its text as well.
    rotuloAtendimento->setVisible(!SemProntuario);
    EditAtendimentoLista->setVisible(!SemProntuario);
    filtros->addWidget(new QLabel(QStringLiteral("Status"), TabAnteriores), 1, 2);
    ComboStatus = new QComboBox(TabAnteriores);
    ComboStatus->addItems({QStringLiteral("Autorizado"), x::S("Não Autorizado"), QStringLiteral("Todos")});
    filtros->addWidget(ComboStatus, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Confirmado"), TabAnteriores), 1, 4);
    ComboConfirmado = new QComboBox(TabAnteriores);
    ComboConfirmado->addItems({QStringLiteral("Confirmado"), x::S("Não Confirmado"), QStringLiteral("Todos")});
    filtros->addWidget(ComboConfirmado, 1, 5);
    ComboStatus->setCurrentIndex(AssinaSolicitacao ? 1 : 2);
    ComboConfirmado->setCurrentIndex(AssinaSolicitacao ? 0 : 2);
    CheckCentroCusto = new QCheckBox(QStringLiteral("Centro Custo"), TabAnteriores);
    EditCCustoLista = new QLineEdit(TabAnteriores);
    ComboCCustoLista = new QComboBox(TabAnteriores);
    // The code and the list are named by the check box that opens them.
    EditCCustoLista->setAccessibleName(QStringLiteral("Código do Centro Custo"));
    ComboCCustoLista->setAccessibleName(QStringLiteral("Centro Custo"));
    EditCCustoLista->setEnabled(false);
    ComboCCustoLista->setEnabled(false);
    filtros->addWidget(CheckCentroCusto, 2, 0);
    filtros->addWidget(EditCCustoLista, 2, 1);
    filtros->addWidget(ComboCCustoLista, 2, 2, 1, 3);
    BotaoAtualizar = new QPushButton(QStringLiteral("Atualizar"), TabAnteriores);
    filtros->addWidget(BotaoAtualizar, 2, 5);
    BotaoAutorizarLista = new QPushButton(x::S("Autorizar Solicitação"), TabAnteriores);
    // The button appears only where requests need a signature.
    BotaoAutorizarLista->setVisible(AssinaSolicitacao);
    filtros->addWidget(BotaoAutorizarLista, 2, 6);

    auto* titulo = new QLabel(QStringLiteral("Lista de Pedidos"), TabAnteriores);
    l->addWidget(titulo);
    GradeLista = new ui::DBGrid(xListaPedidos, TabAnteriores);
    GradeLista->setGridReadOnly(true);
    // Hidden columns are still added, so that grid positions keep matching kColunas.
    for (const x::ColunaLista& c : x::kColunas) {
        ui::GridColumn& col = GradeLista->addColumn(QString::fromLatin1(c.campo), x::S(c.titulo), 90);
        col.readOnly = true;
        col.visible = !(c.prontuario && SemProntuario);
    }
    GradeLista->horizontalHeader()->setSectionsClickable(true);
    PintaLinhaGrid(*GradeLista);
    l->addWidget(GradeLista, 1);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so the
    // initial -1 above does not reach EscolheIntervalo.
    ui::connect(ComboIntervalo, &QComboBox::activated, this, [this](int i) { EscolheIntervalo(i); });
    ui::connect(CheckCentroCusto, &QCheckBox::toggled, this, [this](bool ligado) {
        EditCCustoLista->setEnabled(ligado);
        ComboCCustoLista->setEnabled(ligado);
        // The cost centres are read the first time the box is ticked and kept from then on, so
        // opening the page costs no query for them.
        if (ligado && ComboCCustoLista->count() == 0) {
            db::Statement q(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
            q.setSql(QStringLiteral("SELECT CCUSTO, A_NOME FROM CCUSTO ORDER BY A_NOME"));
            q.execute();
            while (q.next())
                ComboCCustoLista->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
            // A combo box selects its first entry when filled; this clears it so that no centre
            // seems chosen while the code field is empty.
            ComboCCustoLista->setCurrentIndex(-1);
        }
    });
    // A typed code selects its name in the list. An unknown code makes findData return -1, which
    // clears the selection, and text that is not a number is looked up as 0.
    ui::connect(EditCCustoLista, &QLineEdit::editingFinished, this, [this] {
        ComboCCustoLista->setCurrentIndex(ComboCCustoLista->findData(EditCCustoLista->text().trimmed().toInt()));
    });
    // The other direction: choosing a name writes its code into the field, which is what
    // CarregaLista reads.
    ui::connect(ComboCCustoLista, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            EditCCustoLista->setText(QString::number(ComboCCustoLista->itemData(i).toInt()));
    });
    ui::connect(BotaoAtualizar, &QPushButton::clicked, this, [this] { AtualizarClick(); });
    ui::connect(BotaoAutorizarLista, &QPushButton::clicked, this, [this] { AutorizarClick(); });
    // The header reports the logical index, which does not depend on columns being hidden, so it
    // fits kColunas.
    ui::connect(GradeLista->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenaLista(c); });
    ui::connect(GradeLista, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { AbreDaLista(); });
    // Leaving the page closes the list. AbreDaLista has to allow for this, because it switches
    // pages itself.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() != TabAnteriores)
            ListaPedidos->close();
    });
}

// Turns the chosen period into dates. The index goes straight to InicioPeriodo and FimPeriodo, so
// the entries of ComboIntervalo must keep the order those two expect. The list is not reloaded
// here.
void TCad_PV::EscolheIntervalo(int indice)
{
    DataDe->setDate(InicioPeriodo(indice));
    DataAte->setDate(FimPeriodo(indice));
}

// Goes back to newest first before loading. With -1 as the remembered column, the next header
// click counts as a first click and sorts ascending, whichever column it is.
void TCad_PV::AtualizarClick()
{
    colunaLista_ = -1;
    descLista_ = false;
    ListaPedidos->sql().setLine(WS_UNIDADE::kOrdem, QStringLiteral("ORDER BY PV1.NUMERO DESC"));
    CarregaLista();
}

// Rebuilds the filter lines from the controls and opens the list. The order matters: close, change
// the text, set the parameters that the text now contains, then open. The sort line is left as
// AtualizarClick or OrdenaLista set it.
void TCad_PV::CarregaLista()
{
    namespace x = WS_UNIDADE;
    db::DataSet& q = *ListaPedidos;
    q.close();
    const QString atendimento = SemProntuario ? QString() : EditAtendimentoLista->text().trimmed();
    // Stays false for empty text, in which case the attendance line is blanked and the filter is
    // off.
    bool numerico = false;
    const qint64 codigoint = atendimento.toLongLong(&numerico);
    q.sql().setLine(x::kAtendimento, numerico ? QStringLiteral("AND PV1.CODIGOINT = :CODIGOINT") : QString());
    // Entries follow the order of ComboStatus: authorised, not authorised, all. A missing
    // authoriser counts as not authorised, whether stored as 0 or null.
    static const char* const status[] = {"AND (PV1.ASS_GERENTE > 0)",
                                         "AND ((PV1.ASS_GERENTE = 0) OR (PV1.ASS_GERENTE IS NULL))", ""};
    // Same order as ComboConfirmado. For not confirmed, a null or blank mark is read as N, so
    // those requests are found along with the ones holding N.
    static const char* const confirmado[] = {"AND (PV1.IMPRESSO = 'S')",
                                             "AND (COALESCE(NULLIF(TRIM(PV1.IMPRESSO), ''), 'N') = 'N')", ""};
    // The clamp keeps an index of -1, a combo without a selection, from reading outside the array;
    // it is treated as the first entry.
    q.sql().setLine(x::kStatus, QString::fromLatin1(status[qBound(0, ComboStatus->currentIndex(), 2)]));
    q.sql().setLine(x::kConfirmado, QString::fromLatin1(confirmado[qBound(0, ComboConfirmado->currentIndex(), 2)]));
    const bool porCentro = CheckCentroCusto->isChecked();
    q.sql().setLine(x::kCCusto, porCentro ? QStringLiteral("AND PV1.CCUSTO = :CCUSTO") : QString());
    // BETWEEN includes both dates, so the same day in both fields lists that day.
    q.param(QStringLiteral("DE")).setValue(DataDe->date());
    q.param(QStringLiteral("ATE")).setValue(DataAte->date());
    // The parameter exists in the text only when its filter line was filled in above, so the same
    // condition guards both places; the cost centre works the same way.
    if (numerico)
        q.param(QStringLiteral("CODIGOINT")).setValue(codigoint);
    if (porCentro)
        q.param(QStringLiteral("CCUSTO")).setValue(EditCCustoLista->text().trimmed().toInt());
    q.open();
}

// Sorts by the clicked column and loads the list again. Código clicked twice gives PV1.NUMERO,
// then PV1.NUMERO DESC. Only expressions from kColunas enter the SQL. Because CarregaLista reads
// the controls anew, filters changed since the last load take effect too.
void TCad_PV::OrdenaLista(int coluna)
{
    namespace x = WS_UNIDADE;
    if (coluna < 0 || coluna >= int(std::size(x::kColunas)))
        return;
    descLista_ = coluna == colunaLista_ ? !descLista_ : false;
    colunaLista_ = coluna;
    ListaPedidos->sql().setLine(x::kOrdem, QStringLiteral("ORDER BY ") + QLatin1String(x::kColunas[coluna].ordem) +
                                               (descLista_ ? QStringLiteral(" DESC") : QString()));
    CarregaLista();
}

// Opens the chosen request in the editor. It does nothing while something is being edited, so the
// pending request is not replaced.
void TCad_PV::AbreDaLista()
{
    if (!ListaPedidos->active() || ListaPedidos->isEmpty() || EmEdicao())
        return;
    // Copied before the page changes, because showing TabPedido closes ListaPedidos and its row is
    // then gone.
    const qint64 numero = ListaPedidos->field(QStringLiteral("NUMERO")).asLargeInt();
    MostraPedido(numero);
    PageControl1->setCurrentWidget(TabPedido);
    PageControl2->setCurrentWidget(TabItens);
}
