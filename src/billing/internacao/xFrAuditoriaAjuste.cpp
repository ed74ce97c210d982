// The page "Ajuste" of the audit frame: the adjustment and its lines, the computed
// columns, the type list, and the commands of the adjustment menu.
#include "billing/internacao/xFrAuditoria.h"

#include <QColor>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Shown when a change is refused because the adjustment's status is S, both for the adjustment
// itself and for its lines.
const QString kProcessado = QStringLiteral("Não é permitido nenhuma modificação após processado a auditoria");

// Turns a line's key into its display name by searching the two type lists. A group entry is eight
// characters of key and one separator, so the name starts at position 9; a procedure entry is one
// letter and a dash, so "X-Name" gives "Name". Empty keys are skipped, and a key found in neither
// list gives an empty text.
QString nomeDoTipo(const QString& letra, const QString& grupo)
{
    for (const QString& g : TfrAuditoria::GruposMatMed())
        if (!grupo.isEmpty() && g.left(8) == grupo)
            return g.mid(9);
    for (const QString& t : TfrAuditoria::TiposProcedimento())
        if (!letra.isEmpty() && t.left(1) == letra)
            return t.mid(2);
    return {};
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the two datasets of the page, the adjustment and its lines, on the same database and
// transaction. Nothing is opened here; AbreAjuste sets the parameters and opens them, and
// ligaAjuste adds the events.
void TfrAuditoria::criaAjusteDataSets()
{
    const TDados::Conexoes& c = dados_.conexoes();
    using enum db::FieldType;
    AjustaCPS = new db::DataSet(c.Fatura, c.TransFatura, this);
    AjustaCPS->setObjectName(QStringLiteral("AjustaCPS"));
    // At most one adjustment is loaded at a time, chosen by number. CriarAjusteClick uses number 0
    // to get an open dataset without loading a stored adjustment.
    AjustaCPS->sql().setLines({QStringLiteral("SELECT * FROM AJUSTACPS WHERE INDICE = :INDICE")});
    AjustaCPS->setUpdateTable(QStringLiteral("AJUSTACPS"), QStringLiteral("INDICE"));
    // New adjustments take their number from the generator, which is why the page shows INDICE
    // read-only.
    AjustaCPS->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_AJUSTACPS"));
    dados::declaraCampos(*AjustaCPS, {{"INDICE", Integer}, {"CODIGOCPS", Integer}, {"TRATAMENTO", String, 100},
                                      {"INICIO", DateTime, 0, dados::Obrigatorio},
                                      {"FIM", DateTime, 0, dados::Obrigatorio},
                                      {"TIPO", String, 1, dados::Obrigatorio}, {"MOTIVO", String, 400},
                                      {"USER1", Integer}, {"DATA1", DateTime}, {"USER2", Integer}, {"DATA2", DateTime},
                                      {"STATUS", String, 1}});
    AjustaCPS->field("INDICE").displayLabel = QStringLiteral("Ajuste");
    AjustaCPS->field("INICIO").displayLabel = QStringLiteral("Ínicio");
    AjustaCPS->field("FIM").displayLabel = QStringLiteral("Fim");
    AjustaCPS->field("INICIO").displayFormat = QStringLiteral("dd/mm/yy");
    AjustaCPS->field("FIM").displayFormat = QStringLiteral("dd/mm/yy");
    AjustaCPS->field("MOTIVO").displayLabel = QStringLiteral("Motivo");
    AjustaCPS->field("STATUS").displayLabel = QStringLiteral("Status");
    xAjustaCPS = new db::DataSource(AjustaCPS, this);

    AjustaCPSItem = new db::DataSet(c.Fatura, c.TransFatura, this);
    AjustaCPSItem->setObjectName(QStringLiteral("AjustaCPSItem"));
    // CODIGOSERV and CODIGOSERVAJUSTE point to MATMED when DHE is M and to SERVICOS otherwise. The
    // DHE test inside each join keeps a product number from matching a service with the same
    // number, so only one side's names are filled and the other side's stay null.
    AjustaCPSItem->sql().setLines(
        {QStringLiteral("SELECT L.*, S.A_TIPO, S.A_NOME AS NOMESERV, SA.A_NOME AS NOMESERVAJUSTE, MM.A_CODAMB AS GRUPO,"),
         QStringLiteral("MM.A_NOME AS NOMEMM, MA.A_NOME AS NOMEMMAJUSTE, M.A_NOME AS NOMEMEDICO FROM AJUSTACPSITEM L"),
         QStringLiteral("LEFT JOIN SERVICOS S ON (L.DHE <> 'M' AND S.CODIGOSERV = L.CODIGOSERV)"),
         QStringLiteral("LEFT JOIN SERVICOS SA ON (L.DHE <> 'M' AND SA.CODIGOSERV = L.CODIGOSERVAJUSTE)"),
         QStringLiteral("LEFT JOIN MATMED MM ON (L.DHE = 'M' AND MM.CODIGOMM = L.CODIGOSERV)"),
         QStringLiteral("LEFT JOIN MATMED MA ON (L.DHE = 'M' AND MA.CODIGOMM = L.CODIGOSERVAJUSTE)"),
         QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = L.A_MEDICOS)"),
         QStringLiteral("WHERE L.AJUSTACPS = :AJUSTACPS"),
         QStringLiteral("ORDER BY S.A_TIPO, S.A_NOME, MM.A_CODAMB, MM.A_NOME, L.DATA, L.INDICE")});
    // Updates go to the line table alone, keyed by line and adjustment together; the names joined
    // by the query belong to other tables.
    AjustaCPSItem->setUpdateTable(QStringLiteral("AJUSTACPSITEM"), QStringLiteral("INDICE;AJUSTACPS"));
    // The columns marked Juntado come from the joins above, and those marked Calculado are filled
    // by onCalcFields in ligaAjuste. A column added to either group needs its counterpart there.
    dados::declaraCampos(*AjustaCPSItem,
                         {{"INDICE", Integer}, {"AJUSTACPS", Integer}, {"DHE", String, 1}, {"CODIGOSERV", Integer},
                          {"CODIGOAMB", String, 8}, {"DATA", DateTime}, {"A_MEDICOS", Integer}, {"QTDE", Float},
                          {"UNITARIO", Float}, {"TOTAL", Float}, {"QTDEAJUSTE", Float}, {"CODIGOSERVAJUSTE", Integer},
                          {"TIPOAJUSTE", Integer}, {"UNITARIOAJUSTE", Float}, {"USER1", Integer}, {"DATA1", DateTime},
                          {"USER2", Integer}, {"DATA2", DateTime}, {"INTER3NO", Integer},
                          {"A_TIPO", String, 1, dados::Juntado}, {"NOMESERV", String, 200, dados::Juntado},
                          {"NOMESERVAJUSTE", String, 200, dados::Juntado}, {"GRUPO", String, 8, dados::Juntado},
                          {"NOMEMM", String, 50, dados::Juntado}, {"NOMEMMAJUSTE", String, 50, dados::Juntado},
                          {"NOMEMEDICO", String, 40, dados::Juntado},
                          {"DESCRICAO", String, 250, dados::Calculado}, {"TIPOITEM", String, 40, dados::Calculado},
                          {"QTDEFINAL", Float, 0, dados::Calculado}, {"VALORFINAL", Float, 0, dados::Calculado},
                          {"MEDICO", String, 40, dados::Calculado}});
    // Field names are plain ASCII, but the captions carry accents and so must be read as UTF-8.
    const auto rotulo = [this](const char* campo, const char* texto) {
        AjustaCPSItem->field(QString::fromLatin1(campo)).displayLabel = QString::fromUtf8(texto);
    };
    rotulo("CODIGOSERV", "Cód");
    rotulo("CODIGOAMB", "Cód AMB");
    rotulo("DATA", "Data");
    rotulo("QTDE", "Qtde");
    rotulo("TOTAL", "Total");
    rotulo("QTDEAJUSTE", "Ajuste");
    rotulo("CODIGOSERVAJUSTE", "Cód Ajuste");
    rotulo("TIPOAJUSTE", "Tipo");
    rotulo("DESCRICAO", "Descrição");
    rotulo("TIPOITEM", "Tipo");
    rotulo("QTDEFINAL", "Qtde Final");
    rotulo("VALORFINAL", "Valor Final");
    rotulo("MEDICO", "Profissional");
    // The mask has eight digit places for the eight characters of the field, so 10102019 reads as
    // 10.10.201-9.
    AjustaCPSItem->field("CODIGOAMB").editMask = QStringLiteral("99.99.999-9;0;_");
    AjustaCPSItem->field("VALORFINAL").displayFormat = QStringLiteral("#,##0.00");
    AjustaCPSItem->field("TOTAL").displayFormat = QStringLiteral("#,##0.00");
    xAjustaCPSItem = new db::DataSource(AjustaCPSItem, this);
}

