/*
 * Edits prevention records and, under each, its lesion rows by body region. PeleInfo is the master
 * and Pele the detail, reached by the controls through DataSource and XPele; their signals lead to
 * DataSourceDataChange and XPeleDataChange, which refresh the map, names, Braden total and visible
 * groups. A lesion row needs a stored record, so the header is saved before a row is appended, and
 * a pending row locks the record's buttons. Saving a lesion posts, commits, reopens and finds the
 * row again. Printing saves the header, then passes its key and the map pictures to one kept
 * report.
 */
#include "inpatient/wounds/prevencao/xPrevencaoLesaoPele.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/consulta/xConsulta.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xMapaOcupacao.h"
#include "inpatient/wounds/prevencao/xFicha_Prevencao2.h"
#include "inpatient/wounds/prevencao/xTotalBraden.h"
#include "inpatient/wounds/xCatalogoLesao.h"
#include "inpatient/wounds/xDadosRegistroLesao.h"
#include "inpatient/wounds/xEscolhaRegiao.h"
#include "inpatient/wounds/xMapaCorporal.h"
#include "inpatient/wounds/xRegioesCorpo.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"
#include "platform/ui/Modal.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"
#include "platform/ui/StackWhilePageShows.h"

namespace {
namespace WS_UNIDADE {

// One radio group. The code in front of the bar is what the column stores, the text after it is
// only shown: "S|Admitido com lesão" stores S. Captions may be reworded, but a changed code would
// no longer match records already saved. colunas is the number of columns the buttons are laid out
// in.
struct Opcoes {
    const char* coluna;
    const char* legenda;
    const char* itens;   // "code|caption;code|caption"
    int colunas;
};

// Five items run from 4 down to 1 and the last from 3 to 1, so the codes chosen add up to between
// 6 and 23. The position sets the EscalaBraden number given in criaPainelEsquerdo, and
// calcEscalaBraden lists the same six columns again: a change here has to be made there too.
const Opcoes itensBraden[] = {
    {"PERCEPCAOSENSORIAL", " Percepção Sensorial ",
     "4|4 - Não Prejudicada;3|3 - Pouco Limitada;2|2 - Muito Limitada;1|1 - Completamente Limitada", 2},
    {"UMIDADEPELE", "Umidade da pele",
     "4|4 - Livre de Umidade;3|3 - Umidade Ocasional;2|2 - Úmida;1|1 - Umidade Constante", 2},
    {"ATIVIDADEFISICA", "Atividade Física",
     "4|4 - Caminha com frequência;3|3 - Caminha ocasionalmente;2|2 - Senta-se com ajuda;1|1 - Acamado", 2},
    {"MOBILIDADE", "Mobilidade", "4|4 - Sem Limitações;3|3 - Pouco Limitado;2|2 - Muito Limitada;1|1 - Imóvel", 2},
    {"NUTRICAO", "Nutrição",
     "4|4 - Excelente;3|3 - Adequada;2|2 - Provavelmente Inadequada;1|1 - Inadequada", 2},
    {"FRICCAO", "Fricção e Cizalhamento",
     "3|3 - Movimentos Independentes;2|2 - Pequena ou Mininma dependência;1|1 - Moderada ou Máxima dependência", 1},
};

// Chooses the control criaMedidas makes: a check box for Marca, a plain edit for Texto, and a
// DBDateEdit for both Data and DataHora.
enum class Tipo { Marca, Data, DataHora, Texto };

struct Medida {
    const char* grupo;
    const char* coluna;
    const char* legenda;
    Tipo tipo;
};

// Lines with the same grupo text share one box, and the comparison is exact, leading and trailing
// blanks included, so one lost space would open a second box. Box order follows first appearance.
// Column names are bound as written: FIXADORTOTTORCA or PRECVCTROCA cannot be respelled here
// alone.
const Medida medidas[] = {
    {"Proteger proeminências ósseas?", "PPOSSEAEDIT", "Região", Tipo::Texto},
    {"Pelicula de poliuretano não esteril", "POFTINSTALACAO", "Instalação", Tipo::Data},
    {"Pelicula de poliuretano não esteril", "POFTTROCA", "Troca", Tipo::Data},
    {"Protetor de calcâneos", "POPCINSTALACAO", "Instalação", Tipo::Data},
    {"Protetor de calcâneos", "POPCTROCA", "Troca", Tipo::Data},
    {" Reposicionamento no Leito ", "REPOCABECEIRA", "Manter cabeceira elevada", Tipo::Marca},
    {" Reposicionamento no Leito ", "REPOPC", "Mudança de decubito de 2/2 horas", Tipo::Marca},
    {" Reposicionamento no Leito ", "REPOALIVIOD", "Alivio da Pressão a 30º de 2/2 horas", Tipo::Marca},
    {" Reposicionamento no Leito ", "REPOMOVIMENTACAO", "Estimular movimentação ativa", Tipo::Marca},
    {"Reposicionar Tubos e Fixações", "FIXADORSNE", "Fixador da SNE", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORSNETROCA", "Troca", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORTOT", "Fixador da TOT", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORTOTTORCA", "Troca", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORTQT", "Fixador de TQT", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORTQTTROCA", "Troca", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORSVF", "Fixação de SVF", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORSVFTROCA", "Troca", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORCVC", "Fixação de CVC", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORCVCTROCA", "Troca", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORDRENO", "Fixação de drenos", Tipo::Data},
    {"Reposicionar Tubos e Fixações", "FIXADORDRENOTROCA", "Troca", Tipo::Data},
    {" Higiêne, Hidratação e Manejo da Umidade da Pele ", "HIDRATOPICA", "Hidratação tópica com", Tipo::Texto},
    {" Higiêne, Hidratação e Manejo da Umidade da Pele ", "HIDRATACAOINT",
     "Higiene íntima com água e sabão a cada troca de fralda", Tipo::Marca},
    {" Higiêne, Hidratação e Manejo da Umidade da Pele ", "HIDRATACAOTROCAFRALDA", "Intensificar troca de fralda",
     Tipo::Marca},
    {" Higiêne, Hidratação e Manejo da Umidade da Pele ", "PAOXIDOZINCO", "Óxido de Zinco", Tipo::Marca},
    {" Higiêne, Hidratação e Manejo da Umidade da Pele ", "PACREMEBAR", "Creme Barreira", Tipo::Marca},
    {" Higiêne, Hidratação e Manejo da Umidade da Pele ", "PABEPANTOL", "Bepantol a cada troca de fralda", Tipo::Marca},
    {" Higiêne, Hidratação e Manejo da Umidade da Pele ", "PPS", "Pelicula protetora spray", Tipo::Marca},
    {" Higiêne, Hidratação e Manejo da Umidade da Pele ", "LHI", "Lenço de higiene intima", Tipo::Marca},
    {"Dispositivo Urinário", "DISPURINARIO", "Instalado em", Tipo::DataHora},
    {" Penso Cirúrgico", "PPECVC", "Película de poliuretano estéril p/ CVC - Local", Tipo::Texto},
    {" Penso Cirúrgico", "PPECVCINSTALADO", "Instalado", Tipo::Data},
    {" Penso Cirúrgico", "PRECVCTROCA", "Troca", Tipo::Data},
    {" Penso Cirúrgico", "PPCA", "Película de poliuretano com coxim absorvente - Local", Tipo::Texto},
    {" Penso Cirúrgico", "PPCAINSTALADO", "Instalado", Tipo::Data},
    {" Penso Cirúrgico", "PPCATROCA", "Troca", Tipo::Data},
};

// The kinds of lesion; the box of a kind shows the groups named after it.
struct Tipos {
    const char* coluna;
    const char* legenda;
    const char* grupos;   // "A;B", empty: none
};

// Each name in grupos must equal a key of Grupos, that is a legenda of gruposLesao or the
// hand-built "Cirúrgica". Ticking TLQUEIMADURA therefore shows two boxes, Etiologia and Grau
// Queimadura. A name that matches nothing is passed over without a message, so a caption changed
// in one table must be changed in the other.
const Tipos tiposLesao[] = {
    {"TLCIRURGICA", "Cirúrgica", "Cirúrgica"},
    {"TLQUEIMADURA", "Queimadura", "Etiologia;Grau Queimadura"},
    {"TLDESISCENCIA", "Desiscência", ""},
    {"TLFISTULA", "Fístula", ""},
    {"TLTRAUMATICA", "Traumática", "Traumática"},
    {"TLULCERAPRE", "Úlcera por pressão", "Úlcera por Pressão"},
    {"TLPDIABETICO", "Pé Diabético", "Pé Diabético"},
    {"TLVASCULOGENICA", "Vasculogênica", "Vasculogênica"},
    {"TLOSTOMIA", "Ostomia", "Estoma"},
    {"SKINTEARS", "Skin Tears", ""},
};

// The legenda doubles as the key under which mostraGrupos finds the box. Groups that tiposLesao
// does not name, such as CARGABAC or DOR, stay visible whatever kind of lesion is ticked.
const Opcoes gruposLesao[] = {
    {"TIPOLESAO", "Tipo", "1|Aguda;2|Crônica", 2},
    {"TRAUMATICA", "Traumática",
     "1|Incisiva;2|Perfurante;3|Contusa;4|Cortucantusa;5|Transfixante;6|Escoriação", 3},
    {"VASCULOGENICA", "Vasculogênica", "1|Venosa;2|Arterial;3|Mista", 3},
    {"ULCERAPRESSAO", "Úlcera por Pressão",
     "1|I - Hiperemia Fixa;2|II - Flictema Rompido ou Íntegro;3|III - Tecido Subcutâneo ou Gordura;"
     "4|IV - Músculo, Fáscia, Osso, Tendão e Articulação;5|Úlcera não Estadiável;6|Lesão Tissular Profunda",
     1},
    {"OSTOMIA", "Estoma",
     "1|Traqueostomia;2|Colostomia;3|Jejunostomia;4|Ileostomia;5|Urostomia;6|Gastronomia", 3},
    {"PDIABETICO", "Pé Diabético",
     "1|Grau 0 - Risco Elevado, Ausência de Úlcera (Calosidades, Dedos em Garras ou Outras Anormalidades "
     "Ósseas);2|Grau 1- Úlcera Superficial, não infectada;3|Grau 2 - Úlcera Profunda, ausência de abscesso ou "
     "osteomielite;4|Grau 3 - Úlcera Profunda com osteomielite ou formação de abscesso;5|Grau 4 - Gangrena "
     "Localizada (dedo, parte dianteira do pé ou calcanhar);6|Grau 5 - Gangrena em todo pé",
     1},
    {"ETIOLOGIA", "Etiologia", "1|Térmica;2|Elétrica;3|Química;4|Radioativa", 4},
    {"GRAU_QUEIMADURA", "Grau Queimadura", "1|Primeiro;2|Segundo;3|Terceiro", 3},
    {"CARGABAC", "Carga Bacteriana", "1|Limpa;2|Contaminada;3|Infectada;4|Colonizada", 4},
    {"QNTEXSUDATO", "Quantidade de Exsudato", "1|Ausente;2|Mínimo;3|Moderado;4|Abundante", 4},
    {"ODOR", "Odor", "1|Ausente;2|Leve;3|Moderado;4|Intenso", 4},
    {"DOR", " Dor ", "1|Sem;2|Leve;3|Moderada;4|Intensa;5|Insuportável", 5},
};

// Builds and binds a radio group. Captions and codes are collected in step, so position n in one
// list belongs to position n in the other. The strings are converted to QString here, which lets
// callers pass a local Opcoes. The object name is the column's name.
ui::DBRadioGroup* grupoOpcoes(const Opcoes& o, db::DataSource* fonte)
{
    auto* g = new ui::DBRadioGroup(QString::fromUtf8(o.legenda));
    QStringList legendas, valores;
    for (const wounds::OpcaoLesao& opcao : wounds::OpcoesLesao(o.itens)) {
        valores << opcao.codigo;
        legendas << opcao.legenda;
    }
    g->setItems(legendas, valores);
    g->setColumns(o.colunas);
    g->bind(fonte, QString::fromLatin1(o.coluna));
    g->setObjectName(QString::fromLatin1(o.coluna));
    return g;
}

// True while a row is being inserted or edited; a null data set counts as not editing. The save,
// print and button code share this one test for unsaved work.
bool editando(const db::DataSet* ds)
{
    return ds && (ds->state() == db::State::Insert || ds->state() == db::State::Edit);
}

}  // namespace WS_UNIDADE
}  // namespace

