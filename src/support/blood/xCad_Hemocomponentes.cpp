/*
 * Builds and runs the entry window for one attendance's blood-component requests, with a form
 * page, a list and an image page. Abre obtains the kept window, sets it up for the company's state
 * when it is new, and has Carrega point the main query at the attendance. Two datasets share one
 * connection and transaction: Hemo feeds the form, ListaHemo is queried when the list tab is
 * shown. Handlers on Hemo stamp user and time, refuse changes by others and refresh the images.
 * CodigoCPS carries the attendance from Carrega to the list.
 */
#include "support/blood/xCad_Hemocomponentes.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"
#include "support/blood/xficha_hemobaTermo.h"
#include "support/blood/xficha_hemoba_rio.h"

namespace {
namespace WS_UNIDADE {

// Shared by both queries. In Hemo it is the line at index 2, the one Carrega writes back, so a
// line added before it would also change that index.
const QString kPorAtendimento = QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS");

// Makes an edit for one column and registers it in Campos under the column's name, which is also
// its object name. An insert with a key already present replaces the entry, so Campos holds one
// control per column.
ui::DBEdit* edita(QMap<QString, QWidget*>& campos, db::DataSource* fonte, const char* coluna, const QString& mascara = {})
{
    auto* e = new ui::DBEdit(fonte, QString::fromLatin1(coluna));
    e->setObjectName(QString::fromLatin1(coluna));
    if (!mascara.isEmpty())
        e->setEditMask(mascara);
    campos.insert(QString::fromLatin1(coluna), e);
    return e;
}

// The captions are "Sim" and "Não" but the column stores "S" or "N"; the two lists must stay in
// the same order. Captions are read as UTF-8 because they carry accents.
ui::DBRadioGroup* simNao(QMap<QString, QWidget*>& campos, db::DataSource* fonte, const char* coluna, const char* legenda)
{
    auto* g = new ui::DBRadioGroup(QString::fromUtf8(legenda));
    g->setItems({QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")});
    g->setColumns(2);
    g->bind(fonte, QString::fromLatin1(coluna));
    g->setObjectName(QString::fromLatin1(coluna));
    campos.insert(QString::fromLatin1(coluna), g);
    return g;
}

ui::DBCheckBox* marca(QMap<QString, QWidget*>& campos, db::DataSource* fonte, const char* coluna, const char* legenda)
{
    auto* c = new ui::DBCheckBox(QString::fromUtf8(legenda), fonte, QString::fromLatin1(coluna));
    c->setObjectName(QString::fromLatin1(coluna));
    campos.insert(QString::fromLatin1(coluna), c);
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

TCad_Hemocomponentes::TCad_Hemocomponentes(QWidget* parent) : ui::EntryForm(parent)
{
    namespace x = WS_UNIDADE;
    setWindowTitle(QStringLiteral("Hemoderivados"));
    const auto& c = Dados->conexoes();
    // ListaHemo below gets the same connection and transaction, so the list reads in the same
    // transaction in which the form writes.
    Hemo = new db::DataSet(c.Fatura, c.TransFatura, this);
    Hemo->setObjectName(QStringLiteral("HEMOCOMPONENTE"));
    Hemo->sql().setLines({QStringLiteral("Select *"), QStringLiteral("FROM HEMOCOMPONENTE"), x::kPorAtendimento,
                          QStringLiteral("ORDER BY CODIGO")});
    Hemo->setUpdateTable(QStringLiteral("HEMOCOMPONENTE"), QStringLiteral("CODIGO"));
    // The key of a new request comes from the generator, which is why the number edit on the form
    // is read-only.
    Hemo->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_HEMOCOMPONENTE"));
    xHemo = new db::DataSource(Hemo, this);
    setDataSource(xHemo);
    setKeyFields(QStringLiteral("CODIGO"));
    cancelQuestion = QStringLiteral("Deseja Cancelar o Registro");

    // The list has its own dataset, so narrowing Hemo to one request leaves the list's query
    // alone. It is not opened here but when its tab is shown.
    ListaHemo = new db::DataSet(c.Fatura, c.TransFatura, this);
    ListaHemo->setObjectName(QStringLiteral("ListaHemo"));
    ListaHemo->sql().setLines({QStringLiteral("SELECT CODIGO, DATA, CODIGOCPS FROM HEMOCOMPONENTE"), x::kPorAtendimento,
                               QStringLiteral("order by CODIGO desc")});
    xListaHemo = new db::DataSource(ListaHemo, this);

    // The tabs: "Frente", "Lista" and "Imagens".
    PageControl->setTabText(PageControl->indexOf(TabCadastro), QStringLiteral("Frente"));
    PageControl->setTabText(PageControl->indexOf(TabLista), QStringLiteral(" Lista Hemoba"));
    // removeTab takes the page out without deleting it, so the same widget can go back in at index
    // 1, directly after "Frente".
    PageControl->removeTab(PageControl->indexOf(TabLista));
    PageControl->insertTab(1, TabLista, QStringLiteral("Lista"));
    Grid->hide();
    GridLista = new ui::DBGrid;
    GridLista->setObjectName(QStringLiteral("GridLista"));
    GridLista->setDataSource(xListaHemo);
    GridLista->setEditingEnabled(false);
    GridLista->setToolTip(QStringLiteral("Dublo Click vai para o Registro Selecionado"));
    GridLista->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Número"), 70);
    GridLista->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 100);
    GridLista->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Prontuário"), 90);
    GridLista->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { ListaDblClick(); }); };
    // A widget holds a single layout, so an existing one is reused and a new one is made only when
    // the page has none.
    if (auto* l = TabLista->layout())
        l->addWidget(GridLista);
    else
        (new QVBoxLayout(TabLista))->addWidget(GridLista);
    TabImagens = new QWidget;
    TabImagens->setObjectName(QStringLiteral("TabImagens"));
    auto* li = new QVBoxLayout(TabImagens);
    BancoImagens1 = BancoImagensQuadro::Cria(TabImagens);
    li->addWidget(BancoImagens1);
    PageControl->addTab(TabImagens, QStringLiteral("Imagens"));
    // The list is closed and reopened whenever its tab comes to the front, which picks up requests
    // saved since and the current CodigoCPS. The images are likewise loaded only for a visible
    // tab.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        ui::guarded([this] {
            if (PageControl->currentWidget() == TabLista) {
                ListaHemo->close();
                ListaHemo->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
                ListaHemo->open();
            } else if (PageControl->currentWidget() == TabImagens) {
                abreImagens();
            }
        });
    });

    // Needs xHemo, since the controls built here are bound to it.
    criaFrente(TabCadastro);

    Rev4 = new QPushButton(QStringLiteral("Rev4"));
    Rev4->setToolTip(QStringLiteral("Hemoba (Externo)"));
    Termo = new QPushButton(QStringLiteral("Termo"));
    Termo->setToolTip(QStringLiteral("Imprimir Termo de Consentimento"));
    Rev3 = new QPushButton(QStringLiteral("Rev 3"));
    Rev3->setToolTip(QStringLiteral("Solicitação Interna"));
    Rev4Unica = new QPushButton(QStringLiteral("Rev4 Unica"));
    FichaHemoRio = new QPushButton(QStringLiteral("Ficha HemoRio"));
    // One row per print button: the widget, its object name and the method it runs. A new print
    // needs a row here and a place in the list in updateButtons().
    const struct {
        QPushButton* botao;
        const char* nome;
        void (TCad_Hemocomponentes::*acao)();
    } prints[] = {{Rev4, "Rev4", &TCad_Hemocomponentes::Rev4Click},
                  {Termo, "Termo", &TCad_Hemocomponentes::TermoClick},
                  {Rev3, "Rev3", &TCad_Hemocomponentes::Rev3Click},
                  {Rev4Unica, "Rev4Unica", &TCad_Hemocomponentes::Rev4UnicaClick},
                  {FichaHemoRio, "FichaHemoRio", &TCad_Hemocomponentes::HemoRioClick}};
    for (const auto& p : prints) {
        p.botao->setObjectName(QString::fromLatin1(p.nome));
        if (p.botao != FichaHemoRio)
            FiguraDoBotao(p.botao, QStringLiteral("Print1.bmp"));
        buttonBar()->addWidget(p.botao);
        // The method pointer is copied for the lambda, because the table it comes from is gone
        // when the constructor ends.
        auto acao = p.acao;
        connect(p.botao, &QPushButton::clicked, this, [this, acao] { ui::guarded([this, acao] { (this->*acao)(); }); });
    }
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);

    // Formats and the CID check are put on the fields at each open, as Carrega closes and reopens
    // the query for every attendance.
    Hemo->afterOpen = [this](db::DataSet& ds) {
        for (const char* campo : {"DATA", "DATAPROGRAMADO"})
            ds.field(QString::fromLatin1(campo)).displayFormat = QStringLiteral("dd/mm/yyyy");
        for (const char* campo : {"HORA", "HORAPROGRAMADO"})
            ds.field(QString::fromLatin1(campo)).displayFormat = QStringLiteral("hh:mm");
        ds.field(QStringLiteral("CID_HEMO")).onValidate = [this](db::Field& f) { validaCid(f); };
    };
    Hemo->afterInsert = [](db::DataSet& ds) {
        // The clock is read once, so DATA, HORA and DATAUSER1 describe the same instant. Separate
        // readings around midnight could pair one day's date with the next day's time.
        const QDateTime agora = QDateTime::currentDateTime();
        ds.field(QStringLiteral("DATA")).setValue(agora.date());
        ds.field(QStringLiteral("HORA")).setValue(agora.time());
        // The author's number stored here is what the edit and delete tests compare with the
        // logged user.
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER1")).setValue(agora);
        ds.field(QStringLiteral("IP1")).setValue(IPLocal);
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma);
    };
    // Only the author changes or deletes a request; anybody may read and print it.
    Hemo->beforeEdit = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("USER1")).asInteger() != Dados->UsuarioLogado())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Só é possivel alterar/excluir registro que você mesmo criou"));
    };
    // Deleting has its own event and so its own copy of the author test; a change of the rule
    // belongs in both.
    Hemo->beforeDelete = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("USER1")).asInteger() != Dados->UsuarioLogado())
            ui::Dialogs::refuse(ui::Warning,
                                QStringLiteral("Só é possivel alterar/excluir o registro que você mesmo criou"));
    };
    // The last change goes to the second set of columns, leaving the author in USER1 intact. The
    // time is that of opening the edit, not of saving it.
    Hemo->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP2")).setValue(IPLocal);
        ds.field(QStringLiteral("VERSAO2")).setValue(VersaoPrograma);
    };
    // The images follow the current row only while their tab is in front. Otherwise the tab-change
    // handler loads them when the tab is next shown.
    Hemo->afterScroll = [this](db::DataSet&) {
        if (PageControl->currentWidget() == TabImagens)
            abreImagens();
    };
    // The tabs in the company's colours: the active one in the title colour, the one under
    // the mouse in the grid-title colour, the others grey; white centred captions.
    PageControl->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: grey; color: white; padding: 4px 12px; }"
                       "QTabBar::tab:selected { background: %1; }"
                       "QTabBar::tab:hover:!selected { background: %2; }")
            .arg(Dados->CorTitulo.isValid() ? Dados->CorTitulo.name() : QStringLiteral("navy"),
                 Dados->CorDBGridTit.isValid() ? Dados->CorDBGridTit.name() : QStringLiteral("steelblue")));
    // Set after the tabs have been moved about, so the window starts on "Frente" whatever page
    // became current meanwhile.
    PageControl->setCurrentWidget(TabCadastro);
}

