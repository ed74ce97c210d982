/*
 * Shows the prescription parts that match the filters and, from the current row, prints the
 * prescription or makes a request. ProcessarClick is the one place that loads the list: the
 * button, the timer, the state and type boxes, the arrival at this tab and a successful request
 * all go through it, and it reads the filter widgets afresh. A double click passes an availability
 * check, then a review that gives the cost centre, then the form's own build of the request, and
 * any of them can end it. Printing holds the timer and the grid still until the sheet is done.
 */
#include "support/pharmacy/xPVPaginaPrescricao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "printing/prescriptions/xFicha_Prescricao.h"
#include "support/pharmacy/xMostraPrescricao.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xPVListaPrescricao.h"
#include "support/pharmacy/xSelecaoAlas.h"

// Being static, one assignment replaces the review for every instance of the page.
std::function<int(int, int)> TPaginaPrescricao::RevisaParte;

// pagina is both the place where the page lays itself out and the tab that the handler at the end
// compares with the current one.
TPaginaPrescricao::TPaginaPrescricao(TCad_PV& pedido, QWidget* pagina) : QWidget(pagina), pedido_(pedido)
{
    setObjectName(QStringLiteral("PaginaPrescricao"));
    auto* externo = new QVBoxLayout(pagina);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(this);
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    raiz->addLayout(filtros);

    ComboIntervalo = new QComboBox(this);
    ComboIntervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                              QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"),
                              QStringLiteral("Ultimos 30 dias")});
    // No preset is selected at the start, because the dates beside it open on three days ago to
    // today, which is none of the choices.
    ComboIntervalo->setCurrentIndex(-1);
    EditDe = new QDateEdit(QDate::currentDate().addDays(-3), this);
    EditAte = new QDateEdit(QDate::currentDate(), this);
    EditDe->setCalendarPopup(true);
    EditAte->setCalendarPopup(true);
    ComboEstado = new QComboBox(this);
    // ProcessarClick tests the position in this list, not the text, so the order must stay as it
    // is; the same holds for the types below, which EscolheTipo tests too.
    ComboEstado->addItems({QStringLiteral("Não Dispensadas"), QStringLiteral("Todas")});
    ComboTipo = new QComboBox(this);
    ComboTipo->addItems({QStringLiteral("Todos"), QStringLiteral("Internamento"), QStringLiteral("Emergência")});
    BotaoProcessar = new QPushButton(QStringLiteral("&Processar Consulta"), this);
    filtros->addWidget(new QLabel(QStringLiteral("Intervalo"), this));
    filtros->addWidget(ComboIntervalo);
    filtros->addWidget(new QLabel(QStringLiteral("De..."), this));
    filtros->addWidget(EditDe);
    filtros->addWidget(new QLabel(QStringLiteral("Até..."), this));
    filtros->addWidget(EditAte);
    filtros->addWidget(new QLabel(QStringLiteral("Estado"), this));
    filtros->addWidget(ComboEstado);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo"), this));
    filtros->addWidget(ComboTipo);
    filtros->addWidget(BotaoProcessar);
    BotaoImprimir = new QPushButton(QStringLiteral("&Imprimir Prescrição"), this);
    filtros->addWidget(BotaoImprimir);
    filtros->addStretch();
    // The group is kept under its base type but cast back to TSelecaoAlas elsewhere, so GrupoAlas
    // must go on pointing to an object of that class.
    auto* selecao = new TSelecaoAlas(this);
    GrupoAlas = selecao;
    CheckTodas = selecao->CheckTodas;
    ListaAlas = selecao->ListaAlas;
    GrupoAlas->setVisible(false);
    raiz->addWidget(GrupoAlas);

    Lista = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Lista->setObjectName(QStringLiteral("ListaPrescricoes"));
    Lista->addField(QStringLiteral("TIPO"), db::FieldType::String, 20, db::FieldKind::Calculated);
    // The type name is worked out from the plan code of the row, so the query needs to bring
    // CODIGOPLA.
    Lista->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("TIPO")).setValue(farmacia::TipoDoPlano(ds.field(QStringLiteral("CODIGOPLA")).asInteger()));
    };
    xLista = new db::DataSource(Lista, this);
    Grade = new ui::DBGrid(this);
    Grade->setRowSelect(true);
    Grade->setDataSource(xLista);
    Grade->addColumn(QStringLiteral("A_NOTAMED"), QStringLiteral("Nº Presc."), 70);
    Grade->addColumn(QStringLiteral("PARCELA"), QStringLiteral("Parte"), 45);
    Grade->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 80);
    Grade->addColumn(QStringLiteral("NOMEPACIENTE"), QStringLiteral("Nome do Paciente"), 260);
    Grade->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data e Hora"), 110);
    Grade->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Profissional Médico"), 200);
    Grade->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90);
    Grade->addColumn(QStringLiteral("NUMEROREF"), QStringLiteral("Saida"), 60);
    Grade->addColumn(QStringLiteral("IMPRESSO"), QStringLiteral("Print"), 40);
    raiz->addWidget(Grade, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Lista de prescrição Principal, medicamentos incluidos após somente em "
                                              "prescrição de intercorrência"),
                               this));

    Atualizacao = new QTimer(this);
    // Only the interval of one minute is set here; the timer stays stopped until IniciaAtualizacao
    // is called.
    Atualizacao->setInterval(60000);
    connect(Atualizacao, &QTimer::timeout, this, &TPaginaPrescricao::ProcessarClick);
    connect(BotaoProcessar, &QPushButton::clicked, this, &TPaginaPrescricao::ProcessarClick);
    connect(BotaoImprimir, &QPushButton::clicked, this, &TPaginaPrescricao::ImprimirClick);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so code
    // can set these boxes without starting a query.
    connect(ComboIntervalo, &QComboBox::activated, this, &TPaginaPrescricao::EscolheIntervalo);
    connect(ComboEstado, &QComboBox::activated, this, &TPaginaPrescricao::ProcessarClick);
    // The wards are reset before the list is read; the other way round, the query would run before
    // the ward group matches the new type.
    connect(ComboTipo, &QComboBox::activated, this, [this] {
        EscolheTipo();
        ProcessarClick();
    });
    connect(Grade, &QAbstractItemView::doubleClicked, this, &TPaginaPrescricao::GeraPedido);
    // The signal comes for a change to any tab, hence the comparison: only arriving at this one
    // reads the list.
    connect(pedido_.PageControl1, &QTabWidget::currentChanged, this, [this, pagina] {
        if (pedido_.PageControl1->currentWidget() == pagina)
            ProcessarClick();
    });
}