// Dados must exist before the form is made. The order then matters: data sets first, since the
// pages bind to their sources; pages next, since they create the buttons that are connected;
// events and signals after that; and the opening of the data last, so that the handlers are in
// place for it.
TPrevencaoLesaoPele::TPrevencaoLesaoPele(QWidget* parent) : ui::EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Prevenção Lesão de Pele"));
    const auto& c = Dados->conexoes();
    PeleInfo = new db::DataSet(c.Fatura, c.TransFatura, this);
    PeleInfo->setObjectName(QStringLiteral("PeleInfo"));
    // Read newest first: the screen starts on the last record without fetching every
    // older one; the record buttons still walk them in the order they were made.
    PeleInfo->sql().setLines({QStringLiteral("SELECT * FROM PELE_INFO"), QStringLiteral("ORDER BY INDICE DESC")});
    PeleInfo->setUpdateTable(QStringLiteral("PELE_INFO"), QStringLiteral("INDICE"));
    PeleInfo->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PELE_INFO"));
    DataSource = new db::DataSource(PeleInfo, this);
    setDataSource(DataSource);
    setKeyFields(QStringLiteral("INDICE"));
    // Has to agree with the descending ORDER BY above. remove() also relies on that order when it
    // takes the row above as the newer record.
    newestFirst = true;

    // Shares the connection and the transaction with PeleInfo, so the commit after a lesion is
    // saved or deleted also commits whatever the header has posted.
    Pele = new db::DataSet(c.Fatura, c.TransFatura, this);
    Pele->setObjectName(QStringLiteral("Pele"));
    Pele->sql().setLines({QStringLiteral("SELECT * FROM PELE"), QStringLiteral("WHERE PELE = :INDICE"),
                          QStringLiteral("ORDER BY INDICE")});
    Pele->setUpdateTable(QStringLiteral("PELE"), QStringLiteral("INDICE"));
    Pele->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PELE"));
    // The master link feeds :INDICE from the current PeleInfo row, so the lesion rows follow the
    // record the user moves to.
    Pele->setMasterSource(DataSource);
    // The grid of regions and XPeleDataChange both read NomeParteCorpo, so this has to run before
    // Pele is opened.
    wounds::AdicionaNomeParteCorpo(*Pele, wounds::LarguraNomeTela);
    XPele = new db::DataSource(Pele, this);

    Grid->gridModel()->setFetchOnDemand(true);
    Grid->addColumn(QStringLiteral("INDICE"), QStringLiteral("Codigo"), 60);
    Grid->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 120);
    Grid->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 80);
    PageControl->tabBar()->hide();

    QWidget* pagina = ui::scrollBody(TabCadastro);
    ui::wrappedRowsKeepTheirHeight(pagina);
    auto* corpo = new QVBoxLayout(pagina);
    corpo->addWidget(criaCabecalho());
    auto* titulo = new QLabel(QStringLiteral("Medidas de Prevenção/Prescrição de Enfermagem"));
    titulo->setAlignment(Qt::AlignCenter);
    corpo->addWidget(titulo);
    auto* meio = new QHBoxLayout;
    PanelEsquerdo = criaPainelEsquerdo();
    meio->addWidget(PanelEsquerdo);
    PageControl2 = new QTabWidget;
    QTabWidget* paginas = PageControl2;
    paginas->setObjectName(QStringLiteral("PageControl2"));
    paginas->addTab(criaMedidas(), QStringLiteral("Medidas de Prevenção"));
    TabLesao = criaLesoes();
    paginas->addTab(TabLesao, QStringLiteral("Lesão de Pele"));
    TabSheet8 = new QWidget;
    TabSheet8->setObjectName(QStringLiteral("TabSheet8"));
    auto* anexo = new QVBoxLayout(TabSheet8);
    BancoImagens1 = BancoImagensQuadro::Cria(TabSheet8);
    anexo->addWidget(BancoImagens1);
    paginas->addTab(TabSheet8, QStringLiteral("Anexo"));
    // The image bank's page is wider than the others: each page asks for its own room.
    ui::sizeToCurrentPage(paginas);
    // Connected after the pages are in place: QTabWidget already emits currentChanged when its
    // first page is added, and PageControl2Change compares against TabLesao and TabSheet8, which
    // would not be set by then.
    connect(paginas, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { PageControl2Change(); }); });
    meio->addWidget(paginas, 1);
    // Beside the Braden scale the image bank would widen the form past a laptop's screen:
    // while it shows, it stands above the scale.
    ui::stackWhilePageShows(meio, paginas, TabSheet8);
    corpo->addLayout(meio, 1);
    PageControl->setCurrentWidget(TabCadastro);

    BitBtn1 = new QPushButton(QStringLiteral("Imprimir"));
    buttonBar()->addWidget(BitBtn1);
    // The handlers run inside ui::guarded because Qt does not support exceptions leaving a slot,
    // and these clicks reach the database. The buttons themselves come from criaCabecalho and
    // criaLesoes, so the connections cannot be moved above the building of the pages.
    connect(BotaoCodigo, &QToolButton::clicked, this, [this] { ui::guarded([this] { BotaoCodigoClick(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn3Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn4Click(); }); });

    // Marked at the opening of the set, when its fields are there to be marked. A record without
    // an attendance or a date is then refused on saving.
    PeleInfo->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS")).required = true;
        ds.field(QStringLiteral("DATA")).required = true;
    };
    PeleInfo->afterInsert = [](db::DataSet& ds) {
        ds.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    };
    // Ties the new lesion row to its record. The header must be stored and have its key by now,
    // which is why NovaLesao confirms a header in edit before it appends.
    Pele->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("PELE")).setValue(PeleInfo->field(QStringLiteral("INDICE")).asInteger());
    };
    // Value, row and layout changes of a source all end in the same full refresh, so the handlers
    // never need to know which field changed. They read the data sets and must not write to them,
    // or they would set themselves off again.
    connect(DataSource, &db::DataSource::dataChanged, this, [this](db::Field*) { DataSourceDataChange(); });
    connect(DataSource, &db::DataSource::recordChanged, this, [this] { DataSourceDataChange(); });
    connect(XPele, &db::DataSource::dataChanged, this, [this](db::Field*) { XPeleDataChange(); });
    connect(XPele, &db::DataSource::recordChanged, this, [this] { XPeleDataChange(); });
    connect(DataSource, &db::DataSource::layoutChanged, this, [this] { DataSourceDataChange(); });
    connect(XPele, &db::DataSource::layoutChanged, this, [this] { XPeleDataChange(); });
    // A change of state on the lesion rows alone must also reach the buttons, because
    // updateButtons locks the record's own buttons while a lesion is pending.
    connect(XPele, &db::DataSource::stateChanged, this, [this] { updateButtons(); });

    Pele->open();
    PeleInfo->open();
    // Goes to the latest record. The three calls after it do not wait for a signal, so the labels,
    // groups and buttons also get a proper first state when the table is empty.
    last();
    DataSourceDataChange();
    XPeleDataChange();
    updateButtons();
}