// Builds the form page in three groups inside a scroll area. Most controls go through the helpers
// above and so land in Campos; those made by hand are registered here.
void TCad_Hemocomponentes::criaFrente(QWidget* pagina)
{
    namespace x = WS_UNIDADE;
    auto* rolagem = new QScrollArea;
    // Lets the body follow the width of the window; the scroll bars serve when it does not fit.
    rolagem->setWidgetResizable(true);
    auto* corpo = new QWidget;
    rolagem->setWidget(corpo);
    (new QVBoxLayout(pagina))->addWidget(rolagem);
    auto* v = new QVBoxLayout(corpo);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Número")));
    ui::DBEdit* numero = x::edita(Campos, xHemo, "CODIGO");
    numero->setReadOnly(true);
    topo->addWidget(numero);
    BotaoBusca = new QToolButton;
    BotaoBusca->setObjectName(QStringLiteral("BotaoBusca"));
    BotaoBusca->setText(QStringLiteral("..."));
    BotaoBusca->setToolTip(QStringLiteral("Busca pelo Codigo   F6"));
    BotaoBusca->setShortcut(QKeySequence(Qt::Key_F6));
    topo->addWidget(BotaoBusca);
    topo->addStretch();
    v->addLayout(topo);
    connect(BotaoBusca, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaNumero(); }); });

    // "CLÍNICA".
    auto* clinica = new QGroupBox(QStringLiteral("CLÍNICA"));
    auto* g = new QGridLayout(clinica);
    // Caption, column and edit mask of the first line of fields. An empty mask means that edita
    // sets none.
    const struct {
        const char* legenda;
        const char* coluna;
        const char* mascara;
    } linhas[] = {{"Data", "DATA", "!99/99/00;1;_"}, {"Hora", "HORA", "!90:00;1;_"}, {"Ht", "HT", ""},
                  {"Hb", "HB", ""},                 {"Plaqueta", "PLAQUETAS", ""},   {"TP / TTPA", "TTPA", ""},
                  {"Peso", "PESO", ""}};
    // The seven entries fill columns 0 to 6, "Data" in 0 and "Peso" in 6, with the caption in row
    // 0 and the edit in row 1. The wide edits further down span 7 columns to match.
    int col = 0;
    for (const auto& l : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(l.legenda)), 0, col);
        g->addWidget(x::edita(Campos, xHemo, l.coluna, QString::fromLatin1(l.mascara)), 1, col++);
    }
    g->addWidget(new QLabel(QStringLiteral("Diagnóstico")), 2, 0);
    g->addWidget(x::edita(Campos, xHemo, "CID_HEMO"), 3, 0);
    BuscaCodPrincipal = new QPushButton(QStringLiteral("Busca Cod. Principal"));
    BuscaCodPrincipal->setObjectName(QStringLiteral("BuscaCodPrincipal"));
    g->addWidget(BuscaCodPrincipal, 3, 1);
    connect(BuscaCodPrincipal, &QPushButton::clicked, this, [this] { ui::guarded([this] { BuscaCid(); }); });
    // The three groups in row 4 span 2, 2 and 3 columns, which add up to the same seven.
    g->addWidget(x::simNao(Campos, xHemo, "ANTECEDENTES_TRANSFUSIONAL", "Antecedente Transfuncional"), 4, 0, 1, 2);
    g->addWidget(x::simNao(Campos, xHemo, "ANTECEDENTES_OBSTETRICOS", "Antecedente Obstetricos"), 4, 2, 1, 2);
    g->addWidget(x::simNao(Campos, xHemo, "REACAO_TRANSFUSICIONAL", "Reação Transfuncional Prévia"), 4, 4, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Especifique a Reação Transfuncional Prévia")), 5, 0, 1, 3);
    g->addWidget(x::edita(Campos, xHemo, "REACAO_ESPECIFIQUE"), 6, 0, 1, 7);
    g->addWidget(new QLabel(QStringLiteral("Indicação Transfusional")), 7, 0, 1, 3);
    g->addWidget(x::edita(Campos, xHemo, "INDICACAO_TRANSF"), 8, 0, 1, 7);
    v->addWidget(clinica);

    // "HEMOTERAPIA".
    auto* hemo = new QGroupBox(QStringLiteral("HEMOTERAPIA"));
    auto* h = new QGridLayout(hemo);
    h->addWidget(new QLabel(QStringLiteral("Nº unidades ou volume (mL)")), 0, 1);
    // Each product has a volume column and its own set of processes; an empty set, as for
    // "Criopreciptado", gives a line with the volume alone.
    const struct {
        const char* produto;
        const char* volume;
        std::initializer_list<std::pair<const char*, const char*>> processos;
    } produtos[] = {
        {"Concentrado de Hemácias", "CH_VOLUME",
         {{"CH_ALIQUOTAGEM", "Aliquotagem"}, {"CH_FILTRACAO", "Filtração"}, {"CH_IRRADIACAO", "Irradiação"},
          {"CH_LAVAGEM", "Lavagem"}}},
        {"Plasma Fresco", "PF_VOLUME", {{"PF_ALIQUOTAGEM", "Aliquotagem"}}},
        {"Concentrado de Plaquetas", "CP_VOLUME",
         {{"CP_ALIQUOTAGEM", "Aliquotagem"}, {"CP_FILTRACAO", "Filtração"}, {"CP_IRRADIACAO", "Irradiação"}}},
        {"Criopreciptado", "CPTDO_VOLUME", {}},
    };
    // Row 0 holds the heading of the volume column, so the products take rows 1 to 4. After the
    // loop the counter stands at 5, where the "Fenotipagem" caption goes.
    int linha = 1;
    for (const auto& p : produtos) {
        h->addWidget(new QLabel(QString::fromUtf8(p.produto)), linha, 0);
        h->addWidget(x::edita(Campos, xHemo, p.volume), linha, 1);
        // Columns 0 and 1 hold the name and the volume. Red cells have four processes, in columns
        // 2 to 5, hence the span of 6 used below.
        int c = 2;
        for (const auto& [coluna, legenda] : p.processos)
            h->addWidget(x::marca(Campos, xHemo, coluna, legenda), linha, c++);
        ++linha;
    }
    h->addWidget(new QLabel(QStringLiteral("Fenotipagem (incluir apenas antígenos negativos conforme prontuário)")), linha++,
                 0, 1, 6);
    h->addWidget(x::edita(Campos, xHemo, "FENOTIPAGEM"), linha++, 0, 1, 6);
    // The schedule's dates edited beside the products (the HEMORIO form's "DATA" column).
    DataHoraHemoterapia = new QWidget;
    DataHoraHemoterapia->setObjectName(QStringLiteral("DataHoraHemoterapia"));
    auto* dh = new QHBoxLayout(DataHoraHemoterapia);
    dh->setContentsMargins(0, 0, 0, 0);
    for (int i = 1; i <= 4; ++i) {
        dh->addWidget(new QLabel(QStringLiteral("Data/Hora")));
        // These edits are bound to DATAHORA1 to DATAHORA4, as are those of the schedule. Only the
        // schedule's get an object name and an entry in Campos, so a look-up by column finds that
        // set.
        auto* e = new ui::DBEdit(xHemo, QStringLiteral("DATAHORA%1").arg(i));
        dh->addWidget(e);
    }
    h->addWidget(DataHoraHemoterapia, linha++, 0, 1, 6);
    v->addWidget(hemo);

    // "PROGRAMAÇÃO".
    auto* prog = new QGroupBox(QStringLiteral("PROGRAMAÇÃO"));
    auto* p = new QGridLayout(prog);
    // Made by hand because simNao offers only two answers. The column stores "1" to "4", the same
    // digits that open the captions, so values and captions must keep the same order.
    auto* modalidade = new ui::DBRadioGroup(QStringLiteral("Modalidade de Transfusão"));
    modalidade->setItems({QStringLiteral("1 - Programada"), QStringLiteral("2 - Rotina (em até 24 h)"),
                          QStringLiteral("3 - Urgência (em até 3 h)"),
                          QStringLiteral("4 - Emergência (retardo da transfusão acarreta risco à vida)")},
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    modalidade->bind(xHemo, QStringLiteral("MODALIDADE_TRANFU"));
    modalidade->setObjectName(QStringLiteral("MODALIDADE_TRANFU"));
    Campos.insert(QStringLiteral("MODALIDADE_TRANFU"), modalidade);
    p->addWidget(modalidade, 0, 0, 1, 4);
    p->addWidget(new QLabel(QStringLiteral("Data Programada")), 1, 0);
    p->addWidget(x::edita(Campos, xHemo, "DATAPROGRAMADO", QStringLiteral("!99/99/00;1;_")), 1, 1);
    p->addWidget(new QLabel(QStringLiteral("Hora Programda")), 1, 2);
    p->addWidget(x::edita(Campos, xHemo, "HORAPROGRAMADO", QStringLiteral("!90:00;1;_")), 1, 3);
    // The schedule's products and dates sit in one container, so AplicaEstado can show or hide
    // them together.
    DataHoraProgramacao = new QWidget;
    DataHoraProgramacao->setObjectName(QStringLiteral("DataHoraProgramacao"));
    auto* ps = new QGridLayout(DataHoraProgramacao);
    ps->setContentsMargins(0, 0, 0, 0);
    for (int i = 1; i <= 4; ++i) {
        ps->addWidget(new QLabel(QStringLiteral("Produto")), i, 0);
        // The temporary byte array lives until the end of the whole statement, and edita turns the
        // pointer into a QString before that, so no dangling pointer is kept.
        ps->addWidget(x::edita(Campos, xHemo, QStringLiteral("PRODUTO%1").arg(i).toLatin1().constData()), i, 1);
        ps->addWidget(new QLabel(QStringLiteral("Data/Hora")), i, 2);
        auto* e = new ui::DBEdit(xHemo, QStringLiteral("DATAHORA%1").arg(i));
        e->setObjectName(QStringLiteral("DATAHORA%1").arg(i));
        Campos.insert(QStringLiteral("DATAHORA%1").arg(i), e);
        ps->addWidget(e, i, 3);
    }
    p->addWidget(DataHoraProgramacao, 2, 0, 1, 4);
    p->addWidget(new QLabel(QStringLiteral("Observações da Modalidade de Transfusão")), 3, 0, 1, 4);
    auto* obs = new ui::DBMemo(xHemo, QStringLiteral("OBSERVACAO_MODALIDADE"));
    obs->setObjectName(QStringLiteral("OBSERVACAO_MODALIDADE"));
    Campos.insert(QStringLiteral("OBSERVACAO_MODALIDADE"), obs);
    p->addWidget(obs, 4, 0, 1, 4);
    v->addWidget(prog);
    v->addStretch();
}

// Hands back the kept form as it stands; unlike Abre it does not call ensure, so it never creates
// the window.
TCad_Hemocomponentes* TCad_Hemocomponentes::Instancia()
{
    return ui::KeptSubWindow<TCad_Hemocomponentes>::of().form;
}

// Obtains the window, loads the attendance and only then maximises it, so the right requests are
// there when it appears. Returns true when the window was created by this call.
bool TCad_Hemocomponentes::Abre(QMdiArea& area, int codigocps)
{
    auto& kept = ui::KeptSubWindow<TCad_Hemocomponentes>::of();
    const bool nova = kept.ensure(area, [] { return new TCad_Hemocomponentes; });
    TCad_Hemocomponentes* janela = kept.form;
    janela->janela_ = kept.window;
    // The state is read only for a new window; a reused one keeps the layout it was given. With no
    // active company record it stays empty, and AplicaEstado treats that as neither "RJ" nor "BA".
    if (nova) {
        QString uf;
        if (Dados->Empresas && Dados->Empresas->active())
            uf = Dados->Empresas->field(QStringLiteral("UF")).asString().trimmed();
        janela->AplicaEstado(uf);
    }
    janela->Carrega(codigocps);
    if (janela->janela_)
        janela->janela_->showMaximized();
    return nova;
}

void TCad_Hemocomponentes::Carrega(int codigocps)
{
    // Kept for the list tab, which passes it as its parameter when shown.
    CodigoCPS = codigocps;
    Hemo->close();
    // The condition goes back before the parameter is set, because CODIGOCPS belongs to this line
    // and another filter may have taken its place.
    Hemo->sql().setLine(2, WS_UNIDADE::kPorAtendimento);
    Hemo->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    Hemo->open();
    // Returning to the form page also means that the next visit to "Lista" is a tab change, which
    // reloads it for this attendance.
    PageControl->setCurrentWidget(TabCadastro);
}

// Exactly one of the two sets of date edits is shown. "RJ" gives the edits beside the products and
// the HemoRio form; "BA" gives the schedule and Rev3; "SP" or an empty state gives the schedule
// without either print. The comparison is case-sensitive.
void TCad_Hemocomponentes::AplicaEstado(const QString& uf)
{
    const bool rj = uf == QLatin1String("RJ");
    DataHoraHemoterapia->setVisible(rj);
    DataHoraProgramacao->setVisible(!rj);
    FichaHemoRio->setVisible(rj);
    Rev3->setVisible(uf == QLatin1String("BA"));
}

void TCad_Hemocomponentes::updateButtons()
{
    ui::EntryForm::updateButtons();
    // The null tests here and below allow a call before the dataset and the buttons have been
    // made.
    const bool navegando = Hemo && Hemo->state() == db::State::Browse;
    // Printing needs a saved row on screen: an empty query disables the prints, and so does an
    // insert or an edit in progress. The search needs only Browse, so it stays usable with no row.
    const bool temLinha = navegando && !Hemo->isEmpty();
    if (BotaoBusca)
        BotaoBusca->setEnabled(navegando);
    for (QPushButton* b : {Rev4, Termo, Rev3, Rev4Unica, FichaHemoRio})
        if (b)
            b->setEnabled(temLinha);
}

TCad_Hemocomponentes::~TCad_Hemocomponentes()
{
    // Takes this form out of the keeper as it dies, so that Instancia and Abre do not go on using
    // a deleted form.
    ui::KeptSubWindow<TCad_Hemocomponentes>::of().forget(this);
}