// Builds the widgets of the page: the header fields and the tool menu on top, the lines grid and
// the type list below. It needs TabAjuste and both data sources to exist already; the actions
// created here do nothing until ligaAjuste connects them.
void TfrAuditoria::criaPaginaAjuste()
{
    auto* l = new QVBoxLayout(TabAjuste);
    auto* topo = new QHBoxLayout;
    // Puts a caption and its widget side by side in the top row, so the order of the calls is the
    // order on screen.
    const auto rotulado = [&](const char* texto, QWidget* w) {
        topo->addWidget(new QLabel(QString::fromUtf8(texto), TabAjuste));
        topo->addWidget(w);
    };
    edAjuste = new ui::DBEdit(xAjustaCPS, QStringLiteral("INDICE"), TabAjuste);
    edAjuste->setObjectName(QStringLiteral("edAjuste"));
    edAjuste->setDataReadOnly(true);
    rotulado("Ajuste", edAjuste);
    edInicio = new ui::DBDateEdit(TabAjuste);
    edInicio->setObjectName(QStringLiteral("edInicio"));
    edInicio->bind(xAjustaCPS, QStringLiteral("INICIO"));
    rotulado("Ínicio", edInicio);
    edFim = new ui::DBDateEdit(TabAjuste);
    edFim->setObjectName(QStringLiteral("edFim"));
    edFim->bind(xAjustaCPS, QStringLiteral("FIM"));
    rotulado("Fim", edFim);
    cbTipo = new ui::DBComboBox(xAjustaCPS, QStringLiteral("TIPO"), TabAjuste);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The list shows whole words while the field holds one letter; the text events of TIPO in
    // ligaAjuste convert between the two.
    cbTipo->setItems({QStringLiteral("Externa"), QStringLiteral("Interna")});
    rotulado("Tipo", cbTipo);
    edMotivo = new ui::DBEdit(xAjustaCPS, QStringLiteral("MOTIVO"), TabAjuste);
    edMotivo->setObjectName(QStringLiteral("edMotivo"));
    edMotivo->installEventFilter(this);
    rotulado("Motivo", edMotivo);
    edStatus = new ui::DBEdit(xAjustaCPS, QStringLiteral("STATUS"), TabAjuste);
    edStatus->setObjectName(QStringLiteral("edStatus"));
    // The status is for display only here; the value S locks the adjustment and its lines against
    // changes.
    edStatus->setDataReadOnly(true);
    rotulado("Status", edStatus);

    btFerramentaAjuste = new QToolButton(TabAjuste);
    btFerramentaAjuste->setObjectName(QStringLiteral("btFerramentaAjuste"));
    btFerramentaAjuste->setText(QStringLiteral("&Ferramenta"));
    MenuAjuste = new QMenu(btFerramentaAjuste);
    CriarAjuste = MenuAjuste->addAction(QStringLiteral("&1 - Criar Ajuste"));
    InserirItens = MenuAjuste->addAction(QStringLiteral("&2 - Inserir Itens"));
    CancelarAjuste = MenuAjuste->addAction(QStringLiteral("&3 - Cancelar Ajuste"));
    MarcarTodosAjuste = MenuAjuste->addAction(QStringLiteral("&4 - Marcar Todos"));
    DesmarcarTodosAjuste = MenuAjuste->addAction(QStringLiteral("&5 - Desmarcar Todos"));
    LimparNaoAjustados = MenuAjuste->addAction(QStringLiteral("&6 - Limpar Itens não ajustados"));
    ProcessarAjuste = MenuAjuste->addAction(QStringLiteral("&7 - Processar Ajuste"));
    MenuListaAjuste = MenuAjuste->addMenu(QStringLiteral("&8 - Lista Ajuste"));
    // This is the submenu's own entry in the parent menu, kept so that montaListaAjuste can hide
    // the whole submenu when it has nothing to list.
    ListaAjuste = MenuListaAjuste->menuAction();
    ExibirTipos = MenuAjuste->addAction(QStringLiteral("&9 - Exibir / Ocultar Lista de Tipos"));
    ExibirTipos->setCheckable(true);
    // Checked to agree with the type list, which starts visible; from then on the toggle drives
    // its visibility.
    ExibirTipos->setChecked(true);
    ClassificarNegativos = MenuAjuste->addAction(QStringLiteral("Classificar todos itens negativos como..."));
    ClassificarPositivos = MenuAjuste->addAction(QStringLiteral("Classificar todos itens positivos como..."));
    btFerramentaAjuste->setMenu(MenuAjuste);
    btFerramentaAjuste->setPopupMode(QToolButton::InstantPopup);
    topo->addWidget(btFerramentaAjuste);
    l->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    GridAjuste = new ui::DBGrid(xAjustaCPSItem, TabAjuste);
    GridAjuste->setObjectName(QStringLiteral("GridAjuste"));
    GridAjuste->allowAppend = false;
    // Several rows can be selected, because the commands of the row menu are meant for a group of
    // lines.
    GridAjuste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const char* c : {"DATA", "CODIGOSERV", "CODIGOAMB", "TIPOITEM", "DESCRICAO", "QTDE", "UNITARIO", "TOTAL",
                          "QTDEAJUSTE", "CODIGOSERVAJUSTE", "TIPOAJUSTE", "QTDEFINAL", "VALORFINAL"}) {
        ui::GridColumn& coluna = GridAjuste->addColumn(QString::fromLatin1(c));
        const QString nome = QString::fromLatin1(c);
        // Only the adjusted quantity, the substitute code and the reason can be edited. The other
        // columns are the charged line as it was copied or values calculated from it.
        coluna.readOnly = nome != QLatin1String("QTDEAJUSTE") && nome != QLatin1String("CODIGOSERVAJUSTE") &&
                          nome != QLatin1String("TIPOAJUSTE");
        // Both columns hold codes picked from a lookup, so they get a button that runs onEllipsis.
        coluna.ellipsis = nome == QLatin1String("CODIGOSERVAJUSTE") || nome == QLatin1String("TIPOAJUSTE");
    }
    // The grid starts read-only as a whole, in step with the initial value of
    // gradeAjusteSoLeitura_; the column settings above matter only once this is lifted.
    GridAjuste->setGridReadOnly(true);
    GridAjuste->installEventFilter(this);
    // With this policy Qt sends customContextMenuRequested instead of opening a menu itself, and
    // ligaAjuste answers it with MenuLinhas.
    GridAjuste->setContextMenuPolicy(Qt::CustomContextMenu);
    MenuLinhas = new QMenu(GridAjuste);
    NegativarCobranca = MenuLinhas->addAction(QStringLiteral("&1 - Negativar Cobrança"));
    SubstituirItens = MenuLinhas->addAction(QStringLiteral("&2 - Substituir Item(ns)"));
    AdicionarQtde = MenuLinhas->addAction(QStringLiteral("&3 - Adicionar Qtde..."));
    LimparAjuste = MenuLinhas->addAction(QStringLiteral("&4 - Limpar Ajuste"));
    NaoClassificar = MenuLinhas->addAction(QStringLiteral("Não Classificar itens"));
    NaoClassificar->setCheckable(true);
    corpo->addWidget(GridAjuste, 1);
    CheckListBox1 = new QListWidget(TabAjuste);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    corpo->addWidget(CheckListBox1);
    l->addLayout(corpo);
}