// The keeper holds a pointer to the one form. It must drop it here, or Instancia would hand out a
// destroyed form.
TPrevencaoLesaoPele::~TPrevencaoLesaoPele()
{
    ui::KeptSubWindow<TPrevencaoLesaoPele>::of().forget(this);
}

TPrevencaoLesaoPele* TPrevencaoLesaoPele::Instancia()
{
    return ui::KeptSubWindow<TPrevencaoLesaoPele>::of().form;
}

// Keeps a single form in the area: ensure receives the function that makes one, and the window is
// brought up maximised on later calls too. The result is what ensure reported.
bool TPrevencaoLesaoPele::Abre(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TPrevencaoLesaoPele>::of();
    const bool nova = kept.ensure(area, [] { return new TPrevencaoLesaoPele; }, Qt::FramelessWindowHint);
    kept.showMaximized();
    return nova;
}

QWidget* TPrevencaoLesaoPele::criaCabecalho()
{
    auto* faixa = new QWidget;
    // The strip wraps within the window's width: each caption stays on the row of its box
    // and buttons, and the names that fill in once a row is chosen push no box off the screen.
    auto* linhas = new ui::FlowLayout(faixa);
    linhas->setContentsMargins(0, 0, 0, 0);
    // Both lambdas below take l by reference and add to whatever group it points to at the time.
    // Each addGroup must therefore come before the fields meant for it; a call ahead of the first
    // one would use a null layout.
    QHBoxLayout* l = nullptr;
    const auto campo = [&](const char* legenda, const char* coluna, bool somenteLeitura) {
        l->addWidget(new QLabel(QString::fromUtf8(legenda)));
        auto* e = new ui::DBEdit(DataSource, QString::fromLatin1(coluna));
        e->setObjectName(QString::fromLatin1(coluna));
        e->setReadOnly(somenteLeitura);
        // Campos is one map for controls of both tables, keyed by column name. A column name used
        // in PELE_INFO and again in PELE would replace the earlier entry, so names entered here
        // have to be unique across the two.
        Campos.insert(QString::fromLatin1(coluna), e);
        l->addWidget(e);
        return e;
    };
    const auto botao = [&](const char* dica) {
        auto* b = new QToolButton;
        b->setText(QStringLiteral("..."));
        b->setToolTip(QString::fromUtf8(dica));
        l->addWidget(b);
        return b;
    };
    l = linhas->addGroup();
    // Read only because the key is supplied by the generator, not typed.
    campo("Codigo", "INDICE", true);
    BotaoCodigo = botao("Vai para o Registro...- F6");
    l = linhas->addGroup();
    campo("Data", "DATA", false)->setEditMask(QStringLiteral("!99/99/9900 00:00;1;_"));
    l = linhas->addGroup();
    campo("Atendimento", "CODIGOCPS", false);
    SpeedButton2 = botao("Busca Profissional");
    SpeedButton3 = botao("Busca pelo Mapa de Ocupação");
    // These labels are not bound to a column: DataSourceDataChange fills them with the names
    // looked up from the codes.
    l->addWidget(w_codigopac = new QLabel);
    l->addWidget(w_paciente = new QLabel);
    l = linhas->addGroup();
    campo("Profissional", "A_MEDICOS", false);
    SpeedButton1 = botao("Busca Profissional");
    l->addWidget(w_med = new QLabel);
    w_codigopac->setObjectName(QStringLiteral("w_codigopac"));
    w_paciente->setObjectName(QStringLiteral("w_paciente"));
    w_med->setObjectName(QStringLiteral("w_med"));
    return faixa;
}

