/*
 * Lists the scheduled doses of a day for the checked hours and wards, and makes requests from the
 * chosen rows. Each consultation closes the list, reloads a map of the requests already made and
 * reopens the list, whose calculated fields look every dose up in that map. Making requests copies
 * the rows into plain records, passes them to the generator, moves the form to the last request
 * made and consults again, so that the rows show their new state. Printing the items of a
 * prescription holds the refresh of the sibling prescription page meanwhile.
 */
#include "support/pharmacy/xPVPaginaAprazamento.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "printing/xParametrosLidos.h"
#include "support/pharmacy/xFicha_PrescricaoItens.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xPVAprazamento.h"
#include "support/pharmacy/xPVEscritaPedido.h"
#include "support/pharmacy/xPVPaginaPrescricao.h"
#include "support/pharmacy/xPVPrescricao.h"
#include "support/pharmacy/xSelecaoAlas.h"

// The page puts itself into a layout it creates on pagina. The form is kept by reference, so it
// must outlive the page.
TPaginaAprazamento::TPaginaAprazamento(TCad_PV& pedido, QWidget* pagina) : QWidget(pagina), pedido_(pedido)
{
    setObjectName(QStringLiteral("PaginaAprazamento"));
    auto* externo = new QVBoxLayout(pagina);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(this);
    auto* raiz = new QHBoxLayout(this);
    auto* lado = new QVBoxLayout;
    raiz->addLayout(lado);
    Calendario = new QCalendarWidget(this);
    Calendario->setSelectedDate(QDate::currentDate());
    lado->addWidget(Calendario);
    auto* faixas = new QGridLayout;
    for (int i = 0; i < 12; ++i) {
        // Box i stands for the hour 2 * i, padded with a zero: i = 4 reads " 08". ConsultarClick
        // relies on the same rule to turn a checked box into its hour.
        const QString hora = QStringLiteral(" %1").arg(2 * i, 2, 10, QLatin1Char('0'));
        Faixas[size_t(i)] = new QCheckBox(i == 0 ? hora + QLatin1Char(' ') : hora, this);
        // Two rows of six boxes: i = 7 goes to row 1, column 1.
        faixas->addWidget(Faixas[size_t(i)], i / 6, i % 6);
    }
    lado->addLayout(faixas);
    BotaoTodos = new QPushButton(QStringLiteral("Todos"), this);
    lado->addWidget(BotaoTodos);
    Alas = new TSelecaoAlas(this);
    lado->addWidget(Alas, 1);
    BotaoConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    BotaoItens = new QPushButton(QStringLiteral("&Itens da Prescrição"), this);
    BotaoGerar = new QPushButton(QStringLiteral("&Gerar Pedido"), this);
    for (QPushButton* b : {BotaoConsultar, BotaoItens, BotaoGerar})
        lado->addWidget(b);

    Lista = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Lista->setObjectName(QStringLiteral("ListaAprazamento"));
    // These two fields are calculated because their values come from feitos_, which is read
    // through the Almoxa connection while the list reads through Fatura.
    Lista->addField(QStringLiteral("SAIDA"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Lista->addField(QStringLiteral("IMPRESSO"), db::FieldType::String, 1, db::FieldKind::Calculated);
    Lista->onCalcFields = [this](db::DataSet& ds) { CalculaLinha(ds); };
    xLista = new db::DataSource(Lista, this);
    Grade = new ui::DBGrid(this);
    Grade->setDataSource(xLista);
    Grade->setRowSelect(true);
    Grade->setGridReadOnly(true);
    // Several rows can be selected at once, and GerarPedidoClick takes them all.
    Grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grade->addColumn(QStringLiteral("INDICE"), QStringLiteral("Id."), 60);
    Grade->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 80);
    Grade->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 80);
    Grade->addColumn(QStringLiteral("PACIENTE"), QStringLiteral("Paciente"), 220);
    Grade->addColumn(QStringLiteral("PRESCRICAO"), QStringLiteral("Prescrição"), 70);
    Grade->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 50);
    Grade->addColumn(QStringLiteral("PACOTE"), QStringLiteral("Item"), 50);
    Grade->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    Grade->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data/Hora"), 110);
    Grade->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 60);
    Grade->addColumn(QStringLiteral("SENECESSARIO"), QStringLiteral("SN"), 30);
    Grade->addColumn(QStringLiteral("IMPRESSO"), QStringLiteral("OK"), 30);
    Grade->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 60);
    Grade->addColumn(QStringLiteral("PROFISSIONAL"), QStringLiteral("Profissional"), 150);
    Grade->addColumn(QStringLiteral("SUSPENSO_DATA"), QStringLiteral("Data"), 110);
    Grade->addColumn(QStringLiteral("DATASAIDA"), QStringLiteral("Alta em"), 80);
    Grade->addColumn(QStringLiteral("HORASAIDA"), QStringLiteral("Hora Alta"), 60);
    raiz->addWidget(Grade, 1);

    ui::connect(Calendario, &QCalendarWidget::clicked, this, [this] { ConsultarClick(); });
    ui::connect(BotaoTodos, &QPushButton::clicked, this, [this] { TodosClick(); });
    ui::connect(BotaoConsultar, &QPushButton::clicked, this, [this] { ConsultarClick(); });
    ui::connect(BotaoItens, &QPushButton::clicked, this, [this] { ItensPrescricaoClick(); });
    ui::connect(BotaoGerar, &QPushButton::clicked, this, [this] { GerarPedidoClick(); });
}