// Attaches the rules of the page to the datasets and its commands to the widgets. It must run
// after criaAjusteDataSets and criaPaginaAjuste, since it uses the objects of both. The rules sit
// on dataset events, so they hold for edits made by the grid and by the commands alike.
void TfrAuditoria::ligaAjuste()
{
    using WS_UNIDADE::kProcessado;
    // Reads the status from the open adjustment, not from a line, and counts a closed dataset as
    // not processed. The events below hold copies of this lambda, so they stay valid after this
    // method returns.
    const auto processado = [this] { return AjustaCPS->active() && AjustaCPS->field("STATUS").asString() == QLatin1String("S"); };

    // Fills a new adjustment from the current period of Inter2, so that dataset must be open on
    // the wanted row before append is called. Attendance and treatment set here are the pair by
    // which montaListaAjuste later finds the adjustment.
    AjustaCPS->afterInsert = [this](db::DataSet& ds) {
        ds.field("CODIGOCPS").setValue(Inter2->field("CODIGOINT").value());
        ds.field("TRATAMENTO").setValue(Inter2->field("TRATAMENTO").asString());
        ds.field("USER1").setValue(dados_.UsuarioLogado());
        ds.field("DATA1").setValue(QDateTime::currentDateTime());
        ds.field("INICIO").setValue(Inter2->field("A_DATA").value());
        ds.field("FIM").setValue(Inter2->field("A_DATAFIM").value());
    };
    AjustaCPS->beforeEdit = [processado](db::DataSet&) {
        if (processado())
            ui::Dialogs::refuse(ui::Warning, kProcessado);
    };
    AjustaCPS->afterEdit = [this](db::DataSet& ds) {
        ds.field("USER2").setValue(dados_.UsuarioLogado());
        ds.field("DATA2").setValue(QDateTime::currentDateTime());
    };
    // Keeps the start after the period's audit lock date. A start on the lock day itself is also
    // moved: with a lock on day 10, day 10 or earlier becomes day 11 at midnight. That value
    // passes the same test, so setting it from inside the change event does not repeat the
    // warning.
    AjustaCPS->field("INICIO").onChange = [this](db::Field& f) {
        if (f.isNull() || !Inter2->active() || Inter2->field("TRAVADIA").isNull())
            return;
        const QDate trava = Inter2->field("TRAVADIA").asDate();
        if (f.asDate() <= trava) {
            ui::Dialogs::warning(QStringLiteral("Não pode inserir uma data de ínicio menor que a trava da auditoria"));
            f.setValue(QDateTime(trava.addDays(1), QTime(0, 0)));
        }
    };
    // Stores the first letter in upper case, so "Externa" and a typed "e" both become E.
    AjustaCPS->field("TIPO").onSetText = [](db::Field& f, const QString& texto) {
        f.setValue(texto.left(1).toUpper());
    };
    AjustaCPS->field("TIPO").onGetText = [](db::Field& f, QString& texto, bool) {
        const QString v = f.asString();
        texto = v == QLatin1String("E") ? QStringLiteral("Externa") : v == QLatin1String("I") ? QStringLiteral("Interna") : v;
    };
    // Commits the header and then loads it again by number together with its lines. The number is
    // passed as a plain int, so it survives AbreAjuste closing the very dataset it was read from.
    AjustaCPS->afterPost = [this](db::DataSet& ds) {
        ds.transaction()->commitWork();
        AbreAjuste(ds.field("INDICE").asInteger());
    };

    // Lines come from the stored procedure run by InserirItensClick, so adding one through the
    // dataset is refused.
    AjustaCPSItem->beforeInsert = [](db::DataSet&) {
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é permitido a inserção manual de itens na auditoria"));
    };
    // One guard serves both editing and deleting a line, since both depend on the status of the
    // adjustment the line belongs to.
    const db::DataSet::Event travaProcessado = [processado](db::DataSet&) {
        if (processado())
            ui::Dialogs::refuse(ui::Warning, kProcessado);
    };
    AjustaCPSItem->beforeEdit = travaProcessado;
    AjustaCPSItem->beforeDelete = travaProcessado;
    AjustaCPSItem->afterEdit = [this](db::DataSet& ds) {
        ds.field("USER2").setValue(dados_.UsuarioLogado());
        ds.field("DATA2").setValue(QDateTime::currentDateTime());
    };
    // A negative adjustment may take away at most the whole charged quantity: for a quantity of 3,
    // -3 is accepted and -4 is refused. Positive adjustments have no upper limit here.
    AjustaCPSItem->field("QTDEAJUSTE").onValidate = [](db::Field& f) {
        if (f.asFloat() < 0 && -f.asFloat() > f.dataSet().field("QTDE").asFloat())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é permitido um ajuste negativo maior que a quantidade atual"));
    };
    // Read again, so that the names of a new substitute show.
    AjustaCPSItem->afterPost = [](db::DataSet& ds) {
        ds.transaction()->commitWork();
        ds.refresh();
    };
    // Fills the columns that no table stores. The description follows the substitute once
    // CODIGOSERVAJUSTE is above 0, while the type still comes from the original line, because
    // A_TIPO and GRUPO are joined on CODIGOSERV.
    AjustaCPSItem->onCalcFields = [](db::DataSet& ds) {
        const bool material = ds.field("DHE").asString() == QLatin1String("M");
        const bool substituto = ds.field("CODIGOSERVAJUSTE").asInteger() > 0;
        QString nome = material ? (substituto ? ds.field("NOMEMMAJUSTE").asString() : ds.field("NOMEMM").asString())
                                : (substituto ? ds.field("NOMESERVAJUSTE").asString() : ds.field("NOMESERV").asString());
        const QString codigo = ds.field("CODIGOAMB").asString();
        // For these two procedure codes the professional's name is added in parentheses, which
        // tells apart lines that would otherwise read the same.
        if (!material && (codigo == QLatin1String("00020010") || codigo == QLatin1String("10102019")))
            nome += QStringLiteral(" (") + ds.field("NOMEMEDICO").asString() + QStringLiteral(")");
        ds.field("DESCRICAO").setValue(nome);
        ds.field("TIPOITEM").setValue(WS_UNIDADE::nomeDoTipo(ds.field("A_TIPO").asString(), ds.field("GRUPO").asString()));
        ds.field("MEDICO").setValue(ds.field("NOMEMEDICO").value());
        // The final value keeps the unit price implied by the total. A quantity of 4 with a total
        // of 100 and an adjustment of -1 gives a final quantity of 3 and a value of 100 / 4 * 3 =
        // 75.
        const double qtde = ds.field("QTDE").asFloat();
        const double final_ = qtde + ds.field("QTDEAJUSTE").asFloat();
        ds.field("QTDEFINAL").setValue(final_);
        // No value is left of a line whose quantity is 0.
        ds.field("VALORFINAL").setValue(qtde == 0 ? 0.0 : ds.field("TOTAL").asFloat() / qtde * final_);
    };
    // Shows a line when the entry of its type is checked in CheckListBox1. With an empty list or
    // nothing checked, no line passes.
    AjustaCPSItem->onFilterRecord = [this](db::DataSet& ds) {
        const QString letra = ds.field("A_TIPO").asString();
        const QString grupo = ds.field("GRUPO").asString();
        for (int i = 0; i < CheckListBox1->count(); ++i) {
            QListWidgetItem* item = CheckListBox1->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            const QString t = item->text();
            // A dash in the second position marks a procedure entry, compared by its letter; a
            // group is compared by its first eight characters. Empty keys are left out, so a line
            // without a group cannot match through it.
            if ((!letra.isEmpty() && t.size() > 1 && t.at(1) == u'-' && t.left(1) == letra) ||
                (!grupo.isEmpty() && t.left(8) == grupo))
                return true;
        }
        return false;
    };
    AjustaCPSItem->setFiltered(true);

    // Rows tinted every other one: blue for procedure lines, green for material lines.
    GridAjuste->setCellStyle([this](int linha, int, ui::CellStyle& estilo) {
        if (linha % 2 != 0)
            return;
        const bool material = AjustaCPSItem->field("DHE").asString() == QLatin1String("M");
        estilo.background = material ? QColor(218, 254, 242) : QColor(223, 239, 255);
    });

    // Each check mark changed by the user filters the lines again. While code fills or marks the
    // list, carregando_ holds this back, and that code filters once at the end.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        if (!carregando_)
            filtraLinhasAjuste();
    });
    connect(MenuAjuste, &QMenu::aboutToShow, this, [this] {
        // A pending change must be stored before the states below are read, because posting
        // reopens both datasets and gives a new adjustment its stored row.
        confirmaAjuste();
        const bool aberto = AjustaCPS->active() && !AjustaCPS->isEmpty();
        const bool feito = aberto && AjustaCPS->field("STATUS").asString() == QLatin1String("S");
        // Lines can be inserted only into a stored adjustment that has none yet; running the
        // procedure on one that already has lines is not offered.
        InserirItens->setEnabled(aberto && AjustaCPS->state() == db::State::Browse &&
                                 (!AjustaCPSItem->active() || AjustaCPSItem->isEmpty()));
        CancelarAjuste->setEnabled(aberto && !feito);
        ProcessarAjuste->setEnabled(aberto && !feito);
        // The list is rebuilt at each opening of the menu, so it follows the current period and
        // the adjustments just created or cancelled.
        montaListaAjuste();
    });
    connect(CriarAjuste, &QAction::triggered, this, [this] { CriarAjusteClick(); });
    connect(InserirItens, &QAction::triggered, this, [this] { InserirItensClick(); });
    connect(CancelarAjuste, &QAction::triggered, this, [this] { CancelarAjusteClick(); });
    connect(MarcarTodosAjuste, &QAction::triggered, this, [this] { MarcaTiposAjuste(true); });
    connect(DesmarcarTodosAjuste, &QAction::triggered, this, [this] { MarcaTiposAjuste(false); });
    connect(LimparNaoAjustados, &QAction::triggered, this, [this] { LimparNaoAjustadosClick(); });
    connect(ProcessarAjuste, &QAction::triggered, this, [this] { ProcessarAjusteClick(); });
    connect(ExibirTipos, &QAction::toggled, CheckListBox1, &QWidget::setVisible);
    connect(ClassificarNegativos, &QAction::triggered, this, [this] { ClassificarTodos(true); });
    connect(ClassificarPositivos, &QAction::triggered, this, [this] { ClassificarTodos(false); });
    connect(GridAjuste, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuLinhas->popup(GridAjuste->viewport()->mapToGlobal(p)); });
    connect(NegativarCobranca, &QAction::triggered, this, [this] { ExecutaAcaoLinhas(AcaoLinha::Negativar); });
    connect(SubstituirItens, &QAction::triggered, this, [this] { ExecutaAcaoLinhas(AcaoLinha::Substituir); });
    connect(AdicionarQtde, &QAction::triggered, this, [this] { ExecutaAcaoLinhas(AcaoLinha::Adicionar); });
    connect(LimparAjuste, &QAction::triggered, this, [this] { ExecutaAcaoLinhas(AcaoLinha::Limpar); });
    // Runs the lookup for the clicked column and puts the choice into the current line. The lookup
    // comes before edit, so a cancelled choice (0) leaves the line untouched. The value stays
    // pending until the line is posted.
    GridAjuste->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("TIPOAJUSTE")) {
            const int motivo = glosa();
            if (motivo > 0) {
                AjustaCPSItem->edit();
                AjustaCPSItem->field("TIPOAJUSTE").setValue(motivo);
            }
        } else if (campo == QLatin1String("CODIGOSERVAJUSTE")) {
            const bool material = AjustaCPSItem->field("A_TIPO").asString().isEmpty();
            // With no chooser assigned the result is 0, and the button has no effect.
            const int escolhido = EscolheSubstituto ? EscolheSubstituto(material, AjustaCPSItem->field("CODIGOSERVAJUSTE").asInteger()) : 0;
            if (escolhido > 0) {
                AjustaCPSItem->edit();
                AjustaCPSItem->field("CODIGOSERVAJUSTE").setValue(escolhido);
            }
        }
    };
}