QWidget* TPrevencaoLesaoPele::criaPainelEsquerdo()
{
    namespace d = WS_UNIDADE;
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("PanelEsquerdo"));
    // As wide as its widest group asks, whatever the font: its options never cut.
    painel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* l = new QVBoxLayout(painel);
    // Kept apart from itensBraden since it does not count in the total: calcEscalaBraden reads its
    // own six columns, and the numbering below starts after it.
    const d::Opcoes admissao{"ADMTLESAO", " Admissão ", "S|Admitido com lesão;N|Admitido sem lesão", 2};
    auto* adm = d::grupoOpcoes(admissao, DataSource);
    Campos.insert(QStringLiteral("ADMTLESAO"), adm);
    l->addWidget(adm);
    l->addWidget(new QLabel(QStringLiteral("Escala de Braden")));
    int i = 1;
    for (const d::Opcoes& o : d::itensBraden) {
        auto* g = d::grupoOpcoes(o, DataSource);
        Campos.insert(QString::fromLatin1(o.coluna), g);
        // The object name is already taken by the column, so the scale number goes into a
        // property: PERCEPCAOSENSORIAL gets EscalaBraden1 and FRICCAO EscalaBraden6.
        g->setProperty("escala", QStringLiteral("EscalaBraden%1").arg(i++));
        l->addWidget(g);
    }
    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral(" Escala de Braden:")));
    total->addWidget(w_Braden = new QLabel, 1);
    w_Braden->setObjectName(QStringLiteral("w_Braden"));
    l->addLayout(total);
    l->addStretch();
    return painel;
}

QWidget* TPrevencaoLesaoPele::criaMedidas()
{
    namespace d = WS_UNIDADE;
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("TabSheet7"));
    rolagem->setWidgetResizable(true);
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    rolagem->setWidget(pagina);

    auto* colchao = new QGroupBox(QStringLiteral("Instalação de Colchão"));
    auto* lc = new QHBoxLayout(colchao);
    // The mattress is built by hand instead of from the medidas table because its two fields
    // depend on each other: mostraColchao shows the date only when ICPIRAMIDAL has a value.
    const d::Opcoes tipos{"ICPIRAMIDAL", "Tipos de Colchão", "1|Piramidal;2|Pneumático", 2};
    TiposColchao = d::grupoOpcoes(tipos, DataSource);
    lc->addWidget(TiposColchao);
    lc->addWidget(new QLabel(QStringLiteral("Data/Hora")));
    DataColchao = new ui::DBDateEdit(DataSource, QStringLiteral("ICPIRAMIDALDATA"));
    DataColchao->setObjectName(QStringLiteral("ICPIRAMIDALDATA"));
    lc->addWidget(DataColchao);
    Campos.insert(QStringLiteral("ICPIRAMIDAL"), TiposColchao);
    Campos.insert(QStringLiteral("ICPIRAMIDALDATA"), DataColchao);
    l->addWidget(colchao);

    QMap<QString, QGridLayout*> grades;
    QStringList ordem;
    for (const d::Medida& m : d::medidas) {
        const QString grupo = QString::fromUtf8(m.grupo);
        // The first line of a group makes its box and later ones find it in grades, so the lines
        // of a group need not stand together in the table.
        if (!grades.contains(grupo)) {
            auto* caixa = new QGroupBox(grupo);
            grades.insert(grupo, new QGridLayout(caixa));
            l->addWidget(caixa);
        }
        QGridLayout* g = grades.value(grupo);
        // Read before anything is added, so each control takes a fresh row. An empty QGridLayout
        // already reports one row: the first control of a box goes to row 1, the next to row 2,
        // and row 0 stays unused.
        const int linha = g->rowCount();
        const QString coluna = QString::fromLatin1(m.coluna);
        const QString legenda = QString::fromUtf8(m.legenda);
        QWidget* controle = nullptr;
        // A check box carries its own caption and spans both columns; the other kinds put a label
        // in column 0 and the field in column 1.
        if (m.tipo == d::Tipo::Marca) {
            controle = new ui::DBCheckBox(legenda, DataSource, coluna);
            g->addWidget(controle, linha, 0, 1, 2);
        } else {
            g->addWidget(new QLabel(legenda), linha, 0);
            if (m.tipo == d::Tipo::Texto) {
                controle = new ui::DBEdit(DataSource, coluna);
            } else {
                auto* e = new ui::DBDateEdit(DataSource, coluna);
                controle = e;
            }
            g->addWidget(controle, linha, 1);
        }
        controle->setObjectName(coluna);
        Campos.insert(coluna, controle);
    }
    l->addStretch();
    return rolagem;
}