// Defined here because the unique_ptr needs the complete TMostraPrescricao to delete it, and the
// header only declares that class.
TPaginaPrescricao::~TPaginaPrescricao() = default;

// Sets the dates and does not read the list. The position goes straight to the two period
// functions, so the order of the choices must match what they expect.
void TPaginaPrescricao::EscolheIntervalo(int indice)
{
    EditDe->setDate(InicioPeriodo(indice));
    EditAte->setDate(FimPeriodo(indice));
}

void TPaginaPrescricao::ProcessarClick()
{
    farmacia::FiltroPartes f;
    f.de = EditDe->date();
    f.ate = EditAte->date();
    // Only "Todas" at position 1 lifts the restriction; any other position, -1 included, keeps to
    // the parts not dispensed.
    f.soNaoDispensadas = ComboEstado->currentIndex() != 1;
    f.tipo = ComboTipo->currentIndex() == 1   ? farmacia::TipoPartes::Internamento
             : ComboTipo->currentIndex() == 2 ? farmacia::TipoPartes::Emergencia
                                              : farmacia::TipoPartes::Todos;
    // For the other types alas stays empty, and the query sets no ward condition.
    if (f.tipo == farmacia::TipoPartes::Internamento)
        f.alas = static_cast<TSelecaoAlas*>(GrupoAlas)->AlasMarcadas();
    const farmacia::ConsultaPartes c = farmacia::SqlPartesPrescricao(f);
    Lista->close();
    Lista->sql().setText(c.sql);
    // The number of parameters varies with the wards: the two dates, plus ALA0, ALA1 and so on, so
    // the map is walked instead of naming them one by one.
    for (auto it = c.parametros.begin(); it != c.parametros.end(); ++it)
        Lista->param(it.key()).setValue(it.value());
    Lista->open();
}

void TPaginaPrescricao::EscolheTipo()
{
    const bool internamento = ComboTipo->currentIndex() == 1;
    GrupoAlas->setVisible(internamento);
    if (!internamento)
        CheckTodas->setChecked(true);
}

void TPaginaPrescricao::InverteAlas()
{
    static_cast<TSelecaoAlas*>(GrupoAlas)->InverteAlas();
}

void TPaginaPrescricao::ImprimirClick()
{
    if (!Lista->active() || Lista->isEmpty())
        return;
    const int prescricao = Lista->field(QStringLiteral("A_NOTAMED")).asInteger();
    // The list stays as it is while the sheet is made: neither the refresh nor the grid move it.
    const bool atualizando = Atualizacao->isActive();
    // The state was read just above because after this stop isActive would answer false.
    Atualizacao->stop();
    Lista->disableControls();
    // Undoes both holds on every way out, an exception included. The timer starts again only if it
    // was running before, and then counts a full minute.
    struct Fim {
        TPaginaPrescricao* p;
        bool atualizando;
        ~Fim()
        {
            p->Lista->enableControls();
            if (atualizando)
                p->Atualizacao->start();
        }
    } fim{this, atualizando};
    TFicha_Prescricao ficha(*Dados);
    ficha.SelecionaPrescricao(prescricao);
    ficha.DesativaExames();
    // A form without the check box, a null pointer here, falls to the preview.
    if (pedido_.DiretoImpressora && pedido_.DiretoImpressora->isChecked())
        ficha.Imprime();
    else
        ficha.Visualiza();
}

void TPaginaPrescricao::GeraPedido()
{
    if (!Lista->active() || Lista->isEmpty())
        return;
    // Both numbers are taken before the review opens, so a refresh of the list during it cannot
    // change which part is requested.
    const int prescricao = Lista->field(QStringLiteral("A_NOTAMED")).asInteger();
    const int parcela = Lista->field(QStringLiteral("PARCELA")).asInteger();
    // Asked before the review, so the user does not go through it for a part that is no longer
    // available.
    if (!pedido_.ParteDaPrescricaoDisponivel(prescricao, parcela))
        return;
    int ccusto = 0;
    if (RevisaParte) {
        ccusto = RevisaParte(prescricao, parcela);
    } else {
        // Created at the first use and kept for the next reviews.
        if (!revisao_)
            revisao_ = std::make_unique<TMostraPrescricao>(this);
        ccusto = revisao_->Revisa(prescricao, parcela);
    }
    if (ccusto <= 0)
        return;
    // The list is read again only when a request number came back, since the part may then leave
    // the list; otherwise the rows stay as they are.
    if (pedido_.PedidoDaPrescricao(prescricao, parcela, ccusto) > 0)
        ProcessarClick();
}

// Calling it while the timer runs starts the minute over, as QTimer does.
void TPaginaPrescricao::IniciaAtualizacao()
{
    Atualizacao->start();
}

void TPaginaPrescricao::ParaAtualizacao()
{
    Atualizacao->stop();
}