// marcarTodos_ tells what the next click will do, not how the boxes stand now, so boxes changed by
// hand do not affect it. The click that unchecks them all also consults, which leaves the list
// closed.
void TPaginaAprazamento::TodosClick()
{
    for (QCheckBox* c : Faixas)
        c->setChecked(marcarTodos_);
    marcarTodos_ = !marcarTodos_;
    ConsultarClick();
}

void TPaginaAprazamento::ConsultarClick()
{
    farmacia::FiltroAprazamento f;
    f.dia = Calendario->selectedDate();
    // Box 3 checked adds hour 6 to the filter.
    for (int i = 0; i < 12; ++i)
        if (Faixas[size_t(i)]->isChecked())
            f.faixas.push_back(2 * i);
    f.alas = Alas->AlasMarcadas();
    // Closed before the test on the hours, so that with no box checked the grid empties instead of
    // keeping the former day's doses.
    Lista->close();
    if (f.faixas.empty())
        return;
    const farmacia::ConsultaAprazamento c = farmacia::SqlAprazamento(f);
    Lista->sql().setText(c.sql);
    Lista->setRowOrder(c.ordem);
    for (auto it = c.parametros.begin(); it != c.parametros.end(); ++it)
        Lista->param(it.key()).setValue(it.value());
    // Must come before the open: rows calculated against the former map would show the state of
    // the previous consultation.
    CarregaPedidosFeitos();
    Lista->open();
}

// The requests of the stock database that name a dose's hour, read once per listing.
void TPaginaAprazamento::CarregaPedidosFeitos()
{
    // Emptied first, so that requests from an earlier day's listing do not linger in the map.
    feitos_.clear();
    db::Statement q(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
    // The order by NUMERO matters: when several requests name the same prescription, kit and hour,
    // the later one overwrites the entry, and the highest number remains.
    q.setSql(QStringLiteral("SELECT P.PRESCRICAO, K.KIT, P.PEDIDO, P.NUMERO, P.IMPRESSO FROM PV1 P "
                            "INNER JOIN PV3 K ON (K.NUMERO = P.NUMERO) WHERE P.PEDIDO IS NOT NULL "
                            "AND P.PRESCRICAO IS NOT NULL AND P.DATA >= :DE ORDER BY P.NUMERO"));
    // For the 10th, requests dated from the 7th onwards are read; there is no upper limit.
    q.param(QStringLiteral("DE")).setValue(Calendario->selectedDate().addDays(-3));
    q.execute();
    while (q.next())
        feitos_[{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()}] = {
            q.value(3).toLongLong(), q.value(4).toString().trimmed()};
}

// Runs for a row of the list and searches feitos_ by prescription, kit and hour. The hour is
// compared as text, so a dose at 08:30 gives "08" and matches a PEDIDO of "08" but not one of "8".
void TPaginaAprazamento::CalculaLinha(db::DataSet& ds)
{
    const QString hora = ds.field(QStringLiteral("DATAHORA")).asDateTime().toString(QStringLiteral("hh"));
    const auto f = feitos_.find(
        {ds.field(QStringLiteral("PRESCRICAO")).asInteger(), ds.field(QStringLiteral("PACOTE")).asInteger(), hora});
    // A dose without a request gets a null SAIDA, which keeps it apart from a request number, and
    // counts as not printed.
    if (f == feitos_.end()) {
        ds.field(QStringLiteral("SAIDA")).clear();
        ds.field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("N"));
        return;
    }
    ds.field(QStringLiteral("SAIDA")).setValue(f->second.first);
    // Anything other than "S", a blank included, is shown as "N".
    ds.field(QStringLiteral("IMPRESSO")).setValue(f->second.second == QLatin1String("S") ? QStringLiteral("S")
                                                                                       : QStringLiteral("N"));
}