// Places the body map, the list of regions and the detail pages side by side. The detail controls
// bind to XPele, not to DataSource, so they show and change the lesion row selected in the list.
// The lambdas enter the controls in Campos and Grupos, where mostraGrupos looks them up by name.
QWidget* TPrevencaoLesaoPele::criaLesoes()
{
    namespace d = WS_UNIDADE;
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabLesao"));
    auto* l = new QHBoxLayout(pagina);
    wounds::OpcoesMapa opcoesMapa;
    opcoesMapa.disposicao = wounds::DisposicaoMapa::Prevencao;
    Mapa = new wounds::TMapaCorporal(opcoesMapa);
    // The map works from the same data set as the list and is told to repaint after rows are saved
    // or deleted.
    Mapa->setLesoes(Pele);
    connect(Mapa, &wounds::TMapaCorporal::regiaoClicada, this, [this](int n, wounds::Figura f, QPoint p) {
        ui::guarded([&] { Parte3Click(n, f, p); });
    });
    l->addWidget(Mapa);
    auto* lista = new QVBoxLayout;
    DBGrid2 = new ui::DBGrid;
    DBGrid2->setDataSource(XPele);
    DBGrid2->addColumn(QStringLiteral("NomeParteCorpo"), QStringLiteral("Parte do Corpo"), 160);
    lista->addWidget(DBGrid2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2 = new QPushButton(QStringLiteral("Salvar")));
    botoes->addWidget(BitBtn3 = new QPushButton(QStringLiteral("Cancelar")));
    botoes->addWidget(BitBtn4 = new QPushButton(QStringLiteral("Excluir")));
    lista->addLayout(botoes);
    l->addLayout(lista);

    auto* paginas = new QTabWidget;
    paginas->setObjectName(QStringLiteral("PageControl4"));
    // Kept so that XPeleDataChange can enable or disable the detail pages as a whole when there is
    // no lesion row to write to.
    DetalheLesao = paginas;
    l->addWidget(paginas, 1);
    const auto pagina4 = [&](const char* titulo) {
        auto* rolagem = new QScrollArea;
        rolagem->setWidgetResizable(true);
        auto* conteudo = new QWidget;
        rolagem->setWidget(conteudo);
        paginas->addTab(rolagem, QString::fromUtf8(titulo));
        return new QVBoxLayout(conteudo);
    };
    const auto caixa = [&](const char* coluna, const char* legenda) {
        auto* c = new ui::DBCheckBox(QString::fromUtf8(legenda), XPele, QString::fromLatin1(coluna));
        c->setObjectName(QString::fromLatin1(coluna));
        Campos.insert(QString::fromLatin1(coluna), c);
        return c;
    };
    const auto texto = [&](const char* coluna) {
        auto* e = new ui::DBEdit(XPele, QString::fromLatin1(coluna));
        e->setObjectName(QString::fromLatin1(coluna));
        Campos.insert(QString::fromLatin1(coluna), e);
        return e;
    };
    // Fills the grid from left to right: with three columns, mark 4 lands in row 1, column 1.
    // colunas must be above zero. The title becomes the key in Grupos, so two boxes need different
    // titles.
    const auto grupoMarcas = [&](const char* titulo, std::initializer_list<std::pair<const char*, const char*>> marcas,
                                 int colunas) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo));
        auto* grade = new QGridLayout(g);
        int n = 0;
        for (const auto& m : marcas) {
            grade->addWidget(caixa(m.first, m.second), n / colunas, n % colunas);
            ++n;
        }
        Grupos.insert(QString::fromUtf8(titulo), g);
        return g;
    };
    // Finds the group by its column and enters it in both maps. An unlisted column gives null, and
    // the callers pass the result straight to addWidget, so a column asked for here must have its
    // line in gruposLesao.
    const auto opcoes = [&](const char* coluna) -> ui::DBRadioGroup* {
        for (const d::Opcoes& o : d::gruposLesao)
            if (QLatin1String(o.coluna) == QLatin1String(coluna)) {
                auto* g = d::grupoOpcoes(o, XPele);
                Campos.insert(QString::fromLatin1(o.coluna), g);
                Grupos.insert(QString::fromUtf8(o.legenda), g);
                return g;
            }
        return nullptr;
    };

    QVBoxLayout* tipo = pagina4("Tipo de Lesão");
    auto* tipos = new QGroupBox(QStringLiteral("Tipo de Lesão"));
    auto* gt = new QGridLayout(tipos);
    int n = 0;
    for (const d::Tipos& t : d::tiposLesao) {
        gt->addWidget(caixa(t.coluna, t.legenda), n / 3, n % 3);
        ++n;
    }
    // With ten kinds in three columns the last one, number 9, stands in row 3, and this line goes
    // to 10 / 3 + 1 = row 4. The formula keeps it below the boxes when kinds are added.
    gt->addWidget(new QLabel(QStringLiteral("Outros")), n / 3 + 1, 0);
    gt->addWidget(texto("TLOUTROSEDIT"), n / 3 + 1, 1, 1, 2);
    tipo->addWidget(tipos);
    tipo->addWidget(opcoes("TIPOLESAO"));
    tipo->addWidget(opcoes("TRAUMATICA"));
    tipo->addWidget(opcoes("VASCULOGENICA"));
    tipo->addWidget(opcoes("ULCERAPRESSAO"));
    auto* cirurgica = new QGroupBox(QStringLiteral("Cirúrgica"));
    auto* gc = new QVBoxLayout(cirurgica);
    gc->addWidget(caixa("CFERIDAOPERA", "Ferida Operatória"));
    gc->addWidget(caixa("CCATETER", "Cateter Intravascular"));
    // A widget of its own, so that the two boxes can be hidden together when CCATETER is not
    // ticked; SubGrupoDreno does the same for CDRENO and its text field.
    SubGrupoCateter = new QWidget;
    auto* sc = new QHBoxLayout(SubGrupoCateter);
    sc->addWidget(caixa("CCATERVENOSO", "Cateter Venoso"));
    sc->addWidget(caixa("CCATERARTERIAL", "Cateter Arterial"));
    gc->addWidget(SubGrupoCateter);
    gc->addWidget(caixa("CDRENO", "Incisão de Dreno\\Cateter"));
    SubGrupoDreno = new QWidget;
    auto* sd = new QGridLayout(SubGrupoDreno);
    sd->addWidget(caixa("CDRENOPIC", "PIC"), 0, 0);
    sd->addWidget(caixa("CDRENOTORAX", "Dreno de Tórax"), 0, 1);
    sd->addWidget(caixa("CDRENOPENROSE", "Dreno de Penrose"), 1, 0);
    sd->addWidget(caixa("CDRENOBLACK", "Dreno de Black"), 1, 1);
    sd->addWidget(new QLabel(QStringLiteral("Outros")), 2, 0);
    sd->addWidget(texto("CDRENOEDIT"), 2, 1);
    gc->addWidget(SubGrupoDreno);
    // This box does not come from gruposLesao, so it is entered by hand under the name tiposLesao
    // gives for TLCIRURGICA. Without the entry it would stay visible for other kinds of lesion.
    Grupos.insert(QStringLiteral("Cirúrgica"), cirurgica);
    tipo->addWidget(cirurgica);
    tipo->addWidget(opcoes("OSTOMIA"));
    tipo->addWidget(opcoes("PDIABETICO"));
    tipo->addWidget(opcoes("ETIOLOGIA"));
    tipo->addWidget(opcoes("GRAU_QUEIMADURA"));
    tipo->addStretch();

    QVBoxLayout* carac = pagina4("Caracteristicas");
    carac->addWidget(opcoes("CARGABAC"));
    auto* dimensao = new QGroupBox(QStringLiteral("Dimensão"));
    auto* gd = new QHBoxLayout(dimensao);
    for (const auto& [coluna, legenda] : {std::pair{"LARGURA", "Largura"}, {"COMPRIMENTO", "Comprimento"},
                                          {"PROFUNDIDADE", "Profundidade"}}) {
        gd->addWidget(new QLabel(QString::fromUtf8(legenda)));
        gd->addWidget(texto(coluna));
    }
    carac->addWidget(dimensao);
    QGroupBox* bordas = grupoMarcas("Bordas", {{"BORDASF", "Fixa"}, {"BORDASLIV", "Livres"}, {"BORDASMAC", "Maceradas"},
                                               {"BORDASDES", "Descoladas"}, {"BORDASINT", "Íntegras"},
                                               {"BORDASHIPER", "Hiperemiadas"}},
                                    3);
    const d::Opcoes tipoBorda{"TIPOPELE", "Tipo borda", "R|Regular;I|Irregular", 2};
    auto* tb = d::grupoOpcoes(tipoBorda, XPele);
    Campos.insert(QStringLiteral("TIPOPELE"), tb);
    // Six marks in three columns fill rows 0 and 1, which leaves row 2 for the border type. A
    // seventh mark would land in row 2 as well and overlap it, so this row number has to move with
    // the list.
    static_cast<QGridLayout*>(bordas->layout())->addWidget(tb, 2, 0, 1, 3);
    carac->addWidget(bordas);
    carac->addWidget(grupoMarcas("Coloração do Leito da Ferida",
                                 {{"COLORNEGRO", "Negro - Tecido Necrótico"},
                                  {"COLORAMAR", "Amarelo - Tecido Desvitalizado, Esfacelo"},
                                  {"COLORVERM", "Vermelho - Tecido Granulado"}, {"COLORROSA", "Rosa - Epitelização"},
                                  {"COLORVERDE", "Verde - Infecção"}},
                                 1));
    carac->addWidget(grupoMarcas("Característica da Estoma",
                                 {{"OSTDP", "Dermatite Periestomal"}, {"OSTRETRA", "Retração"}, {"OSTNECRO", "Necrose"},
                                  {"OSTINF", "Infecção"}, {"OSTPROLAP", "Prolapso"}, {"OSTHP", "Hérnia Periestomal"},
                                  {"OSTHEMORR", "Hemorragia"}, {"OSTSA", "Sem Alterações"}, {"ESTENOSE", "Estenose"}},
                                 3));
    carac->addWidget(opcoes("QNTEXSUDATO"));
    QGroupBox* aspecto = grupoMarcas("Aspecto do Exsudato",
                                     {{"ASPSEROSO", "Seroso"}, {"ASPPURULENTO", "Purulento"},
                                      {"ASPSANGUI", "Sanguinolento"}, {"ASPSEROSAN", "Serosanguinolento"},
                                      {"ASPPIOSAN", "Piosanguinolento"}, {"ASPOUTROS", "Outros"}},
                                     3);
    // Again row 2 is the first free one after six marks. mostraGrupos opens this field for typing
    // only while ASPOUTROS is ticked.
    static_cast<QGridLayout*>(aspecto->layout())->addWidget(texto("ASPOUTROSEDIT"), 2, 0, 1, 3);
    carac->addWidget(aspecto);
    carac->addWidget(opcoes("ODOR"));
    carac->addWidget(opcoes("DOR"));
    carac->addStretch();
    return pagina;
}