// A pending change of the adjustment is stored (the tool button, leaving "Motivo").
void TfrAuditoria::confirmaAjuste()
{
    // Posts only in the insert and edit states, so it can be called at any time. The post runs
    // afterPost, which commits and loads the adjustment again.
    if (AjustaCPS->active() && (AjustaCPS->state() == db::State::Insert || AjustaCPS->state() == db::State::Edit))
        AjustaCPS->post();
}

// Loads an adjustment with its lines. Each dataset is closed before its parameter changes, so that
// opening runs the query with the new number. The type list is built last because it reads the
// open lines, and it comes back with every entry checked.
void TfrAuditoria::AbreAjuste(int indice)
{
    AjustaCPS->close();
    AjustaCPS->param(QStringLiteral("INDICE")).setValue(indice);
    AjustaCPS->open();
    AjustaCPSItem->close();
    AjustaCPSItem->param(QStringLiteral("AJUSTACPS")).setValue(indice);
    AjustaCPSItem->open();
    reconstroiTiposAjuste();
}

// Starts a new adjustment for the current period and leaves it in the insert state. Nothing is
// stored until it is posted, by confirmaAjuste for example.
void TfrAuditoria::CriarAjusteClick()
{
    if (!Inter2->active() || Inter2->isEmpty())
        return;
    // The account counts as sent only when it has both an invoice number of at least 1 and a
    // sending date; one of them alone does not block the adjustment.
    if (Inter2->field("FATURANO").asInteger() >= 1 && !Inter2->field("A_ENVIO").isNull()) {
        ui::Dialogs::warning(QStringLiteral("Não é permitido ajustar conta enviada"));
        return;
    }
    // The lines of the previous adjustment are closed first, so they do not stay on screen under
    // the new header.
    AjustaCPSItem->close();
    AjustaCPS->close();
    AjustaCPS->param(QStringLiteral("INDICE")).setValue(0);
    AjustaCPS->open();
    // This runs afterInsert, which takes the defaults from Inter2; the checks at the top ensure
    // there is a row to take them from.
    AjustaCPS->append();
    CheckListBox1->clear();
    edInicio->setFocus();
}