void TPaginaAprazamento::ItensPrescricaoClick()
{
    if (!Lista->active() || Lista->isEmpty())
        return;
    // Read before the sheet is made, so the sheet does not depend on the list staying on this row.
    const int prescricao = Lista->field(QStringLiteral("PRESCRICAO")).asInteger();
    // The prescription list's refresh would move the data under the print.
    TPaginaPrescricao* partes = pedido_.findChild<TPaginaPrescricao*>();
    // The search gives null when the form has no prescription page; the print then goes ahead
    // without a refresh to hold.
    if (partes)
        partes->ParaAtualizacao();
    // The destructor restarts the refresh however the method ends, an exception included. As fim
    // is declared before ficha, the refresh starts only after the sheet is destroyed.
    struct Fim {
        TPaginaPrescricao* p;
        ~Fim()
        {
            if (p)
                p->IniciaAtualizacao();
        }
    } fim{partes};
    TFicha_PrescricaoItens ficha(*Dados);
    ficha.SelecionaPrescricao(prescricao);
    ficha.Visualiza();
}

void TPaginaAprazamento::GerarPedidoClick()
{
    // A row whose attendance number is zero in the focused position stops the whole action, even
    // with other rows selected.
    if (!Lista->active() || Lista->isEmpty() || Lista->field(QStringLiteral("CODIGOCPS")).asInteger() == 0)
        return;
    // The focused record goes first and is skipped among the selected rows, so its dose is not
    // taken twice. Model rows count from 0 and records from 1: with record 3 focused and model
    // rows 2 and 4 selected, the result is 3 and 5.
    std::vector<int> linhas{Lista->recNo()};
    for (const QModelIndex& i : Grade->selectionModel()->selectedRows())
        if (i.row() + 1 != linhas.front())
            linhas.push_back(i.row() + 1);
    std::vector<farmacia::DoseAprazada> doses;
    const int atual = Lista->recNo();
    // The row numbers are already collected, and the controls are off while the record moves, so
    // the grid does not follow each step.
    Lista->disableControls();
    for (int n : linhas) {
        Lista->setRecNo(n);
        db::DataSet& l = *Lista;
        farmacia::DoseAprazada d;
        d.sequencia = l.field(QStringLiteral("INDICE")).asInteger();
        d.codigocps = l.field(QStringLiteral("CODIGOCPS")).asInteger();
        d.prescricao = l.field(QStringLiteral("PRESCRICAO")).asInteger();
        d.kit = l.field(QStringLiteral("PACOTE")).asInteger();
        d.quantidade = l.field(QStringLiteral("QUANTIDADE")).asInteger();
        d.datahora = l.field(QStringLiteral("DATAHORA")).asDateTime();
        d.suspenso = l.field(QStringLiteral("SUSPENSO")).asString().trimmed() == QLatin1String("S");
        // A filled discharge date is enough to mark the dose as discharged; judging the date is
        // left to the generator.
        d.alta = !l.field(QStringLiteral("DATASAIDA")).isNull();
        d.ccustoLeito = l.field(QStringLiteral("CCUSTO")).asInteger();
        // Trimmed first and then cut, so leading blanks do not use up the 30 characters.
        d.nomeKit = l.field(QStringLiteral("NOMEKIT")).asString().trimmed().left(30);
        doses.push_back(d);
    }
    // Back to the focused record before the grid is connected again, so the user finds the same
    // row in focus.
    Lista->setRecNo(atual);
    Lista->enableControls();

    // An edit in progress on the form is cancelled before the generation starts, whatever comes
    // out of it.
    if (pedido_.EmEdicao())
        pedido_.CancelarClick();
    // The cost centre parameter is read at each generation; a text that is not a number becomes 0
    // through toInt.
    const farmacia::ResultadoAprazamento r = farmacia::GeraPedidosAprazamento(
        *Dados->conexoes().Fatura, *Dados->conexoes().Almoxa, doses,
        ParametroAparado("CentroCustroSaidaApraz").toInt(), pedido_.ConfiguracaoDosPedidosGerados());
    // The message and the numbers are tested apart, so a result carrying both shows the message
    // and then the last request.
    if (r.recusado && !r.mensagem.isEmpty())
        ui::Dialogs::information(r.mensagem);
    if (!r.numeros.empty()) {
        // With several requests made, the form opens the last one, on its kits tab.
        pedido_.MostraPedido(r.numeros.back());
        pedido_.PageControl1->setCurrentWidget(pedido_.TabPedido);
        pedido_.PageControl2->setCurrentWidget(pedido_.TabKits);
    }
    ConsultarClick();
}