// Reads the six item codes as text and lets TotalBraden decide whether they make a total; the
// label shows the text for that total or nothing. It runs on each header change, so the figure
// follows the choices before the record is saved.
void TPrevencaoLesaoPele::calcEscalaBraden()
{
    if (!PeleInfo->active() || PeleInfo->isEmpty()) {
        w_Braden->clear();
        return;
    }
    QStringList itens;
    for (const char* coluna :
         {"PERCEPCAOSENSORIAL", "UMIDADEPELE", "ATIVIDADEFISICA", "MOBILIDADE", "NUTRICAO", "FRICCAO"})
        itens << PeleInfo->field(QString::fromLatin1(coluna)).asString();
    // An empty item clears the total: the label must never keep the total of the record
    // shown before, which may be another patient's.
    const std::optional<int> total = TotalBraden(itens);
    if (total)
        w_Braden->setText(TextoBraden(*total));
    else
        w_Braden->clear();
}

// Refreshes whatever depends on the header row. It runs for single field changes as well as for a
// move to another record, so it has to stay light and must not write to PeleInfo.
void TPrevencaoLesaoPele::DataSourceDataChange()
{
    Mapa->PintaMapaLesoes();
    calcEscalaBraden();
    mostraColchao();
    const bool temRegistro = PeleInfo->active() && !PeleInfo->isEmpty();
    // Without a record the fields are not read; empty values go to the lookup instead, and the
    // labels take whatever names it returns for them.
    const QVariant medico = temRegistro ? PeleInfo->field(QStringLiteral("A_MEDICOS")).value() : QVariant();
    const QVariant cps = temRegistro ? PeleInfo->field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    const wounds::NomesRegistroLesao nomes = wounds::NomesDoRegistroLesao(medico, cps);
    w_med->setText(nomes.medico);
    w_paciente->setText(nomes.paciente);
    w_codigopac->setText(nomes.codigopac);
    // The sex comes from the same lookup as the patient's name, so the map can switch only after
    // that lookup, when the attendance changes.
    Mapa->setSexo(nomes.sexo);
}

void TPrevencaoLesaoPele::mostraColchao()
{
    // The type itself stays available, so that a record without one can still get it;
    // only the date waits for a type.
    const bool temTipo = PeleInfo->active() && !PeleInfo->isEmpty() &&
                         !PeleInfo->field(QStringLiteral("ICPIRAMIDAL")).asString().trimmed().isEmpty();
    // Hiding the field does not clear it: a date already stored stays in ICPIRAMIDALDATA if the
    // type is removed.
    DataColchao->setVisible(temTipo);
}