// Has the database procedure create the lines, then reads them back. The procedure receives only
// the number and works from stored data, so the header must be posted before; the menu sees to
// that through confirmaAjuste.
void TfrAuditoria::InserirItensClick()
{
    if (!AjustaCPS->active() || AjustaCPS->isEmpty())
        return;
    const int indice = AjustaCPS->field("INDICE").asInteger();
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    st.setSql(QStringLiteral("EXECUTE PROCEDURE AJUSTACPSITENS(:AJUSTE)"));
    st.param(QStringLiteral("AJUSTE")).setValue(indice);
    st.execute();
    // Committed before the lines are opened again, so the new rows are kept whatever happens to
    // the display afterwards.
    dados_.conexoes().TransFatura->commitWork();
    AjustaCPSItem->close();
    AjustaCPSItem->open();
    reconstroiTiposAjuste();
}

// Removes the adjustment and its lines by direct statements. These bypass beforeDelete, so the
// status has to be tested here as well.
void TfrAuditoria::CancelarAjusteClick()
{
    if (!AjustaCPS->active() || AjustaCPS->isEmpty() || AjustaCPS->field("STATUS").asString() == QLatin1String("S"))
        return;
    const int indice = AjustaCPS->field("INDICE").asInteger();
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    // Lines go before their header, so none is left pointing to a missing adjustment, and both
    // deletions share one commit.
    db::exec(banco, QStringLiteral("DELETE FROM AJUSTACPSITEM WHERE AJUSTACPS = :A"), {{"A", indice}}, tr);
    db::exec(banco, QStringLiteral("DELETE FROM AJUSTACPS WHERE INDICE = :A"), {{"A", indice}}, tr);
    tr->commitWork();
    AjustaCPSItem->close();
    AjustaCPS->close();
    CheckListBox1->clear();
}

// Fills CheckListBox1 with the types that occur in the loaded lines, all checked, in the order of
// the two type lists. Repeated keys in the collected list do no harm, since it is only searched.
void TfrAuditoria::reconstroiTiposAjuste()
{
    carregando_ = true;
    CheckListBox1->clear();
    QStringList presentes;
    // The filter must be off while the lines are read: the list has just been emptied, so the
    // filter would reject every line and no type would be found.
    AjustaCPSItem->setFiltered(false);
    for (int linha = 0; linha < AjustaCPSItem->displayRowCount(); ++linha)
        AjustaCPSItem->readDisplayRow(linha, [&] {
            const QString letra = AjustaCPSItem->field("A_TIPO").asString();
            const QString grupo = AjustaCPSItem->field("GRUPO").asString();
            if (!letra.isEmpty())
                presentes << letra;
            if (!grupo.isEmpty())
                presentes << grupo;
        });
    for (const QString& t : TiposProcedimento() + GruposMatMed()) {
        // The same key rule as in onFilterRecord; the two must change together, or an entry would
        // stop matching its lines. Each entry needs at least two characters for the test of the
        // dash.
        const QString chave = t.at(1) == u'-' ? t.left(1) : t.left(8);
        if (!presentes.contains(chave))
            continue;
        auto* item = new QListWidgetItem(t, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting the check state signals itemChanged for an item already in the list, which is
        // why carregando_ is still on here.
        item->setCheckState(Qt::Checked);
    }
    carregando_ = false;
    filtraLinhasAjuste();
}

// Switching the filter off and on makes the dataset test its lines again; the check marks it
// depends on are outside the dataset, which cannot notice their change.
void TfrAuditoria::filtraLinhasAjuste()
{
    AjustaCPSItem->setFiltered(false);
    AjustaCPSItem->setFiltered(true);
}

// Marks or clears all types with a single filter pass at the end instead of one for each entry.
void TfrAuditoria::MarcaTiposAjuste(bool marcado)
{
    carregando_ = true;
    marcaTodos(CheckListBox1, marcado);
    carregando_ = false;
    filtraLinhasAjuste();
}

// Fills the submenu with the adjustments of the current attendance and treatment, highest number
// first. It uses a statement of its own, so the adjustment open on the page stays as it is.
void TfrAuditoria::montaListaAjuste()
{
    MenuListaAjuste->clear();
    if (!Inter2->active() || Inter2->isEmpty()) {
        ListaAjuste->setVisible(false);
        return;
    }
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT INDICE, INICIO, STATUS FROM AJUSTACPS WHERE CODIGOCPS = :C AND TRATAMENTO = :T "
                             "ORDER BY INDICE DESC"));
    st.param(QStringLiteral("C")).setValue(Inter2->field("CODIGOINT").value());
    st.param(QStringLiteral("T")).setValue(Inter2->field("TRATAMENTO").asString());
    st.execute();
    while (st.next()) {
        const int indice = st.value(0).toInt();
        // Number 12 with status S is shown as 12, a dash, its start date and "Concluído"; other
        // statuses get no suffix.
        QString titulo = QString::number(indice) + QStringLiteral(" - ") +
                         st.value(1).toDateTime().date().toString(QStringLiteral("dd/MM/yy"));
        if (st.value(2).toString() == QLatin1String("S"))
            titulo += QStringLiteral(" Concluído");
        QAction* a = MenuListaAjuste->addAction(titulo);
        // The number is captured by value because each entry must open its own adjustment long
        // after the loop has ended.
        connect(a, &QAction::triggered, this, [this, indice] { AbreAjuste(indice); });
    }
    // A period without adjustments hides the submenu entry, and the next opening of the menu shows
    // it again if one exists by then.
    ListaAjuste->setVisible(!MenuListaAjuste->isEmpty());
}