void TPrevencaoLesaoPele::XPeleDataChange()
{
    // The detail pages open only for a row that carries its link to the record; Pele's afterInsert
    // sets that link on new rows.
    const bool temLinha = Pele->active() && !Pele->isEmpty() && !Pele->field(QStringLiteral("PELE")).isNull();
    DetalheLesao->setEnabled(temLinha);
    mostraGrupos();
    // A wider test than the one above: a row being inserted counts even if the set still reports
    // itself empty, so the region chosen for a first lesion can already be named over the map.
    // Without a name nothing is highlighted.
    const bool linha = Pele->active() && (!Pele->isEmpty() || Pele->state() == db::State::Insert);
    const QString nome = linha ? Pele->field(QStringLiteral("NomeParteCorpo")).asString() : QString();
    Mapa->Cabecalho->setText(nome);
    if (!nome.isEmpty())
        Mapa->PintaDestaque();
}

// Shows the detail boxes that belong to the ticked kinds of lesion. It runs on each change of the
// lesion row, so ticking a kind opens its box at once, before the row is saved.
void TPrevencaoLesaoPele::mostraGrupos()
{
    namespace d = WS_UNIDADE;
    const bool temLinha = Pele->active() && !Pele->isEmpty();
    // Marks are stored as the letter S; another value, an empty column or no row at all counts as
    // not ticked.
    const auto marcado = [&](const char* coluna) {
        return temLinha && Pele->field(QString::fromLatin1(coluna)).asString() == QLatin1String("S");
    };
    // Hiding a group keeps its columns: they are saved with the row as they stand.
    for (const d::Tipos& t : d::tiposLesao) {
        const QString grupos = QString::fromUtf8(t.grupos);
        if (grupos.isEmpty())
            continue;
        // With a row present each kind follows its own mark. With no row the Estoma box is shown,
        // while the boxes of the other kinds are hidden.
        const bool visivel = t.coluna == QByteArrayView("TLOSTOMIA") && !temLinha ? true : marcado(t.coluna);
        // "Etiologia;Grau Queimadura" gives two names and two boxes to switch. Grupos returns null
        // for a name it does not hold, and that name is skipped.
        for (const QString& g : grupos.split(QLatin1Char(';')))
            if (QGroupBox* caixa = Grupos.value(g))
                caixa->setVisible(visivel);
    }
    // The two subgroups are also shown when there is no row; with a row they follow the tick of
    // the line above them.
    SubGrupoCateter->setVisible(!temLinha || marcado("CCATETER"));
    SubGrupoDreno->setVisible(!temLinha || marcado("CDRENO"));
    // Disabled, not hidden, so a text already typed stays readable after ASPOUTROS is unticked.
    // The lookup has no null test: criaLesoes must have entered the field before this runs.
    Campos.value(QStringLiteral("ASPOUTROSEDIT"))->setEnabled(marcado("ASPOUTROS"));
}

void TPrevencaoLesaoPele::updateButtons()
{
    // The base sets the buttons from the state of the record, and the loop over them below only
    // switches off. It therefore has to run first, or it could enable again what a pending lesion
    // must keep locked.
    ui::EntryForm::updateButtons();
    // A call that arrives while the form is still being built, before criaCabecalho has made the
    // buttons, ends here.
    if (!BotaoCodigo)
        return;
    namespace d = WS_UNIDADE;
    const bool navegando = PeleInfo->state() == db::State::Browse;
    const bool editandoRegistro = d::editando(PeleInfo);
    BotaoCodigo->setEnabled(navegando);
    // The lookups write straight into fields of PeleInfo, so they are offered only while the
    // record is being inserted or edited; their click handlers do not test this again.
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->setEnabled(editandoRegistro);
    // A pending lesion row keeps the record's buttons out of reach until it is saved.
    const bool lesaoPendente = d::editando(Pele);
    for (QWidget* b : {static_cast<QWidget*>(Primeiro), static_cast<QWidget*>(Anterior),
                       static_cast<QWidget*>(Proximo), static_cast<QWidget*>(Ultimo),
                       static_cast<QWidget*>(Incluir), static_cast<QWidget*>(Alterar),
                       static_cast<QWidget*>(Excluir), static_cast<QWidget*>(Confirmar),
                       static_cast<QWidget*>(NaoConfirmar), static_cast<QWidget*>(BitBtn1)})
        if (b && lesaoPendente)
            b->setEnabled(false);
    BitBtn2->setEnabled(lesaoPendente);
    BitBtn3->setEnabled(lesaoPendente);
    // Deleting needs a row that is not being edited; a pending one is dropped with BitBtn3
    // instead.
    BitBtn4->setEnabled(Pele->state() == db::State::Browse && !Pele->isEmpty());
}

// Jumps to a record by its number. Leaving the question unanswered changes nothing; a number that
// is not found gives the warning and then moves to the last record, so the form does not stay on
// the one shown before.
void TPrevencaoLesaoPele::BotaoCodigoClick()
{
    const std::optional<int> resposta = wounds::PerguntaIrPara();
    if (!resposta)
        return;
    const int codigo = *resposta;
    if (PeleInfo->locate(QStringLiteral("INDICE"), codigo))
        return;
    ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
    last();
}

// Consulta is shared and made on first use, so its heading is set on each call. A result of 1
// means a row was chosen; with another result A_MEDICOS keeps its value.
void TPrevencaoLesaoPele::SpeedButton1Click()
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    if (Consulta->ShowMedicos() == 1)
        PeleInfo->field(QStringLiteral("A_MEDICOS")).setValue(Consulta->A_Medicos());
}

void TPrevencaoLesaoPele::SpeedButton2Click()
{
    // The dialog is kept between clicks but belongs to the form. When the form is destroyed the
    // dialog goes with it and the QPointer turns null, so the next form makes a new one instead of
    // using a dead pointer.
    static QPointer<TConsultaAPac> consulta;
    if (!consulta)
        consulta = new TConsultaAPac(this);
    // Needed because the dialog is reused: without the reset, closing it with no choice would
    // still show the previous result, and the old attendance would be written again.
    consulta->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*consulta);
    if (consulta->Resultado->text() != QLatin1String("0"))
        PeleInfo->field(QStringLiteral("CODIGOCPS")).setValue(int(consulta->CodigoCPSno()));
}

void TPrevencaoLesaoPele::SpeedButton3Click()
{
    // The occupancy map is reached through a hook that may not be filled, in which case the click
    // does nothing. A codigocps of 0 or less means no choice and leaves the field as it is.
    if (!MostraMapaOcupacao())
        return;
    const EscolhaMapaOcupacao escolha = MostraMapaOcupacao()(this);
    if (escolha.codigocps > 0)
        PeleInfo->field(QStringLiteral("CODIGOCPS")).setValue(escolha.codigocps);
}

void TPrevencaoLesaoPele::BitBtn1Click()
{
    // A record being typed is saved first: the print reads the stored record, and a
    // refused save (the required attendance) stops here with its message.
    if (WS_UNIDADE::editando(PeleInfo))
        confirm();
    if (WS_UNIDADE::editando(PeleInfo) || PeleInfo->isEmpty())
        return;
    // Taken after the save, when a new record has its key, and kept so that the form can return to
    // the same record once the preview is closed.
    const int indice = PeleInfo->field(QStringLiteral("INDICE")).asInteger();
    // The report is laid out on the first print and used again afterwards; only the pictures and
    // INDICE change from one print to the next.
    if (!Ficha) {
        Ficha = std::make_unique<TFicha_Prevencao2>();
        // The print shows the region names whole.
        Ficha->NomeRegiao = [](int parte) { return wounds::NomeParteCorpo(parte, wounds::LarguraNomeFicha); };
    }
    // The pictures print as they stand, a highlighted region red.
    Ficha->Frente = Mapa->figuras().frente;
    Ficha->Costas = Mapa->figuras().costas;
    Ficha->INDICE = indice;
    Ficha->Visualiza();
    PeleInfo->locate(QStringLiteral("INDICE"), indice);
}

// Starts a lesion row for a region. The header is saved first, and if it is still in edit
// afterwards the save was refused and nothing is added. A lesion already pending is saved next, so
// that append starts from a settled set. The new row then stays pending until BitBtn2Click posts
// it or BitBtn3Click drops it.
void TPrevencaoLesaoPele::NovaLesao(int parteDoCorpo)
{
    if (WS_UNIDADE::editando(PeleInfo))
        confirm();
    if (PeleInfo->isEmpty() || WS_UNIDADE::editando(PeleInfo))
        return;
    if (WS_UNIDADE::editando(Pele))
        BitBtn2Click();
    Pele->append();
    Pele->field(QStringLiteral("PARTEDOCORPO")).setValue(parteDoCorpo);
}

// Follows a post: commits, reads the rows again, repaints the map and returns to the row just
// saved. The caller must have posted, since the reopen would find only what is stored.
void TPrevencaoLesaoPele::gravaLesoes()
{
    // Both keys are read before the reopen, which loses the row. An edited row has its INDICE in
    // the field, say 41, and that is used; a new row may still have none there, and then the value
    // returned by the insert, say 42, leads back to it.
    const QVariant chave = Pele->field(QStringLiteral("INDICE")).value();
    const QVariant nova = Pele->returnedValues().value(QStringLiteral("INDICE"));
    Pele->transaction()->commitWork();
    Pele->reopen();
    Mapa->PintaMapaLesoes();
    const QVariant volta = chave.isNull() ? nova : chave;
    if (!volta.isNull())
        Pele->locate(QStringLiteral("INDICE"), volta);
    updateButtons();
}

// Does nothing without a pending row, which lets Parte3Click hand it over as the save callback
// with no test of its own.
void TPrevencaoLesaoPele::BitBtn2Click()
{
    if (!WS_UNIDADE::editando(Pele))
        return;
    Pele->post();
    gravaLesoes();
}

void TPrevencaoLesaoPele::BitBtn3Click()
{
    // The cancel also gives back an edited row as it was stored.
    if (WS_UNIDADE::editando(Pele))
        Pele->cancel();
    updateButtons();
}

// The empty test comes first, so no question is asked when there is nothing to delete. The removal
// is committed at once and cannot be taken back with the form's cancel.
void TPrevencaoLesaoPele::BitBtn4Click()
{
    if (Pele->isEmpty() || !ui::Dialogs::ask(QStringLiteral("Você gostaria realmente Excluir Região?")))
        return;
    Pele->remove();
    Pele->transaction()->commitWork();
    // Taken after the removal and before the reopen, which loses the place. The minimum below
    // keeps it within the rows left: place 5 with four rows remaining becomes 4.
    const int linha = Pele->recNo();
    Pele->reopen();
    Mapa->PintaMapaLesoes();
    if (linha > 0)
        Pele->setRecNo(std::min(linha, Pele->recordCount()));
    updateButtons();
}

// Passes a click on the map to the routine shared by the wound screens, with the two data sets and
// this form's own ways of saving each. The callbacks capture this and are meant for the duration
// of the call. The buttons are refreshed afterwards because the choice may leave a lesion row
// pending.
void TPrevencaoLesaoPele::Parte3Click(int numero, wounds::Figura figura, QPoint semente)
{
    wounds::EscolhaRegiao e;
    e.cabecalho = PeleInfo;
    e.regioes = Pele;
    e.gravaCabecalho = [this] { confirm(); };
    e.gravaRegiao = [this] { BitBtn2Click(); };
    e.pendente = wounds::LinhaPendente::GravaSempre;
    wounds::EscolheRegiao(e, *Mapa, numero, figura, semente);
    updateButtons();
}

void TPrevencaoLesaoPele::PageControl2Change()
{
    // The lesion page takes the left panel's room too.
    PanelEsquerdo->setVisible(PageControl2->currentWidget() != TabLesao);
    // The images are asked for only when their page comes to the front, so paging through the
    // other tabs costs no reading. Without a record an empty attendance is passed on, not a stale
    // one.
    if (PageControl2->currentWidget() != TabSheet8)
        return;
    const bool temRegistro = PeleInfo->active() && !PeleInfo->isEmpty();
    const QVariant cps = temRegistro ? PeleInfo->field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    BancoImagens1->AbreImagens(wounds::TagProntuarioLesao(cps));
}

// Wraps the base removal so that the form ends on the record made after the deleted one. With
// records 50, 49 and 48 on rows 0, 1 and 2, deleting 49 takes the key from row 0 and ends on 50.
void TPrevencaoLesaoPele::remove()
{
    // The list runs newest first: the record made next is the row above.
    QVariant seguinte;
    // Gives -1 for a closed set. Row 0 is the newest record and has none above it, so in both
    // cases no key is read and the position the base leaves is kept.
    const int linha = PeleInfo->active() ? PeleInfo->displayRow() : -1;
    if (linha > 0)
        PeleInfo->readDisplayRow(linha - 1, [&] { seguinte = PeleInfo->field(QStringLiteral("INDICE")).value(); });
    // The base may end without deleting, for instance when the user declines, so its removed
    // signal is what tells that the row is gone. Without that test a refused deletion would still
    // move the form to another record.
    bool removido = false;
    const QMetaObject::Connection c = connect(this, &ui::EntryForm::removed, this, [&removido] { removido = true; });
    ui::EntryForm::remove();
    disconnect(c);
    if (removido && !seguinte.isNull())
        PeleInfo->locate(QStringLiteral("INDICE"), seguinte);
}
